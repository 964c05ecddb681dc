/*
 * Lets the user pick a pumping unit by manufacturer, class and API, edit its numbers and store it
 * in the library. The edits are bound through CPumpLibDO to the library manager's current unit, so
 * typing changes that unit at once and SaveUnit files it. A choice runs down a chain from
 * FillClasses to FillApis to ShowUnit, which loads the unit. Each step first calls
 * ConfirmSaveChanges if m_bModified is set, and that works with the m_strEdited keys because the
 * combo boxes already name the new choice. UpdateStatus then opens or locks the controls by the
 * unit's library flag.
 */
#include "welleditor/pumplib/CPumpLibDlg.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "library/CLibMgr.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pumplib/CDelUnitDlg.h"
#include "welleditor/pumplib/CDiagramDlg.h"
#include "welleditor/pumplib/CNewUnitDlg.h"
#include "welleditor/pumplib/LibraryStrings.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

// A value field of the editor: its object, edit, unit label and caption.
struct Field {
    // The address of the CPumpLibDO static, read when the controls are made, because the objects
    // do not exist yet when this table is built.
    CDataObject** object;
    int edit, unit;
    const char* label;
};

const Field kFields[] = {
    {&CPumpLibDO::s_pGearbox, CPumpLibDlg::IDC_GEARBOX, 1064, "Gearbox"},
    {&CPumpLibDO::s_pPRLoad, CPumpLibDlg::IDC_PRLOAD, 1073, "Structural Load"},
    {&CPumpLibDO::s_pStrokeLength, CPumpLibDlg::IDC_STROKE, 1137, "Stroke Length"},
    {&CPumpLibDO::s_pA, CPumpLibDlg::IDC_A, 1139, "A"},
    {&CPumpLibDO::s_pC, CPumpLibDlg::IDC_C, 1148, "C"},
    {&CPumpLibDO::s_pP, CPumpLibDlg::IDC_P, 1191, "P"},
    {&CPumpLibDO::s_pI, CPumpLibDlg::IDC_I, 1200, "I"},
    {&CPumpLibDO::s_pK, CPumpLibDlg::IDC_K, 1211, "K"},
    {&CPumpLibDO::s_pTau, CPumpLibDlg::IDC_TAU, 1224, "Tau"},
    {&CPumpLibDO::s_pSU, CPumpLibDlg::IDC_SU, 1241, "Structural Unbalance"},
};

CLibMgr* Lib() { return CLibMgr::GetLibMgr(); }

}  // namespace

CPumpLibDlg::CPumpLibDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// Covers a dialog destroyed without WM_DESTROY. After that message the call finds no controls and
// no data objects left.
CPumpLibDlg::~CPumpLibDlg() { OnDestroy(); }

