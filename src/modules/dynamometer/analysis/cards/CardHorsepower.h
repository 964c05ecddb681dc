#pragma once
// The horsepower of a card: the work round the loop (load klbf, position in) at a pumping speed.
// S = Σ over i = 1..n-2 of (X[i+1] - X[i-1]) / 2 · L[i]; HP = S · 1000 · SPM / 12 / 60 / 550.
double CalcCardHorsepower(const double* load, const double* position, int n, double spm);
