// The Vode Adams method's stepping on SUNDIALS CVODE: the solver instance
// (Adams or BDF formulas, functional or Newton iteration with the method's
// Jacobian routine: dense, or sparse by grouped differences with the KLU
// solver), the right-hand side through the simulator, one internal step per
// Step, the remembered accepted point, and the mapping of the solver's
// return values to the method's messages.
//
// The callbacks find the method through the solver's user data. The
// solver's own diagnostics go to the simulator's log.

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunmatrix/sunmatrix_sparse.h>
#include <sunnonlinsol/sunnonlinsol_fixedpoint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "VariableStepMethodsImpl.h"
#include "engine/ContinuousSystem.h"
#include "engine/MathErrors.h"
#include "engine/Simulator.h"
#include "engine/SparseJacobian.h"
#include "engine/VariableStepMethods.h"
#include "foundation/MyMatrix.h"

namespace {

const wchar_t kVodeToleranceText[] = L"Tolerance test failed in the Vode Adams method.";
const wchar_t kLinearSolverText[] = L"The linear solver's setup routine failed in the Vode Adams method.";
const wchar_t kRottenText[] = L"Something's rotten in the Vode Adams method.";
// As many as the solver's warnings that t + h = t.
constexpr int kStalledStepLimit = 10;

} // namespace

// The solver instance with everything attached to it. One context per
// instance, so that methods on different threads share nothing.
struct VodeAdamsSolver {
    SUNContext context = nullptr;
    void* cvode = nullptr;
    N_Vector y = nullptr;       // the vector handed to the solver
    N_Vector weights = nullptr; // error weights for the Jacobian routine
    SUNMatrix matrix = nullptr;
    SUNLinearSolver linear = nullptr;
    SUNNonlinearSolver fixedPoint = nullptr;
    int n = 0;
    int bdf = -1;
    int newton = -1;
    bool sparse = false;
    // The stop time the solver holds: set again only when it changes, or
    // after a start or a return at it.
    bool stopSet = false;
    double stopTime = 0.0;
    // The maximum step size handed in (0: none), and whether the solver
    // holds it a hair below that value (see Step).
    double maximumStep = 0.0;
    bool maximumLowered = false;
    // The sparse pattern in the matrix's index type, and the increments of
    // one group's columns.
    std::vector<sunindextype> columnStart, rows;
    std::vector<double> increments;

    VodeAdamsSolver() { SUNContext_Create(nullptr, &context); }
    ~VodeAdamsSolver() {
        FreeInstance();
        if (context) SUNContext_Free(&context);
    }
    VodeAdamsSolver(const VodeAdamsSolver&) = delete;
    VodeAdamsSolver& operator=(const VodeAdamsSolver&) = delete;

    void FreeInstance() {
        if (cvode) CVodeFree(&cvode);
        if (linear) SUNLinSolFree(linear);
        if (matrix) SUNMatDestroy(matrix);
        if (fixedPoint) SUNNonlinSolFree(fixedPoint);
        if (weights) N_VDestroy(weights);
        if (y) N_VDestroy(y);
        cvode = nullptr;
        linear = nullptr;
        matrix = nullptr;
        fixedPoint = nullptr;
        weights = nullptr;
        y = nullptr;
        n = 0;
        bdf = newton = -1;
        sparse = false;
        stopSet = false;
    }

    static VodeAdams* Method(void* data) { return static_cast<VodeAdams*>(data); }

    // The increments of the differences: state j moves by
    // max(srur |y_j|, minimum / ewt_j), with the current step's error
    // weights and the rates' norm in them.
    struct Increments {
        double srur;
        const double* ewt;
        double minimum;

        double Of(double y, int j) const { return std::max(srur * std::fabs(y), minimum / ewt[j]); }
    };
    Increments IncrementsAt(N_Vector fyv) {
        const double u = std::numeric_limits<double>::epsilon();
        double h = 0.0;
        CVodeGetCurrentStep(cvode, &h);
        CVodeGetErrWeights(cvode, weights);
        const double fnorm = N_VWrmsNorm(fyv, weights);
        return {std::sqrt(u), N_VGetArrayPointer(weights), fnorm != 0.0 ? std::fabs(h) * 1000.0 * u * n * fnorm : 1.0};
    }

