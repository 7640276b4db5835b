// The settings file: a round-trip table, the file read by Python's XML
// parser, the reader's cases (CR LF relations, trimmed texts, the root
// inside another element, malformed files) and a folder that cannot be
// written.
#include "gridding/GriddingSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

// The temporary folder hands out narrow paths, while the settings functions take wide ones.
std::wstring W(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

// Copies the lines into standard strings so that a whole list can be compared by content in one
// check and printed when it differs.
std::vector<std::wstring> Lines(const GriddingSettings& s) {
    std::vector<std::wstring> lines;
    for (const MyString& line : s.relationLines) lines.emplace_back(line.Text());
    return lines;
}

// The sizes are asserted before the loops because both vectors are indexed by the size of the one
// that was read. A failed assertion leaves this helper alone: the calling test goes on with its
// next case.
void ExpectSame(const GriddingSettings& read, const GriddingSettings& written) {
    EXPECT_STREQ(read.modelPath.Text(), written.modelPath.Text());
    EXPECT_EQ(read.cellCount, written.cellCount);
    ASSERT_EQ(read.parameters.size(), written.parameters.size());
    for (size_t i = 0; i < read.parameters.size(); ++i) {
        EXPECT_STREQ(read.parameters[i].name.Text(), written.parameters[i].name.Text());
        EXPECT_STREQ(read.parameters[i].value.Text(), written.parameters[i].value.Text());
    }
    ASSERT_EQ(read.connections.size(), written.connections.size());
    for (size_t i = 0; i < read.connections.size(); ++i) {
        EXPECT_STREQ(read.connections[i].first.Text(), written.connections[i].first.Text());
        EXPECT_STREQ(read.connections[i].second.Text(), written.connections[i].second.Text());
    }
    EXPECT_EQ(Lines(read), Lines(written));
}

GriddingSettings Make(const wchar_t* path, int cells, std::vector<std::pair<const wchar_t*, const wchar_t*>> rows,
                      std::vector<std::pair<const wchar_t*, const wchar_t*>> connections,
                      std::vector<const wchar_t*> lines) {
    GriddingSettings s;
    s.modelPath.AssignWide(path);
    s.cellCount = cells;
    for (const auto& [name, value] : rows) s.parameters.push_back({MyString(name), MyString(value)});
    for (const auto& [first, second] : connections) s.connections.emplace_back(MyString(first), MyString(second));
    for (const wchar_t* line : lines) s.relationLines.emplace_back(line);
    return s;
}

struct RoundTrip {
    const char* name;
    GriddingSettings settings;
};

class GriddingSettingsFile : public ::testing::Test {
protected:
    std::wstring Path(const char* name) { return W(dir.file(name)); }
    // Runs the script from the test data on the file and returns what it prints. The status is
    // checked without stopping, so the output still reaches the comparison in the caller and shows
    // there what went wrong.
    std::string Python(const std::wstring& path) {
        const auto [status, output] = child_test::Run(
            {"python3", testing_support::TestDataFile(__FILE__, "read_settings.py"), platform::WideToUtf8(path)});
        EXPECT_EQ(status, 0);
        return output;
    }
    void WriteText(const std::wstring& path, const std::string& text) {
        // Binary mode keeps the bytes as given. The cases with CR LF and single CR depend on it,
        // since a text mode may translate line ends on some platforms.
        FILE* f = std::fopen(platform::WideToUtf8(path).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Writes the text to one fixed file name, so each call replaces the file of the call before
    // and a table can call it in a loop. When the loader refuses the file, the returned settings
    // still hold their defaults. The result is checked with EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    GriddingSettings Load(const std::string& text, GriddingSettingsRead expected = GriddingSettingsRead::Read,
                          std::vector<std::wstring>* problems = nullptr) {
        const std::wstring path = Path("in.xml");
        WriteText(path, text);
        GriddingSettings s;
        MyString error;
        EXPECT_EQ(LoadGriddingSettings(path.c_str(), s, error, problems), expected) << platform::WideToUtf8(error.Text());
        return s;
    }
    TempDir dir;
};

TEST_F(GriddingSettingsFile, RoundTripsTheDialogsState) {
    // The markup row holds "]]>" inside, twice in one line and in a broken form, because the
    // writer has to split its CDATA section at each real one and the reader has to join the parts
    // again. Its 100000 cells are accepted, while 100001 is refused further below. The last row is
    // written as LF, a, LF, LF, LF, b and must come back as five lines, the leading empty one
    // included.
    const RoundTrip cases[] = {
        {"empty", Make(L"", 10, {}, {}, {})},
        {"rod", Make(L"/models/rod.vm", 5, {{L"k", L"2.5"}, {L"length", L"0.1"}}, {{L"y", L"u"}, {L"q", L"p"}},
                     {L"%CellName%.m = %Index% / (%NrCells% - 1);", L"", L"  x = 1;"})},
        {"markup", Make(L"/tmp/a&b <c> \u00e4\u00df\u20ac/m\u00f6del.vm", 100000, {{L"a<b", L"1&2"}},
                        {{L"\u00e4", L"o\"'"}}, {L"s = ']]>';", L"x]]>y]]>", L"a ]] > b"})},
        {"empty lines", Make(L"m.vm", 1, {}, {}, {L"", L"a", L"", L"", L"b"})},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = Path("s.xml");
        MyString error;
        ASSERT_TRUE(SaveGriddingSettings(path.c_str(), c.settings, error));
        GriddingSettings read;
        // A fresh value already holds 10 cells, the same as the first case, so a loader that left
        // the count alone would pass there. Starting from -1 shows that it was really set.
        read.cellCount = -1;
        ASSERT_EQ(LoadGriddingSettings(path.c_str(), read, error), GriddingSettingsRead::Read);
        ExpectSame(read, c.settings);
    }
}

TEST_F(GriddingSettingsFile, PythonsParserReadsTheWrittenValues) {
    const std::wstring path = Path("markup.xml");
    MyString error;
    ASSERT_TRUE(SaveGriddingSettings(
        path.c_str(),
        Make(L"/tmp/a&b <c> \u00e4\u00df/m\u00f6del.vm", 7, {{L"a<b", L"1&2"}}, {{L"y", L"u"}},
             {L"s = ']]>';", L"t = 1;"}),
        error));
    const std::string bytes = ReadFileBytes(platform::WideToUtf8(path));
    // rfind with position 0 looks at the start of the text alone, so this checks for a prefix:
    // nothing may stand before the XML declaration.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("a&amp;b &lt;c&gt;"), std::string::npos) << bytes;
    // A second parser reads the file, so an error that writer and reader share cannot cancel
    // itself out. "children" shows the order in which SaveGriddingSettings adds the elements. The
    // relations arrive as one text with "]]>" whole, so the split of the CDATA section is
    // invisible to a reader of the file.
    EXPECT_EQ(Python(path),
              "{\"FileName\": \"/tmp/a&b <c> \\u00e4\\u00df/m\\u00f6del.vm\", \"NrCells\": \"7\", "
              "\"children\": [\"FileName\", \"NrCells\", \"MetaParameters\", \"PortConnections\", "
              "\"ParameterRelations\"], \"connections\": [[\"y\", \"u\"]], \"parameters\": [[\"a<b\", \"1&2\"]], "
              "\"relations\": \"s = ']]>';\\nt = 1;\", \"root\": \"Mesharo\"}\n");
}

TEST_F(GriddingSettingsFile, AnEmptyDialogWritesTheFileNameTheCellsAndEmptyRelations) {
    const std::wstring path = Path("empty.xml");
    MyString error;
    ASSERT_TRUE(SaveGriddingSettings(path.c_str(), Make(L"m.vm", 10, {}, {}, {}), error));
    // The lists of parameters and connections are left out when empty, but ParameterRelations is
    // written in any case, with an empty CDATA section. A reader of these files has to accept both
    // forms.
    EXPECT_EQ(Python(path),
              "{\"FileName\": \"m.vm\", \"NrCells\": \"10\", \"children\": [\"FileName\", \"NrCells\", "
              "\"ParameterRelations\"], \"connections\": [], \"parameters\": [], \"relations\": \"\", "
              "\"root\": \"Mesharo\"}\n");
}

TEST_F(GriddingSettingsFile, ReadsCrLfRelationsTrimmedTextsAndANestedRoot) {
    // The settings element sits one level below the document's element, next to an unrelated one,
    // and a further unknown element follows the parameters; the loader looks children up by name
    // and passes over both.
    const GriddingSettings s = Load(
        "<?xml version=\"1.0\"?>\r\n<Project><Other/><Mesharo>\r\n"
        "<FileName>  /m/rod.vm \r\n</FileName><NrCells> 12 </NrCells>\r\n"
        "<MetaParameters><Parameter><Name> k </Name><Value>\t2 </Value></Parameter>"
        "<Parameter><Value>3</Value></Parameter><Other/></MetaParameters>"
        "<PortConnections><PortConnection><Port1Name> y </Port1Name><Port2Name>u</Port2Name></PortConnection>"
        "<PortConnection><Port1Name>y</Port1Name><Port2Name>u</Port2Name></PortConnection></PortConnections>"
        "<ParameterRelations><![CDATA[  a = 1;\r\nb = 2;\r\rc = 3;\r\n]]></ParameterRelations>"
        "</Mesharo></Project>");
    EXPECT_STREQ(s.modelPath.Text(), L"/m/rod.vm");
    EXPECT_EQ(s.cellCount, 12);
    ASSERT_EQ(s.parameters.size(), 2u);
    EXPECT_STREQ(s.parameters[0].name.Text(), L"k");
    EXPECT_STREQ(s.parameters[0].value.Text(), L"2");
    // A parameter without a Name still makes a row, with an empty name. Dropping it would lose the
    // value and move the rows after it.
    EXPECT_STREQ(s.parameters[1].name.Text(), L"");
    EXPECT_STREQ(s.parameters[1].value.Text(), L"3");
    // Both listed; the dialog adds the second through AddConnectionByNames,
    // which refuses ports already connected.
    ASSERT_EQ(s.connections.size(), 2u);
    EXPECT_STREQ(s.connections[0].first.Text(), L"y");
    // CR LF becomes one LF first and each CR left over becomes another, so the two CRs after "b =
    // 2;" give one empty line. The line end after "c = 3;" adds no fifth line. The blanks before
    // "a = 1;" survive, unlike those around the plain element texts above.
    EXPECT_EQ(Lines(s), (std::vector<std::wstring>{L"  a = 1;", L"b = 2;", L"", L"c = 3;"}));
}

// A count that does not read, or one the dialog would refuse, is named; a
// missing one is not.
TEST_F(GriddingSettingsFile, MissingUnreadableOrOutOfRangeCellsGiveTen) {
    // The rows take different ways to the same default. "many" and the empty element give no
    // number; 0, -5 and 100001 read as numbers but fail the range check. The message for
    // 99999999999 repeats the digits of the file because it is made from the element's text and
    // not from a converted number.
    const std::pair<const char*, std::vector<std::wstring>> cases[] = {
        {"", {}},
        {"<NrCells>many</NrCells>", {L"Cannot read \"many\" as the value of Mesharo/NrCells"}},
        {"<NrCells/>", {L"Cannot read \"\" as the value of Mesharo/NrCells"}},
        {"<NrCells>0</NrCells>", {L"Cannot read \"0\" as the value of Mesharo/NrCells"}},
        {"<NrCells>-5</NrCells>", {L"Cannot read \"-5\" as the value of Mesharo/NrCells"}},
        {"<NrCells>100001</NrCells>", {L"Cannot read \"100001\" as the value of Mesharo/NrCells"}},
        {"<NrCells>99999999999</NrCells>", {L"Cannot read \"99999999999\" as the value of Mesharo/NrCells"}},
    };
    for (const auto& [cells, named] : cases) {
        SCOPED_TRACE(cells);
        // The list starts with an entry of its own to show that the loader replaces its content
        // and does not append. With no count in the file it must come back empty.
        std::vector<std::wstring> problems{L"before"};
        const GriddingSettings s = Load(std::string("<Mesharo>") + cells + "</Mesharo>", GriddingSettingsRead::Read, &problems);
        EXPECT_EQ(problems, named);
        EXPECT_EQ(s.cellCount, kSettingsDefaultCells);
        EXPECT_STREQ(s.modelPath.Text(), L"");
        EXPECT_TRUE(s.parameters.empty());
        EXPECT_TRUE(s.connections.empty());
        EXPECT_TRUE(s.relationLines.empty());
    }
}

TEST_F(GriddingSettingsFile, MalformedFilesAndAMissingRootAreRefusedWithTheirTexts) {
    struct Case {
        const char* text;
        GriddingSettingsRead result;
        const wchar_t* messageStart;
    };
    // An empty file has no fixed message, so its expected start is empty, which matches any text;
    // the separate check for a non-empty error covers that row. In the third row the settings
    // element is two levels below the document's element, deeper than the loader looks.
    const Case cases[] = {
        {"<Mesharo><FileName>a</Mesharo>", GriddingSettingsRead::NotXml, L"XML Parse Error ("},
        {"", GriddingSettingsRead::NotXml, L""},
        {"<Project><Inner><Mesharo/></Inner></Project>", GriddingSettingsRead::NoSettings, L"Incorrect data format"},
        {"<Settings/>", GriddingSettingsRead::NoSettings, L"Incorrect data format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::wstring path = Path("bad.xml");
        WriteText(path, c.text);
        // Values that differ from the defaults show that a refused file changes nothing: the
        // loader fills a local value and moves it into the caller's at the very end.
        GriddingSettings s = Make(L"kept", 3, {}, {}, {L"kept"});
        MyString error;
        EXPECT_EQ(LoadGriddingSettings(path.c_str(), s, error), c.result);
        EXPECT_EQ(std::wstring(error.Text()).rfind(c.messageStart, 0), 0u) << platform::WideToUtf8(error.Text());
        EXPECT_FALSE(std::wstring(error.Text()).empty());
        EXPECT_STREQ(s.modelPath.Text(), L"kept");
        EXPECT_EQ(s.cellCount, 3);
    }
    GriddingSettings s;
    MyString error;
    // A missing file gives the same result as malformed XML, so a caller tells the two apart by
    // the error text alone.
    EXPECT_EQ(LoadGriddingSettings(Path("missing.xml").c_str(), s, error), GriddingSettingsRead::NotXml);
    EXPECT_FALSE(std::wstring(error.Text()).empty());
}

TEST_F(GriddingSettingsFile, AFolderThatCannotBeWrittenLeavesTheOldFileAndNamesIt) {
    // A folder without write rights; where the tests run as root, which
    // writes anyway, a "folder" that is a file stands for it.
    const std::string folder = dir.file("locked");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::wstring old = W(folder + "/s.xml");
    MyString error;
    ASSERT_TRUE(SaveGriddingSettings(old.c_str(), Make(L"old.vm", 4, {}, {}, {}), error));
    // Saving goes through a temporary name, and creating or renaming a file needs write rights on
    // the folder. Taking them from the folder is therefore enough to make the save fail, whatever
    // the rights of the old file are. That file has to be saved first, while the folder is still
    // open for writing.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    // For root the path goes through "plain" as if it were a folder. The next line creates it as
    // an ordinary file, so opening anything below it fails for root too.
    const std::vector<std::wstring> paths = {geteuid() == 0 ? W(dir.file("plain")) + L"/s.xml" : old};
    dir.write("plain", "x");
    for (const std::wstring& path : paths) {
        MyString message;
        EXPECT_FALSE(SaveGriddingSettings(path.c_str(), Make(L"new.vm", 10, {}, {}, {}), message));
        // The message has to contain the full path, since it is the one thing that tells the user
        // which file was not written.
        EXPECT_NE(std::wstring(message.Text()).find(path), std::wstring::npos) << platform::WideToUtf8(message.Text());
    }
    // The rights are given back before anything else can end the test, because files in a folder
    // without write rights cannot be deleted. The checks in the loop are EXPECTs for this reason:
    // an ASSERT failing there would skip this line.
    chmod(folder.c_str(), 0700);
    GriddingSettings read;
    ASSERT_EQ(LoadGriddingSettings(old.c_str(), read, error), GriddingSettingsRead::Read);
    EXPECT_STREQ(read.modelPath.Text(), L"old.vm");
}

}  // namespace
