// Window places relative to the monitors.
//
// A window rectangle is kept as fractions of the virtual screen (1.0 the
// whole width or height). Stored with an experiment, it is made relative to
// the monitor it lies on, with that monitor's index in the monitor list and
// its pixel edges, and put back on whichever monitor now has that index,
// fitted to its size. The monitor list (the primary monitor first) is the
// calling thread's own, so two threads saving at once never share one.
#pragma once

#include "foundation/Geometry.h"
#include "platform/export.h"

// Empties the monitor list, and enumerates the display monitors into it.
VELTRA_EXPORT void ClearMonitorList();
VELTRA_EXPORT void RefreshMonitorList();
// The virtual screen's width and height in pixels.
VELTRA_EXPORT void GetVirtualScreenSize(int* width, int* height);
// The primary monitor's rectangle as fractions of the virtual screen; 1, or
// 0 when no monitor can be read.
VELTRA_EXPORT int GetPrimaryMonitorRect(MyRect* rect);
// A window rectangle (fractions of the virtual screen) as fractions of the
// monitor nearest to it, with that monitor's list index (-1 when it is not
// in the list) and pixel edges; 1.
VELTRA_EXPORT int ToMonitorRelativeRect(const MyRect& source, MyRect* destination, int* monitor, int* left,
                                        int* top, int* right, int* bottom);
// A rectangle saved relative to a monitor (its index and pixel edges then)
// back as fractions of the virtual screen, on the monitor of that index now
// (the primary one when there is none), fitted to its size; a saved
// rectangle that is inverted or far off the screen becomes the middle of the
// monitor. 1.
VELTRA_EXPORT int FromMonitorRelativeRect(const MyRect& source, MyRect* destination, int monitor, int left,
                                          int top, int right, int bottom);
// A pixel rectangle on a monitor of the old size mapped onto one of the new
// size and kept inside it (unchanged for equal sizes); 1.
VELTRA_EXPORT int FitRectToMonitor(const int source[4], int destination[4], int oldWidth, int oldHeight,
                                   int newWidth, int newHeight);
