// The BDF method's stepping on SUNDIALS IDA: the residual of the model's
// differential-algebraic system, its iteration matrix (dense by the solver's
// own differences, or sparse by grouped differences with the KLU solver),
// consistent loop values from the engine's nonlinear solver, one internal
// step per Step, the classes of the solver's failures (go on, restart, give
// up) with the progress question, and the remembered accepted point. The
// BDF family's choice of the iteration matrix's form is here too.
//
// The callbacks find the method through the solver's user data. The solver's
// own diagnostics go to the simulator's log.

#include <ida/ida.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CoreTexts.h"
#include "VariableStepMethodsImpl.h"
#include "engine/ContinuousSystem.h"
#include "engine/MathErrors.h"
#include "engine/NonlinearSolver.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"
#include "platform/msgbox.h"

namespace {

// Recoverable failures before the progress question.
constexpr int kFailuresBeforeQuestion = 50;

const NonlinearSolveWording kBdfInitialWording{L"initial algebraic-loop variables", L"algebraic loop", L"???",
                                               L"very many evaluations of algebraic-loop part."};

} // namespace

// The solver instance with everything attached to it; y and y' wrap the
// continuous system's combined state and rate vectors. One context per
// instance, so that methods on different threads share nothing.
struct BDFMethodSolver {
    SUNContext context = nullptr;
    void* ida = nullptr;
    N_Vector y = nullptr;
    N_Vector yp = nullptr;
    SUNMatrix matrix = nullptr;
    SUNLinearSolver linear = nullptr;
    int n = 0;
    // The sparse pattern in the matrix's index type; the point of a
    // Jacobian and its residual, the unknowns moved by a group's increments
    // and their residual, the error weights and the increments.
    std::vector<sunindextype> columnStart, rows;
    N_Vector baseY = nullptr, baseYp = nullptr, baseResidual = nullptr;
    N_Vector movedY = nullptr, movedYp = nullptr, movedResidual = nullptr, weights = nullptr;
    std::vector<double> increments;
    // The minimum step and the stop time last handed to the solver (NaN: to
    // be set at the next step).
    double minStep = std::numeric_limits<double>::quiet_NaN();
    double stopTime = std::numeric_limits<double>::quiet_NaN();

    BDFMethodSolver() { SUNContext_Create(nullptr, &context); }
    ~BDFMethodSolver() {
        FreeInstance();
        if (context) SUNContext_Free(&context);
    }
    BDFMethodSolver(const BDFMethodSolver&) = delete;
    BDFMethodSolver& operator=(const BDFMethodSolver&) = delete;

    void FreeInstance() {
        if (ida) IDAFree(&ida);
        if (linear) SUNLinSolFree(linear);
        if (matrix) SUNMatDestroy(matrix);
        if (yp) N_VDestroy(yp);
        if (y) N_VDestroy(y);
        for (N_Vector* v : {&baseY, &baseYp, &baseResidual, &movedY, &movedYp, &movedResidual, &weights}) {
            if (*v) N_VDestroy(*v);
            *v = nullptr;
        }
        ida = nullptr;
        linear = nullptr;
        matrix = nullptr;
        y = yp = nullptr;
        n = 0;
        ForgetStepOptions();
    }

    // The minimum step and the stop time are set again at the next step.
    void ForgetStepOptions() {
        minStep = stopTime = std::numeric_limits<double>::quiet_NaN();
    }

    // One call of the solver to the stop time finish, its minimum step
    // smallest. Both stay with the solver from step to step and are handed to
    // it when they change; a stop time it has reached it drops (its stop
    // return), so after any return but a plain success it is set again.
    [[gnu::hot]] int Solve(double smallest, double finish, double& t, int task) {
        int flag = IDA_SUCCESS;
        if (!(smallest == minStep)) {
            flag = IDASetMinStep(ida, smallest);
            minStep = flag == IDA_SUCCESS ? smallest : std::numeric_limits<double>::quiet_NaN();
        }
        if (flag == IDA_SUCCESS && !(finish == stopTime)) {
            flag = IDASetStopTime(ida, finish);
            stopTime = flag == IDA_SUCCESS ? finish : std::numeric_limits<double>::quiet_NaN();
        }
        if (flag == IDA_SUCCESS) flag = IDASolve(ida, finish, &t, y, yp, task);
        if (flag != IDA_SUCCESS) ForgetStepOptions();
        return flag;
    }

