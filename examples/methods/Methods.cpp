// The methods side by side through the host stand-in.

#include "Methods.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "BouncingBall.h"
#include "Oscillator.h"
#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/VariableStepMethods.h"
#include "host/HostSimulator.h"
#include "platform/format.h"
#include "platform/text.h"

namespace methods {

namespace {

constexpr double kGravity = 9.81;
// Fixed-step methods step at this size on every problem.
constexpr double kStepSize = 0.01;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Steps an initialised run to its end; the steps after the initial point
// and the evaluations the counter saw after the initialisation.
void RunToEnd(host::HostSimulator& simulator, double* evaluations, Outcome& outcome) {
    *evaluations = 0.0;
    long points = 0;
    outcome.ok = simulator.RunToEnd([&] { ++points; }) == 2;
    outcome.steps = points - 1;
    outcome.evaluations = *evaluations;
    if (!outcome.ok) outcome.error = simulator.LastError();
}

// Creates the method, selects it and gives it the problem's settings (a
// method that does not take a setting keeps its own).
int UseMethod(host::HostSimulator& simulator, const std::string& key, double rtol, double atol, double initialStep) {
    const int method = simulator.UseMethod(key, kStepSize);
    if (method < 0) return method;
    simulator.SetMethodSetting(method, L"relativetolerance", rtol);
    simulator.SetMethodSetting(method, L"absolutetolerance", atol);
    if (initialStep > 0.0) simulator.SetMethodSetting(method, L"initialstepsize", initialStep);
    return method;
}

double LargestDifference(const double* values, const double* reference, int n) {
    double largest = 0.0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(values[i] - reference[i]));
    return largest;
}

} // namespace

Outcome RunRobertson(const std::string& methodKey) {
    Outcome outcome;
    const auto start = Clock::now();
    host::HostSimulator simulator;
    // Its fast start needs a small first step and a tight absolute tolerance
    // for y2, which stays near 1e-5.
    if (UseMethod(simulator, methodKey, 1e-6, 1e-10, 1e-6) < 0 || !simulator.Allocate(2, 0, 1, 0)) {
        outcome.error = L"the method or the model cannot be created";
        return outcome;
    }
    host::ModelBuilder model(simulator);
    double* y1 = model.State(0);
    double* y2 = model.State(1);
    double* y3 = simulator.LoopInputs();
    double* y2y3 = model.Temporary();
    double* backward = model.Temporary();
    double* forward = model.Temporary();
    double* net = model.Temporary();
    double* y2y2 = model.Temporary();
    double* fast = model.Temporary();
    double* sum = model.Temporary();
    // y1' = -0.04 y1 + 1e4 y2 y3
    model.Dynamic(L"mul", y2y3, y2, y3);
    model.Dynamic(L"mul", backward, model.Constant(1e4), y2y3);
    model.Dynamic(L"mul", forward, model.Constant(0.04), y1);
    model.Dynamic(L"sub", model.Rate(0), backward, forward);
    // y2' = 0.04 y1 - 1e4 y2 y3 - 3e7 y2^2
    model.Dynamic(L"sub", net, forward, backward);
    model.Dynamic(L"mul", y2y2, y2, y2);
    model.Dynamic(L"mul", fast, model.Constant(3e7), y2y2);
    model.Dynamic(L"sub", model.Rate(1), net, fast);
    // y3 = 1 - y1 - y2
    model.Dynamic(L"add", sum, y1, y2);
    model.Dynamic(L"sub", simulator.LoopOutputs(), model.Constant(1.0), sum);
    double* evaluations = model.CountEvaluations();
    model.SetInitial(0, 1.0);
    model.SetInitial(1, 0.0);
    model.SetInitial(2, 0.0);
    if (!simulator.Initialize(0.0, kRobertsonFinish)) {
        outcome.error = simulator.LastError();
        return outcome;
    }
    RunToEnd(simulator, evaluations, outcome);
    const double y[3] = {*y1, *y2, *y3};
    outcome.largestError = LargestDifference(y, kRobertsonAt40, 3);
    outcome.milliseconds = MillisecondsSince(start);
    return outcome;
}

