// The GL scene settings dialog through the UI driver on a host model's GL
// plot: what it shows of the scene, the controls that change the scene at
// once (with a redraw each), the spins and their bounds, what Close writes
// and what it leaves, the grid limits, "Use Default", the remembered "Set As
// Default", the background image's folders and names, a rendering in the
// chosen background colour and a picture of the dialog.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/SimulatorProfile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene_dialogs/GLGeneralPropertiesDialog.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneSettings.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/ModelGLPlot.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;
using GD = CGLGeneralPropertiesDialog;

// Paths and names in these tests are built as UTF-8 std::string, while the dialog's edits and the
// driver's answers use wide text.
std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

// A driver that also keeps where each file dialog starts.
class RecordingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        // The request is noted before the base driver answers it, so a scripted cancel leaves a
        // record just as a chosen file does.
        starts.push_back(request.initialFolder);
        extensions.push_back(request.defaultExtension);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<std::wstring> starts, extensions;
};

// The redraws the dialog asks of the model, and the experiment folder it
// is given.
int g_redraws = 0;
// Read by ExperimentFolder below. A test must set it before running the dialog; an empty string
// stands for a model without an experiment folder.
std::wstring g_experimentFolder;

// Stands in for the model's redraw and draws nothing, which lets the tests compare an exact count
// of redraw requests.
void CountRedraw(Model*, Plot*) { ++g_redraws; }
// The result tells whether there is a folder: 0 while g_experimentFolder is empty, otherwise 1.
// The string is assigned in both cases.
int ExperimentFolder(Model*, MyString& folder) {
    folder.AssignWide(g_experimentFolder.c_str());
    return g_experimentFolder.empty() ? 0 : 1;
}

// A UDN_DELTAPOS of the spin as the control sends it, with any delta.
void SendSpinDelta(HWND dialog, int spin, int delta) {
    // Zero-initialised, so the fields not set below are 0. The struct lives on this stack frame,
    // which is enough because SendMessage returns only after the dialog has handled the
    // notification.
    NMUPDOWN change{};
    change.hdr.hwndFrom = user::Control(dialog, spin);
    change.hdr.idFrom = static_cast<UINT_PTR>(spin);
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = 10;
    change.iDelta = delta;
    ::SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(spin), reinterpret_cast<LPARAM>(&change));
}

// Builds a step that runs later, inside the dialog's modal loop. The id is captured by value
// because this function has returned by then; a click that fails is reported with the control's
// id.
Step Click(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << id; };
}
// Only changes the edit's text. The dialog reads it when a later step makes it exchange its data,
// so a Type step alone leaves the scene as it was.
Step Type(int id, std::wstring text) {
    return [id, text](HWND d) { EXPECT_TRUE(user::SetText(d, id, text)) << id; };
}
// Sends the command that the Escape key gives in a dialog, so DoModal ends with IDCANCEL. Changes
// already applied to the scene are expected to survive it.
Step Escape() {
    return [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); };
}

