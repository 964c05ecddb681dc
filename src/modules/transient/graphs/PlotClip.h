#pragma once
// Cuts a line drawn on a plot to the plot's box, on linear or logarithmic axes (the chart
// kit draws objects wherever their ends lie). False when nothing of it is inside, or when a
// logarithmic end is not above 0.
namespace plotclip {

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xa, double xb, double ya, double yb, bool xLog,
                 bool yLog);

} // namespace plotclip
