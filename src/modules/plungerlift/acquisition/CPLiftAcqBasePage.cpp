/*
 * Runs what the acquisition pages have in common: two time texts shown in bound edits, and buttons
 * that pass their clicks to the sheet or to the derived page. OnInitDialog ties the text members
 * to data objects and edits, UpdateTimes rewrites the texts and broadcasts an update, and
 * WM_DESTROY takes the controls and the group down again. The recording's state stays with
 * CPLiftMgr, which is asked afresh on each update.
 */
#include "modules/plungerlift/acquisition/CPLiftAcqBasePage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <cmath>
#include <cstdio>

CPLiftAcqBasePage::CPLiftAcqBasePage(int templateId, UINT captionId) : CBase_Page(templateId, captionId) {}

CPLiftAcqBasePage::~CPLiftAcqBasePage()
{
    // After WM_DESTROY the pointer is null and this does nothing; it frees the group of a page
    // that did not get that message.
    delete m_pGroup;
}

CPLiftModuleAcqSheet* CPLiftAcqBasePage::Sheet() const
{
    // Null when the page sits in a sheet of another class, so callers test the result.
    return dynamic_cast<CPLiftModuleAcqSheet*>(GetBaseSheet());
}

CPLiftTestAnalysis* CPLiftAcqBasePage::Analysis()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    return manager ? manager->GetTestAnalysis() : nullptr;
}

// For 110000 samples at 30 a second: 3666.67 s, whole 3666, which gives 1 hour, 66 / 60 = 1 minute
// and 6 + 0.67 seconds, so "1:1:6.67". A rate that is not positive counts as no time passed.
std::string CPLiftAcqBasePage::ElapsedText(int samples, double rate)
{
    const double seconds = rate > 0.0 ? samples / rate : 0.0;
    const auto whole = static_cast<long>(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%ld:%ld:%.2f", whole / 3600, (whole % 3600) / 60,
                  static_cast<double>(whole % 60) + (seconds - static_cast<double>(whole)));
    return text;
}

std::string CPLiftAcqBasePage::ClockText(CTime start, int samples, double rate)
{
    // The fraction is cut off, not rounded: 3666.67 s after 10:00:00 reads 11:01:06.
    const auto whole = static_cast<int64_t>(rate > 0.0 ? samples / rate : 0.0);
    return (start + CTimeSpan(whole)).Format("%H:%M:%S");
}

BOOL CPLiftAcqBasePage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    CDataManager::CreateRoot();
    m_pGroup = CDataManager::CreateGroup(nullptr, "CPLiftAcqBasePage", "PLiftTestAcq");
    if (m_pGroup) {
        m_pdoElapsedTime = CDataManager::CreateDataObject(m_pGroup, "m_pdoElapsedTime", "Elapsed Time");
        m_pdoClockTime = CDataManager::CreateDataObject(m_pGroup, "m_pdoClockTime", "Clock Time");
    }
    // Both objects are needed: if the group or either object is missing, neither edit is created.
    if (m_pdoElapsedTime && m_pdoClockTime) {
        m_pdoElapsedTime->Bind(5, &m_strElapsed, 1, 1);
        m_pdoClockTime->Bind(5, &m_strClock, 1, 1);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoElapsedTime, IDC_ELAPSED, this, 0);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoClockTime, IDC_CLOCK, this, 0);
    }
    RefreshControls();
    return TRUE;
}

void CPLiftAcqBasePage::RefreshControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

LRESULT CPLiftAcqBasePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The base handles the message first; then the controls go before the group, because they
        // are bound to the data objects made in it. Clearing the pointers keeps the destructor
        // from deleting the group twice.
        const LRESULT result = CBase_Page::WindowProc(message, wParam, lParam);
        CControlManager::DeleteControlsOf(this);
        delete m_pGroup;
        m_pGroup = nullptr;
        m_pdoElapsedTime = m_pdoClockTime = nullptr;
        return result;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CPLiftAcqBasePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        CPLiftModuleAcqSheet* sheet = Sheet();
        switch (LOWORD(wParam)) {
        case IDC_START:
            // Disabled before the sheet is asked, so a second click cannot start again while the
            // first is being handled.
            if (CWnd* start = GetDlgItem(IDC_START))
                start->EnableWindow(FALSE);
            if (sheet)
                sheet->OnStartAcquiring();
            return TRUE;
        case IDC_STOP:
            if (sheet)
                sheet->OnStopAcquiring();
            return TRUE;
        case IDC_RESTART:
            if (sheet)
                sheet->OnRestart();
            return TRUE;
        case IDC_RESCALE:
            // Rescale and Annotate go to virtual methods that do nothing in this class; a page
            // that offers them overrides these.
            RequestRescale();
            return TRUE;
        case IDC_ANNOTATE:
            OnAnnotate();
            return TRUE;
        default:
            break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

void CPLiftAcqBasePage::UpdateTimes()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    CPLiftTestAnalysis* analysis = Analysis();
    // Without a manager or an analysis the texts last shown stay.
    if (!manager || !analysis)
        return;
    const int n = manager->GetSampleCount();
    const double rate = analysis->GetSampleRate();
    m_strElapsed = ElapsedText(n, rate);
    // The count and rate are read once, so both texts describe the same moment; without a test the
    // clock counts from a default CTime.
    m_strClock = ClockText(manager->GetTest() ? manager->GetTest()->GetSecondTime() : CTime(), n, rate);
    RefreshControls();
}

void CPLiftAcqBasePage::UpdateButtons()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // No manager counts as idle, which leaves Start as the one enabled button of the four. A state
    // other than the three tested below disables them all.
    const int state = manager ? manager->GetState() : CPLiftMgr::PLIFT_IDLE;
    auto set = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on ? TRUE : FALSE);
    };
    set(IDC_STOP, state == CPLiftMgr::PLIFT_ACQUIRING);
    set(IDC_START, state == CPLiftMgr::PLIFT_IDLE);
    set(IDC_ANNOTATE, state == CPLiftMgr::PLIFT_ACQUIRING);
    set(IDC_RESTART, state == CPLiftMgr::PLIFT_COMPLETED);
}

std::vector<int> CPLiftAcqBasePage::AcqControlIds() const
{
    // Restart and Rescale are not in the list, so DisableAcqControls and EnableAcqControls leave
    // them alone unless a derived page adds them.
    return {IDC_CURRENT, IDC_CLOCK_LABEL, IDC_CLOCK, IDC_CLOCK_UNIT, IDC_ELAPSED_LABEL, IDC_ELAPSED, IDC_ELAPSED_UNIT,
            IDC_START, IDC_STOP, IDC_ANNOTATE};
}

void CPLiftAcqBasePage::EnableItems(const std::vector<int>& ids, bool enable)
{
    // An id with no control on the page is skipped, so a list may name items that a template
    // lacks.
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable ? TRUE : FALSE);
}

void CPLiftAcqBasePage::DisableAcqControls()
{
    EnableItems(AcqControlIds(), false);
}

void CPLiftAcqBasePage::EnableAcqControls()
{
    // This turns on Start, Stop and Annotate together, whatever the manager's state;
    // UpdateButtons, run afterwards, sets them by state again.
    EnableItems(AcqControlIds(), true);
}
