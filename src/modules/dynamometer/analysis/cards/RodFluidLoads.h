#pragma once
// Static loads of the rod string and the pump: the buoyant weight of the rods (vertical or
// along the deviation survey), the largest fluid load the plunger can carry, and the intake
// pressure that balances a plunger load. Pounds-force, feet and psi.
class CWellData;

// W and WF (W plus the largest fluid load; missing when that cannot be told) of the first
// `tapers` complete tapers, all of them below 0. False, both missing, without a taper.
int CalcBuoyantRodWeight(CWellData& well, double* weight, double* weightWithFluid, int tapers = -1);
// Plunger area × (liquid gradient × vertical pump depth + tubing pressure); 0 for a pump
// depth of 0.1 ft or less; missing without a plunger. The well record is not changed.
double CalcFoMax(CWellData& well);
// The intake pressure (psi) at which the plunger carries `load` klbf; missing without a
// plunger or a pump depth.
double CalcIntakePressureFromLoad(CWellData& well, double load);
