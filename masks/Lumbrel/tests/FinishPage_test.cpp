// The finish page at the end of the wizard, driven through the UI driver:
// what Go Down opens and the time events stored on Back and Finish, the
// output format carried through, and the ready message posted on Finish.

#include "lumbrel/FinishPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelExports.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/dlgres.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using lumbrel::CFinishPage;
using lumbrel::Lumbrel;
namespace user = platform::user;

constexpr UINT kReady = 0xC777;

// The wizard over the document with a host window registered: Next past the
// input and output page and the profile definitions to the finish page, the
// steps there, and the last step's button.
int RunToFinishPage(Lumbrel& doc, std::vector<std::function<void(HWND)>> steps) {
    // The host exists only to receive the ready message, which is posted to its queue.
    const HWND host = CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // 5 and 6 are arbitrary markers that must come back as wParam and lParam below.
    RegisterReadyMessage(host, kReady, 5, 6);
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    // One Next for each of the two pages ahead of the finish page; the caller's steps follow in
    // order.
    std::vector<platform::ScriptedUiDriver::Step> script = {[](HWND w) { user::Click(w, ID_WIZNEXT); },
                                                            [](HWND w) { user::Click(w, ID_WIZNEXT); }};
    for (auto& step : steps) script.emplace_back(step);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", script);
    {
        // The driver is in force only inside this block, around the modal loop it has to answer.
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
    }
    // Catches a wizard that closed before the script had run to its end.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Has to happen before the host is destroyed, as its pending messages go with it.
    const int posted = testing_support::TakePostedMessages(host, kReady, &wParam, &lParam);
    if (posted) {
        EXPECT_EQ(wParam, 5u);
        EXPECT_EQ(lParam, 6);
    }
    // The registration is not tied to the document, so it is cleared here to keep a later test
    // from posting to a destroyed window.
    RegisterReadyMessage(nullptr, 0, 0, 0);
    DestroyWindow(host);
    return posted;
}

// Gives BST_CHECKED or BST_UNCHECKED, so the -1 that the tests start from can only mean that the
// step never ran.
int Checked(HWND window, int id) {
    return static_cast<int>(SendMessageW(user::Control(window, id), BM_GETCHECK, 0, 0));
}

TEST(FinishPage, FinishStoresTheAnswersAndPostsTheReadyMessage) {
    Lumbrel doc;
    // The page offers no visible choice for the format, so a 3 that survives shows that Finish did
    // not reset it.
    doc.SetOutputFormat(3);
    int shown = -1;
    const int posted = RunToFinishPage(doc, {[&](HWND w) {
                                                  // Read before the click below, which moves the
                                                  // selection to the other radio button.
                                                  shown = Checked(w, CFinishPage::kShowWizardRadio);
                                                  user::Click(w, CFinishPage::kShowCodeRadio);
                                                  user::SetCheck(w, CFinishPage::kTimeEventsCheck, BST_CHECKED);
                                              },
                                              [](HWND w) { user::Click(w, ID_WIZFINISH); }});
    EXPECT_EQ(shown, BST_CHECKED) << "a document with the heading shows this wizard";
    EXPECT_EQ(posted, 1);
    // Choosing the code radio stands for a document without the heading, hence 0.
    EXPECT_EQ(doc.GetWriteHeading(), 0);
    EXPECT_EQ(doc.GetGenerateTimeEvents(), 1);
    EXPECT_EQ(doc.GetOutputFormat(), 3) << "the hidden format is carried through";
}

TEST(FinishPage, TimeEventsNeedTheProfilesOwnTime) {
    // Each round turns on exactly one of the three: external input for 0, on/off for 1, reset for
    // 2.
    for (int input = 0; input < 3; ++input) {
        SCOPED_TRACE(input);
        Lumbrel doc;
        // Starts at 1, so the 0 expected at the end proves that Finish cleared it and not that it
        // was never set.
        doc.SetGenerateTimeEvents(1);
        doc.SetUseExternalInput(input == 0);
        doc.SetExternalInputName(L"u");
        doc.SetUseOnOff(input == 1);
        doc.SetUseReset(input == 2);
        // Starts as the wrong answer, so the check below fails if the step is never reached.
        bool visible = true;
        const int posted = RunToFinishPage(doc, {[&](HWND w) {
                                                      visible = IsWindowVisible(user::Control(w, CFinishPage::kTimeEventsCheck));
                                                      user::Click(w, ID_WIZFINISH);
                                                  }});
        EXPECT_FALSE(visible);
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(doc.GetGenerateTimeEvents(), 0);
    }
}

// Walks back from the finish page over the profile page to the start page and cancels there, which
// tests the order in which the sheet's page history is unwound.
TEST(FinishPage, BackReturnsToThePageLeftAndCancelPostsNothing) {
    Lumbrel doc;
    // Set against the answer chosen later: the heading goes from 0 to 1 only if Back stores the
    // click on the wizard radio.
    doc.SetWriteHeading(0);
    int onFinishPage = -1;
    int backOnProfile = -1;
    int backOnStart = -1;
    const int posted = RunToFinishPage(
        doc, {[&](HWND w) {
                  onFinishPage = Checked(w, CFinishPage::kShowCodeRadio);
                  user::Click(w, CFinishPage::kShowWizardRadio);
                  user::Click(w, ID_WIZBACK);
              },
              [&](HWND w) {
                  // Each page is recognized by a control of its own being visible; the result is 1
                  // or 0, which keeps -1 for a step that never ran.
                  backOnProfile =
                      IsWindowVisible(user::Control(w, lumbrel::CProfileSettingsPage::kRegionList)) ? 1 : 0;
                  user::Click(w, ID_WIZBACK);
              },
              [&](HWND w) {
                  backOnStart = IsWindowVisible(user::Control(w, lumbrel::CStartPage::kPositionEdit)) ? 1 : 0;
                  user::Click(w, IDCANCEL);
              }});
    EXPECT_EQ(onFinishPage, BST_CHECKED) << "a document without the heading shows the generated code";
    EXPECT_EQ(backOnProfile, 1) << "Back returns to the page left";
    EXPECT_EQ(backOnStart, 1);
    // The wizard ends by Cancel, so no ready message may be waiting, while the answer stored
    // earlier by Back remains.
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(doc.GetWriteHeading(), 1) << "Back stores the answer";
}

}  // namespace
