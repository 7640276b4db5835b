// The modified BDF method's run path: run preparation, restart, one solver
// call per Step, the remembered solver state and the messages of the
// solver's results.
//
// The solver's state is the method's own context; its residual reaches the
// method through the context's user pointer, and the solver's own messages
// go to the simulator's log through the context's sink.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "VariableStepMethodsImpl.h"
#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"

MeBDFiMethod::MeBDFiMethod(Simulator* simulator)
    : BDFFamily(simulator), context(std::make_unique<MebdfiContext>()) {
    AppendNames(L"Modified Backward Differentiation Formula (MeBDF)", L"MeBDFiMethod");
    context->user = this;
    context->sink = [this](int, const std::string& text) {
        if (!this->simulator) return;
        std::wstring wide(text.begin(), text.end());
        while (!wide.empty() && wide.back() == L'\n')
            wide.pop_back();
        this->simulator->LogMessage(wide.c_str());
    };
}

MeBDFiMethod::~MeBDFiMethod() = default;

int MeBDFiMethod::GetNumberOfUnknowns() const {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    return k.s + k.d + k.a + nrSolverConstraints;
}

const wchar_t* MeBDFiMethod::ResultText(int code) {
    switch (code) {
    case -1:
        return L"Modified BDF Method: The integration was halted after failing\nto pass the error test even after "
               L"reducing the stepsize by a\nfactor of 1e10 from its initial value";
    case -2:
        return L"Modified BDF Method: After some initial success, the integration\nwas halted either by repeated "
               L"error test failures or by\na test on (relative tolerance)/(absolute tolerance).\nToo much accuracy "
               L"has been requested.";
    case -3:
        return L"Modified BDF Method: The integration was halted after failing\nto achieve corrector convergence "
               L"even after reducing the stepsize\nby a factor of 1e10 from its initial value";
    case -4:
        return L"Modified BDF Method: Immediate halt because of illegal values\nof input parameters.";
    case -6:
        return L"Modified BDF Method: Maximum allowable number of integration steps\nexceeded to continue.";
    case -7:
        return L"Modified BDF Method: Stepsize is too small";
    case -5: // never asked for: the method does not continue with a new h0
    case -8:
    case -9:
    case -10:
        return L"Modified BDF Method: Unknown Error";
    case -11:
        return L"Modified BDF Method: Insufficient real workspace for the integration.";
    case -12:
        return L"Modified BDF Method: Insufficient integer workspace for the integration.";
    default:
        return nullptr;
    }
}

int MeBDFiMethod::CheckModel() {
    lastStepSize = 0.0;
    residualEvaluations = 0;
    if (!CheckVariableStepSizes(UseInitialStepSize, InitialStepSize, UseMaximumStepSize, MaximumStepSize)) return 0;
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    const int n = k.s + k.d + k.a + k.c;
    savedWork.clear();
    savedIwork.clear();
    constraintInSolver.clear();
    nrSolverConstraints = 0;
    index2States.clear();
    stateOrder.clear();
    mf = 22;
    idid = 1;
    lout = 0;
    maxder = 7;
    itol = 2;
    rpar = 0.0;
    ipar = 0;
    ierr = 0;
    mbnd[0] = mbnd[1] = mbnd[2] = 0;
    mbnd[3] = n;
    // Every array has one element more than it uses. The solver counts its
    // workspace in ints: a dense matrix section of more unknowns than that
    // holds (or than memory holds) fails the run with a message.
    context->sparse = nullptr;
    sparseMatrix.reset();
    // The dense matrix sections only when they are used (the sparse
    // iteration matrix needs none).
    const int denseColumns = DenseJacobian || n < kSparseJacobianMinimumUnknowns ? mbnd[3] : 0;
    if (!SizeWorkspaces(n, denseColumns, false, true)) return 0;
    if (k.s > 0) {
        iwork[0] = k.s;
        iwork[1] = k.d + k.a;
        iwork[2] = k.c;
    }
    iwork[13] = 2147483647;
    rtol.assign(size_t(n) + 1, AlgebraicRelativeTolerance);
    atol.assign(size_t(n) + 1, AlgebraicAbsoluteTolerance);
    for (int i = 0; i < k.s + k.d; ++i) {
        rtol[size_t(i)] = RelativeTolerance;
        atol[size_t(i)] = AbsoluteTolerance;
    }
    y.assign(size_t(n) + 1, 0.0);
    yprime.assign(size_t(n) + 1, 0.0);
    if (SmartConstraintSolving) {
        if (k.c > 0) constraintInSolver.assign(size_t(k.c) + 1, 0);
        nrSolverConstraints = 0;
    } else {
        nrSolverConstraints = k.c;
    }
    // A failed initial solution stops the run here, with its message, rather
    // than starting the solver from inconsistent values.
    if (!Initialize(1, 1)) return 0;
    if (k.s > 0) {
        ClassifyIndex2States();
        const int m = int(index2States.size());
        iwork[0] = k.s - m;
        iwork[1] = m + k.d + k.a;
        iwork[2] = nrSolverConstraints;
    }
    const int used = k.s + k.d + k.a + nrSolverConstraints;
    ChooseSolverJacobian(used);
    if (context->sparse) {
        // No dense matrix sections.
        mbnd[3] = 0;
        if (!SizeWorkspaces(used, 0, false, false)) return 0;
    } else {
        const int columns = mbnd[3];
        mbnd[3] = used;
        if (!SizeWorkspaces(used, columns, true, false)) return 0;
    }
    ResetSolverState();
    return 1;
}

