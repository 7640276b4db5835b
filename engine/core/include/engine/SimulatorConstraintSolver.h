// Algebraic constraints of a model: variables whose values are chosen so
// that given constraint outputs are zero after the integration step.
//
// Each "constraint" line of a model ties a variable, an output and an
// optional initial value (three addresses, not owned). While the simulator
// has a constraint solver, every step becomes a root-finding problem over
// the constraint variables: MINPACK's hybrid method (hybrd1) proposes
// values, and each residual evaluation repeats the step from its start with
// them (two measured steps of the simulator) and reads the outputs.
//
// The residual callback finds its solver through the solve's context
// pointer; two models solving on two threads never see each other's solver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/NonlinearSolver.h"
#include "foundation/MyArray.h"

class Simulator;

struct Constraint {
    double* variable;     // the variable solved for
    double* output;       // the residual that must become zero
    double* initialValue; // start value of the variable, or null (then 0)
};

class ConstraintSolver {
public:
    ConstraintSolver();
    virtual ~ConstraintSolver();
    ConstraintSolver(const ConstraintSolver&) = delete;
    ConstraintSolver& operator=(const ConstraintSolver&) = delete;

    // The residuals of a trial solution; the result of the evaluation, 0 on
    // failure.
    virtual int Evaluate(const double* solution, double* residuals) = 0;
    // Shows a message in a message box titled "Constraint Solver Message".
    virtual void ShowMessage(const wchar_t* text);

    void AddConstraint(double* variable, double* output, double* initialValue);
    int GetConstraintCount() const { return constraints.GetCount(); }
    const Constraint& GetConstraint(int i) const { return *constraints[i]; }
    int GetResultCode() const { return resultCode; }
    double GetTolerance() const { return tolerance; }
    void SetTolerance(double value) { tolerance = value; }

    // The text of a hybrd1 result code other than 1.
    static std::wstring ResultMessage(int resultCode);

protected:
    // Frees the solution and the solver's arrays.
    void FreeArrays();
    // Sizes the arrays for the constraints; 0 when the memory is not there.
    int AllocateArrays();
    // One solve from the variables' current values; the result code.
    int RunSolver();
    // The solver's residual: one evaluation of the solver in `context`.
    static int Residual(void* context, const double* trial, double* residuals);

    MyArray<Constraint*> constraints; // owning
    std::vector<double> solution;     // n
    NonlinearSolver solver;
    double tolerance = 1e-5;
    int32_t n = 0;
    int32_t resultCode = 0;
    int32_t firstEvaluation = 1;
};

class SimulatorConstraintSolver : public ConstraintSolver {
public:
    explicit SimulatorConstraintSolver(Simulator* simulator);
    ~SimulatorConstraintSolver() override;

    // Prepares a run: the variables take their initial values and the
    // initial constraints are solved; the simulator is left at the start of
    // the step, evaluated with the solution. Non-zero on success.
    int Initialize();
    // Solves one step from the accepted point: the simulator is left at the
    // end of the step made with the solution. 1, or 0 (reported).
    int Solve();
    // Takes the simulator back to the step start, writes the trial values
    // into the variables, evaluates the model and makes two measured steps;
    // residual i is output i scaled by the time advance of the solve's first
    // evaluation over this one's. The result of the second step.
    int Evaluate(const double* trial, double* residuals) override;
    // Reports the text as an error of the simulator (line -1).
    void ShowMessage(const wchar_t* text) override;

    // The result of the last step made by Evaluate: 2 after construction, 1
    // after Initialize.
    int GetLastResult() const { return lastResult; }
    int GetEvaluationCount() const { return evaluationCount; }

private:
    // Sizes the last-trial vector; false when the memory is not there.
    bool SizeLastTrial();
    // Writes a vector into the constraint variables.
    void WriteVariables(const double* values);
    // The simulator back at the step start of the current solve.
    void BackToStepStart();
    // After a successful solve: the simulator's state belongs to the
    // solution, re-evaluated when the last trial was another one. 0 when
    // that evaluation failed.
    int SettleOnSolution();

    Simulator* simulator; // not owning
    // The time of the accepted point that the current solve repeats its
    // step from (the step routine moves the simulator's own mark on with
    // every step it makes).
    double stepStart = 0.0;
    int32_t lastResult = 2;
    double scale = 1.0;
    int32_t evaluationCount = 0;
    // The trial of the last evaluation (n), to know whether the state left
    // behind belongs to the solution.
    std::vector<double> lastTrial;
    int32_t lastTrialValid = 0;
};

