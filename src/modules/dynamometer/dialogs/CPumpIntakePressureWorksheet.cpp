/*
 * Edits the current stroke in place: each method click, committed friction or line step goes into
 * the stroke, which works out its loads again, and the results are read back into members that the
 * boxes are bound to. Recalculate is the centre of this and ends by drawing the graph anew and
 * telling the controls to update. Because the stroke changes while the dialog is open,
 * OnInitDialog must save its state before the first Recalculate. OnOK then writes the working
 * choices to the analysis, while OnCancel restores the saved inputs and calculates once more.
 */
#include "modules/dynamometer/dialogs/CPumpIntakePressureWorksheet.h"

#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/CWSheetPumpCardGraph.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/datainfo/CValidationInfo.h"
#include "model/MissingValue.h"

#include <QWidget>

namespace {

// Ties a radio button to the text under which the stroke and the analysis know the method, so one
// loop can serve both checking the buttons and handling their clicks.
struct Method {
    int id;
    const char* key;
};
// The keys are matched as exact text against what the analysis returns, inner spaces included
// ("US_Fill Line"). A key not listed here leaves the whole group unchecked.
constexpr Method kUpMethods[] = {{CPumpIntakePressureWorksheet::IDC_US_AVERAGE, "US_Average"},
                                 {CPumpIntakePressureWorksheet::IDC_US_MAXIMUM, "US_Maximum"},
                                 {CPumpIntakePressureWorksheet::IDC_US_FILL_LINE, "US_Fill Line"},
                                 {CPumpIntakePressureWorksheet::IDC_US_USER, "US_User"}};
// "DS_Minimum", "DS_Average" and "DS_User", like "US_User" above, are spelled out again in the
// methods below; a changed key has to be changed there too, or those comparisons quietly stop
// matching.
constexpr Method kDownMethods[] = {{CPumpIntakePressureWorksheet::IDC_DS_ZERO, "DS_Zero Line"},
                                   {CPumpIntakePressureWorksheet::IDC_DS_MINIMUM, "DS_Minimum"},
                                   {CPumpIntakePressureWorksheet::IDC_DS_AVERAGE, "DS_Average"},
                                   {CPumpIntakePressureWorksheet::IDC_DS_USER, "DS_User"}};

} // namespace

