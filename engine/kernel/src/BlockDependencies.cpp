// The dependencies of a model evaluation's values on its inputs.
#include "engine/BlockDependencies.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "engine/Instruction.h"
#include "engine/InstructionBlock.h"

namespace {

// Kinds that compute their destination from their two operands alone (the
// time, clock, event, delay, table and random kinds read more, but nothing
// that a model evaluation's inputs change: the operands cover them).
const wchar_t* const kValueKinds[] = {
    L"abs",        L"ach",    L"acs",    L"add",        L"and",       L"ash",      L"asn",    L"at2",
    L"ath",        L"atn",    L"bitand", L"bitclear",   L"bitcmp",    L"bitget",   L"bitor",  L"bitset",
    L"bitshift",   L"bitxor", L"ceil",   L"cos",        L"csh",       L"delay",    L"div",    L"dly",
    L"ev1",        L"ev2",    L"ev3",    L"evt",        L"ex2",       L"exp",      L"exx",    L"finishtime",
    L"floor",      L"gauss",  L"hold",   L"idv",        L"in2",       L"in3",      L"inp",    L"inv",
    L"ipw",        L"lg2",    L"lgx",    L"log",        L"major",     L"mod",      L"mov",    L"mul",
    L"not",        L"orr",    L"pow",    L"pw2",        L"ran",       L"ran2",     L"realmstime",
    L"realtime",   L"realustime",        L"rmp",        L"round",     L"rst",      L"sample", L"sampletime",
    L"sgn",        L"sin",    L"snh",    L"sqt",        L"starttime", L"stepsize", L"stp",    L"sub",
    L"swapbytes",  L"ta2",    L"ta3",    L"tab",        L"tan",       L"tdl",      L"teq",    L"tge",
    L"tgt",        L"tim",    L"tle",    L"tlt",        L"tne",       L"tnh",      L"trigger", L"trunc",
    L"xor",
};
// Branches: the destination holds the offset, the operands decide.
const wchar_t* const kBranchKinds[] = {L"bfa", L"bge", L"bgt", L"ble", L"blt", L"bne", L"beq", L"bra", L"btr"};
// Kinds that write no model value within an evaluation.
const wchar_t* const kSilentKinds[] = {L"end", L"plf", L"resint", L"stop", L"warn"};

// The array reference lets the compiler deduce N, so a list can gain or lose a name without a
// count to update. The match is exact and case-sensitive.
template <size_t N> bool Named(const wchar_t* name, const wchar_t* const (&kinds)[N]) {
    for (const wchar_t* kind : kinds)
        if (std::wcscmp(kind, name) == 0) return true;
    return false;
}

// a := a u b (both ascending); true when a grew.
bool Merge(std::vector<int>& a, const std::vector<int>& b, std::vector<int>& scratch) {
    // Both vectors must be ascending and free of duplicates, as std::includes and std::set_union
    // rely on the order. For a = {1, 3} and b = {2, 3}, a becomes {1, 2, 3} and the answer is
    // true; merging {2} again then answers false.
    if (b.empty()) return false;
    if (std::includes(a.begin(), a.end(), b.begin(), b.end())) return false;
    scratch.clear();
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(scratch));
    // The swap leaves the old storage of a in scratch, so the next merge can reuse its capacity.
    a.swap(scratch);
    return true;
}

} // namespace

InstructionFlow FlowOf(const Instruction& instruction) {
    const wchar_t* name = instruction.GetName();
    // These tests come before the name lookup: a listed name is no assurance once the instruction
    // is in array form or reaches a value indirectly, because its slots then don't name all the
    // doubles involved.
    if (!name || instruction.IsArrayForm()) return InstructionFlow::Opaque;
    if (instruction.IsIndirectResult(0) || instruction.IsIndirectOperand(0) || instruction.IsIndirectOperand(1))
        return InstructionFlow::Opaque;
    if (Named(name, kValueKinds)) return InstructionFlow::Value;
    if (Named(name, kBranchKinds)) return InstructionFlow::Branch;
    if (Named(name, kSilentKinds)) return InstructionFlow::None;
    // An unlisted kind ends up here, so a new kind makes Analyse refuse until its name is entered
    // in one of the lists.
    return InstructionFlow::Opaque;
}

