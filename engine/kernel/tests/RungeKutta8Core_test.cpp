// The order-8 core on its own: its coefficients, closed-form problems, the
// settings checks, the ends of a run (stiffness, step too small), dense
// output, and published nonstiff problems against stored reference values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../src/RungeKutta8Coefficients.h"
#include "FakeRunContext.h"
#include "engine/MathErrors.h"
#include "engine/RungeKutta8Core.h"
#include "testing/TestData.h"

namespace {

// A problem y' = f(t, y) that counts its evaluations and output calls.
struct Problem {
    // Takes t and the state y and writes one derivative per state through the last pointer.
    std::function<void(double, const double*, double*)> f;
    int evaluations = 0;
    int outputs = 0;

    // The core has a single callback for two purposes. A null rates pointer marks an output call,
    // which is counted and must not reach f; otherwise the derivatives at (t, y) are wanted. self
    // is the Problem whose address was given to the core's constructor, so that Problem has to
    // outlive the core.
    static void Rates(void* self, int, double t, double* y, double* rates) {
        auto* problem = static_cast<Problem*>(self);
        if (!rates) {
            ++problem->outputs;
            return;
        }
        ++problem->evaluations;
        problem->f(t, y, rates);
    }
};

class RungeKutta8CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        MathErrorFlag() = 0;
        context.startTime = 0.0;
    }
    // Integrates from 0 to the finish time; the status of the last call.
    int Run(RungeKutta8Core& core, std::vector<double> y, double finish, double tolerance) {
        // Two results come from this helper and not from the core: -100 when StartCore refuses the
        // settings, -200 when a million steps bring no end. Both lie outside the statuses the
        // tests expect, 1 down to -4, so a failed comparison shows which it was.
        context.finishTime = finish;
        // One tolerance fills both tolerance arguments, so the tests can state their error bounds
        // as multiples of a single number.
        if (!core.StartCore(int(y.size()), 0.0, y.data(), tolerance, tolerance, 0, 0.0, 0.0)) return -100;
        for (int guard = 0; guard < 1000000; ++guard) {
            // A zero from CoreStep means the run is over without reaching the finish time. The
            // step that does reach it still returns nonzero, with status 1, so both conditions are
            // needed to leave the loop.
            if (!core.CoreStep()) return core.status;
            if (core.status == 1) return 1;
        }
        return -200;
    }

    FakeRunContext context;
};

TEST(RungeKutta8Coefficients, StagesSumToTheirNodesAndTheWeightsHaveOrder8) {
    using namespace rk8;
    // The inner sum stops before j = s because an explicit method builds a stage from earlier
    // stages alone. For s = 0 the sum is empty, so the first node has to be 0.
    for (int s = 0; s < 12; ++s) {
        double sum = 0.0;
        for (int j = 0; j < s; ++j) sum += kA[s][j];
        EXPECT_NEAR(sum, kC[s], 1e-14) << "stage " << s + 1;
    }
    // The order-8 weights integrate t^q exactly over one step for q <= 7.
    for (int q = 0; q <= 7; ++q) {
        // For q = 1 the sum must be 1/2, for q = 7 it must be 1/8. At q = 0 it checks that the
        // weights add up to 1; std::pow(0.0, 0) is 1, so the first stage, whose node is 0, still
        // contributes its weight.
        double integral = 0.0;
        for (int j = 0; j < 12; ++j) integral += kB[j] * std::pow(kC[j], q);
        EXPECT_NEAR(integral, 1.0 / (q + 1), 1e-14) << "t^" << q;
    }
    // The error estimators vanish on constants.
    double e3 = 0.0, e5 = 0.0;
    // With a constant rate all stages are equal, and an estimate is that rate times the sum of its
    // coefficients. A sum other than 0 would report an error where the method makes none.
    for (int j = 0; j < 12; ++j) {
        e3 += kE3[j];
        e5 += kE5[j];
    }
    EXPECT_NEAR(e5, 0.0, 1e-14);
    EXPECT_NEAR(e3, 0.0, 1e-14);
}