    // The right-hand side: the states into the working state slice at time
    // t, the dynamic part evaluated, the rates copied out. A finish asked
    // for during the step (by the model, or a math error) stops the solver.
    [[gnu::hot]] static int Rates(double t, N_Vector y, N_Vector ydot, void* data) {
        VodeAdams* self = Method(data);
        ++self->solverEvaluations;
        return Evaluate(self, t, N_VGetArrayPointer(y), N_VGetArrayPointer(ydot));
    }

    [[gnu::hot]] static int Evaluate(VodeAdams* self, double t, double* y, double* ydot) {
        Simulator* simulator = self->simulator;
        if (!simulator) return 0;
        // The thread's flag, looked up once for both tests.
        const int& mathError = MathErrorFlag();
        if (simulator->finishRequest || mathError) return -1;
        const size_t bytes = sizeof(double) * size_t(self->n);
        double* states = simulator->GetStateVector();
        if (states && states != y) std::memcpy(states, y, bytes);
        simulator->time = t;
        simulator->CalculateDynamic();
        if (simulator->finishRequest || mathError) return -1;
        const double* computed = simulator->GetRateVector();
        if (computed) std::memcpy(ydot, computed, bytes);
        return 0;
    }

    // The dense Jacobian J(i, j) = d ydot_i / d y_j: the model's own
    // elements where its Jacobian block marks them valid, differences of the
    // right-hand side for the rest of a column.
    static int Jacobian(double t, N_Vector yv, N_Vector fyv, SUNMatrix J, void* data, N_Vector work, N_Vector,
                        N_Vector) {
        VodeAdams* self = Method(data);
        VodeAdamsSolver& s = *self->solver;
        Simulator* simulator = self->simulator;
        const int n = s.n;
        double* y = N_VGetArrayPointer(yv);
        const double* fy = N_VGetArrayPointer(fyv);
        double* scratch = N_VGetArrayPointer(work);

        const Increments increments = s.IncrementsAt(fyv);

        const MyMatrix* model = nullptr;
        const MyMatrix* valid = nullptr;
        if (simulator && simulator->GetContinuousSystem()->HasJacobian()) {
            if (int failed = Evaluate(self, t, y, scratch)) return failed;
            ++self->jacobianEvaluations;
            simulator->CalculateJacobian();
            model = simulator->GetContinuousSystem()->GetJacobianMatrix();
            valid = simulator->GetContinuousSystem()->GetJacobianValidElementsMatrix();
        }
        const int rows = model ? std::min(model->rows, n) : 0;
        const int columns = model ? std::min(model->columns, n) : 0;
        const bool validShape = valid && valid->rows >= rows && valid->columns >= columns;

        // Column j by a difference of the right-hand side: its elements
        // where take(i) holds.
        auto difference = [&](int j, double* column, auto take) {
            const double kept = y[j];
            const double increment = increments.Of(kept, j);
            y[j] += increment;
            const int failed = Evaluate(self, t, y, scratch);
            y[j] = kept;
            if (failed) return failed;
            ++self->jacobianEvaluations;
            for (int i = 0; i < n; ++i)
                if (take(i)) column[i] = (scratch[i] - fy[i]) / increment;
            return 0;
        };
        for (int j = 0; j < n; ++j) {
            double* column = SUNDenseMatrix_Column(J, j);
            // Without the model's own elements every column is a difference.
            if (!model) {
                if (const int failed = difference(j, column, [](int) { return true; })) return failed;
                continue;
            }
            auto analytic = [&](int i) {
                return i < rows && j < columns && validShape && valid->GetAt(i, j) != 0.0;
            };
            bool left = false;
            for (int i = 0; i < n; ++i) {
                if (analytic(i))
                    column[i] = model->GetAt(i, j);
                else
                    left = true;
            }
            if (!left) continue;
            if (const int failed = difference(j, column, [&](int i) { return !analytic(i); })) return failed;
        }
        return 0;
    }

