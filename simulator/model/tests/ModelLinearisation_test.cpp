// Linearisation of a model: state-space matrices by central differences,
// for models declared as the host declares them, against known matrices and
// the analytic ones that data/linearisation_reference.py stores; refusals,
// the set-back of the simulator and the discrete and parameter variants.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/SimulatorTable.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "testing/TestData.h"

namespace {

// A linearisation's outputs, each entry first set to a marker, so that what
// was not written shows.
struct Outputs {
    explicit Outputs(int n) : p(n, kMarker), q(n, kMarker), r(n, kMarker), A(n * n, kMarker), B(n, kMarker), C(n, kMarker) {}
    static constexpr double kMarker = -12345.0;
    std::vector<double> p, q, r, A, B, C;
    double D = kMarker, inputValue = kMarker, outputValue = kMarker;
    // Exact comparison works because the marker is assigned and never computed; a single written
    // entry, even deep in A, makes this false.
    bool Untouched() const {
        for (const std::vector<double>* v : {&p, &q, &r, &A, &B, &C}) {
            for (double x : *v) {
                if (x != kMarker) return false;
            }
        }
        return D == kMarker && inputValue == kMarker && outputValue == kMarker;
    }
};

// A model of the host with its builder, on a simulator with RK4.
struct Fixture {
    // ok stays false when a step fails, and builder then stays null, so tests must check ok before
    // they use it. The order matters through short-circuiting: no allocation is tried on a
    // simulator whose method was refused.
    explicit Fixture(const wchar_t* name, int states, int constraints = 0, int dependent = 0, int loops = 0,
                     const char* method = "RungeKutta4")
        : host(name) {
        if (!host.Valid() || host.Simulator().UseMethod(method, 0.01) < 0 ||
            !host.Allocate(states, dependent, loops, constraints))
            return;
        builder = std::make_unique<host::ModelBuilder>(host);
        ok = true;
    }
    // Runs before the members are destroyed, so the model is cleared while host and builder still
    // exist.
    ~Fixture() { host.ClearModel(); }
    Model& model() { return *GetModelFromIndex(host.Index()).get(); }
    // Both steps are passed on, absolute before relative. Mode 0, the default, linearises about
    // the initial values, mode 1 about the current states.
    int Linearise(Outputs& out, double* input, double* output, double absoluteStep, double relativeStep, int mode = 0) {
        return model().Linearisation().DetermineABCD(mode, out.p.data(), out.q.data(), out.r.data(), out.A.data(), out.B.data(),
                                     out.C.data(), &out.D, input, output, &out.inputValue, &out.outputValue,
                                     absoluteStep, relativeStep);
    }
    // Pumps the host's notifications before it looks at the lines, and accepts part anywhere in a
    // line, so a test can give just the telling words.
    bool HasLine(const std::wstring& part) {
        host.Notify().Pump();
        for (const std::wstring& line : host.LogLines()) {
            if (line.find(part) != std::wstring::npos) return true;
        }
        return false;
    }

