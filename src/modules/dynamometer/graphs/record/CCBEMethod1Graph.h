#pragma once
// The counterbalance-effect record: load against time with the cursor the operator moves
// (the load under it is the counterbalance effect) and the buoyant rod weight lines.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CCBETestAnalysis;
struct QCObject;

class CCBEMethod1Graph : public CBaseGraph {
public:
    explicit CCBEMethod1Graph(CCBETestAnalysis* analysis);
    ~CCBEMethod1Graph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The cursor line goes to the analysis' cursor time; its ends in y stay.
    void MoveCursorLine();
    QCObject* GetCursorLine() const { return m_pCursor; }

private:
    CCBETestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
    QCObject* m_pCursor = nullptr; // the screen chart's
};
