// The Dormand-Prince order-8 core: settings checks, the initial step, one
// accepted step per call with step-size control and stiffness detection.

#include "engine/RungeKutta8Core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "RungeKutta8Coefficients.h"
#include "engine/MathErrors.h"
#include "engine/RunContext.h"
#include "platform/format.h"

namespace {

using namespace rk8;

// Integrates a system of ordinary differential equations with an explicit order-8 method that
// chooses its own step size. StartCore copies the states, and PrepareCore checks the settings,
// sets up the arrays and has InitCore evaluate the first rates and choose the first step. Each
// CoreStep then repeats attempts until one is accepted, and gives 1, or 0 after a failure or a
// stop request, when the arrays are released. Between steps k[0] must hold the rates at (x, y),
// since the first stage is not evaluated again. With iout 2 an accepted step also leaves
// coefficients from which DenseOutput interpolates.
double SignOf(double magnitude, double sign) {
    return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

} // namespace

// The context may be null: messages are then dropped, and the finish time falls back to the
// current x. owner is handed back unchanged with each call of rates.
RungeKutta8Core::RungeKutta8Core(RunContext* context, Rates rates, void* owner)
    : context(context), rates(rates), owner(owner) {}

void RungeKutta8Core::Report(const wchar_t* text) const {
    if (context) context->ReportError(text, -1);
}

void RungeKutta8Core::Warn(const wchar_t* text) const {
    if (context) context->ReportWarning(text, -1);
}

// Asked after evaluations of the rates, so that a step built on a failed evaluation is not
// accepted.
bool RungeKutta8Core::StopRequested() const {
    return (context && context->finishRequest) || MathErrorFlag();
}

// The error allowed for component i. With atol 1e-6, rtol 1e-3 and the values 2 and -3 it is 1e-6
// + 1e-3 * 3 = 0.003001. A null b leaves the size to a alone.
double RungeKutta8Core::Scale(int i, const double* a, const double* b) const {
    const double size = b ? std::max(std::fabs(a[i]), std::fabs(b[i])) : std::fabs(a[i]);
    return atol + rtol * size;
}

// Ends the integration for good: with the stage arrays gone, going on takes a new StartCore. The
// status is left as the caller set it.
int RungeKutta8Core::Leave() {
    ReleaseCore(0);
    return 0;
}

int RungeKutta8Core::StartCore(int count, double start, const double* states, double relativeTolerance,
                               double absoluteTolerance, int, double maximumStep, double initialStep) {
    x = start;
    h = initialStep;
    hmax = maximumStep;
    n = count;
    rtol = relativeTolerance;
    atol = absoluteTolerance;
    // Nothing to integrate counts as success: a warning, result 1, and no preparation.
    if (n <= 0) {
        Warn(L"Dopri8(5,3) reports : There are no states to integrate with this method.");
        return 1;
    }
    // The states have to be in place before PrepareCore, whose InitCore evaluates the rates at y.
    y.assign(states, states + n);
    status = PrepareCore();
    return status == -1 ? 0 : 1;
}

bool RungeKutta8Core::PrepareDenseOutput() {
    if (nrdens < 0 || nrdens > n) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Curious input, nrdens = %u\r\n", unsigned(nrdens)).c_str());
        return false;
    }
    // Without dense components rcont stays empty, and DenseOutput answers NaN.
    if (nrdens == 0) return true;
    // With all components dense they are stored in their own order, and neither icont nor indir is
    // needed.
    if (nrdens == n) {
        if (!icont.empty())
            Warn(L"Dopri8(5,3) reports : when nrdens = n there is no need allocating memory for icont\r\n");
    } else {
        // The list is read only as far as it holds entries.
        if (licont < nrdens || icont.size() < size_t(nrdens)) {
            Report(platform::FormatW(L"Dopri8(5,3) reports : Insufficient storage for icont, min. licont = %u\r\n",
                                     unsigned(nrdens))
                       .c_str());
            return false;
        }
        for (int i = 0; i < nrdens; ++i) {
            if (icont[size_t(i)] < 0 || icont[size_t(i)] >= n) {
                Report(platform::FormatW(L"Dopri8(5,3) reports : Curious input, icont[%i] = %i\r\n", i,
                                         int(icont[size_t(i)]))
                           .c_str());
                return false;
            }
        }
        if (iout < 2) Warn(L"Dopri8(5,3) reports : put iout = 2 for dense output\r\n");
        // indir leads from a component to its place in rcont. With n = 5 and icont = {3, 1},
        // indir[3] is 0, indir[1] is 1, and the others keep UINT32_MAX for "not stored". For a
        // component listed twice the later place wins.
        indir.assign(size_t(n), UINT32_MAX);
        for (int i = 0; i < nrdens; ++i)
            indir[size_t(icont[size_t(i)])] = uint32_t(i);
    }
    for (std::vector<double>& coefficients : rcont)
        coefficients.assign(size_t(nrdens), 0.0);
    return true;
}

