// The print exports keyed by a model index.

#include "host/PlotPrintExports.h"

#include "host/ModelTable.h"
#include "model/Model.h"
#include "plot/PlotMetaFile.h"

namespace {

// The plot manager handle of a model; -1 (no manager) for a bad index.
int HandleOf(int modelIndex) {
    ModelHolder model = GetModelFromIndex(modelIndex);
    return model ? model->GetPlotManagerIndex() : -1;
}

} // namespace

void PlotPrintPlot(int modelIndex, int plotId) {
    PlotManagerPrint(HandleOf(modelIndex), -1, plotId, nullptr);
}

void PlotPrintPlotWindow(int modelIndex, int panelId) {
    PlotManagerPrint(HandleOf(modelIndex), panelId, -1, nullptr);
}

void PlotPrintFromWindowHandle(int modelIndex, int plotId, HWND window) {
    PlotManagerPrint(HandleOf(modelIndex), -1, plotId, window);
}
