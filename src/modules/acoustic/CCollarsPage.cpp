/*
 * Hands the base page a new CCollarCountGraph over the page's analysis whenever MakeGraph is
 * called.
 */
#include "modules/acoustic/CCollarsPage.h"

#include "modules/acoustic/CCollarCountGraph.h"

CCollarsPage::CCollarsPage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

std::unique_ptr<CAcuGraph> CCollarsPage::MakeGraph() { return std::make_unique<CCollarCountGraph>(m_pAnalysis); }
