// Native code: the x86-64 code writer, the default sequence, shared pieces
// of the compare and branch sequences, and the helper functions that native
// code calls.

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>

#include "NativeCode.h"
#include "engine/Instruction.h"
#include "engine/InstructionBlock.h"
#include "engine/ScalarInstructions.h"
#include "engine/TimeInstructions.h"

// ---- Bases ----

namespace {

// Far bases take these in order; near bases the low registers first (no
// prefix bit for them), then the far ones left over.
const NativeRegister kFarRegisters[kMaxBases] = {kR15, kR14, kR13, kR12};
const NativeRegister kNearRegisters[kMaxNearBases] = {kRbx, kRbp, kRsi, kRdi, kRdx, kR13, kR14, kR15, kR12};
// The callee-saved registers, for padding the saved ones to an even count.
const NativeRegister kSavedRegisters[kMaxSavedRegisters] = {kRbx, kRbp, kR13, kR14, kR15, kR12};
// A block with fewer accesses than this keeps no near bases.
constexpr size_t kNearBasesFrom = 16;
// How many coming accesses decide whether a near base is moved.
constexpr size_t kLookahead = 16;

} // namespace

NativeBases ChooseNativeBases(const NativeSurvey& survey) {
    std::vector<NativeSurvey::Window> windows = survey.windows;
    std::stable_sort(windows.begin(), windows.end(),
                     [](const NativeSurvey::Window& a, const NativeSurvey::Window& b) { return a.uses > b.uses; });
    NativeBases bases;
    // A base pays for its saving and loading once a window is used twice.
    // From the middle of its window, every displacement fits in 32 bits.
    for (const NativeSurvey::Window& window : windows) {
        if (bases.far.size() == static_cast<size_t>(kMaxBases) || window.uses < 2) break;
        const uintptr_t middle = (window.number << kWindowBits) + (uintptr_t{1} << (kWindowBits - 1));
        bases.far.push_back({kFarRegisters[bases.far.size()], middle});
    }
    if (survey.references.size() >= kNearBasesFrom)
        for (NativeRegister reg : kNearRegisters) {
            bool far = false;
            for (const NativeBase& base : bases.far)
                far = far || base.reg == reg;
            if (!far) bases.near.push_back(reg);
        }
    return bases;
}

// ---- AVX ----

namespace {

std::atomic<int> avxSetting{-1}; // -1: as the processor allows

bool ProcessorHasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

} // namespace

bool NativeCodeUsesAvx() {
    const int setting = avxSetting.load(std::memory_order_relaxed);
    return setting < 0 ? ProcessorHasAvx() : (setting != 0 && ProcessorHasAvx());
}

void SetNativeCodeUsesAvx(bool on) {
    avxSetting.store(on ? -1 : 0, std::memory_order_relaxed);
}

namespace {

std::atomic<bool> loopsSetting{true};

} // namespace

bool NativeCodeWritesLoops() {
    return loopsSetting.load(std::memory_order_relaxed);
}

void SetNativeCodeWritesLoops(bool on) {
    loopsSetting.store(on, std::memory_order_relaxed);
}

// ---- Code writer ----

NativeCodeBuffer::~NativeCodeBuffer() {
    std::free(data_);
}

bool NativeCodeBuffer::Reserve(size_t bytes) {
    if (bytes <= capacity_) return true;
    void* grown = std::realloc(data_, bytes);
    if (!grown) return false;
    data_ = static_cast<unsigned char*>(grown);
    capacity_ = bytes;
    return true;
}

bool CodeWriter::Grow(size_t bytes) {
    const size_t needed = static_cast<size_t>(count_) + bytes;
    if (buffer_ && buffer_->Reserve(std::max(needed, 2 * capacity_ + 4096))) {
        at_ = buffer_->Data();
        capacity_ = buffer_->Capacity();
        return true;
    }
    at_ = nullptr;
    capacity_ = 0;
    outOfMemory_ = true;
    return false;
}

void CodeWriter::Imm32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    if (at_ && Fits(sizeof bytes)) std::memcpy(at_ + count_, bytes, sizeof bytes);
    count_ += 4;
}

void CodeWriter::Imm64(uint64_t value) {
    if (at_ && Fits(8))
        for (int k = 0; k < 8; ++k)
            at_[count_ + k] = static_cast<uint8_t>(value >> (8 * k));
    count_ += 8;
}

void CodeWriter::MovImm64(NativeRegister reg, uint64_t value) {
    if (NativeRegisterIsScratch(reg))
        for (int k = 0; k < nearCount_; ++k)
            if (nearReg_[k] == reg) nearAddress_[k] = kNowhere;
    Bytes({static_cast<uint8_t>(0x48 | (reg >> 3)), static_cast<uint8_t>(0xB8 + (reg & 7))});
    Imm64(value);
}

CodeWriter CodeWriter::Probe() const {
    CodeWriter probe = *this;
    probe.buffer_ = nullptr;
    probe.at_ = nullptr;
    probe.capacity_ = 0;
    probe.count_ = 0;
    probe.survey_ = nullptr;
    probe.jumps_ = nullptr;
    return probe;
}

void CodeWriter::SetBases(const NativeBases& bases, const NativeSurvey* references) {
    baseCount_ = 0;
    for (const NativeBase& base : bases.far) {
        if (baseCount_ == kMaxBases) break;
        bases_[baseCount_++] = base;
    }
    nearCount_ = 0;
    for (NativeRegister reg : bases.near) {
        if (nearCount_ == kMaxNearBases) break;
        nearReg_[nearCount_] = reg;
        nearAddress_[nearCount_] = kNowhere;
        nearUsed_[nearCount_++] = 0;
    }
    lookahead_ = references;
    cursor_ = 0;
}

