// The library's application object: the library's profile but not the
// program's application, started at first use in a program that sets its
// own VELTRA_HOME, stopped as the process ends; the language it selects for
// each registry case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/SimulatorApp.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "platform/app.h"
#include "platform/process.h"
#include "testing/TempDir.h"

namespace {

TEST(SimulatorApp, IsTheLibrarysProfileButNotTheProgramsApplication) {
    EXPECT_EQ(&SimulatorProfile(), static_cast<platform::AppProfile*>(&SimulatorApp()));
    EXPECT_NE(AfxGetApp(), static_cast<CWinApp*>(&SimulatorApp()));
    EXPECT_EQ(SimulatorProfile().ProfileKeyPath(), L"Software\\Veltra\\version 4.6");
    EXPECT_TRUE(StartSimulatorApp());
    EXPECT_TRUE(SimulatorAppStarted());
    EXPECT_FALSE(SimulatorAppStopped());
    EXPECT_EQ(SimulatorProfile().ProfileKeyPath(), L"Software\\Veltra\\version 4.6");
}

struct ChildRun {
    std::vector<std::string> lines;
    std::string errors;
    bool succeeded = false;
};

// The child program with its own home and the language values given ("-":
// none stored).
ChildRun RunChild(const std::string& code, const std::string& name) {
    testing_support::TempDir home;
    platform::ProcessOptions options;
    options.arguments = {APP_START_CHILD, home.path(), std::string(APP_TEST_DATA_DIR) + "/Languages.lan", code, name};
    const platform::ProcessResult result = platform::RunProcess(options, 120000);
    ChildRun run;
    run.succeeded = result.Succeeded();
    run.errors = result.errorOutput;
    size_t start = 0;
    while (start < result.output.size()) {
        size_t end = result.output.find('\n', start);
        if (end == std::string::npos) end = result.output.size();
        run.lines.push_back(result.output.substr(start, end - start));
        start = end + 1;
    }
    return run;
}

TEST(SimulatorApp, AProgramOfItsOwnStartsItAtFirstUseWithItsLanguageAndStopsItAtExit) {
    const struct {
        const char* code;
        const char* name;
        const char* selected;
    } cases[] = {
        {"-", "-", "EN/English"},
        {"DE", "-", "DE/German-Deutsch"},
        // No language has the name "German": the selection stays Dutch.
        {"DE", "German", "NL/Dutch-Nederlands"},
        {"UK", "English", "EN/English"},
        {"", "Dutch-Nederlands", "EN/English"},
        {"NL", "Dutch-Nederlands", "NL/Dutch-Nederlands"},
    };
    const std::wstring parentLanguage = SimulatorProfile().GetProfileString(L"tools\\general", L"language", L"(none)");
    for (const auto& c : cases) {
        const ChildRun run = RunChild(c.code, c.name);
        const std::string label = std::string(c.code) + " " + c.name;
        ASSERT_TRUE(run.succeeded) << label << "\n" << run.errors;
        const std::vector<std::string> expected = {
            "before-main idle",
            std::string("selected ") + c.selected,
            std::string("twice ") + c.selected,
            "profile Software\\Veltra\\version 4.6",
            "application host",
            "stopped 1",
        };
        EXPECT_EQ(run.lines, expected) << label;
    }
    EXPECT_EQ(SimulatorProfile().GetProfileString(L"tools\\general", L"language", L"(none)"), parentLanguage)
        << "each child kept to its own home";
}

}  // namespace
