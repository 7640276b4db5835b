// Remembered places of windows in an application profile: a rectangle kept
// as four integers in a section under name + "XLeft", "XRight", "YTop" and
// "YBottom", in ten-thousandths of the screen's width (the X entries) or
// height (the Y entries), so that a place survives a change of resolution.
// How a caller computes and applies the fractions is its own rule.
#pragma once

#include "platform/profile.h"
#include "platform/types.h"

namespace platform {

// pixels * 10000 / size, truncated toward zero and limited to 32 bits; 0
// without a size.
PLATFORM_API LONG ToTenThousandths(long long pixels, int size);
// size * fraction / 10000, truncated toward zero (not limited).
PLATFORM_API long long FromTenThousandths(long long fraction, int size);
// The four sides of a pixel rectangle in ten-thousandths of width x height.
PLATFORM_API RECT ToTenThousandths(const RECT& rect, int width, int height);

// Writes the fractions in the order XLeft, XRight, YTop, YBottom.
PLATFORM_API void WritePlacementFractions(AppProfile& profile, LPCWSTR section, LPCWSTR name,
                                          const RECT& fractions);
// Reads the four entries; one that is missing or not an integer yields its
// side of `defaults`.
PLATFORM_API RECT ReadPlacementFractions(const AppProfile& profile, LPCWSTR section, LPCWSTR name,
                                         const RECT& defaults);

} // namespace platform
