// The camera settings dialog.

#include "multibody/CameraSettingsDialog.h"

#include "foundation/LanguageToggle.h"
#include "multibody/DialogPosition.h"
#include "multibody/HelpTopic.h"
#include "platform/app.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/log.h"
#include "platform/winapi.h"
#include "scene/GLCameraSettingsHandler.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"

namespace {

using Dialog = CCameraSettingsDialog;

// Edits a camera settings handler and applies each accepted change to the scene at once, so Close
// confirms nothing new and there is no Cancel button. ApplyControls moves the controls into the
// handler and from there to the camera, with the render threads held; ReadCopy goes the other way.
// UpdateControls joins the two and runs on a focus change, a radio click or a slider move. The
// field angle has no text box: it is worked out from the slider position. The reading flag stops
// focus messages from starting a second read during the first.
constexpr DWORD kNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// The group style starts a new set of radios, and DDX_Radio counts from the button that carries
// it. The buttons that follow must come directly after it in the item list, as their order gives
// the index.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kGroup = BS_GROUPBOX | WS_GROUP;

const platform::DialogItemTemplate kCameraSettingsItems[] = {
    {11290, L"IDC_FRONT_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 26, 8, L"Front:"},
    {Dialog::kFront, nullptr, WC_EDIT, kNumber, 0, 35, 7, 70, 12, L""},
    {11291, L"IDC_BACK_STATIC", WC_STATIC, SS_LEFT, 0, 128, 9, 26, 8, L"Back:"},
    {Dialog::kBack, nullptr, WC_EDIT, kNumber, 0, 156, 7, 70, 12, L""},
    {11292, L"IDC_PROJECTION_STATIC", WC_BUTTON, kGroup, 0, 7, 25, 115, 40, L"Projection"},
    {Dialog::kPerspective, L"IDC_PROJECTION_RADIO1", WC_BUTTON, kFirstRadio, 0, 15, 37, 95, 10, L"Perspective"},
    {Dialog::kOrthographic, L"IDC_PROJECTION_RADIO2", WC_BUTTON, kRadio, 0, 15, 50, 95, 10, L"OrthoGraphic"},
    {11293, L"IDC_LEFTRIGHT_STATIC", WC_BUTTON, kGroup, 0, 128, 25, 115, 40, L"Coordinate System"},
    {Dialog::kRightHand, L"IDC_LEFTRIGHT_RADIO1", WC_BUTTON, kFirstRadio | WS_DISABLED, 0, 136, 37, 95, 10,
     L"Right hand"},
    {Dialog::kLeftHand, L"IDC_LEFTRIGHT_RADIO2", WC_BUTTON, kRadio | WS_DISABLED, 0, 136, 50, 95, 10, L"Left Hand"},
    {11294, L"IDC_ZOOMING_STATIC", WC_BUTTON, kGroup, 0, 7, 70, 236, 44, L"Zoom"},
    {Dialog::kZoomSlider, nullptr, TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_BOTH | WS_TABSTOP | WS_GROUP, 0, 13, 81, 224,
     20, L""},
    {11299, L"IDC_ZOOM_OUT_STATIC", WC_STATIC, SS_LEFT, 0, 15, 102, 50, 8, L"Wide"},
    {11300, L"IDC_ZOOM_IN_STATIC", WC_STATIC, SS_RIGHT, 0, 185, 102, 50, 8, L"Narrow"},
    {11301, L"IDC_POSITION_STATIC", WC_BUTTON, kGroup, 0, 7, 119, 236, 30, L"Position"},
    {Dialog::kPositionX, nullptr, WC_EDIT, kNumber, 0, 15, 131, 68, 12, L""},
    {Dialog::kPositionY, nullptr, WC_EDIT, kNumber, 0, 91, 131, 68, 12, L""},
    {Dialog::kPositionZ, nullptr, WC_EDIT, kNumber, 0, 167, 131, 68, 12, L""},
    {Dialog::kUseLookAt, L"IDC_USE_LOOKAT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, 9, 154, 120,
     10, L"Use Lookat Point"},
    {11302, L"IDC_LOOKAT_POINT_STATIC", WC_BUTTON, kGroup, 0, 7, 167, 236, 30, L"Lookat Point"},
    {Dialog::kLookAtX, nullptr, WC_EDIT, kNumber, 0, 15, 179, 68, 12, L""},
    {Dialog::kLookAtY, nullptr, WC_EDIT, kNumber, 0, 91, 179, 68, 12, L""},
    {Dialog::kLookAtZ, nullptr, WC_EDIT, kNumber, 0, 167, 179, 68, 12, L""},
    {11303, L"IDC_UP_VECTOR_STATIC", WC_BUTTON, kGroup, 0, 7, 202, 105, 28, L"Up Vector Axis"},
    {Dialog::kUpX, L"IDC_UP_VECTOR_RADIO1", WC_BUTTON, kFirstRadio, 0, 15, 214, 28, 10, L"&X"},
    {Dialog::kUpY, L"IDC_UP_VECTOR_RADIO2", WC_BUTTON, kRadio, 0, 50, 214, 28, 10, L"&Y"},
    {Dialog::kUpZ, L"IDC_UP_VECTOR_RADIO3", WC_BUTTON, kRadio, 0, 85, 214, 28, 10, L"&Z"},
    {11304, L"IDC_MOUSE_STATIC", WC_BUTTON, kGroup, 0, 118, 202, 125, 28, L"Mouse"},
    {Dialog::kInvertMouse, L"IDC_INVERT_MOUSE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, 125,
     214, 115, 10, L"Invert Mouse Movement"},
    {Dialog::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 7, 237, 50, 14, L"Help"},
    {IDOK, L"IDC_CLOSE_BUTTON", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 193, 237, 50, 14, L"Close"},
};
const platform::DialogTemplate kCameraSettingsTemplate = {
    Dialog::IDD, L"IDD_CAMERA_SETTINGS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 250, 258,
    L"Camera Settings", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kCameraSettingsItems)};
const platform::ResourceEntry kCameraSettingsResources[] = {PLATFORM_DIALOG(kCameraSettingsTemplate)};
PLATFORM_MODULE_RESOURCES(kCameraSettingsResources);

// The body properties dialog uses the same section, so the place name must stay different from its
// own.
const wchar_t kSection[] = L"DialogProps";
const wchar_t kPlaceName[] = L"CameraSettingsDialog";

// The slider position of a field angle: (89 - angle) x 10 toward zero, on the track.
int PositionOfAngle(double angle) {
    // An angle of 45 gives (89 - 45) x 10 = 440. Angles of 89 or more end at 0, and a small angle
    // lies far to the right.
    const double position = (89.0 - angle) * 10.0;
    // Written as a negated test so that a NaN also gives 0; converting one to int would be
    // undefined.
    if (!(position > 0)) return 0;
    if (position >= Dialog::kSliderMaximum) return Dialog::kSliderMaximum;
    return static_cast<int>(position);
}

// The radio of an up vector: the axis it lies along (a zero vector counts
// as X), -1 for any other direction.
int UpVectorRadio(double x, double y, double z) {
    // With y and z zero, both (2, 0, 0) and (0, 0, 0) give 0. After that a nonzero x means a
    // slanted vector, as in (1, 1, 0), which gives -1. With x zero, (0, 2, 0) gives 1 and (0, 1,
    // 1) falls through to -1.
    if (y == 0 && z == 0) return 0;
    if (x != 0) return -1;
    if (z == 0) return 1;
    if (y == 0) return 2;
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCameraSettingsDialog, CDialog)
ON_EN_SETFOCUS(CCameraSettingsDialog::kFront, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kBack, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kPositionX, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kPositionY, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kPositionZ, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kLookAtX, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kLookAtY, &CCameraSettingsDialog::OnNumberFocus)
ON_EN_SETFOCUS(CCameraSettingsDialog::kLookAtZ, &CCameraSettingsDialog::OnNumberFocus)
ON_BN_CLICKED(CCameraSettingsDialog::kPerspective, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kOrthographic, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kRightHand, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kLeftHand, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kUpX, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kUpY, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kUpZ, &CCameraSettingsDialog::OnRadio)
ON_BN_CLICKED(CCameraSettingsDialog::kHelp, &CCameraSettingsDialog::OnHelp)
ON_WM_HSCROLL()
ON_WM_MOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CCameraSettingsDialog::CCameraSettingsDialog(GLCameraSettingsHandler* settings, GLManager* manager, CWnd* parent)
    : CDialog(IDD, parent), settings(settings), manager(manager) {}

// Radio groups are exchanged as the index within their group, with -1 for none chosen. The slider
// is only bound here; its position goes through SliderPosition and SetSliderPosition.
void CCameraSettingsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kZoomSlider, slider);
    DDX_Text(dx, kFront, front);
    DDX_Text(dx, kBack, back);
    DDX_Radio(dx, kPerspective, projection);
    DDX_Radio(dx, kRightHand, handedness);
    DDX_Text(dx, kPositionX, position[0]);
    DDX_Text(dx, kPositionY, position[1]);
    DDX_Text(dx, kPositionZ, position[2]);
    DDX_Check(dx, kUseLookAt, useLookAt);
    DDX_Text(dx, kLookAtX, lookAt[0]);
    DDX_Text(dx, kLookAtY, lookAt[1]);
    DDX_Text(dx, kLookAtZ, lookAt[2]);
    DDX_Radio(dx, kUpX, upVector);
    DDX_Check(dx, kInvertMouse, invertMouse);
}

