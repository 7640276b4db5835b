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

// The manager of a handle, null for a handle outside the table or of a
// cleared entry.
PlotManager* GetPlotManager(int handle);
