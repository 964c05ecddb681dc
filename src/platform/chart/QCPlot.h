#pragma once
// A plot of a data set in a graph window, the handle the plot operations return. The graph
// owns the plot, never its data set.
#include "platform/chart/QCAttributes.h"

#include <cstdint>

class QCStaticData;
class QCDynData;
struct QCScale;

struct QCPlot {
    enum class Kind { Line, Markers, Sticks, RealTime };
    Kind kind = Kind::Line;
    QCScale* scale = nullptr; // the scale the plot is drawn on (current when it was made)
    QCStaticData* data = nullptr;
    QCDynData* dyn = nullptr;
    QCLineAttributes line;
    int marker = 0;        // 0 none, 1 square, 2 circle, 3 cross, 4 triangle, 5 diamond, 6 plus
    int markerSize = 4;    // pixels
    int markerColour = 0;
    bool markerFilled = true;
    bool connect = true;   // a marker plot also joins its points
    bool visible = true;
    double xStep = 1.0;    // real time: x distance of two values
    double parameter = 0.0;
    int64_t origin = 0;    // real time: sequence number drawn at x = 0
};
