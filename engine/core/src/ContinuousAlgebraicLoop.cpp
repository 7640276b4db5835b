// Algebraic-loop solving inside the continuous system's evaluations.
//
// The instructions read each loop variable from an algebraic-loop input and
// compute it again into the matching output. MINPACK's hybrid method
// (hybrd1) searches the inputs that make every output equal its input; its
// residual reaches the system through the solver's user pointer, so models
// that solve loops on different threads never see each other's system.

#include <cminpack.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/ContinuousSystem.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"

namespace {

// The solver's residual: the system is the user pointer. A refused
// evaluation stops the solver with result code -1.
int AlgebraicLoopResidual(void* system, int, const double* x, double* residuals, int) {
    auto* continuous = static_cast<ContinuousSystem*>(system);
    if (!continuous) return 0;
    return continuous->EvaluateAlgebraicLoop(x, residuals) ? 0 : -1;
}

} // namespace

const wchar_t* AlgebraicLoopMessage(int resultCode) {
    switch (resultCode) {
    case 0:
        return L"Error determining algebraic loop variables: improper input parameters for hybrid function.";
    case 2:
        return L"Error determining algebraic loop variables: too much model evaluations were taken.";
    case 3:
        return L"Error determining algebraic loop variables: no further improvement, tolerance too small.";
    case 4:
    case 5:
        return L"Error determining algebraic loop variables: iteration for algebraic loop is not making good "
               L"progress.";
    default:
        return L"Error determining algebraic loop variables: ???";
    }
}

int ContinuousSystem::SizeLoopSolver() {
    std::free(solverWorkspace);
    std::free(residuals);
    solverWorkspace = nullptr;
    residuals = nullptr;
    solverWorkspaceLength = 0;
    const int n = workingCounts.algebraicLoop;
    if (n == 0) return 1;
    const long long length = static_cast<long long>(n) * (3LL * n + 16) / 2;
    if (n < 0 || length > INT_MAX - 1) {
        owner->ReportError(L"Error allocating memory", -1);
        return 0;
    }
    solverWorkspace = AllocateZeroedVector(static_cast<int>(length));
    residuals = AllocateZeroedVector(n);
    if (!solverWorkspace || !residuals) {
        std::free(solverWorkspace);
        std::free(residuals);
        solverWorkspace = residuals = nullptr;
        owner->ReportError(L"Error allocating memory", -1);
        return 0;
    }
    solverWorkspaceLength = static_cast<int32_t>(length);
    solverResultCode = 0;
    return 1;
}

void ContinuousSystem::SolveAlgebraicLoops() {
    const int n = workingCounts.algebraicLoop;
    // The solver is sized by the run preparation for the loop count of the
    // layout; a layout changed since then is not solved.
    if (n < 1 || !solverWorkspace || !loopIteration || loopIterationLength != n ||
        solverWorkspaceLength != static_cast<long long>(n) * (3LL * n + 16) / 2)
        return;
    std::memset(residuals, 0, sizeof(double) * static_cast<size_t>(n));
    std::memset(solverWorkspace, 0, sizeof(double) * static_cast<size_t>(solverWorkspaceLength));
    const int32_t majorStep = owner->majorStep;
    owner->majorStep = 0;
    if (working.algebraicLoopInputs)
        std::memcpy(loopIteration, working.algebraicLoopInputs, sizeof(double) * static_cast<size_t>(n));
    solverResultCode = hybrd1(&AlgebraicLoopResidual, this, n, loopIteration, residuals, algebraicTolerance,
                              solverWorkspace, solverWorkspaceLength);
    owner->majorStep = majorStep;
    // The loop inputs keep the values of the last residual evaluation; the
    // evaluation that follows uses them.
    if (solverResultCode != 1 && owner->majorStep) {
        owner->finishRequest = 1;
        owner->normalStop = 0;
        owner->ReportError(AlgebraicLoopMessage(solverResultCode), -1);
    }
}

int ContinuousSystem::EvaluateAlgebraicLoop(const double* inputs, double* loopResiduals) {
    const int n = workingCounts.algebraicLoop;
    if (n != 0 && working.algebraicLoopInputs && inputs != working.algebraicLoopInputs)
        std::memcpy(working.algebraicLoopInputs, inputs, sizeof(double) * static_cast<size_t>(n));
    (algebraicBlockFlag == 1 ? algebraicBlock : dynamicBlock)->Execute();
    if (working.algebraicLoopInputs && working.algebraicLoopOutputs) {
        for (int i = 0; i < n; ++i)
            loopResiduals[i] = working.algebraicLoopOutputs[i] - working.algebraicLoopInputs[i];
    }
    return 1;
}
