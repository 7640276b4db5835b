// The legacy scene settings dialog through the UI driver on a host model's
// legacy plot, whose scene starts from the profile's defaults: the radios'
// codes, the immediate controls, what Close writes (also with a number that
// does not read), "Use Default" at once, "Set As Default" with the stored
// defaults, the background image's name and a picture of the dialog.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SimulatorProfile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "legacy_animation/D3DGeneralPropertiesDialog.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "model/Model.h"
#include "platform/app.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene_dialogs/SceneSettings.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;
using GS = CD3DGeneralPropertiesDialog;

// Passed to the driver with the script of each settings dialog opened below.
const wchar_t kCaption[] = L"General 3D Properties";

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

// Builds a step that runs later, once the dialog is open and its handle is known. It uses EXPECT,
// so a failing click is reported with the control's id and the remaining steps, including the one
// that closes the dialog, can still run.
Step Click(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << id; };
}
// The text is taken by value and copied into the closure, because the step runs long after the
// caller's argument is gone.
Step Type(int id, std::wstring text) {
    return [id, text](HWND d) { EXPECT_TRUE(user::SetText(d, id, text)) << id; };
}
// Sends the command that the Escape key gives in a Windows dialog. A script needs a closing step
// such as this one or an OK click, since DoModal returns once the dialog ends.
Step Escape() {
    return [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); };
}
Step ExpectChecked(int id) {
    return [id](HWND d) { EXPECT_EQ(1, user::Checked(d, id)) << id; };
}

// Fixture with a host model, a temporary folder and an application object for the profile. A test
// first calls NewPlot, which sets the plot that Run and Scene then use; calling either before it
// would work on a null plot.
class D3DGeneralPropertiesTest : public ::testing::Test {
public:
    // The application object comes before the profile calls made through it. A failed ASSERT on
    // the host stops the setup before the model is looked up and dereferenced.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        handle = model->GetPlotManagerIndex();
        app = std::make_unique<CWinApp>(L"LegacySettingsTests");
        // Each test starts from the built-in scene defaults.
        app->WriteProfileString(L"D3DPlot", nullptr, nullptr);
        // This flag is kept through the simulator's profile and not in the D3DPlot section cleared
        // above, so it needs its own reset. Otherwise a test that left the box on would change the
        // next one.
        SimulatorProfile().WriteProfileInt(L"D3DDialogProps", L"SetAsDefault", 0);
    }
    void TearDown() override { app.reset(); }

    // A new plot, whose scene takes the profile's defaults.
    D3DScene* NewPlot() {
        const int id = PlotManagerCreateD3DPlot(handle);
        // EXPECT is used because ASSERT needs a function returning void. The null result below is
        // what lets the caller stop with its own ASSERT_NE.
        EXPECT_GE(id, 0);
        // Replaces the plot of an earlier call, so a loop that calls NewPlot works on a fresh
        // scene each time round.
        plot = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, id));
        EXPECT_NE(nullptr, plot);
        return plot ? plot->GetScene() : nullptr;
    }
    INT_PTR Run(platform::ScriptedUiDriver& driver) {
        // The scope must exist before DoModal and last until it returns, so that the script drives
        // the dialog. It ends with this function, which leaves the way free for the next Run with
        // another driver.
        platform::UiDriverScope scope(&driver);
        GS dialog(model, plot, nullptr);
        return dialog.DoModal();
    }
    INT_PTR Run(std::vector<Step> steps) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCaption, std::move(steps));
        const INT_PTR result = Run(driver);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(driver.Problems().empty()) << platform::WideToUtf8(driver.Problems().front());
        return result;
    }
    D3DScene* Scene() const { return plot->GetScene(); }
    // The scene's fog range as the dialog shows it when it opens.
    std::wstring Shown(int id) {
        std::wstring text;
        // Opens the dialog, copies the text out and cancels. Capturing the local by reference is
        // fine because Run returns after the steps are done.
        Run({[&text, id](HWND d) { text = user::Text(d, id); }, Escape()});
        return text;
    }
    // Opens a dialog of its own, so call it after another Run has returned and not from within a
    // step. std::stof throws when the box holds no number, which fails the test.
    float FogStart() { return std::stof(Shown(GS::kFogStartEdit)); }
    float FogEnd() { return std::stof(Shown(GS::kFogEndEdit)); }

    // Declared first and so destroyed last, after the members that refer to its model.
    host::HostModel host{L"legacysettings"};
    testing_support::TempDir folder;
    Model* model = nullptr;
    int handle = -1;
    D3DPlot* plot = nullptr;
    std::unique_ptr<CWinApp> app;
};

