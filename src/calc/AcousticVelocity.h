#pragma once
// Speed of sound in the casing gas and its inverse, the gas gravity that gives a measured
// speed. Temperatures in F, pressures in psig with the atmospheric pressure (psi) given
// apart, impurities in mole percent, velocities in ft/s. Pure functions; any thread may call
// them.

// Speed of sound (ft/s) of a real gas from the equation-of-state residual heat capacity and
// the z-factor's pressure and temperature derivatives. Missing when an input is missing or
// out of domain, when the absolute pressure or the pseudo-critical pressure is near 0, or
// when the thermodynamics give no real speed.
double CalcAcousticVelocity(double tempF, double pressurePsig, double gasGravity,
                            double atmosphericPressure, double co2Pct, double h2sPct,
                            double n2Pct);

// The same speed from pseudo-critical temperature (R) and pressure (psia) already known (a
// gas composition gives them), at an absolute pressure. Missing for missing inputs, a
// non-positive pressure, pseudo-critical values near 0, or thermodynamics with no real speed.
double CalcAcousticVelocityFromPseudoCriticals(double tempF, double pressurePsia, double gasGravity,
                                               double pseudoCriticalTempR, double pseudoCriticalPressure);

// Gas gravity whose speed of sound is `velocity`, by a secant search from 0.7. A gravity that
// would leave 0.55..4 ends the search at 0.55001 or 4.00001; so does a velocity slower than the
// heaviest gas at these conditions, where a heavier one would have condensed (the search keeps
// to the gravities the correlations still describe as a gas). When 12 passes have not
// settled (near the critical point, where the speeds can rise again with the gravity), the
// crossing is enclosed between two gravities from 0.55 to the heaviest gas and narrowed; a
// velocity outside the speeds there gives the bounds. `converged` (when given) tells whether
// the search came within 1 ft/s of the velocity inside the range. Missing for a missing or non-positive velocity or any other input that
// CalcAcousticVelocity cannot use.
double CalcGasGravityFromVelocity(double velocity, double tempF, double pressurePsig,
                                  double atmosphericPressure, double co2Pct, double h2sPct,
                                  double n2Pct, bool* converged = nullptr);
