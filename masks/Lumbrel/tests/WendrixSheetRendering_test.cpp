// The wizard's pages and the profile properties dialog rendered to PNG and
// compared with the references kept beside the tests
// (VELTRA_WRITE_REFERENCE=1 writes them anew).

#include <gtest/gtest.h>

#include <string>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelApp.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;

// Font rendering may differ a little between machines.
constexpr int kAllowedPixels = 400;

std::string Reference(const char* name) { return testing_support::TestDataFile(__FILE__, name); }

}  // namespace

TEST(WendrixSheetRendering, EveryPageMatchesItsReference) {
    // A table output with a counted repetition: the start page, the profile
    // with five regions previewed three times, the table page.
    // The pages as the library shows them: its application has started (the
    // first of its exports does that), whatever ran before in the process.
    lumbrel::TheApp();
    lumbrel::Lumbrel doc;
    doc.SetOutputFormat(5);
    doc.SetRepetition(lumbrel::kRepeatNumber);
    doc.SetRepeatCount(3);
    doc.ReplaceRegion(1, lumbrel::CreateMotionLaw(7), 1);  // a Partial Cubic shows its parameters
    CBitmap start, profile, table, finish, properties;
    {
        lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"", {[&](HWND w) {
                                EXPECT_TRUE(platform::RenderWindow(w, &start));
                                user::Click(w, ID_WIZNEXT);
                            },
                            [&](HWND w) {
                                EXPECT_TRUE(platform::RenderWindow(w, &profile));
                                user::ClickListItem(w, lumbrel::CProfileSettingsPage::kRegionList, 1);
                                user::Click(w, lumbrel::CProfileSettingsPage::kEditButton);
                            },
                            [](HWND w) { user::Click(w, ID_WIZNEXT); },
                            [&](HWND w) {
                                EXPECT_TRUE(platform::RenderWindow(w, &table));
                                user::Click(w, IDCANCEL);
                            }});
        driver.Dialog(L"Lumbrel - Profile Properties", {[&](HWND w) {
                          EXPECT_TRUE(platform::RenderWindow(w, &properties));
                          user::Click(w, IDCANCEL);
                      }});
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
    }
    doc.SetOutputFormat(0);
    {
        lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"", {[](HWND w) { user::Click(w, ID_WIZNEXT); }, [](HWND w) { user::Click(w, ID_WIZNEXT); },
                            [&](HWND w) {
                                EXPECT_TRUE(platform::RenderWindow(w, &finish));
                                user::Click(w, IDCANCEL);
                            }});
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_TRUE(image_compare::MatchesReference(start, Reference("page_input_output.png"), kAllowedPixels));
    EXPECT_TRUE(image_compare::MatchesReference(profile, Reference("page_profile_definitions.png"), kAllowedPixels));
    EXPECT_TRUE(image_compare::MatchesReference(table, Reference("page_table_properties.png"), kAllowedPixels));
    EXPECT_TRUE(image_compare::MatchesReference(finish, Reference("page_finish.png"), kAllowedPixels));
    EXPECT_TRUE(image_compare::MatchesReference(properties, Reference("profile_properties.png"), kAllowedPixels));
}
