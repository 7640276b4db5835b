// The RKF45 routine: entry, call checks, step-size and error control, and
// the Fehlberg formulas. Constants and the order of operations follow the
// routine as it has long been published, so results repeat bit for bit.
#include "engine/Rkf45.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();  // 2^-52
constexpr double kTwoEps = 2.0 * kEps;
constexpr double kU26 = 13.0 * kTwoEps;
constexpr double kReMin = 1.0e-12;
constexpr int kMaxNfe = 3000;

// |a| with the sign of b (b >= 0 gives |a|).
double WithSignOf(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// The arrays the component loops read.
struct Rkf45Stages {
    const double* y;
    const double* yp;
    const double* f1;
    const double* f2;
    const double* f3;
    const double* f4;
    const double* f5;
};

// The component loops two lanes wide (SSE2, every x86-64 processor) and
// four wide (AVX, where the processor has it).
namespace rkf45_two {
constexpr int kLanes = 2;
#include "Rkf45Lanes.inc"
}  // namespace rkf45_two

#pragma GCC push_options
#pragma GCC target("avx")
namespace rkf45_four {
constexpr int kLanes = 4;
#include "Rkf45Lanes.inc"
}  // namespace rkf45_four
#pragma GCC pop_options

struct ComponentLoops {
    decltype(&rkf45_two::StageSum) stageSum;
    decltype(&rkf45_two::LargestRatio) largestRatio;
    decltype(&rkf45_two::NextLowering) nextLowering;
    decltype(&rkf45_two::CopyTwice) copyTwice;
};

constexpr ComponentLoops kTwoLanes = {&rkf45_two::StageSum, &rkf45_two::LargestRatio, &rkf45_two::NextLowering,
                                      &rkf45_two::CopyTwice};
constexpr ComponentLoops kFourLanes = {&rkf45_four::StageSum, &rkf45_four::LargestRatio,
                                       &rkf45_four::NextLowering, &rkf45_four::CopyTwice};

std::atomic<bool> avxAllowed{true};

bool AvxAvailable() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

const ComponentLoops& ComponentLoopsInUse() {
    return Rkf45UsesAvx() ? kFourLanes : kTwoLanes;
}

}  // namespace

bool Rkf45UsesAvx() { return avxAllowed.load(std::memory_order_relaxed) && AvxAvailable(); }

void SetRkf45UsesAvx(bool on) { avxAllowed.store(on, std::memory_order_relaxed); }

int Rkf45(Rkf45Derivative f, void* context, const int* neqn, double* y, double* t,
          const double* tout, double* relerr, const double* abserr, int* iflag, double* work,
          int* iwork, double* arguments, double* results) {
    const int n = *neqn;
    // With a bad n the core refuses the call before it touches the workspace;
    // the split below is then only pointer arithmetic on a valid base.
    const int m = n > 0 ? n : 0;
    double* yp = work;
    double* h = work + m;
    double* f1 = work + m + 1;
    double* f2 = f1 + m;
    double* f3 = f2 + m;
    double* f4 = f3 + m;
    double* f5 = f4 + m;
    double* savre = f5 + m;
    double* savae = savre + 1;
    Rkf45Core(f, context, n, y, t, *tout, relerr, *abserr, iflag, yp, h, f1, f2, f3, f4, f5, savre,
              savae, &iwork[0], &iwork[1], &iwork[2], &iwork[3], &iwork[4], arguments, results);
    return 0;
}

