// Native sequences of the element-wise matrix kinds mmov, madd, msub, mtrp
// (the general transpose) and mdiag.
//
// The element addresses and the shapes are those of the kind's views when
// the block is compiled. Operand 1 is addressed through rsi, operand 2
// through rdx and the destination through rdi, each element at its 32-bit
// displacement. An instruction whose shapes do not fit (its Execute reports
// them), a transpose in place, and a matrix of more than
// kMaxInlineElements elements use the default sequence instead. The inline
// sequences write through computed addresses, so the writer forgets what
// its registers hold after them.

#include <typeinfo>

#include "NativeCode.h"
#include "engine/MatrixInstructions.h"

namespace {

constexpr int32_t kMaxInlineElements = 1 << 20;

bool Inlinable(const MatrixView& view) {
    return view.rows >= 0 && view.columns >= 0 &&
           static_cast<int64_t>(view.rows) * view.columns <= kMaxInlineElements;
}

void Displacement(CodeWriter& w, int64_t element) {
    w.Imm32(static_cast<int32_t>(element * 8));
}

// mov rax, [rsi + 8 from]; mov [rdi + 8 to], rax
void CopyElement(CodeWriter& w, int64_t from, int64_t to) {
    w.Bytes({0x48, 0x8B, 0x86});
    Displacement(w, from);
    w.Bytes({0x48, 0x89, 0x87});
    Displacement(w, to);
}

} // namespace

VELTRA_DEFINE_NATIVE(mmovInstruction, [](const mmovInstruction& self, CodeWriter& w, const InstructionArray*) {
    if (!self.valid || !Inlinable(self.d)) {
        EmitDefaultSequence(w, const_cast<mmovInstruction*>(&self));
        return true;
    }
    const int32_t n = self.d.Count();
    if (n == 0) return true;
    w.MovAddress(kRsi, self.a.Values());
    w.MovAddress(kRdi, self.d.Values());
    const bool single = self.a.IsScalar();
    for (int32_t k = 0; k < n; ++k)
        CopyElement(w, single ? 0 : k, k);
    w.ForgetAll();
    return true;
})

VELTRA_DEFINE_NATIVE(MatrixSumInstruction,
                     [](const MatrixSumInstruction& self, CodeWriter& w, const InstructionArray*) {
                         if (!self.valid || !Inlinable(self.d)) {
                             EmitDefaultSequence(w, const_cast<MatrixSumInstruction*>(&self));
                             return true;
                         }
                         const int32_t n = self.d.Count();
                         if (n == 0) return true;
                         w.MovAddress(kRsi, self.a.Values());
                         w.MovAddress(kRdx, self.b.Values());
                         w.MovAddress(kRdi, self.d.Values());
                         const bool singleA = self.a.IsScalar();
                         const bool singleB = self.b.IsScalar();
                         const uint8_t opcode = self.subtract ? 0x5C : 0x58;
                         for (int32_t k = 0; k < n; ++k) {
                             w.Bytes({0xF2, 0x0F, 0x10, 0x86}); // movsd xmm0, [rsi + disp]
                             Displacement(w, singleA ? 0 : k);
                             w.Bytes({0xF2, 0x0F, opcode, 0x82}); // addsd / subsd xmm0, [rdx + disp]
                             Displacement(w, singleB ? 0 : k);
                             w.Bytes({0xF2, 0x0F, 0x11, 0x87}); // movsd [rdi + disp], xmm0
                             Displacement(w, k);
                         }
                         w.ForgetAll();
                         return true;
                     })

// Element (i, j) of the destination takes element (j, i) of operand 1. Only
// the general kind; the transposes of a fixed order keep the default
// sequence.
VELTRA_DEFINE_NATIVE(mtrpInstruction, [](const mtrpInstruction& self, CodeWriter& w, const InstructionArray*) {
    if (typeid(self) != typeid(mtrpInstruction) || !self.valid || !Inlinable(self.d) ||
        (self.d.Count() > 0 && self.d.Values() == self.a.Values())) {
        EmitDefaultSequence(w, const_cast<mtrpInstruction*>(&self));
        return true;
    }
    const int32_t rows = self.d.rows;
    const int32_t columns = self.d.columns;
    if (rows * columns == 0) return true;
    w.MovAddress(kRsi, self.a.Values());
    w.MovAddress(kRdi, self.d.Values());
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j)
            CopyElement(w, static_cast<int64_t>(j) * rows + i, static_cast<int64_t>(i) * columns + j);
    w.ForgetAll();
    return true;
})

// A square destination of operand 1's order: operand 1 on the diagonal,
// zeros elsewhere.
VELTRA_DEFINE_NATIVE(mdiagInstruction, [](const mdiagInstruction& self, CodeWriter& w, const InstructionArray*) {
    const int32_t n = self.d.rows;
    if (self.d.columns != n || self.a.rows != n || self.a.columns != 1 || !Inlinable(self.d)) {
        EmitDefaultSequence(w, const_cast<mdiagInstruction*>(&self));
        return true;
    }
    if (n == 0) return true;
    w.MovAddress(kRsi, self.a.Values());
    w.MovAddress(kRdi, self.d.Values());
    w.Bytes({0x31, 0xC9}); // xor ecx, ecx
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const int64_t to = static_cast<int64_t>(i) * n + j;
            if (i == j) {
                CopyElement(w, i, to);
            } else {
                w.Bytes({0x48, 0x89, 0x8F}); // mov [rdi + disp], rcx
                Displacement(w, to);
            }
        }
    w.ForgetAll();
    return true;
})
