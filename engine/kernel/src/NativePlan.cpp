// The plan of a block's runs of plain members (PlanNativeRuns): the stores
// in pairs, the moves done in one, and when and as what each value is read
// next, from the members' addresses alone.

#include <algorithm>
#include <climits>
#include <cstddef>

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
