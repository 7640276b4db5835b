// Remembered places of dialogs in the library's profile.

#include "app/DialogPlacement.h"

#include <algorithm>
#include <string>

#include "base/SimulatorProfile.h"
#include "platform/winapi.h"

namespace {

constexpr wchar_t kPlacementSection[] = L"DialogProps";

std::wstring Key(const wchar_t* name, const wchar_t* side) { return std::wstring(name ? name : L"") + side; }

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
    const int left = read(L"XLeft", now.left, width), right = read(L"XRight", now.right, width);
    const int top = read(L"YTop", now.top, height), bottom = read(L"YBottom", now.bottom, height);
    UINT flags = SWP_NOZORDER;
    if (rule == PlacementRule::kOverlappingOnly) {
        if (left > width || right < 0 || top > height || bottom < 0 || right <= left || bottom <= top) return false;
        flags |= SWP_NOACTIVATE;
    }
    window.SetWindowPos(nullptr, left, top, right - left, bottom - top, flags);
    return true;
}