// Gives each test its own host model, GL plot and window, and swaps two of the dialog's calls into
// the model for stubs. A test scripts the dialog through Run and then reads the scene directly to
// see what was applied.
class GLGeneralPropertiesTest : public testing_support::GlDisplayTest {
public:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        ASSERT_TRUE(shownPlot.Create(host.Index(), 64, 48));
        handle = shownPlot.handle;
        plotId = shownPlot.plotId;
        plot = shownPlot.plot;
        window = shownPlot.window;
        scene = static_cast<GLPlot*>(plot)->GetScene();
        ASSERT_NE(nullptr, scene);
        ResetScene();
        // The current calls are kept for TearDown, and a copy gets the two stubs, so the other
        // calls still reach the real model. TearDown puts the set back because it is shared beyond
        // this fixture object.
        saved = GetSceneDialogModelCalls();
        SceneDialogModelCalls calls = saved;
        calls.drawPlotObject = &CountRedraw;
        calls.experimentDirectory = &ExperimentFolder;
        SetSceneDialogModelCalls(calls);
        // This is a global, so a folder set by an earlier test in the same process would otherwise
        // still be in force here.
        g_experimentFolder.clear();
    }
    void TearDown() override {
        SetSceneDialogModelCalls(saved);
    }

    // A known start: grid on, fog off, frames 1 and 2; no redraw counted.
    // (A new plot's fog runs from 1 to 10 and it has no image.)
    void ResetScene() {
        // The fog range and the background image's name are not reset here. Within one test they
        // carry over from one run of the dialog to the next; a new test starts with a new plot.
        scene->SetRenderQuality(0);
        scene->SetBackgroundColor(0.2, 0.4, 0.6, 1.0);
        scene->SetFogging(0);
        scene->SetRefFramesSize(1.0, 0);
        scene->SetRefFramesThickness(2.0);
        scene->SetShowGrid(1);
        scene->SetGridNrSquares(20);
        scene->SetGridSize(5.0, 0);
        scene->SetShowFPS(0);
        static_cast<GLPlot*>(plot)->SetMaxFPS(0);
        scene->SetGridType(0);
        scene->SetUseBackgroundImage(0);
        g_redraws = 0;
    }

    GLPlot* Gl() const { return static_cast<GLPlot*>(plot); }
    // Runs the dialog modally through the driver's script, as the GL plot
    // dialog's command does.
    INT_PTR Run(platform::ScriptedUiDriver& driver) {
        // The scope keeps the script's driver in place until this method returns, so it covers the
        // whole modal run. DoModal comes back only once a step closes the dialog, so a script has
        // to end with Escape() or Click(IDOK).
        platform::UiDriverScope scope(&driver);
        GD dialog(model, Gl(), nullptr);
        return dialog.DoModal();
    }
    // Shorthand for scripts that need no colour, file or message box answers. Tests that queue
    // such answers or read the driver's events build their own driver and use the other overload.
    INT_PTR Run(std::vector<Step> steps) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"General 3D Properties", std::move(steps));
        const INT_PTR result = Run(driver);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(driver.Problems().empty()) << platform::WideToUtf8(driver.Problems().front());
        return result;
    }
    // GetFogRange hands back both bounds at once; this and FogEnd each keep one, so that a check
    // can name the bound it means.
    double FogStart() const {
        double start = 0, end = 0;
        scene->GetFogRange(start, end);
        return start;
    }
    double FogEnd() const {
        double start = 0, end = 0;
        scene->GetFogRange(start, end);
        return end;
    }
    std::wstring ImageName() const {
        MyString name;
        scene->GetBackgroundImageName(name);
        // A name without a buffer comes back as null, which must not reach the std::wstring
        // constructor; it counts as an empty name.
        return name.GetString() ? name.GetString() : L"";
    }

    // Members are destroyed in reverse order, so the plot and its window go before the model that
    // holds them. Keep host declared ahead of shownPlot.
    host::HostModel host{L"glgeneral"};
    testing_support::ModelGLPlot shownPlot;  // the plot and its window
    testing_support::TempDir folder;
    Model* model = nullptr;
    int handle = -1;
    int plotId = -1;
    Plot* plot = nullptr;
    GLSceneWithPlotManager* scene = nullptr;
    HWND window = nullptr;
    SceneDialogModelCalls saved;
};

// The scene gets values other than ResetScene's before the dialog opens, so a control left at its
// initial state would show up. The fog, frame and grid numbers come from the known start.
TEST_F(GLGeneralPropertiesTest, OpensOnTheScenesValuesWithTheGridControlsFollowingShowGrid) {
    scene->SetRenderQuality(1);
    scene->SetFogging(1);
    scene->SetShowFPS(1);
    Gl()->SetMaxFPS(25);
    scene->SetShowGrid(0);
    scene->SetGridType(1);
    Run({[](HWND d) {
             EXPECT_EQ(1, user::Checked(d, GD::kWireFrameCheck));
             EXPECT_EQ(1, user::Checked(d, GD::kApplyFoggingCheck));
             EXPECT_EQ(L"1", user::Text(d, GD::kFogStartEdit));
             EXPECT_EQ(L"10", user::Text(d, GD::kFogEndEdit));
             EXPECT_EQ(L"1", user::Text(d, GD::kFrameScalingEdit));
             EXPECT_EQ(L"2", user::Text(d, GD::kFrameThicknessEdit));
             EXPECT_EQ(L"20", user::Text(d, GD::kGridSquaresEdit));
             EXPECT_EQ(L"5", user::Text(d, GD::kGridSizeEdit));
             EXPECT_EQ(L"25", user::Text(d, GD::kMaxFPSEdit));
             EXPECT_EQ(1, user::Checked(d, GD::kShowFPSCheck));
             EXPECT_EQ(0, user::Checked(d, GD::kShowGridCheck));
             EXPECT_EQ(0, user::Checked(d, GD::kSetDefaultCheck));
             // The selected plane is read from the dialog object behind the window handle; 1 is
             // the grid type set on the scene above.
             auto* shown = static_cast<GD*>(CWnd::FromHandle(d));
             EXPECT_EQ(1, shown->gridPlane);
             // Grid off: squares, size and planes are disabled, show stays on.
             for (int id : {GD::kGridSquaresEdit, GD::kGridSquaresStatic, GD::kGridSizeEdit, GD::kGridSizeStatic,
                            GD::kGridPlaneRadio1, GD::kGridPlaneRadio2, GD::kGridPlaneRadio3})
                 EXPECT_FALSE(user::IsEnabled(d, id)) << id;
             EXPECT_TRUE(user::IsEnabled(d, GD::kShowGridCheck));
             // Ticking it enables them and shows the grid at once.
             EXPECT_TRUE(user::Click(d, GD::kShowGridCheck));
             for (int id : {GD::kGridSquaresEdit, GD::kGridSizeEdit, GD::kGridPlaneRadio3})
                 EXPECT_TRUE(user::IsEnabled(d, id)) << id;
             // A second click unticks the box again, to show that the grid controls follow it in
             // both directions.
             EXPECT_TRUE(user::Click(d, GD::kShowGridCheck));
             for (int id : {GD::kGridSquaresEdit, GD::kGridSizeEdit, GD::kGridPlaneRadio3})
                 EXPECT_FALSE(user::IsEnabled(d, id)) << id;
         },
         Escape()});
    EXPECT_EQ(0, scene->GetShowGrid());
    // One redraw for each of the two clicks on the show box: grid on, then off again, which is
    // also why the scene ends at 0.
    EXPECT_EQ(2, g_redraws);
}