    host::HostModel host;
    std::unique_ptr<host::ModelBuilder> builder;
    bool ok = false;
};

// x0' = x1, x1' = (F - k x0 - c x1) / m; y = x0, spring = k x0 (output block).
struct MassSpringDamper : Fixture {
    // These values give A = {0, 1, -2, -0.3} and B = {0, 0.5}, which the first test expects.
    static constexpr double k = 4.0, c = 0.6, m = 2.0;
    explicit MassSpringDamper(const wchar_t* name = L"msd") : Fixture(name, 2) {
        if (!ok) return;
        host::ModelBuilder& b = *builder;
        // The order of declaration numbers the states: x is 0 and v is 1, in SetInitial as well as
        // in the rows and columns of A.
        x0 = b.DeclareState(L"x");
        x1 = b.DeclareState(L"v");
        double* r0 = b.DeclareRate(L"dx");
        double* r1 = b.DeclareRate(L"dv");
        // Parameters are numbered in the order declared too: k, c, inverse m, F. The sensitivity
        // test reads its array by these positions.
        kp = b.DeclareParameter(L"k", k);
        double* cp = b.DeclareParameter(L"c", c);
        double* invm = b.DeclareParameter(L"inverse m", 1.0 / m);
        force = b.DeclareParameter(L"F", 2.0);
        y = b.DeclareVariable(L"y");
        spring = b.DeclareVariable(L"spring");
        double *t1 = b.Temporary(), *t2 = b.Temporary(), *t3 = b.Temporary();
        // The instructions run in the order added, and t3 is written twice in a row. At the
        // initial point t1 = 4 * 0.3 = 1.2 and t2 = 0.6 * -0.2 = -0.12, so t3 goes from 0.8 to
        // 0.92 and r1 is 0.46.
        b.Dynamic(L"mov", r0, x1);
        b.Dynamic(L"mul", t1, kp, x0);
        b.Dynamic(L"mul", t2, cp, x1);
        b.Dynamic(L"sub", t3, force, t1);
        b.Dynamic(L"sub", t3, t3, t2);
        b.Dynamic(L"mul", r1, t3, invm);
        b.Output(L"mov", y, x0);
        b.Output(L"mul", spring, kp, x0);
        b.SetInitial(0, 0.3);
        b.SetInitial(1, -0.2);
        ok = x0 && x1 && r0 && r1 && y && host.Simulator().Initialize(0.0, 10.0);
    }
    double *x0 = nullptr, *x1 = nullptr, *kp = nullptr, *force = nullptr, *y = nullptr, *spring = nullptr;
};

// theta' = omega, omega' = -(g/L) sin(theta) - c omega + u, y = L sin(theta).
struct Pendulum : Fixture {
    // Nonlinear in theta, so the matrices depend on the operating point: at theta = 0.7 the slope
    // of the sine is cos(0.7) = 0.7648, which gives A[2] = -(9.81 / 1.3) * 0.7648 = -5.77 and C[0]
    // = 1.3 * 0.7648 = 0.994.
    Pendulum() : Fixture(L"pendulum", 2) {
        if (!ok) return;
        host::ModelBuilder& b = *builder;
        double* theta = b.DeclareState(L"theta");
        double* omega = b.DeclareState(L"omega");
        double* r0 = b.DeclareRate(L"dtheta");
        double* r1 = b.DeclareRate(L"domega");
        double* gl = b.DeclareParameter(L"g over L", 9.81 / 1.3);
        double* cp = b.DeclareParameter(L"c", 0.25);
        double* length = b.DeclareParameter(L"L", 1.3);
        u = b.DeclareParameter(L"u", 0.5);
        y = b.DeclareVariable(L"y");
        double *s = b.Temporary(), *t1 = b.Temporary(), *t2 = b.Temporary(), *s2 = b.Temporary();
        b.Dynamic(L"mov", r0, omega);
        b.Dynamic(L"sin", s, theta);
        b.Dynamic(L"mul", t1, gl, s);
        b.Dynamic(L"mul", t2, cp, omega);
        b.Dynamic(L"sub", r1, u, t1);
        b.Dynamic(L"sub", r1, r1, t2);
        b.Output(L"sin", s2, theta);
        b.Output(L"mul", y, length, s2);
        b.SetInitial(0, 0.7);
        b.SetInitial(1, -0.4);
        ok = theta && omega && r0 && r1 && host.Simulator().Initialize(0.0, 10.0);
    }
    double *u = nullptr, *y = nullptr;
};

// Finds the line whose first word is name and returns the numbers after it. A missing file or name
// gives an empty vector, so callers assert the size before they index the result.
std::vector<double> Reference(const std::string& name) {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "linearisation_reference.txt"));
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first != name) continue;
        std::vector<double> values;
        double v = 0;
        while (fields >> v) values.push_back(v);
        return values;
    }
    return {};
}

}  // namespace

