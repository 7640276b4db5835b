// The screen as the display reports it: at Xft.dpi 192 a program's pictures
// show scaled by 2 and its pointer and monitor table are in its own pixels,
// RandR's monitors giving the table. The server's resources are read when a
// program's connection opens, so the scaled program is a second one, started
// after the test set Xft.dpi with xrdb.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/dc.h"
#include "platform/process.h"
#include "testing/DisplayTest.h"
#include "testing/TempDir.h"

using testing_support::DisplayTest;
using testing_support::FirstDifference;
using testing_support::Picture;

namespace {

// Every pixel of a picture as a square of `scale` pixels.
Picture ScaledPicture(const Picture& p, int scale) {
    Picture out;
    out.width = p.width * scale;
    out.height = p.height * scale;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) + x] =
                p.pixels[static_cast<size_t>(y / scale) * static_cast<size_t>(p.width) + x / scale];
    return out;
}

class DisplayScreen : public DisplayTest {
protected:
    // Reads the child's output until it holds `what` (bounded, so that a
    // child that hangs fails the test).
    bool ReadUntil(platform::Process& child, const std::string& what) {
        for (int i = 0; i < 400 && output.find(what) == std::string::npos; ++i) {
            const platform::Process::PumpResult r = child.Pump(50);
            output += child.TakeOutput();
            if (r == platform::Process::PumpResult::End) break;
        }
        return output.find(what) != std::string::npos;
    }
    std::string output;
};

TEST_F(DisplayScreen, HighDpiScalesPicturesPointerAndMonitors) {
    platform::ProcessResult set = RunTool({"xrdb", "-merge"}, "Xft.dpi: 192\n");
    ASSERT_TRUE(set.Succeeded()) << set.errorOutput << set.startError;
    testing_support::TempDir dir;
    const std::string png = dir.file("scaled.png");
    platform::ProcessOptions options;
    options.arguments = {VELTRA_TEST_FIXTURE_DIR "/display_scaled_child", png};
    options.environment = ToolEnvironment();
    std::string error;
    std::unique_ptr<platform::Process> child = platform::Process::Start(options, &error);
    ASSERT_TRUE(child) << error;
    ASSERT_TRUE(ReadUntil(*child, "\n")) << output << child->TakeErrorOutput();
    // RandR's one monitor, 1920 x 1080 screen pixels, in the program's pixels;
    // the client area's origin on the screen.
    int width = 0, height = 0, originX = 0, originY = 0;
    std::istringstream shown(output.substr(output.find("shown ") + 6));
    shown >> width >> height >> originX >> originY;
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);

    const platform::ProcessResult found = SearchWindowByName("^Scaled$");
    ASSERT_TRUE(found.Succeeded()) << found.errorOutput << found.startError;
    const unsigned long window = std::stoul(found.output);
    CBitmap image;
    ASSERT_TRUE(image.LoadPng(png));
    const Picture wanted = ScaledPicture(testing_support::PictureOf(image), 2);
    ASSERT_EQ(wanted.width, 600);
    Picture seen;
    EXPECT_TRUE(PumpUntil([&] { return ScreenshotOf(window, &seen) && seen == wanted; }))
        << FirstDifference(seen, wanted);
    const platform::ProcessResult geometry = RunTool({"xdotool", "getwindowgeometry", found.output.substr(0, found.output.find('\n'))});
    EXPECT_NE(geometry.output.find("Position: 200,160"), std::string::npos) << geometry.output;
    EXPECT_NE(geometry.output.find("Geometry: 600x400"), std::string::npos) << geometry.output;

    // A press on the screen pixel of client point (30, 20) arrives there.
    Click(2 * (originX + 30) + 1, 2 * (originY + 20) + 1);
    EXPECT_TRUE(ReadUntil(*child, "click 30 20\n")) << output;

    CloseFromOutside(window);
    ASSERT_TRUE(child->Wait(20000)) << "the program did not end when its window was closed";
    EXPECT_EQ(child->Exit().code, 0) << child->TakeErrorOutput();
    RunTool({"xrdb", "-remove"});
}

// Xft.dpi is written in the C locale's form and read so in a program whose
// numbers follow a decimal-comma locale: "1.92e2" is 192 there too, so the
// pictures show scaled by 2 and the screen is 960 x 540 of its pixels.
TEST_F(DisplayScreen, TheResourceDpiIsReadTheSameInADecimalCommaLocale) {
    struct Case {
        const char* resource;
        int width;
    } cases[] = {{"1.92e2", 960}, {"2.88e2", 640}, {"96.5", 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        output.clear();
        platform::ProcessResult set = RunTool({"xrdb", "-merge"}, std::string("Xft.dpi: ") + c.resource + "\n");
        ASSERT_TRUE(set.Succeeded()) << set.errorOutput << set.startError;
        testing_support::TempDir dir;
        platform::ProcessOptions options;
        options.arguments = {VELTRA_TEST_FIXTURE_DIR "/display_scaled_child", dir.file("scaled.png")};
        options.environment = ToolEnvironment();
        options.environment->Set("LC_ALL", "de_DE.UTF-8");
        std::string error;
        std::unique_ptr<platform::Process> child = platform::Process::Start(options, &error);
        ASSERT_TRUE(child) << error;
        ASSERT_TRUE(ReadUntil(*child, "\n")) << output << child->TakeErrorOutput();
        int width = 0;
        std::istringstream shown(output.substr(output.find("shown ") + 6));
        shown >> width;
        EXPECT_EQ(width, c.width);
        const platform::ProcessResult found = SearchWindowByName("^Scaled$");
        ASSERT_TRUE(found.Succeeded()) << found.errorOutput << found.startError;
        CloseFromOutside(std::stoul(found.output));
        ASSERT_TRUE(child->Wait(20000)) << "the program did not end when its window was closed";
        EXPECT_EQ(child->Exit().code, 0) << child->TakeErrorOutput();
        RunTool({"xrdb", "-remove"});
    }
}

}  // namespace
