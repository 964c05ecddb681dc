/*
 * Lets the user move a marker along a recorded shot trace, say how deep that marker is, and get
 * the liquid level depth and acoustic velocity from it. The inputs are bound directly to the
 * analysis' depth settings, so edits take effect at once. Moving, scaling and zooming change the
 * analysis first and then redraw the graph from it. Recalculate ends most paths by having the
 * analysis compute and refreshing the bound controls, so values held by the dialog must be updated
 * before it is called.
 */
#include "modules/acoustic/dialogs/CDepthMarkerDlg.h"

#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/acoustic/graphs/CDepthMarkerGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <algorithm>

CDepthMarkerDlg::CDepthMarkerDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// Controls go before the group that holds their data objects, and the graph is released in
// between. Doing this in the body matters: the indicator time and filter strings that some objects
// are bound to are members and still exist at this point.
CDepthMarkerDlg::~CDepthMarkerDlg()
{
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
    delete m_pGroup;
}

DialogTemplate CDepthMarkerDlg::MakeTemplate()
{
    using K = DialogItemKind;
    // Read-only, right-aligned style for the indicator time and the results, which are calculated
    // and not typed.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Determine Liquid Level From Marker Depth";
    t.cx = 420;
    t.cy = 300;
    t.items = {
        {IDC_FRAME, K::Static, "", SS_CENTER, 4, 4, 412, 150},
        {IDC_LEFT, K::PushButton, "&< --- Left", 0, 6, 158, 60, 14},
        {IDC_RIGHT, K::PushButton, "Right --- &>", 0, 70, 158, 60, 14},
        {IDC_STEP, K::Static, "", 0, 136, 158, 100, 16},
        {IDC_SCALE_UP, K::PushButton, "Scale &Up", 0, 290, 158, 60, 14},
        {IDC_SCALE_DOWN, K::PushButton, "Scale &Down", 0, 354, 158, 60, 14},
        {IDC_FULL_TRACE, K::RadioButton, "Show &Full Shot Trace", WS_GROUP, 6, 178, 120, 10},
        {IDC_ONE_SECOND, K::RadioButton, "Show &One Second interval of Shot Trace", 0, 130, 178, 170, 10},
        {-1, K::Static, "Indicator @", 0, 304, 179, 40, 8},
        {IDC_INDICATOR, K::Edit, "", kValue, 346, 177, 40, 12},
        {IDC_INDICATOR_UNIT, K::Static, "(sec)", 0, 390, 179, 24, 8},
        {IDC_ENTER_JOINTS, K::RadioButton, "Enter &Joints to Downhole Marker", WS_GROUP, 6, 196, 130, 10},
        {IDC_JOINTS, K::Edit, "", ES_RIGHT, 140, 195, 44, 12},
        {-1, K::Static, "Ave. Joint Length", 0, 190, 197, 60, 8},
        {IDC_JOINT_LENGTH, K::Edit, "", ES_RIGHT, 252, 195, 36, 12},
        {IDC_JOINT_LENGTH_UNIT, K::Static, "ft", 0, 290, 197, 16, 8},
        {IDC_ENTER_DEPTH, K::RadioButton, "&Enter Depth to Downhole Marker", 0, 6, 212, 130, 10},
        {IDC_DEPTH, K::Edit, "", ES_RIGHT, 140, 211, 44, 12},
        {IDC_DEPTH_UNIT, K::Static, "(ft)", 0, 188, 213, 20, 8},
        {-1, K::Static, "Description of Downhole &Marker:", 0, 6, 230, 130, 8},
        {IDC_DESCRIPTION, K::Edit, "", ES_MULTILINE, 6, 240, 200, 34},
        {IDC_FILTER_LABEL, K::Static, "Filter &Type", 0, 214, 230, 40, 8},
        {IDC_FILTER, K::ComboBox, "", CBS_DROPDOWNLIST, 256, 228, 60, 40},
        {-1, K::GroupBox, "Results", 0, 310, 196, 106, 62},
        {-1, K::Static, "Liquid Level Depth", 0, 314, 208, 98, 8},
        {IDC_LIQUID_DEPTH, K::Edit, "", kValue, 314, 218, 50, 12},
        {IDC_LIQUID_DEPTH_UNIT, K::Static, "ft", 0, 366, 220, 40, 8},
        {-1, K::Static, "Acoustic Velocity", 0, 314, 232, 98, 8},
        {IDC_VELOCITY, K::Edit, "", kValue, 314, 242, 50, 12},
        {IDC_VELOCITY_UNIT, K::Static, "ft/sec", 0, 366, 244, 40, 8},
        {IDC_CALCULATE, K::PushButton, "&Calculate", BS_DEFPUSHBUTTON, 240, 280, 80, 14},
        {IDC_DONE, K::PushButton, "&Done", 0, 330, 280, 80, 14},
    };
    return t;
}

