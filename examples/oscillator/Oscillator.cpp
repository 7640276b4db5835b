// The oscillator model through the host stand-in.

#include "Oscillator.h"

namespace oscillator {

const std::vector<std::string>& MethodsByAccuracy() {
    static const std::vector<std::string> keys = {
        "RungeKutta8",
        "VodeAdams",
        "MeBDFiMethod",
        "BDFMethod",
        "RungeKuttaFehlberg",
        "RungeKutta4",
        "GeneralizedAdamsMoulton",
        "AdamsBashforth",
        "RungeKutta2",
        "BackwardEuler",
        "Euler",
    };
    return keys;
}

namespace {

// x' = v; v' = -(k x + c v), with x(0) = 1, v(0) = 0.
void PushEquations(host::ModelBuilder& model, double* k, double* c) {
    double* kx = model.Temporary();
    double* cv = model.Temporary();
    double* sum = model.Temporary();
    model.Dynamic(L"mov", model.Rate(0), model.State(1));
    model.Dynamic(L"mul", kx, k, model.State(0));
    model.Dynamic(L"mul", cv, c, model.State(1));
    model.Dynamic(L"add", sum, kx, cv);
    model.Dynamic(L"inv", model.Rate(1), sum);
    model.SetInitial(0, 1.0);
    model.SetInitial(1, 0.0);
}

} // namespace

RunResult Run(const std::string& methodKey, const Parameters& p,
              const std::function<void(double, double, double)>& row) {
    RunResult result;
    host::HostSimulator simulator;
    if (simulator.UseMethod(methodKey, p.stepSize) < 0) {
        result.error = L"the method cannot be created";
        return result;
    }
    result.methodName = simulator.MethodName();
    if (!simulator.Allocate(2)) {
        result.error = L"the states cannot be allocated";
        return result;
    }

    host::ModelBuilder model(simulator);
    PushEquations(model, model.Constant(p.k), model.Constant(p.c));
    double* evaluations = model.CountEvaluations();

    if (!simulator.Initialize(0.0, p.finishTime)) {
        result.error = simulator.LastError();
        return result;
    }
    *evaluations = 0.0;
    long points = 0;
    auto record = [&]() {
        ++points;
        const double t = simulator.Time();
        const double x = simulator.States()[0];
        result.maxError = std::max(result.maxError, std::fabs(x - ExactPosition(p, t)));
        if (row) row(t, x, simulator.States()[1]);
    };
    result.ok = simulator.RunToEnd(record) == 2;
    result.steps = points - 1;
    result.evaluations = *evaluations;
    if (!result.ok) result.error = simulator.LastError();
    return result;
}

ModelRunResult RunThroughModel(const std::string& methodKey, const Parameters& p) {
    ModelRunResult result;
    host::HostModel host(L"oscillator");
    if (!host.Valid()) {
        result.error = L"the model cannot be created";
        return result;
    }
    if (host.Simulator().UseMethod(methodKey, p.stepSize) < 0) {
        result.error = L"the method cannot be created";
        return result;
    }
    result.methodName = host.Simulator().MethodName();
    if (!host.Allocate(2)) {
        result.error = L"the model cannot size the states";
        return result;
    }
    host::ModelBuilder model(host);
    double* x = model.DeclareState(L"mass\\x");
    double* v = model.DeclareState(L"mass\\v");
    model.DeclareRate(L"mass\\dx");
    model.DeclareRate(L"mass\\dv");
    double* k = model.DeclareParameter(L"spring\\k", p.k);
    double* c = model.DeclareParameter(L"damper\\c", p.c);
    if (!x || !v || !k || !c) {
        result.error = L"the model refused a declaration";
        return result;
    }
    PushEquations(model, k, c);
    // The run's times; the model initialises the run again when it starts.
    if (!host.Simulator().Initialize(0.0, p.finishTime)) {
        result.error = host.Simulator().LastError();
        return result;
    }
    const size_t logBefore = host.LogLines().size();
    result.endMessage = host.Run(60000);
    // The end lines come with the end message; a moment more for the last.
    host.Notify().WaitForMessages(host.Notify().Messages().size() + 1, 200);
    result.runState = host.RunState();
    result.time = host.Simulator().Time();
    result.position = *x;
    result.velocity = *v;
    result.finishError = std::fabs(*x - ExactPosition(p, result.time));
    const std::vector<std::wstring> lines = host.LogLines();
    for (size_t i = logBefore; i < lines.size(); ++i) {
        if (lines[i].find(L"Simulation stopped after") == 0 || lines[i].find(L"=======") == 0)
            result.endLines.push_back(lines[i]);
    }
    result.ok = result.endMessage == 0 && result.runState == 3;
    if (!result.ok) result.error = host.Simulator().LastError();
    return result;
}

} // namespace oscillator
