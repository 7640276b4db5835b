// The process-script runner over a table of execute descriptions (copied
// into a temporary folder, which is then their folder): result, the output
// lines of the children among the messages, the errors, and what the run
// left behind. Commands are real programs (printf, printenv, pwd, ls, true,
// false, touch).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "tools/Hollin.h"

namespace {

using Texts = std::vector<std::wstring>;

std::string CopyFixture(const testing_support::TempDir& dir, const std::string& name) {
    return dir.write(name, testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, name)));
}

// A diagnostic text (entries and commands so far) rather than a line a
// child wrote.
bool IsDiagnostic(const std::wstring& message) {
    return message.rfind(L"(override = ", 0) == 0 || message.rfind(L"\n\n ", 0) == 0;
}

Texts ChildLines(const Texts& messages) {
    Texts lines;
    for (const std::wstring& m : messages)
        if (!IsDiagnostic(m)) lines.push_back(m);
    return lines;
}

// Replaces {DIR}, {FILE} and {PATH} in an expected text.
std::wstring Expand(std::wstring text, const std::string& dir, const std::string& file) {
    const std::pair<std::wstring, std::string> names[] = {
        {L"{DIR}", dir}, {L"{FILE}", file}, {L"{PATH}", std::getenv("PATH") ? std::getenv("PATH") : ""}};
    for (const auto& [name, value] : names)
        for (size_t at; (at = text.find(name)) != std::wstring::npos;)
            text.replace(at, name.size(), platform::Utf8ToWide(value));
    return text;
}

