// The RKF45 routine alone, against C++ derivative functions: closed forms in
// interval and one-step mode, the result codes and the edge cases of the
// step-size control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Rkf45.h"

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

// A problem: its derivative function, and a record of the evaluations.
struct Problem {
    std::function<void(double t, const double* y, double* yp)> rates;
    int evaluations = 0;
    double lastT = 0.0;
    std::vector<double> lastY;
};

int Derivative(void* context, double* t, double* y, double* yp) {
    auto* p = static_cast<Problem*>(context);
    p->rates(*t, y, yp);
    ++p->evaluations;
    p->lastT = *t;
    p->lastY.assign(y, y + p->lastY.size());
    return 0;
}

// One integration: the caller's state and workspaces.
struct Integration {
    explicit Integration(int n, std::function<void(double, const double*, double*)> rates)
        : n(n), y(n, 0.0), work(6 * n + 3, 0.0), iwork(5, 0) {
        problem.rates = std::move(rates);
        problem.lastY.assign(n, 0.0);
    }
    int Call(double tout) {
        Rkf45(&Derivative, &problem, &n, y.data(), &t, &tout, &relerr, &abserr, &iflag,
              work.data(), iwork.data(), arguments.empty() ? nullptr : arguments.data(),
              results.empty() ? nullptr : results.data());
        return iflag;
    }
    double H() const { return work[n]; }
    int Nfe() const { return iwork[0]; }

    int n;
    std::vector<double> y;
    double t = 0.0;
    double relerr = 1e-10;
    double abserr = 1e-12;
    int iflag = 1;
    std::vector<double> work;
    std::vector<int> iwork;
    // The places for the stage arguments and the derivatives, when not empty.
    std::vector<double> arguments, results;
    Problem problem;
};

struct ClosedForm {
    const char* name;
    double y0;
    std::function<void(double, const double*, double*)> rates;
    std::function<double(double)> solution;
};

std::vector<ClosedForm> ClosedForms() {
    return {
        {"growth y'=y", 1.0, [](double, const double* y, double* yp) { yp[0] = y[0]; },
         [](double t) { return std::exp(t); }},
        {"decay y'=-y", 1.0, [](double, const double* y, double* yp) { yp[0] = -y[0]; },
         [](double t) { return std::exp(-t); }},
        {"ramp y'=t", 0.5, [](double t, const double*, double* yp) { yp[0] = t; },
         [](double t) { return 0.5 + 0.5 * t * t; }},
    };
}

TEST(Rkf45, IntervalModeReachesClosedForms) {
    for (const ClosedForm& c : ClosedForms()) {
        SCOPED_TRACE(c.name);
        Integration run(1, c.rates);
        run.y[0] = c.y0;
        for (double tout : {0.5, 1.0, 2.0}) {
            run.iflag = tout == 0.5 ? 1 : 2;
            ASSERT_EQ(run.Call(tout), 2);
            EXPECT_EQ(run.t, tout);
            EXPECT_NEAR(run.y[0], c.solution(tout), 1e-8 * std::fabs(c.solution(tout)));
            // The last evaluation is at the returned point.
            EXPECT_EQ(run.problem.lastY[0], run.y[0]);
            EXPECT_NEAR(run.problem.lastT, tout, 4 * kEps * tout);
        }
    }
}

TEST(Rkf45, OneStepModeReachesClosedFormsBackwardToo) {
    for (const ClosedForm& c : ClosedForms()) {
        for (double tout : {1.5, -1.5}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(tout);
            Integration run(1, c.rates);
            run.y[0] = c.y0;
            run.iflag = -1;
            int steps = 0;
            double lastT = 0.0;
            while (run.Call(tout) == -2) {
                ++steps;
                // Every step moves toward tout and ends at the last evaluation.
                EXPECT_GT((run.t - lastT) * tout, 0.0);
                lastT = run.t;
                EXPECT_EQ(run.problem.lastT, run.t);
                EXPECT_EQ(run.problem.lastY[0], run.y[0]);
                EXPECT_NEAR(run.y[0], c.solution(run.t), 1e-8 * std::fabs(c.solution(run.t)));
                ASSERT_LT(steps, 1000);
            }
            ASSERT_EQ(run.iflag, 2);
            if (std::string(c.name) != "ramp y'=t") {  // quadratics are exact in one step
                EXPECT_GT(steps, 2);
            }
            EXPECT_EQ(run.t, tout);
            EXPECT_NEAR(run.y[0], c.solution(tout), 1e-8 * std::fabs(c.solution(tout)));
        }
    }
}

