// A model for tests of multiple runs: a real Model (no thread, no
// simulator) with parameters k and T, the initial value y0, the output y,
// a target curve and "time", all stored in this object. Each single run of
// a multiple run computes y(t) = k (1 - exp(-t/T)) + y0 exp(-t/T) and the
// target the same way from targetK and targetT at t = 0, 0.1, ..., 1 and
// has the criterion accumulated at every point, as a real run does; a run
// can be made to stop (not reach its end) or to throw.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Model.h"

namespace host {

class FakeRunModel : public Model {
public:
    // Declares the five variables and gives the model its multiple run.
    FakeRunModel();
    ~FakeRunModel() override;

    int RunMultipleRunSimulation() override;

    // k, T and y0 as each run saw them, in run order.
    std::vector<std::array<double, 3>> seen;
    // Run numbers from 1: that run ends without reaching its end (0), or
    // throws a wide text after its points.
    int stopAtRun = 0;
    int throwAtRun = 0;
    // That run reaches its end, but its multiple run is asked to stop
    // during it.
    int stopRequestAtRun = 0;
    // Called with the run number (from 1) after each run's points.
    std::function<void(int)> onRun;
    // The output points of a run.
    static constexpr int kPoints = 11;
    static constexpr double kInterval = 0.1;

    double k = 2.0;
    double T = 0.5;
    double y0 = 1.0;
    double y = 0.0;
    double targetK = 2.5;
    double targetT = 0.3;
    double target = 0.0;
    double time = 0.0;
    bool declared = false;
};

// A fake model, made as tests hold models.
std::shared_ptr<FakeRunModel> MakeFakeRunModel();

}  // namespace host
