// What the host asks of a model's plots and editors beside the plot windows:
// whether stored data is present, the graph plots by position, the parameter
// editor in choose mode, and the 3D plot's scenery and movie requests.

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

