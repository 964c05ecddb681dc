/*
 * Lets the user assemble the counterweights of the current well from library lists and shows the
 * resulting weight and moment. Choices cascade: a manufacturer fills the cranks, a crank its
 * masters, a master its auxiliaries, and each change resets the levels below to NONE. The handlers
 * write straight into the configuration obtained from the well record, then Recompute refreshes
 * the totals. OnInitDialog must load the library before the lists are filled, and OnDestroy stores
 * the totals however the dialog is closed, so there is no way to cancel.
 */
#include "welleditor/dialogs/CCounterWeightDlg.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "library/CAuxEntry.h"
#include "library/CCWDB.h"
#include "library/CCWEntry.h"
#include "library/CCrankEntry.h"
#include "library/CLibMgr.h"
#include "library/CMasterEntry.h"
#include "model/well/CWellData.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CEdit.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

// First item of every list that has names, and the choice to which lower levels are reset. It
// differs from an empty text, which means that nothing is selected.
const char kNone[] = "NONE";

std::string Lower(std::string s)
{
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF, which plain char can produce for accented letters.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

bool OpensForReading(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

}  // namespace

CCounterWeightDlg::CCounterWeightDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CCounterWeightDlg::~CCounterWeightDlg() { OnDestroy(); }

DialogTemplate CCounterWeightDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Counter Balance Moment Calculation";
    t.cx = 424;
    t.cy = 226;
    t.items = {
        {0, K::Static, "Manufacturer", 0, 8, 10, 60, 9},
        {IDC_MFG, K::ComboBox, "", CBS_DROPDOWNLIST, 72, 8, 120, 120},
        {0, K::GroupBox, "Currently Selected Unit", 0, 206, 2, 210, 64},
        {0, K::Static, "Manufactuer", 0, 212, 14, 70, 9},
        {IDC_UNIT_MFG, K::Edit, "", ES_READONLY, 284, 12, 126, 12},
        {0, K::Static, "API Description", 0, 212, 27, 70, 9},
        {IDC_UNIT_API, K::Edit, "", ES_READONLY, 284, 25, 126, 12},
        {0, K::Static, "Unit Class", 0, 212, 40, 70, 9},
        {IDC_UNIT_CLASS, K::Edit, "", ES_READONLY, 284, 38, 126, 12},
        {0, K::Static, "Unit Description", 0, 212, 53, 70, 9},
        {IDC_UNIT_DESCRIPTION, K::Edit, "", ES_READONLY, 284, 51, 126, 12},
        {0, K::Static, "Crank", 0, 76, 74, 66, 9},
        {0, K::Static, "Master Weight", 0, 150, 74, 66, 9},
        {0, K::Static, "Auxiliary 1", 0, 224, 74, 56, 9},
        {0, K::Static, "Auxiliary 2", 0, 288, 74, 56, 9},
        {0, K::Static, "Distance", 0, 352, 74, 60, 9},
        {0, K::Static, "Weight of Counter Wieghts", 0, 8, 166, 120, 9},
        {IDC_WEIGHT, K::Edit, "", ES_READONLY, 132, 164, 60, 12},
        {IDC_WEIGHT_UNIT, K::Static, "", 0, 196, 166, 30, 9},
        {0, K::Static, "Counter Balance Moment Existing", 0, 8, 182, 120, 9},
        {IDC_CBM, K::Edit, "", ES_READONLY, 132, 180, 60, 12},
        {IDC_CBM_UNIT, K::Static, "", 0, 196, 182, 30, 9},
        {IDOK, K::PushButton, "Done", BS_DEFPUSHBUTTON, 366, 204, 50, 14},
    };
    const char* labels[4] = {"Crank 1, Master 1", "Crank 1, Master 2", "Crank 2, Master 1", "Crank 2, Master 2"};
    for (int k = 0; k < 4; ++k) {
        // Row k stands for crank k / 2 and master k % 2, so row 2 is crank 1, master 0, counted
        // from zero, at y = 86 + 36 = 122. The same numbering, k = 2 * c + m, is used for the
        // distances and their callbacks.
        const int c = k / 2, m = k % 2, y = 86 + 18 * k;
        t.items.push_back({0, K::Static, labels[k], 0, 8, y + 2, 64, 9});
        // A crank carries two masters but is chosen once, so its combo appears only on rows 0 and
        // 2.
        if (m == 0)
            t.items.push_back({kCrankCombos[c], K::ComboBox, "", CBS_DROPDOWNLIST, 72, y, 70, 120});
        t.items.push_back({kMasterCombos[c][m], K::ComboBox, "", CBS_DROPDOWNLIST, 146, y, 70, 120});
        t.items.push_back({kAuxCombos[c][m][0], K::ComboBox, "", CBS_DROPDOWNLIST, 220, y, 60, 120});
        t.items.push_back({kAuxCombos[c][m][1], K::ComboBox, "", CBS_DROPDOWNLIST, 284, y, 60, 120});
        t.items.push_back({kDistanceEdits[k], K::Edit, "", 0, 348, y, 40, 12});
        t.items.push_back({kDistanceUnits[k], K::Static, "", 0, 392, y + 2, 26, 9});
    }
    return t;
}

