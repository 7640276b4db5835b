// The camera settings dialog run as a person runs it on a scene camera: a
// table of (camera before, actions, camera after) with the dialog's end,
// the controls it shows, and its picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "multibody/CameraSettingsDialog.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLCamera.h"
#include "scene/GLCameraSettingsHandler.h"
#include "scene/GLFrame.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace camera_settings_test {

using Dialog = CCameraSettingsDialog;

// A scene of a manager without windows, with one camera.
struct CameraScene {
    // Every case starts from these values, and several expectations are worked out from them:
    // Front 0.5, position Y 5, the up vector along Z, and Fieldy 45, which puts the slider at 440.
    // The reference picture is compared with a dialog over this same camera, so a change here
    // reaches that test too.
    CameraScene() {
        scene = new GLScene(&manager);
        manager.AddScene(scene);
        scene->SetRootFrame(new GLFrame(scene, nullptr));
        camera = new GLCamera(scene, scene->GetRootFrame());
        camera->GetPosition().Set(10, 5, 5);
        camera->GetLookAtPosition().Set(0, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        camera->AutoFrontBack = 0;
        camera->Front = 0.5;
        camera->Back = 200;
        camera->Fieldy = 45;
    }
    GLManager manager;
    GLScene* scene;
    GLCamera* camera;
};

// The message goes straight to the dialog with the slider's handle as its sender, the way a
// trackbar notifies its parent. The slider itself receives nothing, so any move seen afterwards
// was made by the dialog's own handler.
void Scroll(HWND d, UINT code) {
    SendMessageW(d, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(d, Dialog::kZoomSlider)));
}

int SliderPos(HWND d) { return static_cast<int>(SendMessageW(GetDlgItem(d, Dialog::kZoomSlider), TBM_GETPOS, 0, 0)); }

// The checked up-vector radio: 0 X, 1 Y, 2 Z, -1 none.
int UpRadio(HWND d) {
    // Counts on the three radio ids being consecutive, starting at kUpX: with only Y checked, the
    // loop stops at i = 1.
    for (int i = 0; i < 3; ++i)
        if (user::Checked(d, Dialog::kUpX + i) == BST_CHECKED) return i;
    return -1;
}

// One row of the table. The functions run in the order before, act, after; act runs inside
// DoModal, while the dialog is open, and after runs once DoModal has returned.
struct Case {
    const char* what;
    // May be null, which leaves the camera as CameraScene set it up.
    std::function<void(GLCamera&)> before;
    std::function<void(HWND, GLCamera&)> act;  // ends the dialog unless it is left open
    // What DoModal must return: IDOK when the case ends with a click on that button, IDCANCEL when
    // it ends with Escape or by closing the window.
    int result;
    std::function<void(GLCamera&, GLScene&)> after;
};

