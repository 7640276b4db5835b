// The print exports keyed by a model index.

#include "host/PlotPrintExports.h"

#include "host/ModelTable.h"
#include "host/PlotExports.h"
#include "model/Model.h"
#include "plot/PlotMetaFile.h"

void PlotPrintPlot(int modelIndex, int plotId) {
    PlotManagerPrint(PlotManagerOfModel(modelIndex), -1, plotId, nullptr);
}

void PlotPrintPlotWindow(int modelIndex, int panelId) {
    PlotManagerPrint(PlotManagerOfModel(modelIndex), panelId, -1, nullptr);
}

void PlotPrintFromWindowHandle(int modelIndex, int plotId, HWND window) {
    PlotManagerPrint(PlotManagerOfModel(modelIndex), -1, plotId, window);
}
