// Internals shared by the sources of the linear systems: the message box of
// the class, its common messages and the calls into SLICOT on row-major
// matrices.
#pragma once

#include <vector>

#include "foundation/MyMatrix.h"

namespace linear_impl {

// Messages of more than one operation.
inline constexpr const wchar_t* kNoMatrices = L"No matrices available";
inline constexpr const wchar_t* kNoTransferFunction = L"No transfer function available";
inline constexpr const wchar_t* kUnpairedRoots = L"Complex zeros and poles must be followed by their conjugates";
inline constexpr const wchar_t* kIncorrectTransferFunction = L"Incorrect transfer function";
inline constexpr const wchar_t* kZerosPolesFailed = L"Error obtaining Zeros and Poles from State-Space system";

// Shows a fixed English text with caption "Veltra Message" (or "Veltra
// Error" when `error`), no owner, OK only.
void ShowMessage(const wchar_t* text, bool error = false);

// The first non-zero value of a vector from the front (highest power) or
// from the end; 0 when there is none.
double FirstNonZero(const MyMatrix* v, bool fromEnd);

// Whether (re2, im2) is the conjugate of (re1, im1) within a relative
// tolerance of 1e-9 of the larger modulus.
bool IsConjugate(double re1, double im1, double re2, double im2);

// A new heap matrix (rows x columns zeros) that the caller owns.
MyMatrix* NewMatrix(int rows, int columns);
MyMatrix* NewCopy(const MyMatrix& source);

// What BalanceABC answers, without calling the routine, for a matrix with a
// value that is not a finite number (on which the routine never ends).
inline constexpr int kNotFinite = -100;

// Balances A, B and C in place (SLICOT TB01ID, all three matrices, default
// MAXRED; the scaling is discarded). Returns the routine's INFO, or
// kNotFinite; the matrices change only when it is 0.
int BalanceABC(MyMatrix& a, MyMatrix& b, MyMatrix& c);

// The bilinear transformation of (A, B, C, D) in place (SLICOT AB04MD; type
// 'C' continuous to discrete, 'D' discrete to continuous). Returns INFO;
// the matrices change only when it is 0.
int BilinearTransform(char type, double alpha, double beta, MyMatrix& a, MyMatrix& b, MyMatrix& c, MyMatrix& d);

// The transfer function of element (1, 1) of (A, B, C, D) from a minimal
// realization (SLICOT TB04BD, balanced first), highest power first: the
// numerator aligned with the denominator at the constant term. Returns INFO.
int MinimalTransfer(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d, double tolerance,
                    std::vector<double>& numerator, std::vector<double>& denominator);

// The value of the rational function num/den (ascending powers) at a
// frequency in Hz (SLICOT TD05AD, Cartesian). Returns INFO; allocates nothing.
int EvaluateTransfer(double frequencyHz, const double* denAscending, int denCount, const double* numAscending,
                     int numCount, double& re, double& im);

}  // namespace linear_impl
