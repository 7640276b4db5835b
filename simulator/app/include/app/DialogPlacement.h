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
    // at least 50 pixels wide and high, moved onto the screen where an edge
    // lies off it (a left or top edge beyond the screen puts the window in
    // the middle half), and in the middle of the screen when still off it
    kKeptOnScreen,
    kSizeKeptOnScreen, // the stored left and top only, the window's size kept,
                       // moved as far as needed to lie on the screen
};

// Stores the rectangle (screen pixels) under the name; nothing without a
// screen size.
VELTRA_EXPORT void SaveDialogPlacement(const wchar_t* name, const RECT& rect);
// Reads the stored rectangle (the window's current one where a key is
// missing) and moves the window there by the rule, keeping its z-order;
// true when the window was moved.
VELTRA_EXPORT bool RestoreDialogPlacement(CWnd& window, const wchar_t* name, PlacementRule rule);
