// The exports on a model's plot panels, pictures and 3D animation plots.

#include "host/PlotWindowExports.h"

#include <cstring>

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "multirun/MultipleRun.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

namespace {

struct PlotTypeName {
    const wchar_t* name;
    int code;
};
const PlotTypeName kPlotTypeNames[] = {
    {L"GraphPlot", 0}, {L"GLPlot", 2},       {L"StepResponsePlot", 3}, {L"BodePlot", 4},   {L"FFTPlot", 7},
    {L"NicholsPlot", 8}, {L"NyquistPlot", 9}, {L"PoleZeroPlot", 10},  {L"Histogram", 11}, {L"ScopePlot", 12},
};

MyString TextOf(const wchar_t* text) { return MyString(text ? text : L""); }

void WriteRect(const MyRect& rect, double* left, double* top, double* right, double* bottom) {
    if (left) *left = rect.left;
    if (top) *top = rect.top;
    if (right) *right = rect.right;
    if (bottom) *bottom = rect.bottom;
}

// Runs fn on the model's multiple run under the simulation lock while the
// model is idle (1000 ms); nothing without the lock or a multiple run.
template <class Fn> void WithIdleMultipleRun(int index, Fn fn) {
    WithModel(index, [&](Model& model) {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        if (CMultipleRun* run = model.GetMultipleRun()) fn(*run);
    });
}

}  // namespace

int PlotTypeCodeOfName(const wchar_t* name) {
    if (!name) return 0;
    for (const PlotTypeName& entry : kPlotTypeNames)
        if (std::wcscmp(entry.name, name) == 0) return entry.code;
    return 0;
}

// ---- Plot panels and their windows ----

int CreatePlotPanelWithPlot(int index, const wchar_t* plotType) {
    return WithModel(index, -1, [&](Model& model) { return model.Plots().CreatePlotPanelWithPlot(PlotTypeCodeOfName(plotType)); });
}

int ClosePlotPanel(int index, int panelId) {
    return WithViews(index, 0, [&](ModelViews& views) { return views.ClosePlotPanel(panelId, 0); });
}

int HidePlotPanel(int index, int panelId) {
    return WithViews(index, 0, [&](ModelViews& views) { return views.ClosePlotPanel(panelId, 1); });
}

int DeletePlotPanel(int index, int panelId) {
    return WithModel(index, 0, [&](Model& model) { return model.DeletePlotPanel(panelId); });
}

int PlotPanelCanOpen(int index, int panelId) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().PlotPanelCanOpen(panelId); });
}

int PlotPanelContains3DPlot(int index, int panelId) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().PlotPanelContains3DPlot(panelId); });
}

int GetNthPlotFromPlotPanel(int index, int panelId, int n) {
    return WithModel(index, -1, [&](Model& model) { return model.Plots().GetNthPlotFromPlotPanel(panelId, n); });
}

const wchar_t* GetPlotTitle(int index, int panelId, int plotId) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString title;
        if (!model.Plots().GetPlotTitle(panelId, plotId, title)) return nullptr;
        return ReturnName(title);
    });
}

int SetPlotPanelWindowRectangle(int index, int panelId, double left, double top, double right, double bottom) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Plots().SetPlotPanelWindowRectangle(panelId, MyRect(left, top, right, bottom));
    });
}

int GetPlotPanelWindowRectangle(int index, int panelId, double* left, double* top, double* right, double* bottom) {
    return WithModel(index, 0, [&](Model& model) {
        MyRect rect;
        if (!model.Plots().GetPlotPanelWindowRectangle(panelId, rect)) return 0;
        WriteRect(rect, left, top, right, bottom);
        return 1;
    });
}

int GetNthPlotPanelWindowRectangle(int index, int n, double* left, double* top, double* right, double* bottom) {
    return WithModel(index, 0, [&](Model& model) {
        MyRect rect;
        if (!model.Plots().GetNthPlotPanelWindowRectangle(n, rect)) return 0;
        WriteRect(rect, left, top, right, bottom);
        return 1;
    });
}

int DeletePlotPanelWindowRectangle(int index, int panelId) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().DeletePlotPanelWindowRectangle(panelId); });
}

int DeletePlotPanelWindowRectangles(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().DeletePlotPanelWindowRectangles(); });
}

void RegisterWindowHandleForPlotPanel(int index, int panelId, HWND window) {
    WithViews(index, [&](ModelViews& views) { views.RegisterWindowHandleForPlotPanel(panelId, window); });
}

void RegisterWindowHandle(int index, int panelId, HWND window) { RegisterWindowHandleForPlotPanel(index, panelId, window); }

const wchar_t* GetPlotPanelTitle(int index, int panelId) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
        PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
        if (!panel) return nullptr;
        MyString name;
        panel->GetName(name);
        return ReturnText(name);
    });
}

void SetPlotPanelTitle(int index, int panelId, const wchar_t* title) {
    WithModel(index, [&](Model& model) {
        PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
        PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
        if (!panel) return;
        panel->SetName(title);
        model.Windows().RefreshPlotWindows(-1);
    });
}

