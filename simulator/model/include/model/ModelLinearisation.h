// A model's linear descriptions by central differences around an operating
// point: the continuous and discrete systems' A, B, C and D and the output's
// sensitivities to the parameters, and the set-back of what a continuous
// linearisation changed. The model holds one (Model::Linearisation).
#pragma once

#include <memory>

#include "platform/export.h"

class Model;

class VELTRA_EXPORT ModelLinearisation {
public:
    explicit ModelLinearisation(Model& model) : model(model) {}
    ModelLinearisation(const ModelLinearisation&) = delete;
    ModelLinearisation& operator=(const ModelLinearisation&) = delete;

    // ---- Linearisation (ModelLinearisation.cpp) ----
    // A single-input single-output linear description by central differences
    // around an operating point (mode 1: the current values; else the
    // initial values), with the step |s0| x relativeStep + absoluteStep of
    // each perturbed quantity s. `input` and `output` are the addresses of the
    // two quantities' values in the simulator's storage. Each holds the
    // simulation lock with the model idle (1000 ms) for its whole length and
    // answers 0 without it, and 0 for a zero step (logged) before anything
    // changes.
    //
    // Continuous: p and r (n + nd + na) receive the operating point in state
    // and rate layout, q the initial values as they were; A (n x n, row by
    // row), B (n), C (n) and D (1); the input's value before the call and the
    // output's at the operating point. Models with constraint variables are
    // refused (0, nothing written). Leaves the simulator initialised at the
    // operating point (mode 1: from its time T to 2T + 1) until
    // AfterCalculationOfABCD puts this model's simulator back.
    int DetermineABCD(int mode, double* p, double* q, double* r, double* A, double* B, double* C, double* D,
                      double* input, double* output, double* inputValue, double* outputValue, double absoluteStep,
                      double relativeStep);
    // Restores what the last DetermineABCD of this model changed and
    // evaluates fully; 0 with "no arrays to set back" logged when there is
    // nothing to restore, or when the model is busy.
    int AfterCalculationOfABCD();
    // The same for one discrete system: n its state count; the input is set
    // to *inputValue and stays so; no set-back.
    int DetermineDiscreteABCD(int mode, double* p, double* q, double* r, double* A, double* B, double* C, double* D,
                              double* input, double* output, double* inputValue, double* outputValue,
                              int discreteSystemIndex, double absoluteStep, double relativeStep);
    // The output's sensitivity to each parameter of the parameter list (step
    // |p0| x 1e-8 + 1e-5 of its first value), at the operating point; the
    // states are put back after. 1, or 0 when the model is busy.
    int DetermineS(int mode, double* sensitivities, double ignored, double* output);

private:
    // What this model's last continuous linearisation changed (simulation
    // lock).
    struct LinearisationSetBack;
    std::shared_ptr<LinearisationSetBack> linearisationSetBack;
    Model& model;
};
