// The eight search methods on published test problems, the cost of the
// shared numerics in evaluations, the stop request from another thread, and
// the edge cases of bracketing and the parabolic step.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/OptimizationMethods.h"
#include "testing/TestData.h"

namespace {

using Function = std::function<double(const double*)>;

// Evaluates a function and counts the evaluations; optionally asks the
// method to stop once a number of evaluations is reached.
class CountingCallback : public COptimizationCallBackObject {
public:
    explicit CountingCallback(Function f) : f(std::move(f)) {}
    int Evaluate(double* value, MyMatrix& x, int n) override {
        // As the multiple run does, a point outside the bounds is moved into
        // them.
        for (int i = 0; i < n; ++i)
            x.values[i] = std::clamp(x.values[i], -bound, bound);
        *value = f(x.values);
        const int count = ++evaluations;
        if (stopAfter > 0 && count >= stopAfter && method) method->RequestStop();
        return 1;
    }
    Function f;
    std::atomic<int> evaluations{0};
    int stopAfter = 0;
    COptimizationMethod* method = nullptr;
    double bound = 1e300;
};

MyMatrix Vector(const std::vector<double>& values) {
    MyMatrix m(static_cast<int>(values.size()), 1);
    for (size_t i = 0; i < values.size(); ++i)
        m.values[i] = values[i];
    return m;
}

const Function kQuadratic = [](const double* x) {
    return (x[0] - 1) * (x[0] - 1) + 10 * (x[1] + 2) * (x[1] + 2);
};
const Function kRosenbrock = [](const double* x) {
    return 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1 - x[0]) * (1 - x[0]);
};
const Function kPowell = [](const double* x) {
    const double a = x[0] + 10 * x[1], b = x[2] - x[3], c = x[1] - 2 * x[2], d = x[0] - x[3];
    return a * a + 5 * b * b + c * c * c * c + 10 * d * d * d * d;
};

const char* const kNames[] = {"BFGS", "DFP", "Polak-Ribiere", "Newton-Raphson", "continuous descent",
                              "steepest descent", "line climber", "perpendicular search"};

struct Outcome {
    int result;
    std::vector<double> x;
    double f;
    int evaluations;
};

Outcome Search(int index, const Function& f, const std::vector<double>& start, double range, double tolerance,
               int maxIterations = 0, double bound = 1e300) {
    CountingCallback callback(f);
    callback.bound = bound;
    std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(index, &callback));
    const int n = static_cast<int>(start.size());
    MyMatrix x = Vector(start), scale = Vector(std::vector<double>(start.size(), range)), best(n, 1);
    double fBest = -1;
    const int result = method->Optimize(best, &fBest, x, scale, tolerance, 0.1, n, maxIterations);
    return {result, std::vector<double>(best.values, best.values + n), fBest, callback.evaluations};
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

} // namespace

TEST(OptimizationMethods, TheFactoryKnowsEightMethods) {
    CountingCallback callback(kQuadratic);
    for (int index = 0; index < 8; ++index)
        EXPECT_NE(std::unique_ptr<COptimizationMethod>(CreateOptimizationMethod(index, &callback)), nullptr);
    EXPECT_EQ(CreateOptimizationMethod(8, &callback), nullptr);
    EXPECT_EQ(CreateOptimizationMethod(-1, &callback), nullptr);
}

