/*
 * Finds the sample at which the shot begins, by threshold, by threshold with a noise check, or by
 * hand, and previews it on a graph. OnInitDialog copies method, start and threshold from the
 * analysis into members, and the controls are bound to these copies. A changed threshold or method
 * runs LocateShot and then UpdateControls, which ends in UpdatePreview; the Left and Right buttons
 * and the sliders go to UpdateControls without a new search. Only OnOK writes the copies back, so
 * Cancel leaves the analysis as it was.
 */
#include "modules/acoustic/dialogs/CShotDetectMethoddlg.h"

#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/graphs/CShotBeginGraph.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/data/CGroupObject.h"

#include <algorithm>

CShotDetectMethoddlg::CShotDetectMethoddlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CShotDetectMethoddlg::~CShotDetectMethoddlg()
{
    // Controls go before the group that holds their data objects; the graph is released between
    // the two.
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
    delete m_pGroup;
}

DialogTemplate CShotDetectMethoddlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Worksheet:  Shot Detection";
    t.cx = 380;
    t.cy = 270;
    t.items = {
        {3323, K::Static, "Threshold Voltage ( + / - )  ", SS_RIGHT, 8, 10, 96, 10},
        {IDC_THRESHOLD, K::ComboBox, "", CBS_DROPDOWN, 108, 8, 58, 72},
        {3339, K::Static, "( mV )", 0, 170, 10, 24, 8},
        {IDC_AT_THRESHOLD, K::RadioButton, "Locate shot at Threshold Voltage (default method)", WS_GROUP, 8, 26, 360, 10},
        {IDC_AFTER_NOISE, K::RadioButton,
         "Locate shot at or after Threshold Voltage acounting for possible gun noise", 0, 8, 38, 360, 10},
        {IDC_MANUAL, K::RadioButton,
         "Locate shot manually by positioning marker to shot beginning in graph below", 0, 8, 50, 360, 10},
        {IDC_LEFT, K::PushButton, "&< --- Left", 0, 8, 66, 60, 14},
        {IDC_RIGHT, K::PushButton, "Right --- &>", 0, 72, 66, 60, 14},
        {IDC_STEP, K::Static, "", 0, 140, 66, 100, 16},
        {4118, K::Static, "Adjust\rScale", SS_CENTER, 2, 90, 28, 18},
        {IDC_AMPLITUDE, K::Static, "", 0, 8, 110, 16, 110},
        {IDC_FRAME, K::Static, "", SS_CENTER, 30, 88, 344, 136},
        {IDC_TIME_SCALE, K::Static, "", 0, 30, 226, 344, 14},
        {4119, K::Static, "Adjust Time Scale", SS_CENTER, 150, 240, 100, 8},
        {IDC_RESET, K::PushButton, "RESET to Default", 0, 8, 250, 70, 14},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 250, 250, 56, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 314, 250, 56, 14},
    };
    return t;
}

