#pragma once
// Every shown channel of a plunger-lift record over a window of samples ("Raw Data"):
// pressures on the left axis in the current pressure unit, the acoustic signal on the right,
// the time axis in the analysis' time unit, long windows reduced, the annotations as grey
// lines. The trace in front follows the analysis' foreground choice.
#include "app/graphs/CBaseGraph.h"

#include <memory>
#include <string>
#include <vector>

class CPLiftTestAnalysis;
class QCStaticData;
struct QCObject;
struct QCPlot;

class CAllChannelsGraph : public CBaseGraph {
public:
    enum Trace { kTubing = 0, kCasing = 1, kAcoustic = 2 };

    explicit CAllChannelsGraph(CPLiftTestAnalysis* analysis);
    ~CAllChannelsGraph() override;

    void SetWindow(int start) { m_nStart = start; }
    void SetWindowWidth(int width) { m_nWidth = width; }
    int GetWindowStart() const { return m_nStart; }
    int GetWindowWidth() const { return m_nWidth; }
    void BuildGraph(CExQCGraph* graph) override;
    void FreeData(int mode) override;
    // The annotation lines over the shown range (run after every creation and after the
    // annotation dialog).
    void ScaleAxes();

    // What the last build drew (for the pages and tests).
    bool IsDrawn(Trace t) const { return m_series[t].plotted != nullptr; }
    const QCStaticData* GetPlotted(Trace t) const { return m_series[t].plotted.get(); }
    int GetReduction() const { return m_nReduction; }
    void GetXRange(double& lo, double& hi) const { lo = m_dXMin; hi = m_dXMax; }
    void GetPressureRange(double& lo, double& hi) const { lo = m_dPressMin; hi = m_dPressMax; }
    void GetAcousticRange(double& lo, double& hi) const { lo = m_dAcuMin; hi = m_dAcuMax; }
    const std::vector<std::string>& GetTimeLabels() const { return m_labels; }
    const std::vector<QCObject*>& GetMarks() const { return m_marks; }
    QCAxis* GetPressureAxis() const { return m_pPressureAxis; }

private:
    struct Series {
        std::vector<double> x, y;
        std::unique_ptr<QCStaticData> full;
        std::unique_ptr<QCStaticData> plotted;
        QCPlot* plot = nullptr;
    };
    void BuildSeries();
    void DrawPressure(CExQCGraph* graph, bool front);
    void DrawAcoustic(CExQCGraph* graph, bool front);

    CPLiftTestAnalysis* m_pAnalysis;
    Series m_series[3];
    std::vector<std::string> m_labels;  // the time axis' texts
    double m_dXMin = 0.0, m_dXMax = 1.0, m_dXStep = 1.0;
    double m_dPressMin = 0.0, m_dPressMax = 1.0, m_dAcuMin = 0.0, m_dAcuMax = 1.0;
    QCAxis* m_pPressureAxis = nullptr;
    QCAxis* m_pAcousticAxis = nullptr;
    QCAxis* m_pTimeAxis = nullptr;
    std::vector<QCObject*> m_marks;
    int m_nStart = 0;
    int m_nWidth = 0;
    int m_nReduction = 1;
};
