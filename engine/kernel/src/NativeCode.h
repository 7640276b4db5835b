// Native code of instruction blocks: the x86-64 code writer, the pieces of
// sequence that several kinds share, and the helper functions that native
// code calls.
//
// Conventions of the generated code. A block's code is one function without
// arguments, called with the System V convention; its sequences follow one
// another without prologue or epilogue and the closing `ret` returns to
// InstructionBlock::Execute. At every instruction boundary the stack is as
// at entry (rsp = 8 modulo 16), so a sequence that calls moves rsp down by 8
// around the call to give the callee a 16-byte aligned stack. Sequences use
// only the registers that a call may change anyway (rax, rcx, rdx, rsi, rdi,
// xmm0, xmm1) and keep nothing in them across a boundary. Every operand is
// reached through its 64-bit address loaded into a register; arithmetic is
// SSE2 scalar double, so results equal the interpreted Execute.
//
// After `ucomisd x, y` the carry flag means x < y, the zero flag x = y, and
// an unordered comparison (a NaN operand) sets both; the conditions of the
// compare and branch sequences are stated with these flags.
//
// Sizes: every kind's GetNativeCodeSize runs its sequence through a counting
// writer, so the size is by construction the number of bytes the emission
// writes. Each sequence has one size whatever its branch targets: a short
// jump is padded with `nop` bytes to the length of the near one.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/MyArray.h"

class Instruction;

using InstructionArray = MyArray<Instruction*>;

// General registers by their encoding number.
enum NativeRegister : uint8_t { kRax = 0, kRcx = 1, kRdx = 2, kRsi = 6, kRdi = 7 };

// Condition codes of jcc (the low nibble of its opcode).
enum NativeCondition : uint8_t {
    kBelow = 0x2,        // CF = 1
    kAboveOrEqual = 0x3, // CF = 0
    kEqual = 0x4,        // ZF = 1
    kNotEqual = 0x5,     // ZF = 0
    kBelowOrEqual = 0x6, // CF = 1 or ZF = 1
    kAbove = 0x7,        // CF = 0 and ZF = 0
};

// Writes machine code at a position, or only counts the bytes when it has
// none.
class CodeWriter {
public:
    CodeWriter() = default;
    explicit CodeWriter(unsigned char* at) : at_(at) {}

    int Count() const { return count_; }
    bool Counting() const { return at_ == nullptr; }

    void Byte(uint8_t value) {
        if (at_) at_[count_] = value;
        ++count_;
    }
    void Bytes(std::initializer_list<uint8_t> values) {
        for (uint8_t value : values)
            Byte(value);
    }
    void Imm32(int32_t value);
    void Imm64(uint64_t value);

    // mov reg, imm64
    void MovImm64(NativeRegister reg, uint64_t value);
    void MovAddress(NativeRegister reg, const void* address) {
        MovImm64(reg, reinterpret_cast<uintptr_t>(address));
    }
    // movsd xmm0 / xmm1, [address]; movsd [address], xmm0 (through rax)
    void LoadXmm0(const double* address);
    void LoadXmm1(const double* address);
    void StoreXmm0(double* address);
    // SSE2 scalar operation xmm0 op= [address] (through rax); opcode 58 add,
    // 5C sub, 59 mul, 5E div, 51 sqrt.
    void OperateXmm0(uint8_t opcode, const double* address);
    // ucomisd xmm0, [address] (through rax)
    void CompareXmm0(const double* address);
    // xorpd xmm1, xmm1; ucomisd xmm1, [address]: ZF = 1 when the value is 0
    // or NaN.
    void CompareWithZero(const double* address);
    // mov rcx, [address]; mov [address], rcx (through rax)
    void LoadRcx(const double* address);
    void StoreRcx(double* address);
    // Stack adjustment around calls.
    void AlignStack() { Bytes({0x48, 0x83, 0xEC, 0x08}); }   // sub rsp, 8
    void RestoreStack() { Bytes({0x48, 0x83, 0xC4, 0x08}); } // add rsp, 8
    // mov rax, function; call rax
    void CallThroughRax(const void* function);
    // test eax, eax; jnz over the ret; ret: leaves the block when a helper
    // answered 0.
    void ReturnWhenZero() { Bytes({0x85, 0xC0, 0x75, 0x01, 0xC3}); }
    void Return() { Byte(0xC3); }

private:
    unsigned char* at_ = nullptr;
    int count_ = 0;
};

