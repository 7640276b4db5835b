// Timing of the B-spline network's learning rules: a network of n inputs of
// order k (K = k^n combinations active at once) evaluated on major steps
// along a slowly moving path, under online learning, learning after leaving
// a spline and regularised learning. Prints the milliseconds per step of each
// rule for n = 3 ... the largest n (K doubling and more each time); the cost
// should follow K, as online learning's does, not K squared.
//
//   veltra-bench-bspline-learning [largest n] [steps]   (default 7 and 40)

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bspline/BSplineNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsPerStep(int n, int rule, int steps) {
    // n inputs of five splines on [0, 1], order 4; rule 0 online, 1 after
    // leaving a spline, 2 regularised with windows of 0.05.
    std::vector<double> vector = {double(n), 4, 0.1, rule == 0 ? 1.0 : 0.0, rule == 2 ? 1.0 : 0.0, 0.05, 0, 0};
    for (int i = 0; i < n; ++i) vector.insert(vector.end(), {1, 0.0, 5, 1.0});
    bspline::CBSplineNetwork network;
    if (!bspline::SetUpFromVector(network, vector.data(), static_cast<int>(vector.size()))) return -1;
    std::vector<double> x(n);
    const Clock::time_point start = Clock::now();
    for (int s = 0; s < steps; ++s) {
        for (int i = 0; i < n; ++i) x[i] = 0.3 + 0.4 * std::fmod(0.003 * s * (i + 1), 1.0);
        network.SetTime(0.01 * s);
        network.Read(0.5 * std::sin(0.1 * s), x.data(), 1);
    }
    network.Discard();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / steps;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 7;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 40;
    std::printf("%6s %8s %12s %14s %12s\n", "inputs", "K", "online", "after leaving", "regularised");
    for (int n = 3; n <= largest; ++n) {
        long long k = 1;
        for (int i = 0; i < n; ++i) k *= 4;
        std::printf("%6d %8lld", n, k);
        for (int rule = 0; rule < 3; ++rule) std::printf(" %11.3f ms", MillisecondsPerStep(n, rule, steps));
        std::printf("\n");
    }
    return 0;
}
