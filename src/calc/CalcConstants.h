#pragma once
// The physical constants the well and fluid calculations share, each defined once. Every
// routine writes its formula with these names in the order it always had, so results stay the
// same to the last bit.
namespace calc {

// Degrees Rankine = degrees Fahrenheit + 460 (the explicit z fit uses 459.69 on its own).
inline constexpr double kRankineOffset = 460.0;
// The gas constant, psi ft3 / (lb-mole R): 10.73 in the gas-rate and acoustic-velocity
// formulas, 10.732 where a routine has always used the longer value (the gas column and
// flowing-gas densities and the standard volume); the two are kept apart on purpose so each
// routine keeps its published numbers.
inline constexpr double kGasConstant = 10.73;
inline constexpr double kGasConstantPrecise = 10.732;
// Molecular weight of air, lb / lb-mole: gas gravity x this is the gas's molecular weight.
inline constexpr double kAirMolecularWeight = 28.97;
// Square inches per square foot: a density in lb/ft3 over this is a gradient in psi/ft.
inline constexpr double kSquareInchesPerSquareFoot = 144.0;
// Gradient of fresh water, psi/ft.
inline constexpr double kWaterGradient = 0.433;

} // namespace calc
