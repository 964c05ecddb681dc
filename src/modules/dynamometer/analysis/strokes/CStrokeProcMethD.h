#pragma once
// "Histogram with fixed interval. [Default]": the filtered acceleration levels are sorted
// into a seven-bin histogram whose range leaves out sparse outer levels (spikes); a stroke
// runs from one fall through the middle level to the next, and its start is then moved to
// where its integrated position closes on itself.
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"

#include <array>

class CStrokeProcMethD : public CBaseStrokeProc {
public:
    static constexpr int kMaxBins = 100;
    static constexpr int kBins = 7;
    static constexpr int kMaxFailures = 3;  // more failed closures in a row end the search

    CStrokeProcMethD();
    ~CStrokeProcMethD() override;

    bool LocateStrokes(const double* samples, int count, double dt) override;
    void Reset() override;

    // Counts count values into `bins` equal bins from lo up to (not including) hi.
    void BuildHistogram(const double* values, int count, int bins, double hi, double lo);
    double GetBinLow(int bin) const;
    double GetBinHigh(int bin) const;
    double GetBinMid(int bin) const;
    int GetBinCount(int bin) const;
    int GetMiddleBin() const { return m_nMiddleBin; }
    int GetNumBins() const { return m_nBins; }
    double GetBinWidth() const { return m_dBinWidth; }
    // Consecutive samples from `from`, below `limit`, inside the bin (edges included).
    int CountRunInBin(const double* x, int limit, int from, int bin) const;
    // The first run of samples above the top bin's lower edge.
    bool FindStrokeStart(const double* x, int count, int from, int& start) const;
    // The fall through the middle level that ends the stroke begun at or before `from`.
    bool FindStrokeEnd(const double* x, int count, int from, int& end) const;
    // The closure search; start receives the stroke's final start. False when nothing was added.
    bool AddCheckedStroke(int& start, int length);

private:
    int RunLength() const;

    std::array<int, kMaxBins> m_BinCounts{};
    int m_nBins = kBins;
    double m_dBinWidth = 0.0;
    std::array<double, kMaxBins> m_BinEdges{};
    int m_nMiddleBin = 3;
};
