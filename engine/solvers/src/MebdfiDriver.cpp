// The driver of the modified extended BDF solver: call modes, first-call
// checks, the stepping loop with its minimum-step cuts and step limit, and
// the solution at tout by interpolation in the history.
#include <cmath>
#include <string>

#include "engine/FortranFormat.h"
#include "engine/Mebdfi.h"
#include "engine/MebdfiRoutines.h"

namespace {

// A message of the driver: two empty lines, then the records.
void WriteMessage(MebdfiContext& context, int unit, const FortranRecordWriter& records) {
    MebdfiWrite(context, unit, "\n\n" + records.Text());
}

void WriteLine(MebdfiContext& context, int unit, const std::string& text, int emptyAfter) {
    FortranRecordWriter out;
    out.A(text).EmptyRecords(emptyAfter);
    WriteMessage(context, unit, out);
}

std::string E16(double value) { return FortranE(value, 16, 8); }

// The largest step: ten times the integration range, or less when the
// caller allows less.
double LargestStep(const MebdfiContext& context, double range) {
    // The sign of the range does not matter: a range of -2 gives 20, and a maximumStep of 5 lowers
    // that to 5.
    const double own = 10.0 * std::fabs(range);
    return context.maximumStep > 0.0 ? std::fmin(own, context.maximumStep) : own;
}

}  // namespace

