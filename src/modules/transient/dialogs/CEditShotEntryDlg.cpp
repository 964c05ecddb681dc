/*
 * Shows one shot entry at a time and lets three of its values be corrected. The controls are bound
 * to the dialog's own doubles, not to the entry: ShowEntry copies the entry into them, and
 * ConfirmSave copies the three editable ones back after a Yes. Moving to another entry or pressing
 * Done goes through ConfirmSave first. The values last shown are kept beside the current ones, so
 * that an edit can be told from an untouched field.
 */
#include "modules/transient/dialogs/CEditShotEntryDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "selection/dialogs/CAcuClassSensorInfoDlg.h"
#include "app/session/CSession_Mgr.h"
#include "model/test/CTest.h"

namespace {

// One bound reading: the data object's name, the dialog member behind it, its unit and its control
// ids. A null unit leaves the object without one and a unitControl of 0 creates no unit control,
// as for the battery. The member pointer lets one loop bind all the rows.
struct Field {
    const char* name;
    double CEditShotEntryDlg::*value;
    const char* unit;
    const char* category;
    int edit, unitControl;
    bool editable;
};

// Mended: the BHP is absolute pressure and reads "PSIA" in the transient pressure category.
constexpr Field kFields[] = {
    {"m_pdoBatteryVoltage", &CEditShotEntryDlg::m_dBattery, nullptr, nullptr, CEditShotEntryDlg::IDC_BATTERY, 0, false},
    {"m_pdoCSGPressure", &CEditShotEntryDlg::m_dCasing, "PSIG", "PRESSURE_G_A", CEditShotEntryDlg::IDC_CASING,
     CEditShotEntryDlg::IDC_CASING_UNIT, true},
    {"m_pdoBridgeTemp", &CEditShotEntryDlg::m_dTemperature, "F", "F", CEditShotEntryDlg::IDC_TEMPERATURE,
     CEditShotEntryDlg::IDC_TEMPERATURE_UNIT, false},
    {"m_pdoTimeToLiquid", &CEditShotEntryDlg::m_dTime, "SEC", "SEC", CEditShotEntryDlg::IDC_TIME,
     CEditShotEntryDlg::IDC_TIME_UNIT, true},
    {"m_pdoVelocity", &CEditShotEntryDlg::m_dVelocity, "FT_S", "FT_S", CEditShotEntryDlg::IDC_VELOCITY,
     CEditShotEntryDlg::IDC_VELOCITY_UNIT, true},
    {"m_pdoDepth", &CEditShotEntryDlg::m_dDepth, "FT", "WELL_DEPTH", CEditShotEntryDlg::IDC_DEPTH,
     CEditShotEntryDlg::IDC_DEPTH_UNIT, false},
    {"m_pdoBHP", &CEditShotEntryDlg::m_dBHP, "PSIA", "UNITCAT_PRESSURE_DRAV", CEditShotEntryDlg::IDC_BHP,
     CEditShotEntryDlg::IDC_BHP_UNIT, false},
};

} // namespace

