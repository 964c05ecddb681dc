#pragma once
// The whole of one plunger-lift channel so far (at least one snapshot interval wide), on the
// top of a channel page: seconds against clock labels from the test's start, long records
// reduced, pressures in the current pressure unit, the annotations as grey lines.
#include "app/graphs/CStaticGraph.h"

#include <vector>

class CPLiftTestAnalysis;
struct QCObject;

class CPLiftContinuousGraph : public CStaticGraph {
public:
    // pressure: the samples are psig and are shown in the display unit.
    CPLiftContinuousGraph(CPLiftTestAnalysis* analysis, bool pressure);
    ~CPLiftContinuousGraph() override;

    // The channel's samples (not copied; they must outlive the next build) and their count.
    void SetSamples(const float* samples, int count);
    void AllocateData(int mode) override;
    void LoadData(int mode) { AllocateData(mode); }
    void BuildGraph(CExQCGraph* graph) override;
    void FreeData(int mode) override;
    CTime GetStartTime() const override;
    // Deletes the marks drawn last and draws every annotation inside the x range.
    void RedrawMarks();
    const std::vector<QCObject*>& GetMarks() const { return m_marks; }
    const std::string& GetUnitText() const { return m_strUnit; }

protected:
    // The first sample shown and how many (the snapshot shows only the last interval).
    virtual void Window(int& first, int& len) const;
    virtual double TickDivisions() const { return 10.0; }

    CPLiftTestAnalysis* m_pAnalysis;
    bool m_bPressure;
    const float* m_pSamples = nullptr;
    int m_nSamples = 0;
    std::string m_strUnit = "PSIG";
    std::vector<QCObject*> m_marks;
};
