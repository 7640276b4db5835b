// Native sequences of the control kinds and of the time and sampling kinds
// that have one (tim, rmp, stp, plf).

#include "NativeCode.h"
#include "engine/ControlInstructions.h"
#include "engine/RunContext.h"
#include "engine/TimeInstructions.h"

// The closing member of a block (index 0) restores the saved registers and
// is the `ret` that ends the block's code. An "end" instruction inside the block calls its Execute, so that it
// still ends the run.
VELTRA_DEFINE_NATIVE(endInstruction, [](const endInstruction& self, CodeWriter& w, const InstructionArray*) {
    if (self.index == 0)
        w.Return();
    else
        EmitDefaultSequence(w, const_cast<endInstruction*>(&self));
    return true;
})

VELTRA_DEFINE_NATIVE(nopInstruction, [](const Instruction&, CodeWriter&, const InstructionArray*) { return true; })

VELTRA_DEFINE_NATIVE(timInstruction, [](const timInstruction& self, CodeWriter& w, const InstructionArray*) {
    w.Store(w.Use(&self.simulator->time), self.destination);
    return true;
})

// 1.0 when the current time is at or past a; 0.0 when it is before a or a
// is NaN.
VELTRA_DEFINE_NATIVE(stpInstruction, [](const stpInstruction& self, CodeWriter& w, const InstructionArray*) {
    const int time = w.Use(&self.simulator->time);
    w.Compare(time, w.Use(self.operand1));
    EmitTruthStore(w, kBelow, self.destination);
    return true;
})

// t - a when the current time t is at or past a; 0.0 when it is before a or
// a is NaN.
VELTRA_DEFINE_NATIVE(rmpInstruction, [](const rmpInstruction& self, CodeWriter& w, const InstructionArray*) {
    const int time = w.Use(&self.simulator->time);
    const int a = w.Use(self.operand1);
    const int d = w.Claim();
    CodeWriter difference = w.Probe();
    difference.CopyXmm(d, time);
    difference.SseRegister(0xF2, 0x5C, d, a);
    CodeWriter zero = w.Probe();
    zero.SseRegister(0x66, 0x57, d, d);
    w.Compare(time, a);
    w.Bytes({0x72, static_cast<uint8_t>(difference.Count() + 2)}); // jb to the xorpd
    w.CopyXmm(d, time);
    w.SseRegister(0xF2, 0x5C, d, a);                       // subsd d, a
    w.Bytes({0xEB, static_cast<uint8_t>(zero.Count())}); // jmp over the xorpd
    w.SseRegister(0x66, 0x57, d, d);                       // xorpd d, d
    w.StoreResult(d, self.destination);
    return true;
})

// The range check; out of range it reports and leaves the block.
VELTRA_DEFINE_NATIVE(plfInstruction, [](const plfInstruction& self, CodeWriter& w, const InstructionArray*) {
    w.AlignStack();
    w.MovAddress(kRdi, &self);
    w.CallThroughRax(reinterpret_cast<const void*>(&WarpInRange));
    w.RestoreStack();
    w.ReturnWhenZero();
    return true;
})