CEditShotEntryDlg::CEditShotEntryDlg(CDRAVTestAnalysis* analysis, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAnalysis(analysis)
{
}

CEditShotEntryDlg::~CEditShotEntryDlg()
{
    // The controls are bound to data objects created in the group, so they go before the group
    // does.
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

DialogTemplate CEditShotEntryDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Edit Shot Entry";
    t.cx = 330;
    t.cy = 250;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {-1, K::Static, "Entry Number:", 0, 7, 8, 56, 8},
        {IDC_ENTRY, K::Static, "", 0, 66, 8, 120, 8},
        {-1, K::Static, "Delta Time:", 0, 7, 20, 56, 8},
        {IDC_DELTA_TIME, K::Static, "", 0, 66, 20, 120, 8},
        {-1, K::Static, "Shot Type:", 0, 7, 32, 56, 8},
        {IDC_TYPE, K::Static, "", 0, 66, 32, 257, 8},
        {-1, K::Static, "File Path:", 0, 7, 44, 56, 8},
        {IDC_PATH, K::Static, "", 0, 66, 44, 257, 8},
        {-1, K::Static, "Shot Status:", 0, 7, 56, 56, 8},
        {IDC_STATUS, K::Static, "", 0, 66, 56, 257, 8},
    };
    // Adds one line of the form, with y as the top of the edit field. The label and unit sit 2
    // lower and the reset button 1 higher: for casing pressure at y = 112 they are at 114 and 111.
    // A reset id of 0 leaves the button out.
    auto row = [&t](const char* label, int edit, int unit, const char* unitText, int reset, int y, bool editable) {
        t.items.push_back({-1, K::Static, label, SS_RIGHT, 7, y + 2, 70, 8});
        t.items.push_back({edit, K::Edit, "", editable ? 0u : static_cast<DWORD>(ES_READONLY), 82, y, 60, 13});
        t.items.push_back({unit, K::Static, unitText, 0, 146, y + 2, 36, 8});
        if (reset)
            t.items.push_back({reset, K::PushButton, "<< reset", 0, 186, y - 1, 44, 14});
    };
    // The battery's unit is a fixed "V" with the id -1, since its row in kFields has no unit
    // control to fill it.
    row("Battery", IDC_BATTERY, -1, "V", 0, 76, false);
    row("Temperature", IDC_TEMPERATURE, IDC_TEMPERATURE_UNIT, "", 0, 94, false);
    row("Casing Pressure", IDC_CASING, IDC_CASING_UNIT, "", IDC_RESET_CASING, 112, true);
    row("Time To Liquid", IDC_TIME, IDC_TIME_UNIT, "", IDC_RESET_TIME, 130, true);
    row("Velocity", IDC_VELOCITY, IDC_VELOCITY_UNIT, "", IDC_RESET_VELOCITY, 148, true);
    row("Depth", IDC_DEPTH, IDC_DEPTH_UNIT, "", 0, 166, false);
    row("BHP", IDC_BHP, IDC_BHP_UNIT, "", 0, 184, false);
    t.items.insert(t.items.end(), {
        {-1, K::Static, "Reset =  Original Measured Value", 0, 236, 130, 90, 20},
        {IDC_PREV, K::PushButton, "<< Prev Entry", 0, 7, 226, 60, 15},
        {IDC_NEXT, K::PushButton, "Next Entry >>", 0, 71, 226, 60, 15},
        {IDC_ACQ_INFO, K::PushButton, "Acquisition Info...", 0, 135, 226, 70, 15},
        {IDOK, K::PushButton, "Done", BS_DEFPUSHBUTTON, 214, 226, 52, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 271, 226, 52, 15},
    });
    return t;
}

// Builds the data objects and their controls from kFields. It runs once, before the first
// ShowEntry, whose closing broadcast is meant for these controls.
void CEditShotEntryDlg::CreateDataObjects()
{
    // If the manager gives no group, one is made directly. Either way m_pGroup holds it and the
    // destructor deletes it.
    m_pGroup = CDataManager::CreateGroup(nullptr, kGroupName, kGroupName);
    if (!m_pGroup)
        m_pGroup = new CGroupObject(kGroupName, kGroupName);
    for (const Field& f : kFields) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup, f.name, "");
        if (!object)
            continue;
        // The address of a dialog member is bound here, so these doubles must stay in place as
        // long as the controls exist. Filling them is not enough to change the display; Refresh
        // has to follow.
        object->Bind(CDataInfo::kTypeDouble, &(this->*f.value), 1, 1);
        if (f.unit)
            object->SetUnit(f.unit, f.category);
        if (auto* edit = dynamic_cast<CExEdit*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, f.edit, this, 0));
            edit && f.editable)
            edit->SetEnterOptions(1, 0, 0);
        if (f.unitControl)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, f.unitControl, this, 0);
    }
}

BOOL CEditShotEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nSaveCount = 0;
    m_bChanged = 0;
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    // Stays -1 without a manager; the next step then falls back on entry 0 if the analysis has
    // shots.
    m_nEntry = mgr ? mgr->GetSelectedShotIndex() : -1;
    if (m_nEntry < 0 && m_pAnalysis && m_pAnalysis->GetShotCount() > 0)
        m_nEntry = 0;  // no entry picked: the first
    CreateDataObjects();
    ShowEntry();
    return TRUE;
}

