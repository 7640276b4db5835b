// Native code of instruction blocks: the x86-64 code writer with its register
// state, the pieces of sequence that several kinds share, and the helper
// functions that native code calls.
//
// Conventions of the generated code. A block's code is one function without
// arguments, called with the System V convention. When the block reaches
// values through base registers, its code opens by saving the callee-saved
// registers it uses as bases (an even number of pushes, padded with one more
// register, so that the stack stays as at entry modulo 16) and loading the
// bases; the closing member restores them before its `ret`, and a sequence
// that leaves the block early jumps to the closing member. At every
// instruction boundary rsp = 8 modulo 16, so a sequence that calls moves rsp
// down by 8 around the call to give the callee a 16-byte aligned stack.
//
// Addressing: a value is reached as [base + disp8] when it lies within reach
// of one of the block's near bases, else as [base + disp32] when one of its
// far bases reaches it, else through its 64-bit address loaded into rax.
// Far bases (at most kMaxBases, chosen for the windows of addresses the
// block uses most) are loaded in the prologue and keep their address. Near
// bases move along the values as the code goes: when no near base reaches a
// value and the coming accesses of the block (the survey's reference list)
// show that enough of them would fall within 8-bit reach of a new base, a
// near base register is set there (a `lea` from a base that reaches it, else
// a 64-bit move). Bases are callee-saved registers, so calls keep them; a
// branch target forgets the near bases as it forgets the XMM registers.
//
// Stores in pairs: within a run of the members whose sequences keep values
// in registers (the plain arithmetic kinds, moves and sign changes), the
// results of neighbouring addresses (a double and the one just above it)
// computed a few members apart are paired beforehand (PlanNativePairs: the
// most pairs each run allows). The earlier result of a pair waits in its
// register (kept from reuse) instead of being stored at once; when its
// partner comes, both are stored by one 16-byte store (unpcklpd into xmm0,
// movupd), which halves the stores the processor has to retire. A result
// without a partner is stored at once. A waiting result is read from its
// register, a store to its address writes it out first, and every waiting
// result is written out before a member of any other kind, before a branch
// target, before a call and when the register is needed, so every result
// is still in its variable wherever other code can read it. Two such moves
// whose operands are neighbours in the same order, with nothing between
// them reading or writing the four addresses, are done as one: the first is
// put off (a waiting entry without a register, written out as a move of its
// own wherever a waiting result would be) and the second copies both
// doubles with one 16-byte load and store through xmm0.
//
// Registers: rax, rcx, xmm0 and xmm1 are scratch within one sequence; rdx,
// rsi and rdi serve as near bases (no prefix byte reaching through them)
// until a sequence loads one of them (always through MovImm64) or calls.
// xmm2 ... xmm15 hold values of memory between sequences: within
// straight-line code a value loaded or computed stays in its register and is
// used from there by later sequences, while every result is still stored to
// its variable (writes go through); a move's register holds its operand and
// its result. The writer forgets what registers hold at a branch target,
// after every call (all XMM registers are caller-saved) and when a sequence
// writes through computed addresses; a store forgets the other registers
// that held the stored address. A sequence that branches inside itself
// changes what registers hold only before its first branch, so every path
// leaves the same register state.
//
// Loops: a stretch of plain members that repeats with every address moved
// by a fixed stride (PlanNativeLoops) is written as a loop over up to eight
// repetitions a turn: stream registers (rdx, rsi, rdi, r8, r9, r10) point
// into the values of each stride and move on by it at the end of each turn,
// r11 counts the turns. Inside, values are kept in registers and results
// paired as in straight-line code, by the first turn's addresses (a pair
// only of values of one stride); loads take the double alone, as a wider
// load checked for its page at the first turn's address could pass a
// page's end at a later one. Nothing is held across the loop's start or
// end, so every result is in its variable when the loop ends.
//
// Choosing registers: the block's plan (PlanNativeRuns) tells, for each
// value of a plain member, which member reads it next. A value goes to a
// free register, else to one whose value is not read again (the least
// recently used), else to the one read again last; a register in which a
// result waits for its pair is taken only when nothing else is left. Values
// read as second operands of arithmetic go to xmm2-xmm7 where they can: a
// two-byte VEX prefix reaches only xmm0-xmm7 in that place, and movlhps and
// movups take no prefix for them.
//
// Arithmetic is SSE2 scalar double without fused multiply-add or
// reassociation, so results equal the interpreted Execute bit for bit; on a
// processor with AVX the arithmetic takes the three-operand (VEX) forms of
// the same scalar operations, which saves the register copies. Values are
// loaded and stored by the shortest forms: a single result by movlps, a
// value by movups where the 8 bytes after it lie in its page and neither
// it nor the double above it was stored lately (the upper half of a value
// register is never read; a load wider than a store still on its way to
// memory would wait for it), else by movsd (its VEX form with AVX); the
// pairs by movlhps and movups. Only 128-bit registers are
// used, so the SSE and VEX encodings mix without a transition.
//
// After `ucomisd x, y` the carry flag means x < y, the zero flag x = y, and
// an unordered comparison (a NaN operand) sets both; the conditions of the
// compare and branch sequences are stated with these flags.
//
// Sizes: a block is generated twice by the same code: a survey (the
// addresses used, in order, and the branch targets) and the emission into a
// growing buffer, which gives each member its offset as it goes. Each
// sequence has one size whatever its branch targets (a short jump is padded
// with `nop` bytes to the length of the near one), so a jump is written as a
// placeholder of its final size and resolved once every offset is known.
// The finished code is then copied to its own memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "foundation/MyArray.h"

