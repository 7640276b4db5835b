// The variable-step integration methods: Runge-Kutta 8 (Dormand-Prince
// 8(5,3)), Runge-Kutta-Fehlberg, Vode Adams, BDF and the modified BDF.
//
// Each class carries its names and its settings in every form (text, XML,
// report, scripting), so that a stored run specification naming any of them
// loads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/IntegrationMethodFamilies.h"
#include "engine/Mebdfi.h"
#include "engine/RungeKutta8Core.h"
#include "engine/SparseJacobian.h"

class RungeKutta8 : public ExplicitVariableStep {
public:
    explicit RungeKutta8(Simulator* simulator);

    // The explicit family's check, then Initialize(1, 1).
    int CheckModel() override;
    // The family's initialisation, then the core started at the current
    // point with the method's settings (VariableStepMethodsRungeKutta8.cpp).
    int Initialize(int majorStep, int evaluateModel) override;
    // One accepted step of the core; a failure is reported and ends the run.
    void Step() override;
    void RememberState() override;
    void SetBackRememberedState() override;
    // The core's rates callback: the states into the working state slice at
    // time t, the model's dynamic part evaluated (as a major step when no
    // rate array is given), the rates copied out.
    static void EvaluateRates(void* method, int n, double t, double* y, double* rates);
    // The message of a core result after a failed step; null for none.
    static const wchar_t* StepFailureText(int status);
    const RungeKutta8Core& GetCore() const { return core; }
    double GetMinimumVersion() const override { return 3.1; }
    // The family's rows, then the method's own as key lines after the values.
    void CollectSettings(MethodSettingRows& rows) const override;

    double SafetyFactor = 0.9;
    double Factor1 = 0.33;
    double Factor2 = 6.0;
    double Beta = 0.0;
    int32_t MaxNrSteps = 100000;
    int32_t MaxNrStiffnessSteps = 1000;
    int32_t UseMaxNrSteps = 0;
    int32_t UseStiffnessDetection = 0;

private:
    RungeKutta8Core core;
};

// Runge-Kutta-Fehlberg: each Step is one accepted step of the RKF45 routine,
// started afresh in its one-step mode (VariableStepMethodsRungeKuttaFehlberg.cpp).
class RungeKuttaFehlberg : public ExplicitVariableStep {
public:
    explicit RungeKuttaFehlberg(Simulator* simulator);

    // The explicit family's check, the routine's workspaces sized for the
    // states, then Initialize(1, 1).
    int CheckModel() override;
    // The result code set to a fresh one-step start; the next step is a
    // restart when the simulator is initialising; then the family's.
    int Initialize(int majorStep, int evaluateModel) override;
    void Step() override;
    void RememberState() override;
    void SetBackRememberedState() override;
    // The routine's derivative function: the states into the working state
    // slice at time t (unless they are there), the dynamic part evaluated,
    // the rates copied out (unless asked for where the model leaves them).
    static int EvaluateRates(void* method, double* t, double* y, double* rates);
    // The message of a routine result; null for none.
    static const wchar_t* ResultText(int iflag, int maximumStepInUse);
    int GetResultCode() const { return resultCode; }

private:
    int32_t resultCode = 0; // the routine's iflag
    int32_t restart = 1;    // the next step is the first after a start or an event
    std::vector<double> work, savedWork;
    std::vector<int> iwork, savedIwork;
    std::vector<double> states; // the states handed to the routine
    bool startInPlace = false;  // the working states hold the routine's next argument
};

struct VodeAdamsSolver; // the CVODE instance and its vectors (VariableStepMethodsVodeAdams.cpp)

// Vode Adams: the variable-order, variable-step Adams-Moulton or BDF formulas
// of SUNDIALS CVODE, with functional or Newton iteration (a dense linear
// solver whose Jacobian prefers the model's own, or, chosen once per run
// (SparseJacobian.h), a sparse Jacobian by grouped differences with the KLU
// solver). Each Step is one internal
// step of the solver (in normal mode up to the temporary finish time while
// Advance runs); the finish time is the solver's stop time, so no accepted
// point lies after it. The solver starts afresh at the run start and after
// every event. The remembered point is the accepted one (time, states, last
// step size, order); setting back re-initialises the solver there.
class VodeAdams : public ExplicitVariableStep {
public:
    explicit VodeAdams(Simulator* simulator);
    ~VodeAdams() override;

    // The explicit family's check, then Initialize(1, 1).
    int CheckModel() override;
    // The family's initialisation, then (outside Advance) the solver started
    // at the current point. 0 when it cannot be started (reported).
    int Initialize(int majorStep, int evaluateModel) override;
    void Step() override;
    void RememberState() override;
    void SetBackRememberedState() override;
    // The family's rows, then the two choices (XML form only).
    void CollectSettings(MethodSettingRows& rows) const override;

