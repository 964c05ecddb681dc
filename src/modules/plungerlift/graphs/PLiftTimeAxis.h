#pragma once
// The time labels of the plunger-lift graphs whose x axis counts samples: one text under every
// tick, the sample's time in the analysis' unit (time of day for the clock unit), given to
// the axis so that its title goes below them.
#include <string>
#include <vector>

class CExQCGraph;
class CPLiftTestAnalysis;
struct QCAxis;

namespace plifttimeaxis {

// The texts of the ticks at the multiples of step from xmin to xmax (at most 1000), kept in
// labels and shown as the x axis' labels, whose ticks then lie on those multiples too. Hours,
// minutes and seconds show the decimals the step needs; the other units their time texts.
void AddTimeLabels(CExQCGraph* graph, const CPLiftTestAnalysis& analysis, QCAxis* xAxis, double xmin, double xmax,
                   double step, std::vector<std::string>& labels);

// A tick step, in samples, over a window of span samples that is round in the analysis'
// time unit: 1, 2 or 5 times a power of ten points, seconds, minutes or hours (4 to 8 steps),
// or whole seconds, minutes and hours for the clock and h:m:s units. The labels under the
// ticks then read 0.5, 1.0, 1.5 minutes rather than 0.556, 1.111.
double TimeStep(const CPLiftTestAnalysis& analysis, double span);

// "H:M:S", "Hours", "Mins", "Secs", "Points", "Clock" (units 0 to 5); empty outside.
std::string UnitName(int unit);

} // namespace plifttimeaxis
