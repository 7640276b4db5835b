#include "plot/GraphPlot.h"

GraphPlot::GraphPlot(PlotManager* owner) : Plot(owner) { typeCode = kGraphPlotType; }

GraphPlot::GraphPlot(PlotManager* owner, const MyRect& initial) : Plot(owner, initial) {
    typeCode = kGraphPlotType;
}

GraphPlot::~GraphPlot() = default;

int GraphPlot::IsPureGraphPlot() {
    if (Plot::AsStepResponsePlot() || Plot::AsBodePlot() || Plot::AsBodeGainPlot() || Plot::AsBodePhasePlot() ||
        Plot::AsFFTPlot() || Plot::AsNicholsPlot() || Plot::AsNyquistPlot() || Plot::AsPoleZeroPlot() ||
        Plot::AsScopePlot() || Plot::AsVisualPlot())
        return 0;
    return 1;
}

int GraphPlot::DrawLastPoints(int, CDC*) { return 0; }

int GraphPlot::DrawLastPoint(CDC*) { return 0; }

int GraphPlot::AddCurve() {
    if (curveCount == 1) return 0;
    return curveCount++;
}

int GraphPlot::GetNrOfCurves() const { return curveCount; }

int GraphPlot::CopySettings(GraphPlot* other) {
    if (!other) return 1;
    SetUseWindowsDefaultColors(other->GetUseWindowsDefaultColors());
    SetBGColor(other->GetBGColor());
    return 1;
}
