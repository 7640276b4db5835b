// The front of the GMRES module: defaults, the checks of a solve's first
// call with their corrections and messages, the history header, and the
// partition of the workspace for each leg of the iteration.
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/FortranFormat.h"
#include "engine/Gmres.h"

// Two of these defaults lie outside the accepted range. The preconditioner choice 4 makes
// GmresDrive stop with -5 until the caller sets 0 to 3, and the iteration limit -1 is replaced
// there by N with a warning. The four zero scale factors select normalisation by the norm of the
// right-hand side.
void GmresSetDefaults(int* intControls, double* realControls) {
    const int ints[8] = {6, 6, 0, 4, 0, 0, -1, 1};
    for (int k = 0; k < 8; ++k) intControls[k] = ints[k];
    realControls[0] = 1e-5;
    for (int k = 1; k < 5; ++k) realControls[k] = 0.0;
}

namespace {

// This is the sum of the pieces GmresDrive lays out: five vectors of nLocal, m basis columns, the
// (m + 1) x (m + 1) array H, and y, s and c of m each. Keeping the residual by recurrence
// (strategy 0) adds one more basis column. For m = 10 and nLocal = 100 the result is 1651 with
// strategy 1 and 1751 with strategy 0. A change to the partition must be matched here.
long OptimalLength(int m, int nLocal, int strategy) {
    return static_cast<long>(m) * (nLocal + m + 5) + (strategy == 1 ? 5L : 6L) * nLocal + 1;
}

// The preconditioning and orthogonalisation controls index the name tables below, so this must run
// after the checks have brought both into 0 to 3.
void Header(const GmresSink& sink, int unit, int errorUnit, int n, int nLocal, int m,
            const int* ic, const double* rc, const int* info) {
    FortranRecordWriter out;
    out.X(10).A(std::string(39 - 29, ' ') + "CONVERGENCE HISTORY FOR GMRES").EndRecord().EmptyRecords(1);
    out.A("Errors are displayed in unit: ").I(errorUnit, 2).EndRecord();
    if (ic[1] != 0) {
        out.A("Warnings are displayed in unit: ").I(ic[1], 2).EndRecord();
    } else {
        out.A("Warnings are not displayed:").EndRecord();
    }
    out.A("Matrix size: ").I(n, 7).EndRecord();
    out.A("Local matrix size: ").I(nLocal, 7).EndRecord();
    out.A("Restart: ").I(m, 7).EndRecord();
    const char* preconditioning[] = {"No preconditioning", "Left preconditioning",
                                     "Right preconditioning", "Left and right preconditioning"};
    out.A(preconditioning[ic[3]]).EndRecord();
    const char* schemes[] = {"Modified Gram-Schmidt", "Iterative modified Gram-Schmidt",
                             "Classical Gram-Schmidt", "Iterative classical Gram-Schmidt"};
    out.A(schemes[ic[4]]).EndRecord();
    out.A(ic[5] == 0 ? "Default initial guess x_0 = 0" : "User supplied initial guess").EndRecord();
    out.A(ic[7] == 1 ? "True residual computed at restart" : "Recurrence residual at restart").EndRecord();
    out.A("Maximum number of iterations: ").I(ic[6], 5).EndRecord();
    out.A("Tolerance for convergence: ").E(rc[0], 8, 2).EndRecord();
    out.A("Backward error on the unpreconditioned system Ax = b:").EndRecord();
    // GmresIterate makes the same test on both factors before it falls back to the norm of b, so
    // the header and the iteration have to change together.
    if (rc[1] == 0.0 && rc[2] == 0.0) {
        out.A("    the residual is normalised by ||b||").EndRecord();
    } else {
        out.A("    the residual is normalised by ").EndRecord();
        out.A("        ").E(rc[1], 8, 2).A(" * ||x|| + ").E(rc[2], 8, 2).EndRecord();
    }
    out.A("Backward error on the ").A("preconditioned system (P1)A(P2)y = (P1)b:").EndRecord();
    out.A("    the preconditioned residual is");
    if (rc[3] == 0.0 && rc[4] == 0.0) {
        out.A(" normalised by ||(P1)b||").EndRecord();
    } else {
        out.A(" normalised by ").EndRecord();
        out.A("        ").E(rc[3], 8, 2).A(" * ").A("||(P2)y|| + ").E(rc[4], 8, 2).EndRecord();
    }
    out.A("Optimal size for the workspace:").I(info[2], 7).EndRecord().EmptyRecords(1);
    out.A("Convergence history: b.e. on the").A(" preconditioned system").EndRecord();
    out.A(" Iteration ").A("  Arnoldi b.e.    True b.e.").EndRecord();
    sink(unit, out.Text());
}

}  // namespace

