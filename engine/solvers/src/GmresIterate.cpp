// The restarted GMRES iteration, as a resumable routine: every request to
// the caller saves the point at which the next call continues.
#include <cmath>
#include <cstdio>

#include "engine/FortranFormat.h"
#include "engine/Gmres.h"

extern "C" {
// BLAS, unit strides.
void daxpy_(const int* n, const double* a, const double* x, const int* incx, double* y, const int* incy);
void dcopy_(const int* n, const double* x, const int* incx, double* y, const int* incy);
double dnrm2_(const int* n, const double* x, const int* incx);
void drot_(const int* n, double* x, const int* incx, double* y, const int* incy, const double* c,
           const double* s);
void drotg_(double* a, double* b, double* c, double* s);
// The trailing size_t arguments here and in dtrsv_ are the lengths of the character arguments,
// which Fortran compilers pass by value after the others.
void dgemv_(const char* trans, const int* m, const int* n, const double* alpha, const double* a,
            const int* lda, const double* x, const int* incx, const double* beta, double* y,
            const int* incy, size_t transLength);
void dtrsv_(const char* uplo, const char* trans, const char* diag, const int* n, const double* a,
            const int* lda, double* x, const int* incx, size_t, size_t, size_t);
}

namespace {

constexpr int kOne = 1;

// Internal continuation labels beyond the 24 request points.
enum Label {
    // Start is 0 because that is the resume point a finished solve leaves behind. The other names
    // begin at 100 to stay clear of the numbered cases.
    Start = 0,
    InitialResidual = 100,
    NewCycle,
    Arnoldi,
    Orthogonalise,
    Pass,
    AfterPasses,
    Test,
    TrueResidual,
    Advance,
    Restart,
    Finish,
    Finish2,
};

}  // namespace