TEST_F(D3DGeneralPropertiesTest, GouraudShowsAndWireFrameIsWrittenAtOnceEvenAfterEscape) {
    ASSERT_NE(nullptr, NewPlot());
    // The starting value must differ from the 64 expected below, or the click would prove nothing.
    ASSERT_EQ(137u, Scene()->GetRenderQuality());
    EXPECT_EQ(IDCANCEL, Run({ExpectChecked(GS::kFirstRenderRadio + 3), Click(GS::kFirstRenderRadio), Escape()}));
    EXPECT_EQ(64u, Scene()->GetRenderQuality());
    // Each radio's code; Phong is disabled in the template.
    for (int i = 1; i < 4; ++i) {
        // Starts at 1 because radio 0 was checked above, and ends before the disabled radio 4.
        // Cancelling each time shows that the click itself wrote the code.
        Run({Click(GS::kFirstRenderRadio + i), Escape()});
        EXPECT_EQ(GS::kRenderQualities[i], Scene()->GetRenderQuality());
    }
    Run({[](HWND d) { EXPECT_FALSE(user::IsEnabled(d, GS::kFirstRenderRadio + 4)); },
         [](HWND d) { EXPECT_FALSE(user::IsEnabled(d, GS::kFirstMovementRadio + 2)); }, Escape()});
}

