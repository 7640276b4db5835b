// The joints' rate equations and power ports.
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateJointRates(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
