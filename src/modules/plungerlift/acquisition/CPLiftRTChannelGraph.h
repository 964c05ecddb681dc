#pragma once
// The real-time strip of one plunger-lift channel (lower right of a channel page): the samples
// of every data step since the last snapshot, pressures in the current pressure unit, the
// annotations as grey lines at their place since the snapshot.
#include "app/graphs/CRTBaseChannelGraph.h"

#include <vector>

class CPLiftTestAnalysis;
struct QCObject;

class CPLiftRTChannelGraph : public CRTBaseChannelGraph {
public:
    CPLiftRTChannelGraph(CPLiftTestAnalysis* analysis, bool pressure);
    ~CPLiftRTChannelGraph() override;

    void BuildGraph(CExQCGraph* graph) override;
    // Keeps the values as stored (psig or volts), converts a pressure block in the caller's
    // array to the display unit and draws it; the marks follow a redraw.
    int AddData(const double* values, int32_t count) override;
    int AddData(double* values, int32_t count);
    int Rescale() override;
    void ResetData() override;
    void RequestRescale() { SetRescaleOnNextAdd(1); }
    // After a change of the pressure unit: every value again, converted once.
    void Reconvert();
    void RedrawMarks();
    const std::vector<double>& GetHistory() const { return m_history; }
    const std::vector<QCObject*>& GetMarks() const { return m_marks; }

private:
    std::vector<QCObject*> m_marks;
    std::vector<double> m_history;
    std::vector<double> m_block;
    CPLiftTestAnalysis* m_pAnalysis;
    bool m_bPressure;
};