    virtual int GetUseBDF() const { return VodeUseBDF; }
    virtual int GetUseNewton() const { return VodeUseNewton; }
    virtual void SetUseBDF(int use) { VodeUseBDF = use; }
    virtual void SetUseNewton(int use) { VodeUseNewton = use; }

    // The result code of a CVODE return value: 0 success, -1 no solver
    // memory, -2 illegal input, -3 too much work, -4 too much accuracy
    // asked for, -5 repeated error-test failures, -6 repeated convergence
    // failures, -7 linear setup failure, -8 linear solve failure; -100 for
    // any other value.
    static int ResultCode(int solverReturn);
    // The error message of a result code; null for success.
    static const wchar_t* ResultText(int resultCode);
    int GetResultCode() const { return resultCode; }
    // Right-hand-side evaluations since the run start: those the solver
    // asked for and those of the Jacobian routine's differences.
    long GetSolverEvaluations() const { return solverEvaluations; }
    long GetJacobianEvaluations() const { return jacobianEvaluations; }
    // The Jacobian's form of the current run.
    const SparseJacobianPlan& GetJacobianPlan() const { return jacobian; }

    int32_t VodeUseBDF = 1;    // 1: BDF formulas, 0: Adams-Moulton formulas
    int32_t VodeUseNewton = 1; // 1: Newton iteration, 0: functional iteration
    int32_t DenseJacobian = 0; // 1: the Jacobian stays dense, 0: sparse where it pays

private:
    friend struct VodeAdamsSolver;
    // Creates or re-initialises the solver at (t, y); 0 when it cannot.
    int StartSolver(double t, const double* y, double initialStep, bool options);
    // The step of a run without a solver instance (no states, or one that
    // could not be started).
    void StepWithoutSolver(double t0, double finish);
    // Reports a failed step (a result code other than 0) and ends the run.
    [[gnu::cold]] void ReportResult();

    std::unique_ptr<VodeAdamsSolver> solver;
    SparseJacobianPlan jacobian;
    int32_t resultCode = 0;
    int32_t n = 0; // states of the current solver instance
    // Solver steps in a row that left the time where it was (a step below
    // the time's resolution, which the solver takes again and again).
    int stalledSteps = 0;
    long solverEvaluations = 0;
    long jacobianEvaluations = 0;
    // The remembered accepted point.
    bool remembered = false;
    double rememberedTime = 0.0;
    double rememberedStep = 0.0;
    int rememberedOrder = 0;
    std::vector<double> rememberedStates;
};

// The family of the two BDF methods: the implicit variable-step family with
// a fixed step for a model without unknowns and the communication interval
// (written in the XML form only while it is in use).
class BDFFamily : public ImplicitVariableStep {
public:
    explicit BDFFamily(Simulator* simulator) : ImplicitVariableStep(simulator) {}
    // The implicit family's rows, then the fixed step's and the interval's.
    void CollectSettings(MethodSettingRows& rows) const override;

    int SupportsDependentStates() override { return 1; }

    int32_t UseFixedStepSize = 0;
    double FixedStepSize = 0.0;
    int32_t useCommunicationInterval = 0;
    double CommunicationInterval = 1.0;
    int32_t DenseJacobian = 0; // 1: the iteration matrix stays dense, 0: sparse where it pays
    // The iteration matrix's form of the current run.
    const SparseJacobianPlan& GetJacobianPlan() const { return jacobian; }

protected:
    static void AppendFixedStepRows(MethodSettingRows& rows);
    static void AppendIntervalRows(MethodSettingRows& rows);
    // Chooses the iteration matrix's form for n unknowns, whose equation and
    // unknown of combined index i is solverIndex[i] (-1: not the solver's;
    // empty: the combined order itself). The iteration matrix is
    // dF/dy + c dF/dy' of the residual (rates - y' for the independent
    // states, computed - unknown for the others, constraint outputs).
    void ChooseJacobian(const wchar_t* method, int n, const std::vector<int>& solverIndex);

    SparseJacobianPlan jacobian;
};

struct BDFMethodSolver; // the IDA instance and its vectors (VariableStepMethodsBDF.cpp)

// The BDF method: the variable-order (1 to 5) backward differentiation
// formulas of SUNDIALS IDA on the model as a differential-algebraic system.
// Its unknowns are the continuous system's combined state vector (independent
// states, dependent states, algebraic-loop and constraint variables), their
// derivatives the combined rate vector; the residuals are computed rate -
// derivative for the independent states, computed - unknown for the
// dependent states and the loop variables, the constraint outputs for the
// constraint variables. Consistent loop values at a fresh start come from
// the engine's nonlinear solver. Each Step is one internal step of the
// solver (in normal mode up to the temporary finish time while Advance
// runs), ending at the finish time as the solver's stop time. A model
// without unknowns advances in fixed steps.
class BDFMethod : public BDFFamily {
public:
    explicit BDFMethod(Simulator* simulator);
    ~BDFMethod() override;