// Hard and soft are told apart for scheduled shots only, by whether the entry keeps its trace.
// Manual and pre shots have one text each, and a kind not listed gives "Unknown".
std::string CEditShotEntryDlg::TypeText(const CShotEntry& entry)
{
    switch (entry.m_nKind) {
    case CShotEntry::kScheduled:
        return std::string(entry.KeepsTrace() ? "Hard" : "Soft") + " Shot, automatic - determined by schedule.";
    case CShotEntry::kManual: return "Manual Shot, taken by Operator.";
    case CShotEntry::kPreShot: return "Pre Shot, setup shot prior to test.";
    default: return "Unknown";
    }
}

std::string CEditShotEntryDlg::PathText(const CShotEntry& entry)
{
    // Only hard scheduled shots and manual shots are expected to have a file. A soft shot or a pre
    // shot gets a single blank, so it is never marked as not found.
    const bool withFile = (entry.m_nKind == CShotEntry::kScheduled && entry.KeepsTrace()) ||
                          entry.m_nKind == CShotEntry::kManual;
    // A refused name (outside the group) has no path: the name as stored is shown, not found.
    const std::string path = entry.GetShotFilePath().empty() ? entry.GetShotFileName() : entry.GetShotFilePath();
    if (!withFile || path.empty())
        return " ";
    return entry.ShotFileExists() ? path : path + "  (NOT FOUND)";
}

// Loads the entry at m_nEntry into the texts and the bound values. If there is no such entry,
// m_pEntry becomes null and the method stops with the former texts still in place; the reset and
// save steps test m_pEntry for this reason.
void CEditShotEntryDlg::ShowEntry()
{
    m_pEntry = m_pAnalysis ? m_pAnalysis->GetShotEntry(m_nEntry) : nullptr;
    if (!m_pEntry)
        return;
    const CShotEntry& e = *m_pEntry;
    SetDlgItemText(IDC_ENTRY, e.FormatShotLabel(m_nEntry));
    SetDlgItemText(IDC_DELTA_TIME, e.FormatElapsedByUnit(m_pAnalysis->m_nElapsedUnit));
    SetDlgItemText(IDC_TYPE, TypeText(e));
    SetDlgItemText(IDC_PATH, PathText(e));
    SetDlgItemText(IDC_STATUS, e.GetStatusText());
    m_dBattery = e.m_dBatteryVoltage;
    m_dCasing = e.GetCasingPressure();
    m_dTemperature = e.GetTransducerTemp();
    m_dTime = e.GetTimeToLiquid();
    m_dVelocity = e.GetEffectiveVelocity();
    m_dDepth = e.GetDepthToLiquid(false);
    m_dBHP = e.m_dBHP;
    // The starting point for Edited. It is taken from the same doubles just loaded, so an
    // untouched entry compares exactly equal.
    m_dShownCasing = m_dCasing;
    m_dShownTime = m_dTime;
    m_dShownVelocity = m_dVelocity;
    Refresh();
}

void CEditShotEntryDlg::Refresh()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// The exact comparison works because both sides start as copies of one value. The flag is needed
// as well: a reset counts as a change even if the measured value equals the one shown, where the
// comparison alone would find nothing.
bool CEditShotEntryDlg::Edited() const
{
    return m_bChanged || m_dCasing != m_dShownCasing || m_dTime != m_dShownTime || m_dVelocity != m_dShownVelocity;
}

