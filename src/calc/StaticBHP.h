#pragma once
// Static pressures down a well from an acoustic liquid level: the gas column above the
// liquid, the gaseous liquid column below it, and the whole bottom-hole traverse for every
// arrangement of tubing, casing, pump, formation and liquid level. Depths handed in are
// measured from the Kelly bushing; every pressure difference and temperature is taken at
// true vertical depth. Called on the user-interface thread; no shared state.
#include <limits>

class CWellData;

// Pressure (psi) a static gas column of the given vertical height adds to a surface pressure
// (psig), in two segments. Missing when the gravity, the surface pressure or the depth is
// missing, the gravity is negative or the absolute surface pressure is not above 0.
double CalcGasColumnPressure(CWellData* well, double surfacePressurePsig, double verticalDepth,
                             double gasGravity);

// The bottom-hole pressure traverse. Inputs: the well record, the measured depth of the
// liquid level (ft), the rate of rise of the surface pressure (psi/min, or missing), the
// surface pressure of the shot path (psig), the gas gravity, whether the shot went down the
// annulus, whether the well is pumped, a flag passed through unused, and the water fraction
// of the liquid below the tubing end (not above 0 counts as missing).
// Outputs (pressures in psia; outputs 5 and 6 are never written and may be null): 1 liquid
// fraction (in/out: a value passed in is used as it is), 2 tail liquid fraction (in/out),
// 3 gaseous column height, 4 gas-free liquid height, 7 gas-free level depth, 8 annular gas
// rate (Mscf/D), 9 liquid-level pressure, 10 formation pressure, 11 pump-intake pressure,
// 12 oil volume (ft3), 13 water volume (ft3), 14 water-top depth. Outputs 3, 4 and 7 to 13
// hold the missing mark unless the case computes them from inputs that are present.
void CalcBHP(CWellData* well, double liquidLevelDepth, double dPdt, double surfacePressure,
             double gasGravity, bool annulusShot, bool pumpedWell, bool reservedFlag,
             double tailWaterFraction, double* liquidFraction, double* tailLiquidFraction,
             double* gaseousColumnHeight, double* gasFreeLiquidHeight, double* output5,
             double* output6, double* gasFreeLevelDepth, double* annularGasRate,
             double* liquidLevelPressure, double* formationPressure, double* pumpIntakePressure,
             double* oilVolume, double* waterVolume, double* waterTopDepth);

namespace calc {
// The gas column in a chosen number of segments (the traverse uses 2), so the effect of
// the segment count can be measured.
double GasColumnPressure(CWellData* well, double surfacePressurePsig, double verticalDepth,
                         double gasGravity, int segments);

// The pieces of the traverse, shared by the traverses that split the liquid differently.

// Flow geometry from the pipe sizes the well has.
enum class BHPGeometry { None, Single, SingleArea, SinglePump, Annulus };

// How a traverse reads the production: the oil rate from which the well counts as producing
// oil (BOPD), and whether a pumped well without an oil rate is taken to have oil in its
// annulus.
struct BHPOilRule {
    double oilThreshold = 0.001;
    bool assumeOilWhenMissing = true;
};

// What the traverse prepares from the well record and its inputs, and the building blocks
// of its cases. Inside the traverse a value that cannot be worked out is NaN, so that it
// spreads through the arithmetic on its own; BHPOutput turns it into the missing mark.
// Pressures are gauge; depths measured unless named vertical.
struct BHPTraverse {
    CWellData* well = nullptr;
    BHPGeometry geometry = BHPGeometry::None;
    double A = 0, ACSG = 0, AANN = 0, ATUB = 0; // flow areas, ft2 (NaN where not used)
    double atm = 0, ts = 0, tbh = 0, gradient = 0, oilGradient = 0, waterGradient = 0;
    double LL = 0, F = 0, Pd = 0, dPdt = 0, Ps = 0, g = 0;
    double tw = 0;          // water fraction below the tubing end, NaN when not given
    bool pumped = false, hasOil = false, oilAssumed = false;
    bool computeF = false;  // the liquid fraction came in missing and is to be worked out
    double v = 1;           // water fraction of the production
    double PLL = 0;         // pressure at the liquid level

    double TVD(double md) const;
    // Pressure of the gas column at a measured depth.
    double Pg(double md) const;
    // Gas inflow filling a gas volume V (ft3) at the mean temperature tmean.
    double Q(double V, double tmean) const;
    double GradientMeanTemp() const;
    double WellMeanTemp() const;
    // Temperature at the middle of the column from measured depth a down to b.
    double Tc(double a, double b) const;
    // Gradient of an oil column of vertical height `height` whose top is at topGauge.
    double OilColumn(double tc, double start, double height, double topGauge) const;
    // Oil and water mixed by a water fraction; water alone without oil.
    double Mix(double h, double fr, double topGauge, double tc, double start, double water) const;
    // The annulus liquid of a pumped well: oil (produced or assumed) or else water.
    bool OilRuleIsOil() const;
    bool TailMixHasOil() const;
    double TailMix(double h, double fr, double topGauge, double tc, double start) const;
    // Pressure across a gaseous column of vertical height h with liquid fraction fr; the
    // gas gradient it used is left in gg.
    double G(double h, double fr, double u, double topGauge, double tc, double& gg) const;
    double GasGradient(double tempF, double gauge) const;
    // The liquid fraction of a gaseous column of the given length below the liquid level,
    // when it is to be worked out and the build-up is known; else `current`.
    double FractionFrom(double columnLength, double current) const;
    // Moves the liquid level, with the pressure there.
    void SetLiquidLevel(double md);
};

// Outputs of a case, named as CalcBHP's; NaN where not worked out. The pressures are gauge
// (CalcBHP adds the atmosphere when it hands them back).
struct BHPOutputs {
    double f = 1;   // liquid fraction of the gaseous column
    double f2 = 0;  // the same below the tail
    double gaseousColumnHeight = 0;
    double gasFreeLiquidHeight = 0;
    double gasFreeLevelDepth = 0;
    double annularGasRate = 0;
    double liquidLevelPressure = 0;
    double formationPressure = 0;
    double pumpIntakePressure = 0;
    double oilVolume = 0;
    double waterVolume = 0;
    double waterTopDepth = 0;

    // Every output but the three the caller passes in (f, f2, waterTopDepth) becomes NaN.
    void ClearResults()
    {
        gaseousColumnHeight = gasFreeLiquidHeight = gasFreeLevelDepth = annularGasRate = liquidLevelPressure =
            formationPressure = pumpIntakePressure = oilVolume = waterVolume = std::numeric_limits<double>::quiet_NaN();
    }
};

// Fills t from the well record and the inputs; false when nothing can be worked out (no
// well, formation depth, pipe size, liquid level, surface pressure or gravity).
bool PrepareBHPTraverse(CWellData* well, double liquidLevelDepth, double dPdt,
                        double surfacePressure, double gasGravity, bool pumpedWell,
                        double tailWaterFraction, bool computeF, BHPOilRule rule,
                        BHPTraverse& t);

// Which of the 21 arrangements of pipes, pump, formation and liquid level the traverse
// meets (0 when there is no geometry).
int SelectBHPCase(const BHPTraverse& t, bool annulusShot);

// The outputs of one arrangement. o arrives with f, f2 and waterTopDepth as the caller passed
// them (f2 NaN when missing) and everything else NaN.
void RunBHPCase(const BHPTraverse& t, int caseNo, BHPOutputs& o);

// An output value as handed back: NaN or infinite becomes the missing mark.
double BHPOutput(double x);
} // namespace calc