class Instruction;
struct NativeLoop;

using InstructionArray = MyArray<Instruction*>;

// General registers by their encoding number.
enum NativeRegister : uint8_t {
    kRax = 0,
    kRcx = 1,
    kRdx = 2,
    kRbx = 3,
    kRbp = 5,
    kRsi = 6,
    kRdi = 7,
    kR8 = 8,
    kR9 = 9,
    kR10 = 10,
    kR11 = 11,
    kR12 = 12,
    kR13 = 13,
    kR14 = 14,
    kR15 = 15,
};

// Condition codes of jcc (the low nibble of its opcode).
enum NativeCondition : uint8_t {
    kBelow = 0x2,        // CF = 1
    kAboveOrEqual = 0x3, // CF = 0
    kEqual = 0x4,        // ZF = 1
    kNotEqual = 0x5,     // ZF = 0
    kBelowOrEqual = 0x6, // CF = 1 or ZF = 1
    kAbove = 0x7,        // CF = 0 and ZF = 0
};

// Whether native code takes the three-operand AVX forms: where the
// processor and the system support them, unless switched off
// (SetNativeCodeUsesAvx in InstructionBlock.h).
bool NativeCodeUsesAvx();
// Whether repeating stretches are written as loops (SetNativeCodeWritesLoops).
bool NativeCodeWritesLoops();

// One base register: the register and the address it holds.
struct NativeBase {
    NativeRegister reg;
    uintptr_t address;
};
constexpr int kMaxBases = 4;
// Near bases: the six callee-saved registers not taken by far bases, and
// rdx, rsi and rdi, which need no saving but lose their address at every
// call and wherever a sequence loads them.
constexpr int kMaxNearBases = 9;
constexpr int kMaxSavedRegisters = 6;
// Whether a base register is one the called functions may change.
constexpr bool NativeRegisterIsScratch(NativeRegister reg) {
    return reg == kRdx || reg == kRsi || reg == kRdi;
}

// What the survey of a block finds: how often its sequences reach memory in
// each window of kWindowBits (one far base reaches a whole window), every
// memory access in order (where each member's accesses begin, by block
// position) and the positions that branches lead to.
constexpr int kWindowBits = 31;
struct NativeSurvey {
    struct Window {
        uintptr_t number; // address >> kWindowBits
        size_t uses;
    };
    std::vector<Window> windows;
    std::vector<uintptr_t> references;
    std::vector<uint32_t> memberReferences; // by block position
    std::vector<char> targets;              // by block position

    void Reach(uintptr_t address) {
        references.push_back(address);
        const uintptr_t number = address >> kWindowBits;
        if (!windows.empty() && windows.back().number == number) {
            ++windows.back().uses;
            return;
        }
        for (Window& window : windows)
            if (window.number == number) {
                ++window.uses;
                return;
            }
        windows.push_back({number, 1});
    }
};