// Must run while m_nEntry and m_pEntry still name the entry that was edited, because it writes
// through one and records the other. Callers therefore move the index only afterwards.
void CEditShotEntryDlg::ConfirmSave()
{
    // A value still being typed counts.
    (void)CControlManager::CommitFocusControl(1, 1);
    if (m_pEntry && Edited() && AfxMessageBox(kSaveQuestion, MB_YESNO) == IDYES) {
        // One Yes writes all three values, including those that were not touched.
        m_pEntry->SetCasingPressureInUse(m_dCasing);
        m_pEntry->m_dTimeToLiquid = m_dTime;  // the current value only; the measured one stays
        m_pEntry->m_nTimeSource = 0;
        m_pEntry->SetVelocityOverride(m_dVelocity);
        ++m_nSaveCount;
        m_nLastSaved = m_nEntry;
    }
    // After a No the entry keeps its old values, while the dialog's doubles still hold the edited
    // ones. Taking those as the new starting point keeps a second call from asking again;
    // ShowEntry then reloads from an entry.
    m_bChanged = 0;
    m_dShownCasing = m_dCasing;
    m_dShownTime = m_dTime;
    m_dShownVelocity = m_dVelocity;
}

// At the first entry, or with none, it returns before the save question, so a pending edit simply
// stays in the fields.
void CEditShotEntryDlg::OnPrevEntry()
{
    if (m_nEntry <= 0)
        return;
    ConfirmSave();
    --m_nEntry;
    ShowEntry();
}

void CEditShotEntryDlg::OnNextEntry()
{
    // The last index is the count less one: with 5 entries, index 4 gives 4 + 1 >= 5 and the
    // dialog stays there without asking.
    if (!m_pAnalysis || m_nEntry + 1 >= m_pAnalysis->GetShotCount())
        return;
    ConfirmSave();
    ++m_nEntry;
    ShowEntry();
}

// Puts the measured pressure into the field only. The entry itself changes when ConfirmSave gets a
// Yes, so a reset can still be declined.
void CEditShotEntryDlg::OnResetCasingPressure()
{
    if (!m_pEntry)
        return;
    m_dCasing = m_pEntry->GetMeasuredCasingPressure();
    m_bChanged = 1;
    Refresh();
}

void CEditShotEntryDlg::OnResetTimeToLiquid()
{
    if (!m_pEntry)
        return;
    // The measured time is held apart from m_dTimeToLiquid, the one a save overwrites, so a reset
    // still finds it after earlier corrections.
    m_dTime = m_pEntry->m_dMeasuredTimeToLiquid;
    m_bChanged = 1;
    Refresh();
}

void CEditShotEntryDlg::OnResetVelocity()
{
    if (!m_pEntry)
        return;
    // ShowEntry loads the effective velocity, which may differ from the measured one taken here.
    m_dVelocity = m_pEntry->m_dMeasuredVelocity;
    m_bChanged = 1;
    Refresh();
}

void CEditShotEntryDlg::OnAcqInfo()
{
    CShotEntry* entry = m_pEntry;
    // A kept trace is read from its shot file for the look and let go again after it.
    CTest* shot = entry ? entry->GetAttachedTest() : nullptr;
    // True only if this call loaded the trace. A test that was already attached is used as it is
    // and left attached, since other code may be relying on it.
    const bool loaded = !shot && entry && (shot = entry->LoadTest()) != nullptr;
    CAcuClassSensorInfoDlg dialog(this);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    dialog.SetTest(session ? session->GetTest("DRAV") : nullptr);
    dialog.SetAcqSet(shot ? shot->GetAcqSet(0) : nullptr);
    (void)dialog.DoModal();
    // Released only after DoModal returns, because the dialog was given an acquisition set that
    // came from this test.
    if (loaded)
        entry->ReleaseTest();
}

// Done asks about the entry on show before closing. Cancel is not overridden and so asks nothing:
// edits to the current entry are dropped, but entries saved earlier stay saved.
void CEditShotEntryDlg::OnOK()
{
    ConfirmSave();
    CDialog::OnOK();
}

BOOL CEditShotEntryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handled buttons return TRUE at once. Done, Cancel and other notifications fall through to
    // the base class, which is how OnOK is reached.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PREV: OnPrevEntry(); return TRUE;
        case IDC_NEXT: OnNextEntry(); return TRUE;
        case IDC_RESET_CASING: OnResetCasingPressure(); return TRUE;
        case IDC_RESET_TIME: OnResetTimeToLiquid(); return TRUE;
        case IDC_RESET_VELOCITY: OnResetVelocity(); return TRUE;
        case IDC_ACQ_INFO: OnAcqInfo(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