TEST(ModelLinearisation, MassSpringDamperGivesItsMatricesForEverySteps) {
    struct Case {
        double relative, absolute;
    };
    // Relative before absolute, the reverse of the argument order of Linearise. Purely relative
    // steps work here because both states and the input are nonzero at the operating point: 0.3,
    // -0.2 and 2.0.
    const Case cases[] = {{1e-3, 0}, {1e-5, 0}, {1e-7, 0}, {1e-3, 1e-6}, {1e-7, 1e-6}, {0, 1e-6}};
    const double A[] = {0, 1, -MassSpringDamper::k / MassSpringDamper::m, -MassSpringDamper::c / MassSpringDamper::m};
    for (const Case& c : cases) {
        MassSpringDamper msd;
        ASSERT_TRUE(msd.ok);
        Outputs out(2);
        ASSERT_EQ(msd.Linearise(out, msd.force, msd.y, c.absolute, c.relative), 1) << c.relative << " " << c.absolute;
        // The model is linear, so a central difference is exact for every step size apart from
        // rounding; that allows the tight tolerance.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(out.A[i], A[i], 1e-8) << i << " at " << c.relative << " " << c.absolute;
        EXPECT_NEAR(out.B[0], 0.0, 1e-8);
        EXPECT_NEAR(out.B[1], 1.0 / MassSpringDamper::m, 1e-8);
        EXPECT_NEAR(out.C[0], 1.0, 1e-8);
        EXPECT_NEAR(out.C[1], 0.0, 1e-8);
        EXPECT_NEAR(out.D, 0.0, 1e-8);
        // The operating point: the initial values, and their rates.
        EXPECT_EQ(out.p, (std::vector<double>{0.3, -0.2}));
        // p holds the states and q the initial states; they agree here because the model has not
        // run since it was initialised.
        EXPECT_EQ(out.q, (std::vector<double>{0.3, -0.2}));
        EXPECT_NEAR(out.r[0], -0.2, 1e-12);
        EXPECT_NEAR(out.r[1], (2.0 - 4.0 * 0.3 + 0.6 * 0.2) / 2.0, 1e-12);
        EXPECT_EQ(out.inputValue, 2.0);
        EXPECT_EQ(out.outputValue, 0.3);
        // The input is back at its value.
        EXPECT_EQ(*msd.force, 2.0);
    }
}

TEST(ModelLinearisation, PendulumMatchesTheAnalyticJacobian) {
    const std::vector<double> expected = Reference("pendulum");
    ASSERT_EQ(expected.size(), 9u);
    Pendulum pendulum;
    ASSERT_TRUE(pendulum.ok);
    Outputs out(2);
    ASSERT_EQ(pendulum.Linearise(out, pendulum.u, pendulum.y, 1e-8, 1e-5), 1);
    std::vector<double> got(out.A);
    got.insert(got.end(), out.B.begin(), out.B.end());
    got.insert(got.end(), out.C.begin(), out.C.end());
    got.push_back(out.D);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
}

