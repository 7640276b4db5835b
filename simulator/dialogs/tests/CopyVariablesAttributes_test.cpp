// The copy options through the UI driver: the built-in choice, the stored
// one, OK storing what was ticked and Cancel storing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/SimulatorProfile.h"
#include "dialogs/CopyVariablesAttributes.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using Dialog = CCopyVariablesAttributes;
namespace user = platform::user;

// Opens the copy options dialog with scripted steps and compares what it shows with what it leaves
// in the DialogProps section of the profile. The fixture removes the stored keys before each test;
// Run then opens the dialog once, takes down the state of its controls before the test's own
// clicks, and ends it with the given button. The profile outlives a Run, so a test can open the
// dialog twice and see in the second opening what the first one stored.
const int kChecks[] = {Dialog::kName,  Dialog::kValue,       Dialog::kValueWithUnit,  Dialog::kAllowPrefix,
                       Dialog::kUnit,  Dialog::kQuantity,    Dialog::kDescription,    Dialog::kArithmeticType,
                       Dialog::kKind};
// The first nine keys belong to the check boxes, the tenth to the separator. The spelling must
// match the stored keys exactly, or SetUp would leave an old value behind.
const wchar_t* const kKeys[] = {L"CopyVarAttrName",         L"CopyVarAttrValue",    L"CopyVarAttrShowUnitWithName",
                                L"CopyVarAttrAllowPrefix",  L"CopyVarAttrUnit",     L"CopyVarAttrQuantity",
                                L"CopyVarAttrDescription",  L"CopyVarAttrArithmetic", L"CopyVarAttrKind",
                                L"CopyVarAttrSeperationChar"};

class CopyOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // A null value removes the entry, so each test starts with nothing stored and Stored
        // answers -1.
        for (const wchar_t* key : kKeys) SimulatorProfile().WriteProfileString(L"DialogProps", key, nullptr);
    }
    // The default of -1 tells a missing key from a stored 0, which means an unticked box.
    static int Stored(const wchar_t* key) {
        return static_cast<int>(SimulatorProfile().GetProfileInt(L"DialogProps", key, -1));
    }
    // Opens the dialog, records what it shows, runs `act` and ends it.
    struct Shown {
        // One state for each id of kChecks, in that order: index 4 is kUnit and index 8 is kKind.
        std::vector<int> checks;
        // These starting values differ from what the tests expect, so a recording step that did
        // not run fails the comparison instead of passing unnoticed.
        int tab = -1, comma = -1;
        bool dumpVisible = true, helpVisible = true;
        INT_PTR result = 0;
    };
    // DoModal returns after the last step has clicked the end button, so the steps may fill the
    // local result by reference. The recording step comes first and therefore shows the dialog as
    // opened, without the effect of act.
    static Shown Run(std::function<void(HWND)> act, int end) {
        Shown shown;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Copy Variables Attributes",
                      {[&](HWND d) {
                           for (int id : kChecks) shown.checks.push_back(user::Checked(d, id));
                           shown.tab = user::Checked(d, Dialog::kSeparationTab);
                           shown.comma = user::Checked(d, Dialog::kSeparationComma);
                           shown.dumpVisible = user::IsVisible(d, Dialog::kBinaryDump);
                           shown.helpVisible = user::IsVisible(d, Dialog::kHelpButton);
                       },
                       [act](HWND d) { act(d); }, [end](HWND d) { user::Click(d, end); }});
        platform::UiDriverScope scope(&driver);
        Dialog dialog;
        shown.result = dialog.DoModal();
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(dialog.binaryDump, 0);
        return shown;
    }
};

TEST_F(CopyOptions, NothingStoredTicksEveryBoxAndTab) {
    const Shown shown = Run([](HWND) {}, IDCANCEL);
    EXPECT_EQ(shown.checks, std::vector<int>(9, 1));
    EXPECT_EQ(shown.tab, 1);
    EXPECT_EQ(shown.comma, 0);
    EXPECT_FALSE(shown.dumpVisible);
    EXPECT_FALSE(shown.helpVisible);
    EXPECT_EQ(shown.result, IDCANCEL);
    for (const wchar_t* key : kKeys) EXPECT_EQ(Stored(key), -1) << "Cancel stores nothing";
}

TEST_F(CopyOptions, OkStoresTheChoiceAndTheNextOpeningShowsIt) {
    const Shown first = Run(
        [](HWND d) {
            // With nothing stored the boxes open ticked, so one click unticks: unit and kind are
            // stored as 0, the untouched name as 1.
            user::Click(d, Dialog::kUnit);
            user::Click(d, Dialog::kKind);
            user::Click(d, Dialog::kSeparationComma);
        },
        IDOK);
    EXPECT_EQ(first.result, IDOK);
    EXPECT_EQ(Stored(L"CopyVarAttrUnit"), 0);
    EXPECT_EQ(Stored(L"CopyVarAttrKind"), 0);
    EXPECT_EQ(Stored(L"CopyVarAttrName"), 1);
    EXPECT_EQ(Stored(L"CopyVarAttrSeperationChar"), 1);

    const Shown second = Run([](HWND d) { user::Click(d, Dialog::kName); }, IDCANCEL);
    std::vector<int> expected(9, 1);
    expected[4] = 0;  // unit
    expected[8] = 0;  // kind
    EXPECT_EQ(second.checks, expected);
    EXPECT_EQ(second.comma, 1);
    EXPECT_EQ(second.tab, 0);
    EXPECT_EQ(Stored(L"CopyVarAttrName"), 1) << "the cancelled change is not stored";
}

}  // namespace