TEST(Rkf45, FreshOneStepStartsTakeOneStepEach) {
    // The way the method uses the routine: every call a fresh one-step start.
    Integration run(1, [](double, const double* y, double* yp) { yp[0] = -y[0]; });
    run.y[0] = 1.0;
    int calls = 0;
    do {
        run.iflag = -1;
        run.Call(3.0);
        ASSERT_TRUE(run.iflag == -2 || run.iflag == 2) << run.iflag;
        ASSERT_LT(++calls, 1000);
    } while (run.iflag == -2);
    EXPECT_EQ(run.t, 3.0);
    EXPECT_NEAR(run.y[0], std::exp(-3.0), 1e-9);
}

TEST(Rkf45, StartAtOutputPointEvaluatesOnce) {
    Integration run(2, [](double, const double* y, double* yp) { yp[0] = y[1]; yp[1] = -y[0]; });
    run.y = {1.0, 2.0};
    run.t = 3.0;
    EXPECT_EQ(run.Call(3.0), 2);
    EXPECT_EQ(run.problem.evaluations, 1);
    EXPECT_EQ(run.t, 3.0);
    EXPECT_EQ(run.y, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(run.work[0], 2.0);  // yp
    EXPECT_EQ(run.work[1], -1.0);
}

TEST(Rkf45, ZeroRelativeToleranceIsRaisedThenContinues) {
    Integration run(1, [](double, const double* y, double* yp) { yp[0] = y[0]; });
    run.y[0] = 1.0;
    run.relerr = 0.0;
    EXPECT_EQ(run.Call(1.0), 3);
    EXPECT_EQ(run.relerr, std::ldexp(1.0, -51) + 1e-12);
    EXPECT_EQ(run.problem.evaluations, 0);
    EXPECT_EQ(run.t, 0.0);
    EXPECT_EQ(run.iwork[4], 3);  // kflag
    // Continuing with the raised value integrates (as the start it was).
    EXPECT_EQ(run.Call(1.0), 2);
    EXPECT_NEAR(run.y[0], std::exp(1.0), 1e-10);
}

TEST(Rkf45, ZeroAbsoluteToleranceWithZeroComponentGivesFive) {
    // Every weight zero: the starting step is the lower bound 26 eps max(|t|, |dt|).
    Integration run(1, [](double, const double*, double* yp) { yp[0] = 0.0; });
    run.abserr = 0.0;
    run.t = 0.0;
    EXPECT_EQ(run.Call(2.0), 5);
    EXPECT_EQ(run.H(), 26 * kEps * 2.0);
    EXPECT_EQ(run.iwork[4], 0);
    EXPECT_EQ(run.Nfe(), 6);
    EXPECT_EQ(run.t, 0.0);
    // Continuing with 5 needs a positive abserr; given one, the run goes on.
    EXPECT_EQ(run.Call(2.0), 8);
    run.iflag = 5;
    EXPECT_EQ(run.Call(2.0), 8);
    run.iflag = 5;
    run.abserr = 1e-12;
    EXPECT_EQ(run.Call(2.0), 2);
    EXPECT_EQ(run.t, 2.0);

    // One zero component among others is enough.
    Integration mixed(2, [](double, const double*, double* yp) { yp[0] = 1.0; yp[1] = 0.0; });
    mixed.y = {1.0, 0.0};
    mixed.abserr = 0.0;
    EXPECT_EQ(mixed.Call(1.0), 5);
}

TEST(Rkf45, OvershootingStepIsHalvedAndLastStepLandsOnOutput) {
    // y' = 1 from y = 0: the starting step is (abserr / 1)^0.2 = 0.0631, and the
    // remaining 0.1 lies between one and two of those, so the step is 0.05.
    Integration run(1, [](double, const double*, double* yp) { yp[0] = 1.0; });
    run.relerr = 1e-6;
    run.abserr = 1e-6;
    run.iflag = -1;
    EXPECT_EQ(run.Call(0.1), -2);
    EXPECT_EQ(run.t, 0.05);
    EXPECT_DOUBLE_EQ(run.y[0], 0.05);
    // A constant rate has no error estimate: the next step grows by the cap of 5.
    EXPECT_EQ(run.H(), 5 * 0.05);
    EXPECT_EQ(run.Call(0.1), 2);
    EXPECT_EQ(run.t, 0.1);
    EXPECT_DOUBLE_EQ(run.y[0], 0.1);
    EXPECT_EQ(run.Nfe(), 1 + 6 + 6);
}

TEST(Rkf45, RejectedStepShrinksByAtMostTenAndDoesNotGrowAfter) {
    // The rate jumps to 1e9 after t = 0.3: the first try over [0, 1] has an
    // error estimate above 59049 and is cut to a tenth; the retry over
    // [0, 0.1] is exact, but after a rejection the step does not grow.
    Integration run(1, [](double t, const double*, double* yp) { yp[0] = t < 0.3 ? 0.0 : 1e9; });
    run.y[0] = 1.0;
    run.relerr = 1e-8;
    run.abserr = 0.0;
    run.iflag = -1;
    EXPECT_EQ(run.Call(1.0), -2);
    EXPECT_EQ(run.t, 0.1);
    EXPECT_EQ(run.y[0], 1.0);
    EXPECT_EQ(run.H(), 0.1);
    EXPECT_EQ(run.Nfe(), 1 + 5 + 5 + 1);
}

TEST(Rkf45, StepSizeFactorsLieBetweenATenthAndFive) {
    // y' = c t^4 from t = 0 toward tout = 1: the first attempt spans the
    // whole interval and its error estimate grows with c. The factor that
    // follows it (the next step size when it is accepted, the retry's when
    // it is rejected) is 0.9 / esttol^0.2 held between 0.1 and 5; the limits
    // 59049 and 1.889568e-4 are where that formula meets the bounds, so the
    // factor falls steadily with c, without a jump anywhere.
    std::vector<double> factors;
    for (double c = 1e-20; c < 1e2; c *= 1.02) {
        std::vector<double> times;
        Integration run(1, [c, &times](double t, const double*, double* yp) {
            times.push_back(t);
            yp[0] = c * t * t * t * t;
        });
        run.y[0] = 1.0;
        run.relerr = 2e-12; // just above the floor, so that large estimates are reached
        run.abserr = 0.0;
        run.iflag = -1;
        const int result = run.Call(1.0);
        ASSERT_TRUE(result == 2 || result == -2) << result;
        ASSERT_GE(times.size(), 7u);
        // Accepted at once: the step went to tout. Rejected: the retry's
        // first stage lies at a quarter of its step.
        factors.push_back(result == 2 && times.size() == 7 ? run.H() : 4.0 * times[6]);
    }
    EXPECT_EQ(factors.front(), 5.0);
    EXPECT_EQ(factors.back(), 0.1);
    for (size_t k = 1; k < factors.size(); ++k) {
        EXPECT_LE(factors[k], factors[k - 1]) << k;
        EXPECT_GE(factors[k], factors[k - 1] * 0.995) << k;  // c grows by 2 %: 1.02^-0.2
        EXPECT_LE(factors[k], 5.0);
        EXPECT_GE(factors[k], 0.1);
    }
}

TEST(Rkf45, TooMuchWorkGivesFourAndContinuesWithReset) {
    // A stiff decay: stability keeps the steps near 3e-3, so [0, 20] needs
    // more than 3000 evaluations.
    Integration run(1, [](double t, const double* y, double* yp) { yp[0] = -1000.0 * (y[0] - std::cos(t)); });
    run.relerr = 1e-6;
    run.abserr = 1e-6;
    EXPECT_EQ(run.Call(20.0), 4);
    EXPECT_GT(run.Nfe(), 3000);
    EXPECT_EQ(run.iwork[4], 4);
    EXPECT_GT(run.t, 0.0);
    EXPECT_LT(run.t, 20.0);
    // y and t are at the last accepted point, on the slow solution.
    auto slow = [](double t) { return (1e6 * std::cos(t) + 1e3 * std::sin(t)) / (1e6 + 1.0); };
    EXPECT_NEAR(run.y[0], slow(run.t), 1e-5);
    const double stoppedAt = run.t;
    // Continuing with 4 (or 2) resets the counter and goes on.
    run.iflag = 4;
    EXPECT_EQ(run.Call(20.0), 4);
    EXPECT_GT(run.t, stoppedAt);
    run.iflag = 2;
    int calls = 0;
    while (run.Call(20.0) == 4) {
        run.iflag = 2;
        ASSERT_LT(++calls, 100);
    }
    EXPECT_EQ(run.iflag, 2);
    EXPECT_NEAR(run.y[0], slow(20.0), 1e-5);
}

TEST(Rkf45, UnreachableAccuracyGivesSixAtLastAcceptedPoint) {
    // The rate jumps at t = 1.5; away from t = 0 the smallest step is
    // 26 eps |t|, and a step across the jump can never meet the tolerance.
    Integration run(1, [](double t, const double*, double* yp) { yp[0] = t < 1.5 ? 1.0 : 1e12; });
    run.t = 1.0;
    run.y[0] = 1.0;
    run.relerr = 1e-10;
    run.abserr = 0.0;
    EXPECT_EQ(run.Call(2.0), 6);
    EXPECT_EQ(run.iwork[4], 6);
    EXPECT_LT(run.t, 1.5);
    EXPECT_GT(run.t, 1.5 - 1e-6);
    EXPECT_NEAR(run.y[0], run.t, 1e-9);
    EXPECT_LE(std::fabs(run.H()), 26 * kEps * run.t);
    // Continuing without a larger tolerance is refused; with one it may go on.
    const double t = run.t;
    EXPECT_EQ(run.Call(2.0), 8);
    EXPECT_EQ(run.t, t);
    run.iflag = 2;
    run.relerr = 1e-3;
    run.Call(2.0);
    EXPECT_NE(run.iflag, 8);
}

TEST(Rkf45, DenseOutputPointsGiveSevenAfterHundredCalls) {
    // A constant rate lets the natural step grow far beyond the output spacing.
    Integration run(1, [](double, const double*, double* yp) { yp[0] = 2.0; });
    run.relerr = 1e-6;
    int calls = 0;
    double tout = 0.0;
    do {
        tout += 1e-3;
        run.Call(tout);
        ++calls;
    } while (run.iflag == 2 && calls < 200);
    EXPECT_EQ(run.iflag, 7);
    EXPECT_EQ(calls, 101);  // the start's step is not yet large; then 100 calls
    EXPECT_EQ(run.iwork[1], 0);
    // Continuing with 7 is refused; continuing with 2 goes on.
    EXPECT_EQ(run.Call(tout), 8);
    run.iflag = 2;
    EXPECT_EQ(run.Call(tout), 2);
    EXPECT_NEAR(run.y[0], 2.0 * tout, 1e-12);
}

TEST(Rkf45, InvalidCallsGiveEightAndChangeNothing) {
    struct Case {
        const char* name;
        int n;
        double relerr, abserr;
        int iflag;
        double t, tout;
    };
    const Case cases[] = {
        {"no equations", 0, 1e-6, 1e-6, 1, 0.0, 1.0},
        {"negative relerr", 1, -1e-6, 1e-6, 1, 0.0, 1.0},
        {"negative abserr", 1, 1e-6, -1e-6, 1, 0.0, 1.0},
        {"relerr not a number", 1, std::numeric_limits<double>::quiet_NaN(), 1e-6, 1, 0.0, 1.0},
        {"abserr not a number", 1, 1e-6, std::numeric_limits<double>::quiet_NaN(), 1, 0.0, 1.0},
        {"mode 0", 1, 1e-6, 1e-6, 0, 0.0, 1.0},
        {"mode 9", 1, 1e-6, 1e-6, 9, 0.0, 1.0},
        {"mode -9", 1, 1e-6, 1e-6, -9, 0.0, 1.0},
        {"continuation at tout", 1, 1e-6, 1e-6, 2, 1.0, 1.0},
        {"continuation with 6", 1, 1e-6, 1e-6, 6, 0.0, 1.0},
        {"continuation with 7", 1, 1e-6, 1e-6, 7, 0.0, 1.0},
        {"continuation with 8", 1, 1e-6, 1e-6, 8, 0.0, 1.0},
        {"continuation with -3", 1, 1e-6, 1e-6, -3, 0.0, 1.0},
        {"continuation with 5, no abserr", 1, 1e-6, 0.0, 5, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Integration run(1, [](double, const double* y, double* yp) { yp[0] = y[0]; });
        run.n = c.n;
        run.y[0] = 1.0;
        run.t = c.t;
        run.relerr = c.relerr;
        run.abserr = c.abserr;
        run.iflag = c.iflag;
        run.work.assign(run.work.size(), 7.0);
        run.iwork = {11, 12, 1, 2, 0};
        EXPECT_EQ(run.Call(c.tout), 8);
        EXPECT_EQ(run.problem.evaluations, 0);
        EXPECT_EQ(run.y[0], 1.0);
        EXPECT_EQ(run.t, c.t);
        if (std::isnan(c.relerr))
            EXPECT_TRUE(std::isnan(run.relerr));
        else
            EXPECT_EQ(run.relerr, c.relerr);
        EXPECT_EQ(run.work, std::vector<double>(run.work.size(), 7.0));
        EXPECT_EQ(run.iwork, (std::vector<int>{11, 12, 1, 2, 0}));
    }
}

TEST(Rkf45, SeparateWorkspacesDoNotMeet) {
    // Two integrations interleaved call by call give what each gives alone.
    auto rates = [](double, const double* y, double* yp) { yp[0] = y[1]; yp[1] = -y[0]; };
    Integration alone(2, rates), a(2, rates), b(2, [](double, const double* y, double* yp) {
        yp[0] = -3.0 * y[0];
        yp[1] = 0.0;
    });
    alone.y = a.y = {0.0, 1.0};
    b.y = {1.0, 1.0};
    for (int i = 1; i <= 10; ++i) {
        alone.Call(0.3 * i);
        a.Call(0.3 * i);
        b.Call(0.3 * i);
        alone.iflag = a.iflag = b.iflag = 2;
    }
    EXPECT_EQ(a.y, alone.y);
    EXPECT_NEAR(a.y[0], std::sin(3.0), 1e-8);
    EXPECT_NEAR(b.y[0], std::exp(-9.0), 1e-12);
}

// The routine's loops over the components run four lanes wide with AVX and
// two wide without; both give the bits of the other, whatever the count of
// components leaves over at the end of the lanes.
TEST(Rkf45, AvxAndSse2LoopsGiveTheSameBits) {
    struct Outcome {
        std::vector<int> flags;
        std::vector<double> values;  // t, y and the workspace after every call
    };
    // A damped chain of n coupled components, restarted every step in
    // one-step mode as the method does, then a run in interval mode.
    auto run = [](int n, bool avx) {
        SetRkf45UsesAvx(avx);
        auto rates = [n](double t, const double* y, double* yp) {
            for (int i = 0; i < n; ++i)
                yp[i] = (i > 0 ? y[i - 1] : std::sin(t)) - (i + 1 < n ? 2.0 : 1.0) * y[i] +
                        (i + 1 < n ? y[i + 1] : 0.0) - 0.1 * y[i] * y[i];
        };
        Outcome outcome;
        Integration step(n, rates), interval(n, rates);
        for (int i = 0; i < n; ++i) step.y[i] = interval.y[i] = 1.0 / (i + 1);
        step.relerr = interval.relerr = 1e-6;
        step.abserr = interval.abserr = 1e-7;
        auto record = [&outcome](const Integration& r) {
            outcome.flags.push_back(r.iflag);
            outcome.flags.push_back(r.Nfe());
            outcome.values.push_back(r.t);
            outcome.values.insert(outcome.values.end(), r.y.begin(), r.y.end());
            outcome.values.insert(outcome.values.end(), r.work.begin(), r.work.end());
        };
        for (int call = 0; call < 200 && step.t < 5.0; ++call) {
            step.iflag = -1;
            step.Call(5.0);
            record(step);
        }
        for (int i = 1; i <= 10; ++i) {
            interval.Call(0.5 * i);
            record(interval);
            interval.iflag = 2;
        }
        return outcome;
    };
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 30}) {
        SCOPED_TRACE(n);
        const Outcome wide = run(n, true), narrow = run(n, false);
        SetRkf45UsesAvx(true);
        EXPECT_EQ(wide.flags, narrow.flags);
        ASSERT_EQ(wide.values.size(), narrow.values.size());
        EXPECT_EQ(std::memcmp(wide.values.data(), narrow.values.data(), sizeof(double) * wide.values.size()), 0);
        EXPECT_GT(wide.flags.size(), 20u);
    }

    // A zero weight found inside the lanes and in what is left after them.
    for (int zero : {0, 3, 4, 6}) {
        for (bool avx : {true, false}) {
            SetRkf45UsesAvx(avx);
            Integration run(7, [zero](double, const double* y, double* yp) {
                for (int i = 0; i < 7; ++i) yp[i] = i == zero ? 0.0 : -y[i];
            });
            run.y.assign(7, 1.0);
            run.y[zero] = 0.0;
            run.abserr = 0.0;
            EXPECT_EQ(run.Call(1.0), 5) << zero << (avx ? " avx" : " sse2");
        }
    }
    SetRkf45UsesAvx(true);
}

