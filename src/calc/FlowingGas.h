#pragma once
// Gas flowing up the tubing or the casing-tubing annulus, carrying some oil and water: the
// pressure at the bottom of the path from the surface pressure (a march in twenty segments
// with real-gas properties, elevation, acceleration and friction), the gas the path holds at
// standard conditions and, for the tubing, the critical rates below which liquid loading
// starts. Depths in ft, diameters in in, temperatures in F, pressures in psia, oil in BOPD,
// water in BWPD, gas in MMscf/D, impurities in mole percent. Pure functions.
//
// Missing or out-of-domain inputs give the missing mark in every output. A march that cannot
// reach the bottom (a segment that does not settle, or a pressure estimate that is not
// positive) gives a bottom pressure of 0 and the missing mark for the other outputs.

// Moody friction factor. Laminar (Re below 2000) 64/Re; otherwise the Colebrook form solved
// by damped substitution from an explicit estimate, at most 9 passes. Returns false when the
// passes ran out (f then holds the last averaged estimate) or the inputs are unusable (f
// missing).
bool CalcFrictionFactor(double reynolds, double relativeRoughness, double* f);

// Gas properties and flow numbers at one point of a flow path: z, viscosity (cp), density
// (lb/ft3), gas volume factor, velocity (ft/s), Reynolds number and friction factor (0 when
// the gas does not move). Rate in scf/D, area in ft2. Every output missing when an input is
// missing or out of domain.
void CalcGasSegment(double stdTempF, double stdPressure, double tempF, double pressure,
                    double gasGravity, double gasRateScfd, double areaFt2, double diameterIn,
                    double relativeRoughness, double* z, double* viscosity, double* density,
                    double* volumeFactor, double* velocity, double* reynolds, double* f,
                    double co2Pct, double h2sPct, double n2Pct);

// Flow up the annulus. Gas content in scf. `reserved` is not written.
void CalcAnnulusFlowTraverse(double n2Pct, double h2sPct, double co2Pct, double oilRate,
                             double waterRate, double gasRate, double stdTempF,
                             double stdPressure, double oilAPI, double waterSG,
                             double gasGravity, double bottomholeTempF, double roughnessFt,
                             double gradientDepth, double tempGradient, double tubingOD,
                             double casingID, double topTVD, double bottomTVD, double topMD,
                             double bottomMD, double surfacePressure, double* bottomPressure,
                             double* gasContent, double* reserved);

// Flow up the tubing. `coleman` 1 selects Coleman's critical velocities, any other value
// Turner's. Critical rates in MMscf/D. `reserved` is not written.
void CalcTubingFlowTraverse(double n2Pct, double h2sPct, double co2Pct, double oilRate,
                            double waterRate, double gasRate, double stdTempF,
                            double stdPressure, double oilAPI, double waterSG, double gasGravity,
                            double bottomholeTempF, double roughnessFt, double gradientDepth,
                            double surfaceTempF, double tubingID, double topTVD,
                            double bottomTVD, double topMD, double bottomMD,
                            double surfacePressure, int coleman, double* bottomPressure,
                            double* gasContent, double* waterCriticalRate,
                            double* condensateCriticalRate, double* reserved);

// The flow up the tubing as the acoustic analysis names its arguments: a tolerance in the
// roughness place, the measured depth of the temperature gradient, top and bottom vertical
// and measured depths, the surface pressure and the Coleman switch.
void CalcAnnulusGasTraverse(double n2Pct, double h2sPct, double co2Pct, double oilRate,
                            double waterRate, double gasRateMMscf, double stdTempF,
                            double stdPressure, double oilAPI, double waterSG, double gasGravity,
                            double bottomholeTempF, double tolerance, double gradientMD,
                            double surfaceTempF, double tubingID, double topTVD, double bottomTVD,
                            double topMD, double bottomMD, double surfacePressure, int coleman,
                            double* flowingPressure, double* unread, double* waterCriticalRate,
                            double* condensateCriticalRate);

class CWellData;
class CGasImpurities;

// What the annulus carries beside its gas: the well's oil and water rates (the flowing column
// of a well producing up the annulus) or nothing (a plunger-lift well, whose liquid rises in
// the tubing while the casing annulus holds gas).
enum class AnnulusLiquid { WellRates, None };

// Gas held in the annulus from the surface to the pump at a surface pressure, scf, from the
// well's rates (gas at least 25 Mscf/D; oil and water as `liquid` says), fluids, temperatures,
// pipes, roughness and standard conditions. Missing impurities count as none.
void CalcAnnulusGasContent(CWellData* well, CGasImpurities* impurities, double surfacePressure,
                           double gasGravity, double* gasContent,
                           AnnulusLiquid liquid = AnnulusLiquid::WellRates);

// Gas held in the tubing from the surface down to `depth` (a vertical path), scf, with a
// roughness of 0.00005 ft and standard conditions of 60 F and 14.7 psia. The temperature
// gradient runs from the surface to the bottom-hole temperature over the pump's vertical
// depth (over `depth` when the well has no pump). The last two values are not used.
void CalcTubingGasContent(CWellData* well, CGasImpurities* impurities, double surfacePressure,
                          double gasGravity, double depth, double* gasContent, double unused1,
                          double unused2);

// Annulus gas content at pressure2 minus that at pressure1, scf; missing when either is.
void CalcAnnulusGasContentChange(CWellData* well, CGasImpurities* impurities, double pressure1,
                                 double pressure2, double ignored, double gasGravity,
                                 double* change);
