// The curve's text block and XML elements: round trips per file version,
// the tick style numbering, golden files and damaged input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/XMLDocument.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

// A curve with every setting away from its default, bound to three
// variables; the Y data hides its unit.
void MakeFixture(Curve& curve, PlotManager& manager) {
    curve.SetLineColor(RGB(1, 2, 3));
    curve.SetLineStyle(3);
    curve.SetTickColor(RGB(40, 50, 60));
    curve.SetTickStyle(4);
    curve.SetPixelThreshold(6);
    curve.SetLineThickness(2);
    // Order 0 draws a staircase and order 1 joins the samples directly, so a reader that drops
    // this field shows up as a curve that is not 0 again.
    curve.SetLineOrder(0);
    curve.SetShowYValues(0);
    curve.SetVisible(0);
    curve.SetXVariable(&manager, L"time", nullptr, 1.0);
    // The backslash and the letter beyond ASCII make this the demanding name for both file forms.
    // The text test compares it in wide characters, because Name() narrows what it returns.
    curve.SetYVariable(&manager, L"plant\\m\u00e4ss.x", nullptr, 1.0);
    curve.SetZVariable(&manager, L"z", nullptr, 1.0);
    // This has to follow SetYVariable: a curve has no Y data object until a variable is bound, and
    // the flag lives on that object.
    curve.GetYData()->SetShowUnit(0);
}

// Gives "-" for a missing data object or one without a name, so that "nothing bound" can stand in
// a table of expected strings. Each wide character is cut to one char, which keeps ASCII names
// intact and no others.
std::string Name(const CurveData* data) {
    MyString name;
    if (!data || !data->GetName(name)) return "-";
    std::wstring w(name.GetString());
    return std::string(w.begin(), w.end());
}

std::string TextOf(Curve& curve, double version) {
    std::ostringstream out;
    curve.WriteSettingsText(out, version);
    return out.str();
}

std::string ReadFile(const std::string& path) { return testing_support::ReadFileBytes(path); }

}  // namespace

TEST(CurvePersistence, TickStyleNumberingMapsBothWays) {
    // Indexed by the style in memory, holding the code used in text files. Style 2 is written as
    // 8, and code 8 reads back as style 2. The twelve codes are a permutation of 0 to 11, which is
    // what makes both directions possible.
    const int text[12] = {0, 1, 8, 2, 9, 3, 6, 7, 4, 10, 11, 5};
    for (int style = 0; style < 12; ++style) {
        EXPECT_EQ(text[style], Curve::TickStyleToTextCode(style));
        EXPECT_EQ(style, Curve::TextCodeToTickStyle(text[style]));
    }
    // Values outside 0 to 11 fall back to the curve without a symbol, which is style 11 in memory
    // and code 5 in the text.
    EXPECT_EQ(5, Curve::TickStyleToTextCode(12));
    EXPECT_EQ(11, Curve::TextCodeToTickStyle(12));
    EXPECT_EQ(11, Curve::TextCodeToTickStyle(-1));
}

