#pragma once
// "Worksheet:  Shot Detection": how the start of the shot is found in the trace (at the
// threshold, at the threshold allowing for gun noise, or placed by hand), previewed on the
// trace around the shot. The dialog works on copies; OK hands method, shot start and
// threshold to the analysis, Cancel leaves it as it was. The caller sets m_pAnalysis before
// DoModal.
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>

class CDataObject;
class CGroupObject;
class CQFTestAnalysis;
class CShotBeginGraph;
class CAcuBinder;

class CShotDetectMethoddlg : public CDialog {
public:
    enum {
        IDD = 342,
        IDC_THRESHOLD = 3325,
        IDC_AT_THRESHOLD = 3343,
        IDC_AFTER_NOISE = 3345,
        IDC_MANUAL = 3347,
        IDC_LEFT = 2051,
        IDC_RIGHT = 2052,
        IDC_STEP = 2604,
        IDC_TIME_SCALE = 4116,
        IDC_AMPLITUDE = 4117,
        IDC_RESET = 2142,
        IDC_FRAME = 1103,
    };
    static constexpr int kSteps[5] = {1, 10, 100, 500, 1000};

    explicit CShotDetectMethoddlg(CWnd* parent = nullptr);
    ~CShotDetectMethoddlg() override;

    static DialogTemplate MakeTemplate();

    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned

    // The worksheet's steps, as its controls run them.
    void LocateShot();
    void UpdateControls();
    void UpdatePreview();
    void Move(int direction);
    void Reset();

    int GetMethod() const { return m_nMethod; }
    int GetShotStart() const { return m_nShotStart; }
    double GetThreshold() const { return m_dThreshold; }
    int GetWindowLength() const { return m_nWindowLength; }
    int GetWindowStart() const { return m_nWindowStart; }
    CSliderCtrl& GetStepSlider() { return m_step; }
    CSliderCtrl& GetTimeSlider() { return m_time; }
    CSliderCtrl& GetAmplitudeSlider() { return m_amplitude; }
    CShotBeginGraph* GetGraph() const { return m_pGraph.get(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    double Sample(int i) const;

    int m_nMethod = 0;
    int m_nShotStart = 1;
    double m_dThreshold = 100.0;
    double m_dRate = 1000.0;
    int m_nCount = 0;
    int m_nStepIndex = 2;
    int m_nTimePos = 500;
    int m_nAmplitudePos = 50;
    int m_nSmallestWindow = 0;
    int m_nWindowLength = 0;
    int m_nWindowStart = 0;
    CGroupObject* m_pGroup = nullptr;  // owned
    CDataObject* m_pdoThresholdVoltage = nullptr;
    CDataObject* m_pdoShotDetectMethod = nullptr;
    std::unique_ptr<CShotBeginGraph> m_pGraph;
    std::unique_ptr<CAcuBinder> m_pBinder;
    CSliderCtrl m_step, m_time, m_amplitude;
};
