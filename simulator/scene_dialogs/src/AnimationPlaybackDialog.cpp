// The animation playback dialog: its template, set-up, the refresh from the
// replay clock, the buttons, the speed controls, the slider, the placement
// and the dispatching of its messages during a replay.

#include "scene_dialogs/AnimationPlaybackDialog.h"

#include <cfloat>
#include <cmath>
#include <iterator>
#include <vector>

#include "animation/PlaybackClock.h"
#include "animation/PlaybackTime.h"
#include "app/DialogPlacement.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene_dialogs/SceneDialogModel.h"

namespace {

using P = CAnimationPlaybackDialog;

constexpr DWORD kPlaybackButton = BS_PUSHBUTTON | WS_TABSTOP;

// The speed choice: seven presets, then "User".
const LPCWSTR kSpeedTexts[] = {L"1x", L"1/8x", L"1/4x", L"1/2x", L"2x", L"4x", L"8x", L"User"};
// Runs parallel to the first seven entries of kSpeedTexts: index 0 is 1x and index 1 is 1/8x. A
// new preset has to be entered in both tables and in SpeedIndexOf, and moves kUserSpeedIndex,
// which must stay the index of the last text.
constexpr double kPresetSpeeds[] = {1.0, 0.125, 0.25, 0.5, 2.0, 4.0, 8.0};
constexpr int kUserSpeedIndex = 7;

// The slider runs over 0..1000 of the run's span.
constexpr int kSliderEnd = 1000;

// The user speed box and its spin start hidden and are shown by Refresh when the speed choice
// stands on "User". The 80 units of height given to the combo box include its opened list.
const platform::DialogItemTemplate kPlaybackItems[] = {
    {P::kSlider, L"IDC_ANIM_SLIDER", TRACKBAR_CLASS, TBS_HORZ | TBS_BOTTOM | WS_TABSTOP, 0, 7, 7, 226, 15, L""},
    {P::kPlayButton, L"IDC_PLAY_BUTTON", WC_BUTTON, kPlaybackButton, 0, 7, 26, 24, 16, L"Play"},
    {P::kPauseButton, L"IDC_PAUSE_BUTTON", WC_BUTTON, kPlaybackButton, 0, 33, 26, 24, 16, L"Pause"},
    {P::kStopButton, L"IDC_STOP_BUTTON", WC_BUTTON, kPlaybackButton, 0, 59, 26, 24, 16, L"Stop"},
    {P::kLeftButton, L"IDC_LEFT_BUTTON", WC_BUTTON, kPlaybackButton, 0, 85, 26, 24, 16, L"Left"},
    {P::kStepBackwardButton, L"IDC_STEP_BACKWARD_BUTTON", WC_BUTTON, kPlaybackButton, 0, 111, 26, 24, 16, L"Step B"},
    {P::kStepForwardButton, L"IDC_STEP_FORWARD_BUTTON", WC_BUTTON, kPlaybackButton, 0, 137, 26, 24, 16, L"Step F"},
    {P::kRightButton, L"IDC_RIGHT_BUTTON", WC_BUTTON, kPlaybackButton, 0, 163, 26, 24, 16, L"Right"},
    {P::kSpeedChoice, L"IDC_SPEED_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 193, 27, 40, 80,
     L"", kSpeedTexts, std::size(kSpeedTexts)},
    {P::kUserSpeedEdit, L"IDC_USER_SPEED_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN,
     193, 46, 30, 13, L""},
    {P::kUserSpeedSpin, L"IDC_USER_SPEED_SPIN", UPDOWN_CLASS, UDS_ARROWKEYS, PLATFORM_ITEM_HIDDEN, 223, 46, 10, 13, L""},
    {P::kNextCameraButton, L"IDC_NEXT_CAMERA_BUTTON", WC_BUTTON, kPlaybackButton, 0, 7, 46, 54, 14, L"Next Camera"},
    {P::kLoopCameraCheck, L"IDC_LOOP_CAMERA_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 67, 48, 70, 10,
     L"Loop Camera"},
    {P::kSeparator, L"IDC_SEPARATOR_STATIC", WC_STATIC, SS_ETCHEDHORZ, 0, 7, 64, 226, 1, L""},
    {P::kTimeStatic, L"IDC_TIME_STATIC", WC_STATIC, SS_LEFT, 0, 7, 68, 120, 8, L"Time."},
    {P::kFrameStatic, L"IDC_FRAME_STATIC", WC_STATIC, SS_LEFT, 0, 140, 68, 30, 8, L"Frame:"},
    {P::kFrameNumberStatic, L"IDC_FRAMENR_STATIC", WC_STATIC, SS_LEFT, 0, 172, 68, 56, 8, L"Nr."},
};
const platform::DialogTemplate kPlaybackDialog = {
    P::IDD, L"IDD_ANIM_PLAY_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 240, 80,
    L"Veltra Animation Control", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPlaybackItems)};