int RungeKutta8Core::PrepareCore() {
    evaluations = steps = accepted = rejected = 0;
    // Comes before PrepareDenseOutput, which fills the rcont and indir emptied here. Stage arrays
    // of the right size are kept for reuse.
    ReleaseCore(1);
    // Failures are collected instead of returned at once, so one start reports every bad setting
    // it finds.
    bool failed = false;
    if (nmax == 0) nmax = 100000;
    if (nmax < 0) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Wrong input, nmax = %li\r\n", long(nmax)).c_str());
        failed = true;
    }
    // In this and the settings below, 0 stands for "use the default". A negative nstiff stays as
    // it is and turns the stiffness test off in CoreStep.
    if (nstiff == 0) nstiff = 1000;
    if (iout < 0 || iout > 2) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Wrong input, iout = %i\r\n", int(iout)).c_str());
        failed = true;
    }
    if (!PrepareDenseOutput()) failed = true;
    if (uround == 0.0) uround = 2.3e-16;
    // Written as a negated condition so that a NaN fails it too.
    if (!(uround > 1e-35 && uround < 1.0)) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Which machine do you have ? Your uround was : %.13lg\r\n",
                                 uround)
                   .c_str());
        failed = true;
    }
    if (safe == 0.0) safe = 0.9;
    if (!(safe > 1e-4 && safe < 1.0)) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Curious input for safety factor, safe = %.13lg\r\n", safe)
                   .c_str());
        failed = true;
    }
    if (fac1 == 0.0) fac1 = 0.333;
    if (fac2 == 0.0) fac2 = 6.0;
    if (beta < 0.0) beta = 0.0;
    if (beta > 0.2) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Curious input for beta : beta = %.13lg\r\n", beta).c_str());
        failed = true;
    }
    // This span is negative when the run goes backward; InitCore takes its absolute value.
    if (hmax == 0.0) hmax = (context ? context->finishTime : x) - x;
    // The error of a step is measured against atol + rtol |y|: a negative
    // tolerance, one that is not a number, or both at 0 leave no measure (the
    // states would turn into numbers that are none).
    if (!(rtol >= 0.0 && atol >= 0.0 && rtol + atol > 0.0)) {
        Report(platform::FormatW(L"Dopri8(5,3) reports : Curious input for tolerances, rtol = %.13lg, atol = %.13lg\r\n",
                                 rtol, atol)
                   .c_str());
        failed = true;
    }
    if (!failed && allocated != n) {
        for (std::vector<double>& stage : k)
            stage.assign(size_t(n) + 1, 0.0);
        trial.assign(size_t(n) + 1, 0.0);
        ynew.assign(size_t(n) + 1, 0.0);
        allocated = n;
    }
    if (failed) {
        ReleaseCore(0);
        return -1;
    }
    InitCore();
    return 1;
}

