/*
 * Supplies the position curve by having strokerecord::Spread lay each stroke's positions from its
 * first sample on, with zeros where no stroke writes.
 */
#include "modules/dynamometer/graphs/record/CPositionDataGraph.h"

#include "modules/dynamometer/graphs/record/StrokeRecord.h"

bool CPositionDataGraph::Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                        double& xPerSample)
{
    xTitle.clear();
    yTitle = "Position (in)";
    xPerSample = 1.0;
    return strokerecord::Spread(m_pAnalysis, [](const CStrokeAnalysis& s) -> const std::vector<double>& {
        return s.GetPosition();
    }, x, y);
}
