// The camera settings dialog ("Camera Settings"): edits the camera through
// which the editor's view shows its scene, live. Every change is written to
// the scene camera through the settings copy at once and the scene redrawn;
// "Close" ends with IDOK (the caller flags the document), Escape and the
// close box with IDCANCEL, keeping what was applied.
//
// Threads: the user-interface thread. The editor's windows draw on render
// threads: each write to the scene camera holds them all
// (GLManager::LockAllRenderThreads) and lets them go before the redraw;
// when they cannot be held nothing is written and that is logged.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"

class GLCameraSettingsHandler;
class GLManager;

class CCameraSettingsDialog : public CDialog {
public:
    enum { IDD = 11003 };
    static constexpr int kFront = 11295;
    static constexpr int kBack = 11296;
    static constexpr int kPerspective = 11297;
    static constexpr int kOrthographic = 11298;
    static constexpr int kRightHand = 11307;
    static constexpr int kLeftHand = 11306;
    static constexpr int kPositionX = 11045;
    static constexpr int kPositionY = 11046;
    static constexpr int kPositionZ = 11047;
    static constexpr int kUseLookAt = 1015;
    static constexpr int kLookAtX = 11038;
    static constexpr int kLookAtY = 11039;
    static constexpr int kLookAtZ = 11040;
    static constexpr int kUpX = 11041;
    static constexpr int kUpY = 11042;
    static constexpr int kUpZ = 11043;
    static constexpr int kInvertMouse = 1063;
    static constexpr int kZoomSlider = 11335;
    static constexpr int kHelp = 1014;
    // The slider stands for the field angle: angle = (890 - position) / 10.
    static constexpr int kSliderMaximum = 890;

    // Neither the copy nor the manager is owned; without a manager nothing
    // is redrawn, without a copy nothing is applied.
    CCameraSettingsDialog(GLCameraSettingsHandler* settings, GLManager* manager, CWnd* parent = nullptr);

    // Takes the controls into the copy and writes the copy to the scene
    // camera; false (nothing written) without a copy, while the controls
    // are being read already, or when a field holds no number.
    bool ApplyControls();
    // Applies twice, then fills the controls from the copy.
    void UpdateControls();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    // Exchanged with the controls.
    double front = 0, back = 0;
    int projection = -1;  // 0 perspective, 1 orthographic
    int handedness = -1;  // 0 right hand, 1 left hand
    double position[3] = {0, 0, 0};
    int useLookAt = 1;
    double lookAt[3] = {0, 0, 0};
    int upVector = 2;  // 0 X, 1 Y, 2 Z, -1 none
    int invertMouse = 0;

protected:
    void OnNumberFocus();
    void OnRadio();
    void OnHelp();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The copy's values into the members (the slider included).
    void ReadCopy();
    int SliderPosition() const;
    void SetSliderPosition(int position);
    void KeepWindowRect();

    GLCameraSettingsHandler* settings;
    GLManager* manager;
    CSliderCtrl slider;
    int sliderPosition = 0;
    bool reading = false;  // guards the exchange against the focus moves its prompts cause
    RECT lastRect{0, 0, 0, 0};
};