DialogTemplate CPumpLibDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Pumping Unit Library Editor";
    t.cx = 360;
    t.cy = 250;
    t.items = {
        {0, K::Static, "Manufacturer", 0, 8, 8, 100, 9},
        {IDC_MFG, K::ComboBox, "", CBS_DROPDOWNLIST, 8, 18, 110, 100},
        {0, K::Static, "Class", 0, 124, 8, 80, 9},
        {IDC_CLASS, K::ComboBox, "", CBS_DROPDOWNLIST, 124, 18, 90, 100},
        {0, K::Static, "API", 0, 220, 8, 80, 9},
        {IDC_API, K::ComboBox, "", CBS_DROPDOWNLIST, 220, 18, 132, 100},
        {0, K::Static, "R Values", 0, 190, 44, 36, 9},
        {IDC_R_UNIT, K::Static, "", 0, 228, 44, 36, 9},
        {0, K::Static, "Stroke Length", 0, 270, 44, 60, 9},
        {IDC_MOVE, K::CheckBox, "&Move to System Library", 0, 190, 152, 120, 12, true},
        {0, K::Static, "Comment", 0, 8, 198, 48, 9},
        {IDC_COMMENT, K::Edit, "", 0, 60, 196, 292, 12},
        {0, K::Static, "Status:", 0, 8, 214, 30, 9},
        {IDC_STATUS, K::Static, "", 0, 40, 214, 200, 9},
        {IDC_NEW, K::PushButton, "N&ew Unit", 0, 8, 230, 54, 14},
        {IDC_DUPLICATE, K::PushButton, "D&uplicate Unit", 0, 66, 230, 60, 14},
        {IDC_DELETE, K::PushButton, "&Delete Unit", 0, 130, 230, 54, 14},
        {IDC_DIAGRAM, K::PushButton, "Dia&gram", 0, 188, 230, 50, 14},
        {IDC_SAVE, K::PushButton, "&Save", WS_DISABLED, 242, 230, 50, 14},
        {IDOK, K::PushButton, "Do&ne", BS_DEFPUSHBUTTON, 298, 230, 54, 14},
    };
    // Ten rows 15 apart put the last edit at 44 + 9 * 15 = 179. It ends at 191, just above the
    // comment line at 196, so another field needs the lower controls moved.
    int y = 44;
    for (const Field& f : kFields) {
        t.items.push_back({0, K::Static, f.label, 0, 8, y + 2, 78, 9});
        t.items.push_back({f.edit, K::Edit, "", 0, 88, y, 54, 12});
        t.items.push_back({f.unit, K::Static, "", 0, 146, y + 2, 40, 9});
        y += 15;
    }
    y = 58;
    for (int h = 0; h < 6; ++h) {
        t.items.push_back({0, K::Static, "R" + std::to_string(h + 1), 0, 190, y + 2, 16, 9});
        t.items.push_back({kREdits[h], K::Edit, "", 0, 208, y, 54, 12});
        // R1 has no calculated stroke length, since its own would be the Stroke Length field
        // itself. The calculated edits are therefore numbered one behind the holes.
        if (h > 0)
            t.items.push_back({kCalcEdits[h - 1], K::Edit, "", ES_READONLY, 270, y, 54, 12});
        y += 15;
    }
    return t;
}

// ---- opening and closing ----

BOOL CPumpLibDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* comment = dynamic_cast<CEdit*>(GetDlgItem(IDC_COMMENT)))
        comment->LimitText(50);
    CPumpLibDO::CreateDataObjects();
    SetModified(false);

    // The cell selects one value of an object that holds several, such as a single radius of
    // s_pRValues. Objects with one value use cell 0.
    auto make = [this](const CRuntimeClass* cls, CDataObject* o, int id, int cell) {
        return CControlManager::CreateBoundControl(cls, o, id, this, cell);
    };
    const auto self = reinterpret_cast<intptr_t>(this);
    for (const Field& f : kFields) {
        auto* edit = dynamic_cast<CExEdit*>(make(RUNTIME_CLASS(CExEdit), *f.object, f.edit, 0));
        if (edit)
            edit->SetEnterOptions(1, 1, 0);
        // The stroke length takes the hole callback because the calculated lengths are scaled from
        // it. The other fields only mark the unit as modified.
        if (edit)
            edit->SetCallback(f.edit == IDC_STROKE ? &CPumpLibDlg::OnHoleChanged : &CPumpLibDlg::OnFieldChanged, self);
        make(RUNTIME_CLASS(CUnitsCtrl), *f.object, f.unit, 0);
    }
    for (int h = 0; h < 6; ++h)
        if (auto* edit = dynamic_cast<CExEdit*>(make(RUNTIME_CLASS(CExEdit), CPumpLibDO::s_pRValues, kREdits[h], h))) {
            edit->SetEnterOptions(1, 1, 0);
            edit->SetCallback(&CPumpLibDlg::OnHoleChanged, self);
        }
    make(RUNTIME_CLASS(CUnitsCtrl), CPumpLibDO::s_pRValues, IDC_R_UNIT, 0);
    // Cell 0 belongs to R2 and cell 4 to R6. These edits get no callback, as UpdateStrokeLengths
    // writes their values.
    for (int h = 0; h < 5; ++h)
        make(RUNTIME_CLASS(CExEdit), CPumpLibDO::s_pCalcStrokeLength, kCalcEdits[h], h);
    if (auto* comment = dynamic_cast<CExEdit*>(make(RUNTIME_CLASS(CExEdit), CPumpLibDO::s_pComment, IDC_COMMENT, 0))) {
        comment->SetEnterOptions(1, 1, 0);
        comment->SetCallback(&CPumpLibDlg::OnFieldChanged, self);
    }
    m_pMfgCombo = dynamic_cast<CExCombo*>(make(RUNTIME_CLASS(CExCombo), CPumpLibDO::s_pMfgCombo, IDC_MFG, 0));
    m_pClassCombo = dynamic_cast<CExCombo*>(make(RUNTIME_CLASS(CExCombo), CPumpLibDO::s_pClassCombo, IDC_CLASS, 0));
    m_pApiCombo = dynamic_cast<CExCombo*>(make(RUNTIME_CLASS(CExCombo), CPumpLibDO::s_pApiCombo, IDC_API, 0));
    for (CExCombo* c : {m_pMfgCombo, m_pClassCombo, m_pApiCombo})
        if (c)
            c->SetListStrings({});
    if (m_pMfgCombo)
        m_pMfgCombo->SetCallback(&CPumpLibDlg::OnManufacturerChosen, self);
    if (m_pClassCombo)
        m_pClassCombo->SetCallback(&CPumpLibDlg::OnClassChosen, self);
    if (m_pApiCombo)
        m_pApiCombo->SetCallback(&CPumpLibDlg::OnApiChosen, self);

    // Comes before the lists are filled, because the text objects were made without storage and
    // the fill functions set the chosen keys through them.
    if (CLibMgr* lib = Lib())
        CPumpLibDO::BindToUnit(lib->GetCurrentUnit());
    // Shows the first unit of the library. SelectWellUnit replaces it if it finds the well's unit,
    // and otherwise leaves it standing.
    FillManufacturers();
    // The well's own unit when the session's well record names one in the library.
    SelectWellUnit();
    RefreshAll();

    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // Without a profile nobody counts as administrator, and the box for moving a unit stays
    // hidden.
    m_bAdmin = profile && profile->IsLibraryAdmin();
    if (CWnd* box = GetDlgItem(IDC_MOVE)) {
        box->ShowWindow(m_bAdmin ? SW_SHOW : SW_HIDE);
        box->EnableWindow(FALSE);
    }
    // Run again although ShowUnit has done it, because UpdateMoveBox depends on m_bAdmin, which
    // has only now been read.
    UpdateStatus();
    return TRUE;
}

