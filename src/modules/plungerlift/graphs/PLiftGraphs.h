#pragma once
// What the plunger-lift graphs share: the reduction of long records, the pressure display
// unit, the series of a stretch of a channel and the vertical marks of the annotations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CExQCGraph;
class CPLiftTestAnalysis;
struct QCAxis;
struct QCObject;

namespace pliftgraphs {

// The grey of the annotation marks (115, 115, 115).
constexpr int kMarkGrey = 115 + 115 * 256 + 115 * 65536;
constexpr int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

// One point in 1 (up to 30,000 points), 3, 5, 8 or 12 (from 200,001).
int ReductionFactor(int points);

// The current unit of "PRESSURE_G_A" ("PSIG" when the catalogue has none) and a stored psig
// value in it.
std::string PressureUnit();
double ToPressureUnit(double psig, const std::string& unit);

// len points of samples[first ...]: x in seconds (index / rate) or in samples, y the sample
// (0 past the samples the channel has), pressures converted to the display unit.
void FillSeries(const float* samples, int count, int first, int len, double rate, bool seconds, bool pressure,
                std::vector<double>& x, std::vector<double>& y);

// A vertical line in the mark grey at x(index) of every annotation whose x lies within
// [xmin, xmax], from ytop to ybottom; the lines made.
std::vector<QCObject*> MarkAnnotations(CExQCGraph* graph, const QCAxis* xAxis, const QCAxis* yAxis,
                                       const CPLiftTestAnalysis* analysis, const std::function<double(int)>& x,
                                       double xmin, double xmax, double ytop, double ybottom);

} // namespace pliftgraphs