// Each call runs from st.resumePoint to the next request or to the end of the solve. A request
// names positions in work; the caller carries it out, stores the result at the third position and
// calls again. Locals are lost between calls, so whatever must survive a request lives in st or in
// work. The vectors r and w double as targets for dot products, so what they held before such a
// request is partly overwritten.
int GmresIterate(GmresIterationState& st, const GmresSink& sink, int* np, int* mp, double* b,
                 double* x, double* H, double* w, double* r, double* V, double* y, double* xc,
                 double* s, double* c, int* request, int* ic, double* rc, int* info,
                 double* backwardErrors) {
    const int n = *np;
    const int m = *mp;
    const int ldh = m + 1;
    const bool left = ic[3] == 1 || ic[3] == 3;
    const bool right = ic[3] == 2 || ic[3] == 3;
    const int warningUnit = ic[1];
    const int historyUnit = ic[2];
    // Indices count from 1 and columns are contiguous: with m = 3, h(2, 3) is H[9]. Columns 1 to m
    // hold the Hessenberg matrix as it is reduced to triangular form, and column m + 1 holds the
    // right-hand side of the small least-squares problem.
    auto h = [&](int i, int j) -> double& { return H[(i - 1) + static_cast<long>(j - 1) * ldh]; };
    auto col = [&](int j) { return V + static_cast<long>(j - 1) * n; };
    // Positions given to the caller count from 1, so x is at 1 and b at n + 1.
    auto index = [&](const double* p) { return static_cast<int>(p - st.work) + 1; };
    // The second position keeps its earlier value when iy is null, and the count is set for dot
    // products alone. A count above 1 asks for the products of that many consecutive columns,
    // starting at ix, with iy.
    auto ask = [&](int code, const double* ix, const double* iy, const double* iz, int count,
                   int point) {
        request[0] = code;
        request[1] = index(ix);
        if (iy != nullptr) request[2] = index(iy);
        request[3] = index(iz);
        if (code == GmresRequestDotProducts) request[4] = count;
        st.resumePoint = point;
        return 0;
    };
    // Resume point 0 is Start, so the call after a finished solve begins a new one.
    auto done = [&]() {
        st.resumePoint = 0;
        request[0] = GmresRequestDone;
        return 0;
    };
    auto warn = [&](const std::string& heading, std::initializer_list<std::string> lines) {
        if (warningUnit == 0) return;
        std::string text = "\n" + FortranRecord(heading);
        for (const std::string& line : lines) text += FortranRecord(line);
        text += "\n";
        sink(warningUnit, text);
    };
    // v := w / norm, by zeroing and adding (1 / norm) w.
    auto normalised = [&](double* v, const double* from, double norm) {
        for (int k = 0; k < n; ++k) v[k] = 0.0;
        const double scale = 1.0 / norm;
        daxpy_(&n, &scale, from, &kOne, v, &kOne);
    };
    // y := H(1..k, m+1), H y = y, xc := V(:, 1..k) y.
    auto candidate = [&](int k) {
        dcopy_(&k, &h(1, m + 1), &kOne, y, &kOne);
        dtrsv_("U", "N", "N", &k, H, &ldh, y, &kOne, 1, 1, 1);
        const double one = 1.0, zero = 0.0;
        dgemv_("N", &n, &k, &one, V, &n, y, &kOne, &zero, xc, &kOne, 1);
    };
    // The correction must already be in r, right-preconditioned if that applies. The sum goes to
    // xc, so x stays unchanged until a restart or the finish accepts it.
    auto xPlusR = [&]() {
        dcopy_(&n, x, &kOne, xc, &kOne);
        const double one = 1.0;
        daxpy_(&n, &one, r, &kOne, xc, &kOne);
    };
    auto historyLine = [&](bool withTrue) {
        if (historyUnit == 0) return;
        FortranRecordWriter out;
        out.I(st.cycles * m + st.j, 5).X(11).E(st.arnoldiBe, 8, 2);
        if (withTrue) {
            out.X(7).E(st.trueBe, 8, 2);
        } else {
            out.X(9).A("--");
        }
        sink(historyUnit, out.Text());
    };

    // Internal labels go round the loop within one call, while a request returns and comes back in
    // through its numbered case.
    int label = st.resumePoint;
    for (;;) {
        switch (label) {
            case Start:
                // A copy is kept because Test can switch it to 1 during the solve; ic[7] itself
                // must not change, as the size of V depends on it.
                st.strategy = ic[7];
                st.cycles = 0;
                st.beta = 0.0;
                if (ic[5] == 0) {
                    for (int k = 0; k < n; ++k) x[k] = 0.0;
                }
                return ask(GmresRequestDotProducts, b, b, r, 1, 1);
            case 1:
                st.bNorm = std::sqrt(r[0]);
                // With b = 0 the solution is zero, and a norm of zero could not serve as a divisor
                // in the backward errors.
                if (st.bNorm == 0.0) {
                    for (int k = 0; k < n; ++k) x[k] = 0.0;
                    warn(" WARNING GMRES : ", {"       Null right hand side", "       solution set to zero"});
                    info[0] = 0;
                    info[1] = 0;
                    backwardErrors[0] = backwardErrors[1] = 0.0;
                    return done();
                }
                st.sA = rc[1];
                st.sb = rc[2];
                if (st.sA == 0.0 && st.sb == 0.0) st.sb = st.bNorm;
                st.sPA = rc[3];
                st.sPb = rc[4];
                if (st.sPA == 0.0 && st.sPb == 0.0) {
                    // The default scale is the norm of the left-preconditioned b, which takes a
                    // preconditioner request and then a dot product (cases 2 and 3). Without a
                    // left preconditioner it equals the norm of b.
                    if (left) return ask(GmresRequestPrecondLeft, b, nullptr, r, 1, 2);
                    st.sPb = st.bNorm;
                }
                label = InitialResidual;
                break;
            case 2:
                return ask(GmresRequestDotProducts, r, r, w, 1, 3);
            case 3:
                st.sPb = std::sqrt(w[0]);
                label = InitialResidual;
                break;
            case InitialResidual:
                if (ic[5] != 0) return ask(GmresRequestMatVec, x, nullptr, r, 1, 4);
                // The guess is zero here, so the residual is b itself and a matrix product is
                // saved.
                dcopy_(&n, b, &kOne, r, &kOne);
                label = 40;
                break;
            case 4:
                for (int k = 0; k < n; ++k) r[k] = b[k] - r[k];
                label = 40;
                break;
            case 40:  // the initial residual is in r
                if (left) return ask(GmresRequestPrecondLeft, r, nullptr, w, 1, 5);
                dcopy_(&n, r, &kOne, w, &kOne);
                // The result overwrites r[0]; the residual lives on in w, from which the first
                // basis vector is made.
                return ask(GmresRequestDotProducts, w, w, r, 1, 6);
            case 5:
                return ask(GmresRequestDotProducts, w, w, r, 1, 6);
            case 6:
                st.beta = std::sqrt(r[0]);
                // The guess already solves the system, and normalising by beta would divide by
                // zero.
                if (st.beta == 0.0) {
                    info[0] = 0;
                    info[1] = 0;
                    backwardErrors[0] = backwardErrors[1] = 0.0;
                    warn(" WARNING GMRES : ", {"       Intial residual is zero", "       initial guess is solution"});
                    return done();
                }
                normalised(col(1), w, st.beta);
                label = NewCycle;
                break;
            case NewCycle:
                // The right-hand side starts as beta times the first unit vector, because the
                // residual is beta times the first basis vector.
                h(1, m + 1) = st.beta;
                for (int k = 2; k <= m + 1; ++k) h(k, m + 1) = 0.0;
                st.j = 1;
                label = Arnoldi;
                break;
            case Arnoldi:
                // One Arnoldi step applies the right preconditioner, the matrix and the left
                // preconditioner to basis vector j, leaving the result in w. Absent
                // preconditioners are replaced by copies.
                if (right) return ask(GmresRequestPrecondRight, col(st.j), nullptr, w, 1, 7);
                dcopy_(&n, col(st.j), &kOne, w, &kOne);
                return ask(GmresRequestMatVec, w, nullptr, r, 1, 8);
            case 7:
                return ask(GmresRequestMatVec, w, nullptr, r, 1, 8);
            case 8:
                if (left) return ask(GmresRequestPrecondLeft, r, nullptr, w, 1, 9);
                dcopy_(&n, r, &kOne, w, &kOne);
                label = Orthogonalise;
                break;
            case 9:
                label = Orthogonalise;
                break;
            case Orthogonalise:
                // Each orthogonalisation pass adds its coefficients to this column, so it must
                // start from zero.
                for (int k = 1; k <= st.j; ++k) h(k, st.j) = 0.0;
                st.passes = 0;
                label = Pass;
                break;
            case Pass:
                st.projSq = 0.0;
                st.passes = st.passes + 1;
                // The modified schemes ask for one product at a time and update w between them;
                // the classical ones get all j products in a single request and subtract them
                // together.
                if (ic[4] == 0 || ic[4] == 1) {
                    st.i = 1;
                    return ask(GmresRequestDotProducts, col(1), w, r, 1, 10);
                }
                return ask(GmresRequestDotProducts, col(1), w, r, st.j, 11);
            case 10: {
                const double t = r[0];
                h(st.i, st.j) = h(st.i, st.j) + t;
                // The squared coefficients add up to the square of the length removed from w in
                // this pass, which case 12 compares with what is left.
                st.projSq = st.projSq + t * t;
                const double minus = -t;
                daxpy_(&n, &minus, col(st.i), &kOne, w, &kOne);
                st.i = st.i + 1;
                if (st.i <= st.j) return ask(GmresRequestDotProducts, col(st.i), w, r, 1, 10);
                return ask(GmresRequestDotProducts, w, w, r, 1, 12);
            }
            case 11: {
                const int j = st.j;
                // The j products arrive in r[0] to r[j - 1]; they are added to the column and then
                // used as the vector that dgemv subtracts through V.
                for (int k = 1; k <= j; ++k) h(k, j) = h(k, j) + r[k - 1];
                const double minusOne = -1.0, one = 1.0;
                dgemv_("N", &n, &j, &minusOne, V, &n, r, &kOne, &one, w, &kOne, 1);
                const double norm = dnrm2_(&j, r, &kOne);
                st.projSq = norm * norm;
                return ask(GmresRequestDotProducts, w, w, r, 1, 12);
            }
            case 12:
                st.hNorm = std::sqrt(r[0]);
                // When the part removed is at least as long as the part left, cancellation may
                // have spoilt the orthogonality, so the iterative schemes go again, up to three
                // passes in all. A removed length of 3 against a remaining 2 repeats; 2 against 3
                // does not.
                if ((ic[4] == 1 || ic[4] == 3) && std::sqrt(st.projSq) >= st.hNorm && st.passes < 3) {
                    label = Pass;
                    break;
                }
                label = AfterPasses;
                break;
            case AfterPasses: {
                const int j = st.j;
                h(j + 1, j) = st.hNorm;
                // With ic[7] equal to 1, V has m columns, and writing column m + 1 would overwrite
                // H. The test uses ic[7] and not st.strategy because the partition was made from
                // ic[7].
                if (j < m || ic[7] == 0) normalised(col(j + 1), w, st.hNorm);
                // The earlier rotations must be applied to the new column, in order, before the
                // one that clears its subdiagonal entry is found.
                for (int k = 1; k <= j - 1; ++k) drot_(&kOne, &h(k, j), &kOne, &h(k + 1, j), &kOne, &c[k - 1], &s[k - 1]);
                // drotg overwrites its first two arguments, so it gets copies; the real entries
                // are rotated below.
                double a = h(j, j), bb = h(j + 1, j);
                drotg_(&a, &bb, &c[j - 1], &s[j - 1]);
                drot_(&kOne, &h(j, m + 1), &kOne, &h(j + 1, m + 1), &kOne, &c[j - 1], &s[j - 1]);
                drot_(&kOne, &h(j, j), &kOne, &h(j + 1, j), &kOne, &c[j - 1], &s[j - 1]);
                h(j + 1, j) = 0.0;
                // The last rotated entry of the right-hand side is the residual norm of the
                // least-squares problem, known without forming the solution. With beta = 10 and a
                // first column (3, 4), c = 0.6 and s = 0.8, the right-hand side becomes (6, -8)
                // and the estimate is 8.
                st.resEstimate = std::fabs(h(j + 1, m + 1));
                // A nonzero factor on the solution norm makes the candidate necessary at each
                // step. Otherwise that work is skipped, and the 1.0 below is multiplied by zero in
                // Test.
                if (st.sPA != 0.0) {
                    candidate(j);
                    if (right) return ask(GmresRequestPrecondRight, xc, nullptr, r, 1, 13);
                    dcopy_(&n, xc, &kOne, r, &kOne);
                    label = 13;
                    break;
                }
                st.xNorm = 1.0;
                label = Test;
                break;
            }
            // Reached after the right preconditioner's request and also directly from AfterPasses,
            // in both cases with the correction in r.
            case 13:
                xPlusR();
                return ask(GmresRequestDotProducts, xc, xc, r, 1, 14);
            case 14:
                st.xNorm = std::sqrt(r[0]);
                label = Test;
                break;
            case Test:
                st.arnoldiBe = st.resEstimate / (st.sPA * st.xNorm + st.sPb);
                // Either the estimate meets the tolerance or the iteration limit is reached.
                // Neither ends the solve yet: the true residual is computed first.
                st.stopHeld = st.arnoldiBe <= rc[0] || st.cycles * m + st.j >= ic[6];
                if (!st.stopHeld) {
                    historyLine(false);
                    label = Advance;
                    break;
                }
                // From here on a restart recomputes the residual from x, even if the caller chose
                // the recurrence.
                st.strategy = 1;
                // With a nonzero sPA the candidate for this step is already in xc.
                if (st.sPA == 0.0) {
                    candidate(st.j);
                    if (right) return ask(GmresRequestPrecondRight, xc, nullptr, r, 1, 15);
                    dcopy_(&n, xc, &kOne, r, &kOne);
                    xPlusR();
                }
                label = TrueResidual;
                break;
            case 15:
                xPlusR();
                label = TrueResidual;
                break;
            case TrueResidual:
                dcopy_(&n, xc, &kOne, r, &kOne);
                return ask(GmresRequestMatVec, r, nullptr, w, 1, 16);
            case 16:
                for (int k = 0; k < n; ++k) w[k] = b[k] - w[k];
                return ask(GmresRequestDotProducts, w, w, r, 1, 17);
            case 17:
                // This norm is taken before the left preconditioner is applied, and Finish2 needs
                // it for the error of the unpreconditioned system.
                st.resNorm = std::sqrt(r[0]);
                if (left) return ask(GmresRequestPrecondLeft, w, nullptr, r, 1, 18);
                dcopy_(&n, w, &kOne, r, &kOne);
                return ask(GmresRequestDotProducts, r, r, w, 1, 19);
            case 18:
                return ask(GmresRequestDotProducts, r, r, w, 1, 19);
            case 19:
                st.resEstimate = std::sqrt(w[0]);
                st.trueBe = st.resEstimate / (st.sPA * st.xNorm + st.sPb);
                historyLine(true);
                // The true error decides. With a tolerance of 1e-5, an estimate of 9e-6 and a true
                // error of 2e-5, the iteration goes on in the same cycle, whose basis and H are
                // untouched by the check.
                if (st.trueBe <= rc[0] || st.cycles * m + st.j >= ic[6]) {
                    label = Finish;
                    break;
                }
                label = Advance;
                break;
            case Advance:
                st.j = st.j + 1;
                if (st.j <= m) {
                    label = Arnoldi;
                    break;
                }
                // j goes back to m because the basis and H are full at that size. With m = 10, the
                // first step after one restart counts as iteration 11.
                st.j = m;
                st.cycles = st.cycles + 1;
                // In the remaining cases xc already holds the candidate of step m: from
                // AfterPasses when sPA is nonzero, or from Test when the estimate met the
                // tolerance.
                if (st.sPA == 0.0 && st.arnoldiBe > rc[0]) {
                    candidate(m);
                    if (right) return ask(GmresRequestPrecondRight, xc, nullptr, r, 1, 21);
                    dcopy_(&n, xc, &kOne, r, &kOne);
                    xPlusR();
                }
                label = Restart;
                break;
            case 21:
                xPlusR();
                label = Restart;
                break;
            case Restart:
                dcopy_(&n, xc, &kOne, x, &kOne);
                if (st.strategy == 1) {
                    dcopy_(&n, x, &kOne, w, &kOne);
                    return ask(GmresRequestMatVec, w, nullptr, r, 1, 22);
                }
                // The recurrence gets the new residual without a matrix product. The right-hand
                // side keeps its last entry alone, the rotations are undone from last to first by
                // negating s, and all m + 1 basis columns are combined with the result. The vector
                // is already left-preconditioned, since the basis is.
                st.beta = std::fabs(h(m + 1, m + 1));
                for (int k = 1; k <= m; ++k) h(k, m + 1) = 0.0;
                for (int k = m; k >= 1; --k) {
                    const double minusS = -s[k - 1];
                    drot_(&kOne, &h(k, m + 1), &kOne, &h(k + 1, m + 1), &kOne, &c[k - 1], &minusS);
                }
                {
                    const int cols = m + 1;
                    const double one = 1.0, zero = 0.0;
                    dgemv_("N", &n, &cols, &one, V, &n, &h(1, m + 1), &kOne, &zero, w, &kOne, 1);
                }
                normalised(col(1), w, st.beta);
                label = NewCycle;
                break;
            case 22:
                // x now holds the accepted candidate, so this is its true residual; cases 23 and
                // 24 bring it to the preconditioned, normalised form that starts a cycle.
                for (int k = 0; k < n; ++k) r[k] = b[k] - r[k];
                if (left) return ask(GmresRequestPrecondLeft, r, nullptr, w, 1, 23);
                dcopy_(&n, r, &kOne, w, &kOne);
                return ask(GmresRequestDotProducts, w, w, r, 1, 24);
            case 23:
                return ask(GmresRequestDotProducts, w, w, r, 1, 24);
            case 24:
                st.beta = std::sqrt(r[0]);
                normalised(col(1), w, st.beta);
                label = NewCycle;
                break;
            case Finish:
                dcopy_(&n, xc, &kOne, x, &kOne);
                // The solution norm is requested just when its factor is nonzero; otherwise it has
                // no effect on the result.
                if (st.sA != 0.0) return ask(GmresRequestDotProducts, x, x, r, 1, 20);
                st.xNorm = 1.0;
                label = Finish2;
                break;
            case 20:
                st.xNorm = std::sqrt(r[0]);
                label = Finish2;
                break;
            case Finish2: {
                const double xNorm = st.sA != 0.0 ? st.xNorm : 1.0;
                backwardErrors[0] = st.trueBe;
                // This is the norm of b - Ax over sA ||x|| + sb. With both factors left at zero,
                // sb is the norm of b, so a residual of 0.002 for a b of norm 4 gives 0.0005.
                backwardErrors[1] = st.resNorm / (st.sA * xNorm + st.sb);
                info[1] = st.cycles * m + st.j;
                // Reaching the tolerance on the last permitted iteration still counts as
                // convergence. On -4 the last candidate is nevertheless in x.
                if (st.trueBe <= rc[0]) {
                    info[0] = 0;
                } else {
                    info[0] = -4;
                    const std::string count = FortranI(info[1], 12) + " iterations ";
                    warn(" WARNING GMRES : ", {"       No convergence after ", count.substr(1)});
                    if (historyUnit != 0) {
                        sink(historyUnit, "\n" + FortranRecord(" WARNING GMRES :") +
                                              FortranRecord("       No convergence after ") +
                                              FortranRecord(count.substr(1)) + "\n");
                    }
                }
                if (historyUnit != 0) {
                    FortranRecordWriter out;
                    if (info[0] == 0) out.EmptyRecords(1).A("Convergence achieved").EndRecord();
                    out.A("B.E. on the preconditioned ").A("system:   ").E(backwardErrors[0], 8, 2).EndRecord();
                    out.A("B.E. on the unpreconditioned ").A("system: ").E(backwardErrors[1], 8, 2).EndRecord();
                    out.A("info(1) = ").I(info[0], 2).EndRecord();
                    out.A("Number of iterations (info(2)): ").I(info[1], 5).EndRecord();
                    sink(historyUnit, out.Text());
                }
                return done();
            }
            default:
                // An unknown resume point: start a new solve.
                label = Start;
                break;
        }
    }
}