void PlotPanelSetBounds(int index, int panelId, int left, int top, int right, int bottom) {
    WithViews(index, [&](ModelViews& views) { views.PlotPanelSetBounds(panelId, left, top, right, bottom); });
}

void GraphPlotSetBounds(int index, int, int, int, int, int) {
    WithModel(index, [](Model&) {});
}

// ---- Drawing and zoom ----

void DrawPlotPanel(int index, int panelId) {
    WithViews(index, [&](ModelViews& views) { views.DrawPlotPanel(panelId, 0); });
}

void DrawPlot(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.Plots().DrawPlot(plotId); });
}

void ZoomInArea(int index, int plotId, int left, int top, int right, int bottom) {
    WithViews(index, [&](ModelViews& views) { views.ZoomInArea(plotId, left, top, right, bottom); });
}

void ZoomOut(int index, int plotId) {
    WithViews(index, [&](ModelViews& views) { views.ZoomOut(plotId); });
}

void ZoomNormal(int index, int plotId) {
    WithViews(index, [&](ModelViews& views) { views.ZoomNormal(plotId); });
}

void ZoomInPlotPanel(int index, int panelId) {
    WithViews(index, [&](ModelViews& views) { views.ZoomInPlotPanel(panelId); });
}

void ZoomOutPlotPanel(int index, int panelId) {
    WithViews(index, [&](ModelViews& views) { views.ZoomOutPlotPanel(panelId); });
}

void ZoomNormalPlotPanel(int index, int panelId) {
    WithViews(index, [&](ModelViews& views) { views.ZoomNormalPlotPanel(panelId); });
}

void DistributeCurves(int index, int panelId) {
    WithViews(index, [&](ModelViews& views) { views.DistributeCurves(panelId); });
}

void ClearGraphPlot(int index, int) {
    WithViews(index, [](ModelViews& views) { views.ClearGraphPlot(); });
}

void SetHistogram(int index, int plotId, int item) {
    WithIdleMultipleRun(index, [&](CMultipleRun& run) { run.SetHistogram(item, plotId); });
}

void ClearHistogram(int index, int plotId, int item) {
    WithIdleMultipleRun(index, [&](CMultipleRun& run) { run.ClearHistogram(item, plotId); });
}

void CreateMultipleRunMatlabPlot(int index) {
    WithIdleMultipleRun(index, [](CMultipleRun& run) { run.CreateMatlabPlot(); });
}

// ---- Pictures, the clipboard and points ----

void DrawOldStyleMetaFileWithName(int index, int plotId, HDC dc, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.Plots().DrawOldStyleMetaFileWithName(plotId, dc, TextOf(fileName)); });
}

void DrawMetaFileWithName(int index, int plotId, HDC dc, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.Plots().DrawMetaFileWithName(plotId, dc, TextOf(fileName)); });
}

void DrawMetaFileWithNamePlot(int index, int plotId, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.Plots().DrawMetaFileOfPlots(-1, plotId, TextOf(fileName)); });
}

void DrawMetaFileWithNamePlotWindow(int index, int panelId, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.Plots().DrawMetaFileOfPlots(panelId, -1, TextOf(fileName)); });
}

void DrawMetaFileWithNameAllPlotWindows(int index, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.Plots().DrawMetaFileOfPlots(-1, -1, TextOf(fileName)); });
}

void DrawMetaFileWithNameFromWindowHandle(int index, int plotId, HWND window, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.Plots().DrawMetaFileWithNameFromWindowHandle(plotId, window, TextOf(fileName)); });
}

void DrawOldStyleMetaFileWithNameFromWindowHandle(int index, int plotId, HWND window, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) {
        model.Plots().DrawOldStyleMetaFileWithNameFromWindowHandle(plotId, window, TextOf(fileName));
    });
}

int CreateBitmapFromPlot(int index, int plotId, int extra) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().CreateBitmapFromPlot(plotId, MyString(), -1, -1, extra); });
}

int CreatePNGFromPlot(int index, int plotId, const wchar_t* fileName) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().CreateBitmapFromPlot(plotId, TextOf(fileName), -1, -1, -1); });
}

int CreateBitmapFromPlotWindow(int index, int panelId, int extra) {
    return WithModel(index, 0,
                     [&](Model& model) { return model.Plots().CreateBitmapFromPlotWindow(panelId, MyString(), -1, -1, extra); });
}

int CreateBitmapFromAllPlotWindows(int index, int extra) {
    return WithModel(index, 0, [&](Model& model) { return model.Plots().CreateBitmapFromPlotWindow(-1, MyString(), -1, -1, extra); });
}

void CreateClipboardFromPlot(int index, int plotId, int extra) {
    WithModel(index, [&](Model& model) { model.Plots().CreateClipboardFromPlot(plotId, nullptr, extra); });
}

void CopyToClipboardFromWindowHandle(int index, int plotId, HWND window) {
    WithModel(index, [&](Model& model) { model.Plots().CreateClipboardFromPlot(plotId, window, -1); });
}

