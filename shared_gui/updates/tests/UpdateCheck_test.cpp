// The update check as the host and the programs run it: the interactive
// check through function31 against a product information file on a loopback
// server, with the dialog answered by the UI driver; the settings it writes;
// the automatic check's thread and its stop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <wx/datetime.h>

#include "UpdateCheckFixture.h"
#include "platform/uidriver.h"
#include "shared_gui/ProductUpdates.h"
#include "shared_gui/SharedGuiCodes.h"
#include "shared_gui/UpdateCheck.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using platform::ScriptedUiDriver;
using update_test::Member;
using update_test::ProductFile;
using update_test::Release;

// What the dialog showed.
struct Shown {
    // Expected values are brace-initialised in declaration order, so the order of these fields is
    // part of every row in the table of cases. Inserting or swapping a field of the same type
    // would still compile and silently shift the expectations.
    std::wstring revision, version, revisionStatus, versionStatus;
    bool revisionStatusVisible = false, versionStatusVisible = false;
    bool revisionLinks = false, versionLinks = false;
    std::wstring interval;
};

// Builds a dialog step that copies the live controls into `shown`. It has to stand before the
// closing click in a script, and because only the pointer is captured, `shown` must outlive the
// run of the driver.
ScriptedUiDriver::Step Capture(Shown* shown) {
    return [shown](HWND d) {
        using namespace platform::user;
        shown->revision = Text(d, ID_LATEST_REVISION_TEXT);
        shown->version = Text(d, ID_LATEST_VERSION_TEXT);
        shown->revisionStatus = Text(d, ID_NEWER_REVISION_LABEL);
        shown->versionStatus = Text(d, ID_NEWER_VERSION_LABEL);
        shown->revisionStatusVisible = IsVisible(d, ID_NEWER_REVISION_LABEL);
        shown->versionStatusVisible = IsVisible(d, ID_NEWER_VERSION_LABEL);
        // True only when both the hyperlink and its download button are visible. A row showing
        // just one of the two reads the same as a row showing neither.
        shown->revisionLinks =
            IsVisible(d, ID_NEWER_REVISION_HYPERLINKCTRL) && IsVisible(d, ID_DOWNLOAD_LATEST_REVISION_BUTTON);
        shown->versionLinks =
            IsVisible(d, ID_LATEST_VERSION_HYPERLINKCTRL) && IsVisible(d, ID_DOWNLOAD_LATEST_VERSIONBUTTON);
        shown->interval = Text(d, ID_WARN_UPDATE_CHOICE);
    };
}

ScriptedUiDriver::Step Click(int id) {
    return [id](HWND d) { platform::user::Click(d, id); };
}

class InteractiveCheck : public update_test::UpdateCheckTest {
protected:
    // Writes the file, starts a server over its folder and points the default configuration at it.
    // The address holds the new server's port, so the settings have to be rewritten on each call.
    // A failing assertion here leaves only this helper, not the calling test.
    void Serve(const std::vector<Release>& releases) {
        WriteProductFile("products.xml", ProductFile("Veltra", releases));
        server_ = std::make_unique<update_test::ProductServer>(ServedFolder());
        ASSERT_TRUE(server_->started());
        WriteAddress(server_->Address("products.xml"));
    }
    // Changes the three numbers on a copy of the default identity and keeps its other members. The
    // identity stays in force until the next call or until TearDown restores the default.
    void Installed(int major, int minor, int revision) {
        ProductIdentity identity = DefaultProductIdentity();
        identity.major = major;
        identity.minor = minor;
        identity.revision = revision;
        SetProductIdentity(identity);
    }
    // The next check date the user file holds.
    wxDateTime NextCheck() {
        wxDateTime next;
        // A missing date is a non-fatal failure, and `next` is then returned as the invalid date
        // it was constructed as.
        EXPECT_TRUE(Settings()->GetDateTime(L"tools.general.checkForUpdate.nextCheckForUpdate", &next));
        return next;
    }

    // Owns the server child. A second Serve in the same test starts the new server first and then
    // destroys the old one, together with any request lines not yet read from it.
    std::unique_ptr<update_test::ProductServer> server_;
};

struct InteractiveCase {
    const char* what;
    int major, minor, revision;  // installed (major 0: 4.6.3)
    std::vector<Release> offered;
    Shown expected;
    // What function42 must report after the check: true when either the revision row or the
    // version row offers something newer.
    bool available;
};