void RungeKutta8Core::InitCore() {
    facold = 1e-4;
    // The exponent of the current error falls as beta rises: 0.125 for beta = 0, 0.085 for the
    // largest beta, 0.2. With beta 0 the previous error has no influence on the step size.
    expo1 = 1.0 / 8.0 - beta * 0.2;
    // The limits are inverted because CoreStep divides h by its factor: fac1 = 0.333 and fac2 = 6
    // let a step shrink to about a third or grow sixfold.
    facc1 = 1.0 / fac1;
    facc2 = 1.0 / fac2;
    posneg = (context ? context->finishTime : x) - x >= 0.0 ? 1.0 : -1.0;
    last = 0;
    hlamb = 0.0;
    iasti = 0;
    nonsti = 0;
    // Fills k[0], which both InitialStepSize and the first CoreStep read.
    rates(owner, n, x, y.data(), k[0].data());
    // Has to come before the choice of h, which compares magnitudes with hmax.
    hmax = std::fabs(hmax);
    iord = 8;
    // A given first step that points away from the finish is taken toward
    // it, and no longer than the maximum step.
    if (h == 0.0)
        h = InitialStepSize();
    else
        h = SignOf(hmax > 0.0 ? std::min(std::fabs(h), hmax) : h, posneg);
    evaluations += 2;
    reject = 0;
    // With output on, rates is called with a null rates array for the starting point and again for
    // each accepted point.
    if (iout != 0) rates(owner, n, x, y.data(), nullptr);
}

// Estimates a first step from the sizes of the states, the rates and the change of the rates. For
// one state with y = 1, f = 2 and scale 1, the trial step is sqrt(1 / 4) * 0.01 = 0.005. If der12
// is then 1, h1 is 0.01^(1/8), about 0.56, and the guess is the smaller 100 * 0.005 = 0.5, unless
// hmax is below it.
double RungeKutta8Core::InitialStepSize() {
    const double* f0 = k[0].data();
    double dnf = 0.0, dny = 0.0;
    for (int i = 0; i < n; ++i) {
        const double sk = Scale(i, y.data(), nullptr);
        dnf += (f0[i] / sk) * (f0[i] / sk);
        dny += (y[size_t(i)] / sk) * (y[size_t(i)] / sk);
    }
    // A norm that is not a number (a zero state with a zero absolute
    // tolerance, or squares past the double range) measures nothing, like
    // one that is near 0.
    double step = !(dnf > 1e-10) || !(dny > 1e-10) ? 1e-6 : std::sqrt(dny / dnf) * 0.01;
    if (!std::isfinite(step)) step = 1e-6;
    step = SignOf(std::min(step, hmax), posneg);
    // One explicit Euler step and the rates there.
    double* y1 = trial.data();
    // trial and k[1] serve as scratch space here; the first stage of CoreStep overwrites both.
    double* f1 = k[1].data();
    for (int i = 0; i < n; ++i)
        y1[i] = y[size_t(i)] + step * f0[i];
    rates(owner, n, x + step, y1, f1);
    double der2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double sk = Scale(i, y.data(), nullptr);
        der2 += ((f1[i] - f0[i]) / sk) * ((f1[i] - f0[i]) / sk);
    }
    // The step is signed, so der2 is negative in a backward run; the next line takes its
    // magnitude.
    der2 = std::sqrt(der2) / step;
    const double der12 = std::max(std::fabs(der2), std::sqrt(dnf));
    const double h1 = !(der12 > 1e-15) || !std::isfinite(der12) ? std::max(1e-6, std::fabs(step) * 1e-3)
                                                                : std::pow(0.01 / der12, 1.0 / double(iord));
    double guess = std::min({100.0 * std::fabs(step), h1, hmax});
    // The guess follows |y| / |f|: with a state near 0 late in a run it can
    // fall below what the time resolves, which the step would refuse as too
    // small at once; it starts at a step the time resolves instead, and the
    // error control shortens it from there.
    const double resolved = 40.0 * std::fabs(x) * uround;
    // CoreStep refuses steps up to 4 |x| uround, so this floor lies ten times above its limit.
    if (guess < resolved) guess = std::min(resolved, hmax);
    return SignOf(guess, posneg);
}

