#pragma once
// The power results: the monthly operating costs at the well's run time, production costs,
// the recommended motor, input horsepower, demand, average power and efficiency; the run time
// can be typed (Enter commits) and the costs follow.
#include "modules/dynamometer/power/sheet/CPwrAnalPage.h"

class CPwrAnalEconPage : public CPwrAnalPage {
public:
    static constexpr int kTemplate = 181;
    static constexpr int kHelpContext = 29;
    enum : int { IDC_RUN_TIME = 1196, IDC_RUN_TIME_UNIT = 1199 };
    // The value controls: item, value control, unit control (0: none).
    struct Row {
        const char* label;
        const char* item;
        int value, unit;
    };
    static const Row kRows[20];

    CPwrAnalEconPage(int templateId = kTemplate, UINT captionId = 0);
    BOOL OnSetActive() override;
    // The economics again, then every value shown.
    void RefreshResults();

protected:
    BOOL OnInitDialog() override;
    std::unique_ptr<CBaseGraph> MakeGraph() override;
    void OnValueCommitted() override { RefreshResults(); }
};
