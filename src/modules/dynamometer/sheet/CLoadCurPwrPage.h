#pragma once
// "Load/Current": the current stroke's polished-rod load over the stroke above its motor
// current or power, with the motor loading figures. A stroke without power samples always
// shows current.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>

class CCurPwrGraph;
class CLoadTimeGraph;

class CLoadCurPwrPage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 217;
    static constexpr UINT kCaption = 22417;
    static constexpr int kHelpContext = 40;
    enum : int {
        IDC_LOAD_FRAME = 1103, IDC_CURRENT_FRAME = 1113, IDC_LOAD_TITLE = 2493, IDC_CURRENT_TITLE = 2494,
        IDC_RATED_HP = 2479, IDC_FULL_LOAD_AMPS = 2481, IDC_THERMAL_AMPS = 2208, IDC_HEAT_LOAD = 2482,
        IDC_MECH_LOAD = 2490, IDC_RATED_RPM = 2487, IDC_SPM = 2041, IDC_SHOW_CURRENT = 2485, IDC_SHOW_POWER = 2486,
    };

    CLoadCurPwrPage(int templateId, UINT captionId, CTest* test);
    ~CLoadCurPwrPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    void Redraw();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CLoadTimeGraph> m_pLoad;
    std::unique_ptr<CCurPwrGraph> m_pCurrent;
};
