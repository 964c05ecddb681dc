#pragma once
// The graph of the Select Cycle page: the traces over the page's view window with the primary
// markers [A], [B] and [C] in red; a click moves the selected primary marker.
#include "modules/plungerlift/CPLiftGraph.h"

class CSelectCycleGraph : public CPLiftGraph {
public:
    explicit CSelectCycleGraph(CPLiftTestAnalysis* analysis);

    // The samples shown, from start up to, not including, end.
    void SetViewWindow(int start, int end)
    {
        m_nViewStart = start;
        m_nViewEnd = end;
    }

protected:
    void GetSampleWindow(int& start, int& end) const override;
    std::vector<const CAnnotation*> GetShownMarkers() const override;
    int GetSelectedMarker() const override;
    int GetMarkerColour() const override { return 4; }
    void MoveSelectedMarker(int index) override;

private:
    int m_nViewStart = 0, m_nViewEnd = 0;
};
