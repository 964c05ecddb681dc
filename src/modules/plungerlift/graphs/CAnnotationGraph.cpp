/*
 * Feeds the base graph from the dialog's own window, flags and list. The highlighted annotation is
 * the one movable marker; MoveTo changes its index, refreshes the overlay and then tells the
 * owner, in that order, so the owner reads the final position.
 */
#include "modules/plungerlift/graphs/CAnnotationGraph.h"

#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <algorithm>

CAnnotationGraph::CAnnotationGraph(CPLiftTestAnalysis* analysis) : CPLiftGraph(analysis, 0.9) {}

void CAnnotationGraph::SetShowFlags(int tubing, int casing, int acoustic)
{
    m_bShow[kTubing] = tubing;
    m_bShow[kCasing] = casing;
    m_bShow[kAcoustic] = acoustic;
}

// The window is cut to the record, end exclusive: start 500 and width 1000 in a record of 1200
// samples gives 500 to 1200.
void CAnnotationGraph::GetSampleWindow(int& start, int& end) const
{
    start = std::max(0, m_nStart);
    end = std::min(RecordLength(), m_nStart + m_nWidth);
}

std::vector<CPLiftGraph::MarkerSpec> CAnnotationGraph::GetShownMarkers() const
{
    constexpr int kHighlight = 4;
    if (!m_pHighlight)
        return {};
    // Selection number 0 matches the constant GetSelection returns, so the highlight is drawn as
    // the selected marker.
    return {{m_pHighlight, kHighlight, 0}};
}

void CAnnotationGraph::MoveSelectedMarker(int index)
{
    if (!m_pHighlight)
        return;
    int start = 0, end = 0;
    GetSampleWindow(start, end);
    // The last allowed sample is end - 1. The inner max keeps the upper bound from dropping below
    // start in an empty window, which std::clamp does not permit.
    const int at = std::clamp(index, start, std::max(start, end - 1));
    if (m_check && !m_check(at))
        return;
    m_pHighlight->SetIndex(at);
}

// The owner is told even when the check refused the move; the highlight then still has its old
// index.
void CAnnotationGraph::MoveTo(int index)
{
    MoveSelectedMarker(index);
    RefreshMarkers();
    NotifyOwner();
}

bool CAnnotationGraph::ShowsTrace(Trace t) const
{
    if (!m_pAnalysis || !m_bShow[t])
        return false;
    // The dialog's flag alone is not enough: the channel must also be on in the analysis.
    switch (t) {
    case kTubing: return m_pAnalysis->IsTubingOn();
    case kCasing: return m_pAnalysis->IsCasingOn();
    default: return m_pAnalysis->IsAcousticOn();
    }
}

std::vector<int> CAnnotationGraph::MarkedAnnotations() const
{
    std::vector<int> indexes;
    // In cursor mode 0 the highlight may itself be in the list, so it is left out here and not
    // drawn a second time as a grey mark.
    for (const CAnnotation* a : m_annotations)
        if (a && (m_nCursorMode || a != m_pHighlight))
            indexes.push_back(a->GetIndex());
    return indexes;
}
