// The execute-process console tool, run as a child over a table of command
// lines: exit status and what it writes to its error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

std::string CopyFixture(const testing_support::TempDir& dir, const std::string& name) {
    return dir.write(name, testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, name)));
}

TEST(HollinTool, CommandLines) {
    testing_support::TempDir dir;
    const std::string success = CopyFixture(dir, "success.xml");
    const std::string stops = CopyFixture(dir, "stops.xml");
    const std::string percent = CopyFixture(dir, "percent.xml");
    const std::string wrongRoot = CopyFixture(dir, "wrong_root.xml");
    const std::string missing = dir.file("missing.xml");

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> log;     // texts expected in the log, in this order
        std::vector<std::string> notLog;  // texts that must not appear
    } cases[] = {
        {"help", {"-h"}, 0,
         {"Hollin command line.", "Execute all processes specified in file.", "Version 1.0.1",
          "input file that will be processed.", "Help was given, terminating."},
         {}},
        {"syntax error", {"-x"}, 1, {"Syntax error detected, aborting."}, {}},
        {"no input", {}, 1, {"No inputfile specified"}, {}},
        {"missing input", {"-i", missing}, 1, {"inputfile does not exist :" + missing}, {}},
        {"success shows nothing", {"-i", success}, 0, {}, {"executed with errors", "true"}},
        {"long option", {"--input=" + success}, 0, {}, {"executed with errors"}},
        {"stopped run",
         {"-i", stops},
         1,
         {"inputfile " + stops + " was executed with errors", " echo before ", "before", " false ",
          "Error executing command: false"},
         {"after", "next record"}},
        {"texts shown literally", {"-i", percent}, 1, {"50%s %d done", "Error executing command: false"}, {}},
        {"unreadable description",
         {"-i", wrongRoot},
         1,
         {"ReadFromXml : file (" + wrongRoot + ") is not ok.", "inputfile " + wrongRoot + " was executed with errors",
          "Error reading file from xml " + wrongRoot},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProcessOptions options;
        options.arguments = {HOLLIN_PROGRAM};
        options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
        const platform::ProcessResult r = platform::RunProcess(options, 60000);
        ASSERT_EQ(r.outcome, platform::ProcessResult::Outcome::Exited) << r.startError;
        EXPECT_EQ(r.code, c.status) << r.output << r.errorOutput;
        const std::string log = r.output + r.errorOutput;
        size_t at = 0;
        for (const std::string& text : c.log) {
            size_t found = log.find(text, at);
            EXPECT_NE(found, std::string::npos) << text << "\n--- log:\n" << log;
            if (found != std::string::npos) at = found + text.size();
        }
        for (const std::string& text : c.notLog)
            EXPECT_EQ(log.find(text), std::string::npos) << text << "\n--- log:\n" << log;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("ran.txt")));
}

}  // namespace
