// The formatter and the number readers. Every case runs while the thread's
// locale is a decimal-comma locale, so a number that leaked the user's locale
// would show "1,5" instead of "1.5".
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale.h>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/types.h"

using namespace platform;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Sets a decimal-comma locale in two places: process-wide through setlocale, and for the calling
// thread through uselocale, which takes precedence there. A fatal failure in SetUp skips the test
// body, but GoogleTest still calls TearDown, so the cleanup has to cope with a half-finished
// setup.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null locale argument only queries. The returned text belongs to the C library and a
        // later setlocale may overwrite it, so it is copied into savedGlobal_ before the locale
        // changes.
        const char* current = std::setlocale(LC_ALL, nullptr);
        savedGlobal_ = current ? current : "C";
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the decimal-comma locale de_DE.UTF-8 is not installed; scripts/install-deps generates it";
        locale_ = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
        ASSERT_NE(locale_, static_cast<locale_t>(nullptr)) << "newlocale(de_DE.UTF-8) failed";
        // The returned handle is what was in force on this thread before; TearDown needs it to put
        // that back.
        previous_ = uselocale(locale_);
        // The locale is really in force: the C library itself now writes a comma.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "de_DE.UTF-8 did not switch the decimal point";
    }
    void TearDown() override {
        // The thread must stop using locale_ before it is freed, so this comes ahead of
        // freelocale.
        if (previous_) uselocale(previous_);
        if (locale_) freelocale(locale_);
        std::setlocale(LC_ALL, savedGlobal_.c_str());
    }

private:
    std::string savedGlobal_;
    // Null means SetUp never got as far as creating or installing a locale, and TearDown then
    // skips that step.
    locale_t locale_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

using FormatTest = DecimalCommaLocale;
using NumberReaderTest = DecimalCommaLocale;

// Both sides are owned strings, so a result stays valid after the call that made it.
struct WideCase {
    std::wstring got;
    std::wstring want;
};

