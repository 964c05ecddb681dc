#pragma once
// Positions that the analysis pages move in steps (window fractions, slope-line positions)
// stay on their step grid: a move that lands within a millionth of a step of a grid point
// lands on it exactly, so ten steps of 0.1 are 1 and the limits 0 and 1 are reached, not
// missed by a rounding error. A position set off the grid (from the graph) moves by whole
// steps and stays off it.
namespace stepgrid {

double Step(double position, double delta, double step);

} // namespace stepgrid
