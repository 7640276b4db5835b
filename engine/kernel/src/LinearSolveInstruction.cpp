// The linear solve instruction: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_EXTENDED_KIND(linsolve)