// lwork = 2 n (columns + 32) + 8 and liwork = 2 n + 30, computed in 64 bits;
// the real workspace is allocated anew (kept when keepLarger and it is large
// enough already), the integer workspace only when allocateIntegers. 0 with
// "Memory allocation error in Modified BDF method" when a length does not
// fit the solver's ints or the memory is not there.
int MeBDFiMethod::SizeWorkspaces(int n, int columns, bool keepLarger, bool allocateIntegers) {
    const long long length = 2LL * n * (static_cast<long long>(columns) + 32) + 8;
    const long long integers = 2LL * n + 30;
    bool fits = length < INT_MAX && integers < INT_MAX;
    if (fits) {
        try {
            if (!keepLarger || work.size() < size_t(length) + 1) work.assign(size_t(length) + 1, 0.0);
            if (allocateIntegers) iwork.assign(size_t(integers) + 1, 0);
        } catch (const std::bad_alloc&) {
            fits = false;
        }
    }
    if (!fits) {
        work.clear();
        work.shrink_to_fit();
        iwork.clear();
        lwork = liwork = 0;
        simulator->ReportError(L"Memory allocation error in Modified BDF method", -1);
        return 0;
    }
    lwork = static_cast<int>(length);
    liwork = static_cast<int>(integers);
    return 1;
}

void MeBDFiMethod::ChooseSolverJacobian(int used) {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    // The solver's position of each unknown of the combined layout.
    std::vector<int> solverIndex(size_t(k.Total()), -1);
    for (int p = 0; p < k.s; ++p)
        solverIndex[size_t(stateOrder.empty() ? p : stateOrder[size_t(p)])] = p;
    for (int j = k.s; j < k.s + k.d + k.a; ++j)
        solverIndex[size_t(j)] = j;
    const bool all = nrSolverConstraints == k.c;
    for (int j = 0, i = k.s + k.d + k.a; j < k.c; ++j)
        if (all || constraintInSolver[size_t(j)]) solverIndex[size_t(k.s + k.d + k.a + j)] = i++;
    context->sparse = nullptr;
    sparseMatrix.reset();
    ChooseJacobian(L"MeBDFi", used, solverIndex);
    if (!jacobian.IsSparse()) return;
    sparseMatrix = std::make_unique<MebdfiSparseMatrix>();
    sparseMatrix->pattern = jacobian.Pattern();
    sparseMatrix->groups = jacobian.Groups();
    context->sparse = sparseMatrix.get();
}

void MeBDFiMethod::ResetSolverState() {
    std::memset(savedIntState, 0, sizeof savedIntState);
    std::memset(savedRealState, 0, sizeof savedRealState);
    std::memset(savedFlagState, 0, sizeof savedFlagState);
    RestoreMebdfiState(*context, savedIntState, savedRealState, savedFlagState);
}

