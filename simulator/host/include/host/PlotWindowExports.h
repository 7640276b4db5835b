// The exports on a model's plot panels, their windows and pictures, and its
// 3D animation plots. Each validates the model index first and answers the
// failure value of its result (nothing, -1 for ids, 0 for flags, null for
// texts) for an index that names no model; the work is the model's.
#pragma once

#include <wchar.h>

#include "platform/export.h"
#include "platform/types.h"

// The type code of a plot type name ("GraphPlot" 0, "GLPlot" 2,
// "StepResponsePlot" 3, "BodePlot" 4, "FFTPlot" 7, "NicholsPlot" 8,
// "NyquistPlot" 9, "PoleZeroPlot" 10, "Histogram" 11, "ScopePlot" 12),
// compared with case; any other name gives 0.
VELTRA_EXPORT int PlotTypeCodeOfName(const wchar_t* name);

// ---- Plot panels and their windows ----
VELTRA_C_EXPORT int CreatePlotPanelWithPlot(int index, const wchar_t* plotType);
VELTRA_C_EXPORT int ClosePlotPanel(int index, int panelId);
VELTRA_C_EXPORT int HidePlotPanel(int index, int panelId);
VELTRA_C_EXPORT int DeletePlotPanel(int index, int panelId);
VELTRA_C_EXPORT int PlotPanelCanOpen(int index, int panelId);
VELTRA_C_EXPORT int PlotPanelContains3DPlot(int index, int panelId);
VELTRA_C_EXPORT int GetNthPlotFromPlotPanel(int index, int panelId, int n);
// In the return name buffer; null when the panel holds no such plot.
VELTRA_C_EXPORT const wchar_t* GetPlotTitle(int index, int panelId, int plotId);
VELTRA_C_EXPORT int SetPlotPanelWindowRectangle(int index, int panelId, double left, double top, double right,
                                                double bottom);
// The four values are written only when 1 is answered.
VELTRA_C_EXPORT int GetPlotPanelWindowRectangle(int index, int panelId, double* left, double* top, double* right,
                                                double* bottom);
VELTRA_C_EXPORT int GetNthPlotPanelWindowRectangle(int index, int n, double* left, double* top, double* right,
                                                   double* bottom);