BOOL CShotDetectMethoddlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CAcuBinder::PlaceSlider(this, m_step, IDC_STEP);
    CAcuBinder::PlaceSlider(this, m_time, IDC_TIME_SCALE);
    CAcuBinder::PlaceSlider(this, m_amplitude, IDC_AMPLITUDE, true);
    // Ranges are set before positions because a trackbar limits a position to its current range,
    // and 500 would not fit the usual 0 to 100. The step slider's 0 to 4 is the index into kSteps.
    m_step.SetRange(0, 4);
    m_step.SetPos(m_nStepIndex);
    m_time.SetRange(0, 999);
    m_time.SetPos(m_nTimePos);
    m_amplitude.SetRange(0, 99);
    m_amplitude.SetPos(m_nAmplitudePos);

    if (m_pAnalysis) {
        const CQFTestAnalysis::Kick& k = m_pAnalysis->m_Kick;
        m_nMethod = k.detectMethod;
        m_nShotStart = k.shotStart;
        m_dThreshold = k.threshold;
        m_dRate = m_pAnalysis->m_Trace.rate;
        // The smaller of the stated count and the real vector size, so that indexes below m_nCount
        // always stay inside the trace.
        m_nCount = std::min(m_pAnalysis->m_Trace.n, static_cast<int>(m_pAnalysis->m_Trace.x.size()));
    }

    m_pGroup = CDataManager::CreateGroup(nullptr, "CShotDetectMethoddlg", "CShotDetectMethoddlg");
    if (!m_pGroup)
        m_pGroup = new CGroupObject("CShotDetectMethoddlg", "CShotDetectMethoddlg");
    m_pdoThresholdVoltage = CDataManager::CreateDataObject(m_pGroup, "m_pdoThresholdVoltage", " Dialog Threshold Voltage ");
    m_pdoShotDetectMethod = CDataManager::CreateDataObject(m_pGroup, "m_pdoShotDetectMethod", " Dialog Shot Detect Method ");
    if (m_pdoThresholdVoltage)
        m_pdoThresholdVoltage->Bind(CDataInfo::kTypeDouble, &m_dThreshold, 1, 1);
    if (m_pdoShotDetectMethod)
        m_pdoShotDetectMethod->Bind(CDataInfo::kTypeInt, &m_nMethod, 1, 1);

    m_pBinder = std::make_unique<CAcuBinder>(this);
    auto relocate = [this] {
        LocateShot();
        UpdateControls();
    };
    if (auto* combo = dynamic_cast<CExCombo*>(m_pBinder->Bind(RUNTIME_CLASS(CExCombo), m_pdoThresholdVoltage,
                                                              IDC_THRESHOLD, relocate))) {
        static const double kChoices[] = {100.0, 250.0, 500.0, 750.0, 1000.0};
        combo->SetListDoubles(kChoices, 5);
    }
    m_pBinder->BindRadios(m_pdoShotDetectMethod, {{IDC_AT_THRESHOLD, "0"}, {IDC_AFTER_NOISE, "1"}, {IDC_MANUAL, "2"}},
                          relocate);
    // The graph does not exist yet at this point; UpdatePreview checks for that, so an early
    // callback does no harm.
    m_pBinder->Refresh();

    m_pGraph = std::make_unique<CShotBeginGraph>(m_pAnalysis);
    // The narrowest view is 1/128 of the trace: 12800 samples give 100.
    m_nSmallestWindow = m_nCount / 128;
    UpdateControls();
    return TRUE;
}

// Does no checking of its own: callers need an analysis and an index from 0 to below m_nCount.
double CShotDetectMethoddlg::Sample(int i) const { return m_pAnalysis->m_Trace.x[static_cast<size_t>(i)]; }

void CShotDetectMethoddlg::LocateShot()
{
    if (!m_pAnalysis || m_nCount <= 0)
        return;
    // The threshold is entered in millivolts while samples are in volts: 250 becomes 0.25.
    const double d = m_dThreshold / 1000.0;
    // A hand-placed start stays where the operator put it.
    if (m_nMethod == 2 && m_nShotStart != CQFTestAnalysis::kMissingInt)
        return;
    // Manual mode without a start also gets here, which gives the operator a first position to
    // adjust. The first sample beyond the threshold in either direction wins.
    int found = -1;
    for (int i = 1; i < m_nCount; ++i)
        if (Sample(i) < -d || Sample(i) > d) {
            found = i;
            break;
        }
    // No crossing, or one within the last five samples, falls back to index 1. With 1000 samples a
    // crossing at 994 is kept and one at 995 is not.
    m_nShotStart = found < 0 || found >= m_nCount - 5 ? 1 : found;
    if (m_nMethod != 1)
        return;
    // The noise check looks ahead 0.2 times the rate, so a rate of 1000 covers 200 samples, cut
    // off at the end of the trace.
    const int end = std::min(m_nShotStart + static_cast<int>(0.2 * m_dRate), m_nCount);
    double m = 0.0;
    // Clipped samples near the -2 V rail say nothing about the pulse.
    for (int i = m_nShotStart; i < end; ++i)
        if (Sample(i) < m && Sample(i) > -1.9)
            m = Sample(i);
    // Moves the start to the first sample below 90% of the lowest value found: with m at -1.5, the
    // first one under -1.35. Early, weaker swings that merely crossed the threshold are passed
    // over this way.
    for (int i = m_nShotStart; i < end; ++i)
        if (Sample(i) < 0.9 * m) {
            m_nShotStart = i;
            break;
        }
}