    // Points the wrapped vectors at the combined vectors (they move when the
    // system is sized again).
    void Wrap(double* states, double* rates) {
        if (NV_DATA_S(y) != states) N_VSetArrayPointer(states, y);
        if (NV_DATA_S(yp) != rates) N_VSetArrayPointer(rates, yp);
    }

    static BDFMethod* Method(void* data) { return static_cast<BDFMethod*>(data); }

    // The residual of the unknowns at time t. A finish asked for during the
    // step (by the model, or a math error) stops the solver.
    [[gnu::hot]] static int Residual(double t, N_Vector yy, N_Vector ypv, N_Vector rr, void* data) {
        BDFMethod* self = Method(data);
        ++self->residualEvaluations;
        Simulator* simulator = self->simulator;
        if (!simulator) return 0;
        // The thread's flag, looked up once for both tests.
        const int& mathError = MathErrorFlag();
        if (simulator->finishRequest || mathError) return -1;
        ContinuousSystem* cs = simulator->GetContinuousSystem();
        const VariableStepCounts k = VariableStepCountsOf(*simulator);
        const size_t bytes = sizeof(double) * size_t(k.Total());
        double* v0 = cs->GetStateVector();
        double* v1 = cs->GetRateVector();
        const double* y = NV_DATA_S(yy);
        const double* yp = NV_DATA_S(ypv);
        if (v0 != y) std::memcpy(v0, y, bytes);
        if (v1 != yp) std::memcpy(v1, yp, bytes);
        simulator->time = t;
        simulator->CalculateDynamic();
        if (simulator->finishRequest || mathError) return -1;
        const ContinuousSlices& w = cs->GetWorkingSlices();
        double* r = NV_DATA_S(rr);
        Difference(r, w.independentRates, yp, k.s);
        const int i = k.s + k.d;
        Difference(r + k.s, w.dependentStates, y + k.s, k.d);
        Difference(r + i, w.algebraicLoopOutputs, y + i, k.a);
        for (int j = 0; j < k.c; ++j)
            r[i + k.a + j] = w.constraintOutputs[j];
        return 0;
    }

    // r = a - b over n elements (one copy of the loop for the residual's
    // three parts).
    [[gnu::hot, gnu::noinline]] static void Difference(double* r, const double* a, const double* b, int n) {
        for (int j = 0; j < n; ++j)
            r[j] = a[j] - b[j];
    }