// The numbers start as missing, not 0, so that without a current stroke the load and pressure
// boxes are bound to a missing value and not to a load of zero.
CPumpIntakePressureWorksheet::CPumpIntakePressureWorksheet(CDynTestAnalysis* analysis, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAnalysis(analysis), m_dFluidLoad(kMissingValue), m_dPip(kMissingValue),
      m_dFoDown(kMissingValue), m_dFoUp(kMissingValue), m_dFriction(kMissingValue), m_dFoFluidLevel(kMissingValue),
      m_dFoValve(kMissingValue), m_dSavedStrokeFriction(kMissingValue), m_dSavedFriction(kMissingValue),
      m_dSavedUserUp(kMissingValue), m_dSavedUserDown(kMissingValue)
{
}

CPumpIntakePressureWorksheet::~CPumpIntakePressureWorksheet()
{
    // The bound controls go first, since they were created on the group's items. The group goes
    // last; its items were given the addresses of this object's doubles, so it has to go before
    // those members do.
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
    analysisitems::DeleteGroup(m_pGroup, kGroupName);
}

double CPumpIntakePressureWorksheet::StepForPosition(int position)
{
    // Thousands of pounds, so position 3 moves a line by 0.1, which is 100 lb, and position 5 by
    // 1000 lb. A position outside 1 to 5 gives 0 and leaves the line where it is.
    switch (position) {
    case 1: return 0.01;
    case 2: return 0.05;
    case 3: return 0.1;
    case 4: return 0.5;
    case 5: return 1.0;
    default: return 0.0;
    }
}

DialogTemplate CPumpIntakePressureWorksheet::MakeTemplate()
{
    using K = DialogItemKind;
    // For result boxes only. The friction box is made without ES_READONLY because ControlStates
    // switches that by the down-stroke method.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Worksheet to Calculate Pump Intake Pressure using Fluid Load from Pump Card";
    t.cx = 470;
    t.cy = 300;
    // The frame and the two slider entries are empty placeholders: the graph is created in the
    // first, and OnInitDialog puts real sliders over the others. WS_GROUP on the first radio
    // button of each box starts a new group, so that a choice for the up stroke doesn't clear the
    // one for the down stroke.
    t.items = {
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 4, 4, 250, 164},
        // The long formula on two lines, clear of the load options.
        {0, K::Static, "PIP  = Tubing Pressure + Pump Depth(TVD) * Fluid Gradient - Fo / Plunger Area", 0, 4, 170, 212, 17},
        {0, K::Static, " Fo = Plunger Area * [ Tbg Pres. - PIP + Pump Depth * Fluid Gradient ] ", 0, 4, 188, 260, 8},
        {0, K::Static, " Fo =  (TV-SV)", 0, 4, 198, 120, 8},
        {0, K::Static, "Fo = FoUp - FoDown", 0, 130, 198, 120, 8},
        {0, K::GroupBox, "Up Stroke Pump Load Options", 0, 260, 2, 206, 92},
        {IDC_US_AVERAGE, K::RadioButton, "Average of Up Stroke Loads", WS_GROUP, 266, 12, 196, 10},
        {IDC_US_MAXIMUM, K::RadioButton, "Maximum Up Stroke Load\r( adj. by Unaccounted Friction )", 0, 266, 23, 196, 18},
        {IDC_US_FILL_LINE, K::RadioButton, "Load at Pump Fillage Line", 0, 266, 42, 196, 10},
        {IDC_US_USER, K::RadioButton, "User Input", 0, 266, 54, 60, 10},
        {IDC_UP_LINE_UP, K::PushButton, "Up", 0, 330, 53, 28, 12},
        {IDC_UP_LINE_DOWN, K::PushButton, "Down", 0, 362, 53, 28, 12},
        {IDC_UP_SLIDER, K::Static, "", 0, 330, 68, 100, 14},
        {0, K::GroupBox, "Down Stroke Pump Load Options", 0, 260, 96, 206, 92},
        {IDC_DS_ZERO, K::RadioButton, "Zero Load Line", WS_GROUP, 266, 106, 196, 10},
        {IDC_DS_MINIMUM, K::RadioButton, "Minimum Down Stroke Load\r( adj. by Unaccounted Friction )", 0, 266, 117, 196, 18},
        {IDC_DS_AVERAGE, K::RadioButton, "Average of Down Stroke Loads", 0, 266, 136, 196, 10},
        {IDC_DS_USER, K::RadioButton, "User Input", 0, 266, 148, 60, 10},
        {IDC_DOWN_LINE_UP, K::PushButton, "Up", 0, 330, 147, 28, 12},
        {IDC_DOWN_LINE_DOWN, K::PushButton, "Down", 0, 362, 147, 28, 12},
        {IDC_DOWN_SLIDER, K::Static, "", 0, 330, 162, 100, 14},
        {0, K::Static, "Fo Up", 0, 262, 196, 90, 8},
        {IDC_FO_UP, K::Edit, "", kValue, 356, 194, 50, 11},
        {IDC_FO_UP_UNIT, K::Static, "", 0, 410, 196, 40, 8},
        {0, K::Static, "Fo Down", 0, 262, 209, 90, 8},
        {IDC_FO_DOWN, K::Edit, "", kValue, 356, 207, 50, 11},
        {IDC_FO_DOWN_UNIT, K::Static, "", 0, 410, 209, 40, 8},
        {IDC_FRICTION_LABEL, K::Static, "Unaccounted Friction", 0, 262, 222, 90, 8},
        {IDC_FRICTION, K::Edit, "", ES_RIGHT, 356, 220, 50, 11},
        {IDC_FRICTION_UNIT, K::Static, "", 0, 410, 222, 40, 8},
        {0, K::Static, "Fluid Load ", 0, 262, 235, 90, 8},
        {IDC_FLUID_LOAD, K::Edit, "", kValue, 356, 233, 50, 11},
        {IDC_FLUID_LOAD_UNIT, K::Static, "", 0, 410, 235, 40, 8},
        {0, K::Static, "Pump Intake Pressure", 0, 262, 248, 90, 8},
        {IDC_PIP, K::Edit, "", kValue, 356, 246, 50, 11},
        {IDC_PIP_UNIT, K::Static, "", 0, 410, 248, 40, 8},
        {IDC_SHOW_FLUID_LEVEL, K::CheckBox, "Fo Calculated From PIP of Fluid Level Analysis", 0, 4, 214, 190, 10},
        {IDC_FO_FLUID_LEVEL, K::Edit, "", kValue, 196, 213, 40, 11},
        {IDC_FO_FLUID_LEVEL_UNIT, K::Static, "", 0, 238, 215, 20, 8},
        {IDC_SHOW_VALVE, K::CheckBox, "Fo Calculated from Valve Check Analysis", 0, 4, 228, 190, 10},
        {IDC_FO_VALVE, K::Edit, "", kValue, 196, 227, 40, 11},
        {IDC_FO_VALVE_UNIT, K::Static, "", 0, 238, 229, 20, 8},
        {IDC_IN_REPORT, K::CheckBox, "Include Worksheet In Reports", 0, 4, 244, 190, 10},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 160, 278, 60, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 250, 278, 60, 14},
    };
    return t;
}

