// What a model keeps of its plot panels' windows: the stored screen
// rectangles of panels, the image request that the plot panel hands to the
// model thread for a 3D plot, and what the replay controls show.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyString.h"

// The window rectangle of a panel as fractions of the virtual screen.
struct PlotPanelRectangle {
    MyRect rect;
    int panelId = -1;
};

// A picture of a plot asked for by its plot panel: an empty file name asks
// the user; width and height -1 follow the window.
struct PendingImageRequest {
    MyString fileName;
    int resolution = -1;
    int width = -1;
    int height = -1;
};

// What the replay controls of the plot panel windows show of a model's
// replay clock.
struct ReplayControlsState {
    bool active = false;  // playing
    double speed = 1.0;
    int sampleIndex = 0;
    double time = 0.0;
    double start = 0.0;
    double end = 0.0;
};
