// The Fortran entry points of SLICOT that the linear systems call. Every
// scalar goes by pointer; the hidden lengths of character arguments follow
// at the end as size_t. Matrices are column-major.
#pragma once

#include <cstddef>

extern "C" {

// Balances (A, B, C) by a diagonal similarity transformation.
void tb01id_(const char* job, const int* n, const int* m, const int* p, double* maxred, double* a, const int* lda,
             double* b, const int* ldb, double* c, const int* ldc, double* scale, int* info, size_t jobLength);

// Bilinear transformation between continuous and discrete time.
void ab04md_(const char* type, const int* n, const int* m, const int* p, const double* alpha, const double* beta,
             double* a, const int* lda, double* b, const int* ldb, double* c, const int* ldc, double* d,
             const int* ldd, int* iwork, double* dwork, const int* ldwork, int* info, size_t typeLength);

}  // extern "C"