TEST_F(FormatTest, WideConversions) {
    // copysign sets the sign bit of the NaN; the case using it expects "nan" without a minus.
    const double negativeNaN = std::copysign(kNaN, -1.0);
    int notWritten = 7;
    // All calls run while this array is being built, before the first comparison. Some
    // expectations need arithmetic: %hd keeps 16 bits, so 70000 - 65536 gives 4464, and %hhu keeps
    // 8, so 257 - 256 gives 1. A negative * width means left alignment, so -4 with "x" gives "x"
    // and three blanks. The four-byte UTF-8 sequence under %.1S counts as one character.
    const WideCase cases[] = {
        // strings: %s wide, %S narrow UTF-8, explicit lengths
        {FormatW(L"%s", L"wide"), L"wide"},
        {FormatW(L"%S", "narr\xC3\xA9"), L"narr\u00E9"},
        {FormatW(L"%hs|%ls|%ws", "h", L"l", L"w"), L"h|l|w"},
        {FormatW(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {FormatW(L"%S", static_cast<const char*>(nullptr)), L"(null)"},
        // precision counts characters, width pads with blanks
        {FormatW(L"%.3s", L"abcdef"), L"abc"},
        {FormatW(L"%.2S", "\xC3\xA9\xC3\xA9\xC3\xA9"), L"\u00E9\u00E9"},
        {FormatW(L"%.1S|", "\xF0\x9F\x98\x80x"), L"\U0001F600|"},
        {FormatW(L"%-5s|", L"ab"), L"ab   |"},
        {FormatW(L"%5s|", L"ab"), L"   ab|"},
        {FormatW(L"%-3S|", "\xC3\xA9"), L"\u00E9  |"},
        {FormatW(L"%*s|", -4, L"x"), L"x   |"},
        // characters
        {FormatW(L"%c%c", L'\u00E9', L'\U0001F600'), L"\u00E9\U0001F600"},
        {FormatW(L"%C%hc%lc", 'x', 'y', L'\u20AC'), L"xy\u20AC"},
        {FormatW(L"%3c|", L'z'), L"  z|"},
        // integers: 32-bit l, 64-bit I64/ll, pointer-sized I/z
        {FormatW(L"%ld", static_cast<LONG>(-5)), L"-5"},
        {FormatW(L"%lu %lx", static_cast<DWORD>(4294967295u), static_cast<DWORD>(0xDEADBEEFu)),
         L"4294967295 deadbeef"},
        {FormatW(L"%I64d", static_cast<LONGLONG>(-9007199254740993LL)), L"-9007199254740993"},
        {FormatW(L"%I64u", static_cast<ULONGLONG>(18446744073709551615ULL)), L"18446744073709551615"},
        {FormatW(L"%lld %llx", -(1LL << 40), 1ULL << 40), L"-1099511627776 10000000000"},
        {FormatW(L"%Iu", static_cast<size_t>(SIZE_MAX)), L"18446744073709551615"},
        {FormatW(L"%Id %zu %I32d", static_cast<intptr_t>(-3), static_cast<size_t>(42), -7), L"-3 42 -7"},
        {FormatW(L"%hd %hhu", 70000, 257), L"4464 1"},
        {FormatW(L"%+d % d %#x %X %o", 5, 5, 255, 255, 8), L"+5  5 0xff FF 10"},
        {FormatW(L"%*d|%-*d|", 5, 42, 4, 7), L"   42|7   |"},
        {FormatW(L"%05d %.3d", -42, 7), L"-0042 007"},
        // floating point: always the C locale's point and the C forms
        {FormatW(L"%f", 1.5), L"1.500000"},
        {FormatW(L"%lg %lg", 0.5, 1234567.0), L"0.5 1.23457e+06"},
        {FormatW(L"%lf", 2.25), L"2.250000"},
        {FormatW(L"%.15lg", 0.1), L"0.1"},
        {FormatW(L"%.15lg", 1.0 / 3.0), L"0.333333333333333"},
        {FormatW(L"%.13lg", 2.0 / 3.0), L"0.6666666666667"},
        {FormatW(L"%e", 1e-6), L"1.000000e-06"},
        {FormatW(L"%g %G", 1e-6, 1e-10), L"1e-06 1E-10"},
        {FormatW(L"%12.4E|", -12345.678), L" -1.2346E+04|"},
        {FormatW(L"%05.1f", 3.14159), L"003.1"},
        {FormatW(L"%05.1f", -2.0), L"-02.0"},
        {FormatW(L"%8.3f|", 3.14159), L"   3.142|"},
        {FormatW(L"%.*f", 2, 3.14159), L"3.14"},
        {FormatW(L"%#.3g %+.2f", 1.0, 0.0), L"1.00 +0.00"},
        {FormatW(L"%a", 1.0), L"0x1p+0"},
        {FormatW(L"%Lg", 0.75L), L"0.75"},
        {FormatW(L"%g %g %E", kInf, -kInf, kInf), L"inf -inf INF"},
        {FormatW(L"%f %g %5.2f|", kNaN, negativeNaN, kNaN), L"nan nan   nan|"},
        // percent signs, %n, and texts that are not conversions
        {FormatW(L"%%"), L"%"},
        {FormatW(L"100%% of %d", 3), L"100% of 3"},
        {FormatW(L"a%nb", &notWritten), L"ab"},
        {FormatW(L"a%yb"), L"a%yb"},
        {FormatW(L"50%"), L"50%"},
        {FormatW(L"%-8s=%.15lg (%S)", L"gain", 0.1, "ok"), L"gain    =0.1 (ok)"},
        {FormatW(nullptr), L""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index is the position in the array, counted from 0; it identifies the failing row,
        // since the format string itself is not kept.
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    }
    // The %n case passed this variable's address, so an unchanged 7 proves that the conversion was
    // consumed without storing a count.
    EXPECT_EQ(notWritten, 7);
    // The thread's own locale is back in force after formatting.
    EXPECT_STREQ(localeconv()->decimal_point, ",");
}

// The same conversions with UTF-8 output. In "%-4s|" the two-byte é counts as one character, so
// three blanks follow. -0.25 is an exact tie at one decimal and rounds to the even digit, giving
// "-0.2". The lowest 32-bit LONG is written as -2147483647 - 1 because 2147483648 does not fit an
// int literal.
TEST_F(FormatTest, NarrowConversions) {
    struct Case {
        std::string got;
        std::string want;
    } cases[] = {
        {FormatA("%s", "narrow"), "narrow"},
        {FormatA("%S", L"w\u00E9"), "w\xC3\xA9"},
        {FormatA("%hs|%ls|%ws", "h", L"l", L"\U0001F600"), "h|l|\xF0\x9F\x98\x80"},
        {FormatA("%c%C%lc", 'x', L'\u20AC', L'\u00E9'), "x\xE2\x82\xAC\xC3\xA9"},
        // precision and width count characters, not bytes
        {FormatA("%.2s|", "\xC3\xA9\xC3\xA9\xC3\xA9"), "\xC3\xA9\xC3\xA9|"},
        {FormatA("%-4s|", "\xC3\xA9"), "\xC3\xA9   |"},
        {FormatA("%.1S|", L"\u20ACx"), "\xE2\x82\xAC|"},
        {FormatA("%lg %.15lg %e", 0.25, 0.1, 1e-6), "0.25 0.1 1.000000e-06"},
        {FormatA("%I64d %Iu %ld", static_cast<LONGLONG>(-1), static_cast<size_t>(7),
                 static_cast<LONG>(-2147483647 - 1)),
         "-1 7 -2147483648"},
        {FormatA("%5.1f|%-6g|", -0.25, kInf), " -0.2|inf   |"},
        {FormatA("%s", static_cast<const char*>(nullptr)), "(null)"},
        {FormatA("%d%%", 50), "50%"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    }
}

TEST_F(FormatTest, LongResultsGrowWithoutLimit) {
    const std::wstring longText(5000, L'q');
    EXPECT_EQ(FormatW(L"<%s>", longText.c_str()), L"<" + longText + L">");
    const std::wstring big = FormatW(L"%.400f", 1.0);
    // One digit, the point and 400 decimals make 402 characters.
    ASSERT_EQ(big.size(), 402u);
    EXPECT_EQ(big.substr(0, 4), L"1.00");
    // 1e300 has 301 digits before the point; the point and six default decimals add 7.
    EXPECT_EQ(FormatW(L"%f", 1e300).size(), 301u + 7u);
    EXPECT_EQ(FormatW(L"%600d", 1).size(), 600u);
}

// The count includes the terminator, and the result is the length without it, or -1 when the text
// was cut. With count 5, "hello" keeps four characters plus the terminator and returns -1; count 6
// is the smallest that fits.
TEST_F(FormatTest, BufferFormsCutAndTerminate) {
    struct Case {
        size_t count;
        int result;
        std::wstring text;
    } cases[] = {
        {16, 5, L"hello"},
        {6, 5, L"hello"},  // exact fit with the terminator
        {5, -1, L"hell"},
        {2, -1, L"h"},
        {1, -1, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[17];  // one more than the largest count, to see writes past it
        // The filler makes a stray write visible: buffer[c.count] is the first element beyond the
        // allowed range and must still hold '#'. For count 16 that is the last element of the
        // array.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(SNPrintfW(buffer, c.count, L"%s", L"hello"), c.result) << "count " << c.count;
        EXPECT_EQ(std::wstring(buffer), c.text) << "count " << c.count;
        EXPECT_EQ(buffer[c.count], L'#') << "written past the buffer of " << c.count;
    }
    wchar_t untouched[2] = {L'#', L'#'};
    // With a count of zero there is no room even for a terminator, so nothing is written, and a
    // null buffer is accepted too.
    EXPECT_EQ(SNPrintfW(untouched, 0, L"x"), -1);
    EXPECT_EQ(untouched[0], L'#');
    EXPECT_EQ(SNPrintfW(nullptr, 0, L"x"), -1);

    wchar_t number[8];
    // "1234.50" takes seven characters, so with the terminator it exactly fills the array.
    EXPECT_EQ(SNPrintfW(number, 8, L"%.2f", 1234.5), 7);
    EXPECT_STREQ(number, L"1234.50");

    // A narrow text is cut before a whole UTF-8 sequence, never inside it.
    char narrow[8];
    // Count 4 leaves three bytes for text, but "a" plus the three-byte euro sign needs four, so
    // the whole sign is dropped.
    EXPECT_EQ(SNPrintfA(narrow, 4, "a%s", "\xE2\x82\xAC"), -1);
    EXPECT_STREQ(narrow, "a");
    // The result counts bytes, not characters: one for "a" and three for the euro sign.
    EXPECT_EQ(SNPrintfA(narrow, 5, "a%s", "\xE2\x82\xAC"), 4);
    EXPECT_STREQ(narrow, "a\xE2\x82\xAC");
    EXPECT_EQ(SNPrintfA(narrow, 3, "%d", 12345), -1);
    EXPECT_STREQ(narrow, "12");
}

struct NumberCase {
    const char* text;
    double value;
    size_t used;  // characters read; 0 means end == text
};

// The used column fixes where reading stops. Leading blanks count once a number follows, so "
// -2.25e3x" uses 2 + 7 = 9, but blanks alone use 0. Zeros after a "1.#INF" form belong to it,
// while an unknown name such as "1.#XYZ" falls back to plain "1.", using 2. Overflow gives
// infinity and still consumes the whole text.
const NumberCase kNumberCases[] = {
    {"1.5", 1.5, 3},
    {"  -2.25e3x", -2250.0, 9},
    {"1e-006", 1e-6, 6},
    {"-3.5E+010", -3.5e10, 9},
    {"1.#INF", kInf, 6},
    {"-1.#INF", -kInf, 7},
    {"1.#QNAN", kNaN, 7},
    {"1.#SNAN", kNaN, 7},
    {"-1.#IND", kNaN, 7},
    {"1.#INF00 ", kInf, 8},
    {"-1.#IND00", kNaN, 9},
    {"1.#XYZ", 1.0, 2},
    {"inf", kInf, 3},
    {"-nan", kNaN, 4},
    {"3,5", 3.0, 1},  // a comma never is a decimal point
    {"+.5", 0.5, 3},
    {"0x10", 16.0, 4},
    {"1e400", kInf, 5},
    {"abc", 0.0, 0},
    {"", 0.0, 0},
    {"   ", 0.0, 0},
    {"-", 0.0, 0},
    {".e1", 0.0, 0},
};

void ExpectNumber(double got, double want, const char* text) {
    // NaN compares unequal even to itself, so an equality check could never pass here.
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << text << " read as " << got;
    } else {
        EXPECT_EQ(got, want) << text;
    }
}

TEST_F(NumberReaderTest, StrToDoubleNarrowAndWide) {
    for (const NumberCase& c : kNumberCases) {
        const char* end = nullptr;
        ExpectNumber(StrToDouble(c.text, &end), c.value, c.text);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used) << c.text;

        // Widening char by char is enough because the texts in the table are plain ASCII; it also
        // keeps the expected character count the same for both overloads.
        const std::wstring wide(c.text, c.text + std::strlen(c.text));
        const wchar_t* wend = nullptr;
        ExpectNumber(StrToDouble(wide.c_str(), &wend), c.value, c.text);
        EXPECT_EQ(static_cast<size_t>(wend - wide.c_str()), c.used) << c.text;
    }
    // A character outside ASCII ends a wide number; no end pointer is needed.
    const wchar_t* degrees = L"2.5\u00B0C";
    const wchar_t* end = nullptr;
    EXPECT_EQ(StrToDouble(degrees, &end), 2.5);
    EXPECT_EQ(end, degrees + 3);
    EXPECT_EQ(StrToDouble("7.25"), 7.25);
    EXPECT_EQ(StrToDouble(static_cast<const char*>(nullptr)), 0.0);
}

TEST_F(NumberReaderTest, StrToDoubleReadsWhatTheFormatterWrites) {
    // Includes the smallest subnormal double, 5e-324, next to ordinary values; 17 significant
    // digits are enough to identify any double.
    const double values[] = {0.1, -1.0 / 3.0, 1e-6, 6.02214076e23, 5e-324, -0.0};
    for (double v : values) {
        const std::wstring text = FormatW(L"%.17lg", v);
        EXPECT_EQ(StrToDouble(text.c_str()), v) << std::string(text.begin(), text.end());
    }
}

// The C library's own round-trip form, in the C locale: the first of
// "%.15g", "%.16g" and "%.17g" that strtod reads back as the same double.
std::string ReferenceRoundTrip(double value) {
    // snprintf and strtod follow the thread's locale, which the fixture has set to a decimal
    // comma, so the reference switches to "C" for its own work and switches back before returning.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t previous = uselocale(c);
    char text[64];
    // If neither 15 nor 16 digits read back, the loop ends with the 17-digit text in the buffer.
    // For example, 0.1 stops at 15 digits, while 1.0 / 3.0 needs 16.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        const double back = std::strtod(text, nullptr);
        // 0.0 == -0.0 holds, so the sign bit is compared as well to keep "-0" distinct from "0".
        if (back == value && std::signbit(back) == std::signbit(value)) break;
    }
    uselocale(previous);
    freelocale(c);
    return text;
}

TEST_F(FormatTest, RoundTripFormIsTheFirstOfFifteenToSeventeenDigitsThatReadsBack) {
    std::vector<double> values = {0.0, -0.0, 0.1, 0.3, 1.0 / 3.0, -2.0 / 3.0, 1e23, 9.007199254740993e15,
                                  123456789012345.0, 1234567890123456.0, 12345678901234567.0, 5e-324, 2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(), 100000.0, 1e-5, 0.001, 4.35, 2.675, 1e15, 1e16, 1e17};
    // Powers of two from the smallest subnormal upwards in steps of 7, ending at 2^1019.
    for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
    // The fixed start value makes the sequence the same on every run, so a failure can be
    // reproduced. The unsigned multiplication wraps modulo 2^64 by definition.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        double value;
        // Reinterprets the 64 random bits as a double, which covers the full range of exponents;
        // patterns that turn out to be infinity or NaN are filtered out next.
        std::memcpy(&value, &state, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        // The top 24 bits divided by 1000 give values from 0 to 16777.215 with at most three
        // decimals, the kind that should come out short.
        values.push_back(static_cast<double>(state >> 40) / 1000.0);
        values.push_back(std::sin(static_cast<double>(i) / 1000.0));
    }
    for (double value : values) {
        const std::string want = ReferenceRoundTrip(value);
        ASSERT_EQ(FormatRoundTrip(value), want) << want;
        char text[kRoundTripChars];
        // The return value marks where the text ends in the buffer, so this check does not depend
        // on a terminator.
        ASSERT_EQ(std::string(text, FormatRoundTripTo(value, text)), want);
    }
    EXPECT_EQ(FormatRoundTrip(kInf), "inf");
    EXPECT_EQ(FormatRoundTrip(-kInf), "-inf");
    // NaN never equals itself, so the read-back rule cannot apply; the expected text is taken from
    // the formatter instead.
    EXPECT_EQ(FormatRoundTrip(kNaN), FormatA("%.15g", kNaN));
}

// Reading stops at the first character that cannot continue the integer, so "1.9" gives 1, and a
// blank after the sign, as in "- 3", gives 0. Values out of range clamp to the nearest limit; the
// twenty nines exceed even 64 bits, so they also catch overflow in a wider accumulator.
TEST_F(NumberReaderTest, StrToIntClampsAndStops) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},           {"  -17abc", -17},          {"+5", 5},
        {"\t\n 7", 7},        {"1.9", 1},                 {"x1", 0},
        {"", 0},              {"- 3", 0},                 {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"99999999999999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        const std::wstring wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(StrToInt(wide.c_str()), c.value) << c.text;
    }
    // The casts choose the overload; a bare nullptr would be ambiguous between the narrow and wide
    // readers.
    EXPECT_EQ(StrToInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(StrToInt(static_cast<const wchar_t*>(nullptr)), 0);
}

}  // namespace
