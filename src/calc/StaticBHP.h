#pragma once
// Static pressures down a well from an acoustic liquid level: the gas column above the
// liquid, the gaseous liquid column below it, and the whole bottom-hole traverse for every
// arrangement of tubing, casing, pump, formation and liquid level. Depths handed in are
// measured from the Kelly bushing; every pressure difference and temperature is taken at
// true vertical depth. Called on the user-interface thread; no shared state.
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
} // namespace calc
