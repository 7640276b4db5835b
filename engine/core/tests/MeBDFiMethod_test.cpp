// The modified BDF method through a simulator: the solver's results and
// their messages, ordinary and differential-algebraic problems (the
// multiplier of the pendulum as a loop or a constraint variable, in the
// index-1, -2 and -3 forms) against stored references or closed forms, the
// choice of the constraints the solver carries, the fixed steps of a model
// without unknowns and two integrations on two threads.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MethodTestModel.h"
#include "engine/VariableStepMethods.h"

namespace {

constexpr double kGravity = 9.81;

// The forms of the pendulum of length 1 (positions and velocities as states,
// the multiplier as the last unknown).
enum class PendulumForm { LoopIndex1, ConstraintIndex1, ConstraintIndex2, ConstraintIndex3 };

// The states x, y, u, v in this order, or u, v, x, y with velocitiesFirst.
std::unique_ptr<TestModel> Pendulum(PendulumForm form, bool velocitiesFirst = false) {
    const bool loop = form == PendulumForm::LoopIndex1;
    const int p = velocitiesFirst ? 2 : 0, q = velocitiesFirst ? 0 : 2;
    std::vector<double> initial(5, 0.0);
    initial[size_t(p)] = 1.0;
    return std::make_unique<TestModel>(
        4, 0, loop ? 1 : 0, initial,
        [form, p, q](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            const double x = w.independentStates[p], y = w.independentStates[p + 1];
            const double u = w.independentStates[q], v = w.independentStates[q + 1];
            const double lambda =
                form == PendulumForm::LoopIndex1 ? w.algebraicLoopInputs[0] : w.constraintInputs[0];
            w.independentRates[p] = u;
            w.independentRates[p + 1] = v;
            w.independentRates[q] = -lambda * x;
            w.independentRates[q + 1] = -lambda * y - kGravity;
            const double index1 = u * u + v * v - kGravity * y - lambda * (x * x + y * y);
            switch (form) {
            case PendulumForm::LoopIndex1:
                w.algebraicLoopOutputs[0] = lambda + index1;
                break;
            case PendulumForm::ConstraintIndex1:
                w.constraintOutputs[0] = index1;
                break;
            case PendulumForm::ConstraintIndex2:
                w.constraintOutputs[0] = x * u + y * v;
                break;
            case PendulumForm::ConstraintIndex3:
                w.constraintOutputs[0] = x * x + y * y - 1.0;
                break;
            }
        },
        loop ? 0 : 1);
}

// x' = -x with the constraint c = x, and a second constraint whose output
// reacts to nothing.
std::unique_ptr<TestModel> InertConstraint() {
    return std::make_unique<TestModel>(
        1, 0, 0, std::vector<double>{1.0, 1.0, 0.0},
        [](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            w.independentRates[0] = -w.independentStates[0];
            w.constraintOutputs[0] = w.constraintInputs[0] - w.independentStates[0];
            w.constraintOutputs[1] = 0.0;
        },
        2);
}

// Where a model keeps the pendulum's multiplier.
enum class Multiplier { None, Loop, Constraint };

// The reference row at time t.
std::vector<double> RowAt(const std::vector<std::vector<double>>& rows, double t) {
    for (const std::vector<double>& row : rows)
        if (row[0] == t) return row;
    ADD_FAILURE() << "no reference row at " << t;
    return {t, 0.0};
}

void SetTolerances(MeBDFiMethod& method, double rtol, double atol) {
    method.RelativeTolerance = method.AlgebraicRelativeTolerance = rtol;
    method.AbsoluteTolerance = method.AlgebraicAbsoluteTolerance = atol;
}

} // namespace

class MeBDFiMethodTest : public EngineTest {};

TEST_F(MeBDFiMethodTest, EveryResultHasItsMessage) {
    const struct {
        int idid;
        const wchar_t* text;
    } cases[] = {
        {-1, L"Modified BDF Method: The integration was halted after failing\nto pass the error test even after "
             L"reducing the stepsize by a\nfactor of 1e10 from its initial value"},
        {-2, L"Modified BDF Method: After some initial success, the integration\nwas halted either by repeated error "
             L"test failures or by\na test on (relative tolerance)/(absolute tolerance).\nToo much accuracy has been "
             L"requested."},
        {-3, L"Modified BDF Method: The integration was halted after failing\nto achieve corrector convergence even "
             L"after reducing the stepsize\nby a factor of 1e10 from its initial value"},
        {-4, L"Modified BDF Method: Immediate halt because of illegal values\nof input parameters."},
        {-6, L"Modified BDF Method: Maximum allowable number of integration steps\nexceeded to continue."},
        {-7, L"Modified BDF Method: Stepsize is too small"},
        {-8, L"Modified BDF Method: Unknown Error"},
        {-9, L"Modified BDF Method: Unknown Error"},
        {-10, L"Modified BDF Method: Unknown Error"},
        {-11, L"Modified BDF Method: Insufficient real workspace for the integration."},
        {-12, L"Modified BDF Method: Insufficient integer workspace for the integration."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idid);
        ASSERT_NE(MeBDFiMethod::ResultText(c.idid), nullptr);
        EXPECT_EQ(std::wstring(MeBDFiMethod::ResultText(c.idid)), c.text);
    }
    for (int idid : {-13, -100, 0, 1, 2, 3})
        EXPECT_EQ(MeBDFiMethod::ResultText(idid), nullptr) << idid;
}

