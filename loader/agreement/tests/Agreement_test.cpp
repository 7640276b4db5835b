// The agreement dialog through the UI driver: "I Agree" waits for the end of
// the text or the countdown, the choice reaches the profile, declining and
// closing stop the start, the layout keeps its anchors and minimum size.
#include <gtest/gtest.h>

#include <string>

#include "loader/Agreement.h"
#include "loader/DivuAgreement.h"
#include "loader/LoaderApp.h"
#include "loader/LoaderStart.h"
#include "platform/paint.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using loader::CDivuAgreement;
using platform::ScriptedUiDriver;
namespace user = platform::user;

// The application object whose profile the loader uses.
loader::CLoaderveltraApp& App() {
    static loader::CLoaderveltraApp* app = [] {
        auto* made = new loader::CLoaderveltraApp;
        made->SetRegistryKey(L"Veltra");
        made->SetProfileName(L"version 4.6");
        return made;
    }();
    return *app;
}

std::string LongAgreement() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 ";
    for (int i = 1; i <= 120; ++i)
        rtf += "Clause " + std::to_string(i) + ". The user accepts the terms of clause " + std::to_string(i) +
               " as written here.\\par\n";
    return rtf + "}";
}

HWND Text(HWND dialog) { return GetDlgItem(dialog, CDivuAgreement::kAgreementText); }

class AgreementDialog : public ::testing::Test {
protected:
    void SetUp() override {
        App().WriteProfileString(loader::kStartupSection, loader::kShowAgreementEntry, nullptr);
        RegDeleteKeyW(HKEY_CURRENT_USER, loader::kStartupKeyPath);
        loader::AgreementCountdown() = 1000000;  // the countdown stays out of the way
    }
    void TearDown() override { loader::AgreementCountdown() = 5000; }
    int ShowEntry() { return static_cast<int>(App().GetProfileInt(loader::kStartupSection, loader::kShowAgreementEntry, -1)); }

    testing_support::TempDir dir;
};

