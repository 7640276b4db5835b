// The bouncing ball model through the host stand-in.

#include "BouncingBall.h"

#include <cmath>

#include "host/HostSimulator.h"

namespace bouncing_ball {

std::vector<double> ExactBounceTimes(const Parameters& p) {
    std::vector<double> times;
    const double v1 = std::sqrt(2.0 * p.g * p.height);
    double t = std::sqrt(2.0 * p.height / p.g);
    double v = v1;
    while (t <= p.finishTime) {
        times.push_back(t);
        v *= p.e;
        t += 2.0 * v / p.g;
    }
    return times;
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

    // x' = v; v' = -g; the event on x crossing zero downward. The reset of v
    // to -e v is requested by the state (below the floor and falling) rather
    // than by the event's pulse: the run's step applies a reset requested at
    // the located point together with the event.
    host::ModelBuilder model(simulator);
    double* pulse = model.Temporary();
    double* bounced = model.Temporary();
    double* below = model.Temporary();
    double* falling = model.Temporary();
    double* condition = model.Temporary();
    model.Dynamic(L"mov", model.Rate(0), model.State(1));
    model.Dynamic(L"mov", model.Rate(1), model.Constant(-p.g));
    model.Dynamic(L"ev1", pulse, model.State(0));
    model.Dynamic(L"mul", bounced, model.Constant(-p.e), model.State(1));
    model.Dynamic(L"tlt", below, model.State(0), model.Constant(0.0));
    model.Dynamic(L"tlt", falling, model.State(1), model.Constant(0.0));
    model.Dynamic(L"and", condition, below, falling);
    model.Dynamic(L"resint", model.State(1), condition, bounced);
    model.SetInitial(0, p.height);
    model.SetInitial(1, 0.0);
    double* evaluations = model.CountEvaluations();

    if (!simulator.Initialize(0.0, p.finishTime)) {
        result.error = simulator.LastError();
        return result;
    }
    *evaluations = 0.0;
    long points = 0;
    // A bounce is an output point where the velocity turned from falling to
    // rising: the event point right after the located crossing.
    double lastVelocity = 0.0;
    auto record = [&]() {
        ++points;
        const double t = simulator.Time();
        const double v = simulator.States()[1];
        if (lastVelocity < 0.0 && v > 0.0) result.bounceTimes.push_back(t);
        lastVelocity = v;
        if (row) row(t, simulator.States()[0], v);
    };
    result.ok = simulator.RunToEnd(record) == 2;
    result.steps = points - 1;
    result.evaluations = *evaluations;
    if (!result.ok) result.error = simulator.LastError();
    return result;
}

} // namespace bouncing_ball
