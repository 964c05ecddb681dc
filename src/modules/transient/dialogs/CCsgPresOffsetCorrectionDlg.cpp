/*
 * Lets the user mark a step in the casing pressures with two markers, correct it in a worksheet
 * and keep the result with OK. Button clicks come in through OnCommand and slider moves through
 * WindowProc; the handlers change m_Worksheet or the visible time range and then refresh the
 * readouts or the graph. OnInitDialog works in a fixed order: the graph comes before the sliders,
 * whose scale is taken from its axis, and the data objects before the controls that look them up
 * by name. The time unit is changed for the whole program meanwhile, so RestoreTimeUnit has to run
 * on every way out.
 */
#include "modules/transient/dialogs/CCsgPresOffsetCorrectionDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/units/CUnitsManager.h"
#include "modules/transient/graphs/CCsgPresOffsetCorrectionGraph.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTimeCategory = "E_TIME";

// Gives null when there is no units manager, so both callers test the result.
CUnitsCategory* TimeCategory()
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    return units ? units->FindCategory(kTimeCategory) : nullptr;
}

} // namespace

CCsgPresOffsetCorrectionDlg::CCsgPresOffsetCorrectionDlg(CDRAVTestAnalysis* analysis, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAnalysis(analysis), m_Worksheet(analysis)
{
}

CCsgPresOffsetCorrectionDlg::~CCsgPresOffsetCorrectionDlg()
{
    // The controls were created on the group's data objects, so they go before the group does.
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
    // Covers a dialog destroyed without WM_DESTROY; after an earlier restore this call does
    // nothing.
    RestoreTimeUnit();
}

DialogTemplate CCsgPresOffsetCorrectionDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Casing Pressure Offset Correction Worksheet";
    t.cx = 470;
    t.cy = 300;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    // Appends one readout row: caption, read-only edit and unit text. The two statics sit 2 units
    // lower than the edit so that their text lines up with its contents.
    auto readout = [&t](const char* label, int edit, int unit, int y) {
        t.items.push_back({-1, K::Static, label, SS_RIGHT, 330, y + 2, 60, 8});
        t.items.push_back({edit, K::Edit, "", ES_READONLY, 394, y, 44, 13});
        t.items.push_back({unit, K::Static, "", 0, 441, y + 2, 26, 8});
    };
    t.items = {
        {IDC_FRAME, K::Static, "", 0, 4, 4, 322, 222},
        {-1, K::Static, "Alt-&L", 0, 4, 232, 22, 8},
        {IDC_LEFT_SLIDER, K::Static, "", 0, 28, 229, 140, 14},
        {-1, K::Static, "Alt-&R", 0, 172, 232, 22, 8},
        {IDC_RIGHT_SLIDER, K::Static, "", 0, 196, 229, 130, 14},
        {IDC_FULL_SCALE, K::PushButton, "&Full Scale", 0, 4, 250, 50, 15},
        {-1, K::GroupBox, "Markers", 0, 330, 4, 136, 76},
        {IDC_Y1, K::RadioButton, "Y&1 Marker", WS_GROUP, 338, 16, 60, 10},
        {IDC_Y2, K::RadioButton, "Y&2  Marker", 0, 338, 28, 60, 10},
        {IDC_BOTH, K::RadioButton, "&Both  Markers", 0, 338, 40, 60, 10},
        {IDC_MOVE_LEFT, K::PushButton, "&<--", 0, 340, 56, 50, 15},
        {IDC_MOVE_RIGHT, K::PushButton, "--&>", 0, 404, 56, 50, 15},
    };
    // These calls append, so they must follow the assignment above, which replaces the whole list.
    // The rows are 16 units apart.
    readout("Marker Time", IDC_MARKER_TIME, IDC_MARKER_TIME_UNIT, 88);
    readout("Marker Pressure", IDC_MARKER_PRESSURE, IDC_MARKER_PRESSURE_UNIT, 104);
    readout("Delta Time", IDC_DELTA_TIME, IDC_DELTA_TIME_UNIT, 120);
    readout("Delta Pressure", IDC_DELTA_PRESSURE, IDC_DELTA_PRESSURE_UNIT, 136);
    readout("Correction", IDC_CORRECTION, IDC_CORRECTION_UNIT, 152);
    t.items.insert(t.items.end(), {
        {IDC_APPLY, K::PushButton, "&Apply Correction", 0, 340, 176, 114, 15},
        {IDC_RESET, K::PushButton, "Reset &Data", 0, 340, 196, 114, 15},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 340, 278, 56, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 404, 278, 56, 15},
    });
    return t;
}

BOOL CCsgPresOffsetCorrectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGraph = std::make_unique<CCsgPresOffsetCorrectionGraph>();
    m_pGraph->SetData(m_Worksheet.GetMinutes(), m_Worksheet.GetUncorrected(), m_Worksheet.GetCorrected());
    m_Worksheet.SetMarkerMode(CCsgPresOffsetWorksheet::kY1);
    const auto& t = m_Worksheet.GetMinutes();
    // Without enough points the marker indexes may not name an entry of t, so it is not indexed
    // and both markers are set to -1 instead.
    if (m_Worksheet.CanCorrect())
        m_pGraph->SetMarkers(t[static_cast<size_t>(m_Worksheet.GetY1())], t[static_cast<size_t>(m_Worksheet.GetY2())]);
    else
        m_pGraph->SetMarkers(-1.0, -1.0);
    m_pGraph->Create(GetDlgItem(IDC_FRAME));

    // The slider resolution: at most 20 steps to a division, a step of a minute or more.
    const double xStep = m_pGraph->GetXStep();
    // For example, an axis step of 120 with 6 divisions gives 2 positions per division, 12 in all,
    // and a slider step of 60. Above an axis step of 1140 the count stays at 20 per division.
    const int perDivision = std::clamp(static_cast<int>(std::ceil(xStep / 60.0)), 1, 20);
    m_nSliderRange = std::max(1, perDivision * std::max(1, m_pGraph->GetXDivisions()));
    // An axis without a positive step falls back to 1, so the slider step is never zero.
    m_dSliderStep = xStep > 0.0 ? xStep / perDivision : 1.0;
    // The template's static item only marks the place for the slider. Both sliders are created
    // with id 0, which is why OnHScroll tells them apart by address.
    auto place = [this](CSliderCtrl& slider, int id) {
        slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, transientanaltemplates::TakePlaceOf(*this, id), this,
                      0);
    };
    place(m_Left, IDC_LEFT_SLIDER);
    place(m_Right, IDC_RIGHT_SLIDER);
    // The left slider stops one short of the end and the right one starts at 1, so there is room
    // for a gap of one position wherever either of them stands.
    m_Left.SetRange(0, m_nSliderRange - 1);
    m_Left.SetPos(0);
    m_Right.SetRange(1, m_nSliderRange);
    m_Right.SetPos(m_nSliderRange);

    // IDC_BOTH (3156) lies outside the run 3145 to 3146, so the range call does not reach it and
    // it is cleared separately.
    CheckRadioButton(IDC_Y1, IDC_Y2, IDC_Y1);
    CheckDlgButton(IDC_BOTH, 0);
    CreateDataObjects();
    BindControls();
    UpdateReadouts();
    // Mended: with fewer than three points there are no markers to move or steps to apply.
    if (!m_Worksheet.CanCorrect()) {
        // Reset, OK and Cancel are left enabled.
        for (int id : {IDC_MOVE_LEFT, IDC_MOVE_RIGHT, IDC_Y1, IDC_Y2, IDC_BOTH, IDC_APPLY, IDC_FULL_SCALE})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
        m_Left.EnableWindow(FALSE);
        m_Right.EnableWindow(FALSE);
    }
    return TRUE;
}

