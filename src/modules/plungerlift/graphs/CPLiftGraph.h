#pragma once
// The graphs of the plunger-lift analysis pages: the recorded traces of one analysis over a
// window of samples, pressures on the left in the current pressure unit, the acoustic signal
// to its own hidden scale beside them (or numbered on the left when it is alone), the time
// axis in the analysis' time unit, and an overlay of marker lines with their labels, a cursor
// on the selected marker and the annotations, which moves without rebuilding the curves. A
// click moves the selected marker (the analysis checks its range) and refreshes the page.
//
// A member defines its sample window, the markers it draws with their colours, which of them
// it edits and which the analysis has selected, and how a click is handed to the analysis.
#include "app/graphs/CBaseGraph.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAnnotation;
class CPLiftTestAnalysis;
class QCStaticData;
struct QCAxis;
struct QCObject;
struct QCPlot;

class CPLiftGraph : public CBaseGraph {
public:
    enum Trace { kTubing = 0, kCasing = 1, kAcoustic = 2 };

    CPLiftGraph(CPLiftTestAnalysis* analysis, double plotBottom);
    ~CPLiftGraph() override;

    // The page's refresh, called once a click has been handled.
    void SetOwnerPage(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    // The owning page's view window, in samples (the member decides how it draws it).
    void SetViewWindow(int start, int end)
    {
        m_nViewStart = start;
        m_nViewEnd = end;
    }

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    int OnGraphLButtonDown() override;
    // Markers shown or hidden by the window, the selection dashed with the cursor on it, the
    // annotation marks; nothing while no trace is drawn.
    void RefreshMarkers();

    // 1 up to 30,000 points, 3 above, 5 from 60,001, 8 from 100,001.
    static int ReductionFactor(int points);

    // What the last build drew (for the pages and tests).
    bool IsDrawn(Trace t) const { return m_series[t].plotted != nullptr; }
    const QCStaticData* GetPlotted(Trace t) const { return m_series[t].plotted.get(); }
    const QCPlot* GetPlot(Trace t) const { return m_series[t].plot; }
    int GetReduction() const { return m_nReduction; }
    double GetWindowStart() const { return m_dWindowStart; }
    double GetWindowEnd() const { return m_dWindowEnd; }
    double GetValueMin() const;
    double GetValueMax() const;
    QCAxis* GetValueAxis() const;
    QCAxis* GetPressureAxis() const { return m_pPressureAxis; }
    QCAxis* GetAcousticAxis() const { return m_pAcousticAxis; }
    QCAxis* GetTimeAxis() const { return m_pTimeAxis; }
    const std::vector<std::string>& GetTimeLabels() const { return m_labels; }
    // The line and label of the k-th marker the member draws.
    const QCObject* GetMarkerLine(size_t k) const { return k < m_markers.size() ? m_markers[k].line : nullptr; }
    const QCObject* GetMarkerLabel(size_t k) const { return k < m_markers.size() ? m_markers[k].label : nullptr; }
    const std::vector<QCObject*>& GetAnnotationMarks() const { return m_marks; }
    double GetCursorX() const { return m_dCursorX; }
    double GetCursorY() const { return m_dCursorY; }

    // A marker the member draws: its line and label colour (palette index) and, for a marker
    // the member edits, the analysis' selection value that names it (-1 for one only shown).
    struct MarkerSpec {
        const CAnnotation* marker = nullptr;
        int colour = 0;
        int selection = -1;
    };

protected:
    // The samples drawn: from start up to, not including, end.
    virtual void GetSampleWindow(int& start, int& end) const = 0;
    // The markers drawn, in order.
    virtual std::vector<MarkerSpec> GetShownMarkers() const = 0;
    // The analysis' selection among the editable markers; a value no marker of the member
    // carries leaves every line solid and the cursor where it was.
    virtual int GetSelection() const = 0;
    // The selected marker to the sample index (the analysis refuses what is outside its range).
    virtual void MoveSelectedMarker(int index) = 0;
    // Whether the trace is drawn (when recorded): the analysis' graph options.
    virtual bool ShowsTrace(Trace t) const;
    // The acoustic trace drawn last, in black: the analysis' foreground option.
    virtual bool AcousticInFront() const;
    // The sample indexes of the grey annotation marks: the analysis' annotations while it
    // shows them.
    virtual std::vector<int> MarkedAnnotations() const;
    // The samples of the record.
    int RecordLength() const;
    bool HasOwnerPage() const { return static_cast<bool>(m_refresh); }
    void NotifyOwner() const
    {
        if (m_refresh)
            m_refresh();
    }
    // The selection shows at once after a build (the cycle-limits graphs).
    virtual bool MovesMarkersWhenBuilt() const { return false; }

    int m_nViewStart = 0, m_nViewEnd = 0;

    CPLiftTestAnalysis* m_pAnalysis;  // not owned

private:
    struct Series {
        std::vector<double> x, y;
        std::unique_ptr<QCStaticData> full;
        std::unique_ptr<QCStaticData> plotted;
        QCPlot* plot = nullptr;
    };
    struct MarkerObjects {
        MarkerSpec spec;
        QCObject* line = nullptr;
        QCObject* label = nullptr;
    };
    void PrepareChannelData();
    void BuildPressureAxis(CExQCGraph* graph, bool acousticInFront);
    void BuildAcousticAxis(CExQCGraph* graph, bool acousticInFront);
    // The time axis' texts under its ticks from start to end (plifttimeaxis).
    void BuildTimeLabels(CExQCGraph* graph, double start, double end, double step);
    void ShowMarkersInWindow();
    void MoveMarkers();
    // Where a marker's label stands against its point above the plot (a placement code).
    // The labels' placements: over the top edge, or inside beside the line when crowded.
    void PlaceMarkerLabels();
    int LabelPlacement(double at) const;
    void DrawAnnotationMarks();
    bool AnyDrawn() const;

    Series m_series[3];
    std::vector<double> m_cursorX{0.0}, m_cursorY{0.0};
    std::unique_ptr<QCStaticData> m_pCursor;
    QCPlot* m_pCursorPlot = nullptr;
    double m_dCursorX = 0.0, m_dCursorY = 0.0;
    double m_dWindowStart = 0.0, m_dWindowEnd = 0.0;
    double m_dPressMin = 0.0, m_dPressMax = 1.0, m_dAcuMin = 0.0, m_dAcuMax = 1.0;
    QCAxis* m_pTimeAxis = nullptr;
    QCAxis* m_pPressureAxis = nullptr;
    QCAxis* m_pAcousticAxis = nullptr;
    std::vector<std::string> m_labels;
    std::vector<MarkerObjects> m_markers;
    std::vector<QCObject*> m_marks;
    int m_nReduction = 1;
    std::function<void()> m_refresh;
};
