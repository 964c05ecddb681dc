/*
 * Sums load times central position difference over the interior samples; fewer than three samples
 * give zero horsepower.
 */
#include "modules/dynamometer/analysis/cards/CardHorsepower.h"

double CalcCardHorsepower(const double* load, const double* position, int n, double spm)
{
    double s = 0.0;
    for (int i = 1; i + 1 < n; ++i)
        s += (position[i + 1] - position[i - 1]) / 2.0 * load[i];
    return s * 1000.0 * spm / 12.0 / 60.0 / 550.0;
}