void RungeKutta8Core::ReleaseCore(int keep) {
    for (std::vector<double>& coefficients : rcont) {
        coefficients.clear();
        coefficients.shrink_to_fit();
    }
    indir.clear();
    indir.shrink_to_fit();
    denseValid = 0;
    // The dense-output data is dropped in either case; keep = 1 spares the stage arrays when they
    // already fit n.
    if (keep == 1 && allocated == n) return;
    for (std::vector<double>& stage : k) {
        stage.clear();
        stage.shrink_to_fit();
    }
    trial.clear();
    ynew.clear();
    allocated = 0;
}

int RungeKutta8Core::CoreStep() {
    // Reached without stage arrays after a failed start or after Leave.
    if (!HasStageArrays()) return 0;
    for (;;) {
        // steps counts attempts, rejected ones included, and the limit holds just while useNmax is
        // 1.
        if (useNmax == 1 && steps > nmax) {
            Report(platform::FormatW(L"Exit of Dopri8(5,3) at x = %.13lg, more than nmax = %li are needed\r\n", x,
                                     long(nmax))
                       .c_str());
            status = -2;
            return Leave();
        }
        // A step this small hardly moves x. At x = 1000 with uround 2.3e-16 the limit for |h| is
        // 9.2e-13. A step of 0 is caught at x = 0 too.
        if (0.25 * std::fabs(h) <= std::fabs(x) * uround) {
            Report(platform::FormatW(L"Exit of Dopri8(5,3) at x = %.13lg, step size too small h = %.13lg\r\n", x, h)
                       .c_str());
            status = -3;
            return Leave();
        }
        // The end is read at every step: event location sets a temporary
        // finish time while it advances, and an output step ends at its
        // output point (last 2), after which the steps go on at the size
        // they had.
        const double finish = context ? context->StepLimit() : x + h;
        // The one percent lets a step stretch to the end instead of leaving a sliver: with x = 0,
        // h = 0.995 and the end at 1, x + 1.01 h is 1.00495, so h becomes 1. posneg makes the test
        // work in both directions.
        if ((x + 1.01 * h - finish) * posneg > 0.0) {
            if (context && finish < context->finishTime) {
                // The size before the cut is kept, for the step after the output point.
                if (last != 2) proposedStep = h;
                last = 2;
            } else {
                last = 1;
            }
            h = finish - x;
        }
        ++steps;
        // Stage 0 is already in k[0]. After the loop, trial holds the state of stage 11 and k[11]
        // its rates, which the stiffness test below relies on.
        for (int s = 1; s < 12; ++s) {
            for (int i = 0; i < n; ++i) {
                double sum = 0.0;
                for (int j = 0; j < s; ++j)
                    sum += kA[s][j] * k[j][size_t(i)];
                trial[size_t(i)] = y[size_t(i)] + h * sum;
            }
            rates(owner, n, x + kC[s] * h, trial.data(), k[s].data());
            if (StopRequested()) return Leave();
        }
        evaluations += 11;
        double err = 0.0, err2 = 0.0;
        for (int i = 0; i < n; ++i) {
            double sum = 0.0, e5 = 0.0, e3 = 0.0;
            for (int j = 0; j < 12; ++j) {
                sum += kB[j] * k[j][size_t(i)];
                e5 += kE5[j] * k[j][size_t(i)];
                e3 += kE3[j] * k[j][size_t(i)];
            }
            ynew[size_t(i)] = y[size_t(i)] + h * sum;
            const double sk = Scale(i, y.data(), ynew.data());
            err += (e5 / sk) * (e5 / sk);
            err2 += (e3 / sk) * (e3 / sk);
        }
        // Two error estimates are blended. With n = 1, |h| = 0.1, err = 4 and err2 = 0 the result
        // is 0.1 * 4 * sqrt(1 / 4) = 0.2. If both sums are 0, deno becomes 1 to avoid dividing by
        // 0, and the error is 0.
        double deno = err + 0.01 * err2;
        if (deno <= 0.0) deno = 1.0;
        err = std::fabs(h) * err * std::sqrt(1.0 / (double(n) * deno));
        const double fac11 = std::pow(err, expo1);
        double fac = fac11 / std::pow(facold, beta);
        // With beta 0 and safe 0.9, an error of 0.5 gives 0.917 / 0.9 = 1.019, a slightly shorter
        // next step. An error of 1e-8 gives 0.1 / 0.9 = 0.11, which is raised to 1/6: the step
        // grows sixfold.
        fac = std::max(facc2, std::min(facc1, fac / safe));
        double hnew = h / fac;
        // An error that is not a number (no measure, or squares past the
        // double range) rejects the step, as a large one does.
        if (!(err <= 1.0)) {
            // An error of 256 with beta 0 and safe 0.9 gives 2 / 0.9 = 2.22, so h falls to 0.45 of
            // its size. The order of the arguments matters: std::min gives its first one when the
            // second is NaN, so such a step shrinks by the full facc1.
            hnew = h / std::min(facc1, fac11 / safe);
            reject = 1;
            // Rejections before the first accepted step belong to the search for a starting size
            // and are not counted.
            if (accepted >= 1) ++rejected;
            // The shortened step may no longer reach the end, so the next pass decides that anew.
            last = 0;
            h = hnew;
            continue;
        }
        // The floor keeps a nearly exact step from weighing too heavily, through pow(facold,
        // beta), on the next step size.
        facold = std::max(err, 1e-4);
        ++accepted;
        rates(owner, n, x + h, ynew.data(), k[12].data());
        ++evaluations;
        if (StopRequested()) return Leave();
        // The test runs at every nstiff-th accepted step and, once a step has looked stiff, at
        // each accepted step until the suspicion is cleared. It has to precede ComputeDenseOutput,
        // which overwrites trial.
        if (useStiffness == 1 && nstiff > 0 && (accepted % nstiff == 0 || iasti > 0)) {
            double stnum = 0.0, stden = 0.0;
            for (int i = 0; i < n; ++i) {
                const double dk = k[12][size_t(i)] - k[11][size_t(i)];
                const double dy = ynew[size_t(i)] - trial[size_t(i)];
                stnum += dk * dk;
                stden += dy * dy;
            }
            // Estimates |h| times how strongly the rates react to the states, from two nearby
            // states. If these coincide, the previous hlamb stands.
            if (stden > 0.0) hlamb = std::fabs(h) * std::sqrt(stnum / stden);
            if (hlamb > 6.1) {
                nonsti = 0;
                // Fifteen hits end the run with status -4; six misses since the last hit set the
                // count back to 0.
                if (++iasti == 15) {
                    Report(platform::FormatW(
                               L"Dopri8(5,3) reports : The problem seems to become stiff at x = %.13lg\r\n", x)
                               .c_str());
                    status = -4;
                    return Leave();
                }
            } else if (++nonsti == 6) {
                iasti = 0;
            }
        }
        // Must run before the swaps, while y and k[0] still belong to the start of the step and
        // ynew and k[12] to its end.
        if (iout == 2 && !ComputeDenseOutput()) return Leave();
        // The rates at the new point become the first stage of the next step, which saves one
        // evaluation per step.
        k[0].swap(k[12]);
        y.swap(ynew);
        // DenseOutput needs the start and length of the step just taken, as x and h move on.
        xold = x;
        hout = h;
        x += h;
        if (iout != 0) {
            rates(owner, n, x, y.data(), nullptr);
            if (StopRequested()) return Leave();
        }
        if (last == 1) {
            status = 1;
            return 1;
        }
        if (last == 2) {
            // A step cut to 0.01 could propose at most 0.06 with fac2 = 6; if 0.5 was planned
            // before the cut, 0.5 is taken up again.
            hnew = posneg * std::max(std::fabs(hnew), std::fabs(proposedStep));
            last = 0;
        }
        if (std::fabs(hnew) > hmax) hnew = posneg * hmax;
        // Right after a rejection the step may not grow.
        if (reject) hnew = posneg * std::min(std::fabs(hnew), std::fabs(h));
        reject = 0;
        h = hnew;
        status = 0;
        return 1;
    }
}

