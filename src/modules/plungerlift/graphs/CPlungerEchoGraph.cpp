/*
 * Supplies the shared lift graph with a sample window, a marker list and a selection, and applies
 * its clicks to either the echo cursor or the selected echo. The selection values given to the
 * markers and the one reported as selected must follow the same numbering, or the wrong line is
 * shown as edited.
 */
#include "modules/plungerlift/graphs/CPlungerEchoGraph.h"

#include "modules/plungerlift/analysis/CCollarMarker.h"
#include "modules/plungerlift/analysis/CEchoMarker.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

constexpr int kBlue = 1, kGreen = 2, kRed = 4;

} // namespace

CPlungerEchoGraph::CPlungerEchoGraph(CPLiftTestAnalysis* analysis) : CPLiftGraph(analysis, 0.9) {}

void CPlungerEchoGraph::GetSampleWindow(int& start, int& end) const
{
    // With no analysis or no view start the window stays empty at 0 to 0, which makes
    // MoveSelectedMarker refuse every index.
    start = end = 0;
    if (!m_pAnalysis || m_pAnalysis->m_nViewStart == CDataInfo::kMissingInt)
        return;
    start = std::max(0, m_pAnalysis->m_nViewStart);
    end = std::min(RecordLength(), m_pAnalysis->m_nViewEnd);
}

std::vector<CPLiftGraph::MarkerSpec> CPlungerEchoGraph::GetShownMarkers() const
{
    std::vector<MarkerSpec> shown;
    if (!m_pAnalysis)
        return shown;
    shown.push_back({&m_pAnalysis->m_EchoCursor, kGreen, 0});
    for (const auto& collar : m_pAnalysis->GetCollars())
        shown.push_back({collar.get(), kRed, -1});
    // Echoes are numbered from 1 because 0 belongs to the cursor; GetSelection adds 1 to match, so
    // selected echo 2 is reported as 3.
    int k = 0;
    for (const auto& echo : m_pAnalysis->GetEchoes())
        shown.push_back({echo.get(), kBlue, ++k});
    return shown;
}

int CPlungerEchoGraph::GetSelection() const
{
    if (CursorMode() || !m_pAnalysis)
        return 0;
    return m_pAnalysis->m_nSelectedEcho + 1;
}

void CPlungerEchoGraph::MoveSelectedMarker(int index)
{
    int start = 0, end = 0;
    GetSampleWindow(start, end);
    // Both ends are refused: in a window of 100 to 500, samples 101 to 499 are accepted.
    if (!m_pAnalysis || index <= start || index >= end) {
        AfxMessageBox(kOutsideText, MB_OK);
        return;
    }
    if (CursorMode()) {
        m_pAnalysis->m_EchoCursor.SetIndex(index);
        return;
    }
    CEchoMarker* echo = m_pAnalysis->GetSelectedEcho();
    int low = 0, high = 0;
    m_pAnalysis->GetEchoLimits(low, high);
    // An index on or beyond either limit leaves the echo where it was, without a message. The
    // velocity is recalculated only after a real move, since it is worked out from the echoes.
    if (echo && low < index && index < high) {
        echo->SetIndex(index);
        m_pAnalysis->CalcAVFromEchoes();
    }
}
