// The C-run-time-shaped generator: its sequence and its per-thread state.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/crt.h"

using namespace platform;

namespace {

// Sequences of the generator state = state * 214013 + 2531011 (mod 2^32),
// value = (state >> 16) & 0x7fff, made once with /usr/bin/python3:
//   def seq(s, n=10):
//       out = []
//       for _ in range(n):
//           s = (s * 214013 + 2531011) & 0xffffffff; out.append((s >> 16) & 0x7fff)
//       return out
//   print(seq(1)); print(seq(42))
const std::vector<int> kSeed1 = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
const std::vector<int> kSeed42 = {175, 400, 17869, 30056, 16083, 12879, 8016, 7644, 15809, 1769};

std::vector<int> Draw(size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) out.push_back(Rand());
    return out;
}

TEST(CrtRand, SequencesOfKnownSeeds) {
    struct Case {
        unsigned seed;
        const std::vector<int>& values;
    } cases[] = {{1, kSeed1}, {42, kSeed42}};
    for (const Case& c : cases) {
        SRand(c.seed);
        EXPECT_EQ(Draw(c.values.size()), c.values) << "seed " << c.seed;
    }
}

TEST(CrtRand, ValuesStayInRange) {
    SRand(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const int v = Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, PLATFORM_RAND_MAX);
    }
}

TEST(CrtRand, StateIsPerThread) {
    // A new thread starts at seed 1 whatever this thread did.
    SRand(42);
    std::vector<int> fresh;
    std::thread([&] { fresh = Draw(kSeed1.size()); }).join();
    EXPECT_EQ(fresh, kSeed1);

    // Another thread's seeding and drawing leave this thread's sequence alone.
    SRand(42);
    std::vector<int> mine = Draw(3);
    std::thread([] {
        SRand(7);
        Draw(50);
    }).join();
    const std::vector<int> rest = Draw(kSeed42.size() - 3);
    mine.insert(mine.end(), rest.begin(), rest.end());
    EXPECT_EQ(mine, kSeed42);
}

}  // namespace