TEST(ModelLinearisation, LoopsAndDependentStatesAreEliminated) {
    // x' = -x + z, loop t = 0.5 z + x + u, y = z.
    {
        Fixture f(L"loop", 1, 0, 0, 1);
        ASSERT_TRUE(f.ok);
        host::ModelBuilder& b = *f.builder;
        double* x = b.DeclareState(L"x");
        double* rate = b.DeclareRate(L"dx");
        double* u = b.DeclareParameter(L"u", 0.5);
        double* y = b.DeclareVariable(L"y");
        f.host.Simulator().FetchVectors();
        double* z = f.host.Simulator().LoopInputs();
        double* t = f.host.Simulator().LoopOutputs();
        ASSERT_TRUE(x && rate && z && t);
        double *half = b.Constant(0.5), *s = b.Temporary();
        // z is the assumed loop value and t the one computed from it; at the solution they agree.
        // z = 0.5 z + x + u gives z = 2x + 2u, so elimination leaves x' = x + 2u and y = 2x + 2u,
        // that is 1, 2, 2, 2 for A, B, C, D.
        b.Dynamic(L"sub", rate, z, x);
        b.Dynamic(L"mul", s, half, z);
        b.Dynamic(L"add", s, s, x);
        b.Dynamic(L"add", t, s, u);
        b.Output(L"mov", y, z);
        b.SetInitial(0, 0.4);
        // The loop value follows the single state in the initial states. 1.8 is the solution
        // itself: 2 * 0.4 + 2 * 0.5.
        f.host.Simulator().InitialStates()[1] = 1.8;
        ASSERT_TRUE(f.host.Simulator().Initialize(0.0, 1.0));
        Outputs out(2);
        ASSERT_EQ(f.Linearise(out, u, y, 1e-8, 1e-5), 1);
        const std::vector<double> expected = Reference("loop");
        ASSERT_EQ(expected.size(), 4u);
        EXPECT_NEAR(out.A[0], expected[0], 1e-6);
        EXPECT_NEAR(out.B[0], expected[1], 1e-6);
        EXPECT_NEAR(out.C[0], expected[2], 1e-6);
        EXPECT_NEAR(out.D, expected[3], 1e-6);
    }
    // w = 3 x with rate v, x' = -x + 0.5 v + u, y = x.
    {
        // Backward Euler takes dependent states.
        Fixture f(L"dependent", 1, 0, 1, 0, "BackwardEuler");
        ASSERT_TRUE(f.ok);
        host::ModelBuilder& b = *f.builder;
        double* x = b.DeclareState(L"x");
        double* rate = b.DeclareRate(L"dx");
        double* u = b.DeclareParameter(L"u", 0.5);
        double* y = b.DeclareVariable(L"y");
        const int sim = f.host.Simulator().Index();
        double* w = GetDepStates(sim);
        double* v = GetDepRates(sim);
        ASSERT_TRUE(x && rate && w && v);
        double *three = b.Constant(3.0), *half = b.Constant(0.5), *s = b.Temporary();
        // The rate depends on v, and v, the rate of w, is three times the rate of x: x' = -x + 1.5
        // x' + u. Solved for x' this is 2x - 2u, so A is 2 and B is -2, not the -1 and 1 that a
        // reading of the instructions suggests.
        b.Dynamic(L"mul", w, three, x);
        b.Dynamic(L"mul", s, half, v);
        b.Dynamic(L"sub", s, s, x);
        b.Dynamic(L"add", rate, s, u);
        b.Output(L"mov", y, x);
        b.SetInitial(0, 0.4);
        f.host.Simulator().InitialStates()[1] = 0.6;
        ASSERT_TRUE(f.host.Simulator().Initialize(0.0, 1.0)) << f.host.Simulator().LastError();
        Outputs out(2);
        ASSERT_EQ(f.Linearise(out, u, y, 1e-8, 1e-5), 1);
        const std::vector<double> expected = Reference("dependent");
        ASSERT_EQ(expected.size(), 4u);
        EXPECT_NEAR(out.A[0], expected[0], 1e-6);
        EXPECT_NEAR(out.B[0], expected[1], 1e-6);
        EXPECT_NEAR(out.C[0], expected[2], 1e-6);
        EXPECT_NEAR(out.D, expected[3], 1e-6);
        // The operating point in both layouts: x then w; x' then v.
        EXPECT_EQ(out.p[0], 0.4);
        // w follows from x through the first instruction: 3 * 0.4.
        EXPECT_NEAR(out.p[1], 1.2, 1e-12);
        EXPECT_EQ(out.r[1], 0.6);
    }
}

