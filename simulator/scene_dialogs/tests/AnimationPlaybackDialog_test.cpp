// The animation playback dialog on a host model with a finished run and a
// GL plot. Opened on the model thread, it is driven from the test thread as
// a person would drive it: play, pause (the replay loop ends and the
// position stays), step from the paused sample, stop (playing: back to the
// start; paused: where it stands), the slider's scroll codes, the speed
// presets and a typed or spun speed, Loop Camera after Left, a replay the
// host starts, two models replaying at once, the close paths, and a model
// without a run (no clock). Made on
// the test thread: the End key on the slider, the icons, the placement, the
// timer interval and the rendering.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "animation/PlaybackClock.h"
#include "animation/PlaybackTime.h"
#include "base/SimulatorProfile.h"
#include "experiments/ExperimentFile.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/PlotWindowExports.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLVariable.h"
#include "scene_dialogs/AnimationPlaybackDialog.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/MessagePump.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using testing_support::WaitFor;
using D = CAnimationPlaybackDialog;

// The run: x' = -0.5 x from 0 to 1 s at steps of 0.01, 101 samples.
constexpr int kLastSample = 100;

void Settle(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A model with a finished run and a GL plot; its playback dialog is opened
// on the model thread.
class PlaybackDialog : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(decay.ok);
        index = decay.host.Index();
        model = &decay.model();
        plotId = CreateGLPlot(index);
        ASSERT_GE(plotId, 0);
        ASSERT_EQ(decay.host.Run(), 0);
    }
    void TearDown() override { model->CloseDialogs(); }

    HWND Open(Model* m = nullptr) {
        if (!m) m = model;
        m->PostThreadMessage(ModelMessageId(ModelMessage::AnimationPlaybackDialog), 0, 0);
        EXPECT_TRUE(WaitFor([&] {
            const HWND w = m->Windows().GetPlaybackDialogWindow();
            return w && ::IsWindowVisible(w);
        }));
        return m->Windows().GetPlaybackDialogWindow();
    }
    // The clock under the simulation lock.
    template <class F>
    auto WithClock(F&& f) {
        SimulationLock lock;
        EXPECT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        PlaybackClock* clock = model->Replay().GetClock();
        EXPECT_NE(nullptr, clock);
        return f(*clock);
    }
    double Position() { return ReplayRealtimeGetSliderPos(index); }
    int Sample() { return ReplayRealtimeGetCurrentIndex(index); }
    // The buttons as the refresh enabled them: Play, Pause, Stop, Step B, Step F.
    std::string Enabled(HWND d) {
        std::string out;
        for (int id : {D::kPlayButton, D::kPauseButton, D::kStopButton, D::kStepBackwardButton, D::kStepForwardButton})
            out += user::IsEnabled(d, id) ? '1' : '0';
        return out;
    }
    bool WaitForEnabled(HWND d, const std::string& pattern) {
        return WaitFor([&] { return Enabled(d) == pattern; }, std::chrono::seconds(10));
    }
    int ComboSelection(HWND d) {
        return static_cast<int>(::SendMessageW(user::Control(d, D::kSpeedChoice), CB_GETCURSEL, 0, 0));
    }
    void Scroll(HWND d, UINT code, int position = 0) {
        ::SendMessageW(d, WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(user::Control(d, D::kSlider)));
    }
    int Thumb(HWND d) { return static_cast<int>(::SendMessageW(user::Control(d, D::kSlider), TBM_GETPOS, 0, 0)); }

    host::DecayModel decay{0.5, 1.0};
    int index = -1;
    Model* model = nullptr;
    int plotId = -1;
};