TEST(CurvePersistence, TextBlocksRoundTripPerVersion) {
    struct Case {
        double version;
        // Needs version 3.2 or later. In an older block the reading curve keeps its default of 1
        // instead of the fixture's 6.
        bool threshold;  // the pixel threshold survives
        // Needs version 3.1 or later. Without the flags the Y data of the reading curve shows its
        // unit again, since 1 is the default.
        bool units;      // the show-unit flags survive
    } cases[] = {{3.0, false, false}, {3.1, false, true}, {3.2, true, true}, {4.6, true, true}};
    for (const Case& c : cases) {
        PlotManager manager;
        Curve curve(0);
        MakeFixture(curve, manager);
        std::string text = TextOf(curve, c.version);
        // Pins the order of the three lines, the tab and the CR LF endings. X and Z keep their
        // default of 1, and the 0 comes from the Y data of the fixture.
        EXPECT_EQ(c.units, text.find("ShowXUnit\t1\r\nShowYUnit\t0\r\nShowZUnit\t1\r\n") != std::string::npos);
        Curve read(0);
        std::istringstream in(text);
        // Reading goes through the same manager that holds the fixture's variables, so the names
        // in the block lead to variables that are already registered.
        read.ReadSettingsText(&manager, in);
        EXPECT_EQ(RGB(1, 2, 3), read.GetLineColor()) << c.version;
        EXPECT_EQ(3, read.GetLineStyle());
        EXPECT_EQ(RGB(40, 50, 60), read.GetTickColor());
        EXPECT_EQ(4, read.GetTickStyle());
        EXPECT_EQ(c.threshold ? 6 : 1, read.GetPixelThreshold()) << c.version;
        EXPECT_EQ(2, read.GetLineThickness());
        EXPECT_EQ(0, read.GetLineOrder());
        EXPECT_EQ(0, read.GetShowYValues());
        EXPECT_EQ(1, read.IsVisible());  // not in the text form
        EXPECT_EQ("time", Name(read.GetXData()));
        EXPECT_EQ("-", Name(nullptr));
        MyString y;
        read.GetYData()->GetName(y);
        EXPECT_STREQ(L"plant\\m\u00e4ss.x", y.GetString());
        EXPECT_EQ("z", Name(read.GetZData()));
        EXPECT_EQ(c.units ? 0 : 1, read.GetYData()->GetShowUnit()) << c.version;
        // Written again, the block is the same.
        if (c.threshold && c.units) {
            EXPECT_EQ(text, TextOf(read, c.version)) << c.version;
        }
    }
}

TEST(CurvePersistence, GoldenTextFilesReadBackIntoTheSameCurve) {
    for (const char* version : {"3.0", "3.1", "3.2"}) {
        PlotManager manager;
        Curve fixture(0);
        MakeFixture(fixture, manager);
        const std::string golden = testing_support::TestDataFile(__FILE__, std::string("curve_") + version + ".txt");
        std::string written = TextOf(fixture, std::atof(version));
        // With the environment variable set, the golden file is replaced before it is compared, so
        // such a run accepts whatever was written. The temporary stream closes at the end of the
        // statement, ahead of the read below, and binary mode leaves the CR LF endings alone.
        if (std::getenv("VELTRA_WRITE_REFERENCE")) std::ofstream(golden, std::ios::binary) << written;
        std::string stored = ReadFile(golden);
        // Stops here on an empty golden file, since reading an empty block would merely produce a
        // default curve.
        ASSERT_FALSE(stored.empty()) << golden;
        EXPECT_EQ(stored, written) << version;
        Curve read(0);
        std::istringstream in(stored);
        read.ReadSettingsText(&manager, in);
        // The versions before 3.2 lose the pixel threshold.
        if (std::string(version) == "3.2") {
            EXPECT_EQ(written, TextOf(read, std::atof(version)));
        }
    }
}

