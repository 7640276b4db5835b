// The uniform and normal random generators.

#include "engine/RandomGenerators.h"

#include <algorithm>
#include <cmath>

#include "platform/crt.h"

namespace {

constexpr int32_t kModulus = 2147483647; // 2^31 - 1
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = 127773; // kModulus / kMultiplier
constexpr int32_t kRemainder = 2836;  // kModulus % kMultiplier
constexpr int32_t kDivisor = 1 + (kModulus - 1) / Random::kTableSize; // 67108864
constexpr double kReciprocalModulus = 4.656612875245797e-10;
constexpr double kLargestUniform = 0.99999988;

// One step of the congruential state without overflow in 32 bits.
int32_t Step(int32_t state) {
    const int32_t k = state / kQuotient;
    int32_t next = kMultiplier * (state - k * kQuotient) - kRemainder * k;
    if (next < 0) next += kModulus;
    return next;
}

} // namespace

void Random::FillTable(int32_t s) {
    state = s < 1 ? 1 : s;
    // The first eight states are thrown away; the table fills from its end.
    for (int j = kTableSize + 7; j >= 0; --j) {
        state = Step(state);
        if (j < kTableSize) shuffleTable[j] = state;
    }
    shuffleOutput = shuffleTable[0];
}

int32_t Random::Shuffle() {
    state = Step(state);
    int j = shuffleOutput / kDivisor;
    if (j < 0 || j >= kTableSize) j = 0; // cannot happen for a filled table
    shuffleOutput = shuffleTable[j];
    shuffleTable[j] = state;
    return shuffleOutput;
}

double Random::NextUniform() {
    // -state cannot overflow: the state never reaches INT32_MIN.
    if (state <= 0 || shuffleOutput == 0) FillTable(state == INT32_MIN ? 1 : -state);
    const int32_t output = Shuffle();
    return std::min(output * kReciprocalModulus, kLargestUniform);
}

double Random::Next() {
    return NextUniform();
}

void Random::Seed(int useState) {
    shuffleOutput = 0;
    const int32_t s = useState != 0 ? (state == INT32_MIN ? 1 : -state) : platform::Rand();
    FillTable(s);
    Shuffle();
}

double Gauss::DrawPair() {
    double p, q, r;
    do {
        const double u1 = NextUniform();
        const double u2 = NextUniform();
        p = 2.0 * u1 - 1.0;
        q = 2.0 * u2 - 1.0;
        r = p * p + q * q;
    } while (r >= 1.0 || r == 0.0);
    const double fac = std::sqrt(-2.0 * std::log(r) / r);
    spare = p * fac;
    hasSpare = 1;
    return q * fac;
}

double Gauss::Next() {
    if (hasSpare) {
        hasSpare = 0;
        return spare;
    }
    return DrawPair();
}

void Gauss::Seed(int useState) {
    hasSpare = 0;
    spare = 0.0;
    if (useState == 0) state = -platform::Rand();
    DrawPair();
}
