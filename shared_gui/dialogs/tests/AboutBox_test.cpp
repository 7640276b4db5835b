// The about box as the host and the programs open it (function36): its
// caption from the product's names, its picture, the web page button and
// the window it is shown over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "shared_gui/AboutBox.h"
#include "shared_gui/ProductUpdates.h"
#include "shared_gui/SharedGuiCodes.h"
#include "shared_gui/SharedGuiExports.h"
#include "shared_gui/SharedGuiFrame.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using platform::ScriptedUiDriver;

// Gives each test its own configuration folders and undoes the changes afterwards. Folders and
// identity are held for the whole process, so values left behind would reach the next test.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is created but left empty, so a test starts without a default
        // configuration file until it calls WriteWebsite.
        std::filesystem::create_directories(root_.file("program"));
        SetSharedGuiConfigurationFolders(platform::Utf8ToWide(root_.file("program")), L"",
                                         platform::Utf8ToWide(root_.file("user")));
    }
    void TearDown() override {
        SetSharedGuiConfigurationFolders(L"", L"", L"");
        SetProductIdentity(DefaultProductIdentity());
    }
    void WriteWebsite(const std::string& address) {
        // The file goes into the program folder because the configuration counts as usable only
        // when the default file was read. The nesting gives the path tools, general,
        // checkForUpdate, websiteurl. The address is inserted without escaping, so it must not
        // contain an ampersand or an angle bracket.
        root_.write("program/config.xml",
                    "<struct><member><name>tools</name><value><struct><member><name>general</name><value><struct>"
                    "<member><name>checkForUpdate</name><value><struct><member><name>websiteurl</name><value>"
                    "<string>" + address + "</string></value></member></struct></value></member></struct></value>"
                    "</member></struct></value></member></struct>");
    }
    // The open requests the about box made when its web page button was clicked.
    std::vector<std::wstring> OpenedByTheWebPageButton() {
        // The first step clicks the web page button, which leaves the box open; the second closes
        // it so that function36 can return.
        ScriptedUiDriver driver;
        driver.Dialog(L"", {[](HWND d) { platform::user::Click(d, ID_BITMAPBUTTON_WEBINFORMATION); },
                            [](HWND d) { platform::user::Click(d, ID_SHARED_GUI_CLOSE); }});
        {
            // The driver must be in place before function36 opens the box, since that call blocks
            // until the box is closed. The inner block takes the driver out again before its
            // events are read.
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(function36(nullptr), kSharedGuiTrueCode);
        }
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<std::wstring> opened;
        // Other events are skipped, so the result holds just the addresses for which an open
        // request was made. An empty result means the click opened nothing.
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
        return opened;
    }

    testing_support::TempDir root_;
};

TEST_F(AboutBoxTest, TheCaptionNamesTheApplicationElseTheShortName) {
    struct CaptionCase {
        const wchar_t* application;
        const wchar_t* shortName;
        const wchar_t* caption;
    };
    // The rows follow the order of choice in AboutCaption: application name, then short name, then
    // the bare title when both are empty.
    for (const CaptionCase& c : std::vector<CaptionCase>{{L"Veltra Studio", L"Veltra", L"About Veltra Studio"},
                                                         {L"", L"Veltra", L"About Veltra"},
                                                         {L"", L"", L"About"}}) {
        // Each row starts from the default identity, so nothing carries over from the row before.
        ProductIdentity identity = DefaultProductIdentity();
        identity.applicationName = c.application;
        identity.shortName = c.shortName;
        SetProductIdentity(identity);
        ScriptedUiDriver driver;
        driver.Dialog(c.caption, {[](HWND d) { platform::user::Click(d, ID_SHARED_GUI_CLOSE); }});
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(function36(nullptr), kSharedGuiTrueCode);
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty()) << platform::WideToUtf8(c.caption);
    }
}

