// The numerical routines of the spectrum analysis of logged signals: a
// discrete Fourier transform of any length whose prime factors are at most
// 37, the anti-alias windows, the recombination of a half-length complex
// transform into the spectrum of a real signal, and the positions of
// equidistant samples in a run of times. Free functions without state;
// each call has its own scratch storage, so they may run on several
// threads at once.
#pragma once

#include "foundation/MyArray.h"

// The largest prime factor of a transform length.
constexpr int kMaxPrimeFactor = 37;

// The forward, unscaled DFT in natural order,
// y[k] = sum over m of x[m] exp(-2 pi i k m / n); the inputs are not
// changed. 0 (with the reason in the log, the outputs unspecified) when a
// prime factor of n exceeds 37 or n < 1, else 1.
int MixedRadixFFT(int n, const double* xRe, const double* xIm, double* yRe, double* yIm);

// The transform of n values (imagIn may be null for a real input); the
// direction is ignored, the transform is always the forward one. 0 for
// n = 0 (nothing written) or a length MixedRadixFFT refuses.
int ComputeFFT(unsigned n, int direction, const double* realIn, const double* imagIn, double* realOut,
               double* imagOut);

// 1 when n >= 2 has exactly one bit set (1 is no power of two).
int IsPowerOfTwo(unsigned n);

// Windows all values in place: 0 none, 1 Hamming, 2 Hann, 3 quadratic
// (the one-sided windows of SLICOT's DK01MD). 0 for fewer than 2 values,
// another kind or a failure of the window routine, else 1.
int ApplyAntiAliasWindow(MyArray<double>& values, int kind);

// Turns Z, the length-M DFT of z[m] = x[2m] + i x[2m+1], into X[k] / 2 for
// k = 0 .. M-1, X the length-2M DFT of the real sequence x.
void CombineHalfLengthSpectrum(MyArray<double>& re, MyArray<double>& im);

// The fractional sample positions of n equidistant times over a run of
// non-decreasing times; nothing for a run of at most one time.
void ComputeResamplePositions(int n, const MyArray<double>& times, MyArray<double>& positions);
