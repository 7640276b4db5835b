// The run progress indicator painted into a status window of the host: a
// bar in a sunken frame, the simulated time and the remaining (or spent)
// time. Model::DrawProgress paints it at each tick of the progress timer;
// the host's ShowProgressBar draws the same bar.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

class CDC;

// A duration in words: "2 Hours 5 Minutes", "1 Minute 5 Seconds", "60
// Seconds"; seconds are dropped once there are hours, and from 31 minutes
// on. With `coarse` the seconds (and minutes past 30) go to the nearest
// multiple of 5.
VELTRA_EXPORT void FormatDuration(unsigned int milliseconds, MyString& target, int coarse);
// The text of a real-time run: "Simulating for %s" with how long the run
// has simulated by the wall clock, its real-time clock (the simulated time,
// in ms, that the wall clock has reached) less its start time; 0 when that is
// below 0 or no number, and at most the longest duration FormatDuration
// takes.
VELTRA_EXPORT void FormatRealTimeProgress(double clockMs, double startTime, MyString& target);
// The simulated time shown beside the bar: "t=%.3lg{s}" and wider formats
// as the time grows ("t=12.3{s}", "t=1234{s}", "t=123457{s}").
VELTRA_EXPORT void FormatProgressTime(double time, MyString& target);

// The bar area of a window, in client coordinates: x from `left` (0 %) to
// `right` (100 %) along the window's bottom right, y from `top` to
// `bottom`; also the window's lower left corner (x at least 0). False when
// the window is too narrow or gone.
struct ProgressBarArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
VELTRA_EXPORT bool GetProgressBarArea(HWND window, ProgressBarArea& area, POINT* lowerLeft = nullptr);
// The sunken frame around the area and the navy bar up to the percent.
VELTRA_EXPORT void DrawProgressBar(CDC& dc, const ProgressBarArea& area, double percent);