    // The sparse Jacobian by grouped differences of the right-hand side: the
    // columns of a group share no row, so one evaluation moves all their
    // states, each by the dense routine's increment.
    static int SparseJacobian(double t, N_Vector yv, N_Vector fyv, SUNMatrix J, void* data, N_Vector work,
                              N_Vector, N_Vector) {
        VodeAdams* self = Method(data);
        VodeAdamsSolver& s = *self->solver;
        const SparsePattern& p = self->jacobian.Pattern();
        const ColumnGroups& groups = self->jacobian.Groups();
        double* y = N_VGetArrayPointer(yv);
        const double* fy = N_VGetArrayPointer(fyv);
        double* scratch = N_VGetArrayPointer(work);
        const Increments increments = s.IncrementsAt(fyv);

        std::copy(s.columnStart.begin(), s.columnStart.end(), SUNSparseMatrix_IndexPointers(J));
        std::copy(s.rows.begin(), s.rows.end(), SUNSparseMatrix_IndexValues(J));
        double* values = SUNSparseMatrix_Data(J);
        for (int g = 0; g < groups.count; ++g) {
            const int first = groups.start[size_t(g)], last = groups.start[size_t(g) + 1];
            for (int k = first; k < last; ++k) {
                const int j = groups.columns[size_t(k)];
                s.increments[size_t(j)] = y[j];
                y[j] += increments.Of(y[j], j);
            }
            const int failed = Evaluate(self, t, y, scratch);
            for (int k = first; k < last; ++k) {
                const int j = groups.columns[size_t(k)];
                const double kept = s.increments[size_t(j)];
                const double increment = y[j] - kept;
                y[j] = kept;
                for (int e = p.columnStart[size_t(j)]; e < p.columnStart[size_t(j) + 1]; ++e)
                    values[e] = (scratch[p.rows[size_t(e)]] - fy[p.rows[size_t(e)]]) / increment;
            }
            if (failed) return failed;
            ++self->jacobianEvaluations;
        }
        return 0;
    }

    // The solver's diagnostics, to the simulator's log.
    static void Diagnostic(int code, const char* module, const char* function, char* message, void* data) {
        VodeAdams* self = Method(data);
        if (!self || !self->simulator) return;
        std::string text = std::string("[") + (module ? module : "CVODE") + (code < 0 ? " ERROR] " : " WARNING] ") +
                           (function ? function : "") + ": " + (message ? message : "");
        std::wstring wide(text.begin(), text.end());
        self->simulator->LogMessage(wide.c_str());
    }
};

VodeAdams::VodeAdams(Simulator* simulator) : ExplicitVariableStep(simulator) {
    AppendNames(L"Vode Adams", L"VodeAdams");
}

VodeAdams::~VodeAdams() = default;

int VodeAdams::ResultCode(int solverReturn) {
    switch (solverReturn) {
    case CV_SUCCESS:
    case CV_TSTOP_RETURN:
        return 0;
    case CV_MEM_NULL:
    case CV_NO_MALLOC:
        return -1;
    case CV_ILL_INPUT:
        return -2;
    case CV_TOO_MUCH_WORK:
        return -3;
    case CV_TOO_MUCH_ACC:
        return -4;
    case CV_ERR_FAILURE:
        return -5;
    case CV_CONV_FAILURE:
        return -6;
    case CV_LSETUP_FAIL:
        return -7;
    case CV_LSOLVE_FAIL:
        return -8;
    default:
        return kUnknownVariableStepResult;
    }
}

const wchar_t* VodeAdams::ResultText(int code) {
    switch (code) {
    case 0:
        return nullptr;
    case -1:
        return L"Bailing Out";
    case -2:
        return L"Method arguments inaccurate in the Vode Adams method.";
    case -3:
        return L"Too many steps taken in the Vode Adams method.";
    case -4:
    case -5:
        return kVodeToleranceText;
    case -6:
        return L"Failed to converge in the Vode Adams method.";
    case -7:
    case -8:
        return kLinearSolverText;
    default:
        return kRottenText;
    }
}

