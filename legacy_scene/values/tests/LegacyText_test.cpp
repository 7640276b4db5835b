// The line stream of the older scene's text form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LegacySceneTest.h"
#include "legacy_scene/LegacyText.h"

namespace {

std::vector<std::string> AllLines(LegacyTextReader& in) {
    std::vector<std::string> lines;
    std::string line;
    // Bounded: a reader that never ends fails the test instead of hanging.
    for (int i = 0; i < 100 && in.ReadLine(line); ++i) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(LegacyText, WriterEndsLinesWithCrLf) {
    LegacyTextWriter out;
    out.WriteLine("D3DFrame");
    out.WriteKeyFloat("ScaleValue", 0.5);
    out.WriteKeyInt("OrientationType", 3);
    EXPECT_EQ("D3DFrame\r\nScaleValue\t0.5\r\nOrientationType\t3\r\n", out.GetText());
}

TEST(LegacyText, ReaderTakesLfAndCrLfAndAnUnendedLastLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\rb\n", {"a\rb"}},  // a lone CR is text
    };
    for (const Case& c : cases) {
        LegacyTextReader in(c.text);
        EXPECT_EQ(c.lines, AllLines(in)) << c.text;
        EXPECT_TRUE(in.Failed());
    }
}

TEST(LegacyText, TooLongLineEndsEveryRead) {
    std::string ok(LegacyTextReader::kMaxLineLength, 'x');
    std::string text = "first\r\n" + ok + "\r\n" + ok + "y\r\nafter\r\n";
    LegacyTextReader in(text);
    std::string line;
    ASSERT_EQ(1, in.ReadLine(line));
    ASSERT_EQ(1, in.ReadLine(line));
    EXPECT_EQ(ok, line);
    EXPECT_EQ(0, in.ReadLine(line));
    EXPECT_EQ("", line);
    EXPECT_EQ(0, in.ReadLine(line));  // "after" is never reached
    EXPECT_TRUE(in.Failed());
}

TEST(LegacyText, NumbersAreWrittenAndReadInTheCLocale) {
    legacy_test::DecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed; scripts/install-deps generates it";
    EXPECT_EQ("0.5", FormatLegacyFloat(0.5));
    EXPECT_EQ("1e-06", FormatLegacyFloat(1e-6));
    EXPECT_EQ("123457", FormatLegacyFloat(123456.7));
    float v = 0;
    EXPECT_EQ(1, ScanLegacyFloat(" 0.25", v));
    EXPECT_EQ(0.25f, v);
}

TEST(LegacyText, WordsAndNumbers) {
    const char* rest = nullptr;
    EXPECT_EQ("value", FirstLegacyWord("  value\t1.5", &rest));
    EXPECT_STREQ("\t1.5", rest);
    EXPECT_EQ("", FirstLegacyWord(" \t ", &rest));
    EXPECT_EQ(std::string(255, 'w'), FirstLegacyWord(std::string(300, 'w').c_str()));

    float v = 7;
    EXPECT_EQ(0, ScanLegacyFloat("abc", v));
    EXPECT_EQ(0, ScanLegacyFloat("", v));
    EXPECT_EQ(7.0f, v);
    EXPECT_EQ(1, ScanLegacyFloat("1e-006", v));
    EXPECT_FLOAT_EQ(1e-6f, v);
    EXPECT_EQ(1, ScanLegacyFloat("inf", v));
    EXPECT_TRUE(std::isinf(v));
    int n = 5;
    EXPECT_EQ(0, ScanLegacyInt("x", n));
    EXPECT_EQ(1, ScanLegacyInt("\t-3", n));
    EXPECT_EQ(-3, n);
}
