// The movie file settings dialog driven as a user drives it: targets and
// their profiles, the output folder that follows the target, the speed-up
// factor and the duration computing each other, ranges, refused names and
// folders, the layout of More and Less, and the dialog's picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "animation/VideoTargets.h"
#include "platform/image.h"
#include "platform/listctrl.h"
#include "platform/paint.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene_dialogs/AVISettingDialog.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace user = platform::user;
using A = CAVISettingDialog;
// The scripted driver is given this title along with the steps, so it has to match the title of
// the dialog under test.
constexpr wchar_t kCaption[] = L"Movie file options";

// The rate is passed as text so that a fraction such as 30000/1001 reaches the parser as written.
// Nothing is escaped, so a name must not contain XML's special characters.
std::string Profile(const char* name, int width, int height, const char* fps) {
    return std::string("<Profile><ProfileName>") + name + "</ProfileName><Width>" + std::to_string(width) +
           "</Width><Height>" + std::to_string(height) + "</Height><FPS>" + fps + "</FPS></Profile>";
}

// Two targets: one with five profiles and a relative output folder, one
// without profiles whose icon is missing and whose output folder is absolute.
class AviSettings : public ::testing::Test {
protected:
    // The dialog gets a ten second run at normal speed and an experiment file in models, the
    // folder beside which the relative output folder Movies is resolved.
    void SetUp() override {
        const std::string file = temp.write(
            "Video/VideoTargets.xml",
            "<VideoTargets><VideoTarget><Name>Five</Name><Description>Five profiles</Description><Profiles>" +
                Profile("Small", 320, 240, "25") + Profile("NTSC", 720, 480, "30000/1001") +
                Profile("Large", 1920, 1080, "50") + Profile("Fourth", 10, 10, "1") + Profile("Fifth", 20, 20, "2") +
                "</Profiles><OutputDir>Movies</OutputDir></VideoTarget>"
                "<VideoTarget><Name>Plain</Name><Icon>missing.ico</Icon><Description>No profiles</Description>"
                "<OutputDir>/nowhere/movies</OutputDir></VideoTarget></VideoTargets>");
        // The result 1 means success and is not a count: this file holds two targets.
        ASSERT_EQ(targets.Load(file.c_str()), 1);
        temp.write("models/pendulum.vmx", "<Document/>");
        dialog.SetVideoTargets(&targets);
        dialog.modelName = MyString(L"pendulum");
        dialog.experimentFileName = MyString(platform::Utf8ToWide(temp.file("models/pendulum.vmx")).c_str());
        dialog.runLength = 10.0;
        dialog.duration = 10.0;
        dialog.sampleCount = 101;
        // Stands in for the plot window and records each size asked for, in order.
        dialog.resizePlotWindow = [this](int w, int h) { resized.push_back({w, h}); };
    }
    // Runs the dialog modally through the scripted steps. The answers in boxes serve the message
    // boxes in the order they appear, and a step that presses a refused OK is followed by the next
    // step on the same, still open dialog. The last step has to close the dialog.
    INT_PTR Run(std::vector<platform::ScriptedUiDriver::Step> steps, std::vector<int> boxes = {}) {
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        // Everything is queued before DoModal, which does not return until the dialog has closed.
        driver.Dialog(kCaption, std::move(steps));
        for (int answer : boxes) driver.MessageBox(answer);
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(driver.Finished());
        // The texts are appended, so a test that calls Run more than once has to clear boxTexts
        // between the runs.
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxTexts.push_back(e.text);
        return result;
    }
    // Setting a text does not move the focus. Giving the focus to one edit and then to another
    // makes the first one lose it, which is the moment the dialog computes the dependent value.
    static void Leave(HWND d, int from, int to) {
        ::SetFocus(::GetDlgItem(d, from));
        ::SetFocus(::GetDlgItem(d, to));
    }

    // Members are destroyed in reverse order, so the dialog goes before the target list it points
    // to, and the temporary folder goes last.
    testing_support::TempDir temp;
    VideoTargetList targets;
    CAVISettingDialog dialog;
    std::vector<std::pair<int, int>> resized;
    std::vector<std::wstring> boxTexts;
};

