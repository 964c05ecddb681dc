/*
 * Binds the schedule page's edits, unit boxes, type buttons and check box to named data objects of
 * the current test analysis. A commit in an edit or a type button comes back through one static
 * callback, which reads the analysis's settings again, enables the fields of the chosen type and
 * rewrites the spacing note. The same refresh runs when the dialog is created and when the page is
 * activated. The page keeps no copy of the settings and no pointer to the analysis: it looks the
 * analysis up anew each time and carries on without one.
 */
#include "modules/transient/acquisition/CDravAcqSchedPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "app/session/CSession_Mgr.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/series/CShotAcqThread.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "platform/core/TextUtil.h"

#include <tuple>

CDravAcqSchedPage::CDravAcqSchedPage() : CBase_Page(kTemplate, transienttemplates::kScheduleCaption)
{
    m_nHelpContextId = 61;
}

// Null when there is no manager or the manager has no analysis, so callers test the result before
// use.
CDRAVTestAnalysis* CDravAcqSchedPage::Analysis()
{
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    return mgr ? mgr->GetTestAnalysis() : nullptr;
}

BOOL CDravAcqSchedPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    // The bound controls must exist before the enabling and the update broadcast, which would
    // otherwise find none of them to work on.
    CreateDataObjects();
    EnableScheduleControls();
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

void CDravAcqSchedPage::CreateDataObjects()
{
    CDRAVTestAnalysis* analysis = Analysis();
    CGroupObject* group = analysis ? analysis->GetGroup() : nullptr;
    if (!group)
        return;
    // A name that is not in the group, or is not a CDataObject, gives null. That one control is
    // then left unbound and the others are still made.
    auto object = [group](const char* name) { return dynamic_cast<CDataObject*>(group->FindChild(name)); };
    // The callback takes only an integer as context, so the page's address travels in it and
    // OnScheduleChanged casts it back. The bound controls must therefore not call back once the
    // page is gone.
    const auto self = reinterpret_cast<intptr_t>(this);
    auto edit = [&](const char* name, int id) {
        if (CDataObject* o = object(name))
            if (auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), o, id, this, 0))) {
                e->SetEnterOptions(1, 0, 0);
                e->SetCallback(&CDravAcqSchedPage::OnScheduleChanged, self);
            }
    };
    // A unit box shares the data object of the edit beside it, so both work on the same value.
    auto unit = [&](const char* name, int id) {
        if (CDataObject* o = object(name))
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), o, id, this, 0);
    };
    edit("m_pdoSchedIntervalLinear", IDC_LINEAR_RATE);
    edit("m_pdoRecoverTime", IDC_RECOVER);
    unit("m_pdoRecoverTime", IDC_RECOVER_UNIT);
    edit("m_pdoSchedIntervalLog", IDC_LOG_RATE);
    edit("m_pdoSchedDeltaMin", IDC_MIN);
    unit("m_pdoSchedDeltaMin", IDC_MIN_UNIT);
    edit("m_pdoSchedDeltaMax", IDC_MAX);
    unit("m_pdoSchedDeltaMax", IDC_MAX_UNIT);
    edit("m_pdoSchedSaveInterval", IDC_SAVE_INTERVAL);
    // Both buttons share one data object and differ in the value they stand for: "0" is linear and
    // "1" logarithmic, in line with the tests of scheduleType against 0 below.
    if (CDataObject* type = object("m_pDRAVdoSchedType")) {
        // A bound button tells of its click through its callback, not the page's commands.
        for (const auto& [id, value, setWhenEmpty] : {std::tuple{IDC_LINEAR, "0", 1}, std::tuple{IDC_LOG, "1", 0}})
            if (auto* b = dynamic_cast<CExButton*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExButton), type, id, this, 0))) {
                b->SetButtonValue(value, setWhenEmpty);
                b->SetCallback(&CDravAcqSchedPage::OnScheduleChanged, self);
            }
    }
    if (CDataObject* floater = object("m_pdoShowStatusFloater"))
        if (auto* c = dynamic_cast<CExCheckBox*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCheckBox), floater, IDC_FLOATER, this, 0)))
            c->SetCheckValues(1, 0);
}

void CDravAcqSchedPage::EnableScheduleControls()
{
    const CDRAVTestAnalysis* analysis = Analysis();
    // Every type other than 0 counts as logarithmic. With no analysis this is false too, so the
    // linear fields are disabled and the logarithmic ones enabled.
    const bool linear = analysis && analysis->m_Settings.scheduleType == 0;
    for (int id : {IDC_LINEAR_RATE, IDC_LINEAR_RATE_LABEL, IDC_RECOVER, IDC_RECOVER_UNIT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(linear ? TRUE : FALSE);
    for (int id : {IDC_LOG_RATE, IDC_LOG_RATE_LABEL, IDC_MINMAX_LABEL, IDC_MIN_LABEL, IDC_MIN, IDC_MIN_UNIT,
                   IDC_MAX_LABEL, IDC_MAX, IDC_MAX_UNIT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(linear ? FALSE : TRUE);
    ShowSpacing();
}

// The reason is not looked at: whichever bound control committed, the whole page state is worked
// out again, spacing note included.
int CDravAcqSchedPage::OnScheduleChanged(intptr_t page, int)
{
    if (auto* self = reinterpret_cast<CDravAcqSchedPage*>(page))
        self->EnableScheduleControls();
    return 1;
}

std::string CDravAcqSchedPage::GetSpacingText() const
{
    CDRAVTestAnalysis* analysis = Analysis();
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    // The empty text makes ShowSpacing clear the note, so no linear spacing stays on view after a
    // switch to the logarithmic type.
    if (!analysis || !mgr || analysis->m_Settings.scheduleType != 0)
        return {};
    double shot = mgr->GetSchedule().GetLastShotSeconds();
    // Until a shot has given its length, the pre-trigger time plus the default trace time for the
    // current well stands in for it.
    if (shot == kMissingValue) {
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        shot = CShotAcqThread::kPreTriggerSeconds +
               CShotAcqThread::DefaultTraceSeconds(session ? session->GetWellData() : nullptr);
    }
    const double spacing = CShotSchedule::LinearSpacing(analysis->m_Settings, shot);
    // The spacing is in seconds and is shown in minutes: a shot of 30 s with a spacing of 150 s
    // reads "about 30 s, one every 2.50 min".
    return text::Format(kSpacingFormat, shot, spacing / 60.0);
}

void CDravAcqSchedPage::ShowSpacing()
{
    if (CWnd* note = GetDlgItem(IDC_SPACING))
        note->SetWindowText(GetSpacingText());
}

BOOL CDravAcqSchedPage::OnSetActive()
{
    // Worked out at each activation, so a shot that ended while another page was showing still
    // changes the spacing note.
    EnableScheduleControls();
    return CBase_Page::OnSetActive();
}

LRESULT CDravAcqSchedPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The base class handles the message first and its result is kept, because the bound
        // controls are deleted before the return.
        const LRESULT result = CBase_Page::WindowProc(message, wParam, lParam);
        CControlManager::DeleteControlsOf(this);
        return result;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