    // The sparse iteration matrix dF/dy + cj dF/dy' by grouped differences
    // of the residual: the columns of a group share no row, so one
    // evaluation moves all their unknowns, each by the solver's own
    // increment (y by inc, y' by cj inc).
    static int SparseJacobian(double t, double cj, N_Vector yy, N_Vector ypv, N_Vector rr, SUNMatrix J, void* data,
                              N_Vector, N_Vector, N_Vector) {
        BDFMethod* self = Method(data);
        BDFMethodSolver& s = *self->solver;
        const SparsePattern& p = self->jacobian.Pattern();
        const ColumnGroups& groups = self->jacobian.Groups();
        // The point and its residual are copied first: the solver's vectors
        // may be the simulator's own, which every residual overwrites.
        N_VScale(1.0, yy, s.movedY);
        N_VScale(1.0, ypv, s.movedYp);
        N_VScale(1.0, yy, s.baseY);
        N_VScale(1.0, ypv, s.baseYp);
        N_VScale(1.0, rr, s.baseResidual);
        double* y = N_VGetArrayPointer(s.movedY);
        double* yp = N_VGetArrayPointer(s.movedYp);
        const double* r0 = N_VGetArrayPointer(s.baseResidual);
        const double* r1 = N_VGetArrayPointer(s.movedResidual);
        IDAGetErrWeights(s.ida, s.weights);
        const double* weight = N_VGetArrayPointer(s.weights);
        double h = 0.0;
        IDAGetCurrentStep(s.ida, &h);
        const double srur = std::sqrt(std::numeric_limits<double>::epsilon());
        std::vector<double>& increment = s.increments;

        std::copy(s.columnStart.begin(), s.columnStart.end(), SUNSparseMatrix_IndexPointers(J));
        std::copy(s.rows.begin(), s.rows.end(), SUNSparseMatrix_IndexValues(J));
        double* values = SUNSparseMatrix_Data(J);
        const double* y0 = N_VGetArrayPointer(s.baseY);
        const double* yp0 = N_VGetArrayPointer(s.baseYp);
        for (int g = 0; g < groups.count; ++g) {
            const int first = groups.start[size_t(g)], last = groups.start[size_t(g) + 1];
            for (int k = first; k < last; ++k) {
                const int j = groups.columns[size_t(k)];
                double inc = std::max(srur * std::max(std::fabs(y0[j]), std::fabs(h * yp0[j])),
                                      1.0 / weight[j]);
                if (h * yp0[j] < 0.0) inc = -inc;
                inc = (y0[j] + inc) - y0[j];
                increment[size_t(j)] = inc;
                y[j] = y0[j] + inc;
                yp[j] = yp0[j] + cj * inc;
            }
            const int failed = Residual(t, s.movedY, s.movedYp, s.movedResidual, data);
            for (int k = first; k < last; ++k) {
                const int j = groups.columns[size_t(k)];
                y[j] = y0[j];
                yp[j] = yp0[j];
                const double inc = increment[size_t(j)];
                for (int e = p.columnStart[size_t(j)]; e < p.columnStart[size_t(j) + 1]; ++e)
                    values[e] = (r1[p.rows[size_t(e)]] - r0[p.rows[size_t(e)]]) / inc;
            }
            if (failed) return failed;
        }
        return 0;
    }

    // The error weights 1 / (rtol_i |y_i| + atol_i), with each unknown's own
    // relative tolerance.
    [[gnu::hot]] static int Weights(N_Vector yy, N_Vector ewt, void* data) {
        BDFMethod* self = Method(data);
        const double* y = NV_DATA_S(yy);
        double* w = NV_DATA_S(ewt);
        const int n = int(NV_LENGTH_S(yy));
        if (self->rtol.size() < size_t(n) || self->atol.size() < size_t(n)) return -1;
        for (int i = 0; i < n; ++i) {
            const double scale = self->rtol[i] * std::fabs(y[i]) + self->atol[i];
            if (!(scale > 0.0)) return -1;
            w[i] = 1.0 / scale;
        }
        return 0;
    }

    // The solver's diagnostics, to the simulator's log.
    static void Diagnostic(int code, const char* module, const char* function, char* message, void* data) {
        BDFMethod* self = Method(data);
        if (!self || !self->simulator) return;
        std::string text = std::string("[") + (module ? module : "IDA") + (code < 0 ? " ERROR] " : " WARNING] ") +
                           (function ? function : "") + ": " + (message ? message : "");
        std::wstring wide(text.begin(), text.end());
        self->simulator->LogMessage(wide.c_str());
    }
};

BDFMethod::BDFMethod(Simulator* simulator) : BDFFamily(simulator) {
    AppendNames(L"Backward Differentiation Formula (BDF)", L"BDFMethod");
}

BDFMethod::~BDFMethod() = default;

int BDFMethod::ResultCode(int solverReturn) {
    switch (solverReturn) {
    case IDA_SUCCESS:
    case IDA_TSTOP_RETURN:
        return 0;
    case IDA_TOO_MUCH_WORK:
        return -1;
    case IDA_TOO_MUCH_ACC:
        return -2;
    case IDA_ERR_FAIL:
        return -6;
    case IDA_CONV_FAIL:
        return -7;
    case IDA_LSETUP_FAIL:
        return -8;
    case IDA_REP_RES_ERR:
        return -10;
    case IDA_RES_FAIL:
        return -11;
    case IDA_FIRST_RES_FAIL:
        return -12;
    case IDA_ILL_INPUT:
        return -33;
    default:
        return kUnknownVariableStepResult;
    }
}

