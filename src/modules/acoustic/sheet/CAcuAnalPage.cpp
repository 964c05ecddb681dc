/*
 * Carries the state that the acoustic pages share from creation to teardown. OnInitDialog derives
 * the analysis from the test and builds the graph from it, so a page without a test has neither.
 * For a shot series, TakeSeriesShot and ReturnSeriesShot bracket a visit: the first fetches the
 * selected shot's test, the second hands it back and clears the test and analysis pointers. The
 * item helpers skip ids that have no window on the page.
 */
#include "modules/acoustic/sheet/CAcuAnalPage.h"

#include "modules/acoustic/sheet/AcousticTemplates.h"
#include "modules/acoustic/graphs/CAcuGraph.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CTest.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {
// The templates must be known before the page's base looks its own up.
int Registered(int templateId)
{
    // Evaluated as an argument of the base constructor, this runs ahead of it; a call in the
    // page's constructor body would come too late.
    acoustictemplates::Register();
    return templateId;
}
} // namespace

CAcuAnalPage::CAcuAnalPage(int templateId, UINT captionId, CTest* test, int helpContext)
    : CBase_Page(Registered(templateId), captionId), m_pTest(test)
{
    m_nHelpContextId = helpContext;
}

CAcuAnalPage::~CAcuAnalPage()
{
    // Controls go first, while the group's data objects and the binder's actions they may point to
    // still exist.
    m_binder.DeleteControls();
    m_pGraph.reset();
    delete m_pPageGroup;
}

CAcuModuleAnalSheet* CAcuAnalPage::GetAnalSheet() const { return dynamic_cast<CAcuModuleAnalSheet*>(GetParentSheet()); }

CWellData* CAcuAnalPage::SessionWell()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWellData() : nullptr;
}

bool CAcuAnalPage::AdvancedAnalysis()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    return profile && profile->GetAdvAnalysis();
}

BOOL CAcuAnalPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    m_pAnalysis = m_pTest ? dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
    // Without an analysis the graph stays null and Draw returns before it looks for the frame.
    if (m_pAnalysis)
        m_pGraph = MakeGraph();
    RebuildGraph();
    return TRUE;
}

void CAcuAnalPage::RebuildGraph() { Draw(m_pGraph.get(), IDC_GRAPH_FRAME); }

void CAcuAnalPage::Draw(CAcuGraph* graph, int frameId)
{
    if (graph && graph->GetAnalysis())
        if (CWnd* frame = GetDlgItem(frameId))
            graph->Create(frame);
}

void CAcuAnalPage::SetItemText(int id, const std::string& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

void CAcuAnalPage::EnableItem(int id, BOOL enable)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

void CAcuAnalPage::ShowItem(int id, BOOL show)
{
    if (CWnd* item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CAcuAnalPage::ShowItems(std::initializer_list<int> ids, BOOL show)
{
    for (int id : ids)
        ShowItem(id, show);
}

void CAcuAnalPage::EnableItems(std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids)
        EnableItem(id, enable);
}

bool CAcuAnalPage::GroupModified() const { return m_pPageGroup && m_pPageGroup->IsModified(); }

CAcuShotSource* CAcuAnalPage::TakeSeriesShot()
{
    CAcuShotSource* source = CAcuShotSource::Get(m_nSeriesMode);
    // Cleared before the source is checked, so a missing source cannot leave the previous shot's
    // test behind. Only the test is set again below; the caller has to derive the analysis from
    // it, and ReturnSeriesShot hands nothing back without one.
    m_pTest = nullptr;
    m_pAnalysis = nullptr;
    if (!source)
        return nullptr;
    source->SetActivePage(this);
    m_pTest = source->GetSelectedShotTest();
    return source;
}

void CAcuAnalPage::ReturnSeriesShot(const char* note)
{
    CAcuShotSource* source = CAcuShotSource::Get(m_nSeriesMode);
    if (source && m_pAnalysis) {
        if (GroupModified() || m_bChanged) {
            if (note) {
                AfxMessageBox(note, MB_OK);
            } else {
                // The Analyze Test steps (2 recall, 4 acquire) never adopt settings for later shots.
                const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
                const CMode_Mgr* modes = session ? session->GetMode_Mgr() : nullptr;
                const int step = modes ? modes->GetShownStep(modes->GetMode()) : 0;
                // With no session or mode manager step is 0, so the question is still asked; at
                // step 2 or 4 the condition fails before the message box can open.
                if (step != 2 && step != 4 && AfxMessageBox(kApplySettingsQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
                    source->RefreshSelectedShot();
            }
        }
        // Runs whether or not anything was edited, and after any settings have been passed on.
        source->RecalculateSelectedShot();
        source->SetActivePage(nullptr);
    }
    // The shot's test may go once the page is left (another shot selected, the run ended):
    // nothing of the page stays bound to it. Showing the page binds the shot then selected.
    m_binder.DeleteControls();
    m_pTest = nullptr;
    m_pAnalysis = nullptr;
    if (m_pPageGroup)
        m_pPageGroup->SetModified(0);
}
