// The plan of a block's runs of plain members (PlanNativeRuns): the stores
// in pairs, the moves done in one, and when and as what each value is read
// next, from the members' addresses alone.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "NativeCode.h"
#include "engine/Instruction.h"

namespace {

bool NativePlanIsArithmetic(PlainKind kind) {
    return kind == PlainKind::Add || kind == PlainKind::Sub || kind == PlainKind::Mul || kind == PlainKind::Div;
}

} // namespace

// Pairs: neighbours are linked nearest first (each result to at most one
// result of the double below and one of the double above); the links form
// chains going up the addresses, and pairing each chain from its lowest
// address up gives the most pairs. The looks back and ahead span at most
// kPairWindow members, over the members' slots gathered first.
NativeRunPlan PlanNativeRuns(const InstructionArray& block, int closing) {
    const size_t size = static_cast<size_t>(closing) + 1;
    NativeRunPlan plan;
    plan.pairing.assign(size, 0);
    plan.partner.assign(size, -1);
    plan.lowUses.assign(size, 0);
    plan.heldOperands.assign(size, 0);
    plan.nextUse.assign(3 * size, kNoUse);
    struct Slots {
        const double* first;
        const double* second;
        const double* result; // null outside the runs
        PlainKind kind;
        bool arithmetic;
        bool pairable; // stores through an XMM register
    };
    std::vector<Slots> slots(size + 1, Slots{nullptr, nullptr, nullptr, PlainKind::None, false, false});
    for (int p = 1; p < closing; ++p) {
        const Instruction* member = block[p];
        const PlainKind kind = member->GetPlainKind();
        if (kind == PlainKind::None || kind == PlainKind::End || member->index == 0) continue;
        plan.pairing[static_cast<size_t>(p)] = 1;
        slots[static_cast<size_t>(p)] = {member->operand1, member->operand2, member->destination, kind,
                                         NativePlanIsArithmetic(kind),
                                         kind != PlainKind::Inv && kind != PlainKind::Abs};
    }
    // Where each run ends (the position of the first member after it).
    std::vector<int32_t> runEnd(size, 0);
    for (int p = closing - 1; p >= 1; --p)
        runEnd[static_cast<size_t>(p)] = plan.pairing[static_cast<size_t>(p + 1)] && p + 1 < closing
                                             ? runEnd[static_cast<size_t>(p + 1)]
                                             : p + 1;

    // The pairs: the nearest earlier result of each neighbouring address
    // within the window.
    std::vector<int32_t> up(size, -1), down(size, -1);
    int runStart = 1;
    for (int p = 1; p < closing; ++p) {
        const size_t at = static_cast<size_t>(p);
        if (!plan.pairing[at]) {
            runStart = p + 1;
            continue;
        }
        if (!slots[at].pairable) continue;
        const double* const a = slots[at].result;
        for (int q = p - 1; q >= runStart && q >= p - kPairWindow; --q) {
            const size_t from = static_cast<size_t>(q);
            if (!slots[from].pairable) continue;
            const ptrdiff_t d = slots[from].result - a;
            if (d == 1 && up[at] < 0 && down[from] < 0) {
                up[at] = q;
                down[from] = p;
            } else if (d == -1 && down[at] < 0 && up[from] < 0) {
                down[at] = q;
                up[from] = p;
            }
        }
    }
    for (size_t p = 1; p < size; ++p) {
        if (!slots[p].pairable || down[p] >= 0) continue;
        for (int32_t at = static_cast<int32_t>(p); at >= 0 && up[static_cast<size_t>(at)] >= 0;) {
            const int32_t above = up[static_cast<size_t>(at)];
            plan.partner[static_cast<size_t>(at)] = above;
            plan.partner[static_cast<size_t>(above)] = at;
            at = up[static_cast<size_t>(above)];
        }
    }

    // Moves pairs of neighbouring doubles from neighbouring doubles, in the
    // same order, that nothing between them reads or writes, are done in
    // one.
    plan.packedMove.assign(size, 0);
    for (int p = 1; p < closing; ++p) {
        const size_t at = static_cast<size_t>(p);
        const int32_t q = plan.partner[at];
        if (q <= p || slots[at].kind != PlainKind::Mov || slots[static_cast<size_t>(q)].kind != PlainKind::Mov)
            continue;
        const Slots& first = slots[at];
        const Slots& second = slots[static_cast<size_t>(q)];
        const double* const touched[4] = {first.first, first.result, second.first, second.result};
        if (second.first - first.first != second.result - first.result || first.first == first.result ||
            first.first == second.result || second.first == first.result || second.first == second.result)
            continue;
        bool apart = true;
        for (int r = p + 1; r < q && apart; ++r) {
            const Slots& between = slots[static_cast<size_t>(r)];
            for (const double* address : touched)
                apart = apart && between.first != address && between.second != address && between.result != address;
        }
        plan.packedMove[at] = apart;
    }

    // For each value of a member (operand 1, operand 2, result): the next
    // member within the window that reads it before it is written again
    // (which then finds it in a register), and whether one of them reads it
    // as a second operand.
    for (int p = 1; p < closing; ++p) {
        const size_t at = static_cast<size_t>(p);
        if (!plan.pairing[at]) continue;
        const Slots& self = slots[at];
        const double* values[3] = {self.first, self.second, self.result};
        uint32_t* next = &plan.nextUse[3 * at];
        uint8_t low = 0;
        const int end = std::min(runEnd[at], p + 1 + kPairWindow);
        for (int k = 0; k < 3; ++k) {
            const double* const value = values[k];
            if (!value) continue;
            for (int q = p + 1; q < end; ++q) {
                const Slots& reader = slots[static_cast<size_t>(q)];
                const bool first = reader.first == value;
                const bool second = reader.second == value;
                if ((first || second) && next[k] == kNoUse) {
                    next[k] = static_cast<uint32_t>(q);
                    plan.heldOperands[static_cast<size_t>(q)] |=
                        static_cast<uint8_t>((first ? kLowFirst : 0) | (second ? kLowSecond : 0));
                }
                if (second && reader.arithmetic) {
                    low |= static_cast<uint8_t>(1u << k);
                    break;
                }
                if (reader.result == value) break;
            }
        }
        if (self.arithmetic) low |= kLowSecond;
        if (plan.partner[at] >= 0) low |= kLowResult;
        if (self.kind == PlainKind::Pw2) low |= kLowFirst; // a * a
        if (self.kind == PlainKind::Mov) {
            // One register holds the operand and the result.
            next[0] = std::min(next[0], next[2]);
            if (low & kLowResult) low |= kLowFirst;
        }
        plan.lowUses[at] = low;
    }
    return plan;
}