TEST(OptimizationMethods, PublishedProblemsReachTheirMinima) {
    struct Problem {
        const char* name;
        Function f;
        std::vector<double> start, minimum;
        double range, tolerance;
        // Per method: the distance to the minimum that must be reached, and
        // the largest value; a negative distance asks only for a value below
        // the start value.
        double distance[8];
        double value[8];
    };
    const Problem problems[] = {
        {"quadratic", kQuadratic, {-3, 3}, {1, -2}, 10, 1e-3,
         {1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-3}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"Rosenbrock", kRosenbrock, {-1.2, 1}, {1, 1}, 4, 1e-5,
         {1e-4, 1e-4, 5e-3, 1e-4, -1, -1, -1, -1}, {1e-10, 1e-10, 1, 1e-10, 1e9, 1e9, 1e9, 1e9}},
        {"Powell's singular function", kPowell, {3, -1, 0, 1}, {0, 0, 0, 0}, 8, 1e-5,
         {1e-3, 1e-3, -1, 1e-3, -1, -1, -1, -1}, {1e-12, 1e-12, 1e9, 1e-12, 1e9, 1e9, 1e9, 1e9}},
    };
    for (const Problem& p : problems) {
        const double startValue = p.f(p.start.data());
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(std::string(p.name) + ", " + kNames[index]);
            const Outcome o = Search(index, p.f, p.start, p.range, p.tolerance);
            EXPECT_EQ(o.result, 1);
            EXPECT_LT(o.f, startValue);
            EXPECT_DOUBLE_EQ(o.f, p.f(o.x.data())); // the value belongs to the point
            if (p.distance[index] > 0) {
                EXPECT_LT(Distance(o.x, p.minimum), p.distance[index]);
                EXPECT_LT(o.f, p.value[index]);
            }
        }
    }
}

// Newton-Raphson never searches without end and never calls a stationary
// point that is no minimum converged. On Beale's function (minimum 0 at
// (3, 0.5); along y = 1 the value is 14.203 whatever x) it reaches the
// minimum from near it, and answers 0 where it ends on the flat line, runs
// along it up to its iteration limit, or leaves for large x.
TEST(OptimizationMethods, NewtonRaphsonIsBoundedAndHonestOnBeale) {
    const Function beale = [](const double* x) {
        const double a = 1.5 - x[0] + x[0] * x[1], b = 2.25 - x[0] + x[0] * x[1] * x[1],
                     c = 2.625 - x[0] + x[0] * x[1] * x[1] * x[1];
        return a * a + b * b + c * c;
    };
    const struct Case {
        std::vector<double> start;
        int result;
    } cases[] = {
        {{2, 0.2}, 1}, {{1, 1}, 0}, {{0, -1}, 0}, {{0, 1.2}, 0}, {{-2, 2}, 0}, {{4, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start[0]) + ", " + std::to_string(c.start[1]));
        const Outcome o = Search(3, beale, c.start, 4.5, 1e-5);
        EXPECT_EQ(o.result, c.result);
        // At most 1000 iterations of a Hessian (8), a gradient (4), a
        // bracketing and a parabolic step.
        EXPECT_LE(o.evaluations, 1000 * 16);
        if (o.result == 1) EXPECT_LT(Distance(o.x, {3, 0.5}), 1e-3);
        else EXPECT_GT(o.f, 0.1);
    }
}

TEST(OptimizationMethods, SharedNumericsCostWhatTheyState) {
    CountingCallback callback(kPowell);
    CSteepestDescent method(&callback);
    const int n = 4;
    MyMatrix x = Vector({3, -1, 0, 1}), scale = Vector({1, 2, 3, 4}), g(n, 1), hessian(n, n);
    method.Gradient(g, x, 0, scale, 1e-4, n);
    EXPECT_EQ(callback.evaluations, 2 * n);
    // The gradient is the plain derivative: d/dx0 at (3, -1, 0, 1) is
    // 2 (x0 + 10 x1) + 40 (x0 - x3)^3 = -14 + 320.
    EXPECT_NEAR(g.values[0], 306, 1e-3);
    callback.evaluations = 0;
    method.Hessian(hessian, x, g, 0, scale, 1e-4, n);
    EXPECT_EQ(callback.evaluations, 2 * n * n);
    // The start point is left as it was.
    EXPECT_EQ(x.values[0], 3);
    EXPECT_EQ(x.values[3], 1);
}

