/*
 * Collects the manufacturer, class and API of a unit to be created or duplicated, and closes with
 * OK only when all three are filled in and the library has no such unit. OnInitDialog fills the
 * two lists from the library manager and selects the keys the caller put in the public members.
 * OnOK writes the chosen keys back to the same members, and the caller then makes the unit.
 */
#include "welleditor/pumplib/CNewUnitDlg.h"

#include "library/CLibMgr.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welleditor/pumplib/CNewMfgDlg.h"
#include "welleditor/pumplib/LibraryStrings.h"

namespace {

// Where a text goes in a list kept in the order of a sorted combo box (without case).
int SortedPosition(const CComboBox& combo, const std::string& text)
{
    // The text goes before the first entry greater than it, so one equal without case lands after
    // its twin. With Alpha and Gamma in the list, beta is greater than Alpha and less than Gamma
    // and gets position 1. A text greater than them all, or an empty list, gives the end.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (text::CompareNoCase(text, combo.GetLBText(i)) < 0)
            return i;
    return combo.GetCount();
}

void AddSorted(CComboBox& combo, const std::string& text) { combo.InsertString(SortedPosition(combo, text), text); }

}  // namespace

CNewUnitDlg::CNewUnitDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CNewUnitDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Create Unit";
    t.cx = 272;
    t.cy = 124;
    t.items = {
        {0, K::Static, "The combination of manufacturer, class type, and API must be unique.", 0, 8, 6, 258, 12},
        {0, K::Static, "Manufacturer", 0, 8, 30, 50, 9},
        {IDC_MFG, K::ComboBox, "", CBS_DROPDOWNLIST, 62, 28, 120, 80},
        {IDC_NEW_MFG, K::PushButton, "New", 0, 188, 28, 34, 13},
        {0, K::Static, "Class", 0, 8, 50, 50, 9},
        {IDC_CLASS, K::ComboBox, "", CBS_DROPDOWNLIST, 62, 48, 120, 80},
        {IDC_NEW_CLASS, K::PushButton, "New", WS_DISABLED, 188, 48, 34, 13},
        {0, K::Static, "API", 0, 8, 70, 50, 9},
        {IDC_API, K::Edit, "", 0, 62, 68, 120, 13},
        {IDOK, K::PushButton, "&Create", BS_DEFPUSHBUTTON, 152, 100, 54, 14},
        {IDCANCEL, K::PushButton, "Ca&ncel", 0, 210, 100, 54, 14},
    };
    return t;
}

CComboBox* CNewUnitDlg::Combo(int id) const { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

BOOL CNewUnitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (CComboBox* mfg = Combo(IDC_MFG)) {
        CStringArray names;
        if (lib)
            lib->GetManufacturers(names);
        for (const std::string& n : names)
            AddSorted(*mfg, n);
        if (mfg->GetCount() > 0)
            mfg->SelectString(-1, m_strManufacturer);
    }
    if (CComboBox* cls = Combo(IDC_CLASS)) {
        if (lib)
            for (const std::string& n : lib->GetClassNames())
                AddSorted(*cls, n);
        if (cls->GetCount() > 0)
            cls->SelectString(-1, m_strClass);
    }
    // The API starts blank even for a duplicate, because it is normally the key that has to
    // differ.
    SetDlgItemText(IDC_API, "");
    return TRUE;
}

BOOL CNewUnitDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_NEW_MFG && HIWORD(wParam) == BN_CLICKED) {
        OnNewManufacturer();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The keys are compared and stored trimmed, so blanks around an API do not make it a different
// unit. Either message returns without calling the base class, which leaves the dialog open and
// the public members as they were.
void CNewUnitDlg::OnOK()
{
    const std::string mfg = text::Trim(GetDlgItemText(IDC_MFG));
    const std::string cls = text::Trim(GetDlgItemText(IDC_CLASS));
    const std::string api = text::Trim(GetDlgItemText(IDC_API));
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (lib && lib->HasUnit(mfg, cls, api)) {
        AfxMessageBox(libstrings::Load(libstrings::kUnitExists));
        return;
    }
    if (mfg.empty() || cls.empty() || api.empty()) {
        AfxMessageBox(libstrings::Load(libstrings::kUnitIncomplete));
        return;
    }
    m_strManufacturer = mfg;
    m_strClass = cls;
    m_strApi = api;
    CDialog::OnOK();
}

// Adds the name to this dialog's list only. The library is not changed here: the name reaches the
// caller through m_strManufacturer if the user goes on to press Create.
void CNewUnitDlg::OnNewManufacturer()
{
    CNewMfgDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const std::string name = text::Trim(dlg.GetName());
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (lib && lib->HasManufacturer(name)) {
        AfxMessageBox(text::Format(libstrings::Load(libstrings::kManufacturerExists).c_str(), name.c_str()));
        return;
    }
    if (name.empty()) {
        AfxMessageBox(libstrings::Load(libstrings::kManufacturerBlank));
        return;
    }
    if (CComboBox* mfg = Combo(IDC_MFG)) {
        AddSorted(*mfg, name);
        // AddSorted does not report where it put the name, so the position is looked up again to
        // select it.
        mfg->SetCurSel(mfg->FindStringExact(-1, name));
    }
}
