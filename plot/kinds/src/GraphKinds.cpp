// Construction of the graph kinds and their registration in the table of
// plot kinds.
#include "plot/BodePlot.h"
#include "plot/FFTPlot.h"
#include "plot/Histogram.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PoleZeroPlot.h"
#include "plot/ScopePlot.h"
#include "plot/StepResponsePlot.h"

// The base constructor runs first, so the type code assigned in the body is the one that remains.
// The other constructors here rely on the same order.
StepResponsePlot::StepResponsePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kStepResponsePlotType; }

BodePlot::BodePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kBodePlotType; }

BodeGainPlot::BodeGainPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kBodeGainPlotType; }

BodePhasePlot::BodePhasePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kBodePhasePlotType; }

// BodePlot's constructor has already stored kBodePlotType by now; without this assignment an FFT
// plot would carry the Bode type code.
FFTPlot::FFTPlot(PlotManager* owner) : BodePlot(owner) { typeCode = kFFTPlotType; }

NyquistPlot::NyquistPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kNyquistPlotType; }

NicholsPlot::NicholsPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kNicholsPlotType; }

PoleZeroPlot::PoleZeroPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kPoleZeroPlotType; }

Histogram::Histogram(PlotManager* owner) : GraphPlot(owner) { typeCode = kHistogramType; }

ScopePlot::ScopePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kScopePlotType; }

VisualPlot::VisualPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kVisualPlotType; }

namespace {

// Gives each kind a plain function with one common signature, which the table can hold as a
// pointer. Kind must derive from Plot and be constructible from a PlotManager pointer. The object
// comes from new, so whoever receives it has to delete it.
template <class Kind>
Plot* Create(PlotManager* manager) {
    return new Kind(manager);
}

}  // namespace

// Pairs each code with its factory. The code must match the typeCode which that kind's constructor
// sets, or a plot created from the table would report another kind.
void RegisterGraphPlotKinds() {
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
}
