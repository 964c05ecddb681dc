/*
 * Lets the operator move the valve markers over the recorded load and shows the loads, leakage and
 * pressure worked out from them. A button click changes the analysis first, then the graph, and
 * ends in TravellingRefresh or StandingRefresh, which recalculate and refresh the bound boxes; the
 * acceleration tick only redraws. The analysis belongs to the test and holds the markers, interval
 * and multipliers, so the page keeps no copy of them. OnInitDialog must have run with an analysis
 * before there is a graph to update.
 */
#include "modules/dynamometer/sheet/CValvePage.h"

#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/record/CValveGraph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "app/session/CProfileMgr.h"
#include "framework/controls/CControlManager.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"

CValvePage::CValvePage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

// Defined here because deleting the graph needs the full CValveGraph, which the header only
// declares.
CValvePage::~CValvePage()
{
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
}

DialogTemplate CValvePage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = {
        {IDC_TITLE, K::Static, "", SS_CENTER, 4, 2, 434, 9},
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 4, 12, 434, 148},
        {0, K::Static, "SN", 0, 4, 170, 12, 8},
        {IDC_SENSOR_SERIAL, K::Static, "", 0, 18, 170, 80, 8},
        {0, K::GroupBox, "Traveling Valve", 0, 4, 186, 214, 100},
        {IDC_TV_LEFT, K::PushButton, "&< --- Left", 0, 8, 196, 46, 12},
        {IDC_TV_NARROW, K::PushButton, ">|<", 0, 58, 196, 22, 12},
        {IDC_TV_WIDEN, K::PushButton, "<|>", 0, 82, 196, 22, 12},
        {IDC_TV_RIGHT, K::PushButton, "Right --- &>", 0, 108, 196, 46, 12},
        {IDC_TV_SLIDER, K::Static, "", 0, 158, 196, 56, 14},
        {0, K::GroupBox, "Standing Valve", 0, 222, 186, 216, 100},
        {IDC_SV_LEFT, K::PushButton, "&< --- Left", 0, 226, 196, 46, 12},
        {IDC_SV_RIGHT, K::PushButton, "Right --- &>", 0, 276, 196, 46, 12},
        {IDC_SV_SLIDER, K::Static, "", 0, 326, 196, 56, 14},
        {IDC_SHOW_ACCEL, K::CheckBox, "Show Acceleration Data", 0, 104, 169, 100, 10},
        {IDC_AUTO_LOCATE, K::PushButton, "Auto Loc.", 0, 208, 168, 40, 11},
        {IDC_ADJUST_GROUP, K::GroupBox, "Adjust SV To Buoyant Rod Wgt.", 0, 300, 161, 138, 24},
        {IDC_APPLY, K::PushButton, "Apply", 0, 320, 171, 44, 11},
        {IDC_RESET, K::PushButton, "Reset", 0, 374, 171, 44, 11},
    };
    // Both groups' value columns leave the longest caption, "Calc. Buoyant Rod Wgt. + Fo Max",
    // whole.
    const int tv = 8, sv = 226, value = 122;
    // The value columns start at 130 and 348, with rows 14 units apart from 212 to 254. The
    // interval has no unit box, so a fixed "sec" stands at 177 in its place.
    ValueRow(t, tv, tv + value, 212, 0, "Calc. Buoyant Rod Wgt. + Fo Max", IDC_WRF_FO, IDC_WRF_FO_UNIT);
    ValueRow(t, tv, tv + value, 226, 0, "Measured Load", IDC_TV_LOAD, IDC_TV_LOAD_UNIT);
    ValueRow(t, tv, tv + value, 240, 0, "Leakage", IDC_LEAKAGE, IDC_LEAKAGE_UNIT);
    ValueRow(t, tv, tv + value, 254, 0, "Leakage Interval", IDC_INTERVAL, 0);
    t.items.push_back({0, K::Static, "sec", 0, tv + value + 47, 256, 20, 8});
    ValueRow(t, sv, sv + value, 212, 0, "Calc. Buoyant Rod Wgt.", IDC_WRF, IDC_WRF_UNIT);
    ValueRow(t, sv, sv + value, 226, 0, "Measured Load", IDC_SV_LOAD, IDC_SV_LOAD_UNIT);
    ValueRow(t, sv, sv + value, 240, IDC_PIP_LABEL, "Intake Pressure", IDC_PIP, IDC_PIP_UNIT);
    ValueRow(t, sv, sv + value, 254, 0, "Calculated Fluid Load", IDC_FLUID_LOAD, IDC_FLUID_LOAD_UNIT);
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

