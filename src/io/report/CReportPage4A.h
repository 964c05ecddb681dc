#pragma once
// "Dynamometer Analysis": the parts of the dynamometer report, the valve analysis and the
// counterbalance analysis.
#include "io/report/CReportPartsPage.h"

class CReportPage4A : public CReportPartsPage {
public:
    enum {
        IDD = 226,
        IDC_ALL = 2567, IDC_OVERLAY = 2572, IDC_PUMP_CARDS = 2575, IDC_ROD_ANALYSIS = 2583,
        IDC_POWER_RESULTS = 2587, IDC_POWER_CURRENT = 2588, IDC_POWER_TORQUE = 2598, IDC_TORQUE = 2578,
        IDC_VALVE = 2591, IDC_CBE = 2594,
    };
    CReportPage4A();
};
