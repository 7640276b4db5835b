// The blended backward Euler method: model check, initialisation, step, and
// the solver's residual. The residual reaches the method through the
// solver's context, so methods on different threads never share state.

#include "engine/BackwardEulerMethod.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "CoreTexts.h"
#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"

namespace {

// The solver's residual: the method is the context; the method's -1 stops
// the solve.
int BackwardEulerResidual(void* method, const double* x, double* fvec) {
    return static_cast<BackwardEuler*>(method)->Residual(x, fvec) >= 0 ? 1 : 0;
}

int BackwardEulerScaledResidual(void* method, const double* u, double* fvec) {
    return static_cast<BackwardEuler*>(method)->ScaledResidual(u, fvec) >= 0 ? 1 : 0;
}

// The smallest scale of an unknown of the second solve: below it a relative
// difference of the square root of the machine epsilon no longer has the
// precision of the epsilon (the doubles thin out below the smallest normal
// one); smaller values are resolved to the tolerance of this scale.
constexpr double kSmallestScale = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();

const NonlinearSolveWording kSolutionWording{L"solution", L"dependent states", L"Unknown error"};

const ContinuousSlices& Working(const Simulator* simulator) {
    return simulator->GetContinuousSystem()->GetWorkingSlices();
}

} // namespace

BackwardEuler::BackwardEuler(Simulator* simulator) : ImplicitFixedStep(simulator) {
    AppendNames(L"Backward Euler", L"BackwardEuler");
}

void BackwardEuler::SetAlpha(double alpha) {
    if (alpha != alpha) return; // not a number
    Alpha = std::clamp(alpha, 0.0, 1.0);
}

const wchar_t* BackwardEuler::SizeArrays(int states, int dependent) {
    const int newStates = std::max(states, 0);
    const int newDependent = std::max(dependent, 0);
    const long long n = static_cast<long long>(newStates) + newDependent;
    if (n > NonlinearSolver::kMaximumCount)
        return L"The Backward Euler method cannot solve for more than 26752 states and derivatives of dependent "
               L"states";
    // Everything is allocated first; the sizes change only when all of it
    // could be had.
    try {
        std::vector<double> newX(static_cast<size_t>(n), 0.0);
        std::vector<double> newX0(static_cast<size_t>(n), 0.0);
        std::vector<double> newSavedRates;
        if (Alpha > 0.0 && Alpha < 1.0) newSavedRates.assign(static_cast<size_t>(newStates), 0.0);
        std::vector<double> newGuess(static_cast<size_t>(n), 0.0), newScale(static_cast<size_t>(n), 0.0);
        std::vector<double> newResidualScale(static_cast<size_t>(n), 0.0), newTrial(static_cast<size_t>(n), 0.0);
        NonlinearSolver newSolver;
        if (!newSolver.Resize(static_cast<int>(n))) throw std::bad_alloc();
        x.swap(newX);
        x0.swap(newX0);
        guess.swap(newGuess);
        scale.swap(newScale);
        residualScale.swap(newResidualScale);
        scaledTrial.swap(newTrial);
        savedRates.swap(newSavedRates);
        solver = std::move(newSolver);
    } catch (const std::bad_alloc&) {
        return L"Not enough memory for the work arrays of the Backward Euler method";
    }
    nS = newStates;
    nD = newDependent;
    return nullptr;
}

int BackwardEuler::CheckModel() {
    SizeArrays(0, 0);
    if (simulator->GetNrOfAlgebraicLoopVariables() > 0 || simulator->GetNrOfConstraintVariables() > 0) {
        simulator->ReportError(
            KeyedText(L"BackWardEulerAlgAndConstraints",
                      L"The Backward Euler method cannot handle algebraic loops or constraints"),
            -1);
        return 0;
    }
    if (!CheckFixedStepSize(StepSize)) return 0;
    if (const wchar_t* error = SizeArrays(simulator->GetNrOfStates(), simulator->GetNrOfDependentStates())) {
        simulator->ReportError(error, -1);
        return 0;
    }
    if (Alpha == 1.0 || nD == 0) return Initialize(1, 1);
    simulator->ReportError(
        L"Integration method error: Alpha value must be 1.0 when the model itself is implicit.", -1);
    return 0;
}

int BackwardEuler::Initialize(int majorStep, int evaluateModel) {
    if (!evaluateModel) {
        simulator->majorStep = majorStep;
    } else {
        simulator->CalculateStatic();
        if (!simulator->noError) return 0;
        simulator->CalculateInput();
        if (!simulator->noError) return 0;
        simulator->majorStep = majorStep;
        simulator->CalculateDynamic();
        if (!simulator->noError) return 0;
        simulator->CalculateOutput();
        if (!simulator->noError) return 0;
    }
    if (simulator->finishTime < simulator->time) {
        simulator->ReportError(FinishBeforeTimeText(), -1);
        return 0;
    }
    return 1;
}

void BackwardEuler::Fail(const wchar_t* text) {
    simulator->finishRequest = 1;
    simulator->normalStop = 0;
    if (text) simulator->ReportError(text, -1);
}

