/*
 * Runs the noise instructions "ran", "gauss" and "ran2" on the fixture's simulation and compares
 * their outputs with reference sequences. An instruction gets pointers to a test's local output,
 * amplitude and seed, so a test reads its result from that variable after an evaluation. Flags on
 * the simulation set the situation: majorStep marks an accepted point, steadyStateAnalysis
 * silences the noise, and randomSeeded tells whether the platform generator has its seed for this
 * run. A run starts with ResetRandomSeeds for "ran" and "gauss", and with randomSeeded cleared for
 * "ran2".
 */
#include <cmath>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/RandomInstructions.h"
#include "platform/crt.h"

// Reference numbers computed by data/random_reference.py.
namespace {

// Raw deviates between 0 and 1, before centring and scaling; the tests turn u into amplitude * 2 *
// (u - 0.5).
const double kUniformSeed1[] = {0.41599935685098144, 0.091964890757559287, 0.75641048595142113,
                                0.52970019333516261, 0.93043649472782231,  0.38350207748985948};
const double kUniformSeed12345[] = {0.92312057173024886, 0.33314661231504128, 0.19788841865858456,
                                    0.94942172102137545, 0.7838003895170057,  0.98388462466368665};
// Deviates in the order of output. The first two come from the first two uniforms of seed 1 by the
// polar method: v = 2u - 1 gives -0.1680 and -0.8161, the factor is 1.0255, and the second
// product, -0.8369, comes out before the first, -0.1723.
const double kNormalSeed1[] = {-0.83685380259280617, -0.17227992407322446, 0.18711744825407453,
                               1.6154398490064397};
// Finished outputs for amplitude 1, already centred, so they are compared with y directly.
const double kRandSeed5Outputs[] = {-0.99670400097659229, 0.75133518478957484, -0.25199133274330887,
                                    0.49229407635731071};

} // namespace

class RandomInstructions : public EngineTest {
protected:
    // Draws n outputs at accepted points (each evaluation draws).
    std::vector<double> Draw(Instruction& instruction, double& y, int n) {
        std::vector<double> values;
        // Stays set after the call; a test that needs minor stages must set it again.
        sim.majorStep = 1;
        for (int i = 0; i < n; ++i) {
            // Success returns the index that follows the instruction's own.
            EXPECT_EQ(instruction.ExecuteChecked(&sim), instruction.index + 1);
            values.push_back(y);
        }
        return values;
    }
};

TEST_F(RandomInstructions, MinimalStandardRecurrenceReachesItsCheckValue) {
    int32_t state = 1;
    for (int i = 0; i < 10000; ++i)
        state = MinimalStandardNext(state);
    // The well-known check for multiplier 16807 modulo 2^31 - 1. An overflow in one step would
    // carry through to this last state.
    EXPECT_EQ(state, 1043618065);
}