// Done closes the dialog whether the user saves or declines to. It stays open only when a wanted
// save could not be made.
void CPumpLibDlg::OnOK()
{
    if (m_bModified && !ConfirmSaveChanges())
        return;
    SetModified(false);
    CDialog::OnOK();
}

void CPumpLibDlg::OnCancel()
{
    if (m_bModified && !ConfirmSaveChanges())
        return;
    SetModified(false);
    CDialog::OnCancel();
}

LRESULT CPumpLibDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

// The controls are deleted before the data objects they are bound to. The combo pointers refer to
// some of those controls, so they are cleared at the same time.
void CPumpLibDlg::OnDestroy()
{
    CControlManager::DeleteControlsOf(this);
    m_pMfgCombo = m_pClassCombo = m_pApiCombo = nullptr;
    CPumpLibDO::DeleteDataObjects();
}

// Handles the clicks of the editor's own buttons. Other notifications, and the Done button, go on
// to the base class.
BOOL CPumpLibDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_NEW: CreateUnit(false); return TRUE;
        case IDC_DUPLICATE: CreateUnit(true); return TRUE;
        case IDC_DELETE: OnDeleteUnit(); return TRUE;
        case IDC_SAVE: SaveUnit(); return TRUE;
        case IDC_DIAGRAM: OnDiagram(); return TRUE;
        case IDC_MOVE: OnMoveToSystemLibrary(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---- reactions of the bound controls ----

int CPumpLibDlg::OnManufacturerChosen(intptr_t self, int)
{
    reinterpret_cast<CPumpLibDlg*>(self)->FillClasses();
    return 1;
}

int CPumpLibDlg::OnClassChosen(intptr_t self, int)
{
    reinterpret_cast<CPumpLibDlg*>(self)->FillApis();
    return 1;
}

int CPumpLibDlg::OnApiChosen(intptr_t self, int)
{
    reinterpret_cast<CPumpLibDlg*>(self)->ShowUnit();
    return 1;
}

int CPumpLibDlg::OnHoleChanged(intptr_t self, int)
{
    reinterpret_cast<CPumpLibDlg*>(self)->CheckCrankHoles();
    return 1;
}

int CPumpLibDlg::OnFieldChanged(intptr_t self, int)
{
    reinterpret_cast<CPumpLibDlg*>(self)->SetModified(true);
    return 1;
}

// ---- state ----

void CPumpLibDlg::SetModified(bool modified)
{
    // Two flags, because they part after a save: m_bModified decides whether leaving the unit asks
    // a question, m_bUnsaved whether the move box may be used. Here they are set together, and
    // SaveUnit and OnMoveToSystemLibrary clear m_bUnsaved again afterwards.
    m_bModified = modified;
    m_bUnsaved = modified;
    if (CWnd* save = GetDlgItem(IDC_SAVE))
        save->EnableWindow(modified);
    UpdateMoveBox();
}

void CPumpLibDlg::UpdateMoveBox()
{
    CWnd* box = GetDlgItem(IDC_MOVE);
    CLibMgr* lib = Lib();
    if (!box || !lib)
        return;
    // The move reloads the unit from the library: only a user unit filed there and without
    // unsaved changes may take it, so nothing typed is lost.
    const CUnit* filed = lib->FindUnit(CPumpLibDO::s_pMfgCombo ? CPumpLibDO::s_pMfgCombo->GetText() : "",
                                       CPumpLibDO::s_pClassCombo ? CPumpLibDO::s_pClassCombo->GetText() : "",
                                       CPumpLibDO::s_pApiCombo ? CPumpLibDO::s_pApiCombo->GetText() : "");
    // Looks at the unit filed in the library, not the current one, so a flag changed by the box
    // does not count until it is saved. Typing in a field sets m_bUnsaved and disables the box,
    // and a successful save of a user unit enables it again for an administrator.
    const bool userUnit = filed && (filed->m_nLibraryFlag == 0 || filed->m_nLibraryFlag == 2);
    box->EnableWindow(m_bAdmin && userUnit && !m_bUnsaved);
}

void CPumpLibDlg::RefreshAll() { CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1); }

