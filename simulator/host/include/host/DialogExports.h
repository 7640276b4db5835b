// The simulator library's C interface to its dialogs on a model: the
// variable chooser and the breakpoints.
//
// Every export checks its model index as HostExports.h says. The dialogs
// open only while no run holds the model; otherwise the model logs
// "Simulation Still running: Stop simulation first." as an error and the
// export opens nothing.
#pragma once

#include <wchar.h>

#include "platform/export.h"
#include "platform/types.h"

// Lets the user pick one variable, starting at a name: the picked name (in
// the name buffer, ReturnBuffers.h), null when cancelled, refused, or when
// a whole matrix or vector was picked, which cannot be handed back (a
// message box says so).
VELTRA_C_EXPORT const wchar_t* PopupVariablesDialog(int index, const wchar_t* name);
// The breakpoints dialog of the model.
VELTRA_C_EXPORT void BreakPointsDialog(int index);
// The "Export Experiment" dialog, then the description of the experiment
// with the sections ticked on the clipboard, owned by the window.
VELTRA_C_EXPORT void ExperimentToClipboardFromWindowHandle(int index, HWND window);
// Offers a window message (made from its seven parts) to the model's open
// modeless dialogs, which take it as a dialog message (keyboard navigation);
// 1 when one took it.
VELTRA_C_EXPORT int ModelCheckForDialogMessage(int index, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                               DWORD time, int x, int y);
// Asks the model's thread to open the variables dialog at a name (an open
// one comes forward): the empty text (name buffer) when asked, null when
// refused.
VELTRA_C_EXPORT const wchar_t* ShowHierarchyOnName(int index, const wchar_t* name);
// The same at the model's top.
VELTRA_C_EXPORT const wchar_t* ShowHierarchy(int index);
// Lets the user pick a submodel, starting at a path, with an explanation
// shown above the choice (none when empty): the chosen path (name buffer),
// null when cancelled or refused.
VELTRA_C_EXPORT const wchar_t* ChooseModelName(int index, const wchar_t* name, const wchar_t* explanation);
// The run properties of the model's simulator.
VELTRA_C_EXPORT void SimSpecsDialog(int index);
// The multiple-run wizard (the integer preselects what it starts with) and
// the multiple run's results.
VELTRA_C_EXPORT void MultipleRunDialog(int index, int start);
VELTRA_C_EXPORT void MultipleRunResultsDialog(int index);
// The three ask for a data file (".csv" by default) and import it into the
// model's stored runs.
VELTRA_C_EXPORT void ExportDataDialog(int index);
VELTRA_C_EXPORT void ImportDataDialog(int index);
VELTRA_C_EXPORT void ImportExportDataDialog(int index);
// Says in a message box that this dialog is not part of the library.
VELTRA_C_EXPORT void RTOperatorDialog(int index);