BDFMethod::FailureKind BDFMethod::FailureKindOf(int code) {
    switch (code) {
    case -1:
    case -2:
        return kContinue;
    case -6:
    case -7:
    case -9:
    case -10:
        return kRestart;
    default:
        return kFatal;
    }
}

const wchar_t* const* BDFMethod::FatalLines(int code) {
    static const wchar_t* const kWarning = L"Warning in BDF integration method:";
    static const wchar_t* const kError = L"Error in BDF integration method:";
    static const wchar_t* const kContinueQuestion = L"Continue integration?";
    static const wchar_t* const k1[] = {kWarning, L"About 500 steps are taken.", kContinueQuestion, nullptr};
    static const wchar_t* const k2[] = {kWarning, L"The error tolerances are too stringent.",
                                        L"Continue integration with relaxed tolerances?", nullptr};
    static const wchar_t* const k3[] = {kWarning, L"A solution component is zero and its absolute tolerance is zero",
                                        L"so a relative error test is impossible.",
                                        L"Change tolerance(s) if you want to continue.", nullptr};
    static const wchar_t* const k6[] = {kWarning, L"Repeated error test failures occurred on the last attempted step.",
                                        L"A singularity in the solution may be present.", kContinueQuestion, nullptr};
    static const wchar_t* const k7[] = {kWarning,
                                        L"Repeated convergence test failures occurred on the last attempted step",
                                        L"probably due to an inaccurate or illconditioned jacobian.",
                                        kContinueQuestion, nullptr};
    static const wchar_t* const k8[] = {L"The matrix of partial derivatives is singular.", kWarning,
                                        L"Some of the model's equations may be redundant.",
                                        L"No integration is possible.", nullptr};
    static const wchar_t* const k9[] = {kWarning, L"Multiple convergence test failures preceeded by",
                                        L"multiple error test failures on the last attempted step.",
                                        L"There may be a discontinuity or a singularity in the solution.",
                                        kContinueQuestion, nullptr};
    static const wchar_t* const k10[] = {kWarning, L"Multiple convergence test failures",
                                         L"due to problems in the calculation of the model.", kContinueQuestion,
                                         nullptr};
    static const wchar_t* const k11[] = {kError, L"Stop condition encountered in model calculation.",
                                         L"No further integration is possible.", nullptr};
    static const wchar_t* const k12[] = {kError, L"Failure in computation of the initial set of derivatives.",
                                         L"No integration is possible.", nullptr};
    static const wchar_t* const k33[] = {kError, L"Trouble. Can not recover from it.",
                                         L"No further integration is possible.", nullptr};
    static const wchar_t* const kUnknown[] = {kError, L"Unknown error:", L"", L"No further integration is possible.",
                                              nullptr};
    switch (code) {
    case -1:
        return k1;
    case -2:
        return k2;
    case -3:
        return k3;
    case -6:
        return k6;
    case -7:
        return k7;
    case -8:
        return k8;
    case -9:
        return k9;
    case -10:
        return k10;
    case -11:
        return k11;
    case -12:
        return k12;
    case -33:
        return k33;
    default:
        return kUnknown;
    }
}

int BDFMethod::CheckModel() {
    failureCount = 0;
    lastStepSize = 0.0;
    restartStep = 0.0;
    residualEvaluations = 0;
    if (!CheckVariableStepSizes(UseInitialStepSize, InitialStepSize, UseMaximumStepSize, MaximumStepSize)) return 0;
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    neq = k.Total();
    rtol.assign(size_t(neq), 0.0);
    atol.assign(size_t(neq), 0.0);
    remembered = false;
    rememberedY.clear();
    rememberedYp.clear();
    if (solver) solver->FreeInstance();
    ChooseJacobian(L"BDF", neq, {});
    if (!jacobian.IsSparse() && !DenseJacobianFits(neq)) {
        simulator->ReportError(kJacobianMemoryText, -1);
        return 0;
    }
    // Checked mid-run (the method chosen while the run stands), the method
    // starts where the run is, as at the run's start.
    return SetUp(1, 1, true);
}