namespace {

// The three value slots of a member: result, operand 1, operand 2.
uintptr_t NativeLoopSlot(const Instruction* member, int slot) {
    const double* const address = slot == 0 ? member->destination : slot == 1 ? member->operand1 : member->operand2;
    return reinterpret_cast<uintptr_t>(address);
}

// Whether member q does what member b does with the slots moved by r times
// the strides (a missing slot stays missing).
bool NativeLoopMatches(const InstructionArray& block, int b, int q, uintptr_t r, const intptr_t* strides) {
    const Instruction* const base = block[b];
    const Instruction* const member = block[q];
    if (member->GetPlainKind() != base->GetPlainKind()) return false;
    for (int s = 0; s < 3; ++s) {
        const uintptr_t from = NativeLoopSlot(base, s);
        const uintptr_t to = NativeLoopSlot(member, s);
        if ((from == 0) != (to == 0)) return false;
        if (from && to != from + r * static_cast<uintptr_t>(strides[s])) return false;
    }
    return true;
}

// The keys of a stretch: false when one address of the first repetition
// moves by two strides, or when two values meet at one address in a later
// repetition (a + r d = a' + r d' for some 0 < r < count).
bool NativeLoopKeys(const InstructionArray& block, NativeLoop& loop, const intptr_t (*strides)[3]) {
    std::vector<NativeLoop::Key>& keys = loop.keys;
    keys.clear();
    for (int k = 0; k < loop.period; ++k)
        for (int s = 0; s < 3; ++s) {
            const uintptr_t address = NativeLoopSlot(block[loop.start + k], s);
            if (address) keys.push_back({address, strides[k][s]});
        }
    std::sort(keys.begin(), keys.end(), [](const NativeLoop::Key& a, const NativeLoop::Key& b) {
        return a.address < b.address || (a.address == b.address && a.stride < b.stride);
    });
    size_t kept = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (kept > 0 && keys[kept - 1].address == keys[i].address) {
            if (keys[kept - 1].stride != keys[i].stride) return false;
            continue;
        }
        keys[kept++] = keys[i];
    }
    keys.resize(kept);
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const intptr_t strideGap = keys[i].stride - keys[j].stride;
            if (strideGap == 0) continue;
            const intptr_t gap = static_cast<intptr_t>(keys[j].address - keys[i].address);
            if (gap % strideGap) continue;
            const intptr_t r = gap / strideGap;
            if (r > 0 && r < loop.count) return false;
        }
    return true;
}

} // namespace

