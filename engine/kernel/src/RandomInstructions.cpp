// Random-number instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(ran)
VELTRA_UNBUILT_KIND(gauss)
VELTRA_UNBUILT_KIND(ran2)