void BDFFamily::ChooseJacobian(const wchar_t* method, int n, const std::vector<int>& solverIndex) {
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    jacobian.Choose(*simulator, method, n, DenseJacobian ? L"set to dense" : nullptr,
                    [&](std::vector<std::vector<int>>& columns, std::wstring& reason) {
                        SystemDependencies found;
                        if (!FindSystemDependencies(*cs, false, found, reason)) return false;
                        const auto index = [&](int i) {
                            return solverIndex.empty() ? i : size_t(i) < solverIndex.size() ? solverIndex[size_t(i)] : -1;
                        };
                        // Equation i and unknown i share the combined index; the
                        // plan adds the diagonal (-y, -cj y').
                        columns.assign(size_t(n), {});
                        for (int j = 0; j < found.total; ++j) {
                            const int column = index(j);
                            if (column < 0 || column >= n) continue;
                            for (int r : found.rowsOfInput[size_t(j)]) {
                                const int row = index(r);
                                if (row >= 0 && row < n) columns[size_t(column)].push_back(row);
                            }
                        }
                        return true;
                    });
}

int BDFMethod::SolveInitialAlgebraic() {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    const int n = k.a + k.c;
    if (n == 0) return 1;
    NonlinearSolver nonlinear;
    if (!nonlinear.Resize(n)) {
        simulator->ReportError(L"Memory allocation error in BDF method", -1);
        return 0;
    }
    const ContinuousSlices& w = simulator->GetContinuousSystem()->GetWorkingSlices();
    std::vector<double> x(size_t(n) + 1, 0.0);
    for (int j = 0; j < k.a; ++j)
        x[size_t(j)] = w.algebraicLoopInputs[j];
    for (int j = 0; j < k.c; ++j)
        x[size_t(k.a + j)] = w.constraintInputs[j];
    const double tolerance = AlgebraicAbsoluteTolerance > 0.0 ? AlgebraicAbsoluteTolerance : 1e-4;
    simulator->majorStep = 0;
    auto residual = [](void* context, const double* trial, double* f) -> int {
        Simulator* sim = static_cast<Simulator*>(context);
        const VariableStepCounts c = VariableStepCountsOf(*sim);
        const ContinuousSlices& slices = sim->GetContinuousSystem()->GetWorkingSlices();
        for (int j = 0; j < c.a; ++j)
            slices.algebraicLoopInputs[j] = trial[j];
        for (int j = 0; j < c.c; ++j)
            slices.constraintInputs[j] = trial[c.a + j];
        sim->CalculateDynamic();
        for (int j = 0; j < c.a; ++j)
            f[j] = slices.algebraicLoopOutputs[j] - slices.algebraicLoopInputs[j];
        for (int j = 0; j < c.c; ++j)
            f[c.a + j] = slices.constraintOutputs[j];
        return 1;
    };
    const int info = nonlinear.Solve(residual, simulator, x.data(), tolerance);
    if (info == NonlinearSolver::kSolved) return 1;
    simulator->ReportError(NonlinearSolver::FailureText(info, kBdfInitialWording).c_str(), -1);
    return 0;
}

int BDFMethod::Initialize(int majorStep, int evaluateModel) {
    return SetUp(majorStep, evaluateModel, simulator->initialising || simulator->initialEvaluationPending);
}

