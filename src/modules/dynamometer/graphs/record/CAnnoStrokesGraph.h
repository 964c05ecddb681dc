#pragma once
// A whole record against time with the analysis' stroke boundaries marked on it: one of the
// test's channels (its engineering values or its raw signal), or, in the subclasses, what the
// analysis derived from the acceleration (position, velocity, filtered acceleration).
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

#include <string>
#include <vector>

class CChannel;
class CDynTestAnalysis;

class CAnnoStrokesGraph : public CBaseGraph {
public:
    // Stroke boundaries are marked only up to this many (a record of more is left unmarked).
    static constexpr int kMaxMarks = 25;
    // Inches per second squared in one g.
    static constexpr double kInPerSec2PerG = 386.08858;

    CAnnoStrokesGraph(CDynTestAnalysis* analysis, CChannel* channel);
    ~CAnnoStrokesGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // Draw the channel's engineering values rather than its signal.
    int m_bEngineeringUnits = 0;
    // Draw a dotted line at zero when the data go below it.
    int m_bZeroLine = 0;

    CChannel* GetChannel() const { return m_pChannel; }

protected:
    // The series to draw (x, values) and its axis titles; false without data. xPerSample is
    // how far x moves for one sample of the record (the stroke marks are placed by it).
    virtual bool Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                        double& xPerSample);
    // Sample rate of the record the boundaries count in.
    double Rate() const;

    CDynTestAnalysis* m_pAnalysis; // not owned
    CChannel* m_pChannel;          // not owned, may be null

private:
    dyngraph::DataSets m_sets;
};
