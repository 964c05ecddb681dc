#pragma once

// Stateless helpers on arrays of doubles shared by the analyses: smoothing, running
// integrals, extremes and means, plus magnitude tests and guarded arc functions.
// Arrays are (pointer, length); those returning int return 1 on success.

// Symmetric filter with reflected ends: kernel[0] weighs the sample itself, kernel[j]
// (1 <= j < m) the two samples at distance j; a neighbour missing at an end is replaced by
// the one at the same distance on the other side. Needs m - 1 <= n / 2; out != values.
int SmoothSymmetric(const double* values, int n, const double* kernel, int m, double* out);

// Centred moving average over w values (1 <= w <= n). The first h = w / 2 outputs repeat
// the first full average and the tail repeats the last computed one. Returns 0 and copies
// values to out unchanged when w is out of range.
int MovingAverage(const double* values, int n, int w, double* out);

// Symmetric filter that drops the terms that do not fit, without renormalising.
int FilterSymmetricInterior(const double* values, int n, const double* kernel, int m, double* out);

// Rectangle-rule running integral in place: y[i] = y[i - 1] + dt * values[i].
int IntegrateCumulative(double* values, int n, double dt);

// Running integral of one closed cycle in place (n >= 3), each sample smoothed with its two
// neighbours, the ends wrapping round.
int IntegrateCircular(double* values, int n, double dt);

// Extremes (n >= 1); the first of equal extremes wins.
int FindMaxValue(const double* values, int n, double& maximum, int& index);
int FindMinValue(const double* values, int n, double& minimum, int& index);

// Mean of n values; n = 0 gives not-a-number.
int CalcMean(const double* values, int n, double& mean);

int ScaleValues(double* values, int n, double factor);
// values[i] -= offset.
int OffsetValues(double* values, int n, double offset);

// 1 when x is zero/subnormal or its binary exponent d (floor(log2 |x|) - 1) is 0 or lies
// strictly between -limit and limit, else 0.
int IsExponentInRange(double x, int limit);

// Arc cosine that gives pi/2 within 1e-6 of zero and 0 outside [-1, 1].
double ArcCosClamped(double x);
// Arc sine that gives +-pi/2 within 1e-6 of +-1 (so a value rounded just past 1 still
// works) and not-a-number further outside [-1, 1].
double ArcSinClamped(double x);