TEST(ModelLinearisation, RefusalsChangeNothing) {
    // Constraint variables.
    {
        Fixture constrained(L"constrained", 1, 1);
        ASSERT_TRUE(constrained.ok);
        double* x = constrained.builder->DeclareState(L"x");
        double* u = constrained.builder->DeclareParameter(L"u", 1.0);
        ASSERT_NE(x, nullptr);
        Outputs out(2);
        EXPECT_EQ(constrained.Linearise(out, u, x, 1e-6, 1e-3), 0);
        EXPECT_TRUE(out.Untouched());
    }
    // A zero step: no absolute part and a quantity at 0.
    struct Case {
        double x0, force, absolute, relative;
        const wchar_t* logged;
    };
    // With an absolute part of 0 the step is the relative part times the quantity. The first case
    // has 0.001 * 0 for state 0, the second the same for the input, with both states nonzero, and
    // the third has no relative part, so it stops at the first state.
    const Case cases[] = {{0.0, 2.0, 0.0, 1e-3, L"state 0"}, {0.3, 0.0, 0.0, 1e-3, L"input"}, {0.3, 2.0, 0.0, 0.0, L"state 0"}};
    for (const Case& c : cases) {
        MassSpringDamper msd;
        ASSERT_TRUE(msd.ok);
        // Set after the fixture has initialised the simulator; mode 0 works from the initial
        // values, so this is enough to move the operating point.
        msd.builder->SetInitial(0, c.x0);
        *msd.force = c.force;
        const std::vector<double> initials(msd.host.Simulator().InitialStates(), msd.host.Simulator().InitialStates() + 2);
        Outputs out(2);
        EXPECT_EQ(msd.Linearise(out, msd.force, msd.y, c.absolute, c.relative), 0);
        EXPECT_TRUE(out.Untouched());
        EXPECT_TRUE(msd.HasLine(c.logged)) << c.x0 << " " << c.force;
        EXPECT_EQ(std::vector<double>(msd.host.Simulator().InitialStates(), msd.host.Simulator().InitialStates() + 2),
                  initials);
        EXPECT_EQ(msd.model().Linearisation().AfterCalculationOfABCD(), 0);
    }
}

// DetermineABCD leaves the simulator changed until AfterCalculationOfABCD puts it back. The saved
// state belongs to each model, so two models may be linearised in an interleaved order, and each
// needs its own set-back call.
TEST(ModelLinearisation, SetBackRestoresThisModelAlone) {
    MassSpringDamper first(L"first");
    MassSpringDamper second(L"second");
    ASSERT_TRUE(first.ok && second.ok);
    // The first model runs to t = 1; its point there is the operating point.
    first.host.Simulator().Initialize(0.0, 1.0);
    ASSERT_EQ(first.host.Simulator().RunToEnd([] {}), 2);
    const int sim = first.host.Simulator().Index();
    const double T = first.host.Simulator().Time();
    ASSERT_GT(T, 0.99);
    const std::vector<double> states(first.host.Simulator().States(), first.host.Simulator().States() + 2);
    const std::vector<double> initials(first.host.Simulator().InitialStates(), first.host.Simulator().InitialStates() + 2);
    const double start = GetStartTime(sim), finish = GetFinishTime(sim);

    Outputs out(2);
    // Mode 1 takes the current states as operating point, so p and q differ here. The simulator is
    // left with these states as its initial ones, starting at T and finishing at 2T + 1, about 3.
    ASSERT_EQ(first.Linearise(out, first.force, first.y, 1e-8, 1e-6, 1), 1);
    EXPECT_EQ(out.p, states);
    EXPECT_EQ(out.q, initials);
    EXPECT_EQ(GetStartTime(sim), T);
    EXPECT_EQ(GetFinishTime(sim), 2 * T + 1);
    EXPECT_EQ(std::vector<double>(first.host.Simulator().InitialStates(), first.host.Simulator().InitialStates() + 2),
              states);

    // Another model's linearisation in between does not touch the first's
    // set-back.
    Outputs other(2);
    ASSERT_EQ(second.Linearise(other, second.force, second.y, 1e-8, 1e-6), 1);

    EXPECT_EQ(first.model().Linearisation().AfterCalculationOfABCD(), 1);
    EXPECT_EQ(std::vector<double>(first.host.Simulator().States(), first.host.Simulator().States() + 2), states);
    EXPECT_EQ(std::vector<double>(first.host.Simulator().InitialStates(), first.host.Simulator().InitialStates() + 2),
              initials);
    EXPECT_EQ(first.host.Simulator().Time(), T);
    EXPECT_EQ(GetStartTime(sim), start);
    EXPECT_EQ(GetFinishTime(sim), finish);
    // The set-back can be done once; a second call finds nothing, returns 0 and logs it.
    EXPECT_EQ(first.model().Linearisation().AfterCalculationOfABCD(), 0);
    EXPECT_TRUE(first.HasLine(L"no arrays to set back"));
    EXPECT_EQ(second.model().Linearisation().AfterCalculationOfABCD(), 1);
}

