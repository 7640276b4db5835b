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

// The transfer function matrix of a state space from a minimal realization
// of each element (poles and zeros method).
void tb04bd_(const char* jobd, const char* order, const char* equil, const int* n, const int* m, const int* p,
             const int* md, double* a, const int* lda, double* b, const int* ldb, double* c, const int* ldc,
             double* d, const int* ldd, int* ign, const int* ldign, int* igd, const int* ldigd, double* gn,
             double* gd, const double* tol, int* iwork, double* dwork, const int* ldwork, int* info,
             size_t jobdLength, size_t orderLength, size_t equilLength);

// The value of a real rational function at one frequency (coefficients in
// ascending powers: the denominator a, the numerator b).
void td05ad_(const char* unitf, const char* output, const int* np1, const int* mp1, const double* w,
             const double* a, const double* b, double* valr, double* vali, int* info, size_t unitfLength,
             size_t outputLength);

}  // extern "C"