// Each immediate control: the scene field it changes at once, and whether
// the plot is redrawn; Escape afterwards keeps the change.
TEST_F(GLGeneralPropertiesTest, ImmediateControlsChangeTheSceneAndRedraw) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Queues what the script needs beyond the dialog itself, such as a picked colour or a
        // button for a message box. Null when the case needs nothing.
        std::function<void(platform::ScriptedUiDriver&)> answers;
        // Takes the fixture as a parameter because the table's lambdas capture nothing.
        std::function<void(GLGeneralPropertiesTest&)> check;
        // The exact count for the case. Where the new value equals the old one, as for the YZ
        // plane (type 0 to 0) or a delta of 0 (size 5 to 5), this count is what shows that the
        // control did its work.
        int redraws;
    };
    // The expected numbers follow from ResetScene. One spin step takes the frame scaling from 1 to
    // 2, the thickness from 2 to 1, the grid size from 5 to 6 and the maximum FPS from 0 to 1, but
    // the grid squares from 20 to 30, a step of ten.
    std::vector<Case> cases = {
        {"wireframe", {Click(GD::kWireFrameCheck)}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(1, t.scene->GetRenderQuality()); }, 1},
        {"XY plane", {Click(GD::kGridPlaneRadio3)}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(2, t.scene->GetGridType()); }, 1},
        {"YZ plane", {Click(GD::kGridPlaneRadio1)}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(0, t.scene->GetGridType()); }, 1},
        {"background colour", {Click(GD::kChooseColorButton)},
         [](platform::ScriptedUiDriver& d) { d.Color(RGB(255, 128, 0)); },
         [](GLGeneralPropertiesTest& t) {
             const GLColor& c = t.scene->GetBackgroundColor();
             EXPECT_DOUBLE_EQ(1.0, c.red);
             // A colour byte becomes a fraction of 255, so 128 gives about 0.502. The picked
             // colour carries no alpha; the scene is expected to end up with 1.
             EXPECT_DOUBLE_EQ(128 / 255.0, c.green);
             EXPECT_DOUBLE_EQ(0.0, c.blue);
             EXPECT_DOUBLE_EQ(1.0, c.alpha);
         },
         1},
        {"colour cancelled", {Click(GD::kChooseColorButton)}, [](platform::ScriptedUiDriver& d) { d.CancelColor(); },
         [](GLGeneralPropertiesTest& t) { EXPECT_DOUBLE_EQ(0.4, t.scene->GetBackgroundColor().green); }, 0},
        {"fogging with typed range", {Type(GD::kFogStartEdit, L"3"), Type(GD::kFogEndEdit, L"30"),
                                      Click(GD::kApplyFoggingCheck)},
         nullptr,
         [](GLGeneralPropertiesTest& t) {
             // The typed bounds reach the scene together with the tick: clicking the box reads the
             // edits, so 3 and 30 replace the plot's 1 and 10.
             EXPECT_EQ(1, t.scene->GetFogging());
             EXPECT_EQ(3.0, t.FogStart());
             EXPECT_EQ(30.0, t.FogEnd());
         },
         1},
        {"image applied", {Type(GD::kImageFileEdit, L"sky.png"), Click(GD::kApplyTextureCheck)}, nullptr,
         [](GLGeneralPropertiesTest& t) {
             EXPECT_EQ(1, t.scene->GetUseBackgroundImage());
             EXPECT_EQ(L"sky.png", t.ImageName());
         },
         1},
        {"grid off with typed squares and size", {Type(GD::kGridSquaresEdit, L"7"), Type(GD::kGridSizeEdit, L"2.5"),
                                                  Click(GD::kShowGridCheck)},
         nullptr,
         [](GLGeneralPropertiesTest& t) {
             // Switching the grid off still stores the typed squares and size, although their
             // edits become disabled by the same click.
             EXPECT_EQ(0, t.scene->GetShowGrid());
             EXPECT_EQ(7, t.scene->GetGridNrSquares());
             EXPECT_EQ(2.5, t.scene->GetGridSize());
         },
         1},
        {"frame scaling up", {[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFrameScalingSpin, 1)); }}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_DOUBLE_EQ(2.0, t.scene->GetRefFramesSize()); }, 1},
        {"frame thickness down", {[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFrameThicknessSpin, -1)); }}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_DOUBLE_EQ(1.0, t.scene->GetRefFramesThickness()); }, 1},
        {"grid size up", {[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kGridSizeSpin, 1)); }}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_DOUBLE_EQ(6.0, t.scene->GetGridSize()); }, 1},
        {"grid squares up", {[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kGridSquaresSpin, 1)); }}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(30, t.scene->GetGridNrSquares()); }, 1},
        // A spin steps the last exchanged value: the typed 0.5 is replaced.
        {"spin replaces typed text", {Type(GD::kFrameScalingEdit, L"0.5"),
                                      [](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFrameScalingSpin, 1)); },
                                      [](HWND d) { EXPECT_EQ(L"2", user::Text(d, GD::kFrameScalingEdit)); }},
         nullptr, [](GLGeneralPropertiesTest& t) { EXPECT_DOUBLE_EQ(2.0, t.scene->GetRefFramesSize()); }, 1},
        {"delta 0 sets the same value", {[](HWND d) { SendSpinDelta(d, GD::kGridSizeSpin, 0); },
                                         [](HWND d) { EXPECT_EQ(L"5", user::Text(d, GD::kGridSizeEdit)); }},
         nullptr, [](GLGeneralPropertiesTest& t) { EXPECT_DOUBLE_EQ(5.0, t.scene->GetGridSize()); }, 1},
        {"max FPS up, not redrawn", {[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kMaxFPSSpin, 1)); }}, nullptr,
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(1u, t.Gl()->GetMaxFPS()); }, 0},
        // Other controls show the message and go on with what did read.
        {"wireframe after a bad number", {Type(GD::kFogStartEdit, L"x"), Click(GD::kWireFrameCheck)},
         [](platform::ScriptedUiDriver& d) { d.MessageBox(IDOK); },
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(1, t.scene->GetRenderQuality()); }, 1},
        {"max FPS with a bad number elsewhere does nothing",
         {Type(GD::kFogStartEdit, L"x"), [](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kMaxFPSSpin, 1)); }},
         [](platform::ScriptedUiDriver& d) { d.MessageBox(IDOK); },
         [](GLGeneralPropertiesTest& t) { EXPECT_EQ(0u, t.Gl()->GetMaxFPS()); }, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the run, since it also zeroes the redraw count. A change kept from the
        // previous case would otherwise shift this one's starting values.
        ResetScene();
        platform::ScriptedUiDriver driver;
        // The closing Escape goes on a copy, after the case's own steps, so the table stays as
        // written.
        std::vector<Step> steps = c.steps;
        steps.push_back(Escape());
        driver.Dialog(L"General 3D Properties", steps);
        // Answers have to be queued before the run, because the dialog asks for them while DoModal
        // is still working.
        if (c.answers) c.answers(driver);
        // Leaving by Escape means the checks below see only what the controls applied at once,
        // with nothing written by Close.
        EXPECT_EQ(IDCANCEL, Run(driver));
        EXPECT_TRUE(driver.Problems().empty()) << platform::WideToUtf8(driver.Problems().front());
        c.check(*this);
        EXPECT_EQ(c.redraws, g_redraws);
    }
}