void CPumpLibDlg::SetEditReadOnly(int id, bool readOnly)
{
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
        edit->SetReadOnly(readOnly);
}

// The API list is passed with sorted false, because the library manager has already put it in its
// own order. Names that differ only in case keep the order they came in.
void CPumpLibDlg::SetComboList(CExCombo* combo, const CStringArray& list, bool sorted)
{
    if (!combo)
        return;
    std::vector<std::string> items(list.begin(), list.end());
    if (sorted)
        std::stable_sort(items.begin(), items.end(),
                         [](const std::string& a, const std::string& b) { return text::CompareNoCase(a, b) < 0; });
    combo->SetListStrings(items);
}

// Gives the index of the smallest text by plain string comparison, the earlier one on a tie. An
// empty list would also give 0, so the callers test for that before they use the result as an
// index.
int CPumpLibDlg::FirstInSortOrder(const CStringArray& list)
{
    int best = 0;
    for (int i = 1; i < list.GetSize(); ++i)
        if (list[i] < list[best])
            best = i;
    return best;
}

// Testing one pointer for null is enough, as the three objects are created and deleted together.
bool CPumpLibDlg::HasKeys() const
{
    return CPumpLibDO::s_pMfgCombo && !CPumpLibDO::s_pMfgCombo->GetText().empty() &&
           !CPumpLibDO::s_pClassCombo->GetText().empty() && !CPumpLibDO::s_pApiCombo->GetText().empty();
}

// ---- choosing a unit ----

void CPumpLibDlg::FillManufacturers()
{
    CLibMgr* lib = Lib();
    if (!lib)
        return;
    CStringArray list;
    lib->GetManufacturers(list);
    SetComboList(m_pMfgCombo, list, true);
    if (list.IsEmpty()) {
        lib->ClearCurrentUnit();
        UpdateStatus();
        return;
    }
    CPumpLibDO::s_pMfgCombo->SetText(list[FirstInSortOrder(list)]);
    FillClasses();
}

// Reached when a manufacturer has been chosen, by the user or by the program. If the save question
// ends in a failed save, ConfirmSaveChanges has already put the old keys back, so nothing more may
// be done here.
void CPumpLibDlg::FillClasses()
{
    if (m_bModified && !ConfirmSaveChanges())
        return;
    // Cleared before the chain goes on, so that FillApis and ShowUnit do not put the same question
    // again.
    SetModified(false);
    CLibMgr* lib = Lib();
    m_strEditedMfg = CPumpLibDO::s_pMfgCombo->GetText();
    CStringArray list;
    lib->GetClasses(m_strEditedMfg, list);
    SetComboList(m_pClassCombo, list, true);
    if (list.IsEmpty()) {
        lib->ClearCurrentUnit();
        // The chosen manufacturer is set again after the clearing, so that the current unit keeps
        // the key the combo box shows.
        lib->SetCurrentManufacturer(m_strEditedMfg);
        SetComboList(m_pApiCombo, CStringArray(), false);
        UpdateStatus();
        return;
    }
    CPumpLibDO::s_pClassCombo->SetText(list[FirstInSortOrder(list)]);
    FillApis();
}

