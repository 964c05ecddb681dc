/*
 * Fills the recall page from the data set and carries out its three buttons. Activation and each
 * edit or deletion run through ShowTest, which scans the data set, writes the fields, hands the
 * test to the plunger-lift manager and the session, and rebuilds the wellhead drawing. The buttons
 * then work on the session's current test for the module key, so they depend on ShowTest having
 * stored it. The page owns only the drawing; the test belongs to the data set.
 */
#include "modules/plungerlift/selecttest/CRM_PLIFTTests_Page.h"

#include "app/session/CSession_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/selecttest/CWellHeadHookupDgm.h"
#include "modules/plungerlift/selecttest/PLiftSelectTemplates.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/dialogs/CEditTestDescDlg.h"
#include "selection/dialogs/CPLIFTAcqInfoDlg.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include <QLabel>

namespace {

CSession_Mgr* Session()
{
    return CSession_Mgr::GetSession_Mgr();
}

constexpr const char* kModule = CPLiftMgr::kModuleKey;

} // namespace

CRM_PLIFTTests_Page::CRM_PLIFTTests_Page()
    : CBase_Page(pliftselecttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_PLIFT)
{
    m_nHelpContextId = kHelpContext;
}

CRM_PLIFTTests_Page::~CRM_PLIFTTests_Page() = default;

std::string CRM_PLIFTTests_Page::FormatDuration(CTimeSpan span)
{
    // Whole days are not shown: a span of 1 day, 2 hours and 5 minutes gives "02:05:00".
    return text::Format("%02d:%02d:%02d", span.GetHours(), span.GetMinutes(), span.GetSeconds());
}

bool CRM_PLIFTTests_Page::IsShown(const CTest* test)
{
    // The null check comes first, so a missing test is simply not shown.
    return test && test->GetType() == kModule && test->FindAcqSet(CPLiftTestAnalysis::kAcqSetName);
}

BOOL CRM_PLIFTTests_Page::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The session is switched to this module before ShowTest stores the current test under the
    // same key.
    if (Session())
        Session()->SetModule(kModule);
    ShowTest();
    return result;
}

void CRM_PLIFTTests_Page::ShowTest()
{
    // Without a session ds stays null and the loop body never runs, which is why the session is
    // used unchecked inside it.
    CSession_Mgr* session = Session();
    CDataSet* ds = session ? session->GetDataSet() : nullptr;
    bool shown = false;
    // There is no break: with matching tests at 0 and 2, both are passed to the manager and
    // session in turn, and test 2 ends up current and on the page.
    for (int i = 0; ds && i < ds->GetTestCount(); ++i) {
        CTest* test = ds->GetTest(i);
        if (!IsShown(test))
            continue;
        shown = true;
        ShowFields(test);
        // A test the manager already holds is not set again when the page is merely reactivated or
        // refreshed.
        if (CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr(); manager && manager->GetTest() != test)
            (void)manager->SetTest(test);
        session->SetTest(kModule, test);
        session->UpdateTitle();
        ReplaceDiagram(*test);
    }
    // With nothing to show, the null test blanks the fields and the old drawing goes too.
    if (!shown) {
        ShowFields(nullptr);
        m_pHookupDgm.reset();
    }
    for (int id : {IDC_EDIT_DESC, IDC_DELETE, IDC_ACQ_INFO})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(shown ? TRUE : FALSE);
}

void CRM_PLIFTTests_Page::ShowFields(const CTest* test)
{
    // The strings start empty, so a null test clears all five controls, and a test without the set
    // or its first channel leaves just the rate blank.
    std::string date, time, duration, description, rate;
    if (test) {
        date = test->FormatTime("%m/%d/%y");
        time = test->FormatTime("%H:%M:%S");
        duration = FormatDuration(test->GetTestTime() - test->GetSecondTime());
        description = test->GetDescription();
        if (const CAcqSet* set = test->FindAcqSet(CPLiftTestAnalysis::kAcqSetName))
            if (const CChannel* channel = set->GetChannel(0))
                rate = text::Format("%g", channel->GetSampleRate());
    }
    // The table holds pointers to the local strings, which outlive the loop below.
    const std::pair<int, const std::string*> fields[] = {
        {IDC_DATE, &date}, {IDC_TIME, &time}, {IDC_DURATION, &duration}, {IDC_DESCRIPTION, &description},
        {IDC_SAMPLE_RATE, &rate},
    };
    for (const auto& [id, value] : fields)
        if (CWnd* w = GetDlgItem(id))
            w->SetWindowText(*value);
}

