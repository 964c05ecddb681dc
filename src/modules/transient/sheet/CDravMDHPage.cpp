/*
 * Supplies the MDH half of the semi-log page: the base class drives refreshes, edge moves and
 * drawing, and calls back here for the fit, the results and the graph. The overrides pass straight
 * to the analysis without a null check, because the base tests m_pAnalysis before it calls them.
 */
#include "modules/transient/sheet/CDravMDHPage.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/graphs/CDravMDHGraph.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"

CDravMDHPage::CDravMDHPage() : CDravSemiLogPage(transientanaltemplates::kMDHCaption, 58) {}

CSemiLogAnalysis& CDravMDHPage::Method() const
{
    return m_pAnalysis->m_MDH;
}

std::unique_ptr<CDravSemiLogGraph> CDravMDHPage::MakeGraph()
{
    return std::make_unique<CDravMDHGraph>(m_pAnalysis);
}

void CDravMDHPage::Fit()
{
    m_pAnalysis->FitMDHLine();
}

int CDravMDHPage::ComputeResults()
{
    return m_pAnalysis->ComputeMDHResults();
}

// The corner picks the edge pair, left and top or right and bottom. The flag is 1 for Right and
// Up, 0 for Left and Down: Up with kUpperLeft gives MoveMDHWindowTop(1).
void CDravMDHPage::Move(Button button, int corner)
{
    const bool upperLeft = corner == kUpperLeft;
    switch (button) {
    case Button::Left:
        (void)(upperLeft ? m_pAnalysis->MoveMDHWindowLeft(0) : m_pAnalysis->MoveMDHWindowRight(0));
        break;
    case Button::Right:
        (void)(upperLeft ? m_pAnalysis->MoveMDHWindowLeft(1) : m_pAnalysis->MoveMDHWindowRight(1));
        break;
    case Button::Up:
        (void)(upperLeft ? m_pAnalysis->MoveMDHWindowTop(1) : m_pAnalysis->MoveMDHWindowBottom(1));
        break;
    case Button::Down:
        (void)(upperLeft ? m_pAnalysis->MoveMDHWindowTop(0) : m_pAnalysis->MoveMDHWindowBottom(0));
        break;
    }
}
