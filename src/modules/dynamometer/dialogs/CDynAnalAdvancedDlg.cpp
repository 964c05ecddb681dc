/*
 * Lets the user edit the stroke method, filter type and filter width on copies held in the
 * dialog's members. OnInitDialog loads the copies from the profile and binds the method and the
 * width to controls through data objects; the radio buttons are not bound, so OnCommand keeps
 * m_strFilter in step with them. Only OnOK carries the copies back to the profile, after both
 * bound controls have committed what they show, and then marks the session changed.
 */
#include "modules/dynamometer/dialogs/CDynAnalAdvancedDlg.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/datainfo/CValidationInfo.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"

// Neither the profile nor the session is owned here. Both are tested before use, since the
// fallback may give null as well.
CDynAnalAdvancedDlg::CDynAnalAdvancedDlg(CWnd* parent, CProfileMgr* profile, CSession_Mgr* session)
    : CDialog(MakeTemplate(), parent),
      m_pProfile(profile ? profile : CProfileMgr::GetProfileMgr()),
      m_pSession(session ? session : CSession_Mgr::GetSession_Mgr())
{
}

CDynAnalAdvancedDlg::~CDynAnalAdvancedDlg()
{
    // The controls go before the group because they are bound to its data objects. The group stays
    // null if the dialog was never initialised, and deleting null does nothing.
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

// Static because the constructor calls it to build the argument for the base class, before any
// member exists.
DialogTemplate CDynAnalAdvancedDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Advanced Dynamometer Analysis Parameters";
    t.items = {
        {IDC_EXPLANATION, K::Static, "These parameters determine how the strokes are processed within the Dynamometer Analysis."},
        {IDC_METHOD_LABEL, K::Static, "Stroke Processing Method"},
        {IDC_METHOD, K::ComboBox, "", CBS_DROPDOWNLIST},
        {IDC_FILTER_GROUP, K::GroupBox, "Filter Parameters"},
        {IDC_LOW_PASS, K::RadioButton, "Low Pass Filter", WS_GROUP},
        {IDC_MOVING_AVERAGE, K::RadioButton, "Moving Average Filter"},
        {IDC_FRACTION_LABEL, K::Static, "Filter Width as Fraction of Sample Rate"},
        {IDC_FRACTION, K::Edit, ""},
        {IDC_FRACTION_NOTE, K::Static, "( Example, Given 30 Hz, 1.0  sets width to 30 points. )"},
        {IDC_OK, K::PushButton, "OK", BS_DEFPUSHBUTTON},
        {IDCANCEL, K::PushButton, "Cancel"},
        {IDC_RESET, K::PushButton, "RESET to Default"},
    };
    return t;
}

