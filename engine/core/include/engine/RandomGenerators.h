// Uniform and normal random generators for the discrete systems' variable
// sample-time delays and the multiple runs.
//
// Random: the minimal standard multiplicative congruential generator
// (multiplier 16807, modulus 2^31 - 1, Schrage's method) behind a shuffle
// table of 32 entries; values lie in the open interval (0, 1).
// Gauss: the polar method over Random; it makes two deviates at a time,
// returns one and keeps the other for the next call.
//
// Seeding with 0 takes the next value of platform::Rand, whose state belongs
// to the calling thread. A generator belongs to one owner on one thread and
// has no lock.
#pragma once

#include <cstdint>

class Random {
public:
    Random() = default;
    virtual ~Random() = default;
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // Starts a new sequence: from platform::Rand() when useState is 0, else
    // from the negated state (1 when that is below 1). The first number of
    // the new sequence is drawn and dropped.
    virtual void Seed(int useState);
    // The next uniform number in (0, 1), at most 0.99999988.
    virtual double Next();

    static constexpr int kTableSize = 32;

    int32_t shuffleOutput = 0; // 0: the table must be filled first
    int32_t shuffleTable[kTableSize] = {};
    int32_t state = 0;

protected:
    // The uniform draw itself, so that Gauss can use it without recursion
    // through its own Next.
    double NextUniform();
    // Fills the table from start value s (1 when below 1).
    void FillTable(int32_t s);
    // One step of the congruential state and one shuffle; the new output.
    int32_t Shuffle();
};

class Gauss : public Random {
public:
    // Forgets a kept deviate; with useState 0 the next uniform draw starts a
    // sequence from platform::Rand(). One pair is drawn and the deviate kept
    // for the first Next.
    void Seed(int useState) override;
    // The next standard normal deviate.
    double Next() override;

    int32_t hasSpare = 0;
    double spare = 0.0;

private:
    // Draws a pair; keeps one as the spare and returns the other.
    double DrawPair();
};
