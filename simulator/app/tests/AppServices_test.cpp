// The application shell's shared services: the help topics' open requests
// (recorded by the UI driver), the file-dialog filters and the named
// constants.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ConstantsTable.h"
#include "app/FileFilters.h"
#include "app/HelpTopics.h"
#include "platform/text.h"
#include "testing/ProcessLocale.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// The open requests a call makes: (verb, file) pairs.
template <class Call>
std::vector<std::pair<std::wstring, std::wstring>> OpenRequests(Call call) {
    // The driver must be in place before the call and outlive it, because the scope routes the
    // interface requests to it. Other recorded events are ignored, so a test sees only what was
    // asked to be opened.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    call();
    std::vector<std::pair<std::wstring, std::wstring>> requests;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::ShellOpen) requests.emplace_back(event.caption, event.text);
    return requests;
}

// The length is checked first, because the unsigned subtraction would wrap around for a text
// shorter than the ending.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(HelpTopics, TopicsAndKindsGiveTheirRequests) {
    // Slashes, backslashes and blanks in a topic turn into underscores, and the kind picks the
    // help file. An empty topic still gives a request. For kinds 14, 15 and -1 the expected ending
    // starts at the file name, so it leaves the folder before it open.
    const struct {
        const wchar_t* topic;
        int kind;
        const wchar_t* end;
    } cases[] = {
        {L"Simulator/Running/BreakPoints.htm", 1, L"/../Help/veltra.chm::/Simulator_Running_BreakPoints.htm"},
        {L"A B\\C/D.htm", 0, L"/../Help/veltra.chm::/A_B_C_D.htm"},
        {L"Start.htm", 7, L"/../Help/GettingStarted.chm::/Start.htm"},
        {L"Toolboxes/FFT_Analysis/FFTAnalysis.htm", 14, L"/veltra.chm::/Toolboxes_FFT_Analysis_FFTAnalysis.htm"},
        {L"x.htm", 15, L"/veltra.chm::/x.htm"},
        {L"x.htm", -1, L"/veltra.chm::/x.htm"},
        {L"", 1, L"/../Help/veltra.chm::/"},
    };
    for (const auto& c : cases) {
        int result = 0;
        const auto requests = OpenRequests([&] { result = ShowHelpTopic(c.topic, c.kind); });
        EXPECT_EQ(result, 1);
        // Stops the test here if the count is wrong, since the lines below read the first request.
        ASSERT_EQ(requests.size(), 1u) << c.topic;
        EXPECT_EQ(requests[0].first, L"open");
        EXPECT_TRUE(EndsWith(requests[0].second, c.end)) << requests[0].second;
        // Ties the two functions together: what is opened must be exactly the location
        // HelpTopicLocation reports.
        EXPECT_EQ(requests[0].second, HelpTopicLocation(c.topic, c.kind));
        EXPECT_EQ(requests[0].second.front(), L'/') << "the library's own folder first";
    }
}

TEST(HelpTopics, DocumentationFilesAreOpenedAsTheyAre) {
    // The upper-case path shows that the extension's case neither blocks the request nor gets
    // changed on the way.
    for (const wchar_t* path : {L"/docs/model.chm", L"/docs/model.pdf", L"/docs/MODEL.CHM"}) {
        const auto requests = OpenRequests([&] { EXPECT_EQ(OpenDocumentationFile(path), 1); });
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], std::make_pair(std::wstring(L"open"), std::wstring(path)));
    }
}

