// Small services of the windows that show plots: the colour choice of the
// host's colour fields and the menu line fix.

#include "foundation/LanguageToggle.h"
#include "platform/colorpicker.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"

namespace {

// The host's "default colour" value: no colour of its own.
constexpr COLORREF kDefaultColour = 0xFF000000u;
// The palette opens below the colour field, left edges aligned.
constexpr UINT kBelowTheField = COXColorPickerCtrl::AlignBottom;

}  // namespace

int ShowColorPicker(HWND window, int left, int top, int right, int bottom, int colour) {
    if (!window || !IsWindow(window)) return -1;
    COXColorPickerCtrl picker;
    if (!picker.Create(CWnd::FromHandle(window))) return colour;
    picker.SetDefaultColor(COXColorPickerCtrl::kNoColor);
    const COLORREF given = static_cast<COLORREF>(colour);
    picker.SetSelectedColor(given == kDefaultColour ? COXColorPickerCtrl::kNoColor : given);
    picker.SetDefaultButtonText(g_languageToggle.GetMessageOr(L"None", L"None").c_str());
    picker.SetCustomButtonText(g_languageToggle.GetMessageOr(L"MoreColors", L"More Colors...").c_str());
    if (!picker.Pick(kBelowTheField, RECT{left, top, right, bottom})) return colour;
    return static_cast<int>(picker.GetSelectedColor());
}

// The platform draws no line between a menu bar and the client area.
void RemoveLineUnderMenu(HWND) {}