TEST(ModelLinearisation, BusyModelIsRefused) {
    MassSpringDamper msd;
    ASSERT_TRUE(msd.ok);
    // An end time this far off keeps the run from finishing by itself before the refusal is
    // tested.
    msd.host.Simulator().Initialize(0.0, 1e9);
    msd.host.Start();
    // Waits until the run is under way, for at most 2000 sleeps of 1 ms. Without it the call might
    // still meet an idle model and succeed.
    for (int i = 0; i < 2000 && msd.host.RunState() == 0; ++i) ::Sleep(1);
    Outputs out(2);
    EXPECT_EQ(msd.Linearise(out, msd.force, msd.y, 1e-8, 1e-6), 0);
    EXPECT_TRUE(out.Untouched());
    std::vector<double> sensitivities(4, Outputs::kMarker);
    EXPECT_EQ(msd.model().Linearisation().DetermineS(0, sensitivities.data(), 0.0, msd.spring), 0);
    // The run has to end before msd is destroyed, since its destructor clears the model.
    StopSimulation(msd.host.Index());
    EXPECT_GE(msd.host.WaitForRunEnd(), 0);
}

// An evaluation that the model's thread does not run in time fails the
// linearisation: its column would be wrong. The thread is kept busy by three
// requests, each waiting 5 s for the simulation lock that this thread holds,
// longer than an evaluation is waited for (10 s); the result does not depend
// on the machine's speed.
TEST(ModelLinearisation, AnEvaluationNotRunInTimeFailsTheLinearisation) {
    MassSpringDamper msd;
    ASSERT_TRUE(msd.ok);
    Outputs out(2);
    {
        // The lock is released at the end of this block; the set-back and the second linearisation
        // below need the model's thread to be free again.
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        for (int i = 0; i < 3; ++i) ASSERT_EQ(msd.model().RequestInitializeCoSimulation(), 1);
        EXPECT_EQ(msd.Linearise(out, msd.force, msd.y, 1e-8, 1e-6), 0);
    }
    EXPECT_TRUE(msd.HasLine(L"Linearisation: an evaluation of the model failed"));
    // Just A and D are claimed to be untouched; other outputs, such as the operating point, may
    // have been written by then.
    for (double a : out.A) EXPECT_EQ(a, Outputs::kMarker) << "no matrix from a failed evaluation";
    EXPECT_EQ(out.D, Outputs::kMarker);
    // The set-back still puts the model back, and the next linearisation
    // gives the right matrix.
    EXPECT_EQ(msd.model().Linearisation().AfterCalculationOfABCD(), 1);
    Outputs again(2);
    ASSERT_EQ(msd.Linearise(again, msd.force, msd.y, 1e-8, 1e-6), 1);
    EXPECT_NEAR(again.A[2], -MassSpringDamper::k / MassSpringDamper::m, 1e-6);
    EXPECT_EQ(msd.model().Linearisation().AfterCalculationOfABCD(), 1);
}

TEST(ModelLinearisation, ParameterSensitivitiesOfAnOutput) {
    MassSpringDamper msd;
    ASSERT_TRUE(msd.ok);
    // spring = k x0: d/dk = x0 at the operating point, nothing from the others.
    std::vector<double> sensitivities(4, Outputs::kMarker);
    ASSERT_EQ(msd.model().Linearisation().DetermineS(0, sensitivities.data(), 0.0, msd.spring), 1);
    EXPECT_NEAR(sensitivities[0], 0.3, 1e-6);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(sensitivities[i], 0.0, 1e-9) << i;
    // k is varied during the call and has to come back to exactly its old value, not to one that
    // went through rounding.
    EXPECT_EQ(*msd.kp, MassSpringDamper::k);
}