PendulumRun RunPendulum(const std::string& methodKey, const PendulumSettings& settings) {
    PendulumRun run;
    Outcome& outcome = run.outcome;
    const auto start = Clock::now();
    host::HostSimulator simulator;
    const bool loop = settings.form == PendulumForm::LoopIndex1;
    const int method =
        UseMethod(simulator, methodKey, settings.relativeTolerance, settings.absoluteTolerance, 0.0);
    if (method < 0 || !simulator.Allocate(4, 0, loop ? 1 : 0, loop ? 0 : 1)) {
        outcome.error = L"the method or the model cannot be created";
        return run;
    }
    MeBDFiMethod* mebdf = dynamic_cast<MeBDFiMethod*>(GetIntegrationMethod(method));
    if (mebdf) mebdf->SmartConstraintSolving = settings.smartConstraintSolving ? 1 : 0;

    host::ModelBuilder model(simulator);
    double* x = model.State(0);
    double* y = model.State(1);
    double* u = model.State(2);
    double* v = model.State(3);
    double* l = loop ? simulator.LoopInputs() : simulator.ConstraintInputs();
    double* residual = loop ? model.Temporary() : simulator.ConstraintOutputs();
    auto value = [&model] { return model.Temporary(); };
    // x' = u, y' = v, u' = -l x, v' = -(l y + g)
    double* lx = value();
    double* ly = value();
    double* lyg = value();
    model.Dynamic(L"mov", model.Rate(0), u);
    model.Dynamic(L"mov", model.Rate(1), v);
    model.Dynamic(L"mul", lx, l, x);
    model.Dynamic(L"inv", model.Rate(2), lx);
    model.Dynamic(L"mul", ly, l, y);
    model.Dynamic(L"add", lyg, ly, model.Constant(kGravity));
    model.Dynamic(L"inv", model.Rate(3), lyg);
    double* xx = value();
    double* yy = value();
    double* r2 = value();
    model.Dynamic(L"mul", xx, x, x);
    model.Dynamic(L"mul", yy, y, y);
    model.Dynamic(L"add", r2, xx, yy);
    switch (settings.form) {
    case PendulumForm::LoopIndex1:
    case PendulumForm::ConstraintIndex1: {
        // u^2 + v^2 - g y - l (x^2 + y^2) = 0
        double* uu = value();
        double* vv = value();
        double* speed2 = value();
        double* gy = value();
        double* energy = value();
        double* lr2 = value();
        model.Dynamic(L"mul", uu, u, u);
        model.Dynamic(L"mul", vv, v, v);
        model.Dynamic(L"add", speed2, uu, vv);
        model.Dynamic(L"mul", gy, model.Constant(kGravity), y);
        model.Dynamic(L"sub", energy, speed2, gy);
        model.Dynamic(L"mul", lr2, l, r2);
        model.Dynamic(L"sub", residual, energy, lr2);
        // The loop's output is the value that makes the residual zero.
        if (loop) model.Dynamic(L"add", simulator.LoopOutputs(), l, residual);
        break;
    }
    case PendulumForm::ConstraintIndex2: {
        // x u + y v = 0
        double* xu = value();
        double* yv = value();
        model.Dynamic(L"mul", xu, x, u);
        model.Dynamic(L"mul", yv, y, v);
        model.Dynamic(L"add", residual, xu, yv);
        break;
    }
    case PendulumForm::ConstraintIndex3:
        // x^2 + y^2 - 1 = 0
        model.Dynamic(L"sub", residual, r2, model.Constant(1.0));
        break;
    }
    double* evaluations = model.CountEvaluations();
    const double initial[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 5; ++i)
        model.SetInitial(i, initial[i]);
    if (!simulator.Initialize(0.0, settings.finishTime)) {
        outcome.error = simulator.LastError();
        return run;
    }
    run.unknowns = mebdf ? mebdf->GetNumberOfUnknowns() : -1;
    RunToEnd(simulator, evaluations, outcome);
    const double state[4] = {*x, *y, *u, *v};
    std::copy(state, state + 4, run.state);
    run.multiplier = *l;
    outcome.largestError = LargestDifference(state, kPendulumAt2, 4);
    outcome.milliseconds = MillisecondsSince(start);
    return run;
}

