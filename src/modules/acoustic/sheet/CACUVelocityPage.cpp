/*
 * Connects the page's controls and graphs to the test's CQFTestAnalysis, which holds the depth
 * settings and results; the page itself keeps little more than display state. Edits, combos and
 * check boxes work through m_binder on the analysis's named data objects, while buttons arrive in
 * OnCommand and step the analysis directly. A typical handler changes the analysis, recalculates,
 * moves the marks on the graphs and then refreshes the bound controls, and that order matters
 * because graphs and controls read what the calculation left. m_pAnalysis is null until
 * OnSetActive looks it up, so the handlers test it first. The graphs receive the analysis when
 * they are constructed, so an activation with an analysis makes them anew.
 */
#include "modules/acoustic/sheet/CACUVelocityPage.h"

#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/dialogs/CCalcAcuVelDlg.h"
#include "modules/acoustic/dialogs/CDepthMarkerDlg.h"
#include "modules/acoustic/graphs/CDepthReferenceZoomGraph.h"
#include "modules/acoustic/graphs/CDetermineDepthGraph.h"
#include "modules/acoustic/graphs/CDividerAnalGraph.h"
#include "modules/acoustic/graphs/CLiqLevZoomGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CTest.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <algorithm>

namespace {

// The controls of each method's group.
const std::initializer_list<int> kCollarGroup = {
    CACUVelocityPage::IDC_FILTER_LABEL,   CACUVelocityPage::IDC_FILTER,        CACUVelocityPage::IDC_WINDOW_EARLIER,
    CACUVelocityPage::IDC_WINDOW_LATER,   CACUVelocityPage::IDC_WINDOW_LABEL,  CACUVelocityPage::IDC_APPLY_COLLARS,
    CACUVelocityPage::IDC_VELOCITY_LABEL, CACUVelocityPage::IDC_VELOCITY,      CACUVelocityPage::IDC_VELOCITY_UNIT,
    CACUVelocityPage::IDC_JPS_LABEL,      CACUVelocityPage::IDC_JPS,           CACUVelocityPage::IDC_DIVIDER,
    CACUVelocityPage::IDC_WIDER,          CACUVelocityPage::IDC_NARROWER,      CACUVelocityPage::IDC_DIVIDER_LEFT,
    CACUVelocityPage::IDC_DIVIDER_RIGHT,  CACUVelocityPage::IDC_COARSE,        CACUVelocityPage::IDC_FINE,
    CACUVelocityPage::IDC_SCALE_LABEL,    CACUVelocityPage::IDC_SCALE_VALUE,   CACUVelocityPage::IDC_SCALE_UNIT,
    CACUVelocityPage::IDC_SCALE_UP,       CACUVelocityPage::IDC_SCALE_DOWN,    CACUVelocityPage::IDC_SCALE_RESET};
// What only manual counting lets the operator move.
const std::initializer_list<int> kManualControls = {
    CACUVelocityPage::IDC_WIDER,        CACUVelocityPage::IDC_NARROWER,      CACUVelocityPage::IDC_DIVIDER_LEFT,
    CACUVelocityPage::IDC_DIVIDER_RIGHT, CACUVelocityPage::IDC_WINDOW_LATER, CACUVelocityPage::IDC_WINDOW_EARLIER,
    CACUVelocityPage::IDC_COARSE,       CACUVelocityPage::IDC_FINE,          CACUVelocityPage::IDC_APPLY_COLLARS};
// Occupies the same area of the dialog as the collar and velocity groups, so MethodControls must
// leave just one of the three visible.
const std::initializer_list<int> kMarkerGroup = {CACUVelocityPage::IDC_MARKER_TEXT, CACUVelocityPage::IDC_MARKER};
const std::initializer_list<int> kVelocityGroup = {CACUVelocityPage::IDC_VELOCITY_TEXT,
                                                   CACUVelocityPage::IDC_CALC_VELOCITY};
// Kept apart from the velocity group because the marker method shows this readout too.
const std::initializer_list<int> kVelocityReadout = {CACUVelocityPage::IDC_METHOD_VELOCITY_LABEL,
                                                     CACUVelocityPage::IDC_METHOD_VELOCITY,
                                                     CACUVelocityPage::IDC_METHOD_VELOCITY_UNIT};
// Visible only while the depth-reference line is on. The step slider goes with them but is a
// window object of its own, so ReferenceDisplay shows and hides it separately.
const std::initializer_list<int> kReferenceControls = {
    CACUVelocityPage::IDC_REFERENCE_LEFT, CACUVelocityPage::IDC_REFERENCE_RIGHT, CACUVelocityPage::IDC_REFERENCE_DEPTH,
    CACUVelocityPage::IDC_REFERENCE_UNIT};

// Method() gives -1 without an analysis, which matches neither value, so the answer is then false
// and callers need no separate test for that.
bool CountsCollars(int method)
{
    return method == CQFTestAnalysis::kAutomatic || method == CQFTestAnalysis::kManual;
}

} // namespace