// The order matters: data objects, then bindings, then the graph, which needs the marker window
// set, and finally the indicator time and the calculation, whose refresh shows everything.
BOOL CDepthMarkerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGroup = CDataManager::CreateGroup(nullptr, "CDepthMarkerDlg", "CDepthMarkerDlg");
    if (!m_pGroup)
        m_pGroup = new CGroupObject("CDepthMarkerDlg", "CDepthMarkerDlg");
    // Creates a data object in the dialog's group and ties it to storage. With null storage, as
    // when there is no analysis, the object exists but stays unbound; a null unit leaves it a
    // plain number or text.
    auto make = [this](const char* name, const char* caption, int type, void* storage, const char* unit,
                       const char* category) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup, name, caption);
        if (object && storage) {
            object->Bind(type, storage, 1, 1);
            if (unit)
                object->SetUnit(unit, category);
        }
        return object;
    };
    CQFTestAnalysis* a = m_pAnalysis;
    // Null without an analysis, so each use below falls back to unbound storage or a default.
    CQFTestAnalysis::Depth* d = a ? &a->m_Depth : nullptr;
    CDataObject* joints = make("m_pdoJoints", "Joints To Marker", CDataInfo::kTypeDouble, d ? &d->jointsToMarker : nullptr,
                               nullptr, nullptr);
    CDataObject* depth = make("m_pdoDepth", "Depth To Marker", CDataInfo::kTypeDouble, d ? &d->depthToMarker : nullptr,
                              "FT", "WELL_DEPTH");
    // Bound to a member of the dialog, as the time is derived by UpdateIndicatorTime and not kept
    // in the analysis.
    CDataObject* indicator =
        make("m_pdoIndicatorLoc", "", CDataInfo::kTypeDouble, &m_dIndicatorTime, "SEC", "SEC");
    CDataObject* description = make("m_pdoDescription", "Description", CDataInfo::kTypeStr,
                                    d ? &d->markerDescription : nullptr, nullptr, nullptr);
    CDataObject* entry = make("m_pdoUseJointCount", "Use Joint Count", CDataInfo::kTypeInt,
                              d ? &d->markerEntryMode : nullptr, nullptr, nullptr);
    CDataObject* filter = make("m_pdoFilterType", "", CDataInfo::kTypeStr, &m_strFilterType, nullptr, nullptr);
    CDataObject* zoom =
        make("m_pdoZoomOption", "", CDataInfo::kTypeInt, d ? &d->markerZoom : nullptr, nullptr, nullptr);
    CDataObject* velocity =
        make("m_pdoAcuVelocity", "", CDataInfo::kTypeDouble, d ? &d->velocity : nullptr, "FT_S", "FT_S");

    m_pBinder = std::make_unique<CAcuBinder>(this);
    CAcuBinder& b = *m_pBinder;
    // Commit action for the inputs that affect the depth. It captures this, so the binder must not
    // outlive the dialog.
    auto recalc = [this] { Recalculate(); };
    b.BindEnterEdit(joints, IDC_JOINTS, 0, recalc);
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
        b.BindEnterEdit(catalogue->m_pdoAvgJointLength, IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT, recalc);
    b.BindEnterEdit(depth, IDC_DEPTH, IDC_DEPTH_UNIT, recalc);
    // The strings are the two values of markerEntryMode: 0 for a joint count, 1 for a depth.
    // UpdateEntryMode tests the same numbers.
    b.BindRadios(entry, {{IDC_ENTER_JOINTS, "0"}, {IDC_ENTER_DEPTH, "1"}}, [this] { UpdateEntryMode(); });
    b.BindEdit(indicator, IDC_INDICATOR, IDC_INDICATOR_UNIT);
    // The description has no commit action because the text has no part in the calculation.
    b.BindEnterEdit(description, IDC_DESCRIPTION, 0, {});
    // The option is read back from the analysis and handed to SetZoom, which also recomputes the
    // window and redraws.
    b.BindRadios(zoom, {{IDC_FULL_TRACE, "0"}, {IDC_ONE_SECOND, "1"}}, [this] {
        if (m_pAnalysis)
            SetZoom(m_pAnalysis->m_Depth.markerZoom);
    });
    if (a)
        b.BindEdit(a->FindDataObject("m_pdoMainDepthToLiqLev"), IDC_LIQUID_DEPTH, IDC_LIQUID_DEPTH_UNIT);
    b.BindEdit(velocity, IDC_VELOCITY, IDC_VELOCITY_UNIT);
    b.BindCombo(filter, IDC_FILTER, {"Raw Data", "High Pass", "Band Pass"}, {"0", "1", "2"});

    m_pGraph = std::make_unique<CDepthMarkerGraph>(m_pAnalysis);
    // Must precede BuildGraph, so that the first drawing uses a window that fits the current
    // marker and zoom option.
    if (a)
        a->UpdateMarkerWindow();
    BuildGraph();
    UpdateEntryMode();
    CAcuBinder::PlaceSlider(this, m_step, IDC_STEP);
    // Five positions, 0 to 4. The position comes from the stored step index, or is 1 without an
    // analysis.
    m_step.SetRange(0, 4);
    m_step.SetPos(d ? d->markerStepIndex : 1);
    UpdateIndicatorTime();
    Recalculate();
    for (int id : {IDC_FILTER, IDC_FILTER_LABEL})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(SW_HIDE);
    return TRUE;
}

