// Comparison, logic, branch and bit instructions.

#include "engine/LogicInstructions.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "KindSupport.h"

namespace {

// Conditions are stored as doubles, exactly 1.0 or 0.0, so a result can serve directly as an
// operand of the logic and branch instructions.
inline double Truth(bool value) {
    return value ? 1.0 : 0.0;
}

// The block position a branch at `index` leads to; -1 (refused by the
// block) when the sum leaves the range of positions.
inline int BranchTarget(int index, const double* offset) {
    // The offset counts from the branch's own position: at index 10, -4 leads to 6, while -12
    // would give -2 and so returns -1. The sum is formed in 64 bits because two large ints could
    // overflow.
    int64_t target = static_cast<int64_t>(index) + Trunc32(*offset);
    return target >= 0 && target <= INT_MAX ? static_cast<int>(target) : -1;
}

// Bit n (counted from 1) as a mask: bit (n + 31) mod 32 counted from 0.
inline uint32_t BitMask(int32_t n) {
    // Bit 1 gives (1 + 31) mod 32 = 0, the lowest bit, and bit 32 gives 31, the highest. Other
    // numbers wrap around: 33 means bit 1 again and 0 means bit 32. The unsigned sum keeps
    // negative numbers well defined.
    return uint32_t(1) << ((static_cast<uint32_t>(n) + 31u) & 31u);
}

// Goes through the signed type, so a pattern with the top bit set becomes negative: all 32 bits
// set gives -1.0, not 4294967295.0.
inline double FromBits(uint32_t bits) {
    return static_cast<int32_t>(bits);
}

inline uint32_t Bits(const double* operand) {
    return static_cast<uint32_t>(Trunc32(*operand));
}

} // namespace

// ---- Comparisons and logic ----

int teqInstruction::Execute() {
    *destination = Truth(*operand1 == *operand2);
    return index + 1;
}

// NaN differs from everything, itself included, so a NaN operand gives 1.0 here and 0.0 in the
// equality test.
int tneInstruction::Execute() {
    *destination = Truth(*operand1 != *operand2);
    return index + 1;
}

// With a NaN operand the four ordered comparisons all give 0.0, so "greater" is not the exact
// opposite of "less or equal".
int tgtInstruction::Execute() {
    *destination = Truth(*operand1 > *operand2);
    return index + 1;
}

int tgeInstruction::Execute() {
    *destination = Truth(*operand1 >= *operand2);
    return index + 1;
}

int tltInstruction::Execute() {
    *destination = Truth(*operand1 < *operand2);
    return index + 1;
}

int tleInstruction::Execute() {
    *destination = Truth(*operand1 <= *operand2);
    return index + 1;
}

// Any value other than zero counts as true, NaN included. Both operands are tested as they are,
// without truncation, so 0.5 is true.
int andInstruction::Execute() {
    *destination = Truth(*operand1 != 0.0 && *operand2 != 0.0);
    return index + 1;
}

int orrInstruction::Execute() {
    *destination = Truth(*operand1 != 0.0 || *operand2 != 0.0);
    return index + 1;
}

// Compares truth values, not bits: 2 and 3 are both true and give 0.0. bitxor would give 1 for
// them.
int xorInstruction::Execute() {
    *destination = Truth((*operand1 != 0.0) != (*operand2 != 0.0));
    return index + 1;
}

int notInstruction::Execute() {
    *destination = Truth(*operand1 == 0.0);
    return index + 1;
}

// ---- Branches ----

int braInstruction::Execute() {
    // In the branches the destination slot is an input: it holds the offset to jump by, and
    // nothing is written to it.
    return BranchTarget(index, destination);
}

int btrInstruction::Execute() {
    // A NaN condition is not equal to zero, so this branch is taken while bfa falls through to the
    // next instruction.
    return *operand1 != 0.0 ? BranchTarget(index, destination) : index + 1;
}

int bfaInstruction::Execute() {
    return *operand1 == 0.0 ? BranchTarget(index, destination) : index + 1;
}

int beqInstruction::Execute() {
    return *operand1 == *operand2 ? BranchTarget(index, destination) : index + 1;
}

int bneInstruction::Execute() {
    return *operand1 != *operand2 ? BranchTarget(index, destination) : index + 1;
}

int bgtInstruction::Execute() {
    // A NaN operand makes the comparison false, and execution goes on with the next instruction.
    // The same holds for bge, blt and ble, so swapping a branch for its opposite changes what NaN
    // does.
    return *operand1 > *operand2 ? BranchTarget(index, destination) : index + 1;
}

int bgeInstruction::Execute() {
    return *operand1 >= *operand2 ? BranchTarget(index, destination) : index + 1;
}

int bltInstruction::Execute() {
    return *operand1 < *operand2 ? BranchTarget(index, destination) : index + 1;
}

int bleInstruction::Execute() {
    return *operand1 <= *operand2 ? BranchTarget(index, destination) : index + 1;
}

// ---- Bits ----

int bitandInstruction::Execute() {
    *destination = FromBits(Bits(operand1) & Bits(operand2));
    return index + 1;
}