// Walks from a target with profiles to one without and back, then checks that OK hands over the
// last choice and not an earlier one.
TEST_F(AviSettings, AProfileSetsTheSizeAndRateAndTheFolderFollowsTheTarget) {
    const std::string models = temp.file("models");
    const INT_PTR result = Run({[&](HWND d) {
        EXPECT_EQ(user::Text(d, A::kFileName), L"pendulum");
        EXPECT_EQ(user::ListRowCount(d, A::kTargetList), 2);
        // Neither target's icon is there: both rows show the library's.
        HIMAGELIST images = reinterpret_cast<HIMAGELIST>(
            ::SendDlgItemMessageW(d, A::kTargetList, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        // The first target names no icon at all and the second names a file that does not exist;
        // each still gets its own image in the list.
        EXPECT_EQ(ImageList_GetImageCount(images), 2);
        EXPECT_EQ(user::Text(d, A::kDescription), L"Five profiles");
        // Five profiles, three radios.
        EXPECT_TRUE(user::IsVisible(d, A::kProfile3));
        EXPECT_EQ(user::Text(d, A::kProfile2), L"NTSC");
        EXPECT_EQ(user::Text(d, A::kOutputFolder), platform::Utf8ToWide(models + "/Movies"));
        EXPECT_TRUE(user::Click(d, A::kProfile2));
        // 30000/1001 is 29.97002997..., so only the beginning is compared: rfind with position 0
        // can match nowhere but at the start of the text.
        EXPECT_EQ(user::Text(d, A::kFrameRate).rfind(L"29.97", 0), 0u);
        // While a profile is chosen its rate is fixed, so the box shows it but cannot be edited.
        EXPECT_FALSE(user::IsEnabled(d, A::kFrameRate));
        EXPECT_EQ(user::Text(d, A::kWidth), L"720");
        // The target without profiles enables the size; its absolute folder
        // is taken as it stands, since the current one does not exist.
        EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 1));
        EXPECT_TRUE(user::IsEnabled(d, A::kWidth));
        EXPECT_FALSE(user::IsVisible(d, A::kProfile1));
        EXPECT_EQ(user::Text(d, A::kOutputFolder), L"/nowhere/movies");
        EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 0));
        // The second target had no profile, so the selection is made afresh here. The third radio
        // is index 2, the profile of 1920 x 1080 at 50.
        EXPECT_TRUE(user::Click(d, A::kProfile3));
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetSelectedTarget(), 0);
    EXPECT_EQ(dialog.profileIndex, 2);
    EXPECT_EQ(dialog.width, 1920);
    EXPECT_EQ(dialog.height, 1080);
    EXPECT_DOUBLE_EQ(dialog.frameRate, 50.0);
    EXPECT_STREQ(dialog.fileName.Text(), L"pendulum");
    // The plot window followed every profile and target chosen.
    ASSERT_FALSE(resized.empty());
    // Only the last entry is compared, since the earlier ones belong to the profiles and targets
    // passed on the way.
    EXPECT_EQ(resized.back(), (std::pair<int, int>{1920, 1080}));
}