// The caller calls this again after carrying out each request. The checks run on the first call of
// a solve, while the partition is rebuilt on each call from nLocal, m and ic[7]; these must
// therefore stay the same until the solve is done, or the vectors would move within work.
int GmresDrive(GmresIterationState& state, const GmresSink& sink, int* n, int* nLocal, int* m,
               int* lwork, double* work, int* request, int* ic, double* rc, int* info,
               double* backwardErrors) {
    if (!state.controlsValidated) {
        const int errorUnit = ic[0] < 0 ? 6 : ic[0];
        const int warningUnit = ic[1];
        // A refused call leaves controlsValidated unset, so the next call goes through the checks
        // again.
        auto error = [&](const char* heading, std::initializer_list<std::string> lines, int code) {
            std::string text = "\n" + FortranRecord(heading);
            for (const std::string& line : lines) text += FortranRecord(line);
            sink(errorUnit, text + "\n");
            info[0] = code;
            request[0] = GmresRequestDone;
            return 0;
        };
        auto warn = [&](const char* heading, std::initializer_list<std::string> lines) {
            if (warningUnit == 0) return;
            std::string text = "\n" + FortranRecord(heading);
            for (const std::string& line : lines) text += FortranRecord(line);
            sink(warningUnit, text + "\n");
        };
        long optimal = OptimalLength(*m, *nLocal, ic[7]);
        if (*n < 1 || *nLocal < 1) return error(" ERROR GMRES : ", {"     N < 1 "}, -1);
        if (*m < 1) return error(" ERROR GMRES :", {"     M < 1 "}, -2);
        if (ic[3] < 0 || ic[3] > 3) return error(" ERROR GMRES : ", {"     Undefined preconditioner "}, -5);
        // This message goes out even when lwork is large enough, and it gives the length for M as
        // passed, before the corrections below.
        warn(" WARNING GMRES : ", {"       For M = " + FortranI(*m, 12) + " optimal value ",
                                  "       for LWORK =  " + FortranI(optimal, 12)});
        if (ic[4] < 0 || ic[4] > 3) {
            ic[4] = 0;
            warn(" WARNING  GMRES : ", {"       Undefined orthogonalisation ", "       Default MGS "});
        }
        if (ic[5] != 0 && ic[5] != 1) {
            ic[5] = 0;
            warn(" WARNING GMRES : ", {"       Undefined intial guess ", "       Default x0 = 0 "});
        }
        if (ic[6] < 1) {
            ic[6] = *n;
            warn(" WARNING GMRES :", {"       Negative max number of iterations", "       Default N "});
        }
        if (ic[7] != 0 && ic[7] != 1) {
            ic[7] = 1;
            warn(" WARNING GMRES :", {"       Undefined strategy for the residual", "       at restart",
                                      "       Default 1 "});
        }
        if (*n < *m) {
            *m = *n;
            warn(" WARNING GMRES : ", {"       Parameter M bigger than N",
                                       "       New value for M " + FortranI(*m, 12)});
            // The length depends on M, so it is worked out again before it is compared with lwork.
            optimal = OptimalLength(*m, *nLocal, ic[7]);
        }
        if (*lwork < optimal) {
            if (*n == *nLocal) {
                const double nn = *n;
                // The largest M that fits is the positive root of M^2 + (N + 5) M + 5 N + 1 =
                // lwork, rounded down. For N = 100 and lwork = 1000 the root is about 4.55, so M
                // becomes 4, which takes 937 places; 5 would take 1051.
                const double root = std::sqrt((5.0 + nn) * (5.0 + nn) - 4.0 * (5.0 * nn + 1.0 - *lwork));
                int fit = static_cast<int>((-(5.0 + nn) + root) / 2.0);
                // The root is for strategy 1. The additional basis column of strategy 0 takes N
                // places, and lowering M by one frees more than that.
                if (ic[7] == 0) fit = fit - 1;
                if (fit < 1) {
                    return error(" ERROR GMRES : ", {"     Not enough space for the problem",
                                                     "     the space does not permit any m"}, -3);
                }
                *m = fit;
                warn(" WARNING GMRES : ", {"       Workspace too small for M",
                                           "       New value for M " + FortranI(*m, 12)});
            } else {
                // When the local size differs from N, M is not reduced to fit and the call ends
                // with -3.
                return error(" ERROR GMRES : ", {"     Not enough space for the problem"}, -3);
            }
        }
        // The length reported is for M before any cut to fit lwork.
        info[2] = static_cast<int>(optimal);
        state.controlsValidated = true;
        if (ic[2] != 0) Header(sink, ic[2], errorUnit, *n, *nLocal, *m, ic, rc, info);
    }

    // The partition (1-based starts in the comments).
    const int nl = *nLocal;
    const int mm = *m;
    // The caller supplies b in the second nLocal places of work and, when it has an initial guess,
    // x in the first; the solution comes back in x.
    double* x = work;                  // 1
    double* b = x + nl;                // n + 1
    double* r = b + nl;                // 2n + 1
    double* w = r + nl;                // 3n + 1
    double* V = w + nl;                // 4n + 1
    // The column m + 1 is needed when a restart builds its residual from the whole basis.
    // GmresIterate leaves that column unwritten when ic[7] is 1, since H begins there.
    double* H = V + static_cast<long>(nl) * (ic[7] == 1 ? mm : mm + 1);
    double* y = H + static_cast<long>(mm + 1) * (mm + 1);
    double* xc = y + mm;
    double* s = xc + nl;
    double* c = s + mm;
    state.work = work;
    GmresIterate(state, sink, nLocal, m, b, x, H, w, r, V, y, xc, s, c, request, ic, rc, info,
                 backwardErrors);
    // Clearing the flag makes the next call a new solve, with its controls checked and its header
    // printed again.
    if (request[0] == GmresRequestDone) state.controlsValidated = false;
    return 0;
}