TEST_F(InteractiveCheck, TheDialogSaysWhatTheComparisonsFound) {
    // The revision row shows the highest release with the installed major and minor number, the
    // version row the highest of all. With 4.6.3 installed and 4.7.0, 4.6.4 and 4.6.2 offered,
    // that gives 4.6.4 and 4.7.0. With 4.8.0 installed and only 4.7.2 offered, no 4.8 release
    // exists, so the revision row has no information. The 5.0.1 row lists its highest release in
    // the middle, so position in the file does not decide.
    const std::vector<InteractiveCase> cases = {
        {"a new version and revision", 0, 0, 0, {{"4.7.0"}, {"4.6.4"}, {"4.6.2"}},
         {L"4.6.4", L"4.7.0", L"An update for your product is available", L"A new version is available", true, true,
          true, true, L"1 Week"},
         true},
        {"up to date", 4, 6, 3, {{"4.6.3"}},
         {L"4.6.3", L"4.6.3", L"", L"Your product is up to date with the latest version", true, true, false, false,
          L"1 Week"},
         false},
        {"the latest release installed", 5, 0, 1, {{"4.6.3"}, {"5.0.1"}, {"4.9.0"}},
         {L"5.0.1", L"5.0.1", L"", L"Your product is up to date with the latest version", true, true, false, false,
          L"1 Week"},
         false},
        {"newer than both", 4, 6, 5, {{"4.6.4"}},
         {L"4.6.4", L"4.6.4", L"Your product is newer than the latest revision", L"", true, true, false, false,
          L"1 Week"},
         false},
        {"an older version only", 4, 8, 0, {{"4.7.2"}},
         {L"No revision info found", L"4.7.2", L"", L"Your product is newer than the latest version", false, true,
          false, false, L"1 Week"},
         false},
        {"a new revision only", 4, 6, 1, {{"4.6.2"}, {"4.5.0"}},
         {L"4.6.2", L"4.6.2", L"An update for your product is available", L"", true, true, true, false, L"1 Week"},
         true},
    };
    // The user file survives from one case to the next, since only the default file is rewritten
    // by Serve. All cases therefore expect the same interval.
    for (const InteractiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(c.offered);
        Installed(c.major, c.minor, c.revision);
        Shown shown;
        ScriptedUiDriver driver;
        driver.Dialog(L"Product Updates", {Capture(&shown), Click(ID_SHARED_GUI_CLOSE)});
        {
            // The inner block ends the scope before the driver's results are examined. function31
            // returns only after the scripted steps have closed the dialog.
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(function31(1), kSharedGuiTrueCode);
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        // Shows that the result came through the server. If no request arrives within five seconds
        // the line is empty and the comparison fails.
        EXPECT_EQ(server_->NextRequest(5000), "GET /products.xml");
        EXPECT_EQ(shown.revision, c.expected.revision);
        EXPECT_EQ(shown.version, c.expected.version);
        EXPECT_EQ(shown.revisionStatusVisible, c.expected.revisionStatusVisible);
        EXPECT_EQ(shown.versionStatusVisible, c.expected.versionStatusVisible);
        // The text of a hidden label is not compared. A label that is visible with an empty
        // expected text is compared, as in the revision row of the "up to date" case.
        if (c.expected.revisionStatusVisible) {
            EXPECT_EQ(shown.revisionStatus, c.expected.revisionStatus);
        }
        if (c.expected.versionStatusVisible) {
            EXPECT_EQ(shown.versionStatus, c.expected.versionStatus);
        }
        EXPECT_EQ(shown.revisionLinks, c.expected.revisionLinks);
        EXPECT_EQ(shown.versionLinks, c.expected.versionLinks);
        EXPECT_EQ(shown.interval, c.expected.interval);
        EXPECT_EQ(function42(), c.available ? kSharedGuiTrueCode : kSharedGuiFalseCode);
        // "1 Week" kept: the next check a week from now.
        const wxTimeSpan ahead = NextCheck() - wxDateTime::Now();
        // A week is 604800 seconds. The tolerance of two minutes covers the time between saving
        // the date and reading the clock here.
        EXPECT_NEAR(ahead.GetSeconds().ToDouble(), 7 * 86400.0, 120.0);
    }
}

TEST_F(InteractiveCheck, WithoutProductInformationTheDialogSaysNothingWasFound) {
    // The address may be a plain file path. This one names a file that was never written, which
    // still opens the dialog, unlike a missing address, which leads to a message box.
    WriteAddress(root_.file("missing.xml"));
    Shown shown;
    ScriptedUiDriver driver;
    driver.Dialog(L"Product Updates", {Capture(&shown), Click(ID_SHARED_GUI_CLOSE)});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(function31(1), kSharedGuiTrueCode);
    }
    EXPECT_EQ(shown.version, L"No version info found");
    EXPECT_EQ(shown.revision, L"No revision info found");
    EXPECT_FALSE(shown.versionStatusVisible);
    EXPECT_FALSE(shown.revisionStatusVisible);
    EXPECT_EQ(function42(), kSharedGuiFalseCode);
}