TEST(CurvePersistence, TextReadingOfOddBlocks) {
    // The expected values follow from the defaults: tick style 11, threshold 1, line style 0 and
    // no variables. In the second case code 2 becomes style 3 and the second number on that line,
    // 4, is the pixel threshold. Line style 7 is out of range and leaves the 0.
    struct Case {
        const char* text;
        int tickStyle, threshold, lineStyle;
        // The name expected for X, or "-" where nothing gets bound. A quote that is never closed
        // binds nothing, but the Y line after it is still read; leading blanks of an unquoted name
        // are dropped.
        const char* x;
        const char* y;
    } cases[] = {
        {"TickStyle\t5\nFALSE\nFALSE\nFALSE\n", 11, 1, 0, "-", "-"},
        {"TickStyle\t2\t4\nFALSE\nFALSE\nFALSE\n", 3, 4, 0, "-", "-"},
        {"TickStyle\t12\nFALSE\nFALSE\nFALSE\n", 11, 1, 0, "-", "-"},
        {"LineStyle\t7\nFALSE\nFALSE\nFALSE\n", 11, 1, 0, "-", "-"},
        {"\nLineStyle\t2\nTRUE\ttime\nTRUE\t\"y\"\nFALSE\n", 11, 1, 2, "time", "y"},
        // A damaged number keeps the field and the keys go on: the X line
        // after it binds X (it was taken for the X line, and X went to Y).
        {"LineStyle\t2x\nTRUE\t\"t\"\nFALSE\n", 11, 1, 0, "t", "-"},
        // The lines end before the variable lines: the line that is none is
        // left in the stream, and nothing is bound.
        {"LineStyle\t3\n[Next Section]\n", 11, 1, 3, "-", "-"},
        {"LineStyle\t4\nTRUE\t\"open\nTRUE\t  y name\nFALSE\n", 11, 1, 4, "-", "y name"},
        {"LineStyle\t4\nTRUE\t\"t\"\n\n\nTRUE\t\"y\"\nFALSE\n", 11, 1, 4, "t", "y"},
        {"", 11, 1, 0, "-", "-"},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        Curve curve(0);
        std::istringstream in(c.text);
        curve.ReadSettingsText(&manager, in);
        std::string rest;
        // Takes whatever line the reader left behind. A reader that swallowed the section heading
        // would break the parsing of the section that follows in a larger file.
        std::getline(in, rest);
        if (std::string(c.text).find("[Next Section]") != std::string::npos) EXPECT_EQ("[Next Section]", rest);
        EXPECT_EQ(c.tickStyle, curve.GetTickStyle()) << c.text;
        EXPECT_EQ(c.threshold, curve.GetPixelThreshold()) << c.text;
        EXPECT_EQ(c.lineStyle, curve.GetLineStyle()) << c.text;
        EXPECT_EQ(c.x, Name(curve.GetXData())) << c.text;
        EXPECT_EQ(c.y, Name(curve.GetYData())) << c.text;
    }
}

TEST(CurvePersistence, XmlRoundTripAndGoldenFile) {
    PlotManager manager;
    Curve curve(0);
    MakeFixture(curve, manager);
    MyString xml(L"<Curve>\n");
    int depth = 1;
    // WriteXML appends just the elements inside the curve, so the caller supplies the enclosing
    // tags. The depth is passed by reference and must come back unchanged for the next writer.
    EXPECT_EQ(1, curve.WriteXML(xml, depth));
    xml.AppendWide(L"</Curve>\n");
    EXPECT_EQ(1, depth);
    const std::string golden = testing_support::TestDataFile(__FILE__, "curve.xml");
    std::string written(xml.ToUtf8());
    if (std::getenv("VELTRA_WRITE_REFERENCE")) std::ofstream(golden, std::ios::binary) << written;
    EXPECT_EQ(ReadFile(golden), written);

    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(xml.GetString()));
    Curve read(1);
    EXPECT_EQ(1, read.ReadXML(&manager, document.FindSection(L"Curve")));
    EXPECT_EQ(RGB(1, 2, 3), read.GetLineColor());
    EXPECT_EQ(3, read.GetLineStyle());
    EXPECT_EQ(4, read.GetTickStyle());
    EXPECT_EQ(6, read.GetPixelThreshold());
    EXPECT_EQ(0, read.IsVisible());
    EXPECT_EQ(0, read.GetYData()->GetShowUnit());
    EXPECT_EQ(1, read.GetXData()->GetShowUnit());
    MyString again;
    // Both texts are produced from the same starting depth, so any difference comes from the
    // settings and not from the nesting.
    depth = 1;
    read.WriteXML(again, depth);
    MyString first;
    depth = 1;
    curve.WriteXML(first, depth);
    EXPECT_STREQ(first.GetString(), again.GetString());

    // An independent parser accepts what was written, letters beyond ASCII
    // included (they are written as UTF-8 text).
    Curve plain(2);
    // The name holds a less-than sign and an ampersand, which would make the document malformed if
    // they were written unescaped.
    plain.SetYVariable(&manager, L"a<b&c \u00e4\u00df", nullptr, 1.0);
    MyString simple(L"<Curve>\n");
    depth = 1;
    plain.WriteXML(simple, depth);
    simple.AppendWide(L"</Curve>\n");
    testing_support::TempDir dir;
    std::string file = dir.write("curve.xml", simple.ToUtf8());
    // The parser raises an exception on malformed input, Python then exits with a nonzero status,
    // and std::system reports it.
    std::string command =
        "/usr/bin/python3 -c \"import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])\" " + file;
    // Machines without this interpreter skip the check instead of failing it.
    if (std::system("test -x /usr/bin/python3") == 0) {
        EXPECT_EQ(0, std::system(command.c_str()));
    }
}

