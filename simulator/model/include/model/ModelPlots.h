// A model's plots in its plot manager: the curves of its plot variables,
// the requests for the plots' property dialogs, the panels and their stored
// window rectangles, the plot operations of the panel windows, the plots'
// pictures, clipboard copies and texts, and the files of plot points. The
// panels' windows are the views' (views/ModelViews.h). The model holds one
// (Model::Plots); the plot manager's plots change under the simulation lock.
#pragma once

#include <mutex>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "model/ModelMessages.h"
#include "model/PlotWindowList.h"
#include "model/VariableLookup.h"
#include "platform/export.h"
#include "platform/types.h"

class GraphPlot;
class Model;
class Plot;

class VELTRA_EXPORT ModelPlots {
public:
    explicit ModelPlots(Model& model) : model(model) {}
    ModelPlots(const ModelPlots&) = delete;
    ModelPlots& operator=(const ModelPlots&) = delete;

    // After a reload: fills the first graph plot with the plot variables
    // against time, unless its first curve already names more than one
    // variable.
    void RestoreDefaultPlot();
    // Adds a curve per plot variable (a variable with a name ending in
    // "plot"; a matrix gives a curve per element) of a list; 1 when a curve
    // was added.
    int AddPlotVariablesOfList(GraphPlot* plot, const VariableList& list);

    // Adds a curve for the variable of a name, or one per element of a
    // matrix, to the plot, or to the model's only graph plot when none is
    // given (1000 ms, idle; refused with the logged error). A scalar's
    // curve without X variable runs against "time".
    void AddVariableToPlot(const MyString& name, GraphPlot* plot);
    // The property dialogs of a plot: while the model is idle the dialog's
    // registered thread message goes to the model thread (wParam the plot;
    // lParam the curve index to select, -1 for none, for the graph plot's
    // sheet, else 0); while a run holds the model the running error is
    // logged. The graph plot's request also stores its choose-variable flag
    // for the handler (GetPlotSpecsChooseVariable). 1 when posted.
    int PostPlotSpecsDialog(GraphPlot* plot, int curveIndex, int chooseVariable);
    int PostGLPlotSpecsDialog(Plot* plot);
    // The properties of a plot of the id by its kind: a graph plot's sheet
    // at the curve (choose-variable flag as given), a 3D animation plot's
    // dialog, and for other graph kinds the sheet without curve or choice;
    // nothing for other plots or without a plot manager.
    void OpenPlotDialog(int plotId, int curveIndex, int chooseVariable);
    int PostD3DPlotSpecsDialog(Plot* plot);
    static int GetPlotSpecsChooseVariable();
    // After display units changed: the unit-changed flags are cleared, plot
    // data bound again, axis ranges recomputed when a plotted variable
    // changed, and the plots drawn.
    void ApplyDisplayUnitChanges();

    // Reorder a graph plot's curves (by position) and a panel's plots (the
    // plot's own panel for -1) from the plot panel's tree (1000 ms, idle;
    // nothing otherwise), then draw the plots again.
    void MoveCurveUp(int graphPlotId, int position);
    void MoveCurveDown(int graphPlotId, int position);
    void MovePlotUp(int plotId, int panelId);
    void MovePlotDown(int plotId, int panelId);

    // ---- Plot panels (ModelPlotWindows.cpp) ----
    // The panels' windows are the views' (views/ModelViews.h). Structural
    // operations take the simulation lock for 1000 ms and refuse while the
    // model is busy (their failure value); drawing ones take it for 500 ms,
    // also during a run.

