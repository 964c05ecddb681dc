#pragma once
// The liquid side of the pressure calculations: the oil volume factor, oil and water
// gradients, the liquid fraction of a gaseous liquid column (liquid with gas bubbling through
// it, so only part of its height is liquid) and the height of the liquid column.
// Gradients in psi/ft, depths in ft, dP/dt in psi/min. The oil and water properties and the
// pump and formation depths come from the well record.
class CWellData;

// log10 of the gas-flow parameter of a gaseous column holding the liquid fraction f: the
// field curve, falling from 4.76 at f = 0.187 to 1.76 at f = 1 (defined for f in that range).
double LogGasFlowForFraction(double f);

// Liquid fraction f (0.187 to 1) of a gaseous column from its gas-flow parameter x (depth
// of the gas-free level times the rate of casing-pressure rise). 1 for x not above 0;
// missing for a missing x.
double CalcLiquidFraction(double x);

// Percent liquid (18.7 to 100) of a gaseous column reaching from topDepth (the liquid level)
// down by columnLength, for a casing pressure rising at dPdt. 100 for a negative column or
// a pressure that does not rise; missing when the column length, the top depth or dPdt is
// missing.
double CalcPercentLiquid(double columnLength, double topDepth, double dPdt);

// Oil formation volume factor (bbl/STB), Vasquez-Beggs. 1 for a gas gravity not above 0;
// missing when an input is missing or out of its domain.
double CalcOilFVF(CWellData* well, double tempF, double pressurePsia, double gasGravity);

// 0.433 x oil specific gravity / Bo; a Bo not above 0 counts as 1, a missing one gives
// missing.
double CalcOilGradient(CWellData* well, double oilFVF);

// 0.433 x water specific gravity.
double CalcWaterGradient(CWellData* well);

// Gradient of an oil column of the given vertical height whose top is at the given absolute
// pressure: the volume factor is taken at mid-column. After 100 rounds without settling,
// the gas-free oil gradient.
double CalcOilColumnGradient(CWellData* well, double tempF, double startGradient, double gasGravity,
                             double columnHeight, double topPressure);

// Height of liquid from depth down to the pump intake, or to the formation when there is no
// pump or it is below the formation; vertical or measured; 0 when the depth is below the
// bottom; missing when the depth is missing or neither bottom depth is entered.
double CalcLiquidColumnHeight(CWellData* well, bool vertical, double depth);
