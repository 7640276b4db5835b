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