void BackwardEuler::Step() {
    // The arrays follow the counts of the run; a layout that changed without
    // a new check gets arrays of its own size.
    const int states = simulator->GetNrOfStates();
    const int dependent = simulator->GetNrOfDependentStates();
    if (states != nS || dependent != nD || (Alpha > 0.0 && Alpha < 1.0 && savedRates.size() != size_t(nS))) {
        if (const wchar_t* error = SizeArrays(states, dependent)) {
            Fail(error);
            return;
        }
    }

    const ContinuousSlices& slices = Working(simulator);
    double* s = slices.independentStates;
    const double* r = slices.independentRates;
    const double* d = slices.dependentStates;
    double* dr = slices.dependentRates;
    const double h = FixedStepLength(simulator->time, StepSize);
    stepLength = h;

    if (Alpha == 0.0) {
        if (nD > 0) {
            Fail(nullptr);
            return;
        }
        for (int i = 0; i < nS; ++i)
            s[i] = r[i] * h + s[i];
        simulator->time = FixedStepEnd(simulator->time, h);
        simulator->majorStep = 1;
        simulator->CalculateDynamic();
        EndRunWhenNotFinite(s, nS);
        return;
    }
    if (Alpha < 1.0) {
        if (nD > 0) {
            Fail(nullptr);
            return;
        }
        std::copy(r, r + nS, savedRates.begin());
    }

    for (int i = 0; i < nS; ++i) {
        x0[size_t(i)] = s[i];
        x[size_t(i)] = h * r[i] + s[i];
    }
    for (int j = 0; j < nD; ++j) {
        x0[size_t(nS + j)] = d[j];
        x[size_t(nS + j)] = dr[j];
    }

    simulator->time = FixedStepEnd(simulator->time, h);
    simulator->majorStep = 0;
    const int n = nS + nD;
    int info = 1;
    if (n > 0) {
        std::copy(x.begin(), x.end(), guess.begin());
        nonFiniteTrial = false;
        info = solver.Solve(&BackwardEulerResidual, this, x.data(), RelativeTolerance);
        // A failure that is not the model's own gets a second solve in scaled
        // unknowns (below); a solved step is left as it is.
        if (info != NonlinearSolver::kSolved && (info != NonlinearSolver::kStopped || nonFiniteTrial)) {
            // A trial that is not finite is the iteration's breakdown.
            const int first = nonFiniteTrial ? NonlinearSolver::kNoProgress : info;
            const int second = SolveScaled();
            if (second == NonlinearSolver::kSolved)
                info = second;
            else if (second == NonlinearSolver::kStopped && !nonFiniteTrial)
                info = second; // the model's own failure
            else
                info = first;
        }
    }
    simulator->majorStep = 1;
    if (info != 1) {
        Fail(NonlinearSolver::FailureText(info, kSolutionWording).c_str());
        return;
    }

    // The rates and dependent states are those of the last residual
    // evaluation.
    for (int i = 0; i < nS; ++i) {
        if (Alpha == 1.0)
            s[i] = h * r[i] + x0[size_t(i)];
        else
            s[i] = ((1.0 - Alpha) * savedRates[size_t(i)] + Alpha * r[i]) * h + x0[size_t(i)];
    }
    for (int j = 0; j < nD; ++j)
        dr[j] = (d[j] - x0[size_t(nS + j)]) / h;

    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    EndRunWhenNotFinite(s, nS);
    EndRunWhenNotFinite(d, nD);
}

// The solver's differences are taken relative to each unknown's trial value.
// A first guess that is tiny beside the state it comes from (the rate's step
// cancels the state), or a state near the bottom of the double range, leaves
// differences below the residual's rounding: the iteration matrix is lost and
// the solve fails or hands non-finite trials. The second solve works in
// unknowns of the size of the step's own values, so that its differences are
// of that size too: x = guess + (u - 1) scale, with the scale |guess| + |x0|
// (a rate's x0 over the step for the dependent derivatives; at least
// kSmallestScale, 1 where both are 0), and each residual divided by its
// unknown's scale in state units.
int BackwardEuler::SolveScaled() {
    const int n = nS + nD;
    const double h = stepLength;
    for (int i = 0; i < n; ++i) {
        const double start = i < nS ? std::fabs(x0[size_t(i)]) : std::fabs(x0[size_t(i)]) / h;
        double sc = std::fabs(guess[size_t(i)]) + start;
        if (!(sc > 0.0) || !std::isfinite(sc))
            sc = 1.0;
        else
            sc = std::max(sc, kSmallestScale);
        scale[size_t(i)] = sc;
        residualScale[size_t(i)] = i < nS ? sc : sc * h;
        x[size_t(i)] = 1.0;
    }
    nonFiniteTrial = false;
    const int info = solver.Solve(&BackwardEulerScaledResidual, this, x.data(), RelativeTolerance);
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = guess[size_t(i)] + (x[size_t(i)] - 1.0) * scale[size_t(i)];
    return info;
}

int BackwardEuler::ScaledResidual(const double* u, double* residual) {
    const int n = nS + nD;
    for (int i = 0; i < n; ++i)
        scaledTrial[size_t(i)] = guess[size_t(i)] + (u[i] - 1.0) * scale[size_t(i)];
    const int result = Residual(scaledTrial.data(), residual);
    if (result < 0) return result;
    for (int i = 0; i < n; ++i)
        residual[i] /= residualScale[size_t(i)];
    return result;
}

int BackwardEuler::Residual(const double* trial, double* residual) {
    const int n = nS + nD;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(trial[i])) {
            nonFiniteTrial = true;
            return -1;
        }
    }
    const ContinuousSlices& slices = Working(simulator);
    double* s = slices.independentStates;
    double* dr = slices.dependentRates;
    for (int i = 0; i < nS; ++i)
        s[i] = trial[i];
    for (int j = 0; j < nD; ++j)
        dr[j] = trial[nS + j];

    simulator->CalculateDynamic();
    if (!simulator->noError) return -1;

    const double h = stepLength;
    const double* r = slices.independentRates;
    const double* d = slices.dependentStates;
    for (int i = 0; i < nS; ++i)
        residual[i] = s[i] - h * r[i] - x0[size_t(i)];
    for (int j = 0; j < nD; ++j)
        residual[nS + j] = d[j] - h * dr[j] - x0[size_t(nS + j)];
    return 0;
}
