// Native sequences of the scalar arithmetic and function kinds.
//
// Arithmetic is inline SSE2 on the registers that hold the operands (loaded
// when none does); the result is stored and stays in its register. The
// library functions (sin, cos, tan, asin,
// acos, atan, atan2, sinh, cosh, tanh, log, pow) are called straight from
// the mathematics library, the others through the helpers of NativeCode.h.
// No argument is tested: a bad argument gives an infinity or NaN without a
// report, as native code does everywhere.

#include <cmath>

#include "NativeCode.h"
#include "engine/ScalarInstructions.h"

namespace {

using Unary = double (*)(double);
using Binary = double (*)(double, double);
using Helper2 = void (*)(double*, const double*);
using Helper3 = void (*)(double*, const double*, const double*);

const void* Address(Unary function) {
    return reinterpret_cast<const void*>(function);
}
const void* Address(Binary function) {
    return reinterpret_cast<const void*>(function);
}

// d = a <op> b
// d = a <op> b; b from memory where it is read only here.
bool Arithmetic(const Instruction& self, CodeWriter& w, uint8_t opcode) {
    const int a = w.Use(self.operand1, kLowFirst);
    if (w.SecondFromMemory(self.operand2)) {
        const int d = w.Claim(kLowResult);
        w.OperateMemory(opcode, d, a, self.operand2);
        w.StoreResult(d, self.destination);
        return true;
    }
    const int b = w.Use(self.operand2, kLowSecond);
    const int d = w.Claim(kLowResult);
    w.Operate(opcode, d, a, b);
    w.StoreResult(d, self.destination);
    return true;
}

// d with the sign bit of a cleared (btr, /6) or flipped (btc, /7).
bool SignBit(const Instruction& self, CodeWriter& w, uint8_t modrm) {
    w.LoadRcx(self.operand1);
    w.Bytes({0x48, 0x0F, 0xBA, modrm, 63});
    w.StoreRcx(self.destination);
    return true;
}

// d = f(a) or f(a, b) from the mathematics library.
bool LibraryCall(const Instruction& self, CodeWriter& w, const void* function, bool twoArguments) {
    w.AlignStack();
    w.LoadXmm0(self.operand1);
    if (twoArguments) w.LoadXmm1(self.operand2);
    w.CallThroughRax(function);
    w.StoreXmm0(self.destination);
    w.RestoreStack();
    return true;
}

// helper(d, a) or helper(d, a, b).
bool HelperCall(const Instruction& self, CodeWriter& w, const void* helper, bool withB) {
    w.AlignStack();
    w.MovAddress(kRdi, self.destination);
    w.MovAddress(kRsi, self.operand1);
    if (withB) w.MovAddress(kRdx, self.operand2);
    w.CallThroughRax(helper);
    w.RestoreStack();
    return true;
}

// helper(instruction); leaves the block when it answers 0.
bool CheckedHelperCall(const Instruction& self, CodeWriter& w, const void* helper) {
    w.AlignStack();
    w.MovAddress(kRdi, &self);
    w.CallThroughRax(helper);
    w.RestoreStack();
    w.ReturnWhenZero();
    return true;
}

} // namespace

#define VELTRA_NATIVE_ARITHMETIC(kind, opcode)                                                               \
    VELTRA_DEFINE_NATIVE(kind##Instruction, [](const Instruction& self, CodeWriter& w,                       \
                                               const InstructionArray*) { return Arithmetic(self, w, opcode); })
#define VELTRA_NATIVE_LIBRARY(kind, function, two)                                                           \
    VELTRA_DEFINE_NATIVE(kind##Instruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) { \
        return LibraryCall(self, w, Address(function), two);                                                \
    })
#define VELTRA_NATIVE_HELPER(kind, helper, withB)                                                            \
    VELTRA_DEFINE_NATIVE(kind##Instruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) { \
        return HelperCall(self, w, reinterpret_cast<const void*>(helper), withB);                           \
    })