TEST_F(GLGeneralPropertiesTest, FogSteppingStopsAtTheOtherBound) {
    // Both bounds are set to 4 through the Apply box. Stepping the start by 3 would put it above
    // the end, so it stays at 4; the next run does the same to the end with a step of -3.
    Run({Type(GD::kFogStartEdit, L"4"), Type(GD::kFogEndEdit, L"4"), Click(GD::kApplyFoggingCheck),
         [](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFogStartSpin, 3)); },
         [](HWND d) { EXPECT_EQ(L"4", user::Text(d, GD::kFogStartEdit)); }, Escape()});
    EXPECT_EQ(4.0, FogStart());
    EXPECT_EQ(4.0, FogEnd());
    Run({[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFogEndSpin, -3)); },
         [](HWND d) { EXPECT_EQ(L"4", user::Text(d, GD::kFogEndEdit)); }, Escape()});
    EXPECT_EQ(4.0, FogEnd());
    // Apart, each moves towards the other.
    Run({Type(GD::kFogStartEdit, L"2"), Type(GD::kFogEndEdit, L"9"), Click(GD::kApplyFoggingCheck),
         [](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFogStartSpin, 1)); },
         [](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFogEndSpin, -1)); }, Escape()});
    // The box was ticked by the first run, so the click in this run unticks it, yet the typed 2
    // and 9 are still taken up. The spins then step them to 3 and 8.
    EXPECT_EQ(3.0, FogStart());
    EXPECT_EQ(8.0, FogEnd());
}