int VodeAdams::CheckModel() {
    solverEvaluations = jacobianEvaluations = 0;
    if (!ExplicitVariableStep::CheckModel()) return 0;
    // The Jacobian's form for this run.
    jacobian.Clear();
    if (VodeUseNewton) {
        const int states = std::max(simulator->GetNrOfStates(), 0);
        ContinuousSystem* cs = simulator->GetContinuousSystem();
        const wchar_t* dense = DenseJacobian ? L"set to dense" : cs->HasJacobian() ? L"the model gives its own" : nullptr;
        jacobian.Choose(*simulator, L"Vode Adams", states, dense,
                        [&](std::vector<std::vector<int>>& columns, std::wstring& reason) {
                            SystemDependencies found;
                            if (!FindSystemDependencies(*cs, true, found, reason)) return false;
                            // The rates depend on the states; the loops are solved inside.
                            columns.assign(size_t(states), {});
                            for (int j = 0; j < states; ++j)
                                for (int r : found.rowsOfInput[size_t(j)])
                                    if (r < states) columns[size_t(j)].push_back(r);
                            return true;
                        });
        if (!jacobian.IsSparse() && !DenseJacobianFits(states)) {
            simulator->ReportError(kJacobianMemoryText, -1);
            return 0;
        }
    }
    // A sparse solver holds its run's pattern: it is made anew for every run.
    if (solver && solver->cvode && (solver->sparse || jacobian.IsSparse())) solver->FreeInstance();
    return Initialize(1, 1);
}

int VodeAdams::StartSolver(double t, const double* y, double initialStep, bool options) {
    if (!solver) solver = std::make_unique<VodeAdamsSolver>();
    VodeAdamsSolver& s = *solver;
    if (!s.context) return 0;
    stalledSteps = 0;
    const int bdf = VodeUseBDF ? 1 : 0;
    const int newton = VodeUseNewton ? 1 : 0;
    const bool sparse = newton && jacobian.IsSparse() && jacobian.Pattern().n == n;
    if (s.cvode && (s.n != n || s.bdf != bdf || s.newton != newton || s.sparse != sparse)) s.FreeInstance();

    if (!s.cvode) {
        s.y = N_VNew_Serial(n, s.context);
        if (!s.y) return 0;
        std::memcpy(N_VGetArrayPointer(s.y), y, sizeof(double) * size_t(n));
        s.cvode = CVodeCreate(bdf ? CV_BDF : CV_ADAMS, s.context);
        if (!s.cvode) return 0;
        s.n = n;
        s.bdf = bdf;
        s.newton = newton;
        if (CVodeSetErrHandlerFn(s.cvode, &VodeAdamsSolver::Diagnostic, this) != CV_SUCCESS) return 0;
        if (CVodeInit(s.cvode, &VodeAdamsSolver::Rates, t, s.y) != CV_SUCCESS) return 0;
        if (CVodeSetUserData(s.cvode, this) != CV_SUCCESS) return 0;
        if (newton && sparse) {
            const SparsePattern& p = jacobian.Pattern();
            s.sparse = true;
            s.columnStart.assign(p.columnStart.begin(), p.columnStart.end());
            s.rows.assign(p.rows.begin(), p.rows.end());
            s.increments.assign(size_t(n), 0.0);
            s.weights = N_VClone(s.y);
            s.matrix = SUNSparseMatrix(n, n, p.NonZeros(), CSC_MAT, s.context);
            if (!s.weights || !s.matrix) return 0;
            s.linear = SUNLinSol_KLU(s.y, s.matrix, s.context);
            if (!s.linear) return 0;
            if (CVodeSetLinearSolver(s.cvode, s.linear, s.matrix) != CV_SUCCESS) return 0;
            if (CVodeSetJacFn(s.cvode, &VodeAdamsSolver::SparseJacobian) != CV_SUCCESS) return 0;
        } else if (newton) {
            s.weights = N_VClone(s.y);
            s.matrix = SUNDenseMatrix(n, n, s.context);
            if (!s.weights || !s.matrix) return 0;
            s.linear = SUNLinSol_Dense(s.y, s.matrix, s.context);
            if (!s.linear) return 0;
            if (CVodeSetLinearSolver(s.cvode, s.linear, s.matrix) != CV_SUCCESS) return 0;
            if (CVodeSetJacFn(s.cvode, &VodeAdamsSolver::Jacobian) != CV_SUCCESS) return 0;
        } else {
            // Functional iteration without acceleration.
            s.fixedPoint = SUNNonlinSol_FixedPoint(s.y, 0, s.context);
            if (!s.fixedPoint) return 0;
            if (CVodeSetNonlinearSolver(s.cvode, s.fixedPoint) != CV_SUCCESS) return 0;
        }
    } else {
        std::memcpy(N_VGetArrayPointer(s.y), y, sizeof(double) * size_t(n));
        if (CVodeReInit(s.cvode, t, s.y) != CV_SUCCESS) return 0;
    }
    s.stopSet = false;
    if (CVodeSStolerances(s.cvode, RelativeTolerance, AbsoluteTolerance) != CV_SUCCESS) return 0;

    // The optional inputs are handed in only while a step size setting is in
    // use; otherwise the solver's own defaults apply (0 asks for them).
    const double span = simulator->finishTime - simulator->startTime;
    const double maximum = options ? (UseMaximumStepSize == 1 ? MaximumStepSize : span / 1000.0) : 0.0;
    s.maximumStep = maximum > 0.0 ? maximum : 0.0;
    s.maximumLowered = false;
    const int ok = CVodeSetInitStep(s.cvode, initialStep) == CV_SUCCESS &&
                   CVodeSetMaxStep(s.cvode, maximum) == CV_SUCCESS && CVodeSetMinStep(s.cvode, 0.0) == CV_SUCCESS &&
                   CVodeSetMaxOrd(s.cvode, bdf ? 5 : 12) == CV_SUCCESS &&
                   CVodeSetMaxNumSteps(s.cvode, options ? 100000 : 0) == CV_SUCCESS &&
                   CVodeSetMaxHnilWarns(s.cvode, 10) == CV_SUCCESS;
    return ok;
}

