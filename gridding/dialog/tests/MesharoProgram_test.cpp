// The built program: started headless, with no UI driver, its dialog is
// cancelled at once and it ends with 0, also as a copy in a folder without
// the support library. The dialog under a script, as a program copied into
// a folder with the support library and into one without it: the library is
// looked up in the program's own folder, and without it the model loads
// empty after the message. The built program as a copy without the support
// library on a display, a person choosing a model: the message box shows the
// message, and the program's standard error has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/modules.h"
#include "platform/process.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/DisplayTest.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A folder holding a copy of the program and of the platform library it
// links, with the support library or without it.
std::string CopyProgram(const testing_support::TempDir& dir, const std::string& folder, const char* program,
                        bool withSupport) {
    const fs::path to = dir.file(folder);
    fs::create_directories(to);
    const fs::path bin = fs::path(SUPPORT_LIBRARY_PATH).parent_path();
    fs::copy_file(bin / "platform.so", to / "platform.so");
    if (withSupport) fs::copy_file(SUPPORT_LIBRARY_PATH, to / "Support.so");
    const fs::path copy = to / fs::path(program).filename();
    fs::copy_file(program, copy);
    return copy.string();
}

TEST(MesharoProgram, StartedHeadlessEndsWithZero) {
    testing_support::TempDir dir;
    const std::string copy = CopyProgram(dir, "alone", MESHARO_PROGRAM, false);
    for (const std::string& program : {std::string(MESHARO_PROGRAM), copy}) {
        SCOPED_TRACE(program);
        // The test main runs headless; the child inherits VELTRA_DISPLAY.
        EXPECT_EQ(child_test::Run({program}).first, 0);
    }
}

// A model file of two ports, written by the support library.
void WriteRodModel(const std::string& model) {
    HMODULE support = LoadLibraryW(platform::Utf8ToWide(SUPPORT_LIBRARY_PATH).c_str());
    ASSERT_NE(support, nullptr);
    using SaveCall = int (*)(const wchar_t*, const wchar_t*, const unsigned char*, int, int);
    auto save = reinterpret_cast<SaveCall>(GetProcAddress(support, "SaveModelToXML"));
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(save(platform::Utf8ToWide(model).c_str(), L"Rod 0 0\r type Rod\r  ports\r   signal in u;\r"
                                                        L"   signal out y;\r end;",
                   nullptr, 0, 0),
              1);
    FreeLibrary(support);
}

TEST(MesharoProgram, TheSupportLibraryIsLookedUpInTheProgramsFolder) {
    testing_support::TempDir dir;
    const std::string model = dir.file("rod.vmx");
    WriteRodModel(model);

    const auto beside = child_test::Run({CopyProgram(dir, "with", MESHARO_SCRIPTED, true), model});
    EXPECT_EQ(beside.first, 0);
    EXPECT_EQ(beside.second, "ports 2\n");
    const auto alone = child_test::Run({CopyProgram(dir, "without", MESHARO_SCRIPTED, false), model});
    EXPECT_EQ(alone.first, 0);
    EXPECT_EQ(alone.second, "Error: Error: Support.dll is missing, cannot read model info\nports 0\n");
}

class MesharoOnDisplay : public testing_support::DisplayTest {};

// The person chooses a model in the copy's dialog and answers the message
// box that follows; the box is logged with its answer on the program's
// standard error, and closing the dialog ends the program.
TEST_F(MesharoOnDisplay, ACopyWithoutTheSupportLibraryShowsTheMessage) {
    testing_support::TempDir dir;
    const std::string model = dir.file("rod.vmx");
    WriteRodModel(model);
    platform::ProcessOptions options;
    options.arguments = {CopyProgram(dir, "without", MESHARO_PROGRAM, false)};
    platform::Environment environment = ToolEnvironment();
    environment.Set("VELTRA_DISPLAY", "x11");
    options.environment = environment;
    options.output = platform::ChildStream::Null;
    options.error = platform::ChildStream::Pipe;
    std::string error;
    std::unique_ptr<platform::Process> program = platform::Process::Start(options, &error);
    ASSERT_TRUE(program) << error;
    // Each step waits for its window (xdotool's --sync) and gives it the focus.
    const auto step = [](const std::string& window, std::vector<std::string> action) {
        std::vector<std::string> arguments = {"xdotool", "search", "--sync", "--name", window, "windowfocus", "--sync"};
        arguments.insert(arguments.end(), action.begin(), action.end());
        return RunTool(arguments);
    };
    // "Choose Model", at the centre of the button (7,10 60x14 dialog units)
    // in the window, under the caption and the menu bar, clicked again until the file dialog is there (a click
    // before the window shows reaches nothing).
    bool opened = false;
    for (int i = 0; i < 200 && !opened; ++i) {
        step("^Mesharo$", {"mousemove", "--window", "%1", "58", "69", "click", "1"});
        opened = RunTool({"xdotool", "search", "--name", "^Open$"}).Succeeded();
    }
    ASSERT_TRUE(opened);
    // The file dialog's name field has the focus.
    platform::ProcessResult done = step("^Open$", {"type", "--delay", "5", model});
    EXPECT_TRUE(done.Succeeded()) << done.errorOutput << done.startError;
    // A key reaches a window once it has taken the focus: each is pressed
    // again until its window has gone (the file dialog, the box, then the
    // main dialog with Escape). The window is waited for first: the box comes
    // some time after the file dialog has gone. The key is sent to that
    // window alone: one pressed while it goes would otherwise reach the main
    // dialog, whose focused button opens the file dialog again.
    const auto pressUntilGone = [&](const std::string& window, const std::string& key) {
        if (!RunTool({"timeout", "300", "xdotool", "search", "--sync", "--name", window}).Succeeded()) return false;
        for (int i = 0; i < 200; ++i) {
            if (!RunTool({"xdotool", "search", "--name", window}).Succeeded()) return true;
            step(window, {"key", "--window", "%1", key});
        }
        return false;
    };
    EXPECT_TRUE(pressUntilGone("^Open$", "Return"));
    EXPECT_TRUE(pressUntilGone("^Error$", "Return"));
    // A press that reached the main dialog as a box went opens the file
    // dialog again (its focused button); that one is cancelled first, as
    // the main dialog takes no key while it is up.
    bool closed = false;
    for (int i = 0; i < 200 && !closed; ++i) {
        if (RunTool({"xdotool", "search", "--onlyvisible", "--name", "^Open$"}).Succeeded()) {
            step("^Open$", {"key", "--window", "%1", "Escape"});
            continue;
        }
        closed = !RunTool({"xdotool", "search", "--name", "^Mesharo$"}).Succeeded();
        if (!closed) step("^Mesharo$", {"key", "--window", "%1", "Escape"});
    }
    // The windows still there say where it stood.
    EXPECT_TRUE(closed) << RunTool({"xdotool", "search", "--onlyvisible", "--name", "."}).output
                        << RunTool({"xdotool", "getwindowfocus", "getwindowname"}).output;
    if (!program->Wait(20000)) {
        program->Kill();
        program->Wait(5000);
        ADD_FAILURE() << "the program did not end: " << program->TakeErrorOutput();
        return;
    }
    EXPECT_EQ(program->Exit().code, 0);
    EXPECT_NE(program->TakeErrorOutput().find(
                  "message box: Error: Error: Support.dll is missing, cannot read model info -> OK"),
              std::string::npos);
}

}  // namespace