// The bases of a block: far bases (up to kMaxBases windows, the most used
// first, each base in the middle of its window; addresses outside them keep
// their 64-bit form) and the registers left for near bases (none for a
// block of few accesses, which would not pay for saving them).
struct NativeBases {
    std::vector<NativeBase> far;
    std::vector<NativeRegister> near;
};
NativeBases ChooseNativeBases(const NativeSurvey& survey);

// A jump whose distance is known only when the whole block is laid out:
// where its bytes begin, the block position it leads to (0: the closing
// member), the position after the branch, and its condition (kJumpAlways
// for the unconditional jump, kJumpToExit for the jz rel32 of a sequence
// that leaves the block).
struct NativeJump {
    int32_t at;
    int32_t target;
    int32_t next;
    int8_t condition;
};
constexpr int8_t kJumpAlways = -1;
constexpr int8_t kJumpToExit = -2;

// Code being emitted: bytes that grow as they are written (malloc'd, so
// that growing moves no more than it must).
class NativeCodeBuffer {
public:
    NativeCodeBuffer() = default;
    NativeCodeBuffer(const NativeCodeBuffer&) = delete;
    NativeCodeBuffer& operator=(const NativeCodeBuffer&) = delete;
    ~NativeCodeBuffer();
    // Room for at least `bytes`; false (the bytes kept) when memory is short.
    bool Reserve(size_t bytes);
    unsigned char* Data() const { return data_; }
    size_t Capacity() const { return capacity_; }

private:
    unsigned char* data_ = nullptr;
    size_t capacity_ = 0;
};

// What the plain members of a block's runs (the members whose `pairing` is
// set, between the members of other kinds) do with their registers, by
// block position. partner: the member whose result is stored together with
// this one's (-1: none), for the results of neighbouring addresses at most
// kPairWindow members apart, as many pairs as each run allows; sign changes
// store through a general register and take no partner. lowUses: which of
// the member's values (kLowFirst: operand 1, kLowSecond: operand 2,
// kLowResult: the result) are best kept in xmm2-xmm7: those read as the
// second operand of an arithmetic member (the operand that a two-byte VEX
// prefix reaches only among xmm0-xmm7) now or within kPairWindow members,
// and the results stored in pairs (movlhps and movups take no prefix for
// them).
constexpr int kPairWindow = 8;
constexpr uint8_t kLowFirst = 1;
constexpr uint8_t kLowSecond = 2;
constexpr uint8_t kLowResult = 4;
constexpr uint32_t kNoUse = UINT32_MAX;
struct NativeRunPlan {
    std::vector<char> pairing; // the members of the runs
    std::vector<int32_t> partner;
    std::vector<uint8_t> lowUses;
    // The moves put off to be done with a later move (PutOffMove).
    std::vector<char> packedMove;
    // Which operands (kLowFirst, kLowSecond) the member finds in registers
    // as far as the plan sees: read or written by a member shortly before.
    std::vector<uint8_t> heldOperands;
    // Three per position (operand 1, operand 2, result): the next member
    // within kPairWindow that reads the value (kNoUse: none).
    std::vector<uint32_t> nextUse;
};
// Writes machine code into a buffer, or only counts the bytes when it has
// none, and keeps the register state of the code written so far.
class CodeWriter {
public:
    CodeWriter() = default;
    explicit CodeWriter(NativeCodeBuffer* buffer)
        : buffer_(buffer), at_(buffer->Data()), capacity_(buffer->Capacity()) {}

    int Count() const { return count_; }
    bool Counting() const { return at_ == nullptr; }
    // Whether the buffer could not grow (the writer then only counts).
    bool OutOfMemory() const { return outOfMemory_; }
    // A counting copy with the same register state and setting, for
    // measuring a piece before writing it.
    CodeWriter Probe() const;

    // ---- The block being generated (none for a sequence alone) ----
    void SetBlock(const InstructionArray* block) { block_ = block; }
    const InstructionArray* Block() const { return block_; }
    void SetSurvey(NativeSurvey* survey) { survey_ = survey; }
    NativeSurvey* Survey() const { return survey_; }
    // The bases; near bases move with the survey's reference list (the
    // survey outlives the writer).
    void SetBases(const NativeBases& bases, const NativeSurvey* references);
    // Where the jumps resolved after the layout are noted.
    void SetJumps(std::vector<NativeJump>* jumps) { jumps_ = jumps; }
    void AddJump(const NativeJump& jump) {
        if (jumps_) jumps_->push_back(jump);
    }
    // Saves the registers used as bases and loads them; Return restores them.
    void Prologue();

