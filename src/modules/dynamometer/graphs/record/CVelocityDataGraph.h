#pragma once
// The record of the polished-rod velocity of each stroke, in place along the record, against time with the stroke boundaries.
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"

class CVelocityDataGraph : public CAnnoStrokesGraph {
public:
    explicit CVelocityDataGraph(CDynTestAnalysis* analysis) : CAnnoStrokesGraph(analysis, nullptr) {}

protected:
    bool Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                double& xPerSample) override;
};
