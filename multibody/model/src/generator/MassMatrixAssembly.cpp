// The blocks "M%d_%d" and the equations of "MassMatrix".
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateMassMatrix(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
