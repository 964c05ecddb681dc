#pragma once
// How the oil and water that an earlier traverse found in the well settle in the present
// liquid column: water at the bottom, oil above it; a column that grew took new liquid in
// the production water cut, one that shrank lost water first. Volumes in ft3, water
// fractions 0 to 1. The static bottom-hole pressure traverse with an oil-water split builds
// on these.
namespace calc {

struct LiquidSplit {
    double oil = 0.0;
    double water = 0.0;
    // Water fraction of the gaseous column above the formation (sump split only).
    double columnWaterFraction = 0.0;
};

// Prior oil and water, rebuilt from `rebuildVolume` shared by the water cut when together
// they are below `threshold`. Missing prior amounts count as 0.
void RebuildPriorAmounts(double& priorOil, double& priorWater, double threshold,
                         double rebuildVolume, double waterCut);

// A column of `columnVolume`: an excess of prior liquid comes out of the water first, then
// the oil; missing liquid is added in the water cut.
LiquidSplit SplitPlain(double priorOil, double priorWater, double columnVolume,
                       double waterCut);

// A column that always takes the difference in the water cut, even when it is negative.
LiquidSplit SplitGrowing(double priorOil, double priorWater, double columnVolume,
                         double waterCut);

// A column with a sump below the formation (pump below it): `gaseousLiquid` is the liquid
// of the gaseous column above the formation. The amounts change as in the plain split (a
// loss comes out of the water first, in the column or the sump) unless the oil already
// reaches the formation, when the loss is oil; the oil floats in the column, and the
// column's water fraction follows from what lies in it.
LiquidSplit SplitWithSump(double priorOil, double priorWater, double columnVolume,
                          double waterCut, double gaseousLiquid);

// water / (water + oil); 0 for a column without liquid.
double WaterFraction(double water, double oil);

// Measured depth of the top of the water in a column from `top` down to `bottom` whose
// water fraction is w.
double WaterTopDepth(double bottom, double top, double w);

} // namespace calc
