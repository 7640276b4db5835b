// The loader as a child process: the first stage replaces itself by the
// second, which runs the stand-in engine from its own folder with the
// relaunch's arguments; and the start-up report, the host mark and the
// scripting configuration.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "loader/LoaderStart.h"
#include "loader/Relaunch.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "Installation.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using loader_test::Installation;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

std::vector<std::wstring> Wide(const std::vector<std::string>& texts) {
    std::vector<std::wstring> wide;
    for (const std::string& text : texts)
        wide.push_back(platform::Utf8ToWide(text));
    return wide;
}

std::string LogPath() { return loader::ErrorLogPath(); }

TEST(LoaderStart, FirstStageRelaunchesWithEachArgumentIntact) {
    const std::string longArgument(2000, 'x');
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"/models/plant.vmx"},
        {"my model.vmx", "-xyz"},
        {"say \"hi\"", "back\\slash\\", "trailing\\\\\"q"},
        {"Gr\xc3\xb6\xc3\x9f" "e \xe2\x9c\x93", "\xe6\xa8\xa1\xe5\x9e\x8b"},
        {longArgument, ""},
    };
    for (const std::vector<std::string>& arguments : cases) {
        Installation install;
        const platform::ProcessResult result = install.Run(arguments);
        ASSERT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited) << result.startError;
        const auto starts = install.Starts();
        ASSERT_EQ(starts.size(), 1u) << result.errorOutput;
        EXPECT_EQ(starts[0][1], "host") << "the second stage holds the host mark while the engine runs";
        EXPECT_EQ(starts[0][2], "5");
        std::vector<std::string> expected = {"-nosound", "-noherald", "-=veltra.im"};
        expected.insert(expected.end(), arguments.begin(), arguments.end());
        expected.push_back("-err");
        expected.push_back(LogPath());
        EXPECT_EQ(platform::SplitCommandLine(platform::Utf8ToWide(starts[0][3])), Wide(expected));
    }
}

// Names are bytes on this system: an installation folder, a model file and a
// configuration folder named in another code page (Latin-1 here) are found
// and reach the engine byte for byte, where the loader missed the image it
// stood beside ("Cannot find") and handed the engine U+FFFD for each letter.
TEST(LoaderStart, NamesThatAreNoUtf8ReachTheEngineByteForByte) {
    const std::string folder = "Programme f\xfcr Modelle";  // "f\u00fcr" in Latin-1
    const std::vector<std::string> arguments = {"mod\xe8le.vmx", "/data/\xc9t\xe9 2/plant.vmx", "-xyz"};
    Installation install(true, true, folder);
    const std::string home = install.dir.file("r\xe9glages");
    const platform::ProcessResult result = install.Run(arguments, "", home);
    ASSERT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited) << result.startError;
    EXPECT_EQ(result.code, 0) << result.errorOutput;
    const auto starts = install.Starts();
    ASSERT_EQ(starts.size(), 1u) << result.errorOutput;
    const std::string log = home + "/Veltra 4.6/Veltra error.log";
    EXPECT_EQ(starts[0][3], "-nosound -noherald -=veltra.im mod\xe8le.vmx \"/data/\xc9t\xe9 2/plant.vmx\" -xyz -err \"" +
                                log + "\"");
    EXPECT_TRUE(fs::is_directory(fs::path(log).parent_path())) << "the log's folder is made where it is named";

    // The agreement beside such a folder is shown: unanswered, it declines
    // and no engine starts.
    Installation agreed(true, true, folder);
    agreed.dir.write(folder + "/DivuLicenseAgreement.rtf", "{\\rtf1 Terms.\\par}");
    const platform::ProcessResult declined = agreed.Run({"-=veltra.im"}, "", agreed.dir.file("home"));
    EXPECT_EQ(declined.outcome, platform::ProcessResult::Outcome::Exited);
    EXPECT_NE(declined.errorOutput.find("Agreement"), std::string::npos) << declined.errorOutput;
    EXPECT_TRUE(agreed.Starts().empty());
}