// Lists the units of the manufacturer and class in m_strEditedMfg and the class combo box, and
// shows one of them. It reads m_strEditedMfg, so FillClasses must have set that for the
// manufacturer shown.
void CPumpLibDlg::FillApis()
{
    if (m_bModified && !ConfirmSaveChanges())
        return;
    SetModified(false);
    CLibMgr* lib = Lib();
    m_strEditedClass = CPumpLibDO::s_pClassCombo->GetText();
    CStringArray list;
    lib->GetSortedApis(m_strEditedMfg, m_strEditedClass, list);
    SetComboList(m_pApiCombo, list, false);
    if (list.IsEmpty()) {
        lib->ClearCurrentUnit();
        lib->SetCurrentManufacturer(m_strEditedMfg);
        lib->SetCurrentClass(m_strEditedClass);
        UpdateStatus();
        return;
    }
    CPumpLibDO::s_pApiCombo->SetText(list[FirstInSortOrder(list)]);
    ShowUnit();
}

// Last step of the chain. It replaces the values in the current unit with those of the library,
// which is also how changes the user declined to save are dropped.
void CPumpLibDlg::ShowUnit()
{
    if (m_bModified && !ConfirmSaveChanges())
        return;
    SetModified(false);
    m_strEditedApi = CPumpLibDO::s_pApiCombo->GetText();
    Lib()->LoadCurrentUnit(CPumpLibDO::s_pMfgCombo->GetText(), CPumpLibDO::s_pClassCombo->GetText(), m_strEditedApi);
    UpdateStatus();
}

// Moves the editor to the unit named by the session's well record. If the session, the record or
// one of the keys is absent, or the library has no such unit, the selection stays as it is.
void CPumpLibDlg::SelectWellUnit()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!session || !session->GetWellData() || !catalogue || !catalogue->m_pdoMFG || !catalogue->m_pdoClass ||
        !catalogue->m_pdoAPI)
        return;
    const std::string mfg = catalogue->m_pdoMFG->GetText();
    const std::string cls = catalogue->m_pdoClass->GetText();
    const std::string api = catalogue->m_pdoAPI->GetText();
    // Only a unit the library holds: the editor shows the numbers of the unit its keys name.
    if (mfg.empty() || cls.empty() || api.empty() || !Lib() || !Lib()->FindUnit(mfg, cls, api))
        return;
    m_strEditedMfg = mfg;
    m_strEditedClass = cls;
    m_strEditedApi = api;
    // Each key is set just before the function that depends on it. FillClasses picks a class and
    // an API of its own and FillApis an API, so a class or API set earlier would be overwritten.
    // Only the last ShowUnit loads the well's unit.
    CPumpLibDO::s_pMfgCombo->SetText(mfg);
    FillClasses();
    CPumpLibDO::s_pClassCombo->SetText(cls);
    FillApis();
    CPumpLibDO::s_pApiCombo->SetText(api);
    ShowUnit();
}

// Returns true when the caller may go on, which does not mean that anything was saved: answering
// No gives true as well. False means the save failed and the editor has been put back on the unit
// being edited.
bool CPumpLibDlg::ConfirmSaveChanges()
{
    const std::string question = text::Format(libstrings::Load(libstrings::kSaveInformationFor).c_str(),
                                              m_strEditedMfg.c_str(), m_strEditedClass.c_str(), m_strEditedApi.c_str());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    if (SaveUnit())
        return true;
    // The combo boxes may already show the new choice, so all three are set back to the keys the
    // numbers on screen belong to.
    CPumpLibDO::s_pMfgCombo->SetText(m_strEditedMfg);
    CPumpLibDO::s_pClassCombo->SetText(m_strEditedClass);
    CPumpLibDO::s_pApiCombo->SetText(m_strEditedApi);
    for (CDataObject* o : {CPumpLibDO::s_pMfgCombo, CPumpLibDO::s_pClassCombo, CPumpLibDO::s_pApiCombo})
        CControlManager::Broadcast(o, WM_DO_UPDATE, nullptr, 1);
    return false;
}