void CRM_PLIFTTests_Page::ReplaceDiagram(CTest& test)
{
    // The old drawing goes first, so an early return leaves none rather than one of another test.
    m_pHookupDgm.reset();
    CWnd* frame = GetDlgItem(IDC_HOOKUP_FRAME);
    if (!GetWidget() || !frame || !frame->GetWidget())
        return;
    CAcqSet* set = test.FindAcqSet(CPLiftTestAnalysis::kAcqSetName);
    // A different or absent analysis gives null here; the drawing then shows the bare wellhead
    // without gun or plates.
    auto* analysis = dynamic_cast<CPLiftTestAnalysis*>(test.GetTestAnalysis());
    m_pHookupDgm = std::make_unique<CWellHeadHookupDgm>(analysis, set ? set->GetSensor() : nullptr,
                                                        set ? set->GetSensor2() : nullptr);
    // Over the frame, in the page's coordinates, 2 pixels up and to the left.
    QWidget* placeholder = frame->GetWidget();
    const QPoint corner = placeholder->mapTo(GetWidget(), QPoint(0, 0)) - QPoint(2, 2);
    auto* label = new QLabel(GetWidget());
    label->setGeometry(QRect(corner, placeholder->size()));
    m_pHookupDgm->Own(label, kHookupId);
    m_pHookupDgm->SetWindowText(CWellHeadHookupDgm::kWindowText);
    label->show();
    // The label shares its parent with the frame placeholder and must be raised to cover it.
    label->raise();
}

void CRM_PLIFTTests_Page::EditDescription()
{
    CTest* test = Session() ? Session()->GetTest(kModule) : nullptr;
    if (!test)
        return;
    CEditTestDescDlg dlg(this);
    dlg.SetTest(test);
    if (dlg.DoModal() != IDOK)
        return;
    // The fields are refreshed before saving, so the page shows the new description whether or not
    // the save succeeds.
    ShowTest();
    // A failed save is reported by the session; the description stays changed in memory.
    (void)Session()->SaveDataSet();
}

void CRM_PLIFTTests_Page::DeleteTest()
{
    CSession_Mgr* session = Session();
    CTest* test = session ? session->GetTest(kModule) : nullptr;
    CDataSet* ds = session ? session->GetDataSet() : nullptr;
    if (!test || !ds)
        return;
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // The test counts as recording only if the manager holds this very test and is either in its
    // acquiring state or still has the device running.
    const bool recording = manager && manager->GetTest() == test &&
                           (manager->GetState() == CPLiftMgr::PLIFT_ACQUIRING || manager->IsDeviceRunning());
    if (test->GetBkgndAcqFlag() || recording) {
        AfxMessageBox(CBase_SelectTests_Page::kBusyText, MB_OK | MB_ICONERROR);
        return;
    }
    const std::string question =
        text::Format(StringTable::Load(CBase_SelectTests_Page::IDS_DELETE_QUESTION).c_str(),
                     test->FormatTime("%m%d%y %H:%M:%S").c_str(), test->GetSubType().c_str(),
                     test->GetDescription().c_str());
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
        return;
    // The manager, the drawing and the session let go of the test before it is destroyed.
    if (manager && manager->GetTest() == test)
        manager->ReleaseTest();
    // The drawing keeps raw pointers to the test's analysis and sensors, so it must be gone before
    // DeleteTest frees them.
    m_pHookupDgm.reset();
    session->RemoveTest(kModule);
    ds->DeleteTest(test);
    // The deleted pointer is not used again; a new scan picks the last remaining plunger-lift
    // test, or empties the page and disables the buttons.
    ShowTest();
    (void)session->SaveDataSet();
}

void CRM_PLIFTTests_Page::ShowAcquisitionInfo()
{
    CTest* test = Session() ? Session()->GetTest(kModule) : nullptr;
    if (!test)
        return;
    CPLIFTAcqInfoDlg dlg(this);
    dlg.SetTest(test);
    dlg.SetAcqSet(test->FindAcqSet(CPLiftTestAnalysis::kAcqSetName));
    (void)dlg.DoModal();
}

BOOL CRM_PLIFTTests_Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word is the notification code and the low word the control id; everything but these
    // three clicks goes on to the base page.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_EDIT_DESC: EditDescription(); return TRUE;
        case IDC_DELETE: DeleteTest(); return TRUE;
        case IDC_ACQ_INFO: ShowAcquisitionInfo(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