TEST(CameraSettingsDialog, WritesTheSceneCameraAsThePersonActs) {
    const Case cases[] = {
        {"an up vector along an axis selects its radio",
         [](GLCamera& c) { c.GetAlwaysUpVector().Set(0, 2, 0); },
         [](HWND d, GLCamera&) {
             // The vector (0, 2, 0) is not of unit length, so the radio has to follow the
             // direction and not an exact match with (0, 1, 0).
             EXPECT_EQ(1, UpRadio(d));
             user::Click(d, IDOK);
         },
         IDOK, [](GLCamera& c, GLScene&) { EXPECT_EQ(0, c.GetAlwaysUpVector().GetX()); }},
        {"another up vector selects none and stays",
         [](GLCamera& c) { c.GetAlwaysUpVector().Set(1, 1, 0); },
         [](HWND d, GLCamera&) {
             EXPECT_EQ(-1, UpRadio(d));
             user::Click(d, IDOK);
         },
         IDOK,
         [](GLCamera& c, GLScene&) {
             EXPECT_EQ(1, c.GetAlwaysUpVector().GetX());
             EXPECT_EQ(1, c.GetAlwaysUpVector().GetY());
             EXPECT_EQ(0, c.GetAlwaysUpVector().GetZ());
         }},
        {"a zero up vector selects X, which Close applies",
         [](GLCamera& c) { c.GetAlwaysUpVector().Set(0, 0, 0); },
         [](HWND d, GLCamera&) {
             // Showing X does not yet change the camera; the click on IDOK writes it, turning (0,
             // 0, 0) into a vector with X = 1.
             EXPECT_EQ(0, UpRadio(d));
             user::Click(d, IDOK);
         },
         IDOK,
         [](GLCamera& c, GLScene&) {
             EXPECT_EQ(1, c.GetAlwaysUpVector().GetX());
             EXPECT_EQ(0, c.GetAlwaysUpVector().GetZ());
         }},
        {"the Y radio", nullptr,
         [](HWND d, GLCamera& c) {
             user::Click(d, Dialog::kUpY);
             EXPECT_EQ(1, c.GetAlwaysUpVector().GetY()) << "a click applies at once";
             // Escape ends the dialog without undoing the click: the up vector began as (0, 0, 1),
             // and its Z must still be 0 afterwards.
             user::PressKey(d, VK_ESCAPE);
         },
         IDCANCEL, [](GLCamera& c, GLScene&) { EXPECT_EQ(0, c.GetAlwaysUpVector().GetZ()); }},
        {"the slider fully right is 0 degrees, fully left 89", nullptr,
         [](HWND d, GLCamera& c) {
             // The slider counts tenths of a degree down from 890: 890 - 45 * 10 = 440.
             EXPECT_EQ(440, SliderPos(d)) << "45 degrees";
             user::SetSliderPos(d, Dialog::kZoomSlider, Dialog::kSliderMaximum);
             EXPECT_EQ(0.0, c.Fieldy);
             user::SetSliderPos(d, Dialog::kZoomSlider, 0);
             EXPECT_EQ(89.0, c.Fieldy);
             user::Click(d, IDOK);
         },
         IDOK, [](GLCamera& c, GLScene&) { EXPECT_EQ(89.0, c.Fieldy); }},
        {"page left at 50 goes to 0, page right at 820 to 890", nullptr,
         [](HWND d, GLCamera& c) {
             // A page moves 30 in midrange (500 to 470 or 530), but near an end it goes all the
             // way: 50 goes to 0, not 20, and 820 to 890, not 850. Line steps stop at the ends,
             // and TB_ENDTRACK leaves the position alone.
             struct Step {
                 int from;
                 UINT code;
                 int to;
             } steps[] = {{50, TB_PAGEUP, 0},     {820, TB_PAGEDOWN, 890}, {500, TB_PAGEUP, 470},
                          {500, TB_PAGEDOWN, 530}, {0, TB_LINEUP, 0},       {890, TB_LINEDOWN, 890},
                          {300, TB_TOP, 0},        {300, TB_BOTTOM, 890},   {300, TB_ENDTRACK, 300}};
             for (const Step& step : steps) {
                 // Setting the position anew makes each row independent of where the previous one
                 // stopped.
                 user::SetSliderPos(d, Dialog::kZoomSlider, step.from);
                 Scroll(d, step.code);
                 EXPECT_EQ(step.to, SliderPos(d)) << step.from << " code " << step.code;
                 // The camera must follow the slider at once: position 470 gives (890 - 470) / 10
                 // = 42 degrees.
                 EXPECT_DOUBLE_EQ((890 - step.to) / 10.0, c.Fieldy) << step.from << " code " << step.code;
             }
             // The last row leaves the slider at 300, so the camera keeps (890 - 300) / 10 = 59
             // degrees after Escape.
             user::PressKey(d, VK_ESCAPE);
         },
         IDCANCEL, [](GLCamera& c, GLScene&) { EXPECT_DOUBLE_EQ(59.0, c.Fieldy); }},
        {"a front typed applies when the focus goes to Back", nullptr,
         [](HWND d, GLCamera& c) {
             user::SetText(d, Dialog::kFront, L"2.5");
             EXPECT_EQ(0.5, c.Front) << "typing alone applies nothing";
             user::Focus(d, Dialog::kBack);
             EXPECT_EQ(2.5, c.Front);
             user::Close(d);
         },
         IDCANCEL, [](GLCamera& c, GLScene&) { EXPECT_EQ(2.5, c.Front); }},
        {"Escape keeps what was applied, what was only typed is lost", nullptr,
         [](HWND d, GLCamera&) {
             user::SetText(d, Dialog::kPositionX, L"3");
             // Moving the focus away from X applies the 3. Y still has the focus when Escape
             // comes, so its 7 is dropped and the camera keeps 5.
             user::Focus(d, Dialog::kPositionY);
             user::SetText(d, Dialog::kPositionY, L"7");
             user::PressKey(d, VK_ESCAPE);
         },
         IDCANCEL,
         [](GLCamera& c, GLScene&) {
             EXPECT_EQ(3, c.GetPosition().GetX());
             EXPECT_EQ(5, c.GetPosition().GetY());
         }},
        {"Close applies the fields, the look-at point and the mouse flag", nullptr,
         [](HWND d, GLCamera&) {
             user::SetText(d, Dialog::kBack, L"50");
             user::SetText(d, Dialog::kLookAtZ, L"1.25");
             user::SetCheck(d, Dialog::kUseLookAt, BST_UNCHECKED);
             user::SetCheck(d, Dialog::kInvertMouse, BST_CHECKED);
             user::Click(d, IDOK);
         },
         IDOK,
         [](GLCamera& c, GLScene& s) {
             EXPECT_EQ(50, c.Back);
             EXPECT_EQ(1.25, c.GetLookAtPosition().GetZ());
             EXPECT_EQ(0, c.UseLookAt);
             // This flag is kept by the scene, not by the camera, which is why after receives
             // both.
             EXPECT_EQ(1, s.GetInvertMouseMovement());
         }},
        {"orthographic switches the camera, keeping its picture's size", nullptr,
         [](HWND d, GLCamera& c) {
             user::Click(d, Dialog::kOrthographic);
             EXPECT_EQ(0, c.Perspective);
             user::Click(d, IDOK);
         },
         IDOK,
         [](GLCamera& c, GLScene&) {
             EXPECT_EQ(0, c.Perspective);
             EXPECT_GT(c.TopPlane, 0);
             EXPECT_DOUBLE_EQ(c.TopPlane, -c.BottomPlane);
         }},
        {"the handedness cannot be changed and shows the camera's", nullptr,
         [](HWND d, GLCamera&) {
             EXPECT_EQ(BST_CHECKED, user::Checked(d, Dialog::kRightHand));
             // Click returns false here because the button does not take the click.
             EXPECT_FALSE(user::Click(d, Dialog::kLeftHand));
             user::Click(d, IDOK);
         },
         IDOK, [](GLCamera& c, GLScene&) { EXPECT_EQ(1, c.RightHand); }},
        {"a field that is no number keeps the dialog open and changes nothing", nullptr,
         [](HWND d, GLCamera& c) {
             user::SetText(d, Dialog::kFront, L"near");
             user::Click(d, IDOK);
             EXPECT_TRUE(IsWindow(d)) << "still open";
             EXPECT_EQ(0.5, c.Front);
             // The dialog ends with IDOK only once the field holds a number again, so this has to
             // come before the second click.
             user::SetText(d, Dialog::kFront, L"1");
             user::Click(d, IDOK);
         },
         IDOK, [](GLCamera& c, GLScene&) { EXPECT_EQ(1, c.Front); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraScene s;
        // Has to run before the settings handler is made, because the handler reads the camera at
        // that point.
        if (c.before) c.before(*s.camera);
        GLCameraSettingsHandler settings(s.camera);
        Dialog dialog(&settings, &s.manager);
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Camera Settings", {[&](HWND d) { c.act(d, *s.camera); }});
        driver.MessageBox(IDOK);  // the prompt of a field that holds no number
        // The driver must be in place before DoModal, which does not return until the scripted
        // actions have ended the dialog.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(c.result, dialog.DoModal());
        c.after(*s.camera, *s.scene);
    }
}

TEST(CameraSettingsDialog, WithoutACopyShowsItsStartValuesAndApplyNothing) {
    Dialog dialog(nullptr, nullptr);
    // UpRadio never returns -2, so the check below fails if the script did not run.
    int up = -2;
    std::wstring front;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Camera Settings", {[&](HWND d) {
                                           up = UpRadio(d);
                                           front = user::Text(d, Dialog::kFront);
                                           // With no settings behind the dialog, moving the slider
                                           // has no camera to write to, and the dialog must still
                                           // close normally with IDOK.
                                           user::SetSliderPos(d, Dialog::kZoomSlider, 100);
                                           user::Click(d, IDOK);
                                       }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Without a camera the dialog starts with the Z radio checked.
    EXPECT_EQ(2, up);
    EXPECT_EQ(L"0", front);
    EXPECT_FALSE(dialog.ApplyControls());
}

TEST(CameraSettingsDialog, MatchesItsPicture) {
    CameraScene s;
    GLCameraSettingsHandler settings(s.camera);
    Dialog dialog(&settings, &s.manager);
    CBitmap image;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Camera Settings", {[&](HWND d) {
                                           // The picture has to be taken while the window exists;
                                           // the bitmap is declared outside the script so that it
                                           // can be compared after the dialog has closed.
                                           EXPECT_TRUE(platform::RenderWindow(d, &image));
                                           user::PressKey(d, VK_ESCAPE);
                                       }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CCameraSettingsDialog.png"), 100));
}

}  // namespace camera_settings_test