    // ---- Bytes ----
    void Byte(uint8_t value) {
        if (at_ && Fits(1)) at_[count_] = value;
        ++count_;
    }
    void Bytes(std::initializer_list<uint8_t> values) {
        if (at_ && Fits(values.size())) std::memcpy(at_ + count_, values.begin(), values.size());
        count_ += static_cast<int>(values.size());
    }
    // Whether `bytes` more fit, growing the buffer; when it cannot grow, the
    // writer only counts from then on.
    bool Fits(size_t bytes) {
        return static_cast<size_t>(count_) + bytes <= capacity_ || Grow(bytes);
    }
    void Imm32(int32_t value);
    void Imm64(uint64_t value);

    // mov reg, imm64 (a scratch near base in reg is forgotten)
    void MovImm64(NativeRegister reg, uint64_t value);
    void MovAddress(NativeRegister reg, const void* address) {
        MovImm64(reg, reinterpret_cast<uintptr_t>(address));
    }

    // ---- Register state ----
    // Starts a sequence: no register is reserved.
    void BeginSequence() { reserved_ = 0; }
    // Starts the sequence of the member at a block position: a survey notes
    // where its accesses begin, the later passes look ahead from there.
    void BeginMember(int position) {
        BeginSequence();
        position_ = position;
        const size_t p = static_cast<size_t>(position);
        if (survey_) {
            if (survey_->memberReferences.size() <= p) survey_->memberReferences.resize(p + 1, 0);
            survey_->memberReferences[p] = static_cast<uint32_t>(survey_->references.size());
        } else if (lookahead_ && p < lookahead_->memberReferences.size()) {
            cursor_ = lookahead_->memberReferences[p];
        }
    }
    // The XMM register holding the value at the address, loading it into a
    // free (or the least recently used) register when none does, of the
    // class asked for where the AVX forms are written; reserved until the
    // next BeginSequence.
    // `slot` names the value's place in a plain member (kLowFirst,
    // kLowSecond, kLowResult; 0 for none), for the block's plan: the class of
    // register it is best kept in and when it is read next.
    int Use(const double* address, uint8_t slot = 0);
    // A register for a result, holding nothing; reserved as Use.
    int Claim(uint8_t slot = 0);
    // Stores the register to the address; the register then holds that
    // address's value and no other register does.
    void StoreResult(int xmm, double* address);
    // Stores the register to the address without it holding the address.
    void Store(int xmm, double* address);
    // Forgets the registers that hold the address / every register.
    void Forget(const double* address);
    void ForgetAll();
    // Whether the coming sequence may leave its results waiting for a
    // neighbour (set per member by the block's generation; off for a
    // sequence alone), and writing out every waiting result.
    void PairStores(bool on) { pairing_ = on; }
    // The plan of the block's runs (PlanNativeRuns).
    void SetPlan(const struct NativeRunPlan* plan);
    void FlushStores();
    // Moves of neighbouring doubles to neighbouring doubles that the plan
    // does in one (packedMove): the first is put off (true), and the second
    // copies both with one 16-byte load and store (true); false where the
    // move has to be written as a move of its own.
    bool PutOffMove(const double* source, double* destination);
    bool CompleteMoves(const double* source, double* destination);
    // A repeating stretch (PlanNativeLoops): BeginLoop writes out the
    // waiting results, forgets what registers hold, sets a stream register
    // for the values of each stride (rdx, rsi, rdi, r8, r9, r10; the values
    // of stride 0 may also go through the far bases) and the count in r11;
    // the members of the first repetition are then written as usual, their
    // values reached through the streams. EndLoop writes out the waiting
    // results, moves each stream on by its stride, counts down and jumps
    // back; afterwards nothing is held and the scratch near bases are
    // forgotten. False (nothing written) when the stretch's values cannot
    // all be reached that way: it is then written straight.
    bool BeginLoop(const NativeLoop& loop);
    void EndLoop();
    // Forgets where the near bases point (at a branch target) / where the
    // scratch ones point (after a call).
    void ForgetNearBases();
    void ForgetScratchBases();