TEST_F(D3DGeneralPropertiesTest, OpeningShowsTheScenesCodesAndAbsoluteMovementIsStoredRelativeToParent) {
    struct Case {
        const char* name;
        int quality;
        const wchar_t* movement;
        // The two radio fields are offsets from the first radio of their group. For "absolute",
        // quality 128 shows render radio 1, the movement shows radio 1, and OK then stores
        // movement 1, the same as for relative to parent.
        int renderRadio, movementRadio, storedMovement;
    } cases[] = {
        {"absolute", 128, L"Absolute", 1, 1, 1},
        {"relative to parent", 136, L"RelativeToParent", 2, 1, 1},
        {"relative to camera", 64, L"RelativeToCamera", 0, 0, 2},
        // A code outside the table leaves the radio at its start (Gouraud).
        {"unknown code", 200, L"RelativeToCamera", 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile must be written before NewPlot, because the scene takes its defaults when it
        // is created.
        app->WriteProfileInt(L"D3DPlot", L"RenderQuality", c.quality);
        app->WriteProfileString(L"D3DPlot", L"ObjectMovement", c.movement);
        ASSERT_NE(nullptr, NewPlot());
        // Holds for 200 as well: the scene keeps a code that has no radio, and the check after OK
        // shows that the dialog does not replace it with 137.
        ASSERT_EQ(static_cast<unsigned>(c.quality), Scene()->GetRenderQuality());
        EXPECT_EQ(IDOK, Run({ExpectChecked(GS::kFirstRenderRadio + c.renderRadio),
                             ExpectChecked(GS::kFirstMovementRadio + c.movementRadio), Click(IDOK)}));
        EXPECT_EQ(c.storedMovement, Scene()->GetObjectMovement());
        EXPECT_EQ(static_cast<unsigned>(c.quality), Scene()->GetRenderQuality()) << "OK does not write it";
    }
}

// The immediate controls: the scene field each writes before any OK.
TEST_F(D3DGeneralPropertiesTest, ImmediateControlsWriteTheScene) {
    // The answers function queues replies to nested dialogs and is null where none opens. The
    // check runs after the settings dialog has been cancelled.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::function<void(platform::ScriptedUiDriver&)> answers;
        std::function<void(D3DGeneralPropertiesTest&)> check;
    };
    std::vector<Case> cases = {
        {"nearest pixel", {Click(GS::kNearestPixelRadio)}, nullptr,
         [](D3DGeneralPropertiesTest& t) { EXPECT_EQ(0, t.Scene()->GetTextureQuality()); }},
        {"background colour", {Click(GS::kBackgroundColorButton)},
         [](platform::ScriptedUiDriver& d) { d.Color(RGB(255, 128, 0)); },
         [](D3DGeneralPropertiesTest& t) { EXPECT_EQ(0xFFFF8000u, t.Scene()->GetBackgroundColor()); }},
        {"background colour cancelled", {Click(GS::kBackgroundColorButton)},
         [](platform::ScriptedUiDriver& d) { d.CancelColor(); },
         [](D3DGeneralPropertiesTest& t) { EXPECT_EQ(0xFF000032u, t.Scene()->GetBackgroundColor()); }},
        {"fog colour with the typed range",
         {Type(GS::kFogStartEdit, L"2"), Type(GS::kFogEndEdit, L"20"), Click(GS::kFogColorButton)},
         [](platform::ScriptedUiDriver& d) { d.Color(RGB(1, 2, 3)); },
         [](D3DGeneralPropertiesTest& t) {
             // The scene's colour is alpha, red, green, blue, while RGB packs red lowest: RGB(1,
             // 2, 3) is 0x00030201 and is stored as 0xFF010203.
             EXPECT_EQ(0xFF010203u, t.Scene()->GetFoggingColor());
             EXPECT_EQ(2.0f, t.FogStart());
             EXPECT_EQ(20.0f, t.FogEnd());
             // Picking the colour writes the typed range too, but does not switch fogging on.
             EXPECT_EQ(0, t.Scene()->GetEnableFogging());
         }},
        {"fogging", {Type(GS::kFogEndEdit, L"50"), Click(GS::kApplyFoggingCheck)}, nullptr,
         [](D3DGeneralPropertiesTest& t) {
             EXPECT_EQ(1, t.Scene()->GetEnableFogging());
             EXPECT_EQ(50.0f, t.FogEnd());
         }},
        // A number that does not read shows the message; the click goes on.
        {"texture after a bad number", {Type(GS::kFrameScaleEdit, L"x"), Click(GS::kNearestPixelRadio)},
         [](platform::ScriptedUiDriver& d) { d.MessageBox(IDOK); },
         [](D3DGeneralPropertiesTest& t) { EXPECT_EQ(0, t.Scene()->GetTextureQuality()); }},
        {"image", {Type(GS::kImageFileEdit, L"sky.png"), Click(GS::kApplyImageCheck)}, nullptr,
         [](D3DGeneralPropertiesTest& t) {
             EXPECT_EQ(1, t.Scene()->GetApplyBackgroundImage());
             // The name comes back as typed; the test creates no such file. In the browse test
             // below, the short name of an existing file comes back as its full path.
             EXPECT_STREQ(L"sky.png", t.Scene()->GetBackgroundImageName().GetString());
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, NewPlot());
        platform::ScriptedUiDriver driver;
        std::vector<Step> steps = c.steps;
        steps.push_back(Escape());
        driver.Dialog(kCaption, steps);
        // Calling an empty std::function would throw, hence the test.
        if (c.answers) c.answers(driver);
        EXPECT_EQ(IDCANCEL, Run(driver));
        EXPECT_TRUE(driver.Problems().empty());
        c.check(*this);
    }
}

TEST_F(D3DGeneralPropertiesTest, CloseWritesFogFramesTransitionAndImageButNotTheTexture) {
    ASSERT_NE(nullptr, NewPlot());
    // CheckDlgButton changes the mark without sending a click, so the immediate handlers do not
    // run and what the scene holds afterwards comes from OK. It also leaves the other radios of a
    // group alone, so the interpolating one is cleared by hand.
    EXPECT_EQ(IDOK, Run({Type(GS::kFogStartEdit, L"3"), Type(GS::kFogEndEdit, L"30"),
                         [](HWND d) { ::CheckDlgButton(d, GS::kApplyFoggingCheck, BST_CHECKED); },
                         [](HWND d) { ::CheckDlgButton(d, GS::kNearestPixelRadio, BST_CHECKED); },
                         [](HWND d) { ::CheckDlgButton(d, GS::kInterpolateRadio, BST_UNCHECKED); },
                         Type(GS::kFrameScaleEdit, L"2.5"), Type(GS::kTransitionEdit, L"4"),
                         Type(GS::kImageFileEdit, L"clouds.bmp"), Click(IDOK)}));
    EXPECT_EQ(1, Scene()->GetEnableFogging());
    EXPECT_EQ(3.0f, FogStart());
    EXPECT_EQ(30.0f, FogEnd());
    // The values used here, such as 2.5 and 30, are exact in binary floating point, so comparing
    // with EXPECT_EQ is sound.
    EXPECT_EQ(2.5f, Scene()->GetFrameScale());
    EXPECT_EQ(4.0f, Scene()->GetCameraTransitionTime());
    EXPECT_STREQ(L"clouds.bmp", Scene()->GetBackgroundImageName().GetString());
    // OK writes the image's name but does not turn the image on.
    EXPECT_EQ(0, Scene()->GetApplyBackgroundImage());
    EXPECT_EQ(1, Scene()->GetTextureQuality()) << "written only by its radios' clicks";

    // A transition time outside 0..10 s is ignored and shows the old one.
    Run({Type(GS::kTransitionEdit, L"11"), Click(IDOK)});
    EXPECT_EQ(4.0f, Scene()->GetCameraTransitionTime());
    Run({[](HWND d) { EXPECT_EQ(L"4", user::Text(d, GS::kTransitionEdit)); }, Escape()});
}

TEST_F(D3DGeneralPropertiesTest, ANumberThatDoesNotReadKeepsTheDialogOpenAfterTheOthersAreWritten) {
    ASSERT_NE(nullptr, NewPlot());
    platform::ScriptedUiDriver driver;
    // Both message answers are used while the box holds "big". Once "2" is typed, the second OK
    // reads every number and closes the dialog.
    driver
        .Dialog(kCaption, {Type(GS::kFogEndEdit, L"70"), Type(GS::kFrameScaleEdit, L"big"),
                           Type(GS::kTransitionEdit, L"3"), Click(IDOK),
                           [](HWND d) { EXPECT_TRUE(::IsWindowVisible(d)) << "still open"; },
                           Type(GS::kFrameScaleEdit, L"2"), Click(IDOK)})
        .MessageBox(IDOK)
        .MessageBox(IDOK);
    EXPECT_EQ(IDOK, Run(driver));
    EXPECT_TRUE(driver.Problems().empty());
    int prompts = 0;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox && e.text == L"Please enter a number.") ++prompts;
    EXPECT_EQ(2, prompts) << "the reading of OK and the one of closing";
    EXPECT_EQ(70.0f, FogEnd());
    EXPECT_EQ(2.0f, Scene()->GetFrameScale());
    EXPECT_EQ(3.0f, Scene()->GetCameraTransitionTime());
}

