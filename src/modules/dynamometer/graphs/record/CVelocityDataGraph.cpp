/*
 * Supplies the velocity curve by having strokerecord::Spread lay each stroke's velocities from its
 * first sample on, with zeros where no stroke writes.
 */
#include "modules/dynamometer/graphs/record/CVelocityDataGraph.h"

#include "modules/dynamometer/graphs/record/StrokeRecord.h"

bool CVelocityDataGraph::Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                        double& xPerSample)
{
    xTitle.clear();
    yTitle = "Velocity (in/sec)";
    xPerSample = 1.0;
    return strokerecord::Spread(m_pAnalysis, [](const CStrokeAnalysis& s) -> const std::vector<double>& {
        return s.GetVelocity();
    }, x, y);
}
