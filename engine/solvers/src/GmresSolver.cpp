// The dense GMRES driver: answers the module's requests over a row-major
// matrix.
#include "engine/GmresSolver.h"

#include <algorithm>
#include <cstring>

#include "foundation/MyMatrix.h"

// Solves a dense system by reverse communication: GmresDrive owns the iteration and hands back a
// request code whenever it needs a product or dot products, which Solve computes in the shared
// work array before calling it again. The setters only store values, and Initialize copies them
// into the control arrays, so they have to run before it. Solve calls Initialize itself if that
// has not yet succeeded. Matrix and vectors stay in the caller's memory and are read again at each
// solve.
GmresSolver::GmresSolver(double* matrixValues, double* rhs, double* solution, double* initialGuess,
                         int n)
    : matrixValues(matrixValues), rhs(rhs), solution(solution), initialGuess(initialGuess), n(n),
      nLocal(n) {}

GmresSolver::~GmresSolver() = default;

void GmresSolver::SetTolerance(double value) {
    // A negative or NaN value fails this test and leaves the earlier tolerance in place, without a
    // message.
    if (value >= 0.0) tolerance = value;
}

void GmresSolver::SetOrthogonalization(int scheme) {
    if (scheme >= 0 && scheme <= 3) orthogonalisation = scheme;
}

void GmresSolver::SetMaxIterations(int iterations) {
    if (iterations >= 1) maxIterations = iterations;
}

void GmresSolver::SetError(const char* text) {
    std::strncpy(errorText, text, sizeof errorText - 1);
    // strncpy writes no terminator when the text fills the buffer, so the last byte is set by
    // hand.
    errorText[sizeof errorText - 1] = '\0';
}

bool GmresSolver::Initialize() {
    if (matrixValues == nullptr || rhs == nullptr || initialGuess == nullptr) {
        SetError("Matrices or vectors not given in initializing Solver");
        return false;
    }
    restart = std::min(n, 100);
    const int m = restart > 0 ? restart : 0;
    const int local = nLocal > 0 ? nLocal : 0;
    // For n = nLocal = 250 the restart length is 100, which gives 100 * (250 + 100 + 5) + 6 * 250
    // + 1 = 37001 entries.
    workLength = m * (local + m + 5) + 6 * local + 1;
    // Only the first call allocates; a repeated Initialize keeps the buffer and resets its
    // contents and the controls.
    if (work.empty()) {
        work.assign(static_cast<size_t>(workLength) + 1, 0.0);
        matrix = std::make_unique<MyMatrix>(matrixValues, std::max(n, 0), std::max(n, 0));
    }
    for (int i = 0; i < n; ++i) {
        work[i] = initialGuess[i];
        work[n + i] = rhs[i];
    }
    std::fill(std::begin(request), std::end(request), 0);
    std::fill(std::begin(intControls), std::end(intControls), 0);
    std::fill(std::begin(realControls), std::end(realControls), 0.0);
    std::fill(std::begin(info), std::end(info), 0);
    std::fill(std::begin(backwardErrors), std::end(backwardErrors), 0.0);
    GmresSetDefaults(intControls, realControls);
    // These assignments have to follow GmresSetDefaults, which is handed the same arrays.
    realControls[0] = tolerance;
    intControls[2] = historyUnit;
    intControls[3] = preconditioning;
    intControls[4] = orthogonalisation;
    intControls[5] = 1;
    intControls[6] = maxIterations;
    state = GmresIterationState{};
    initialised = 1;
    return true;
}

bool GmresSolver::Solve() {
    if (!initialised && !Initialize()) return false;
    // The first n entries of work hold the guess on entry and the solution at the end, so both
    // vectors are loaded afresh for each solve.
    for (int i = 0; i < n; ++i) {
        work[i] = initialGuess[i];
        work[n + i] = rhs[i];
    }
    // The module warns about the workspace at every solve: pass that on once.
    const GmresSink sink = [this](int unit, const std::string& text) {
        if (text.find("optimal value") != std::string::npos) {
            if (workspaceWarningPassed) return;
            workspaceWarningPassed = true;
        }
        if (sink_) sink_(unit, text);
    };
    int m = restart;
    for (;;) {
        GmresDrive(state, sink, &n, &nLocal, &m, &workLength, work.data(), request, intControls,
                   realControls, info, backwardErrors);
        const int code = request[0];
        // The request entries count from 1; with the base moved back by one, position 1 addresses
        // work[0].
        double* base = work.data() - 1;  // 1-based indices
        if (code == GmresRequestMatVec) {
            const double* in = base + request[1];
            double* out = base + request[3];
            for (int i = 0; i < n; ++i) {
                double sum = 0.0;
                const double* row = matrixValues + static_cast<long>(i) * n;
                for (int j = 0; j < n; ++j) {
                    if (row[j] != 0.0) sum = sum + row[j] * in[j];
                }
                out[i] = sum;
            }
        } else if (code == GmresRequestPrecondLeft || code == GmresRequestPrecondRight) {
            // No preconditioning is asked for.
        } else if (code == GmresRequestDotProducts) {
            const double* xs = base + request[1];
            const double* ys = base + request[2];
            double* out = base + request[3];
            for (int k = 0; k < request[4]; ++k) {
                double sum = 0.0;
                // Column k starts k * nLocal entries after the first, so one request can ask for
                // several products against the same ys.
                for (int i = 0; i < nLocal; ++i) sum = sum + xs[static_cast<long>(k) * nLocal + i] * ys[i];
                out[k] = sum;
            }
        } else {
            // Every other code ends the exchange, and info[0] then tells success from failure.
            break;
        }
    }
    switch (info[0]) {
        case 0:
            // Only success writes the caller's solution; the failing cases set the error text and
            // leave it untouched.
            for (int i = 0; i < n; ++i) solution[i] = work[i];
            errorText[0] = '\0';
            return true;
        case -1: SetError("Bad value of n"); break;
        case -2: SetError("Bad value of m"); break;
        case -3: SetError("Too small workspace"); break;
        case -4: SetError("No convergence"); break;
        case -5: SetError("Type of preconditioner not specified"); break;
        default: SetError("Unknown Error"); break;
    }
    return false;
}
