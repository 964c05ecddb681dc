#pragma once
// "Power/Current Analysis": the parts of the power report.
#include "io/report/CReportPartsPage.h"

class CReportPage4B : public CReportPartsPage {
public:
    enum { IDD = 227, IDC_ALL = 2374, IDC_POWER_CURRENT = 2596, IDC_POWER_TORQUE = 2600, IDC_POWER_RESULTS = 2602 };
    CReportPage4B();
};