void Rkf45Core(Rkf45Derivative f, void* context, int neqn, double* y, double* t, double tout,
               double* relerr, double abserr, int* iflag, double* yp, double* h, double* f1,
               double* f2, double* f3, double* f4, double* f5, double* savre, double* savae,
               int* nfe, int* kop, int* init, int* jflag, int* kflag, double* arguments,
               double* results) {
    // An evaluation of yp = f(time, at), through results when given.
    const auto evaluate = [&](double time, double* at) {
        f(context, &time, at, results ? results : yp);
        if (results) std::memcpy(yp, results, sizeof(double) * size_t(neqn));
    };
    // Input check: a refused call changes nothing but iflag. A tolerance
    // that is not a number is refused with the negative ones (it would fail
    // every error test without end).
    if (neqn < 1 || !(*relerr >= 0.0) || !(abserr >= 0.0)) {
        *iflag = 8;
        return;
    }
    int mflag = std::abs(*iflag);
    if (mflag == 0 || mflag > 8) {
        *iflag = 8;
        return;
    }

    if (mflag != 1) {
        // A continuation: it must follow the result of the previous call.
        if (*t == tout && *kflag != 3) {
            *iflag = 8;
            return;
        }
        bool resetCounter = false;
        bool resetFlag = false;
        if (mflag == 2) {
            if (*kflag == 3 || *init == 0) {
                resetFlag = true;
            } else if (*kflag == 4) {
                resetCounter = true;
            } else if ((*kflag == 5 && abserr == 0.0) ||
                       (*kflag == 6 && *relerr <= *savre && abserr <= *savae)) {
                *iflag = 8;  // continuing without answering the earlier result
                return;
            }
        } else if (*iflag == 3) {
            resetFlag = true;
        } else if (*iflag == 4) {
            resetCounter = true;
        } else if (*iflag == 5 && abserr > 0.0) {
            resetFlag = true;
        } else {
            *iflag = 8;
            return;
        }
        if (resetCounter) {
            *nfe = 0;
            if (mflag != 2) resetFlag = true;
        }
        if (resetFlag) {
            *iflag = *jflag;
            if (*kflag == 3) mflag = std::abs(*iflag);
        }
    }

    *jflag = *iflag;
    *kflag = 0;
    *savre = *relerr;
    *savae = abserr;

    const double rer = kTwoEps + kReMin;
    if (*relerr < rer) {
        *relerr = rer;
        *iflag = 3;
        *kflag = 3;
        return;
    }

    double dt = tout - *t;
    bool startStep = false;
    if (mflag == 1) {
        *init = 0;
        *kop = 0;
        evaluate(*t, y);
        *nfe = 1;
        if (*t == tout) {
            *iflag = 2;
            return;
        }
        startStep = true;
    } else {
        startStep = *init == 0;
    }

    if (startStep) {
        // Starting step: small enough that the leading error term of each
        // component stays within its tolerance, each component tested
        // against h as the components before it left it. h^5 changes only with h, so it is computed once per
        // value of h; two components that both pass with the h of the
        // moment are passed over together.
        *init = 1;
        *h = std::fabs(dt);
        double h5 = std::pow(*h, 5);
        const double re = *relerr;
        bool anyTolerance = false;
        const ComponentLoops& loops = ComponentLoopsInUse();
        for (int k = 0; k < neqn;) {
            int end;
            k = loops.nextLowering(k, neqn, re, abserr, h5, y, yp, &anyTolerance, &end);
            for (; k < end; ++k) {
                const double tol = re * std::fabs(y[k]) + abserr;
                if (tol > 0.0) {
                    anyTolerance = true;
                    const double ypk = std::fabs(yp[k]);
                    if (ypk * h5 > tol) {
                        *h = std::pow(tol / ypk, 0.2);
                        h5 = std::pow(*h, 5);
                    }
                }
            }
        }
        if (!anyTolerance) *h = 0.0;
        *h = std::max(*h, kU26 * std::max(std::fabs(*t), std::fabs(dt)));
        *jflag = *iflag < 0 ? -2 : 2;
    }

    *h = WithSignOf(*h, dt);
    if (std::fabs(*h) >= 2.0 * std::fabs(dt)) ++*kop;
    if (*kop == 100) {
        *kop = 0;
        *iflag = 7;
        return;
    }

    if (std::fabs(dt) <= kU26 * std::fabs(*t)) {
        // Too close to tout for a step: extrapolate.
        for (int k = 0; k < neqn; ++k) y[k] = y[k] + dt * yp[k];
        evaluate(tout, y);
        ++*nfe;
        *t = tout;
        *iflag = 2;
        return;
    }

    bool output = false;
    const double scale = 2.0 / *relerr;
    const double ae = scale * abserr;

    for (;;) {
        // One step: limit h so the remaining distance is not cut into a
        // step and a sliver.
        bool hfaild = false;
        const double hmin = kU26 * std::fabs(*t);
        dt = tout - *t;
        if (std::fabs(dt) < 2.0 * std::fabs(*h)) {
            if (std::fabs(dt) > std::fabs(*h)) {
                *h = 0.5 * dt;
            } else {
                output = true;
                *h = dt;
            }
        }

        double esttol;
        for (;;) {
            if (*nfe > kMaxNfe) {
                *iflag = 4;
                *kflag = 4;
                return;
            }
            FehlbergStep(f, context, neqn, y, *t, *h, yp, f1, f2, f3, f4, f5, f1, arguments, results);
            *nfe += 5;

            // Error estimate against a mixed relative/absolute weight; a
            // weight of zero or less is a pure relative test that cannot be
            // made.
            bool noWeight = false;
            const double eeoet =
                ComponentLoopsInUse().largestRatio(neqn, ae, Rkf45Stages{y, yp, f1, f2, f3, f4, f5}, &noWeight);
            if (noWeight) {
                *iflag = 5;
                return;
            }
            esttol = std::fabs(*h) * eeoet * scale / 752400.0;
            if (esttol <= 1.0) break;

            // Rejected: retry the same step with a smaller h.
            hfaild = true;
            output = false;
            double s = 0.1;
            if (esttol < 59049.0) s = 0.9 / std::pow(esttol, 0.2);
            *h = s * *h;
            if (std::fabs(*h) <= hmin) {
                *iflag = 6;
                *kflag = 6;
                return;
            }
        }

        // Accepted: the new solution into y, and into arguments when given,
        // to be evaluated there.
        *t = *t + *h;
        if (arguments) {
            ComponentLoopsInUse().copyTwice(neqn, f1, y, arguments);
            evaluate(*t, arguments);
        } else {
            std::memcpy(y, f1, sizeof(double) * size_t(neqn));
            evaluate(*t, y);
        }
        ++*nfe;

        double s = 5.0;
        if (esttol > 1.889568e-4) s = 0.9 / std::pow(esttol, 0.2);
        if (hfaild) s = std::min(s, 1.0);
        *h = WithSignOf(std::max(s * std::fabs(*h), hmin), *h);

        if (output) {
            *t = tout;
            *iflag = 2;
            return;
        }
        if (*iflag <= 0) {
            *iflag = -2;
            return;
        }
    }
}