TEST(CurvePersistence, XmlReadingOfOddElements) {
    // Elements that are absent reset their fields: the threshold of 5 set below becomes 1. Tick
    // numbers are one higher than in memory, so 3 reads as style 2, and line style 0 reads as 5,
    // the style without a line. The threshold's tag is spelled with a double s, and the single s
    // spelling is ignored.
    struct Case {
        const wchar_t* xml;
        int lineStyle, tickStyle, threshold, visible;
    } cases[] = {
        {L"<Curve><LineStyle>7</LineStyle></Curve>", 2, 11, 1, 1},
        {L"<Curve><LineStyle>0</LineStyle><TickStyle>3</TickStyle></Curve>", 5, 2, 1, 1},
        {L"<Curve><PixelThreshold>9</PixelThreshold><CurveVisible>TRUE</CurveVisible></Curve>", 0, 11, 1, 1},
        {L"<Curve><PixelThresshold>9</PixelThresshold><CurveVisible>yes</CurveVisible></Curve>", 0, 11, 9, 0},
        {L"<Curve><TickStyle>40</TickStyle><LineThickness>x</LineThickness></Curve>", 0, 11, 1, 1},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        Curve curve(0);
        // Set away from the defaults so that a field that was reset can be told from one that was
        // left alone.
        curve.SetLineStyle(2);
        curve.SetPixelThreshold(5);
        XMLDocument document;
        ASSERT_EQ(1, document.LoadString(c.xml));
        curve.ReadXML(&manager, document.FindSection(L"Curve"));
        // Line style 7 is out of range and keeps the 2 set before reading, unlike a missing
        // element, which gives 0.
        bool keeps = std::wstring(c.xml).find(L"LineStyle>7") != std::wstring::npos;
        EXPECT_EQ(keeps ? 2 : c.lineStyle, curve.GetLineStyle());
        EXPECT_EQ(c.tickStyle, curve.GetTickStyle());
        EXPECT_EQ(c.threshold, curve.GetPixelThreshold());
        EXPECT_EQ(c.visible, curve.IsVisible());
        EXPECT_EQ(1, curve.GetLineThickness());
    }
}

TEST(CurvePersistence, CopyingSettingsLeavesTheVariables) {
    PlotManager manager;
    Curve source(0);
    MakeFixture(source, manager);
    Curve target(5);
    target.SetYVariable(&manager, L"own", nullptr, 1.0);
    target.CopySettings(source);
    EXPECT_EQ(RGB(1, 2, 3), target.GetLineColor());
    EXPECT_EQ(0, target.IsVisible());
    EXPECT_EQ(6, target.GetPixelThreshold());
    // The source has 0 here, so this setting is not among those copied. The target's own Y
    // variable, its unbound X and its id stay as well.
    EXPECT_EQ(1, target.GetShowYValues());
    EXPECT_EQ("own", Name(target.GetYData()));
    EXPECT_EQ(nullptr, target.GetXData());
    EXPECT_EQ(5, target.GetId());
}