bool RungeKutta8Core::ComputeDenseOutput() {
    const size_t count = rcont[0].size();
    // The parts from the twelve stages and the rates at the new point.
    for (size_t j = 0; j < count; ++j) {
        const size_t i = count == size_t(n) ? j : size_t(icont[j]);
        const double ydiff = ynew[i] - y[i];
        const double bspl = h * k[0][i] - ydiff;
        // These four coefficients make the interpolant meet the states and the slopes h * k[0] and
        // h * k[12] at the two ends of the step.
        rcont[0][j] = y[i];
        rcont[1][j] = ydiff;
        rcont[2][j] = bspl;
        rcont[3][j] = ydiff - h * k[12][i] - bspl;
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int s = 0; s < 13; ++s)
                sum += kDenseD[r][s] * k[s][i];
            // A partial sum over the stages 0 to 12; the last loop adds the stages 13 to 15 and
            // multiplies by h.
            rcont[4 + r][j] = sum;
        }
    }
    // The three stages of the interpolation.
    for (int extra = 0; extra < 3; ++extra) {
        const int stage = 13 + extra;
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            for (int s = 0; s < stage; ++s)
                sum += kDenseA[extra][s] * k[s][size_t(i)];
            trial[size_t(i)] = y[size_t(i)] + h * sum;
        }
        rates(owner, n, x + kDenseC[extra] * h, trial.data(), k[stage].data());
        if (StopRequested()) return false;
    }
    evaluations += 3;
    for (size_t j = 0; j < count; ++j) {
        const size_t i = count == size_t(n) ? j : size_t(icont[j]);
        for (int r = 0; r < 4; ++r) {
            double sum = rcont[4 + r][j];
            for (int s = 13; s < 16; ++s)
                sum += kDenseD[r][s] * k[s][i];
            rcont[4 + r][j] = h * sum;
        }
    }
    denseValid = 1;
    return true;
}

