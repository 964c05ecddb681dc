#pragma once
// One semilog build-up analysis of a pressure-transient test: Horner (BHP against the ratio
// (Tp + dt) / dt) or MDH (BHP against dt), both on a logarithmic abscissa. It holds the points,
// their decades, the fit window (decade fractions and pressure limits, kept with the test),
// the least-squares line inside the window and the results: slope m, pressure at 1 hour,
// P* (Horner), the permeability of each phase, the total mobility and the skin.
//
// The two differ only in the abscissa, in where the window's left edge is measured from
// (Horner draws large ratios on the left: its left fraction runs down from the ceiling
// decade; MDH's runs up from the floor), in the default right fraction and in the sign of m
// (Horner turns the fitted slope so a build-up shows a positive m).
//
// No result is ever NaN or infinite: points with dt <= 0 are left out, a zero slope refuses
// the results, and a phase or the skin that cannot be given stays missing with the reason in
// the error text.
#include "model/MissingValue.h"
#include "modules/transient/analysis/BuildUpInputs.h"

#include <string>
#include <vector>

class CDataObject;
class CGroupObject;

class CSemiLogAnalysis {
public:
    enum class Kind { Horner, MDH };
    // The window kept with the test: pressure limits (psia), the x step (decade fraction),
    // the left and right fractions and the pressure step (psi).
    struct Window {
        double upper = kMissingValue, lower = kMissingValue, xStep = 0.025, left = 0.1, right = 0.1,
               pressureStep = kMissingValue;
    };
    // One usable shot: hours since the test start and its BHP (psia).
    struct Sample {
        double hours;
        double bhp;
    };

    static constexpr char kNoLineText[] =
        "Unable to determine best fit line for given data.\r\nSuggest using 'Reclaculate BHP' button on Shot Entry Tab.";

    static constexpr double kZeroSlope = 1e-6;  // psi per log cycle

    explicit CSemiLogAnalysis(Kind kind);
    CSemiLogAnalysis(const CSemiLogAnalysis&) = delete;  // its data objects are bound to it
    CSemiLogAnalysis& operator=(const CSemiLogAnalysis&) = delete;

    bool IsHorner() const { return m_kind == Kind::Horner; }
    // No points, both pressure limits missing, no fit; Horner's Tp back to 300 hours.
    void Init();

    void FreePoints();
    // The points of the samples with dt > 0 (and, for Horner, Tp > 0), in order; true when any.
    bool BuildPoints(const std::vector<Sample>& samples);
    void ComputeDecades();
    // Only when both pressure limits are missing and there are at least 3 points.
    void DefaultWindow();
    // Up to five passes; a pass that finds fewer than 2 points in the window puts the
    // default window in its place for the next one.
    void Fit();
    void ClearFit();
    void ResetFit() { DefaultWindow(); }
    void ClearResults();  // all results but the slope
    // Fills the error text; true when the results can be computed (the notes on a phase
    // left out or a missing shut-in pressure do not stop them).
    bool ListErrors(const BuildUpInputs& in, double shutInBHP);
    bool ComputeResults(const BuildUpInputs& in, double shutInBHP);

    // The window's edges as abscissa values (missing without decades) and its limits.
    double GetWindowLeft() const;
    double GetWindowRight() const;
    double GetWindowTop() const { return m_Window.upper; }
    double GetWindowBottom() const { return m_Window.lower; }
    // Page buttons: flag 1 moves the edge left (Horner: to larger ratios; MDH: inward) or the
    // limit up; 0 the other way. Moving inward needs 2 points left inside; an edge moved
    // outward must stay strictly inside the decades. True when the move was taken.
    bool MoveWindowLeft(int flag);
    bool MoveWindowRight(int flag);
    bool MoveWindowTop(int flag);
    bool MoveWindowBottom(int flag);
    // From the graph: an abscissa value or a pressure.
    void SetWindowLeft(double x);
    void SetWindowRight(double x);
    void SetWindowTop(double p) { m_Window.upper = p; }
    void SetWindowBottom(double p) { m_Window.lower = p; }
    int CountInside(const Window& w) const;

    // Captions and names by kind (Horner also "P Star" and "Tp").
    void CreateDataObjects(CGroupObject* group);
    void BindDataObjects();
    CDataObject* GetDataObject(const std::string& name) const;

    // ---- results (bound to the data objects) ----
    double m_dPStar = kMissingValue;  // Horner only
    double m_dSlope = kMissingValue;  // m, psi per log cycle: Horner -b, MDH b
    double m_dSkin = kMissingValue;
    double m_dLambda = kMissingValue;  // md/cp
    double m_dPres1Hr = kMissingValue;
    double m_dKo = kMissingValue, m_dKw = kMissingValue, m_dKg = kMissingValue;  // md
    double m_dProducingTime = 300.0;  // Tp, hours (Horner)

    // ---- window, decades, fit ----
    Window m_Window;
    int m_bShowFitWindow = 0;
    double m_dFloor = kMissingValue, m_dCeiling = kMissingValue, m_dSpan = kMissingValue;
    double m_dIntercept = kMissingValue;  // a of BHP = a + b log10(x)
    double m_dFitSlope = kMissingValue;   // b
    std::vector<double> m_BHP, m_X;       // x: Horner ratio or dt in hours
    int m_nPoints = 0;
    double m_dLineStartX = kMissingValue, m_dLineEndX = kMissingValue, m_dLineStartY = kMissingValue,
           m_dLineEndY = kMissingValue;
    std::string m_strErrors;

private:
    // The abscissa of a fraction of the left or right edge.
    double LeftEdge(double fraction) const;
    double RightEdge(double fraction) const;
    bool Inside(const Window& w, double x, double bhp) const;
    bool MoveEdge(double Window::*fraction, double delta, bool inward);
    bool MoveLimit(double Window::*limit, double delta, bool inward);

    Kind m_kind;
    std::vector<CDataObject*> m_Objects;  // owned by the data-object tree
};