TEST_F(InteractiveCheck, AMissingConfigurationOrAddressIsReportedInABox) {
    ScriptedUiDriver driver;
    // One answer for each of the two function31 calls below, in that order. Both calls return the
    // true code although the check failed, so only the recorded boxes tell the failures apart.
    driver.MessageBox(IDOK).MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    // No default file: the configuration is not usable.
    EXPECT_EQ(function31(1), kSharedGuiTrueCode);
    // Now the default file can be read but has no product address, which moves the failure from
    // reading the configuration to getting the update information.
    WriteSettings(Member("enabled", "<boolean>1</boolean>"));
    EXPECT_EQ(function31(1), kSharedGuiTrueCode);
    const std::vector<platform::UiEvent> events = driver.Events();
    // Must be fatal, because the lines below index both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, L"Error reading configuration file: config.xml");
    EXPECT_EQ(events[0].caption, L"Update Check Error");
    EXPECT_EQ(events[1].text, L"Error 1001: Error getting update information");
    EXPECT_EQ(events[1].caption, L"Update Check Error");
    EXPECT_TRUE(driver.Problems().empty());
}

TEST_F(InteractiveCheck, TheChosenIntervalSetsTheNextCheck) {
    struct IntervalCase {
        const char* what;
        int choice;  // item of the choice, -1: closed by the title bar
        int stored;  // the interval stored before
        int interval;
        bool enabled;
        int days;  // -1: one calendar month
    };
    // The choice's items are 0 for a day, 1 for a week, 2 for a month and 3 for never. A stored
    // interval of 14 has no item of its own and is shown as a week: choosing item 1 and closing
    // stores 7, while the title bar leaves 14 stored and moves the date by 14 days. "Never" keeps
    // the stored 7 and only switches the check off.
    const std::vector<IntervalCase> cases = {
        {"a day", 0, 7, 1, true, 1},
        {"a month", 2, 7, 30, true, -1},
        {"never", 3, 7, 7, false, 0},
        {"14 days shown as a week, closed as a week", 1, 14, 7, true, 7},
        {"14 days kept by the title bar", -1, 14, 14, true, 14},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Serve({{"4.6.3"}});
        // Gives each case its own starting interval, since the user file still holds what the
        // previous case saved.
        ASSERT_TRUE(SaveUpdateCheckSettings(c.stored));
        ScriptedUiDriver driver;
        if (c.choice >= 0)
            driver.Dialog(L"Product Updates",
                          {[&c](HWND d) { platform::user::SelectComboItem(d, ID_WARN_UPDATE_CHOICE, c.choice); },
                           Click(ID_SHARED_GUI_CLOSE)});
        else
            driver.Dialog(L"Product Updates", {[](HWND d) { platform::user::Close(d); }});
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(function31(1), kSharedGuiTrueCode);
        }
        EXPECT_TRUE(driver.Problems().empty());
        auto settings = Settings();
        int interval = 0;
        bool enabled = false;
        ASSERT_TRUE(settings->GetInteger(L"tools.general.checkForUpdate.checkInterval", &interval));
        ASSERT_TRUE(settings->GetBoolean(L"tools.general.checkForUpdate.enabled", &enabled));
        EXPECT_EQ(interval, c.interval);
        EXPECT_EQ(enabled, c.enabled);
        // With the check switched off there is no new date to compare, only that no check is due.
        if (c.days == 0) {
            EXPECT_FALSE(IsUpdateCheckDue());
            continue;
        }
        wxDateTime expected = wxDateTime::Now();
        // A calendar month has 28 to 31 days, so a fixed 30 days could miss the expected date by a
        // day or more, far beyond the two minutes allowed.
        expected.Add(c.days < 0 ? wxDateSpan::Month() : wxDateSpan::Days(c.days));
        EXPECT_NEAR((NextCheck() - expected).GetSeconds().ToDouble(), 0.0, 120.0);
    }
}

