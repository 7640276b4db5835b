// The graph plot and its kinds in the table of plot kinds.
#include <mutex>

#include "plot/BodePlot.h"
#include "plot/FFTPlot.h"
#include "plot/Histogram.h"
#include "plot/NicholsPlot.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PoleZeroPlot.h"
#include "plot/ScopePlot.h"
#include "plot/StepResponsePlot.h"
#include "plot/VisualPlot.h"

namespace {

// Gives each kind a function of the same signature, so that it can be registered as a plain
// pointer. The object comes from new and nothing here frees it.
template <class Kind>
Plot* Create(PlotManager* manager) {
    return new Kind(manager);
}

}  // namespace

// Can be called repeatedly and from several threads: one call does the registration while
// concurrent ones wait for it to finish. If a registration throws, the flag stays unset and the
// next call starts again from the first kind.
void RegisterGraphPlotKinds() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPlotKind(kGraphPlotType, Create<GraphPlot>);
        RegisterPlotKind(kStepResponsePlotType, Create<StepResponsePlot>);
        RegisterPlotKind(kBodePlotType, Create<BodePlot>);
        RegisterPlotKind(kBodeGainPlotType, Create<BodeGainPlot>);
        RegisterPlotKind(kBodePhasePlotType, Create<BodePhasePlot>);
        RegisterPlotKind(kFFTPlotType, Create<FFTPlot>);
        RegisterPlotKind(kNyquistPlotType, Create<NyquistPlot>);
        RegisterPlotKind(kNicholsPlotType, Create<NicholsPlot>);
        RegisterPlotKind(kPoleZeroPlotType, Create<PoleZeroPlot>);
        RegisterPlotKind(kHistogramType, Create<Histogram>);
        RegisterPlotKind(kScopePlotType, Create<ScopePlot>);
        RegisterPlotKind(kVisualPlotType, Create<VisualPlot>);
    });
}