TEST(LoaderStart, SecondStageWithImageArgumentInAnyCaseStartsTheEngineDirectly) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"-=veltra.im"}, {"-=VeltraBase.IM", "m.vmx"}}) {
        Installation install;
        install.Run(arguments);
        const auto starts = install.Starts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(platform::SplitCommandLine(platform::Utf8ToWide(starts[0][3])), Wide(arguments))
            << "the engine gets the text as typed";
    }
}

TEST(LoaderStart, RunningHostMakesTheSecondStageRelaunchWithHostFlag) {
    HANDLE host = CreateMutexW(nullptr, TRUE, L"OWST2");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(loader::CountHostWindows());
    Installation install;
    install.Run({"-=veltra.im", "m.vmx"});
    // The relaunched stage sees "-a" and starts the engine.
    const auto starts = install.Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(platform::SplitCommandLine(platform::Utf8ToWide(starts[0][3])),
              Wide({"-nosound", "-noherald", "-=veltra.im", "-=veltra.im", "m.vmx", "-err", LogPath(), "-a"}));
    ReleaseMutex(host);
    CloseHandle(host);
    EXPECT_FALSE(loader::CountHostWindows());
}

// "-a" counts as a whole argument only: a path that holds the letters still
// relaunches while a host runs.
TEST(LoaderStart, HostFlagInsideAnArgumentDoesNotCount) {
    HANDLE host = CreateMutexW(nullptr, TRUE, L"OWST2");
    ASSERT_NE(host, nullptr);
    Installation install;
    install.Run({"-=veltra.im", "/data-a/m-a.vmx"});
    const auto starts = install.Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(platform::SplitCommandLine(platform::Utf8ToWide(starts[0][3])),
              Wide({"-nosound", "-noherald", "-=veltra.im", "-=veltra.im", "/data-a/m-a.vmx", "-err", LogPath(), "-a"}));
    ReleaseMutex(host);
    CloseHandle(host);
}

TEST(LoaderStart, MissingImageShowsTheMessageAndStartsNothing) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{}, {"m.vmx"}}) {
        Installation install(false);
        const platform::ProcessResult result = install.Run(arguments);
        EXPECT_TRUE(install.Starts().empty());
        EXPECT_NE(result.errorOutput.find("message box: Error: Error starting program: Cannot find \"veltra.im\""),
                  std::string::npos)
            << result.errorOutput;
    }
}

TEST(LoaderStart, EngineIsLoadedOnlyFromTheLoadersOwnFolder) {
    Installation install(true, false);
    TempDir work;
    fs::copy_file(LOADER_STUB_ENGINE, work.file("zurazo.so"));
    const platform::ProcessResult result = install.Run({"-=veltra.im"}, work.path());
    EXPECT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited);
    EXPECT_TRUE(install.Starts().empty()) << "a library planted in the working folder is not run";
}

// An engine file cut short in its code, or a pipe in its place, is no
// engine: the start fails and says why, where the dynamic loader's mapping of
// the missing pages ended the process and the pipe held it.
TEST(LoaderStart, AnEngineCutShortOrAPipeFailsTheStartNamingWhy) {
    const std::string whole = ReadFileBytes(LOADER_STUB_ENGINE);
    ASSERT_GT(whole.size(), 8192u);
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "cut short");
        Installation install(true, false);
        const std::string engine = install.bin + "/zurazo.so";
        if (pipe) ASSERT_EQ(mkfifo(engine.c_str(), 0600), 0);
        else install.dir.write("bin/zurazo.so", whole.substr(0, 4096));  // inside its code
        const platform::ProcessResult result = install.Run({"-=veltra.im"});
        ASSERT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited) << result.errorOutput;
        EXPECT_EQ(result.code, 1);
        const std::string why = pipe ? ": is no regular file" : ": the file is cut short: ";
        EXPECT_NE(result.errorOutput.find("/zurazo.so" + why), std::string::npos) << result.errorOutput;
        EXPECT_TRUE(install.Starts().empty());
    }
}

