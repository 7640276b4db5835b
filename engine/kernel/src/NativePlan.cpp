// The plan of a block's runs of plain members (PlanNativeRuns): the stores
// in pairs, the moves done in one, and when and as what each value is read
// next, from the members' addresses alone.

#include <algorithm>
#include <climits>

#include "NativeCode.h"
#include "engine/Instruction.h"

namespace {

bool NativePlanIsArithmetic(PlainKind kind) {
    return kind == PlainKind::Add || kind == PlainKind::Sub || kind == PlainKind::Mul || kind == PlainKind::Div;
}

// What the plan remembers of the addresses met lately: a table indexed by
// a hash of the address, one address per entry (another address taking the
// entry only costs the plan a pair or a read it would have seen), of up to
// 2^kPlanTableBits entries, fewer for a small block.
constexpr int kPlanTableBits = 10;
int NativePlanTableBits(int members) {
    int bits = 4;
    while (bits < kPlanTableBits && (1 << bits) < 4 * members)
        ++bits;
    return bits;
}
size_t NativePlanSlot(const double* address, int bits) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(address) >> 3) * 0x9E3779B97F4A7C15ull >> (64 - bits));
}

} // namespace

// Pairs: neighbours are linked nearest first (each result to at most one
// result of the double below and one of the double above); the links form
// chains going up the addresses, and pairing each chain from its lowest
// address up gives the most pairs. Coming reads: one pass backwards keeps,
// for each address, the nearest members after the current one that read
// it, read it as a second operand and write it.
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

    // The pairs: the last member that wrote each address, -1 for a sign
    // change (which takes no partner).
    struct Written {
        const double* address;
        int32_t position;
    };
    const int bits = NativePlanTableBits(closing);
    std::vector<Written> written(size_t{1} << bits, Written{nullptr, -1});
    std::vector<int32_t> up(size, -1), down(size, -1);
    int runStart = 1;
    for (int p = 1; p < closing; ++p) {
        const size_t at = static_cast<size_t>(p);
        if (!plan.pairing[at]) {
            runStart = p + 1;
            continue;
        }
        const double* const a = slots[at].result;
        if (slots[at].pairable)
            for (const double* neighbour : {a + 1, a - 1}) {
                const Written& w = written[NativePlanSlot(neighbour, bits)];
                if (w.address != neighbour || w.position < runStart || w.position < p - kPairWindow) continue;
                const size_t from = static_cast<size_t>(w.position);
                if (neighbour == a + 1 && up[at] < 0 && down[from] < 0) {
                    up[at] = w.position;
                    down[from] = p;
                } else if (neighbour == a - 1 && down[at] < 0 && up[from] < 0) {
                    down[at] = w.position;
                    up[from] = p;
                }
            }
        written[NativePlanSlot(a, bits)] = {a, slots[at].pairable ? p : -1};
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
    // member within the window that reads it before it is written again,
    // and whether one of them reads it as a second operand.
    struct Coming {
        const double* address;
        int32_t read;   // the nearest member reading it
        int32_t second; // the nearest reading it as an arithmetic second operand
        int32_t write;  // the nearest writing it
    };
    std::vector<Coming> coming(size_t{1} << bits, Coming{nullptr, INT32_MAX, INT32_MAX, INT32_MAX});
    auto entry = [&coming, bits](const double* address) -> Coming& {
        Coming& e = coming[NativePlanSlot(address, bits)];
        if (e.address != address) e = {address, INT32_MAX, INT32_MAX, INT32_MAX};
        return e;
    };
    for (int p = closing - 1; p >= 1; --p) {
        const size_t at = static_cast<size_t>(p);
        if (!plan.pairing[at]) continue;
        const Slots& self = slots[at];
        const double* values[3] = {self.first, self.second, self.result};
        uint32_t* next = &plan.nextUse[3 * at];
        uint8_t low = 0;
        const int32_t limit = std::min(runEnd[at], p + 1 + kPairWindow);
        for (int k = 0; k < 3; ++k) {
            if (!values[k]) continue;
            const Coming& e = coming[NativePlanSlot(values[k], bits)];
            if (e.address != values[k]) continue;
            if (e.read < limit && e.read <= e.write) {
                next[k] = static_cast<uint32_t>(e.read);
                // The reader finds the value in a register.
                const Slots& reader = slots[static_cast<size_t>(e.read)];
                plan.heldOperands[static_cast<size_t>(e.read)] |=
                    static_cast<uint8_t>((reader.first == values[k] ? kLowFirst : 0) |
                                         (reader.second == values[k] ? kLowSecond : 0));
            }
            if (e.second < limit && e.second <= e.write) low |= static_cast<uint8_t>(1u << k);
        }
        // This member writes after it reads.
        entry(self.result).write = p;
        if (self.first) entry(self.first).read = p;
        if (self.second) {
            Coming& e = entry(self.second);
            e.read = p;
            if (self.arithmetic) e.second = p;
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
