// Scalar arithmetic and function instructions: kinds that compute one double
// (the destination) from one or two doubles (operand 1 = a, operand 2 = b).
//
//   mov inv abs              copy, negate (sign flip), clear the sign
//   add sub mul div          arithmetic; div refuses a zero or non-finite b
//   idv mod                  trunc32(a / b); a - trunc32(a / b) * b
//   pw2 pow ipw sqt          a*a; a^b; a^trunc32(b) by squaring; square root
//   exp ex2 exx              e^a, 2^a, 10^a
//   log lg2 lgx              natural, base-2, base-10 logarithm
//   sin cos tan asn acs atn at2
//   snh csh tnh ash ach ath  hyperbolic functions and their inverses
//   sgn                      -1, 0 or 1 (NaN gives 1)
//   mar mra                  read / write element trunc32(index - 0.9) of an
//                            array (1-based index)
//   trunc floor ceil round   rounding
//
// A kind that reports an error stores NaN or keeps the destination (as each
// kind says), reports through the kernel's run-time error convention and
// answers 0. Calls into the mathematics library go through GuardedMathCall:
// a domain error, singularity or overflow that the kind's own checks let
// through becomes a math error (the call answers 0.0), except the overflow
// of sinh and cosh beyond their range checks, whose infinite result the
// checked execution reports.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "engine/NativeSequence.h"

class RunContext;
class SimulationVariable;

// Natural logarithms of 2 and 10.
extern const double Logarithm2;
extern const double Logarithm10;

// Base of the scalar kinds: the base fields and the owning simulator (used
// for error reports).
class ScalarInstruction : public Instruction {
public:
    ScalarInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}

    RunContext* simulator;

protected:
    // Reports by key with the instruction's line; 0.
    int Fail(const wchar_t* key);
    // "bad argument for <function> function in <name> instruction"; 0.
    int FailFunction(const wchar_t* function);
};

// Kinds with a native sequence of their own pass VELTRA_NATIVE_SEQUENCE;
// kinds that the interpreted loop runs inline, VELTRA_PLAIN_KIND.
#define VELTRA_PLAIN_KIND(plain)                                                                             \
    PlainKind GetPlainKind() const override { return PlainKind::plain; }
#define VELTRA_SCALAR_KIND(kind, ...)                                                                        \
    class kind##Instruction : public ScalarInstruction {                                                     \
    public:                                                                                                  \
        using ScalarInstruction::ScalarInstruction;                                                          \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return L## #kind; }                                        \
        __VA_ARGS__                                                                                          \
    };

VELTRA_SCALAR_KIND(mov, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Mov))
VELTRA_SCALAR_KIND(inv, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Inv))
VELTRA_SCALAR_KIND(abs, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Abs))
VELTRA_SCALAR_KIND(add, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Add))
VELTRA_SCALAR_KIND(sub, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Sub))
VELTRA_SCALAR_KIND(mul, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Mul))
VELTRA_SCALAR_KIND(div, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Div))
VELTRA_SCALAR_KIND(idv, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(mod)
VELTRA_SCALAR_KIND(pw2, VELTRA_NATIVE_SEQUENCE VELTRA_PLAIN_KIND(Pw2))
VELTRA_SCALAR_KIND(pow, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(ipw, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(sqt, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(exp, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(ex2, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(exx, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(log, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(lg2, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(lgx, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(sin, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(cos, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(tan, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(asn, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(acs, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(atn, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(at2, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(snh, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(csh, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(tnh, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(ash, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(ach, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(ath, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(sgn, VELTRA_NATIVE_SEQUENCE)
VELTRA_SCALAR_KIND(trunc)
VELTRA_SCALAR_KIND(floor)
VELTRA_SCALAR_KIND(ceil)
VELTRA_SCALAR_KIND(round)

#undef VELTRA_SCALAR_KIND
#undef VELTRA_PLAIN_KIND

// The array that an indexing kind reads or writes: the variable record that
// holds the array's first element, found when the instruction is made, and
// that element's position in the record. The array runs to the end of the
// record, so its length follows the record when its storage moves or grows.
// An address that lies in no record of the run (the state vector, a model
// library's memory) is an array of unknown length: only indices below 1 are
// refused there.
struct IndexedArray {
    SimulationVariable* record = nullptr;
    int32_t offset = 0;

    void Resolve(RunContext* simulator, const double* first);
    // The elements from the first to the end of the record, -1 when unknown.
    int32_t Length() const;
    // True when element k (from 0) may be read or written.
    bool Admits(int64_t k) const;
    // The upper bound that a refusal reports: the length, 1 when unknown.
    int32_t ReportedLength() const;
};

// d = element trunc32(b - 0.9) of the array that starts at operand 1.
class marInstruction : public ScalarInstruction {
public:
    marInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mar"; }
    VELTRA_NATIVE_SEQUENCE

    IndexedArray array;
};

// Element trunc32(a - 0.9) of the array that starts at the destination = b.
class mraInstruction : public ScalarInstruction {
public:
    mraInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mra"; }
    VELTRA_NATIVE_SEQUENCE

    IndexedArray array;
};
