// The implicit Euler method with a fixed step size, blended by Alpha between
// the rates at the start (0: forward Euler) and at the end of the step (1:
// backward Euler). Each step solves the backward Euler equation for the new
// independent states and the new derivatives of the dependent states with
// Powell's hybrid method (MINPACK hybrd1); Alpha acts only in the final state
// update. Models with dependent states need Alpha 1; models with algebraic
// loops or constraints are refused. Display name "Backward Euler", key name
// "BackwardEuler".
#pragma once

#include <vector>

#include "engine/NonlinearSolver.h"
#include "engine/IntegrationMethodFamilies.h"

class BackwardEuler : public ImplicitFixedStep {
public:
    explicit BackwardEuler(Simulator* simulator);

    // Refuses algebraic loops, constraints, implicit models with Alpha other
    // than 1 and a step size not above 0; sizes the work arrays; then
    // Initialize(1, 1).
    int CheckModel() override;
    // With evaluateModel the static, input, dynamic and output evaluations;
    // refuses a finish time before the current time.
    int Initialize(int majorStep, int evaluateModel) override;
    void Step() override;
    // The family's rows, then Alpha (first in the scripting list).
    void CollectSettings(MethodSettingRows& rows) const override;


    // Stores the value limited to [0, 1] (a value that is not a number
    // leaves Alpha unchanged).
    void SetAlpha(double alpha);
    double GetAlpha() const { return Alpha; }

    // The solver's residual for the trial vector x (states, then dependent
    // derivatives); 0 to continue, -1 to stop the solver (the model failed,
    // or the trial is not finite: the model never sees such a trial).
    int Residual(const double* x, double* fvec);
    // The same residual for the scaled unknowns of a second solve: u = 1 at
    // the first guess, u - 1 the change from it in units of its scale.
    int ScaledResidual(const double* u, double* fvec);

private:
    // Sizes the work arrays for the counts (negative counts as 0); the
    // error text, with nothing changed, when the solver cannot take them or
    // they cannot be allocated; null on success.
    const wchar_t* SizeArrays(int states, int dependent);
    // The second solve of a step whose first failed, in scaled unknowns from
    // the same first guess; the result code, x the solution when solved.
    int SolveScaled();
    // Requests the end of the run (not a normal stop) and reports the text.
    void Fail(const wchar_t* text);

    double Alpha = 1.0;
    int nS = 0;
    int nD = 0;
    std::vector<double> x;          // independent states, then dependent derivatives
    std::vector<double> x0;         // independent and dependent states at the step start
    NonlinearSolver solver;         // the residual and the workspace
    std::vector<double> savedRates; // the rates at the step start (0 < Alpha < 1)
    double stepLength = 0.0;        // the length of the step being solved (Step)
    // The second solve: the first guess, the scale of each unknown and of
    // its residual, and the unscaled trial.
    std::vector<double> guess, scale, residualScale, scaledTrial;
    bool nonFiniteTrial = false; // the solver handed a trial that is not finite
};