// Runs one call of the integration. The switch on idid either answers from the stored history,
// prepares a continuation, or checks and sets up a first call; the loop then steps until the
// mode's return condition holds. T, H and the step limits live in the context between calls, so a
// continuation call takes its time from there and overwrites t0.
int MebdfiDriver(MebdfiContext& context, int* n, double* t0, double* h0, double* y0,
                 double* yprime, double* tout, double* tend, int* mf, int* idid, int* lout,
                 double* y, double* ysave, double* ystage1, double* ymax, double* error,
                 double* save1, double* save2, double* weights, double* known, double* pmat,
                 double* pcopy, int* ipiv, int* mbnd, int* nind1, int* nind2, int* nind3,
                 int* maxder, int* itol, double* rtol, double* atol, double* rpar, int* ipar,
                 MebdfiJacobian jacobian, MebdfiResidual residual, int* orderUsed, int* nsteps,
                 int* nfailed, int* nresid, int* njac, int* ndecomp, int* nsolve, int* nmatform,
                 int* ncoefset, int* maxOrderUsed, int* maxstp, double* uround, double* hused,
                 double* epsjac, int* ierr) {
    MebdfiIntState& is = context.intState;
    MebdfiRealState& rs = context.realState;
    double& T = rs.T;
    double& H = rs.H;
    const int nn = *n;

    // H has to be the step size the history is scaled to, so a changed H must not reach this call.
    auto interpolateAtTout = [&]() { MebdfiInterpolate(n, &is.START, &H, &T, y, tout, y0); };
    auto copySolution = [&]() {
        for (int i = 0; i < nn; ++i) y0[i] = y[i];
    };
    // The final return after one step, a failure or the step limit; the test
    // against tout follows the direction of integration.
    auto finalReturn = [&]() {
        // With T = 0.8, tout = 1 and H = 0.1 the product is -0.2, so y at T is returned with t0 =
        // 0.8. With T = 1.3 it is 0.3, and the value at tout is interpolated instead.
        const double direction = H >= 0.0 ? 1.0 : -1.0;
        if ((T - *tout) * direction < 1000.0 * *uround) {
            copySolution();
            *t0 = T;
        } else {
            interpolateAtTout();
            *t0 = *tout;
            *idid = is.KFLAG;
        }
        *h0 = H;
        // A nonzero KFLAG replaces the caller's idid; with KFLAG 0 the first branch leaves idid as
        // it was.
        if (is.KFLAG != 0) *idid = is.KFLAG;
        return 0;
    };
    // idid 2: when the next step would reach tout, either interpolate (true:
    // the call returns) or shorten it to end just short of tout.
    auto landing = [&]() {
        // Multiplying by H makes the comparison work in both directions of integration.
        if ((T + H - *tout) * H > 0.0) {
            if ((T - *tout) * H >= 0.0 || std::fabs(T - *tout) <= 100.0 * *uround * rs.HMAX) {
                interpolateAtTout();
                *t0 = *tout;
                *h0 = H;
                *idid = is.KFLAG;
                return true;
            }
            // For T = 0.9, H = 0.2 and tout = 1 the step becomes just under 0.1. The small
            // shortfall keeps the step from passing tout, and the closeness test in the loop then
            // accepts T as tout.
            H = (*tout - T) * (1.0 - 4.0 * *uround);
            // START = -1 goes with a step size changed between steps, here as in the idid -1 call
            // and the minimum-step cut.
            is.START = -1;
        }
        return false;
    };

    bool firstCall = false;
    switch (*idid) {
        case 0:
            *t0 = T;
            // tend may differ from the previous call, so the limit is formed again.
            rs.HMAX = LargestStep(context, *tend - *t0);
            // The last step already reached or passed tout, so the history covers it and no new
            // step is taken.
            if ((T - *tout) * H >= 0.0) {
                interpolateAtTout();
                *idid = is.KFLAG;
                *t0 = *tout;
                *h0 = H;
                return 0;
            }
            break;
        case 2:
            *t0 = T;
            rs.HMAX = LargestStep(context, *tend - *t0);
            if (landing()) return 0;
            break;
        case 3:
            *t0 = T;
            // As for idid 0, a covered tout is answered at once; otherwise the loop returns after
            // a single step. The step limit HMAX stays as it was.
            if ((T - *tout) * H >= 0.0) {
                interpolateAtTout();
                *idid = is.KFLAG;
                *t0 = *tout;
                *h0 = H;
                return 0;
            }
            break;
        case -1: {
            // The history refers to the step size before the change.
            const double hHistory = H;
            H = *h0;
            if (H < *epsjac / 100.0) {
                WriteLine(context, 6, "STEPSIZE IS TOO SMALL", 0);
                *idid = -7;
                return 0;
            }
            *t0 = T;
            // The new step is accepted only if tout still lies ahead of T in its direction.
            if ((T - *tout) * H >= 0.0) {
                FortranRecordWriter out;
                out.A(" IDID = -1 ON INPUT WITH (T-TOUT)*H .GE. 0.")
                    .EndRecord()
                    .A(" T =")
                    .A(E16(T))
                    .A("   TOUT =")
                    .A(E16(*tout))
                    .A("   H =")
                    .A(E16(H))
                    .EndRecord()
                    .A(" INTERPOLATION WAS DONE AS ON NORMAL RETURN.")
                    .EndRecord()
                    .A(" DESIRED PARAMETER CHANGES WERE NOT MADE.");
                WriteMessage(context, *lout, out);
                // The change is not made: interpolate with the history's step
                // size and keep it.
                H = hHistory;
                interpolateAtTout();
                *h0 = H;
                *t0 = *tout;
                *idid = -5;
                return 0;
            }
            is.START = -1;
            // idid stays -1, which the loop treats like 0: it steps until tout is reached or
            // passed.
            break;
        }
        case 1:
            firstCall = true;
            break;
        // An unknown idid still passes through the input checks, so their messages are written
        // too, but it returns before any state is set up.
        default: {
            FortranRecordWriter out;
            out.A(" ILLEGAL INPUT.. IDID =").I(*idid, 5).EmptyRecords(1);
            WriteMessage(context, *lout, out);
            *idid = -4;
            firstCall = true;
            break;
        }
    }

    // A failed check sets idid to -4 and goes on, so one call can report several bad inputs.
    if (firstCall) {
        const int ntol = *itol > 3 ? nn : 1;
        for (int i = 0; i < ntol; ++i) {
            if (rtol[i] < 0.0) {
                WriteLine(context, *lout, " ILLEGAL INPUT.. RTOL .LE. 0.", 1);
                *idid = -4;
            }
        }
        // A vector atol for itol 3 and 5; an unknown itol reads only atol(1).
        const int natol = (*itol == 3 || *itol == 5) ? nn : 1;
        for (int i = 0; i < natol; ++i) {
            if (atol[i] < 0.0) {
                WriteLine(context, *lout, " ILLEGAL INPUT.. ATOL .LE. 0.", 1);
                *idid = -4;
            }
        }
        // With itol 1 the norms are divided by rtol squared, so zero is refused here.
        if (*itol == 1) {
            if (rtol[0] == 0.0) {
                WriteLine(context, *lout, " ILLEGAL INPUT.. RTOL .LE. 0.", 1);
                *idid = -4;
            }
        } else {
            for (int i = 0; i < nn; ++i) {
                double r = 0.0;
                double a = 0.0;
                switch (*itol) {
                    case 2: r = rtol[0]; a = atol[0]; break;
                    case 3: r = rtol[0]; a = atol[i]; break;
                    case 4: r = rtol[i]; a = atol[0]; break;
                    case 5: r = rtol[i]; a = atol[i]; break;
                    default: break;
                }
                // At least one tolerance per component must be positive, otherwise a zero solution
                // component would get a zero weight. With rtol 0, an atol of 1e-6 is enough. The
                // negated form also refuses two NaN values.
                if (!(std::fmax(r, a) > 0.0)) {
                    WriteLine(context, *lout, " ILLEGAL INPUT.. RTOL .LE. 0.", 1);
                    *idid = -4;
                }
            }
        }
        if (nn <= 0) {
            WriteLine(context, *lout, " ILLEGAL INPUT.. N .LE. 0", 1);
            *idid = -4;
        }
        // The first step must point from t0 towards tout: t0 = 0, tout = 1 and h0 = 0.01 give
        // -0.01 and pass, while h0 = -0.01 or 0 is refused.
        if ((*t0 - *tout) * *h0 >= 0.0) {
            WriteLine(context, *lout, " ILLEGAL INPUT.. (T0-TOUT)*H .GE. 0.", 1);
            *idid = -4;
        }
        if (*mf < 21 || *mf > 24) {
            FortranRecordWriter out;
            out.A(" ILLEGAL INPUT.. METHOD FLAG, MF, = ")
                .I(*mf, 6)
                .EndRecord()
                .A("         ALLOWED VALUES ARE 21 OR 22");
            WriteMessage(context, *lout, out);
            *idid = -4;
        }
        if (*itol < 1 || *itol > 5) {
            WriteLine(context, *lout, " ILLEGAL VALUE FOR ITOL", 1);
            *idid = -4;
        }
        if (*maxder < 1 || *maxder > 7) {
            WriteLine(context, *lout, " ILLEGAL VALUE FOR MAXDER", 1);
            *idid = -4;
        }
        // A zero first count stands for all variables, so a caller with index-1 variables alone
        // can leave the three counts at zero.
        if (*nind1 == 0) *nind1 = nn;
        // Negative counts are refused with the sum: the weights of the index-2
        // and index-3 ranges would lie outside the vectors.
        if (*nind1 < 0 || *nind2 < 0 || *nind3 < 0 || *nind1 + *nind2 + *nind3 != nn) {
            WriteLine(context, *lout, "BAD INPUT FOR NUMBER OF VARIABLES OF INDEX 1,2,3", 1);
            *idid = -4;
            return 0;
        }
        // From here on the context and y are changed, so any refused input has to leave before
        // this point.
        if (*idid != 1) return 0;

        if (*itol == 1) {
            // The floor of 1 keeps the itol 1 weights away from zero, which makes the error
            // control absolute for components below 1 in size.
            for (int i = 0; i < nn; ++i) ymax[i] = std::fmax(std::fabs(y0[i]), 1.0);
        }
        for (int i = 0; i < nn; ++i) y[i] = y0[i];
        T = *t0;
        rs.HMAX = LargestStep(context, *t0 - *tend);
        // The limit applies to the size alone: h0 = -0.5 with a maximum of 0.1 starts with -0.1.
        H = context.maximumStep > 0.0 && std::fabs(*h0) > context.maximumStep ? std::copysign(context.maximumStep, *h0) : *h0;
        // The starting step is also the first minimum step; only the cuts in the loop below lower
        // it here.
        rs.HMIN = std::fabs(H);
        is.START = 0;
        is.NCUTS = 0;
    }

    for (;;) {
        // This only warns; the step is still attempted.
        if (T + H == T) {
            MebdfiWrite(context, *lout, " WARNING..  T + H = T ON NEXT STEP.\n");
        }
        MebdfiStep(context, &H, &rs.HMAX, &rs.HMIN, &is.START, &is.KFLAG, mf, mbnd, nind1, nind2,
                   nind3, &T, tout, tend, y, yprime, n, ymax, error, save1, save2, weights, pmat,
                   pcopy, ysave, ystage1, known, ipiv, lout, maxder, itol, rtol, atol, rpar, ipar,
                   jacobian, residual, orderUsed, nsteps, nfailed, nresid, njac, ndecomp, nsolve,
                   nmatform, ncoefset, maxOrderUsed, maxstp, uround, epsjac, hused, ierr);
        if (is.KFLAG == -1 || is.KFLAG == -3) {
            if (is.KFLAG == -3) {
                FortranRecordWriter out;
                out.A(" KFLAG = -3 FROM INTEGRATOR AT T = ")
                    .A(E16(T))
                    .EndRecord()
                    .A("  CORRECTOR CONVERGENCE COULD NOT BE ACHIEVED");
                WriteMessage(context, *lout, out);
            }
            // Ten cuts by ten make up the factor 1.0E10 in the message. The driver clears the
            // counter only on a first call, so cuts add up over continuation calls.
            if (is.NCUTS == 10) {
                FortranRecordWriter out;
                out.A(" PROBLEM APPEARS UNSOLVABLE WITH GIVEN INPUT")
                    .EndRecord()
                    .A("         HMIN REDUCED BY A FACTOR OF 1.0E10")
                    .EmptyRecords(1);
                WriteMessage(context, *lout, out);
                return finalReturn();
            }
            // Step and floor shrink together, since a smaller H alone would lie below the minimum
            // given to the step routine.
            rs.HMIN = rs.HMIN * 0.1;
            H = H * 0.1;
            is.START = -1;
            ++is.NCUTS;
            continue;
        }
        if (is.KFLAG == -7) {
            // The step routine halved the step below its floor after refused
            // residuals and has said so.
            return finalReturn();
        }
        if (is.KFLAG == -2) {
            FortranRecordWriter out;
            out.A(" KFLAG = -2 FROM INTEGRATOR AT T = ")
                .A(E16(T))
                .A("  H =")
                .A(E16(H))
                .EndRecord()
                .A("  THE REQUESTED ERROR IS SMALLER THAN CAN BE HANDLED")
                .EmptyRecords(1);
            WriteMessage(context, *lout, out);
            // Unlike a convergence failure, this one is not retried with a smaller step.
            return finalReturn();
        }
        // The limit is tested after the step, so the step that exceeds it is complete and its
        // result is what finalReturn works from.
        if (*nsteps > *maxstp) {
            WriteLine(context, *lout, " NUMBER OF STEPS EXCEEDS MAXIMUM", 1);
            *idid = -6;
            return finalReturn();
        }
        if (*itol == 1) {
            // The weights for itol 1 follow the largest size each component has reached, and never
            // shrink again.
            for (int i = 0; i < nn; ++i) ymax[i] = std::fmax(ymax[i], std::fabs(y[i]));
        }
        // A first call also ends after one step, even when tout lies further on.
        if (*idid == 1 || *idid == 3) return finalReturn();
        // T is close enough to count as tout, so y is returned without interpolation and t0 is set
        // to tout exactly.
        if (std::fabs(T - *tout) <= std::fabs(15.0 * *uround * *tout)) {
            *idid = is.KFLAG;
            *t0 = *tout;
            copySolution();
            *h0 = H;
            return 0;
        }
        if (*idid == 2) {
            if (landing()) return 0;
            continue;
        }
        // Modes 0 and -1 may step past tout. T and H stay where the step ended, so a later call
        // continues from there rather than from tout.
        if ((T - *tout) * H >= 0.0) {
            interpolateAtTout();
            *idid = is.KFLAG;
            *h0 = H;
            *t0 = *tout;
            return 0;
        }
    }
}