// An id without a control is passed over, here and in Enable, so callers need no check of their
// own.
void CPumpIntakePressureWorksheet::Show(int id, bool show)
{
    if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPumpIntakePressureWorksheet::Enable(int id, bool enable)
{
    if (CWnd* w = GetDlgItem(id))
        w->EnableWindow(enable ? TRUE : FALSE);
}

// Runs in a fixed order: read the analysis, save the stroke, set the buttons, bind the boxes,
// calculate, then create the sliders. Without an analysis it stops after the base class, leaving
// the plain template with no data items, graph or sliders.
BOOL CPumpIntakePressureWorksheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pAnalysis)
        return TRUE;
    CDynTestAnalysis& a = *m_pAnalysis;
    // Both comparison loads are taken once, at opening; a missing one disables its check box
    // further down.
    m_dFoFluidLevel = a.CalcFoFromFluidLevel();
    m_dFoValve = a.GetFoFromValve();
    a.SetFoUpLimit();
    a.SetFoDownLimit();
    m_pGraph = std::make_unique<CWSheetPumpCardGraph>(m_pAnalysis);
    m_pStroke = a.GetCurrentStroke();
    m_dSavedFriction = a.GetUnaccountedFriction();
    m_strUp = a.GetUpStrokeMethod();
    m_strDown = a.GetDownStrokeMethod();
    m_strPip = a.GetPipSource();
    // What OnCancel needs is copied here, before anything writes to the stroke. The stroke's
    // methods are saved apart from the analysis' ones in m_strUp and m_strDown, as the two can
    // differ.
    if (m_pStroke) {
        m_dSavedStrokeFriction = m_pStroke->GetUnaccountedFriction();
        m_strSavedStrokeUp = m_pStroke->GetFoUpMethod();
        m_strSavedStrokeDown = m_pStroke->GetFoDownMethod();
        m_dSavedUserUp = m_pStroke->GetUserFoUp();
        m_dSavedUserDown = m_pStroke->GetUserFoDown();
        // Friction has two sources: the stroke's own value under DS_Minimum, the analysis' value
        // under the other methods. Recalculate follows the same rule when it reads back.
        m_dFriction = m_strDown == "DS_Minimum" ? m_pStroke->GetUnaccountedFriction() : a.GetUnaccountedFriction();
        m_dFoDown = m_pStroke->GetFoDown();
        m_dFoUp = m_pStroke->GetFoUp();
        m_dPip = m_pStroke->GetPIP();
        m_dFluidLoad = m_pStroke->GetFo();
    }
    Enable(IDC_SHOW_FLUID_LEVEL, m_dFoFluidLevel != kMissingValue);
    Enable(IDC_SHOW_VALVE, m_dFoValve != kMissingValue);
    for (const Method& m : kUpMethods)
        CheckDlgButton(m.id, m_strUp == m.key ? BST_CHECKED : BST_UNCHECKED);
    for (const Method& m : kDownMethods)
        CheckDlgButton(m.id, m_strDown == m.key ? BST_CHECKED : BST_UNCHECKED);
    // Option 0 is the fluid-level line, 1 the valve line and 2 the report switch; OnCommand stores
    // them under the same indexes.
    CheckDlgButton(IDC_SHOW_FLUID_LEVEL, a.GetWorksheetOption(0) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SHOW_VALVE, a.GetWorksheetOption(1) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_IN_REPORT, a.GetWorksheetOption(2) ? BST_CHECKED : BST_UNCHECKED);
    ControlStates();

    m_pGroup = analysisitems::CreateGroup(kGroupName, kGroupName);
    CWnd* lastEdit = nullptr;
    // Creates a data item over a member's storage and binds an edit box and a unit box to it, so
    // the member itself is what the box shows. If the group or the item can't be made it returns
    // null and the boxes stay unbound. lastEdit keeps the edit box for the friction set-up below.
    const auto value = [this, &lastEdit](const char* name, const char* caption, double* storage, const char* unit, const char* format,
                              int box, int unitBox) -> CDataObject* {
        CDataObject* object =
            m_pGroup ? analysisitems::AddItem(m_pGroup, name, caption, CDataInfo::kTypeDouble, storage, {unit, unit, format})
                     : nullptr;
        if (!object)
            return nullptr;
        lastEdit = CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, box, this, 0);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, unitBox, this, 0);
        return object;
    };
    value("m_pdoFluidLoad", "Fluid Load ", &m_dFluidLoad, "LB", "%.0f", IDC_FLUID_LOAD, IDC_FLUID_LOAD_UNIT);
    value("m_pdoPumpIntakePressure", "Pump Intake Pressure", &m_dPip, "PSI", "%.1f", IDC_PIP, IDC_PIP_UNIT);
    value("m_pdoFoDown", "Fo Down", &m_dFoDown, "LB", "%.0f", IDC_FO_DOWN, IDC_FO_DOWN_UNIT);
    value("m_pdoFoUp", "Fo Up", &m_dFoUp, "LB", "%.0f", IDC_FO_UP, IDC_FO_UP_UNIT);
    if (CDataObject* friction = value("m_pdoUnacctFriction", "Unaccounted Friction", &m_dFriction, "LB", "%.0f",
                                      IDC_FRICTION, IDC_FRICTION_UNIT)) {
        // Friction is the one value the operator can type, so it alone gets a range, 0 to
        // 1,000,000 lb.
        friction->SetRange(0.0, kMaxFriction, CValidationInfo::kLimitError);
        // Enter commits the friction here and does not end the dialog.
        if (auto* edit = dynamic_cast<CExEdit*>(lastEdit)) {
            edit->SetEnterOptions(1, 0, 0);
            // The lambda captures nothing; the dialog travels as an integer and is cast back. That
            // holds because the destructor deletes the controls while the dialog still exists.
            edit->SetCallback([](intptr_t self, int) {
                reinterpret_cast<CPumpIntakePressureWorksheet*>(self)->OnFrictionCommitted();
                return 1;
            }, reinterpret_cast<intptr_t>(this));
        }
    }
    value("m_pdoFoFluidLevel", "Fo PIP from Fluid Level Analysis", &m_dFoFluidLevel, "LB", "%.0f", IDC_FO_FLUID_LEVEL,
          IDC_FO_FLUID_LEVEL_UNIT);
    value("m_pdoFoValve", "Fo From Valve Check Analysis", &m_dFoValve, "LB", "%.0f", IDC_FO_VALVE, IDC_FO_VALVE_UNIT);

    // Puts a slider exactly over its placeholder and hides the placeholder. The window rectangle
    // is in screen coordinates but a child is placed in client ones, so the client origin is
    // subtracted: a left edge at 530 with the origin at 200 becomes 330.
    const auto place = [this](CSliderCtrl& slider, int id) {
        CWnd* holder = GetDlgItem(id);
        if (!holder)
            return;
        const CRect r = holder->GetWindowRect();
        const CPoint origin = ClientToScreen({0, 0});
        holder->ShowWindow(SW_HIDE);
        slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ,
                      CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}, this,
                      static_cast<UINT>(id));
        // The range has to match the cases of StepForPosition. It starts at 1, the finest step of
        // 10 lb.
        slider.SetRange(1, 5);
        slider.SetPos(1);
    };
    // Opening alone already writes the analysis' methods into the stroke and recalculates it, so
    // even a Cancel without any edit has something to put back.
    Recalculate();
    place(m_upSlider, IDC_UP_SLIDER);
    place(m_downSlider, IDC_DOWN_SLIDER);
    // The sliders were created after the earlier calls, so their enabled state has to be applied
    // again.
    ControlStates();
    return TRUE;
}

