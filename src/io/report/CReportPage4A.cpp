/*
 * Describes the dynamometer, valve and counterbalance reports as a table for the shared parts
 * page, which does the work of showing, enabling and storing them.
 */
#include "io/report/CReportPage4A.h"

#include "io/batchprint/CBatchPrint_Mgr.h"

using B = CBatchPrint_Mgr;

// The clear mask spans three kinds, so Next drops the old valve and CBE bits as well as the
// dynamometer ones before it adds the checked parts. The last two rows pass false: the print-all
// box leaves them alone, and each is enabled by its own flag.
CReportPage4A::CReportPage4A()
    : CReportPartsPage(IDD, "Dynamometer Analysis", IDC_ALL, "&Dynamometer Analysis",
                       B::kDynaMask | B::kValveMask | B::kCBEMask,
                       {
                           {IDC_OVERLAY, "&Overlay", B::kDynaOverlay, &B::m_bHasDyna, true},
                           {IDC_PUMP_CARDS, "&Pump Cards", B::kDynaPumpCards, &B::m_bHasDyna, true},
                           {IDC_ROD_ANALYSIS, "&Rod Analysis", B::kDynaRodAnalysis, &B::m_bHasDyna, true},
                           {IDC_POWER_RESULTS, "Po&wer Results", B::kDynaPowerResults, &B::m_bHasDyna, true},
                           {IDC_POWER_CURRENT, "Power/&Current", B::kDynaPowerCurrent, &B::m_bHasDyna, true},
                           {IDC_POWER_TORQUE, "Power/&Torque", B::kDynaPowerTorque, &B::m_bHasDyna, true},
                           {IDC_TORQUE, "Tor&que", B::kDynaTorque, &B::m_bHasDyna, true},
                           {IDC_VALVE, "&Valve Analysis", B::kValveAnalysis, &B::m_bHasValve, false},
                           {IDC_CBE, "C&BE Analysis", B::kCBEAnalysis, &B::m_bHasCBE, false},
                       })
{
}
