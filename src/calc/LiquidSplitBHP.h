#pragma once
// The static bottom-hole pressure traverse that carries over the oil and water an earlier
// traverse found in the well, in place of splitting the liquid by the production water cut.
// Water settles at the bottom and oil above it; the gradients, the water top and the column
// lengths follow from where they lie. Same arrangements and depth conventions as CalcBHP.
// Called on the user-interface thread; no shared state.
class CWellData;

// Inputs: those of CalcBHP (tailWaterFraction plays no part here), then the oil and water
// an earlier traverse found (ft3; missing counts as 0) and the measured depth of that
// traverse's gas-free level (ft; missing counts as the present liquid level).
// Outputs: those of CalcBHP, numbered 1 to 14 (5 and 6 never written and may be null), then
// 15 oil column length, 16 oil column height, 17 water column length, 18 water column
// height (ft). Outputs 12, 13 and 15 to 18 start at 0, outputs 3, 4 and 7 to 11 at the
// missing mark; once a traverse has run, 15 to 18 hold the missing mark in the arrangements
// that do not work them out.
void CalcBHPWithLiquidSplit(CWellData* well, double liquidLevelDepth, double dPdt,
                            double surfacePressure, double gasGravity, bool annulusShot,
                            bool pumpedWell, bool reservedFlag, double tailWaterFraction,
                            double priorOilVolume, double priorWaterVolume,
                            double priorLevelDepth, double* liquidFraction,
                            double* tailLiquidFraction, double* gaseousColumnHeight,
                            double* gasFreeLiquidHeight, double* output5, double* output6,
                            double* gasFreeLevelDepth, double* annularGasRate,
                            double* liquidLevelPressure, double* formationPressure,
                            double* pumpIntakePressure, double* oilVolume, double* waterVolume,
                            double* waterTopDepth, double* oilColumnLength,
                            double* oilColumnHeight, double* waterColumnLength,
                            double* waterColumnHeight);