int BDFMethod::SetUp(int majorStep, int evaluateModel, bool starting) {
    UseFixedStepSize = 0;
    idid = 0;
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    neq = k.Total();
    tolerancesPositive = false;
    if (neq > 0) {
        FixedStepSize = useCommunicationInterval ? CommunicationInterval : 0.0;
    } else {
        // A step size that is not above 0 would never end the run: the next
        // rule decides.
        if (useCommunicationInterval && CommunicationInterval > 0.0)
            FixedStepSize = CommunicationInterval;
        else if (IsAdvancing())
            FixedStepSize = simulator->finishTime - simulator->time;
        else if (MaximumStepLimit() > 0.0)
            FixedStepSize = MaximumStepLimit();
        else if (InitialStepInUse() > 0.0)
            FixedStepSize = InitialStepInUse();
        else
            FixedStepSize = (simulator->finishTime - simulator->startTime) / 1000.0;
        UseFixedStepSize = 1;
    }
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    if (evaluateModel) {
        simulator->CalculateStatic();
        cs->CalculateStaticJacobian();
        if (!simulator->noError) return 0;
        simulator->CalculateInput();
        if (!simulator->noError) return 0;
        simulator->majorStep = majorStep;
        simulator->CalculateDynamic();
        if (!simulator->noError) return 0;
    }
    if (neq > 0) {
        const ContinuousSlices& w = cs->GetWorkingSlices();
        double* v0 = cs->GetStateVector();
        for (int j = 0; j < k.d; ++j)
            v0[k.s + j] = w.dependentStates[j];
        if (starting) {
            idid = 1;
            if (!SolveInitialAlgebraic()) return 0;
            rtol.assign(size_t(neq), AlgebraicRelativeTolerance);
            atol.assign(size_t(neq), AlgebraicAbsoluteTolerance);
            for (int i = 0; i < k.s + k.d; ++i) {
                rtol[size_t(i)] = RelativeTolerance;
                atol[size_t(i)] = AbsoluteTolerance;
            }
            // After an event the solver goes on with the step it was about
            // to take: its own first-step estimate, from the rates alone, can
            // be ever so short where the states are near zero, and a model
            // that resets a state at every step would then never get on.
            restartStep = 0.0;
            if (!simulator->initialEvaluationPending && solver && solver->ida) {
                double h = 0.0;
                if (IDAGetCurrentStep(solver->ida, &h) == IDA_SUCCESS && std::isfinite(h)) restartStep = std::fabs(h);
            }
            freshStart = true;
        }
    }
    tolerancesPositive = TolerancesPositive();
    if (evaluateModel) simulator->CalculateOutput();
    return 1;
}

bool BDFMethod::TolerancesPositive() const {
    if (rtol.size() < size_t(neq) || atol.size() < size_t(neq)) return false;
    for (int i = 0; i < neq; ++i)
        if (!(rtol[size_t(i)] >= 0.0 && atol[size_t(i)] > 0.0)) return false;
    return true;
}

int BDFMethod::ToleranceFailure(const double* v0) const {
    // A tolerance that is negative or not a number is the solver's illegal
    // input; an unknown at zero with neither tolerance leaves no error test.
    // One pass finds both; the illegal input is the one reported.
    bool illegal = false, untested = false;
    for (int i = 0; i < neq; ++i) {
        const double r = rtol[size_t(i)], a = atol[size_t(i)];
        illegal |= !(r >= 0.0 && a >= 0.0);
        untested |= r * std::fabs(v0[i]) + a <= 0.0;
    }
    return illegal ? -33 : untested ? -3 : 0;
}