int VodeAdams::Initialize(int majorStep, int evaluateModel) {
    int result = ExplicitVariableStep::Initialize(majorStep, evaluateModel);
    if (!result) return 0;
    if (!IsAdvancing()) {
        resultCode = 0;
        if (simulator->initialEvaluationPending) {
            remembered = false;
            rememberedStates.clear();
        }
        n = std::max(simulator->GetNrOfStates(), 0);
        if (n == 0) {
            if (solver) solver->FreeInstance();
        } else {
            const double* states = simulator->GetStateVector();
            // A zero absolute tolerance leaves no error test for a state
            // that is zero.
            bool zeroState = false;
            for (int i = 0; i < n; ++i)
                zeroState = zeroState || states[i] == 0.0;
            const bool options = UseInitialStepSize == 1 || UseMaximumStepSize == 1;
            // The solver refuses a negative tolerance; that is no lack of
            // memory, and the run's errors say so.
            const bool usable = RelativeTolerance >= 0.0 && AbsoluteTolerance >= 0.0;
            const bool started = usable && !(AbsoluteTolerance == 0.0 && zeroState) &&
                                 StartSolver(simulator->time, states, options ? InitialStepSize : 0.0, options);
            if (!usable) {
                if (solver) solver->FreeInstance();
                simulator->ReportError(L"Error initialize Vode method, because a tolerance is negative or not a number.",
                                       -1);
                simulator->finishRequest = 1;
                result = 0;
            } else if (!started) {
                if (solver) solver->FreeInstance();
                simulator->ReportWarning(AbsoluteTolerance != 0.0
                                             ? L"Error allocating memory for Vode method."
                                             : L"Error initialize Vode method, because absolute tolerance is 0.0.",
                                         -1);
                simulator->finishRequest = 1;
                result = 0;
            }
        }
    }
    simulator->majorStep = majorStep;
    return result;
}

// Without a solver (no states, or it could not be started) the step is
// the finish time, the output point or a share of the run.
void VodeAdams::StepWithoutSolver(double t0, double finish) {
    double target;
    if (IsAdvancing())
        target = finish;
    else if (const double maximum = MaximumStepLimit(); maximum > 0.0)
        target = std::min(finish, simulator->SnapStepEnd(t0 + maximum, maximum));
    else
        target = std::min(finish, FixedStepEnd(t0, (simulator->finishTime - simulator->startTime) / 1000.0));
    simulator->time = target;
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    lastStepSize = simulator->time - t0;
    if (n > 0) {
        // States without a solver: it could not be started.
        resultCode = -1;
        ReportResult();
    }
}

