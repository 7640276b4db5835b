// The simulator library's C interface for the host as a whole: the MATLAB
// connection of a model, a host window brought to the front, the about box,
// the parameter editor opened on a name, and two calls of the host's own
// life cycle that have no effect here.
//
// The exports on a model index check it as HostExports.h says.
#pragma once

#include <wchar.h>

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

// Asks the model's thread to start the MATLAB connection (simulation lock
// within 5000 ms; nothing without it).
VELTRA_C_EXPORT void ModelStartMatlab(int index);
// Activates a window and brings it to the front; nothing for a null handle
// or one that is no window. Always 1.
VELTRA_C_EXPORT int ActivateWindow(HWND window);
// The shared GUI library's about box, centred on the desktop; nothing
// without that library.
VELTRA_C_EXPORT void ShowAboutBox(void);
VELTRA_C_EXPORT void AboutToDie(void);
VELTRA_C_EXPORT void PrintTraceFlag(void);
// Asks the model's thread to open the parameter editor (at the name, none
// for null); a busy model logs the running error. Always 0.
VELTRA_C_EXPORT int ChooseParsInits(int index);
VELTRA_C_EXPORT int ShowParsInitsOnName(int index, const wchar_t* name);
// The parameter editor in choose mode on the name: the chosen name (name
// buffer), null when nothing was chosen or a run holds the model.
VELTRA_C_EXPORT const wchar_t* ChooseParsInitsOnName(int index, const wchar_t* name);

// For the property pages: lets the user pick one variable of the model at
// an index, starting at `name`; 1 with the name replaced and the selection's
// row, column and third number written (each pointer may be null), else 0
// with the name unchanged. `unused` is not read.
VELTRA_EXPORT int ChooseVariableOfModel(int index, MyString& name, int* row, void* unused, int* column, int* third);

// Releases the library's process-wide tables as the library is unloaded (its
// application object's stop calls it): first every model still open is
// cleared and its thread waited for, then the named constants and the units
// table shared by the models go (the export records of each thread go with
// its thread). Runs once; later calls do nothing.
VELTRA_C_EXPORT void LibraryExitCleanup(void);
