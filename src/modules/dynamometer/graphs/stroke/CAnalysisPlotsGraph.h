#pragma once
// Any one or two quantities of the current stroke against a chosen horizontal quantity, the
// second on the first one's scale when their units allow and the analysis asks for it, with
// a cursor (the analysis' plot cursor) marked on both curves.
#include "app/graphs/CBaseGraph.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

#include <vector>

class CChannel;
class CDynTestAnalysis;
struct QCObject;

class CAnalysisPlotsGraph : public CBaseGraph {
public:
    // The "LOAD" channel is kept for the print; the graph draws from the analysis.
    CAnalysisPlotsGraph(CDynTestAnalysis* analysis, CChannel* load);
    ~CAnalysisPlotsGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The cursor line and markers go to the analysis' plot cursor.
    void MoveCursorLine();

    bool HasFirst() const { return m_bFirst; }
    bool HasSecond() const { return m_bSecond; }
    bool SharesScale() const { return m_bShared; }
    // The values at the cursor: horizontal, first and second channel (missing without them).
    double GetCursorX() const { return m_dCursorX; }
    double GetCursorFirst() const { return m_dCursorFirst; }
    double GetCursorSecond() const { return m_dCursorSecond; }
    int GetHorizontalId() const { return m_nHorizontal; }
    // The drawn arrays' values at a sample (missing outside them): 0 horizontal, 1 first, 2 second.
    double ValueAt(int which, int index) const;

private:
    void BuildDataSets(CExQCGraph* chart);
    double At(const std::vector<double>& v, int i) const;

    CDynTestAnalysis* m_pAnalysis; // not owned
    CChannel* m_pLoad;             // not owned
    dyngraph::DataSets m_sets;
    std::vector<double> m_x, m_first, m_second;
    QCStaticData* m_pFirstSet = nullptr;
    QCStaticData* m_pSecondSet = nullptr;
    QCObject* m_pCursor = nullptr;   // the screen chart's
    QCObject* m_pMarker1 = nullptr;
    QCObject* m_pMarker2 = nullptr;
    bool m_bFirst = false, m_bSecond = false, m_bShared = false;
    int m_nHorizontal = 0, m_nIds[2] = {0, 0};
    double m_dCursorX = kMissingValue, m_dCursorFirst = kMissingValue, m_dCursorSecond = kMissingValue;
};
