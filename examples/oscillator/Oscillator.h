// The damped mass-spring oscillator x'' = -k x - c x', x(0) = 1, x'(0) = 0,
// built through the simulator library as the host builds a model, and its
// closed-form solution. Shared by the demo and its test.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/HostSimulator.h"

namespace oscillator {

struct Parameters {
    double k = 4.0; // spring constant over mass
    double c = 0.4; // damping over mass (underdamped: c * c < 4 k)
    double finishTime = 10.0;
    double stepSize = 0.01; // fixed-step methods
};

// x(t) for x(0) = 1, x'(0) = 0.
inline double ExactPosition(const Parameters& p, double t) {
    const double wd = std::sqrt(p.k - p.c * p.c / 4.0);
    return std::exp(-p.c * t / 2.0) * (std::cos(wd * t) + p.c / 2.0 / wd * std::sin(wd * t));
}

// A point of a run: time, position and velocity.
struct Point {
    double t = 0.0, x = 0.0, v = 0.0;
};

// The points on the grid start + k x interval up to the last step point,
// taken between the step points by quintic Hermite interpolation with the
// oscillator's own first and second derivatives (x' = v, v' = -(k x + c v));
// a step point on the grid is taken as it is.
std::vector<Point> OnGrid(const Parameters& p, const std::vector<Point>& steps, double interval);

struct RunResult {
    bool ok = false;
    std::wstring methodName;
    std::wstring error;
    double maxError = 0.0; // largest |x - exact| over the output points
    long steps = 0;          // simulator steps after the initial point
    double evaluations = 0.0; // evaluations of the dynamic block over the run
};

// Builds the model with the named method and runs it to the finish time;
// each output point goes to `row` (time, position, velocity) when given.
RunResult Run(const std::string& methodKey, const Parameters& p,
              const std::function<void(double, double, double)>& row = {});

// The same model declared through a model of the simulator library as the
// host declares one (states, rates and parameters by name) and run on the
// model's own thread: the host starts the run and waits for its end
// message.
struct ModelRunResult {
    bool ok = false;
    std::wstring methodName;
    std::wstring error;
    int endMessage = -1; // wParam of the end message: 0 finished, 1 stopped; -1 none came
    int runState = -1;
    double time = 0.0;
    double position = 0.0;
    double velocity = 0.0;
    double finishError = 0.0; // |x - exact| at the finish time
    std::vector<std::wstring> endLines; // the log lines the end of the run wrote
    // With a data file: the records the run exported (time, x, v) read back,
    // and the largest |x - exact| over them (-1 when the file did not read).
    size_t dataRecords = 0;
    double dataFileError = -1.0;
};
// Declares the oscillator in the host's model as RunThroughModel does (the
// method, the states x and v with their rates, the parameters k and c, the
// run's times), its values held by `model`, which must live as long as the
// runs; `plotted` adds the variables "position\plot" and "velocity\plot",
// the states at every output point, which a new plot shows. False with the
// reason in *error.
struct DeclaredStates {
    double* x = nullptr;
    double* v = nullptr;
};
bool DeclareThroughModel(host::HostModel& host, host::ModelBuilder& model, const std::string& methodKey,
                         const Parameters& p, bool plotted, DeclaredStates* states, std::wstring* error);

// A data file named: the run exports time and both states into it at every
// output point (text form), and the file is read back afterwards.
ModelRunResult RunThroughModel(const std::string& methodKey, const Parameters& p,
                               const std::string& dataFile = std::string());

} // namespace oscillator