std::string CCounterWeightDlg::FindLibraryFolder()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string program = session ? session->GetAppFolder() : std::string();
    // The order is the priority: program folder, library database folder, then workspace. The
    // first one whose file can be opened wins. The file name is appended as is, so a folder must
    // already end in its separator.
    std::vector<std::string> folders{program};
    if (CLibMgr* lib = CLibMgr::GetLibMgr())
        folders.push_back(lib->GetDatabasePath());
    if (session && session->GetWS_Mgr())
        folders.push_back(session->GetWS_Mgr()->GetWorkSpace());
    for (const std::string& folder : folders)
        if (!folder.empty() && OpensForReading(folder + CCWDB::kFileName))
            return folder;
    // With no file found the program folder is still returned, and it is empty when there is no
    // session; the caller then skips loading.
    return program;
}

BOOL CCounterWeightDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Arms OnDestroy. A dialog that is constructed but never shown therefore writes nothing to the
    // well record.
    m_bOpen = true;
    m_pLibrary = std::make_unique<CCWDB>();
    const std::string folder = FindLibraryFolder();
    if (!folder.empty())
        (void)m_pLibrary->Load(folder + CCWDB::kFileName);  // a damaged file was reported; the lists stay empty

    CWellData* wd = currentwell::Record();
    // Points at the object the record hands out, not at a copy, so every later Set call changes
    // the well at once. It is null without a current well, and the handlers check for that.
    m_pConfig = wd ? &wd->GetCounterweights() : nullptr;
    if (m_pConfig) {
        m_pConfig->PadToConfiguration();
        m_pConfig->CalcWeightAndMoment(m_dWeight, m_dMoment);
        for (int k = 0; k < 4; ++k)
            m_dDistance[static_cast<size_t>(k)] = m_pConfig->GetDistance(k / 2, k % 2);
    }

    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CCounterWeightDlg", ""));
    auto make = [this](const char* name, const char* caption, double* cells, int count, const char* unit,
                       const char* category) {
        CDataObject* o = CDataManager::CreateDataObject(m_pGroup.get(), name, caption);
        o->Bind(CDataInfo::kTypeDouble, cells, count, 1);
        o->SetUnit(unit, category);
        return o;
    };
    // One data object spans all four distances; the edit and unit control of row k are bound to
    // cell k.
    m_pdoDistFromEndOfCrank =
        make("m_pdoDistFromEndOfCrank", "Distance From End of Crank", m_dDistance.data(), 4, "IN", "IN");
    m_pdoWeight = make("m_pdoWeight", "", &m_dWeight, 1, "LB", "LB");
    m_pdoCBM = make("m_pdoCBM", "", &m_dMoment, 1, "INLB", "KINLB");

    auto bind = [this](const CRuntimeClass* cls, CDataObject* o, int id, int cell) {
        // A null data object yields no control, and the dynamic_cast below then simply gives null.
        return o ? CControlManager::CreateBoundControl(cls, o, id, this, cell) : nullptr;
    };
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        bind(RUNTIME_CLASS(CExEdit), catalogue->m_pdoMFG, IDC_UNIT_MFG, 0);
        bind(RUNTIME_CLASS(CExEdit), catalogue->m_pdoAPI, IDC_UNIT_API, 0);
        bind(RUNTIME_CLASS(CExEdit), catalogue->m_pdoClass, IDC_UNIT_CLASS, 0);
    }
    for (int k = 0; k < 4; ++k) {
        if (auto* e = dynamic_cast<CExEdit*>(bind(RUNTIME_CLASS(CExEdit), m_pdoDistFromEndOfCrank, kDistanceEdits[k], k))) {
            e->SetEnterOptions(1, 0, 0);
            // A callback receives the dialog and a reason but no row, so each row has a function
            // of its own.
            e->SetCallback(kDistanceCallbacks[k], reinterpret_cast<intptr_t>(this));
        }
        bind(RUNTIME_CLASS(CUnitsCtrl), m_pdoDistFromEndOfCrank, kDistanceUnits[k], k);
    }
    bind(RUNTIME_CLASS(CExEdit), m_pdoWeight, IDC_WEIGHT, 0);
    bind(RUNTIME_CLASS(CUnitsCtrl), m_pdoWeight, IDC_WEIGHT_UNIT, 0);
    bind(RUNTIME_CLASS(CExEdit), m_pdoCBM, IDC_CBM, 0);
    bind(RUNTIME_CLASS(CUnitsCtrl), m_pdoCBM, IDC_CBM_UNIT, 0);
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);

    // Comes after the broadcast and fills the lists without cascading, so the saved configuration
    // is shown and not overwritten.
    FillFromConfiguration();
    // Records which positions already have a selection: 0 is the second crank, 1 to 3 are the
    // masters (0,1), (1,0) and (1,1). A position that is not set follows the choices made for the
    // first one.
    m_bSet[0] = !TextOf(kCrankCombos[1]).empty();
    m_bSet[1] = !TextOf(kMasterCombos[0][1]).empty();
    m_bSet[2] = !TextOf(kMasterCombos[1][0]).empty();
    m_bSet[3] = !TextOf(kMasterCombos[1][1]).empty();
    return TRUE;
}

