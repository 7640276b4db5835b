// The parallel loops of the plot panels: one iteration per plot (or per
// strip-chart member) on the OpenMP run time's threads. Regions nested
// inside (a graph plot's curve loop) run serially: before each region the
// run time allows one active level.
// The body must not throw.
#pragma once

#include <mutex>

#if defined(_OPENMP)
#include <omp.h>
#endif

// Guards the loops' shared flags where no OpenMP critical section exists.
inline std::mutex& PlotCriticalLock() {
    static std::mutex lock;
    return lock;
}

template <class Body>
void PlotParallelFor(int n, Body body) {
    if (n < 2) {
        for (int i = 0; i < n; ++i) body(i);
        return;
    }
#if defined(_OPENMP)
    omp_set_max_active_levels(1);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < n; ++i) body(i);
#else
    for (int i = 0; i < n; ++i) body(i);
#endif
}

// The one lock of the loops' shared flags (the strip-chart group's
// "changed"): an unnamed critical section.
template <class Body>
void PlotCritical(Body body) {
#if defined(_OPENMP)
#pragma omp critical
    body();
#else
    std::lock_guard<std::mutex> hold(PlotCriticalLock());
    body();
#endif
}
