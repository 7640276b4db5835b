// The hybrd1 wrapper: workspace sizing, the call with the caller's context
// and the texts of the result codes.

#include "engine/NonlinearSolver.h"

#include <cminpack.h>

#include <algorithm>
#include <climits>
#include <new>

namespace {

struct CallContext {
    NonlinearSolver::Residual residual;
    void* context;
};

// Adapts the residual's nonzero-for-success answer to hybrd1, where a negative value stops the
// iteration and comes back as the result code.
int Trampoline(void* user, int, const double* x, double* fvec, int) {
    const auto* call = static_cast<const CallContext*>(user);
    return call->residual(call->context, x, fvec) ? 0 : -1;
}

} // namespace

// The product is checked before its halving, and the two conditions together admit exactly one
// value, 26752: it gives 2147356288, while 26753 gives 2147516816, above INT_MAX.
static_assert(NonlinearSolver::kMaximumCount * (3LL * NonlinearSolver::kMaximumCount + 13) <= INT_MAX &&
                  (NonlinearSolver::kMaximumCount + 1LL) * (3LL * (NonlinearSolver::kMaximumCount + 1) + 13) > INT_MAX,
              "the largest count whose size arithmetic fits the routine's integers");

bool NonlinearSolver::Resize(int n) {
    // Slightly more than the n * (3n + 13) / 2 that hybrd1 asks for: with n = 2 this is 22 against
    // 19.
    const long long length = static_cast<long long>(n) * (3LL * n + 16) / 2;
    if (n < 0 || n > kMaximumCount) {
        Resize(0);
        return false;
    }
    try {
        workspace.assign(static_cast<size_t>(length), 0.0);
        residuals.assign(static_cast<size_t>(n), 0.0);
    } catch (const std::bad_alloc&) {
        // One vector may already have grown, so both are emptied and count returns to 0. The
        // recursion ends there, since 0 passes the range check.
        Resize(0);
        return false;
    }
    count = n;
    if (n == 0) {
        workspace.shrink_to_fit();
        residuals.shrink_to_fit();
    }
    return true;
}

// Needs a successful Resize first; x holds count values, the starting guess on entry and the last
// iterate on return. The call context lives on this stack frame, which is enough because hybrd1
// calls back only before it returns.
int NonlinearSolver::Solve(Residual residual, void* context, double* x, double tolerance) {
    std::fill(workspace.begin(), workspace.end(), 0.0);
    std::fill(residuals.begin(), residuals.end(), 0.0);
    CallContext call{residual, context};
    return hybrd1(&Trampoline, &call, count, x, residuals.data(), tolerance, workspace.data(),
                  static_cast<int>(workspace.size()));
}

std::wstring NonlinearSolver::FailureText(int resultCode, const NonlinearSolveWording& wording) {
    std::wstring text = L"Error determining ";
    text += wording.subject;
    text += L": ";
    switch (resultCode) {
    case kImproperInput:
        text += L"improper input parameters for hybrid function.";
        break;
    case kTooManyEvaluations:
        text += wording.tooManyReason ? wording.tooManyReason : L"too much model evaluations were taken.";
        break;
    case kNoImprovement:
        text += L"no further improvement, tolerance too small.";
        break;
    case kNoProgress:
    // Both of the routine's slow-progress codes share one text.
    case kNoProgress + 1:
        text += L"iteration for ";
        text += wording.iterationSubject;
        text += L" is not making good progress.";
        break;
    // A residual that gave up lands here too, with its -1, so unknownReason must not be null.
    default:
        text += wording.unknownReason;
        break;
    }
    return text;
}