// A target selected with the keys is applied as a clicked one is: its
// description, profiles and folder show, and the movie is made for it. Fields
// that do not read keep the selection on the target applied, with one message.
TEST_F(AviSettings, ATargetSelectedByTheKeysIsTheOneShownAndMadeFor) {
    const INT_PTR result = Run(
        {[&](HWND d) {
            // The list is focused before each key because the steps in between put the focus
            // elsewhere. A failed ASSERT leaves only this lambda, not the whole step.
            auto press = [&](UINT key) {
                ASSERT_TRUE(user::Focus(d, A::kTargetList));
                ASSERT_TRUE(user::PressKey(d, key));
            };
            // Searching from -1 starts before the first row, so this gives the selected row's
            // index, or -1 if no row is selected.
            auto selected = [&] {
                return static_cast<int>(
                    ::SendDlgItemMessageW(d, A::kTargetList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
            };
            EXPECT_TRUE(user::Click(d, A::kMore));  // the size fields
            press(VK_DOWN);
            EXPECT_EQ(user::Text(d, A::kDescription), L"No profiles");
            EXPECT_FALSE(user::IsVisible(d, A::kProfile1));
            EXPECT_TRUE(user::IsEnabled(d, A::kWidth));
            EXPECT_EQ(user::Text(d, A::kOutputFolder), L"/nowhere/movies");
            // One entry after one key: opening the dialog and pressing More asked for no resize,
            // and the move to the second target asked for exactly one.
            EXPECT_EQ(resized.size(), 1u) << "the plot window follows the target";
            press(VK_HOME);
            EXPECT_EQ(user::Text(d, A::kDescription), L"Five profiles");
            EXPECT_TRUE(user::IsVisible(d, A::kProfile1));
            EXPECT_FALSE(user::IsEnabled(d, A::kWidth));
            press(VK_END);
            // 20000 is beyond the typed range, whose upper limit of 10000 the message names. Home
            // then tries to leave for the first target and has to be refused.
            EXPECT_TRUE(user::SetText(d, A::kWidth, L"20000"));
            press(VK_HOME);
            EXPECT_EQ(selected(), 1) << "the selection stays with the target applied";
            EXPECT_EQ(user::Text(d, A::kDescription), L"No profiles");
            // The same refusal by mouse. It brings the second message, and the click must not
            // leave the clicked row selected.
            EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 0));
            EXPECT_EQ(selected(), 1);
            // With a width in range the target can be left again, so Up works where Home was
            // refused.
            EXPECT_TRUE(user::SetText(d, A::kWidth, L"800"));
            press(VK_UP);
            EXPECT_EQ(user::Text(d, A::kDescription), L"Five profiles");
            press(VK_DOWN);
            EXPECT_TRUE(user::Click(d, IDOK));
        }},
        {IDOK, IDOK});
    EXPECT_EQ(result, IDOK);
    // Exactly two: a refusal that restores the selection must not count as a new selection and
    // raise a further message.
    ASSERT_EQ(boxTexts.size(), 2u) << "one message for the keys, one for the click";
    EXPECT_NE(boxTexts[0].find(L"10000"), std::wstring::npos);
    EXPECT_EQ(dialog.GetSelectedTarget(), 1);
    // -1 stands for no profile, the case of a target that has none.
    EXPECT_EQ(dialog.profileIndex, -1);
    EXPECT_STREQ(dialog.outputFolder.Text(), L"/nowhere/movies");
}

