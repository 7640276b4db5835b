// The instruction table: rows in search order, and the lookup by name.

#include "engine/InstructionTable.h"

#include <cwchar>

const InstructionTableRow g_instructionTable[] = {
#define VELTRA_INSTRUCTION_ROW(name, d, a, b) {L## #name, Create_##name, nullptr, d, a, b},
#define VELTRA_EXTENDED_INSTRUCTION_ROW(name, d, a, b)                                                       \
    {L## #name, Create_##name, CreateExtended_##name, d, a, b},
#include "engine/InstructionTableRows.inc"
#undef VELTRA_INSTRUCTION_ROW
#undef VELTRA_EXTENDED_INSTRUCTION_ROW
    {nullptr, nullptr, nullptr, 0, 0, 0},
};

int InstructionTableSize() {
    return static_cast<int>(sizeof(g_instructionTable) / sizeof(g_instructionTable[0])) - 1;
}

const InstructionTableRow* FindInstructionRow(const wchar_t* name) {
    if (!name) return nullptr;
    for (const InstructionTableRow* row = g_instructionTable; row->name; ++row) {
        if (std::wcscmp(row->name, name) == 0) return row;
    }
    return nullptr;
}
