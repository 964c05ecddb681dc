#pragma once
// The base of the acoustic graphs: the analysis a graph shows (held, never owned), the data
// sets it plots on each of its pages (the screen page and the print copy each have their own,
// freed when that page goes), the shared trace set it borrowed from the analysis, and the
// labels several graphs draw alike (time ticks after the shot, the amplitude caption).
#include "app/graphs/CBaseGraph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CQFTestAnalysis;
class CExQCGraph;
class QCStaticData;

class CAcuGraph : public CBaseGraph {
public:
    explicit CAcuGraph(CQFTestAnalysis* analysis);
    ~CAcuGraph() override;

    // Releases the data sets of the page of that mode.
    void FreeData(int mode) override;

    CQFTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

    // Samples between two time ticks: one second of samples (truncated), two seconds when the
    // span is longer than longAfter seconds, at least one sample; 0 when the rate is not a
    // finite positive number (the graph then draws its frame only).
    static int TimeTickStep(double rate, double seconds, double longAfter = 10.0);
    // "%.1f uV" below 0.9 mV of span, else "%.1f mV" (span in volts).
    static std::string AmplitudeText(double span);
    static bool IsUsableRate(double rate);

protected:
    // The user's axis text, then the report font when the chart prints.
    void ApplyAxisText(CExQCGraph* chart);
    // The report font when the chart prints ("Arial", print size, bold, black).
    void ApplyPrintFont(CExQCGraph* chart) const;
    static int ScreenColour(const CExQCGraph* chart, int colour);
    // A set over copies of the arrays, owned by the page of the chart's mode.
    QCStaticData* MakeDataSet(const CExQCGraph* chart, std::vector<double> x, std::vector<double> y);
    // The analysis' shared trace set, borrowed for the page of the chart's mode.
    QCStaticData* AcquireTrace(const CExQCGraph* chart);
    // The amplitude caption, vertical, centred on the y middle at x.
    void DrawAmplitudeText(CExQCGraph* chart, double x, double max, double min, double span);
    // Whether handles made on this chart may replace the stored ones: a print copy made while
    // the screen page is open must not take them over.
    bool KeepsHandles(const CExQCGraph* chart) const;

    CQFTestAnalysis* m_pAnalysis; // not owned

private:
    struct OwnedSet {
        std::vector<double> x, y;
        std::unique_ptr<QCStaticData> set;
    };
    struct PageData {
        std::vector<std::unique_ptr<OwnedSet>> sets;
        QCStaticData* trace = nullptr; // borrowed from the analysis
    };
    static int Slot(int mode) { return mode == kGraphPagePrint ? 1 : 0; }
    std::array<PageData, 2> m_pages;
};