    // ---- SSE2 and general instructions ----
    // prefix 0F opcode xmm, xmm / [address] (prefix 0 for none).
    void SseRegister(uint8_t prefix, uint8_t opcode, int xmm, int source);
    void SseMemory(uint8_t prefix, uint8_t opcode, int xmm, const void* address);
    // REX.W opcode reg, [address]
    void GprMemory(uint8_t opcode, NativeRegister reg, const void* address);
    // movapd xmm, source (nothing when they are one register)
    void CopyXmm(int xmm, int source);
    // Whether the three-operand forms are written (fixed for the process,
    // so every pass of a block writes the same).
    bool Avx() const { return avx_; }
    // v<op>sd xmm, first, second: the VEX form of the F2-prefixed scalar
    // operation `opcode`.
    void AvxScalar(uint8_t opcode, int xmm, int first, int second);
    // xmm = first <op> second with an F2-prefixed scalar operation: one VEX
    // instruction, or a copy and the SSE form.
    void Operate(uint8_t opcode, int xmm, int first, int second);
    // Whether the current member's second operand is best read from memory
    // by the operation itself: held in no register and, as far as the plan
    // sees, not read again (a move put off to it is written out first).
    bool SecondFromMemory(const double* address);
    // xmm = first <op> [address], as Operate.
    void OperateMemory(uint8_t opcode, int xmm, int first, const double* address);
    // movq rcx, xmm
    void MovRcxFromXmm(int xmm);

    // ---- Pieces of the sequences ----
    // xmm0 / xmm1 = the value at the address (from its register when one
    // holds it).
    void LoadXmm0(const double* address);
    void LoadXmm1(const double* address);
    // movsd [address], xmm0
    void StoreXmm0(double* address);
    // rcx = the value's bits; [address] = rcx
    void LoadRcx(const double* address);
    void StoreRcx(double* address);
    // xorpd xmm1, xmm1; ucomisd xmm1, the value: ZF = 1 when the value is 0
    // or NaN.
    void CompareWithZero(const double* address);
    // ucomisd of two held registers
    void Compare(int first, int second) { SseRegister(0x66, 0x2E, first, second); }
    // Stack adjustment around calls.
    void AlignStack() { Bytes({0x48, 0x83, 0xEC, 0x08}); }   // sub rsp, 8
    void RestoreStack() { Bytes({0x48, 0x83, 0xC4, 0x08}); } // add rsp, 8
    // mov rax, function; call rax. The callee may change every XMM register.
    void CallThroughRax(const void* function);
    // test eax, eax and leave the block when a helper answered 0: in a block
    // a jz to the closing member, alone a jnz over a ret.
    void ReturnWhenZero();
    // Restores the saved registers and returns.
    void Return();

private:
    struct Place {
        bool based;
        NativeRegister reg; // the base, or rax holding the address
        int32_t displacement;
        bool near; // an 8-bit displacement
    };
    // A near base pointing nowhere holds kNowhere, which no value address
    // is within reach of.
    static constexpr uintptr_t kNowhere = uintptr_t{1} << 63;
    // Where an address is reached (setting a near base, or loading rax when
    // no base reaches it); the address is recorded by a survey.
    Place Reach(const void* address);
    // Sets a near base for the access at `address` (reference `here` of the
    // survey's list) when the coming accesses make it pay; false otherwise.
    bool MoveNearBase(uintptr_t address, size_t here, Place& place);
    bool ChooseNearBase(uintptr_t address, size_t here, int& victim, uintptr_t& base);
    int SetNearBaseCost(uintptr_t base, Place* from) const;
    void SetNearBase(int victim, uintptr_t base);
    // The stride of an address of the loop being written (false: not one
    // of its addresses), and whether two addresses move alike (always
    // outside a loop).
    bool LoopStride(const void* address, intptr_t& stride) const;
    bool SameStride(const void* a, const void* b) const;
    // Notes a store to the address; whether a load of the address should
    // take the double alone, as a store to it or its neighbour above may
    // still be on its way to memory (MoveSd).
    void NoteStore(const void* address);
    bool StoredLately(const void* address);
    // v/movsd xmm, [address] (store: [address], xmm)
    void MoveSd(bool store, int xmm, const void* address);
    // The VEX form of a load or store with prefix pp (1: 66, 3: F2).
    void MoveVex(uint8_t pp, uint8_t opcode, int xmm, const void* address);
    // v<op> xmm, first, second with VEX prefix pp.
    void AvxOperation(uint8_t pp, uint8_t opcode, int xmm, int first, int second);
    // A store through the queue of waiting results: paired with a waiting
    // neighbour, or left waiting; false when it has to be written now.
    bool QueueStore(int xmm, double* address);
    void StorePair(int low, int high, double* address);
    // Writes out waiting entry k / those of a register / those to an address.
    void RemoveWaiting(int k);
    void FlushStore(int k);
    void FlushRegister(int xmm);
    void FlushStoresTo(const double* address);
    // The register whose waiting result is the value at the address (-1: none).
    int WaitingRegister(const double* address) const;
    void Rex(bool wide, int reg, int rm);
    void ModRm(int reg, const Place& place);
    // A register to load or compute into (a waiting result in it is written
    // out first).
    enum RegisterClass : uint8_t { kAnyRegister, kLowRegister, kHighRegister };
    int Victim(RegisterClass wanted);
    // The class of register and the next read that the plan gives the
    // current member's value in a slot (any class and the next member
    // without a plan).
    RegisterClass Planned(uint8_t slot) const {
        if (!avx_ || !slot || !lowUses_ || static_cast<size_t>(position_) >= lowUses_->size()) return kAnyRegister;
        return ((*lowUses_)[static_cast<size_t>(position_)] & slot) ? kLowRegister : kHighRegister;
    }
    uint32_t PlannedNext(uint8_t slot) const {
        const size_t at = 3 * static_cast<size_t>(position_) + (slot == kLowFirst ? 0 : slot == kLowSecond ? 1 : 2);
        if (!slot || !nextUses_ || at >= nextUses_->size()) return static_cast<uint32_t>(position_) + 1;
        return (*nextUses_)[at];
    }
    // The register holding the address (-1: none); what a register holds.
    int HeldRegister(const double* address) const;
    void SetHeld(int xmm, const double* address);
    // A second address whose value the register holds (a move's
    // destination); cleared when the register takes another value.
    void SetAlias(int xmm, const double* address);
    static unsigned HeldClass(const double* address) {
        const uintptr_t a = reinterpret_cast<uintptr_t>(address) >> 3;
        return static_cast<unsigned>((a ^ (a >> 6)) & 63);
    }
    // Notes a use of the register and when its value is read next.
    void Touch(int xmm, uint32_t next);