TEST(Hollin, TableOfDescriptions) {
    struct Case {
        const char* file;
        bool result;
        Texts childLines;
        Texts errors;
        Texts errorLog;
        bool ranTouch;  // whether ran.txt was made
    } cases[] = {
        {"success.xml", true, {}, {}, {}, true},
        {"environment.xml",
         true,
         {L"first value", L"created", L"overridden"},
         {},
         {L"ReadFromXml : file ({FILE}) cannot read \"maybe\" as the value of override of the environment variable "
          L"HOLLIN_GAMMA; the entry overrides"},
         false},
        {"path_append.xml", true, {L"{PATH}:/hollin/first:/hollin/second"}, {}, {}, false},
        {"folders.xml", true, {L"{DIR}", L"{DIR}/sub", L"{DIR}/sub", L"/"}, {}, {}, false},
        {"names_in_any_case.xml", true, {L"found"}, {}, {}, false},
        {"literal_arguments.xml",
         true,
         {L"[two words]", L"[a;b]", L"[$(id)]", L"[x|y]", L"[50%s]", L"['single']", L"<say \"hi\">", L"<&>"},
         {},
         {},
         false},
        {"stops.xml", false, {L"before"}, {L"Error executing command: false"}, {}, false},
        {"not_started.xml", false, {}, {L"Error executing command: no-such-program-of-hollin --flag"}, {}, false},
        {"missing_value.xml",
         false,
         {},
         {L"Error reading file from xml {FILE}"},
         {L"ReadFromXml : file ({FILE}) no <value> node in environment."},
         false},
        {"missing_variable.xml",
         false,
         {},
         {L"Error reading file from xml {FILE}"},
         {L"ReadFromXml : file ({FILE}) no <variable> node in environment."},
         false},
        {"wrong_root.xml", false, {}, {L"Error reading file from xml {FILE}"}, {L"ReadFromXml : file ({FILE}) is not ok."},
         false},
        {"not_xml.xml", false, {}, {L"Error reading file from xml {FILE}"}, {L"ReadFromXml : file ({FILE}) is not ok."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir.file("sub"));
        const std::string folder = std::filesystem::canonical(dir.path()).string();
        const std::string file = CopyFixture(dir, c.file);
        Hollin runner;
        Texts errorLog;
        runner.SetErrorLog([&](const std::wstring& text) { errorLog.push_back(text); });
        Texts messages, errors;
        EXPECT_EQ(runner.ExecuteFile(platform::Utf8ToWide(file), messages, errors), c.result);
        Texts expected;
        for (const std::wstring& line : c.childLines)
            expected.push_back(Expand(line, folder, file));
        EXPECT_EQ(ChildLines(messages), expected);
        expected.clear();
        for (const std::wstring& line : c.errors)
            expected.push_back(Expand(line, folder, file));
        EXPECT_EQ(errors, expected);
        expected.clear();
        for (const std::wstring& line : c.errorLog)
            expected.push_back(Expand(line, folder, file));
        EXPECT_EQ(errorLog, expected);
        EXPECT_EQ(std::filesystem::exists(dir.file("ran.txt")), c.ranTouch);
    }
}

// An entry whose name no variable can have is left out with a word in the
// error log: "A=B" would set A to "B=value", an empty name an entry "=value".
TEST(Hollin, EntriesNamingNoVariableAreLeftOut) {
    testing_support::TempDir dir;
    const std::string file = dir.write("names.xml", R"(<hollin><execute><environments>
  <environment><variable>HOLLIN_SAFE=HOLLIN_DELTA</variable><value>taken</value></environment>
  <environment><variable></variable><value>empty</value></environment>
  <environment><variable>HOLLIN_DELTA</variable><value>kept</value></environment>
</environments><commands><command>env</command></commands></execute></hollin>)");
    Hollin runner;
    Texts errorLog;
    runner.SetErrorLog([&](const std::wstring& text) { errorLog.push_back(text); });
    Texts messages, errors;
    ASSERT_TRUE(runner.ExecuteFile(platform::Utf8ToWide(file), messages, errors));
    EXPECT_TRUE(errors.empty());
    Texts set;
    for (const std::wstring& line : ChildLines(messages))
        if (line.rfind(L"HOLLIN_", 0) == 0 || line.rfind(L"=", 0) == 0) set.push_back(line);
    EXPECT_EQ(set, Texts{L"HOLLIN_DELTA=kept"});
    const std::wstring name = platform::Utf8ToWide(file);
    EXPECT_EQ(errorLog,
              (Texts{L"ReadFromXml : file (" + name +
                         L") cannot set the environment variable named \"HOLLIN_SAFE=HOLLIN_DELTA\" (a name "
                         L"is not empty and holds no \"=\"); the entry is left out.",
                     L"ReadFromXml : file (" + name +
                         L") cannot set the environment variable named \"\" (a name is not empty and holds "
                         L"no \"=\"); the entry is left out."}));
}

TEST(Hollin, DiagnosticTextsNameTheEntriesAndTheCommandsSoFar) {
    testing_support::TempDir dir;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    Hollin runner;
    Texts messages, errors;
    ASSERT_TRUE(runner.ExecuteFile(platform::Utf8ToWide(CopyFixture(dir, "path_append.xml")), messages, errors));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], platform::Utf8ToWide("(override = false : PATH = /hollin/second\n\n PATH  = " + path +
                                                ":/hollin/first:/hollin/second\n\n printenv PATH \n\n"));

    messages.clear();
    EXPECT_FALSE(runner.ExecuteFile(platform::Utf8ToWide(CopyFixture(dir, "stops.xml")), messages, errors));
    EXPECT_EQ(messages, (Texts{L"\n\n echo before \n\n", L"before", L"\n\n echo before \n\n\n\n false \n\n"}));
}

// Each diagnostic text repeats a bounded tail of the earlier commands, so
// the messages of many long commands grow with their number, not its square.
TEST(Hollin, DiagnosticTextsOfManyLongCommandsStayBounded) {
    Hollin runner;
    ExecuteRecord record;
    const std::wstring argument(1000, L'x');
    for (int i = 0; i < 40; ++i)
        record.commands.push_back(L"true " + std::to_wstring(i) + L" " + argument);
    Texts messages, errors;
    ASSERT_TRUE(runner.RunRecord(record, messages, errors));
    ASSERT_EQ(messages.size(), 40u);
    for (size_t i = 0; i < messages.size(); ++i) {
        const std::wstring own = L"\n\n " + record.commands[i] + L" \n\n";
        ASSERT_GE(messages[i].size(), own.size());
        EXPECT_EQ(messages[i].substr(messages[i].size() - own.size()), own) << i;
        EXPECT_LE(messages[i].size(), Hollin::kDiagnosticCommands + 2 * own.size() + 16) << i;
    }
    EXPECT_EQ(messages[1], L"\n\n " + record.commands[0] + L" \n\n\n\n " + record.commands[1] + L" \n\n");
    EXPECT_EQ(messages[39].rfind(L"\n\n ... \n\n", 0), 0u);
}

