#pragma once
// The tick labels of an axis: numbers, or times of a time axis (world values in seconds). The
// graph owns them.
#include "platform/chart/QCAttributes.h"
#include "platform/chart/QCTicks.h"

#include <QRectF>

#include <string>
#include <utility>
#include <vector>

struct QCAxis;
struct QCPlot;

struct QCAxisLabels {
    QCAxis* axis = nullptr;
    int decimals = -1;      // -1 lets the kit choose from the tick spacing
    int option = 1;         // 0 hides the labels
    double offset = 0.0;    // subtracted from the world value before it is shown
    QCLabelFormat format = QCLabelFormat::Numeric;
    QCLogLabels logLabels = QCLogLabels::Decades; // on a logarithmic axis
    double clockBase = 0.0; // clock labels: the time (seconds since 1970) at world value 0
    QCPlot* linked = nullptr;
    QCTextAttributes text;
    // Texts the caller gives at world values of the axis, in place of the ticks' own: shown
    // (those inside the scale) and given room as the kit's own are.
    std::vector<std::pair<double, std::string>> given;
    mutable std::vector<QRectF> drawn; // where the labels went last (a picture or a windowless copy)
};
