/*
 * Switches the well units through three radio buttons that act on the catalogue manager at the
 * moment of the click. OnInitDialog marks the button that matches the manager's present unit type,
 * and OnCommand turns later clicks into manager calls. Nothing is held back until Done, so closing
 * the dialog does not undo a switch.
 */
#include "app/dialogs/CDataUnitsDlg.h"

#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"

CDataUnitsDlg::CDataUnitsDlg(CWnd* parent, CWellDataDO_Mgr* manager)
    : CDialog(MakeTemplate(), parent),
      m_manager(manager ? manager : CWellDataDO_Mgr::GetWellDataDO_Mgr())
{
}

DialogTemplate CDataUnitsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Data Units Configuration";
    // Wide enough for the whole caption in the title bar beside its buttons.
    t.cx = 186;
    t.cy = 62;
    t.items = {
        {IDC_UNITS_US, K::RadioButton, "&US Data Units", WS_GROUP, 10, 10, 100, 10},
        {IDC_UNITS_SI, K::RadioButton, "&SI Data Units", 0, 10, 25, 100, 10},
        {IDC_UNITS_USER, K::RadioButton, "Us&er Defined Units", 0, 10, 40, 100, 10},
        {IDC_SAVE, K::PushButton, "&Save", 0, 126, 10, 50, 14},
        {IDOK, K::PushButton, "&Done", BS_DEFPUSHBUTTON, 126, 36, 50, 14},
    };
    return t;
}

BOOL CDataUnitsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_manager)
        return TRUE;
    const std::string& type = m_manager->GetUnitType();
    // Stays 0 when the type matches none of the three presets, and then no button is marked.
    int checked = 0;
    if (type == CWellDataDO_Mgr::kUnitsUS)
        checked = IDC_UNITS_US;
    else if (type == CWellDataDO_Mgr::kUnitsSI)
        checked = IDC_UNITS_SI;
    else if (type == CWellDataDO_Mgr::kUnitsUser)
        checked = IDC_UNITS_USER;
    if (checked)
        CheckDlgButton(checked, BST_CHECKED);
    return TRUE;
}

BOOL CDataUnitsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // With no manager, clicks fall through to the base class: the dialog still closes, but the
    // unit buttons and Save do nothing.
    if (HIWORD(wParam) == BN_CLICKED && m_manager) {
        switch (LOWORD(wParam)) {
        case IDC_UNITS_US: m_manager->SetUnitsUS(); return TRUE;
        case IDC_UNITS_SI: m_manager->SetUnitsSI(); return TRUE;
        case IDC_UNITS_USER: m_manager->SetUnitsUser(); return TRUE;
        case IDC_SAVE:
            // A failure alone is reported. Either way the dialog stays open.
            if (!m_manager->SaveUserUnits())
                AfxMessageBox(("Unable to save " + m_manager->GetUserUnitsPath() + ".").c_str(),
                              MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