// Derives what can be used from the two working methods alone, so it can be called at any time.
// The line buttons and slider of a stroke direction work only under its User method. Friction is
// hidden under DS_Average, editable under DS_Minimum and shown read-only under the rest.
void CPumpIntakePressureWorksheet::ControlStates()
{
    for (const Method& m : kUpMethods)
        Enable(m.id, true);
    for (const Method& m : kDownMethods)
        Enable(m.id, true);
    const bool upUser = m_strUp == "US_User", downUser = m_strDown == "DS_User";
    Enable(IDC_UP_LINE_UP, upUser);
    Enable(IDC_UP_LINE_DOWN, upUser);
    m_upSlider.EnableWindow(upUser ? TRUE : FALSE);
    Enable(IDC_DOWN_LINE_UP, downUser);
    Enable(IDC_DOWN_LINE_DOWN, downUser);
    m_downSlider.EnableWindow(downUser ? TRUE : FALSE);
    const bool average = m_strDown == "DS_Average", minimum = m_strDown == "DS_Minimum";
    for (int id : {IDC_FRICTION_LABEL, IDC_FRICTION, IDC_FRICTION_UNIT})
        Show(id, !average);
    Enable(IDC_FRICTION, minimum);
    Enable(IDC_FRICTION_UNIT, minimum);
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_FRICTION)))
        edit->SetReadOnly(minimum ? FALSE : TRUE);
}

