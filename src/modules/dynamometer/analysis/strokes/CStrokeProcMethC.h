#pragma once
// "Classic Method, simple crossing detection.": strokes run from one acceleration peak to the
// next. A peak is the largest sample of a positive lobe wider than two seconds (1.05 s when no
// lobe is that wide), above 40 % of the way from the mean to the largest sample, the largest
// within 2.1 s either side and above 40 % of the largest peak kept. Decisions go to the
// diagnostic log at level 5.
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"

class CStrokeProcMethC : public CBaseStrokeProc {
public:
    static constexpr int kMaxPeaks = 1000;

    CStrokeProcMethC();
    ~CStrokeProcMethC() override;

    bool LocateStrokes(const double* samples, int count, double dt) override;
    void Reset() override;

    // The peak indices of the filtered samples, in time order (at most kMaxPeaks).
    void FindStrokeIntervals(int* peaks, int& count);
    // Appends the stroke [start, start + length) with its integrated positions.
    void AddIntegratedStroke(int start, int length);
};
