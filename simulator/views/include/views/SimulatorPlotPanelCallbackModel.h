// The model's side of its plot panel windows: what a SimulatorPlotPanel asks
// of its owner, carried out on the model. One object per panel window, owned
// by the window; it refers to the model without owning it (the model deletes
// its panel windows before it goes). With a null model every operation does
// nothing and answers its default.
//
// The operations run on the window's thread. Those that change plots take
// the simulation lock for 1000 ms and refuse while the model is busy;
// drawing, zooming and picking take it for 500 ms; pictures, the clipboard
// and the replay tools for 5000 ms.
#pragma once

#include <atomic>

#include "foundation/MyString.h"
#include "platform/export.h"
#include "plot/SimulatorPlotPanelCallback.h"

class Model;
enum class ModelMessage : int;

class VELTRA_EXPORT SimulatorPlotPanelCallbackModel : public SimulatorPlotPanelCallback {
public:
    explicit SimulatorPlotPanelCallbackModel(Model* model) : model(model) {}
    Model* GetModel() const { return model.load(); }
    // The model goes: every later operation does nothing.
    void Detach() { model = nullptr; }

    void PlotWindowChanged(SimulatorPlotPanel* panel, MyArray<int>* plotIds) override;
    void DrawPlotPanel(int panelId) override;
    void OpenPlotSpecsDialog(int plotId, int curveId, int mode) override;
    bool IsActionAvailable(int typeCode) override;
    int CreatePlot(int typeCode, int panelId) override;
    void RenamePlotWindow(int panelId, const wchar_t* name) override;
    void RenamePlot(int plotId, const wchar_t* name) override;
    void RenameCurve(int plotId, int curveId, const wchar_t* name) override;
    void ShowNumericalValues(int plotId) override;
    void FastFourierAnalysis(int plotId) override;
    void ActivateFromClickedPoint(int plotId, int x, int y) override;
    void ForwardMouseMessage(int plotId, int x, int y, int control, int shift) override;
    void ShowPlotValuesAt(int plotId, int x, int y) override;
    void D3DPlotMouseDownMove(int plotId, int x, int y, int control, int shift) override;
    void D3DPlotMouseMove(int plotId, int x, int y, int control, int shift) override;
    void CopyPlotToClipboard(int plotId, int resolution) override;
    void CopyPlotWindowToClipboard(int panelId, int resolution) override;
    void CreatePNGFromGLPlot(int plotId, int resolution) override;
    void CreateBitmapFromPlotWindow(int panelId, int resolution) override;
    void WritePlotPointsToFile(int id, int scope) override;
    void OpenDroppedFile(const wchar_t* fileName) override;
    void PrintPlot(int plotId) override;
    void PrintPlotWindow(int panelId) override;
    void RequestStartSimulation() override;
    void RequestStopSimulation() override;
    // Refused while the model is busy, with the running error logged.
    void ClearRuns() override;
    void ResamplePlot(int plotId) override;
    void ReOrderCurves(int plotId) override;
    void PlotClick(int plotId, int dx, int dy) override;
    void SetPlotRange(int panelId, int plotId, int x, int y, int dx, int dy) override;
    // The rectangle's edges are truncated toward zero.
    void ZoomInArea(MyRect* rect, int plotId) override;
    void ZoomIn(int plotId) override;
    void ZoomOut(int plotId) override;
    void ZoomNormal(int plotId) override;
    void RaytracePlot(int plotId) override;
    // The handshake requests: the message posted to the model thread, then
    // at most 200 ms of waiting (without the lock) for the thread to take it.
    void ReplayLeftButton() override;
    void ReplayStepBackwardButton() override;
    void ReplayPlayButton() override;
    void ReplayStepForwardButton() override;
    void RedrawGLPlots(int plotId) override;
    bool IsSimulationBusy() override;
    void ReplaySliderMoved(double position) override;
    void SetReplaySpeed(double factor) override;
    void ClosePlotDialogs(int plotId) override;
    void MoveCurve(int sourcePlotId, int sourcePosition, int destinationPlotId, int destinationPosition) override;
    void MovePlot(int plotId, int destinationPanelId, int targetPlotId) override;
    void SetPlotPanelFullScreen(int panelId, int mode) override;

    virtual void MoveCurveUp(int plotId, int curveIndex);
    virtual void MoveCurveDown(int plotId, int curveIndex);
    virtual void MovePlotUp(int plotId, int panelId);
    virtual void MovePlotDown(int plotId, int panelId);

private:
    // The rename steps: the name given, else the one the dialog asks for;
    // false when nothing is to be applied (cancelled, empty, the game word).
    bool AskName(const wchar_t* given, const wchar_t* prompt, MyString& name);
    void HandshakeRequest(ModelMessage message);

    std::atomic<Model*> model;
    bool propagating = false;  // set while this callback's PlotWindowChanged runs
};
