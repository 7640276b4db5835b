// The table of plot kinds: for each type code (0 to 13) the keyword written
// in plot specifications, the keyword the manager creates it from, and the
// creator of its class. The kinds are registered from above the table: the
// graph kinds by RegisterGraphPlotKinds (plot/PlotKindsGraph.h), the 3D kinds
// (codes 1 and 2) by the scene libraries that build them, each called by the
// program or library that makes such plots before it makes them. A code
// without a creator creates nothing.
// The table is shared by the process and may be used from any thread.
#pragma once

class Plot;
class PlotManager;

using PlotCreator = Plot* (*)(PlotManager* manager);

// Sets the creator of a type code; false for a code outside 0 .. 13. A null
// creator removes the registration.
bool RegisterPlotKind(int typeCode, PlotCreator creator);
// The creator of a type code; null when none is registered.
PlotCreator FindPlotCreator(int typeCode);
// The keyword written for a type code: "GraphPlot", "D3DPlot" (codes 1 and
// 2), ..., "HistogramPlot", "ScopePlot", "VisualPlot"; "NoPlot" otherwise.
const wchar_t* PlotTypeKeyword(int typeCode);
// The type code that a keyword creates (exact, case-sensitive): "D3DPlot",
// which both 3D kinds write, and "GLPlot", the current 3D kind's own name,
// create the current 3D kind (code 2); "ScopePlot", "NoPlot" and unknown
// words give -1.
int PlotTypeOfKeyword(const wchar_t* keyword);