VELTRA_NATIVE_ARITHMETIC(add, 0x58)
VELTRA_NATIVE_ARITHMETIC(sub, 0x5C)
VELTRA_NATIVE_ARITHMETIC(mul, 0x59)
VELTRA_NATIVE_ARITHMETIC(div, 0x5E)

VELTRA_DEFINE_NATIVE(pw2Instruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    const int a = w.Use(self.operand1, kLowFirst);
    const int d = w.Claim(kLowResult);
    w.Operate(0x59, d, a, a); // d = a * a
    w.StoreResult(d, self.destination);
    return true;
})

// movsd moves the bits unchanged, NaN payloads included.
VELTRA_DEFINE_NATIVE(movInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    if (w.PutOffMove(self.operand1, self.destination) || w.CompleteMoves(self.operand1, self.destination))
        return true;
    w.Store(w.Use(self.operand1, kLowFirst), self.destination);
    return true;
})

VELTRA_DEFINE_NATIVE(absInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    return SignBit(self, w, 0xF1);
})
VELTRA_DEFINE_NATIVE(invInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    return SignBit(self, w, 0xF9);
})

VELTRA_DEFINE_NATIVE(sqtInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    const int a = w.Use(self.operand1);
    const int d = w.Claim();
    w.SseRegister(0xF2, 0x51, d, a); // sqrtsd d, a
    w.StoreResult(d, self.destination);
    return true;
})

VELTRA_NATIVE_LIBRARY(sin, static_cast<Unary>(&std::sin), false)
VELTRA_NATIVE_LIBRARY(cos, static_cast<Unary>(&std::cos), false)
VELTRA_NATIVE_LIBRARY(tan, static_cast<Unary>(&std::tan), false)
VELTRA_NATIVE_LIBRARY(asn, static_cast<Unary>(&std::asin), false)
VELTRA_NATIVE_LIBRARY(acs, static_cast<Unary>(&std::acos), false)
VELTRA_NATIVE_LIBRARY(atn, static_cast<Unary>(&std::atan), false)
VELTRA_NATIVE_LIBRARY(snh, static_cast<Unary>(&std::sinh), false)
VELTRA_NATIVE_LIBRARY(csh, static_cast<Unary>(&std::cosh), false)
VELTRA_NATIVE_LIBRARY(tnh, static_cast<Unary>(&std::tanh), false)
VELTRA_NATIVE_LIBRARY(log, static_cast<Unary>(&std::log), false)
VELTRA_NATIVE_LIBRARY(at2, static_cast<Binary>(&std::atan2), true)
VELTRA_NATIVE_LIBRARY(pow, static_cast<Binary>(&std::pow), true)

VELTRA_NATIVE_HELPER(exp, static_cast<Helper2>(&WarpExp), false)
VELTRA_NATIVE_HELPER(ex2, static_cast<Helper2>(&WarpExp2), false)
VELTRA_NATIVE_HELPER(exx, static_cast<Helper2>(&WarpExp10), false)
VELTRA_NATIVE_HELPER(lg2, static_cast<Helper2>(&WarpLog2), false)
VELTRA_NATIVE_HELPER(lgx, static_cast<Helper2>(&WarpLog10), false)
VELTRA_NATIVE_HELPER(sgn, static_cast<Helper2>(&WarpSign), false)
VELTRA_NATIVE_HELPER(ach, static_cast<Helper2>(&WarpArcCosh), false)
VELTRA_NATIVE_HELPER(ash, static_cast<Helper2>(&WarpArcSinh), false)
VELTRA_NATIVE_HELPER(ath, static_cast<Helper2>(&WarpArcTanh), false)
VELTRA_NATIVE_HELPER(idv, static_cast<Helper3>(&WarpIntegerDivide), true)
VELTRA_NATIVE_HELPER(ipw, static_cast<Helper3>(&WarpIntegerPower), true)

VELTRA_DEFINE_NATIVE(marInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    return CheckedHelperCall(self, w, reinterpret_cast<const void*>(&WarpArrayRead));
})
VELTRA_DEFINE_NATIVE(mraInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    return CheckedHelperCall(self, w, reinterpret_cast<const void*>(&WarpArrayWrite));
})
