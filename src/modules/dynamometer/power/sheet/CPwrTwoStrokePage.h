#pragma once
// The power and current of the recorded strokes with the time cursor: the power, current and
// torque at the cursor, moved a step at a time left or right (the slider sets the step).
#include "modules/dynamometer/power/sheet/CPwrAnalPage.h"

class CPwrTwoStrokePage : public CPwrAnalPage {
public:
    static constexpr int kTemplate = 179;
    static constexpr int kHelpContext = 26;
    enum : int {
        IDC_CURRENT = 2175, IDC_CURRENT_UNIT = 2176, IDC_POWER = 2105, IDC_POWER_UNIT = 2117, IDC_TIME = 2123,
        IDC_TIME_UNIT = 2131, IDC_TORQUE = 2137, IDC_TORQUE_UNIT = 2143, IDC_RIGHT = 2052, IDC_LEFT = 2051,
        IDC_MOVE_GROUP = 2050,
    };

    CPwrTwoStrokePage();
    BOOL OnSetActive() override;
    // The cursor by one step (1 right, -1 left, 0 the middle); the line and values follow.
    void MoveCursor(int direction);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CBaseGraph> MakeGraph() override;
    int GetStepMultiplier() const override;
    void SetStepMultiplier(int multiplier) override;
};