void CShotDetectMethoddlg::UpdateControls()
{
    const BOOL manual = m_nMethod == 2;
    for (int id : {IDC_LEFT, IDC_RIGHT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(manual);
    m_step.EnableWindow(manual);
    UpdatePreview();
}

void CShotDetectMethoddlg::UpdatePreview()
{
    // Position 0 shows the smallest window and 999 nearly the whole trace. With 12800 samples and
    // a smallest window of 100, position 500 gives 500 * 12700 / 1000 + 100 = 6450.
    m_nWindowLength = std::min(
        static_cast<int>(m_nTimePos * static_cast<double>(m_nCount - m_nSmallestWindow) / 1000.0 + m_nSmallestWindow),
        m_nCount);
    // A missing start is drawn at 0, but m_nShotStart itself stays missing.
    const int start = m_nShotStart == CQFTestAnalysis::kMissingInt ? 0 : m_nShotStart;
    // Centres the window on the start: start 5000 with length 6450 begins at 1775, while start
    // 1000 would begin below zero and is held at 0.
    m_nWindowStart = std::max(start - static_cast<int>(m_nWindowLength * 0.5), 0);
    if (!m_pGraph || !m_pAnalysis)
        return;
    m_pGraph->SetShotStart(start);
    m_pGraph->SetPointCount(m_nWindowLength);
    m_pGraph->SetZoom(m_nAmplitudePos / 100.0);
    m_pGraph->SetFirstIndex(m_nWindowStart);
    if (CWnd* frame = GetDlgItem(IDC_FRAME)) {
        m_pGraph->Create(frame);
        m_pGraph->MoveShotLine();
    }
}

void CShotDetectMethoddlg::Move(int direction)
{
    const int step = kSteps[std::clamp(m_nStepIndex, 0, 4)];
    if (m_nShotStart == CQFTestAnalysis::kMissingInt)
        m_nShotStart = 0;
    // Right keeps 100 samples after the start; a trace shorter than that keeps the start on
    // its last sample, and Right never moves a start back.
    const int last = m_nCount > 100 ? m_nCount - 100 : std::max(m_nCount - 1, 0);
    // With 5000 samples last is 4900: a step of 50 from 4880 stops at 4900, and a start already at
    // 4950 stays there.
    if (direction < 0)
        m_nShotStart = std::max(m_nShotStart - step, 0);
    else if (m_nShotStart < last)
        m_nShotStart = std::min(m_nShotStart + step, last);
    UpdateControls();
}

void CShotDetectMethoddlg::Reset()
{
    m_dThreshold = 100.0;
    // Leaving manual mode must come before LocateShot, which would otherwise keep the hand-placed
    // start. Refresh then shows the new threshold and method in the bound controls.
    m_nMethod = 0;
    if (m_pBinder)
        m_pBinder->Refresh();
    m_nTimePos = 500;
    m_nAmplitudePos = 50;
    m_time.SetPos(m_nTimePos);
    m_amplitude.SetPos(m_nAmplitudePos);
    LocateShot();
    UpdateControls();
}

BOOL CShotDetectMethoddlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_LEFT: Move(-1); return TRUE;
        case IDC_RIGHT: Move(+1); return TRUE;
        case IDC_RESET: Reset(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CShotDetectMethoddlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        // The step size is taken over only when the drag ends, since it affects nothing until the
        // next move. The time slider is instead compared with its last position on every
        // horizontal scroll, so the preview follows the drag and unchanged positions cost no
        // redraw.
        if (reinterpret_cast<CSliderCtrl*>(lParam) == &m_step && LOWORD(wParam) == TB_ENDTRACK)
            m_nStepIndex = m_step.GetPos();
        if (m_time.GetPos() != m_nTimePos) {
            m_nTimePos = m_time.GetPos();
            UpdateControls();
        }
        return 0;
    }
    if (message == WM_VSCROLL) {
        if (m_amplitude.GetPos() != m_nAmplitudePos) {
            m_nAmplitudePos = m_amplitude.GetPos();
            UpdateControls();
        }
        return 0;
    }
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}

void CShotDetectMethoddlg::OnOK()
{
    // The values are handed over before the base class closes the dialog.
    if (m_pAnalysis) {
        m_pAnalysis->m_Kick.detectMethod = m_nMethod;
        m_pAnalysis->m_Kick.shotStart = m_nShotStart;
        m_pAnalysis->m_Kick.threshold = m_dThreshold;
    }
    CDialog::OnOK();
}
