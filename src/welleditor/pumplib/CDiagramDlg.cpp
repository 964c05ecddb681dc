/*
 * Shows the linkage dimensions and crank-hole radii of the library manager's current unit beside a
 * drawing chosen by its class. The edits are bound to the CPumpLibDO objects, whose cells are the
 * unit's own fields, so a committed edit is in the unit before any callback runs.
 * OnDimensionChanged only notes the change, while OnRadiusChanged runs CheckCrankHoles, which
 * keeps the radii decreasing and without gaps. The data objects are either borrowed from the open
 * editor or made here, and OnDestroy deletes them only in the second case.
 */
#include "welleditor/pumplib/CDiagramDlg.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "library/CLibMgr.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welleditor/pumplib/CPumpLibDO.h"
#include "welleditor/pumplib/LibraryStrings.h"

namespace {

struct Field {
    // Points at the CPumpLibDO static rather than at the object, because the table is built before
    // CreateDataObjects has made anything to point to.
    CDataObject** object;
    int edit, unit;
    const char* label;
};

const Field kDimensions[] = {
    {&CPumpLibDO::s_pA, 1069, 1139, "A"}, {&CPumpLibDO::s_pP, 1158, 1191, "P"},
    {&CPumpLibDO::s_pC, 1145, 1148, "C"}, {&CPumpLibDO::s_pI, 1197, 1200, "I"},
    {&CPumpLibDO::s_pK, 1207, 1211, "K"},
};

}  // namespace

CDiagramDlg::CDiagramDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// OnDestroy may already have run for WM_DESTROY. A second run is harmless because it clears
// m_bOwnsDataObjects and the picture the first time.
CDiagramDlg::~CDiagramDlg() { OnDestroy(); }

DialogTemplate CDiagramDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Pumping Unit Library";
    t.cx = 400;
    t.cy = 220;
    t.items = {
        {IDC_MFG, K::Static, "", 0, 8, 6, 120, 10},
        {IDC_CLASS, K::Static, "", 0, 132, 6, 80, 10},
        {IDC_API, K::Static, "", 0, 216, 6, 120, 10},
        {IDC_PICTURE, K::Static, "", 0, 8, 20, 250, 175},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 340, 200, 52, 14},
    };
    // Five dimension rows 16 apart run from 22 to 86, so the radii start at 102. Six rows 14 apart
    // then end at 172 + 12 = 184, above the OK button at 200.
    int y = 22;
    for (const Field& f : kDimensions) {
        t.items.push_back({0, K::Static, f.label, 0, 266, y + 2, 16, 9});
        t.items.push_back({f.edit, K::Edit, "", 0, 284, y, 56, 12});
        t.items.push_back({f.unit, K::Static, "", 0, 344, y + 2, 40, 9});
        y += 16;
    }
    for (int h = 0; h < 6; ++h) {
        t.items.push_back({0, K::Static, "R" + std::to_string(h + 1), 0, 266, y + 2, 16, 9});
        t.items.push_back({kREdits[h], K::Edit, "", 0, 284, y, 56, 12});
        t.items.push_back({kRUnits[h], K::Static, "", 0, 344, y + 2, 40, 9});
        y += 14;
    }
    return t;
}

