#pragma once
// The casing-pressure offset worksheet's graph: the uncorrected and the corrected casing
// pressures against minutes since the test start, and the Y1 and Y2 marker lines with their
// labels, moved in place as the markers step.
#include "app/graphs/CBaseGraph.h"

#include <memory>
#include <vector>

class QCStaticData;

class QCObject;

class CCsgPresOffsetCorrectionGraph : public CBaseGraph {
public:
    CCsgPresOffsetCorrectionGraph();
    ~CCsgPresOffsetCorrectionGraph() override;

    // The series drawn (minutes, uncorrected, corrected), copied.
    void SetData(const std::vector<double>& minutes, const std::vector<double>& uncorrected,
                 const std::vector<double>& corrected);
    // The x range shown; both negative: the data's, from 0.
    void SetXRange(double lower, double upper)
    {
        m_dXLower = lower;
        m_dXUpper = upper;
    }
    void SetMarkers(double y1Minutes, double y2Minutes)
    {
        m_dY1 = y1Minutes;
        m_dY2 = y2Minutes;
    }
    void MoveY1Marker(double minutes);
    void MoveY2Marker(double minutes);

    void FreeData(int) override {}
    void BuildGraph(CExQCGraph* chart) override;

    int GetXDivisions() const { return m_nXDivisions; }
    double GetXStep() const { return m_dXStep; }
    double GetXLower() const { return m_dXMin; }
    double GetXUpper() const { return m_dXMax; }
    QCObject* GetY1Line() const { return m_pY1Line; }
    QCObject* GetY2Line() const { return m_pY2Line; }

private:
    void MoveMarker(QCObject* line, QCObject* label, double minutes);

    std::vector<double> m_T, m_U, m_P;
    double m_dXLower = -1.0, m_dXUpper = -1.0;
    double m_dXMin = 0.0, m_dXMax = 0.0, m_dYMin = 0.0, m_dYMax = 0.0;
    int m_nXDivisions = 0;
    double m_dXStep = 0.0;
    double m_dY1 = 0.0, m_dY2 = 0.0;
    QCObject* m_pY1Line = nullptr;
    QCObject* m_pY1Label = nullptr;
    QCObject* m_pY2Line = nullptr;
    QCObject* m_pY2Label = nullptr;
    std::vector<std::unique_ptr<QCStaticData>> m_sets;
};