TEST_F(GLGeneralPropertiesTest, GridSquaresSpinStopsAt1000WhileCloseAcceptsAMillion) {
    // Starts on the spin's upper limit, so a step up has nowhere to go: both the edit and the
    // scene must stay at 1000.
    scene->SetGridNrSquares(1000);
    Run({[](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kGridSquaresSpin, 2)); },
         [](HWND d) { EXPECT_EQ(L"1000", user::Text(d, GD::kGridSquaresEdit)); }, Escape()});
    EXPECT_EQ(1000, scene->GetGridNrSquares());

    // The largest number Close accepts; the run below tries one more. Only the spin is held to
    // 1000, so a typed value may go well beyond it.
    EXPECT_EQ(IDOK, Run({Type(GD::kGridSquaresEdit, L"1000000"), Click(IDOK)}));
    EXPECT_EQ(1000000, scene->GetGridNrSquares());

    // Needs its own driver, since the refused value brings up a message box that must be answered
    // and whose text is read from the events afterwards. Escape then ends the dialog, because the
    // refused Close left it open.
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"General 3D Properties",
                  {Type(GD::kGridSquaresEdit, L"1000001"), Click(IDOK),
                   [](HWND d) { EXPECT_TRUE(::IsWindowVisible(d)) << "the dialog stays open"; }, Escape()})
        .MessageBox(IDOK);
    EXPECT_EQ(IDCANCEL, Run(driver));
    EXPECT_EQ(1000000, scene->GetGridNrSquares()) << "nothing applied";
    bool prompted = false;
    // The last message box event decides the flag, so a different prompt coming after the expected
    // one would fail the test.
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox)
            prompted = e.text == L"Please enter an integer between 0 and 1000000.";
    EXPECT_TRUE(prompted);
}

TEST_F(GLGeneralPropertiesTest, CloseWritesItsValuesButNotFogColourWireframeOrPlane) {
    // The typed fog start of 50 lies above the plot's fog end of 10, yet Close returns IDOK and
    // leaves the range alone. The edits for frames, image, FPS and grid size are written without
    // any spin or Apply click.
    EXPECT_EQ(IDOK, Run({Type(GD::kFogStartEdit, L"50"), Type(GD::kFrameScalingEdit, L"3"),
                         Type(GD::kFrameThicknessEdit, L"0.25"), Type(GD::kImageFileEdit, L"clouds.bmp"),
                         Click(GD::kShowFPSCheck), Type(GD::kMaxFPSEdit, L"30"), Type(GD::kGridSizeEdit, L"8"),
                         // Boxes set without their click: Close exchanges both but
                         // applies only the image's.
                         [](HWND d) { ::CheckDlgButton(d, GD::kWireFrameCheck, BST_CHECKED); },
                         [](HWND d) { ::CheckDlgButton(d, GD::kApplyTextureCheck, BST_CHECKED); }, Click(IDOK)}));
    EXPECT_EQ(1.0, FogStart()) << "the fog range changes only through its Apply box";
    EXPECT_EQ(0, scene->GetRenderQuality()) << "wireframe only through its box";
    EXPECT_EQ(3.0, scene->GetRefFramesSize());
    EXPECT_EQ(0.25, scene->GetRefFramesThickness());
    EXPECT_EQ(L"clouds.bmp", ImageName());
    EXPECT_EQ(1, scene->GetUseBackgroundImage());
    EXPECT_EQ(1, scene->GetShowFPS());
    EXPECT_EQ(30u, Gl()->GetMaxFPS());
    EXPECT_EQ(8.0, scene->GetGridSize());
    EXPECT_EQ(0, g_redraws) << "Close does not redraw";
    // Ticking the fogging box does change it.
    Run({Type(GD::kFogStartEdit, L"5"), Click(GD::kApplyFoggingCheck), Escape()});
    EXPECT_EQ(5.0, FogStart());
}