// Files the current unit under the m_strEdited keys. It fails only if one of the three key texts
// is empty.
bool CPumpLibDlg::SaveUnit()
{
    if (!HasKeys()) {
        AfxMessageBox(libstrings::Load(libstrings::kUnableToSave), MB_OK | MB_ICONEXCLAMATION);
        UpdateStatus();
        return false;
    }
    CLibMgr* lib = Lib();
    // The key objects are bound to the current unit's own key fields, so a new choice in a combo
    // box is already in the unit whose old numbers are being saved. The edited keys are therefore
    // put in for the store, and the new choice is put back for the caller to follow.
    const std::string mfg = lib->GetCurrentManufacturer();
    const std::string cls = lib->GetCurrentClass();
    const std::string api = lib->GetCurrentApi();
    lib->SetCurrentManufacturer(m_strEditedMfg);
    lib->SetCurrentClass(m_strEditedClass);
    lib->SetCurrentApi(m_strEditedApi);
    lib->SetCurrentInLibrary(true);
    lib->StoreCurrentUnit();
    lib->SetCurrentManufacturer(mfg);
    lib->SetCurrentClass(cls);
    lib->SetCurrentApi(api);
    // Stays marked modified (leaving asks again), but nothing is left unsaved.
    SetModified(true);
    // Has to come between SetModified, which sets the flag, and UpdateStatus, which enables the
    // move box by it.
    m_bUnsaved = false;
    UpdateStatus();
    return true;
}

// ---- the shown unit ----

void CPumpLibDlg::UpdateStatus()
{
    CLibMgr* lib = Lib();
    if (!lib)
        return;
    CUnit& unit = lib->GetCurrentUnit();
    // A radius of 0 in R2 to R6 means no hole, so it is turned into the missing value that the
    // hole checks look for. R1 is left alone, as UpdateStrokeLengths treats 0 there as a gap
    // itself.
    for (int h = 1; h < CUnit::kMaxCrankHoles; ++h)
        if (unit.m_dR[h] == 0.0)
            unit.m_dR[h] = kMissing;
    const int32_t flag = lib->GetCurrentLibraryFlag();
    UINT status = libstrings::kNoUnit;
    CButton* box = dynamic_cast<CButton*>(GetDlgItem(IDC_MOVE));
    // Flags 0 and 2 both stand for a user unit that may be edited. Flag 1 is a system unit, and
    // any other value counts as no unit; both of these lock the fields.
    if (flag == 0 || flag == 2) {
        m_bLocked = false;
        status = libstrings::kUserUnit;
        if (box)
            box->SetCheck(BST_UNCHECKED);
    } else {
        m_bLocked = true;
        status = flag == 1 ? libstrings::kSystemUnit : libstrings::kNoUnit;
    }
    CStringArray makers;
    // The library is asked for its manufacturers only when no unit is shown. This tells an empty
    // library, which gets its own text and tool tip, from a mere lack of a selected unit.
    const bool empty = status == libstrings::kNoUnit && lib->GetManufacturers(makers) == 0;
    SetDlgItemText(IDC_STATUS, empty ? std::string(libstrings::kEmptyLibrary) : libstrings::Load(status));
    if (CWnd* line = GetDlgItem(IDC_STATUS); line && line->GetWidget())
        line->GetWidget()->setToolTip(empty ? QString::fromUtf8(libstrings::kEmptyLibraryTip) : QString());
    UpdateMoveBox();
    for (const Field& f : kFields)
        SetEditReadOnly(f.edit, m_bLocked);
    // UpdateStrokeLengths has to come after this loop, because it locks the holes beyond the first
    // gap and the loop would open them again.
    for (int id : kREdits)
        SetEditReadOnly(id, m_bLocked);
    SetEditReadOnly(IDC_COMMENT, m_bLocked);
    if (CWnd* del = GetDlgItem(IDC_DELETE))
        del->EnableWindow(!m_bLocked);
    UpdateStrokeLengths(m_bLocked);
    RefreshAll();
}