// Methods and friction must be in the stroke before CalcFluidLoadAndPip, and the members are read
// only after it. Without a stroke the numbers keep their values, but the control states, graph and
// boxes are still refreshed.
void CPumpIntakePressureWorksheet::Recalculate()
{
    if (!m_pAnalysis)
        return;
    if (m_pStroke) {
        m_pStroke->SetFoMethods(m_strUp, m_strDown);
        m_pStroke->SetUnaccountedFriction(m_dFriction);
        m_pStroke->CalcFluidLoadAndPip();
    }
    ControlStates();
    if (m_pStroke) {
        m_dFluidLoad = m_pStroke->GetFo();
        m_dPip = m_pStroke->GetPIP();
        m_dFoDown = m_pStroke->GetFoDown();
        m_dFoUp = m_pStroke->GetFoUp();
        // Outside DS_Minimum this replaces the working friction with the analysis' value, so a
        // friction meant to last must be in the analysis before the call.
        m_dFriction = m_strDown == "DS_Minimum" ? m_pStroke->GetUnaccountedFriction() : m_pAnalysis->GetUnaccountedFriction();
    }
    if (m_pGraph)
        if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
            m_pGraph->Create(frame);
    // The members were changed directly, not through their boxes, so the bound controls have to be
    // told.
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

// The analysis is set first because Recalculate reads the friction back from there unless the
// method is DS_Minimum; in the other order the typed value could be lost. OnCancel undoes this
// with m_dSavedFriction.
void CPumpIntakePressureWorksheet::OnFrictionCommitted()
{
    if (m_pAnalysis)
        m_pAnalysis->SetUnaccountedFriction(m_dFriction);
    Recalculate();
}

// The slider gives the size and direction the sign: position 4 with -1 hands the stroke a step of
// -0.5, or 500 lb down. The step is set before Recalculate so that the new loads take it in, and
// the graph's line is moved last, after Recalculate has created the graph again.
void CPumpIntakePressureWorksheet::MoveLine(bool up, int direction)
{
    if (!m_pStroke)
        return;
    if (up)
        m_pStroke->SetFoUpStep(direction * StepForPosition(m_upSlider.GetPos()));
    else
        m_pStroke->SetFoDownStep(direction * StepForPosition(m_downSlider.GetPos()));
    Recalculate();
    if (m_pGraph) {
        if (up)
            m_pGraph->MoveFoUpLine();
        else
            m_pGraph->MoveFoDownLine();
    }
}

// Handles button clicks while there is an analysis; other commands, OK and Cancel among them, go
// to the base class.
BOOL CPumpIntakePressureWorksheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && m_pAnalysis) {
        for (const Method& m : kUpMethods)
            if (id == m.id) {
                m_strUp = m.key;
                Recalculate();
                return TRUE;
            }
        for (const Method& m : kDownMethods)
            if (id == m.id) {
                m_strDown = m.key;
                // Choosing the minimum starts from the analysis' friction, even if the stroke held
                // its own. With 80 in the stroke and 50 in the analysis, the dialog opens under
                // DS_Minimum with 80, and clicking the button again gives 50.
                if (id == IDC_DS_MINIMUM)
                    m_dFriction = m_pAnalysis->GetUnaccountedFriction();
                Recalculate();
                return TRUE;
            }
        switch (id) {
        case IDC_UP_LINE_UP: MoveLine(true, +1); return TRUE;
        case IDC_UP_LINE_DOWN: MoveLine(true, -1); return TRUE;
        case IDC_DOWN_LINE_UP: MoveLine(false, +1); return TRUE;
        case IDC_DOWN_LINE_DOWN: MoveLine(false, -1); return TRUE;
        case IDC_SHOW_FLUID_LEVEL:
        case IDC_SHOW_VALVE:
            // These switches affect only what is drawn, so the graph is created again without
            // calculating the loads.
            m_pAnalysis->SetWorksheetOption(id == IDC_SHOW_FLUID_LEVEL ? 0 : 1, IsDlgButtonChecked(id) == BST_CHECKED);
            if (m_pGraph)
                if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
                    m_pGraph->Create(frame);
            return TRUE;
        case IDC_IN_REPORT:
            m_pAnalysis->SetWorksheetOption(2, IsDlgButtonChecked(id) == BST_CHECKED);
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The user loads are stored only under the User methods. Under the others m_dFoUp and m_dFoDown
// hold calculated loads, which would overwrite the operator's own line positions.
void CPumpIntakePressureWorksheet::OnOK()
{
    if (m_pAnalysis) {
        m_pAnalysis->SetUnaccountedFriction(m_dFriction);
        if (m_strDown == "DS_User")
            m_pAnalysis->SetUserFoDown(m_dFoDown);
        if (m_strUp == "US_User")
            m_pAnalysis->SetUserFoUp(m_dFoUp);
        m_pAnalysis->SetUpStrokeMethod(m_strUp);
        m_pAnalysis->SetDownStrokeMethod(m_strDown);
        m_pAnalysis->SetPipSource(m_strPip);
        if (m_pStroke)
            m_pStroke->SetUnaccountedFriction(m_dFriction);
    }
    CDialog::OnOK();
}

// All inputs go back before CalcFluidLoadAndPip, so that the stroke's results again belong to its
// restored methods, friction and user loads. Without a stroke, only the analysis' friction is
// restored.
void CPumpIntakePressureWorksheet::OnCancel()
{
    if (m_pAnalysis && m_pStroke) {
        // The stroke's own methods as they were, which need not be the analysis' ones.
        m_pStroke->SetFoMethods(m_strSavedStrokeUp, m_strSavedStrokeDown);
        m_pStroke->SetUnaccountedFriction(m_dSavedStrokeFriction);
        m_pStroke->SetUserFo(m_dSavedUserUp, m_dSavedUserDown);
        m_pAnalysis->SetUnaccountedFriction(m_dSavedFriction);
        m_pStroke->CalcFluidLoadAndPip();
    } else if (m_pAnalysis) {
        m_pAnalysis->SetUnaccountedFriction(m_dSavedFriction);
    }
    CDialog::OnCancel();
}