TEST_F(GLGeneralPropertiesTest, UseDefaultRestoresTheScenesValuesInTypedEdits) {
    const std::wstring image = ImageName();
    // The typed name must differ from the scene's own, or the check after "Use Default" would pass
    // without anything being restored.
    ASSERT_NE(L"x.png", image);
    Run({Type(GD::kFogStartEdit, L"77"), Type(GD::kGridSquaresEdit, L"3"), Type(GD::kImageFileEdit, L"x.png"),
         Click(GD::kUseDefaultButton),
         [image](HWND d) {
             EXPECT_EQ(L"1", user::Text(d, GD::kFogStartEdit));
             EXPECT_EQ(L"20", user::Text(d, GD::kGridSquaresEdit));
             EXPECT_EQ(image, user::Text(d, GD::kImageFileEdit));
         },
         Click(IDOK)});
    // Close writes what the edits hold at that moment. The value 20 shows that the typed 3 was
    // really replaced and did not linger until Close.
    EXPECT_EQ(20, scene->GetGridNrSquares());
    EXPECT_EQ(image, ImageName());
}

TEST_F(GLGeneralPropertiesTest, SetAsDefaultIsRememberedInTheProfileAtClose) {
    platform::AppProfile& profile = SimulatorProfile();
    // The profile outlives a single dialog, so the stored flag is set to 0 first; only then does
    // the first click tick the box instead of unticking it.
    profile.WriteProfileInt(L"D3DDialogProps", L"SetAsDefault", 0);
    Run({Click(GD::kSetDefaultCheck), Click(IDOK)});
    // The default of -1 equals neither 0 nor 1, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(1u, profile.GetProfileInt(L"D3DDialogProps", L"SetAsDefault", -1));
    Run({[](HWND d) { EXPECT_EQ(1, user::Checked(d, GD::kSetDefaultCheck)); }, Click(GD::kSetDefaultCheck),
         Escape()});
    // This run opened with the box ticked from the profile and unticked it, but left by Escape, so
    // the 1 must still be there. The next run unticks it again and closes with OK, which stores 0.
    EXPECT_EQ(1u, profile.GetProfileInt(L"D3DDialogProps", L"SetAsDefault", -1)) << "Escape writes nothing";
    Run({Click(GD::kSetDefaultCheck), Click(IDOK)});
    EXPECT_EQ(0u, profile.GetProfileInt(L"D3DDialogProps", L"SetAsDefault", -1));
}

// A file of the installation's textures folder, made for one test.
class TextureFile {
public:
    // The process id in the name keeps test processes that run side by side from sharing a file.
    // The folder is created if needed and stays behind; only the file is removed.
    explicit TextureFile(const std::string& name) {
        const std::string textures = platform::WideToUtf8(SceneTexturesFolder().GetString());
        std::filesystem::create_directories(textures);
        path = textures + "/" + std::to_string(::getpid()) + "_" + name;
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the dialog runs. Its content is no real picture, since these tests look only at paths.
        std::ofstream(path) << "image";
        bare = std::to_string(::getpid()) + "_" + name;
    }
    // Runs when a failed assertion leaves the test early as well, so the textures folder does not
    // collect files.
    ~TextureFile() { std::remove(path.c_str()); }
    // Path is the full name handed to the file dialog; bare is the part below the textures folder,
    // which the dialog is expected to store.
    std::string path, bare;
};