TEST_F(PlaybackDialog, PlaysPausesStepsFromThePausedSampleAndStops) {
    HWND d = Open();
    EXPECT_NE(::GetCurrentThreadId(), ::GetWindowThreadProcessId(d, nullptr)) << "the model thread owns it";
    ASSERT_TRUE(WaitForEnabled(d, "10011")) << "stopped: Play and the steps";
    // One eighth of the speed: the second of the run plays for eight.
    ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 1));
    EXPECT_EQ(0.125, ReplayRealtimeGetUserDefinedSpeed(index));

    ASSERT_TRUE(user::Click(d, D::kPlayButton));
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    // The dialog refreshes while the model thread plays.
    ASSERT_TRUE(WaitForEnabled(d, "01100")) << "playing: Pause and Stop only";
    ASSERT_TRUE(WaitFor([&] { return Position() > 0.03; }));
    EXPECT_FALSE(user::Click(d, D::kStepBackwardButton)) << "no steps while playing";

    // Pause: the replay loop ends, the position stays.
    ASSERT_TRUE(user::Click(d, D::kPauseButton));
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    const double paused = Position();
    const int pausedSample = Sample();
    Settle(300);
    EXPECT_EQ(paused, Position());
    EXPECT_EQ(0, ReplayRealtimeGetIsPlaying(index));
    ASSERT_TRUE(WaitForEnabled(d, "01111")) << "paused: resume, stop and the steps";

    // A step goes on from the paused sample and the position follows it.
    ASSERT_TRUE(user::Click(d, D::kStepForwardButton));
    EXPECT_EQ(pausedSample + 1, Sample());
    EXPECT_NEAR((pausedSample + 1) / 100.0, Position(), 1e-9);
    const double stepped = Position();

    // Stop while paused keeps the position.
    ASSERT_TRUE(user::Click(d, D::kStopButton));
    EXPECT_EQ(stepped, Position());
    ASSERT_TRUE(WaitForEnabled(d, "10011"));

    // Played again it goes on from there; stopped while playing it is back
    // at the start.
    ASSERT_TRUE(user::Click(d, D::kPlayButton));
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    ASSERT_TRUE(WaitFor([&] { return Position() > stepped; }));
    ASSERT_TRUE(WaitForEnabled(d, "01100"));
    ASSERT_TRUE(user::Click(d, D::kStopButton));
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    EXPECT_EQ(0.0, Position());
    EXPECT_EQ(0, Sample());
    ASSERT_TRUE(WaitForEnabled(d, "10011"));
}

// Played to either end from the dialog at eight times the speed, the
// replay's last frame shows the run's end, however far before it the last
// poll of the clock fell.
TEST_F(PlaybackDialog, AReplayPlayedToAnEndShowsThatEnd) {
    Plot* plot = PlotManagerGetGLPlot(model->GetPlotManagerIndex(), plotId);
    ASSERT_NE(nullptr, plot);
    auto* gl = static_cast<GLPlot*>(plot->AsGLPlot());
    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(L"<Plot><MainFrame><Frame><Name>Reference Frame</Name><Childs><Sphere>"
                                     L"<Name>Ball</Name><Position><X><VariableName>time</VariableName>"
                                     L"<Value>0</Value></X></Position></Sphere></Childs></Frame></MainFrame></Plot>"));
    int at = 0;
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ASSERT_EQ(1, gl->ReadXML(document.GetRoot()->GetNextSection(at), 4.6));
        ASSERT_EQ(1, gl->GetScene()->GetBoundValues().GetCount());
    }
    // The time the scene was last moved to.
    auto shown = [&] {
        SimulationLock lock;
        EXPECT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        GLSceneWithPlotManager* scene = gl->GetScene();
        auto* time = static_cast<GLVariable*>(scene->GetBoundValues()[0]);
        return time->GetSlot((scene->GetWriteSlot() + GLVariable::kSlots - 1) % GLVariable::kSlots);
    };
    HWND d = Open();
    struct Case {
        const char* name;
        double speed;
        int from;    // the button that shows the other end first
        double end;  // the time and position it ends at
        int sample;
    } cases[] = {{"forwards", 8.0, D::kLeftButton, 1.0, kLastSample}, {"backwards", -8.0, D::kRightButton, 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitForEnabled(d, "10011"));
        ASSERT_TRUE(user::Click(d, c.from));
        ASSERT_EQ(1.0 - c.end, shown());
        ReplayRealtimeSetUserDefinedSpeed(index, c.speed);
        ASSERT_TRUE(user::Click(d, D::kPlayButton));
        // The replay has ended at that end with the scene there.
        EXPECT_TRUE(WaitFor([&] {
            return decay.host.RunState() == kRunFinished && Position() == c.end && shown() == c.end;
        })) << "the last frame shows " << shown();
        EXPECT_EQ(c.sample, Sample());
    }
}

