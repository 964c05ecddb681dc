/*
 * Plots the filtered acceleration as one curve, pairing each value with its sample number as x; a
 * null analysis or an empty array gives false, with only the titles and scale set.
 */
#include "modules/dynamometer/graphs/record/CFilteredAccelDataGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

bool CFilteredAccelDataGraph::Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle,
                                     std::string& yTitle, double& xPerSample)
{
    xTitle.clear();
    yTitle = "Filtered Acceleration";
    xPerSample = 1.0;
    if (!m_pAnalysis || m_pAnalysis->GetFilteredAcceleration().empty())
        return false;
    y = m_pAnalysis->GetFilteredAcceleration();
    x.resize(y.size());
    for (size_t i = 0; i < y.size(); ++i)
        x[i] = static_cast<double>(i);
    return true;
}
