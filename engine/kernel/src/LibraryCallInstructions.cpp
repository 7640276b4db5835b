// Model-library call instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_EXTENDED_KIND(dll)
VELTRA_UNBUILT_EXTENDED_KIND(sfunctiondll)
VELTRA_UNBUILT_EXTENDED_KIND(sfunctiondll2)