    // A new panel with a new plot of the type; its id, -1 refused.
    int CreatePlotPanelWithPlot(int plotType);
    // Stored window rectangles of panels, fractions of the virtual screen.
    int SetPlotPanelWindowRectangle(int panelId, const MyRect& rect);
    int GetPlotPanelWindowRectangle(int panelId, MyRect& rect) const;
    int GetNthPlotPanelWindowRectangle(int n, MyRect& rect) const;
    int DeletePlotPanelWindowRectangle(int panelId);
    int DeletePlotPanelWindowRectangles();
    int GetWindowRectangleForPlotPanel(int panelId, MyRect& rect);
    int GetNthPlotPanelId(int n, int visibleOnly);
    int PlotPanelContains3DPlot(int panelId);
    int PlotPanelCanOpen(int panelId);
    int GetNthPlotFromPlotPanel(int panelId, int n);
    // Whether the plot manager's "time" data has a value in its newest run
    // (0 also when the lock was not had within 500 ms).
    int GetPlotDataPresent() const;
    // The id of the n-th graph plot (simulation lock, 1000 ms, idle): -1
    // after the last, 0 when the lock was not had.
    int GetNthPlotId(int n);
    int GetPlotTitle(int panelId, int plotId, MyString& title);
    void DrawPlot(int plotId);

    // ---- Plot operations (ModelPlotOperations.cpp) ----
    void PlotClick(int plotId, int x, int y);
    void SetPlotRange(int panelId, int plotId, int a, int b, int c, int d);
    void ShowPlotValuesAt(int plotId, int x, int y);
    // A graph plot of the plot variables in a new panel (id < 0) or in the
    // panel of the id; the plot id, -1 refused or none made.
    int PlotInterestingVariables(int id);
    int CreateFFTPlot(int panelId);

    // ---- Plot pictures and texts (ModelPlotExport.cpp) ----
    // Each holds the simulation lock (5000 ms; the points text 500 ms), also
    // during a run, while the plot manager writes. An empty file name asks
    // with the save dialog; -1 in one id selects the other kind, in both
    // every plot window.
    void DrawOldStyleMetaFileWithName(int plotId, HDC dc, const MyString& fileName);
    void DrawMetaFileWithName(int plotId, HDC dc, const MyString& fileName);
    void DrawMetaFileOfPlots(int panelId, int plotId, const MyString& fileName);
    void DrawMetaFileWithNameFromWindowHandle(int plotId, HWND window, const MyString& fileName);
    void DrawOldStyleMetaFileWithNameFromWindowHandle(int plotId, HWND window, const MyString& fileName);
    void CreateClipboardFromPlot(int plotId, HWND window, int extra);
    void CreateClipboardFromPlotWindow(int panelId, HWND window, int extra);
    // The plot manager's result, 0 without the lock.
    int CreateBitmapFromPlot(int plotId, const MyString& fileName, int width, int height, int resolution);
    int CreateBitmapFromPlotWindow(int panelId, const MyString& fileName, int width, int height, int resolution);
    void CopyToClipboard(int plotId, HDC dc);
    // Appends the points of a graph plot (columns with data, factors
    // applied) to the text; 1, or 0 when the lock was not had.
    int GraphPlotWritePointsString(int plotId, MyString& text);

    // ---- Plot point files (ModelPlotPoints.cpp) ----
    // mode 0: the points of a plot, 1: of a panel's plots, else of every
    // stored variable. An empty name asks with the save dialog. 1 written.
    int WritePlotPointsToFile(const MyString& fileName, int id, int mode, int overwrite);
    int WritePlotPointsOfPlots(const MyString& fileName, const MyArray<int>& plotIds, int overwrite);
    int WriteVariablePointsToFile(const MyString& fileName, const MyArray<MyString*>& names, int overwrite);

    // The stored window rectangles in order.
    std::vector<PlotPanelRectangle> GetPlotPanelRectangles() const;

    // Window rectangles read for panels join the stored ones.
    void AddPlotPanelRectangles(const std::vector<PlotPanelRectangle>& rectangles);

private:
    // Posts a plot dialog's request with the plot when the model is idle.
    int PostPlotDialogRequest(ModelMessage message, void* plot, LPARAM lParam, int chooseVariable);
    // Fills a new graph plot with the plot variables against "time" (the
    // caller holds the lock).
    void FillWithPlotVariables(GraphPlot* plot);
    mutable std::mutex panelRectangleMutex;  // guards panelRectangles
    std::vector<PlotPanelRectangle> panelRectangles;
    Model& model;
};