// The control is the authority once it exists; before that the stored number stands in for it.
int CCameraSettingsDialog::SliderPosition() const {
    return slider.GetSafeHwnd() ? slider.GetPos() : sliderPosition;
}

// Limits the position to the track, so callers may pass values beyond either end, as the page
// steps in OnHScroll do.
void CCameraSettingsDialog::SetSliderPosition(int position) {
    sliderPosition = position < 0 ? 0 : (position > kSliderMaximum ? kSliderMaximum : position);
    if (slider.GetSafeHwnd()) slider.SetPos(sliderPosition);
}

// Fills the members from the handler, which must not be null. Only the slider is moved directly;
// the other controls change with the caller's UpdateData(FALSE).
void CCameraSettingsDialog::ReadCopy() {
    GLCameraSettingsHandler& c = *settings;
    front = c.Front;
    back = c.Back;
    // Flags become radio indices, where the first button is 0: right hand and perspective give 0,
    // their counterparts 1. ApplyControls turns them back the same way.
    handedness = c.RightHand ? 0 : 1;
    projection = c.Perspective ? 0 : 1;
    c.GetPosition().Get(position);
    c.GetLookAtPosition().Get(lookAt);
    useLookAt = c.UseLookAt;
    invertMouse = c.InvertMouseMovement;
    double up[3];
    c.GetAlwaysUpVector().Get(up);
    upVector = UpVectorRadio(up[0], up[1], up[2]);
    SetSliderPosition(PositionOfAngle(c.Fieldy));
}

