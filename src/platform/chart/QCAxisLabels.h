#pragma once
// The numeric tick labels of an axis. The graph owns them.
#include "platform/chart/QCAttributes.h"

struct QCAxis;
struct QCPlot;

struct QCAxisLabels {
    QCAxis* axis = nullptr;
    int decimals = -1;      // -1 lets the kit choose from the tick spacing
    int option = 1;         // 0 hides the labels
    double offset = 0.0;    // subtracted from the world value before it is shown
    QCPlot* linked = nullptr;
    QCTextAttributes text;
};