// A filter's parts between its "|"s, without the closing "||".
std::vector<std::wstring> Parts(const std::wstring& filter) {
    std::vector<std::wstring> parts;
    // With one bar removed, each part is closed by a bar of its own: "A|*.a||" becomes "A|*.a|",
    // which gives "A" and "*.a". Text after the last bar would not be returned.
    std::wstring body = filter.substr(0, filter.size() - 1);  // the last "|" ends the list
    size_t start = 0;
    for (size_t bar = body.find(L'|'); bar != std::wstring::npos; bar = body.find(L'|', start)) {
        parts.push_back(body.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

TEST(FileFilters, EveryFilterIsPairsEndedByTwoBars) {
    const wchar_t* filters[] = {
        GetAllFilesFilter(),   GetImageFileFilter(),   GetPictureFileFilter(),
        GetScriptFileFilter(), GetIniFileFilter(),       GetGeometryFileFilter(),
        GetObjectFileFilter(), GetSceneryFileFilter(), GetCsvFileFilter(),        GetDataFileFilter(),
        GetExperimentFileFilter(), GetModelFileFilter(), GetDllFileFilter(),      GetPackedFileFilter(),
        GetParameterFileFilter()};
    for (const wchar_t* filter : filters) {
        const std::wstring text = filter;
        ASSERT_TRUE(EndsWith(text, L"||")) << text;
        // A third bar would mean that the last pair has an empty pattern.
        EXPECT_FALSE(EndsWith(text, L"|||")) << text;
        const auto parts = Parts(text);
        EXPECT_EQ(parts.size() % 2, 0u) << text;
        // Descriptions sit at even positions and patterns at odd ones, so only the patterns are
        // checked for text.
        for (size_t i = 1; i < parts.size(); i += 2) EXPECT_FALSE(parts[i].empty()) << text;
    }
    EXPECT_STREQ(GetDataFileFilter(),
                 L"Comma Separated Files(*.csv)|*.csv|Veltra Data Files (*.n)|*.n|All Files (*.*)|*.*||");
    // Eighteen parts make nine pairs of description and pattern.
    EXPECT_EQ(Parts(GetExperimentFileFilter()).size(), 18u) << "seven older experiment kinds behind the current one";
}

TEST(FileFilters, AllFormatsListsThePatternsOfTheKindsBehindIt) {
    const auto parts = Parts(GetImageFileFilter());
    ASSERT_EQ(parts[0], L"All Formats");
    std::wstring behind;
    // Starts at 3 to pass over the "All Formats" pair itself, and stops before the last pair, "All
    // Files". With 8 parts it joins the patterns at 3 and 5.
    for (size_t i = 3; i + 2 < parts.size(); i += 2) behind += (behind.empty() ? L"" : L";") + parts[i];
    EXPECT_EQ(parts[1], behind);
    // Patterns are separated by semicolons, so 16 patterns hold 15 of them.
    EXPECT_EQ(std::count(parts[1].begin(), parts[1].end(), L';') + 1, 16);
    EXPECT_EQ(parts[parts.size() - 2], L"All Files (*.*)");
}

TEST(ConstantsTable, LinesGiveTheirConstants) {
    // The rows cover the parser's edges: a missing number gives 0, a lone "e" is consumed as part
    // of the number, only the first braces form the unit, and braces in reverse order stay in the
    // description.
    const struct {
        const wchar_t* line;
        const wchar_t* name;
        double value;
        const wchar_t* unit;
        const wchar_t* description;
    } cases[] = {
        {L"pi = 3.14159265358979", L"pi", 3.14159265358979, L"", L""},
        {L"c=3e8{m/s}speed of light", L"c", 3e8, L"m/s", L"speed of light"},
        {L"x = -1.5e-3 {V}", L"x", -0.0015, L"V", L""},
        {L"x = 2.5 }a{", L"x", 2.5, L"", L"}a{"},
        {L"x = 1 {unit} with {more}", L"x", 1, L"unit", L"with {more}"},
        {L"G = 6.674E-11 gravitational constant", L"G", 6.674e-11, L"", L"gravitational constant"},
        {L"g = 9.81 {m/s2} acceleration of gravity", L"g", 9.81, L"m/s2", L"acceleration of gravity"},
        {L"empty =", L"empty", 0, L"", L""},
        {L"word = e only", L"word", 0, L"", L"only"},
        {L" spaced name  =  {K} kelvin", L"spaced name", 0, L"K", L"kelvin"},
    };
    // The same in a process whose locale has a decimal comma.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        testing_support::ProcessLocale set(locale);
        // A machine without the locale skips that pass and records the fact, so the test does not
        // fail for it.
        if (!set.active()) {
            RecordProperty("skipped", set.missing());
            continue;
        }
        SCOPED_TRACE(locale);
        for (const auto& c : cases) {
            // The test takes ownership of the parsed constant, so each one is freed at the end of
            // its round.
            std::unique_ptr<constStruct> constant(ConstantsTable::ParseLine(MyString(c.line)));
            ASSERT_NE(constant, nullptr) << c.line;
            EXPECT_STREQ(constant->name.GetString(), c.name) << c.line;
            EXPECT_DOUBLE_EQ(constant->value, c.value) << c.line;
            // GetString may give null for an empty text, which is compared as an empty string.
            EXPECT_STREQ(constant->unit.GetString() ? constant->unit.GetString() : L"", c.unit) << c.line;
            EXPECT_STREQ(constant->description.GetString() ? constant->description.GetString() : L"",
                         c.description)
                << c.line;
        }
    }
    // Null marks a line that defines no constant, unlike "empty =", which gives one with the value
    // 0.
    EXPECT_EQ(ConstantsTable::ParseLine(MyString(L"no equals sign")), nullptr);
}

TEST(ConstantsTable, TheFileGivesTheConstantsSectionInOrder) {
    const std::wstring file = platform::Utf8ToWide(std::string(APP_TEST_DATA_DIR) + "/Constants.ini");
    ConstantsTable table(MyString(file.c_str()));
    EXPECT_EQ(table.Load(), 1);
    // The names are compared by index below, so a wrong count ends the test first.
    ASSERT_EQ(table.GetCount(), 6);
    const wchar_t* names[] = {L"pi", L"c", L"g", L"x", L"G", L"pi"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(table.GetConstant(i)->name.GetString(), names[i]);
    EXPECT_DOUBLE_EQ(table.GetConstant(5)->value, 3.14) << "two constants of one name, both by position";
    // Six constants have the positions 0 to 5; the first position past either end gives null.
    EXPECT_EQ(table.GetConstant(6), nullptr);
    EXPECT_EQ(table.GetConstant(-1), nullptr);
    EXPECT_EQ(table.Load(), 1);
    EXPECT_EQ(table.GetCount(), 6) << "loading again replaces the constants";

    // A file that cannot be found makes Load return 0 and leaves the table empty.
    ConstantsTable missing(MyString(L"/nonexistent/Constants.ini"));
    EXPECT_EQ(missing.Load(), 0);
    EXPECT_EQ(missing.GetCount(), 0);
}

}  // namespace
