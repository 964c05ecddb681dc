#pragma once
// An axis of a graph window, the handle the axis operations take. The graph owns it.
#include "platform/chart/QCAttributes.h"

#include <string>

struct QCAxis {
    int direction = 0;      // 0 x, 1 y
    double tick = 1.0;      // spacing of the major ticks in world units
    int tickOption = 1;     // 0 tick marks outside the plot area, 1 inside, 2 and up across the axis
    int minorTicks = 0;     // minor ticks between two major ones
    bool scrolling = false; // a time axis that follows the newest real-time value
    double position = 0.0;  // where it crosses the other axis (world units of that axis)
    int option = 1;         // 0 hides the axis
    QCLineAttributes line;
    std::string title;
    QCTextAttributes titleText;
    bool grid = false;
    QCLineAttributes gridLine;
};
