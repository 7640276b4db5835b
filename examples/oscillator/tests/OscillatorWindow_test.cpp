// veltra-oscillator-window as a user meets it: with --png it writes the
// frame's picture; on a display it shows the same picture until the window
// is closed; with neither it ends with status 2 and says why.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dc.h"
#include "platform/process.h"
#include "testing/DisplayTest.h"
#include "testing/TempDir.h"

namespace {

using testing_support::DisplayTest;
using testing_support::FirstDifference;
using testing_support::Picture;

class OscillatorWindowProgram : public DisplayTest {};

// The window on the display shows exactly the picture --png writes for the
// same size, and closing it ends the program with status 0.
TEST_F(OscillatorWindowProgram, ShowsWhatPngWritesUntilClosed) {
    testing_support::TempDir dir;
    const std::string png = dir.file("oscillator.png");
    platform::ProcessOptions write;
    write.arguments = {OSCILLATOR_WINDOW_PROGRAM, "--png", png, "--size", "520x380"};
    const platform::ProcessResult written = platform::RunProcess(write, 60000);
    ASSERT_TRUE(written.Succeeded()) << written.output << written.errorOutput;
    EXPECT_NE(written.output.find("520x380"), std::string::npos) << written.output;
    CBitmap image;
    ASSERT_TRUE(image.LoadPng(png));
    const Picture wanted = testing_support::PictureOf(image);
    ASSERT_EQ(wanted.width, 520);
    ASSERT_EQ(wanted.height, 380);

    platform::ProcessOptions show;
    show.arguments = {OSCILLATOR_WINDOW_PROGRAM, "--size", "520x380"};
    show.environment = ToolEnvironment();
    show.output = platform::ChildStream::Null;
    show.error = platform::ChildStream::Pipe;
    std::string error;
    std::unique_ptr<platform::Process> program = platform::Process::Start(show, &error);
    ASSERT_TRUE(program) << error;
    const platform::ProcessResult found = SearchWindowByName("^Oscillator$");
    ASSERT_TRUE(found.Succeeded()) << found.errorOutput << found.startError;
    const unsigned long window = std::stoul(found.output);
    // The program presents its picture once its queue runs empty.
    Picture shown;
    EXPECT_TRUE(PumpUntil([&] { return ScreenshotOf(window, &shown) && shown == wanted; }))
        << FirstDifference(shown, wanted);
    CloseFromOutside(window);
    ASSERT_TRUE(program->Wait(20000)) << "the program did not end when its window was closed";
    EXPECT_EQ(program->Exit().code, 0) << program->TakeErrorOutput();
}

// Without a display and without --png there is nothing to show: status 2,
// with the reason and the way out.
TEST(OscillatorWindowProgramAlone, WithoutDisplayOrPngEndsSayingWhy) {
    platform::ProcessOptions options;
    options.arguments = {OSCILLATOR_WINDOW_PROGRAM};
    platform::Environment environment = platform::Environment::OfThisProcess();
    environment.Remove("DISPLAY");
    options.environment = environment;
    const platform::ProcessResult result = platform::RunProcess(options, 60000);
    ASSERT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited) << result.startError;
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.errorOutput.find("no X display to show the window on (cannot open the X display (DISPLAY not set))"),
              std::string::npos)
        << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("--png FILE writes its picture instead"), std::string::npos) << result.errorOutput;
}

// Mistakes on the command line are refused with the usage.
TEST(OscillatorWindowProgramAlone, RefusesMistakes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"--size", "800"}, "the size 800 is not WxH with 100 to 4000 pixels each way"},
        {{"--size", "50x600"}, "the size 50x600 is not WxH"},
        {{"--png"}, "--png needs a file name"},
        {{"--fast"}, "unknown argument --fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        platform::ProcessOptions options;
        options.arguments = {OSCILLATOR_WINDOW_PROGRAM};
        options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
        const platform::ProcessResult result = platform::RunProcess(options, 60000);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.errorOutput.find(c.says), std::string::npos) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find("usage: veltra-oscillator-window [--png FILE] [--size WxH]"),
                  std::string::npos);
    }
}

}  // namespace