BOOL CDiagramDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (lib) {
        SetDlgItemText(IDC_MFG, lib->GetCurrentManufacturer());
        SetDlgItemText(IDC_CLASS, lib->GetCurrentClass());
        SetDlgItemText(IDC_API, lib->GetCurrentApi());
    }
    // Library flag 1 marks a system unit, which can be looked at here but not edited.
    m_bReadOnly = lib && lib->GetCurrentLibraryFlag() == 1;
    m_pPicture = std::make_unique<CMetaFilePicture>();
    m_pPicture->SubclassDlgItem(IDC_PICTURE, this);
    LoadDiagram();

    // Opened on its own, the dialog makes the editor's objects over the current unit itself.
    m_bOwnsDataObjects = !CPumpLibDO::IsCreated();
    // Ownership is settled before this call, since afterwards IsCreated is true whoever made the
    // objects.
    CPumpLibDO::CreateDataObjects();
    if (m_bOwnsDataObjects && lib)
        CPumpLibDO::BindToUnit(lib->GetCurrentUnit());
    for (const Field& f : kDimensions) {
        auto* edit = dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), *f.object, f.edit, this, 0));
        if (edit)
            edit->SetEnterOptions(1, 1, 0);
        if (edit)
            edit->SetCallback(&CDiagramDlg::OnDimensionChanged, reinterpret_cast<intptr_t>(this));
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), *f.object, f.unit, this, 0);
    }
    for (int h = 0; h < 6; ++h) {
        auto* edit = dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), CPumpLibDO::s_pRValues, kREdits[h], this, h));
        if (edit)
            edit->SetEnterOptions(1, 1, 0);
        if (edit)
            edit->SetCallback(&CDiagramDlg::OnRadiusChanged, reinterpret_cast<intptr_t>(this));
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), CPumpLibDO::s_pRValues, kRUnits[h], this, h);
    }
    for (const Field& f : kDimensions)
        SetEditReadOnly(f.edit, m_bReadOnly);
    for (int id : kREdits)
        SetEditReadOnly(id, m_bReadOnly);
    // Has to follow the two loops above: it locks the holes after the first missing one, and the
    // loop over kREdits would open them again.
    CheckCrankHoles();
    // CheckCrankHoles has just set the flag although the user has changed nothing yet.
    m_bChanged = false;
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

void CDiagramDlg::LoadDiagram()
{
    CLibMgr* lib = CLibMgr::GetLibMgr();
    m_nResource = lib && lib->GetCurrentClass() == CUnit::kClassMarkII ? CUnitDiagram::kMarkII
                                                                         : CUnitDiagram::kConventional;
    if (m_pPicture)
        m_pPicture->SetMetaFile(CUnitDiagram::Load(m_nResource));
}

void CDiagramDlg::SetEditReadOnly(int id, bool readOnly)
{
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
        edit->SetReadOnly(readOnly);
}

// Clears the first radius that is not smaller than the one before it, then clears and locks what
// follows the first missing hole. With 50, 40, 45, 30 the third radius is refused and cleared, R3
// stays open for a new value, and R4 to R6 are emptied and locked. Once R3 is filled, the next
// call finds R4 missing and opens it.
void CDiagramDlg::CheckCrankHoles()
{
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (!lib)
        return;
    auto& r = lib->GetCurrentUnit().m_dR;
    const int offending = CPumpLibDO::FindOffendingHole(r);
    if (offending >= 0) {
        r[offending] = CDataInfo::kMissingDouble;
        AfxMessageBox(libstrings::Load(libstrings::kPinsDecreasing), MB_OK);
    }
    for (int h = 0; h < 6; ++h) {
        if (r[h] != CDataInfo::kMissingDouble)
            continue;
        SetEditReadOnly(kREdits[h], m_bReadOnly);
        for (int after = h + 1; after < 6; ++after) {
            SetEditReadOnly(kREdits[after], true);
            r[after] = CDataInfo::kMissingDouble;
        }
        break;
    }
    // The radii may have been changed directly in the unit, so the bound edits are told to read
    // them again.
    CControlManager::Broadcast(CPumpLibDO::s_pRValues, WM_DO_UPDATE, nullptr, 1);
    m_bChanged = true;
}

int CDiagramDlg::OnDimensionChanged(intptr_t self, int)
{
    reinterpret_cast<CDiagramDlg*>(self)->m_bChanged = true;
    return 1;
}

int CDiagramDlg::OnRadiusChanged(intptr_t self, int)
{
    reinterpret_cast<CDiagramDlg*>(self)->CheckCrankHoles();
    return 1;
}

LRESULT CDiagramDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CDiagramDlg::OnDestroy()
{
    // The controls go first because they are bound to the data objects that may be deleted below.
    CControlManager::DeleteControlsOf(this);
    m_pPicture.reset();
    if (m_bOwnsDataObjects)
        CPumpLibDO::DeleteDataObjects();
    m_bOwnsDataObjects = false;
}
