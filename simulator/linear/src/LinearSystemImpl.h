// Internals shared by the sources of the linear systems: the message box of
// the class and the calls into SLICOT on row-major matrices.
#pragma once

#include "foundation/MyMatrix.h"

namespace linear_impl {

// Shows a fixed English text with caption "Veltra Message" (or "Veltra
// Error" when `error`), no owner, OK only.
void ShowMessage(const wchar_t* text, bool error = false);

// A new heap matrix (rows x columns zeros) that the caller owns.
MyMatrix* NewMatrix(int rows, int columns);
MyMatrix* NewCopy(const MyMatrix& source);

// Balances A, B and C in place (SLICOT TB01ID, all three matrices, default
// MAXRED; the scaling is discarded). Returns the routine's INFO; the
// matrices change only when it is 0.
int BalanceABC(MyMatrix& a, MyMatrix& b, MyMatrix& c);

// The bilinear transformation of (A, B, C, D) in place (SLICOT AB04MD; type
// 'C' continuous to discrete, 'D' discrete to continuous). Returns INFO;
// the matrices change only when it is 0.
int BilinearTransform(char type, double alpha, double beta, MyMatrix& a, MyMatrix& b, MyMatrix& c, MyMatrix& d);

}  // namespace linear_impl
