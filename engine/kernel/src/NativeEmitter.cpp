// Native code: the x86-64 code writer, the default sequence, shared pieces
// of the compare and branch sequences, and the helper functions that native
// code calls.

#include <cmath>
#include <cstring>

#include "NativeCode.h"
#include "engine/Instruction.h"
#include "engine/ScalarInstructions.h"
#include "engine/TimeInstructions.h"

// ---- Code writer ----

void CodeWriter::Imm32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        Byte(static_cast<uint8_t>(bits >> (8 * k)));
}

void CodeWriter::Imm64(uint64_t value) {
    for (int k = 0; k < 8; ++k)
        Byte(static_cast<uint8_t>(value >> (8 * k)));
}

void CodeWriter::MovImm64(NativeRegister reg, uint64_t value) {
    Bytes({0x48, static_cast<uint8_t>(0xB8 + reg)});
    Imm64(value);
}

void CodeWriter::LoadXmm0(const double* address) {
    MovAddress(kRax, address);
    Bytes({0xF2, 0x0F, 0x10, 0x00});
}

void CodeWriter::LoadXmm1(const double* address) {
    MovAddress(kRax, address);
    Bytes({0xF2, 0x0F, 0x10, 0x08});
}

void CodeWriter::StoreXmm0(double* address) {
    MovAddress(kRax, address);
    Bytes({0xF2, 0x0F, 0x11, 0x00});
}

void CodeWriter::OperateXmm0(uint8_t opcode, const double* address) {
    MovAddress(kRax, address);
    Bytes({0xF2, 0x0F, opcode, 0x00});
}

void CodeWriter::CompareXmm0(const double* address) {
    MovAddress(kRax, address);
    Bytes({0x66, 0x0F, 0x2E, 0x00});
}

void CodeWriter::CompareWithZero(const double* address) {
    Bytes({0x66, 0x0F, 0x57, 0xC9}); // xorpd xmm1, xmm1
    MovAddress(kRax, address);
    Bytes({0x66, 0x0F, 0x2E, 0x08}); // ucomisd xmm1, [rax]
}

void CodeWriter::LoadRcx(const double* address) {
    MovAddress(kRax, address);
    Bytes({0x48, 0x8B, 0x08});
}

void CodeWriter::StoreRcx(double* address) {
    MovAddress(kRax, address);
    Bytes({0x48, 0x89, 0x08});
}

void CodeWriter::CallThroughRax(const void* function) {
    MovAddress(kRax, function);
    Bytes({0xFF, 0xD0});
}

// ---- Shared sequences ----

void EmitDefaultSequence(CodeWriter& writer, Instruction* instruction) {
    writer.AlignStack();
    writer.MovAddress(kRdi, instruction);
    writer.CallThroughRax(reinterpret_cast<const void*>(&WarpCallExecute));
    writer.RestoreStack();
}

void EmitTruthStore(CodeWriter& writer, NativeCondition zeroWhen, double* d) {
    const double one = 1.0;
    uint64_t oneBits;
    std::memcpy(&oneBits, &one, sizeof oneBits);
    writer.Bytes({static_cast<uint8_t>(0x70 + zeroWhen), 12}); // j<cc> to the zero
    writer.MovImm64(kRcx, oneBits);                             // 10 bytes
    writer.Bytes({0xEB, 2});                                    // jmp over the zero
    writer.Bytes({0x31, 0xC9});                                 // xor ecx, ecx
    writer.StoreRcx(d);
}

bool EmitBranchJump(CodeWriter& writer, const Instruction& branch, const InstructionArray* block,
                    int condition) {
    const bool conditional = condition >= 0;
    const int size = conditional ? 6 : 5;
    if (writer.Counting() || !block) {
        for (int k = 0; k < size; ++k)
            writer.Byte(0x90);
        return true;
    }
    const int64_t count = block->GetCount();
    const int64_t target = static_cast<int64_t>(branch.index) + Trunc32(*branch.destination);
    const int64_t next = static_cast<int64_t>(branch.index) + 1;
    bool resolved = target >= 0 && target < count && next < count;
    int64_t d = 0;
    if (resolved) {
        const Instruction* to = (*block)[static_cast<int>(target == 0 ? count - 1 : target)];
        d = static_cast<int64_t>(to->nativeCodeOffset) - (*block)[static_cast<int>(next)]->nativeCodeOffset;
    }
    if (!resolved) {
        for (int k = 0; k < size; ++k)
            writer.Byte(0x90);
        return false;
    }
    if (conditional) {
        if (d >= kShortConditionalMin && d <= kShortConditionalMax) {
            writer.Bytes({static_cast<uint8_t>(0x70 + condition), static_cast<uint8_t>(d + 4)});
            writer.Bytes({0x90, 0x90, 0x90, 0x90});
        } else {
            writer.Bytes({0x0F, static_cast<uint8_t>(0x80 + condition)});
            writer.Imm32(static_cast<int32_t>(d));
        }
    } else {
        if (d >= kShortJumpMin && d <= kShortJumpMax) {
            writer.Bytes({0xEB, static_cast<uint8_t>(d + 3)});
            writer.Bytes({0x90, 0x90, 0x90});
        } else {
            writer.Byte(0xE9);
            writer.Imm32(static_cast<int32_t>(d));
        }
    }
    return true;
}

