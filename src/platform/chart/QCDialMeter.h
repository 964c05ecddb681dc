#pragma once
// The dial-meter indicator of a graph window: a scale arc over a range with major ticks every
// step (labelled) and minor ticks between them, and a needle showing the newest value of a
// dynamic data set. The graph owns it, never the data set.
#include "platform/chart/QCAttributes.h"

class QCDynData;

struct QCDialMeter {
    QCDynData* data = nullptr;
    double min = 0.0, max = 1.0, step = 0.1;
    int flag = 1;             // 0 draws the dial without its needle
    double cx = 0.5, cy = 0.5; // the hub, in fractions of the window
    double radius = 0.7;      // of half the window's smaller side
    int startAngle = 200;     // degrees, counter-clockwise from three o'clock: the minimum
    int endAngle = 450;       // the maximum lies (end - start) degrees clockwise of the minimum
    int minorTicks = 4;       // between two major ticks
    double hub = 0.15;        // the hub's radius, in fractions of the dial radius
    QCTextAttributes text;
    QCLineAttributes line;
    bool visible = true;
};