// Returns true only if the controls could be read and the camera was updated. It also returns
// false without settings or when called during its own read.
bool CCameraSettingsDialog::ApplyControls() {
    if (!settings || reading) return false;
    // A field that fails to convert can get the focus back during UpdateData, which sends a focus
    // message to OnNumberFocus. The flag makes that handler and a nested call here return.
    reading = true;
    const BOOL read = GetSafeHwnd() ? UpdateData(TRUE) : TRUE;
    reading = false;
    // Nothing has been stored yet at this point, so a field without a number leaves the handler as
    // it was.
    if (!read) return false;
    GLCameraSettingsHandler& c = *settings;
    // The slider runs against the angle: position 0 gives the widest field and the right end an
    // angle of 0, in steps of a tenth.
    c.Fieldy = (kSliderMaximum - SliderPosition()) / 10.0;
    c.Front = front;
    c.Back = back;
    c.RightHand = handedness == 0 ? 1 : 0;
    c.Perspective = projection == 0 ? 1 : 0;
    c.GetPosition().Set(position[0], position[1], position[2]);
    c.GetLookAtPosition().Set(lookAt[0], lookAt[1], lookAt[2]);
    c.UseLookAt = useLookAt;
    c.InvertMouseMovement = invertMouse;
    switch (upVector) {
    // No radio stands for a slanted up vector, so the handler's own vector is kept instead of
    // being forced onto an axis.
    case -1:
        break;
    case 0:
        c.GetAlwaysUpVector().Set(1, 0, 0);
        break;
    case 1:
        c.GetAlwaysUpVector().Set(0, 1, 0);
        break;
    default:
        c.GetAlwaysUpVector().Set(0, 0, 1);
        break;
    }
    // The scene camera is drawn on the render threads of the windows.
    if (manager && !manager->LockAllRenderThreads()) {
        platform::Log(platform::LogLevel::Warning,
                      L"The camera settings were not applied: the windows of the scene could not be held from "
                      L"drawing.");
        return false;
    }
    c.ApplyToCamera();
    if (manager) {
        // The threads are released before the redraw is asked for, since the windows need them to
        // draw. This is reached only when the lock was obtained, so the two calls stay paired.
        manager->UnlockAllRenderThreads();
        if (GLObjectScene* scene = c.GetScene()) manager->RedrawSceneInAllWindows(GLScene::Of(scene));
    }
    return true;
}

