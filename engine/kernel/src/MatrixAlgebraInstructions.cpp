// Matrix algebra instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(mmul)
VELTRA_UNBUILT_KIND(mdiv)
VELTRA_UNBUILT_KIND(minverse)
VELTRA_UNBUILT_KIND(mdet)
VELTRA_UNBUILT_KIND(mpow)