CACUVelocityPage::CACUVelocityPage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

// Defined here because the header only forward-declares the graph classes, and unique_ptr needs
// the complete types to delete them. The bound controls go before the graphs.
CACUVelocityPage::~CACUVelocityPage()
{
    m_binder.DeleteControls();
    m_pLiquidZoom.reset();
    m_pReferenceZoom.reset();
    m_pDivider.reset();
}

// The collar, marker and velocity items overlap below y = 172: both explanatory texts sit at 6,
// 176 with the same size, and both buttons at 6, 236. The template therefore relies on
// MethodControls to hide the groups that do not belong to the current method.
DialogTemplate CACUVelocityPage::MakeTemplate()
{
    using K = DialogItemKind;
    // Result fields are edits for their look and for copying text; the operator cannot type in
    // them.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "Depth Determination";
    t.cx = 442;
    t.cy = 308;
    t.items = {
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 1, 1, 300, 150},
        {IDC_ZOOM, K::Static, "", SS_CENTER, 304, 1, 137, 150},
        {2424, K::Static, "Anal&ysis Method:", 0, 4, 157, 60, 8},
        {IDC_METHOD, K::ComboBox, "", CBS_DROPDOWNLIST, 66, 155, 84, 60},
        {3448, K::Static, "RTTT", 0, 156, 157, 20, 8},
        {IDC_TIME, K::Edit, "", kValue, 176, 155, 34, 12},
        {2648, K::Static, "sec", 0, 212, 157, 12, 8},
        {IDC_JOINTS, K::Edit, "", kValue, 225, 155, 34, 12},
        {2735, K::Static, "Jts", 0, 261, 157, 12, 8},
        {IDC_DEPTH, K::Edit, "", kValue, 274, 155, 36, 12},
        {IDC_DEPTH_UNIT, K::Static, "(ft)", 0, 312, 157, 16, 8},
        {IDC_SHOW_REFERENCE, K::CheckBox, "Show Depth Reference &Line", 0, 330, 156, 110, 10},
        {IDC_REFERENCE_DEPTH, K::Edit, "", kValue, 330, 170, 40, 12},
        {IDC_REFERENCE_UNIT, K::Static, "ft", 0, 372, 172, 14, 8},
        {IDC_REFERENCE_LEFT, K::PushButton, "<--", 0, 388, 170, 24, 12},
        {IDC_REFERENCE_RIGHT, K::PushButton, "-->", 0, 414, 170, 24, 12},
        {IDC_STEP, K::Static, "", 0, 330, 186, 108, 16},
        // collar counting
        {IDC_FILTER_LABEL, K::Static, "Filter Type : ", 0, 4, 174, 44, 8},
        {IDC_FILTER, K::ComboBox, "", CBS_DROPDOWNLIST, 48, 172, 60, 60},
        {IDC_WINDOW_EARLIER, K::PushButton, "<<<", 0, 110, 172, 24, 12},
        {IDC_WINDOW_LABEL, K::Static, "[ 1.0  to  2.0 seconds ]", SS_CENTER, 136, 174, 100, 8},
        {IDC_WINDOW_LATER, K::PushButton, ">>>", 0, 238, 172, 24, 12},
        {IDC_APPLY_COLLARS, K::CheckBox, "Apply Automatic Collar Count", 0, 4, 188, 120, 10},
        {IDC_VELOCITY_LABEL, K::Static, "Acoustic Vel.", 0, 128, 189, 46, 8},
        {IDC_VELOCITY, K::Edit, "", kValue, 176, 187, 36, 12},
        {IDC_VELOCITY_UNIT, K::Static, "ft/sec", 0, 214, 189, 24, 8},
        {IDC_JPS_LABEL, K::Static, "JTS/sec", 0, 240, 189, 28, 8},
        {IDC_JPS, K::Edit, "", kValue, 270, 187, 34, 12},
        {IDC_DIVIDER, K::Static, "", SS_CENTER, 1, 204, 326, 82},
        {IDC_WIDER, K::PushButton, "|<- - ->|", 0, 330, 206, 52, 13},
        {IDC_NARROWER, K::PushButton, "->|  |<-", 0, 386, 206, 52, 13},
        {IDC_DIVIDER_LEFT, K::PushButton, "<--", 0, 330, 222, 52, 13},
        {IDC_DIVIDER_RIGHT, K::PushButton, "-->", 0, 386, 222, 52, 13},
        {IDC_COARSE, K::RadioButton, "Coarse", WS_GROUP, 334, 238, 44, 10},
        {IDC_FINE, K::RadioButton, "Fine", 0, 390, 238, 40, 10},
        {IDC_SCALE_LABEL, K::Static, "Scale:", 0, 330, 254, 24, 8},
        {IDC_SCALE_VALUE, K::Static, "", SS_RIGHT, 354, 254, 34, 8},
        {IDC_SCALE_UNIT, K::Static, "mV", 0, 392, 254, 16, 8},
        {IDC_SCALE_UP, K::PushButton, "&Up", 0, 330, 266, 34, 13},
        {IDC_SCALE_DOWN, K::PushButton, "&Down", 0, 368, 266, 34, 13},
        {IDC_SCALE_RESET, K::PushButton, "Rst", 0, 406, 266, 32, 13},
        // down-hole marker
        {IDC_MARKER_TEXT, K::Static, "", SS_NOPREFIX, 6, 176, 300, 56},
        {IDC_MARKER, K::PushButton, "Determine Liquid Level ...", 0, 6, 236, 120, 16},
        // acoustic velocity
        {IDC_VELOCITY_TEXT, K::Static, "", SS_NOPREFIX, 6, 176, 300, 56},
        {IDC_CALC_VELOCITY, K::PushButton, "Enter or Compute Velocity...", 0, 6, 236, 120, 16},
        {IDC_METHOD_VELOCITY_LABEL, K::Static, "Acoustic Velocity", 0, 140, 240, 64, 8},
        {IDC_METHOD_VELOCITY, K::Edit, "", kValue, 206, 238, 40, 12},
        {IDC_METHOD_VELOCITY_UNIT, K::Static, "(ft/sec)", 0, 248, 240, 30, 8},
    };
    // The divider graph ends at y = 204 + 82 = 286, so a button row at 291 clears it within the
    // page height of 308.
    CBase_Page::AddNavButtons(t, 291);
    return t;
}

