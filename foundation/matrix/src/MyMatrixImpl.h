// Internals shared by the matrix sources.
#pragma once

#include "foundation/MyMatrix.h"

namespace matrix_impl {

// rows * columns when both are positive and a block exists, else 0.
inline long long ElementCount(const MyMatrix& m) {
    if (!m.values || m.rows <= 0 || m.columns <= 0) return 0;
    return (long long)m.rows * m.columns;
}

// rows * columns * depth for a block copy; 0 when any is not positive.
inline long long BlockCount(const MyMatrix& m) {
    if (!m.values || m.rows <= 0 || m.columns <= 0 || m.depth <= 0) return 0;
    return (long long)m.rows * m.columns * m.depth;
}

// A zero-filled block of count + 1 doubles (malloc family; null on failure).
double* AllocateBlock(long long count);
void FreeBlock(double* block);

// A new heap matrix registered in the calling thread's trash can. When the
// heap is exhausted it returns the thread's empty fallback matrix (0 x 0, no
// block), on which every operation does nothing.
MyMatrix& NewTemporary(int rows, int columns);
MyMatrix& NewTemporaryCopy(const MyMatrix& other);

// Reports a matrix error through the message hook (model index -1, kind 1).
void ReportMatrixError(const wchar_t* text);

// The LU elimination with partial pivoting on an n x n matrix a (row stride
// `stride`). The permutation entries (when given) are exchanged with the
// rows. Returns the determinant, 0 as soon as the running product is 0.
double Eliminate(double* a, int n, int stride, double* permutation);

extern const wchar_t* const kZeroDeterminantText;
// Reported when a block for a resize or a copy cannot be allocated.
extern const wchar_t* const kNoMemoryText;

} // namespace matrix_impl
