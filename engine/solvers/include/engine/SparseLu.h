// The sparse LU factorisation of a square matrix of a fixed pattern, over
// SuiteSparse's KLU: the ordering is found at the first factorisation and
// kept for every later one of the same pattern, the pivots are chosen anew
// at each. The matrix's values are the caller's, one per entry of the
// pattern in its order.
#pragma once

#include "engine/SparsePattern.h"

class SparseLu {
public:
    SparseLu();
    ~SparseLu();
    SparseLu(const SparseLu&) = delete;
    SparseLu& operator=(const SparseLu&) = delete;

    // Factorises the matrix of the pattern with these values; false when it
    // is singular (or the memory is not there). The pattern must stay alive
    // and unchanged until the next Reset.
    bool Factor(const SparsePattern& pattern, const double* values);
    // b := A^-1 b with the last factors; false without factors.
    bool Solve(double* b);
    // Forgets the ordering and the factors.
    void Reset();

private:
    struct Klu;
    Klu* klu;
};