TEST_F(D3DGeneralPropertiesTest, UseDefaultChangesTheSceneAtOnce) {
    ASSERT_NE(nullptr, NewPlot());
    // Written after the scene was created, so the scene can get it only through the button.
    // Profile numbers are in thousandths: 4000 means 4.
    app->WriteProfileInt(L"D3DPlot", L"FrameScale", 4000);
    EXPECT_EQ(IDCANCEL, Run({Click(GS::kFirstRenderRadio), Type(GS::kFrameScaleEdit, L"9"),
                             Click(GS::kUseDefaultButton), ExpectChecked(GS::kFirstRenderRadio + 3),
                             [](HWND d) { EXPECT_EQ(L"4", user::Text(d, GS::kFrameScaleEdit)); }, Escape()}));
    // The first click had set 64, and Escape closed the dialog, so the button itself restored 137.
    // The typed 9 is lost in the same way.
    EXPECT_EQ(137u, Scene()->GetRenderQuality());
    EXPECT_EQ(4.0f, Scene()->GetFrameScale());
}

TEST_F(D3DGeneralPropertiesTest, SetAsDefaultStoresTheDefaultsAndIsOnAgainNextTime) {
    ASSERT_NE(nullptr, NewPlot());
    Run({Type(GS::kFogStartEdit, L"2.5"), Type(GS::kFrameScaleEdit, L"3"), Click(GS::kSetDefaultCheck),
         Click(IDOK)});
    // The fallback of -1 cannot be mistaken for a stored 0 or 1, so a missing entry fails the
    // check.
    EXPECT_EQ(1u, SimulatorProfile().GetProfileInt(L"D3DDialogProps", L"SetAsDefault", -1));
    // Stored in thousandths: the typed 2.5 becomes 2500 and 3 becomes 3000.
    EXPECT_EQ(2500u, app->GetProfileInt(L"D3DPlot", L"FogParamStart", -1));
    EXPECT_EQ(3000u, app->GetProfileInt(L"D3DPlot", L"FrameScale", -1));
    // A new scene starts from them; the box is on again.
    ASSERT_NE(nullptr, NewPlot());
    EXPECT_EQ(3.0f, Scene()->GetFrameScale());
    // The box opens ticked, so this click clears it. The 6 then goes to the scene while the stored
    // default stays at 3000.
    Run({ExpectChecked(GS::kSetDefaultCheck), Click(GS::kSetDefaultCheck), Type(GS::kFrameScaleEdit, L"6"),
         Click(IDOK)});
    EXPECT_EQ(0u, SimulatorProfile().GetProfileInt(L"D3DDialogProps", L"SetAsDefault", -1));
    EXPECT_EQ(3000u, app->GetProfileInt(L"D3DPlot", L"FrameScale", -1)) << "off: the defaults stay";
}

