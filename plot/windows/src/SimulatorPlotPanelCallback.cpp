#include "plot/SimulatorPlotPanelCallback.h"

SimulatorPlotPanelCallback::~SimulatorPlotPanelCallback() = default;