TEST_F(RungeKutta8CoreTest, ClosedFormProblemsIntegrateToTheirTolerance) {
    struct Case {
        const char* name;
        std::function<void(double, const double*, double*)> f;
        std::vector<double> start;
        double finish;
        std::vector<double> exact;
    };
    // acos(-1) is pi. Over one full period the oscillator returns to where it began, so its exact
    // result below equals its start.
    const double twoPi = 2.0 * std::acos(-1.0);
    const Case cases[] = {
        {"decay", [](double, const double* y, double* f) { f[0] = -y[0]; }, {1.0}, 1.0, {std::exp(-1.0)}},
        {"oscillator",
         [](double, const double* y, double* f) {
             f[0] = y[1];
             f[1] = -y[0];
         },
         {1.0, 0.0},
         twoPi,
         {1.0, 0.0}},
        {"time dependent", [](double t, const double*, double* f) { f[0] = std::cos(t); }, {0.0}, 3.0, {std::sin(3.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bound further down is 100 times the tolerance, so 1e-4 for the loose run and 1e-8
        // for the tight one.
        for (double tolerance : {1e-6, 1e-10}) {
            // A new Problem for each run starts both counters at 0, which the exact counts below
            // depend on. It is declared before the core that keeps its address.
            Problem problem{c.f};
            RungeKutta8Core bound(&context, &Problem::Rates, &problem);
            ASSERT_EQ(Run(bound, c.start, c.finish, tolerance), 1);
            EXPECT_NEAR(bound.x, c.finish, 1e-12);
            for (size_t i = 0; i < c.exact.size(); ++i) EXPECT_NEAR(bound.y[i], c.exact[i], 100 * tolerance);
            // Eleven evaluations a step, one at each accepted point, two at
            // the start; one output call at the start and at each accepted
            // point.
            EXPECT_EQ(problem.evaluations, 2 + 11 * bound.steps + bound.accepted);
            EXPECT_EQ(problem.outputs, 1 + bound.accepted);
            // The core keeps its own count; it has to agree with the calls that really arrived.
            EXPECT_EQ(bound.evaluations, problem.evaluations);
        }
    }
}

TEST_F(RungeKutta8CoreTest, StepsFallAsTheToleranceLoosens) {
    Problem tight{[](double, const double* y, double* f) {
        f[0] = y[1];
        f[1] = -y[0];
    }};
    // Copied before either run, so both counters start at 0 and each core then counts into its own
    // Problem.
    Problem loose = tight;
    RungeKutta8Core a(&context, &Problem::Rates, &tight), b(&context, &Problem::Rates, &loose);
    // The runs share the context but follow one another, and Run sets the finish time anew each
    // time. 20 time units are a little over three periods, enough steps for the two tolerances to
    // separate clearly.
    ASSERT_EQ(Run(a, {1.0, 0.0}, 20.0, 1e-12), 1);
    ASSERT_EQ(Run(b, {1.0, 0.0}, 20.0, 1e-5), 1);
    EXPECT_LT(b.accepted, a.accepted);
    EXPECT_LT(loose.evaluations, tight.evaluations);
}

TEST_F(RungeKutta8CoreTest, SettingsChecks) {
    struct Case {
        const char* name;
        // Applied between construction and StartCore, since it is StartCore that judges the
        // settings.
        std::function<void(RungeKutta8Core&)> set;
        const wchar_t* error; // null: accepted
    };
    // The messages are compared whole, with their number format (1e-40, but 1 for 1.0) and the
    // closing \r\n, so a change to the wording or formatting in the core fails here.
    const Case cases[] = {
        {"uround too small", [](RungeKutta8Core& c) { c.uround = 1e-40; },
         L"Dopri8(5,3) reports : Which machine do you have ? Your uround was : 1e-40\r\n"},
        {"uround 1", [](RungeKutta8Core& c) { c.uround = 1.0; },
         L"Dopri8(5,3) reports : Which machine do you have ? Your uround was : 1\r\n"},
        {"safety factor 1", [](RungeKutta8Core& c) { c.safe = 1.0; },
         L"Dopri8(5,3) reports : Curious input for safety factor, safe = 1\r\n"},
        {"beta above 0.2", [](RungeKutta8Core& c) { c.beta = 0.3; },
         L"Dopri8(5,3) reports : Curious input for beta : beta = 0.3\r\n"},
        {"negative nmax", [](RungeKutta8Core& c) { c.nmax = -1; }, L"Dopri8(5,3) reports : Wrong input, nmax = -1\r\n"},
        {"iout 3", [](RungeKutta8Core& c) { c.iout = 3; }, L"Dopri8(5,3) reports : Wrong input, iout = 3\r\n"},
        {"zeros take defaults",
         [](RungeKutta8Core& c) {
             // Zero stands for "not set" in these fields, so StartCore must replace it with a
             // default before its range checks; a uround of 0 would otherwise be refused like
             // 1e-40.
             c.uround = 0;
             c.safe = 0;
             c.fac1 = 0;
             c.fac2 = 0;
             c.nmax = 0;
             c.nstiff = 0;
         },
         nullptr},
        {"negative beta becomes 0", [](RungeKutta8Core& c) { c.beta = -1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The context is shared by the cases, so an error left from the previous one would spoil
        // the count of exactly one.
        context.errors.clear();
        Problem problem{[](double, const double* y, double* f) { f[0] = -y[0]; }};
        RungeKutta8Core core(&context, &Problem::Rates, &problem);
        c.set(core);
        context.finishTime = 1.0;
        const double y0 = 1.0;
        const int started = core.StartCore(1, 0.0, &y0, 1e-6, 1e-6, 0, 0.0, 0.0);
        if (c.error) {
            // A refusal is visible in four places: the return value 0, status -1, one message, and
            // no stage arrays left allocated.
            EXPECT_EQ(started, 0);
            EXPECT_EQ(core.status, -1);
            ASSERT_EQ(context.errors.size(), 1u);
            EXPECT_EQ(context.errors[0], c.error);
            EXPECT_FALSE(core.HasStageArrays());
        } else {
            EXPECT_EQ(started, 1);
            EXPECT_TRUE(context.errors.empty());
        }
    }
    // The table shows that zeros and a negative beta are accepted, not what they turn into. This
    // second part reads the fields back after StartCore, which stores the replacement values in
    // the core itself.
    Problem problem{[](double, const double* y, double* f) { f[0] = -y[0]; }};
    RungeKutta8Core core(&context, &Problem::Rates, &problem);
    core.uround = 0;
    core.fac1 = 0;
    core.beta = -1;
    const double y0 = 1.0;
    ASSERT_EQ(core.StartCore(1, 0.0, &y0, 1e-6, 1e-6, 0, 0.0, 0.0), 1);
    EXPECT_EQ(core.uround, 2.3e-16);
    EXPECT_EQ(core.fac1, 0.333) << "a zero Factor1 becomes 0.333";
    EXPECT_EQ(core.beta, 0.0);
}

TEST_F(RungeKutta8CoreTest, NoStatesIsAWarningOnly) {
    // The callback object is null, and Rates would dereference it, so this test also needs
    // StartCore to make no callback when there are no states.
    RungeKutta8Core core(&context, &Problem::Rates, nullptr);
    // The state pointer may be null too, as the count is 0. The start still succeeds with 1, and
    // the text lands among the warnings, not the errors.
    EXPECT_EQ(core.StartCore(0, 0.0, nullptr, 1e-6, 1e-6, 0, 0.0, 0.0), 1);
    ASSERT_EQ(context.warningsSeen.size(), 1u);
    EXPECT_EQ(context.warningsSeen[0], L"Dopri8(5,3) reports : There are no states to integrate with this method.");
}

TEST_F(RungeKutta8CoreTest, StiffVanDerPolIsDetected) {
    const double mu = 1000.0;
    Problem problem{[mu](double, const double* y, double* f) {
        f[0] = y[1];
        // Near y[0] = 2 the derivative of this rate with respect to y[1] is 1000 * (1 - 4) =
        // -3000. The solution itself moves slowly there, so stability and not accuracy limits the
        // step, which is what the stiffness test looks for.
        f[1] = mu * ((1.0 - y[0] * y[0]) * y[1] - y[0]);
    }};
    RungeKutta8Core core(&context, &Problem::Rates, &problem);
    // The stiffness test is opt-in; with it on, the run must end with status -4 instead of
    // creeping on towards 3000.
    core.useStiffness = 1;
    EXPECT_EQ(Run(core, {2.0, 0.0}, 3000.0, 1e-6), -4);
    ASSERT_EQ(context.errors.size(), 1u);
    // rfind with position 0 compares the beginning of the text alone. The x that follows depends
    // on the steps taken and is left out of the comparison.
    EXPECT_EQ(context.errors[0].rfind(L"Dopri8(5,3) reports : The problem seems to become stiff at x = ", 0), 0u);
    EXPECT_FALSE(core.HasStageArrays());

    // A negative count between tests switches the test off.
    context.errors.clear();
    Problem again = problem;
    RungeKutta8Core off(&context, &Problem::Rates, &again);
    off.useStiffness = 1;
    off.nstiff = -1;
    // With the stiffness test off something else has to end the run. The limit of 2000 steps runs
    // out long before x = 3000, and the status is then -2, not -4.
    off.useNmax = 1;
    off.nmax = 2000;
    EXPECT_EQ(Run(off, {2.0, 0.0}, 3000.0, 1e-6), -2);
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0].rfind(L"Exit of Dopri8(5,3) at x = ", 0), 0u);
}

TEST_F(RungeKutta8CoreTest, StepTooSmallEndsTheRun) {
    Problem problem{[](double, const double* y, double* f) { f[0] = -y[0]; }};
    RungeKutta8Core core(&context, &Problem::Rates, &problem);
    // Neighbouring doubles at 1e16 are 2 apart, so the finish time 1e16 + 4 is still distinct from
    // the start.
    context.finishTime = 1e16 + 4.0;
    const double y0 = 1.0;
    // The last argument asks for a step of 1e-3. Added to 1e16 it is rounded away and x would not
    // move, so the first CoreStep has to give up with status -3.
    ASSERT_EQ(core.StartCore(1, 1e16, &y0, 1e-6, 1e-6, 0, 0.0, 1e-3), 1);
    EXPECT_EQ(core.CoreStep(), 0);
    EXPECT_EQ(core.status, -3);
    ASSERT_EQ(context.errors.size(), 1u);
    // The step limit and the too small step share this opening text, so the status is what tells
    // them apart.
    EXPECT_EQ(context.errors[0].rfind(L"Exit of Dopri8(5,3) at x = ", 0), 0u);
}

TEST_F(RungeKutta8CoreTest, StopRequestEndsTheStep) {
    // The request is raised from inside a rate evaluation, in the middle of the core's work, at
    // the first t beyond 0.5. The lambda reaches the fixture's context through this.
    Problem problem{[this](double t, const double* y, double* f) {
        f[0] = -y[0];
        if (t > 0.5) context.finishRequest = 1;
    }};
    RungeKutta8Core core(&context, &Problem::Rates, &problem);
    const int status = Run(core, {1.0}, 10.0, 1e-8);
    // Run returns the status after CoreStep gave 0. A requested stop leaves it at 0, apart from
    // both the finished run (1) and the failures (negative).
    EXPECT_EQ(status, 0) << "stopped without an error status";
    EXPECT_TRUE(context.errors.empty());
    EXPECT_LT(core.x, 10.0);
}

} // namespace

namespace {

// The Arenstorf orbit of the restricted three-body problem: periodic with
// the period below, so one period brings the state back to its start.
void Arenstorf(double, const double* y, double* f) {
    // In the rotating frame the two large bodies rest on the x axis at -mu and at mu1 = 1 - mu.
    // The state is position in y[0], y[1] and velocity in y[2], y[3].
    const double mu = 0.012277471, mu1 = 1.0 - mu;
    // d1 and d2 are cubed distances to those bodies: the squared distance to the power 1.5.
    const double d1 = std::pow((y[0] + mu) * (y[0] + mu) + y[1] * y[1], 1.5);
    const double d2 = std::pow((y[0] - mu1) * (y[0] - mu1) + y[1] * y[1], 1.5);
    f[0] = y[2];
    f[1] = y[3];
    // y[0] and 2 * y[3] are the centrifugal and Coriolis terms of the rotating frame; the other
    // two are the pulls of the bodies.
    f[2] = y[0] + 2.0 * y[3] - mu1 * (y[0] + mu) / d1 - mu * (y[0] - mu1) / d2;
    f[3] = y[1] - 2.0 * y[2] - mu1 * y[1] / d1 - mu * y[1] / d2;
}

} // namespace

TEST_F(RungeKutta8CoreTest, ArenstorfOrbitReturnsToItsStartAfterOnePeriod) {
    const double period = 17.0652165601579625588917206249;
    // The start is 0.994 - 0.987722529 = 0.006277471 away from the smaller body. The forces there
    // are strong, so small errors grow a great deal over the orbit.
    const std::vector<double> start = {0.994, 0.0, 0.0, -2.00158510637908252240537862224};
    int previousEvaluations = 0;
    // Here the tolerances go from loose to tight, so the evaluations have to rise from pass to
    // pass; the initial 0 lets the first pass succeed.
    for (double tolerance : {1e-7, 1e-10, 1e-12}) {
        SCOPED_TRACE(tolerance);
        Problem problem{&Arenstorf};
        RungeKutta8Core core(&context, &Problem::Rates, &problem);
        ASSERT_EQ(Run(core, start, period, tolerance), 1);
        // The factor 1e5 allows for that growth: 1e-2 at tolerance 1e-7 and 1e-7 at tolerance
        // 1e-12.
        for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(core.y[i], start[i], 1e5 * tolerance) << i;
        EXPECT_GT(problem.evaluations, previousEvaluations) << "tighter tolerances cost more evaluations";
        previousEvaluations = problem.evaluations;
    }
}

TEST_F(RungeKutta8CoreTest, SetBackReproducesTheSameNextStep) {
    Problem problem{&Arenstorf};
    RungeKutta8Core core(&context, &Problem::Rates, &problem);
    context.finishTime = 17.0;
    const std::vector<double> start = {0.994, 0.0, 0.0, -2.00158510637908252240537862224};
    ASSERT_EQ(core.StartCore(4, 0.0, start.data(), 1e-9, 1e-9, 0, 0.0, 0.0), 1);
    // A few steps first, so that the remembered state lies inside a run, with step size control
    // already under way.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(core.CoreStep(), 1);
    core.RememberState();
    ASSERT_EQ(core.CoreStep(), 1);
    const double x = core.x, h = core.h;
    // A copy, because the core goes on changing its own y in the steps that follow.
    const std::vector<double> y = core.y;
    ASSERT_EQ(core.CoreStep(), 1); // moves on, then back
    core.SetBackRememberedState();
    ASSERT_EQ(core.CoreStep(), 1);
    // The comparisons are exact. Restoring x and y would not be enough: whatever feeds the next
    // step and its size, h included, has to come back as it was for the same arithmetic to repeat.
    EXPECT_EQ(core.x, x);
    EXPECT_EQ(core.h, h);
    EXPECT_EQ(core.y, y);
}

namespace {

// The stored reference values (data/rk8_reference.py): per problem, rows of
// time and solution.
using ReferenceRows = std::vector<std::vector<double>>;

std::map<std::string, ReferenceRows> LoadReferences() {
    return testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "rk8_reference.txt"));
}

// The mild form with factor 1 in place of the 1000 used for the stiffness test, so an explicit
// method handles it well.
void VanDerPol(double, const double* y, double* f) {
    f[0] = y[1];
    f[1] = (1.0 - y[0] * y[0]) * y[1] - y[0];
}

// Seven bodies in the plane with masses 1 .. 7; states x1..x7, y1..y7 and
// their velocities.
void Pleiades(double, const double* z, double* f) {
    // The 28 states lie in blocks of seven: z[0..6] x, z[7..13] y, z[14..20] x velocity, z[21..27]
    // y velocity.
    const double* x = z;
    const double* y = z + 7;
    // Positions and velocities are stored in the same order, so one loop covers x and y together.
    for (int i = 0; i < 14; ++i) f[i] = z[14 + i];
    for (int i = 0; i < 7; ++i) {
        double ax = 0.0, ay = 0.0;
        for (int j = 0; j < 7; ++j) {
            // A body does not pull itself; its distance of 0 would give 0 / 0 and turn the whole
            // sum into NaN.
            if (j == i) continue;
            const double dx = x[j] - x[i], dy = y[j] - y[i];
            const double r2 = dx * dx + dy * dy;
            const double r3 = r2 * std::sqrt(r2);
            // j counts from 0, so the mass is j + 1. Dividing dx by the cubed distance gives the
            // direction times 1 / r2. The mass of body i cancels out and does not appear.
            ax += (j + 1) * dx / r3;
            ay += (j + 1) * dy / r3;
        }
        f[14 + i] = ax;
        f[21 + i] = ay;
    }
}

} // namespace