    // Workspaces sized for the model, then Initialize(1, 1).
    int CheckModel() override;
    int Initialize(int majorStep, int evaluateModel) override;
    void Step() override;
    // The accepted point (time, unknowns, derivatives, last step size);
    // setting back starts the solver afresh there.
    void RememberState() override;
    void SetBackRememberedState() override;
    int SupportsConstraints() override { return 0; }

    // Result codes (IDID) of the solver's return values: 0 success, -1 too
    // much work, -2 too much accuracy asked for, -6 repeated error-test
    // failures, -7 repeated convergence failures, -8 singular iteration
    // matrix, -10 repeated recoverable residual errors, -11 unrecoverable
    // residual error, -12 failure of the first residual, -33 illegal input;
    // -100 for any other value.
    static int ResultCode(int solverReturn);
    enum FailureKind { kContinue, kRestart, kFatal };
    static FailureKind FailureKindOf(int idid);
    // The lines of the error of a fatal result code (null-terminated).
    static const wchar_t* const* FatalLines(int idid);
    int GetResultCode() const { return idid; }
    int GetFailureCount() const { return failureCount; }
    int GetNumberOfUnknowns() const { return neq; }
    // Residual evaluations since the run start (the solver's, its Jacobian
    // differences included).
    long GetResidualEvaluations() const { return residualEvaluations; }

private:
    friend struct BDFMethodSolver;
    // Initialize; a start (starting) also sets the tolerances up, solves the
    // algebraic unknowns and has the next step start the solver afresh.
    int SetUp(int majorStep, int evaluateModel, bool starting);
    // Solves the algebraic-loop and constraint variables for the current
    // states; 0 after its message.
    int SolveInitialAlgebraic();
    // Creates or re-initialises the solver at the current point; 0 when it
    // cannot.
    int StartSolver(double initialStep);
    // The step of a system without unknowns.
    void StepWithoutUnknowns(double t0);
    // Whether every relative tolerance is at least 0 and every absolute one
    // above 0: the error test then holds for every value of the unknowns.
    bool TolerancesPositive() const;
    // -33 when a tolerance is negative or not a number, -3 when an unknown
    // at v0 has no error test (at zero with both tolerances 0), else 0.
    int ToleranceFailure(const double* v0) const;
    // A step whose tolerances leave no error test (code: -33 or -3).
    [[gnu::cold]] void FailTolerances(int code);
    // The solver started at the current point at a step's beginning; false
    // after the failure is handled.
    bool StartFresh(double t0, double finish);
    // A failed step: the question, the restart or the fatal error.
    [[gnu::cold]] void HandleFailure();

    std::unique_ptr<BDFMethodSolver> solver;
    int32_t idid = 0;
    int32_t neq = 0;
    int32_t failureCount = 0;
    bool freshStart = true; // the next step starts the solver at the current point
    bool tolerancesPositive = false; // TolerancesPositive() since the last Initialize
    // The first step of a start after an event's re-initialisation: the step
    // the solver was about to take (0: the solver's own estimate).
    double restartStep = 0.0;
    std::vector<double> rtol, atol;
    long residualEvaluations = 0;
    bool remembered = false;
    double rememberedTime = 0.0;
    double rememberedStep = 0.0;
    std::vector<double> rememberedY, rememberedYp;
};

// The modified BDF method: the modified extended backward differentiation
// formulae solver on the model as an implicit differential-algebraic system
// of index up to 3. Its unknowns are the independent states (index 1), the
// dependent states and algebraic-loop variables (index 2) and the constraint
// variables handed to the solver (index 3); with SmartConstraintSolving only
// the constraints whose outputs react to the model's unknowns are handed over
// (the others are held at 0.0). An independent state whose rate reacts to a
// carried constraint variable while no carried constraint reacts to the state
// (the velocities of a mechanism held by a position constraint) is an index-2
// unknown: the solver sees the other states first, then these, then the
// dependent states. Consistent loop and constraint values at a fresh start
// come from the engine's nonlinear solver; the states' derivatives there are
// the rates the model computes. The solver's whole state is the method's own
// context, so methods on different threads never meet. Stepping:
// VariableStepMethodsMeBDFi.cpp; residual and the nonlinear function:
// VariableStepMethodsMeBDFiResidual.cpp; constraint selection and the index-2
// states: VariableStepMethodsMeBDFiConstraints.cpp.
class MeBDFiMethod : public BDFFamily {
public:
    explicit MeBDFiMethod(Simulator* simulator);
    ~MeBDFiMethod() override;