TEST_F(AgreementDialog, AgreeIsEnabledOnlyAtTheEndOfTheText) {
    dir.write(std::string("DivuLicenseAgreement.rtf"), LongAgreement());
    bool disabledAtStart = false, disabledHalfway = false, enabledAtEnd = false;
    std::wstring shown;
    ScriptedUiDriver driver;
    driver.Dialog(L"Agreement",
                  {[&](HWND d) {
                       disabledAtStart = !user::IsEnabled(d, IDOK);
                       shown = user::Text(d, CDivuAgreement::kAgreementText);
                   },
                   [&](HWND d) { user::ScrollWindowBar(Text(d), SB_VERT, SB_PAGEDOWN); },
                   [&](HWND d) { disabledHalfway = !user::IsEnabled(d, IDOK); },
                   [&](HWND d) { user::ScrollWindowBar(Text(d), SB_VERT, SB_BOTTOM); },
                   [&](HWND d) { enabledAtEnd = user::IsEnabled(d, IDOK); },
                   [](HWND d) { user::Click(d, IDOK); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_TRUE(loader::ConfirmAgreementIn(dir.path()));
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_TRUE(disabledAtStart);
    EXPECT_TRUE(disabledHalfway);
    EXPECT_TRUE(enabledAtEnd);
    EXPECT_EQ(shown, platform::RtfToText(LongAgreement()));
    EXPECT_EQ(shown.substr(0, 21), L"Clause 1. The user ac");
    EXPECT_EQ(ShowEntry(), 1) << "accepted without the box: the entry stays 1";
}

TEST_F(AgreementDialog, DontShowAgainStoresZeroAndTheNextStartShowsNoDialog) {
    dir.write("DivuLicenseAgreement.rtf", "{\\rtf1 Short terms.\\par}");
    ScriptedUiDriver driver;
    loader::AgreementCountdown() = 200;
    driver.Dialog(L"Agreement", {[](HWND d) { user::Click(d, CDivuAgreement::kDontShowCheck); },
                                 [](HWND d) { static_cast<CDivuAgreement*>(CWnd::FromHandlePermanent(d))->OnTick(); },
                                 [](HWND d) { user::Click(d, IDOK); }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_TRUE(loader::ConfirmAgreementIn(dir.path()));
    }
    EXPECT_TRUE(driver.Problems().empty()) << "the countdown's end enables \"I Agree\"";
    EXPECT_EQ(ShowEntry(), 0);
    ScriptedUiDriver none;
    platform::UiDriverScope scope(&none);
    EXPECT_TRUE(loader::ConfirmAgreementIn(dir.path()));
    EXPECT_TRUE(none.Events().empty()) << "no dialog once the entry is 0";
}

TEST_F(AgreementDialog, DecliningOrClosingStopsTheStartAndKeepsTheEntryAtOne) {
    dir.write("DivuLicenseAgreement.rtf", LongAgreement());
    for (int way = 0; way < 2; ++way) {
        ScriptedUiDriver driver;
        driver.Dialog(L"Agreement", {[](HWND d) { user::Click(d, CDivuAgreement::kDontShowCheck); },
                                     [way](HWND d) {
                                         if (way == 0) user::Click(d, IDCANCEL);
                                         else user::Close(d);
                                     }});
        platform::UiDriverScope scope(&driver);
        EXPECT_FALSE(loader::ConfirmAgreementIn(dir.path()));
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(ShowEntry(), 1);
    }
}

TEST_F(AgreementDialog, NoFileOrNoApplicationMeansNoDialog) {
    ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    EXPECT_TRUE(loader::ConfirmAgreementIn(dir.path()));
    EXPECT_TRUE(driver.Events().empty());
    HKEY key = nullptr;
    EXPECT_TRUE(loader::OpenStartupKey(&key)) << "reading the entry made the start-up key";
    if (key) RegCloseKey(key);
}

// Dragged down to its minimum size and between, the dialog keeps every
// control whole inside and apart.
TEST_F(AgreementDialog, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    dir.write("DivuLicenseAgreement.rtf", LongAgreement());
    std::vector<std::string> atDesignedSize{"not shown"}, whileResized;
    ScriptedUiDriver driver;
    driver.Dialog(L"Agreement", {[&](HWND d) {
                                     atDesignedSize = testing_support::LayoutFaults(d);
                                     whileResized = testing_support::LayoutFaultsWhileResized(
                                         d, testing_support::WindowSize(d));
                                     user::Click(d, IDCANCEL);
                                 }});
    platform::UiDriverScope scope(&driver);
    CDivuAgreement dialog;
    dialog.m_agreementFile = dir.file("DivuLicenseAgreement.rtf");
    dialog.DoModal();
    EXPECT_EQ(atDesignedSize, std::vector<std::string>{});
    EXPECT_EQ(whileResized, std::vector<std::string>{});
}

TEST_F(AgreementDialog, TheTwentyFifthTickEnablesAgree) {
    dir.write("DivuLicenseAgreement.rtf", LongAgreement());
    loader::AgreementCountdown() = 5000;
    int enabledAfter = 0;
    ScriptedUiDriver driver;
    driver.Dialog(L"Agreement", {[&](HWND d) {
                                     auto* dialog = static_cast<CDivuAgreement*>(CWnd::FromHandlePermanent(d));
                                     for (int tick = 1; tick <= 25 && !enabledAfter; ++tick) {
                                         dialog->OnTick();
                                         if (user::IsEnabled(d, IDOK)) enabledAfter = tick;
                                     }
                                 },
                                 [](HWND d) { user::Click(d, IDOK); }});
    platform::UiDriverScope scope(&driver);
    CDivuAgreement dialog;
    dialog.m_agreementFile = dir.file("DivuLicenseAgreement.rtf");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(enabledAfter, 25);
}

TEST_F(AgreementDialog, TheRunningTimerEnablesAgree) {
    dir.write("DivuLicenseAgreement.rtf", LongAgreement());
    loader::AgreementCountdown() = 400;
    std::vector<ScriptedUiDriver::Step> steps;
    bool enabled = false;
    for (int i = 0; i < 10; ++i) {
        steps.push_back([&](HWND d) { enabled = enabled || user::IsEnabled(d, IDOK); });
        steps.push_back(ScriptedUiDriver::WaitForMessages());
    }
    steps.push_back([](HWND d) {
        if (user::IsEnabled(d, IDOK)) user::Click(d, IDOK);
        else user::Click(d, IDCANCEL);
    });
    ScriptedUiDriver driver;
    driver.Dialog(L"Agreement", steps);
    platform::UiDriverScope scope(&driver);
    CDivuAgreement dialog;
    dialog.m_agreementFile = dir.file("DivuLicenseAgreement.rtf");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(enabled);
}

TEST_F(AgreementDialog, LayoutKeepsItsAnchorsAndMinimumSizeAndRendersAsItsReference) {
    dir.write("DivuLicenseAgreement.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 SOFTWARE AGREEMENT\\par\\par "
              "Read these terms before you use the software.\\par Caf\\'e9 \\u8364? 10.\\par}");
    RECT okRect{}, cancelRect{}, checkRect{}, textRect{}, client{}, small{};
    bool rendered = false;
    CBitmap image;
    ScriptedUiDriver driver;
    driver.Dialog(L"Agreement", {[&](HWND d) { rendered = platform::RenderWindow(d, &image); },
                                 [&](HWND d) {
                                     user::Resize(d, 100, 100);
                                     GetWindowRect(d, &small);
                                     user::Resize(d, 800, 600);
                                     GetClientRect(d, &client);
                                     auto place = [d](int id, RECT* r) {
                                         GetWindowRect(GetDlgItem(d, id), r);
                                         MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(r), 2);
                                     };
                                     place(IDOK, &okRect);
                                     place(IDCANCEL, &cancelRect);
                                     place(CDivuAgreement::kDontShowCheck, &checkRect);
                                     place(CDivuAgreement::kAgreementText, &textRect);
                                 },
                                 [](HWND d) { user::Click(d, IDCANCEL); }});
    platform::UiDriverScope scope(&driver);
    CDivuAgreement dialog;
    dialog.m_agreementFile = dir.file("DivuLicenseAgreement.rtf");
    dialog.DoModal();
    EXPECT_EQ(small.right - small.left, 500);
    EXPECT_EQ(small.bottom - small.top, 240);
    EXPECT_EQ(okRect.right, client.right - 10);
    EXPECT_EQ(okRect.bottom, client.bottom - 10);
    EXPECT_EQ(cancelRect.bottom, okRect.bottom);
    EXPECT_EQ(cancelRect.right, okRect.left - 5);
    EXPECT_EQ(checkRect.left, 10);
    EXPECT_EQ(checkRect.bottom, client.bottom - 10);
    EXPECT_EQ(textRect.left, 10);
    EXPECT_EQ(textRect.top, 10);
    EXPECT_EQ(textRect.right, client.right - 10);
    EXPECT_EQ(textRect.bottom, okRect.top - 10);
    ASSERT_TRUE(rendered);
    EXPECT_TRUE(image_compare::MatchesReference(
        image, std::string(LOADER_SOURCE_DIR) + "/agreement/tests/data/agreement_dialog.png", 300));
}

}  // namespace