TEST_F(D3DGeneralPropertiesTest, BrowseUnderTheTexturesFolderStoresTheShortNameAndTicksApply) {
    ASSERT_NE(nullptr, NewPlot());
    const MyString texturesFolder = SceneTexturesFolder();
    // With an empty folder the path below would begin at the file system's root.
    ASSERT_FALSE(texturesFolder.IsEmpty());
    const std::string textures = platform::WideToUtf8(texturesFolder.GetString());
    std::filesystem::create_directories(textures);
    // The process id keeps test processes that share the textures folder from using the same file.
    const std::string bare = std::to_string(::getpid()) + "_granite.png";
    const std::string inTextures = textures + "/" + bare;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // dialog looks for it. Its content is no picture; the test is about names.
    std::ofstream(inTextures) << "image";
    const std::string elsewhere = folder.write("sky.png", "image");
    struct Case {
        std::string chosen;
        // The text expected in the edit box: the bare name for a file in the textures folder, the
        // full path for one elsewhere.
        std::wstring stored;
    } cases[] = {{inTextures, Wide(bare)}, {elsewhere, Wide(elsewhere)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        platform::ScriptedUiDriver driver;
        driver
            .Dialog(kCaption, {Click(GS::kBrowseButton),
                               [&c](HWND d) { EXPECT_EQ(c.stored, user::Text(d, GS::kImageFileEdit)); },
                               ExpectChecked(GS::kApplyImageCheck), Escape()})
            .File(Wide(c.chosen));
        Run(driver);
        EXPECT_TRUE(driver.Problems().empty());
        // The scene finds the stored name's file.
        EXPECT_EQ(Wide(c.chosen), std::wstring(Scene()->GetBackgroundImageName().GetString()));
        EXPECT_EQ(1, Scene()->GetApplyBackgroundImage());
    }
    // The textures folder is not the fixture's temporary one, so the file is removed by hand. The
    // checks since its creation are EXPECTs, so a failed one does not skip this.
    std::remove(inTextures.c_str());
}

TEST_F(D3DGeneralPropertiesTest, HelpOpensTheGeneralPropertiesTopic) {
    ASSERT_NE(nullptr, NewPlot());
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {Click(GS::kHelpButton), Escape()});
    Run(driver);
    bool opened = false;
    // The topic is looked for within the opened text, whatever path precedes it. With several open
    // events, the last one decides.
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::ShellOpen)
            opened = e.text.find(L"3DAnimationGeneralProperties.htm") != std::wstring::npos;
    EXPECT_TRUE(opened);
}

TEST_F(D3DGeneralPropertiesTest, MatchesItsReferencePicture) {
    ASSERT_NE(nullptr, NewPlot());
    // The picture is taken inside a step because the window exists only while the dialog runs. A
    // failed ASSERT leaves just this lambda, and Escape still closes the dialog.
    Run({[](HWND d) {
             CBitmap image;
             ASSERT_TRUE(platform::RenderWindow(d, &image));
             EXPECT_TRUE(image_compare::MatchesReference(
                 image, testing_support::TestDataFile(__FILE__, "general_properties.png"), 300));
         },
         Escape()});
}

}  // namespace
