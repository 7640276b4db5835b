// The simulator library's C interface on models, for the host.
//
// The host names a model by its index in the model table (ModelTable.h).
// Every export that takes a model index checks it first: an index that
// names no model (negative, past the table, or of a cleared model) ends the
// call with the export's failure value, nothing for void exports, -1 for
// indexes and ids, 0 for flags and counts, and changes nothing.
//
// Wide texts returned to the host live in the calling thread's return
// buffers (ReturnBuffers.h) until its next export writes the same buffer.
#pragma once

#include <wchar.h>

#include "platform/export.h"
#include "platform/types.h"

class CImageList;

// ---- Model table ----
// A new model (its thread runs at once) appended to the table; its index, -1
// when the table cannot take it.
VELTRA_C_EXPORT int CreateModel(const wchar_t* name);
// A new model with a new plot manager, in the lowest cleared position (else
// appended), attached to the simulator; its index, -1 when it cannot be
// attached (the model then stays in its position). The plot manager is the
// model's (see SetSimulatorAndPlotManager).
VELTRA_C_EXPORT int CreateModelWithSimulator(const wchar_t* name, int simulatorIndex);
// 1 when the model took the simulator and plot manager, 0 when it refused
// (lock not had within 1000 ms, a run busy, no such simulator), -1 for a bad
// index.
// Ownership: the plot manager handed over here belongs to the model from
// then on. ClearModel clears it; the host does not call ClearPlotManager on
// that handle afterwards, since a later CreatePlotManager reuses the handle
// for another manager (the host's own or another model's). A manager
// replaced by a later call of this export is the host's again. Should the
// model's manager be cleared by someone else all the same, the model stops
// using its handle and never touches the manager that takes it next.
VELTRA_C_EXPORT int SetSimulatorAndPlotManager(int index, int simulatorIndex, int plotManagerIndex);
VELTRA_C_EXPORT void SetModelName(int index, const wchar_t* name);
// Ends the model: stops its run, clears it (with its plot manager) when idle,
// ends its thread and clears its position. A run in progress ends as a stop
// does, before the model is cleared: its completion function is called, or
// its reply message (wParam 1) posted, once. Unless called on the model's
// own thread, it returns once that is done and the thread has ended (at most
// 10 s each), so the host may clear the model's simulator at once.
VELTRA_C_EXPORT void ClearModel(int index);
// Loads an experiment or data file by its extension (Model::
// LoadExperimentOrData): 1 for an experiment file ending in "exp" or "vmx"
// (any case) that loaded, 0 for another file that was loaded (a data file
// imported), -1 when nothing was loaded or the index is bad.
VELTRA_C_EXPORT int LoadExperiment(int index, const wchar_t* fileName);
// A new image list holding the model's node images (AddGDIPlusImageForNode)
// for tree views; the caller owns it. Null without images.
VELTRA_C_EXPORT CImageList* CreateModelImageList(int index);

// ---- Notifications and callbacks ----
// Ids of the registered messages posted to the host's notify window.
VELTRA_C_EXPORT UINT GetNotifyParametersChangedMessageId(void);
VELTRA_C_EXPORT UINT GetProgressIndicatorMessageId(void);
VELTRA_C_EXPORT UINT GetVeltraLogMessageId(void);
// The text of a log ring slot (the wParam of "LogVeltraMessage"); the empty
// text outside 0 to 99.
VELTRA_C_EXPORT const wchar_t* GetLogMessage(int slot);
// Stores the host's log block (never called) and returns it.
VELTRA_C_EXPORT void* SetLogBlock(void* block);
// Stores the host's XML-RPC callback (XMLRPCBlock.h) and returns it.
VELTRA_C_EXPORT void* SetXMLRPCBlock(void* callback);
VELTRA_C_EXPORT void SetModelNofityWindowHandle(int index, HWND window);
// Starts the library when this is its first use (base/SimulatorApp.h), then
// reloads its language from the user's settings (SelectLanguageFromRegistry,
// base/SimulatorLanguage.h); no model index.
VELTRA_C_EXPORT void LanguageChanged(void);
VELTRA_C_EXPORT void ChangedSubmodelName(int index, const wchar_t* oldName, const wchar_t* newName);
// A message box owned by the window when it is one, else without owner.
VELTRA_C_EXPORT int MyMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
VELTRA_C_EXPORT BOOL MySetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
