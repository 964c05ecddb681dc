#pragma once
// The graph of the "Annotation Options" dialog: the traces over the dialog's window, the
// highlighted annotation (the cursor, or the one being edited) as the selected marker with its
// cursor, and the dialog's other annotations as grey marks. A click moves the highlight to the
// sample, unless another annotation already sits there, and tells the dialog.
#include "modules/plungerlift/graphs/CPLiftGraph.h"

#include <functional>
#include <vector>

class CAnnotationGraph : public CPLiftGraph {
public:
    explicit CAnnotationGraph(CPLiftTestAnalysis* analysis);

    void SetHighlight(CAnnotation* highlight) { m_pHighlight = highlight; }
    CAnnotation* GetHighlight() const { return m_pHighlight; }
    void SetWindowStart(int start) { m_nStart = start; }
    void SetWindowWidth(int width) { m_nWidth = width; }
    void SetShowFlags(int tubing, int casing, int acoustic);
    void SetCursorMode(int mode) { m_nCursorMode = mode; }
    int GetCursorMode() const { return m_nCursorMode; }
    // The annotations drawn (the dialog's working list; not owned).
    void SetAnnotations(std::vector<const CAnnotation*> annotations) { m_annotations = std::move(annotations); }
    // Asked before the highlight moves to a sample; false refuses the move.
    void SetMoveCheck(std::function<bool(int index)> check) { m_check = std::move(check); }
    // What a click at the sample does: the highlight moves there (inside the window, when the
    // check allows), the overlay follows without a rebuild, and the owner is told.
    void MoveTo(int index);

protected:
    void GetSampleWindow(int& start, int& end) const override;
    std::vector<MarkerSpec> GetShownMarkers() const override;
    int GetSelection() const override { return 0; }
    void MoveSelectedMarker(int index) override;
    bool ShowsTrace(Trace t) const override;
    std::vector<int> MarkedAnnotations() const override;
    bool MovesMarkersWhenBuilt() const override { return true; }

private:
    CAnnotation* m_pHighlight = nullptr;  // not owned
    std::vector<const CAnnotation*> m_annotations;
    std::function<bool(int)> m_check;
    int m_nStart = 0, m_nWidth = 0;
    int m_bShow[3] = {1, 1, 1};
    int m_nCursorMode = 1;
};