// Null when the page has no test or the test's analysis is of another kind, so each caller checks
// the result.
CValveTestAnalysis* CValvePage::GetAnalysis() const
{
    return m_pTest ? dynamic_cast<CValveTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
}

BOOL CValvePage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CValveTestAnalysis* a = GetAnalysis();
    if (!a)
        return TRUE;
    m_pGraph = std::make_unique<CValveGraph>(a);
    // The record is first drawn here; OnSetActive recalculates but does not draw.
    Redraw();
    BindValue(a->FindDataObject("m_pdoBouyantWeightFluidLoad"), IDC_WRF_FO, IDC_WRF_FO_UNIT);
    BindValue(a->FindDataObject("m_pdoMeasuredLoadTV"), IDC_TV_LOAD, IDC_TV_LOAD_UNIT);
    BindValue(a->FindDataObject("m_pdoTVLeakage"), IDC_LEAKAGE, IDC_LEAKAGE_UNIT);
    BindValue(a->FindDataObject("m_pdoBouyantWeight"), IDC_WRF, IDC_WRF_UNIT);
    BindValue(a->FindDataObject("m_pdoMeasuredLoadSV"), IDC_SV_LOAD, IDC_SV_LOAD_UNIT);
    BindValue(a->FindDataObject("m_pdoPumpIntakePressure"), IDC_PIP, IDC_PIP_UNIT);
    BindValue(a->FindDataObject("m_pdoDelTime"), IDC_INTERVAL);
    BindValue(a->FindDataObject("m_pdoFluidLoad"), IDC_FLUID_LOAD, IDC_FLUID_LOAD_UNIT);
    RefreshBound();
    PlaceSlider(m_tvSlider, IDC_TV_SLIDER);
    PlaceSlider(m_svSlider, IDC_SV_SLIDER);
    // The range is set before the position because a trackbar holds its position within its range.
    // A multiplier of 12 would show as 10, while the analysis kept its 12 until the slider was
    // used.
    m_tvSlider.SetRange(0, 10);
    m_tvSlider.SetPos(a->GetTravellingValveMultiplier());
    m_svSlider.SetRange(0, 10);
    m_svSlider.SetPos(a->GetStandingValveMultiplier());
    ShowSensorSerial("VALVE");
    SetItemText(IDC_TITLE, "Traveling And Standing  Valve Loads (K-Lbs) vs Time (sec)");
    SetVisibility();
    return TRUE;
}

// A polished-rod transducer swaps the intake pressure row for the Apply and Reset group. A missing
// sensor counts as any other kind, so the pressure row shows.
void CValvePage::SetVisibility()
{
    CValveTestAnalysis* a = GetAnalysis();
    const CSensor* sensor = GetLoadSensor("VALVE");
    const bool prt = sensor && sensor->IsPRTSensor();
    for (int id : {IDC_PIP_LABEL, IDC_PIP, IDC_PIP_UNIT})
        ShowItem(id, !prt);
    for (int id : {IDC_APPLY, IDC_RESET, IDC_ADJUST_GROUP})
        ShowItem(id, prt);
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // The acceleration tools need both the profile's advanced setting and acceleration data that
    // is not empty; lacking either hides them, though the tick below is still set.
    const bool advanced = profile && profile->GetAdvAnalysis() && a && !a->GetSmoothedAcceleration().empty();
    ShowItem(IDC_SHOW_ACCEL, advanced);
    ShowItem(IDC_AUTO_LOCATE, advanced);
    SetCheck(IDC_SHOW_ACCEL, a && a->GetShowAcceleration());
}

BOOL CValvePage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    TravellingRefresh();
    return result;
}

// A change to the travelling valve recalculates both valves, travelling first, and the boxes are
// refreshed once at the end. A standing-valve move enters at StandingRefresh and leaves the
// travelling results alone.
void CValvePage::TravellingRefresh()
{
    if (CValveTestAnalysis* a = GetAnalysis())
        a->CalcTravellingValve();
    StandingRefresh();
}

void CValvePage::StandingRefresh()
{
    if (CValveTestAnalysis* a = GetAnalysis())
        a->CalcStandingValve();
    RefreshBound();
}

