// The bodies' Jacobians "J%d" and twists "T%d_00", kept in the model's
// lists for the elements.
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateBodyJacobians(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
