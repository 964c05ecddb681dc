/*
 * Binds the schedule fields of the current tracking test's analysis to edit and unit controls, and
 * keeps the shot-limit check box in step with that analysis. The controls are bound once, when the
 * dialog is made, while the check box is set again each time the page is shown. The analysis is
 * looked up on every use, so without a test the fields stay unbound and the box keeps its state.
 */
#include "modules/transient/acquisition/CLLTAcqSchedPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/acquisition/TransientTemplates.h"

CLLTAcqSchedPage::CLLTAcqSchedPage() : CBase_Page(kTemplate, transienttemplates::kScheduleCaption)
{
    m_nHelpContextId = 80;
}

// Null when there is no manager or it has no test; the callers here check for that.
CLLTTestAnalysis* CLLTAcqSchedPage::Analysis()
{
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    return mgr ? mgr->GetTestAnalysis() : nullptr;
}

BOOL CLLTAcqSchedPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    CreateDataObjects();
    // Comes after the binding so that the new controls exist when the update goes out.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

void CLLTAcqSchedPage::CreateDataObjects()
{
    CLLTTestAnalysis* analysis = Analysis();
    CGroupObject* group = analysis ? analysis->GetGroup() : nullptr;
    if (!group)
        return;
    // One data object can feed two controls, its edit and its units label; unit 0 makes no units
    // control. A name that is not found, or is not a CDataObject, skips that field and leaves the
    // others to go on.
    auto bind = [&](const char* name, int edit, int unit) {
        auto* object = dynamic_cast<CDataObject*>(group->FindChild(name));
        if (!object)
            return;
        if (auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, edit, this, 0)))
            e->SetEnterOptions(1, 0, 0);
        if (unit)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, unit, this, 0);
    };
    bind("m_pdoSchedIntervalLinear", IDC_RATE, 0);
    bind("m_pdoRecoverTime", IDC_RECOVER, IDC_RECOVER_UNIT);
    bind(" m_pdoSchedAcqTime", IDC_ACQ_TIME, IDC_ACQ_TIME_UNIT);
    bind("m_pdoShotDisplayCount", IDC_DISPLAY_COUNT, 0);
}

BOOL CLLTAcqSchedPage::OnSetActive()
{
    if (const CLLTTestAnalysis* analysis = Analysis()) {
        // The box is set before OnLimitShownEntries, which reads it back into the analysis; in the
        // other order a stale box would overwrite the stored flag.
        CheckDlgButton(IDC_LIMIT, analysis->m_bDisplayWindow ? BST_CHECKED : BST_UNCHECKED);
        OnLimitShownEntries();
    }
    return CBase_Page::OnSetActive();
}

void CLLTAcqSchedPage::OnLimitShownEntries()
{
    const int limit = IsDlgButtonChecked(IDC_LIMIT) ? 1 : 0;
    if (CLLTTestAnalysis* analysis = Analysis())
        analysis->m_bDisplayWindow = limit;
    if (CWnd* count = GetDlgItem(IDC_DISPLAY_COUNT))
        count->EnableWindow(limit ? TRUE : FALSE);
}

BOOL CLLTAcqSchedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_LIMIT) {
        OnLimitShownEntries();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CLLTAcqSchedPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        const LRESULT result = CBase_Page::WindowProc(message, wParam, lParam);
        CControlManager::DeleteControlsOf(this);
        return result;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
