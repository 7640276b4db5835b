// The Dormand-Prince order-8 core: the explicit Runge-Kutta method of order
// 8 with error estimators of orders 5 and 3 and step-size control (DOP853),
// one accepted step per call, with stiffness detection and dense output.
//
// The core knows the run only through its run context: it reads the finish
// time and the stop request there at every step and reports its messages
// there. The owner (the RungeKutta8 method) gives it the rates callback.
// Status after a call: 1 finished, 0 step accepted, -1 input error, -2 more
// than nmax steps, -3 step too small, -4 stiff.
#pragma once

#include <cstdint>
#include <vector>

class RunContext;

class RungeKutta8Core {
public:
    // The rates f of the states y at time t; with f null the output call of
    // an accepted point (the model evaluated as a major step).
    using Rates = void (*)(void* owner, int n, double t, double* y, double* f);

    RungeKutta8Core(RunContext* context, Rates rates, void* owner);

    // ---- Operations ----
    // Stores the start point and the limits, copies the states and prepares
    // the core; 1, or 0 after an input error (reported). Without states a
    // warning is reported and 1 returned.
    int StartCore(int n, double x, const double* y, double relativeTolerance, double absoluteTolerance,
                  int itol, double hmax, double h);
    int InitializeCore(int n, double x, const double* y, double relativeTolerance, double absoluteTolerance,
                       int itol, double hmax, double h) {
        return StartCore(n, x, y, relativeTolerance, absoluteTolerance, itol, hmax, h);
    }
    // Checks and completes the settings and sizes the arrays, then InitCore;
    // 1, or -1 after an input error (the arrays released).
    int PrepareCore();
    // The first stage at the start point and the initial step size.
    void InitCore();
    // One accepted step (rejected steps are retried inside); 1 with status 0
    // or 1, or 0 with a negative status or after a stop (arrays released).
    int CoreStep();
    int StepCore() { return CoreStep(); }
    // The initial step size of order iord from the start point.
    double InitialStepSize();
    // Releases the arrays; with keep 1 the stage arrays stay while their
    // size is n.
    void ReleaseCore(int keep);

    // ---- Settings (0 takes the core's default) ----
    double uround = 0.0;
    double safe = 0.9;
    double fac1 = 0.33;
    double fac2 = 6.0;
    double beta = 0.0;
    int32_t nmax = 100000;
    int32_t useNmax = 0;
    int32_t nstiff = 1000;
    int32_t useStiffness = 0;
    int32_t iout = 1; // 0 no output call, 1 after every accepted step, 2 also dense output
    // Dense output: the number of components, and (when fewer than n) their
    // 0-based state indices, of which licont entries are given.
    int32_t nrdens = 0;
    std::vector<int32_t> icont;
    int32_t licont = 0;

    // ---- State ----
    int32_t n = 0;
    double x = 0.0;
    double h = 0.0;
    double hmax = 0.0;
    std::vector<double> y; // the states at x
    int32_t status = 0;
    int32_t evaluations = 0;
    int32_t steps = 0;
    int32_t accepted = 0;
    int32_t rejected = 0;
    double facold = 1e-4;
    double hlamb = 0.0;
    int32_t iasti = 0;
    int32_t nonsti = 0;
    int32_t last = 0;          // 1: the step ends the run, 2: it ends at an output point
    double proposedStep = 0.0; // the step size before it was shortened to an output point
    int32_t reject = 0;
    int32_t iord = 8;

    // The accepted point: x, h, the counters, the stiffness estimate, the
    // step history, y and the rates there; taken back while an event time is
    // located, so that the next step from there is the same.
    void RememberState();
    void SetBackRememberedState();

    // The dense output of the last accepted step (output mode 2): the value
    // of state `component` at t, a point of that step. NaN for a component
    // without dense output or before the first step.
    double DenseOutput(int component, double t) const;

    // True when the arrays of the stages exist for n states.
    bool HasStageArrays() const { return allocated == n && n > 0; }

private:
    void Report(const wchar_t* text) const;
    void Warn(const wchar_t* text) const;
    // The stop request of the run or this thread's math-error flag.
    bool StopRequested() const;
    double Scale(int i, const double* a, const double* b) const;
    // Stops the run loop: arrays released, 0.
    int Leave();
    // Checks the dense-output settings and sizes its arrays; false after an
    // error (reported).
    bool PrepareDenseOutput();
    // The dense-output coefficients of the step from x to x + h (three more
    // evaluations); false when a stop was requested.
    bool ComputeDenseOutput();

    RunContext* context;
    Rates rates;
    void* owner;
    double rtol = 0.0;
    double atol = 0.0;
    double expo1 = 0.0, facc1 = 0.0, facc2 = 0.0, posneg = 1.0;
    int32_t allocated = 0;
    // Stages 1 .. 12, the rates at the new point and the three stages of the
    // dense output.
    std::vector<double> k[16];
    std::vector<double> trial; // the argument of a stage
    std::vector<double> ynew;
    // The dense output: eight coefficients per component, the component's
    // row (all bits set: none) per state when nrdens < n, and the last step.
    std::vector<double> rcont[8];
    std::vector<uint32_t> indir;
    double xold = 0.0, hout = 0.0;
    int32_t denseValid = 0;

    struct Remembered {
        double x = 0.0, h = 0.0, hlamb = 0.0, facold = 1e-4;
        int32_t steps = 0, evaluations = 0, accepted = 0, rejected = 0, iasti = 0, nonsti = 0, reject = 0;
        std::vector<double> y, rates;
    } remembered;
};
