// Reading INI files into sections of lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/IniFile.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

std::string Fixture(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, name);
}

// Stops at the first index GetLine refuses. A null section gives an empty list too, so a section
// that is missing and one without lines look the same here; tests that care compare the pointer or
// call GetLineCount.
std::vector<std::wstring> Lines(const IniFileSection* section) {
    std::vector<std::wstring> lines;
    MyString line;
    for (int i = 0; section && section->GetLine(i, line); ++i) lines.push_back(line.GetString());
    return lines;
}

// The fixture with CR LF line ends, and the same bytes with LF only.
class IniFixture : public ::testing::TestWithParam<bool> {
protected:
    // The fixture is rewritten into the temporary folder on each call. With the parameter true
    // every CR byte is dropped first, so one set of expectations has to hold for both line ends.
    std::string Path() {
        std::string bytes = testing_support::ReadFileBytes(Fixture("units.ini"));
        if (GetParam()) {
            std::string lf;
            for (char c : bytes) {
                if (c != '\r') lf += c;
            }
            bytes = lf;
        }
        return dir.write("units.ini", bytes);
    }
    testing_support::TempDir dir;
};

TEST_P(IniFixture, SectionsCommentsAndLines) {
    IniFile ini(MyString(platform::Utf8ToWide(Path()).c_str()));
    ASSERT_EQ(ini.Read(), 1);

    std::vector<std::wstring> names;
    for (int i = 0; i < ini.GetSectionCount(); ++i) names.push_back(ini.GetSection(i)->GetName());
    // Sections keep file order and a repeated name gets a section of its own, so "Units" stands at
    // index 1 and again at 3. A semicolon in a header belongs to the name.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Constants", L"Units", L"Units  ; main", L"Units", L"Empty"}));

    EXPECT_EQ(Lines(ini.FindSection(L"Constants")),
              (std::vector<std::wstring>{L"pi = 3.14159", L"g=9.81=gravity ; not a comment"}));
    EXPECT_EQ(Lines(ini.FindSection(L"Units")), (std::vector<std::wstring>{L"m = metre"}))
        << "the first of two sections with one name is found";
    EXPECT_EQ(Lines(ini.FindSection(L"Units  ; main")),
              (std::vector<std::wstring>{L"kg=kilogram", L"still Units main"}))
        << "a '[' line without ']' is dropped";
    // The second "Units" can be reached by index only, because a search by name stops at the first
    // one.
    EXPECT_EQ(Lines(ini.GetSection(3)), (std::vector<std::wstring>{L"second=never found", L"\u00b5m = micrometre"}));
    EXPECT_EQ(ini.FindSection(L"Empty")->GetLineCount(), 0);
    EXPECT_EQ(ini.FindSection(L"units"), nullptr) << "names are case-sensitive";

    // The stored line keeps its trailing blanks; GetLine trims them.
    const IniFileSection* constants = ini.FindSection(L"Constants");
    // The expected text has no CR for either parameter value, so Read takes the line end off
    // before the line is stored. AddLine called directly keeps a CR, as a later test shows.
    EXPECT_EQ(std::wstring(constants->lines[0]->GetString()), L"pi = 3.14159 ");
    MyString line(L"unchanged");
    // The section has two lines, so 2 is the first index past the end. A refused index must leave
    // the caller's string as it was.
    EXPECT_EQ(constants->GetLine(2, line), 0);
    EXPECT_EQ(constants->GetLine(-1, line), 0);
    EXPECT_EQ(std::wstring(line.GetString()), L"unchanged");

    MyString key, value;
    ASSERT_EQ(constants->GetLine(1, line), 1);
    // The split is at the first equals sign; the second one stays in the value.
    ASSERT_EQ(SplitAtEquals(line, key, value), 1);
    EXPECT_EQ(std::wstring(key.GetString()), L"g");
    EXPECT_EQ(std::wstring(value.GetString()), L"9.81=gravity ; not a comment");
}