void CodeWriter::Prologue() {
    savedCount_ = 0;
    for (int k = 0; k < baseCount_; ++k)
        saved_[savedCount_++] = bases_[k].reg;
    for (int k = 0; k < nearCount_; ++k)
        if (!NativeRegisterIsScratch(nearReg_[k])) saved_[savedCount_++] = nearReg_[k];
    if (savedCount_ == 0) return;
    // An even number of pushes keeps rsp = 8 modulo 16 at the boundaries:
    // an odd count (at most five) is padded with a callee-saved register
    // not used.
    if (savedCount_ % 2)
        for (NativeRegister reg : kSavedRegisters) {
            bool used = false;
            for (int k = 0; k < savedCount_; ++k)
                used = used || saved_[k] == reg;
            if (!used) {
                saved_[savedCount_++] = reg;
                break;
            }
        }
    for (int k = 0; k < savedCount_; ++k) {
        if (saved_[k] >= 8) Byte(0x41);
        Byte(static_cast<uint8_t>(0x50 + (saved_[k] & 7))); // push
    }
    for (int k = 0; k < baseCount_; ++k)
        MovImm64(bases_[k].reg, bases_[k].address);
}

void CodeWriter::ForgetNearBases() {
    for (int k = 0; k < nearCount_; ++k)
        nearAddress_[k] = kNowhere;
}

void CodeWriter::ForgetScratchBases() {
    for (int k = 0; k < nearCount_; ++k)
        if (NativeRegisterIsScratch(nearReg_[k])) nearAddress_[k] = kNowhere;
}

void CodeWriter::Return() {
    for (int k = savedCount_ - 1; k >= 0; --k) {
        if (saved_[k] >= 8) Byte(0x41);
        Byte(static_cast<uint8_t>(0x58 + (saved_[k] & 7))); // pop
    }
    Byte(0xC3);
}

void CodeWriter::ReturnWhenZero() {
    if (!block_) {
        Bytes({0x85, 0xC0, 0x75, 0x01, 0xC3}); // test eax, eax; jnz over the ret; ret
        return;
    }
    Bytes({0x85, 0xC0}); // test eax, eax
    // jz rel32 to the closing member, resolved with the layout
    if (!Counting()) AddJump({count_, 0, 0, kJumpToExit});
    Bytes({0x0F, 0x84});
    Imm32(0);
}

namespace {

bool Within8(uintptr_t address, uintptr_t base) {
    return address - base + 128 < 256;
}
bool Within32(int64_t displacement) {
    return displacement >= INT32_MIN && displacement <= INT32_MAX;
}

} // namespace

CodeWriter::Place CodeWriter::Reach(const void* address) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    if (loop_) {
        // Through the stream of the address's stride: 8 bits where one
        // reaches it so, else 32 (BeginLoop made sure one does).
        intptr_t stride = 0;
        if (LoopStride(address, stride)) {
            int wide = -1;
            for (int k = 0; k < streamCount_; ++k) {
                if (streams_[k].stride != stride) continue;
                const int64_t displacement = static_cast<int64_t>(a - streams_[k].base);
                if (Within8(a, streams_[k].base)) return {true, streams_[k].reg, static_cast<int32_t>(displacement), true};
                if (wide < 0 && Within32(displacement)) wide = k;
            }
            if (wide >= 0)
                return {true, streams_[wide].reg, static_cast<int32_t>(static_cast<int64_t>(a - streams_[wide].base)),
                        false};
        }
        // A value every repetition shares: a far base, else its address.
        for (int k = 0; k < baseCount_; ++k) {
            const int64_t displacement = static_cast<int64_t>(a - bases_[k].address);
            if (Within32(displacement)) return {true, bases_[k].reg, static_cast<int32_t>(displacement), false};
        }
        MovAddress(kRax, address);
        return {false, kRax, 0, false};
    }
    if (survey_) survey_->Reach(a);
    const size_t here = cursor_++;
    if (nearCount_ > 0) {
        for (int k = 0; k < nearCount_; ++k)
            if (Within8(a, nearAddress_[k])) {
                nearUsed_[k] = ++clock_;
                return {true, nearReg_[k], static_cast<int32_t>(static_cast<int64_t>(a - nearAddress_[k])), true};
            }
        Place place;
        if (MoveNearBase(a, here, place)) return place;
    }
    for (int k = 0; k < baseCount_; ++k) {
        const int64_t displacement = static_cast<int64_t>(a - bases_[k].address);
        if (Within32(displacement)) return {true, bases_[k].reg, static_cast<int32_t>(displacement), false};
    }
    MovAddress(kRax, address);
    return {false, kRax, 0, false};
}

// The coming accesses within 8-bit reach of the address, not reached by a
// near base already, choose where a new base would point: the 256-byte
// window holding the address and the most of them. Moving a base pays when
// the 3 bytes saved per access they make exceed the bytes of setting it.
bool CodeWriter::MoveNearBase(uintptr_t a, size_t here, Place& place) {
    if (!lookahead_) return false;
    int victim = -1;
    uintptr_t base = 0;
    if (!ChooseNearBase(a, here, victim, base)) return false;
    SetNearBase(victim, base);
    place = {true, nearReg_[victim], static_cast<int32_t>(static_cast<int64_t>(a - base)), true};
    return true;
}

