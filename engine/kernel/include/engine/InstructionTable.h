// The instruction table: the names that compiled models use, bound to the
// creators of their kinds.
//
// Each row holds a name (exact, case-sensitive), a creator for the single
// form, an extended creator for the array form (four rows only) and three
// record flags that tell the text reader whether a constant given at the
// destination (D), at operand position 0 (A) or at operand positions 1 and
// on (B) is passed as its SimulationVariable record instead of as its value
// pointer. The table ends with a row whose name is null; it is searched in
// order and names are unique.
//
// A creator receives the block's live count - 1 as index and returns the new
// instruction, or null when it cannot make it (the block then reports the
// name as not found).
#pragma once

#include "foundation/MyArray.h"

class Instruction;
class RunContext;

using InstructionCreator = Instruction* (*)(int index, double* destination, double* operand1,
                                            double* operand2, RunContext* simulator);
using ExtendedInstructionCreator = Instruction* (*)(int index, MyArray<double*>& destinations,
                                                    MyArray<double*>& operands, RunContext* simulator);

struct InstructionTableRow {
    const wchar_t* name;
    InstructionCreator creator;
    ExtendedInstructionCreator extendedCreator; // null for most rows
    int destinationRecordFlag;                  // D
    int firstOperandRecordFlag;                 // A
    int furtherOperandRecordFlag;               // B
};

// The rows in search order, ended by a row with a null name.
extern const InstructionTableRow g_instructionTable[];
// Number of named rows.
int InstructionTableSize();

// The row of a name (exact comparison), null when none has it.
const InstructionTableRow* FindInstructionRow(const wchar_t* name);

// The creators, one per row, named after the row (Create_mov, ...), and the
// extended creators of the four array-form rows (CreateExtended_dll, ...).
#define VELTRA_INSTRUCTION_ROW(name, d, a, b)                                                                \
    Instruction* Create_##name(int, double*, double*, double*, RunContext*);
#define VELTRA_EXTENDED_INSTRUCTION_ROW(name, d, a, b)                                                       \
    VELTRA_INSTRUCTION_ROW(name, d, a, b)                                                                    \
    Instruction* CreateExtended_##name(int, MyArray<double*>&, MyArray<double*>&, RunContext*);
#include "engine/InstructionTableRows.inc"
#undef VELTRA_INSTRUCTION_ROW
#undef VELTRA_EXTENDED_INSTRUCTION_ROW
