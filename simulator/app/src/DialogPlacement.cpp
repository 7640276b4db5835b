// Remembered places of dialogs in the library's profile.

#include "app/DialogPlacement.h"

#include <algorithm>
#include <cstdint>

#include "base/SimulatorProfile.h"
#include "platform/placement.h"
#include "platform/winapi.h"

namespace {

constexpr wchar_t kPlacementSection[] = L"DialogProps";

}  // namespace

void SaveDialogPlacement(const wchar_t* name, const RECT& rect) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) return;
    RECT fractions = platform::ToTenThousandths(rect, width, height);
    fractions.left = std::max<LONG>(0, fractions.left);
    fractions.top = std::max<LONG>(0, fractions.top);
    platform::WritePlacementFractions(SimulatorProfile(), kPlacementSection, name, fractions);
}

bool PlacementFromFractions(const RECT& fractions, int width, int height, PlacementRule rule, RECT& out) {
    if (width <= 0 || height <= 0) return false;
    auto scaled = [](LONG fraction, int size) { return platform::FromTenThousandths(fraction, size); };
    long long left = scaled(fractions.left, width), right = scaled(fractions.right, width);
    long long top = scaled(fractions.top, height), bottom = scaled(fractions.bottom, height);
    const long long w = width, h = height;
    if (rule == PlacementRule::kOverlappingOnly) {
        if (left > w || right < 0 || top > h || bottom < 0 || right <= left || bottom <= top) return false;
    } else if (rule == PlacementRule::kKeptOnScreen) {
        right = std::max(right, left + 50);
        bottom = std::max(bottom, top + 50);
        if (left > w || right < 0 || top > h || bottom < 0) {
            left = w * 2500 / 10000;
            right = w * 7500 / 10000;
            top = h * 3000 / 10000;
            bottom = h * 6000 / 10000;
        } else {
            if (left < 0) {
                right -= left;
                left = 0;
            }
            if (top < 0) {
                bottom -= top;
                top = 0;
            }
            if (right > w) {
                left = w - (right - left);
                right = w;
            }
            if (bottom > h) {
                top = h - (bottom - top);
                bottom = h;
            }
        }
    }
    auto clamp = [](long long value) {
        return static_cast<LONG>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    };
    out = RECT{clamp(left), clamp(top), clamp(right), clamp(bottom)};
    return true;
}

bool RestoreDialogPlacement(CWnd& window, const wchar_t* name, PlacementRule rule) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0 || !window.GetSafeHwnd()) return false;
    RECT now{};
    window.GetWindowRect(&now);
    const RECT fractions = platform::ReadPlacementFractions(SimulatorProfile(), kPlacementSection, name,
                                                            platform::ToTenThousandths(now, width, height));
    RECT placed{};
    if (!PlacementFromFractions(fractions, width, height, rule, placed)) return false;
    UINT flags = SWP_NOZORDER;
    if (rule == PlacementRule::kSizeKeptOnScreen) {
        // The stored place of the top-left corner, the window's own size.
        const int w = now.right - now.left, h = now.bottom - now.top;
        int x = std::max(0, static_cast<int>(placed.left)), y = std::max(0, static_cast<int>(placed.top));
        if (x + w > width) x = width - w;
        if (y + h > height) y = height - h;
        window.SetWindowPos(nullptr, x, y, 0, 0, flags | SWP_NOSIZE);
        return true;
    }
    if (rule == PlacementRule::kCentredWhenOffScreen) {
        const int w = now.right - now.left, h = now.bottom - now.top;
        int x = placed.left, y = placed.top;
        if (placed.left > width || placed.right < 0 || placed.top > height || placed.bottom < 0) {
            x = (width - w) / 2;
            y = (height - h) / 2;
        }
        window.SetWindowPos(nullptr, x, y, 0, 0, flags | SWP_NOSIZE);
        return true;
    }
    if (rule == PlacementRule::kOverlappingOnly) flags |= SWP_NOACTIVATE;
    window.SetWindowPos(nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top, flags);
    return true;
}
