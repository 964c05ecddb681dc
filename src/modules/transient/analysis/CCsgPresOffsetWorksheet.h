#pragma once
// The working state of the casing-pressure offset correction of a pressure-transient test:
// the shots' casing pressures against elapsed time, two markers (Y1 on the last good shot
// before a step in the record, Y2 on the first after it), the step measured from the trend
// just before Y1, and the corrected pressures written back into the shot entries. The
// worksheet dialog shows and drives it.
//
// Points are the shots that are not pre shots and have a casing pressure in use. Under three
// points there are no markers and nothing can be corrected (the dialog disables its controls).
// Written back, a shot's offset is its measured pressure less the pressure now in use, so an
// earlier correction is never lost.
#include "model/MissingValue.h"

#include <vector>

class CDRAVTestAnalysis;

class CCsgPresOffsetWorksheet {
public:
    enum MarkerMode : int { kBoth = 0, kY1 = 1, kY2 = 2 };
    struct Readouts {
        double markerTime = kMissingValue;     // s
        double markerPressure = kMissingValue; // psig
        double deltaTime = kMissingValue;      // s
        double deltaPressure = kMissingValue;  // psi
        double correction = kMissingValue;     // psi
    };

    explicit CCsgPresOffsetWorksheet(CDRAVTestAnalysis* analysis) : m_pAnalysis(analysis) { BuildPoints(); }

    // The points from the analysis's shots; the markers on the middle pair.
    void BuildPoints();
    void FreePoints();
    int GetPointCount() const { return static_cast<int>(m_U.size()); }
    bool CanCorrect() const { return GetPointCount() >= 3; }

    // The line through the uncorrected pressures of Y1 - 1 and Y1 at point j's time, when Y1 > 1
    // and Y2 is not the last point; else U[j].
    double ExtrapolateTrend(int j) const;
    // The step: U[Y2] less the trend there, or U[Y2] - U[Y1] without a trend.
    double GetOffset() const;
    // Points between the markers onto the trend, from Y2 on shifted down by the step (again on
    // every press).
    void ApplyCorrection();

    // The arrow buttons by the marker mode; false when nothing moved.
    bool MoveLeft();
    bool MoveRight();
    void SetMarkerMode(int mode) { m_nMarkerMode = mode; }
    int GetMarkerMode() const { return m_nMarkerMode; }
    int GetY1() const { return m_nY1; }
    int GetY2() const { return m_nY2; }
    Readouts GetReadouts() const;

    // Every point's shot back to its measured pressure with offset 0, at once.
    void ResetData();
    // OK: every point's shot takes its corrected pressure and the offset from its measured one.
    void Commit();

    const std::vector<double>& GetUncorrected() const { return m_U; }
    const std::vector<double>& GetCorrected() const { return m_P; }
    const std::vector<double>& GetMinutes() const { return m_T; }
    const std::vector<int>& GetShotIndices() const { return m_Shot; }

private:
    bool HasTrend() const;

    CDRAVTestAnalysis* m_pAnalysis;  // not owned
    std::vector<double> m_U, m_P, m_T;
    std::vector<int> m_Shot;
    int m_nMarkerMode = kY1;
    int m_nY1 = -1, m_nY2 = -1;
};
