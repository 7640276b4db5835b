// Small numeric helpers.
#pragma once

// 1 when n >= 2 and n is a power of two (so 1 gives 0).
int IsPowerOfTwo(int n);

// The smallest power of two >= n; 0 for n <= 0 and for n above 2^30, whose
// next power does not fit.
int NextPowerOfTwo(int n);

// The nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). A value
// outside the 32-bit range, or NaN, gives -2147483648.
int RoundToNearestInt(double x);

// Moves value onto the nearest multiple of step (halves away from zero); a
// step of 0 leaves it unchanged.
void SnapToGridStep(double& value, double step);