// At each position of a run, every period up to kMaxLoopPeriod is tried:
// the strides come from the first two repetitions (checked against the
// third at once, which ends most tries at their first member), and the
// repetitions are counted while every member follows them. The period that
// covers the most members wins (the shorter among equals); a position where
// none does moves on by one.
std::vector<NativeLoop> PlanNativeLoops(const InstructionArray& block, int closing, const NativeRunPlan& plan,
                                        const std::vector<char>& targets) {
    std::vector<NativeLoop> loops;
    const size_t size = static_cast<size_t>(closing) + 1;
    auto target = [&](int p) { return static_cast<size_t>(p) < targets.size() && targets[static_cast<size_t>(p)]; };
    // Where the stretch that may start at each position ends: the first
    // member after it that is not plain or that a branch leads to.
    std::vector<int32_t> reach(size, 0);
    for (int p = closing - 1; p >= 1; --p)
        reach[static_cast<size_t>(p)] =
            p + 1 < closing && plan.pairing[static_cast<size_t>(p + 1)] && !target(p + 1) ? reach[static_cast<size_t>(p + 1)]
                                                                                          : p + 1;
    intptr_t strides[kMaxLoopBody][3];
    intptr_t bestStrides[kMaxLoopPeriod][3];
    for (int p = 1; p < closing;) {
        if (!plan.pairing[static_cast<size_t>(p)]) {
            ++p;
            continue;
        }
        const int end = reach[static_cast<size_t>(p)];
        int bestPeriod = 0;
        int bestCount = 0;
        for (int period = 1; period <= kMaxLoopPeriod && p + kMinLoopRepeats * period <= end; ++period) {
            bool follows = true;
            for (int k = 0; k < period && follows; ++k) {
                const Instruction* const first = block[p + k];
                const Instruction* const second = block[p + period + k];
                for (int s = 0; s < 3; ++s)
                    strides[k][s] = static_cast<intptr_t>(NativeLoopSlot(second, s) - NativeLoopSlot(first, s));
                follows = NativeLoopMatches(block, p + k, p + period + k, 1, strides[k]) &&
                          NativeLoopMatches(block, p + k, p + 2 * period + k, 2, strides[k]);
            }
            if (!follows) continue;
            int count = 3;
            for (; p + (count + 1) * period <= end; ++count) {
                bool next = true;
                for (int k = 0; k < period && next; ++k)
                    next = NativeLoopMatches(block, p + k, p + count * period + k, static_cast<uintptr_t>(count),
                                             strides[k]);
                if (!next) break;
            }
            if (count < kMinLoopRepeats || count * period < kMinLoopMembers ||
                count * period <= bestCount * bestPeriod)
                continue;
            bestPeriod = period;
            bestCount = count;
            std::memcpy(bestStrides, strides, sizeof(intptr_t) * 3 * static_cast<size_t>(period));
        }
        if (bestPeriod > 0) {
            // Several repetitions a turn where they fit the body: values
            // read again by the next repetition stay in registers, and
            // results of neighbouring repetitions are stored in pairs.
            bool planned = false;
            for (int unroll = kMaxLoopUnroll; unroll >= 1 && !planned; unroll /= 2) {
                if (unroll > 1 && (bestPeriod * unroll > kMaxLoopBody || bestCount / unroll < kMinLoopRepeats)) continue;
                NativeLoop loop{p, bestPeriod * unroll, bestCount / unroll, {}};
                for (int k = 0; k < loop.period; ++k)
                    for (int s = 0; s < 3; ++s)
                        strides[k][s] = bestStrides[k % bestPeriod][s] * unroll;
                if (!NativeLoopKeys(block, loop, strides)) continue;
                p += loop.period * loop.count;
                loops.push_back(std::move(loop));
                planned = true;
            }
            // Where the values meet, the stretches from the next few
            // positions would meet them as well.
            if (!planned) p += bestPeriod;
            continue;
        }
        ++p;
    }
    return loops;
}