bool CodeWriter::ChooseNearBase(uintptr_t a, size_t here, int& chosen, uintptr_t& chosenBase) {
    const std::vector<uintptr_t>& references = lookahead_->references;
    const size_t end = std::min(references.size(), here + kLookahead);
    // The coming accesses within 8-bit reach of a window holding the
    // address; few of them (the usual case of scattered values) end here.
    int64_t offsets[kLookahead + 1];
    uintptr_t nearby[kLookahead];
    int offsetCount = 0;
    const uintptr_t* coming = references.data();
    size_t i = here + 1;
    while (i < end && coming[i] - a + 255 >= 511)
        ++i;
    if (i >= end) return false; // one access pays for no base
    for (; i < end; ++i)
        if (coming[i] - a + 255 < 511) nearby[offsetCount++] = coming[i];
    // Those that a near base reaches already do not count.
    int kept = 0;
    for (int i = 0; i < offsetCount; ++i) {
        bool reached = false;
        for (int k = 0; k < nearCount_ && !reached; ++k)
            reached = Within8(nearby[i], nearAddress_[k]);
        if (!reached) offsets[kept++] = static_cast<int64_t>(nearby[i] - a);
    }
    offsetCount = kept;
    if (offsetCount < 1) return false;
    // The window [a + start, a + start + 255]: starting at the address or at
    // one of the accesses below it; ties go to the highest start. The
    // offsets, the address's own 0 among them, in order, and the window's
    // end moving along with its start.
    offsets[offsetCount++] = 0;
    for (int i = 1; i < offsetCount; ++i) // few, mostly in order already
        for (int j = i; j > 0 && offsets[j - 1] > offsets[j]; --j)
            std::swap(offsets[j - 1], offsets[j]);
    int64_t bestStart = 0;
    int bestCount = 0;
    int last = 0; // one past the last offset within the window
    for (int first = 0; first < offsetCount && offsets[first] <= 0; ++first) {
        while (last < offsetCount && offsets[last] <= offsets[first] + 255)
            ++last;
        const int count = last - first;
        if (count >= bestCount) {
            bestCount = count;
            bestStart = offsets[first];
        }
    }
    const uintptr_t base = a + static_cast<uintptr_t>(bestStart + 128);

    // The register: one that none of the coming accesses goes through, a
    // low one (reached without a prefix byte) before a high one, one
    // pointing nowhere before one that still reaches something; among equals
    // the least recently used.
    int victim = 0;
    int victimRank = INT_MAX;
    for (int k = 0; k < nearCount_; ++k) {
        const bool somewhere = nearAddress_[k] != kNowhere;
        bool soon = false;
        for (size_t j = here + 1; somewhere && j < end && !soon; ++j)
            soon = Within8(coming[j], nearAddress_[k]);
        const int rank = (soon ? 4 : 0) + (nearReg_[k] >= 8 ? 2 : 0) + (somewhere ? 1 : 0);
        if (rank < victimRank || (rank == victimRank && nearUsed_[k] < nearUsed_[victim])) {
            victim = k;
            victimRank = rank;
        }
    }

    // Any way of setting a base takes at most 10 bytes.
    if (3 * bestCount <= 10 && 3 * bestCount <= SetNearBaseCost(base, nullptr)) return false;
    chosen = victim;
    chosenBase = base;
    return true;
}

// How a near base is set to an address: lea from a near or far base that
// reaches it (r12 as a base takes one byte more), else a 64-bit move; the
// bytes it takes.
int CodeWriter::SetNearBaseCost(uintptr_t base, Place* from) const {
    Place source{false, kRax, 0, false};
    int cost = 10;
    for (int k = 0; k < nearCount_; ++k) {
        if (Within8(base, nearAddress_[k])) {
            const int bytes = 4 + ((nearReg_[k] & 7) == 4 ? 1 : 0);
            if (bytes < cost) {
                cost = bytes;
                source = {true, nearReg_[k], static_cast<int32_t>(static_cast<int64_t>(base - nearAddress_[k])), true};
            }
        }
    }
    for (int k = 0; k < baseCount_; ++k) {
        const int64_t displacement = static_cast<int64_t>(base - bases_[k].address);
        if (Within32(displacement)) {
            const int bytes = 7 + ((bases_[k].reg & 7) == 4 ? 1 : 0);
            if (bytes < cost) {
                cost = bytes;
                source = {true, bases_[k].reg, static_cast<int32_t>(displacement), false};
            }
        }
    }
    if (from) *from = source;
    return cost;
}

void CodeWriter::SetNearBase(int victim, uintptr_t base) {
    Place from;
    SetNearBaseCost(base, &from);
    const NativeRegister reg = nearReg_[victim];
    if (from.based) {
        Rex(true, reg, from.reg); // lea reg, [from + displacement]
        Byte(0x8D);
        ModRm(reg, from);
    } else {
        MovImm64(reg, base);
    }
    nearAddress_[victim] = base;
    nearUsed_[victim] = ++clock_;
}

void CodeWriter::Rex(bool wide, int reg, int rm) {
    const uint8_t rex = static_cast<uint8_t>(0x40 | (wide ? 8 : 0) | ((reg >> 3) << 2) | (rm >> 3));
    if (rex != 0x40) Byte(rex);
}

void CodeWriter::ModRm(int reg, const Place& place) {
    if (!place.based) {
        Byte(static_cast<uint8_t>(((reg & 7) << 3) | (place.reg & 7)));
        return;
    }
    Byte(static_cast<uint8_t>((place.near ? 0x40 : 0x80) | ((reg & 7) << 3) | (place.reg & 7)));
    if ((place.reg & 7) == 4) Byte(0x24); // r12 as a base: a SIB byte without index
    if (place.near)
        Byte(static_cast<uint8_t>(place.displacement));
    else
        Imm32(place.displacement);
}

