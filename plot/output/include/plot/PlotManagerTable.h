// The library-wide table of plot managers. Nothing outside the plot classes
// keeps a PlotManager pointer across calls: the host, the models and the
// scripting methods hold a handle, the index of an entry. A cleared entry
// stays in the table as a hole that the next creation fills (lowest first);
// entries are never shifted. Handle -1 means no plot manager.
//
// The table is guarded by one mutex for creation, clearing and look-up; a
// manager itself is used under its model's simulation lock.
#pragma once

#include "platform/export.h"

class PlotManager;

// A new plot manager in the lowest cleared entry, else appended; its
// handle, -1 when the table cannot take it.
VELTRA_C_EXPORT int CreatePlotManager(void);
// Deletes the manager of a handle and clears its entry; a bad handle does
// nothing.
VELTRA_C_EXPORT void ClearPlotManager(int handle);

// The run operations of the manager of a handle (PlotManager.h); a bad
// handle does nothing. Callers hold the model's simulation lock.
VELTRA_C_EXPORT void PlotManagerCreateNewRun(int handle);
VELTRA_C_EXPORT void PlotManagerClearLastRun(int handle);
VELTRA_C_EXPORT void PlotManagerClearPreviousRuns(int handle);
VELTRA_C_EXPORT void PlotManagerClearAllRuns(int handle);
VELTRA_C_EXPORT void PlotManagerRecalculateAxisRanges(int handle);
VELTRA_C_EXPORT void PlotManagerToggleCurveDistribution(int handle);
// The output points of a run: every logged variable stores its current
// value; the newest `count` points of every plot are drawn; the plot data
// is recalculated; everything is drawn; the newest run of every logged
// variable is emptied (it stays the newest); a variable's value is shown
// by every plot that follows it (the time axis of an endless run).
VELTRA_C_EXPORT void PlotManagerStoreOutputPoint(int handle);
VELTRA_C_EXPORT void PlotManagerDrawLastPoints(int handle, int count);
VELTRA_C_EXPORT void PlotManagerRecalculatePlotData(int handle);
VELTRA_C_EXPORT void PlotManagerDrawAll(int handle);
VELTRA_C_EXPORT void PlotManagerDrawNon3DPlots(int handle);
VELTRA_C_EXPORT void PlotManagerClearNewestRun(int handle);
VELTRA_C_EXPORT void PlotManagerApplyVariableValue(int handle, const wchar_t* name, double value);

// A new plot panel holding a new plot of a type code; the panel id, -1
// without manager or panel.
VELTRA_C_EXPORT int PlotManagerCreatePlotPanelWithPlot(int handle, int typeCode);
// What a host sees of the plots: the number of curves of the n-th graph
// plot (-1 when there is none); the name of the X (role 0), Y (1) or Z (2)
// variable of a curve of it, copied into out (at most size characters with
// the terminator; 1 when there is one, else 0 and out empty); the value
// pointer of the logged variable of a name (null when none); its number of
// stored runs (-1 when none).
VELTRA_C_EXPORT int PlotManagerGetGraphPlotCurveCount(int handle, int n);
VELTRA_C_EXPORT int PlotManagerGetCurveVariableName(int handle, int n, int curve, int role, wchar_t* out, int size);
VELTRA_C_EXPORT double* PlotManagerGetVariableDataPointer(int handle, const wchar_t* name);
VELTRA_C_EXPORT int PlotManagerGetVariableDataRunCount(int handle, const wchar_t* name);

// The manager of a handle, null for a handle outside the table or of a
// cleared entry.
PlotManager* GetPlotManager(int handle);
