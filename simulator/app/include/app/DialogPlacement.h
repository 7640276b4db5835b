// Remembered places of dialogs: the rectangle of a named dialog stored in
// the library's profile section "DialogProps" under name + "XLeft",
// "XRight", "YTop" and "YBottom", in ten-thousandths of the primary screen's
// width or height (left and top at least 0).
#pragma once

#include "platform/export.h"
#include "platform/wnd.h"

// How a stored rectangle is applied.
enum class PlacementRule {
    kScaled,          // the stored fractions of the current screen, as they are
    kOverlappingOnly, // only while the rectangle still overlaps the screen
    kKeptOnScreen,    // at least 50 x 50 pixels, moved onto the screen; one
                      // that lies wholly off it opens at 25-75 % of the
                      // width by 30-60 % of the height
    kSizeKeptOnScreen, // the stored left and top only, the window's size kept,
                       // moved as far as needed to lie on the screen
    kCentredWhenOffScreen, // the stored left and top, the window's size kept;
                           // a rectangle wholly off the screen centres it
};

// The rectangle (pixels) that the rule makes of stored fractions (ten-
// thousandths: left and right of the width, top and bottom of the height)
// on a screen of width x height pixels; false when the rule leaves the
// window where it is.
VELTRA_EXPORT bool PlacementFromFractions(const RECT& fractions, int width, int height, PlacementRule rule, RECT& out);

// Stores the rectangle (screen pixels) under the name; nothing without a
// screen size.
VELTRA_EXPORT void SaveDialogPlacement(const wchar_t* name, const RECT& rect);
// Reads the stored rectangle (the window's current one where a key is
// missing) and moves the window there by the rule, keeping its z-order;
// true when the window was moved.
VELTRA_EXPORT bool RestoreDialogPlacement(CWnd& window, const wchar_t* name, PlacementRule rule);
