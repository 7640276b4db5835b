// Every integration method side by side: the damped oscillator, the bouncing
// ball, Robertson's kinetics with its conservation law as an algebraic loop
// (the implicit methods that integrate loops themselves) and the pendulum
// with its multiplier as a constraint (the methods that carry constraints),
// each built through the simulator library's exports as the host builds a
// model. Shared by the demo and its test.
#pragma once

#include <string>
#include <vector>

namespace methods {

// What one run of one method on one problem did.
struct Outcome {
    bool ok = false;
    std::wstring error;       // the run's error when it failed or was refused
    long steps = 0;           // simulator steps after the initial point
    double evaluations = 0.0; // evaluations of the dynamic block
    double largestError = 0.0;
    double milliseconds = 0.0;
};

// Robertson's kinetics y1' = -0.04 y1 + 1e4 y2 y3, y2' = 0.04 y1 - 1e4 y2 y3
// - 3e7 y2^2 from (1, 0, 0), with y3 = 1 - y1 - y2 as an algebraic loop, to
// t = 40; the error is the largest of |y - reference| at the end.
constexpr double kRobertsonFinish = 40.0;
// scipy's Radau at rtol 1e-10 (engine/core/tests/data/variable_step_reference.py).
constexpr double kRobertsonAt40[3] = {0.71582706871949742, 9.185534764472153e-06, 0.28416374574573849};
Outcome RunRobertson(const std::string& methodKey);

// The pendulum of length 1 from rest at (1, 0), gravity 9.81 along -y:
// positions x, y and velocities u, v as states, x'' = -l x, y'' = -l y - g,
// with the multiplier l as an algebraic-loop variable solving the index-1
// equation, or as a constraint variable of the index-1, -2 or -3 form.
enum class PendulumForm { LoopIndex1, ConstraintIndex1, ConstraintIndex2, ConstraintIndex3 };

struct PendulumSettings {
    PendulumForm form = PendulumForm::ConstraintIndex3;
    bool smartConstraintSolving = true;
    double relativeTolerance = 1e-7;
    double absoluteTolerance = 1e-7;
    double finishTime = 2.0;
};

struct PendulumRun {
    Outcome outcome; // the error is against kPendulumAt2 when the run ends at 2
    double state[4] = {0.0, 0.0, 0.0, 0.0}; // x, y, u, v at the end
    double multiplier = 0.0;
    int unknowns = 0; // the unknowns the solver integrated (-1 without the method)
};
// (x, y, u, v) at t = 2 from the angle coordinate at rtol 1e-12
// (engine/core/tests/data/pendulum_reference.py).
constexpr double kPendulumAt2[4] = {0.79356619534332062, -0.60848393044379301, 2.1024378744361449,
                                    2.7419353930105235};
PendulumRun RunPendulum(const std::string& methodKey, const PendulumSettings& settings = {});

// The damped oscillator and the bouncing ball of the other demos, with their
// closed forms: the largest position error over the output points, the
// largest error of the bounce times.
Outcome RunOscillator(const std::string& methodKey);
Outcome RunBouncingBall(const std::string& methodKey);

// Every method's key name in the table's order.
const std::vector<std::string>& MethodKeys();

// One line of the table: a method that runs on a problem, or one that
// refuses every run (its problem is empty, its outcome holds the refusal).
struct TableLine {
    std::string methodKey;
    std::string problem;
    Outcome outcome;
};
// Runs every method on each problem it accepts.
std::vector<TableLine> RunTable();
std::string TableHeading();
std::string FormatLine(const TableLine& line);

} // namespace methods