TEST_F(PlaybackDialog, PauseTwiceResumesFromThePausedPosition) {
    HWND d = Open();
    ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 1));
    ASSERT_TRUE(user::Click(d, D::kPlayButton));
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    ASSERT_TRUE(WaitFor([&] { return Position() > 0.02; }));
    ASSERT_TRUE(WaitForEnabled(d, "01100"));
    ASSERT_TRUE(user::Click(d, D::kPauseButton));
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    const double paused = Position();
    ASSERT_TRUE(user::Click(d, D::kPauseButton));
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    ASSERT_TRUE(WaitFor([&] { return Position() > paused; }));
    EXPECT_LT(Position(), paused + 0.5) << "not from the start again";
    ASSERT_TRUE(user::Click(d, D::kStopButton));
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
}

TEST_F(PlaybackDialog, AReplayTheHostStartsShowsPlayDisabledAtTheNextRefresh) {
    HWND d = Open();
    ASSERT_TRUE(WaitForEnabled(d, "10011"));
    ReplayRealtimeChangeSpeedSelection(index, 1);
    ReplayRealTimeSimulationWithHwnd(index, decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    EXPECT_TRUE(WaitForEnabled(d, "01100"));
    ReplayRealtimeStopButton(index);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    // The clock stopped by itself: the dialog shows stopped again.
    EXPECT_TRUE(WaitForEnabled(d, "10011"));
}

TEST_F(PlaybackDialog, TheSliderScrollCodes) {
    HWND d = Open();
    HWND slider = user::Control(d, D::kSlider);
    // The thumb the trackbar reports, the code, the thumb afterwards.
    const struct {
        int before;
        UINT code;
        int position;
        int after;
    } kCases[] = {
        {500, TB_LINEUP, 0, 499},     {0, TB_LINEUP, 0, 0},          {500, TB_LINEDOWN, 0, 501},
        {999, TB_LINEDOWN, 0, 999},   {50, TB_PAGEUP, 0, 0},         {99, TB_PAGEUP, 0, 0},
        {500, TB_PAGEUP, 0, 400},     {900, TB_PAGEDOWN, 0, 999},    {998, TB_PAGEDOWN, 0, 999},
        {500, TB_PAGEDOWN, 0, 600},   {300, TB_THUMBTRACK, 250, 250}, {300, TB_THUMBPOSITION, 720, 720},
        {400, TB_TOP, 0, 0},          {400, TB_BOTTOM, 0, 999},      {321, TB_ENDTRACK, 0, 321},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.before << " code " << c.code);
        ::SendMessageW(slider, TBM_SETPOS, TRUE, c.before);
        Scroll(d, c.code, c.position);
        EXPECT_EQ(c.after, Thumb(d));
        EXPECT_NEAR(c.after / 1000.0, Position(), 1e-12);
    }
    // A drag as a person makes it.
    ASSERT_TRUE(user::SetSliderPos(d, D::kSlider, 250));
    EXPECT_NEAR(0.25, Position(), 1e-12);
    EXPECT_EQ(25, Sample());
}