TEST(Hollin, TheBlockLastsForTheRunnerAndNeverChangesTheProcess) {
    testing_support::TempDir dir;
    Hollin runner;
    Texts messages, errors;
    ASSERT_TRUE(runner.ExecuteFile(platform::Utf8ToWide(CopyFixture(dir, "environment.xml")), messages, errors));
    EXPECT_EQ(std::getenv("HOLLIN_ALPHA"), nullptr);
    EXPECT_EQ(runner.ChildEnvironment().Get("HOLLIN_ALPHA"), "first value");

    // A later record of the same runner still sees the entries.
    ExecuteRecord record;
    record.commands = {L"printenv HOLLIN_BETA"};
    messages.clear();
    ASSERT_TRUE(runner.RunRecord(record, messages, errors));
    EXPECT_EQ(ChildLines(messages), Texts{L"created"});

    // The process's own folder stays where it was.
    const auto before = std::filesystem::current_path();
    ASSERT_TRUE(runner.ExecuteFile(platform::Utf8ToWide(CopyFixture(dir, "folders.xml")), messages, errors));
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(runner.CurrentFolder(), "/");
}

TEST(Hollin, ACommandThatOutlivesItsTimeIsEndedAndFails) {
    Hollin runner;
    runner.SetCommandTimeout(200);
    ExecuteRecord record;
    record.commands = {L"sleep 60", L"echo never"};
    Texts messages, errors;
    EXPECT_FALSE(runner.RunRecord(record, messages, errors));
    EXPECT_EQ(errors, Texts{L"Error executing command: sleep 60"});
    EXPECT_TRUE(ChildLines(messages).empty());
}

// A stream is kept up to the platform's limit; one byte past it is named in
// the error log, and the command still counts as run.
TEST(Hollin, OutputCutAtTheLimitIsNamedInTheErrorLog) {
    const size_t limit = platform::ProcessOptions().outputLimit;
    const std::wstring cut = L"head -c " + std::to_wstring(limit + 1) + L" /dev/zero";
    Hollin runner;
    Texts errorLog;
    runner.SetErrorLog([&](const std::wstring& text) { errorLog.push_back(text); });
    ExecuteRecord record;
    record.commands = {cut, L"echo after"};
    Texts messages, errors;
    EXPECT_TRUE(runner.RunRecord(record, messages, errors));
    EXPECT_TRUE(errors.empty());
    const std::wstring bytes = std::to_wstring(limit);
    EXPECT_EQ(errorLog, Texts{L"RunRecord : command (" + cut + L") wrote more than " + bytes +
                              L" bytes to standard output; only the first " + bytes + L" were kept."});
    const Texts lines = ChildLines(messages);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), limit);
    EXPECT_EQ(lines[1], L"after");
}

TEST(Hollin, ReadsRecordsInFileOrder) {
    testing_support::TempDir dir;
    const std::string file = CopyFixture(dir, "folders.xml");
    Hollin runner;
    std::vector<ExecuteRecord> records(3);
    ASSERT_TRUE(runner.ReadFromXml(platform::Utf8ToWide(file), records));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].workingFolder, platform::Utf8ToWide(dir.path() + "/"));
    EXPECT_EQ(records[1].workingFolder, L"sub");
    EXPECT_EQ(records[3].workingFolder, L"/");
    EXPECT_EQ(records[3].commands, Texts{L"pwd"});
    EXPECT_TRUE(records[3].environment.empty());
}

}  // namespace
