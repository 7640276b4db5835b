// The time texts of the animation playback dialog.

#include "animation/PlaybackTime.h"

#include <cmath>
#include <cstdlib>

int FormatPlaybackTime(MyString& text, int style, double t) {
    text.Empty();
    // A time before 0 (a run that starts before 0) is its distance from 0
    // after a minus sign: -0.5 s reads -0:0.50, not 0:-1.50.
    if (t < 0.0) {
        MyString size;
        const int used = FormatPlaybackTime(size, style, -t);
        if (!size.IsEmpty()) {
            text.AppendWide(L"-");
            text.Append(size);
        }
        return used;
    }
    const double whole = std::floor(t);
    // Times beyond an int's range are written as its largest.
    const int secs = std::isfinite(whole) && std::fabs(whole) < 2147483647.0 ? static_cast<int>(whole)
                     : whole < 0.0                                             ? -2147483647
                                                                               : 2147483647;
    const int hours = secs >= 3600 ? secs / 3600 : 0;
    const int rest = secs - 3600 * hours;
    const int minutes = rest >= 60 ? rest / 60 : 0;
    const int seconds = rest - 60 * minutes;
    if (style == -1) {
        if (std::abs(secs) < 10)
            style = std::abs(secs) < 1 && t != 0.0 ? 0 : 1;
        else
            style = 2;
    }
    switch (style) {
    case 0:
        text.Format(L"%g", t);
        break;
    case 1: {
        // The hundredths are truncated, but not below what the time holds: a
        // time of 1.2 leaves 0.19999999999999996 after its whole seconds,
        // which is 20 hundredths and not 19 (1e-6 of a hundredth is far
        // beyond that rounding and far below any time a run shows).
        const int hundredths = static_cast<int>((t - secs) * 100.0 + 1e-6);
        if (hundredths <= 0)
            text.Format(L"%d:%d", minutes, seconds);
        else
            text.Format(L"%d:%d.%.2d", minutes, seconds, hundredths);
        break;
    }
    case 2:
        text.Format(L"%d:%d:%d", hours, minutes, seconds);
        break;
    default:
        break;
    }
    return style;
}