    int SupportsConstraints() override { return 1; }
    double GetMinimumVersion() const override { return 3.1; }
    // The family's rows with SmartConstraintSolving (XML only, written only
    // when off) between the fixed step and the interval.
    void CollectSettings(MethodSettingRows& rows) const override;

    // Run preparation: workspaces, tolerances, the initial solution and the
    // constraint selection, a zeroed solver state; 1.
    int CheckModel() override;
    // Restart at the current time; 0 when the model's evaluation or the
    // initial solution fails (reported).
    int Initialize(int majorStep, int evaluateModel) override;
    // One solver call (one step; landing on the finish time while advancing).
    void Step() override;
    // The base's, then the solver afresh at the next step.
    void Advance(double interval) override;
    void RememberState() override;
    void SetBackRememberedState() override;
    // Zeroes the saved solver records and loads them into the solver.
    virtual void ResetSolverState();

    // The message of a negative solver result; null below -12 and for
    // non-negative values.
    static const wchar_t* ResultText(int idid);
    // The solver's residual and the nonlinear solver's function.
    static void Residual(void* user, int* n, double* t, double* y, double* delta, double* yprime, int* ipar,
                         double* rpar, int* ierr);
    static int AlgebraicFunction(void* user, const double* x, double* fvec);

    int GetResultCode() const { return idid; }
    int GetNumberOfSolverConstraints() const { return nrSolverConstraints; }
    // The independent states the solver treats as index-2 unknowns, in
    // their own order; empty when there are none.
    const std::vector<int>& GetIndex2States() const { return index2States; }
    const std::vector<int>& GetConstraintInSolver() const { return constraintInSolver; }
    int GetNumberOfUnknowns() const;
    long GetResidualEvaluations() const { return residualEvaluations; }
    int GetSolverSteps() const { return iwork.size() > 5 ? iwork[4] : 0; }
    // The solver's integer workspace (its first three elements: the counts
    // of index-1, -2 and -3 unknowns).
    const std::vector<int>& GetIntegerWorkspace() const { return iwork; }
    MebdfiContext& GetSolverContext() { return *context; }

    int32_t SmartConstraintSolving = 1;

    double tout = 0.0;
    double h0 = 0.0;
    int mf = 22;
    int idid = 1;
    int lout = 0;
    int mbnd[4] = {0, 0, 0, 0};
    int maxder = 7;
    int itol = 2;
    double rpar = 0.0;
    int ipar = 0, ierr = 0;
    int lwork = 0, liwork = 0;

private:
    // Solves the algebraic-loop and selected constraint variables for the
    // current states; 0 after its message.
    int SolveInitialAlgebraicAndConstraints();
    // Picks the constraint variables whose outputs react to the unknowns.
    void SelectSolverConstraints();
    // Sizes the solver's workspaces for n unknowns (see the definition); 0
    // after its message.
    int SizeWorkspaces(int n, int columns, bool keepLarger, bool allocateIntegers);
    // The iteration matrix's form for the solver's `used` unknowns; a sparse
    // one is handed to the solver's context.
    void ChooseSolverJacobian(int used);
    // Finds the index-2 independent states and orders the states for the
    // solver (index 1 first, then index 2).
    void ClassifyIndex2States();
    // The unknowns of the working vector v in the solver's order (the
    // carried constraints only), and back; ToSolver sets the state of a
    // constraint left out to 0.0 when clearLeftOut.
    void ToSolver(double* v, double* out, bool clearLeftOut) const;
    void FromSolver(const double* in, double* v) const;
    // The first step h of a fresh start bounded by the rates of the first
    // `states` unknowns handed to the solver: no more than half a tolerance
    // of change in their RMS norm.
    double BoundedFirstStep(double h, int states) const;

    std::unique_ptr<MebdfiContext> context;
    std::unique_ptr<MebdfiSparseMatrix> sparseMatrix; // the context's sparse iteration matrix, when chosen
    std::vector<double> work, rtol, atol, y, yprime, savedWork;
    std::vector<int> iwork, savedIwork;
    std::vector<double> savedSparseValues, savedSparseCopy;
    std::vector<int> constraintInSolver;
    int nrSolverConstraints = 0;
    std::vector<int> index2States;
    // Solver position of each independent state -> the state; empty while
    // the order is the model's own.
    std::vector<int> stateOrder;
    int savedIntState[35] = {};
    double savedRealState[30] = {};
    int savedFlagState[4] = {};
    int savedIdid = 0;
    long residualEvaluations = 0;
};
