#pragma once
// The base of the power graphs: the power analysis drawn (held, never owned), the stroke's
// power and current (or torque) as data sets over the stroke abscissa 0 .. N-1, and the
// legend of short lines and labels above the plot the three graphs draw alike.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

#include <string>

class CPwrTestAnalysis;
struct QCAxisLabels;

class CPwrGraph : public CBaseGraph {
public:
    ~CPwrGraph() override;
    void FreeData(int mode) override;
    CPwrTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

    // The scale of the last build.
    struct Scale {
        double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0, ystep = 1.0;
    };
    const Scale& GetScale() const { return m_scale; }

protected:
    CPwrGraph(CPwrTestAnalysis* analysis, double left, double top, double right, double bottom);

    // The power samples and, when the analysis has them, the current samples; none when the
    // analysis has no stroke samples.
    void PowerAndCurrentSets(CExQCGraph* chart, QCStaticData*& power, QCStaticData*& current);
    // The start of a power/current build: false (nothing to draw) without a chart, an
    // analysis or power samples; else the sets are made and the axes drawn over both.
    bool BeginPowerAndCurrent(CExQCGraph* chart, QCStaticData*& power, QCStaticData*& current);
    // Both sets' range (the first's alone without the second), widened to 4 to 8 steps (a step
    // more where a curve would touch the plot's top or bottom); the plot scaled, the axes drawn
    // and labelled.
    void DrawAxes(CExQCGraph* chart, QCStaticData* first, QCStaticData* second, bool nice);
    // A legend entry: a short line of the colour and style from x at 0.96 (or the factor) of
    // the height, its label after a gap.
    void LegendEntry(CExQCGraph* chart, double x, double length, double height, double lineFactor, double gap,
                     int style, int colour, const std::string& label);

    CPwrTestAnalysis* m_pAnalysis;  // not owned
    dyngraph::DataSets m_sets;
    QCAxis* m_pX = nullptr;
    QCAxis* m_pY = nullptr;
    QCAxisLabels* m_pXLabels = nullptr; // the x axis' tick labels, of the graph built last
    Scale m_scale;
};