void CreateClipboardFromPlotWindow(int index, int panelId, int extra) {
    WithModel(index, [&](Model& model) { model.Plots().CreateClipboardFromPlotWindow(panelId, nullptr, extra); });
}

void CreateClipboardFromAllPlotWindows(int index, int extra) {
    WithModel(index, [&](Model& model) { model.Plots().CreateClipboardFromPlotWindow(-1, nullptr, extra); });
}

void CopyToClipboard(int index, int plotId, HDC dc) {
    WithModel(index, [&](Model& model) { model.Plots().CopyToClipboard(plotId, dc); });
}

const wchar_t* GraphPlotWritePointsString(int index, int plotId) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString text;
        if (!model.Plots().GraphPlotWritePointsString(plotId, text)) return nullptr;
        return ReturnText(text);
    });
}

void WritePointsToFilePlot(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.Plots().WritePlotPointsToFile(MyString(), plotId, 0, 1); });
}

void WritePointsToFilePlotWindow(int index, int panelId) {
    WithModel(index, [&](Model& model) { model.Plots().WritePlotPointsToFile(MyString(), panelId, 1, 1); });
}

void WritePointsToFileAllPlotWindows(int index) {
    WithModel(index, [&](Model& model) { model.Plots().WritePlotPointsToFile(MyString(), -1, 2, 1); });
}

// ---- 3D animation plots ----

int CreateGLPlot(int index) {
    return WithModel(index, -1, [](Model& model) { return model.Animations().CreateGLPlot(-1); });
}

int CreateD3DPlot(int index) { return CreateGLPlot(index); }

void ClearD3DPlot(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.Animations().CloseD3DPlot(plotId, 1); });
}

void CloseD3DPlot(int index, int plotId) { ClearD3DPlot(index, plotId); }

void DrawD3DPlot(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.Animations().DrawD3DPlot(plotId); });
}

void D3DPlotLeftMouseMove(int index, int plotId, int dx, int dy) {
    WithModel(index, [&](Model& model) { model.Animations().D3DPlotLeftMouseMove(plotId, dx, dy); });
}

void D3DPlotLeftMouseDownMove(int index, int plotId, int x, int y, int flag1, int flag2) {
    WithModel(index, [&](Model& model) { model.Animations().D3DPlotLeftMouseDownMove(plotId, x, y, flag1, flag2); });
}

void D3DPlotMoveScene(int index, int plotId, int a, int b, int c, int d) {
    WithModel(index, [&](Model& model) { model.Animations().D3DPlotMoveScene(plotId, a, b, c, d); });
}

void D3DPlotPick(int index, int unused, int x, int y) {
    WithModel(index, [&](Model& model) { model.Animations().D3DPlotPick(unused, x, y); });
}

void D3DPlotNextCamera(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.Animations().D3DPlotNextCamera(plotId); });
}

void ActivateD3DPlot(int index, int a, int b) {
    WithModel(index, [&](Model& model) { model.Animations().ActivateD3DPlot(a, b); });
}

void D3DPlotSetBounds(int index, int, int, int, int, int) {
    WithModel(index, [](Model&) {});
}

void RegisterD3DPlotWindowHandle(int index, int, HWND) {
    WithModel(index, [](Model&) {});
}

// ---- Kept names ----

int CreateGraphPlot(int) { return -1; }
int CreateBodePlot(int) { return -1; }
int CreateBodeGainPlot(int) { return -1; }
int CreateBodePhasePlot(int) { return -1; }
int CreateNyquistPlot(int) { return -1; }
int CreateNicholsPlot(int) { return -1; }
int CreatePoleZeroPlot(int) { return -1; }
int CreateStepResponsePlot(int) { return -1; }
int CreateHistogram(int) { return -1; }
void GraphPlotMove(int, int, int, int) {}
void GraphPlotMoveWithPoint(int, int, int, int, int, int) {}
void GraphPlotWritePointsToFile(int, int) {}
void PlotActivateD3DPlot(int, int, int) {}
void PlotD3DPlotMoveScene(int, int, int, int, int, int) {}
void PlotGLPlotMoveScene(int, int, int, int, int, int) {}
void PlotPrintAllPlotWindows(int) {}
void ShowLogWindow(int) {}
void HideShowSplashScreen(int) {}
void DisconnectExternalConnection(int) {}

void AddPlotWindowRectangle(int index, double, double, double, double) {
    WithModel(index, [](Model&) {});
}

void AddExperimentWindowRectangle(int index, double, double, double, double) {
    WithModel(index, [](Model&) {});
}

void DeletePlotWindowRectangles(int index) {
    WithModel(index, [](Model&) {});
}

void DeleteExperimentWindowRectangles(int index) {
    WithModel(index, [](Model&) {});
}

int GetNthPlotWindowRectangle(int, int, double*, double*, double*, double*) { return 0; }
int GetNthExperimentWindowRectangle(int, int, double*, double*, double*, double*) { return 0; }