int BDFMethod::StartSolver(double initialStep) {
    if (!solver) solver = std::make_unique<BDFMethodSolver>();
    BDFMethodSolver& s = *solver;
    if (!s.context) return 0;
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    double* v0 = cs->GetStateVector();
    double* v1 = cs->GetRateVector();
    if (s.ida && s.n != neq) s.FreeInstance();
    if (!s.ida) {
        s.y = N_VMake_Serial(neq, v0, s.context);
        s.yp = N_VMake_Serial(neq, v1, s.context);
        if (!s.y || !s.yp) return 0;
        s.ida = IDACreate(s.context);
        if (!s.ida) return 0;
        s.n = neq;
        if (IDASetErrHandlerFn(s.ida, &BDFMethodSolver::Diagnostic, this) != IDA_SUCCESS) return 0;
        if (IDAInit(s.ida, &BDFMethodSolver::Residual, simulator->time, s.y, s.yp) != IDA_SUCCESS) return 0;
        if (IDASetUserData(s.ida, this) != IDA_SUCCESS) return 0;
        if (IDAWFtolerances(s.ida, &BDFMethodSolver::Weights) != IDA_SUCCESS) return 0;
        if (jacobian.IsSparse() && jacobian.Pattern().n == neq) {
            // The sparse iteration matrix by grouped differences.
            const SparsePattern& p = jacobian.Pattern();
            s.columnStart.assign(p.columnStart.begin(), p.columnStart.end());
            s.rows.assign(p.rows.begin(), p.rows.end());
            s.increments.assign(size_t(neq), 0.0);
            s.movedY = N_VNew_Serial(neq, s.context);
            s.movedYp = N_VNew_Serial(neq, s.context);
            s.movedResidual = N_VNew_Serial(neq, s.context);
            s.weights = N_VNew_Serial(neq, s.context);
            s.baseY = N_VNew_Serial(neq, s.context);
            s.baseYp = N_VNew_Serial(neq, s.context);
            s.baseResidual = N_VNew_Serial(neq, s.context);
            if (!s.movedY || !s.movedYp || !s.movedResidual || !s.weights || !s.baseY || !s.baseYp || !s.baseResidual)
                return 0;
            s.matrix = SUNSparseMatrix(neq, neq, p.NonZeros(), CSC_MAT, s.context);
            if (!s.matrix) return 0;
            s.linear = SUNLinSol_KLU(s.y, s.matrix, s.context);
            if (!s.linear) return 0;
            if (IDASetLinearSolver(s.ida, s.linear, s.matrix) != IDA_SUCCESS) return 0;
            if (IDASetJacFn(s.ida, &BDFMethodSolver::SparseJacobian) != IDA_SUCCESS) return 0;
        } else {
            // The iteration matrix by the solver's differences of the residual.
            s.matrix = SUNDenseMatrix(neq, neq, s.context);
            if (!s.matrix) return 0;
            s.linear = SUNLinSol_Dense(s.y, s.matrix, s.context);
            if (!s.linear) return 0;
            if (IDASetLinearSolver(s.ida, s.linear, s.matrix) != IDA_SUCCESS) return 0;
        }
        if (IDASetMaxOrd(s.ida, 5) != IDA_SUCCESS) return 0;
    } else {
        s.Wrap(v0, v1);
        if (IDAReInit(s.ida, simulator->time, s.y, s.yp) != IDA_SUCCESS) return 0;
    }
    s.ForgetStepOptions();
    const double maximum = UseMaximumStepSize == 1 ? MaximumStepSize : 0.0;
    return IDASetInitStep(s.ida, initialStep) == IDA_SUCCESS && IDASetMaxStep(s.ida, maximum) == IDA_SUCCESS;
}

// Without unknowns the step is the fixed step Initialize chose.
void BDFMethod::StepWithoutUnknowns(double t0) {
    lastStepSize = FixedStepSize;
    simulator->time = IsAdvancing() ? simulator->finishTime : FixedStepEnd(t0, FixedStepSize);
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
}

void BDFMethod::FailTolerances(int code) {
    // The reason of an illegal input goes to the log, as the solver's own
    // would.
    if (code == -33) simulator->LogMessage(L"BDF integration method: a tolerance is negative or not a number.");
    idid = code;
    HandleFailure();
}

bool BDFMethod::StartFresh(double t0, double finish) {
    // The independent states start with the rates the model computes.
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    const ContinuousSlices& w = cs->GetWorkingSlices();
    double* v1 = cs->GetRateVector();
    const int nS = std::max(simulator->GetNrOfStates(), 0);
    for (int j = 0; j < nS; ++j)
        v1[j] = w.independentRates[j];
    // The first step after an event's re-initialisation ends no later
    // than this step may.
    const double first =
        UseInitialStepSize == 1 ? InitialStepSize : std::max(0.0, std::min(restartStep, finish - t0));
    restartStep = 0.0;
    if (!StartSolver(first)) {
        if (solver) solver->FreeInstance();
        idid = -33;
        HandleFailure();
        return false;
    }
    freshStart = false;
    return true;
}