TEST_F(PlaybackDialog, TheTimeAndFrameTextsFollowTheClock) {
    HWND d = Open();
    // The end time picks the style, the current time is written in it.
    auto expected = [&] {
        MyString end, current;
        const int style = FormatPlaybackTime(end, -1, ReplayRealtimeGetMovieEndTime(index));
        FormatPlaybackTime(current, style, ReplayRealtimeGetCurrentTime(index));
        return std::wstring(current.GetString()) + L" / " + end.GetString();
    };
    const struct {
        int button;  // 0: the slider at `thumb`
        int thumb;
        const wchar_t* frame;
    } kCases[] = {
        {D::kRightButton, 0, L"100"},
        {0, 500, L"50"},
        {D::kStepBackwardButton, 0, L"49"},
        {D::kLeftButton, 0, L"0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frame);
        if (c.button)
            ASSERT_TRUE(user::Click(d, c.button));
        else
            ASSERT_TRUE(user::SetSliderPos(d, D::kSlider, c.thumb));
        EXPECT_TRUE(WaitFor([&] { return user::Text(d, D::kFrameNumberStatic) == c.frame; }, std::chrono::seconds(5)));
        EXPECT_EQ(expected(), user::Text(d, D::kTimeStatic));
    }
    EXPECT_EQ(L"0:0 / 0:1", user::Text(d, D::kTimeStatic));
}

TEST_F(PlaybackDialog, TheRefreshShowsThePresetOfTheClocksSpeed) {
    HWND d = Open();
    const struct {
        double speed;
        int userDefined;
        int shown;
    } kCases[] = {{1.0, 0, 0}, {0.125, 0, 1}, {0.25, 0, 2}, {0.5, 0, 3}, {2.0, 0, 4}, {4.0, 0, 5},
                  {8.0, 0, 6}, {1.1, 0, 0},   {3.0, 0, 7},  {-1.0, 0, 7}, {2.0, 1, 7}, {0.0, 0, 7}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.speed << " / " << c.userDefined);
        WithClock([&](PlaybackClock& clock) {
            clock.SetSpeed(c.speed);
            clock.SetUserDefinedSpeed(c.userDefined);
            return 0;
        });
        EXPECT_TRUE(WaitFor([&] { return ComboSelection(d) == c.shown; }, std::chrono::seconds(5)));
        EXPECT_TRUE(WaitFor([&] { return user::IsVisible(d, D::kUserSpeedEdit) == (c.shown == 7); },
                            std::chrono::seconds(5)));
    }
}

TEST_F(PlaybackDialog, AStoredSpeedOfThreeShowsUserWithThree) {
    ReplayRealtimeSetUserDefinedSpeed(index, 3.0);
    MyString data;
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ExperimentFile(*model).WriteExperimentXML(data, ExperimentFile::kExperimentVersionNumber);
    }
    std::wstring text = data.Text();
    ASSERT_NE(std::wstring::npos, text.find(L"<PlaybackSpeed>3</PlaybackSpeed>"));
    text.replace(text.find(L"<ExpData>"), 9, L"<Experiment>");
    text.replace(text.rfind(L"</ExpData>"), 10, L"</Experiment>");
    testing_support::TempDir folder;
    const std::string file = folder.file("playback_speed.xml");
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(nullptr, out);
        const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + platform::WideToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), out);
        std::fclose(out);
    }
    // Another speed, then the experiment again.
    ReplayRealtimeChangeSpeedSelection(index, 0);
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ASSERT_EQ(1, ExperimentFile(*model).LoadExperimentXML(MyString(platform::Utf8ToWide(file).c_str()), 1, 1, 0));
    }
    EXPECT_EQ(3.0, ReplayRealtimeGetUserDefinedSpeed(index));
    EXPECT_FALSE(WithClock([](PlaybackClock& c) { return c.IsUserDefinedSpeed(); })) << "the flag is not stored";
    HWND d = Open();
    EXPECT_TRUE(WaitFor([&] { return ComboSelection(d) == 7; }, std::chrono::seconds(5)));
    EXPECT_EQ(L"3", user::Text(d, D::kUserSpeedEdit));
    EXPECT_TRUE(user::IsVisible(d, D::kUserSpeedEdit));
}

