// Creators of instruction kinds whose classes are not built yet. They make
// nothing, so a block reports such a name as one it cannot create, and the
// table, the record flags and the text reader already know the name. Each
// kind family's file replaces its lines with the real creators.
#pragma once

#include "engine/InstructionTable.h"

#define VELTRA_UNBUILT_KIND(name)                                                                            \
    Instruction* Create_##name(int, double*, double*, double*, RunContext*) {                                 \
        return nullptr;                                                                                      \
    }

#define VELTRA_UNBUILT_EXTENDED_KIND(name)                                                                   \
    VELTRA_UNBUILT_KIND(name)                                                                                \
    Instruction* CreateExtended_##name(int, MyArray<double*>&, MyArray<double*>&, RunContext*) {              \
        return nullptr;                                                                                      \
    }
