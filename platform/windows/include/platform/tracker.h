// Rubber bands: the dotted rectangle that follows the mouse while a person
// drags out an area, and the rectangle tracker that runs such a drag.
//
// A band is drawn on the window's client DC in R2_NOT with a dotted pen, so
// drawing the same band a second time removes it. A band dragged to the
// right and down shows as a dotted outline; one with a negative width or
// height (dragged left or up) as an inverted filled area.
#pragma once

#include "platform/wnd.h"

namespace platform {

// A band: its anchor (where the drag began) and a signed extent.
struct RubberBand {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RubberBand&) const = default;
    bool IsNegative() const { return width < 0 || height < 0; }
    bool IsEmpty() const { return width == 0 && height == 0; }
};

// Moves the band on the screen from `shown` to `next`: with nothing shown
// yet (an empty `shown`) draws `next`; an empty `next` removes `shown`;
// otherwise removes `shown` and draws `next`.
PLATFORM_API void MoveRubberBand(CDC* dc, const RubberBand& shown, const RubberBand& next);

}  // namespace platform

// Tracks a rubber band from a press point.
class PLATFORM_API CRectTracker {
public:
    CRectTracker() = default;
    virtual ~CRectTracker() = default;

    // Captures the mouse and follows the window's mouse messages from the
    // queue until the left button comes up: the band follows the pointer
    // (messages for other windows are dispatched meanwhile). TRUE with the
    // rectangle in m_rect (client coordinates, from the press point to the
    // release point; normalised unless `allowInvert`) when the pointer moved
    // before the release. FALSE, and m_rect empty, for a release where the
    // press was, Escape, a right-button press, a loss of the capture, or a
    // queue that runs dry before the release (no person moves the mouse
    // without a display).
    BOOL TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert = TRUE);

    CRect m_rect;
};
