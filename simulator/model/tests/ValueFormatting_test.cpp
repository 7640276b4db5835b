// Engineering numbers both ways, checked in the C locale and again under a
// decimal-comma locale.

#include "model/ValueFormatting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// One input with its expected results; `scaled` is what FormatValue must leave in the variable it
// was given.
struct FormatCase {
    double value;
    int usePrefix;
    const wchar_t* number;
    const wchar_t* prefix;
    double scaled;
};

// The rows sit on the edges of the prefix range: 999.5 stays bare while 1000 becomes 1 k, and 1e15
// is still 1000 T while 1.5e15 gets an exponent and no prefix. 2.5e-16 becomes 250 a.
const FormatCase kFormatCases[] = {
    {0.0, 1, L"0", L"", 0.0},
    {1.0, 1, L"1", L"", 1.0},
    {999.5, 1, L"999.5", L"", 999.5},
    {1000.0, 1, L"1", L"k", 1.0},
    {0.0015, 1, L"1.5", L"m", 1.5},
    {-0.002, 1, L"-2", L"m", -2.0},
    {2.5e-16, 1, L"250", L"a", 250.0},
    {1e15, 1, L"1000", L"T", 1000.0},
    {1.5e15, 1, L"1.5e+15", L"", 1.5e15},
    {1500.0, 0, L"1500", L"", 1500.0},
    {4.7e-9, 1, L"4.7", L"n", 4.7},
    {3.3e6, 1, L"3.3", L"M", 3.3},
};

void CheckFormatting() {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.value);
        // A copy, because FormatValue rewrites its argument: 0.0015 comes back as 1.5 with the
        // prefix m.
        double value = c.value;
        MyString number, prefix;
        EXPECT_EQ(FormatValue(&value, number, prefix, c.usePrefix, 0), 1);
        EXPECT_STREQ(number.GetString(), c.number);
        // An empty prefix may come back as a null pointer, which is read here as an empty text.
        EXPECT_STREQ(prefix.GetString() ? prefix.GetString() : L"", c.prefix);
        // The tolerance is relative to the expected number, so for 0 it shrinks to nothing and the
        // result must be exact.
        EXPECT_NEAR(value, c.scaled, 1e-12 * std::abs(c.scaled));
    }
}

// `value` counts only where `ok` is 1; for refused texts it is a filler.
struct ParseCase {
    const wchar_t* text;
    int ok;
    double value;
};

// Case matters: 7M is 7e6 and 7m is 0.007. An exponent and a prefix can combine, as 12e3k gives
// 12000 x 1000 = 1.2e7, yet 1e3k is refused.
const ParseCase kParseCases[] = {
    {L" 12k ", 1, 12000.0}, {L"3.3u", 1, 3.3e-6}, {L"7M", 1, 7e6},   {L"7m", 1, 0.007},
    {L"12e3k", 1, 1.2e7},   {L"1e3k", 0, 0.0},    {L"5V", 0, 0.0},   {L"5 mV", 0, 0.0},
    {L"", 0, 0.0},          {L"  ", 0, 0.0},      {L"2.5", 1, 2.5},  {L"-4h", 1, -400.0},
    {L"1.5e-3", 1, 1.5e-3}, {L"k", 0, 0.0},       {L"8y", 1, 8e-24},
    // A number and its prefix letter, with blanks between them at most: a
    // unit typed after the number is not read as the number and the unit's
    // last letter (36 x 100 for "36 km/h", 1e-9 for "1 min", 2e-3 for "2km").
    {L"2.5 m", 1, 2.5e-3},  {L"36 km/h", 0, 0.0}, {L"1 min", 0, 0.0}, {L"2km", 0, 0.0},
    {L"2 mm", 0, 0.0},      {L"1x2", 0, 0.0},     {L"12 34", 0, 0.0}, {L"3,5", 0, 0.0},
};

void CheckParsing() {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(std::wstring(L"'") + c.text + L"'");
        MyString text(c.text);
        double value = -99.0;
        EXPECT_EQ(ParseValueWithPrefix(text, &value), c.ok);
        if (c.ok) {
            EXPECT_NEAR(value, c.value, 1e-12 * std::abs(c.value));
        }
    }
}

TEST(ValueFormatting, ValuesGetTheirPrefixAndScaledNumber) { CheckFormatting(); }

TEST(ValueFormatting, TypedValuesEndingInAPrefixAreRead) {
    CheckParsing();
    MyString text(L"\t 12k \r\n");
    double value = 0.0;
    ASSERT_EQ(ParseValueWithPrefix(text, &value), 1);
    // Parsing also trims the caller's text in place, tabs and line ends included, but keeps the
    // prefix letter.
    EXPECT_STREQ(text.GetString(), L"12k");
}

TEST(ValueFormatting, UnitsAndHexDumps) {
    double value = 0.0025;
    MyString out;
    // Prefix and unit share one pair of braces. Either may stand there alone, as {V} or {m}, and
    // with neither the braces are left out, as for 42.
    FormatValueWithUnit(&value, out, MyString(L"V"), 1, 0);
    EXPECT_STREQ(out.GetString(), L"2.5 {mV}");
    value = 2.5;
    FormatValueWithUnit(&value, out, MyString(L"V"), 1, 0);
    EXPECT_STREQ(out.GetString(), L"2.5 {V}");
    value = 0.0025;
    FormatValueWithUnit(&value, out, MyString(L""), 1, 0);
    EXPECT_STREQ(out.GetString(), L"2.5 {m}");
    value = 42.0;
    FormatValueWithUnit(&value, out, MyString(L""), 1, 0);
    EXPECT_STREQ(out.GetString(), L"42");

    value = 1.0;
    MyString number, prefix;
    // With 1 as the last argument the number is given as hexadecimal sign, exponent and fraction
    // of the double: 1.0 has sign 0, biased exponent 3FF and fraction 0.
    FormatValue(&value, number, prefix, 1, 1);
    EXPECT_STREQ(number.GetString(), L"0 3FF 0");
    value = -2.5;
    FormatValue(&value, number, prefix, 1, 1);
    // -2.5 is -1.25 x 2^1: sign 1, exponent 3FF + 1 = 400, and the fraction 0.25 gives a leading 4
    // among 13 hex digits.
    EXPECT_STREQ(number.GetString(), L"1 400 4000000000000");
    // Unlike the prefix form, the hexadecimal form leaves the value unscaled.
    EXPECT_EQ(value, -2.5);
}

TEST(ValueFormatting, TheUsersLocaleChangesNothing) {
    const char* locale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!locale) GTEST_SKIP() << "no decimal-comma locale installed";
    CheckFormatting();
    CheckParsing();
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above use only EXPECT, so a mismatch still gets here.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
