// The application object: its profile and its message boxes.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/uidriver.h"

TEST(App, ProfileAndMessageBoxesUseTheApplication) {
    CWinApp app(L"Sample Application");
    app.SetRegistryKey(L"Test Maker");
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_TRUE(app.WriteProfileInt(L"DialogProps", L"SampleXLeft", 2500));
    EXPECT_EQ(2500u, app.GetProfileInt(L"DialogProps", L"SampleXLeft", 0));
    EXPECT_EQ(7u, app.GetProfileInt(L"DialogProps", L"Missing", 7));
    app.WriteProfileString(L"Paths", L"Last", L"/tmp/x");
    CString last = app.GetProfileString(L"Paths", L"Last");
    EXPECT_EQ(L"/tmp/x", last);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDYES);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDYES, app.DoMessageBox(L"Save changes?", MB_YESNOCANCEL, 0));
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Sample Application", driver.Events()[0].caption);
    EXPECT_EQ((std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}), driver.Events()[0].buttons);
}
