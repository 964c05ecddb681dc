#pragma once
// Gas-property correlations that every pressure calculation rests on. Oilfield units:
// temperatures in F (Rankine = F + 460, except the explicit z fit, which uses F + 459.69),
// absolute pressures (psia) for the z-factors, gravity relative to air, impurities in mole
// percent. Without state: those that take no well record may run on any thread.
//
// An input that is missing (the missing mark, or NaN) or outside the formula's domain gives
// the missing mark as result, never NaN or a made-up number.
class CWellData;

// Pseudo-critical temperature (R) and pressure (psia) of a natural gas with CO2, H2S and N2
// (Standing, Kay's mixing, Wichert-Aziz). Returns 1; returns 0 with both outputs missing
// when the gravity or an impurity is missing, an impurity lies outside 0..100 or they sum
// to more than 100.
int CalcPseudoCriticals(double* tpc, double* ppc, double gasGravity, double co2Pct,
                        double h2sPct, double n2Pct);

// Dranchuk-Purvis-Robinson z-factor by Newton's method on the reduced density. 1.0 at zero
// reduced pressure, when the iteration does not converge in 100 steps or gives a negative
// z; missing for a missing input, a reduced temperature not above 0 or a negative reduced
// pressure.
double CalcZFactorDPR(double tr, double pr);

// Which root of the Dranchuk-Purvis-Robinson equation Newton's method ended on.
enum class ZFactorRoot {
    Gas,    // the lightest: the gas (or the fluid above its critical temperature)
    Denser, // past a fall of the isotherm: the liquid of a gas that would have condensed
    None,   // no convergence, a negative z or a missing input
};

// The same z-factor (written to z as CalcZFactorDPR gives it) and the root it came from.
[[nodiscard]] ZFactorRoot SolveZFactorDPR(double tr, double pr, double* z);

// z-factor of a sweet gas at a temperature and absolute pressure. 1.0 below 0.0001 psia;
// missing for a missing input or a negative pressure.
double CalcZFactor(double tempF, double pressurePsia, double gasGravity);

// z-factor by an explicit fit, written to z (missing for missing or out-of-domain inputs).
void CalcGasZFactorExplicit(double tempF, double pressurePsia, double gasGravity, double co2Pct,
                            double h2sPct, double n2Pct, double* z);

// Lee-Gonzalez-Eakin gas viscosity (cp), written to viscosityCp.
void CalcGasViscosity(double tempF, double gasGravity, double pressurePsia, double* viscosityCp,
                      double z);

// Mean temperature (F) of the gas column from the surface down to a measured depth (from
// the Kelly bushing); with the depth missing, the mean of surface and bottom-hole
// temperatures.
double CalcMeanGasColumnTemp(CWellData* well, double depth);

// Gas inflow (Mscf/D) that fills a closed gas volume (ft3) at the observed rate of pressure
// rise (psi/min), at a gauge pressure and temperature; 0 for a falling pressure, missing
// when an input is missing.
double CalcGasRateFromBuildup(CWellData* well, double volumeFt3, double dPdtPsiPerMin,
                              double gasGravity, double pressurePsig, double tempF);
