#pragma once
// The text and line attributes the charting kit applies to what is drawn next.
#include <string>

struct QCTextAttributes {
    int colour = 0;
    std::string face = "Arial";
    int size = 8;  // points
    int style = 0; // 1 bold, 2 italic, 4 underline
};

struct QCLineAttributes {
    int style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot
    int width = 1; // 0 is the thinnest line the device draws
    int colour = 0;
    bool keepInPrint = false; // a print copy draws it in its colour, not black
};
