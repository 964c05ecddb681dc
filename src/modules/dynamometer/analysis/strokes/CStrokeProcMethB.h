#pragma once
// Strokes from crossings of the mean level: a stroke starts at the largest sample of a lobe
// above the mean, its length runs between two falls below the mean, and its start is then
// moved to where its integrated position closes on itself.
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"

class CStrokeProcMethB : public CBaseStrokeProc {
public:
    CStrokeProcMethB();
    ~CStrokeProcMethB() override;

    bool LocateStrokes(const double* samples, int count, double dt) override;
    void Reset() override;

    // The first rise above the mean after the first run below it.
    bool FindFirstCrossing(int& out) const;
    bool FindStrokeStart(int from, int& start) const;
    bool FindStrokeBounds(int from, int& f1, int& f2) const;
    // The closure search; a closure of exactly 0 keeps the stroke at its start (false).
    bool AddCheckedStroke(int& start, int length);

private:
    int RunLength() const;
    int HoldLength() const;
};