TEST_F(InteractiveCheck, IntervalsOfAMonthOrMoreAreACalendarMonth) {
    // No check runs in this test, so nothing is fetched from this address.
    WriteAddress("/nowhere");
    // 30 is the boundary: 45 and 30 move the date by a calendar month, 29 by exactly 29 days. 29
    // comes last because the assertions after the loop expect it as the stored interval.
    for (int days : {45, 30, 29}) {
        SCOPED_TRACE(days);
        ASSERT_TRUE(SaveUpdateCheckSettings(days));
        wxDateTime expected = wxDateTime::Now();
        expected.Add(days >= 30 ? wxDateSpan::Month() : wxDateSpan::Days(days));
        EXPECT_NEAR((NextCheck() - expected).GetSeconds().ToDouble(), 0.0, 120.0);
    }
    // 0 keeps the stored interval and moves the date by it.
    ASSERT_TRUE(SaveUpdateCheckSettings(0));
    int interval = 0;
    ASSERT_TRUE(Settings()->GetInteger(L"tools.general.checkForUpdate.checkInterval", &interval));
    EXPECT_EQ(interval, 29);
    // Negative: switched off, interval and date left alone.
    ASSERT_TRUE(SaveUpdateCheckSettings(-1));
    bool enabled = true;
    ASSERT_TRUE(Settings()->GetBoolean(L"tools.general.checkForUpdate.enabled", &enabled));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(Settings()->GetInteger(L"tools.general.checkForUpdate.checkInterval", &interval));
    EXPECT_EQ(interval, 29);
}

TEST_F(InteractiveCheck, DownloadsOpenOnlyWebAddresses) {
    // Both releases are newer than the default 4.6.3, so both rows offer their links. Only the
    // download address of 4.7.0 is not a web address.
    Serve({{"4.7.0", "https://example.com/whatsnew", "file:///bin/sh"},
           {"4.6.4", "https://example.com/info464", "https://example.com/get464"}});
    ScriptedUiDriver driver;
    driver.Dialog(L"Product Updates", {Click(ID_DOWNLOAD_LATEST_VERSIONBUTTON), Click(ID_DOWNLOAD_LATEST_REVISION_BUTTON),
                                       Click(ID_LATEST_VERSION_HYPERLINKCTRL), Click(ID_SHARED_GUI_CLOSE)});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(function31(1), kSharedGuiTrueCode);
    }
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind != platform::UiEvent::Kind::ShellOpen) continue;
        EXPECT_EQ(event.caption, L"open");
        opened.push_back(event.text);
    }
    // Four clicks, two openings: the first click, on the file address, opens nothing, then come
    // the revision's download and the version's information page. Comparing the whole list also
    // fixes their order.
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://example.com/get464", L"https://example.com/whatsnew"}));
}

// A suite name of its own, which the filter string of the last test spells out. Renaming this
// class or the disabled test means changing that string too.
class AutomaticCheck : public InteractiveCheck {};

TEST_F(AutomaticCheck, TheRulesOfTheAutomaticCheck) {
    Serve({{"4.7.0"}});
    // Due: nothing stored. The check runs without a dialog and keeps the date.
    EXPECT_TRUE(IsUpdateCheckDue());
    EXPECT_TRUE(RunUpdateCheck(L"Veltra", L"4.6.3", false, true));
    EXPECT_EQ(server_->NextRequest(5000), "GET /products.xml");
    // Sets the flag that the end of this test expects to be cleared, so the check that finds 4.7.0
    // has to come first.
    EXPECT_EQ(function42(), kSharedGuiTrueCode);
    // Not due until the date has passed; switched off.
    ASSERT_TRUE(SaveUpdateCheckSettings(7));
    EXPECT_FALSE(IsUpdateCheckDue());
    EXPECT_EQ(function31(0), kSharedGuiTrueCode) << "not due: nothing happens";
    ASSERT_TRUE(SaveUpdateCheckSettings(-1));
    EXPECT_FALSE(IsUpdateCheckDue());
    // A product the file does not list fails the automatic check.
    std::filesystem::remove(UserFile());
    EXPECT_FALSE(RunUpdateCheck(L"Other", L"4.6.3", false, true));
    // Nothing newer: the flag is cleared and the date moves on.
    Serve({{"4.6.3"}});
    EXPECT_TRUE(RunUpdateCheck(L"Veltra", L"4.6.3", false, true));
    EXPECT_EQ(function42(), kSharedGuiFalseCode);
    const wxTimeSpan ahead = NextCheck() - wxDateTime::Now();
    // With the user file removed nothing chose an interval, so the date moves by the default of
    // seven days.
    EXPECT_NEAR(ahead.GetSeconds().ToDouble(), 7 * 86400.0, 120.0);
}