const platform::ResourceEntry kPlaybackResources[] = {PLATFORM_DIALOG(kPlaybackDialog)};
PLATFORM_MODULE_RESOURCES(kPlaybackResources);

// Restoring and saving the placement both use this name, so a change would make positions already
// stored go unread.
constexpr wchar_t kPlaybackPlacement[] = L"AnimationPlaybackDialog";
constexpr wchar_t kSettingsSection[] = L"VazOviProps";
constexpr wchar_t kIntervalKey[] = L"AnimationPlaybackDialogInterval";
// Milliseconds between two refreshes, used when the stored interval is zero or negative.
constexpr int kDefaultInterval = 250;

// The preset that a speed shows: (int)(speed x 8) - 1 names it; any other
// value (negative speeds too) shows "User".
int SpeedIndexOf(double speed) {
    const double scaled = speed * 8.0;
    // Converting a double outside the range of int is undefined, so such speeds are caught before
    // the cast. The negated form catches a value that is not a number as well.
    if (!(scaled > -2147483647.0 && scaled < 2147483647.0)) return kUserSpeedIndex;
    // Speed 1 gives 8, less one is 7, and index 0. The cast cuts off the fraction, so a speed near
    // a preset shows that preset: 0.3 gives 2.4, then 2, then 1, which is "1/4x". Speed 3 gives 23
    // and shows "User".
    switch (static_cast<int>(scaled) - 1) {
        case 0: return 1;
        case 1: return 2;
        case 3: return 3;
        case 7: return 0;
        case 15: return 4;
        case 31: return 5;
        case 63: return 6;
        default: return kUserSpeedIndex;
    }
}

PlaybackClock* ClockOf(Model* model) {
    auto clock = GetSceneDialogModelCalls().replayClock;
    // Null comes back for a missing model, for a call table without a clock function and for a
    // model without a clock, so each caller tests one pointer for all three.
    return model && clock ? clock(model) : nullptr;
}

// A handler's scope: the model's lock, and the interaction flag set while
// it acts.
class Interaction {
public:
    // The lock may be refused; the flag is then left alone and the handler is expected to test
    // Held() and leave. While the flag is 1 Refresh writes nothing, so the timer cannot overwrite
    // what the person is doing.
    Interaction(Model* model, int& flag) : lock(model, false, SIMULATION_DIALOG_SOURCE), flag(flag) {
        if (lock.Held()) flag = 1;
    }
    ~Interaction() {
        // The flag is cleared while the lock is still held, because the members are destroyed
        // after this body. It is a plain 0 or 1 and no count: a flag kept by one handler is
        // cleared by the next scope that holds the lock and does not keep it.
        if (lock.Held() && clear) flag = 0;
    }
    bool Held() const { return lock.Held(); }
    // The flag stays set after the handler.
    void KeepFlag() { clear = false; }

private:
    SceneDialogLock lock;
    int& flag;
    bool clear = true;
};

}  // namespace