double RungeKutta8Core::DenseOutput(int component, double t) const {
    const size_t count = rcont[0].size();
    // NaN answers a component out of range or not stored, and also a call before valid
    // coefficients exist.
    if (!denseValid || component < 0 || component >= n || count == 0) return std::nan("");
    size_t j = size_t(component);
    if (count < size_t(n)) {
        if (indir.size() != size_t(n) || indir[j] == UINT32_MAX) return std::nan("");
        j = indir[j];
    }
    // s runs from 0 at xold to 1 at the end of the step: s = 0 gives rcont[0], the old state, and
    // s = 1 gives rcont[0] + rcont[1], the new one. A t outside the step is not refused; the
    // polynomial is extrapolated.
    const double s = (t - xold) / hout;
    const double s1 = 1.0 - s;
    const double conpar = rcont[4][j] + s * (rcont[5][j] + s1 * (rcont[6][j] + s * rcont[7][j]));
    return rcont[0][j] + s * (rcont[1][j] + s1 * (rcont[2][j] + s * (rcont[3][j] + s1 * conpar)));
}

void RungeKutta8Core::RememberState() {
    Remembered& r = remembered;
    r.x = x;
    r.h = h;
    r.hlamb = hlamb;
    r.facold = facold;
    r.steps = steps;
    r.evaluations = evaluations;
    r.accepted = accepted;
    r.rejected = rejected;
    r.iasti = iasti;
    r.nonsti = nonsti;
    r.reject = reject;
    r.y = y;
    // The rates belong to the remembered point: CoreStep takes its first stage from k[0] without
    // evaluating it.
    if (HasStageArrays()) r.rates = k[0];
}

void RungeKutta8Core::SetBackRememberedState() {
    const Remembered& r = remembered;
    x = r.x;
    h = r.h;
    hlamb = r.hlamb;
    facold = r.facold;
    steps = r.steps;
    evaluations = r.evaluations;
    accepted = r.accepted;
    rejected = r.rejected;
    iasti = r.iasti;
    nonsti = r.nonsti;
    reject = r.reject;
    // The mark for a step cut at an end belonged to the step being undone.
    last = 0;
    denseValid = 0; // it described a step from another point
    if (r.y.size() == y.size()) y = r.y;
    if (HasStageArrays() && r.rates.size() == k[0].size()) k[0] = r.rates;
}