VELTRA_C_EXPORT int DeletePlotPanelWindowRectangle(int index, int panelId);
VELTRA_C_EXPORT int DeletePlotPanelWindowRectangles(int index);
// Shows the panel in the host window (null removes its window).
VELTRA_C_EXPORT void RegisterWindowHandleForPlotPanel(int index, int panelId, HWND window);
VELTRA_C_EXPORT void RegisterWindowHandle(int index, int panelId, HWND window);
// In the return text buffer; null without such a panel.
VELTRA_C_EXPORT const wchar_t* GetPlotPanelTitle(int index, int panelId);
VELTRA_C_EXPORT void SetPlotPanelTitle(int index, int panelId, const wchar_t* title);
VELTRA_C_EXPORT void PlotPanelSetBounds(int index, int panelId, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void GraphPlotSetBounds(int index, int plotId, int left, int top, int right, int bottom);

// ---- Drawing and zoom ----
VELTRA_C_EXPORT void DrawPlotPanel(int index, int panelId);
VELTRA_C_EXPORT void DrawPlot(int index, int plotId);
VELTRA_C_EXPORT void ZoomInArea(int index, int plotId, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void ZoomOut(int index, int plotId);
VELTRA_C_EXPORT void ZoomNormal(int index, int plotId);
VELTRA_C_EXPORT void ZoomInPlotPanel(int index, int panelId);
VELTRA_C_EXPORT void ZoomOutPlotPanel(int index, int panelId);
VELTRA_C_EXPORT void ZoomNormalPlotPanel(int index, int panelId);
VELTRA_C_EXPORT void DistributeCurves(int index, int panelId);
VELTRA_C_EXPORT void ClearGraphPlot(int index, int plotId);
VELTRA_C_EXPORT void SetHistogram(int index, int plotId, int item);
VELTRA_C_EXPORT void ClearHistogram(int index, int plotId, int item);
VELTRA_C_EXPORT void CreateMultipleRunMatlabPlot(int index);

// ---- Pictures, the clipboard and points ----
VELTRA_C_EXPORT void DrawOldStyleMetaFileWithName(int index, int plotId, HDC dc, const wchar_t* fileName);
VELTRA_C_EXPORT void DrawMetaFileWithName(int index, int plotId, HDC dc, const wchar_t* fileName);
VELTRA_C_EXPORT void DrawMetaFileWithNamePlot(int index, int plotId, const wchar_t* fileName);
VELTRA_C_EXPORT void DrawMetaFileWithNamePlotWindow(int index, int panelId, const wchar_t* fileName);
VELTRA_C_EXPORT void DrawMetaFileWithNameAllPlotWindows(int index, const wchar_t* fileName);
VELTRA_C_EXPORT void DrawMetaFileWithNameFromWindowHandle(int index, int plotId, HWND window, const wchar_t* fileName);
VELTRA_C_EXPORT void DrawOldStyleMetaFileWithNameFromWindowHandle(int index, int plotId, HWND window,
                                                                  const wchar_t* fileName);
VELTRA_C_EXPORT int CreateBitmapFromPlot(int index, int plotId, int extra);
VELTRA_C_EXPORT int CreatePNGFromPlot(int index, int plotId, const wchar_t* fileName);
VELTRA_C_EXPORT int CreateBitmapFromPlotWindow(int index, int panelId, int extra);
VELTRA_C_EXPORT int CreateBitmapFromAllPlotWindows(int index, int extra);
VELTRA_C_EXPORT void CreateClipboardFromPlot(int index, int plotId, int extra);
VELTRA_C_EXPORT void CopyToClipboardFromWindowHandle(int index, int plotId, HWND window);
VELTRA_C_EXPORT void CreateClipboardFromPlotWindow(int index, int panelId, int extra);
VELTRA_C_EXPORT void CreateClipboardFromAllPlotWindows(int index, int extra);
VELTRA_C_EXPORT void CopyToClipboard(int index, int plotId, HDC dc);
// The points of a graph plot in the return text buffer; null when the lock
// was not had, empty for an id that names no graph plot.
VELTRA_C_EXPORT const wchar_t* GraphPlotWritePointsString(int index, int plotId);
VELTRA_C_EXPORT void WritePointsToFilePlot(int index, int plotId);
VELTRA_C_EXPORT void WritePointsToFilePlotWindow(int index, int panelId);
VELTRA_C_EXPORT void WritePointsToFileAllPlotWindows(int index);

// ---- 3D animation plots ----
VELTRA_C_EXPORT int CreateGLPlot(int index);
VELTRA_C_EXPORT int CreateD3DPlot(int index);
VELTRA_C_EXPORT void ClearD3DPlot(int index, int plotId);
VELTRA_C_EXPORT void CloseD3DPlot(int index, int plotId);
VELTRA_C_EXPORT void DrawD3DPlot(int index, int plotId);
VELTRA_C_EXPORT void D3DPlotLeftMouseMove(int index, int plotId, int dx, int dy);
VELTRA_C_EXPORT void D3DPlotLeftMouseDownMove(int index, int plotId, int x, int y, int flag1, int flag2);
VELTRA_C_EXPORT void D3DPlotMoveScene(int index, int plotId, int a, int b, int c, int d);
VELTRA_C_EXPORT void D3DPlotPick(int index, int unused, int x, int y);
VELTRA_C_EXPORT void D3DPlotNextCamera(int index, int plotId);
VELTRA_C_EXPORT void ActivateD3DPlot(int index, int a, int b);
VELTRA_C_EXPORT void D3DPlotSetBounds(int index, int plotId, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void RegisterD3DPlotWindowHandle(int index, int plotId, HWND window);

// ---- Exports that keep their names for the host and do nothing (or -1) ----
VELTRA_C_EXPORT int CreateGraphPlot(int index);
VELTRA_C_EXPORT int CreateBodePlot(int index);
VELTRA_C_EXPORT int CreateBodeGainPlot(int index);
VELTRA_C_EXPORT int CreateBodePhasePlot(int index);
VELTRA_C_EXPORT int CreateNyquistPlot(int index);
VELTRA_C_EXPORT int CreateNicholsPlot(int index);
VELTRA_C_EXPORT int CreatePoleZeroPlot(int index);
VELTRA_C_EXPORT int CreateStepResponsePlot(int index);
VELTRA_C_EXPORT int CreateHistogram(int index);
VELTRA_C_EXPORT void GraphPlotMove(int index, int plotId, int a, int b);
VELTRA_C_EXPORT void GraphPlotMoveWithPoint(int index, int plotId, int a, int b, int c, int d);
VELTRA_C_EXPORT void GraphPlotWritePointsToFile(int index, int plotId);
VELTRA_C_EXPORT void PlotActivateD3DPlot(int index, int a, int b);
VELTRA_C_EXPORT void PlotD3DPlotMoveScene(int index, int plotId, int a, int b, int c, int d);
VELTRA_C_EXPORT void PlotGLPlotMoveScene(int index, int plotId, int a, int b, int c, int d);
VELTRA_C_EXPORT void PlotPrintAllPlotWindows(int index);
VELTRA_C_EXPORT void ShowLogWindow(int index);
VELTRA_C_EXPORT void HideShowSplashScreen(int index);
VELTRA_C_EXPORT void DisconnectExternalConnection(int index);
// Window rectangles kept per plot panel instead: these keep nothing.
VELTRA_C_EXPORT void AddPlotWindowRectangle(int index, double left, double top, double right, double bottom);
VELTRA_C_EXPORT void AddExperimentWindowRectangle(int index, double left, double top, double right, double bottom);
VELTRA_C_EXPORT void DeletePlotWindowRectangles(int index);
VELTRA_C_EXPORT void DeleteExperimentWindowRectangles(int index);
VELTRA_C_EXPORT int GetNthPlotWindowRectangle(int index, int n, double* left, double* top, double* right,
                                              double* bottom);
VELTRA_C_EXPORT int GetNthExperimentWindowRectangle(int index, int n, double* left, double* top, double* right,
                                                    double* bottom);
