#pragma once
// The time labels of the plunger-lift graphs whose x axis counts samples: one text under every
// tick, the sample's time in the analysis' unit (time of day for the clock unit).
#include <string>
#include <vector>

class CExQCGraph;
class CPLiftTestAnalysis;
struct QCAxis;

namespace plifttimeaxis {

// The texts of the ticks from xmin to xmax by step (at most 1000), kept in labels, and
// drawn at y under the x axis.
void AddTimeLabels(CExQCGraph* graph, const CPLiftTestAnalysis& analysis, const QCAxis* xAxis, const QCAxis* yAxis,
                   double xmin, double xmax, double step, double y, std::vector<std::string>& labels);

// "H:M:S", "Hours", "Mins", "Secs", "Points", "Clock" (units 0 to 5); empty outside.
std::string UnitName(int unit);

} // namespace plifttimeaxis
