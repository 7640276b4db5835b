// The FFT analysis of a graph plot: a new FFT plot beside it with copies
// of its curves.

#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

int Model::DoFastFourierAnalysis(int plotId) {
    // Held to the end, so that no run starts while the plot is built.
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    const int handle = GetPlotManagerIndex();
    GraphPlot* source = PlotManagerGetGraphPlot(handle, plotId);
    PlotManager* manager = GetPlotManager(handle);
    if (!source || !manager) return -1;
    PlotPanel* panel = source->GetPlotPanel();
    const int fftId = plots.CreateFFTPlot(panel ? panel->GetPlotPanelId() : -1);
    if (fftId < 0) return -1;
    Plot* made = manager->GetPlotById(fftId);
    GraphPlot* fft = ToGraphPlot(made ? made->AsFFTPlot() : nullptr);
    if (!fft) return -1;
    // Copying curves in may change the axes' kinds; the FFT plot keeps its own.
    const int xLinear = fft->GetXLinear();
    const int yLinear = fft->GetYLinear();
    MyArray<Curve*>& curves = source->GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i) {
        if (curves[i]) manager->CopyCurve(plotId, i, fftId, i, 0);
    }
    fft->SetXLinear(xLinear);
    fft->SetYLinear(yLinear);
    if (panel) panel->Draw();
    experiment.SetDirty();
    Windows().RefreshPlotWindows(-1);
    return fftId;
}
