// The update check and the about box as the host asks the simulator library
// for them: the shared GUI library beside the simulator library runs them.
// Its configuration file is not installed beside it here, so the check says
// so in its box and finds nothing.

#include <gtest/gtest.h>

#include "host/ApplicationExports.h"
#include "host/HostStrings.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace {

TEST(SharedGuiLibrary, TheUpdateCheckRunsInTheSharedGuiLibrary) {
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(CheckForUpdates(), 1);
    }
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].caption, L"Update Check Error");
    EXPECT_EQ(driver.Events()[0].text, L"Error reading configuration file: config.xml");
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(GetIsUpdateAvailable(), 0);
}

TEST(SharedGuiLibrary, TheAboutBoxIsTheSharedGuiLibrarysOwn) {
    constexpr int kCloseButton = 5001;  // the shared GUI library's "&Close"
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND d) { EXPECT_TRUE(platform::user::Click(d, kCloseButton)); }});
    {
        platform::UiDriverScope scope(&driver);
        ShowAboutBox();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].kind, platform::UiEvent::Kind::Dialog);
    EXPECT_NE(driver.Events()[0].caption.find(L"About"), std::wstring::npos) << driver.Events()[0].caption;
}

}  // namespace