// Uses whatever m_pAnalysis holds at the moment of the call, which is null during OnInitDialog.
std::unique_ptr<CAcuGraph> CACUVelocityPage::MakeGraph() { return std::make_unique<CDetermineDepthGraph>(m_pAnalysis); }

// Gives null when there is no graph yet or when it is of another class, so callers test the result
// before using it.
CDetermineDepthGraph* CACUVelocityPage::GetTraceGraph() const
{
    return dynamic_cast<CDetermineDepthGraph*>(m_pGraph.get());
}

// -1 stands for no analysis and lies below the range that SetDepthMethod accepts, so comparisons
// with a real method fail.
int CACUVelocityPage::Method() const { return m_pAnalysis ? m_pAnalysis->m_Depth.method : -1; }

// Each assignment destroys the graph made before, so pointers obtained earlier from GetTraceGraph
// or GetDividerGraph are no longer valid after this call.
void CACUVelocityPage::MakeGraphs()
{
    m_pGraph = MakeGraph();
    m_pLiquidZoom = std::make_unique<CLiqLevZoomGraph>(m_pAnalysis);
    m_pReferenceZoom = std::make_unique<CDepthReferenceZoomGraph>(m_pAnalysis);
    m_pDivider = std::make_unique<CDividerAnalGraph>(m_pAnalysis);
}

BOOL CACUVelocityPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    // The first set of graphs is made without an analysis; OnSetActive replaces them once it has
    // one.
    m_pAnalysis = nullptr;
    MakeGraphs();
    CAcuBinder::PlaceSlider(this, m_step, IDC_STEP);
    // The group has no parent, so the page owns it and deletes it on WM_DESTROY.
    m_pPageGroup = CDataManager::CreateGroup(nullptr, "CACUVelocityPage", "CACUVelocityPage");
    if (m_pPageGroup) {
        m_pdoAcousticVelFromMethod =
            CDataManager::CreateDataObject(m_pPageGroup, "m_pdoAcousticVelFromMethod", "Acoustic Velocity");
        if (m_pdoAcousticVelFromMethod) {
            // The object needs a valid address from the start. m_dNoVelocity holds the missing
            // value and serves until BindMethodVelocity points the object at a field of the
            // analysis.
            m_pdoAcousticVelFromMethod->Bind(CDataInfo::kTypeDouble, &m_dNoVelocity, 1, 1);
            m_pdoAcousticVelFromMethod->SetUnit("FT_S", "FT_S");
        }
    }
    if (m_pTest) {
        // The analysis is set just long enough for BindAnalysis to use it. Afterwards the pointer
        // is null again, so handlers stay idle until the page is activated, but m_bAnalysisBound
        // remembers that the controls are already connected.
        m_pAnalysis = dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis());
        BindAnalysis();
        m_pAnalysis = nullptr;
    }
    // Setting up the bindings is not an edit by the operator, so the group starts out unmodified.
    if (m_pPageGroup)
        m_pPageGroup->SetModified(0);
    m_binder.Refresh();
    return TRUE;
}

