#pragma once
// "Acoustic Analysis": the parts of the acoustic report.
#include "io/report/CReportPartsPage.h"

class CReportPage4C : public CReportPartsPage {
public:
    enum { IDD = 269, IDC_ALL = 2685, IDC_DEPTH = 2688, IDC_CASING_PRESSURE = 2691, IDC_BHP = 2694, IDC_COLLARS = 2696 };
    CReportPage4C();
};
