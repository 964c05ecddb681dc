/*
 * Lists the transducers of one kind and deletes those picked. FillList reads the names from the
 * sensor manager, and each selection change updates the Delete button. A click takes one of two
 * paths by mode: one refuses an entry that is the kind's current choice, the other asks before
 * deleting an entry that a role uses. Both work on names copied from the list box, and the list is
 * rebuilt after a completed run.
 */
#include "setup/sheet/CSensorDeleteDlg.h"

#include "instrument/CSensor_Mgr.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/ui/lists/CListBox.h"

#include <algorithm>
#include <array>

CSensorDeleteDlg::CSensorDeleteDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CSensorDeleteDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Delete Transducer Entry";
    t.cx = 180;
    t.cy = 130;
    t.items = {
        {1054, K::Static, "Select Transducer Entry to Delete.", 0, 7, 7, 166, 8},
        {IDC_LIST, K::ListBox, "", LBS_EXTENDEDSEL, 7, 19, 110, 104},
        {IDOK, K::PushButton, "Do&ne", BS_DEFPUSHBUTTON, 123, 19, 50, 14},
        {IDC_DELETE, K::PushButton, "&Delete", 0, 123, 38, 50, 14},
    };
    return t;
}

BOOL CSensorDeleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The kind must be set before the dialog opens, because this first fill already asks the
    // manager for it.
    FillList();
    return TRUE;
}

BOOL CSensorDeleteDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
        UpdateDeleteButton();
        return TRUE;
    }
    if (id == IDC_DELETE && HIWORD(wParam) == BN_CLICKED) {
        OnDeleteSensors();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSensorDeleteDlg::FillList()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (!list)
        return;
    list->ResetContent();
    if (const CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr()) {
        CStringArray names;
        sensors->GetSensorNames(m_strSensorKind, names);
        for (int i = 0; i < names.GetSize(); ++i)
            list->AddString(names[i]);
    }
    // Refilling drops the selection, so Delete is greyed until something is picked again.
    UpdateDeleteButton();
}

void CSensorDeleteDlg::UpdateDeleteButton()
{
    const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    std::array<int, kMaxSelection> chosen{};
    // A missing list counts as nothing selected. Only whether the count is above zero matters
    // here.
    const int count = list ? list->GetSelItems(kMaxSelection, chosen.data()) : 0;
    if (CWnd* button = GetDlgItem(IDC_DELETE))
        button->EnableWindow(count > 0);
}

std::vector<std::string> CSensorDeleteDlg::SelectedNames() const
{
    std::vector<std::string> names;
    const auto* list = dynamic_cast<const CListBox*>(GetDlgItem(IDC_LIST));
    if (!list)
        return names;
    // The texts are copied out so that callers can delete sensors without depending on list
    // indices.
    for (int index : list->GetSelItems())
        names.push_back(list->GetText(index));
    return names;
}

void CSensorDeleteDlg::OnDeleteSensors()
{
    if (m_nPlungerLiftMode)
        DeletePlungerLift();
    else
        DeleteNormal();
}

void CSensorDeleteDlg::DeleteNormal()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    if (!sensors)
        return;
    // Read once before the loop: with A, B and C picked and B chosen, A and C are deleted and B
    // only brings up the note.
    const std::string chosen = sensors->GetSelectedSensorName(m_strSensorKind);
    for (const std::string& name : SelectedNames()) {
        if (name != chosen) {
            sensors->DeleteSensor(name);
            continue;
        }
        MessageBox("NOTE: The sensor '" + name +
                       "' is currently selected or in use.\r\n\r\nPlease select another sensor or 'NONE' from the "
                       "sensor list on the\r\nprevious form, then attempt the delete again.",
                   {}, MB_OK);
    }
    FillList();
}

void CSensorDeleteDlg::DeletePlungerLift()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    if (!sensors)
        return;
    const std::pair<std::string, const char*> roles[] = {
        {sensors->GetSelectedSensorName(CSensor_Mgr::kRoleQF), "Acoustice Sensor"},
        {sensors->GetSelectedSensorName(CSensor_Mgr::kRolePLIFTCAS), "Casing Sensor"},
        {sensors->GetSelectedSensorName(CSensor_Mgr::kRolePLIFTTUB), "Tubing Sensor"},
    };
    for (const std::string& name : SelectedNames()) {
        // A role without a sensor has an empty name and is passed over. The search stops at the
        // first match, so a sensor held by both the first and third roles is asked about once,
        // under the first role's label.
        const auto role = std::find_if(std::begin(roles), std::end(roles),
                                       [&](const auto& r) { return !r.first.empty() && r.first == name; });
        if (role != std::end(roles)) {
            const std::string question = "NOTE: The sensor '" + name + "' is currently selected in the " +
                                         role->second + ".\r\n\r\nDo you still wish to delete?";
            // No ends the whole run instead of skipping one entry; names earlier in the selection
            // have already been deleted.
            if (MessageBox(question, {}, MB_YESNO | MB_ICONQUESTION) == IDNO)
                return; // the rest stays, the list as it was
        }
        sensors->DeleteSensor(name);
    }
    FillList();
}
