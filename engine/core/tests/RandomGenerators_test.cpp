/*
 * Tests the uniform and Gaussian generators against stored reference sequences and against
 * statistical and state properties. A generator is made, seeded and then drawn from with Next.
 * Seed(0) takes its start from the platform rand sequence, so the tests that use it call
 * platform::SRand first, while Seed(1) starts from the generator's own state field.
 */
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RandomGenerators.h"
#include "platform/crt.h"

namespace {

struct ReferenceCase {
    std::string kind;
    unsigned srandSeed = 0;
    std::vector<double> values;
};

// The sequences that data/random_generators/make_sequences.py computed.
std::vector<ReferenceCase> ReadReferenceCases() {
    std::ifstream in(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/random_generators/sequences.txt");
    std::vector<ReferenceCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream header(line);
        ReferenceCase c;
        int count = 0;
        // A missing file, a blank line or a malformed header ends the reading without an error;
        // the count check in the test catches a list that came out short.
        if (!(header >> c.kind >> c.srandSeed >> count)) break;
        // The count is tested before getline, so the line after the last value is left for the
        // next header.
        for (int i = 0; i < count && std::getline(in, line); ++i) c.values.push_back(std::stod(line));
        cases.push_back(std::move(c));
    }
    return cases;
}

std::unique_ptr<Random> Make(const std::string& kind) {
    if (kind == "Gauss") return std::make_unique<Gauss>();
    return std::make_unique<Random>();
}

TEST(RandomGenerators, SequencesMatchTheReferenceForAGivenSeed) {
    const std::vector<ReferenceCase> cases = ReadReferenceCases();
    ASSERT_EQ(cases.size(), 4u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.kind + " " + std::to_string(c.srandSeed));
        platform::SRand(c.srandSeed);
        std::unique_ptr<Random> generator = Make(c.kind);
        generator->Seed(0);
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(generator->Next(), c.values[i], 1e-12) << i;
    }
}

TEST(RandomGenerators, GeneratorsSeededWithTheSameRandValueAgree) {
    for (const char* kind : {"Random", "Gauss"}) {
        SCOPED_TRACE(kind);
        platform::SRand(99);
        std::unique_ptr<Random> first = Make(kind);
        first->Seed(0);
        // The first Seed(0) used up a rand value; seeding rand again makes the second generator
        // start from the same one.
        platform::SRand(99);
        std::unique_ptr<Random> second = Make(kind);
        second->Seed(0);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(first->Next(), second->Next());
    }
}

TEST(RandomGenerators, UniformValuesStayInsideTheOpenInterval) {
    platform::SRand(5);
    Random generator;
    generator.Seed(0);
    double sum = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double u = generator.Next();
        ASSERT_GT(u, 0.0);
        ASSERT_LE(u, 0.99999988);
        sum += u;
    }
    // A uniform deviate has deviation 0.289, so the mean of 20000 has a standard error near 0.002
    // and the tolerance is about five of them.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(RandomGenerators, SeedingFromTheStateRestartsFromOneWhenTheStateIsPositive) {
    Random fromState;
    fromState.state = 12345; // negated it is below 1, so the start value is 1
    fromState.Seed(1);
    Random fromOne;
    fromOne.state = 1;
    fromOne.Seed(1);
    // Both start from 1 whatever their state held.
    Random reference;
    // Negated this gives 1 directly, without the lower limit coming into play.
    reference.state = -1;
    reference.Seed(1);
    for (int i = 0; i < 10; ++i) {
        const double r = reference.Next();
        EXPECT_EQ(fromState.Next(), r);
        EXPECT_EQ(fromOne.Next(), r);
    }
}

TEST(RandomGenerators, GaussReturnsTheKeptDeviateFirstThenAFreshPair) {
    platform::SRand(3);
    Gauss generator;
    generator.Seed(0);
    // Seeding alone already leaves a spare, before the first call of Next.
    ASSERT_EQ(generator.hasSpare, 1);
    const double kept = generator.spare;
    EXPECT_EQ(generator.Next(), kept);
    EXPECT_EQ(generator.hasSpare, 0);
    const double second = generator.Next();
    EXPECT_EQ(generator.hasSpare, 1);
    EXPECT_NE(second, kept);

    // Mean and deviation of many draws.
    double sum = 0.0, squares = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double g = generator.Next();
        sum += g;
        squares += g * g;
    }
    // The standard error of the mean is 1/sqrt(20000), about 0.007.
    EXPECT_NEAR(sum / n, 0.0, 0.03);
    EXPECT_NEAR(std::sqrt(squares / n), 1.0, 0.03);
}

} // namespace
