// Algebraic-loop solving inside the continuous system's evaluations.
//
// The instructions read each loop variable from an algebraic-loop input and
// compute it again into the matching output. MINPACK's hybrid method
// (NonlinearSolver) searches the inputs that make every output equal its
// input; its residual reaches the system through the solver's context, so
// models that solve loops on different threads never see each other's system.

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/ContinuousSystem.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"

namespace {

// The solver's residual: the system is the context.
int AlgebraicLoopResidual(void* system, const double* x, double* residuals) {
    return static_cast<ContinuousSystem*>(system)->EvaluateAlgebraicLoop(x, residuals);
}

const NonlinearSolveWording kLoopWording{L"algebraic loop variables", L"algebraic loop", L"???"};

} // namespace

std::wstring AlgebraicLoopMessage(int resultCode) {
    return NonlinearSolver::FailureText(resultCode, kLoopWording);
}

int ContinuousSystem::SizeLoopSolver() {
    if (!loopSolver.Resize(workingCounts.algebraicLoop)) {
        owner->ReportError(L"Error allocating memory", -1);
        return 0;
    }
    if (workingCounts.algebraicLoop > 0) solverResultCode = 0;
    return 1;
}

void ContinuousSystem::SolveAlgebraicLoops() {
    const int n = workingCounts.algebraicLoop;
    // The solver is sized by the run preparation for the loop count of the
    // layout; a layout changed since then is not solved.
    if (n < 1 || loopSolver.GetCount() != n || !loopIteration || loopIterationLength != n) return;
    const int32_t majorStep = owner->majorStep;
    owner->majorStep = 0;
    if (working.algebraicLoopInputs)
        std::memcpy(loopIteration.get(), working.algebraicLoopInputs, sizeof(double) * static_cast<size_t>(n));
    solverResultCode = loopSolver.Solve(&AlgebraicLoopResidual, this, loopIteration.get(), algebraicTolerance);
    owner->majorStep = majorStep;
    // The loop inputs keep the values of the last residual evaluation; the
    // evaluation that follows uses them.
    if (solverResultCode != 1 && owner->majorStep) {
        owner->finishRequest = 1;
        owner->normalStop = 0;
        owner->ReportError(AlgebraicLoopMessage(solverResultCode).c_str(), -1);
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
