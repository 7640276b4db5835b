#include "plot/SimulatorPlotPanel.h"

#include "plot/SimulatorPlotPanelCallback.h"

SimulatorPlotPanel::~SimulatorPlotPanel() {
    if (ownsCallback) delete callback;
}

void SimulatorPlotPanel::SetCallback(SimulatorPlotPanelCallback* value, bool owns) {
    if (ownsCallback && callback != value) delete callback;
    callback = value;
    ownsCallback = value && owns;
}

int SimulatorPlotPanel::OrderPlots(int panelId) {
    (void)panelId;
    return 0;  // no model is reached from the panel yet
}