TEST(OptimizationMethods, BracketingAndTheParabolicStepAtTheirEdges) {
    CountingCallback callback([](const double* x) { return (x[0] - 5) * (x[0] - 5); });
    CSteepestDescent method(&callback);
    MyMatrix x0 = Vector({0}), up = Vector({1}), down = Vector({-1});
    MyMatrix pA(1, 1), pB(1, 1), pC(1, 1), xNew(1, 1);
    double tA, tB, tC, fA, fB, fC, fNew;

    // Toward the minimum: doubling steps (the initial step clamped to the
    // largest) until the value rises; B is the lowest.
    method.BracketMinimum(tA, tB, tC, pA, pB, pC, fA, fB, fC, x0, up, 25, 0.01, 100, 2, 1);
    EXPECT_EQ(tA, 2);
    EXPECT_EQ(tB, 4);
    EXPECT_EQ(tC, 6);
    EXPECT_EQ(fB, 1);
    // The parabola through three points of a parabola finds its vertex.
    callback.evaluations = 0;
    method.ParabolicStep(xNew, fNew, tA, tB, tC, pA, pB, pC, fA, fB, fC, up, 1);
    EXPECT_NEAR(xNew.values[0], 5, 1e-12);
    EXPECT_NEAR(fNew, 0, 1e-12);
    EXPECT_EQ(callback.evaluations, 1);

    // Away from it: the first step and the retry at the smallest step both
    // rise, and all three points collapse onto x0 (an initial step below the
    // smallest is clamped up to it, so there is no retry).
    callback.evaluations = 0;
    method.BracketMinimum(tA, tB, tC, pA, pB, pC, fA, fB, fC, x0, down, 25, 0.01, 1, 2, 1);
    EXPECT_EQ(callback.evaluations, 2);
    EXPECT_EQ(tA, 0);
    EXPECT_EQ(tB, 0);
    EXPECT_EQ(tC, 0);
    EXPECT_EQ(pC.values[0], 0);
    EXPECT_EQ(fC, 25);
    callback.evaluations = 0;
    method.BracketMinimum(tA, tB, tC, pA, pB, pC, fA, fB, fC, x0, down, 25, 0.01, 0.001, 2, 1);
    EXPECT_EQ(callback.evaluations, 1);
    EXPECT_EQ(tC, 0);
    // Collapsed points give no parabola: B without an evaluation.
    callback.evaluations = 0;
    method.ParabolicStep(xNew, fNew, tA, tB, tC, pA, pB, pC, fA, fB, fC, down, 1);
    EXPECT_EQ(callback.evaluations, 0);
    EXPECT_EQ(xNew.values[0], 0);
    EXPECT_EQ(fNew, 25);
    // Three points on a straight line (a = 0): B as well.
    method.ParabolicStep(xNew, fNew, 0, 1, 2, x0, up, up, 3, 2, 1, up, 1);
    EXPECT_EQ(callback.evaluations, 0);
    EXPECT_EQ(fNew, 2);
    EXPECT_EQ(xNew.values[0], 1);
}

TEST(OptimizationMethods, FlatValuesAndRefusedSettings) {
    const Function flat = [](const double*) { return 7.0; };
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(kNames[index]);
        // A value that does not depend on the parameters: at once at the
        // start point, except Newton-Raphson, whose Hessian is then singular,
        // and the line climber, which takes an equal value on the negative
        // side as progress and walks to the bounds.
        const Outcome o = Search(index, flat, {2, 3}, 1, 1e-3, 0, 10);
        EXPECT_EQ(o.result, index == 3 ? 0 : 1);
        if (o.result) {
            EXPECT_EQ(o.x, index == 6 ? (std::vector<double>{-10, -10}) : (std::vector<double>{2, 3}));
            EXPECT_EQ(o.f, 7);
        }
        // A tolerance of 0 or less is refused before any evaluation.
        EXPECT_EQ(Search(index, kQuadratic, {0, 0}, 1, 0).evaluations, 0);
        EXPECT_EQ(Search(index, kQuadratic, {0, 0}, 1, -1).result, 0);
        // So is one that is no number (an experiment may hold one), with
        // which the coordinate searches stepped by no number without end.
        CountingCallback capped(kQuadratic);
        std::unique_ptr<COptimizationMethod> refused(CreateOptimizationMethod(index, &capped));
        capped.method = refused.get();
        capped.stopAfter = 1000;
        MyMatrix x = Vector({0, 0}), scale = Vector({1, 1}), best(2, 1);
        double value = 0;
        EXPECT_EQ(refused->Optimize(best, &value, x, scale, std::nan(""), 0.1, 2, 0), 0);
        EXPECT_EQ(capped.evaluations, 0);
        // No parameters: the start point after its one evaluation.
        const Outcome none = Search(index, flat, {}, 1, 1e-3);
        EXPECT_EQ(none.result, 1);
        EXPECT_EQ(none.evaluations, 1);
        EXPECT_EQ(none.f, 7);
        // An iteration limit ends the search with 0.
        EXPECT_EQ(Search(index, kRosenbrock, {-1.2, 1}, 4, 1e-5, 2).result, 0);
    }
}