TEST_F(AboutBoxTest, ItLooksAsDesignedWithTheLibrarysLogoOrTheProgramsOwn) {
    CBitmap own, programs;
    ScriptedUiDriver driver;
    // The dialogs are scripted in the order in which they open: first with the library's logo,
    // then with the program's. Each picture is taken before the click on close, while the window
    // still exists.
    driver.Dialog(L"About Veltra", {[&own](HWND d) {
                                         EXPECT_TRUE(platform::RenderWindow(d, &own));
                                         platform::user::Click(d, ID_SHARED_GUI_CLOSE);
                                     }})
        .Dialog(L"About Veltra", {[&programs](HWND d) {
                                      EXPECT_TRUE(platform::RenderWindow(d, &programs));
                                      platform::user::Click(d, ID_SHARED_GUI_CLOSE);
                                  }});
    platform::UiDriverScope scope(&driver);
    // This call has to come before function30, because a logo set there replaces the library's own
    // from then on.
    EXPECT_EQ(function36(nullptr), kSharedGuiTrueCode);
    // A program's logo of 600 x 60 pixels: a red field with a green square.
    std::vector<unsigned char> rgb(600 * 60 * 3);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 600; ++x) {
            // Rows follow each other without padding, three bytes per pixel: the square's first
            // pixel, x 20 and y 10, starts at byte (10 * 600 + 20) * 3 = 18060. The square covers
            // x 20 to 59 and y 10 to 49, so it is 40 pixels wide and high.
            unsigned char* p = &rgb[(y * 600 + x) * 3];
            const bool square = x >= 20 && x < 60 && y >= 10 && y < 50;
            p[0] = square ? 0 : 200;
            p[1] = square ? 160 : 40;
            p[2] = 40;
        }
    // The null alpha makes the logo opaque. The ASSERT stops here on failure, as the second
    // picture would otherwise show the wrong logo.
    ASSERT_EQ(function30(rgb.data(), nullptr, 600, 60), kSharedGuiTrueCode);
    EXPECT_EQ(function36(nullptr), kSharedGuiTrueCode);
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_TRUE(image_compare::MatchesReference(own, testing_support::TestDataFile(__FILE__, "about_box.png"), 200));
    EXPECT_TRUE(image_compare::MatchesReference(
        programs, testing_support::TestDataFile(__FILE__, "about_box_program_logo.png"), 200));
}

TEST_F(AboutBoxTest, TheWebPageButtonOpensOnlyAConfiguredWebAddress) {
    // Three stages share one fixture: no file at all, an address that is not http or https, and a
    // proper one. The box reads the configuration at the click, so each rewritten file takes
    // effect in the next run.
    EXPECT_TRUE(OpenedByTheWebPageButton().empty()) << "no configuration";
    WriteWebsite("file:///bin/sh");
    EXPECT_TRUE(OpenedByTheWebPageButton().empty());
    WriteWebsite("https://www.example.com/veltra");
    EXPECT_EQ(OpenedByTheWebPageButton(), std::vector<std::wstring>{L"https://www.example.com/veltra"});
}

TEST_F(AboutBoxTest, TheCallersWindowIsDisabledWhileItShows) {
    HWND host = CreateWindowExW(0, L"Static", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    // Without this window function36 would get null and fall back to the desktop, and the checks
    // below would say nothing about an owner.
    ASSERT_NE(host, nullptr);
    // The starting values are the failing ones: if the step never ran, `enabledMeanwhile` would
    // still be true and `owner` null, and the checks would fail.
    bool enabledMeanwhile = true;
    HWND owner = nullptr;
    ScriptedUiDriver driver;
    driver.Dialog(L"About Veltra", {[&](HWND d) {
                                        // Both values must be read while the box is open, as the
                                        // owner is enabled again once the modal loop ends.
                                        enabledMeanwhile = IsWindowEnabled(host);
                                        owner = GetWindow(d, GW_OWNER);
                                        platform::user::Click(d, ID_SHARED_GUI_CLOSE);
                                    }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(function36(host), kSharedGuiTrueCode);
    }
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(owner, host);
    // Closing must give the window back to the user; a caller left disabled would no longer take
    // input.
    EXPECT_TRUE(IsWindowEnabled(host));
    DestroyWindow(host);
}

}  // namespace
