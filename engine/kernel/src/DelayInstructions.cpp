// Delay and hold instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(dly)
VELTRA_UNBUILT_KIND(delay)
VELTRA_UNBUILT_KIND(tdl)
VELTRA_UNBUILT_KIND(hold)
VELTRA_UNBUILT_KIND(resint)
