// Evaluation counts of the eight optimisation methods on three published
// problems, each against the scipy minimiser that does the same kind of
// search, measured in the same run (scipy through Debian's python3).
//
// Prints one line per pair and problem:
//   <method> <problem> peer=<scipy method> evals=<ours> peer_evals=<scipy's> ratio=<ours/scipy's>
// and last "largest ratio <r>". A ratio of at most 1 means no more
// evaluations than scipy from the same start point.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/OptimizationMethod.h"
#include "platform/process.h"

namespace {

using Function = std::function<double(const double*)>;

class Counter : public COptimizationCallBackObject {
public:
    explicit Counter(Function f) : f(std::move(f)) {}
    int Evaluate(double* value, MyMatrix& x, int) override {
        ++evaluations;
        *value = f(x.values);
        return 1;
    }
    Function f;
    int evaluations = 0;
};

struct Problem {
    const char* name;
    Function f;
    std::vector<double> start;
    double range, tolerance;
};

const Problem kProblems[] = {
    {"quadratic", [](const double* x) { return (x[0] - 1) * (x[0] - 1) + 10 * (x[1] + 2) * (x[1] + 2); },
     {-3, 3}, 10, 1e-3},
    {"rosenbrock",
     [](const double* x) { return 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1 - x[0]) * (1 - x[0]); },
     {-1.2, 1}, 4, 1e-5},
    {"powell",
     [](const double* x) {
         const double a = x[0] + 10 * x[1], b = x[2] - x[3], c = x[1] - 2 * x[2], d = x[0] - x[3];
         return a * a + 5 * b * b + c * c * c * c + 10 * d * d * d * d;
     },
     {3, -1, 0, 1}, 8, 1e-5},
};

struct Method {
    int index;
    const char* name;
    std::vector<const char*> peers;
};

const Method kMethods[] = {
    {0, "BFGS", {"BFGS"}},
    {1, "DFP", {"BFGS"}},
    {3, "Newton-Raphson", {"BFGS"}},
    {2, "Polak-Ribiere", {"CG"}},
    {5, "SteepestDescent", {"CG"}},
    {4, "ContinuousDescent", {"Nelder-Mead", "Powell"}},
    {6, "LineClimber", {"Nelder-Mead", "Powell"}},
    {7, "PerpendicularSearch", {"Nelder-Mead", "Powell"}},
};

// scipy's counts by (problem, method).
std::map<std::pair<std::string, std::string>, int> ScipyCounts() {
    platform::ProcessOptions options;
    // Debian's python3, which has numpy and scipy.
    options.arguments = {"/usr/bin/python3", VELTRA_SCIPY_SCRIPT};
    const platform::ProcessResult result = platform::RunProcess(options, 600000);
    std::map<std::pair<std::string, std::string>, int> counts;
    if (!result.Succeeded()) {
        std::fprintf(stderr, "scipy's counts could not be measured: %s%s\n", result.startError.c_str(),
                     result.errorOutput.c_str());
        return counts;
    }
    std::istringstream lines(result.output);
    std::string problem, method;
    int evaluations;
    double value;
    while (lines >> problem >> method >> evaluations >> value)
        counts[{problem, method}] = evaluations;
    return counts;
}

} // namespace

int main() {
    const auto scipy = ScipyCounts();
    double largest = 0;
    for (const Method& m : kMethods) {
        for (const Problem& p : kProblems) {
            Counter counter(p.f);
            std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(m.index, &counter));
            const int n = static_cast<int>(p.start.size());
            MyMatrix x(n, 1), scale(n, 1), best(n, 1);
            for (int i = 0; i < n; ++i) {
                x.values[i] = p.start[i];
                scale.values[i] = p.range;
            }
            double f = 0;
            const int result = method->Optimize(best, &f, x, scale, p.tolerance, 0.1, n, 0);
            for (const char* peer : m.peers) {
                const auto found = scipy.find({p.name, peer});
                if (found == scipy.end()) continue;
                const double ratio = double(counter.evaluations) / found->second;
                largest = std::max(largest, ratio);
                std::printf("%s %s peer=scipy-%s evals=%d peer_evals=%d ratio=%.2f result=%d f=%.3g\n", m.name,
                            p.name, peer, counter.evaluations, found->second, ratio, result, f);
            }
        }
    }
    std::printf("largest ratio %.2f\n", largest);
    return scipy.empty() ? 1 : 0;
}