// Can be called repeatedly: the old controls are dropped first, so a series can switch from shot
// to shot without stacking bindings. With a null analysis it stops after that and leaves
// m_bAnalysisBound false, which makes the next activation try again.
void CACUVelocityPage::BindAnalysis()
{
    m_binder.DeleteControls();
    m_bAnalysisBound = m_pAnalysis != nullptr;
    CQFTestAnalysis* a = m_pAnalysis;
    if (!a)
        return;
    // The lookup goes by string, so renaming a data object in the analysis breaks the link here
    // without any compile error.
    auto object = [a](const char* name) { return a->FindDataObject(name); };
    // A change of the depth unit reaches the page as a refresh of its category.
    CControlManager::UnregisterControl(this);
    if (CDataObject* depth = object("m_pdoMainDepthToLiqLev"))
        if (const void* category = depth->GetCategory())
            CControlManager::RegisterControl(category, this);
    m_binder.BindEdit(object("m_pdoMainJointsToLiqLev"), IDC_JOINTS);
    m_binder.BindEdit(object("m_pdoMainTimeToLiqLev"), IDC_TIME);
    m_binder.BindEdit(object("m_pdoMainDepthToLiqLev"), IDC_DEPTH, IDC_DEPTH_UNIT);
    m_binder.BindEdit(object("m_pdoDepthMarker"), IDC_REFERENCE_DEPTH, IDC_REFERENCE_UNIT);
    // Shown texts and stored values are paired by position, so the two lists must keep the same
    // length and order.
    m_binder.BindCombo(object("m_pdoAnalMethod"), IDC_METHOD, {"Automatic", "Manual", "Down Hole Marker", "Acoustic Velocity"},
                       {"0", "1", "2", "3"}, [this] { OnMethodChanged(); });
    // The stored value is not the list position: the fourth entry, High Band, stores 4, and 3 is
    // not offered.
    m_binder.BindCombo(object("m_pdoFilterType"), IDC_FILTER, {"Raw Data", "High Pass", "Band Pass", "High Band"},
                       {"0", "1", "2", "4"}, [this] { OnFilterChanged(); });
    m_binder.BindEdit(object("m_pdoMethDivAcousticVel"), IDC_VELOCITY, IDC_VELOCITY_UNIT);
    m_binder.BindEdit(object("m_pdoMethDivJointPerSec"), IDC_JPS);
    m_binder.BindRadios(object("m_pdoSpreaderCoarseFine"), {{IDC_COARSE, "0"}, {IDC_FINE, "1"}});
    // This object belongs to the page's own group, not to the analysis, because the field behind
    // it changes with the method.
    m_binder.BindEdit(m_pdoAcousticVelFromMethod, IDC_METHOD_VELOCITY, IDC_METHOD_VELOCITY_UNIT);
    m_binder.BindCheck(object("m_pdoShowDepthReference"), IDC_SHOW_REFERENCE, [this] { OnReferenceShown(); });
    m_binder.BindCheck(object("m_pdoApplyCollarCount"), IDC_APPLY_COLLARS, [this] { OnCollarCountChanged(); });
    BindMethodVelocity();
}

// Points the page's velocity object at the field that the current method fills. The two collar
// methods leave the earlier binding alone, since MethodControls hides this readout for them. Call
// it before m_binder.Refresh, or the edit still shows the previous method's velocity.
void CACUVelocityPage::BindMethodVelocity()
{
    if (!m_pdoAcousticVelFromMethod || !m_pAnalysis)
        return;
    if (Method() == CQFTestAnalysis::kDownHoleMarker)
        m_pdoAcousticVelFromMethod->Bind(CDataInfo::kTypeDouble, &m_pAnalysis->m_Depth.markerVelocity, 1, 1);
    else if (Method() == CQFTestAnalysis::kAcousticVelocity)
        m_pdoAcousticVelFromMethod->Bind(CDataInfo::kTypeDouble, &m_pAnalysis->m_Depth.velocityUsed, 1, 1);
}

