// Rigid-body matrix instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(homogeneous)
VELTRA_UNBUILT_KIND(Adjoint)
VELTRA_UNBUILT_KIND(Adjoint1)
VELTRA_UNBUILT_KIND(adjoint)
VELTRA_UNBUILT_KIND(adjoint1)
VELTRA_UNBUILT_KIND(dAdjoint)
VELTRA_UNBUILT_KIND(tilde)
VELTRA_UNBUILT_KIND(tilde1)
VELTRA_UNBUILT_KIND(invH)
VELTRA_UNBUILT_KIND(invH1)
VELTRA_UNBUILT_KIND(mulH)