// The default sequence: calls the instruction's Execute (through
// WarpCallExecute) and ignores its result.
void EmitDefaultSequence(CodeWriter& writer, Instruction* instruction);

// Stores 1.0 or 0.0 at d by the flags: 0.0 when `zeroWhen` holds, else 1.0.
void EmitTruthStore(CodeWriter& writer, NativeCondition zeroWhen, double* d);

// Branch resolution: the jump of a branch kind after its compare bytes
// (`condition` < 0 for the unconditional jump). The target is own index +
// trunc32(offset at the destination); d is the distance from the end of
// the branch's sequence to the target's code. A conditional jump takes the
// short form jcc rel8 (rel8 = d + 4) plus four `nop` bytes when d lies in
// kShortConditionalMin ... kShortConditionalMax, else jcc rel32; the
// unconditional one jmp rel8 (rel8 = d + 3) plus three `nop` bytes in its
// range, else jmp rel32. A target outside the block, or a next position
// outside it, gives false. Position 0 (the leading end member) leads to the
// closing member, which ends the block as the interpreted loop does. In a
// counting writer (no block) the jump's bytes are only counted.
constexpr int kShortConditionalMin = -132;
constexpr int kShortConditionalMax = 123;
constexpr int kShortJumpMin = -131;
constexpr int kShortJumpMax = 124;
bool EmitBranchJump(CodeWriter& writer, const Instruction& branch, const InstructionArray* block,
                    int condition);

// Defines GetNativeCodeSize and EmitNativeCode of `Class` from one sequence,
// a callable (const Class&, CodeWriter&, const InstructionArray* block) ->
// bool, where block is null while the size is counted.
#define VELTRA_DEFINE_NATIVE(Class, ...)                                                                     \
    int Class::GetNativeCodeSize() const {                                                                   \
        CodeWriter writer;                                                                                   \
        (__VA_ARGS__)(*this, writer, nullptr);                                                               \
        return writer.Count();                                                                               \
    }                                                                                                        \
    bool Class::EmitNativeCode(InstructionArray& block, unsigned char*& writePosition) {                     \
        CodeWriter writer(writePosition);                                                                    \
        const bool made = (__VA_ARGS__)(*this, writer, &block);                                              \
        writePosition += writer.Count();                                                                     \
        return made;                                                                                         \
    }

// ---- Helper functions called by native code ----

class Instruction;
class marInstruction;
class mraInstruction;
class plfInstruction;

void WarpCallExecute(Instruction* instruction);
void WarpIntegerDivide(double* d, const double* a, const double* b);
void WarpIntegerPower(double* d, const double* a, const double* b);
void WarpExp(double* d, const double* a);
void WarpExp2(double* d, const double* a);
void WarpExp10(double* d, const double* a);
void WarpLog2(double* d, const double* a);
void WarpLog10(double* d, const double* a);
void WarpSign(double* d, const double* a);
void WarpArcCosh(double* d, const double* a);
void WarpArcSinh(double* d, const double* a);
void WarpArcTanh(double* d, const double* a);
// Element trunc32(b) - 1 of the array at a into d, and d's array element
// trunc32(a) - 1 = b. An index outside the array is reported as the
// interpreted kinds report it and answers 0, which ends the block.
int WarpArrayRead(marInstruction* instruction);
int WarpArrayWrite(mraInstruction* instruction);
// 1 when trunc32(a) <= trunc32(d) <= trunc32(b); otherwise the out-of-bounds
// error is reported (the run stops) and the answer is 0, which ends the
// block.
int WarpInRange(plfInstruction* instruction);