BOOL CACUVelocityPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The series shot is taken before m_pTest is read on the next line, so the analysis is looked
    // up only after the shot has been taken.
    CAcuShotSource* source = IsSeries() ? TakeSeriesShot() : nullptr;
    m_pAnalysis = m_pTest ? dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
    // Paired with OnKillActive, which sets the selector back to 0 under the same transient mode.
    if (source && m_pAnalysis && m_nSeriesMode == CAcuShotSource::kModeTransient)
        source->SetPrintPageSelector(4);
    const BOOL hasTest = m_pAnalysis != nullptr;
    EnableItems({IDC_METHOD, IDC_SHOW_REFERENCE}, hasTest);
    m_step.EnableWindow(hasTest);
    if (m_pAnalysis) {
        m_step.SetRange(0, 4);
        // The slider has five positions, 0 to 4, and takes up the one stored in the analysis, so
        // the choice survives leaving the page.
        m_step.SetPos(m_pAnalysis->m_Depth.cursorStepIndex);
        ShowItems({IDC_REFERENCE_LEFT, IDC_REFERENCE_RIGHT}, TRUE);
    }
    // A series shows another shot's analysis each time.
    if (IsSeries() || !m_bAnalysisBound)
        BindAnalysis();
    if (m_pAnalysis) {
        MakeGraphs();
        RebuildGraph();
        // The liquid-level zoom is drawn first in every case; ReferenceDisplay below swaps in the
        // reference zoom if the line is switched on.
        Draw(m_pLiquidZoom.get(), IDC_ZOOM);
        MethodControls();
        (void)m_pAnalysis->CalcResults(0);
        if (CountsCollars(Method()))
            Draw(m_pDivider.get(), IDC_DIVIDER);
        CollarMarks();
        ReferenceDisplay();
        // Repeated because ReferenceDisplay rebuilds the trace graph when the reference line is
        // shown, after the first update of the marks.
        CollarMarks();
        ShowWindowLabel();
    } else {
        MethodControls();
    }
    m_binder.Refresh();
    // Drawing and recalculating on activation do not count as a change by the operator, so the
    // flag is cleared last.
    m_bChanged = 0;
    if (m_pPageGroup)
        m_pPageGroup->SetModified(0);
    return result;
}

// Detaches the graphs in use: the trace, whichever zoom currently fills the zoom frame, and the
// divider graph if the method counts collars. The choice depends on fields of the analysis, so it
// must run while the analysis is still there.
void CACUVelocityPage::DetachGraphs()
{
    if (!m_pAnalysis)
        return;
    if (m_pGraph)
        m_pGraph->Detach();
    // The condition tests the same zoom that the next line picks, so a missing one is skipped. The
    // cast gives both arms of the choice the common base type.
    if (m_pAnalysis->m_Depth.showReference ? m_pReferenceZoom != nullptr : m_pLiquidZoom != nullptr)
        (m_pAnalysis->m_Depth.showReference ? static_cast<CAcuGraph*>(m_pReferenceZoom.get()) : m_pLiquidZoom.get())
            ->Detach();
    if (CountsCollars(Method()) && m_pDivider)
        m_pDivider->Detach();
}

BOOL CACUVelocityPage::OnKillActive()
{
    // The graphs were built on the shot's analysis, so they are detached before the shot is given
    // back.
    DetachGraphs();
    if (IsSeries()) {
        if (m_pAnalysis && m_nSeriesMode == CAcuShotSource::kModeTransient)
            if (CAcuShotSource* source = CAcuShotSource::Get(m_nSeriesMode))
                source->SetPrintPageSelector(0);
        // The marker method depends on a marker picked for this one shot, so the note is handed
        // over with it; the other methods pass null. Method() is evaluated before the call, while
        // the shot is still held.
        ReturnSeriesShot(Method() == CQFTestAnalysis::kDownHoleMarker ? kMarkerNote : nullptr);
        // The page's own velocity lets go of the shot's fields: the shot may go now.
        if (m_pdoAcousticVelFromMethod)
            m_pdoAcousticVelFromMethod->Bind(CDataInfo::kTypeDouble, &m_dNoVelocity, 1, 1);
    }
    return CPropertyPage::OnKillActive();
}

LRESULT CACUVelocityPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The position is stored only when the movement ends. The messages during a drag are consumed
    // here without changing the analysis.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_step) {
        if (LOWORD(wParam) == TB_ENDTRACK && m_pAnalysis)
            m_pAnalysis->m_Depth.cursorStepIndex = m_step.GetPos();
        return 0;
    }
    if (message == WM_DO_UPDATE) {
        // A change of the depth unit.
        CollarMarks();
        return 0;
    }
    // The order matters: the page stops receiving refreshes, then the bound controls go, then the
    // graphs, and only then the group whose velocity object one of those controls uses. The
    // pointers are cleared so that the null tests elsewhere hold.
    if (message == WM_DESTROY) {
        CControlManager::UnregisterControl(this);
        m_binder.DeleteControls();
        DetachGraphs();
        delete m_pPageGroup;
        m_pPageGroup = nullptr;
        m_pdoAcousticVelFromMethod = nullptr;
        // The source of the shots must not keep pointing at a page whose window is gone.
        if (IsSeries())
            if (CAcuShotSource* source = CAcuShotSource::Get(m_nSeriesMode))
                source->SetActivePage(nullptr);
    }
    return CAcuAnalPage::WindowProc(message, wParam, lParam);
}