// Stage arguments put in a place of the caller's and derivatives asked for
// in another (as for a model that reads its states from one place and
// leaves its rates in another) give the bits of the workspace alone, at both
// lane widths: t, y, the workspace and the counts after every call. The
// evaluations are at the caller's places, and each asks for its derivative
// there.
TEST(Rkf45, CallersPlacesForArgumentsAndDerivativesGiveTheSameBits) {
    struct Outcome {
        std::vector<int> flags;
        std::vector<double> values;
        int argumentCalls = 0, resultCalls = 0, calls = 0;
    };
    struct Places {
        const char* name;
        bool arguments, results;
    };
    const Places places[] = {{"workspace", false, false},
                             {"arguments", true, false},
                             {"derivatives", false, true},
                             {"both", true, true}};
    auto run = [](int n, bool avx, const Places& where) {
        SetRkf45UsesAvx(avx);
        Outcome outcome;
        const double* arguments = nullptr;
        const double* results = nullptr;
        auto rates = [&, n](double t, const double* y, double* yp) {
            ++outcome.calls;
            outcome.argumentCalls += y == arguments;
            outcome.resultCalls += yp == results;
            for (int i = 0; i < n; ++i)
                yp[i] = (i > 0 ? y[i - 1] : std::cos(t)) - 2.0 * y[i] + (i + 1 < n ? y[i + 1] : 0.0) -
                        0.2 * y[i] * y[i] * y[i];
        };
        Integration step(n, rates), interval(n, rates);
        for (Integration* r : {&step, &interval}) {
            for (int i = 0; i < n; ++i) r->y[i] = 0.5 - 1.0 / (i + 2);
            r->relerr = 1e-7;
            r->abserr = 1e-8;
            // Filled with what the routine must not read.
            if (where.arguments) r->arguments.assign(n, std::numeric_limits<double>::quiet_NaN());
            if (where.results) r->results.assign(n, std::numeric_limits<double>::quiet_NaN());
        }
        auto record = [&outcome](const Integration& r) {
            outcome.flags.push_back(r.iflag);
            outcome.flags.push_back(r.Nfe());
            outcome.values.push_back(r.t);
            outcome.values.insert(outcome.values.end(), r.y.begin(), r.y.end());
            outcome.values.insert(outcome.values.end(), r.work.begin(), r.work.end());
        };
        arguments = step.arguments.empty() ? nullptr : step.arguments.data();
        results = step.results.empty() ? nullptr : step.results.data();
        for (int call = 0; call < 300 && step.t < 4.0; ++call) {
            step.iflag = -1;
            step.Call(4.0);
            record(step);
        }
        arguments = interval.arguments.empty() ? nullptr : interval.arguments.data();
        results = interval.results.empty() ? nullptr : interval.results.data();
        for (int i = 1; i <= 8; ++i) {
            interval.Call(0.5 * i);
            record(interval);
            interval.iflag = 2;
        }
        return outcome;
    };
    for (int n : {1, 6, 33}) {
        for (bool avx : {true, false}) {
            const Outcome plain = run(n, avx, places[0]);
            EXPECT_GT(plain.flags.size(), 40u);
            for (const Places& where : places) {
                SCOPED_TRACE(testing::Message() << n << (avx ? " avx " : " sse2 ") << where.name);
                const Outcome outcome = run(n, avx, where);
                EXPECT_EQ(outcome.flags, plain.flags);
                ASSERT_EQ(outcome.values.size(), plain.values.size());
                EXPECT_EQ(std::memcmp(outcome.values.data(), plain.values.data(),
                                      sizeof(double) * plain.values.size()),
                          0);
                // Every evaluation but a start's is at the arguments' place
                // (five stages and the accepted point a step); every one
                // asks for its derivative at the results' place.
                EXPECT_EQ(outcome.argumentCalls > outcome.calls / 2, where.arguments);
                EXPECT_EQ(outcome.resultCalls, where.results ? outcome.calls : 0);
            }
        }
    }
    SetRkf45UsesAvx(true);
}

}  // namespace
