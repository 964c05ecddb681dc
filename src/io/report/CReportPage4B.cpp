/*
 * Describes the three power report parts to the shared parts page; they depend on one found flag,
 * so they and the print-all box are enabled or disabled together.
 */
#include "io/report/CReportPage4B.h"

#include "io/batchprint/CBatchPrint_Mgr.h"

using B = CBatchPrint_Mgr;

CReportPage4B::CReportPage4B()
    : CReportPartsPage(IDD, "Power/Current Analysis", IDC_ALL, "&Print All", B::kPowerMask,
                       {
                           {IDC_POWER_CURRENT, "Power/&Current", B::kPowerCurrent, &B::m_bHasPower, true},
                           {IDC_POWER_TORQUE, "Power &Torque", B::kPowerTorque, &B::m_bHasPower, true},
                           {IDC_POWER_RESULTS, "Power &Results", B::kPowerResults, &B::m_bHasPower, true},
                       })
{
}
