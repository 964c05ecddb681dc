/*
 * Supplies the Horner-specific parts of a semi-log page: the analysis object, the graph, the fit,
 * the results and the moves of the fit window. They all forward to the shared test analysis, so
 * the page holds no results itself. Its own addition is the Tp edit, whose callback rebuilds the
 * points before the page is refreshed.
 */
#include "modules/transient/sheet/CDravHornerPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/graphs/CDravHornerGraph.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"

namespace {

// The edit takes a plain function and an integer, so the page pointer travels as that integer and
// is cast back here.
int ProducingTimeChanged(intptr_t page, int)
{
    reinterpret_cast<CDravHornerPage*>(page)->OnProducingTimeChanged();
    return 1;
}

} // namespace

CDravHornerPage::CDravHornerPage() : CDravSemiLogPage(transientanaltemplates::kHornerCaption, 59) {}

CSemiLogAnalysis& CDravHornerPage::Method() const
{
    return m_pAnalysis->m_Horner;
}

std::unique_ptr<CDravSemiLogGraph> CDravHornerPage::MakeGraph()
{
    return std::make_unique<CDravHornerGraph>(m_pAnalysis);
}

void CDravHornerPage::Fit()
{
    m_pAnalysis->FitHornerLine();
}

int CDravHornerPage::ComputeResults()
{
    return m_pAnalysis->ComputeHornerResults();
}

// Horizontal flags depend on the corner: Left passes 1 for the upper-left corner but 0 for the
// other, and Right the reverse. Vertical flags do not: Up is 1 and Down is 0 for both.
void CDravHornerPage::Move(Button button, int corner)
{
    const bool upperLeft = corner == kUpperLeft;
    switch (button) {
    case Button::Left:
        (void)(upperLeft ? m_pAnalysis->MoveHornerWindow(1) : m_pAnalysis->MoveHornerWindowRight(0));
        break;
    case Button::Right:
        (void)(upperLeft ? m_pAnalysis->MoveHornerWindow(0) : m_pAnalysis->MoveHornerWindowRight(1));
        break;
    case Button::Up:
        (void)(upperLeft ? m_pAnalysis->MoveHornerWindowTop(1) : m_pAnalysis->MoveHornerWindowBottom(1));
        break;
    case Button::Down:
        (void)(upperLeft ? m_pAnalysis->MoveHornerWindowTop(0) : m_pAnalysis->MoveHornerWindowBottom(0));
        break;
    }
}

void CDravHornerPage::BindExtraControls()
{
    BindEdit("PStar", IDC_PSTAR, IDC_PSTAR_UNIT);
    BindEdit("Time", IDC_TP, 0, true);
    if (auto* tp = dynamic_cast<CExEdit*>(GetDlgItem(IDC_TP)))
        tp->SetCallback(&ProducingTimeChanged, reinterpret_cast<intptr_t>(this));
    for (int id : {IDC_PSTAR_LABEL, IDC_PSTAR, IDC_PSTAR_UNIT, IDC_TP_LABEL, IDC_TP})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(SW_SHOW);
}

void CDravHornerPage::OnProducingTimeChanged()
{
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->BuildHornerPoints();
    // The points are rebuilt first, so that the decades and the refresh follow the new Tp.
    m_pAnalysis->ComputeHornerDecades();
    Refresh();
}
