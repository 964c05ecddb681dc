#pragma once
// The record of the polished-rod position worked out for each stroke, in place along the record, against time with the stroke boundaries.
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"

class CPositionDataGraph : public CAnnoStrokesGraph {
public:
    explicit CPositionDataGraph(CDynTestAnalysis* analysis) : CAnnoStrokesGraph(analysis, nullptr) {}

protected:
    bool Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                double& xPerSample) override;
};
