// MATLAB instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(toMatlab)
VELTRA_UNBUILT_KIND(fromMatlab)
VELTRA_UNBUILT_KIND(doMatlab)