void CodeWriter::SseRegister(uint8_t prefix, uint8_t opcode, int xmm, int source) {
    if (prefix) Byte(prefix);
    Rex(false, xmm, source);
    Bytes({0x0F, opcode, static_cast<uint8_t>(0xC0 | ((xmm & 7) << 3) | (source & 7))});
}

void CodeWriter::SseMemory(uint8_t prefix, uint8_t opcode, int xmm, const void* address) {
    const Place place = Reach(address);
    if (prefix) Byte(prefix);
    Rex(false, xmm, place.reg);
    Bytes({0x0F, opcode});
    ModRm(xmm, place);
}

// A load that covers a store still on its way to memory but is wider than
// it waits for the store instead of taking its value: a double stored
// lately by this code, or one whose neighbour above was, is loaded alone;
// so are the first loads after a call, a branch target or a sequence
// writing through computed addresses, whose stores are not known here.
void CodeWriter::NoteStore(const void* address) {
    recentStores_[recentNext_++ % kRecentStores] = address;
}

bool CodeWriter::StoredLately(const void* address) {
    if (unknownStores_ > 0) {
        --unknownStores_;
        return true;
    }
    const char* const a = static_cast<const char*>(address);
    for (const void* stored : recentStores_)
        if (stored == a || stored == a + 8) return true;
    return false;
}

// The shortest forms that move the double alone into or out of the low half
// of the register: a store by movlps; a load by movups, which reads the
// double and the 8 bytes after it (into the upper half, which nothing
// reads) where those lie in the same page as the double, so that the read
// cannot fault. (movlps as a load would merge into the register's old
// value and wait for it.)
void CodeWriter::MoveSd(bool store, int xmm, const void* address) {
    if (store) {
        NoteStore(address);
        SseMemory(0, 0x13, xmm, address); // movlps [address], xmm
        return;
    }
    // (In a loop the address moves: always the double alone.)
    if (!loop_ && (reinterpret_cast<uintptr_t>(address) & 4095) <= 4096 - 16 && !StoredLately(address)) {
        SseMemory(0, 0x10, xmm, address); // movups xmm, [address]
        return;
    }
    const uint8_t opcode = store ? 0x11 : 0x10;
    if (!avx_) {
        SseMemory(0xF2, opcode, xmm, address);
        return;
    }
    MoveVex(3, opcode, xmm, address);
}

void CodeWriter::MoveVex(uint8_t pp, uint8_t opcode, int xmm, const void* address) {
    const Place place = Reach(address);
    const uint8_t r = static_cast<uint8_t>((~xmm >> 3) & 1);
    if (place.reg < 8) { // two-byte VEX: R, vvvv = 1111, L = 0, pp
        Bytes({0xC5, static_cast<uint8_t>((r << 7) | 0x78 | pp)});
    } else { // three-byte VEX: R, X, B, map 0F; W = 0, vvvv = 1111, L = 0, pp
        const uint8_t b = static_cast<uint8_t>((~place.reg >> 3) & 1);
        Bytes({0xC4, static_cast<uint8_t>((r << 7) | (1 << 6) | (b << 5) | 1), static_cast<uint8_t>(0x78 | pp)});
    }
    Byte(opcode);
    ModRm(xmm, place);
}

void CodeWriter::GprMemory(uint8_t opcode, NativeRegister reg, const void* address) {
    const Place place = Reach(address);
    Rex(true, reg, place.reg);
    Byte(opcode);
    ModRm(reg, place);
}

void CodeWriter::CopyXmm(int xmm, int source) {
    if (xmm != source) SseRegister(0x66, 0x28, xmm, source);
}

void CodeWriter::AvxScalar(uint8_t opcode, int xmm, int first, int second) {
    AvxOperation(3, opcode, xmm, first, second);
}

void CodeWriter::AvxOperation(uint8_t pp, uint8_t opcode, int xmm, int first, int second) {
    const uint8_t r = static_cast<uint8_t>((~xmm >> 3) & 1);
    const uint8_t v = static_cast<uint8_t>(~first & 15);
    if (second < 8) { // two-byte VEX: R, vvvv, L = 0, pp
        Bytes({0xC5, static_cast<uint8_t>((r << 7) | (v << 3) | pp)});
    } else { // three-byte VEX: R, X, B, map 0F; W = 0, vvvv, L = 0, pp
        const uint8_t b = static_cast<uint8_t>((~second >> 3) & 1);
        Bytes({0xC4, static_cast<uint8_t>((r << 7) | (1 << 6) | (b << 5) | 1), static_cast<uint8_t>((v << 3) | pp)});
    }
    Bytes({opcode, static_cast<uint8_t>(0xC0 | ((xmm & 7) << 3) | (second & 7))});
}

void CodeWriter::Operate(uint8_t opcode, int xmm, int first, int second) {
    if (avx_) {
        AvxScalar(opcode, xmm, first, second);
        return;
    }
    CopyXmm(xmm, first);
    SseRegister(0xF2, opcode, xmm, second);
}

bool CodeWriter::SecondFromMemory(const double* address) {
    const size_t at = 3 * static_cast<size_t>(position_) + 1;
    if (!nextUses_ || at >= nextUses_->size() || (*nextUses_)[at] != kNoUse) return false;
    if (HeldRegister(address) >= 0 || WaitingRegister(address) >= 0) return false;
    if (waitingCount_) FlushStoresTo(address);
    return true;
}

