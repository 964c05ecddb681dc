#pragma once
// The graph of the Select Cycle page: the traces over the page's view window (start up to, not
// including, end) with the primary markers [A], [B] and [C] in red; a click moves the selected
// primary marker.
#include "modules/plungerlift/graphs/CPLiftGraph.h"

class CSelectCycleGraph : public CPLiftGraph {
public:
    explicit CSelectCycleGraph(CPLiftTestAnalysis* analysis);

protected:
    void GetSampleWindow(int& start, int& end) const override;
    std::vector<MarkerSpec> GetShownMarkers() const override;
    int GetSelection() const override;
    void MoveSelectedMarker(int index) override;
};