BEGIN_MESSAGE_MAP(CAnimationPlaybackDialog, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(CAnimationPlaybackDialog::kPlayButton, &CAnimationPlaybackDialog::OnPlay)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kPauseButton, &CAnimationPlaybackDialog::OnPause)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kNextCameraButton, &CAnimationPlaybackDialog::OnNextCamera)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kLeftButton, &CAnimationPlaybackDialog::OnLeft)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kRightButton, &CAnimationPlaybackDialog::OnRight)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kStepBackwardButton, &CAnimationPlaybackDialog::OnStepBackward)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kStepForwardButton, &CAnimationPlaybackDialog::OnStepForward)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kStopButton, &CAnimationPlaybackDialog::OnStop)
    ON_BN_CLICKED(CAnimationPlaybackDialog::kLoopCameraCheck, &CAnimationPlaybackDialog::OnLoopCamera)
    ON_CBN_SELCHANGE(CAnimationPlaybackDialog::kSpeedChoice, &CAnimationPlaybackDialog::OnSpeedChanged)
    ON_CBN_DROPDOWN(CAnimationPlaybackDialog::kSpeedChoice, &CAnimationPlaybackDialog::OnSpeedDropDown)
    ON_EN_SETFOCUS(CAnimationPlaybackDialog::kUserSpeedEdit, &CAnimationPlaybackDialog::OnUserSpeedSetFocus)
    ON_EN_KILLFOCUS(CAnimationPlaybackDialog::kUserSpeedEdit, &CAnimationPlaybackDialog::OnUserSpeedKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, CAnimationPlaybackDialog::kUserSpeedSpin, &CAnimationPlaybackDialog::OnUserSpeedSpin)
    ON_WM_HSCROLL()
    ON_WM_MOVE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CAnimationPlaybackDialog::CAnimationPlaybackDialog(Model* owner, CWnd* parent) : CDialog(IDD, parent), model(owner) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    iconModule = SimulatorResourceModule();
}

CAnimationPlaybackDialog::~CAnimationPlaybackDialog() = default;

// An index outside the table gives an empty text, not null, so the result can be used as a string
// directly.
const wchar_t* CAnimationPlaybackDialog::SpeedText(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kSpeedTexts)) ? kSpeedTexts[index] : L"";
}

int CAnimationPlaybackDialog::CreateModeless(CWnd* parent) {
    // A second call with the window already there counts as success and creates nothing, so it can
    // be used simply to make sure that the dialog exists.
    if (GetSafeHwnd()) return 1;
    if (!m_lpDialogTemplate) return 0;
    return CreateIndirect(m_lpDialogTemplate, parent) && GetSafeHwnd() ? 1 : 0;
}

// The user speed is exchanged as text, not as a number, so a half-typed speed does not make
// UpdateData fail during a refresh. OnUserSpeedKillFocus does the parsing.
void CAnimationPlaybackDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kStopButton, stopButton);
    DDX_Control(dx, kStepForwardButton, stepForwardButton);
    DDX_Control(dx, kStepBackwardButton, stepBackwardButton);
    DDX_Control(dx, kPauseButton, pauseButton);
    DDX_Control(dx, kLeftButton, leftButton);
    DDX_Control(dx, kRightButton, rightButton);
    DDX_Control(dx, kPlayButton, playButton);
    DDX_Control(dx, kUserSpeedSpin, userSpeedSpin);
    DDX_Control(dx, kSlider, slider);
    DDX_Text(dx, kFrameNumberStatic, frameText);
    DDX_CBIndex(dx, kSpeedChoice, speedIndex);
    DDX_Text(dx, kTimeStatic, timeText);
    DDX_Check(dx, kLoopCameraCheck, loopCamera);
    DDX_Text(dx, kUserSpeedEdit, userSpeedText);
}

void CAnimationPlaybackDialog::LoadIcons() {
    // The ids and the buttons below are paired by position, so both lists must keep the same
    // order.
    const UINT ids[7] = {kPlayIcon, kPauseIcon, kStopIcon, kLeftIcon, kStepBackwardIcon, kStepForwardIcon, kRightIcon};
    bool all = true;
    for (int i = 0; i < 7; ++i) {
        icons[i] = ::LoadIconW(iconModule, MAKEINTRESOURCEW(ids[i]));
        if (!icons[i]) all = false;
    }
    // All or nothing: with a single icon missing, the buttons all keep their captions, so that
    // pictures and words are not mixed.
    if (!all) return;
    CButton* buttons[7] = {&playButton, &pauseButton, &stopButton, &leftButton, &stepBackwardButton, &stepForwardButton,
                           &rightButton};
    for (int i = 0; i < 7; ++i) {
        buttons[i]->ModifyStyle(0, BS_ICON);
        buttons[i]->SetIcon(icons[i]);
    }
    iconsShown = true;
}