void CodeWriter::OperateMemory(uint8_t opcode, int xmm, int first, const double* address) {
    if (!avx_) {
        CopyXmm(xmm, first);
        SseMemory(0xF2, opcode, xmm, address);
        return;
    }
    const Place place = Reach(address);
    const uint8_t r = static_cast<uint8_t>((~xmm >> 3) & 1);
    const uint8_t v = static_cast<uint8_t>(~first & 15);
    if (place.reg < 8) { // two-byte VEX: R, vvvv, L = 0, pp = F2
        Bytes({0xC5, static_cast<uint8_t>((r << 7) | (v << 3) | 3)});
    } else { // three-byte VEX: R, X, B, map 0F; W = 0, vvvv, L = 0, pp = F2
        const uint8_t b = static_cast<uint8_t>((~place.reg >> 3) & 1);
        Bytes({0xC4, static_cast<uint8_t>((r << 7) | (1 << 6) | (b << 5) | 1), static_cast<uint8_t>((v << 3) | 3)});
    }
    Byte(opcode);
    ModRm(xmm, place);
}

void CodeWriter::MovRcxFromXmm(int xmm) {
    Byte(0x66);
    Rex(true, xmm, kRcx);
    Bytes({0x0F, 0x7E, static_cast<uint8_t>(0xC0 | ((xmm & 7) << 3) | kRcx)});
}

// ---- Register state ----

namespace {

constexpr int kFirstHeld = 2; // xmm0 and xmm1 are scratch
constexpr int kXmmCount = 16;

} // namespace

namespace {

constexpr uint32_t kLowXmmRegisters = 0x00FCu;  // xmm2 ... xmm7
constexpr uint32_t kHighXmmRegisters = 0xFF00u; // xmm8 ... xmm15

} // namespace

// A free register of the class wanted, else any free one. Else a register
// whose value is not read again as far as the plan looks (the class wanted
// first, the least recently used first), else the one read again last;
// registers in which a result waits only when nothing else is left.
int CodeWriter::Victim(RegisterClass wanted) {
    const uint32_t open = ~reserved_ & ~pinned_ & 0xFFFCu;
    const uint32_t free = empty_ & open;
    const uint32_t cls = wanted == kLowRegister ? kLowXmmRegisters : wanted == kHighRegister ? kHighXmmRegisters : 0xFFFFu;
    if (free) return __builtin_ctz((free & cls) ? free & cls : free);
    // Not read again: no next read (-1) or one that has passed; four
    // registers at a time.
    const __m128i now = _mm_set1_epi32(position_);
    uint32_t dead = 0;
    for (int r = 0; r < kXmmCount; r += 4) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nextUse_ + r));
        dead |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(next, now)))) << r;
    }
    uint32_t pool = dead & open & cls;
    if (!pool) pool = dead & open;
    int best = -1;
    if (pool) {
        for (uint32_t bits = pool; bits; bits &= bits - 1) {
            const int r = __builtin_ctz(bits);
            if (best < 0 || lastUse_[r] < lastUse_[best]) best = r;
        }
        return best;
    }
    pool = open ? open : ~reserved_ & 0xFFFCu;
    for (uint32_t bits = pool; bits; bits &= bits - 1) {
        const int r = __builtin_ctz(bits);
        if (best < 0 || nextUse_[r] > nextUse_[best] ||
            (nextUse_[r] == nextUse_[best] && (cls >> r & 1) > (cls >> best & 1)))
            best = r;
    }
    if (best >= 0 && (pinned_ & (1u << best))) FlushRegister(best);
    return best;
}

void CodeWriter::Touch(int xmm, uint32_t next) {
    lastUse_[xmm] = ++useClock_;
    nextUse_[xmm] = next == kNoUse ? -1 : static_cast<int32_t>(next);
    empty_ &= ~(1u << xmm);
}

int CodeWriter::HeldRegister(const double* address) const {
    if (!heldClass_[HeldClass(address)]) return -1;
    for (int k = kFirstHeld; k < kXmmCount; ++k)
        if (held_[k] == address || alias_[k] == address) return k;
    return -1;
}

void CodeWriter::SetHeld(int xmm, const double* address) {
    if (held_[xmm]) --heldClass_[HeldClass(held_[xmm])];
    if (alias_[xmm]) --heldClass_[HeldClass(alias_[xmm])];
    held_[xmm] = address;
    alias_[xmm] = nullptr;
    if (address) ++heldClass_[HeldClass(address)];
}

void CodeWriter::SetAlias(int xmm, const double* address) {
    if (alias_[xmm]) --heldClass_[HeldClass(alias_[xmm])];
    alias_[xmm] = address;
    ++heldClass_[HeldClass(address)];
}

int CodeWriter::Use(const double* address, uint8_t slot) {
    int r = HeldRegister(address);
    if (r < 0) r = WaitingRegister(address);
    if (r < 0) {
        if (waitingCount_) FlushStoresTo(address); // a move put off to it
        r = Victim(Planned(slot));
        MoveSd(false, r, address); // movsd xmm, [address]
        SetHeld(r, address);
    }
    reserved_ |= 1u << r;
    Touch(r, PlannedNext(slot));
    return r;
}

int CodeWriter::Claim(uint8_t slot) {
    const int r = Victim(Planned(slot));
    SetHeld(r, nullptr);
    reserved_ |= 1u << r;
    Touch(r, PlannedNext(slot));
    return r;
}

void CodeWriter::Store(int xmm, double* address) {
    FlushStoresTo(address);
    if (!QueueStore(xmm, address)) MoveSd(true, xmm, address); // movsd [address], xmm
    Forget(address);
    // The register holds the address's value now as well.
    if (xmm >= kFirstHeld) SetAlias(xmm, address);
}

void CodeWriter::StoreResult(int xmm, double* address) {
    Store(xmm, address);
    SetHeld(xmm, address);
    lastUse_[xmm] = ++useClock_;
    empty_ &= ~(1u << xmm);
}