void CCameraSettingsDialog::UpdateControls() {
    ApplyControls();
    ApplyControls();
    if (!settings) return;
    // Reading back shows what the handler really holds. If a field could not be read, its text is
    // replaced by the stored value.
    ReadCopy();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// The base call binds the slider, and its range is set before any position, because a track bar
// limits positions to its current range.
BOOL CCameraSettingsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    slider.SetRange(0, kSliderMaximum, FALSE);
    slider.SetTicFreq(90);
    if (settings) ReadCopy();
    // Sets the thumb even without settings, when ReadCopy has not run and the stored number is the
    // only source.
    slider.SetPos(sliderPosition);
    UpdateData(FALSE);
    // The present rectangle is recorded before the restore, so that there is a value to save if
    // the window never moves.
    GetWindowRect(&lastRect);
    RestoreDialogPosition(this, kSection, kPlaceName, lastRect);
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

// Entering a number field applies what was typed in the one just left. The test skips focus
// changes caused by the read itself.
void CCameraSettingsDialog::OnNumberFocus() {
    if (!reading) UpdateControls();
}

void CCameraSettingsDialog::OnRadio() { UpdateControls(); }

void CCameraSettingsDialog::OnHelp() { OpenHelpTopic(L"Toolboxes/Gyrant_Editor/Editor/camera_settings.htm", 0); }

// Works out the new position from the scroll code, then applies it. Codes not listed keep the
// position but still refresh the controls.
void CCameraSettingsDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    int p = SliderPosition();
    switch (code) {
    case TB_LINEUP:
        if (p > 0) --p;
        break;
    case TB_LINEDOWN:
        if (p < kSliderMaximum) ++p;
        break;
    case TB_PAGEUP:
        // A page is 30 steps, but from 1 to 99 it goes straight to the end: 120 goes to 90, and 90
        // to 0. From 0 the result is -30, which SetSliderPosition brings back to 0.
        p = p >= 1 && p <= 99 ? 0 : p - 30;
        break;
    case TB_PAGEDOWN:
        // The mirror of the page up: from 800 on, the step goes to the far end, so 790 goes to 820
        // and 820 to the maximum.
        p = p >= 800 && p <= kSliderMaximum - 1 ? kSliderMaximum : p + 30;
        break;
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK:
        // Only the two thumb codes carry a position in the message; the others must start from the
        // slider's own.
        p = static_cast<int>(position);
        break;
    case TB_TOP:
        p = 0;
        break;
    case TB_BOTTOM:
        p = kSliderMaximum;
        break;
    default:
        break;
    }
    // The slider is set first because ApplyControls, inside UpdateControls, takes the field angle
    // from it.
    SetSliderPosition(p);
    UpdateControls();
    CDialog::OnHScroll(code, position, bar);
}

void CCameraSettingsDialog::OnOK() {
    // A field that holds no number keeps the dialog open.
    if (settings && !ApplyControls()) return;
    UpdateControls();
    EndDialog(IDOK);
}

// Keeps the latest rectangle for DestroyWindow, and does nothing while there is no window.
void CCameraSettingsDialog::KeepWindowRect() {
    if (GetSafeHwnd()) GetWindowRect(&lastRect);
}

void CCameraSettingsDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    KeepWindowRect();
}

void CCameraSettingsDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    KeepWindowRect();
}

// Saves the place before the window is gone, and only while the application object exists.
BOOL CCameraSettingsDialog::DestroyWindow() {
    if (AfxGetApp()) SaveDialogPosition(kSection, kPlaceName, lastRect);
    return CDialog::DestroyWindow();
}
