#pragma once
// The echo graph of the Gas Properties page: the acoustic trace over the plunger-fall view
// window, the collars of the fall (red), the echoes marked after them (blue) and the echo
// cursor (green); the edited one dashed with the position symbol under it. A click puts the
// echo cursor at the sample, or moves the selected echo between its neighbours and works out
// the acoustic velocity again.
#include "modules/plungerlift/graphs/CPLiftGraph.h"

#include <functional>

class CPlungerEchoGraph : public CPLiftGraph {
public:
    static constexpr const char* kOutsideText = "not inside min/max of data";

    explicit CPlungerEchoGraph(CPLiftTestAnalysis* analysis);

    // The page's echo-cursor mode: 1 the cursor is edited, 0 the selected echo.
    void SetCursorModeSource(std::function<int()> mode) { m_mode = std::move(mode); }

protected:
    void GetSampleWindow(int& start, int& end) const override;
    std::vector<MarkerSpec> GetShownMarkers() const override;
    int GetSelection() const override;
    void MoveSelectedMarker(int index) override;
    bool ShowsTrace(Trace t) const override { return t == kAcoustic; }
    // Alone on its graph, the acoustic trace is black whatever the foreground option.
    bool AcousticInFront() const override { return true; }
    std::vector<int> MarkedAnnotations() const override { return {}; }
    bool MovesMarkersWhenBuilt() const override { return true; }

private:
    bool CursorMode() const { return !m_mode || m_mode() != 0; }
    std::function<int()> m_mode;
};