void FehlbergStep(Rkf45Derivative f, void* context, int neqn, const double* y, double t, double h,
                  const double* yp, double* f1, double* f2, double* f3, double* f4, double* f5,
                  double* s, double* arguments, double* results) {
    const ComponentLoops& loops = ComponentLoopsInUse();
    Rkf45Stages stages{y, yp, f1, f2, f3, f4, f5};
    // f5 is free until the fifth evaluation fills it, f1 once the fifth
    // argument has read it.
    double* early = arguments ? arguments : f5;
    double* fifth = arguments ? arguments : f1;
    // Each evaluation's derivative goes to results when given, and the next
    // stage's sum moves it into its place (named previous in stages).
    const auto into = [results](double* place) { return results ? results : place; };
    const auto sum = [&](int stage, double ch, double* out, const double*& previous, double* place) {
        if (!results) {
            loops.stageSum(stage, neqn, ch, stages, out, nullptr, nullptr);
            return;
        }
        previous = results;
        loops.stageSum(stage, neqn, ch, stages, out, results, place);
        previous = place;
    };
    double ch = h / 4.0;
    loops.stageSum(1, neqn, ch, stages, early, nullptr, nullptr);
    double a = t + ch;
    f(context, &a, early, into(f1));

    ch = 3.0 * h / 32.0;
    sum(2, ch, early, stages.f1, f1);
    a = t + 3.0 * h / 8.0;
    f(context, &a, early, into(f2));

    ch = h / 2197.0;
    sum(3, ch, early, stages.f2, f2);
    a = t + 12.0 * h / 13.0;
    f(context, &a, early, into(f3));

    ch = h / 4104.0;
    sum(4, ch, early, stages.f3, f3);
    a = t + h;
    f(context, &a, early, into(f4));

    ch = h / 20520.0;
    sum(5, ch, fifth, stages.f4, f4);
    a = t + h / 2.0;
    f(context, &a, fifth, into(f5));

    // The fifth-order solution; s may be f1, whose values are no longer needed.
    ch = h / 7618050.0;
    sum(6, ch, s, stages.f5, f5);
}