int MeBDFiMethod::Initialize(int majorStep, int evaluateModel) {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    const int n = k.s + k.d + k.a + k.c;
    // An initial step of 0 in use asks for none, as with the other methods:
    // the method's own choice.
    h0 = UseInitialStepSize && InitialStepSize != 0.0 ? InitialStepSize : simulator->finishTime / 1000.0;
    // A run that ends at or before time 0 gets a thousandth of its length:
    // a thousandth of its finish time would point away from the finish, and
    // the solver would refuse it.
    if (!(UseInitialStepSize && InitialStepSize != 0.0) && !(h0 > 0.0))
        h0 = (simulator->finishTime - simulator->startTime) / 1000.0;
    const bool starting = simulator->initialEvaluationPending || simulator->initialising;
    if (starting)
        idid = 1;
    else if (IsAdvancing())
        idid = simulator->time == simulator->startTime ? 1 : 0;
    // A fresh start that no step has taken yet stays one when a finished
    // run is continued: events that fired at the finish time changed the
    // states after the solver's last step, and its history is from before.
    else if (idid != 1)
        idid = 3;
    if (n == 0) {
        // A step size that is not above 0 would never end the run: the next
        // rule decides.
        if (useCommunicationInterval && CommunicationInterval > 0.0)
            FixedStepSize = CommunicationInterval;
        else if (MaximumStepLimit() > 0.0)
            FixedStepSize = MaximumStepLimit();
        else if (InitialStepInUse() > 0.0)
            FixedStepSize = InitialStepInUse();
        else
            FixedStepSize = (simulator->finishTime - simulator->startTime) / 1000.0;
        if (IsAdvancing()) FixedStepSize = simulator->finishTime - simulator->time;
        UseFixedStepSize = 1;
    } else {
        UseFixedStepSize = 0;
        FixedStepSize = useCommunicationInterval ? CommunicationInterval : 0.0;
    }
    if (evaluateModel) {
        simulator->CalculateStatic();
        if (!simulator->noError) return 0;
        simulator->CalculateInput();
        if (!simulator->noError) return 0;
        simulator->majorStep = majorStep;
        simulator->CalculateDynamic();
        if (!simulator->noError) return 0;
    }
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    if (n > 0) {
        if (starting && !SolveInitialAlgebraicAndConstraints()) return 0;
        const ContinuousSlices& w = cs->GetWorkingSlices();
        if (k.d > 0) std::copy_n(w.dependentStates, size_t(k.d), cs->GetStateVector() + k.s);
        // A fresh start takes the independent states' derivatives from the
        // rates the model has just computed; the solver's first error test
        // rests on them.
        if (idid == 1 && evaluateModel && k.s > 0) std::copy_n(w.independentRates, size_t(k.s), cs->GetRateVector());
        tout = simulator->finishTime;
    } else {
        tout = simulator->time;
    }
    if (evaluateModel) simulator->CalculateOutput();
    return 1;
}

void MeBDFiMethod::Advance(double interval) {
    BDFFamily::Advance(interval);
    idid = 1;
}

void MeBDFiMethod::Step() {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    const int head = k.s + k.d + k.a;
    int used = head + nrSolverConstraints;
    if (UseFixedStepSize == 1 && used == 0) {
        lastStepSize = FixedStepSize;
        simulator->time =
            IsAdvancing() ? simulator->finishTime : FixedStepEnd(simulator->time, FixedStepSize);
        simulator->majorStep = 1;
        simulator->CalculateDynamic();
        return;
    }
    if (y.size() < size_t(used) + 1 || iwork.empty()) {
        // Not prepared for this layout: the solver refuses it below.
        used = -1;
    }
    simulator->majorStep = 0;
    const double t0 = simulator->time;
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    double* v0 = cs->GetStateVector();
    double* v1 = cs->GetRateVector();
    if (used >= 0) {
        ToSolver(v0, y.data(), true);
        ToSolver(v1, yprime.data(), false);
    }
    const double keptH0 = h0;
    if (IsAdvancing()) h0 = (tout - simulator->time) / 1000.0;
    // A fresh start without a step of the user's takes a thousandth of the
    // finish time only where the states' rates allow it: a step at which they
    // would move the states by more than half their tolerance in the RMS
    // norm is shortened to that half. The solver cuts its first step by no
    // more than 1e10, too little for a stiff start of a long run (Robertson
    // to 1e9 begins with steps near 1e-9).
    if (idid == 1 && used > 0 && !(UseInitialStepSize && InitialStepSize != 0.0))
        h0 = BoundedFirstStep(h0, std::min(k.s, used));
    // An output step ends at its output point, where the routine
    // interpolates when its step went past it.
    double target = IsAdvancing() ? tout : std::min(tout, simulator->StepLimit());
    // A maximum step that is not above 0 limits nothing (an end of the
    // range at or before the time would stop the routine where it stands).
    const double maximum = MaximumStepLimit();
    double tend = (maximum > 0.0 && !IsAdvancing()) ? simulator->time + maximum : target;
    // The routine's own bound is ten times the range it is given: the
    // maximum step bounds its steps itself.
    context->maximumStep = maximum;
    int n = used;
    double emptyY = 0.0, emptyYp = 0.0;
    Mebdfi(*context, &n, &simulator->time, &h0, used > 0 ? y.data() : &emptyY,
           used > 0 ? yprime.data() : &emptyYp, &target, &tend, &mf, &idid, &lout, &lwork,
           work.empty() ? nullptr : work.data(), &liwork, iwork.empty() ? nullptr : iwork.data(), mbnd,
           &maxder, &itol, rtol.empty() ? nullptr : rtol.data(), atol.empty() ? nullptr : atol.data(), &rpar,
           &ipar, nullptr, &MeBDFiMethod::Residual, &ierr);
    if (IsAdvancing() == 1) h0 = keptH0;
    lastStepSize = simulator->time - t0;
    simulator->majorStep = 1;
    if (idid >= 0) {
        if (idid == 1) idid = IsAdvancing() ? 2 : 3;
        FromSolver(y.data(), v0);
        FromSolver(yprime.data(), v1);
        simulator->CalculateDynamic();
        return;
    }
    // The solver hands back its solution at the time it stopped (the last
    // accepted point); the working vectors hold the last trial of its
    // iteration, which no step accepted.
    if (used > 0) {
        FromSolver(y.data(), v0);
        FromSolver(yprime.data(), v1);
        simulator->CalculateDynamic();
    }
    simulator->finishRequest = 1;
    if (const wchar_t* text = ResultText(idid)) simulator->ReportError(text, -1);
}

