/*
 * Wraps one bound data object in a small dialog. OnInitDialog ties m_dCaptureTime to the object
 * and creates the edit and units controls on it, so the text is never parsed here. OnOK has the
 * edit commit its text before the dialog may close. The object lasts no longer than the window:
 * WM_DESTROY removes the controls and then deletes it.
 */
#include "setup/prtzero/CCaptureParamsDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/datainfo/CValidationInfo.h"

CCaptureParamsDlg::CCaptureParamsDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CCaptureParamsDlg::~CCaptureParamsDlg()
{
    DeleteDataObject();
}

DialogTemplate CCaptureParamsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Set Data Capture Parameters";
    t.cx = 200;
    t.cy = 70;
    t.items = {
        {2091, K::Static, "Enter the amount of time for Test data to be acquired.", 0, 7, 7, 186, 8},
        {2624, K::Static, "Total Time for Acquired Test", 0, 7, 26, 100, 8},
        {IDC_TIME, K::Edit, "", 0, 110, 24, 40, 12},
        {IDC_UNITS, K::Static, "", 0, 154, 26, 40, 8},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 75, 48, 50, 14},
    };
    return t;
}

BOOL CCaptureParamsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pdoCaptureTime = CDataManager::CreateDataObject(CDataManager::GetRoot(), "CAPTIME", " ");
    if (m_pdoCaptureTime) {
        m_pdoCaptureTime->SetUnit("SEC", "SEC");
        // The object is given the member's address, so it must not outlive the dialog; the
        // destructor deletes it before the members go.
        m_pdoCaptureTime->Bind(CDataInfo::kTypeDouble, &m_dCaptureTime, 1, 1);
        // A capture takes some time: no time at all, or a negative one, is refused.
        m_pdoCaptureTime->SetMinimum(0.0, CValidationInfo::kLimitExclusive | CValidationInfo::kLimitError);
        m_pdoCaptureTime->SetNumericOnly(1);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoCaptureTime, IDC_TIME, this, 0);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoCaptureTime, IDC_UNITS, this, 0);
        CControlManager::Broadcast(m_pdoCaptureTime, WM_DO_UPDATE, nullptr, 1);
    }
    return TRUE;
}

void CCaptureParamsDlg::OnOK()
{
    if (auto* edit = dynamic_cast<CExEdit*>(GetDlgItem(IDC_TIME)); edit && !edit->Commit(1, 1))
        return;
    CDialog::OnOK();
}

LRESULT CCaptureParamsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class sees the message first. On WM_DESTROY the controls go before the object they
    // are bound to, or they would be left with a dangling pointer.
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY) {
        CControlManager::DeleteControlsOf(this);
        DeleteDataObject();
    }
    return result;
}

void CCaptureParamsDlg::DeleteDataObject()
{
    if (!m_pdoCaptureTime)
        return;
    delete m_pdoCaptureTime; // leaves its group as it goes
    // Cleared because the destructor calls this again after WM_DESTROY and must find nothing to
    // delete.
    m_pdoCaptureTime = nullptr;
}