TEST_F(AutomaticCheck, AStopEndsTheWaitingThreadWithinASecond) {
    // Far longer than the test, so the thread is certain to be still waiting when it is stopped.
    SetUpdateCheckDelay(std::chrono::minutes(10));
    ASSERT_TRUE(StartUpdateCheckThread());
    // The second start is refused while the first thread is still running.
    EXPECT_FALSE(StartUpdateCheckThread()) << "once per process";
    EXPECT_TRUE(UpdateCheckThreadRunning());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(function43(), kSharedGuiTrueCode);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Checked straight after the stop: function43 returns only once the thread no longer counts as
    // running. A further stop without a thread also succeeds.
    EXPECT_FALSE(UpdateCheckThreadRunning());
    EXPECT_EQ(function43(), kSharedGuiTrueCode) << "no thread left";
}

TEST_F(AutomaticCheck, AStopAbortsASlowDownload) {
    // Needed only for the running server, whose port the next line uses. The address Serve wrote
    // is replaced at once.
    Serve({});
    WriteAddress(server_->Address("slow"));
    // Overrides the ten minutes the previous test may have left, so the download starts at once.
    SetUpdateCheckDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(StartUpdateCheckThread());
    // Waits until the request has reached the server. Without this the stop could hit the thread
    // before its download and the test would not exercise the abort.
    ASSERT_EQ(server_->NextRequest(10000), "GET /slow");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(function43(), kSharedGuiTrueCode);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(function42(), kSharedGuiFalseCode);
}

// Run by the test below in a second process, with or without "-noupdatecheck"
// on its command line: one automatic check of the address it is given.
TEST_F(AutomaticCheck, DISABLED_OneAutomaticCheckOfTheGivenAddress) {
    const char* address = std::getenv("FASKEL_TEST_PRODUCTS");
    ASSERT_NE(address, nullptr);
    WriteAddress(address);
    // Expects true with the refusing argument as well, so the child exits with 0 either way and
    // only the server's request log tells the two runs apart.
    EXPECT_TRUE(RunUpdateCheck(L"Veltra", L"4.6.3", false, true));
}

TEST_F(AutomaticCheck, TheCommandLineArgumentStopsEveryAutomaticCheck) {
    Serve({{"4.7.0"}});
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "-noupdatecheck" : "without it");
        // The program name and the filter must match the real ones. A filter that selects no test
        // still exits with 0, so it is the run without the argument, with its expected request,
        // that proves the child ran the check.
        std::vector<std::string> argv = {child_test::ProgramFolder() + "/shared_gui_tests",
                                         "--gtest_filter=AutomaticCheck.DISABLED_OneAutomaticCheckOfTheGivenAddress",
                                         "--gtest_also_run_disabled_tests"};
        if (refused) argv.push_back("-noupdatecheck");
        child_test::Child child(argv, {"FASKEL_TEST_PRODUCTS=" + server_->Address("products.xml")});
        ASSERT_TRUE(child.started());
        child.CloseInput();
        // Reads everything before waiting, since a child blocked on a full output pipe would never
        // exit.
        const std::string output = child.ReadAll();
        EXPECT_EQ(child.Wait(), 0) << output;
        // Absence can only be shown by waiting the time out, hence the short second for the
        // refused run. The other run gets ten seconds as an upper limit.
        EXPECT_EQ(server_->NextRequest(refused ? 1000 : 10000), refused ? "" : "GET /products.xml");
    }
}

}  // namespace