BOOL CAnimationPlaybackDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    LoadIcons();
    slider.SetRange(0, kSliderEnd);
    slider.SetTicFreq(1);
    slider.SetPos(0);
    userSpeedSpin.SetBuddy(GetDlgItem(kUserSpeedEdit));
    // The spin serves just to tell up from down. It rests at 10 between 9 and 11, and
    // OnUserSpeedSpin turns the direction into one of these three positions.
    userSpeedSpin.SetRange(9, 11);
    userSpeedSpin.SetPos(10);
    // The member's present value is the default handed to the profile, so it stands when nothing
    // is stored. The next line replaces values that cannot serve as an interval.
    timerInterval = static_cast<int>(SimulatorProfile().GetProfileInt(kSettingsSection, kIntervalKey, timerInterval));
    if (timerInterval <= 0) timerInterval = kDefaultInterval;
    {
        // The braces release this lock before Refresh takes its own. A dialog opened while a
        // replay is running starts as playing, so that its buttons fit from the first moment.
        SceneDialogLock lock(model, false, SIMULATION_DIALOG_SOURCE);
        PlaybackClock* clock = lock.Held() ? ClockOf(model) : nullptr;
        replayState = clock && clock->IsActive() ? kPlaying : kStopped;
    }
    RestorePlacement();
    // Called once directly so that the controls are filled at opening and not one timer interval
    // later.
    Refresh();
    // The timer is the dialog's own: its id is the dialog's address.
    if (SetTimer(reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(timerInterval), &PlaybackTimerProc))
        timerRunning = 1;
    return TRUE;
}

void CALLBACK CAnimationPlaybackDialog::PlaybackTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    // Only a window already tied to a lasting object is accepted, and the id must be that object's
    // address, so a timer message meant for something else is ignored.
    auto* dialog = dynamic_cast<CAnimationPlaybackDialog*>(CWnd::FromHandlePermanent(window));
    if (!dialog || reinterpret_cast<UINT_PTR>(dialog) != id || dialog->refreshing) return;
    // If another timer message arrives while a refresh is still under way, the test above drops it
    // instead of starting a refresh inside the first. The next tick catches up.
    dialog->refreshing = true;
    if (::IsWindow(window)) dialog->Refresh();
    dialog->refreshing = false;
}

