/*
 * Holds a scroll range and position as full integers and scales them when the range spans more
 * than 32767. SetScrollRange sets the span that picks between plain and scaled values, so it comes
 * before any positioning. SystemPosition maps a position to the bar, and SetScrollPosFromThumb
 * maps a thumb back.
 */
#include "app/MyScrollBar.h"

#include <cmath>

namespace {

constexpr int kSystemRange = 32767;

}  // namespace

// Halves go away from zero: 2.4 gives 2, 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double value) {
    const double truncated = std::trunc(value);
    if (std::fabs(value - truncated) < 0.5) return truncated;
    return value >= 0 ? std::ceil(value) : std::floor(value);
}

int CMyScrollBar::SystemPosition(int value) const {
    if (span <= kSystemRange) return value;
    // In a range of 0 to 100000, position 50000 maps to 16383.5 and is sent as 16384.
    return static_cast<int>(RoundHalfAway((static_cast<double>(value) - minimum) / span * kSystemRange));
}

void CMyScrollBar::SetScrollRange(int minimumPosition, int maximumPosition, BOOL redraw) {
    minimum = minimumPosition;
    maximum = maximumPosition;
    span = static_cast<int>(static_cast<long long>(maximum) - minimum);
    if (span <= kSystemRange) CScrollBar::SetScrollRange(minimum, maximum, redraw);
    else CScrollBar::SetScrollRange(0, kSystemRange, redraw);
}

void CMyScrollBar::GetScrollRange(LPINT minimumPosition, LPINT maximumPosition) const {
    if (minimumPosition) *minimumPosition = minimum;
    if (maximumPosition) *maximumPosition = maximum;
}

int CMyScrollBar::SetScrollPos(int newPosition, BOOL redraw) {
    const int previous = position;
    position = newPosition;
    if (GetSafeHwnd()) CScrollBar::SetScrollPos(SystemPosition(position), redraw);
    return previous;
}

int CMyScrollBar::OffsetScrollPos(int delta, BOOL redraw) {
    // The wider type keeps the sum from overflowing before it is clamped.
    long long target = static_cast<long long>(position) + delta;
    if (target < minimum) target = minimum;
    else if (target > maximum) target = maximum;
    return SetScrollPos(static_cast<int>(target), redraw);
}

int CMyScrollBar::SetScrollPosFromThumb(int thumb, BOOL redraw) {
    const int previous = position;
    if (span <= kSystemRange) {
        position = thumb;
    } else {
        // Scaling back is coarse: in a range of 0 to 100000, thumb 16384 gives 50002, and
        // neighbouring thumbs lie about three positions apart.
        position = minimum + static_cast<int>(RoundHalfAway(thumb / static_cast<double>(kSystemRange) * span));
    }
    if (GetSafeHwnd()) CScrollBar::SetScrollPos(SystemPosition(position), redraw);
    return previous;
}