// Works out the stroke length of each further hole and lets the radii be filled only in order. The
// first missing hole is the gap: it stays open for typing unless readOnly is set, while the holes
// after it are emptied and locked. With R3 missing, R1 to R3 can be edited and R4 to R6 cannot.
void CPumpLibDlg::UpdateStrokeLengths(bool readOnly)
{
    CLibMgr* lib = Lib();
    if (!lib || !CPumpLibDO::s_pCalcStrokeLength)
        return;
    CUnit& u = lib->GetCurrentUnit();
    auto setCalc = [](int hole, double v) { CPumpLibDO::s_calcStrokeLength[hole - 1] = v; };  // holes 2..6
    int gap = -1;
    // A hole 1 of 0 or less cannot scale the others: it is a gap.
    if (u.m_dStrokeLength == kMissing || u.m_dR[0] == kMissing || !(u.m_dR[0] > 0.0)) {
        // Without a stroke length or a usable R1 nothing can be scaled, so R2 to R6 and their
        // calculated lengths are all emptied below.
        gap = 0;
    } else {
        for (int h = 1; h < CUnit::kMaxCrankHoles; ++h) {
            if (u.m_dR[h] == kMissing) {
                setCalc(h, kMissing);
                gap = h;
                break;
            }
            // The stroke is proportional to the radius. With R1 at 50, R2 at 40 and a stroke
            // length of 100, R2 gets 40 / 50 * 100 = 80.
            setCalc(h, u.m_dR[h] / u.m_dR[0] * u.m_dStrokeLength);
        }
    }
    for (int h = 0; h < CUnit::kMaxCrankHoles; ++h) {
        // A gap of -1 means that no radius is missing, and all six holes follow readOnly. Past
        // this test h is at least 1, so setCalc never gets an index below 0.
        if (gap < 0 || h <= gap) {
            SetEditReadOnly(kREdits[h], readOnly);
            continue;
        }
        SetEditReadOnly(kREdits[h], true);
        u.m_dR[h] = kMissing;
        setCalc(h, kMissing);
    }
}

// Runs after a radius or the stroke length was changed, and after changes in the diagram dialog. A
// radius that breaks the decreasing order is cleared before the lengths are calculated, so it
// becomes the gap and takes the holes after it along.
void CPumpLibDlg::CheckCrankHoles()
{
    CLibMgr* lib = Lib();
    if (!lib)
        return;
    auto& r = lib->GetCurrentUnit().m_dR;
    const int offending = CPumpLibDO::FindOffendingHole(r);
    if (offending >= 0) {
        r[offending] = kMissing;
        AfxMessageBox(libstrings::Load(libstrings::kPinsDecreasing), MB_OK);
    }
    UpdateStrokeLengths(false);
    // Both sets of edits are refreshed, because radii and calculated lengths have been written
    // straight to their cells.
    CControlManager::Broadcast(CPumpLibDO::s_pRValues, WM_DO_UPDATE, nullptr, 1);
    CControlManager::Broadcast(CPumpLibDO::s_pCalcStrokeLength, WM_DO_UPDATE, nullptr, 1);
    SetModified(true);
}

// ---- commands ----

void CPumpLibDlg::AddKeysToLists(const std::string& mfg, const std::string& cls, const std::string& api)
{
    // Adds the keys of a unit that may not be filed yet, so that the combo boxes can show it. Each
    // key is added only if the library lacks it, which avoids double entries.
    CLibMgr* lib = Lib();
    CStringArray list;
    lib->GetManufacturers(list);
    if (!lib->HasManufacturer(mfg))
        list.Add(mfg);
    SetComboList(m_pMfgCombo, list, true);
    lib->GetClasses(mfg, list);
    if (!lib->HasClass(mfg, cls))
        list.Add(cls);
    SetComboList(m_pClassCombo, list, true);
    CStringArray apis;
    lib->GetApis(mfg, cls, apis);
    if (!lib->HasUnit(mfg, cls, api))
        apis.Add(api);
    // The list still holds the class names, so it is emptied before it takes the sorted APIs.
    list.RemoveAll();
    CLibMgr::SortApis(apis, list);
    SetComboList(m_pApiCombo, list, false);
}