int BlockDependencies::Node(const double* address) {
    // The next free number is the current size of inputs, and emplace ignores it when the address
    // is already known. Nodes and sets therefore have to grow together. Growing inputs can move
    // its sets, so a reference to a set must not be held across a call that may add a node.
    const auto [found, added] = nodes.emplace(address, int(inputs.size()));
    if (added) inputs.emplace_back();
    return found->second;
}

void BlockDependencies::AddInput(const double* address, int number) {
    std::vector<int>& set = inputs[size_t(Node(address))];
    // Inserting at the lower bound keeps the set ascending and unique, as Merge needs: 3 added to
    // {1, 4} gives {1, 3, 4}, and a second 3 changes nothing. Inputs have to be added before
    // Analyse, which is what carries them onward.
    const auto at = std::lower_bound(set.begin(), set.end(), number);
    if (at == set.end() || *at != number) set.insert(at, number);
}

bool BlockDependencies::Analyse(const std::vector<const InstructionBlock*>& blocks, size_t limit) {
    // Each value instruction as (destination, operand, operand) nodes, -1 for
    // an empty slot; the operand nodes of the branches.
    struct Move {
        int destination, first, second;
    };
    std::vector<Move> moves;
    std::vector<int> conditions;
    for (const InstructionBlock* block : blocks) {
        if (!block) continue;
        // The first and last members are not examined, so a block of fewer than three members
        // contributes nothing.
        for (int p = 1; p + 1 < block->GetCount(); ++p) {
            const Instruction* instruction = block->Member(p);
            if (!instruction) continue;
            const auto node = [&](const double* address) { return address ? Node(address) : -1; };
            switch (FlowOf(*instruction)) {
            case InstructionFlow::Value:
                if (instruction->destination)
                    moves.push_back({Node(instruction->destination), node(instruction->operand1),
                                     node(instruction->operand2)});
                break;
            case InstructionFlow::Branch:
                for (const double* operand : {instruction->operand1, instruction->operand2})
                    if (operand) conditions.push_back(Node(operand));
                break;
            case InstructionFlow::None:
                break;
            case InstructionFlow::Opaque:
                // The refusal names the kind that stopped the analysis. Nodes created up to here
                // remain, but nothing has been propagated yet.
                refusal = instruction->GetName() ? instruction->GetName() : L"(internal)";
                return false;
            }
        }
    }
    std::vector<int> control, scratch;
    size_t total = 0;
    for (const std::vector<int>& set : inputs)
        total += set.size();
    // Repeats until a pass changes nothing, since a move may precede the one that feeds it. With
    // input 1 at a and the moves c = b, b = a, the first pass gives b {1}, the second gives c {1},
    // and the third ends the loop. Sets only grow and draw on a fixed stock of numbers, so it
    // terminates.
    for (bool changed = true; changed;) {
        changed = false;
        // Inputs that decide any branch are added to every destination, wherever the branch
        // stands, so the result may overstate a dependency.
        for (int c : conditions)
            Merge(control, inputs[size_t(c)], scratch);
        for (const Move& m : moves) {
            // This reference stays valid because all nodes were created while the moves were
            // collected.
            std::vector<int>& set = inputs[size_t(m.destination)];
            const size_t before = set.size();
            for (int source : {m.first, m.second})
                if (source >= 0 && source != m.destination) Merge(set, inputs[size_t(source)], scratch);
            Merge(set, control, scratch);
            if (set.size() != before) {
                changed = true;
                total += set.size() - before;
            }
        }
        // Checked once per pass, so a pass may overshoot before it is refused; a total equal to
        // the limit is accepted.
        if (total > limit) {
            refusal = L"(too many dependencies)";
            return false;
        }
    }
    return true;
}

const std::vector<int>& BlockDependencies::InputsOf(const double* address) const {
    // Uses find rather than Node, so a query adds no node. An address the analysis never met
    // answers with the shared empty member.
    const auto found = nodes.find(address);
    return found == nodes.end() ? empty : inputs[size_t(found->second)];
}