// ---- Stores in pairs ----

int CodeWriter::WaitingRegister(const double* address) const {
    for (int k = 0; k < waitingCount_; ++k)
        if (waiting_[k].address == address && waiting_[k].xmm >= 0) return waiting_[k].xmm;
    return -1;
}

bool CodeWriter::QueueStore(int xmm, double* address) {
    if (!pairing_ || !block_ || !partners_ || xmm < 2) return false;
    const size_t here = static_cast<size_t>(position_);
    const int32_t partner = here < partners_->size() ? (*partners_)[here] : -1;
    if (partner < 0) return false;
    // A partner in a later repetition of a loop is never written with it.
    if (loop_ && partner >= loop_->start + loop_->period) return false;
    if (partner < position_) {
        // The partner's result waits, unless it had to be written out.
        for (int k = 0; k < waitingCount_; ++k) {
            if (waiting_[k].position != partner || waiting_[k].xmm < 0) continue;
            double* neighbour = waiting_[k].address;
            if (neighbour != address + 1 && neighbour != address - 1) return false;
            if (!SameStride(neighbour, address)) return false;
            const int other = waiting_[k].xmm;
            RemoveWaiting(k);
            if (neighbour == address + 1)
                StorePair(xmm, other, address);
            else
                StorePair(other, xmm, neighbour);
            return true;
        }
        return false;
    }
    if (waitingCount_ == kMaxWaiting) FlushStore(0);
    waiting_[waitingCount_++] = {static_cast<int8_t>(xmm), position_, address, nullptr};
    pinned_ |= 1u << xmm;
    return true;
}

// [address] = low, [address + 8] = high
// [address] = low, [address + 8] = high. movlhps puts high's double above
// low's in low's register (its low half, the value it holds, stays) and
// movups stores both; with AVX, vmovlhps builds the pair in xmm0 instead
// where that is shorter (low among xmm8-xmm15, high not). Only the low
// halves of the value registers are ever read, so the upper half written
// here changes nothing.
void CodeWriter::StorePair(int low, int high, double* address) {
    NoteStore(address);
    NoteStore(address + 1);
    if (avx_ && low >= 8 && high < 8) {
        AvxOperation(0, 0x16, 0, low, high); // vmovlhps xmm0, low, high
        SseMemory(0, 0x11, 0, address);      // movups [address], xmm0
        return;
    }
    SseRegister(0, 0x16, low, high);  // movlhps low, high
    SseMemory(0, 0x11, low, address); // movups [address], low
}

// The last entry takes the place of the one removed.
void CodeWriter::RemoveWaiting(int k) {
    waiting_[k] = waiting_[--waitingCount_];
    pinned_ = 0;
    for (int j = 0; j < waitingCount_; ++j)
        if (waiting_[j].xmm >= 0) pinned_ |= 1u << waiting_[j].xmm;
}

void CodeWriter::FlushStore(int k) {
    const WaitingStore entry = waiting_[k];
    RemoveWaiting(k);
    if (entry.xmm >= 0) {
        MoveSd(true, entry.xmm, entry.address);
        return;
    }
    // A move put off, on its own through the scratch xmm0.
    MoveSd(false, 0, entry.source);
    MoveSd(true, 0, entry.address);
}

// Nothing between the two moves reads or writes their four addresses (the
// plan sees to that); a result waiting to be stored at one of them would
// leave memory behind its value, so then the move is not put off.
bool CodeWriter::PutOffMove(const double* source, double* destination) {
    const size_t here = static_cast<size_t>(position_);
    if (!pairing_ || !block_ || !packedMoves_ || here >= packedMoves_->size() || !(*packedMoves_)[here])
        return false;
    const int32_t partner = (*partners_)[here];
    const double* partnerSource = (*block_)[partner]->operand1;
    const double* partnerDestination = (*block_)[partner]->destination;
    if (loop_ && (partner >= loop_->start + loop_->period || !SameStride(source, partnerSource) ||
                  !SameStride(destination, partnerDestination)))
        return false;
    for (int k = 0; k < waitingCount_; ++k) {
        const double* waiting = waiting_[k].address;
        if (waiting == source || waiting == destination || waiting == partnerSource || waiting == partnerDestination)
            return false;
    }
    if (waitingCount_ == kMaxWaiting) FlushStore(0);
    Forget(destination);
    waiting_[waitingCount_++] = {-1, position_, destination, source};
    return true;
}

bool CodeWriter::CompleteMoves(const double* source, double* destination) {
    const size_t here = static_cast<size_t>(position_);
    if (!pairing_ || !partners_ || here >= partners_->size()) return false;
    const int32_t partner = (*partners_)[here];
    if (partner < 0 || partner > position_) return false;
    for (int k = 0; k < waitingCount_; ++k) {
        if (waiting_[k].position != partner || waiting_[k].xmm >= 0) continue;
        const WaitingStore first = waiting_[k];
        RemoveWaiting(k);
        const bool firstAbove = first.address > destination;
        double* const low = firstAbove ? destination : first.address;
        const double* const from = firstAbove ? source : first.source;
        Forget(low);
        Forget(low + 1);
        NoteStore(low);
        NoteStore(low + 1);
        SseMemory(0, 0x10, 0, from); // movups xmm0, [from]
        SseMemory(0, 0x11, 0, low);  // movups [low], xmm0
        return true;
    }
    return false;
}

void CodeWriter::FlushRegister(int xmm) {
    for (int k = 0; k < waitingCount_;)
        if (waiting_[k].xmm == xmm)
            FlushStore(k);
        else
            ++k;
}

