// Remembered places of dialogs in the library's profile.

#include "app/DialogPlacement.h"

#include <algorithm>
#include <string>

#include "base/SimulatorProfile.h"
#include "platform/winapi.h"

namespace {

constexpr wchar_t kPlacementSection[] = L"DialogProps";

std::wstring Key(const wchar_t* name, const wchar_t* side) { return std::wstring(name ? name : L"") + side; }

// One axis of kKeptOnScreen: at least 50 pixels long; a low edge below 0
// moves the window onto the screen, one beyond it gives the middle half; a
// high edge beyond the screen moves the window back.
void KeepEdgesOnScreen(int& low, int& high, int size) {
    high = std::max(high, low + 50);
    if (low < 0) {
        high -= low;
        low = 0;
    } else if (low > size) {
        low = size / 4;
        high = size * 3 / 4;
    }
    if (high > size) {
        low -= high - size;
        high = size;
    }
}

}  // namespace

void SaveDialogPlacement(const wchar_t* name, const RECT& rect) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) return;
    platform::AppProfile& profile = SimulatorProfile();
    profile.WriteProfileInt(kPlacementSection, Key(name, L"XLeft").c_str(),
                            std::max(0, static_cast<int>(rect.left) * 10000 / width));
    profile.WriteProfileInt(kPlacementSection, Key(name, L"XRight").c_str(), static_cast<int>(rect.right) * 10000 / width);
    profile.WriteProfileInt(kPlacementSection, Key(name, L"YTop").c_str(),
                            std::max(0, static_cast<int>(rect.top) * 10000 / height));
    profile.WriteProfileInt(kPlacementSection, Key(name, L"YBottom").c_str(),
                            static_cast<int>(rect.bottom) * 10000 / height);
}

bool RestoreDialogPlacement(CWnd& window, const wchar_t* name, PlacementRule rule) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0 || !window.GetSafeHwnd()) return false;
    RECT now{};
    window.GetWindowRect(&now);
    const platform::AppProfile& profile = SimulatorProfile();
    auto read = [&](const wchar_t* side, int current, int size) {
        const int stored = static_cast<int>(
            profile.GetProfileInt(kPlacementSection, Key(name, side).c_str(), current * 10000 / size));
        return static_cast<int>(static_cast<long long>(stored) * size / 10000);
    };
    int left = read(L"XLeft", now.left, width), right = read(L"XRight", now.right, width);
    int top = read(L"YTop", now.top, height), bottom = read(L"YBottom", now.bottom, height);
    UINT flags = SWP_NOZORDER;
    if (rule == PlacementRule::kSizeKeptOnScreen) {
        const int w = now.right - now.left, h = now.bottom - now.top;
        int x = std::max(0, left), y = std::max(0, top);
        if (x + w > width) x = width - w;
        if (y + h > height) y = height - h;
        window.SetWindowPos(nullptr, x, y, 0, 0, flags | SWP_NOSIZE);
        return true;
    }
    if (rule == PlacementRule::kKeptOnScreen) {
        KeepEdgesOnScreen(left, right, width);
        KeepEdgesOnScreen(top, bottom, height);
        if (left > width || right < 0 || top > height || bottom < 0) {
            left = 2500 * width / 10000;
            right = 7500 * width / 10000;
            top = 3000 * height / 10000;
            bottom = 6000 * height / 10000;
        }
    }
    if (rule == PlacementRule::kOverlappingOnly) {
        if (left > width || right < 0 || top > height || bottom < 0 || right <= left || bottom <= top) return false;
        flags |= SWP_NOACTIVATE;
    }
    window.SetWindowPos(nullptr, left, top, right - left, bottom - top, flags);
    return true;
}