// Buttons are turned into a direction of +1 or -1: wider, right and later are +1, their opposites
// -1. Other notifications and unknown buttons pass to the base class.
BOOL CACUVelocityPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_MARKER: OpenMarkerDialog(); return TRUE;
        case IDC_CALC_VELOCITY: OpenVelocityDialog(); return TRUE;
        case IDC_WIDER: AdjustDivider(+1); return TRUE;
        case IDC_NARROWER: AdjustDivider(-1); return TRUE;
        case IDC_DIVIDER_RIGHT: ShiftDivider(+1); return TRUE;
        case IDC_DIVIDER_LEFT: ShiftDivider(-1); return TRUE;
        case IDC_WINDOW_LATER: MoveCollarWindow(+1); return TRUE;
        case IDC_WINDOW_EARLIER: MoveCollarWindow(-1); return TRUE;
        case IDC_REFERENCE_RIGHT: MoveDepthReference(+1); return TRUE;
        case IDC_REFERENCE_LEFT: MoveDepthReference(-1); return TRUE;
        // The signs follow the step count, not the wording: Down raises collarZoomSteps and Up
        // lowers it.
        case IDC_SCALE_DOWN: ScaleDivider(+1); return TRUE;
        case IDC_SCALE_UP: ScaleDivider(-1); return TRUE;
        case IDC_SCALE_RESET: ResetDividerScale(); return TRUE;
        default: break;
        }
    }
    return CAcuAnalPage::OnCommand(wParam, lParam);
}

// ---- pictures and texts ----------------------------------------------------------------

void CACUVelocityPage::CollarMarks()
{
    if (!m_pAnalysis)
        return;
    if (CDetermineDepthGraph* trace = GetTraceGraph()) {
        trace->UpdateCollarMarks();
        // Counts only the updates made through this method; UpdateMarkers updates the marks itself
        // and leaves the count alone.
        ++m_nCollarMarkUpdates;
    }
}

// Brings every marker on the trace in line with the analysis after an operator's change, so it
// belongs after the recalculation. It also marks the page as changed, even when there is no trace
// graph to update.
void CACUVelocityPage::UpdateMarkers()
{
    if (CDetermineDepthGraph* trace = m_pAnalysis ? GetTraceGraph() : nullptr) {
        trace->UpdateDividerBand();
        trace->UpdateCollarMarks();
        trace->MoveCollarLine();
        trace->UpdateCollarLine();
        trace->UpdateDepthReference();
        trace->UpdateMethodMarkers();
    }
    m_bChanged = 1;
}

// Makes the visible controls match the method. It is needed after each change of method, and
// without an analysis it hides the groups of all methods.
void CACUVelocityPage::MethodControls()
{
    if (!m_pAnalysis) {
        for (const auto& group : {kCollarGroup, kMarkerGroup, kVelocityGroup, kVelocityReadout})
            ShowItems(group, FALSE);
        ShowItems({IDC_REFERENCE_LEFT, IDC_REFERENCE_RIGHT, IDC_APPLY_COLLARS}, FALSE);
        return;
    }
    const int method = Method();
    ShowItems(kCollarGroup, CountsCollars(method));
    ShowItems(kMarkerGroup, method == CQFTestAnalysis::kDownHoleMarker);
    ShowItems(kVelocityGroup, method == CQFTestAnalysis::kAcousticVelocity);
    ShowItems(kVelocityReadout, !CountsCollars(method));
    if (CountsCollars(method)) {
        ShowScale();
        // Automatic counting shows the same controls but greys these out, so the operator sees the
        // values without being able to move them.
        EnableItems(kManualControls, method == CQFTestAnalysis::kManual);
    } else if (method == CQFTestAnalysis::kDownHoleMarker) {
        MarkerText();
    } else {
        VelocityText();
    }
    // Has to come last, because showing the collar group above would bring the check box back.
    if (m_pAnalysis->IsKickTooEarly())
        ShowItem(IDC_APPLY_COLLARS, FALSE);
}

// Shows the divider graph's range in mV, changing to uV when the figure would fall below 0.9. A
// range of 0.0125 becomes 12.5 mV; 0.0005 gives 0.5, which is below the limit and is shown as
// 500.0 uV. Without an analysis, or with a method that does not count collars, the text is 0.0 mV.
void CACUVelocityPage::ShowScale()
{
    double value = 0.0;
    m_strScaleUnit = "mV";
    if (m_pAnalysis && CountsCollars(Method())) {
        double max = 0.0, min = 0.0, range = 0.0;
        m_pAnalysis->GetDividerScaleRange(0, max, min, range);
        value = range * 1000.0;
        if (value < 0.9) {
            value *= 1000.0;
            m_strScaleUnit = "uV";
        }
    }
    m_strScaleText = text::Format("%.1f", value);
    SetItemText(IDC_SCALE_VALUE, m_strScaleText);
    SetItemText(IDC_SCALE_UNIT, m_strScaleUnit);
}

std::string CACUVelocityPage::GetScaleText() const { return m_strScaleText; }
std::string CACUVelocityPage::GetScaleUnit() const { return m_strScaleUnit; }