// Workspaces shorter than the solver needs, and a run whose only unknown is
// a constraint the selection leaves out, are refused by the solver itself.
TEST_F(MeBDFiMethodTest, RefusedSolverInputsStopTheRunWithTheirMessage) {
    const struct {
        const char* name;
        int idid;
    } cases[] = {{"real workspace", -11}, {"integer workspace", -12}, {"no unknowns left", -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model;
        if (c.idid == -4)
            model = std::make_unique<TestModel>(0, 0, 0, std::vector<double>{0.0},
                                                [](TestModel& m) { m.Slices().constraintOutputs[0] = 0.0; }, 1);
        else
            model = Exponential(1.0, -1.0);
        MeBDFiMethod method(&model->sim);
        ASSERT_EQ(model->Start(method, 1.0), 1);
        if (c.idid == -11) method.lwork = 10;
        if (c.idid == -12) method.liwork = 3;
        EXPECT_EQ(method.UseFixedStepSize, 0);
        method.Step();
        EXPECT_EQ(method.GetResultCode(), c.idid);
        EXPECT_EQ(model->sim.finishRequest, 1);
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{MeBDFiMethod::ResultText(c.idid)});
    }
}

// A dense iteration matrix of 32 768 unknowns needs a real workspace of
// 2 n (n + 32) + 8 = 2 149 580 808 doubles, more than the solver's int
// counts reach (and 17 GB): the run preparation fails with the method's
// memory message. Before, the length overflowed its int and the workspace's
// allocation threw out of the run preparation. The model's own n x n
// Jacobians (2 x 8.6 GB) stay untouched in a plain build; the sanitizers'
// allocators fill them (17 GB under the thread sanitizer), so the case runs
// only in a plain build.
TEST_F(MeBDFiMethodTest, DenseWorkspaceBeyondTheSolversCountsFailsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators touch the model's 17 GB of Jacobians";
#else
    constexpr int n = 32768;
    CapturedMessages().clear();
    TestModel model(0, 0, 0, {}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        for (int i = 0; i < n; ++i)
            w.independentRates[i] = -w.independentStates[i];
    });
    // The continuous system's own n x n Jacobians are allocated, untouched.
    if (model.cs().AllocateStates(n, 0, 0, 0) != 1) GTEST_SKIP() << "no address space for the model's Jacobians";
    CapturedMessages().clear();
    MeBDFiMethod method(&model.sim);
    method.DenseJacobian = 1;
    model.sim.startTime = 0.0;
    model.sim.finishTime = 1.0;
    model.sim.SetIntegrationMethod(&method);
    EXPECT_EQ(method.CheckModel(), 0);
    EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{L"Memory allocation error in Modified BDF method"});
#endif
}

// An initial step of 0 in use is no initial step: the method takes its own
// choice, as without the use flag (before, the solver refused the run as
// illegal input); the two runs are the same to the bit.
TEST_F(MeBDFiMethodTest, AnInitialStepOfZeroInUseIsTheMethodsOwnChoice) {
    std::vector<double> ends;
    for (int use : {0, 1}) {
        SCOPED_TRACE(use);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = HarmonicOscillator();
        MeBDFiMethod method(&model->sim);
        method.UseInitialStepSize = use;
        method.InitialStepSize = 0.0;
        ASSERT_EQ(model->Start(method, 5.0), 1);
        EXPECT_EQ(model->RunToEnd(), 2);
        EXPECT_EQ(model->sim.time, 5.0);
        EXPECT_NEAR(model->State(0), std::cos(5.0), 1e-4);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        ends.push_back(model->State(0));
    }
    EXPECT_EQ(ends[0], ends[1]);
}

