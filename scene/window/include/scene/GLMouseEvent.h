// What a GL window knows of a mouse movement when it hands it to a scene:
// the key state that chooses between navigating the camera and dragging the
// selected objects, and the drag kind.
#pragma once

struct GLMouseEvent {
    // Navigate the camera even when objects are selected.
    int forceNavigation = 0;
    // The two drag kinds; the second drag frame is used while B is held
    // without A.
    int dragModeA = 0;
    int dragModeB = 0;
};
