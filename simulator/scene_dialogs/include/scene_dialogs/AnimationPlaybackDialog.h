// The animation playback dialog (template 249, "Veltra Animation Control"):
// the small modeless window that replays a model's stored run in real time.
// Play, Pause, Stop, to either end, one sample back or forward, a position
// slider, the replay speed (presets or a typed one), Next Camera and Loop
// Camera, which switches the camera whenever the replay clock comes back to
// its start. It drives the model's replay clock and starts and stops the
// model's real-time replay; a timer refreshes it from the clock.
//
// Threads: the model makes, uses and destroys it on the model thread; its
// handlers and its timer run there, each under the model's simulation lock
// (5000 ms; nothing happens without it). While the model thread plays a
// replay, the replay loop hands the dialog's pending messages to
// DispatchPendingMessages between its polls, so that the dialog stays usable.
#pragma once

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/export.h"

class Model;

class VELTRA_EXPORT CAnimationPlaybackDialog : public CDialog {
public:
    enum { IDD = 249 };
    // Controls (ids of the template).
    static constexpr int kSlider = 1749;
    static constexpr int kPlayButton = 1750;
    static constexpr int kPauseButton = 1751;
    static constexpr int kStopButton = 1752;
    static constexpr int kLeftButton = 1753;
    static constexpr int kStepBackwardButton = 1754;
    static constexpr int kStepForwardButton = 1755;
    static constexpr int kRightButton = 1756;
    static constexpr int kNextCameraButton = 1757;
    static constexpr int kLoopCameraCheck = 1758;
    static constexpr int kTimeStatic = 1759;
    static constexpr int kFrameStatic = 1760;
    static constexpr int kFrameNumberStatic = 1761;
    static constexpr int kSpeedChoice = 1765;
    static constexpr int kUserSpeedEdit = 1458;
    static constexpr int kUserSpeedSpin = 1774;
    static constexpr int kSeparator = 1993;
    // The icons of Play, Pause, Stop, Left, Right, Step F and Step B.
    static constexpr UINT kPlayIcon = 233;
    static constexpr UINT kPauseIcon = 234;
    static constexpr UINT kStopIcon = 235;
    static constexpr UINT kLeftIcon = 236;
    static constexpr UINT kRightIcon = 237;
    static constexpr UINT kStepForwardIcon = 238;
    static constexpr UINT kStepBackwardIcon = 239;
    // The replay states of the dialog.
    enum ReplayState { kStopped = 0, kPlaying = 1, kPausedHere = 2 };

    CAnimationPlaybackDialog(Model* model, CWnd* parent = nullptr);
    ~CAnimationPlaybackDialog() override;

    // Makes the modeless window from the template (hidden); 1 when it exists.
    int CreateModeless(CWnd* parent = nullptr);
    // The module the button icons are loaded from (before the window is
    // made; the library's resources by default).
    void SetIconModule(HINSTANCE module) { iconModule = module; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Saves the placement, then destroys the window.
    BOOL DestroyWindow() override;

    // The controls afresh from the model's replay clock (every timer tick).
    void Refresh();
    // Handles the messages waiting for the dialog's window and its controls
    // (its timer included) and no others; thread messages stay queued.
    // False when the thread's quit message came (it is queued again).
    bool DispatchPendingMessages();

    Model* GetModel() const { return model; }
    int GetReplayState() const { return replayState; }
    int GetTimerInterval() const { return timerInterval; }
    bool IsTimerRunning() const { return timerRunning != 0; }
    bool ShowsIcons() const { return iconsShown; }
    // The speed text of a choice index (0..7).
    static const wchar_t* SpeedText(int index);

protected:
    void OnClose();
    void OnDestroy();
    void OnPlay();
    void OnPause();
    void OnStop();
    void OnLeft();
    void OnRight();
    void OnStepBackward();
    void OnStepForward();
    void OnNextCamera();
    void OnLoopCamera();
    void OnSpeedChanged();
    void OnSpeedDropDown();
    void OnUserSpeedSetFocus();
    void OnUserSpeedKillFocus();
    void OnUserSpeedSpin(NMHDR* header, LRESULT* result);
    void OnHScroll(UINT code, int position, CScrollBar* bar);
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    static void CALLBACK PlaybackTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    // The clock moved while not playing: the plots show the sample.
    void Redraw(int index);
    // Ends a playing replay under the lock and kills the timer (closing and
    // destruction).
    void EndReplayAndTimer();
    void RestorePlacement();
    void TakeWindowRect();
    void LoadIcons();

    Model* model = nullptr;
    HINSTANCE iconModule = nullptr;
    int timerInterval = 250;
    int timerRunning = 0;
    int replayState = kStopped;
    int interacting = 0;
    int cameraPlot = -1;
    RECT windowRect{0, 0, 0, 0};
    double userSpeed = 1.0;
    HICON icons[7] = {};
    bool iconsShown = false;
    // The refresh is not entered again while it runs (a message box or a
    // nested loop inside it would otherwise start a second one).
    bool refreshing = false;
    CButton stopButton, stepForwardButton, stepBackwardButton, pauseButton, leftButton, rightButton, playButton;
    CSpinButtonCtrl userSpeedSpin;
    CSliderCtrl slider;
    CString frameText;
    int speedIndex = 0;
    CString timeText;
    int loopCamera = 0;
    CString userSpeedText = L"1";
};
