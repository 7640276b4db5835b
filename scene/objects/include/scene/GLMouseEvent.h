// One mouse movement as the plot hands it to a GL window: the point (or an
// explicit displacement), the key state that chooses between navigating the
// camera and dragging the selected objects, and the drag kind. The window
// reads the point, the displacement and forceNavigation; the scene and the
// camera read the rest.
#pragma once

#include "foundation/Geometry.h"

struct GLMouseEvent {
    // The mouse point; (0, 0) for a movement given only as a displacement.
    MyPoint point;
    // An explicit movement; (0, 0) for an ordinary mouse movement.
    MyPoint displacement;
    // The two drag kinds: A the left button held, B the right one. The
    // second drag frame is used while B is held without A; objects move with
    // A and turn with B alone.
    int dragModeA = 0;
    int dragModeB = 0;
    // 1 unless Shift is held: dragged objects snap onto the step.
    int noShift = 1;
    // The axis a drag keeps to: 0 X, 1 Y, 2 Z, -1 none.
    int axis = -1;
    // 1 while Ctrl is held.
    int control = 0;
    // Navigate the camera even when objects are selected.
    int forceNavigation = 0;
};
