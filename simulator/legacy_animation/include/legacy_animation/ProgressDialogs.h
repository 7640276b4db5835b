// The library's two progress dialog slots (index 0 and 1) that movie
// recording and ray tracing report through, with their plain interface. An
// index other than 0 or 1, or an empty slot, makes each call do nothing and
// give the result noted.
//
// Lock: one mutex guards the slots; every call holds it only while it looks
// a slot up and hands the dialog its request, which never waits (see
// CProgressCancelDialog), so a ray trace's progress report on a render
// thread may call SetProgressDialogPosition while the model thread waits.
#pragma once

#include "platform/export.h"

class CProgressCancelDialog;

// Showing clears the cancelled flag and shows the window topmost; hiding
// hides it and makes it no longer topmost.
VELTRA_EXPORT void ShowProgressDialog(int index, int show);
// Moves the window's top-left corner to (x, y), keeping its size.
VELTRA_EXPORT void MoveProgressDialog(int index, int x, int y);
// 0 when the dialog was cancelled; else the bar goes to fraction x 100
// (truncated toward zero) and the result is 1. 1 for a bad index or an
// empty slot.
VELTRA_EXPORT int SetProgressDialogPosition(int index, double fraction);
// The cancelled flag; 0 for a bad index or an empty slot.
VELTRA_EXPORT int IsProgressDialogCancelled(int index);
// Destroys every filled slot's dialog (the two static ones are kept as
// objects) and empties the slots; called when the library ends.
VELTRA_EXPORT void DestroyProgressDialogs();
// Fills each empty slot below `count` (1 or 2) with a new dialog whose
// window is made, hidden and without parent, on the calling thread.
VELTRA_EXPORT void FillProgressDialogs(int count);
// Puts the library's two static dialogs in the slots (their windows made on
// the calling thread) when slot 0 is empty.
VELTRA_EXPORT void UseStaticProgressDialogs();
// The dialog in a slot (null when empty); for showing and tests.
VELTRA_EXPORT CProgressCancelDialog* GetProgressDialog(int index);
