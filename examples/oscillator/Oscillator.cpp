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

    // x' = v; v' = -(k x + c v).
    host::ModelBuilder model(simulator);
    double* kx = model.Temporary();
    double* cv = model.Temporary();
    double* sum = model.Temporary();
    model.Dynamic(L"mov", model.Rate(0), model.State(1));
    model.Dynamic(L"mul", kx, model.Constant(p.k), model.State(0));
    model.Dynamic(L"mul", cv, model.Constant(p.c), model.State(1));
    model.Dynamic(L"add", sum, kx, cv);
    model.Dynamic(L"inv", model.Rate(1), sum);
    model.SetInitial(0, 1.0);
    model.SetInitial(1, 0.0);

    if (!simulator.Initialize(0.0, p.finishTime)) {
        result.error = simulator.LastError();
        return result;
    }
    auto record = [&]() {
        const double t = simulator.Time();
        const double x = simulator.States()[0];
        result.maxError = std::max(result.maxError, std::fabs(x - ExactPosition(p, t)));
        if (row) row(t, x, simulator.States()[1]);
    };
    result.ok = simulator.RunToEnd(record) == 2;
    if (!result.ok) result.error = simulator.LastError();
    return result;
}

} // namespace oscillator
