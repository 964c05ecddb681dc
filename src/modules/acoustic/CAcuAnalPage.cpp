/*
 * Common base of the acoustic analysis pages: it finds the test's analysis, has the derived page
 * make a graph for it and places that graph in the page's frame. The graph is made in
 * OnInitDialog, since a virtual call from the constructor would not reach the derived page.
 */
#include "modules/acoustic/CAcuAnalPage.h"

#include "modules/acoustic/AcousticTemplates.h"
#include "modules/acoustic/CAcuGraph.h"
#include "modules/acoustic/CAcuModuleAnalSheet.h"
#include "modules/acoustic/CQFTestAnalysis.h"

#include "model/CTest.h"

namespace {
// The templates must be known before the page's base looks its own up.
int Registered(int templateId)
{
    acoustictemplates::Register();
    return templateId;
}
} // namespace

CAcuAnalPage::CAcuAnalPage(int templateId, UINT captionId, CTest* test, int helpContext)
    : CBase_Page(Registered(templateId), captionId), m_pTest(test)
{
    m_nHelpContextId = helpContext;
}

// The graph goes first, while the page's other members and its window base still exist.
CAcuAnalPage::~CAcuAnalPage() { m_pGraph.reset(); }

CAcuModuleAnalSheet* CAcuAnalPage::GetAnalSheet() const { return dynamic_cast<CAcuModuleAnalSheet*>(GetParentSheet()); }

BOOL CAcuAnalPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    // A missing test or another kind of analysis gives null; the page then opens without a graph.
    m_pAnalysis = m_pTest ? dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
    if (m_pAnalysis)
        m_pGraph = MakeGraph();
    RebuildGraph();
    return TRUE;
}

// Does nothing without a graph or a frame, so derived pages may call it freely after a
// recalculation.
void CAcuAnalPage::RebuildGraph()
{
    if (m_pGraph)
        if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
            m_pGraph->Create(frame);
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
