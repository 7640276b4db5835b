/*
 * Converts values between units that differ by a factor and an offset, adding the offsets in
 * decimal so that binary rounding does not show in the result. Between reduces two units to one
 * conversion, which ApplyWithOffset runs forwards and UndoWithOffset backwards. Both add through
 * AddAsDecimals, which takes its operands apart with DecimalParts and falls back to plain addition
 * where that does not work.
 */
#include "foundation/UnitConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

// A double's shortest exact decimal form as a whole number and a power of
// ten; false for infinities and NaN.
bool DecimalParts(double value, bool& negative, unsigned long long& digits, int& exponent) {
    if (!std::isfinite(value)) return false;
    char text[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double, so 0.1 becomes "0.1".
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc()) return false;
    const char* at = text;
    negative = *at == '-';
    if (negative) ++at;
    digits = 0;
    exponent = 0;
    for (; at < written.ptr && *at != 'e'; ++at) {
        if (*at == '.') {
            // Each digit after the point lowers the exponent by one, while the outer loop goes on
            // collecting digits: "1.25" gives 125 and -2.
            exponent = 0;
            for (const char* fraction = at + 1; fraction < written.ptr && *fraction != 'e'; ++fraction) --exponent;
            continue;
        }
        digits = digits * 10 + static_cast<unsigned>(*at - '0');
    }
    if (at < written.ptr) exponent += std::atoi(at + 1);
    return true;
}

}  // namespace

// 0.1 + 0.2 is added as 1 + 2 tenths and gives 0.3, where plain addition gives
// 0.30000000000000004.
double AddAsDecimals(double a, double b) {
    bool negativeA = false, negativeB = false;
    unsigned long long digitsA = 0, digitsB = 0;
    int exponentA = 0, exponentB = 0;
    if (a == 0.0 || b == 0.0 || !DecimalParts(a, negativeA, digitsA, exponentA) ||
        !DecimalParts(b, negativeB, digitsB, exponentB))
        return a + b;
    // Both forms on the smaller power of ten; forms too far apart for 38
    // digits are added as doubles (the smaller one is lost either way).
    const int exponent = std::min(exponentA, exponentB);
    // For 100 + 0.5 the common exponent is -1: 100 is scaled to 1000, the sum is 1005, and
    // "1005e-1" is read back as 100.5.
    const int shiftA = exponentA - exponent, shiftB = exponentB - exponent;
    if (shiftA > 20 || shiftB > 20) return a + b;
    __int128 sum = 0;
    for (auto [negative, digits, shift] : {std::tuple{negativeA, digitsA, shiftA}, std::tuple{negativeB, digitsB, shiftB}}) {
        __int128 term = digits;
        for (int i = 0; i < shift; ++i) term *= 10;
        sum += negative ? -term : term;
    }
    if (sum == 0) return 0.0;
    std::string text;
    const bool negative = sum < 0;
    for (unsigned __int128 rest = negative ? -static_cast<unsigned __int128>(sum) : sum; rest > 0; rest /= 10)
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    text += "e" + std::to_string(exponent);
    double result = 0.0;
    // Reading the text rounds to a double once, after the exact sum.
    if (std::from_chars(text.data(), text.data() + text.size(), result).ec != std::errc()) return a + b;
    return negative ? -result : result;
}

UnitConversion UnitConversion::Between(double fromFactor, double fromOffset, double toFactor, double toOffset) {
    // The difference of the offsets is still in the common base unit, so it is added before
    // dividing by toFactor.
    const double shifted = toOffset == 0.0 ? fromOffset : AddAsDecimals(fromOffset, -toOffset);
    UnitConversion conversion(fromFactor / toFactor, shifted / toFactor);
    // Only a conversion with an offset needs the separate steps; otherwise the ratio of the
    // factors is enough.
    if (conversion.offset != 0.0) {
        conversion.scale = fromFactor;
        conversion.shift = shifted;
        conversion.divisor = toFactor;
    }
    return conversion;
}

// With scale 1, shift 273.15 and divisor 1, 25 becomes 298.15.
double UnitConversion::ApplyWithOffset(double value) const {
    const double shifted = AddAsDecimals(scale == 1.0 ? value : value * scale, shift);
    return divisor == 1.0 ? shifted : shifted / divisor;
}

// Takes the steps of ApplyWithOffset in reverse order, each inverted, so 298.15 comes back as 25.
double UnitConversion::UndoWithOffset(double shown) const {
    const double unshifted = AddAsDecimals(divisor == 1.0 ? shown : shown * divisor, -shift);
    return scale == 1.0 ? unshifted : unshifted / scale;
}
