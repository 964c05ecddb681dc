#pragma once
// The acoustic trace of the selected tracking shot from its shot start on, with the liquid
// level of that shot and of the shot before it as vertical lines.
#include "app/graphs/CBaseGraph.h"

#include <map>
#include <memory>
#include <vector>

class CLLTTestAnalysis;
class CQFTestAnalysis;

class CLLTGraphShotTrace : public CBaseGraph {
public:
    explicit CLLTGraphShotTrace(CLLTTestAnalysis* analysis);
    ~CLLTGraphShotTrace() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The kick times drawn after the last build: the selected shot's, then the one before it
    // (when that shot had an analysis).
    const std::vector<double>& GetKickLines() const { return m_kicks; }

private:
    struct OwnedSet;
    CLLTTestAnalysis* m_pAnalysis;
    std::map<int, std::vector<std::unique_ptr<OwnedSet>>> m_sets;
    std::vector<double> m_kicks;
};