void CodeWriter::FlushStoresTo(const double* address) {
    for (int k = 0; k < waitingCount_;)
        if (waiting_[k].address == address)
            FlushStore(k);
        else
            ++k;
}

void CodeWriter::FlushStores() {
    while (waitingCount_ > 0)
        FlushStore(0);
}

void CodeWriter::Forget(const double* address) {
    // One register at most holds an address.
    const int r = HeldRegister(address);
    if (r < 0) return;
    --heldClass_[HeldClass(address)];
    if (held_[r] == address)
        held_[r] = nullptr;
    else
        alias_[r] = nullptr;
    if (!held_[r] && !alias_[r] && !(reserved_ & (1u << r))) empty_ |= 1u << r;
}

void CodeWriter::ForgetAll() {
    // Every caller has written the waiting results out already (a call does
    // so before calling).
    waitingCount_ = 0;
    unknownStores_ = kRecentStores;
    pinned_ = 0;
    for (const double*& held : held_)
        held = nullptr;
    for (const double*& alias : alias_)
        alias = nullptr;
    std::memset(heldClass_, 0, sizeof heldClass_);
    empty_ = 0xFFFCu;
}

// ---- Loops ----

namespace {

const NativeRegister kLoopRegisters[] = {kRdx, kRsi, kRdi, kR8, kR9, kR10};

} // namespace

bool CodeWriter::LoopStride(const void* address, intptr_t& stride) const {
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    const std::vector<NativeLoop::Key>& keys = loop_->keys;
    const auto found = std::lower_bound(keys.begin(), keys.end(), a,
                                        [](const NativeLoop::Key& key, uintptr_t value) { return key.address < value; });
    if (found == keys.end() || found->address != a) return false;
    stride = found->stride;
    return true;
}

bool CodeWriter::SameStride(const void* a, const void* b) const {
    if (!loop_) return true;
    intptr_t first = 0, second = 0;
    return LoopStride(a, first) && LoopStride(b, second) && first == second;
}

// The streams: the keys of each stride in windows of 256 bytes (one 8-bit
// reach from a base in the middle); every stride that moves takes a
// register for its most used window, the registers left go to the other
// windows by use, and the rest are reached with 32-bit displacements from a
// stream of their stride (those of stride 0 also from a far base).
bool CodeWriter::BeginLoop(const NativeLoop& loop) {
    struct Window {
        intptr_t stride;
        uintptr_t first;
        int uses;
        bool taken;
    };
    std::vector<Window> windows;
    for (const NativeLoop::Key& key : loop.keys) { // in address order
        if (key.stride < INT32_MIN || key.stride > INT32_MAX) return false;
        bool added = false;
        for (Window& window : windows)
            if (window.stride == key.stride && key.address - window.first < 256) {
                ++window.uses;
                added = true;
                break;
            }
        if (!added) windows.push_back({key.stride, key.address, 1, false});
    }
    constexpr int registers = static_cast<int>(sizeof kLoopRegisters / sizeof kLoopRegisters[0]);
    static_assert(registers == kMaxLoopStreams);
    LoopStream streams[kMaxLoopStreams];
    int count = 0;
    auto take = [&](size_t w) {
        windows[w].taken = true;
        streams[count] = {kLoopRegisters[count], windows[w].stride, windows[w].first + 128};
        ++count;
    };
    std::vector<intptr_t> moving;
    for (const Window& window : windows)
        if (window.stride != 0 && std::find(moving.begin(), moving.end(), window.stride) == moving.end())
            moving.push_back(window.stride);
    if (moving.size() > static_cast<size_t>(kMaxLoopStreams)) return false;
    for (const intptr_t stride : moving) {
        size_t best = windows.size();
        for (size_t w = 0; w < windows.size(); ++w)
            if (windows[w].stride == stride && (best == windows.size() || windows[w].uses > windows[best].uses))
                best = w;
        take(best);
    }
    for (;;) {
        size_t best = windows.size();
        for (size_t w = 0; w < windows.size(); ++w)
            if (!windows[w].taken && (best == windows.size() || windows[w].uses > windows[best].uses)) best = w;
        if (best == windows.size() || count == kMaxLoopStreams) break;
        take(best);
    }
    // Every moving value reached from a stream of its stride.
    for (const NativeLoop::Key& key : loop.keys) {
        if (key.stride == 0) continue;
        bool reached = false;
        for (int k = 0; k < count && !reached; ++k)
            reached = streams[k].stride == key.stride &&
                      Within32(static_cast<int64_t>(key.address - streams[k].base));
        if (!reached) return false;
    }

    FlushStores();
    ForgetAll();
    for (int k = 0; k < count; ++k) {
        streams_[k] = streams[k];
        MovImm64(streams[k].reg, streams[k].base);
    }
    streamCount_ = count;
    Bytes({0x41, 0xBB}); // mov r11d, count
    Imm32(loop.count);
    while (count_ % 16) // the repetition starts on a 16-byte boundary
        Byte(0x90);
    loopTop_ = count_;
    loop_ = &loop;
    return true;
}

void CodeWriter::EndLoop() {
    FlushStores();
    for (int k = 0; k < streamCount_; ++k) {
        const LoopStream& stream = streams_[k];
        if (stream.stride == 0) continue;
        Rex(true, 0, stream.reg); // add reg, stride
        if (stream.stride >= -128 && stream.stride <= 127) {
            Bytes({0x83, static_cast<uint8_t>(0xC0 | (stream.reg & 7)), static_cast<uint8_t>(stream.stride)});
        } else {
            Bytes({0x81, static_cast<uint8_t>(0xC0 | (stream.reg & 7))});
            Imm32(static_cast<int32_t>(stream.stride));
        }
    }
    Bytes({0x41, 0xFF, 0xCB}); // dec r11d
    const int shortBack = loopTop_ - (count_ + 2);
    if (shortBack >= -128) {
        Bytes({0x75, static_cast<uint8_t>(shortBack)}); // jnz rel8
    } else {
        Bytes({0x0F, 0x85}); // jnz rel32
        Imm32(loopTop_ - (count_ + 4));
    }
    loop_ = nullptr;
    streamCount_ = 0;
    ForgetAll();
    ForgetScratchBases();
}

