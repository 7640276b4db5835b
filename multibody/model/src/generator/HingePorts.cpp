// The hinge points' power ports and H-matrix outputs, and the equations of
// the port elements.
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateHingePorts(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
