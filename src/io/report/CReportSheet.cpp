/*
 * Assembles the batch print wizard: it gathers the managers the pages need, owns the pages and the
 * selection they share, and adds the pages in wizard order.
 */
#include "io/report/CReportSheet.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "io/batchprint/CBatchPrint_Mgr.h"

CReportSheet::Context CReportSheet::ProgramContext()
{
    Context c;
    c.batch = CBatchPrint_Mgr::GetBatchPrint_Mgr();
    c.profile = CProfileMgr::GetProfileMgr();
    // Without a session the loader stays null and the workspace empty; the data set page then
    // loads nothing and sets no found flag.
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr()) {
        c.dataSets = session->GetDataSet_Mgr();
        c.workspace = session->GetWS_Mgr()->GetWorkSpace();
    }
    c.now = CTime::GetCurrentTime();
    return c;
}

// Members are built in the order of their declaration: page 5 reads the profile before the context
// is moved from, and m_Data follows m_context, which it reads.
CReportSheet::CReportSheet(Context context, CWnd* parent)
    : CPropertySheet("Batch Print", parent), m_Page5(context.profile), m_context(std::move(context)),
      m_Data(m_context.workspace, m_context.now)
{
    SetWizardMode();
    if (m_context.batch)
        m_context.batch->Reset();
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_Page1, &m_Page1A, &m_Page2, &m_Page3, &m_Page4A,
                                                                      &m_Page4B, &m_Page4C, &m_Page5})
        AddPage(page);
}

CReportSheet::~CReportSheet()
{
    // The pages are members: they leave the sheet before they go.
    while (GetPageCount() > 0)
        RemovePage(0);
}
