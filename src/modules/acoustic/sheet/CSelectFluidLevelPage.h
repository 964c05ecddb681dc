#pragma once
// The first page of the acoustic analysis: the whole trace and a close-up of the selected
// liquid-level kick. The operator walks the kick candidates, moves the kick by a chosen step,
// rescales the trace, picks the gun's pulse type and the low-pass filter, says which way the
// shot went (flowing, gas-lift and plunger-lift wells), opens the shot-detection worksheet
// and, for a shot of a series, sets the mute window. Every change goes to the analysis, which
// recomputes; the page redraws and shows the new time to the kick.
#include "modules/acoustic/sheet/CAcuAnalPage.h"
#include "model/MissingValue.h"
#include "platform/ui/controls/CSliderCtrl.h"

class CDataObject;
class CLiqLevCloseUpGraph;
class CSelectLiqLevelGraph;

class CSelectFluidLevelPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 234;
    static constexpr UINT kCaption = 21485;
    static constexpr int kHelpContext = 52;
    static constexpr int kMaxScaleSteps = 20;
    enum : int {
        IDC_CLOSE_UP = 2778,
        IDC_INDICATOR = 2646,
        IDC_INDICATOR_UNIT = 2661,
        IDC_LEFT = 2051,
        IDC_RIGHT = 2052,
        IDC_STEP = 2604,
        IDC_PREV_KICK = 2670,
        IDC_NEXT_KICK = 2676,
        IDC_RESET_KICKS = 3212,
        IDC_SCALE_UP = 2655,
        IDC_SCALE_DOWN = 2657,
        IDC_RESET_SCALE = 3213,
        IDC_EXPLOSION = 1787,
        IDC_IMPLOSION = 1789,
        IDC_SHOT_DOWN = 1799,
        IDC_CASING = 1793,
        IDC_TUBING = 1796,
        IDC_MUTE_LABEL = 3070,
        IDC_MUTE_WIDTH = 2716,
        IDC_MUTE_UNIT = 3068,
        IDC_LOCK_MUTE = 3208,
        IDC_LOW_PASS = 2678,
        IDC_ADVANCED = 1898,
    };

    CSelectFluidLevelPage(int templateId, UINT captionId, CTest* test);
    ~CSelectFluidLevelPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's commands, as its buttons call them.
    void NextKick(int direction);
    void ResetKicks();
    void MoveKick(int direction);
    void Scale(int direction);
    void ResetScale();
    void SetShotPath(bool tubing);
    void OpenAdvancedOptions();
    // After a committed change of the gun type or the filter, and of the mute window.
    void OnGunOrFilterChanged();
    void OnMuteWidthChanged();

    int GetGunType() const { return m_nGunType; }
    CSliderCtrl& GetStepSlider() { return m_step; }
    CSelectLiqLevelGraph* GetTraceGraph() const;
    CLiqLevCloseUpGraph* GetCloseUpGraph() const { return m_pCloseUp.get(); }
    CDataObject* GetMuteWidthObject() const { return m_pdoMuteWindowTolerance; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CAcuGraph> MakeGraph() override;

private:
    void BindAnalysis();
    void RebuildGraphs();
    void RefreshTime();
    void ApplyShotPath();
    void UpdateControlStates();
    void Detach();

    int m_nGunType = 0;
    // What the analysis-bound objects show while there is no analysis.
    double m_dNoTime = kMissingValue;
    double m_dNoWidth = 0.5;
    int m_nNoLowPass = 0;
    CDataObject* m_pdoGunType = nullptr;
    CDataObject* m_pdoIndicator = nullptr;
    CDataObject* m_pdoMuteWindowTolerance = nullptr;
    CDataObject* m_pdoApplyLowPass = nullptr;
    std::unique_ptr<CLiqLevCloseUpGraph> m_pCloseUp;
    CSliderCtrl m_step;
};