// Loop Camera: the camera switches once at the refresh after the clock came
// back to its start. The table's camera call is counted.
std::atomic<int> g_cameraSwitches{0};
std::atomic<int> g_cameraPlot{-2};

TEST_F(PlaybackDialog, LoopCameraSwitchesTheCameraOnceAfterLeft) {
    g_cameraSwitches.store(0);
    g_cameraPlot.store(-2);
    const SceneDialogModelCalls saved = GetSceneDialogModelCalls();
    SceneDialogModelCalls counting = saved;
    counting.nextCamera = [](Model*, int plot) {
        g_cameraPlot.store(plot);
        g_cameraSwitches.fetch_add(1);
    };
    SetSceneDialogModelCalls(counting);
    {
        HWND d = Open();
        ASSERT_TRUE(user::SetCheck(d, D::kLoopCameraCheck, BST_CHECKED));
        ASSERT_TRUE(user::Click(d, D::kRightButton));
        Settle(600);
        EXPECT_EQ(0, g_cameraSwitches.load()) << "the tick and a move to the end do nothing";
        ASSERT_TRUE(user::Click(d, D::kLeftButton));
        EXPECT_TRUE(WaitFor([] { return g_cameraSwitches.load() == 1; }, std::chrono::seconds(5)));
        EXPECT_EQ(-1, g_cameraPlot.load());
        // At the start already: no second switch.
        ASSERT_TRUE(user::Click(d, D::kLeftButton));
        Settle(600);
        EXPECT_EQ(1, g_cameraSwitches.load());
        // Next Camera switches at once.
        ASSERT_TRUE(user::Click(d, D::kNextCameraButton));
        EXPECT_EQ(2, g_cameraSwitches.load());
        model->CloseDialogs();
    }
    SetSceneDialogModelCalls(saved);
}

TEST_F(PlaybackDialog, TwoModelsReplayAtOnce) {
    host::DecayModel second{1.0, 1.0, L"second"};
    ASSERT_TRUE(second.ok);
    ASSERT_EQ(second.host.Run(), 0);
    HWND a = Open();
    HWND b = Open(&second.model());
    ASSERT_NE(::GetWindowThreadProcessId(a, nullptr), ::GetWindowThreadProcessId(b, nullptr));
    for (HWND d : {a, b}) {
        ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 1));
        ASSERT_TRUE(user::Click(d, D::kPlayButton));
    }
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    ASSERT_TRUE(second.WaitForState(kRunRunning));
    EXPECT_TRUE(WaitForEnabled(a, "01100"));
    EXPECT_TRUE(WaitForEnabled(b, "01100"));
    ASSERT_TRUE(WaitFor([&] {
        return Position() > 0.02 && ReplayRealtimeGetSliderPos(second.host.Index()) > 0.02;
    }));
    for (HWND d : {a, b}) ASSERT_TRUE(user::Click(d, D::kStopButton));
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    ASSERT_TRUE(second.WaitForState(kRunFinished));
    second.model().CloseDialogs();
}

TEST_F(PlaybackDialog, OpeningClosingHidingAndThePlotClosePaths) {
    HWND d = Open();
    D* first = model->Windows().GetPlaybackDialog();
    // Open and visible: no second one.
    Open();
    EXPECT_EQ(first, model->Windows().GetPlaybackDialog());
    // The close box hides it and ends a playing replay; a new one replaces
    // the hidden one.
    ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 1));
    ASSERT_TRUE(user::Click(d, D::kPlayButton));
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    user::Close(d);
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    EXPECT_FALSE(::IsWindowVisible(d));
    HWND again = Open();
    EXPECT_NE(d, again);
    EXPECT_FALSE(::IsWindow(d));
    // The close message destroys it.
    model->PostThreadMessage(ModelMessageId(ModelMessage::CloseAnimationPlaybackDialog), 0, 0);
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetPlaybackDialog() == nullptr; }));
    EXPECT_FALSE(::IsWindow(again));
    // Closing the GL plot closes it first.
    Open();
    model->Animations().CloseD3DPlot(plotId, 0);
    EXPECT_EQ(nullptr, model->Windows().GetPlaybackDialog());
    // So does clearing the model.
    Open();
    model->CloseDialogs();
    EXPECT_EQ(nullptr, model->Windows().GetPlaybackDialog());
}

