// The joints' generalised-force terms and the gravity wrenches
// ("gravity", "wrenchGrav%d").
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateWrenchTerms(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