TEST_F(RandomInstructions, RanRepeatsTheSequenceOfItsSeedInEveryRun) {
    struct Case {
        const char* what;
        double seed;
        const double* expected;
    };
    const Case cases[] = {
        {"seed 1", 1, kUniformSeed1},
        {"seed -1 gives the sequence of 1", -1, kUniformSeed1},
        {"seed 1.7 truncates to 1", 1.7, kUniformSeed1},
        {"seed 12345", 12345, kUniformSeed12345},
        {"seed -12345", -12345, kUniformSeed12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double y = 0, amplitude = 1.5, seed = c.seed;
        Instruction* made = sim.AddDynamicInstruction(L"ran", &y, &amplitude, &seed, 1);
        ASSERT_NE(made, nullptr);
        // The second pass fails if the reset leaves anything of the first run's generator state
        // behind.
        for (int run = 0; run < 2; ++run) {
            sim.ResetRandomSeeds();
            std::vector<double> values = Draw(*made, y, 6);
            // With amplitude 1.5 the first deviate 0.4160 becomes 3 * (0.4160 - 0.5) = -0.2520.
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(values[i], 1.5 * 2 * (c.expected[i] - 0.5), 1e-15) << i;
        }
    }
    // One generator per instruction, even where two seeds give the same sequence.
    EXPECT_EQ(sim.randoms.GetCount(), 5);
    EXPECT_EQ(sim.needsAcceptedEvaluations, 1);
    // None of these seeds is zero, so the platform generator has not been seeded.
    EXPECT_EQ(sim.randomSeeded, 0);
}

TEST_F(RandomInstructions, GaussReturnsTheSecondDeviateOfEachPairFirst) {
    double y = 0, amplitude = 2, seed = 1;
    Instruction* made = sim.AddDynamicInstruction(L"gauss", &y, &amplitude, &seed, 1);
    ASSERT_NE(made, nullptr);
    for (int run = 0; run < 2; ++run) {
        // A new run also forgets a waiting spare deviate.
        sim.ResetRandomSeeds();
        std::vector<double> values = Draw(*made, y, run == 0 ? 4 : 3);
        // The amplitude multiplies the deviate without centring: 2 * -0.8369 = -1.6737 comes
        // first.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], 2 * kNormalSeed1[i], 1e-12) << i;
    }
}

TEST_F(RandomInstructions, ANewNumberIsDrawnOncePerIntegrationStep) {
    double y = 0, amplitude = 1, seed = 1;
    Instruction* ran = sim.AddDynamicInstruction(L"ran", &y, &amplitude, &seed, 1);
    ASSERT_NE(ran, nullptr);
    sim.ResetRandomSeeds();
    auto value = [](int i) { return 2 * (kUniformSeed1[i] - 0.5); };
    // The initial evaluation, then two steps of a four-stage method, each
    // ending with an evaluation at the accepted point.
    struct Evaluation {
        int majorStep;
        int expected; // index of the uniform deviate seen
    };
    // The evaluation at an accepted point still shows the deviate of the step it ends; the next
    // stage shows a new one. The stages of one step must agree, or the integration method would
    // see its input jump within the step.
    const Evaluation evaluations[] = {
        {1, 0},                                 // initial evaluation
        {0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}, // step 1
        {0, 2}, {0, 2}, {0, 2}, {0, 2}, {1, 2}, // step 2
    };
    for (const Evaluation& e : evaluations) {
        sim.majorStep = e.majorStep;
        ran->ExecuteChecked(&sim);
        EXPECT_NEAR(y, value(e.expected), 1e-15);
    }
}

TEST_F(RandomInstructions, AmplitudeBoundsTheOutputAndSteadyStateAnalysisGivesZero) {
    double y = 0, amplitude = 2, seed = 7;
    Instruction* ran = sim.AddDynamicInstruction(L"ran", &y, &amplitude, &seed, 1);
    ASSERT_NE(ran, nullptr);
    sim.ResetRandomSeeds();
    for (double v : Draw(*ran, y, 2000)) {
        // The bounds are strict because a deviate reaches neither 0 nor 1.
        ASSERT_GT(v, -2.0);
        ASSERT_LT(v, 2.0);
    }

    // Steady-state analysis: 0, and the generator does not move.
    sim.ResetRandomSeeds();
    sim.steadyStateAnalysis = 1;
    std::vector<double> zeros = Draw(*ran, y, 3);
    EXPECT_EQ(zeros, std::vector<double>(3, 0.0));
    sim.steadyStateAnalysis = 0;
    // Taken before the reset below: if the three silent evaluations had moved the generator, this
    // value would differ from the first of a fresh run.
    std::vector<double> after = Draw(*ran, y, 1);
    sim.ResetRandomSeeds();
    EXPECT_EQ(after, Draw(*ran, y, 1));
}

TEST_F(RandomInstructions, Ran2SeedsThePlatformGeneratorOncePerRun) {
    double y = 0, amplitude = 1, seed = 5;
    Instruction* ran2 = sim.AddDynamicInstruction(L"ran2", &y, &amplitude, &seed, 1);
    ASSERT_NE(ran2, nullptr);
    // "ran2" draws from the shared platform generator and registers none of its own.
    EXPECT_EQ(sim.randoms.GetCount(), 0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        sim.randomSeeded = 0;
        sim.majorStep = 1;
        sim.initialEvaluationPending = 1;
        ran2->ExecuteChecked(&sim);
        EXPECT_NEAR(y, kRandSeed5Outputs[0], 1e-15);
        // Later requests of the run leave the generator alone.
        seed = 99;
        ran2->ExecuteChecked(&sim);
        EXPECT_NEAR(y, kRandSeed5Outputs[1], 1e-15);
        sim.initialEvaluationPending = 0;
        for (int i = 2; i < 4; ++i) {
            ran2->ExecuteChecked(&sim);
            EXPECT_NEAR(y, kRandSeed5Outputs[i], 1e-15);
        }
        // The next pass seeds again and must find 5 here, not the 99 that was ignored.
        seed = 5;
    }
}

TEST_F(RandomInstructions, SeedZeroTakesItsSeedFromThePlatformGenerator) {
    // Seed 0 draws -rand(): with the platform generator at a known state the
    // sequence is that of the drawn seed.
    double y0 = 0, y1 = 0, amplitude = 1, zero = 0;
    Instruction* a = sim.AddDynamicInstruction(L"ran", &y0, &amplitude, &zero, 1);
    ASSERT_NE(a, nullptr);
    platform::SRand(5);
    // Marks the platform generator as seeded, so that the reset draws from the state set above
    // instead of seeding afresh.
    sim.randomSeeded = 1;
    sim.ResetRandomSeeds();
    platform::SRand(5);
    double drawn = platform::Rand();
    // The drawn number is passed without the minus sign, as a seed and its negative give one
    // sequence. No reset may follow, since it would draw another seed for the first instruction.
    Instruction* b = sim.AddDynamicInstruction(L"ran", &y1, &amplitude, &drawn, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Draw(*a, y0, 4), Draw(*b, y1, 4));
}

// Seed 0 seeds the platform generator from the clock after its pause, so
// that every run of a seed-0 noise draws another sequence: runs that follow
// each other at once (no work in between) included.
TEST_F(RandomInstructions, SeedZeroSeedsAfreshInEveryRun) {
    std::vector<std::vector<int>> drawn;
    for (int run = 0; run < 3; ++run) {
        sim.randomSeeded = 0;
        sim.SeedRandom(0);
        EXPECT_EQ(sim.randomSeeded, 1);
        // Four numbers per run make a chance match between different seeds very unlikely.
        drawn.push_back({platform::Rand(), platform::Rand(), platform::Rand(), platform::Rand()});
    }
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_NE(drawn[0], drawn[2]);
}
