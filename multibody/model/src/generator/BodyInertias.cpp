// The bodies' inertias in the ground frame and momentum rows ("M%d",
// "AdjInv%d", "TM%d"), the declaration of "MassMatrix" and the centre of
// mass.
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateBodyInertias(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