[[gnu::hot]] void BDFMethod::Step() {
    const double t0 = simulator->time;
    // A step ends at the finish time or at the output point before it.
    const double finish = simulator->StepLimit();
    if (neq == 0 && UseFixedStepSize) return StepWithoutUnknowns(t0);

    ContinuousSystem* cs = simulator->GetContinuousSystem();
    double* v0 = cs->GetStateVector();
    // Tolerances that are all positive test every unknown, whatever its
    // value; others are looked at in every step.
    if (!tolerancesPositive) {
        if (const int code = ToleranceFailure(v0)) return FailTolerances(code);
    }
    if (freshStart && !StartFresh(t0, finish)) return;
    BDFMethodSolver& s = *solver;
    s.Wrap(v0, cs->GetRateVector());
    simulator->majorStep = 0;
    double t = t0;
    // The smallest step: four units of roundoff of the time. A step that
    // fails its tests at that size ends with repeated failures, rather than
    // steps of a unit in the last place of the time without end (a solution
    // that leaves the range of the doubles). It is not measured by the stop
    // time: a stiff start of a long run (Robertson's kinetics to 4e10) needs
    // steps far below the roundoff of its finish. The intervals of an event's
    // location may be shorter and keep no minimum.
    const bool advancing = IsAdvancing();
    const double smallest = advancing ? 0.0 : 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(t0);
    const int flag = s.Solve(smallest, finish, t, advancing ? IDA_NORMAL : IDA_ONE_STEP);
    simulator->time = t;
    lastStepSize = t - t0;
    simulator->majorStep = 1;
    idid = flag == IDA_SUCCESS ? 0 : ResultCode(flag);
    if (idid >= 0) {
        simulator->CalculateDynamic();
        return;
    }
    HandleFailure();
}

void BDFMethod::HandleFailure() {
    // A stop asked for by the model, or a math error, has been reported by
    // whoever raised it; it is not an integration error.
    if (simulator->finishRequest || MathErrorFlag()) {
        simulator->finishRequest = 1;
        simulator->normalStop = 0;
        return;
    }
    FailureKind kind = FailureKindOf(idid);
    if (kind != kFatal) {
        ++failureCount;
        if (failureCount < kFailuresBeforeQuestion) {
            simulator->ReportWarning(
                KeyedText(L"BDF500StepsMessage", L"About 500 steps are taken: BDF Method is not making good progress..."),
                -1);
        } else {
            failureCount = 0;
            const int answer =
                MessageBox(nullptr,
                           KeyedText(L"BDFProgressQuestion", L"BDF Method is not making good progress, Continue integration?"),
                           KeyedText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning"),
                           MB_YESNO | MB_TOPMOST | MB_ICONQUESTION | MB_DEFBUTTON2);
            if (answer != IDYES) kind = kFatal;
        }
    }
    if (kind == kRestart) {
        freshStart = true;
        restartStep = 0.0;
        simulator->majorStep = 0;
        const VariableStepCounts k = VariableStepCountsOf(*simulator);
        ContinuousSystem* cs = simulator->GetContinuousSystem();
        const ContinuousSlices& w = cs->GetWorkingSlices();
        double* v0 = cs->GetStateVector();
        for (int j = 0; j < k.d; ++j)
            v0[k.s + j] = w.dependentStates[j];
        if (!SolveInitialAlgebraic()) kind = kFatal;
    }
    if (kind == kFatal) {
        simulator->finishRequest = 1;
        simulator->normalStop = 0;
        simulator->ReportErrorLines(FatalLines(idid));
        return;
    }
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
}

void BDFMethod::RememberState() {
    BDFFamily::RememberState();
    if (neq == 0) return;
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    remembered = true;
    rememberedTime = simulator->time;
    rememberedY.assign(cs->GetStateVector(), cs->GetStateVector() + neq);
    rememberedYp.assign(cs->GetRateVector(), cs->GetRateVector() + neq);
    rememberedStep = lastStepSize;
    if (solver && solver->ida) IDAGetLastStep(solver->ida, &rememberedStep);
}

void BDFMethod::SetBackRememberedState() {
    BDFFamily::SetBackRememberedState();
    if (!remembered || neq == 0 || rememberedY.size() != size_t(neq) || !solver || !solver->ida) return;
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    std::memcpy(cs->GetStateVector(), rememberedY.data(), sizeof(double) * size_t(neq));
    std::memcpy(cs->GetRateVector(), rememberedYp.data(), sizeof(double) * size_t(neq));
    simulator->time = rememberedTime;
    // The solver starts afresh at the remembered point, with the step size
    // it had reached there as its first step.
    if (!StartSolver(std::fabs(rememberedStep))) {
        solver->FreeInstance();
        freshStart = true;
    }
}
