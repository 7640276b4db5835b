// Table and data-file instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(inp)
VELTRA_UNBUILT_KIND(in2)
VELTRA_UNBUILT_KIND(in3)
VELTRA_UNBUILT_KIND(tab)
VELTRA_UNBUILT_KIND(ta2)
VELTRA_UNBUILT_KIND(ta3)
