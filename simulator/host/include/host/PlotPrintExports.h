// The print exports keyed by a model index: the model's plot manager prints
// a plot or a plot window (panel) through the print dialog. A model index
// that names no model does nothing.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The plot, or the panel, with the dialog owned by its own window.
VELTRA_C_EXPORT void PlotPrintPlot(int modelIndex, int plotId);
VELTRA_C_EXPORT void PlotPrintPlotWindow(int modelIndex, int panelId);
// The plot, with the dialog owned by the window given, whose metrics size
// the picture (null: the plot's window).
VELTRA_C_EXPORT void PlotPrintFromWindowHandle(int modelIndex, int plotId, HWND window);