// An engine that ends with an exception has failed the start: the loader
// ends with status 1 and says why, where it ended with 0 and said nothing.
TEST(LoaderStart, AnEngineThatThrowsFailsTheStartSayingWhy) {
    const struct {
        const char* thrown;  // "-": an exception that is no std::exception
        const char* said;
    } cases[] = {
        {"the image is damaged", "veltra: the start of the host ended with an error: the image is damaged\n"},
        {"-", "veltra: the start of the host ended with an error\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thrown);
        Installation install;
        ASSERT_EQ(setenv("LOADER_STUB_THROW", c.thrown, 1), 0);
        const platform::ProcessResult result = install.Run({"-=veltra.im", "m.vmx"});
        unsetenv("LOADER_STUB_THROW");
        ASSERT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited) << result.errorOutput;
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.errorOutput.find(c.said), std::string::npos) << result.errorOutput;
        EXPECT_EQ(result.errorOutput.find("no host object engine"), std::string::npos) << "the engine was there";
        EXPECT_EQ(install.Starts().size(), 1u) << "the engine ran";
    }
}

TEST(LoaderStart, StartProgramErrorsHaveTheirTexts) {
    const struct {
        int error;
        int code;
        const wchar_t* text;
    } cases[] = {
        {ENOENT, 2, L"Error starting program:\nThe specified file was not found."},
        {ENOTDIR, 3, L"Error starting program:\nThe specified path was not found."},
        {EACCES, 5, L"Error starting program:\nThe operating system denied access to the specified file."},
        {EPERM, 5, L"Error starting program:\nThe operating system denied access to the specified file."},
        {ENOMEM, 8, L"Error starting program:\nThere was not enough memory to complete the operation."},
        {ENOEXEC, 11, L"Error starting program:\nThe .exe file is invalid (non-Win32\u00ae .exe or error in .exe image)."},
        {E2BIG, -1, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loader::StartProgramErrorCode(c.error), c.code);
        const wchar_t* text = loader::StartProgramErrorText(c.code);
        if (c.text) EXPECT_STREQ(text, c.text);
        else EXPECT_EQ(text, nullptr);
    }
    EXPECT_STREQ(loader::StartProgramErrorText(29), L"Error starting program:\nThe DDE transaction failed. ");
    EXPECT_EQ(loader::StartProgramErrorText(1), nullptr);
}

TEST(LoaderStart, ReplaceProcessReportsWhyItFailed) {
    platform::ProcessOptions options;
    options.arguments = {"/nonexistent/program"};
    std::string error;
    EXPECT_FALSE(platform::ReplaceProcess(options, &error));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_NE(error.find("/nonexistent/program"), std::string::npos);
    TempDir dir;
    options.arguments = {dir.write("data.txt", "not a program")};
    fs::permissions(options.arguments[0], fs::perms::owner_all);
    EXPECT_FALSE(platform::ReplaceProcess(options, &error));
    EXPECT_EQ(loader::StartProgramErrorCode(errno), 11) << error;
}