// The parameter says whether CR bytes are stripped: false runs the fixture as it is, true the LF
// copy.
INSTANTIATE_TEST_SUITE_P(LineEnds, IniFixture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Lf") : std::string("CrLf"); });

TEST(IniFile, SplitAtEquals) {
    MyString key(L"k"), value(L"v");
    EXPECT_EQ(SplitAtEquals(MyString(L" a = b = c "), key, value), 1);
    EXPECT_EQ(std::wstring(key.GetString()), L"a");
    EXPECT_EQ(std::wstring(value.GetString()), L"b = c");
    // A line without an equals sign returns 0 and leaves the outputs alone, so key still holds "a"
    // from the call before.
    EXPECT_EQ(SplitAtEquals(MyString(L"no equals sign"), key, value), 0);
    EXPECT_EQ(std::wstring(key.GetString()), L"a");
    // An empty key still counts as a split; callers that need a name must check for it themselves.
    EXPECT_EQ(SplitAtEquals(MyString(L"=x"), key, value), 1);
    EXPECT_EQ(std::wstring(key.GetString()), L"");
}

TEST(IniFile, AddLine) {
    IniFileSection section(L"S");
    // Empty, blank and comment lines are not stored, which leaves one line of the four. Leading
    // blanks are cut when storing, while the trailing CR stays until GetLine trims it.
    section.AddLine(MyString(L""));
    section.AddLine(MyString(L"   "));
    section.AddLine(MyString(L"  ; comment"));
    section.AddLine(MyString(L"  key=value\r"));
    ASSERT_EQ(section.GetLineCount(), 1);
    EXPECT_EQ(std::wstring(section.lines[0]->GetString()), L"key=value\r");
    MyString line;
    EXPECT_EQ(section.GetLine(0, line), 1);
    EXPECT_EQ(std::wstring(line.GetString()), L"key=value");
}

TEST(IniFile, LongLinesLastLineAndMissingFiles) {
    testing_support::TempDir dir;
    std::string longValue(100000, 'x');
    std::string path = dir.write("long.ini", "[S]\nkey=" + longValue + "\n[Last]");
    IniFile ini(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_EQ(ini.Read(), 1);
    std::vector<std::wstring> lines = Lines(ini.FindSection(L"S"));
    ASSERT_EQ(lines.size(), 1u);
    // The 4 is the length of "key=", giving 100004 characters: the line is neither cut nor split
    // at some buffer size.
    EXPECT_EQ(lines[0].size(), longValue.size() + 4);
    EXPECT_NE(ini.FindSection(L"Last"), nullptr) << "a header on the last line without a line break";

    IniFile missing(MyString(platform::Utf8ToWide(dir.file("none.ini")).c_str()));
    EXPECT_EQ(missing.Read(), 0);
    EXPECT_EQ(missing.GetSectionCount(), 0);
    IniFile folder(MyString(platform::Utf8ToWide(dir.path()).c_str()));
    EXPECT_EQ(folder.Read(), 0);
}

// A file is UTF-8 unless it is not valid UTF-8 as a whole: then every line,
// the valid ones too, reads as code page 1252.
TEST(IniFile, AFileThatIsNotUtf8ReadsAsCodePage1252) {
    // The first two rows spell the same text in the two encodings and must give the same line. In
    // the last row the lead byte C3 is followed by the line feed instead of a continuation byte,
    // which makes the file invalid as UTF-8.
    const struct {
        const char* bytes;
        const wchar_t* line;
    } cases[] = {
        {"[S]\nname=Temp\xC3\xA9rature \xE2\x82\xAC\n", L"name=Temp\u00E9rature \u20AC"},
        {"[S]\nname=Temp\xE9rature \x80\n", L"name=Temp\u00E9rature \u20AC"},
        // One byte outside UTF-8 further on makes the whole file code page 1252.
        {"[S]\nname=\xC3\xA9\n[T]\nx=\xB0\n", L"name=\u00C3\u00A9"},
        {"[S]\nname=cut \xC3\n", L"name=cut \u00C3"},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        IniFile ini(MyString(platform::Utf8ToWide(dir.write("cp.ini", c.bytes)).c_str()));
        ASSERT_EQ(ini.Read(), 1) << c.bytes;
        // Only section S is compared. In the third row the invalid byte sits in section T, so S
        // shows that the choice of encoding covers lines read before that byte.
        const std::vector<std::wstring> lines = Lines(ini.FindSection(L"S"));
        ASSERT_EQ(lines.size(), 1u) << c.bytes;
        EXPECT_EQ(lines[0], c.line) << c.bytes;
    }
}

// A file saved as UTF-8 with its signature (EF BB BF) reads as without it:
// its first line is a section header, its letters are UTF-8, and a
// signature elsewhere stays text of its line.
TEST(IniFile, TheUtf8SignatureIsNoPartOfTheFirstLine) {
    testing_support::TempDir dir;
    const std::string path =
        dir.write("signed.ini", "\xEF\xBB\xBF[Domains]\r\nThermal\r\n[S]\r\nname=Temp\xC3\xA9rature\r\n\xEF\xBB\xBFx=1\r\n");
    IniFile ini(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_EQ(ini.Read(), 1);
    // Two sections mean the first header was recognised despite the signature in front of it.
    EXPECT_EQ(ini.GetSectionCount(), 2);
    EXPECT_EQ(Lines(ini.FindSection(L"Domains")), std::vector<std::wstring>{L"Thermal"});
    EXPECT_EQ(Lines(ini.FindSection(L"S")), (std::vector<std::wstring>{L"name=Temp\u00E9rature", L"\uFEFFx=1"}));
}

TEST(IniFile, BareNameIsFoundInTheWorkingFolder) {
    testing_support::TempDir dir;
    dir.write("targets.ini", "[Targets]\r\nname=x\r\n");
    std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    IniFile ini(MyString(L"targets.ini"));
    int read = ini.Read();
    // The working folder belongs to the whole process and is put back before the assertion, since
    // a failing ASSERT_EQ leaves the test at once and later tests would run in the temporary
    // folder.
    std::filesystem::current_path(previous);
    ASSERT_EQ(read, 1);
    EXPECT_EQ(Lines(ini.FindSection(L"Targets")), (std::vector<std::wstring>{L"name=x"}));
}

}  // namespace

// Many sections are found by name, the first of a name winning, also after
// sections were added or taken away since an earlier search.
TEST(IniFileIndex, ManySectionsAndChangesSinceTheLastSearch) {
    testing_support::TempDir dir;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    // This second "s7" lands at index 20000, behind the numbered sections.
    text += "[s7]\nk=second\n";
    IniFile ini(MyString(platform::Utf8ToWide(dir.write("many.ini", text)).c_str()));
    ASSERT_EQ(ini.Read(), 1);
    // Steps of 997 sample 21 names, from s0 to s19940.
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(Lines(ini.FindSection(MyString(platform::Utf8ToWide("s" + std::to_string(i)).c_str()))),
                  (std::vector<std::wstring>{L"k=" + std::to_wstring(i)}));
    EXPECT_EQ(Lines(ini.FindSection(L"s7")), (std::vector<std::wstring>{L"k=7"})) << "the first of a name";
    EXPECT_EQ(ini.FindSection(L"s20000"), nullptr);
    // The section goes straight into the array after searches have run, so an index built by those
    // searches must notice the change.
    ini.sections.Add(new IniFileSection(L"added"));
    EXPECT_EQ(ini.FindSection(L"added"), ini.GetSection(ini.GetSectionCount() - 1));
    // The section is freed before its pointer leaves the array. Later sections then move down by
    // one: s8 goes from index 8 to 7, and the second s7 becomes the first of its name. Positions
    // remembered from before would be wrong for both.
    delete ini.sections[7];
    ini.sections.RemoveAt(7);
    EXPECT_EQ(Lines(ini.FindSection(L"s7")), (std::vector<std::wstring>{L"k=second"}));
    EXPECT_EQ(Lines(ini.FindSection(L"s8")), (std::vector<std::wstring>{L"k=8"}));
}
