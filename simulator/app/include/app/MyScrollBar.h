// Scroll bars whose range and position are 32-bit integers of any size: a
// range wider than 32767 is mapped onto 0..32767 of the system bar, whose
// thumb positions are mapped back.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"

class VELTRA_EXPORT CMyScrollBar : public CScrollBar {
public:
    CMyScrollBar() = default;

    // Stores the range; the system range is the same while it spans at most
    // 32767, else 0..32767.
    void SetScrollRange(int minimumPosition, int maximumPosition, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minimumPosition, LPINT maximumPosition) const;
    // The 32-bit position.
    int GetScrollPos() const { return position; }
    // Each stores the new position, shows it on the system bar and returns
    // the previous one. The offset stops at either end of the range.
    int SetScrollPos(int newPosition, BOOL redraw = TRUE);
    int OffsetScrollPos(int delta, BOOL redraw = TRUE);
    // A thumb position the system bar reported, taken back to the range.
    int SetScrollPosFromThumb(int thumb, BOOL redraw = TRUE);

    // The system bar's position of a 32-bit one.
    int SystemPosition(int value) const;

    int minimum = 0;
    int maximum = 0;
    int span = 0;
    int position = 0;
};

// Rounds to the nearest whole number, halves away from zero.
VELTRA_EXPORT double RoundHalfAway(double value);
