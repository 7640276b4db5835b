// Keyboard accelerators, a size grip, calls back into the host after a
// resize or a background erase, and freezing, for the host's editor windows:
// the library replaces a window's procedure by its own (hooking).
//
// The registrations (accelerator tables, host call-backs and the procedure
// each hooked window forwards to) are kept in order of registration; lookups
// take the first of a window. The call-back and hook tables are guarded by
// one library mutex, waited for at most 3,000 ms and re-entrant for the
// thread that holds it; the hook procedure holds it while it runs, host
// call-backs included. The host calls from the thread that owns the windows.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// A host function told the window after a resize or a background erase.
using SupportMessageCallBack = void (*)(HWND window);

// Accelerator tables 181 (graph editor), 182 (simulator), 183 (icon editor)
// for a window; UnregisterAccelerators removes the window's first one.
VELTRA_C_EXPORT void RegisterGraphEditorAccelerators(HWND window);
VELTRA_C_EXPORT void RegisterSimulatorAccelerators(HWND window);
VELTRA_C_EXPORT void RegisterIconEditorAccelerators(HWND window);
VELTRA_C_EXPORT void UnregisterAccelerators(HWND window);
// Registers a call-back for the window; nothing changes when the library's
// mutex cannot be had.
VELTRA_C_EXPORT void SetMessageBlock(SupportMessageCallBack callback, HWND window);
// Non-zero: hooked windows get only the default processing.
VELTRA_C_EXPORT void SuppressWindowMessages(int suppress);
// Hooks the window: its procedure becomes the library's, which forwards to
// the window class's procedure (not the one the window had).
VELTRA_C_EXPORT void HookMyWindowProcedure(HWND window);
// Gives the window its class procedure back and removes its first hook and
// call-back registrations (accelerators stay).
VELTRA_C_EXPORT void UnhookWindowProcedure(HWND window);
VELTRA_C_EXPORT LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
