// Creators of instruction kinds whose classes are not built yet. They make
// nothing and report the name as one that cannot be created, so the table,
// the record flags and the text reader already know the name. Each kind
// family's file replaces its lines with the real creators.
#pragma once

#include "engine/Instruction.h"
#include "engine/InstructionTable.h"
#include "engine/RunContext.h"

inline Instruction* ReportUnbuiltKind(const wchar_t* name, RunContext* simulator) {
    if (simulator)
        simulator->ReportError(FormatKernelMessage(L"Instruction \"%s\" not found... ignoring instruction", name), -1);
    return nullptr;
}

#define VELTRA_UNBUILT_KIND(name)                                                                            \
    Instruction* Create_##name(int, double*, double*, double*, RunContext* simulator) {                       \
        return ReportUnbuiltKind(L## #name, simulator);                                                      \
    }

#define VELTRA_UNBUILT_EXTENDED_KIND(name)                                                                   \
    VELTRA_UNBUILT_KIND(name)                                                                                \
    Instruction* CreateExtended_##name(int, MyArray<double*>&, MyArray<double*>&, RunContext* simulator) {    \
        return ReportUnbuiltKind(L## #name, simulator);                                                      \
    }
