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

// The texts of the ticks from xmin to xmax by step (at most 1000): the analysis' time of each
// tick's sample, kept in labels and shown as the x axis' labels.
void AddTimeLabels(CExQCGraph* graph, const CPLiftTestAnalysis& analysis, QCAxis* xAxis, double xmin, double xmax,
                   double step, std::vector<std::string>& labels);

// "H:M:S", "Hours", "Mins", "Secs", "Points", "Clock" (units 0 to 5); empty outside.
std::string UnitName(int unit);

} // namespace plifttimeaxis