BOOL CDynAnalAdvancedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Ours to delete whether or not the tree took it.
    m_pGroup = CDataManager::CreateGroup(nullptr, "CDynAnalAdvancedDlg", "");
    if (!m_pGroup)
        m_pGroup = new CGroupObject("CDynAnalAdvancedDlg", "");
    m_pdoStrokeProcMethod = CDataManager::CreateDataObject(m_pGroup, "m_pdoStrokeProcMethod", "");
    m_pdoFractionSampleRate = CDataManager::CreateDataObject(m_pGroup, "m_pdoFractionSampleRate", "");
    // Without a profile the method and filter stay empty and the width keeps its initial 0.5.
    if (m_pProfile) {
        m_strMethod = m_pProfile->GetStrokeProcMethod();
        m_strFilter = m_pProfile->GetFilterType();
        m_dFraction = m_pProfile->GetFractionSampleRate();
    }
    // The data objects are given the addresses of the members, so those members must outlive the
    // bindings.
    m_pdoStrokeProcMethod->Bind(CDataInfo::kTypeStr, &m_strMethod, 1, 1);
    m_pdoFractionSampleRate->Bind(CDataInfo::kTypeDouble, &m_dFraction, 1, 1);
    // A width of no time at all, or a negative one, is refused where it is typed.
    m_pdoFractionSampleRate->SetRange(0.0, kMaxFraction, CValidationInfo::kLimitError | CValidationInfo::kLimitExclusive);

    // The casts give null if the control could not be made or is of another type; later uses test
    // for that.
    m_pFractionEdit = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(
        RUNTIME_CLASS(CExEdit), m_pdoFractionSampleRate, IDC_FRACTION, this, 0));
    m_pMethodCombo = dynamic_cast<CExCombo*>(CControlManager::CreateBoundControl(
        RUNTIME_CLASS(CExCombo), m_pdoStrokeProcMethod, IDC_METHOD, this, 0));
    if (m_pMethodCombo) {
        // The two lists are matched by position: the first text stands for MethodC, the second for
        // MethodD. Change them together.
        m_pMethodCombo->SetListStrings({"Classic Method, simple crossing detection.", "Histogram with fixed interval. [Default]"});
        m_pMethodCombo->SetValueListStrings({"MethodC", "MethodD"});
    }
    Refresh();
    // This clears the buttons between the two ids and sets one, so the radio ids must stay
    // consecutive. A filter name other than kLowPass selects the moving average.
    CheckRadioButton(IDC_LOW_PASS, IDC_MOVING_AVERAGE,
                     m_strFilter == CBaseStrokeProc::kLowPass ? IDC_LOW_PASS : IDC_MOVING_AVERAGE);
    UpdateFractionEnabled();
    return TRUE;
}

void CDynAnalAdvancedDlg::Refresh()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CDynAnalAdvancedDlg::UpdateFractionEnabled()
{
    // The width applies to the moving average only, so its box is greyed for the low pass filter.
    if (CWnd* edit = GetDlgItem(IDC_FRACTION))
        edit->EnableWindow(m_strFilter == CBaseStrokeProc::kMovingAvg);
}

BOOL CDynAnalAdvancedDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_LOW_PASS:
            m_strFilter = CBaseStrokeProc::kLowPass;
            UpdateFractionEnabled();
            return TRUE;
        case IDC_MOVING_AVERAGE:
            m_strFilter = CBaseStrokeProc::kMovingAvg;
            UpdateFractionEnabled();
            return TRUE;
        // Reset changes only the dialog's copies; the profile is untouched until OK. A width of
        // 1.0 means one second of samples, 30 points at 30 Hz.
        case IDC_RESET:
            m_strMethod = "MethodD";
            m_strFilter = CBaseStrokeProc::kMovingAvg;
            m_dFraction = 1.0;
            // CheckDlgButton does not clear the other button of the group, so both are set here.
            CheckDlgButton(IDC_MOVING_AVERAGE, BST_CHECKED);
            CheckDlgButton(IDC_LOW_PASS, BST_UNCHECKED);
            UpdateFractionEnabled();
            Refresh();
            return TRUE;
        // This button has its own id rather than IDOK, so its click has to be passed to OnOK here.
        // Cancel uses the standard id and goes to the base class.
        case IDC_OK:
            OnOK();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDynAnalAdvancedDlg::OnOK()
{
    // What is typed in the boxes counts; a refused width keeps the dialog open.
    if ((m_pFractionEdit && !m_pFractionEdit->Commit(1, 0)) || (m_pMethodCombo && !m_pMethodCombo->Commit()))
        return;
    if (m_pProfile) {
        // Reached only after both commits succeeded, so the profile does not receive a refused
        // width or half of the changes.
        m_pProfile->SetStrokeProcMethod(m_strMethod);
        m_pProfile->SetFilterType(m_strFilter);
        m_pProfile->SetFractionSampleRate(m_dFraction);
        // A failed save is reported but does not stop the dialog from closing, as the profile
        // already holds the new values.
        if (!m_pProfile->SaveSettings())
            AfxMessageBox("Unable to save the settings: they apply until the program ends.", MB_OK | MB_ICONEXCLAMATION);
    }
    if (m_pSession)
        m_pSession->SetChanged();
    CDialog::OnOK();
}