// Each problem runs from 0 to each reference time at loosening tolerances:
// the error stays within a bound proportional to the tolerance, and steps
// and evaluations fall as the tolerance loosens.
TEST_F(RungeKutta8CoreTest, PublishedProblemsMatchTheirReferences) {
    const std::map<std::string, ReferenceRows> references = LoadReferences();
    struct Case {
        const char* name;
        void (*f)(double, const double*, double*);
        std::vector<double> start;
        double amplification; // error bound / tolerance
    };
    const Case cases[] = {
        {"arenstorf", &Arenstorf, {0.994, 0.0, 0.0, -2.00158510637908252240537862224}, 1e4},
        {"vanderpol", &VanDerPol, {2.0, 0.0}, 100.0},
        {"pleiades",
         &Pleiades,
         {3, 3, -1, -3, 2, -2, 2, 3, -3, 2, 0, 0, -4, 4, 0, 0, 0, 0, 0, 1.75, -1.5, 0, 0, 0, -1.25, 1, 0, 0},
         2e3}, // close encounters amplify the local errors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked before at(), which would throw on a missing name; this way the failure says what
        // is absent.
        ASSERT_EQ(references.count(c.name), 1u) << "missing from rk8_reference.txt";
        for (const std::vector<double>& row : references.at(c.name)) {
            // A row holds the time and then one value per state, so 29 numbers for pleiades. The
            // check keeps row[i + 1] below inside the row.
            ASSERT_EQ(row.size(), c.start.size() + 1);
            const double finish = row[0];
            SCOPED_TRACE(finish);
            // Zero marks the first, tightest pass, which has nothing to be compared with.
            int previousSteps = 0, previousEvaluations = 0;
            for (double tolerance : {1e-12, 1e-9, 1e-6}) {
                SCOPED_TRACE(tolerance);
                Problem problem{c.f};
                RungeKutta8Core core(&context, &Problem::Rates, &problem);
                ASSERT_EQ(Run(core, c.start, finish, tolerance), 1);
                // Equality, not closeness: the last step has to land on the finish time itself, or
                // the solution would belong to a slightly different time than the reference.
                EXPECT_EQ(core.x, finish);
                double largest = 0.0;
                for (size_t i = 0; i < c.start.size(); ++i)
                    largest = std::max(largest, std::fabs(core.y[i] - row[i + 1]));
                // For arenstorf the bound is 1e4 * 1e-6 = 1e-2 at the loosest tolerance and 1e-8
                // at the tightest.
                EXPECT_LT(largest, c.amplification * tolerance);
                if (previousSteps > 0) {
                    EXPECT_LT(core.accepted, previousSteps);
                    EXPECT_LT(core.evaluations, previousEvaluations);
                }
                previousSteps = core.accepted;
                previousEvaluations = core.evaluations;
            }
        }
    }
    EXPECT_TRUE(context.errors.empty());
}