// Runs before time 0, up to it, across it and far from it: every one ends
// at its finish on the closed form (before, a run whose finish time was not
// above 0 began with a thousandth of that finish time, a step away from the
// finish or none, and the solver refused it as illegal input).
TEST_F(MeBDFiMethodTest, RunsEndOnTheClosedFormWhereverTheirTimesLie) {
    const double spans[][2] = {{-10.0, -5.0}, {-5.0, 0.0}, {-2.5, 2.5}, {-1e6, -1e6 + 5.0}, {1e6, 1e6 + 5.0}};
    for (const auto& span : spans) {
        SCOPED_TRACE(testing::Message() << span[0] << " to " << span[1]);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = HarmonicOscillator();
        MeBDFiMethod method(&model->sim);
        model->sim.startTime = span[0];
        model->sim.finishTime = span[1];
        model->sim.SetIntegrationMethod(&method);
        ASSERT_EQ(model->sim.InitializeRun(), 1);
        EXPECT_EQ(model->RunToEnd(), 2);
        EXPECT_EQ(model->sim.time, span[1]);
        EXPECT_NEAR(model->State(0), std::cos(5.0), 1e-4);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// y' = -y from states far above 1 ends on y0 exp(-5) at every tolerance the
// solver can meet. Before, from about 1e8 up the iteration matrix's fixed
// increment vanished in y and y', its column came out zero, and the first
// step failed (from 1e100) or crawled (1e20: 300000 steps reached 3e-7 s).
TEST_F(MeBDFiMethodTest, StatesFarAboveOneEndOnTheClosedForm) {
    for (const double y0 : {1.0, 1e10, 1e20, 1e100, 1e300}) {
        for (const double tolerance : {1e-8, 1e-5}) {
            SCOPED_TRACE(testing::Message() << "from " << y0 << " at " << tolerance);
            CapturedMessages().clear();
            std::unique_ptr<TestModel> decay = Exponential(y0, -1.0);
            MeBDFiMethod method(&decay->sim);
            SetTolerances(method, tolerance, tolerance);
            ASSERT_EQ(decay->Start(method, 5.0), 1);
            EXPECT_EQ(decay->RunToEnd(), 2);
            EXPECT_EQ(decay->sim.time, 5.0);
            EXPECT_NEAR(decay->State(0) / (y0 * std::exp(-5.0)), 1.0, 100.0 * tolerance);
            EXPECT_LT(method.GetSolverSteps(), 200);
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        }
    }
}

TEST_F(MeBDFiMethodTest, OrdinaryProblemsMatchTheirClosedForms) {
    std::unique_ptr<TestModel> oscillator = HarmonicOscillator();
    MeBDFiMethod method(&oscillator->sim);
    ASSERT_EQ(oscillator->Start(method, 10.0), 1);
    EXPECT_EQ(oscillator->RunToEnd(), 2);
    EXPECT_EQ(oscillator->sim.time, 10.0);
    EXPECT_NEAR(oscillator->State(0), std::cos(10.0), 5e-3);
    EXPECT_NEAR(oscillator->State(1), -std::sin(10.0), 5e-3);
    EXPECT_GT(method.GetSolverSteps(), 10);

    std::unique_ptr<TestModel> decay = Exponential(2.0, -0.5);
    MeBDFiMethod tight(&decay->sim);
    SetTolerances(tight, 1e-9, 1e-10);
    ASSERT_EQ(decay->Start(tight, 4.0), 1);
    EXPECT_EQ(decay->RunToEnd(), 2);
    EXPECT_NEAR(decay->State(0), 2.0 * std::exp(-2.0), 1e-7);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// Differential-algebraic problems against scipy on their ODE forms (the
// pendulum in its angle coordinate), within a modest multiple of the
// tolerance scale; the pendulum with smart constraint solving on and off,
// its multiplier too. The index-3 form's velocities are index-2 unknowns
// and its multiplier an index-3 one, whose errors the solver weighs by the
// step and its square: its errors are a larger multiple.
TEST_F(MeBDFiMethodTest, DifferentialAlgebraicProblemsMatchTheirReferences) {
    auto references = VariableStepReferences();
    for (auto& [name, rows] : PendulumReferences())
        references[name] = rows;
    struct Case {
        const char* name;
        const char* reference;
        std::unique_ptr<TestModel> (*make)();
        double rtol, atol, bound;
        Multiplier multiplier;
        double multiplierBound;
    };
    // Robertson's fast start needs a small first step: the default, a
    // thousandth of the finish time, cannot be cut far enough at 1e5.
    const Case cases[] = {
        {"robertson", "robertson", &RobertsonDae, 1e-6, 1e-10, 100.0, Multiplier::None, 0.0},
        {"pendulum loop index 1", "pendulum", [] { return Pendulum(PendulumForm::LoopIndex1); }, 1e-7, 1e-7, 100.0,
         Multiplier::Loop, 1e-4},
        {"pendulum index 1", "pendulum", [] { return Pendulum(PendulumForm::ConstraintIndex1); }, 1e-7, 1e-7, 100.0,
         Multiplier::Constraint, 1e-4},
        {"pendulum index 2", "pendulum", [] { return Pendulum(PendulumForm::ConstraintIndex2); }, 1e-7, 1e-7, 100.0,
         Multiplier::Constraint, 1e-4},
        {"pendulum index 3", "pendulum", [] { return Pendulum(PendulumForm::ConstraintIndex3); }, 1e-7, 1e-7,
         1000.0, Multiplier::Constraint, 1e-3},
    };
    for (const Case& c : cases) {
        for (int smart : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (smart ? " smart" : " all constraints"));
            ASSERT_EQ(references.count(c.reference), 1u);
            for (const std::vector<double>& row : references.at(c.reference)) {
                SCOPED_TRACE(row[0]);
                CapturedMessages().clear();
                std::unique_ptr<TestModel> model = c.make();
                MeBDFiMethod method(&model->sim);
                method.SmartConstraintSolving = smart;
                SetTolerances(method, c.rtol, c.atol);
                if (c.make == &RobertsonDae) {
                    method.UseInitialStepSize = 1;
                    method.InitialStepSize = 1e-6;
                }
                ASSERT_EQ(model->Start(method, row[0]), 1);
                EXPECT_EQ(method.GetNumberOfUnknowns(), c.make == &RobertsonDae ? 3 : 5);
                EXPECT_EQ(model->RunToEnd(), 2);
                EXPECT_EQ(model->sim.time, row[0]);
                EXPECT_LT(ScaledError(*model, row, c.rtol, c.atol), c.bound);
                if (c.multiplier != Multiplier::None) {
                    const std::vector<double> multiplier = RowAt(references.at("multiplier"), row[0]);
                    const ContinuousSlices& w = model->Slices();
                    const double lambda = c.multiplier == Multiplier::Loop ? w.algebraicLoopInputs[0]
                                                                           : w.constraintInputs[0];
                    EXPECT_NEAR(lambda, multiplier[1], c.multiplierBound * std::fabs(multiplier[1]));
                }
                const auto errors = CapturedTexts(kSimulatorError);
                EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : std::string(errors[0].begin(), errors[0].end()));
            }
        }
    }
}

// Tight tolerances: the first step starts from the derivatives the model
// computes, so it passes the error test and the run reaches its end, within
// 1e-6 of scipy's Radau at rtol 1e-12 (data/stiff_reference.py).
TEST_F(MeBDFiMethodTest, TheOregonatorRunsToItsEndAtTightTolerances) {
    const auto references =
        testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/stiff_reference.txt");
    ASSERT_EQ(references.count("orego"), 1u);
    for (double tolerance : {1e-10, 1e-12}) {
        for (const std::vector<double>& row : references.at("orego")) {
            SCOPED_TRACE(std::to_string(tolerance) + " at " + std::to_string(row[0]));
            CapturedMessages().clear();
            TestModel model(3, 0, 0, {1.0, 2.0, 3.0}, [](TestModel& m) {
                const ContinuousSlices& w = m.Slices();
                const double* y = w.independentStates;
                w.independentRates[0] = 77.27 * (y[1] + y[0] * (1.0 - 8.375e-6 * y[0] - y[1]));
                w.independentRates[1] = (y[2] - (1.0 + y[0]) * y[1]) / 77.27;
                w.independentRates[2] = 0.161 * (y[0] - y[2]);
            });
            MeBDFiMethod method(&model.sim);
            SetTolerances(method, tolerance, tolerance);
            ASSERT_EQ(model.Start(method, row[0]), 1);
            EXPECT_EQ(model.RunToEnd(), 2);
            EXPECT_EQ(model.sim.time, row[0]);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(model.State(i), row[size_t(i) + 1], 1e-6 * std::fabs(row[size_t(i) + 1]));
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        }
    }
}

// A fresh start without an initial step of the user's takes a thousandth of
// the finish time only as far as the rates allow: Robertson's kinetics (as
// three states and with y3 from the conservation law as a loop variable) to
// 1e9 needs first steps near 1e-9. Before, its first step of 1e6 failed the
// error test down to the solver's floor of 1e-10 of it and the run ended at
// t = 0. The runs end within a modest multiple of the tolerance of scipy's
// Radau at rtol 1e-12 (data/stiff_reference.py).
TEST_F(MeBDFiMethodTest, AFreshStartTakesAFirstStepTheRatesAllow) {
    const testing_support::NamedRows references =
        testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/stiff_reference.txt");
    auto robertson = [] {
        return std::make_unique<TestModel>(3, 0, 0, std::vector<double>{1.0, 0.0, 0.0}, [](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            const double* y = w.independentStates;
            double* f = w.independentRates;
            f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
            f[2] = 3e7 * y[1] * y[1];
            f[1] = -f[0] - f[2];
        });
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TestModel>()> model;
        const char* reference;
        size_t states; // the model's independent states, compared with the row's first
    };
    const Case cases[] = {
        {"Robertson, three states", robertson, "robertson_long", 3},
        {"Robertson, three states", robertson, "robertson_1e9", 3},
        {"Robertson, loop variable", RobertsonDae, "robertson_1e9", 2},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(references.count(c.reference), 1u);
        const std::vector<double>& row = references.at(c.reference).front();
        SCOPED_TRACE(testing::Message() << c.name << " to " << row[0]);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = c.model();
        MeBDFiMethod method(&model->sim);
        SetTolerances(method, 1e-6, 1e-10);
        ASSERT_EQ(model->Start(method, row[0]), 1);
        EXPECT_EQ(model->RunToEnd(), 2);
        EXPECT_EQ(model->sim.time, row[0]);
        const std::vector<double> y(row.begin(), row.begin() + long(c.states) + 1);
        EXPECT_LT(ScaledError(*model, y, 1e-6, 1e-10), 100.0);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// Robertson's kinetics over the long run of the stiff test set (as three
// states and with y3 from the conservation law as a loop variable): late in
// the run y2 lives near 1e-13, far below the difference increment of sqrt(eps)
// the iteration matrix was formed with, so the column of its quadratic term
// came out wrong by more than the matrix's own scale. The corrector then
// failed again and again (2379 steps to 4e10, 547 of them between 1e9 and
// 1e10; 5040 with the loop variable) and settled off the solution: y1 ended
// at -3.8e-7 for 5.2e-8, 4300 times the tolerance, reported as a success.
// Now the run stays within a modest multiple of the tolerance of scipy's
// Radau at rtol 1e-12 (data/stiff_reference.py) in 647 and 983 steps
// (scipy's BDF: 641).
TEST_F(MeBDFiMethodTest, ALongStiffRunStaysOnItsSolution) {
    const testing_support::NamedRows references =
        testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/stiff_reference.txt");
    ASSERT_EQ(references.count("robertson_long"), 1u);
    const std::vector<double> row = RowAt(references.at("robertson_long"), 4e10);
    // The smallest y1 and y2 over the accepted points.
    double smallest[2] = {1.0, 1.0};
    auto watch = [&smallest](TestModel& m) {
        if (!m.sim.majorStep) return;
        for (int i = 0; i < 2; ++i) smallest[i] = std::min(smallest[i], m.State(i));
    };
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop variable" : "three states");
        CapturedMessages().clear();
        smallest[0] = smallest[1] = 1.0;
        std::unique_ptr<TestModel> model =
            loop ? std::make_unique<TestModel>(2, 0, 1, std::vector<double>{1.0, 0.0, 0.0},
                                               [watch](TestModel& m) {
                                                   const ContinuousSlices& w = m.Slices();
                                                   const double* y = w.independentStates;
                                                   const double y3 = w.algebraicLoopInputs[0];
                                                   w.independentRates[0] = -0.04 * y[0] + 1e4 * y[1] * y3;
                                                   w.independentRates[1] =
                                                       0.04 * y[0] - 1e4 * y[1] * y3 - 3e7 * y[1] * y[1];
                                                   w.algebraicLoopOutputs[0] = 1.0 - y[0] - y[1];
                                                   watch(m);
                                               })
                 : std::make_unique<TestModel>(3, 0, 0, std::vector<double>{1.0, 0.0, 0.0}, [watch](TestModel& m) {
                       const ContinuousSlices& w = m.Slices();
                       const double* y = w.independentStates;
                       double* f = w.independentRates;
                       f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
                       f[2] = 3e7 * y[1] * y[1];
                       f[1] = -f[0] - f[2];
                       watch(m);
                   });
        MeBDFiMethod method(&model->sim);
        SetTolerances(method, 1e-6, 1e-10);
        ASSERT_EQ(model->Start(method, row[0]), 1);
        EXPECT_EQ(model->RunToEnd(), 2);
        EXPECT_EQ(model->sim.time, row[0]);
        EXPECT_LT(ScaledError(*model, {row[0], row[1], row[2]}, 1e-6, 1e-10), 100.0);
        EXPECT_GT(smallest[0], -1e-10);
        EXPECT_GT(smallest[1], -1e-10);
        EXPECT_LT(method.GetSolverSteps(), 1500);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// A run the solver gives up leaves the model at the solver's last accepted
// point: Robertson's kinetics with a first step of 1e6 set by the user fails
// the error test at t = 0, and the states and the model's rates are the
// initial ones. Before, they were those of the last trial of the solver's
// iteration, which no step accepted (y1 0.999996, y2 3.95e-6, y3 4.69e-8).
TEST_F(MeBDFiMethodTest, ARunTheSolverGivesUpKeepsItsLastAcceptedPoint) {
    std::unique_ptr<TestModel> model =
        std::make_unique<TestModel>(3, 0, 0, std::vector<double>{1.0, 0.0, 0.0}, [](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            const double* y = w.independentStates;
            double* f = w.independentRates;
            f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
            f[2] = 3e7 * y[1] * y[1];
            f[1] = -f[0] - f[2];
        });
    MeBDFiMethod method(&model->sim);
    SetTolerances(method, 1e-6, 1e-10);
    method.UseInitialStepSize = 1;
    method.InitialStepSize = 1e6;
    ASSERT_EQ(model->Start(method, 1e9), 1);
    EXPECT_EQ(model->RunToEnd(), 0);
    EXPECT_EQ(method.GetResultCode(), -1);
    EXPECT_EQ(model->sim.time, 0.0);
    // The model's rates are evaluated at that point again.
    const double expectedRates[3] = {-0.04, 0.04, 0.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model->State(i), i == 0 ? 1.0 : 0.0) << "y" << i + 1;
        EXPECT_DOUBLE_EQ(model->Slices().independentRates[i], expectedRates[i]) << "rate " << i + 1;
    }
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u);
}

// The solver weighs as index-2 unknowns the states whose rates react to a
// carried constraint variable while no carried constraint output reacts to
// them: the index-3 pendulum's velocities (v' = -l y - g does not react to l
// at the start, where y = 0), whatever the order of the model's states; the
// other forms keep every state at index 1. The solver sees the index-1
// states first, so a model keeping its velocities first integrates exactly
// as one keeping them last.
TEST_F(MeBDFiMethodTest, VelocitiesHeldByAPositionConstraintAreIndex2Unknowns) {
    const struct Case {
        const char* name;
        PendulumForm form;
        bool velocitiesFirst;
        std::vector<int> index2, counts;
    } cases[] = {
        {"loop index 1", PendulumForm::LoopIndex1, false, {}, {4, 1, 0}},
        {"index 1", PendulumForm::ConstraintIndex1, false, {}, {4, 0, 1}},
        {"index 2", PendulumForm::ConstraintIndex2, false, {}, {4, 0, 1}},
        {"index 3", PendulumForm::ConstraintIndex3, false, {2, 3}, {2, 2, 1}},
        {"index 3, velocities first", PendulumForm::ConstraintIndex3, true, {0, 1}, {2, 2, 1}},
    };
    std::vector<double> velocitiesLast[2]; // the ends of the index-3 runs, by smart
    for (const Case& c : cases) {
        for (int smart : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (smart ? " smart" : " all constraints"));
            CapturedMessages().clear();
            std::unique_ptr<TestModel> model = Pendulum(c.form, c.velocitiesFirst);
            MeBDFiMethod method(&model->sim);
            method.SmartConstraintSolving = smart;
            SetTolerances(method, 1e-7, 1e-7);
            ASSERT_EQ(model->Start(method, 2.0), 1);
            EXPECT_EQ(method.GetIndex2States(), c.index2);
            const std::vector<int>& iwork = method.GetIntegerWorkspace();
            EXPECT_EQ(std::vector<int>(iwork.begin(), iwork.begin() + 3), c.counts);
            EXPECT_EQ(model->RunToEnd(), 2);
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
            if (c.form != PendulumForm::ConstraintIndex3) continue;
            // x, y, u, v and the multiplier.
            const int p = c.velocitiesFirst ? 2 : 0, q = c.velocitiesFirst ? 0 : 2;
            const std::vector<double> end{model->State(p), model->State(p + 1), model->State(q),
                                          model->State(q + 1), model->Slices().constraintInputs[0]};
            if (c.velocitiesFirst)
                EXPECT_EQ(end, velocitiesLast[smart]);
            else
                velocitiesLast[smart] = end;
        }
    }
}

// The index-3 pendulum at tight tolerances runs to its end past the point
// where weighing its velocities as index-1 unknowns stopped it, and a
// tolerance a hundred times tighter shrinks its largest error at least
// tenfold.
TEST_F(MeBDFiMethodTest, TheIndex3PendulumRunsToItsEndAtTightTolerances) {
    const auto references = PendulumReferences();
    ASSERT_EQ(references.count("pendulum-later"), 1u);
    for (const std::vector<double>& row : references.at("pendulum-later")) {
        std::vector<double> largest;
        for (double tolerance : {1e-8, 1e-10}) {
            SCOPED_TRACE(std::to_string(tolerance) + " at " + std::to_string(row[0]));
            CapturedMessages().clear();
            std::unique_ptr<TestModel> model = Pendulum(PendulumForm::ConstraintIndex3);
            MeBDFiMethod method(&model->sim);
            SetTolerances(method, tolerance, tolerance);
            ASSERT_EQ(model->Start(method, row[0]), 1);
            EXPECT_EQ(model->RunToEnd(), 2);
            EXPECT_EQ(model->sim.time, row[0]);
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
            double error = 0.0;
            for (int i = 0; i < 4; ++i) {
                const double reference = row[size_t(i) + 1];
                EXPECT_NEAR(model->State(i), reference, 1e4 * tolerance * (1.0 + std::fabs(reference))) << i;
                error = std::max(error, std::fabs(model->State(i) - reference));
            }
            largest.push_back(error);
        }
        EXPECT_LT(largest[1], 0.1 * largest[0]) << row[0];
    }
}

// A failed initial solution of the loop variables reports why; after too
// many evaluations, too small a tolerance or poor progress the run's
// initialisation still succeeds (the solver meets what follows). The loop's
// output is its input plus g, so g is the residual.
TEST_F(MeBDFiMethodTest, FailedInitialSolutionsReportAndGoOn) {
    const std::wstring start = L"Error determining initial algebraic-loop, or constraint variables: ";
    const struct Case {
        const char* name;
        double (*g)(double);
        double from, tolerance;
        const wchar_t* message;
        bool runsToEnd;
    } cases[] = {
        {"l^0.1: steady progress towards the root", [](double l) { return std::copysign(std::pow(std::fabs(l), 0.1), l); },
         0.5, 1e-4,
         L"very many evaluations of algebraic-loop part.", false},
        {"l^2 - 2 at a tiny tolerance", [](double l) { return l * l - 2.0; }, 0.5, 1e-300,
         L"no further improvement, tolerance too small.", true},
        {"l^2 + 1: no root", [](double l) { return l * l + 1.0; }, 0.5, 1e-4,
         L"iteration for algebraic loop is not making good progress.", false},
        {"l^2 + 1 from further", [](double l) { return l * l + 1.0; }, 3.0, 1e-4,
         L"iteration for algebraic loop is not making good progress.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        auto g = c.g;
        TestModel model(1, 0, 1, {1.0, c.from}, [g](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            w.independentRates[0] = -w.independentStates[0];
            w.algebraicLoopOutputs[0] = w.algebraicLoopInputs[0] + g(w.algebraicLoopInputs[0]);
        });
        MeBDFiMethod method(&model.sim);
        method.AlgebraicAbsoluteTolerance = c.tolerance;
        ASSERT_EQ(model.Start(method, 1.0), 1);
        const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        EXPECT_FALSE(errors.empty());
        for (const std::wstring& error : errors)
            EXPECT_EQ(error, start + c.message);
        if (c.runsToEnd) {
            EXPECT_EQ(model.RunToEnd(), 2);
            EXPECT_NEAR(model.State(0), std::exp(-1.0), 1e-3);
        }
    }
}

// An algebraic absolute tolerance of 0 solves the loop at 0.0001, exactly as
// that tolerance given (at 0 the solve would end without convergence).
TEST_F(MeBDFiMethodTest, ZeroAlgebraicToleranceSolvesAtTheDefault) {
    std::vector<double> solved;
    for (double tolerance : {0.0, 1e-4}) {
        SCOPED_TRACE(tolerance);
        CapturedMessages().clear();
        TestModel model(1, 0, 1, {1.0, 0.5}, [](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            const double l = w.algebraicLoopInputs[0];
            w.independentRates[0] = -l * w.independentStates[0];
            w.algebraicLoopOutputs[0] = l + l * l - 2.0;
        });
        MeBDFiMethod method(&model.sim);
        method.AlgebraicAbsoluteTolerance = tolerance;
        ASSERT_EQ(model.Start(method, 1.0), 1);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        solved.push_back(model.Slices().algebraicLoopInputs[0]);
        EXPECT_NEAR(solved.back(), std::sqrt(2.0), 1e-8);
    }
    EXPECT_EQ(solved[0], solved[1]);
}

// The solver learns the index of each unknown: independent states index 1,
// dependent states and loop variables index 2, carried constraints index 3;
// a model without independent states hands 0, 0, 0 (all index 1), also with
// a carried constraint.
TEST_F(MeBDFiMethodTest, IndexCountsFollowTheKindsOfUnknowns) {
    const struct {
        const char* name;
        int states;
        std::vector<int> counts;
    } cases[] = {{"one state", 1, {1, 1, 1}}, {"no states", 0, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        // A loop l = 1 + t / 2 and a constraint k = t; with a state x' = -x.
        const int s = c.states;
        std::vector<double> initial(size_t(s), 1.0);
        initial.insert(initial.end(), {0.0, 0.0});
        TestModel model(s, 0, 1, initial, [s](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            if (s) w.independentRates[0] = -w.independentStates[0];
            w.algebraicLoopOutputs[0] = 1.0 + 0.5 * m.sim.time;
            w.constraintOutputs[0] = w.constraintInputs[0] - m.sim.time;
        }, 1);
        MeBDFiMethod method(&model.sim);
        SetTolerances(method, 1e-8, 1e-10);
        ASSERT_EQ(model.Start(method, 2.0), 1);
        EXPECT_EQ(method.GetNumberOfSolverConstraints(), 1);
        EXPECT_EQ(method.GetNumberOfUnknowns(), s + 2);
        const std::vector<int>& iwork = method.GetIntegerWorkspace();
        ASSERT_GE(iwork.size(), 3u);
        EXPECT_EQ(std::vector<int>(iwork.begin(), iwork.begin() + 3), c.counts);
        EXPECT_EQ(model.RunToEnd(), 2);
        EXPECT_NEAR(model.Slices().algebraicLoopInputs[0], 2.0, 1e-6);
        EXPECT_NEAR(model.Slices().constraintInputs[0], 2.0, 1e-6);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

TEST_F(MeBDFiMethodTest, OnlyReactingConstraintsAreHandedToTheSolver) {
    std::unique_ptr<TestModel> model = InertConstraint();
    MeBDFiMethod method(&model->sim);
    SetTolerances(method, 1e-8, 1e-10);
    ASSERT_EQ(model->Start(method, 2.0), 1);
    EXPECT_EQ(method.GetNumberOfSolverConstraints(), 1);
    ASSERT_GE(method.GetConstraintInSolver().size(), 2u);
    EXPECT_EQ(method.GetConstraintInSolver()[0], 1);
    EXPECT_EQ(method.GetConstraintInSolver()[1], 0);
    EXPECT_EQ(method.GetNumberOfUnknowns(), 2);
    EXPECT_EQ(model->RunToEnd(), 2);
    EXPECT_NEAR(model->State(0), std::exp(-2.0), 1e-6);
    EXPECT_NEAR(model->Slices().constraintInputs[0], std::exp(-2.0), 1e-6);
    EXPECT_EQ(model->Slices().constraintInputs[1], 0.0);
}

TEST_F(MeBDFiMethodTest, ModelWithoutUnknownsAdvancesInFixedSteps) {
    ExpectFixedStepsWithoutUnknowns<MeBDFiMethod>();
    // h0 is a thousandth of the finish time, not of the run.
    std::unique_ptr<TestModel> model = HarmonicOscillator();
    MeBDFiMethod method(&model->sim);
    model->sim.startTime = 1.0;
    model->sim.finishTime = 3.0;
    model->sim.SetIntegrationMethod(&method);
    ASSERT_EQ(model->sim.InitializeRun(), 1);
    EXPECT_EQ(method.h0, 0.003);
    EXPECT_EQ(method.UseFixedStepSize, 0);
}

// A set-back restores the solver's state: the steps after it repeat those
// after the remembered point exactly.
TEST_F(MeBDFiMethodTest, SetBackRepeatsTheStepsAfterTheRememberedPoint) {
    std::unique_ptr<TestModel> model = Pendulum(PendulumForm::ConstraintIndex2);
    MeBDFiMethod method(&model->sim);
    ASSERT_EQ(model->Start(method, 2.0), 1);
    for (int k = 0; k < 5; ++k)
        method.Step();
    // Before any remembering nothing changes.
    const double time = model->sim.time;
    method.SetBackRememberedState();
    EXPECT_EQ(model->sim.time, time);
    ContinuousSystem& cs = model->cs();
    const int n = method.GetNumberOfUnknowns();
    std::vector<double> y0(cs.GetStateVector(), cs.GetStateVector() + n);
    std::vector<double> yp0(cs.GetRateVector(), cs.GetRateVector() + n);
    method.RememberState();
    std::vector<double> first;
    for (int k = 0; k < 8; ++k) {
        method.Step();
        first.push_back(model->sim.time);
    }
    first.insert(first.end(), cs.GetStateVector(), cs.GetStateVector() + n);
    model->sim.time = time;
    std::copy(y0.begin(), y0.end(), cs.GetStateVector());
    std::copy(yp0.begin(), yp0.end(), cs.GetRateVector());
    method.SetBackRememberedState();
    std::vector<double> second;
    for (int k = 0; k < 8; ++k) {
        method.Step();
        second.push_back(model->sim.time);
    }
    second.insert(second.end(), cs.GetStateVector(), cs.GetStateVector() + n);
    EXPECT_EQ(first, second);
}

// Two models integrating on two threads give what each gives alone.
TEST_F(MeBDFiMethodTest, ModelsOnTwoThreadsDoNotMeet) {
    auto run = [](std::unique_ptr<TestModel> (*make)(), std::vector<double>& out) {
        std::unique_ptr<TestModel> model = make();
        MeBDFiMethod method(&model->sim);
        model->Start(method, 2.0);
        model->RunToEnd();
        const double* v0 = model->cs().GetStateVector();
        out.assign(v0, v0 + method.GetNumberOfUnknowns());
        out.push_back(model->sim.time);
    };
    auto pendulum = [] { return Pendulum(PendulumForm::ConstraintIndex3); };
    std::vector<double> robertsonAlone, pendulumAlone, robertsonThread, pendulumThread;
    run(&RobertsonDae, robertsonAlone);
    run(pendulum, pendulumAlone);
    std::thread a([&] { run(&RobertsonDae, robertsonThread); });
    std::thread b([&] { run(pendulum, pendulumThread); });
    a.join();
    b.join();
    EXPECT_EQ(robertsonThread, robertsonAlone);
    EXPECT_EQ(pendulumThread, pendulumAlone);
    EXPECT_EQ(robertsonAlone.size(), 4u);
    EXPECT_EQ(pendulumAlone.size(), 6u);
}
