// The joint motion matrices of the tree joints ("AdjX%d", "AdjX%d_T",
// "adjAdjX%d").
// Nothing is generated in this phase yet.
#include "GeneratorRun.h"

namespace generator {

int GenerateJointMotionMatrices(GeneratorRun& run) {
    (void)run;
    return 1;
}

} // namespace generator
