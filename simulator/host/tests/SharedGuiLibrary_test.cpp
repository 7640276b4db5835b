// The update check as the host asks the simulator library for it: the
// shared GUI library beside the simulator library runs it. Its configuration
// file is not installed beside it here, so the check says so in its box and
// finds nothing.

#include <gtest/gtest.h>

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

}  // namespace
