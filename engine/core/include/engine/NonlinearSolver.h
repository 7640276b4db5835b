// One wrapper over MINPACK's hybrid method (hybrd1) for the engine's
// nonlinear systems: algebraic loops, the backward Euler step and the
// constraint solver.
//
// The solver owns its workspace and residual vector, sized once per layout.
// The residual function reaches its caller's object through the context
// pointer handed to Solve, so solvers on different threads never meet.
#pragma once

#include <string>
#include <vector>

// The words of a caller's failure texts: "Error determining <subject>:
// iteration for <iterationSubject> is not making good progress.", and the
// reason given for a code the solver does not define.
struct NonlinearSolveWording {
    const wchar_t* subject;
    const wchar_t* iterationSubject;
    const wchar_t* unknownReason;
    // The reason for too many evaluations; null for the usual one.
    const wchar_t* tooManyReason = nullptr;
};

class NonlinearSolver {
public:
    // The residuals of a trial; non-zero to go on, 0 stops the solve (result
    // code -1).
    using Residual = int (*)(void* context, const double* trial, double* residuals);

    // Result codes of Solve.
    static constexpr int kStopped = -1;           // the residual function stopped the solve
    static constexpr int kImproperInput = 0;      // n or the tolerance refused
    static constexpr int kSolved = 1;             // the relative error is within the tolerance
    static constexpr int kTooManyEvaluations = 2; // 200 x (n + 1) evaluations reached
    static constexpr int kNoImprovement = 3;      // the tolerance is too small
    static constexpr int kNoProgress = 4;         // 4 and 5: the iteration is not making good progress

    // The most equations the routine can take: its own size arithmetic,
    // n (3n + 13), is done in 32-bit integers.
    static constexpr int kMaximumCount = 26752;

    // Sizes the solver for n equations (0 frees it); false, with nothing
    // kept, for a negative n, more than kMaximumCount equations or a
    // workspace that cannot be allocated.
    bool Resize(int n);
    int GetCount() const { return count; }
    int GetWorkspaceLength() const { return static_cast<int>(workspace.size()); }
    // The residuals of the last evaluation.
    double* GetResiduals() { return residuals.data(); }

    // One solve from x (the solver's count of values, left at the last
    // trial); the result code. The workspace and residuals start at zero.
    int Solve(Residual residual, void* context, double* x, double tolerance);

    // The text of a result code other than kSolved.
    static std::wstring FailureText(int resultCode, const NonlinearSolveWording& wording);

private:
    int count = 0;
    std::vector<double> workspace;
    std::vector<double> residuals;
};
