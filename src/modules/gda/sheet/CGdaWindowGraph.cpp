/*
 * Turns the visible part of a channel into chart data with time in seconds and draws titled axes
 * fitted to it. WindowData copies the window's samples into the caller's vectors and builds the
 * data from them; DrawTimeAxes takes its limits from such data and returns them with the axis
 * handles. Empty input ends in WindowData with null, which callers must check before drawing.
 */
#include "modules/gda/sheet/CGdaWindowGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "modules/gda/sheet/CGdaRecordWindow.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

std::unique_ptr<QCStaticData> CGdaWindowGraph::WindowData(const CChannel& channel, bool engineering,
                                                          const CGdaRecordWindow& window, std::vector<double>& x,
                                                          std::vector<double>& y)
{
    x.clear();
    y.clear();
    // The same choice picks buffer and count, so the index limit belongs to the buffer being read.
    const bool eng = engineering && channel.IsUseEngUnits();
    const auto* source = static_cast<const double*>(eng ? channel.GetEngineeringBuffer() : channel.GetSignalBuffer());
    const int available = eng ? channel.GetEngineeringCount() : channel.GetSignalCount();
    // With 1000 samples, start 900 and length 300, only 100 samples are taken.
    const int start = std::max(0, window.GetStart());
    // Never past the samples the buffer holds.
    const int count = std::min(window.GetLength(), available - start);
    const double rate = channel.GetSampleRate();
    // A start at or past the last sample makes count zero or negative and ends here, with x and y
    // left empty.
    if (!source || count <= 0 || !(rate > 0.0))
        return nullptr;
    x.resize(static_cast<size_t>(count));
    y.resize(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
        // Time runs from the start of the record, not of the window: start 500 at 100 samples a
        // second gives 5.0 first.
        x[static_cast<size_t>(j)] = (start + j) / rate;
        y[static_cast<size_t>(j)] = source[start + j];
    }
    return std::make_unique<QCStaticData>(x.data(), y.data(), count);
}

std::string CGdaWindowGraph::ChannelTitle(const CChannel& channel, const std::string& units)
{
    if (!channel.GetName().empty())
        return "Channel [" + std::to_string(channel.GetId()) + "]: " + channel.GetName() + " (" + units + ")";
    return channel.GetLabel() + " (" + units + ")";
}

// A constant trace at 3 gets the range 2.5 to 3.5, so the axis has a height to scale by.
void CGdaWindowGraph::OpenFlatRange(double& min, double& max)
{
    if (!(max > min)) {
        min -= 0.5;
        max += 0.5;
    }
}

CGdaWindowGraph::TimeAxes CGdaWindowGraph::DrawTimeAxes(CExQCGraph* graph, const QCStaticData& data,
                                                        const std::string& xTitle, const std::string& yTitle)
{
    TimeAxes axes;
    double xstep = 0, ystep = 0;
    data.GetXRange(axes.xmin, axes.xmax);
    data.GetYRange(axes.ymin, axes.ymax);
    // A single sample has no width in time; it gets one second to its right, so the axis still
    // begins at the sample.
    if (!(axes.xmax > axes.xmin))
        axes.xmax = axes.xmin + 1.0;
    OpenFlatRange(axes.ymin, axes.ymax);
    NiceRange(axes.xmin, axes.xmax, xstep, 4, 8);
    NiceRange(axes.ymin, axes.ymax, ystep, 4, 8);
    SetRange(axes.xmin, axes.xmax, axes.ymin, axes.ymax);
    graph->SetTextAttributes(0, "Arial", 9, 0);
    // The plot area takes the limits as NiceRange leaves them, and the axes cross at their lower
    // left corner.
    graph->ScalePlotArea(axes.xmin, axes.ymin, axes.xmax, axes.ymax);
    graph->SetAxesIntercepts(axes.xmin, axes.ymin);
    graph->SetLineAttributes(0, 1, 0);
    axes.x = graph->LinearAxis(xstep, 1, 0);
    graph->AxisLabels(axes.x, 0, 0, -1, 0, nullptr);
    graph->AxisTitle(axes.x, 0, xTitle);
    axes.y = graph->LinearAxis(ystep, 1, 1);
    graph->AxisLabels(axes.y, 1, 0, -1, 0, nullptr);
    graph->AxisTitle(axes.y, 1, yTitle);
    return axes;
}