// A value that is not a number (a run whose criterion is NaN, say) never
// keeps a search going without end, nor ends one with result 1 on such a
// value. At the start there is nothing to descend from: result 0 after that
// one evaluation. Beyond a wall of such values the search stays on the
// finite side and ends there, at a point whose value it reports.
TEST(OptimizationMethods, ValuesThatAreNotNumbersEndTheSearch) {
    const double nan = std::nan("");
    const struct Start {
        const char* name;
        Function f;
    } starts[] = {
        {"no number anywhere", [&](const double*) { return nan; }},
        {"no number at the start", [&](const double* x) { return x[0] > 1.9 ? nan : x[0] * x[0] + x[1] * x[1]; }},
        {"infinite at the start", [](const double* x) { return x[0] > 1.9 ? HUGE_VAL : x[0] * x[0] + x[1] * x[1]; }},
    };
    const Function wall = [&](const double* x) {
        return x[0] + x[1] >= 3 ? nan : (x[0] - 5) * (x[0] - 5) + (x[1] - 4) * (x[1] - 4);
    };
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(kNames[index]);
        for (const Start& start : starts) {
            SCOPED_TRACE(start.name);
            const Outcome o = Search(index, start.f, {2, 1}, 4, 1e-4);
            EXPECT_EQ(o.result, 0);
            EXPECT_EQ(o.evaluations, 1);
            EXPECT_EQ(o.x, (std::vector<double>{2, 1}));
        }
        CountingCallback callback(wall);
        std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(index, &callback));
        callback.method = method.get();
        callback.stopAfter = 100000;  // a search without end would stop here
        MyMatrix x = Vector({0, 0}), scale = Vector({10, 10}), best(2, 1);
        double f = -1;
        method->Optimize(best, &f, x, scale, 1e-4, 0.1, 2, 0);
        EXPECT_LT(callback.evaluations, 1000);
        EXPECT_TRUE(std::isfinite(f));
        EXPECT_EQ(f, wall(best.values));
        EXPECT_LT(f, wall(Vector({0, 0}).values));
        EXPECT_LT(best.values[0] + best.values[1], 3);
    }
    // A parabola through a value that is not a number has no vertex: the
    // bracket's lowest point, without an evaluation.
    CountingCallback callback(kQuadratic);
    CSteepestDescent method(&callback);
    MyMatrix pA = Vector({0}), pB = Vector({1}), pC = Vector({2}), direction = Vector({1}), xNew(1, 1);
    double fNew = 0;
    method.ParabolicStep(xNew, fNew, 0, 1, 2, pA, pB, pC, 3, 1, nan, direction, 1);
    EXPECT_EQ(callback.evaluations, 0);
    EXPECT_EQ(fNew, 1);
    EXPECT_EQ(xNew.values[0], 1);
}

