#pragma once
// The USB model's battery check in its trouble-shooting wizard: the internal battery voltage,
// read every 300 ms (the link opened for each reading) and judged low, good or high.
#include "platform/ui/dialogs/CPropertyPage.h"

#include <string>

class CVoltageCheckPageK3 : public CPropertyPage {
public:
    static constexpr int IDD = 332;
    static constexpr UINT_PTR kTimerId = 6;
    static constexpr UINT kTimerPeriodMs = 300;
    enum : int { IDC_VOLTS = 2242, IDC_STATUS = 2244 };

    CVoltageCheckPageK3();

    static DialogTemplate MakeTemplate();
    // "** LOW **" below 10.8 V, "GOOD" up to 14 V, "** HIGH **" above.
    static std::string JudgeBattery(double volts);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnQueryCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Refresh();

protected:
    BOOL OnInitDialog() override;

private:
    void StopTimer();

    UINT_PTR m_nTimerId = 0;
};