void CACUVelocityPage::MarkerText()
{
    // The static control has SS_NOPREFIX, so an ampersand in the marker's description appears as
    // it is instead of underlining the next letter.
    SetItemText(IDC_MARKER_TEXT, "Liquid Level Extrapolated from Marker Selection of a Downhole Marker.\r\n\r\n" +
                                     (m_pAnalysis ? m_pAnalysis->m_Depth.markerDescription : std::string()));
}

// The text depends on how the velocity was supplied. An empty or unknown key leaves textShown
// empty, which wipes the sentence of an earlier choice instead of leaving it standing.
void CACUVelocityPage::VelocityText()
{
    const std::string key = m_pAnalysis ? m_pAnalysis->m_Depth.velocityInput : std::string();
    std::string textShown;
    if (key == "GasGravity")
        textShown = "Liquid Level derived from computed Acoustic Velocity.\n\nAcoustic Velocity calculated based on "
                    "user supplied Gas Gravity.";
    else if (key == "GasComposition")
        textShown = "Liquid Level derived from computed Acoustic Velocity.\n\nAcoustic Velocity calculated based on "
                    "user supplied Gas Composition.";
    else if (key == "User")
        textShown = "Liquid Level calculated using user supplied Acoustic Velocity. ";
    SetItemText(IDC_VELOCITY_TEXT, textShown);
}

void CACUVelocityPage::ShowWindowLabel()
{
    if (m_pAnalysis)
        SetItemText(IDC_WINDOW_LABEL, m_pAnalysis->m_Depth.windowText);
}

// Both zoom graphs share the frame IDC_ZOOM, so the outgoing one is detached before the other is
// drawn there.
void CACUVelocityPage::ReferenceDisplay()
{
    if (!m_pAnalysis)
        return;
    if (m_pAnalysis->m_Depth.showReference) {
        // The window is centred first, so that the zoom and the rebuilt trace are drawn from its
        // new position.
        m_pAnalysis->CenterDepthReferenceWindow();
        if (m_pLiquidZoom)
            m_pLiquidZoom->Detach();
        Draw(m_pReferenceZoom.get(), IDC_ZOOM);
        RebuildGraph();
        ShowItems(kReferenceControls, TRUE);
        m_step.ShowWindow(SW_SHOW);
    } else {
        if (m_pReferenceZoom)
            m_pReferenceZoom->Detach();
        Draw(m_pLiquidZoom.get(), IDC_ZOOM);
        ShowItems(kReferenceControls, FALSE);
        m_step.ShowWindow(SW_HIDE);
    }
    if (CDetermineDepthGraph* trace = GetTraceGraph())
        trace->UpdateDepthReference();
}

// ---- the operator's changes -----------------------------------------------------------

void CACUVelocityPage::SetDepthMethod(int method)
{
    // A value outside the four methods is ignored and the current method stays.
    if (!m_pAnalysis || method < CQFTestAnalysis::kAutomatic || method > CQFTestAnalysis::kAcousticVelocity)
        return;
    // The field must be set before the handler runs, since OnMethodChanged reads the method back
    // from the analysis.
    m_pAnalysis->m_Depth.method = method;
    OnMethodChanged();
}

void CACUVelocityPage::OnMethodChanged()
{
    if (!m_pAnalysis)
        return;
    {
        // The inner block ends the wait cursor before a dialog opens further down, so the operator
        // does not work in it under an hourglass.
        CWaitCursor wait;
        (void)m_pAnalysis->CalcResults(1);
        MethodControls();
        if (CAcuModuleAnalSheet* sheet = GetAnalSheet())
            sheet->UpdateCollarsPage();
        const int method = Method();
        if (CountsCollars(method))
            Draw(m_pDivider.get(), IDC_DIVIDER);
        // Automatic counting can settle on another window than the one last shown, so the band on
        // the trace and the label are brought up to date.
        if (method == CQFTestAnalysis::kAutomatic) {
            if (CDetermineDepthGraph* trace = GetTraceGraph())
                trace->MoveDividerBand();
            ShowWindowLabel();
        }
        BindMethodVelocity();
        UpdateMarkers();
        m_binder.Refresh();
    }
    // These two methods need input from the operator, so their dialog opens at once. Each dialog
    // handler recalculates again with what was entered.
    if (Method() == CQFTestAnalysis::kDownHoleMarker)
        OpenMarkerDialog();
    else if (Method() == CQFTestAnalysis::kAcousticVelocity)
        OpenVelocityDialog();
    // A later analysis keeps the operator's choice even for a kick too early to count collars.
    m_pAnalysis->SetMethodUserChosen();
}

void CACUVelocityPage::OnFilterChanged()
{
    if (!m_pAnalysis)
        return;
    // The filter is applied before the recalculation, so that the count uses the newly filtered
    // signal. Resetting the scale afterwards also redraws the divider graph, and a zoom chosen for
    // the old filter is not carried over.
    m_pAnalysis->ApplyCollarFilter();
    (void)m_pAnalysis->CalcResults(0);
    ResetDividerScale();
}

