/*
 * Shows a summary of the attached test and merges in the shots of another data set. The base
 * page's RefreshTestList attaches each listed test to the manager and then calls OnTestAttached,
 * so with several tests the last one attached stays described. Describe builds the texts without
 * touching the window, and ShowInformation writes them to the labels. Merging takes its analysis
 * from CurrentTest and not from the manager.
 */
#include "modules/transient/selecttest/CRM_DRAVTests_Page.h"

#include "modules/transient/acquisition/TransientTemplates.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "selection/datasets/CDravMergeDataSetDlg.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include <QFont>
#include <QWidget>

CRM_DRAVTests_Page::CRM_DRAVTests_Page()
    : CSeriesRecallPage(transienttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_DRAV, "DRAV",
                        kHelpContext)
{
}

BOOL CRM_DRAVTests_Page::OnInitDialog()
{
    CSeriesRecallPage::OnInitDialog();
    // Only the weight changes, so each label keeps its own family and size; ids without a widget
    // are skipped.
    for (int id : {3168, 3164, 3165, 3171, 3175, 1175})
        if (CWnd* label = GetDlgItem(id); label && label->GetWidget()) {
            QFont bold = label->GetWidget()->font();
            bold.setWeight(QFont::Bold);
            label->GetWidget()->setFont(bold);
        }
    return TRUE;
}

BOOL CRM_DRAVTests_Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MERGE) {
        OnMerge();
        return TRUE;
    }
    return CSeriesRecallPage::OnCommand(wParam, lParam);
}

void CRM_DRAVTests_Page::EnableTestButtons()
{
    // The base also calls this at the end of a list refresh, so the merge button follows the new
    // selection.
    CSeriesRecallPage::EnableTestButtons();
    if (CWnd* merge = GetDlgItem(IDC_MERGE))
        merge->EnableWindow(GetTestList().IsWindow() && GetTestList().GetSelectedCount() > 0);
}

void CRM_DRAVTests_Page::OnTestAttached() { ShowInformation(); }

CRM_DRAVTests_Page::Information CRM_DRAVTests_Page::Describe(const CDRAVTestAnalysis* a)
{
    // Texts that do not apply stay a single space, and ShowInformation writes that too, which
    // wipes what an earlier test left in the label.
    Information info{" ", " ", " ", " ", " ", " "};
    if (!a)
        return info;
    const TransientSettings& s = a->m_Settings;
    info.type = a->IsBuildUp() ? "Build Up Test" : a->IsFallOff() ? "Fall Off Test" : " ";
    if (a->IsDryWellbore())
        info.type += ", Dry Well Bore";
    // Any other schedule type leaves both the schedule and the interval blank.
    if (s.scheduleType == 0) {
        info.schedule = "Linear";
        info.interval = text::Format("%.1f shots / hour ", s.linearRate);
    } else if (s.scheduleType == 1) {
        info.schedule = "Logorithmic";
        info.interval = text::Format("%.1f shots / log cycle ", s.logRate);
    }
    // Values outside 0 to 3 go into the text as a number.
    switch (s.saveInterval) {
    case 1: info.saveInterval = "Saved Shot Trace for every Shot Entry"; break;
    case 0: info.saveInterval = "No Shot Traces Saved"; break;
    case 2: info.saveInterval = "Saved Shot Trace for every second shot entry"; break;
    case 3: info.saveInterval = "Saved Shot Trace for every third shot entry"; break;
    default: info.saveInterval = "Saved Shot Trace for every " + std::to_string(s.saveInterval) + " shot entry"; break;
    }
    const int shown = a->GetDisplayShotCount();
    // The run number counts the first run as well: 0 or 1 reads as never appended, 3 as appended 2
    // times.
    info.dataSetStatus = text::Format("%d shots taken, ", shown) +
                         (a->m_nRunNumber < 2 ? std::string("Data Set was never appended.")
                                              : text::Format("Data Set was appended %d times.", a->m_nRunNumber - 1));
    info.status = "Battery Voltage at end of test ";
    // The last displayed shot alone decides the battery text: errors 5 and 8 have their own
    // wording, and any other value reads as normal range. Without such a shot the line ends after
    // its opening words.
    if (const CShotEntry* last = a->GetShotEntry(shown - 1)) {
        const int error = last->GetError();
        info.status += error == 5 ? "too low to Operate Tarnivo" : error == 8 ? "too low to Fire Solenoid" : "normal range";
    }
    return info;
}

void CRM_DRAVTests_Page::ShowInformation()
{
    const CDravMgr* manager = GetManager();
    const Information info = Describe(manager ? manager->GetTestAnalysis() : nullptr);
    // The table points into info, which must therefore outlive the loop below.
    const std::pair<int, const std::string*> fields[] = {
        {IDC_TYPE, &info.type},         {IDC_SCHEDULE, &info.schedule},           {IDC_INTERVAL, &info.interval},
        {IDC_SAVE_INTERVAL, &info.saveInterval}, {IDC_DATA_SET_STATUS, &info.dataSetStatus}, {IDC_STATUS, &info.status},
    };
    for (const auto& [id, value] : fields)
        if (CWnd* w = GetDlgItem(id))
            w->SetWindowText(*value);
}

void CRM_DRAVTests_Page::OnMerge()
{
    CTest* test = CurrentTest();
    auto* analysis = test ? dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    CDravMergeDataSetDlg dlg(this);
    if (dlg.DoModal() != IDOK || !analysis)
        return;
    // The message is declared outside the block so that the wait cursor is gone before the box
    // opens. The result of the merge is dropped: the operator gets the analysis's message either
    // way.
    std::string message;
    {
        CWaitCursor wait;
        (void)analysis->MergeFromFile(dlg.GetChosenPath(), message);
    }
    AfxMessageBox(message, MB_OK);
}
