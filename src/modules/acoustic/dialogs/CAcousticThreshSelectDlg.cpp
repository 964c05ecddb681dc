/*
 * Lets the user choose the shot-detection threshold and one of two ways of locating the shot, and
 * stores both in the profile. The threshold passes through a data object bound to m_dThreshold,
 * which the combo box edits, while the radio buttons set m_nMethod directly as they are clicked.
 * Both members are working copies: they are loaded when the dialog opens and reach the profile in
 * OnOK, so Cancel leaves it unchanged.
 */
#include "modules/acoustic/dialogs/CAcousticThreshSelectDlg.h"

#include "app/session/CProfileMgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/data/CGroupObject.h"
#include "framework/datainfo/CValidationInfo.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CAcousticThreshSelectDlg::CAcousticThreshSelectDlg(CWnd* parent, CProfileMgr* profile)
    : CDialog(MakeTemplate(), parent), m_pProfile(profile ? profile : CProfileMgr::GetProfileMgr())
{
}

// The controls go first because the combo box is bound to a data object created in m_pGroup.
CAcousticThreshSelectDlg::~CAcousticThreshSelectDlg()
{
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

DialogTemplate CAcousticThreshSelectDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Threshold Voltage Used to Detect Shot In Trace";
    t.cx = 327;
    t.cy = 119;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {-1, K::Static, "This parameter is used to determine the beginning of a Shot.", 0, 57, 14, 213, 8},
        {IDC_LABEL, K::Static, "Threshold Voltage ( + / - )  ", SS_RIGHT, 45, 32, 86, 10},
        {IDC_THRESHOLD, K::ComboBox, "", CBS_DROPDOWN, 135, 31, 58, 72},
        {IDC_UNIT, K::Static, "( mV )", 0, 199, 33, 19, 8},
        {IDC_AT_THRESHOLD, K::RadioButton, "Locate shot at Threshold Voltage (default method)", WS_GROUP, 7, 55, 173, 10},
        {IDC_AFTER_NOISE, K::RadioButton,
         "Locate shot at or after Threshold Voltage acounting for possible gun noise", 0, 7, 73, 311, 10},
        {IDC_RESET, K::PushButton, "RESET to Default", 0, 7, 97, 66, 15},
        {IDC_OK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 202, 97, 54, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 265, 97, 54, 15},
    };
    return t;
}

BOOL CAcousticThreshSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Ours to delete whether or not the tree took it.
    m_pGroup = CDataManager::CreateGroup(nullptr, "CAcousticThreshSelectDlg", "CAcousticThreshSelectDlg");
    // A plain group stands in when the manager returns none, so the data object below has an owner
    // either way.
    if (!m_pGroup)
        m_pGroup = new CGroupObject("CAcousticThreshSelectDlg", "CAcousticThreshSelectDlg");
    m_pdoThresholdVoltage = CDataManager::CreateDataObject(m_pGroup, "m_pdoThresholdVoltage", "");
    m_pdoThresholdVoltage->Bind(CDataInfo::kTypeDouble, &m_dThreshold, 1, 1);
    // Zero or less would make every sample the shot; 2 V is beyond the trace's reach.
    m_pdoThresholdVoltage->SetRange(0.0, kMaxThreshold, CValidationInfo::kLimitError | CValidationInfo::kLimitExclusive);
    // Loaded before the combo box is created and refreshed, so it opens with the stored threshold;
    // without a profile the members keep their initial values.
    if (m_pProfile) {
        m_dThreshold = m_pProfile->GetAcousticThreshold();
        m_nMethod = m_pProfile->GetAcousticMethod();
    }
    m_pCombo = dynamic_cast<CExCombo*>(CControlManager::CreateBoundControl(
        RUNTIME_CLASS(CExCombo), m_pdoThresholdVoltage, IDC_THRESHOLD, this, 0));
    if (m_pCombo) {
        static const double kChoices[] = {100.0, 250.0, 500.0, 750.0, 1000.0};
        m_pCombo->SetListDoubles(kChoices, 5);
    }
    Refresh();
    // Any non-zero method shows as the second button, but m_nMethod itself changes on a click, so
    // an untouched value is saved back as it was read.
    CheckRadioButton(IDC_AT_THRESHOLD, IDC_AFTER_NOISE, m_nMethod != 0 ? IDC_AFTER_NOISE : IDC_AT_THRESHOLD);
    return TRUE;
}

void CAcousticThreshSelectDlg::Refresh()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

BOOL CAcousticThreshSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_AT_THRESHOLD:
            m_nMethod = 0;
            return TRUE;
        case IDC_AFTER_NOISE:
            m_nMethod = 1;
            return TRUE;
        // Resets the working copies and the display, not the profile, which changes on OK.
        // CheckDlgButton does not clear the other button of the group, so both are set here;
        // Refresh then brings the new threshold to the combo box.
        case IDC_RESET:
            m_dThreshold = kDefaultThreshold;
            m_nMethod = 0;
            CheckDlgButton(IDC_AT_THRESHOLD, BST_CHECKED);
            CheckDlgButton(IDC_AFTER_NOISE, BST_UNCHECKED);
            Refresh();
            return TRUE;
        case IDC_OK:
            OnOK();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The method is already current from the clicks, so just the combo box has to be committed before
// both values go to the profile. A failed save is reported, yet the dialog still closes with the
// new values set in the profile.
void CAcousticThreshSelectDlg::OnOK()
{
    // What is typed in the box counts; a refused threshold keeps the dialog open.
    if (m_pCombo && !m_pCombo->Commit())
        return;
    if (m_pProfile) {
        m_pProfile->SetAcousticThreshold(m_dThreshold);
        m_pProfile->SetAcousticMethod(m_nMethod);
        if (!m_pProfile->SaveSettings())
            AfxMessageBox("Unable to save the settings: they apply until the program ends.", MB_OK | MB_ICONEXCLAMATION);
    }
    CDialog::OnOK();
}