// Creates the graph afresh in the frame control; called again whenever the visible window or scale
// changes. Does nothing until both graph and analysis exist, and m_nBuilds counts the times it was
// created.
void CDepthMarkerDlg::BuildGraph()
{
    if (!m_pGraph || !m_pAnalysis)
        return;
    if (CWnd* frame = GetDlgItem(IDC_FRAME)) {
        m_pGraph->Create(frame);
        ++m_nBuilds;
    }
}

// Without an analysis the calculation is skipped but the controls are still refreshed. The return
// value is dropped, as the results are read through the bound objects.
void CDepthMarkerDlg::Recalculate()
{
    if (m_pAnalysis)
        (void)m_pAnalysis->CalcDepthFromMarker();
    if (m_pBinder)
        m_pBinder->Refresh();
}

// Turns the marker's sample position into seconds after the shot: with the shot at sample 1000,
// the marker at 5000 and 1000 samples per second, (5000 - 1000) / 1000 gives 4 s. A missing
// position or a rate of 0 leaves the value missing and avoids a division by zero. The new time is
// not displayed until the next refresh.
void CDepthMarkerDlg::UpdateIndicatorTime()
{
    const CQFTestAnalysis* a = m_pAnalysis;
    m_dIndicatorTime = kMissingValue;
    if (a && a->m_Depth.marker != CQFTestAnalysis::kMissingInt && a->m_Kick.shotStart != CQFTestAnalysis::kMissingInt &&
        a->m_Trace.rate > 0.0)
        m_dIndicatorTime = (a->m_Depth.marker - a->m_Kick.shotStart) / a->m_Trace.rate;
}

// Enables the input that belongs to the chosen mode and greys the other. Without an analysis,
// depth entry is assumed. The joint length stays as it is in both modes.
void CDepthMarkerDlg::UpdateEntryMode()
{
    const int mode = m_pAnalysis ? m_pAnalysis->m_Depth.markerEntryMode : 1;
    if (CWnd* joints = GetDlgItem(IDC_JOINTS))
        joints->EnableWindow(mode == 0);
    for (int id : {IDC_DEPTH, IDC_DEPTH_UNIT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(mode == 1);
}

void CDepthMarkerDlg::Move(int direction)
{
    if (!m_pAnalysis)
        return;
    // A true result calls for a full rebuild of the graph; otherwise moving the marker line is
    // enough and cheaper.
    if (m_pAnalysis->StepMarker(direction))
        BuildGraph();
    else if (m_pGraph)
        m_pGraph->MoveMarkerLine();
    // Comes before Recalculate, whose refresh puts the new time on screen.
    UpdateIndicatorTime();
    Recalculate();
}

// A positive direction adds a zoom step, up to kMaxScaleSteps, and any other takes one away. The
// depth is not recalculated, since only the drawing changes.
void CDepthMarkerDlg::Scale(int direction)
{
    if (!m_pAnalysis)
        return;
    int& steps = m_pAnalysis->m_Trace.zoomSteps;
    steps = direction > 0 ? std::min(steps + 1, kMaxScaleSteps) : steps - 1;
    BuildGraph();
}

// The window depends on the option, and the graph on the window, so the three steps must keep this
// order.
void CDepthMarkerDlg::SetZoom(int option)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->m_Depth.markerZoom = option;
    m_pAnalysis->UpdateMarkerWindow();
    BuildGraph();
}

BOOL CDepthMarkerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_LEFT: Move(-1); return TRUE;
        case IDC_RIGHT: Move(+1); return TRUE;
        // The signs are reversed against the captions: Scale Up lowers the step count and Scale
        // Down raises it.
        case IDC_SCALE_UP: Scale(-1); return TRUE;
        case IDC_SCALE_DOWN: Scale(+1); return TRUE;
        case IDC_CALCULATE: Recalculate(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CDepthMarkerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handles only the step slider, recognised by its address in lParam; other scroll messages go
    // on to the base class. The position is stored when tracking ends, not at each movement.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_step) {
        if (LOWORD(wParam) == TB_ENDTRACK && m_pAnalysis)
            m_pAnalysis->m_Depth.markerStepIndex = m_step.GetPos();
        return 0;
    }
    // Bound controls are removed while the window is being destroyed; the destructor repeats the
    // call for a window that never got this message.
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}

// Enter alone only commits the field it was typed in.
void CDepthMarkerDlg::OnOK() {}

// Reports IDOK because the edits already went into the analysis through the bindings, so there is
// nothing to discard.
void CDepthMarkerDlg::OnCancel() { EndDialog(IDOK); }
