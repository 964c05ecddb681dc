/*
 * Describes the acoustic report parts to the shared parts page; all four sit under the print-all
 * box and share one found flag, and the mask keeps Next from clearing the bits of other pages.
 */
#include "io/report/CReportPage4C.h"

#include "io/batchprint/CBatchPrint_Mgr.h"

using B = CBatchPrint_Mgr;

CReportPage4C::CReportPage4C()
    : CReportPartsPage(IDD, "Acoustic Analysis", IDC_ALL, "&Print All Acoustic Singleshot", B::kAcousticMask,
                       {
                           {IDC_DEPTH, "&Depth Determination", B::kAcuDepth, &B::m_bHasAcoustic, true},
                           {IDC_CASING_PRESSURE, "Casing &Pressure", B::kAcuCasingPressure, &B::m_bHasAcoustic, true},
                           {IDC_BHP, "&BHP", B::kAcuBHP, &B::m_bHasAcoustic, true},
                           {IDC_COLLARS, "&Collar Count", B::kAcuCollars, &B::m_bHasAcoustic, true},
                       })
{
}