void CodeWriter::SetPlan(const NativeRunPlan* plan) {
    partners_ = plan ? &plan->partner : nullptr;
    lowUses_ = plan ? &plan->lowUses : nullptr;
    nextUses_ = plan ? &plan->nextUse : nullptr;
    packedMoves_ = plan ? &plan->packedMove : nullptr;
}


// ---- Pieces of the sequences ----

void CodeWriter::LoadXmm0(const double* address) {
    CopyXmm(0, Use(address));
}

void CodeWriter::LoadXmm1(const double* address) {
    CopyXmm(1, Use(address));
}

void CodeWriter::StoreXmm0(double* address) {
    Store(0, address);
}

void CodeWriter::LoadRcx(const double* address) {
    int r = HeldRegister(address);
    if (r < 0) r = WaitingRegister(address);
    if (r >= 0) {
        MovRcxFromXmm(r);
        return;
    }
    GprMemory(0x8B, kRcx, address); // mov rcx, [address]
}

void CodeWriter::StoreRcx(double* address) {
    FlushStoresTo(address);
    NoteStore(address);
    GprMemory(0x89, kRcx, address); // mov [address], rcx
    Forget(address);
}

void CodeWriter::CompareWithZero(const double* address) {
    const int value = Use(address);
    SseRegister(0x66, 0x57, 1, 1); // xorpd xmm1, xmm1
    Compare(1, value);
}

void CodeWriter::CallThroughRax(const void* function) {
    FlushStores();
    MovAddress(kRax, function);
    Bytes({0xFF, 0xD0});
    ForgetAll();
    ForgetScratchBases();
}

// ---- Shared sequences ----

void EmitDefaultSequence(CodeWriter& writer, const Instruction* instruction) {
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
    int64_t target = -1;
    int64_t next = -1;
    int64_t count = 0;
    if (block) {
        count = block->GetCount();
        target = static_cast<int64_t>(branch.index) + Trunc32(*branch.destination);
        next = static_cast<int64_t>(branch.index) + 1;
    }
    const bool resolved = block && target >= 0 && target < count && next < count;
    if (resolved && writer.Survey()) {
        std::vector<char>& targets = writer.Survey()->targets;
        if (targets.size() < static_cast<size_t>(count)) targets.resize(static_cast<size_t>(count), 0);
        targets[static_cast<size_t>(target == 0 ? count - 1 : target)] = 1;
    }
    if (writer.Counting() || !block) {
        for (int k = 0; k < size; ++k)
            writer.Byte(0x90);
        return true;
    }
    if (!resolved) {
        for (int k = 0; k < size; ++k)
            writer.Byte(0x90);
        return false;
    }
    // The near form as a placeholder of the final size, resolved by
    // ResolveNativeJumps once every member has its offset.
    writer.AddJump({writer.Count(), static_cast<int32_t>(target), static_cast<int32_t>(next),
                    static_cast<int8_t>(conditional ? condition : kJumpAlways)});
    for (int k = 0; k < size; ++k)
        writer.Byte(0x90);
    return true;
}

void ResolveNativeJumps(unsigned char* code, const std::vector<NativeJump>& jumps, const InstructionArray& block,
                        int32_t exitOffset) {
    const int count = block.GetCount();
    for (const NativeJump& jump : jumps) {
        unsigned char* at = code + jump.at;
        if (jump.condition == kJumpToExit) {
            const int32_t rel = exitOffset - (jump.at + 6); // 0F 84 rel32
            at[0] = 0x0F;
            at[1] = 0x84;
            std::memcpy(at + 2, &rel, sizeof rel);
            continue;
        }
        const int32_t to = block[jump.target == 0 ? count - 1 : jump.target]->nativeCodeOffset;
        const int32_t d = to - block[jump.next]->nativeCodeOffset;
        if (jump.condition >= 0) {
            if (d >= kShortConditionalMin && d <= kShortConditionalMax) {
                const uint8_t bytes[6] = {static_cast<uint8_t>(0x70 + jump.condition), static_cast<uint8_t>(d + 4),
                                          0x90, 0x90, 0x90, 0x90};
                std::memcpy(at, bytes, sizeof bytes);
            } else {
                at[0] = 0x0F;
                at[1] = static_cast<uint8_t>(0x80 + jump.condition);
                std::memcpy(at + 2, &d, sizeof d);
            }
        } else {
            if (d >= kShortJumpMin && d <= kShortJumpMax) {
                const uint8_t bytes[5] = {0xEB, static_cast<uint8_t>(d + 3), 0x90, 0x90, 0x90};
                std::memcpy(at, bytes, sizeof bytes);
            } else {
                at[0] = 0xE9;
                std::memcpy(at + 1, &d, sizeof d);
            }
        }
    }
}

// ---- The base: every kind without a sequence of its own ----

bool Instruction::WriteNativeCode(CodeWriter& writer) const {
    EmitDefaultSequence(writer, this);
    return true;
}

int Instruction::GetNativeCodeSize() const {
    CodeWriter writer;
    writer.BeginSequence();
    WriteNativeCode(writer);
    return writer.Count();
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
