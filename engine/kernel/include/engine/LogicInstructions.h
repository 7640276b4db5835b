// Comparison, logic, branch and bit instructions.
//
//   teq tne tgt tge tlt tle   d = 1.0 when a = b, a != b, a > b, ... else 0.0
//                             (a NaN operand gives 0.0, except tne: 1.0)
//   and orr xor not           logic on truth values: an operand is true when
//                             it is not 0 (NaN is true); d = 1.0 or 0.0
//   bra btr bfa               branch always / when a is true / when a = 0
//   beq bne bgt bge blt ble   branch on a comparison of a and b (ordered: a
//                             NaN operand never branches, except bne)
//   bitand bitor bitxor       bit operations on trunc32(a) and trunc32(b)
//   bitset bitclear bitget    on bit n = trunc32(b) of trunc32(a); bit numbers
//                             count from 1 at the lowest bit, n selecting bit
//                             (n + 31) mod 32 from 0 (0 and 32: the sign bit)
//   bitshift                  left by n mod 32 for n > 0, else arithmetic
//                             right by -n mod 32
//   bitcmp                    trunc32(2^n) - 1 - x, 32-bit wrapping
//   swapbytes                 the four bytes of trunc32(a) reversed
//
// A branch writes nothing: its destination holds the branch offset, and it
// answers index + trunc32(offset) when taken, index + 1 otherwise. The
// block refuses a target outside itself. Bit results are 32-bit signed
// integers stored as doubles. None of these kinds reports an error.
#pragma once

#include "engine/Instruction.h"
#include "engine/NativeSequence.h"

class RunContext;

#define VELTRA_LOGIC_KIND(kind)                                                                              \
    class kind##Instruction : public Instruction {                                                           \
    public:                                                                                                  \
        kind##Instruction(int index, double* d, double* a, double* b) : Instruction(index, d, a, b) {}       \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return L## #kind; }                                        \
        VELTRA_NATIVE_SEQUENCE                                                                               \
    };

// The bit kinds and xor keep room for the owning simulator (not used).
#define VELTRA_BIT_KIND(kind)                                                                                \
    class kind##Instruction : public Instruction {                                                           \
    public:                                                                                                  \
        kind##Instruction(int index, double* d, double* a, double* b, RunContext* simulator)                  \
            : Instruction(index, d, a, b), simulator(simulator) {}                                           \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return L## #kind; }                                        \
        RunContext* simulator;                                                                                \
    };

VELTRA_LOGIC_KIND(teq)
VELTRA_LOGIC_KIND(tne)
VELTRA_LOGIC_KIND(tgt)
VELTRA_LOGIC_KIND(tge)
VELTRA_LOGIC_KIND(tlt)
VELTRA_LOGIC_KIND(tle)
VELTRA_LOGIC_KIND(and)
VELTRA_LOGIC_KIND(orr)
VELTRA_LOGIC_KIND(not )
VELTRA_BIT_KIND(xor)

VELTRA_LOGIC_KIND(bra)
VELTRA_LOGIC_KIND(btr)
VELTRA_LOGIC_KIND(bfa)
VELTRA_LOGIC_KIND(beq)
VELTRA_LOGIC_KIND(bne)
VELTRA_LOGIC_KIND(bgt)
VELTRA_LOGIC_KIND(bge)
VELTRA_LOGIC_KIND(blt)
VELTRA_LOGIC_KIND(ble)

VELTRA_BIT_KIND(bitand)
VELTRA_BIT_KIND(bitor)
VELTRA_BIT_KIND(bitxor)
VELTRA_BIT_KIND(bitset)
VELTRA_BIT_KIND(bitclear)
VELTRA_BIT_KIND(bitget)
VELTRA_BIT_KIND(bitshift)
VELTRA_BIT_KIND(bitcmp)
VELTRA_BIT_KIND(swapbytes)

#undef VELTRA_LOGIC_KIND
#undef VELTRA_BIT_KIND
