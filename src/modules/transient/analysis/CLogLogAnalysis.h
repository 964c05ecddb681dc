#pragma once
// The log-log build-up analysis of a pressure-transient test: the pressure change
// dp = |BHP - Pwf| against dt on two logarithmic axes, its derivative, and the unit-slope and
// half-slope lines the user places on the plot. The unit-slope line's start gives the
// wellbore storage coefficient Cs (bbl/psi) and its dimensionless form Csd.
//
// The derivative is dt times the least-squares slope of dp against dt over 2L + 1 points
// around each centre. The lines' positions are fractions of the decade ranges that move in
// steps on a grid (0 and 1 are the plot's corners, neither is a valid position).
#include "model/MissingValue.h"
#include "modules/transient/analysis/BuildUpInputs.h"
#include "modules/transient/analysis/CSemiLogAnalysis.h"

#include <string>
#include <vector>

class CDataObject;
class CGroupObject;

class CLogLogAnalysis {
public:
    using Sample = CSemiLogAnalysis::Sample;
    static constexpr char kNoSlopesText[] =
        "Unable to determine best slopes for given data.\r\nSuggest using 'Reclaculate BHP' button on Shot Entry Tab.";
    // A line on the plot: its two ends (dt hours, dp psi) and its position (fractions 0 to 1).
    struct SlopeLine {
        double startT = kMissingValue, endT = kMissingValue, startP = kMissingValue, endP = kMissingValue;
        double x = 0.0, y = 0.0;
    };

    CLogLogAnalysis() { Init(); }
    CLogLogAnalysis(const CLogLogAnalysis&) = delete;  // its data objects are bound to it
    CLogLogAnalysis& operator=(const CLogLogAnalysis&) = delete;

    // No points or derivative, no line chosen, derivative hidden, L = 1, both lines cleared
    // and back in the lower-left corner.
    void Init();
    void FreePoints();
    void FreeDerivative();
    // The samples with dt > 0 whose dp from the shut-in pressure is above 0.00001 psi; none
    // without a shut-in pressure. Computes the derivative; true when any point was made.
    bool BuildPoints(const std::vector<Sample>& samples, double shutInBHP);
    // 1, or 0 when some slope was not positive (or fewer than 10 points).
    int ComputeDerivative();
    void ComputeDecades();

    double GetUnitSlopeAnchorX() const { return Anchor(m_dXLow, m_dXHigh, m_Unit.x); }
    double GetUnitSlopeAnchorY() const { return Anchor(m_dYLow, m_dYHigh, m_Unit.y); }
    double GetHalfSlopeAnchorX() const { return Anchor(m_dXLow, m_dXHigh, m_Half.x); }
    double GetHalfSlopeAnchorY() const { return Anchor(m_dYLow, m_dYHigh, m_Half.y); }
    void BuildUnitSlopeLine();
    void BuildHalfSlopeLine();
    // Flag 1 up or right, 0 down or left; refused at the plot's edges. Rebuilds the line.
    bool MoveUnitSlopeLineX(int flag) { return MoveLine(m_Unit, &SlopeLine::x, m_dXStep, flag, false); }
    bool MoveUnitSlopeLineY(int flag) { return MoveLine(m_Unit, &SlopeLine::y, m_dYStep, flag, false); }
    bool MoveHalfSlopeLineX(int flag) { return MoveLine(m_Half, &SlopeLine::x, m_dXStep, flag, true); }
    bool MoveHalfSlopeLineY(int flag) { return MoveLine(m_Half, &SlopeLine::y, m_dYStep, flag, true); }
    void ClearLines();
    void ResetSlopeLinePositions();
    void ClearResults() { m_dCs = m_dCsd = kMissingValue; }
    bool ListErrors(const BuildUpInputs& in, double shutInBHP);
    bool ComputeResults(const BuildUpInputs& in, double shutInBHP);

    void CreateDataObjects(CGroupObject* group);
    void BindDataObjects();
    CDataObject* GetDataObject(const std::string& name) const;

    // ---- members ----
    double m_dCs = kMissingValue;   // bbl/psi
    double m_dCsd = kMissingValue;
    int m_nSlopeLine = 0;           // 0 none, 1 unit slope, 2 half slope
    int m_bShowDerivative = 0;
    int m_nHalfWindow = 1;          // L, 1 to 10
    std::vector<double> m_DP, m_DT;
    int m_nPoints = 0;
    double m_dXLow = kMissingValue, m_dXHigh = kMissingValue;  // log10 hours
    double m_dYLow = kMissingValue, m_dYHigh = kMissingValue;  // log10 psi
    std::string m_strErrors;
    SlopeLine m_Unit;
    double m_dXStep = 0.025, m_dYStep = 0.025;  // both lines
    SlopeLine m_Half;
    std::vector<double> m_DerivT, m_DerivP;
    int m_nDerivPoints = 0;

private:
    static double Anchor(double low, double high, double fraction);
    bool MoveLine(SlopeLine& line, double SlopeLine::*position, double step, int flag, bool half);
    void BuildLine(SlopeLine& line, double anchorX, double anchorY, double timePower);

    CDataObject* m_pCs = nullptr;  // owned by the data-object tree
    CDataObject* m_pCsd = nullptr;
};
