// Zeros, poles and gain of a single-input single-output state space, and
// the root and polynomial routines they rest on. Coefficient vectors hold
// the highest power first; root lists are two vectors (real and imaginary
// parts) of equal length.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyMatrix.h"
#include "platform/export.h"

// The coefficients of prod (s - r_i) over the n roots into two vectors of
// n + 1 values (real and imaginary parts).
VELTRA_EXPORT void PolynomFromComplexRoots(const MyMatrix& rootRe, const MyMatrix& rootIm, MyMatrix& coefRe,
                                           MyMatrix& coefIm);

// The roots of a real polynomial into vectors with one element fewer than
// the coefficients: first the roots at 0 (trailing zero coefficients), then
// the eigenvalues of the companion matrix of the rest. Returns the number of
// roots written (0 when no coefficient is non-zero).
VELTRA_EXPORT int PolynomRoots(const MyMatrix& coefficients, MyMatrix& rootRe, MyMatrix& rootIm);

// The zeros and the leading gain of H(s) = C (sI - A)^-1 B + d. The poles are
// taken from the list when it holds n roots, else from A. Appends the zeros
// to the list; 1, or -1 when an eigenvalue computation fails, -2 when a
// polynomial coefficient is not finite (zeros and gain then untouched).
VELTRA_EXPORT int StateSpaceZerosAndGain(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, double d,
                                         const MyArray<Complex*>& poles, MyArray<Complex*>& zeros, double& gain);
