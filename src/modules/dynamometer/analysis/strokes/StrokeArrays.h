#pragma once
// The array steps the stroke processors are built from: threshold-run searches, mean and ramp
// removal, extremes and the running-sum integral, on (pointer, length) arrays of doubles.
// Those the numeric helpers already have are the same operations under the processors' names.

// Searches x[start .. end-1] for `run` consecutive samples below level. With run <= 1 the
// first sample below the level is enough. pos is the start of the run found; when none is
// found, the start of the last run begun, or -1 when no sample was below. With nearerZero a
// found position moves back one sample when that sample is nearer zero. True when found.
bool FindRunBelow(const double* x, int end, int start, int run, double level, int& pos, bool nearerZero = false);
// The same for samples above the level.
bool FindRunAbove(const double* x, int end, int start, int run, double level, int& pos, bool nearerZero = false);

double MeanOf(const double* x, int n);      // 0 for n <= 0
double MaxOf(const double* x, int n);       // 0 for n <= 0
double MinOf(const double* x, int n);       // 0 for n <= 0
int IndexOfMax(const double* x, int n);     // the first largest; -1 for n <= 0
int IndexOfMin(const double* x, int n);     // the first smallest; -1 for n <= 0

void RemoveMean(double* x, int n);
void SubtractValue(double* x, int n, double v);
void MultiplyValues(double* x, int n, double v);
// x[i] -= i * s.
void SubtractRamp(double* x, int n, double s);
// Nothing when dst is null.
void CopyValues(const double* src, int n, double* dst);
// Running sum in place: y[0] = x[0] dt, y[i] = y[i-1] + x[i] dt.
void IntegrateInPlace(double* x, int n, double dt);
