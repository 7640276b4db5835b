// Remembered places of the editor's dialogs in the application profile.
#include "multibody/DialogPosition.h"

#include <algorithm>
#include <cstdint>

#include "platform/app.h"
#include "platform/placement.h"
#include "platform/winapi.h"

namespace {

// One axis of the saved rectangle: [low, high) on a screen of `size` pixels
// moved onto the screen; the stored fractions of both ends.
void SaveAxis(long long low, long long high, int size, LONG& lowOut, LONG& highOut) {
    if (low < 0) {
        high -= low;
        low = 0;
    }
    const long long overshoot = high > size ? high - size : 0;
    highOut = platform::ToTenThousandths(std::min<long long>(high, size), size);
    lowOut = std::max<LONG>(0, platform::ToTenThousandths(low - overshoot, size));
}

int ToPixels(LONG fraction, int size) {
    return static_cast<int>(std::clamp<long long>(platform::FromTenThousandths(fraction, size), INT32_MIN, INT32_MAX));
}

} // namespace

RECT DialogPositionFractions(const RECT& rect, int width, int height) {
    RECT out{};
    if (width <= 0 || height <= 0) return out;
    SaveAxis(rect.left, rect.right, width, out.left, out.right);
    SaveAxis(rect.top, rect.bottom, height, out.top, out.bottom);
    return out;
}

void SaveDialogPosition(const wchar_t* section, const wchar_t* name, const RECT& rect) {
    CWinApp* app = AfxGetApp();
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (!app || width <= 0 || height <= 0) return;
    platform::WritePlacementFractions(*app, section, name, DialogPositionFractions(rect, width, height));
}

void RestoreDialogPosition(CWnd* dialog, const wchar_t* section, const wchar_t* name, const RECT& rect) {
    CWinApp* app = AfxGetApp();
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (!app || !dialog || !dialog->GetSafeHwnd() || width <= 0 || height <= 0) return;
    RECT now{};
    dialog->GetWindowRect(&now);
    // The current place in ten-thousandths stands in for a missing entry.
    const RECT defaults = platform::ToTenThousandths(now, width, height);
    const RECT stored = platform::ReadPlacementFractions(*app, section, name, defaults);
    // A side read back as its default keeps its exact pixel place rather than
    // the one truncated to ten-thousandths.
    const int x = stored.left == defaults.left ? static_cast<int>(now.left) : ToPixels(stored.left, width);
    const int y = stored.top == defaults.top ? static_cast<int>(now.top) : ToPixels(stored.top, height);
    dialog->SetWindowPos(nullptr, x, y, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
}
