#pragma once
// The liquid side of the pressure calculations: the liquid fraction of a gaseous liquid
// column (liquid with gas bubbling through it, so only part of its height is liquid).
// Gradients in psi/ft, depths in ft, dP/dt in psi/min.

// Liquid fraction f (0.187 to 1) of a gaseous column from its gas-flow parameter x (depth
// of the gas-free level times the rate of casing-pressure rise). 1 for x not above 0;
// missing for a missing x.
double CalcLiquidFraction(double x);

// Percent liquid (18.7 to 100) of a gaseous column reaching from topDepth (the liquid level)
// down by columnLength, for a casing pressure rising at dPdt. 100 for a negative column or
// a pressure that does not rise; missing when the column length, the top depth or dPdt is
// missing.
double CalcPercentLiquid(double columnLength, double topDepth, double dPdt);
