// The product updates dialog on its own: what it shows for the results of
// the comparisons, as the update check hands them over, and how it looks.
#include <gtest/gtest.h>

#include <string>

#include "platform/paint.h"
#include "platform/uidriver.h"
#include "shared_gui/ProductUpdates.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

using platform::ScriptedUiDriver;

// Shows the dialog with both results and hands it to `look` before closing.
template <class Look>
void ShowWith(int version, int revision, int interval, Look look) {
    ProductUpdates dialog;
    // The parameters take the version first, but the revision is set first here, so mind the order
    // when editing. A result of -10 goes with an empty number, as when no information was found.
    dialog.SetRevisionInfo(revision, revision == -10 ? L"" : L"4.6.4", L"2025-01-01", L"https://example.com/464",
                           L"https://example.com/get464");
    dialog.SetVersionInfo(version, version == -10 ? L"" : L"4.7.0", L"2025-01-01", L"https://example.com/470",
                          L"https://example.com/get470");
    // The setters run before the window exists, so they merely store their values. What `look`
    // sees comes from the UpdateDisplay call in OnInitDialog.
    dialog.SetCheckInterval(interval);
    ScriptedUiDriver driver;
    driver.Dialog(L"Product Updates", {[&look](HWND d) {
                                           look(d);
                                           platform::user::Click(d, ID_SHARED_GUI_CLOSE);
                                       }});
    // The driver has to be active before DoModal, which returns only after the scripted click on
    // close.
    platform::UiDriverScope scope(&driver);
    dialog.DoModal();
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(ProductUpdatesDialog, ResultsOfMinusTenHideTheStatusTexts) {
    // Two things are tested apart: the empty numbers produce the "No ... info found" texts, while
    // the result of -10 hides the status lines, the link and the button.
    ShowWith(-10, -10, 7, [](HWND d) {
        using namespace platform::user;
        EXPECT_EQ(Text(d, ID_LATEST_VERSION_TEXT), L"No version info found");
        EXPECT_EQ(Text(d, ID_LATEST_REVISION_TEXT), L"No revision info found");
        EXPECT_FALSE(IsVisible(d, ID_NEWER_VERSION_LABEL));
        EXPECT_FALSE(IsVisible(d, ID_NEWER_REVISION_LABEL));
        EXPECT_FALSE(IsVisible(d, ID_DOWNLOAD_LATEST_VERSIONBUTTON));
        EXPECT_FALSE(IsVisible(d, ID_LATEST_VERSION_HYPERLINKCTRL));
    });
}

TEST(ProductUpdatesDialog, IntervalsSelectTheirChoice) {
    struct IntervalCase {
        int days;
        const wchar_t* shown;
    };
    // 0 and -1 both mean never. 14 and 45 have no entry of their own and fall back to the week.
    for (const IntervalCase& c : {IntervalCase{0, L"Never"}, IntervalCase{-1, L"Never"}, IntervalCase{1, L"1 Day"},
                                  IntervalCase{7, L"1 Week"}, IntervalCase{30, L"1 Month"},
                                  IntervalCase{14, L"1 Week"}, IntervalCase{45, L"1 Week"}}) {
        // Names the number of days in a failure message, since the rows share the same check.
        SCOPED_TRACE(c.days);
        ShowWith(0, 0, c.days,
                 [&c](HWND d) { EXPECT_EQ(platform::user::Text(d, ID_WARN_UPDATE_CHOICE), c.shown); });
    }
}

TEST(ProductUpdatesDialog, ItLooksAsDesigned) {
    CBitmap both, none;
    // The picture is taken inside `look`, because the window is gone once ShowWith returns.
    // Results of 1 show both links and both download buttons; the second call hides them and also
    // selects the month.
    ShowWith(1, 1, 7, [&both](HWND d) { EXPECT_TRUE(platform::RenderWindow(d, &both)); });
    ShowWith(-10, -10, 30, [&none](HWND d) { EXPECT_TRUE(platform::RenderWindow(d, &none)); });
    EXPECT_TRUE(image_compare::MatchesReference(
        both, testing_support::TestDataFile(__FILE__, "product_updates_both_newer.png"), 200));
    EXPECT_TRUE(image_compare::MatchesReference(
        none, testing_support::TestDataFile(__FILE__, "product_updates_no_information.png"), 200));
}

}  // namespace