// Output mode 2: after each accepted step the dense output follows the
// closed form inside the step, at three more evaluations a step.
TEST_F(RungeKutta8CoreTest, DenseOutputFollowsTheClosedFormInsideEachStep) {
    struct Case {
        const char* name;
        // The number of components with dense output; icont lists their indices, counted from 0,
        // and may stay empty when all components are wanted.
        int nrdens;
        std::vector<int32_t> icont;
    };
    const Case cases[] = {{"every component", 2, {}}, {"the second only", 1, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Problem problem{[](double, const double* y, double* f) {
            f[0] = y[1];
            f[1] = -y[0];
        }};
        RungeKutta8Core core(&context, &Problem::Rates, &problem);
        core.iout = 2;
        core.nrdens = c.nrdens;
        core.icont = c.icont;
        core.licont = int32_t(c.icont.size());
        context.finishTime = 10.0;
        const double y0[2] = {1.0, 0.0};
        ASSERT_EQ(core.StartCore(2, 0.0, y0, 1e-10, 1e-10, 0, 0.0, 0.0), 1);
        // Before the first step there is no interval to interpolate in, and the answer is NaN, not
        // the start value.
        EXPECT_TRUE(std::isnan(core.DenseOutput(1, 0.0))) << "no step yet";
        double largest = 0.0, x0 = 0.0;
        int checked = 0;
        // Dense output covers the step just taken, so it is examined after each CoreStep, before
        // the next one replaces it.
        while (core.CoreStep() == 1) {
            const double x1 = core.x; // the step just taken ran from x0 to x1
            // Both ends are included: 0 must reproduce the previous accepted point and 1 the new
            // one.
            for (double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const double t = x0 + s * (x1 - x0);
                // y = (cos t, -sin t).
                largest = std::max(largest, std::fabs(core.DenseOutput(1, t) + std::sin(t)));
                if (c.nrdens == 2) largest = std::max(largest, std::fabs(core.DenseOutput(0, t) - std::cos(t)));
                ++checked;
            }
            if (c.nrdens == 1) {
                // A component that was not listed answers NaN, even at x1 where the core's y holds
                // its value.
                EXPECT_TRUE(std::isnan(core.DenseOutput(0, x1)));
            }
            x0 = x1;
            // The last step also returns 1. Without this check the loop would call CoreStep again
            // on a finished run.
            if (core.status == 1) break;
        }
        ASSERT_EQ(core.status, 1);
        // Five checks are made per step, so more than 20 means at least five steps were examined
        // and the small error is not the result of an empty loop.
        EXPECT_GT(checked, 20);
        EXPECT_LT(largest, 1e-8);
        // Four for each accepted step: one at the new point and three for the interpolation. 10
        // steps with 8 accepted give 2 + 110 + 32 = 144.
        EXPECT_EQ(problem.evaluations, 2 + 11 * core.steps + 4 * core.accepted);
        EXPECT_EQ(core.evaluations, problem.evaluations);
    }
    EXPECT_TRUE(context.errors.empty());
    EXPECT_TRUE(context.warningsSeen.empty());
}

TEST_F(RungeKutta8CoreTest, DenseOutputSettingsChecks) {
    struct Case {
        const char* name;
        int iout, nrdens, licont;
        std::vector<int32_t> icont;
        const wchar_t* error;   // null: started
        const wchar_t* warning; // null: none
    };
    // The core must hold nrdens, licont and the real list against each other. In the third case
    // licont claims 2 entries while the list has 1, so trusting licont would read past its end.
    // With three states the valid indices are 0 to 2, so 3 is the first one refused.
    const Case cases[] = {
        {"more components than states", 2, 4, 0, {}, L"Dopri8(5,3) reports : Curious input, nrdens = 4\r\n", nullptr},
        {"a list that is too short", 2, 2, 1, {0}, L"Dopri8(5,3) reports : Insufficient storage for icont, min. licont = 2\r\n",
         nullptr},
        {"a length beyond the list", 2, 2, 2, {0}, L"Dopri8(5,3) reports : Insufficient storage for icont, min. licont = 2\r\n",
         nullptr},
        {"an index outside the states", 2, 1, 1, {3}, L"Dopri8(5,3) reports : Curious input, icont[0] = 3\r\n", nullptr},
        {"a negative index", 2, 1, 1, {-1}, L"Dopri8(5,3) reports : Curious input, icont[0] = -1\r\n", nullptr},
        {"a list for every component", 2, 3, 3, {0, 1, 2}, nullptr,
         L"Dopri8(5,3) reports : when nrdens = n there is no need allocating memory for icont\r\n"},
        {"dense output without mode 2", 1, 1, 1, {2}, nullptr, L"Dopri8(5,3) reports : put iout = 2 for dense output\r\n"},
        {"a subset in mode 2", 2, 2, 2, {2, 0}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.errors.clear();
        context.warningsSeen.clear();
        Problem problem{[](double, const double* y, double* f) {
            // Three independent decays; from the start values 1, 2, 3 the solution is (i + 1) *
            // exp(-t).
            for (int i = 0; i < 3; ++i) f[i] = -y[i];
        }};
        RungeKutta8Core core(&context, &Problem::Rates, &problem);
        core.iout = c.iout;
        core.nrdens = c.nrdens;
        core.licont = c.licont;
        core.icont = c.icont;
        context.finishTime = 1.0;
        const double y0[3] = {1.0, 2.0, 3.0};
        const int started = core.StartCore(3, 0.0, y0, 1e-8, 1e-8, 0, 0.0, 0.0);
        if (c.error) {
            EXPECT_EQ(started, 0);
            EXPECT_EQ(core.status, -1);
            ASSERT_EQ(context.errors.size(), 1u);
            EXPECT_EQ(context.errors[0], c.error);
            EXPECT_FALSE(core.HasStageArrays());
            // A refused core has no stage arrays, so the stepping checks below do not apply.
            continue;
        }
        ASSERT_EQ(started, 1);
        EXPECT_TRUE(context.errors.empty());
        // ASSERT and not EXPECT, because the text is read from element 0 next.
        ASSERT_EQ(context.warningsSeen.size(), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_EQ(context.warningsSeen[0], c.warning);
        }
        ASSERT_EQ(core.CoreStep(), 1);
        if (c.iout == 2) {
            // The listed components interpolate; the others have none.
            const double t = core.x / 2.0;
            // t is the middle of the first step, which began at 0. The subset case lists {2, 0},
            // so these two checks also show that DenseOutput is asked by component index and not
            // by position in the list.
            EXPECT_NEAR(core.DenseOutput(2, t), 3.0 * std::exp(-t), 1e-8);
            EXPECT_NEAR(core.DenseOutput(0, t), std::exp(-t), 1e-8);
            if (c.nrdens < 3) {
                EXPECT_TRUE(std::isnan(core.DenseOutput(1, t)));
            } else {
                EXPECT_NEAR(core.DenseOutput(1, t), 2.0 * std::exp(-t), 1e-8);
            }
        } else {
            // In mode 1 component 2 has no dense output although it was listed: the list earns a
            // warning and nothing is kept for it.
            EXPECT_TRUE(std::isnan(core.DenseOutput(2, core.x)));
        }
    }
}