// Makes a blank unit or a copy of the shown one under keys asked for in CNewUnitDlg. A duplicate
// starts on the manufacturer and class being edited, and the API has to be typed.
void CPumpLibDlg::CreateUnit(bool duplicate)
{
    if (m_bModified && !ConfirmSaveChanges())
        return;
    SetModified(false);
    CNewUnitDlg dlg(this);
    if (duplicate) {
        dlg.m_strManufacturer = m_strEditedMfg;
        dlg.m_strClass = m_strEditedClass;
    }
    if (dlg.DoModal() != IDOK)
        return;
    CLibMgr* lib = Lib();
    const bool made = duplicate ? lib->DuplicateUnit(dlg.m_strManufacturer, dlg.m_strClass, dlg.m_strApi)
                                : lib->NewUnit(dlg.m_strManufacturer, dlg.m_strClass, dlg.m_strApi);
    if (!made)
        return;
    // The edited keys have to follow the new unit, since SaveUnit files the numbers under them.
    m_strEditedMfg = dlg.m_strManufacturer;
    m_strEditedClass = dlg.m_strClass;
    m_strEditedApi = dlg.m_strApi;
    AddKeysToLists(m_strEditedMfg, m_strEditedClass, m_strEditedApi);
    // Marks the new unit as not yet stored, so that Save is enabled and leaving it asks first.
    SetModified(true);
    UpdateStatus();
}

void CPumpLibDlg::OnDeleteUnit()
{
    CDelUnitDlg dlg(m_strEditedMfg, m_strEditedClass, m_strEditedApi, this);
    if (dlg.DoModal() != IDOK)
        return;
    // Cleared before the lists are refilled, or FillClasses would offer to save changes to the
    // unit just deleted.
    SetModified(false);
    CLibMgr* lib = Lib();
    lib->RemoveUnit(m_strEditedMfg, m_strEditedClass, m_strEditedApi);
    // A class or manufacturer left without units is removed only if the user agrees; otherwise its
    // name stays in the library.
    if (lib->IsClassEmpty(m_strEditedMfg, m_strEditedClass) &&
        AfxMessageBox(text::Format(libstrings::Load(libstrings::kLastClass).c_str(), m_strEditedClass.c_str()),
                      MB_YESNO) == IDYES)
        lib->RemoveClass(m_strEditedMfg, m_strEditedClass);
    if (lib->IsManufacturerEmpty(m_strEditedMfg) &&
        AfxMessageBox(text::Format(libstrings::Load(libstrings::kLastManufacturer).c_str(), m_strEditedMfg.c_str()),
                      MB_YESNO) == IDYES)
        lib->RemoveManufacturer(m_strEditedMfg);
    // The edited keys now name a unit that is gone, so the selection starts again from the
    // manufacturers.
    FillManufacturers();
}

// The diagram dialog corrects the radii but does not calculate stroke lengths. CheckCrankHoles
// does that here and also marks the unit as modified.
void CPumpLibDlg::OnDiagram()
{
    CDiagramDlg dlg(this);
    dlg.DoModal();
    // The dialog's changes are in the current unit already, however it was closed.
    if (dlg.IsChanged())
        CheckCrankHoles();
}

// Changes which library the shown unit belongs to, in the current unit only: StoreCurrentUnit,
// called by SaveUnit, is what files it. The unit is loaded afresh first, which costs nothing
// because the box is disabled while there are unsaved changes.
void CPumpLibDlg::OnMoveToSystemLibrary()
{
    CLibMgr* lib = Lib();
    auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_MOVE));
    if (!lib || !box)
        return;
    lib->LoadCurrentUnit(CPumpLibDO::s_pMfgCombo->GetText(), CPumpLibDO::s_pClassCombo->GetText(),
                         CPumpLibDO::s_pApiCombo->GetText());
    if (box->GetCheck() == BST_CHECKED) {
        lib->SetCurrentLibraryFlag(1);
        lib->SetCurrentInLibrary(true);
        lib->SetSystemLibraryChanged(true);
    } else {
        // Clearing the box makes the unit a user unit with flag 0, even if it was loaded with flag
        // 2.
        lib->SetCurrentLibraryFlag(0);
        lib->SetCurrentInLibrary(false);
    }
    // Enables Save and makes leaving ask, but also sets m_bUnsaved, which would disable the box.
    // That is why the flag is cleared and the box updated once more below.
    SetModified(true);
    // The reload took nothing away: the box may still be cleared again before the save.
    m_bUnsaved = false;
    UpdateMoveBox();
}