// ---- The base: every kind without a sequence of its own ----

int Instruction::GetNativeCodeSize() const {
    CodeWriter writer;
    EmitDefaultSequence(writer, const_cast<Instruction*>(this));
    return writer.Count();
}

bool Instruction::EmitNativeCode(InstructionArray&, unsigned char*& writePosition) {
    CodeWriter writer(writePosition);
    EmitDefaultSequence(writer, this);
    writePosition += writer.Count();
    return true;
}

// ---- Helper functions ----

void WarpCallExecute(Instruction* instruction) {
    instruction->Execute();
}

void WarpIntegerDivide(double* d, const double* a, const double* b) {
    *d = Trunc32(*a / *b);
}

void WarpIntegerPower(double* d, const double* a, const double* b) {
    double base = *a;
    const int32_t n = Trunc32(*b);
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    double result = 1.0;
    while (m) {
        if (m & 1u) result *= base;
        m >>= 1;
        if (m) base *= base;
    }
    *d = n < 0 ? 1.0 / result : result;
}

void WarpExp(double* d, const double* a) {
    const double x = *a;
    if (x < -708.0)
        *d = 0.0;
    else if (x > 708.0)
        *d = __builtin_nan("");
    else
        *d = std::exp(x);
}

void WarpExp2(double* d, const double* a) {
    *d = std::exp(*a * Logarithm2);
}

void WarpExp10(double* d, const double* a) {
    *d = std::exp(*a * Logarithm10);
}

void WarpLog2(double* d, const double* a) {
    *d = std::log(*a) / Logarithm2;
}

void WarpLog10(double* d, const double* a) {
    *d = std::log(*a) / Logarithm10;
}

void WarpSign(double* d, const double* a) {
    const double x = *a;
    *d = x < 0.0 ? -1.0 : (x == 0.0 ? 0.0 : 1.0);
}

void WarpArcCosh(double* d, const double* a) {
    const double x = *a;
    *d = std::log(x + std::sqrt(x * x - 1.0));
}

void WarpArcSinh(double* d, const double* a) {
    const double x = *a;
    *d = std::log(std::sqrt(x * x + 1.0) + x);
}

void WarpArcTanh(double* d, const double* a) {
    const double x = *a;
    *d = 0.5 * std::log((x + 1.0) / (1.0 - x));
}

int WarpArrayRead(marInstruction* instruction) {
    const int32_t position = Trunc32(*instruction->operand2);
    const int64_t k = static_cast<int64_t>(position) - 1;
    if (!instruction->array.Admits(k))
        return ReportRuntimeError(instruction->simulator, instruction->lineNumber, L"ArrayOutOfBounds", position,
                                  1, instruction->array.ReportedLength());
    *instruction->destination = instruction->operand1[k];
    return 1;
}

int WarpArrayWrite(mraInstruction* instruction) {
    const int32_t position = Trunc32(*instruction->operand1);
    const int64_t k = static_cast<int64_t>(position) - 1;
    if (!instruction->array.Admits(k))
        return ReportRuntimeError(instruction->simulator, instruction->lineNumber, L"ArrayOutOfBounds", position,
                                  1, instruction->array.ReportedLength());
    instruction->destination[k] = *instruction->operand2;
    return 1;
}

int WarpInRange(plfInstruction* instruction) {
    const int32_t i = Trunc32(*instruction->destination);
    const int32_t lowest = Trunc32(*instruction->operand1);
    const int32_t highest = Trunc32(*instruction->operand2);
    if (lowest <= i && i <= highest) return 1;
    return ReportRuntimeError(instruction->simulator, instruction->lineNumber, L"ArrayOutOfBounds", i, lowest,
                              highest);
}