void CCsgPresOffsetCorrectionDlg::CreateDataObjects()
{
    // The readouts show minutes while the worksheet is open; the unit the program had comes
    // back when it closes.
    if (CUnitsManager* units = CUnitsManager::GetUnitsManager()) {
        const CUnitsCategory* time = TimeCategory();
        // Has to be read before the next line replaces the unit.
        m_pSavedTimeUnit = time ? time->GetUnit() : nullptr;  // none: shown as stored
        // The flag, not the saved pointer, tells whether there is something to restore, because a
        // null unit is a valid state to go back to.
        m_bTimeUnitChanged = units->SetCategoryUnit(kTimeCategory, "MIN") != nullptr;
    }
    m_pGroup = CDataManager::CreateGroup(nullptr, kGroupName, kGroupName);
    // The fallback makes sure there is a group, since BindControls uses m_pGroup without a test.
    if (!m_pGroup)
        m_pGroup = new CGroupObject(kGroupName, kGroupName);
    struct Readout {
        const char* name;
        double* value;
        const char* unit;
        const char* category;
        const char* format;
    };
    // Each row points into m_Readouts. The two times are given in seconds and use the category
    // just switched to minutes.
    const Readout readouts[] = {
        {"m_pdoMarkerTime", &m_Readouts.markerTime, "SEC", kTimeCategory, nullptr},
        {"m_pdoMarkerPressure", &m_Readouts.markerPressure, "PSIG", "PSIG", "%.2f"},
        {"m_pdoDeltaTime", &m_Readouts.deltaTime, "SEC", kTimeCategory, nullptr},
        {"m_pdoDeltaPressure", &m_Readouts.deltaPressure, "PSI", "PSI", "%.2f"},
        {"m_pdoPressureCorrection", &m_Readouts.correction, "PSIG", "PSIG", "%.2f"},
    };
    for (const Readout& r : readouts) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup, r.name, "");
        if (!object)
            continue;
        object->Bind(CDataInfo::kTypeDouble, r.value, 1, 1);
        object->SetUnit(r.unit, r.category);
        if (r.format)
            object->SetFormatInfo(new CFormatInfo(r.format));
    }
}

void CCsgPresOffsetCorrectionDlg::BindControls()
{
    const struct {
        const char* name;
        int edit, unit;
    } bindings[] = {
        {"m_pdoMarkerTime", IDC_MARKER_TIME, IDC_MARKER_TIME_UNIT},
        {"m_pdoMarkerPressure", IDC_MARKER_PRESSURE, IDC_MARKER_PRESSURE_UNIT},
        {"m_pdoDeltaTime", IDC_DELTA_TIME, IDC_DELTA_TIME_UNIT},
        {"m_pdoDeltaPressure", IDC_DELTA_PRESSURE, IDC_DELTA_PRESSURE_UNIT},
        {"m_pdoPressureCorrection", IDC_CORRECTION, IDC_CORRECTION_UNIT},
    };
    for (const auto& b : bindings) {
        // The names must match those in CreateDataObjects; a name that is not found is skipped
        // silently and its edit and unit stay without a bound control.
        auto* object = dynamic_cast<CDataObject*>(m_pGroup->FindChild(b.name));
        if (!object)
            continue;
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, b.edit, this, 0);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, b.unit, this, 0);
    }
}

void CCsgPresOffsetCorrectionDlg::RestoreTimeUnit()
{
    if (!m_bTimeUnitChanged)
        return;
    // Cleared first because both WM_DESTROY and the destructor come here, and a second pass must
    // not overwrite a unit chosen since.
    m_bTimeUnitChanged = false;
    if (CUnitsCategory* time = TimeCategory())
        time->SetUnit(m_pSavedTimeUnit);
}