// The start-up report: the value the previous start left, the log line and
// the value 1 written back.
class StartupReport : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ignored;
        fs::remove(LogPath(), ignored);
        RegDeleteKeyW(HKEY_CURRENT_USER, loader::kStartupKeyPath);
    }
    static void CreateKey() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, loader::kStartupKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void SetValue(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_TRUE(loader::OpenStartupKey(&key));
        RegSetValueExW(key, loader::kStartupInfoValue, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    static DWORD Value(DWORD* type) {
        HKEY key = nullptr;
        DWORD value = 0, size = sizeof value;
        *type = 0;
        if (!loader::OpenStartupKey(&key)) return 0;
        RegQueryValueExW(key, loader::kStartupInfoValue, nullptr, type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        return value;
    }
};

TEST_F(StartupReport, StageCodesGiveTheirLogLines) {
    const struct {
        DWORD code;
        const char* text;  // null: no line
    } cases[] = {
        {0, nullptr},
        {1, "(Internal error 1) - Error Loading DLL's."},
        {8, "(Internal error 8) - Error loading Type Hierarchy"},
        {18, "(Internal error 18) - Error opening Library Browser"},
        {15, "For unknown reasons."},
        {25, "For unknown reasons."},
    };
    for (const auto& c : cases) {
        SetUp();
        CreateKey();
        SetValue(REG_DWORD, &c.code, sizeof c.code);
        EXPECT_EQ(loader::ReportPreviousStartFailure(), 1);
        const std::string log = ReadFileBytes(LogPath());
        if (!c.text) {
            EXPECT_TRUE(log.empty()) << log;
        } else {
            // "yyyy-mm-dd hh:mm:ss : A previous attempt ..., <text>" and CR LF.
            ASSERT_EQ(log.size(), 21 + std::string(" A previous attempt to start Veltra failed, ").size() +
                                      std::string(c.text).size() + 2)
                << log;
            EXPECT_EQ(log.substr(4, 1) + log.substr(7, 1) + log.substr(10, 1) + log.substr(13, 1) + log.substr(16, 1),
                      "-- ::");
            EXPECT_EQ(log.substr(19), std::string(" : A previous attempt to start Veltra failed, ") + c.text + "\r\n");
        }
        DWORD type = 0;
        EXPECT_EQ(Value(&type), 1u);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    }
}

TEST_F(StartupReport, StringValueIsNoReportAndIsOverwritten) {
    CreateKey();
    const wchar_t text[] = L"8";
    SetValue(REG_SZ, text, sizeof text);
    loader::ReportPreviousStartFailure();
    EXPECT_TRUE(ReadFileBytes(LogPath()).empty());
    DWORD type = 0;
    EXPECT_EQ(Value(&type), 1u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
}

TEST_F(StartupReport, MissingKeyIsNeitherReportedNorCreated) {
    loader::ReportPreviousStartFailure();
    HKEY key = nullptr;
    EXPECT_FALSE(loader::OpenStartupKey(&key));
    EXPECT_TRUE(ReadFileBytes(LogPath()).empty());
}

TEST_F(StartupReport, FailedEngineStartIsReportedByTheNextStart) {
    CreateKey();
    Installation install(true, false);
    install.Run({"-=veltra.im"});
    DWORD type = 0;
    EXPECT_EQ(Value(&type), 1u) << "set before the engine is loaded";
    Installation second;
    second.Run({"-=veltra.im"});
    EXPECT_NE(ReadFileBytes(LogPath()).find("failed, (Internal error 1) - Error Loading DLL's.\r\n"),
              std::string::npos);
    EXPECT_EQ(second.Starts().size(), 1u);
}

// A log line that cannot be written is neither left half in the log nor lost
// unsaid: the log keeps its earlier lines as they were and the platform log
// names the file's trouble and carries the message.
TEST_F(StartupReport, ALineTheLogCannotTakeIsSaidElsewhereAndLeavesTheLogWhole) {
    const std::string earlier = "2026-01-02 03:04:05 : A previous attempt to start Veltra failed, earlier\r\n";
    const struct {
        const char* what;
        bool folder;  // the log's name is taken by a folder
        rlim_t limit;  // bytes a file may grow to; 0 for no limit
    } cases[] = {
        {"a disk that fills halfway through the line", false, earlier.size() + 30},
        {"a disk that is full", false, earlier.size()},
        {"a folder in the log's place", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CreateKey();
        const DWORD code = 8;
        SetValue(REG_DWORD, &code, sizeof code);
        fs::create_directories(fs::path(LogPath()).parent_path());
        if (c.folder) {
            fs::create_directories(LogPath());
        } else {
            std::FILE* file = std::fopen(LogPath().c_str(), "wb");
            ASSERT_TRUE(file);
            std::fwrite(earlier.data(), 1, earlier.size(), file);
            std::fclose(file);
        }
        // The lines about the error log (the registry's own file meets the
        // same full disk and says so too).
        std::vector<std::wstring> said;
        platform::LogSink previous = platform::SetLogSink([&](platform::LogLevel, std::wstring_view text) {
            if (text.find(L"error log") != std::wstring_view::npos) said.emplace_back(text);
        });
        {
            std::optional<testing_support::FileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            EXPECT_EQ(loader::ReportPreviousStartFailure(), 1);
        }
        platform::SetLogSink(previous);
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(LogPath()));
            fs::remove(LogPath());
        } else {
            EXPECT_EQ(ReadFileBytes(LogPath()), earlier);
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(platform::Utf8ToWide(LogPath())), std::wstring::npos) << said[0];
        EXPECT_NE(said[0].find(L"A previous attempt to start Veltra failed, (Internal error 8) - Error loading Type Hierarchy"),
                  std::wstring::npos)
            << said[0];
        // The value is written back all the same (where the registry's own
        // file has room).
        DWORD type = 0;
        if (!c.limit) EXPECT_EQ(Value(&type), 1u);
    }
    // With room again the next report appends its line after the earlier ones.
    SetUp();
    CreateKey();
    const DWORD code = 8;
    SetValue(REG_DWORD, &code, sizeof code);
    fs::create_directories(fs::path(LogPath()).parent_path());
    std::FILE* file = std::fopen(LogPath().c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(earlier.data(), 1, earlier.size(), file);
    std::fclose(file);
    loader::ReportPreviousStartFailure();
    const std::string log = ReadFileBytes(LogPath());
    EXPECT_EQ(log.substr(0, earlier.size()), earlier);
    EXPECT_NE(log.find("failed, (Internal error 8) - Error loading Type Hierarchy\r\n", earlier.size()), std::string::npos);
}

TEST(LoaderStart, DeclinedAgreementStartsNoEngine) {
    // With no person to answer, the agreement dialog is closed unanswered,
    // which declines it: the engine does not start and the entry stays 1.
    // The settings outlive a test: none is there to start with.
    RegDeleteKeyW(HKEY_CURRENT_USER, loader::kStartupKeyPath);
    Installation install;
    install.dir.write("DivuLicenseAgreement.rtf", "{\\rtf1 Terms.\\par}");
    const platform::ProcessResult result = install.Run({"-=veltra.im"});
    EXPECT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited);
    EXPECT_TRUE(install.Starts().empty());
    HKEY key = nullptr;
    ASSERT_TRUE(loader::OpenStartupKey(&key));
    DWORD value = 0, size = sizeof value, type = 0;
    RegQueryValueExW(key, L"ShowLicenseAgreement", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    EXPECT_EQ(value, 1u);
    RegDeleteKeyW(HKEY_CURRENT_USER, loader::kStartupKeyPath);
    // Once the entry is 0 the agreement is not shown and the engine starts.
    HKEY created = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, loader::kStartupKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                    nullptr);
    const DWORD zero = 0;
    RegSetValueExW(created, L"ShowLicenseAgreement", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    RegCloseKey(created);
    install.Run({"-=veltra.im"});
    EXPECT_EQ(install.Starts().size(), 1u);
    RegDeleteKeyW(HKEY_CURRENT_USER, loader::kStartupKeyPath);
}

TEST(LoaderStart, ArgumentTextGivesTheArgumentsBack) {
    const std::vector<std::string> arguments = {"/opt/veltra/bin/veltra", "a b", "", "q\"uote", "x\\\\",
                                                "\xe9t\xe9 \"x\""};
    EXPECT_EQ(loader::ArgumentText(arguments), "\"a b\" \"\" q\\\"uote x\\\\ \"\xe9t\xe9 \\\"x\\\"\"");
    EXPECT_EQ(platform::SplitCommandLine(platform::Utf8ToWide(loader::ArgumentText(arguments))),
              Wide(std::vector<std::string>(arguments.begin() + 1, arguments.end())));
    EXPECT_EQ(loader::ArgumentText({"/opt/veltra/bin/veltra"}), "");
}

// "--help" prints the usage, which names veltra-host; a start without an
// engine fails with status 1 and says so, naming veltra-host too.
TEST(LoaderStart, HelpAndAFailedStartNameTheScriptingHost) {
    Installation install;
    const platform::ProcessResult help = install.Run({"--help"});
    EXPECT_TRUE(help.Succeeded()) << help.errorOutput;
    EXPECT_TRUE(install.Starts().empty());
    Installation without(true, false);
    const platform::ProcessResult failed = without.Run({"-=veltra.im"});
    ASSERT_EQ(failed.outcome, platform::ProcessResult::Outcome::Exited);
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.errorOutput.find("veltra-host"), std::string::npos) << failed.errorOutput;
    // The engine's own result stays the loader's concern: a start that ran
    // it ends with status 0.
    const platform::ProcessResult ran = install.Run({"-=veltra.im"});
    EXPECT_TRUE(ran.Succeeded()) << ran.errorOutput;
    EXPECT_EQ(install.Starts().size(), 1u);
}

}  // namespace