TEST(OptimizationMethods, AStopRequestEndsEveryMethodAfterTheEvaluationInProgress) {
    for (int index = 0; index < 8; ++index) {
        for (int k : {1, 2, 5, 17, 60}) {
            SCOPED_TRACE(std::string(kNames[index]) + " after " + std::to_string(k));
            CountingCallback callback(kRosenbrock);
            std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(index, &callback));
            callback.method = method.get();
            callback.stopAfter = k;
            MyMatrix x = Vector({-1.2, 1}), scale = Vector({4, 4}), best(2, 1);
            double f;
            EXPECT_EQ(method->Optimize(best, &f, x, scale, 1e-5, 0.1, 2, 0), 0);
            // The line climber's two side trials are not followed by a stop
            // test; every other evaluation is.
            EXPECT_LE(callback.evaluations, k + (index == 6 ? 2 : 0));
        }
    }
}

TEST(OptimizationMethods, AStopFromAnotherThreadIsSeen) {
    std::atomic<bool> started{false};
    CountingCallback callback([&](const double* x) {
        started = true;
        std::this_thread::yield();
        return kRosenbrock(x);
    });
    CPerpendicularSearch method(&callback);
    MyMatrix x = Vector({-1.2, 1}), scale = Vector({4, 4}), best(2, 1);
    double f;
    int result = -1;
    std::thread search([&] { result = method.Optimize(best, &f, x, scale, 1e-12, 0.1, 2, 0); });
    while (!started)
        std::this_thread::yield();
    method.RequestStop();
    search.join();
    EXPECT_EQ(result, 0);
}

TEST(OptimizationMethods, AnOvershootingParabolaEndsAtTheBestEvaluatedPoint) {
    // Values scripted in the order of the evaluations: the start point, the
    // method's first moves, a bracket whose middle point is the lowest, then
    // a parabolic step that lands far above the current value.
    struct Case {
        int index;
        std::vector<double> values;
    };
    const Case cases[] = {
        {5, {10, 11, 9, 8, 7, 7.5, 20}}, // start, gradient (minus, plus), bracket, parabola
        {6, {10, 9, 8, 7, 7.5, 20}},     // start, positive trial, bracket, parabola
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kNames[c.index]);
        int evaluation = 0;
        std::vector<double> points;
        CountingCallback callback([&](const double* x) {
            points.push_back(x[0]);
            const size_t i = static_cast<size_t>(evaluation++);
            return i < c.values.size() ? c.values[i] : 100.0;
        });
        std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(c.index, &callback));
        MyMatrix x = Vector({0}), scale = Vector({1}), best(1, 1);
        double f;
        ASSERT_EQ(method->Optimize(best, &f, x, scale, 1e-3, 0.1, 1, 0), 1);
        ASSERT_EQ(evaluation, static_cast<int>(c.values.size()));
        // The end is the bracket's lowest point (value 7), evaluated as the
        // second-to-last bracket point, not the current point (10 or 9).
        EXPECT_EQ(f, 7);
        EXPECT_EQ(best.values[0], points[points.size() - 3]);
    }
}

// BFGS evaluates the points, in the order and with the values, of an
// independent transcription of its search (tests/data/bfgs_transcription.py)
// on Rosenbrock's valley: 308 evaluations to the minimum. The finite
// differences magnify rounding a millionfold, so the transcription inverts
// as the library does; with another inversion the sequences part at 1e-9
// after some 70 evaluations and still reach the minimum.
TEST(OptimizationMethods, BfgsEvaluatesTheSequenceOfItsTranscription) {
    const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "bfgs_rosenbrock.txt"));
    ASSERT_EQ(rows.count("evaluation"), 1u);
    ASSERT_EQ(rows.count("result"), 1u);
    const auto& expected = rows.at("evaluation");
    const auto& end = rows.at("result").front();
    ASSERT_EQ(end.size(), 4u);
    std::vector<std::array<double, 3>> seen;
    CountingCallback callback([&](const double* x) {
        const double f = kRosenbrock(x);
        seen.push_back({x[0], x[1], f});
        return f;
    });
    std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(0, &callback));
    MyMatrix x = Vector({-1.2, 1}), scale = Vector({4, 4}), best(2, 1);
    double f = 0;
    EXPECT_EQ(method->Optimize(best, &f, x, scale, 1e-5, 0.1, 2, 0), static_cast<int>(end[0]));
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(expected[i].size(), 3u);
        for (int j = 0; j < 3; ++j)
            ASSERT_NEAR(seen[i][j], expected[i][j], 1e-9 * std::max(1.0, std::fabs(expected[i][j])))
                << "evaluation " << i << ", component " << j;
    }
    EXPECT_NEAR(best.values[0], end[1], 1e-9);
    EXPECT_NEAR(best.values[1], end[2], 1e-9);
    EXPECT_NEAR(f, end[3], 1e-12);
}

