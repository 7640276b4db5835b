// The chain of masses that the benchmarks build through the host stand-in:
// n masses joined by springs and dampers, the first one to a wall, the last
// one free; states 0..n-1 are positions, n..2n-1 velocities. Link j joins
// mass j-1 (the wall for j = 0) to mass j with force
// f_j = k (x_j - x_{j-1}) + c (v_j - v_{j-1}); mass i feels f_{i+1} - f_i
// (only -f_i for the last one), times 1/m.
#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "host/HostSimulator.h"

namespace bench {

// The number of temporaries the chain takes.
inline int MassChainTemporaries(int n) { return n > 0 ? 6 * n - 2 : 0; }

// Pushes the chain's dynamic part (the simulator has 2n states), its
// constants read from the given values (a model's parameters, say), its
// temporaries taken from `temporary` (the builder's own, one after the
// other, by default).
inline void BuildMassChain(host::ModelBuilder& model, int n, double* k, double* c, double* invm,
                           std::function<double*()> temporary = nullptr) {
    if (!temporary) temporary = [&model] { return model.Temporary(); };
    auto x = [&](int i) { return model.State(i); };
    auto v = [&](int i) { return model.State(n + i); };
    std::vector<double*> force(n);
    for (int j = 0; j < n; ++j) {
        double* kx = temporary();
        double* cv = temporary();
        force[j] = temporary();
        if (j == 0) {
            model.Dynamic(L"mul", kx, k, x(0));
            model.Dynamic(L"mul", cv, c, v(0));
        } else {
            double* dx = temporary();
            double* dv = temporary();
            model.Dynamic(L"sub", dx, x(j), x(j - 1));
            model.Dynamic(L"sub", dv, v(j), v(j - 1));
            model.Dynamic(L"mul", kx, k, dx);
            model.Dynamic(L"mul", cv, c, dv);
        }
        model.Dynamic(L"add", force[j], kx, cv);
    }
    for (int i = 0; i < n; ++i) {
        double* net = temporary();
        model.Dynamic(L"mov", model.Rate(i), v(i));
        if (i + 1 < n)
            model.Dynamic(L"sub", net, force[i + 1], force[i]);
        else
            model.Dynamic(L"inv", net, force[i]);
        model.Dynamic(L"mul", model.Rate(n + i), invm, net);
    }
}

// The same with host-owned constants.
inline void BuildMassChain(host::ModelBuilder& model, int n, double stiffness, double damping, double inverseMass) {
    double* k = model.Constant(stiffness);
    double* c = model.Constant(damping);
    double* invm = model.Constant(inverseMass);
    BuildMassChain(model, n, k, c, invm);
}

// The same with its temporaries numbered in a shuffled order (a fixed
// permutation): the chain's k-th temporary is `numbered(p[k])`, as in a
// model whose values were declared in another order than they are computed.
// By default the numbers name the builder's values, made one after the
// other before the chain is pushed, so no two neighbouring instructions
// reach their temporaries at a fixed distance; a caller may name values
// that are laid out where they are first reached (the simulator's variable
// table).
inline void BuildShuffledMassChain(host::ModelBuilder& model, int n, double stiffness, double damping,
                                   double inverseMass, std::function<double*(int)> numbered = nullptr) {
    double* k = model.Constant(stiffness);
    double* c = model.Constant(damping);
    double* invm = model.Constant(inverseMass);
    std::vector<double*> pool;
    if (!numbered) {
        pool.resize(static_cast<size_t>(MassChainTemporaries(n)));
        for (double*& value : pool) value = model.Temporary();
        numbered = [&pool](int number) { return pool[static_cast<size_t>(number)]; };
    }
    std::vector<int> numbers(static_cast<size_t>(MassChainTemporaries(n)));
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i);
    std::mt19937 generator(20261228);
    std::shuffle(numbers.begin(), numbers.end(), generator);
    size_t next = 0;
    BuildMassChain(model, n, k, c, invm, [&] { return numbered(numbers[next++]); });
}

} // namespace bench
