// The constraint joints' equations, the momentum sums "TMSum%d" and the
// rows of "PDotBodies".
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateMomentumSums(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
