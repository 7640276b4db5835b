// Small services of the windows that show plots: the colour choice of the
// host's colour fields and the menu line fix.

#include "platform/commdlg.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"

namespace {

constexpr COLORREF kDefaultColour = 0xFF000000u;

}  // namespace

int ShowColorPicker(HWND window, int, int, int, int, int colour) {
    if (!window || !IsWindow(window)) return -1;
    static COLORREF custom[16] = {};
    CHOOSECOLORW choice;
    choice.hwndOwner = window;
    const COLORREF initial = static_cast<COLORREF>(colour);
    choice.rgbResult = initial == kDefaultColour ? 0 : initial;
    choice.lpCustColors = custom;
    choice.Flags = CC_RGBINIT;
    if (ChooseColorW(&choice)) return static_cast<int>(choice.rgbResult);
    return colour;
}

// The platform draws no line between a menu bar and the client area.
void RemoveLineUnderMenu(HWND) {}