    bool Grow(size_t bytes);

    NativeCodeBuffer* buffer_ = nullptr;
    unsigned char* at_ = nullptr;
    size_t capacity_ = 0;
    int count_ = 0;
    bool outOfMemory_ = false;
    bool avx_ = NativeCodeUsesAvx();
    const InstructionArray* block_ = nullptr;
    NativeSurvey* survey_ = nullptr;
    NativeBase bases_[kMaxBases] = {};
    int baseCount_ = 0;
    // The near bases: register, address, when last used (to choose one
    // to move).
    NativeRegister nearReg_[kMaxNearBases] = {};
    uintptr_t nearAddress_[kMaxNearBases] = {};
    uint32_t nearUsed_[kMaxNearBases] = {};
    int nearCount_ = 0;
    uint32_t clock_ = 0;
    const NativeSurvey* lookahead_ = nullptr;
    size_t cursor_ = 0; // the next access's place in the reference list
    std::vector<NativeJump>* jumps_ = nullptr;
    NativeRegister saved_[kMaxSavedRegisters] = {};
    int savedCount_ = 0;
    // What each XMM register holds (null: nothing known) and a second
    // address of the same value (alias_), the registers
    // holding nothing, the order of use of the registers that hold values
    // (a list from the most to the least recently used) and the registers
    // reserved by the current sequence.
    const double* held_[16] = {};
    const double* alias_[16] = {};
    // How many registers hold an address of each class (HeldClass): most
    // look-ups of an address held nowhere end there.
    uint8_t heldClass_[64] = {};
    uint32_t empty_ = 0xFFFCu; // xmm2 ... xmm15
    uint32_t lastUse_[16] = {};
    int32_t nextUse_[16] = {}; // -1: not read again
    uint32_t useClock_ = 0;
    uint32_t reserved_ = 0;
    // Results waiting for a neighbour (the first one is written out when a
    // result finds the queue full) and their registers.
    struct WaitingStore {
        int8_t xmm;       // -1: a move put off (source to address)
        int32_t position; // the member whose result it is
        double* address;
        const double* source;
    };
    static constexpr int kMaxWaiting = 4;
    WaitingStore waiting_[kMaxWaiting] = {};
    int waitingCount_ = 0;
    uint32_t pinned_ = 0;
    bool pairing_ = false;
    // The addresses stored last, and how many coming loads follow stores
    // not known here (after ForgetAll).
    static constexpr int kRecentStores = 32;
    const void* recentStores_[kRecentStores] = {};
    unsigned recentNext_ = 0;
    int unknownStores_ = kRecentStores;
    const std::vector<int32_t>* partners_ = nullptr;
    const std::vector<uint8_t>* lowUses_ = nullptr;
    const std::vector<uint32_t>* nextUses_ = nullptr;
    const std::vector<char>* packedMoves_ = nullptr;
    int position_ = 0; // of the member being written
    // The loop being written (null: none), its stream registers and where
    // its repetition begins.
    struct LoopStream {
        NativeRegister reg;
        intptr_t stride;
        uintptr_t base;
    };
    static constexpr int kMaxLoopStreams = 6;
    const NativeLoop* loop_ = nullptr;
    LoopStream streams_[kMaxLoopStreams] = {};
    int streamCount_ = 0;
    int loopTop_ = 0;
};