// ---- the lists ----

CComboBox* CCounterWeightDlg::Combo(int id) const { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

std::string CCounterWeightDlg::TextOf(int id) const
{
    CComboBox* combo = Combo(id);
    const int sel = combo ? combo->GetCurSel() : -1;
    // No combo and no selection both give an empty text.
    return sel >= 0 ? combo->GetLBText(sel) : std::string();
}

// Tries an exact match, then one ignoring case, then a beginning, so that a full name is never
// beaten by a longer item that merely starts with it. Returns -1 if all three fail, which clears
// the selection when passed to SetCurSel.
int CCounterWeightDlg::FindItem(const CComboBox& combo, const std::string& name, bool masterList)
{
    const int count = combo.GetCount();
    for (int i = 0; i < count; ++i)
        if (combo.GetLBText(i) == name)
            return i;
    for (int i = 0; i < count; ++i)
        if (SameIgnoringCase(combo.GetLBText(i), name))
            return i;
    // Only a name that no item spells out picks by its beginning.
    const std::string prefix = Lower(name);
    // In a master list the prefix search starts behind NONE and comes to it last: with three items
    // the order is 1, 2, 0. Otherwise a short name such as "N" would stop at NONE before reaching
    // "N12".
    const bool afterNone = masterList && !SameIgnoringCase(name, kNone) && count > 0;
    for (int n = 0; n < count; ++n) {
        const int i = afterNone ? (n + 1) % count : n;
        if (Lower(combo.GetLBText(i)).rfind(prefix, 0) == 0)
            return i;
    }
    return -1;
}

void CCounterWeightDlg::Fill(int id, const CStringArray* names, const std::string& select, bool masterList)
{
    CComboBox* combo = Combo(id);
    if (!combo)
        return;
    combo->ResetContent();
    // Without names the combo is left wholly empty, not even offering NONE. That is how a list
    // looks when its parent is not found in the library.
    if (names && names->GetSize() > 0) {
        combo->AddString(kNone);
        for (int i = 0; i < names->GetSize(); ++i)
            combo->AddString(names->GetAt(i));
    }
    combo->SetCurSel(FindItem(*combo, select, masterList));
}

void CCounterWeightDlg::FillCrank(int c, const std::string& mfg, const std::string& name, bool cascade)
{
    CStringArray names;
    if (const CCWEntry* entry = m_pLibrary->FindManufacturer(mfg))
        entry->GetCrankNames(names);
    Fill(kCrankCombos[c], &names, name, false);
    // Cascading is for changes by the user: it resets the levels below and writes to the
    // configuration. The initial fill passes false.
    if (cascade)
        OnCrankChanged(c);
}

void CCounterWeightDlg::FillMaster(int c, int m, const std::string& mfg, const std::string& crank,
                                   const std::string& name, bool cascade)
{
    CStringArray names;
    if (const CCrankEntry* entry = m_pLibrary->FindCrank(mfg, crank))
        entry->GetMasterNames(names);
    Fill(kMasterCombos[c][m], &names, name, true);
    if (cascade)
        OnMasterChanged(c, m);
}

void CCounterWeightDlg::FillAux(int c, int m, const std::string& mfg, const std::string& crank,
                                const std::string& master, const std::string& first, const std::string& second,
                                bool cascade)
{
    CStringArray names;
    if (const CMasterEntry* entry = m_pLibrary->FindMaster(mfg, crank, master))
        entry->GetAuxNames(names);
    Fill(kAuxCombos[c][m][0], &names, first, false);
    // Both auxiliary lists offer the same names, since either place can take any auxiliary of the
    // master.
    Fill(kAuxCombos[c][m][1], &names, second, false);
    if (cascade)
        ApplySelection(c, m);
}

void CCounterWeightDlg::FillFromConfiguration()
{
    const std::string mfg = m_pConfig ? m_pConfig->GetName() : std::string(kNone);
    CStringArray names;
    m_pLibrary->GetManufacturerNames(names);
    Fill(IDC_MFG, &names, mfg, false);
    // An empty place in the configuration has a null entry and is looked up under an empty name.
    auto name = [](const auto* entry) { return entry ? entry->m_strName : std::string(); };
    for (int c = 0; c < 2; ++c) {
        const std::string crank = m_pConfig ? name(m_pConfig->GetCrank(c)) : std::string();
        // Cascading here would run the change handlers, which put NONE in the levels below and so
        // wipe the saved choices while they are being displayed.
        FillCrank(c, mfg, crank, false);
        for (int m = 0; m < 2; ++m) {
            const std::string master = m_pConfig ? name(m_pConfig->GetMaster(c, m)) : std::string();
            FillMaster(c, m, mfg, crank, master, false);
            FillAux(c, m, mfg, crank, master, m_pConfig ? name(m_pConfig->GetAux(c, m, 0)) : std::string(),
                    m_pConfig ? name(m_pConfig->GetAux(c, m, 1)) : std::string(), false);
        }
    }
    Recompute();
}

// ---- changes ----

void CCounterWeightDlg::ApplySelection(int c, int m)
{
    if (!m_pConfig)
        return;
    // The whole position is read back from the combos, so one function serves both auxiliaries and
    // the distance. The lookup needs all three parent names as well as the auxiliary's own.
    const std::string mfg = TextOf(IDC_MFG), crank = TextOf(kCrankCombos[c]), master = TextOf(kMasterCombos[c][m]);
    for (int a = 0; a < 2; ++a)
        m_pConfig->SetAux(c, m, a, m_pLibrary->FindAux(mfg, crank, master, TextOf(kAuxCombos[c][m][a])));
    // Crank 1, master 0 takes cell 2 * 1 + 0 = 2, the third row.
    m_pConfig->SetDistance(c, m, m_dDistance[static_cast<size_t>(2 * c + m)]);
    Recompute();
}

void CCounterWeightDlg::OnMasterChanged(int c, int m)
{
    const std::string mfg = TextOf(IDC_MFG), crank = TextOf(kCrankCombos[c]), master = TextOf(kMasterCombos[c][m]);
    // Auxiliaries belong to a master, so a new master drops the old ones. The cascade ends in
    // ApplySelection, which stores the reset.
    FillAux(c, m, mfg, crank, master, kNone, kNone, true);
    if (m_pConfig)
        m_pConfig->SetMaster(c, m, m_pLibrary->FindMaster(mfg, crank, master));
    // ApplySelection has already recomputed, but with the previous master still in the
    // configuration; this pass uses the new one.
    Recompute();
}

void CCounterWeightDlg::OnCrankChanged(int c)
{
    const std::string mfg = TextOf(IDC_MFG), crank = TextOf(kCrankCombos[c]);
    // Resets both masters of the crank, and through them four auxiliary places, before the crank
    // itself is stored. As with a master, the final Recompute is the one that sees the new crank.
    FillMaster(c, 0, mfg, crank, kNone, true);
    FillMaster(c, 1, mfg, crank, kNone, true);
    if (m_pConfig)
        m_pConfig->SetCrank(c, m_pLibrary->FindCrank(mfg, crank));
    Recompute();
}

void CCounterWeightDlg::OnManufacturerChanged()
{
    // Read before the refill, because Fill empties the combo and loses the selection.
    const std::string mfg = TextOf(IDC_MFG);
    CStringArray names;
    m_pLibrary->GetManufacturerNames(names);
    Fill(IDC_MFG, &names, mfg, false);
    // Both cranks are reset with cascading, which clears every master and auxiliary chosen from
    // the former manufacturer.
    FillCrank(0, mfg, kNone, true);
    FillCrank(1, mfg, kNone, true);
    if (m_pConfig)
        m_pConfig->SetName(mfg);
    Recompute();
}

void CCounterWeightDlg::CopyChoice(int fromId, int toId)
{
    CComboBox* to = Combo(toId);
    if (!to)
        return;
    const std::string text = TextOf(fromId);
    int found = -1;
    for (int i = 0; i < to->GetCount() && found < 0; ++i)
        if (SameIgnoringCase(to->GetLBText(i), text))
            found = i;
    // If the target list lacks the name, -1 leaves it without a selection. Setting a selection
    // from code sends no CBN_SELCHANGE, so the caller must run the change handler itself.
    to->SetCurSel(found);
}

void CCounterWeightDlg::Recompute()
{
    if (m_pConfig)
        m_pConfig->CalcWeightAndMoment(m_dWeight, m_dMoment);
    // Sent even without a configuration; the totals then keep their former values.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// The row is fixed at compile time, so OnDistanceCommitted<3> applies crank 1, master 1.
template <int K>
int CCounterWeightDlg::OnDistanceCommitted(intptr_t self, int)
{
    reinterpret_cast<CCounterWeightDlg*>(self)->ApplySelection(K / 2, K % 2);
    return 1;
}

// The order must follow the rows, since OnInitDialog gives entry k to the distance edit of row k.
const CBoundControl::ChangeCallback CCounterWeightDlg::kDistanceCallbacks[4] = {
    &CCounterWeightDlg::OnDistanceCommitted<0>, &CCounterWeightDlg::OnDistanceCommitted<1>,
    &CCounterWeightDlg::OnDistanceCommitted<2>, &CCounterWeightDlg::OnDistanceCommitted<3>};

BOOL CCounterWeightDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The library exists only between OnInitDialog and OnDestroy; outside that span, and for other
    // notifications, the base class decides.
    if (HIWORD(wParam) != CBN_SELCHANGE || !m_pLibrary)
        return CDialog::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    const int copies[3][2] = {{0, 1}, {1, 0}, {1, 1}};  // the positions the first master fills
    if (id == IDC_MFG) {
        OnManufacturerChanged();
    } else if (id == kCrankCombos[0]) {
        OnCrankChanged(0);
        if (TextOf(kCrankCombos[0]) == kNone || !m_bSet[0]) {
            CopyChoice(kCrankCombos[0], kCrankCombos[1]);
            OnCrankChanged(1);
        }
    } else if (id == kCrankCombos[1]) {
        OnCrankChanged(1);
        m_bSet[0] = true;
    } else if (id == kMasterCombos[0][0]) {
        OnMasterChanged(0, 0);
        for (int i = 0; i < 3; ++i) {
            const int c = copies[i][0], m = copies[i][1];
            // Entry i of copies goes with m_bSet[i + 1]: for i = 1 the position is (1,0) and the
            // flag is m_bSet[2]. A position takes over the first master while it is not set or
            // reads NONE.
            if (TextOf(kMasterCombos[c][m]) == kNone || !m_bSet[static_cast<size_t>(i + 1)]) {
                CopyChoice(kMasterCombos[0][0], kMasterCombos[c][m]);
                OnMasterChanged(c, m);
            }
        }
    } else if (id == kMasterCombos[0][1]) {
        OnMasterChanged(0, 1);
        // The second master of the first crank is passed on to the same place on the second crank,
        // under the same rule.
        if (TextOf(kMasterCombos[1][1]) == kNone || !m_bSet[3]) {
            CopyChoice(kMasterCombos[0][1], kMasterCombos[1][1]);
            OnMasterChanged(1, 1);
        }
        // A pick by hand ends the copying into this position until it reads NONE again, for
        // instance after its crank is changed.
        m_bSet[1] = true;
    } else if (id == kMasterCombos[1][0]) {
        OnMasterChanged(1, 0);
        m_bSet[2] = true;
    } else if (id == kMasterCombos[1][1]) {
        OnMasterChanged(1, 1);
        m_bSet[3] = true;
    } else {
        // Finds the row that owns the auxiliary combo; an id that belongs to none of them changes
        // nothing.
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 2; ++a)
                if (id == kAuxCombos[k / 2][k % 2][a])
                    ApplySelection(k / 2, k % 2);
    }
    return TRUE;
}

LRESULT CCounterWeightDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CCounterWeightDlg::OnDestroy()
{
    // Reached from WM_DESTROY and again from the destructor; the flag lets the totals be stored
    // just once for each opening.
    if (!m_bOpen)
        return;
    m_bOpen = false;
    // Controls go before the data objects they are bound to. The weight and moment are plain
    // members, so they can still be read below after the group is gone.
    CControlManager::DeleteControlsOf(this);
    m_pdoDistFromEndOfCrank = m_pdoWeight = m_pdoCBM = nullptr;
    m_pGroup.reset();
    m_pLibrary.reset();
    // Done and Escape alike leave the results in the well record.
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr(); catalogue && m_pConfig) {
        for (auto [object, value] : {std::pair{catalogue->CBM, m_dMoment},
                                     std::pair{catalogue->m_pdoWeightOfCounterBalance, m_dWeight}})
            if (object && object->GetDataInfo())
                object->GetDataInfo()->SetDouble(value, 0, 0);
        currentwell::MarkChanged();
    }
    // Cleared only after the test above has used it; the configuration is not the dialog's to
    // delete.
    m_pConfig = nullptr;
}