// ---- A dialog of the test thread ----

class PlaybackDialogHere : public PlaybackDialog {
protected:
    void TearDown() override {
        if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
        PlaybackDialog::TearDown();
    }
    HWND Make() {
        EXPECT_EQ(1, dialog.CreateModeless());
        dialog.ShowWindow(SW_SHOW);
        return dialog.GetSafeHwnd();
    }
    D dialog{&decay.model()};
};

TEST_F(PlaybackDialogHere, TheEndKeyPutsTheSliderOn999) {
    HWND d = Make();
    ASSERT_TRUE(user::Focus(d, D::kSlider));
    ASSERT_TRUE(user::PressKey(d, VK_END));
    EXPECT_EQ(999, Thumb(d));
    EXPECT_NEAR(0.999, Position(), 1e-12);
    ASSERT_TRUE(user::PressKey(d, VK_HOME));
    EXPECT_EQ(0, Thumb(d));
    EXPECT_EQ(0.0, Position());
}

// Focus moves on the dialog's own thread only: the typed and spun speeds
// on a dialog of the test thread.
TEST_F(PlaybackDialogHere, SpeedPresetsAndTheUserSpeed) {
    HWND d = Make();
    const double kPresets[] = {1.0, 0.125, 0.25, 0.5, 2.0, 4.0, 8.0};
    for (int i = 6; i >= 0; --i) {
        ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, i));
        EXPECT_EQ(kPresets[i], ReplayRealtimeGetUserDefinedSpeed(index)) << i;
        EXPECT_FALSE(WithClock([](PlaybackClock& c) { return c.IsUserDefinedSpeed(); }));
        EXPECT_TRUE(WaitFor([&] { return !user::IsVisible(d, D::kUserSpeedEdit); }, std::chrono::seconds(5)));
    }
    // "User" starts from the clock's speed (1 from the last preset).
    ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 4));
    ASSERT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 7));
    EXPECT_EQ(2.0, ReplayRealtimeGetUserDefinedSpeed(index));
    ASSERT_TRUE(WaitFor([&] { return user::IsVisible(d, D::kUserSpeedEdit); }, std::chrono::seconds(5)));
    EXPECT_EQ(L"2", user::Text(d, D::kUserSpeedEdit));
    EXPECT_TRUE(user::IsVisible(d, D::kUserSpeedSpin));

    // Typed, then the edit loses the focus.
    ASSERT_TRUE(user::SetText(d, D::kUserSpeedEdit, L"3"));
    ASSERT_TRUE(user::Focus(d, D::kSlider));
    EXPECT_EQ(3.0, ReplayRealtimeGetUserDefinedSpeed(index));
    // Texts that are no number, "nan" among them, leave the speed, and the
    // spin below steps on from it.
    for (const wchar_t* typed : {L"fast", L"nan", L"-nan"}) {
        ASSERT_TRUE(user::SetText(d, D::kUserSpeedEdit, typed));
        ASSERT_TRUE(user::Focus(d, D::kSlider));
        EXPECT_EQ(3.0, ReplayRealtimeGetUserDefinedSpeed(index)) << "not a number: ignored";
    }
    // Spun while the edit has the focus: round values step by their leading
    // digit, negative ones too; the text is read when the focus leaves.
    ASSERT_TRUE(user::Focus(d, D::kUserSpeedEdit));
    ASSERT_TRUE(user::Spin(d, D::kUserSpeedSpin, 1));
    EXPECT_EQ(4.0, ReplayRealtimeGetUserDefinedSpeed(index));
    EXPECT_EQ(L"4", user::Text(d, D::kUserSpeedEdit));
    ASSERT_TRUE(user::Spin(d, D::kUserSpeedSpin, -1));
    EXPECT_EQ(3.0, ReplayRealtimeGetUserDefinedSpeed(index));
    ASSERT_TRUE(user::Focus(d, D::kSlider));
    EXPECT_EQ(3.0, ReplayRealtimeGetUserDefinedSpeed(index));
    ASSERT_TRUE(user::SetText(d, D::kUserSpeedEdit, L"-1"));
    ASSERT_TRUE(user::Focus(d, D::kSlider));
    ASSERT_TRUE(user::Focus(d, D::kUserSpeedEdit));
    ASSERT_TRUE(user::Spin(d, D::kUserSpeedSpin, -1));
    EXPECT_EQ(-2.0, ReplayRealtimeGetUserDefinedSpeed(index));
    ASSERT_TRUE(user::SetText(d, D::kUserSpeedEdit, L"-1"));
    ASSERT_TRUE(user::Focus(d, D::kSlider));
    EXPECT_EQ(-1.0, ReplayRealtimeGetUserDefinedSpeed(index));

    // Backwards: the replay starts at the end and runs towards the start.
    ASSERT_TRUE(WaitFor([&] { return ComboSelection(d) == 7; }, std::chrono::seconds(5)));
    ASSERT_TRUE(user::Click(d, D::kPlayButton));
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    ASSERT_TRUE(WaitFor([&] { return Position() > 0.0 && Position() < 0.9; }));
    EXPECT_EQ(L"User", user::Text(d, D::kSpeedChoice));
    ASSERT_TRUE(WaitForEnabled(d, "01100"));
    ASSERT_TRUE(user::Click(d, D::kStopButton));
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
}