TEST_F(GLGeneralPropertiesTest, BrowseStoresImagesRelativeToTheirFolderAndTicksApply) {
    ASSERT_FALSE(SceneTexturesFolder().IsEmpty()) << "the build's library lies in a bin folder";
    TextureFile texture("marble.bmp");
    const std::string elsewhere = folder.write("pictures/sky.png", "image");
    const std::string experiment = folder.path() + "/experiment";
    const std::string inExperiment = folder.write("experiment/walls/brick.png", "image");
    (void)inExperiment;
    // Beside the experiment's folder, in one whose name continues it, and in
    // a folder elsewhere whose path holds the experiment's folder's path.
    const std::string beside = folder.write("experiment-old/walls/brick.png", "image");
    // With a temporary folder /tmp/ab this gives /tmp/ab/copy/tmp/ab/experiment/brick.png. The
    // experiment's path occurs in the middle, not at the start, so the full path must be stored.
    // The file beside it checks the other end: experiment-old begins with the same letters but is
    // a different folder.
    const std::string holding = folder.write("copy" + folder.path() + "/experiment/brick.png", "image");
    const std::string textures = platform::WideToUtf8(SceneTexturesFolder().GetString());

    // Names under the textures or experiment folder are expected to be stored relative to it,
    // others as full paths. The start column covers the opposite direction: the stored name is
    // looked up again to find the folder where the file dialog opens.
    struct Case {
        const char* name;
        std::wstring experimentFolder;
        std::wstring before;  // the image name in the dialog
        std::string chosen;
        std::wstring stored;
        std::wstring start;   // where the file dialog opens
    } cases[] = {
        {"under textures", L"", L"", texture.path, Wide(texture.bare), Wide(textures)},
        {"elsewhere", L"", L"", elsewhere, Wide(elsewhere), Wide(textures)},
        {"under the experiment", Wide(experiment), L"", inExperiment, L"walls/brick.png", Wide(textures)},
        // With a name, its own folder first: the experiment's before textures.
        {"from the current image's folder", Wide(experiment), L"walls/brick.png", texture.path, Wide(texture.bare),
         Wide(experiment + "/walls")},
        {"from a full path", L"", Wide(elsewhere), elsewhere, Wide(elsewhere), Wide(folder.path() + "/pictures")},
        {"beside the experiment", Wide(experiment), L"", beside, Wide(beside), Wide(textures)},
        {"below a copy of the experiment's path", Wide(experiment), L"", holding, Wide(holding), Wide(textures)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_experimentFolder = c.experimentFolder;
        // Cleared for each case so that the ticked Apply box and the scene's flag can only come
        // from this run's Browse.
        scene->SetUseBackgroundImage(0);
        g_redraws = 0;
        RecordingDriver driver;
        driver.Dialog(L"General 3D Properties",
                      {Type(GD::kImageFileEdit, c.before), Click(GD::kBrowseButton),
                       [&c](HWND d) {
                           EXPECT_EQ(c.stored, user::Text(d, GD::kImageFileEdit));
                           EXPECT_EQ(1, user::Checked(d, GD::kApplyTextureCheck));
                       },
                       Escape()})
            .File(Wide(c.chosen));
        Run(driver);
        EXPECT_TRUE(driver.Problems().empty());
        // The dialog was left by Escape, so the name in the scene shows that Browse applied it at
        // once, with a single redraw.
        EXPECT_EQ(c.stored, ImageName());
        EXPECT_EQ(1, scene->GetUseBackgroundImage());
        EXPECT_EQ(1, g_redraws);
        // An assertion rather than an expectation, because the lines below index the first entry.
        ASSERT_EQ(1u, driver.starts.size());
        EXPECT_EQ(c.start, driver.starts[0]);
        EXPECT_EQ(L"*.bmp", driver.extensions[0]);
    }

    // Cancelled: nothing changes.
    const std::wstring kept = ImageName();
    scene->SetUseBackgroundImage(0);
    RecordingDriver cancelled;
    cancelled
        .Dialog(L"General 3D Properties",
                {Type(GD::kImageFileEdit, L"typed.png"), Click(GD::kBrowseButton),
                 [](HWND d) { EXPECT_EQ(L"typed.png", user::Text(d, GD::kImageFileEdit)); }, Escape()})
        .CancelFile();
    g_redraws = 0;
    Run(cancelled);
    EXPECT_EQ(kept, ImageName());
    EXPECT_EQ(0, scene->GetUseBackgroundImage());
    EXPECT_EQ(0, g_redraws);
}

TEST_F(GLGeneralPropertiesTest, TheWorkingFolderStaysAndANameFoundNowhereOpensWhereTheDialogOpens) {
    // Browsing may involve folders other than the current one, so the working folder is compared
    // before and after the run.
    const std::filesystem::path before = std::filesystem::current_path();
    RecordingDriver driver;
    driver
        .Dialog(L"General 3D Properties",
                {Type(GD::kImageFileEdit, L"nowhere/absent.png"), Click(GD::kBrowseButton), Escape()})
        .CancelFile();
    Run(driver);
    ASSERT_EQ(1u, driver.starts.size());
    // An empty image name starts in the textures folder, as the cases above show, but a name that
    // is found nowhere passes no initial folder at all.
    EXPECT_EQ(L"", driver.starts[0]);
    EXPECT_EQ(before, std::filesystem::current_path());
}

TEST_F(GLGeneralPropertiesTest, ANewBackgroundColourIsRendered) {
    // Without the grid, the corner pixel shows the plain background, so it can be compared with
    // the chosen colour.
    scene->SetShowGrid(0);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"General 3D Properties", {Click(GD::kChooseColorButton), Escape()}).Color(RGB(0, 200, 40));
    Run(driver);
    platform::Image image;
    // The stubbed redraw paints nothing, so the image is rendered here from the scene's current
    // state.
    ASSERT_EQ(1, Gl()->RenderToImage(image));
    const COLORREF corner = image.GetPixel(0, 0);
    // A byte goes to a fraction of 255 and back through rendering, so a difference of up to 2 per
    // channel is allowed.
    EXPECT_NEAR(0, GetRValue(corner), 2);
    EXPECT_NEAR(200, GetGValue(corner), 2);
    EXPECT_NEAR(40, GetBValue(corner), 2);
}

