// The bouncing ball: height x and velocity v with x' = v, v' = -g, and an
// event on the height crossing zero downward that reverses and damps the
// velocity (v -> -e v). Built through the simulator library as the host
// builds a model; the closed-form bounce times beside it. Shared by the demo
// and its test.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bouncing_ball {

struct Parameters {
    double g = 9.81;     // gravity
    double e = 0.8;      // restitution factor
    double height = 1.0; // dropped from rest at this height
    double finishTime = 3.0;
    double stepSize = 0.01; // fixed-step methods
};

// The bounce times up to the finish time: the fall from rest takes
// sqrt(2 x0 / g), the k-th flight after it 2 e^k v1 / g with v1 = sqrt(2 g x0).
std::vector<double> ExactBounceTimes(const Parameters& p);

struct RunResult {
    bool ok = false;
    std::wstring methodName;
    std::wstring error;
    std::vector<double> bounceTimes; // where the velocity was reversed
    long steps = 0;          // simulator steps after the initial point
    double evaluations = 0.0; // evaluations of the dynamic block over the run
};

// Builds the model with the named method and runs it to the finish time;
// each output point goes to `row` (time, position, velocity) when given.
RunResult Run(const std::string& methodKey, const Parameters& p,
              const std::function<void(double, double, double)>& row = {});

} // namespace bouncing_ball