TEST_F(PlaybackDialogHere, TheIconsOrTheTextsWhenOneIsMissing) {
    HWND d = Make();
    EXPECT_TRUE(dialog.ShowsIcons());
    for (int id : {D::kPlayButton, D::kPauseButton, D::kStopButton, D::kLeftButton, D::kRightButton,
                   D::kStepBackwardButton, D::kStepForwardButton}) {
        EXPECT_NE(0, ::GetWindowLongPtrW(user::Control(d, id), GWL_STYLE) & BS_ICON) << id;
        EXPECT_NE(nullptr, reinterpret_cast<HICON>(::SendMessageW(user::Control(d, id), BM_GETIMAGE, IMAGE_ICON, 0)))
            << id;
    }
    // A module without the icons: every button keeps its text.
    D plain(model);
    plain.SetIconModule(nullptr);
    ASSERT_EQ(1, plain.CreateModeless());
    EXPECT_FALSE(plain.ShowsIcons());
    EXPECT_EQ(0, ::GetWindowLongPtrW(user::Control(plain.GetSafeHwnd(), D::kPlayButton), GWL_STYLE) & BS_ICON);
    EXPECT_EQ(L"Play", user::Text(plain.GetSafeHwnd(), D::kPlayButton));
    plain.DestroyWindow();
}

TEST_F(PlaybackDialogHere, TheTimerIntervalFromTheProfile) {
    const struct {
        int stored;  // -1: none
        int interval;
    } kCases[] = {{-1, 250}, {40, 40}, {0, 250}, {-30, 250}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        if (c.stored != -1) SimulatorProfile().WriteProfileInt(L"VazOviProps", L"AnimationPlaybackDialogInterval", c.stored);
        D here(model);
        ASSERT_EQ(1, here.CreateModeless());
        EXPECT_EQ(c.interval, here.GetTimerInterval());
        EXPECT_TRUE(here.IsTimerRunning());
        here.DestroyWindow();
    }
}

