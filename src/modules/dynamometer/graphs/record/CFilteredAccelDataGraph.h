#pragma once
// The record of the filtered acceleration the strokes were located in, against time with the stroke boundaries.
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"

class CFilteredAccelDataGraph : public CAnnoStrokesGraph {
public:
    explicit CFilteredAccelDataGraph(CDynTestAnalysis* analysis) : CAnnoStrokesGraph(analysis, nullptr) {}

protected:
    bool Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                double& xPerSample) override;
};