// Every trial the perpendicular search accepts moves the point by at least
// the smallest step h, so a sweep that accepted one never ends the search,
// though the displacement recomputed from the points can round just below h
// (from 0.0002 by 0.002 h up, from 2 by 10 h down). The search then goes on
// toward the minimum instead of answering "converged" one step from the
// start.
TEST(OptimizationMethods, APerpendicularSweepThatMovedThePointNeverEndsTheSearch) {
    const struct Case {
        const char* name;
        Function f;
        std::vector<double> start, minimum;
        double range;
    } cases[] = {
        {"up from 0.0002", [](const double* x) { return (x[0] - 1.5e-3) * (x[0] - 1.5e-3); }, {2e-4}, {1.5e-3}, 2e-3},
        {"down from 2", [](const double* x) { return (x[0] - 0.3) * (x[0] - 0.3); }, {2}, {0.3}, 10},
        {"down on both axes",
         [](const double* x) { return (x[0] - 0.3) * (x[0] - 0.3) + (x[1] + 0.2) * (x[1] + 0.2); },
         {2, 1},
         {0.3, -0.2},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Search(7, c.f, c.start, c.range, 1e-4);
        EXPECT_EQ(o.result, 1);
        EXPECT_DOUBLE_EQ(o.f, c.f(o.x.data()));
        // Far nearer the minimum than the start (one sweep of the smallest
        // step moves by 1e-5 of the range).
        EXPECT_LT(Distance(o.x, c.minimum), 0.1 * Distance(c.start, c.minimum));
    }
}

// Newton-Raphson's Hessian is that of the scaled coordinates its gradient
// and direction are in, so its steps are Newton steps whatever the ranges:
// on a convex quadratic (minimum 0 at (1, -2)) it converges to the minimum
// when the two parameters' ranges differ as much as when they are equal.
TEST(OptimizationMethods, NewtonRaphsonStepsAreNewtonStepsWhateverTheRanges) {
    for (double c : {0.0, 3.0, 6.0}) {
        for (double range : {10.0, 100.0, 1000.0}) {
            SCOPED_TRACE("coupling " + std::to_string(c) + ", second range " + std::to_string(range));
            const Function f = [c](const double* x) {
                const double a = x[0] - 1, b = x[1] + 2;
                return a * a + 10 * b * b + c * a * b;
            };
            CountingCallback callback(f);
            CNewtonRaphson method(&callback);
            MyMatrix x = Vector({-3, 3}), scale = Vector({10, range}), best(2, 1);
            double value = -1;
            EXPECT_EQ(method.Optimize(best, &value, x, scale, 1e-5, 0.1, 2, 0), 1);
            EXPECT_LT(Distance({best.values[0], best.values[1]}, {1, -2}), 1e-6);
            EXPECT_DOUBLE_EQ(value, f(best.values));
        }
    }
}

// Whatever its end rule stops on (a parabola's vertex above the bracket's
// lowest point, a rejected trial, a difference point below the current one),
// a search reports the lowest value it evaluated, at the point it evaluated
// it at, inside the bounds. On non-smooth valleys the end points were up to
// a fifth higher than a point met on the way (BFGS on the 2-D valley: 0.161
// reported, 0.137 met).
TEST(OptimizationMethods, TheReportedPointIsTheLowestTheSearchMet) {
    const struct Problem {
        const char* name;
        Function f;
        std::vector<double> start;
        double tolerance;
    } problems[] = {
        {"Rosenbrock", kRosenbrock, {-1.2, 1}, 1e-4},
        {"square-root valley", [](const double* x) { return std::sqrt(std::fabs(x[0] - 0.37)); }, {-1.3}, 1e-3},
        {"2-D valley",
         [](const double* x) { return std::fabs(x[0] - 0.37) + 3 * std::sqrt(std::fabs(x[1] - 0.21)); },
         {-1.3, 1.7},
         1e-3},
    };
    for (const Problem& p : problems) {
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(std::string(p.name) + ", " + kNames[index]);
            double lowest = HUGE_VAL;
            const Function recorded = [&](const double* x) {
                const double value = p.f(x);
                lowest = std::min(lowest, value);
                return value;
            };
            const Outcome o = Search(index, recorded, p.start, 4, p.tolerance, 200000, 2);
            EXPECT_EQ(o.f, lowest);
            EXPECT_EQ(o.f, p.f(o.x.data()));
            for (double component : o.x) {
                EXPECT_LE(std::fabs(component), 2);
            }
        }
    }
}

