// The simulator library. Its C interface comes from the engine library,
// which is linked in whole; the simulator's own areas add their sources
// beside this file.

#include "engine/EngineExports.h"
