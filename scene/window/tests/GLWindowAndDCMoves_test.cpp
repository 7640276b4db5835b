// Dragging a selected object through a window with a render thread while
// another window's render thread draws the same scene: the drags come from
// the calling thread, run on the first window's render thread and change
// the tree while the other thread keeps drawing it (checked for races under
// the thread sanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "testing/scene/SceneHostWindow.h"
#include "testing/scene/ScenePickBox.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/GlDisplayTest.h"

namespace {

using GLWindowAndDCMovesTest = testing_support::GlDisplayTest;

TEST_F(GLWindowAndDCMovesTest, DragsWhileAnotherWindowDrawsTheScene) {
    scene_test::HostWindow hostA(64, 48), hostB(64, 48);
    GLManager manager;
    auto* scene = new GLScene(&manager);
    ASSERT_EQ(0, manager.AddScene(scene));
    scene->Clear();
    auto* camera = new GLCamera(scene, nullptr);
    camera->GetPosition().Set(10, 0, 0);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    auto* box = new scene_test::PickBox(scene, 0, 0, 0);
    auto* a = new GLWindowAndDCWindows(&manager, hostA.handle);
    new GLWindowAndDCWindows(&manager, hostB.handle);
    const MyRect area(0, 0, 64, 48);
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(1, manager.InitializeWindow(w));
        manager.SetWindowRect(w, &area);
        ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, w));
    }
    ASSERT_EQ(1, manager.LockAllRenderThreads());
    scene->AddToSelection(box, false, 0, 2, true);
    manager.UnlockAllRenderThreads();

    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::thread drawer([&] {
        while (!stop.load()) {
            manager.RedrawSceneInAllWindows(scene);
            platform::Image image;
            image.Create(16, 12);
            if (manager.RenderWindow(1, 0, &image)) ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // A left-button drag along y, one pixel to the right at a time.
    a->BeginDrag(MyPoint(10, 10));
    GLMouseEvent event;
    event.dragModeA = 1;
    event.noShift = 0;
    event.axis = 1;
    int moves = 0;
    for (int i = 1; i <= 40; ++i) {
        int moved = 0;
        GLBasicObject* object = nullptr;
        if (manager.MouseMove(0, &event, MyPoint(10 + i, 10), 0, 0, &moved, &object) == 1 && moved) {
            ++moves;
            EXPECT_EQ(box, object);
        }
    }
    // Until the other window has drawn a few frames too (a generous bound).
    const auto start = std::chrono::steady_clock::now();
    while (frames.load() < 5 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    drawer.join();
    EXPECT_EQ(40, moves);
    EXPECT_GE(frames.load(), 5);
    EXPECT_GT(box->GetPosition().GetY(), 0.0);
    EXPECT_EQ(0.0, box->GetPosition().GetX());
    EXPECT_EQ(0.0, box->GetPosition().GetZ());
    ASSERT_EQ(1, manager.LockAllRenderThreads());
    const std::wstring info = scene->GetInfoText().GetString();
    manager.UnlockAllRenderThreads();
    EXPECT_EQ(0u, info.rfind(L"offset = ", 0)) << info;
}

}  // namespace
