// Time and sampling instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(tim)
VELTRA_UNBUILT_KIND(plf)
VELTRA_UNBUILT_KIND(rmp)
VELTRA_UNBUILT_KIND(stp)
VELTRA_UNBUILT_KIND(sample)
VELTRA_UNBUILT_KIND(sampletime)
VELTRA_UNBUILT_KIND(stepsize)
VELTRA_UNBUILT_KIND(starttime)
VELTRA_UNBUILT_KIND(finishtime)
VELTRA_UNBUILT_KIND(realtime)
VELTRA_UNBUILT_KIND(realmstime)
VELTRA_UNBUILT_KIND(realustime)
VELTRA_UNBUILT_KIND(major)
