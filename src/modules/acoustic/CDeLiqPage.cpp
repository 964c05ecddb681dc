/*
 * Hands the base page a new CDeLiqGraph over the page's analysis whenever MakeGraph is called.
 */
#include "modules/acoustic/CDeLiqPage.h"

#include "modules/acoustic/CDeLiqGraph.h"

CDeLiqPage::CDeLiqPage(int templateId, UINT captionId, CTest* test) : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

std::unique_ptr<CAcuGraph> CDeLiqPage::MakeGraph() { return std::make_unique<CDeLiqGraph>(m_pAnalysis); }