// The evaluation moves a trial point below a lower bound (or above an upper
// one) onto the bound, and the difference is taken over the points it
// evaluated: on a bound the slope is the one-sided one, where the quotient
// over 2 delta gave half of it. Inside the bounds it is the central one.
TEST(OptimizationMethods, AGradientOnABoundIsTheOneSidedSlope) {
    const Function f = [](const double* x) { return 3 * x[0] + x[0] * x[0] - 2 * x[1]; };
    const struct {
        double x0, x1;
        double slope0, slope1;
    } cases[] = {
        {-1, 0.5, 1, -2},    // x0 on the lower bound: forward difference
        {1, -1, 5, -2},      // x0 on the upper bound, x1 on the lower one
        {0.25, 0.5, 3.5, -2}, // inside: central differences
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + ", " + std::to_string(c.x1));
        CountingCallback callback(f);
        callback.bound = 1;
        CSteepestDescent method(&callback);
        MyMatrix x = Vector({c.x0, c.x1}), scale = Vector({2, 2}), g(2, 1);
        const double h = 1e-4;
        method.Gradient(g, x, 0, scale, h, 2);
        // A one-sided difference of x^2 is off by the step.
        EXPECT_NEAR(g.values[0], c.slope0, 2 * 2 * h * 1.01);
        EXPECT_NEAR(g.values[1], c.slope1, 1e-9);
        EXPECT_EQ(callback.evaluations, 4);
    }
}

// A straight line fitted to five points, both parameters within [-2, 2],
// from a start on the lower bounds and from one beyond the upper bounds
// (moved onto them): the methods that follow the gradient, and continuous
// descent, reach the least-squares line that
// scipy.optimize.minimize (L-BFGS-B with these bounds) and numpy.polyfit
// give, a = 1.96 and b = 1.1. Newton-Raphson ended at its start with 0: the
// Hessian's points below the bound were all evaluated on it, and its Newton
// step pointed out of the range.
TEST(OptimizationMethods, AFitFromItsBoundsReachesTheLeastSquaresLine) {
    const Function squares = [](const double* p) {
        const double y[] = {1.1, 2.9, 5.2, 7.1, 8.8};
        double sum = 0;
        for (int t = 0; t < 5; ++t) sum += (p[0] * t + p[1] - y[t]) * (p[0] * t + p[1] - y[t]);
        return sum;
    };
    for (const std::vector<double>& start : {std::vector<double>{-2, -2}, std::vector<double>{3, 3}}) {
        for (int index = 0; index < 6; ++index) {
            SCOPED_TRACE(std::string(kNames[index]) + " from " + std::to_string(start[0]));
            const Outcome o = Search(index, squares, start, 4, 1e-6, 0, 2);
            EXPECT_EQ(o.result, 1);
            EXPECT_NEAR(o.x[0], 1.96, 1e-3);
            EXPECT_NEAR(o.x[1], 1.1, 3e-3);
            EXPECT_NEAR(o.f, 0.092, 1e-5);
        }
    }
}
