// Random-number instructions: the generators, Execute of each kind and the
// creators.

#include "engine/RandomInstructions.h"

#include <cmath>
#include <cstdlib>

#include "KindSupport.h"
#include "engine/RunContext.h"
#include "platform/crt.h"

namespace {

// Draws uniform and normal random numbers for the kinds ran, gauss and ran2. Execute takes a new
// number when drawNext is 1, keeps it in heldValue and gives it out again while drawNext is 0, so
// the minor evaluations of a step see one constant value. ran and gauss carry their own generator
// state, which ResetSeed leaves at or below 0 and the next NextUniform expands into a shuffle
// table. ran2 draws from platform::Rand and seeds it in its initial evaluation.
constexpr int32_t kModulus = 2147483647; // 2^31 - 1
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = 127773; // kModulus / kMultiplier
constexpr int32_t kRemainder = 2836;  // kModulus % kMultiplier
constexpr int32_t kTableSize = 32;
constexpr int32_t kDivisor = 1 + (kModulus - 1) / kTableSize; // 67108864
constexpr double kReciprocalModulus = 4.656612875245797e-10;
constexpr double kLargestUniform = 0.99999988;

} // namespace

// Gives state * 16807 mod 2^31 - 1 without a product that leaves 32 bits. For state 127774, k is 1
// and the result is 16807 * 1 - 2836 = 13971; for 127773 the difference is -2836, and adding the
// modulus once gives 2147480811. The state must lie in 1..kModulus - 1, since 0 would stay 0 for
// good.
int32_t MinimalStandardNext(int32_t state) {
    const int32_t k = state / kQuotient;
    int32_t next = kMultiplier * (state - k * kQuotient) - kRemainder * k;
    if (next < 0) next += kModulus;
    return next;
}

// ---- ran ----

ranInstruction::ranInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : Instruction(index, d, a, b), simulator(simulator) {}

void ranInstruction::SeedFromOperand() {
    // s: the seed operand truncated, or -rand() when it is absent or 0. The
    // state is -|s|, kept within the generator's range.
    long long s;
    if (operand2 && *operand2 != 0.0)
        s = Trunc32(*operand2);
    else
        s = -platform::Rand();
    // A seed that is a multiple of kModulus, or one such as 0.5 that truncates to 0, ends as state
    // 0, which NextUniform replaces with 1.
    long long magnitude = std::llabs(s) % kModulus;
    seedState = static_cast<int32_t>(-magnitude);
}

void ranInstruction::ResetSeed() {
    simulator->SeedRandom(0);
    SeedFromOperand();
    drawNext = 1;
}

double ranInstruction::NextUniform() {
    // A state at or below 0 marks a fresh seed. Forty steps follow: the first eight are thrown
    // away, the other 32 fill the table from its last entry down.
    if (seedState <= 0 || shuffleOutput == 0) {
        int32_t state = -seedState;
        if (state < 1) state = 1;
        for (int j = kTableSize + 7; j >= 0; --j) {
            state = MinimalStandardNext(state);
            if (j < kTableSize) shuffleTable[j] = state;
        }
        seedState = state;
        shuffleOutput = shuffleTable[0];
    }
    seedState = MinimalStandardNext(seedState);
    // shuffleOutput is at most 2147483646, so the index is at most 2147483646 / 67108864 = 31.
    const int32_t j = shuffleOutput / kDivisor;
    shuffleOutput = shuffleTable[j];
    shuffleTable[j] = seedState;
    const double u = kReciprocalModulus * shuffleOutput;
    return u > kLargestUniform ? kLargestUniform : u;
}

double ranInstruction::Draw() {
    return *operand1 * 2.0 * (NextUniform() - 0.5);
}

int ranInstruction::Execute() {
    if (simulator->steadyStateAnalysis == 1) {
        *destination = 0.0;
        return index + 1;
    }
    if (drawNext == 1) {
        *destination = Draw();
        heldValue = *destination;
        drawNext = simulator->majorStep == 1 ? 1 : 0;
    } else {
        // The first major evaluation after minor ones still gives the held number; the evaluation
        // after it draws again.
        if (simulator->majorStep == 1) drawNext = 1;
        *destination = heldValue;
    }
    return index + 1;
}

// ---- gauss ----

void gaussInstruction::ResetSeed() {
    // A spare from the former sequence would otherwise be the first number after the reset.
    spareAvailable = 0;
    ranInstruction::ResetSeed();
}

double gaussInstruction::NextNormal() {
    if (spareAvailable) {
        spareAvailable = 0;
        return spareDeviate;
    }
    double a, b, r;
    // Points outside the unit circle are drawn again, and so is r = 0, for which log(r) / r has no
    // finite value. Each accepted pair yields two deviates: b * f now, a * f at the next call.
    do {
        a = 2.0 * NextUniform() - 1.0;
        b = 2.0 * NextUniform() - 1.0;
        r = a * a + b * b;
    } while (r >= 1.0 || r == 0.0);
    const double f = std::sqrt(-2.0 * std::log(r) / r);
    spareDeviate = a * f;
    spareAvailable = 1;
    return b * f;
}

double gaussInstruction::Draw() {
    return *operand1 * NextNormal();
}

// ---- ran2 ----

int ran2Instruction::Execute() {
    if (simulator->steadyStateAnalysis == 1) {
        *destination = 0.0;
        return index + 1;
    }
    if (simulator->initialEvaluationPending == 1) {
        const unsigned seed = operand2 ? static_cast<unsigned>(Trunc32(*operand2)) : 0u;
        simulator->SeedRandom(static_cast<int>(seed));
    }
    if (drawNext == 1) {
        const int r = platform::Rand();
        *destination = *operand1 * 2.0 * (r / static_cast<double>(PLATFORM_RAND_MAX) - 0.5);
        heldValue = *destination;
        drawNext = simulator->majorStep == 1 ? 1 : 0;
    } else {
        if (simulator->majorStep == 1) drawNext = 1;
        *destination = heldValue;
    }
    return index + 1;
}

// ---- Creators ----

namespace {

Instruction* RegisterRandom(ranInstruction* instruction, RunContext* simulator) {
    simulator->randoms.Add(instruction);
    simulator->needsAcceptedEvaluations = 1;
    simulator->SeedRandom(0);
    instruction->drawNext = 1;
    instruction->ResetSeed();
    return instruction;
}

} // namespace

Instruction* Create_ran(int index, double* d, double* a, double* b, RunContext* simulator) {
    // Operand b is not demanded, because it is the optional seed that SeedFromOperand tests for
    // null.
    if (!simulator || !OperandsGiven(d, a, b, kUsesDA, L"ran", simulator)) return nullptr;
    return RegisterRandom(new ranInstruction(index, d, a, b, simulator), simulator);
}

Instruction* Create_gauss(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDA, L"gauss", simulator)) return nullptr;
    return RegisterRandom(new gaussInstruction(index, d, a, b, simulator), simulator);
}

Instruction* Create_ran2(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDA, L"ran2", simulator)) return nullptr;
    simulator->needsAcceptedEvaluations = 1;
    // Not entered in randoms, unlike ran and gauss: Execute seeds this kind itself.
    return new ran2Instruction(index, d, a, b, simulator);
}
