/*
 * Lets the operator step a cursor along the power and current graph and read the values at its
 * position. The analysis holds the position, the graph's line follows it, and the bound controls
 * show what the analysis then reports.
 */
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"

#include "modules/dynamometer/graphs/power/CPwrTwoStrokeGraph.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"

CPwrTwoStrokePage::CPwrTwoStrokePage()
    : CPwrAnalPage((pwranal::Register(), kTemplate), pwranal::kTabPowerCurrent, kHelpContext)
{
}

std::unique_ptr<CBaseGraph> CPwrTwoStrokePage::MakeGraph()
{
    return std::make_unique<CPwrTwoStrokeGraph>(m_pAnalysis);
}

// The cursor's multiplier is kept apart from the marker's on the torque pages, so each slider sets
// its own step.
int CPwrTwoStrokePage::GetStepMultiplier() const
{
    return m_pAnalysis ? m_pAnalysis->GetCursorStepMultiplier() : 0;
}

void CPwrTwoStrokePage::SetStepMultiplier(int multiplier)
{
    if (m_pAnalysis)
        m_pAnalysis->SetCursorStepMultiplier(multiplier);
}

BOOL CPwrTwoStrokePage::OnInitDialog()
{
    CPwrAnalPage::OnInitDialog();
    BindValue("MarkerCurrent", IDC_CURRENT, 0);
    BindValue("MarkerPower", IDC_POWER, IDC_POWER_UNIT);
    BindValue("CursorTime", IDC_TIME, IDC_TIME_UNIT);
    BindValue("MarkerTorque", IDC_TORQUE, IDC_TORQUE_UNIT);
    RefreshAll();
    if (m_pAnalysis)
        m_pAnalysis->MoveCursor(0);
    return TRUE;
}

BOOL CPwrTwoStrokePage::OnSetActive()
{
    const BOOL result = CPwrAnalPage::OnSetActive();
    // A direction of 0 runs the whole update without a step to either side, bringing the line and
    // the values into agreement with the analysis, which the base call may just have switched.
    MoveCursor(0);
    return result;
}

// The order matters: the analysis moves, the line follows, and the values are updated before the
// broadcast; sent earlier, it would show those of the previous position.
void CPwrTwoStrokePage::MoveCursor(int direction)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->MoveCursor(direction);
    if (auto* graph = dynamic_cast<CPwrTwoStrokeGraph*>(m_pGraph.get()))
        graph->MoveCursorLine();
    m_pAnalysis->UpdateMarkerValues();
    RefreshAll();
}

BOOL CPwrTwoStrokePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_RIGHT:
        MoveCursor(1);
        return TRUE;
    case IDC_LEFT:
        MoveCursor(-1);
        return TRUE;
    default:
        return CPwrAnalPage::OnCommand(wParam, lParam);
    }
}
