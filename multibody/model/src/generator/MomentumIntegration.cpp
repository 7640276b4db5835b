// The momentum integration and the joint velocities ("PDot",
// "PDotInitial", "P", "v").
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateMomentumIntegration(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