[[gnu::hot]] void VodeAdams::Step() {
    const double t0 = simulator->time;
    // A step ends at the finish time or at the output point before it.
    const double finish = simulator->StepLimit();
    if (n == 0 || !solver || !solver->cvode) return StepWithoutSolver(t0, finish);

    VodeAdamsSolver& s = *solver;
    double* states = simulator->GetStateVector();
    double* y = N_VGetArrayPointer(s.y);
    std::memcpy(y, states, sizeof(double) * size_t(n));
    simulator->majorStep = 0;
    double t = t0;
    int flag = CV_SUCCESS;
    if (!s.stopSet || s.stopTime != finish) {
        flag = CVodeSetStopTime(s.cvode, finish);
        s.stopSet = flag == CV_SUCCESS;
        s.stopTime = finish;
    }
    // The solver changes its order only together with its step size: steps
    // held at the maximum step size would keep the order they had when they
    // reached it (order 1 for a first step at the maximum, with an error
    // that grows with every step). The maximum alternates between its value
    // and one a millionth below it, so that a step held there changes its
    // size by that much and the order can follow the error estimates.
    if (flag == CV_SUCCESS && s.maximumStep > 0.0) {
        s.maximumLowered = !s.maximumLowered;
        flag = CVodeSetMaxStep(s.cvode, s.maximumLowered ? s.maximumStep * (1.0 - 1e-6) : s.maximumStep);
    }
    if (flag == CV_SUCCESS) flag = CVode(s.cvode, finish, s.y, &t, IsAdvancing() ? CV_NORMAL : CV_ONE_STEP);
    if (flag != CV_SUCCESS) s.stopSet = false;
    resultCode = ResultCode(flag);
    // The solver goes on with steps too short to move the time by more than
    // its last digits (t + h = t, or a few units of the last place, as rates
    // that are no number or grow past every bound leave it): after
    // kStalledStepLimit of them in a row the run ends, as with a step below
    // the smallest the tolerance allows, rather than stepping on forever.
    const bool stalled = t - t0 <= 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(t);
    stalledSteps = resultCode == 0 && stalled && !IsAdvancing() ? stalledSteps + 1 : 0;
    if (stalledSteps >= kStalledStepLimit) resultCode = -5;
    states = simulator->GetStateVector();
    std::memcpy(states, y, sizeof(double) * size_t(n));
    simulator->time = t;
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    lastStepSize = simulator->time - t0;
    if (resultCode != 0) ReportResult();
}

void VodeAdams::ReportResult() {
    const wchar_t* text = ResultText(resultCode);
    if (!text) return;
    // A stop asked for by the model, or a math error, has been reported by
    // whoever raised it; it is not an integration error.
    if (!simulator->finishRequest && !MathErrorFlag()) {
        if (resultCode == -1)
            simulator->ReportWarning(L"No memory given in VODE Call. Reinitializing and trying again...", -1);
        simulator->ReportError(text, -1);
    }
    simulator->finishRequest = 1;
    simulator->normalStop = 0;
}

void VodeAdams::RememberState() {
    ExplicitVariableStep::RememberState();
    if (!solver || !solver->cvode || n == 0) return;
    remembered = true;
    rememberedTime = simulator->time;
    const double* states = simulator->GetStateVector();
    rememberedStates.assign(states, states + n);
    double h = 0.0;
    int order = 0;
    CVodeGetLastStep(solver->cvode, &h);
    CVodeGetLastOrder(solver->cvode, &order);
    rememberedStep = h;
    rememberedOrder = order;
}

void VodeAdams::SetBackRememberedState() {
    ExplicitVariableStep::SetBackRememberedState();
    if (!solver || !solver->cvode || !remembered || rememberedStates.size() != size_t(n)) return;
    // The solver starts afresh at the remembered point (order 1), with the
    // step size it had reached there as its first step.
    const bool options = UseInitialStepSize == 1 || UseMaximumStepSize == 1;
    if (!StartSolver(rememberedTime, rememberedStates.data(), std::fabs(rememberedStep), options)) {
        solver->FreeInstance();
        resultCode = -1;
    }
}