// Each value is the run length of 10 divided by the other, to four significant digits: 10 / 3
// shows as 3.333 and 10 / 4 as 2.5. Zero is not divided by: a speed-up of 0 gives a duration of 0,
// and a duration of 0 gives a speed-up of 1.
TEST_F(AviSettings, SpeedUpAndDurationComputeEachOtherToFourDigits) {
    Run({[&](HWND d) {
        const struct {
            int edit;
            const wchar_t* typed;
            int other;
            const wchar_t* shown;
        } cases[] = {{A::kSpeedUp, L"3", A::kDuration, L"3.333"},
                     {A::kDuration, L"4", A::kSpeedUp, L"2.5"},
                     {A::kSpeedUp, L"0", A::kDuration, L"0"},
                     {A::kDuration, L"0", A::kSpeedUp, L"1"}};
        EXPECT_TRUE(user::Click(d, A::kMore));
        // All cases run in one dialog, so each starts from the values the case before it left.
        for (const auto& c : cases) {
            EXPECT_TRUE(user::SetText(d, c.edit, c.typed));
            // The focus goes straight to the edit whose value is then read, so the computed text
            // must already be there when that edit is entered.
            Leave(d, c.edit, c.other);
            EXPECT_EQ(user::Text(d, c.other), c.shown) << platform::WideToUtf8(c.typed);
        }
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
}

TEST_F(AviSettings, OneSampleHidesTheDurationAndTheEditsComputeNothing) {
    // It is the run length of 0 that hides the duration here; sampleCount keeps the 101 from
    // SetUp. With nothing to divide, the speed-up has no duration to compute.
    dialog.runLength = 0.0;
    Run({[&](HWND d) {
        EXPECT_TRUE(user::Click(d, A::kMore));
        EXPECT_TRUE(user::IsVisible(d, A::kSpeedUp));
        EXPECT_FALSE(user::IsVisible(d, A::kDuration));
        EXPECT_TRUE(user::SetText(d, A::kSpeedUp, L"3"));
        // The focus goes to the file name because the duration edit is hidden in this case.
        Leave(d, A::kSpeedUp, A::kFileName);
        EXPECT_EQ(user::Text(d, A::kSpeedUp), L"3");
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
}

// Each step but the last presses OK with one wrong entry and gets one message. The step after it
// repairs that entry and spoils another, so a message can be traced to a single cause.
TEST_F(AviSettings, RangesAndNamesTheScriptCouldMisreadAreRefused) {
    const INT_PTR result = Run(
        {[&](HWND d) {
             // The target without profiles is needed here, since with a profile the rate and size
             // boxes are disabled.
             EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 1));
             EXPECT_TRUE(user::Click(d, A::kMore));
             EXPECT_TRUE(user::SetText(d, A::kFrameRate, L"250"));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [&](HWND d) {
             // A refused OK leaves the dialog open with its entries, ready to be corrected.
             EXPECT_TRUE(::IsWindowVisible(d));
             EXPECT_TRUE(user::SetText(d, A::kFrameRate, L"30"));
             EXPECT_TRUE(user::SetText(d, A::kFileName, L"clip;rm"));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [&](HWND d) {
             // The name is put right in the same step, so the folder is the only thing left to
             // refuse.
             EXPECT_TRUE(user::SetText(d, A::kFileName, L"clip"));
             EXPECT_TRUE(user::SetText(d, A::kOutputFolder, L"/tmp/$(id)"));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [&](HWND d) {
             // A percent sign is refused as well, even at the end of the path.
             EXPECT_TRUE(user::SetText(d, A::kOutputFolder, L"/tmp/100%"));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [&](HWND d) {
             EXPECT_TRUE(user::SetText(d, A::kOutputFolder, L"/tmp/movies"));
             EXPECT_TRUE(user::SetText(d, A::kWidth, L"800"));
             EXPECT_TRUE(user::Click(d, IDOK));
         }},
        {IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(boxTexts.size(), 4u);
    // The messages are in the order of the steps: entry 0 is the rate's, 1 the name's, and 2 and 3
    // the two folders'.
    EXPECT_NE(boxTexts[1].find(L"file name"), std::wstring::npos);
    EXPECT_NE(boxTexts[2].find(L"output directory"), std::wstring::npos);
    EXPECT_NE(boxTexts[3].find(L"output directory"), std::wstring::npos);
    EXPECT_EQ(dialog.GetSelectedTarget(), 1);
    EXPECT_EQ(dialog.profileIndex, -1);
    EXPECT_EQ(dialog.width, 800);
    EXPECT_DOUBLE_EQ(dialog.frameRate, 30.0);
    EXPECT_STREQ(dialog.outputFolder.Text(), L"/tmp/movies");
}

// A model without an experiment file gives a target's relative folder
// nothing to lie beside, so the folder stays empty; OK then says so and why,
// and an empty movie name is named as such, not as a name of wrong letters.
TEST_F(AviSettings, AnEmptyFolderOrNameIsRefusedAsEmpty) {
    dialog.experimentFileName = MyString(L"");
    // An absolute path, which needs no experiment file to be resolved against.
    const std::wstring typed = platform::Utf8ToWide(temp.file("movies"));
    const INT_PTR result = Run(
        {[&](HWND d) {
             // The first target's folder is the relative Movies. Opening the dialog without a
             // place for it is no error; the message comes only with OK.
             EXPECT_EQ(user::Text(d, A::kOutputFolder), L"");
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [&](HWND d) {
             // The folder is filled and the name emptied in one step, so the second message can
             // only be about the name.
             EXPECT_TRUE(user::SetText(d, A::kOutputFolder, typed.c_str()));
             EXPECT_TRUE(user::SetText(d, A::kFileName, L""));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [&](HWND d) {
             EXPECT_TRUE(user::SetText(d, A::kFileName, L"clip"));
             EXPECT_TRUE(user::Click(d, IDOK));
         }},
        {IDOK, IDOK});
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(boxTexts.size(), 2u);
    const std::wstring why =
        L"The output directory is empty: the target's output directory Movies is relative";
    // rfind at position 0 tests that the message begins with the reason; whatever follows is left
    // open, and a failure prints the whole text.
    EXPECT_EQ(boxTexts[0].rfind(why, 0), 0u) << platform::WideToUtf8(boxTexts[0]);
    EXPECT_EQ(boxTexts[1].rfind(L"The movie file name is empty", 0), 0u) << platform::WideToUtf8(boxTexts[1]);
    EXPECT_STREQ(dialog.outputFolder.Text(), typed.c_str());
    EXPECT_STREQ(dialog.fileName.Text(), L"clip");
}

// A profile's size and rate are the profile's, shown in disabled boxes: a
// rate above what a person may type (a high-speed profile) or a size beyond
// the boxes' range still lets the person switch profiles and record.
TEST_F(AviSettings, AProfileBeyondTheTypedRangesIsRecordedAsItStands) {
    const std::string file = temp.write(
        "Fast/VideoTargets.xml",
        "<VideoTargets><VideoTarget><Name>Fast</Name><Profiles>" + Profile("Normal", 640, 480, "25") +
            Profile("High speed", 640, 480, "300") + Profile("Wall", 15360, 8640, "30") +
            "</Profiles></VideoTarget></VideoTargets>");
    // The list is loaded again in place. The dialog keeps the pointer it got in SetUp and sees the
    // new targets without another SetVideoTargets.
    ASSERT_EQ(targets.Load(file.c_str()), 1);
    struct Case {
        const char* what;
        int profile;  // the radio chosen last
        int width, height;
        double rate;
    } cases[] = {{"300 frames a second", 1, 640, 480, 300.0}, {"a 15360 x 8640 wall", 2, 15360, 8640, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the fixture's one dialog and one list of messages, so what the first case
        // left is reset here and in the two lines below.
        boxTexts.clear();
        dialog.profileIndex = 0;
        dialog.frameRate = 25.0;
        // The radio ids follow one another, so profile 2 is kProfile1 + 2, the third radio.
        const int radio = A::kProfile1 + c.profile;
        const INT_PTR result = Run({[&](HWND d) {
            // Chosen, left for another profile, chosen again.
            EXPECT_TRUE(user::Click(d, radio));
            // Leaving the profile is the critical step: if its 300 frames or its width of 15360
            // were checked like typed values, the switch would be refused with a message.
            EXPECT_TRUE(user::Click(d, A::kProfile1));
            EXPECT_EQ(user::Text(d, A::kFrameRate), L"25");
            EXPECT_TRUE(user::Click(d, radio));
            EXPECT_TRUE(user::Click(d, IDOK));
        }});
        EXPECT_EQ(result, IDOK);
        // Run is given no answers, and no message box may have come up at all.
        EXPECT_TRUE(boxTexts.empty()) << platform::WideToUtf8(boxTexts.empty() ? L"" : boxTexts[0]);
        EXPECT_EQ(dialog.profileIndex, c.profile);
        EXPECT_EQ(dialog.width, c.width);
        EXPECT_EQ(dialog.height, c.height);
        EXPECT_DOUBLE_EQ(dialog.frameRate, c.rate);
    }
}

// The output folder follows the target's own, an existing folder, until the
// person chooses one with Browse or types one: that folder stays through the
// profiles, the Raytracing box and the speed-up box, and goes only when
// another target is chosen.
TEST_F(AviSettings, AFolderThePersonChoseStaysUntilAnotherTargetIsChosen) {
    const std::string movies = temp.file("movies");
    const std::string chosen = temp.file("chosen");
    // Both folders are made on disk first, as the test is about a target whose own folder exists.
    std::filesystem::create_directories(movies);
    std::filesystem::create_directories(chosen);
    const std::string file = temp.write(
        "Kept/VideoTargets.xml",
        "<VideoTargets><VideoTarget><Name>Kept</Name><Profiles>" + Profile("One", 640, 480, "25") +
            Profile("Two", 320, 240, "25") + "</Profiles><OutputDir>" + movies +
            "</OutputDir></VideoTarget><VideoTarget><Name>Other</Name></VideoTarget></VideoTargets>");
    ASSERT_EQ(targets.Load(file.c_str()), 1);
    const std::wstring typed = platform::Utf8ToWide(temp.file("typed"));
    // The driver is set up here instead of through Run, which has no way to pass the folder that
    // Browse is to return.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    driver.Dialog(kCaption, {[&](HWND d) {
        EXPECT_EQ(user::Text(d, A::kOutputFolder), platform::Utf8ToWide(movies));
        EXPECT_TRUE(user::Click(d, A::kBrowse));
        EXPECT_EQ(user::Text(d, A::kOutputFolder), platform::Utf8ToWide(chosen)) << "Browse";
        EXPECT_TRUE(user::Click(d, A::kProfile2));
        EXPECT_TRUE(user::Click(d, A::kRaytraceCheck));
        EXPECT_EQ(user::Text(d, A::kOutputFolder), platform::Utf8ToWide(chosen)) << "a profile, Raytracing";
        // Another target and back: the target's folder again.
        EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 1));
        EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 0));
        EXPECT_EQ(user::Text(d, A::kOutputFolder), platform::Utf8ToWide(movies)) << "the target again";
        // This folder is not created beforehand: a typed path is kept through a change of profile
        // whether or not it exists.
        EXPECT_TRUE(user::SetText(d, A::kOutputFolder, typed.c_str()));
        EXPECT_TRUE(user::Click(d, A::kProfile1));
        EXPECT_EQ(user::Text(d, A::kOutputFolder), typed) << "typed";
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
    // The answer for the folder chooser that Browse opens. It has to be queued before DoModal,
    // since the steps run inside that call.
    driver.Folder(platform::Utf8ToWide(chosen));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finished());
    EXPECT_STREQ(dialog.outputFolder.Text(), typed.c_str());
    EXPECT_EQ(dialog.profileIndex, 0);
}

TEST_F(AviSettings, MoreAndLessMoveTheButtonsAndTheWindowsEdge) {
    Run({[&](HWND d) {
        // GetWindowRect gives screen coordinates, for a control as for the dialog's frame, so the
        // edges can be compared without conversion.
        auto rect = [&](int id) {
            RECT r{};
            ::GetWindowRect(::GetDlgItem(d, id), &r);
            return r;
        };
        RECT frame{};
        // Collapsed: under More, and the window ends 10 pixels below Help.
        EXPECT_EQ(rect(IDOK).top, rect(A::kMore).bottom + 5);
        ::GetWindowRect(d, &frame);
        EXPECT_EQ(frame.bottom, rect(A::kHelpButton).bottom + 10);
        EXPECT_EQ(frame.right, rect(A::kHelpButton).right + 10);
        EXPECT_FALSE(user::IsVisible(d, A::kVideoFormat));
        EXPECT_TRUE(user::Click(d, A::kMore));
        EXPECT_EQ(user::Text(d, A::kMore), L"Less <<");
        EXPECT_TRUE(user::IsVisible(d, A::kResizeNow));
        // The buttons have moved down with the expanded part, and the window's lower edge must
        // have moved with them, still 10 pixels below Help.
        EXPECT_EQ(rect(IDCANCEL).top, rect(A::kVideoFormat).bottom + 5);
        ::GetWindowRect(d, &frame);
        EXPECT_EQ(frame.bottom, rect(A::kHelpButton).bottom + 10);
        // Ray-trace options only with Raytracing ticked.
        EXPECT_FALSE(user::IsVisible(d, A::kDepth));
        EXPECT_TRUE(user::Click(d, A::kRaytraceCheck));
        EXPECT_TRUE(user::IsVisible(d, A::kDepth));
        // Raytracing stays ticked while the dialog collapses. Its options must be hidden all the
        // same, so their visibility depends on both the tick and the expanded state.
        EXPECT_TRUE(user::Click(d, A::kMore));
        EXPECT_EQ(user::Text(d, A::kMore), L"More >>");
        EXPECT_EQ(rect(IDOK).top, rect(A::kMore).bottom + 5);
        EXPECT_FALSE(user::IsVisible(d, A::kDepth));
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
}

// The picture is read back by a separate program, so an encoder and a decoder that share the same
// mistake cannot pass.
TEST_F(AviSettings, TheDialogRendersToAPngThatPythonReads) {
    const std::string path = temp.file("movie_settings.png");
    int width = 0, height = 0;
    Run({[&](HWND d) {
        EXPECT_TRUE(user::Click(d, A::kMore));
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(d, &image));
        platform::Image picture;
        ASSERT_TRUE(picture.FromBitmap(image));
        ASSERT_TRUE(picture.Save(path, platform::ImageFormat::Png));
        RECT frame{};
        ::GetWindowRect(d, &frame);
        // The size is taken while the window still exists and kept outside the step, for the
        // comparison after the dialog has closed.
        width = frame.right - frame.left;
        height = frame.bottom - frame.top;
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
    platform::ProcessOptions options;
    // The path is an argument of its own and is not pasted into the script, so it needs no
    // quoting. With -c, sys.argv[0] is "-c" itself and the path is sys.argv[1].
    options.arguments = {"/usr/bin/python3", "-c",
                         "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                         "print(im.format, im.size[0], im.size[1])\n",
                         path};
    const platform::ProcessResult result = platform::RunProcess(options, 60000);
    // The image must be as large as the whole window, frame included. On a failure the program's
    // error output is shown, which tells a missing Python module from a wrong picture.
    EXPECT_EQ(result.output, "PNG " + std::to_string(width) + " " + std::to_string(height) + "\n") << result.errorOutput;
}

}  // namespace
