#pragma once
// A graph window with the real-time parts of the kit: a scrolling time axis and its labels,
// line plots of dynamic data sets, appends that draw at once, and the operations that move
// the y axis when the data leave it.
#include "platform/chart/QCGraphWnd.h"

class QCDynData;

class QCRTGraphWnd : public QCGraphWnd {
public:
    // The x axis of a strip chart: major ticks every `tick` seconds with `minor` ticks between
    // them, following the newest value once it passes the scale's x maximum.
    QCAxis* TimeAxis(double tick, int minor);
    QCAxisLabels* TimeLabels(QCAxis* axis);

    // A line of the dynamic data set, one value every xStep, in the current line attributes.
    // The parameter is kept with the plot for the program to read back; kind 1 is a line.
    QCPlot* RTLinePlot(QCDynData* data, double xStep, double parameter, int kind);
    QCPlot* RTLinePlot(QCDynData* data, double xStep, int kind);

    void LinkLabelsToPlot(QCAxisLabels* labels, QCPlot* plot);
    // The plot starts again at x = 0 with the next value appended.
    void ResetPlot(QCPlot* plot);
    // The labels count from this value again.
    void ResetLabels(QCAxisLabels* labels, double value);

    // Appends the values to the set and repaints; safe from any thread.
    void Append(QCDynData* data, const double* values, int32_t count);
    void ClearData(QCDynData* data);
    // Min and max of the set; false when it is empty.
    bool GetDataRange(const QCDynData* data, bool whole, double& min, double& max) const;

    // The y scale becomes [min, max] with the axis ticks every step.
    void RescaleYAxis(QCAxis* axis, double min, double max, double step);
    // The x axis crosses the y axis at this y value.
    void MoveXAxis(QCAxis* axis, double position);
    void RedrawAxis(QCAxis* axis);
};