namespace {

// The outcome of an example's run: its counts and its time, the error left
// to the caller.
template <class Result, class Parameters, class RunExample>
Outcome TimedExampleRun(RunExample run, const std::string& methodKey, const Parameters& p, Result& result) {
    const auto start = Clock::now();
    result = run(methodKey, p, {});
    Outcome outcome;
    outcome.milliseconds = MillisecondsSince(start);
    outcome.ok = result.ok;
    outcome.error = result.error;
    outcome.steps = result.steps;
    outcome.evaluations = result.evaluations;
    return outcome;
}

} // namespace

Outcome RunOscillator(const std::string& methodKey) {
    oscillator::Parameters p;
    p.stepSize = kStepSize;
    oscillator::RunResult result;
    Outcome outcome = TimedExampleRun(&oscillator::Run, methodKey, p, result);
    outcome.largestError = result.maxError;
    return outcome;
}

Outcome RunBouncingBall(const std::string& methodKey) {
    bouncing_ball::Parameters p;
    p.stepSize = kStepSize;
    bouncing_ball::RunResult result;
    Outcome outcome = TimedExampleRun(&bouncing_ball::Run, methodKey, p, result);
    // Over the bounces before the finish time that both have: a method that
    // drifts may miss the last or find one more; none found is no result.
    const std::vector<double> exact = bouncing_ball::ExactBounceTimes(p);
    const size_t common = std::min(exact.size(), result.bounceTimes.size());
    outcome.largestError =
        common == 0 ? INFINITY : LargestDifference(result.bounceTimes.data(), exact.data(), int(common));
    return outcome;
}

const std::vector<std::string>& MethodKeys() {
    static const std::vector<std::string> keys = {
        "Euler",      "BackwardEuler", "RungeKutta2",  "RungeKutta4",  "AdamsBashforth",          "RungeKutta8",
        "RungeKuttaFehlberg", "VodeAdams", "BDFMethod", "MeBDFiMethod", "GeneralizedAdamsMoulton",
    };
    return keys;
}

namespace {

// What a method can integrate, asked of the method itself.
struct Abilities {
    bool loops = false; // integrates algebraic loops itself, implicitly
    bool constraints = false;
};

Abilities AbilitiesOf(const std::string& key) {
    host::HostSimulator simulator;
    IntegrationMethod* method = GetIntegrationMethod(simulator.CreateMethod(key));
    Abilities abilities;
    if (method) {
        abilities.loops = dynamic_cast<ImplicitMethod*>(method) != nullptr && method->SupportsDependentStates() == 1;
        abilities.constraints = method->SupportsConstraints() == 1;
    }
    return abilities;
}

} // namespace

std::vector<TableLine> RunTable() {
    std::vector<TableLine> lines;
    for (const std::string& key : MethodKeys()) {
        // A method that refuses the oscillator refuses every model: one line.
        Outcome oscillator = RunOscillator(key);
        if (!oscillator.ok) {
            lines.push_back({key, "", oscillator});
            continue;
        }
        lines.push_back({key, "oscillator", oscillator});
        lines.push_back({key, "bouncing ball", RunBouncingBall(key)});
        const Abilities abilities = AbilitiesOf(key);
        if (abilities.loops) lines.push_back({key, "Robertson", RunRobertson(key)});
        if (abilities.constraints) lines.push_back({key, "pendulum", RunPendulum(key).outcome});
    }
    return lines;
}

std::string TableHeading() {
    return platform::FormatA("%-24s %-14s %7s %11s %14s %10s", "method", "problem", "steps", "evaluations",
                             "largest error", "time ms");
}

std::string FormatLine(const TableLine& line) {
    const Outcome& o = line.outcome;
    // A refusal or failure on one line.
    std::string why = platform::WideToUtf8(o.error);
    std::replace(why.begin(), why.end(), '\n', ' ');
    if (line.problem.empty()) return platform::FormatA("%-24s refused: %s", line.methodKey.c_str(), why.c_str());
    if (!o.ok)
        return platform::FormatA("%-24s %-14s failed: %s", line.methodKey.c_str(), line.problem.c_str(), why.c_str());
    return platform::FormatA("%-24s %-14s %7ld %11.0f %14.3g %10.1f", line.methodKey.c_str(), line.problem.c_str(),
                             o.steps, o.evaluations, o.largestError, o.milliseconds);
}

} // namespace methods