double MeBDFiMethod::BoundedFirstStep(double h, int states) const {
    double sum = 0.0;
    for (int i = 0; i < states; ++i) {
        const double scaled = yprime[size_t(i)] / (rtol[size_t(i)] * std::fabs(y[size_t(i)]) + atol[size_t(i)]);
        sum += scaled * scaled;
    }
    if (states == 0) return h;
    const double norm = std::sqrt(sum / states);
    // A NaN or infinite rate is left to the solver, which reports it.
    if (!std::isfinite(norm) || !(norm * std::fabs(h) > 0.5)) return h;
    return std::copysign(0.5 / norm, h);
}

void MeBDFiMethod::ToSolver(double* v, double* out, bool clearLeftOut) const {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    const int head = k.s + k.d + k.a;
    if (stateOrder.empty()) {
        std::copy_n(v, size_t(head), out);
    } else {
        for (int p = 0; p < k.s; ++p)
            out[p] = v[stateOrder[size_t(p)]];
        std::copy_n(v + k.s, size_t(k.d + k.a), out + k.s);
    }
    const bool all = nrSolverConstraints == k.c;
    int i = head;
    for (int j = 0; j < k.c; ++j) {
        if (all || constraintInSolver[size_t(j)])
            out[i++] = v[head + j];
        else if (clearLeftOut)
            v[head + j] = 0.0;
    }
}

void MeBDFiMethod::FromSolver(const double* in, double* v) const {
    const VariableStepCounts k = VariableStepCountsOf(*simulator);
    const int head = k.s + k.d + k.a;
    if (stateOrder.empty()) {
        std::copy_n(in, size_t(head), v);
    } else {
        for (int p = 0; p < k.s; ++p)
            v[stateOrder[size_t(p)]] = in[p];
        std::copy_n(in + k.s, size_t(k.d + k.a), v + k.s);
    }
    const bool all = nrSolverConstraints == k.c;
    int i = head;
    for (int j = 0; j < k.c; ++j)
        if (all || constraintInSolver[size_t(j)]) v[head + j] = in[i++];
}

void MeBDFiMethod::RememberState() {
    if (savedWork.empty()) savedWork.assign(size_t(std::max(lwork, 0)) + 1, 0.0);
    if (savedIwork.empty()) savedIwork.assign(size_t(std::max(liwork, 0)) + 1, 0);
    savedIdid = idid;
    std::copy_n(work.begin(), std::min(work.size(), savedWork.size()), savedWork.begin());
    std::copy_n(iwork.begin(), std::min(iwork.size(), savedIwork.size()), savedIwork.begin());
    SaveMebdfiState(*context, savedIntState, savedRealState, savedFlagState);
    if (sparseMatrix) {
        savedSparseValues = sparseMatrix->values;
        savedSparseCopy = sparseMatrix->copy;
    }
    BDFFamily::RememberState();
}

void MeBDFiMethod::SetBackRememberedState() {
    if (savedWork.empty() || savedIwork.empty()) return;
    idid = savedIdid;
    std::copy_n(savedWork.begin(), std::min(work.size(), savedWork.size()), work.begin());
    std::copy_n(savedIwork.begin(), std::min(iwork.size(), savedIwork.size()), iwork.begin());
    RestoreMebdfiState(*context, savedIntState, savedRealState, savedFlagState);
    if (sparseMatrix) {
        // The iteration matrix and its factors as they were, like the dense
        // matrix sections of the work.
        sparseMatrix->values = savedSparseValues;
        sparseMatrix->copy = savedSparseCopy;
        if (sparseMatrix->values.size() == sparseMatrix->pattern.rows.size())
            sparseMatrix->lu.Factor(sparseMatrix->pattern, sparseMatrix->values.data());
    }
    BDFFamily::SetBackRememberedState();
}