int bitorInstruction::Execute() {
    *destination = FromBits(Bits(operand1) | Bits(operand2));
    return index + 1;
}

int bitxorInstruction::Execute() {
    *destination = FromBits(Bits(operand1) ^ Bits(operand2));
    return index + 1;
}

int bitsetInstruction::Execute() {
    *destination = FromBits(Bits(operand1) | BitMask(Trunc32(*operand2)));
    return index + 1;
}

// Clears one bit and keeps the rest: 9 with bit number 4 gives 1, since bit 4 has the value 8.
// Clearing a bit that is already 0 changes nothing.
int bitclearInstruction::Execute() {
    *destination = FromBits(Bits(operand1) & ~BitMask(Trunc32(*operand2)));
    return index + 1;
}

// The sign bit (bit numbers 32 and 0) reads 1.0 when it is set, like every
// other bit.
int bitgetInstruction::Execute() {
    *destination = Truth((Bits(operand1) & BitMask(Trunc32(*operand2))) != 0);
    return index + 1;
}

int bitshiftInstruction::Execute() {
    int32_t x = Trunc32(*operand1);
    int32_t n = Trunc32(*operand2);
    // Positive counts shift left, on the unsigned type so that bits may pass through the sign.
    // Zero and negative counts shift right and keep the sign: -8 with -1 gives -4. Counts are
    // taken modulo 32, so 33 shifts by 1 and -32 by nothing. Negating n as unsigned also covers
    // the smallest int, which has no positive counterpart.
    if (n > 0)
        *destination = FromBits(static_cast<uint32_t>(x) << (static_cast<uint32_t>(n) & 31u));
    else
        *destination = x >> ((0u - static_cast<uint32_t>(n)) & 31u);
    return index + 1;
}

int bitcmpInstruction::Execute() {
    // The complement within n bits is 2^n - 1 - x: for x = 5 and n = 4 it is 15 - 5 = 10. The
    // subtraction is unsigned, so it wraps instead of overflowing when x needs more than n bits.
    uint32_t power = static_cast<uint32_t>(Trunc32(std::ldexp(1.0, Trunc32(*operand2))));
    *destination = FromBits(power - 1u - Bits(operand1));
    return index + 1;
}

int swapbytesInstruction::Execute() {
    *destination = FromBits(__builtin_bswap32(Bits(operand1)));
    return index + 1;
}

// ---- Creators ----

// Comparison, logic and branch kinds keep no simulator.
#define VELTRA_LOGIC_CREATOR(kind, uses)                                                                     \
    Instruction* Create_##kind(int index, double* d, double* a, double* b, RunContext* simulator) {           \
        if (!OperandsGiven(d, a, b, uses, L## #kind, simulator)) return nullptr;                             \
        return new kind##Instruction(index, d, a, b);                                                        \
    }

// The second argument names the slots that must be given; when the check fails, the creator
// returns null. Names such as and, or not are operator spellings in C++, which works here because
// the macro joins them to other text before they are parsed.
VELTRA_LOGIC_CREATOR(teq, kUsesDAB)
VELTRA_LOGIC_CREATOR(tne, kUsesDAB)
VELTRA_LOGIC_CREATOR(tgt, kUsesDAB)
VELTRA_LOGIC_CREATOR(tge, kUsesDAB)
VELTRA_LOGIC_CREATOR(tlt, kUsesDAB)
VELTRA_LOGIC_CREATOR(tle, kUsesDAB)
VELTRA_LOGIC_CREATOR(and, kUsesDAB)
VELTRA_LOGIC_CREATOR(orr, kUsesDAB)
VELTRA_LOGIC_CREATOR(not, kUsesDA)
VELTRA_KIND_CREATOR(xor, kUsesDAB)

VELTRA_LOGIC_CREATOR(bra, kUsesDestination)
VELTRA_LOGIC_CREATOR(btr, kUsesDA)
VELTRA_LOGIC_CREATOR(bfa, kUsesDA)
VELTRA_LOGIC_CREATOR(beq, kUsesDAB)
VELTRA_LOGIC_CREATOR(bne, kUsesDAB)
VELTRA_LOGIC_CREATOR(bgt, kUsesDAB)
VELTRA_LOGIC_CREATOR(bge, kUsesDAB)
VELTRA_LOGIC_CREATOR(blt, kUsesDAB)
VELTRA_LOGIC_CREATOR(ble, kUsesDAB)

VELTRA_KIND_CREATOR(bitand, kUsesDAB)
VELTRA_KIND_CREATOR(bitor, kUsesDAB)
VELTRA_KIND_CREATOR(bitxor, kUsesDAB)
VELTRA_KIND_CREATOR(bitset, kUsesDAB)
VELTRA_KIND_CREATOR(bitclear, kUsesDAB)
VELTRA_KIND_CREATOR(bitget, kUsesDAB)
VELTRA_KIND_CREATOR(bitshift, kUsesDAB)
VELTRA_KIND_CREATOR(bitcmp, kUsesDAB)
VELTRA_KIND_CREATOR(swapbytes, kUsesDA)
