// The simulator library. Its C interface comes from the engine library,
// which is linked in whole; the simulator's own areas add their sources
// beside this file.

#include "engine/EngineExports.h"
#include "legacy_scene/D3DPlot.h"
#include "scene/GLPlot.h"

namespace {

// The plot kinds that the plot library leaves to the libraries that build
// them are entered into its kinds table when this library is loaded, before
// any plot manager of the process can create a plot: the older 3D plot
// (type code 1) and the 3D animation plot (type code 2, the kind the type
// word "D3DPlot" creates). The table guards itself and is built
// on first use, so this may run during the library's static initialisation.
const bool g_plotKindsRegistered = (RegisterD3DPlotKind(), RegisterGLPlotKind(), true);

}  // namespace
