#pragma once
// One interval of the defined cycle while its secondary markers are placed: zone 1 is [A] to
// [B] with [1] and [2], zone 2 is [B] to [C] with [3] and [4]. The page's view window is drawn
// with both ends included; the lines of the other interval's secondary markers lie outside it
// and stay hidden.
#include "modules/plungerlift/graphs/CPLiftGraph.h"

class CCycleLimitsZoneGraph : public CPLiftGraph {
public:
    CCycleLimitsZoneGraph(CPLiftTestAnalysis* analysis, int zone);
    int GetZone() const { return m_nZone; }

protected:
    void GetSampleWindow(int& start, int& end) const override;
    std::vector<MarkerSpec> GetShownMarkers() const override;
    int GetSelection() const override;
    void MoveSelectedMarker(int index) override;
    bool MovesMarkersWhenBuilt() const override { return true; }

private:
    int m_nZone;  // 1 or 2
};
