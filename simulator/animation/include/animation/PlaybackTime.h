// The time texts of the animation playback dialog: a replay time written
// as seconds ("%g", style 0), minutes and seconds with hundredths when
// there are any (style 1) or hours, minutes and seconds (style 2). Style -1
// chooses by the size of the time, so that the end time picks the style
// and the current time is written in the same one. A time before 0 is
// written as its size after a minus sign.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"

// Writes t in the style (-1 chooses) and returns the style used; another
// style writes nothing (the text is emptied).
VELTRA_EXPORT int FormatPlaybackTime(MyString& text, int style, double t);