NativeRunPlan PlanNativeRuns(const InstructionArray& block, int closing);

// A stretch of plain members that repeats: `count` repetitions of the
// `period` members from `start`, each repetition doing what the one before
// did with every address moved by a fixed stride (its own for each value of
// the first repetition; 0 for a value every repetition shares). keys: every
// address the first repetition reaches, sorted, with its stride in bytes.
// Its code is one repetition in a loop (CodeWriter::BeginLoop), which runs
// the same operations in the same order as the straight-line code would.
// A stretch is planned only where no two of its values meet at one address
// in a repetition unless they do so in the first (the code keeps values in
// registers by their first addresses), and where no branch leads into it
// past its start.
struct NativeLoop {
    int32_t start;
    int32_t period;
    int32_t count;
    struct Key {
        uintptr_t address;
        intptr_t stride;
    };
    std::vector<Key> keys;
};
// A stretch is found with a period of up to kMaxLoopPeriod members, of at
// least kMinLoopRepeats repetitions and kMinLoopMembers members; its loop
// does up to kMaxLoopUnroll repetitions a turn (a power of two, at most
// kMaxLoopBody members), what is left over planned anew after it.
constexpr int kMaxLoopPeriod = 32;
constexpr int kMinLoopRepeats = 4;
constexpr int kMinLoopMembers = 32;
constexpr int kMaxLoopUnroll = 8;
constexpr int kMaxLoopBody = 48;
// The repeating stretches of the block's runs (plan.pairing), in order and
// apart; targets: the branch targets by block position (NativeSurvey).
std::vector<NativeLoop> PlanNativeLoops(const InstructionArray& block, int closing, const NativeRunPlan& plan,
                                        const std::vector<char>& targets);

// The default sequence: calls the instruction's Execute (through
// WarpCallExecute) and ignores its result.
void EmitDefaultSequence(CodeWriter& writer, const Instruction* instruction);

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
// closing member, which ends the block as the interpreted loop does. A
// counting writer only counts the jump's bytes; a survey records the target;
// the emission writes a placeholder that ResolveNativeJumps completes.
constexpr int kShortConditionalMin = -132;
constexpr int kShortConditionalMax = 123;
constexpr int kShortJumpMin = -131;
constexpr int kShortJumpMax = 124;
bool EmitBranchJump(CodeWriter& writer, const Instruction& branch, const InstructionArray* block,
                    int condition);
// Writes the final form of each jump into the block's code, every member
// having its offset; exitOffset is the closing member's.
void ResolveNativeJumps(unsigned char* code, const std::vector<NativeJump>& jumps, const InstructionArray& block,
                        int32_t exitOffset);

// Defines WriteNativeCode of `Class` from one sequence, a callable
// (const Class&, CodeWriter&, const InstructionArray* block) -> bool, where
// block is null for a sequence written alone.
#define VELTRA_DEFINE_NATIVE(Class, ...)                                                                     \
    bool Class::WriteNativeCode(CodeWriter& writer) const { return (__VA_ARGS__)(*this, writer, writer.Block()); }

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
