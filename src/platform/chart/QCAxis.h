#pragma once
// An axis of a graph window, the handle the axis operations take. The graph owns it.
#include "platform/chart/QCAttributes.h"
#include "platform/chart/QCTicks.h"

#include <string>
#include <vector>

struct QCScale;

struct QCAxis {
    int direction = 0;      // 0 x, 1 y
    QCScale* scale = nullptr; // the scale the axis measures (current when it was made)
    double tick = 1.0;      // spacing of the major ticks in world units; 0 or less lets the kit choose
    int tickOption = 1;     // 0 tick marks outside the plot area, 1 inside, 2 and up across the axis
    int minorTicks = 0;     // minor ticks between two major ones (a logarithmic axis has 2 to 9)
    bool scrolling = false; // a time axis that follows the newest real-time value
    double position = 0.0;  // where it crosses the other axis (world units of that axis)
    int option = 1;         // 0 hides the axis, its labels and its title
    int side = 0;           // 0 by its crossing point; 1 labels and title left of (below) the axis, 2 right of (above) it
    QCLineAttributes line;
    std::string title;
    QCTextAttributes titleText;
    bool grid = false;
    QCLineAttributes gridLine;

    // Whether the ticks count from the start of the axis (a spacing the graph gave for its own
    // range) rather than lie on the multiples of the spacing.
    bool FromStart() const { return tick > 0.0 && !scrolling; }
    // The linear ticks over lo..hi with the spacing step, as the axis places them.
    std::vector<double> LinearTicks(double lo, double hi, double step) const
    {
        return QCTicks::Linear(lo, hi, step, FromStart());
    }
};