void CValvePage::Redraw()
{
    if (m_pGraph)
        if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
            m_pGraph->Create(frame);
}

BOOL CValvePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CValveTestAnalysis* a = GetAnalysis();
    // Without an analysis even this page's own buttons fall through to the base class.
    if (HIWORD(wParam) == BN_CLICKED && a) {
        switch (LOWORD(wParam)) {
        case IDC_TV_LEFT:
        case IDC_TV_RIGHT:
            a->MoveTravellingValveMarker(LOWORD(wParam) == IDC_TV_RIGHT ? +1 : -1);
            // Moving a marker leaves the record unchanged, so the graph shifts only the marker
            // instead of being created again.
            if (m_pGraph)
                m_pGraph->MoveTravellingValveMarker();
            TravellingRefresh();
            return TRUE;
        case IDC_TV_WIDEN:
        case IDC_TV_NARROW:
            // Widening passes +1 and narrowing -1; the graph's marker call serves for the new
            // width as well.
            a->ResizeTravellingValveInterval(LOWORD(wParam) == IDC_TV_WIDEN ? +1 : -1);
            if (m_pGraph)
                m_pGraph->MoveTravellingValveMarker();
            TravellingRefresh();
            return TRUE;
        case IDC_SV_LEFT:
        case IDC_SV_RIGHT:
            a->MoveStandingValveMarker(LOWORD(wParam) == IDC_SV_RIGHT ? +1 : -1);
            if (m_pGraph)
                m_pGraph->MoveStandingValveMarker();
            StandingRefresh();
            return TRUE;
        case IDC_APPLY:
            // Calibrating and restoring act on the loads themselves, so the flag is set, the loads
            // changed and the whole graph redrawn before both valves are recalculated.
            a->SetCalibrateToSV(1);
            a->CalibrateToStandingValve();
            Redraw();
            TravellingRefresh();
            return TRUE;
        case IDC_RESET:
            a->SetCalibrateToSV(0);
            a->RestoreLoads();
            Redraw();
            TravellingRefresh();
            return TRUE;
        case IDC_SHOW_ACCEL:
            a->SetShowAcceleration(IsChecked(IDC_SHOW_ACCEL) ? 1 : 0);
            Redraw();
            return TRUE;
        case IDC_AUTO_LOCATE: {
            // Markers placed by hand give way to a fresh search from a 5-second interval; a
            // marker the search cannot place stays where it was rather than vanish.
            constexpr int kUnset = static_cast<int>(0x80000001);
            // The old places are saved before both markers are set to kUnset, which is -2147483647
            // as an int. A marker still holding that value after the search was not found.
            const int tv = a->GetTravellingValveMarker(), sv = a->GetStandingValveMarker();
            const int interval = a->GetTravellingValveInterval();
            a->SetTravellingValveMarker(kUnset);
            a->SetStandingValveMarker(kUnset);
            // The interval is counted in samples and the fraction is cut off: 30 samples a second
            // give 150, and 30.5 give 152.
            a->SetTravellingValveInterval(static_cast<int>(a->GetSampleRate() * 5.0));
            a->AutoLocateValves();
            // The travelling marker and its interval go back together, since the old marker
            // belongs with the old width. The standing marker is judged separately, so one valve
            // can take its new place while the other keeps its old one.
            if (a->GetTravellingValveMarker() == kUnset) {
                a->SetTravellingValveMarker(tv);
                a->SetTravellingValveInterval(interval);
            }
            if (a->GetStandingValveMarker() == kUnset)
                a->SetStandingValveMarker(sv);
            Redraw();
            TravellingRefresh();
            return TRUE;
        }
        default: break;
        }
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}

LRESULT CValvePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Scroll messages sent while the thumb is still moving go on to the base class.
    if (message == WM_HSCROLL && LOWORD(wParam) == TB_ENDTRACK) {
        CValveTestAnalysis* a = GetAnalysis();
        if (a && reinterpret_cast<CSliderCtrl*>(lParam) == &m_tvSlider) {
            a->SetTravellingValveMultiplier(m_tvSlider.GetPos());
            return 0;
        }
        if (a && reinterpret_cast<CSliderCtrl*>(lParam) == &m_svSlider) {
            a->SetStandingValveMultiplier(m_svSlider.GetPos());
            return 0;
        }
    }
    return CDynAnalPage::WindowProc(message, wParam, lParam);
}