TEST(ModelLinearisation, DiscreteSystemGivesItsMatrices) {
    // x[k+1] = a x[k] + b u with two states, y = c x + d u.
    Fixture f(L"discrete", 1);
    ASSERT_TRUE(f.ok);
    const int sim = f.host.Simulator().Index();
    const int d = CreateDiscreteSystem(sim, L"sampled", 0);
    ASSERT_GE(d, 0);
    ASSERT_EQ(AllocateDiscreteStatesAndRates(sim, d, 2), 1);
    SetDiscreteTimeInterval(sim, d, 0.1);
    double* x = GetDiscreteStates(sim, d);
    double* next = GetDiscreteRates(sim, d);
    ASSERT_TRUE(x && next);
    host::ModelBuilder& b = *f.builder;
    double* u = b.DeclareParameter(L"u", 1.0);
    double* y = b.DeclareVariable(L"y");
    double *a00 = b.Constant(0.9), *a01 = b.Constant(0.1), *a10 = b.Constant(-0.2), *a11 = b.Constant(0.7);
    double *b1 = b.Constant(0.5), *c0 = b.Constant(2.0), *dd = b.Constant(0.25);
    double *t = b.Temporary(), *s = b.Temporary();
    int line = 1;
    // Appends one instruction to the discrete system d with a rising line number. The instructions
    // run in that order, so t and s can be used again for the next sum.
    auto add = [&](const wchar_t* name, double* dest, double* p, double* q) {
        AddDiscreteInstruction(sim, d, name, dest, p, q, line++);
    };
    add(L"mul", t, a00, x);
    add(L"mul", s, a01, x + 1);
    add(L"add", next, t, s);
    add(L"mul", t, a10, x);
    add(L"mul", s, a11, x + 1);
    add(L"add", next + 1, t, s);
    add(L"mul", s, b1, u);
    // Adds the input term to the partial sum already in next + 1, so it has to follow the
    // instruction that sets it.
    add(L"add", next + 1, next + 1, s);
    add(L"mul", t, c0, x);
    add(L"mul", s, dd, u);
    add(L"add", y, t, s);
    GetInitialDiscreteStates(sim, d)[0] = 0.4;
    GetInitialDiscreteStates(sim, d)[1] = -0.3;
    ASSERT_TRUE(f.host.Simulator().Initialize(0.0, 1.0));

    Outputs out(2);
    // In this variant the input value goes in as well: 3.0 replaces the declared 1.0 before the
    // evaluation.
    double inputValue = 3.0;
    ASSERT_EQ(f.model().Linearisation().DetermineDiscreteABCD(0, out.p.data(), out.q.data(), out.r.data(), out.A.data(), out.B.data(),
                                              out.C.data(), &out.D, u, y, &inputValue, &out.outputValue, d, 1e-8, 1e-6),
              1);
    const double A[] = {0.9, 0.1, -0.2, 0.7};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out.A[i], A[i], 1e-8) << i;
    EXPECT_NEAR(out.B[0], 0.0, 1e-8);
    EXPECT_NEAR(out.B[1], 0.5, 1e-8);
    EXPECT_NEAR(out.C[0], 2.0, 1e-8);
    EXPECT_NEAR(out.C[1], 0.0, 1e-8);
    EXPECT_NEAR(out.D, 0.25, 1e-8);
    EXPECT_EQ(out.p, (std::vector<double>{0.4, -0.3}));
    EXPECT_NEAR(out.r[0], 0.9 * 0.4 - 0.1 * 0.3, 1e-12);
    // -0.08 - 0.21 + 1.5 = 1.21; with the declared input of 1.0 it would be 0.21.
    EXPECT_NEAR(out.r[1], -0.2 * 0.4 - 0.7 * 0.3 + 0.5 * 3.0, 1e-12);
    EXPECT_NEAR(out.outputValue, 2.0 * 0.4 + 0.25 * 3.0, 1e-12);
    // The input stays at the value given.
    EXPECT_EQ(*u, 3.0);
}