// Carries the clock's state to the controls: play state, speed, slider, time and frame. Whenever
// the lock, the fields or the clock are not available it returns and leaves the work to the next
// tick.
void CAnimationPlaybackDialog::Refresh() {
    if (!GetSafeHwnd()) return;
    SceneDialogLock lock(model, false, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return;
    // Reading first brings in the check box and keeps the write at the end from undoing what the
    // person has just set.
    if (!UpdateData(TRUE)) return;
    PlaybackClock* clock = ClockOf(model);
    if (interacting || !clock) return;
    // The clock decides between playing and stopped. A paused replay has an inactive clock too, so
    // only a state of playing falls back to stopped, and kPausedHere survives the refresh.
    if (clock->IsActive())
        replayState = kPlaying;
    else if (replayState == kPlaying)
        replayState = kStopped;
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    // In a pause Play is disabled and Pause stays enabled, because pressing Pause again is what
    // resumes. Stepping is possible whenever nothing is playing.
    enable(kPlayButton, replayState == kStopped);
    enable(kPauseButton, replayState != kStopped);
    enable(kStopButton, replayState != kStopped);
    enable(kLeftButton, true);
    enable(kRightButton, true);
    enable(kStepBackwardButton, replayState != kPlaying);
    enable(kStepForwardButton, replayState != kPlaying);

    userSpeed = clock->GetSpeed();
    // The clock's own mark comes before the value: a speed of 2 entered under "User" stays "User"
    // and does not jump to "2x".
    speedIndex = clock->IsUserDefinedSpeed() ? kUserSpeedIndex : SpeedIndexOf(userSpeed);
    for (int id : {kUserSpeedEdit, kUserSpeedSpin})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(speedIndex == kUserSpeedIndex ? SW_SHOW : SW_HIDE);

    const int thumb = static_cast<int>(clock->GetPosition() * 1000.0);
    // Position 0.25 puts the thumb at 250. It is set only when it differs, which spares the slider
    // a repaint on each tick.
    if (thumb != slider.GetPos()) slider.SetPos(thumb);

    double time = 0.0;
    int index = 0;
    clock->GetCurrentTimeAndIndex(&time, &index);
    MyString end, current;
    // The end time is formatted first, and the style this returns is handed on for the current
    // time, so both halves of "current / end" are written alike.
    const int style = FormatPlaybackTime(end, -1, clock->GetEndTime());
    FormatPlaybackTime(current, style, time);
    timeText.Format(L"%s / %s", current.GetString(), end.GetString());
    frameText.Format(L"%d", index);

    // With Loop Camera ticked, each rewind of the replay moves on to the next camera. The mark is
    // cleared right after, otherwise the following tick would switch again.
    if (clock->IsRewound() && loopCamera) {
        if (auto next = GetSceneDialogModelCalls().nextCamera) next(model, cameraPlot);
        clock->ClearRewound();
    }
    userSpeedText.Format(L"%lg", userSpeed);
    UpdateData(FALSE);
}

void CAnimationPlaybackDialog::Redraw(int index) {
    // During a replay the plots are left to the replay itself. When stopped or paused, moving the
    // clock alone does not change the picture, so the plots are sent to the sample here.
    if (replayState == kPlaying) return;
    auto handle = GetSceneDialogModelCalls().plotManagerHandle;
    if (handle) PlotManagerSetPlaybackPosition(handle(model), 0, index);
}

// ---- Buttons ----

void CAnimationPlaybackDialog::OnPlay() {
    Interaction scope(model, interacting);
    if (!scope.Held()) return;
    // Set before the call, so that code running while the replay is being started already finds
    // the playing state.
    replayState = kPlaying;
    if (auto play = GetSceneDialogModelCalls().playReplay) play(model);
}

void CAnimationPlaybackDialog::OnPause() {
    Interaction scope(model, interacting);
    if (!scope.Held()) return;
    const SceneDialogModelCalls& calls = GetSceneDialogModelCalls();
    // The button works as a toggle: the first press pauses, the second plays on. The position is
    // not touched in either case, so the replay resumes where it stopped.
    if (replayState == kPausedHere) {
        // Resumed from where the clock stands.
        replayState = kPlaying;
        if (calls.playReplay) calls.playReplay(model);
        return;
    }
    // Set before the simulation is stopped. A refresh that finds the clock inactive while the
    // state is still playing would turn the pause into a stop.
    replayState = kPausedHere;
    if (calls.stopSimulation) calls.stopSimulation(model);
}

void CAnimationPlaybackDialog::OnStop() {
    Interaction scope(model, interacting);
    if (!scope.Held()) return;
    if (replayState == kPlaying) {
        if (auto stop = GetSceneDialogModelCalls().stopSimulation) stop(model);
        // The replay is halted first and rewound afterwards, so the rewind is not followed by
        // further steps of the replay.
        if (PlaybackClock* clock = ClockOf(model)) clock->SetPosition(0.0);
    }
    // A paused replay stops where it stands.
    replayState = kStopped;
}

void CAnimationPlaybackDialog::OnLeft() {
    Interaction scope(model, interacting);
    PlaybackClock* clock = scope.Held() ? ClockOf(model) : nullptr;
    if (!clock) return;
    // Positions run from 0.0 at the start to 1.0 at the end. The jump also takes effect in a
    // running replay; Redraw then does nothing.
    clock->SetPosition(0.0);
    Redraw(clock->GetSampleIndex());
}

void CAnimationPlaybackDialog::OnRight() {
    Interaction scope(model, interacting);
    PlaybackClock* clock = scope.Held() ? ClockOf(model) : nullptr;
    if (!clock) return;
    clock->SetPosition(1.0);
    Redraw(clock->GetSampleIndex());
}

void CAnimationPlaybackDialog::OnStepBackward() {
    Interaction scope(model, interacting);
    PlaybackClock* clock = scope.Held() ? ClockOf(model) : nullptr;
    // StepSamples returns the sample it arrived at, and that index is passed on to the plots.
    if (clock) Redraw(clock->StepSamples(-1));
}

void CAnimationPlaybackDialog::OnStepForward() {
    Interaction scope(model, interacting);
    PlaybackClock* clock = scope.Held() ? ClockOf(model) : nullptr;
    if (clock) Redraw(clock->StepSamples(1));
}

void CAnimationPlaybackDialog::OnNextCamera() {
    // A bare lock rather than an Interaction, so a flag kept by the speed list or the speed box is
    // not cleared by changing the camera.
    SceneDialogLock lock(model, false, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return;
    if (auto next = GetSceneDialogModelCalls().nextCamera) next(model, cameraPlot);
}

// The refresh reads the check box.
void CAnimationPlaybackDialog::OnLoopCamera() {}

// ---- The speed ----

void CAnimationPlaybackDialog::OnSpeedChanged() {
    Interaction scope(model, interacting);
    if (!scope.Held()) return;
    if (!UpdateData(TRUE)) return;
    PlaybackClock* clock = ClockOf(model);
    if (!clock) return;
    // Stands when the combo box has no selection and the index is -1, so the clock still receives
    // a usable speed.
    double speed = 1.0;
    if (speedIndex >= 0 && speedIndex < kUserSpeedIndex) {
        speed = kPresetSpeeds[speedIndex];
    } else if (speedIndex == kUserSpeedIndex) {
        // "User" starts from the speed the clock has.
        speed = clock->GetSpeed();
        userSpeed = speed;
        userSpeedText.Format(L"%lg", userSpeed);
        UpdateData(FALSE);
    }
    // This mark makes Refresh show "User" even where the number equals a preset, and choosing a
    // preset takes it back.
    clock->SetUserDefinedSpeed(speedIndex == kUserSpeedIndex ? 1 : 0);
    clock->SetSpeed(speed);
}

void CAnimationPlaybackDialog::OnSpeedDropDown() {
    Interaction scope(model, interacting);
    // Keeps the timer from resetting the selection while the list is open. OnSpeedChanged clears
    // the flag when a choice is made.
    scope.KeepFlag();
}

void CAnimationPlaybackDialog::OnUserSpeedSetFocus() {
    Interaction scope(model, interacting);
    // From here until the box loses the focus the refresh is held off, as it would write the
    // clock's speed over the text being typed.
    scope.KeepFlag();
}

void CAnimationPlaybackDialog::OnUserSpeedKillFocus() {
    Interaction scope(model, interacting);
    if (!scope.Held()) return;
    if (!UpdateData(TRUE)) {
        // The fields did not read, so the refresh stays held off and the person's text remains in
        // the box.
        scope.KeepFlag();
        return;
    }
    const wchar_t* text = userSpeedText.GetString();
    const wchar_t* end = text;
    const double speed = platform::StrToDouble(text, &end);
    // A text that is not a number is ignored, "nan" too: the spin would
    // step on from it.
    if (end == text || std::isnan(speed)) return;
    userSpeed = speed;
    if (PlaybackClock* clock = ClockOf(model)) clock->SetSpeed(userSpeed);
}

void CAnimationPlaybackDialog::OnUserSpeedSpin(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    Interaction scope(model, interacting);
    if (!scope.Held()) return;
    // The flag stays set until the edit loses the focus.
    scope.KeepFlag();
    if (!UpdateData(TRUE)) return;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // A downward click gives 9 and an upward click 11, one to either side of the resting place 10.
    // A change of zero stays at 10.
    int position = !change || change->iDelta == 0 ? 10 : change->iDelta < 0 ? 9 : 11;
    // Negative speeds (backwards) step as well as positive ones.
    SpinStepValue(userSpeed, position, &userSpeedSpin, -DBL_MAX, DBL_MAX, DBL_MIN, DBL_MAX);
    // SpinStepValue has changed userSpeed itself; the box and then the clock are brought up to it.
    userSpeedText.Format(L"%lg", userSpeed);
    UpdateData(FALSE);
    if (PlaybackClock* clock = ClockOf(model)) clock->SetSpeed(userSpeed);
}

// ---- The slider ----

void CAnimationPlaybackDialog::OnHScroll(UINT code, int position, CScrollBar* bar) {
    Interaction scope(model, interacting);
    if (scope.Held()) {
        int thumb = slider.GetPos();
        switch (code) {
            case TB_LINEUP:
                if (thumb > 0) --thumb;
                break;
            case TB_LINEDOWN:
                if (thumb < kSliderEnd - 1) ++thumb;
                break;
            case TB_PAGEUP:
                // From 50 the thumb goes to 0, from 250 to 150. At 0 the sum is -100, which the
                // trackbar brings back to the lower end of its range.
                thumb = thumb > 0 && thumb <= 99 ? 0 : thumb - 100;
                break;
            case TB_PAGEDOWN:
                // From 300 the thumb goes to 400, and from 950 to 999, since a full page would
                // pass the end.
                thumb = thumb >= 900 && thumb <= kSliderEnd - 2 ? kSliderEnd - 1 : thumb + 100;
                break;
            case TB_THUMBPOSITION:
            // The position argument carries the thumb only for these two codes; the other cases
            // work from the slider's own value.
            case TB_THUMBTRACK: thumb = position; break;
            case TB_TOP: thumb = 0; break;
            case TB_BOTTOM: thumb = kSliderEnd - 1; break;
            default: break;
        }
        slider.SetPos(thumb);
        if (UpdateData(TRUE)) {
            if (PlaybackClock* clock = ClockOf(model)) {
                // The slider is asked again because it has limited the value to its range. 250
                // becomes 0.25, the reverse of the calculation in Refresh.
                clock->SetPosition(slider.GetPos() / 1000.0);
                Redraw(clock->GetSampleIndex());
            }
        }
    }
    CDialog::OnHScroll(code, position, bar);
}

// ---- Closing ----

void CAnimationPlaybackDialog::EndReplayAndTimer() {
    {
        SceneDialogLock lock(model, false, SIMULATION_DIALOG_SOURCE);
        if (lock.Held() && replayState == kPlaying) {
            if (auto stop = GetSceneDialogModelCalls().stopSimulation) stop(model);
        }
    }
    // Both OnClose and OnDestroy come through here, and the mark makes sure that the timer is
    // removed only once. The lock above has already been released.
    if (timerRunning) {
        KillTimer(reinterpret_cast<UINT_PTR>(this));
        timerRunning = 0;
    }
}

void CAnimationPlaybackDialog::OnClose() {
    EndReplayAndTimer();
    // A modeless dialog is hidden.
    Default();
}

void CAnimationPlaybackDialog::OnDestroy() {
    CDialog::OnDestroy();
    // The window handle is still valid while its destroy message is being handled, so the timer
    // can be removed here.
    EndReplayAndTimer();
    if (icons[0]) {
        for (HICON& icon : icons) {
            if (icon) ::DestroyIcon(icon);
            // Cleared so that no handle to a destroyed icon stays behind in the dialog, which may
            // outlive its window.
            icon = nullptr;
        }
    }
}

// ---- Placement ----

void CAnimationPlaybackDialog::RestorePlacement() {
    RestoreDialogPlacement(*this, kPlaybackPlacement, PlacementRule::kCentredWhenOffScreen);
    // Records the rectangle at once, so there is something to save even if the window is never
    // moved.
    TakeWindowRect();
}

void CAnimationPlaybackDialog::TakeWindowRect() {
    GetWindowRect(&windowRect);
    WINDOWPLACEMENT placement;
    if (::GetWindowPlacement(GetSafeHwnd(), &placement)) windowRect = placement.rcNormalPosition;
}

BOOL CAnimationPlaybackDialog::DestroyWindow() {
    // Saved before the base class destroys the window. Without a window no rectangle has been
    // taken, so nothing is written over the stored one.
    if (GetSafeHwnd()) SaveDialogPlacement(kPlaybackPlacement, windowRect);
    return CDialog::DestroyWindow();
}

void CAnimationPlaybackDialog::OnMove(int x, int y) {
    // Every move updates windowRect, as every change of size does, so DestroyWindow can save it
    // without asking the window.
    CDialog::OnMove(x, y);
    TakeWindowRect();
}

void CAnimationPlaybackDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    TakeWindowRect();
}

// ---- During a replay ----

bool CAnimationPlaybackDialog::DispatchPendingMessages() {
    const HWND window = GetSafeHwnd();
    if (!window) return true;
    // The windows are collected before anything is dispatched, because a handler may destroy some
    // of them and break a walk along the sibling chain.
    std::vector<HWND> windows{window};
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    // A bounded number per window and call, so that a window that keeps
    // posting to itself cannot hold the replay.
    constexpr int kMostPerWindow = 64;
    for (HWND target : windows) {
        MSG msg;
        // Existence is tested before each peek, since the message handled just before may have
        // closed the window. Messages beyond the limit stay in the queue for the next call.
        for (int n = 0; n < kMostPerWindow && ::IsWindow(target) && ::PeekMessageW(&msg, target, 0, 0, PM_REMOVE); ++n) {
            // Peeking has removed the quit message from the queue, so it is posted again with the
            // same exit code for the program's main loop to find.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            // This handles Tab, the arrows and the other dialog keys. When it returns true the
            // message has been dealt with, and dispatching it again would handle it twice.
            if (::IsWindow(window) && ::IsDialogMessageW(window, &msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}
