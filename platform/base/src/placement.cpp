// Remembered places of windows in an application profile.
#include "platform/placement.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace platform {

namespace {

std::wstring Entry(LPCWSTR name, const wchar_t* side) { return std::wstring(name ? name : L"") + side; }

} // namespace

LONG ToTenThousandths(long long pixels, int size) {
    if (size == 0) return 0;
    return static_cast<LONG>(std::clamp<long long>(pixels * 10000 / size, INT32_MIN, INT32_MAX));
}

long long FromTenThousandths(long long fraction, int size) { return fraction * size / 10000; }

RECT ToTenThousandths(const RECT& rect, int width, int height) {
    return RECT{ToTenThousandths(rect.left, width), ToTenThousandths(rect.top, height),
                ToTenThousandths(rect.right, width), ToTenThousandths(rect.bottom, height)};
}

void WritePlacementFractions(AppProfile& profile, LPCWSTR section, LPCWSTR name, const RECT& fractions) {
    profile.WriteProfileInt(section, Entry(name, L"XLeft").c_str(), static_cast<int>(fractions.left));
    profile.WriteProfileInt(section, Entry(name, L"XRight").c_str(), static_cast<int>(fractions.right));
    profile.WriteProfileInt(section, Entry(name, L"YTop").c_str(), static_cast<int>(fractions.top));
    profile.WriteProfileInt(section, Entry(name, L"YBottom").c_str(), static_cast<int>(fractions.bottom));
}

RECT ReadPlacementFractions(const AppProfile& profile, LPCWSTR section, LPCWSTR name, const RECT& defaults) {
    // The entries are REG_DWORD values read back as signed 32-bit numbers.
    auto read = [&](const wchar_t* side, LONG fallback) {
        return static_cast<LONG>(static_cast<int>(
            profile.GetProfileInt(section, Entry(name, side).c_str(), static_cast<int>(fallback))));
    };
    RECT out{};
    out.left = read(L"XLeft", defaults.left);
    out.right = read(L"XRight", defaults.right);
    out.top = read(L"YTop", defaults.top);
    out.bottom = read(L"YBottom", defaults.bottom);
    return out;
}

} // namespace platform
