// What a plot panel window and its plot window ask of their owner. Every
// action that needs the model (its dialogs, locks, replay clock or thread)
// or must be seen by the other plot panel windows of the model is one of
// these operations; the owner implements those it supports. Every operation
// but the first has a neutral default: every plot type is offered, no run is
// busy, plots are created by the panel, the unwrap-phase option reads as on
// and the other options as off, and everything else does nothing.
//
// The order of the operations is part of the interface: the model's
// implementation and its linear-system refinement extend it.
//
// Ids are passed, never pointers into the plot manager (except the panel of
// PlotWindowChanged and the rectangle of ZoomInArea, valid only during the
// call); an implementation looks them up again and accepts ids that no
// longer exist. Resolutions are dots per inch, -1 for the screen's. Every
// operation is called on the window's thread from an event handler and
// returns before the handler goes on.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "platform/export.h"

class SimulatorPlotPanel;

class VELTRA_EXPORT SimulatorPlotPanelCallback {
public:
    // Brings every other plot panel window of the owner in step with the
    // plot manager after a change made in `panel`; `plotIds` may be null.
    virtual void PlotWindowChanged(SimulatorPlotPanel* panel, MyArray<int>* plotIds) = 0;
    virtual void DrawPlotPanel(int panelId) { (void)panelId; }
    // mode 0 normal, 1 to add a curve; curveId -1 for the plot.
    virtual void OpenPlotSpecsDialog(int plotId, int curveId, int mode) { (void)plotId, (void)curveId, (void)mode; }
    virtual bool IsActionAvailable(int typeCode) { (void)typeCode; return true; }
    // The new plot's id, or -1: the panel creates the plot itself.
    virtual int CreatePlot(int typeCode, int panelId) { (void)typeCode, (void)panelId; return -1; }
    // An empty or null name: the owner asks the user for one.
    virtual void RenamePlotWindow(int panelId, const wchar_t* name) { (void)panelId, (void)name; }
    virtual void RenamePlot(int plotId, const wchar_t* name) { (void)plotId, (void)name; }
    virtual void RenameCurve(int plotId, int curveId, const wchar_t* name) { (void)plotId, (void)curveId, (void)name; }
    virtual void ShowNumericalValues(int plotId) { (void)plotId; }
    virtual void FastFourierAnalysis(int plotId) { (void)plotId; }
    // x and y are pixels of the plot window.
    virtual void ActivateFromClickedPoint(int plotId, int x, int y) { (void)plotId, (void)x, (void)y; }
    virtual void ForwardMouseMessage(int plotId, int x, int y, int control, int shift) {
        (void)plotId, (void)x, (void)y, (void)control, (void)shift;
    }
    virtual void ShowPlotValuesAt(int plotId, int x, int y) { (void)plotId, (void)x, (void)y; }
    virtual void D3DPlotMouseDownMove(int plotId, int x, int y, int control, int shift) {
        (void)plotId, (void)x, (void)y, (void)control, (void)shift;
    }
    virtual void D3DPlotMouseMove(int plotId, int x, int y, int control, int shift) {
        (void)plotId, (void)x, (void)y, (void)control, (void)shift;
    }
    virtual void CopyPlotToClipboard(int plotId, int resolution) { (void)plotId, (void)resolution; }
    virtual void CopyPlotWindowToClipboard(int panelId, int resolution) { (void)panelId, (void)resolution; }
    virtual void CreatePNGFromGLPlot(int plotId, int resolution) { (void)plotId, (void)resolution; }
    virtual void CreateBitmapFromPlotWindow(int panelId, int resolution) { (void)panelId, (void)resolution; }
    // scope 0: the id is a plot, 1: a plot panel, 2: all plots.
    virtual void WritePlotPointsToFile(int id, int scope) { (void)id, (void)scope; }
    virtual void OpenDroppedFile(const wchar_t* fileName) { (void)fileName; }
    virtual void PrintPlot(int plotId) { (void)plotId; }
    virtual void PrintPlotWindow(int panelId) { (void)panelId; }
    virtual void RequestStartSimulation() {}
    virtual void RequestStopSimulation() {}
    virtual void ClearRuns() {}
    virtual void ResamplePlot(int plotId) { (void)plotId; }
    virtual void ReOrderCurves(int plotId) { (void)plotId; }
    // One step of a drag on a graph plot (its legend).
    virtual void PlotClick(int plotId, int dx, int dy) { (void)plotId, (void)dx, (void)dy; }
    // One step of a pan with the right button.
    virtual void SetPlotRange(int panelId, int plotId, int x, int y, int dx, int dy) {
        (void)panelId, (void)plotId, (void)x, (void)y, (void)dx, (void)dy;
    }
    // The rubber band, in window pixels with its edges as dragged.
    virtual void ZoomInArea(MyRect* rect, int plotId) { (void)rect, (void)plotId; }
    virtual void ZoomIn(int plotId) { (void)plotId; }
    virtual void ZoomOut(int plotId) { (void)plotId; }
    virtual void ZoomNormal(int plotId) { (void)plotId; }
    virtual void CreateMovieFrom3DPlot(int plotId) { (void)plotId; }
    virtual void RaytracePlot(int plotId) { (void)plotId; }
    virtual void ReplayLeftButton() {}
    virtual void ReplayStepBackwardButton() {}
    virtual void ReplayPlayButton() {}
    virtual void ReplayStepForwardButton() {}
    // -1: every 3D animation plot.
    virtual void RedrawGLPlots(int plotId) { (void)plotId; }
    virtual bool IsSimulationBusy() { return false; }
    // position 0.0 to 1.0 of the run.
    virtual void ReplaySliderMoved(double position) { (void)position; }
    virtual void SetReplaySpeed(double factor) { (void)factor; }
    virtual void ClosePlotDialogs(int plotId) { (void)plotId; }
    // destinationPosition -1: last.
    virtual void MoveCurve(int sourcePlotId, int sourcePosition, int destinationPlotId, int destinationPosition) {
        (void)sourcePlotId, (void)sourcePosition, (void)destinationPlotId, (void)destinationPosition;
    }
    // targetPlotId -1: last.
    virtual void MovePlot(int plotId, int destinationPanelId, int targetPlotId) {
        (void)plotId, (void)destinationPanelId, (void)targetPlotId;
    }
    virtual void SetUseRadPerSec(bool value) { (void)value; }
    virtual void SetUseDecibels(bool value) { (void)value; }
    virtual void SetUseDegrees(bool value) { (void)value; }
    virtual void SetCalculateNegativeFrequencyNyquist(bool value) { (void)value; }
    virtual void SetSelectedSystemTolerance(double value) { (void)value; }
    virtual double GetSelectedSystemTolerance() { return 0.0; }
    virtual bool GetUseRadPerSec() { return false; }
    virtual bool GetUseDecibels() { return false; }
    virtual bool GetUseDegrees() { return false; }
    virtual bool GetCalculateNegativeFrequencyNyquist() { return false; }
    virtual bool GetCalculatePhaseGainMargin() { return false; }
    virtual bool GetCalculateStabilityMargin() { return false; }
    virtual bool GetCalculatePeakResponse() { return false; }
    virtual bool GetCalculateRootLocus() { return false; }
    virtual bool GetCalculateStepResponseValues() { return false; }
    virtual void SetCalculatePhaseGainMargin(bool value) { (void)value; }
    virtual void SetCalculateStabilityMargin(bool value) { (void)value; }
    virtual void SetCalculatePeakResponse(bool value) { (void)value; }
    virtual void SetCalculateRootLocus(bool value) { (void)value; }
    virtual void SetCalculateStepResponseValues(bool value) { (void)value; }
    virtual void SetUnwrapPhase(bool value) { (void)value; }
    virtual bool GetUnwrapPhase() { return true; }
    // mode 0 toggles, 1 full screen, 2 back to normal.
    virtual void SetPlotPanelFullScreen(int panelId, int mode) { (void)panelId, (void)mode; }
    // Deletes nothing.
    virtual ~SimulatorPlotPanelCallback();
};
