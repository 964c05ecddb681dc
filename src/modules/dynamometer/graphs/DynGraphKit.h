#pragma once
// What the dynamometer graphs share: the data sets a graph plots on each of its pages (the
// screen page and a print copy each own theirs, freed when that page goes), and the common
// steps of a build (axis text and the report font in a print copy, a series colour that turns
// black in print, a reference line across the plot with its text).
#include "app/graphs/CBaseGraph.h"
#include "platform/chart/QCStaticData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CDynTestAnalysis;
class CExQCGraph;
class CStrokeAnalysis;
struct QCAxis;
struct QCObject;

namespace dyngraph {

// The owned data sets of a graph, one list per page mode.
class DataSets {
public:
    // A set over copies of the arrays, owned for the page of the chart's mode and listed with
    // the graph (for Copy Data).
    QCStaticData* Make(CBaseGraph& graph, const CExQCGraph* chart, std::vector<double> x, std::vector<double> y);
    // Forgets and frees the sets of the page of that mode.
    void Free(CBaseGraph& graph, int mode);
    size_t Count(int mode) const { return m_pages[Slot(mode)].size(); }

private:
    struct Owned {
        std::vector<double> x, y;
        std::unique_ptr<QCStaticData> set;
    };
    static size_t Slot(int mode) { return mode == kGraphPagePrint ? 1 : 0; }
    std::array<std::vector<std::unique_ptr<Owned>>, 2> m_pages;
};

// Black in a print copy, the colour on screen.
int ScreenColour(const CExQCGraph* chart, int colour);
// The graph's axis text and a thin black pen; in a print copy then "Arial" at the print size.
void ApplyAxisText(CBaseGraph& graph, CExQCGraph* chart);
// The axes of a card.
struct CardAxes {
    QCAxis* x = nullptr;
    QCAxis* y = nullptr;
};
// A card on the range: the plot scaled to it, the axes crossing at its low corner with their
// labels and axis text, and the card drawn in the series colour.
CardAxes PlotCard(CBaseGraph& graph, CExQCGraph* chart, QCStaticData* card, double xmin, double ymin, double xmax,
                  double ymax, double ystep);
// The least and greatest of the values; false when there are none.
bool Range(const std::vector<double>& values, double& low, double& high);
// A line across the x range at y with its text anchored at the left (left-bottom) or right
// (right-bottom) end; nothing when y is missing. The text gives way (goes below its line) where
// it would meet a bar, the plot's top edge or a text drawn before it. Returns the line.
QCObject* LineAcross(CExQCGraph* chart, QCAxis* x, QCAxis* y, double xmin, double xmax, double at,
                     const std::string& text, bool textRight);

// The rod-stretch line of a surface card, when the analysis shows the stretch on it: from the
// zero position at the intercept of the combined stretch constant Kr through the stroke's mean
// load and position before its peak, up to the top of the plot (ymax, klbf), labelled "Kr &
// Kt" (tubing stretch counted) or "Kr". Nothing without a Kr above 0.
void RodStretchLine(CExQCGraph* chart, QCAxis* x, QCAxis* y, CDynTestAnalysis& analysis,
                    const CStrokeAnalysis& stroke, double ymax);
// The stroke's turning points under a plot over one stroke's samples: "BOTTOM" at both ends
// and "TOP" in the middle, with a bar above the plot over each half's middle.
void StrokeLandmarks(CExQCGraph* chart, QCAxis* x, QCAxis* y, double xmin, double xmax, double ymin, double ymax);

} // namespace dyngraph