// As from the GL plot dialog: the dialog runs under the model's lock and
// each redraw is the model's, whose frames the window's render thread draws
// while the dialog goes on changing the scene (checked under
// ThreadSanitizer: reads and writes hold the render-thread locks).
TEST_F(GLGeneralPropertiesTest, ChangesWhileTheRenderThreadDrawsTheModelsRedraws) {
    ASSERT_NE(nullptr, saved.drawPlotObject);
    SceneDialogModelCalls calls = GetSceneDialogModelCalls();
    // Only the redraw goes back to the model's own; the experiment folder stays stubbed. Redraws
    // are therefore not counted in this test.
    calls.drawPlotObject = saved.drawPlotObject;
    SetSceneDialogModelCalls(calls);
    std::vector<Step> steps;
    // An odd number of rounds matters: five clicks leave wireframe on, while an even number would
    // bring it back to 0 and prove nothing. "Use Default" ends each round and reads the scene
    // again, so the spins go on from the values already applied.
    for (int i = 0; i < 5; ++i) {
        steps.push_back([](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kFrameScalingSpin, 1)); });
        steps.push_back([](HWND d) { EXPECT_TRUE(user::Spin(d, GD::kGridSizeSpin, 1)); });
        steps.push_back(Click(GD::kWireFrameCheck));
        steps.push_back(Click(GD::kApplyFoggingCheck));
        steps.push_back(Click(GD::kShowGridCheck));
        steps.push_back(Click(GD::kUseDefaultButton));
    }
    steps.push_back(Click(GD::kChooseColorButton));
    steps.push_back(Click(IDOK));
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"General 3D Properties", steps).Color(RGB(9, 9, 9));
    {
        // The lock covers just the dialog's run and is released at the closing brace, before the
        // scene is checked and rendered.
        SceneDialogLock lock(model, true, SIMULATION_DIALOG_SOURCE);
        ASSERT_TRUE(lock.Held());
        EXPECT_EQ(IDOK, Run(driver));
    }
    EXPECT_TRUE(driver.Problems().empty());
    // Five steps of 1 from the known start: the frame scaling goes from 1 to 6 and the grid size
    // from 5 to 10.
    EXPECT_DOUBLE_EQ(6.0, scene->GetRefFramesSize());
    EXPECT_DOUBLE_EQ(10.0, scene->GetGridSize());
    EXPECT_EQ(1, scene->GetRenderQuality());
    EXPECT_DOUBLE_EQ(9 / 255.0, scene->GetBackgroundColor().red);
    platform::Image image;
    ASSERT_EQ(1, Gl()->RenderToImage(image));
}

TEST_F(GLGeneralPropertiesTest, HelpOpensTheGeneralPropertiesTopic) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"General 3D Properties", {Click(GD::kHelpButton), Escape()});
    Run(driver);
    bool opened = false;
    // The driver records the request to open the help page as an event. Only part of the text is
    // matched, so the location in front of the topic's file name does not matter.
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::ShellOpen)
            opened = e.text.find(L"3DAnimationGeneralProperties.htm") != std::wstring::npos;
    EXPECT_TRUE(opened);
}

TEST_F(GLGeneralPropertiesTest, MatchesItsReferencePicture) {
    // The picture shows the dialog with the grid off, so its squares, size and plane controls are
    // disabled. It also shows ResetScene's numbers; changing those means making a new reference
    // picture.
    scene->SetShowGrid(0);
    Run({[](HWND d) {
             CBitmap image;
             // A failed assertion here leaves only this step; the Escape step is separate, so it
             // can still close the dialog.
             ASSERT_TRUE(platform::RenderWindow(d, &image));
             EXPECT_TRUE(image_compare::MatchesReference(
                 image, testing_support::TestDataFile(__FILE__, "gl_general_properties.png"), 300));
         },
         Escape()});
}

}  // namespace
