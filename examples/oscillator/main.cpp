// The oscillator demo: a damped mass-spring oscillator built and run through
// the simulator library as the host does. Prints time and states as CSV and,
// last, the largest error against the closed-form solution.
//
//   veltra-oscillator [method key name] [step size]
//
// Without a method, the most accurate method that can run is used.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Oscillator.h"
#include "platform/text.h"

namespace {

oscillator::RunResult RunAndPrint(const std::string& key, const oscillator::Parameters& p) {
    bool header = true; // printed with the first row, so a failed start prints none
    return oscillator::Run(key, p, [&header](double t, double x, double v) {
        if (header) std::printf("time,position,velocity\n");
        header = false;
        std::printf("%.6f,%.10f,%.10f\n", t, x, v);
    });
}

} // namespace

int main(int argc, char** argv) {
    oscillator::Parameters p;
    if (argc > 2) p.stepSize = std::strtod(argv[2], nullptr);
    oscillator::RunResult result;
    if (argc > 1) {
        result = RunAndPrint(argv[1], p);
    } else {
        // The first method that runs, trying the most accurate first; a trial
        // run without output finds it.
        for (const std::string& key : oscillator::MethodsByAccuracy()) {
            if (!oscillator::Run(key, p).ok) continue;
            result = RunAndPrint(key, p);
            break;
        }
    }
    if (!result.ok) {
        std::fprintf(stderr, "The run failed: %s\n", platform::WideToUtf8(result.error).c_str());
        return 1;
    }
    std::printf("# method: %s\n", platform::WideToUtf8(result.methodName).c_str());
    std::printf("# largest error against the closed-form solution: %.6g\n", result.maxError);
    return 0;
}