// Switching the automatic count on or off can change the depth, so the marks, the sheet's collars
// page and the bound readouts are all updated after the recalculation.
void CACUVelocityPage::OnCollarCountChanged()
{
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->CalcResults(0);
    UpdateMarkers();
    if (CAcuModuleAnalSheet* sheet = GetAnalSheet())
        sheet->UpdateCollarsPage();
    m_binder.Refresh();
}

void CACUVelocityPage::OnReferenceShown() { ReferenceDisplay(); }

void CACUVelocityPage::OpenMarkerDialog()
{
    if (!m_pAnalysis)
        return;
    CDepthMarkerDlg dlg(this);
    // The dialog works on the same analysis object as the page. Its return value is not used: the
    // recalculation and redrawing run however it was closed.
    dlg.m_pAnalysis = m_pAnalysis;
    (void)dlg.DoModal();
    (void)m_pAnalysis->CalcResults(0);
    if (CDetermineDepthGraph* trace = GetTraceGraph())
        trace->MoveMarkerLine();
    UpdateMarkers();
    MarkerText();
    m_binder.Refresh();
}

void CACUVelocityPage::OpenVelocityDialog()
{
    if (!m_pAnalysis)
        return;
    CCalcAcuVelDlg dlg(this);
    dlg.m_pAnalysis = m_pAnalysis;
    (void)dlg.DoModal();
    (void)m_pAnalysis->CalcResults(0);
    UpdateMarkers();
    // Written after the dialog, because the way the velocity was supplied may have changed in it.
    VelocityText();
    m_binder.Refresh();
}

// Changes the spacing of the divider marks, +1 wider and -1 narrower. The divider graph only moves
// its marks, and the refresh brings the velocity and joints-per-second readouts up to date.
void CACUVelocityPage::AdjustDivider(int direction)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->AdjustDividerSpacing(direction);
    if (m_pDivider)
        m_pDivider->MoveDividerMarks();
    UpdateMarkers();
    m_binder.Refresh();
}

// Moves the marks sideways within the window without touching the trace markers or the readouts.
// Since UpdateMarkers is not called, the changed flag is set here.
void CACUVelocityPage::ShiftDivider(int direction)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->ShiftDivider(direction);
    if (m_pDivider)
        m_pDivider->MoveDividerMarks();
    m_bChanged = 1;
}

// Another window means another stretch of signal, so the results are recalculated and the divider
// graph is drawn afresh, not just its marks moved. The window label and the scale readout follow,
// as both depend on the window.
void CACUVelocityPage::MoveCollarWindow(int direction)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->MoveCollarWindow(direction);
    (void)m_pAnalysis->CalcResults(0);
    if (CDetermineDepthGraph* trace = GetTraceGraph())
        trace->MoveDividerBand();
    UpdateMarkers();
    Draw(m_pDivider.get(), IDC_DIVIDER);
    ShowWindowLabel();
    ShowScale();
    m_binder.Refresh();
}

void CACUVelocityPage::MoveDepthReference(int direction)
{
    if (!m_pAnalysis)
        return;
    // A true result calls for redrawing the zoom and the trace; otherwise moving the line within
    // the existing zoom is enough.
    if (m_pAnalysis->MoveDepthReference(direction)) {
        Draw(m_pReferenceZoom.get(), IDC_ZOOM);
        RebuildGraph();
    } else if (m_pReferenceZoom) {
        m_pReferenceZoom->MoveReferenceLine();
    }
    if (CDetermineDepthGraph* trace = GetTraceGraph())
        trace->MoveDepthReferenceLine();
    // The analysis changed the value itself, not through a bound control, so the controls showing
    // this object are told to read it again.
    if (CDataObject* marker = m_pAnalysis->FindDataObject("m_pdoDepthMarker"))
        CControlManager::Broadcast(marker, WM_DO_UPDATE, nullptr, 1);
}

void CACUVelocityPage::ScaleDivider(int direction)
{
    if (!m_pAnalysis)
        return;
    // A reference, so the assignment below changes the analysis directly and the new count is in
    // place before the readout and graph use it.
    int& steps = m_pAnalysis->m_Depth.collarZoomSteps;
    // Raising stops at kMaxScaleSteps: from 19 it goes to 20 and then stays there. Lowering
    // subtracts one, so from 0 it becomes -1.
    steps = direction > 0 ? std::min(steps + 1, kMaxScaleSteps) : steps - 1;
    ShowScale();
    Draw(m_pDivider.get(), IDC_DIVIDER);
}

// Zero steps is the unzoomed state. The count is cleared first because ShowScale asks the analysis
// for the range that results from it.
void CACUVelocityPage::ResetDividerScale()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->m_Depth.collarZoomSteps = 0;
    ShowScale();
    Draw(m_pDivider.get(), IDC_DIVIDER);
}
