// Native sequences of the comparison, logic and branch kinds.
//
// Truth results of a NaN operand follow the flags of an unordered
// comparison (zero and carry set): teq, tlt, tle and not give 1.0, tne, tgt
// and tge 0.0; and and orr count NaN as 0; beq, blt, ble and bfa branch,
// bne, bgt, bge and btr do not.

#include "NativeCode.h"
#include "engine/LogicInstructions.h"

namespace {

// ucomisd a, b on the registers holding them.
void CompareOperands(const Instruction& self, CodeWriter& w) {
    const int a = w.Use(self.operand1);
    const int b = w.Use(self.operand2);
    w.Compare(a, b);
}

// d = 1.0 unless a compared with b gives `zeroWhen`.
bool Comparison(const Instruction& self, CodeWriter& w, NativeCondition zeroWhen) {
    CompareOperands(self, w);
    EmitTruthStore(w, zeroWhen, self.destination);
    return true;
}

bool CompareBranch(const Instruction& self, CodeWriter& w, const InstructionArray* block,
                   NativeCondition taken) {
    CompareOperands(self, w);
    return EmitBranchJump(w, self, block, taken);
}

// The bytes of ucomisd xmm1, the register.
int CompareWithZeroSize(const CodeWriter& w, int xmm) {
    CodeWriter probe = w.Probe();
    probe.Compare(1, xmm);
    return probe.Count();
}

bool ZeroBranch(const Instruction& self, CodeWriter& w, const InstructionArray* block, NativeCondition taken) {
    w.CompareWithZero(self.operand1);
    return EmitBranchJump(w, self, block, taken);
}

} // namespace

#define VELTRA_NATIVE_COMPARISON(kind, zeroWhen)                                                             \
    VELTRA_DEFINE_NATIVE(kind##Instruction, [](const Instruction& self, CodeWriter& w,                       \
                                               const InstructionArray*) { return Comparison(self, w, zeroWhen); })
#define VELTRA_NATIVE_COMPARE_BRANCH(kind, taken)                                                            \
    VELTRA_DEFINE_NATIVE(kind##Instruction, [](const Instruction& self, CodeWriter& w,                       \
                                               const InstructionArray* block) {                              \
        return CompareBranch(self, w, block, taken);                                                         \
    })
#define VELTRA_NATIVE_ZERO_BRANCH(kind, taken)                                                               \
    VELTRA_DEFINE_NATIVE(kind##Instruction, [](const Instruction& self, CodeWriter& w,                       \
                                               const InstructionArray* block) {                              \
        return ZeroBranch(self, w, block, taken);                                                            \
    })

VELTRA_NATIVE_COMPARISON(teq, kNotEqual)
VELTRA_NATIVE_COMPARISON(tne, kEqual)
VELTRA_NATIVE_COMPARISON(tlt, kAboveOrEqual)
VELTRA_NATIVE_COMPARISON(tle, kAbove)
VELTRA_NATIVE_COMPARISON(tgt, kBelowOrEqual)
VELTRA_NATIVE_COMPARISON(tge, kBelow)

VELTRA_DEFINE_NATIVE(notInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    w.CompareWithZero(self.operand1);
    EmitTruthStore(w, kNotEqual, self.destination);
    return true;
})

// 0.0 as soon as one operand is 0 (or NaN), else 1.0. Both operands are in
// registers before the first branch.
VELTRA_DEFINE_NATIVE(andInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    const int b = w.Use(self.operand2);
    w.CompareWithZero(self.operand1);
    const int compareB = CompareWithZeroSize(w, b);
    w.Bytes({0x74, static_cast<uint8_t>(compareB + 14)}); // je to the xor (compare, jcc, mov, jmp)
    w.Compare(1, b);
    EmitTruthStore(w, kEqual, self.destination);
    return true;
})

// 1.0 as soon as one operand is not 0 (NaN counts as 0), else 0.0.
VELTRA_DEFINE_NATIVE(orrInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray*) {
    const int b = w.Use(self.operand2);
    w.CompareWithZero(self.operand1);
    const int compareB = CompareWithZeroSize(w, b);
    w.Bytes({0x75, static_cast<uint8_t>(compareB + 6)}); // jne to the one (compare, jne, xor, jmp)
    w.Compare(1, b);
    w.Bytes({0x75, 4});    // jne to the one
    w.Bytes({0x31, 0xC9}); // xor ecx, ecx
    w.Bytes({0xEB, 10});   // jmp over the one
    w.MovImm64(kRcx, 0x3FF0000000000000ull);
    w.StoreRcx(self.destination);
    return true;
})

VELTRA_NATIVE_COMPARE_BRANCH(beq, kEqual)
VELTRA_NATIVE_COMPARE_BRANCH(bne, kNotEqual)
VELTRA_NATIVE_COMPARE_BRANCH(blt, kBelow)
VELTRA_NATIVE_COMPARE_BRANCH(ble, kBelowOrEqual)
VELTRA_NATIVE_COMPARE_BRANCH(bgt, kAbove)
VELTRA_NATIVE_COMPARE_BRANCH(bge, kAboveOrEqual)
VELTRA_NATIVE_ZERO_BRANCH(bfa, kEqual)
VELTRA_NATIVE_ZERO_BRANCH(btr, kNotEqual)

VELTRA_DEFINE_NATIVE(braInstruction, [](const Instruction& self, CodeWriter& w, const InstructionArray* block) {
    return EmitBranchJump(w, self, block, -1);
})
