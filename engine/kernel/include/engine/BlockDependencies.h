// Which inputs the values of a model evaluation depend on, found from the
// instruction lists of its blocks.
//
// The inputs are addresses given a number each. A value that an instruction
// writes depends on what its operands depend on, through any number of
// temporaries, in any order of the instructions and round the loops that
// jumps make (the blocks are followed until nothing changes, so a temporary
// written in several places depends on all its sources); it also depends on
// the operands of every conditional branch of the blocks, since a branch
// decides which values are written. The result may hold more inputs than
// a value really reads, never fewer; kinds whose reads or writes reach
// beyond their three slots (arrays, matrices, records, library calls,
// indexing) cannot be followed, and the analysis then refuses.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class Instruction;
class InstructionBlock;

// How an instruction moves values: Value writes its destination from its
// two operands, Branch writes nothing and decides by its operands where the
// block goes on, None writes nothing a model reads, Opaque cannot be
// followed.
enum class InstructionFlow { Value, Branch, None, Opaque };
InstructionFlow FlowOf(const Instruction& instruction);

class BlockDependencies {
public:
    // The value at the address is input `number` (0 and up).
    void AddInput(const double* address, int number);
    // Follows the blocks; false when an instruction cannot be followed
    // (Refusal names its kind) or the sets grow past `limit` entries in all.
    bool Analyse(const std::vector<const InstructionBlock*>& blocks, size_t limit);
    // The inputs the value at an address depends on, ascending (an input
    // depends on itself); empty for an address that nothing reaches.
    const std::vector<int>& InputsOf(const double* address) const;
    const std::wstring& Refusal() const { return refusal; }

private:
    int Node(const double* address);

    std::unordered_map<const double*, int> nodes;
    std::vector<std::vector<int>> inputs; // by node
    std::wstring refusal;
    std::vector<int> empty;
};
