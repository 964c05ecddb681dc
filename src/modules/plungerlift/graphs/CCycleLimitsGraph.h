#pragma once
// The defined cycle while the secondary markers are placed: the primary markers [A] [B] [C] in
// black, [1] to [4] in red, the selected one dashed with the cursor on it. With an owning page
// it draws the page's view window and one second more (never past the record); without one,
// for the report summary, the whole record.
#include "modules/plungerlift/graphs/CPLiftGraph.h"

class CCycleLimitsGraph : public CPLiftGraph {
public:
    explicit CCycleLimitsGraph(CPLiftTestAnalysis* analysis);

protected:
    void GetSampleWindow(int& start, int& end) const override;
    std::vector<MarkerSpec> GetShownMarkers() const override;
    int GetSelection() const override;
    void MoveSelectedMarker(int index) override;
    bool MovesMarkersWhenBuilt() const override { return true; }
};