void CCsgPresOffsetCorrectionDlg::UpdateReadouts()
{
    // Assigning into the member keeps the addresses that the data objects were bound to, so the
    // controls only need to be told to update.
    m_Readouts = m_Worksheet.GetReadouts();
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CCsgPresOffsetCorrectionDlg::Redraw()
{
    if (!m_pGraph)
        return;
    // The graph is given all three series again and then rebuilt in its frame.
    m_pGraph->SetData(m_Worksheet.GetMinutes(), m_Worksheet.GetUncorrected(), m_Worksheet.GetCorrected());
    m_pGraph->Create(GetDlgItem(IDC_FRAME));
}

void CCsgPresOffsetCorrectionDlg::OnMoveLeft()
{
    if (!m_Worksheet.CanCorrect())
        return;
    (void)m_Worksheet.MoveLeft();
    // Which marker moved depends on the mode, so both are placed again from the worksheet's
    // indexes; one that stayed put gets its old time.
    const auto& t = m_Worksheet.GetMinutes();
    m_pGraph->MoveY1Marker(t[static_cast<size_t>(m_Worksheet.GetY1())]);
    m_pGraph->MoveY2Marker(t[static_cast<size_t>(m_Worksheet.GetY2())]);
    UpdateReadouts();
}

void CCsgPresOffsetCorrectionDlg::OnMoveRight()
{
    // Guards the indexing of t below, as in OnMoveLeft.
    if (!m_Worksheet.CanCorrect())
        return;
    (void)m_Worksheet.MoveRight();
    const auto& t = m_Worksheet.GetMinutes();
    m_pGraph->MoveY1Marker(t[static_cast<size_t>(m_Worksheet.GetY1())]);
    m_pGraph->MoveY2Marker(t[static_cast<size_t>(m_Worksheet.GetY2())]);
    UpdateReadouts();
}

void CCsgPresOffsetCorrectionDlg::OnSelectMarker(int mode)
{
    m_Worksheet.SetMarkerMode(mode);
    UpdateReadouts();
}

void CCsgPresOffsetCorrectionDlg::OnFullScale()
{
    if (!m_pGraph)
        return;
    // Uses the ends of the slider ranges, not their positions: with 12 positions of 60 the range
    // is 0 to 720. The sliders are then moved to the ends so that they agree with the graph.
    m_pGraph->SetXRange(m_Left.GetRangeMin() * m_dSliderStep, m_Right.GetRangeMax() * m_dSliderStep);
    m_pGraph->Create(GetDlgItem(IDC_FRAME));
    m_Left.SetPos(m_Left.GetRangeMin());
    m_Right.SetPos(m_Right.GetRangeMax());
}

void CCsgPresOffsetCorrectionDlg::OnHScroll(CSliderCtrl* slider)
{
    if (!m_pGraph || (slider != &m_Left && slider != &m_Right))
        return;
    // The slider just moved gives way and stops one position short of the other: a left slider
    // dragged to 8 with the right one at 5 goes back to 4. The offset ranges keep the corrected
    // position valid at both ends.
    if (m_Left.GetPos() >= m_Right.GetPos()) {
        if (slider == &m_Right)
            m_Right.SetPos(m_Left.GetPos() + 1);
        else
            m_Left.SetPos(m_Right.GetPos() - 1);
    }
    m_pGraph->SetXRange(m_Left.GetPos() * m_dSliderStep, m_Right.GetPos() * m_dSliderStep);
    m_pGraph->Create(GetDlgItem(IDC_FRAME));
}

void CCsgPresOffsetCorrectionDlg::OnApplyCorrection()
{
    // The button is disabled in this case, but the method is public and can be called without it.
    if (!m_Worksheet.CanCorrect())
        return;
    m_Worksheet.ApplyCorrection();
    Redraw();
}

void CCsgPresOffsetCorrectionDlg::OnResetData()
{
    m_Worksheet.ResetData();
    Redraw();
}

void CCsgPresOffsetCorrectionDlg::OnOK()
{
    // Must come before the base class ends the dialog. Cancel does not pass through here, so
    // corrections not confirmed with OK are not committed.
    m_Worksheet.Commit();
    CDialog::OnOK();
}

LRESULT CCsgPresOffsetCorrectionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the end of a slider movement counts, so the graph is rebuilt once per move and not at
    // each step on the way. lParam is taken as a pointer to the control object; OnHScroll compares
    // it with its two sliders before any use, so another sender is ignored.
    if (message == WM_HSCROLL && LOWORD(wParam) == TB_ENDTRACK) {
        OnHScroll(reinterpret_cast<CSliderCtrl*>(lParam));
        return 0;
    }
    // The unit is put back as the window goes, without waiting for the dialog object to be
    // deleted.
    if (message == WM_DESTROY)
        RestoreTimeUnit();
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CCsgPresOffsetCorrectionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks not listed here, OK and Cancel among them, fall through to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_MOVE_LEFT: OnMoveLeft(); return TRUE;
        case IDC_MOVE_RIGHT: OnMoveRight(); return TRUE;
        case IDC_Y1: OnSelectMarker(CCsgPresOffsetWorksheet::kY1); return TRUE;
        case IDC_Y2: OnSelectMarker(CCsgPresOffsetWorksheet::kY2); return TRUE;
        case IDC_BOTH: OnSelectMarker(CCsgPresOffsetWorksheet::kBoth); return TRUE;
        case IDC_FULL_SCALE: OnFullScale(); return TRUE;
        case IDC_APPLY: OnApplyCorrection(); return TRUE;
        case IDC_RESET: OnResetData(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
