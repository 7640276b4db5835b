// The sparse LU over KLU.
#include "engine/SparseLu.h"

#include <klu.h>

// Holds one KLU analysis and one factorization between calls, so new values on the same pattern
// repeat only the numeric work. Factor must succeed before Solve can be used.
struct SparseLu::Klu {
    klu_common common{};
    klu_symbolic* symbolic = nullptr;
    klu_numeric* numeric = nullptr;
    const SparsePattern* pattern = nullptr;
    int n = 0;

    Klu() {
        klu_defaults(&common);
    }
    void FreeNumeric() {
        if (numeric) klu_free_numeric(&numeric, &common);
        numeric = nullptr;
    }
    void Free() {
        FreeNumeric();
        if (symbolic) klu_free_symbolic(&symbolic, &common);
        symbolic = nullptr;
        pattern = nullptr;
        n = 0;
    }
};

SparseLu::SparseLu() : klu(new Klu) {}

SparseLu::~SparseLu() {
    klu->Free();
    delete klu;
}

void SparseLu::Reset() {
    klu->Free();
}

bool SparseLu::Factor(const SparsePattern& pattern, const double* values) {
    if (pattern.n < 1 || pattern.columnStart.size() != size_t(pattern.n) + 1) return false;
    // KLU takes its arrays without const; it does not change them.
    int* ap = const_cast<int*>(pattern.columnStart.data());
    int* ai = const_cast<int*>(pattern.rows.data());
    // The pattern is recognised by address and n alone: it must outlive its use here, and a change
    // to its entries in place needs a Reset first.
    if (klu->pattern != &pattern || klu->n != pattern.n || !klu->symbolic) {
        klu->Free();
        klu->symbolic = klu_analyze(pattern.n, ap, ai, &klu->common);
        if (!klu->symbolic) return false;
        klu->pattern = &pattern;
        klu->n = pattern.n;
    }
    // Old factors go first, so when klu_factor returns null, Solve reports false instead of using
    // stale ones.
    klu->FreeNumeric();
    klu->numeric = klu_factor(ap, ai, const_cast<double*>(values), klu->symbolic, &klu->common);
    return klu->numeric != nullptr && klu->common.status == KLU_OK;
}

bool SparseLu::Solve(double* b) {
    if (!klu->numeric) return false;
    // One right-hand side of length n, overwritten by the solution.
    return klu_solve(klu->symbolic, klu->numeric, klu->n, 1, b, &klu->common) != 0;
}
