// The explicit fixed-step Runge-Kutta methods: model check and step.

#include "engine/RungeKuttaMethods.h"

#include "engine/Simulator.h"

namespace {

// The work arrays hold one element more than there are states, so that a
// model without states still has arrays.
void Resize(std::vector<double>& array, int n) {
    array.assign(static_cast<size_t>(n > 0 ? n : 0) + 1, 0.0);
}

} // namespace

// ---- RungeKutta2 ----

RungeKutta2::RungeKutta2(Simulator* simulator) : ExplicitFixedStep(simulator) {
    AppendNames(L"Runge-Kutta 2", L"RungeKutta2");
}

int RungeKutta2::CheckModel() {
    if (!ExplicitFixedStep::CheckModel()) return 0;
    Resize(startStates, simulator->GetNrOfStates());
    return Initialize(1, 1);
}

void RungeKutta2::Step() {
    int n = simulator->GetNrOfStates();
    double* y = simulator->GetStateVector();
    const double* f = simulator->GetRateVector();
    if (!y || !f || n < 0) n = 0;
    // The arrays follow the state count of the run; a layout that changed
    // without a new check gets arrays of its size.
    if (static_cast<size_t>(n) >= startStates.size()) Resize(startStates, n);
    const double t0 = simulator->time;
    const double h = FixedStepLength(t0, StepSize);
    double* y0 = startStates.data();

    for (int i = 0; i < n; ++i) {
        y0[i] = y[i];
        y[i] = f[i] * 0.5 * h + y0[i];
    }
    simulator->majorStep = 0;
    simulator->time = 0.5 * h + t0;
    simulator->CalculateDynamic();

    for (int i = 0; i < n; ++i)
        y[i] = f[i] * h + y0[i];
    simulator->time = FixedStepEnd(t0, h);
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    EndRunWhenNotFinite(y, n);
}

// ---- RungeKutta4 ----

RungeKutta4::RungeKutta4(Simulator* simulator) : ExplicitFixedStep(simulator) {
    AppendNames(L"Runge-Kutta 4", L"RungeKutta4");
}

int RungeKutta4::CheckModel() {
    if (!ExplicitFixedStep::CheckModel()) return 0;
    const int n = simulator->GetNrOfStates();
    Resize(k1, n);
    Resize(k2, n);
    Resize(k3, n);
    Resize(k4, n);
    Resize(startStates, n);
    return Initialize(1, 1);
}

void RungeKutta4::Step() {
    int n = simulator->GetNrOfStates();
    double* y = simulator->GetStateVector();
    const double* f = simulator->GetRateVector();
    if (!y || !f || n < 0) n = 0;
    if (static_cast<size_t>(n) >= startStates.size()) {
        for (std::vector<double>* array : {&k1, &k2, &k3, &k4, &startStates})
            Resize(*array, n);
    }
    const double t0 = simulator->time;
    const double h = FixedStepLength(t0, StepSize);
    double* y0 = startStates.data();

    for (int i = 0; i < n; ++i) {
        y0[i] = y[i];
        k1[i] = f[i] * h;
        y[i] = k1[i] * 0.5 + y0[i];
    }
    simulator->majorStep = 0;
    simulator->time = 0.5 * h + t0;
    simulator->CalculateDynamic();

    for (int i = 0; i < n; ++i) {
        k2[i] = f[i] * h;
        y[i] = k2[i] * 0.5 + y0[i];
    }
    simulator->CalculateDynamic();

    for (int i = 0; i < n; ++i) {
        k3[i] = f[i] * h;
        y[i] = y0[i] + k3[i];
    }
    simulator->time = FixedStepEnd(t0, h);
    simulator->CalculateDynamic();

    const double sixth = 1.0 / 6.0;
    for (int i = 0; i < n; ++i) {
        k4[i] = f[i] * h;
        y[i] = (k1[i] + k2[i] + k2[i] + k3[i] + k3[i] + k4[i]) * sixth + y0[i];
    }
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    EndRunWhenNotFinite(y, n);
}
