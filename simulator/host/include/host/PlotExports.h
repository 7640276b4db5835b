// The plot exports keyed by a model index: the model is looked up in the
// model table and its plot manager handle used. A bad model index, a model
// without plot manager, an unknown plot id or a plot of the wrong kind
// gives the failure value (0) or does nothing.
#pragma once

#include "platform/export.h"

// The plot manager handle of a model; -1 (no manager) for a bad index.
int PlotManagerOfModel(int modelIndex);

VELTRA_C_EXPORT int GetIsPlotVisible(int modelIndex, int plotId);
VELTRA_C_EXPORT int GetPlotIsGraphPlot(int modelIndex, int plotId);
VELTRA_C_EXPORT int GetPlotIsPureGraphPlot(int modelIndex, int plotId);
VELTRA_C_EXPORT int GetPlotIsGLPlot(int modelIndex, int plotId);

// The property dialogs of a plot and the curve order: the model posts the
// request, or logs that a run holds it.
VELTRA_C_EXPORT void GetPlotProperties(int plotId, int modelIndex);
VELTRA_C_EXPORT void GetGLPlotProperties(int plotId, int modelIndex);
VELTRA_C_EXPORT void GetD3DPlotProperties(int plotId, int modelIndex);
VELTRA_C_EXPORT void ReOrderCurves(int plotId, int modelIndex);

// A curve for a variable in a graph plot (the model picks the plot when
// the id names no graph plot); the title of a graph plot.
VELTRA_C_EXPORT void AddVariableToPlot(const wchar_t* name, int modelIndex, int plotId);
VELTRA_C_EXPORT void SetPlotTitle(int modelIndex, int plotId, const wchar_t* title);

// Shows the numerical values window for a graph plot of a model and puts
// the cross at the window point (x, y), or at the centre of the plot area
// when the point lies outside it. The window is reused while it is shown
// for the same plot and window, else replaced at the old one's place.
VELTRA_C_EXPORT void DrawNumericalValuesCross(int modelIndex, int unused, int plotId, int x, int y);
// A click in a plot's window moves the cross when the values window is
// shown and the point lies in the plot area.
VELTRA_C_EXPORT void ActivateFromClickedPoint(int passedOn, int x, int y, int plotId, int modelIndex);