TEST_F(PlaybackDialogHere, PlacementIsRestoredAndAWhollyOffScreenOneIsCentred) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    platform::AppProfile& profile = SimulatorProfile();
    auto store = [&](int left, int top, int right, int bottom) {
        profile.WriteProfileInt(L"DialogProps", L"AnimationPlaybackDialogXLeft", left);
        profile.WriteProfileInt(L"DialogProps", L"AnimationPlaybackDialogYTop", top);
        profile.WriteProfileInt(L"DialogProps", L"AnimationPlaybackDialogXRight", right);
        profile.WriteProfileInt(L"DialogProps", L"AnimationPlaybackDialogYBottom", bottom);
    };
    const struct {
        int left, top, right, bottom;
        bool centred;
    } kCases[] = {{1000, 2000, 3000, 3000, false}, {11000, 2000, 12000, 3000, true}, {-3000, 100, -100, 900, true},
                  {100, -3000, 900, -10, true},    {5000, 5000, 12000, 12000, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        store(c.left, c.top, c.right, c.bottom);
        D here(model);
        ASSERT_EQ(1, here.CreateModeless());
        RECT rect{};
        ::GetWindowRect(here.GetSafeHwnd(), &rect);
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        if (c.centred) {
            EXPECT_EQ((width - w) / 2, rect.left);
            EXPECT_EQ((height - h) / 2, rect.top);
        } else {
            EXPECT_EQ(c.left * width / 10000, rect.left);
            EXPECT_EQ(c.top * height / 10000, rect.top);
        }
        here.DestroyWindow();
    }
    // Moved, then destroyed: the place is stored.
    D here(model);
    ASSERT_EQ(1, here.CreateModeless());
    ::SetWindowPos(here.GetSafeHwnd(), nullptr, width / 4, height / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    here.DestroyWindow();
    EXPECT_EQ(2500, static_cast<int>(profile.GetProfileInt(L"DialogProps", L"AnimationPlaybackDialogXLeft", -1)));
    EXPECT_EQ(5000, static_cast<int>(profile.GetProfileInt(L"DialogProps", L"AnimationPlaybackDialogYTop", -1)));
}

TEST_F(PlaybackDialogHere, MatchesItsPicture) {
    WithClock([](PlaybackClock& clock) {
        clock.SetPosition(0.5);
        return 0;
    });
    HWND d = Make();
    dialog.Refresh();
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(d, &image));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CAnimationPlaybackDialog.png"), 150));
}

// A model that has not run has no replay clock: the buttons and the slider
// leave out the clock's steps, and Play makes the clock (with no times).
TEST(PlaybackDialogWithoutARun, TheHandlersSkipTheClockAndPlayMakesIt) {
    host::DecayModel fresh{0.5, 1.0, L"fresh"};
    ASSERT_TRUE(fresh.ok);
    Model& model = fresh.model();
    ASSERT_EQ(nullptr, model.Replay().GetClock());
    model.PostThreadMessage(ModelMessageId(ModelMessage::AnimationPlaybackDialog), 0, 0);
    ASSERT_TRUE(WaitFor([&] {
        const HWND w = model.Windows().GetPlaybackDialogWindow();
        return w && ::IsWindowVisible(w);
    }));
    HWND d = model.Windows().GetPlaybackDialogWindow();
    for (int id : {D::kLeftButton, D::kRightButton, D::kStepBackwardButton, D::kStepForwardButton})
        EXPECT_TRUE(user::Click(d, id)) << id;
    EXPECT_TRUE(user::SetSliderPos(d, D::kSlider, 400));
    EXPECT_TRUE(user::SelectComboItem(d, D::kSpeedChoice, 4));
    EXPECT_EQ(L"", user::Text(d, D::kTimeStatic)) << "no refresh without a clock";
    EXPECT_EQ(L"", user::Text(d, D::kFrameNumberStatic));
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        EXPECT_EQ(nullptr, model.Replay().GetClock());
    }
    ASSERT_TRUE(user::Click(d, D::kPlayButton));
    ASSERT_TRUE(WaitFor([&] {
        SimulationLock lock;
        return lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) && model.Replay().GetClock() != nullptr;
    }));
    EXPECT_EQ(0.0, ReplayRealtimeGetMovieEndTime(fresh.host.Index()));
    model.CloseDialogs();
}

}  // namespace
