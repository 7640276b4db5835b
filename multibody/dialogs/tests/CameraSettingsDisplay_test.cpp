// The camera settings dialog over a scene that a GL window shows: a zoom
// changes the window's next frame, and the dialog's camera writes go in
// while another thread keeps the window drawing (ThreadSanitizer checks
// that each write holds the window's render thread).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "multibody/CameraSettingsDialog.h"
#include "platform/image.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLCamera.h"
#include "scene/GLCameraSettingsHandler.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/GlDisplayTest.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/scene/SceneHostWindow.h"

namespace user = platform::user;

namespace camera_display_test {

using CameraSettingsDisplayTest = testing_support::GlDisplayTest;
using Dialog = CCameraSettingsDialog;

constexpr int kWidth = 160, kHeight = 120;

// A lit sphere in a window's scene, seen by one camera.
struct ShownScene {
    ShownScene() : host(kWidth, kHeight) {
        scene = new GLScene(&manager);
        manager.AddScene(scene);
        scene->Clear();
        scene->SetShowGrid(0);
        scene->SetBackgroundColor(0.2, 0.3, 0.4, 1.0);
        camera = new GLCamera(scene, nullptr);
        camera->GetPosition().Set(6, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        auto* light = new GLLight(scene, nullptr);
        light->GetDiffuseColor().SetValues(1, 1, 1, 1);
        light->GetPosition().Set(5, 2, 3);
        new GLSphere(scene, nullptr);
        new GLWindowAndDCWindows(&manager, host.handle);
        const MyRect area(0, 0, kWidth, kHeight);
        initialized = manager.InitializeWindow(0);
        manager.SetWindowRect(0, &area);
        assigned = manager.AssignSceneCamerasToWindow(0, 0);
    }
    scene_test::HostWindow host;
    GLManager manager;
    GLScene* scene;
    GLCamera* camera;
    int initialized = 0;
    int assigned = 0;
};

int Differing(const platform::Image& a, const platform::Image& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) ++count;
    return count;
}

TEST_F(CameraSettingsDisplayTest, AZoomChangesTheNextFrame) {
    ShownScene s;
    ASSERT_EQ(1, s.initialized);
    ASSERT_EQ(1, s.assigned);
    platform::Image before, after;
    ASSERT_EQ(1, s.manager.RenderWindow(0, 0, &before));
    GLCameraSettingsHandler settings(s.camera);
    Dialog dialog(&settings, &s.manager);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Camera Settings", {[](HWND d) {
                                           user::SetSliderPos(d, Dialog::kZoomSlider, 700);  // 19 degrees
                                           user::Click(d, IDOK);
                                       }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(19.0, s.camera->Fieldy);
    ASSERT_EQ(1, s.manager.RenderWindow(0, 0, &after));
    ASSERT_EQ(before.Width(), after.Width());
    EXPECT_GT(Differing(before, after), kWidth * kHeight / 20) << "the sphere fills more of the frame";
}

TEST_F(CameraSettingsDisplayTest, CameraWritesHoldTheWindowThatKeepsDrawing) {
    ShownScene s;
    ASSERT_EQ(1, s.initialized);
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::thread drawer([&] {
        while (!stop.load()) {
            s.manager.RenderWindow(0, 0, nullptr);
            frames.fetch_add(1);
        }
    });
    // The copy reads the camera the window draws: made while the window is
    // held, as the editor makes it.
    ASSERT_EQ(1, s.manager.LockAllRenderThreads());
    GLCameraSettingsHandler settings(s.camera);
    s.manager.UnlockAllRenderThreads();
    Dialog dialog(&settings, &s.manager);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Camera Settings", {[&](HWND d) {
                                           for (int k = 1; k <= 8; ++k) {
                                               const int seen = frames.load();
                                               user::SetSliderPos(d, Dialog::kZoomSlider, 100 * k);
                                               user::SetText(d, Dialog::kPositionX, k % 2 ? L"5" : L"7");
                                               user::Focus(d, Dialog::kPositionY);
                                               // A frame drawn after this write before the next.
                                               while (frames.load() < seen + 2)
                                                   std::this_thread::yield();
                                           }
                                           user::Click(d, IDOK);
                                       }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, dialog.DoModal());
    }
    stop.store(true);
    drawer.join();
    // The window has stopped: the camera is read without holding it.
    EXPECT_EQ(9.0, s.camera->Fieldy);
    EXPECT_EQ(7.0, s.camera->GetPosition().GetX());
}

}  // namespace camera_display_test
