// The GL manager: its registries and bad indexes, the forwarders, the locks
// over every window (a table of window answers), the order in which it
// deletes what it owns; two windows with render threads on the test display
// (drawing, redrawing, cameras, the mouse, locks), and threads that lock all
// render threads while the windows draw.
#include "scene/GLManager.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/scene/SceneHostWindow.h"
#include "testing/scene/ScenePickBox.h"
#include "testing/scene/SceneTestWindow.h"
#include "platform/image.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLCamera.h"
#include "scene/GLFont.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/GlDisplayTest.h"

namespace {

using scene_test::HostWindow;
using scene_test::PickBox;
using scene_test::TestGLWindow;
using GLManagerTest = testing_support::GlDisplayTest;

// A window whose render-thread lock answers as told and that records the
// lock calls (and its destruction) in a shared log.
class LockWindow : public TestGLWindow {
public:
    LockWindow(GLManager* manager, std::vector<std::string>* log, std::string name, int answer = 1)
        : TestGLWindow(manager, 100, 100), log(log), name(std::move(name)), answer(answer) {}
    ~LockWindow() override { log->push_back("~" + name); }
    int LockRenderThreadIfNeeded() override {
        log->push_back("if " + name);
        return answer;
    }
    int LockRenderThread() override {
        log->push_back("lock " + name);
        return answer;
    }
    int UnlockRenderThread() override {
        log->push_back("unlock " + name);
        return 1;
    }
    std::vector<std::string>* log;
    std::string name;
    int answer;
};

class LoggedScene : public GLScene {
public:
    LoggedScene(GLManager* manager, std::vector<std::string>* log, std::string name)
        : GLScene(manager), log(log), name(std::move(name)) {}
    ~LoggedScene() override { log->push_back("~" + name); }
    std::vector<std::string>* log;
    std::string name;
};

// A scene that counts its frames and notices a frame drawn while an editor
// holds the render-thread locks.
class CountingScene : public GLScene {
public:
    explicit CountingScene(GLManager* manager) : GLScene(manager) {}
    int Render() override {
        ++frames;
        if (editing.load()) ++framesWhileEditing;
        return GLScene::Render();
    }
    std::atomic<int> frames{0};
    std::atomic<int> framesWhileEditing{0};
    std::atomic<int> editing{0};
};


// Waits until the window's render thread has drawn what it was asked to.
void Settle(GLWindowAndDCWindows* window) { ASSERT_TRUE(window->WaitUntilIdle(10000)); }

}  // namespace

TEST(GLManagerWithoutDisplayTest, RegistriesAndBadIndexes) {
    std::vector<std::string> log;
    GLManager manager;
    auto* a = new LockWindow(&manager, &log, "a");
    auto* b = new LockWindow(&manager, &log, "b");
    auto* c = new LockWindow(&manager, &log, "c");
    EXPECT_EQ(1, manager.AddWindow(b));  // listed already
    EXPECT_EQ(3, manager.GetWindowCount());
    EXPECT_EQ(-1, manager.AddWindow(nullptr));
    EXPECT_EQ(2, manager.FindWindow(c));
    EXPECT_EQ(-1, manager.FindWindow(nullptr));
    // Removing the middle window closes the gap.
    manager.RemoveWindow(b);
    EXPECT_EQ(a, manager.GetWindow(0));
    EXPECT_EQ(c, manager.GetWindow(1));
    EXPECT_EQ(nullptr, manager.GetWindow(2));
    EXPECT_EQ(nullptr, manager.GetWindow(-1));
    manager.RemoveWindow(b);  // absent: nothing
    EXPECT_EQ(2, manager.GetWindowCount());
    delete b;

    // Visibility and redraw flags; -1 for every window.
    manager.ShowWindow(-1, 0);
    EXPECT_EQ(1, a->IsVisible());
    manager.ShowWindow(1, 0);
    EXPECT_EQ(0, c->IsVisible());
    manager.SetAutoRedraw(1, -1);
    EXPECT_EQ(1, a->GetAutoRedraw());
    EXPECT_EQ(1, manager.GetAutoRedraw(-1));
    manager.SetAutoRedraw(0, 1);
    EXPECT_EQ(0, manager.GetAutoRedraw(-1));
    EXPECT_EQ(1, manager.GetAutoRedraw(0));
    EXPECT_EQ(1, manager.GetAutoRedraw(9));
    EXPECT_EQ(0, manager.IsRedrawPending(-1));
    EXPECT_EQ(0, manager.IsRedrawPending(9));

    // Scenes: listed once; bad indexes draw, pick and assign nothing.
    auto* scene = new GLScene(&manager);
    scene->Clear();
    EXPECT_EQ(0, manager.AddScene(scene));
    EXPECT_EQ(0, manager.AddScene(scene));
    EXPECT_EQ(-1, manager.AddScene(nullptr));
    EXPECT_EQ(scene, manager.GetScene(0));
    EXPECT_EQ(nullptr, manager.GetScene(1));
    auto* camera = new GLCamera(scene, nullptr);
    EXPECT_EQ(0, manager.AssignSceneCamerasToWindow(1, 0));
    EXPECT_EQ(0, manager.AssignSceneCamerasToWindow(0, 5));
    a->AddViewPort(MyRect(0, 0, 1, 1));
    EXPECT_EQ(1, manager.AssignSceneCamerasToWindow(0, 0));
    EXPECT_EQ(camera, manager.GetActiveCameraOfWindow(0, 0));
    EXPECT_EQ(nullptr, manager.GetActiveCameraOfWindow(0, 3));
    EXPECT_EQ(0, manager.RenderWindow(0, 7, nullptr));
    EXPECT_EQ(0, manager.RenderWindow(4, -1, nullptr));
    EXPECT_EQ(0, manager.UpdateSceneInWindow(0, 7, 0));
    EXPECT_EQ(1, manager.UpdateSceneInWindow(0, 0, 0));
    EXPECT_EQ(nullptr, manager.PickObject(3, MyPoint(1, 1)));
    EXPECT_EQ(0, manager.MouseMove(3, nullptr, MyPoint(1, 1), 0, 0, nullptr, nullptr));
    EXPECT_EQ(nullptr, manager.SelectNextCamera(0, 4));
    EXPECT_EQ(0, manager.SetActiveCameraOfWindow(8, 0, camera));
    // Four viewports: no single active camera.
    for (int i = 0; i < 3; ++i)
        a->AddViewPort(MyRect(0, 0, 1, 1));
    EXPECT_EQ(nullptr, manager.GetActiveCameraOfWindow(0, 0));
    EXPECT_EQ(0, manager.SetActiveCameraOfWindow(0, 0, camera));
    EXPECT_EQ(0, manager.InitializeWindow(6));
}

TEST(GLManagerWithoutDisplayTest, DeletesScenesBeforeWindows) {
    std::vector<std::string> log;
    {
        auto* manager = new GLManager;
        new LockWindow(manager, &log, "w0");
        manager->AddScene(new LoggedScene(manager, &log, "s0"));
        new LockWindow(manager, &log, "w1");
        manager->AddScene(new LoggedScene(manager, &log, "s1"));
        delete manager;
    }
    // The scenes go while no window draws.
    EXPECT_EQ((std::vector<std::string>{"lock w0", "lock w1", "~s0", "~s1", "unlock w1", "unlock w0", "~w0", "~w1"}),
              log);
}

TEST(GLManagerWithoutDisplayTest, LocksOverEveryWindow) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        int result;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"no window", {}, -1, {}},
        {"all locked", {1, 1}, 1, {"if 0", "if 1"}},
        {"all on their render thread", {2, 2}, 2, {"if 0", "if 1"}},
        {"the second fails", {1, 0, 1}, 0, {"if 0", "if 1", "unlock 0"}},
        {"locked, then the render thread", {1, 2}, 0, {"if 0", "if 1", "unlock 0"}},
        {"the render thread, then locked", {2, 1}, 0, {"if 0", "if 1", "unlock 1"}},
        {"the first fails", {0, 1}, 0, {"if 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        {
            GLManager manager;
            for (size_t i = 0; i < c.answers.size(); ++i)
                new LockWindow(&manager, &log, std::to_string(i), c.answers[i]);
            EXPECT_EQ(c.result, manager.LockAllRenderThreadsIfNeeded());
            EXPECT_EQ(c.log, log);
            log.clear();
            // Unlocking releases what the lock took: only after a 1.
            EXPECT_EQ(1, manager.UnlockAllRenderThreads());
            std::vector<std::string> unlocked;
            if (c.result == 1) {
                for (size_t i = c.answers.size(); i-- > 0;)
                    unlocked.push_back("unlock " + std::to_string(i));
            }
            EXPECT_EQ(unlocked, log);
            log.clear();
        }
    }

    // The plain locks: a failure releases the ones taken, in reverse.
    std::vector<std::string> log;
    GLManager manager;
    EXPECT_EQ(1, manager.LockAllRenderThreads());
    EXPECT_EQ(1, manager.UnlockAllRenderThreads());
    new LockWindow(&manager, &log, "0");
    new LockWindow(&manager, &log, "1");
    auto* failing = new LockWindow(&manager, &log, "2", 0);
    EXPECT_EQ(0, manager.LockAllRenderThreads());
    EXPECT_EQ((std::vector<std::string>{"lock 0", "lock 1", "lock 2", "unlock 1", "unlock 0"}), log);
    log.clear();
    EXPECT_EQ(1, manager.UnlockAllRenderThreads());
    EXPECT_TRUE(log.empty());
    // Locks nest; a window added meanwhile is not unlocked.
    failing->answer = 1;
    EXPECT_EQ(1, manager.LockAllRenderThreads());
    manager.RemoveWindow(failing);
    delete failing;
    EXPECT_EQ(1, manager.LockAllRenderThreads());
    new LockWindow(&manager, &log, "3");
    log.clear();
    manager.UnlockAllRenderThreads();
    EXPECT_EQ((std::vector<std::string>{"unlock 1", "unlock 0"}), log);
    log.clear();
    manager.UnlockAllRenderThreads();
    EXPECT_EQ((std::vector<std::string>{"unlock 1", "unlock 0"}), log);
    log.clear();
    EXPECT_EQ(1, manager.UnlockAllRenderThreads());
    EXPECT_TRUE(log.empty());
}

TEST_F(GLManagerTest, FontsWithoutAWindowAreDeletedHere) {
    // A context of the test's own for the lists.
    TestGLWindow context(nullptr, 16, 16, true);
    ASSERT_TRUE(context.SetupDefaultPixelFormat());
    ASSERT_TRUE(context.MakeCurrent());
    GLManager manager;
    EXPECT_EQ(nullptr, manager.CreateFont(false));
    EXPECT_EQ(nullptr, manager.CreateDefaultFont(true));
    auto* font = new GLFont;
    font->listBase = glGenLists(256);
    ASSERT_NE(0u, font->listBase);
    const unsigned int base = font->listBase;
    manager.DeleteFont(font);
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));
}

TEST_F(GLManagerTest, TwoWindowsWithRenderThreads) {
    HostWindow hostA(200, 150), hostB(200, 150);
    GLManager manager;
    auto* scene = new CountingScene(&manager);
    ASSERT_EQ(0, manager.AddScene(scene));
    scene->Clear();
    auto* other = new CountingScene(&manager);
    ASSERT_EQ(1, manager.AddScene(other));
    other->Clear();
    GLCamera* cameras[2];
    for (GLCamera*& camera : cameras) {
        camera = new GLCamera(scene, nullptr);
        camera->GetPosition().Set(10, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
    }
    // Large enough to show away from the dividers of the split point.
    auto* box = new PickBox(scene, 2, 0, 0, 1.5);
    new GLCamera(other, nullptr);

    auto* a = new GLWindowAndDCWindows(&manager, hostA.handle);
    auto* b = new GLWindowAndDCWindows(&manager, hostB.handle);
    ASSERT_EQ(0, manager.FindWindow(a));
    ASSERT_EQ(1, manager.FindWindow(b));
    const MyRect area(0, 0, 200, 150);
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(1, manager.InitializeWindow(w));
        manager.SetWindowRect(w, &area);
    }
    ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, 0));
    ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(1, 1));
    // The scenes' fonts come from the first window.
    EXPECT_NE(nullptr, scene->GetFont(false));

    // Drawing into an image, the window's own scene or another one.
    platform::Image image;
    EXPECT_EQ(1, manager.RenderWindow(0, 0, &image));
    EXPECT_EQ(200, image.Width());
    EXPECT_EQ(1, scene->frames.load());
    EXPECT_EQ(1, manager.RenderWindow(0, -1, &image));
    EXPECT_EQ(2, scene->frames.load());
    EXPECT_EQ(0, manager.RenderWindow(0, 7, nullptr));
    EXPECT_EQ(1, manager.RenderWindow(0, 1, &image));  // not shown there
    EXPECT_EQ(2, scene->frames.load());
    EXPECT_EQ(0, other->frames.load());

    // A redraw of a scene draws it in every window that shows it.
    manager.RedrawSceneInAllWindows(scene);
    Settle(a);
    Settle(b);
    EXPECT_EQ(3, scene->frames.load());
    EXPECT_EQ(0, other->frames.load());
    manager.RedrawSceneInAllWindows(other);
    Settle(a);
    Settle(b);
    EXPECT_EQ(1, other->frames.load());

    // Cameras cycle through the scene's list.
    EXPECT_EQ(cameras[0], manager.GetActiveCameraOfWindow(0, 0));
    EXPECT_EQ(cameras[1], manager.SelectNextCamera(0, 0));
    EXPECT_EQ(cameras[1], manager.GetActiveCameraOfWindow(0, 0));
    EXPECT_EQ(cameras[0], manager.SelectNextCamera(0, 0));
    EXPECT_EQ(1, manager.SetActiveCameraOfWindow(0, 0, cameras[1]));
    EXPECT_EQ(cameras[1], manager.GetActiveCameraOfWindow(0, 0));

    // The mouse through the manager, on the window's render thread.
    const MyPoint onBox(120, 100);
    EXPECT_EQ(box, manager.PickObject(0, onBox));
    manager.MouseDown(0, onBox, 0, 0);
    EXPECT_TRUE(scene->IsSelected(box, 0));
    manager.MouseUp(0, 0, 0, 0);
    GLMouseEvent event;
    EXPECT_EQ(0, manager.MouseMove(0, &event, onBox, 0, 0, nullptr, nullptr));
    EXPECT_TRUE(scene->IsSelected(box, 2));
    manager.MouseDown(0, MyPoint(10, 10), 0, 0);
    EXPECT_FALSE(scene->IsSelected(box, 0));
    const double x = cameras[1]->GetPosition().GetX();
    int moved = -1;
    EXPECT_EQ(1, manager.MouseMove(0, &event, MyPoint(30, 10), 0, 0, &moved, nullptr));
    EXPECT_NE(x, cameras[1]->GetPosition().GetX());
    EXPECT_EQ(0, moved);  // the camera navigated: no object moved
    EXPECT_EQ(nullptr, a->DoubleClick(MyPoint(10, 10)));
    EXPECT_EQ(1, a->GetViewPorts()[0]->IsMaximized());

    // Locks: a caller on another thread waits while they are held.
    ASSERT_EQ(1, manager.LockAllRenderThreads());
    auto blocked = std::async(std::launch::async, [&] {
        platform::Image frame;
        return manager.RenderWindow(1, -1, &frame);
    });
    EXPECT_EQ(std::future_status::timeout, blocked.wait_for(std::chrono::milliseconds(100)));
    EXPECT_EQ(1, manager.UnlockAllRenderThreads());
    EXPECT_EQ(1, blocked.get());
    // On a render thread the locks of its own window are not taken: one
    // window answers 2, the other 1, which is a failure released again.
    EXPECT_EQ(0, a->RunOnRenderThread([&] { return int64_t{manager.LockAllRenderThreadsIfNeeded()}; }, -1));
    EXPECT_EQ(1, manager.LockAllRenderThreadsIfNeeded());
    EXPECT_EQ(1, manager.UnlockAllRenderThreads());
    EXPECT_EQ(1, b->TryLockRenderThread());
    EXPECT_EQ(1, b->UnlockRenderThread());

    manager.ShowWindow(1, 0);
    EXPECT_EQ(0, b->IsVisible());
    manager.DeleteWindow(1);
    EXPECT_EQ(1, manager.GetWindowCount());
    EXPECT_EQ(-1, manager.FindWindow(b));
}

TEST_F(GLManagerTest, ThreadsLockEveryRenderThreadWhileWindowsDraw) {
    HostWindow hostA(64, 48), hostB(64, 48);
    GLManager manager;
    auto* scene = new CountingScene(&manager);
    manager.AddScene(scene);
    scene->Clear();
    new GLCamera(scene, nullptr);
    auto* box = new PickBox(scene, 0, 0, 0);
    for (HWND host : {hostA.handle, hostB.handle})
        new GLWindowAndDCWindows(&manager, host);
    const MyRect area(0, 0, 64, 48);
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(1, manager.InitializeWindow(w));
        manager.SetWindowRect(w, &area);
        ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, w));
    }
    std::atomic<bool> stop{false};
    std::atomic<int> edits{0};
    std::vector<std::thread> threads;
    // Four editors: each change of the scene under all render-thread locks.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (!stop.load()) {
                const int locked = t % 2 ? manager.LockAllRenderThreadsIfNeeded() : manager.LockAllRenderThreads();
                if (locked == 1) {
                    scene->editing.store(1);
                    box->GetPosition().Set(0.01 * (edits.load() % 10), 0, 0);
                    scene->SetGridNrSquares(8 + t);
                    ++edits;
                    scene->editing.store(0);
                    manager.UnlockAllRenderThreads();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // Two threads draw: on screen and into images.
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            while (!stop.load()) {
                if (t == 0) {
                    manager.RedrawSceneInAllWindows(scene);
                } else {
                    platform::Image image;
                    image.Create(16, 12);
                    manager.RenderWindow(edits.load() % 2, 0, &image);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // Until enough edits and frames have interleaved (a generous bound for
    // slow builds).
    const auto start = std::chrono::steady_clock::now();
    while ((edits.load() < 20 || scene->frames.load() < 10) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GE(edits.load(), 20);
    EXPECT_GE(scene->frames.load(), 10);
    EXPECT_EQ(0, scene->framesWhileEditing.load());
}

TEST_F(GLManagerTest, RenderThreadsAskEachOtherForRedraws) {
    // Two windows drawing at once on request: a hover in one asks both for
    // a frame from its render thread, while another caller waits for the
    // other window's thread.
    HostWindow hostA(64, 48), hostB(64, 48);
    GLManager manager;
    auto* scene = new CountingScene(&manager);
    manager.AddScene(scene);
    scene->Clear();
    auto* camera = new GLCamera(scene, nullptr);
    camera->GetPosition().Set(10, 0, 0);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    auto* box = new PickBox(scene, 0, 0, 0, 2.0);
    for (HWND host : {hostA.handle, hostB.handle})
        new GLWindowAndDCWindows(&manager, host);
    const MyRect area(0, 0, 64, 48);
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(1, manager.InitializeWindow(w));
        manager.SetWindowRect(w, &area);
        ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, w));
    }
    manager.SetAutoRedraw(1, -1);
    const MyPoint onBox(20, 15);
    std::vector<std::thread> threads;
    std::atomic<int> picked{0};
    for (int w = 0; w < 2; ++w) {
        threads.emplace_back([&, w] {
            GLMouseEvent event;
            for (int i = 0; i < 40; ++i) {
                manager.MouseMove(w, &event, onBox, 0, 0, nullptr, nullptr);
                picked += manager.PickObject(w, onBox) == box ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(80, picked.load());
    EXPECT_TRUE(scene->IsSelected(box, 2));
    EXPECT_GT(scene->frames.load(), 2);
}

// A window deleted right after a redraw was asked for: the frame the render
// thread may still be drawing never meets the viewports going (checked for
// races under the thread sanitizer).
TEST_F(GLManagerTest, AWindowDeletedWhileItsFrameIsDue) {
    HostWindow host(64, 48);
    GLManager manager;
    auto* scene = new CountingScene(&manager);
    ASSERT_EQ(0, manager.AddScene(scene));
    scene->Clear();
    new PickBox(scene, 0, 0, 0);
    const MyRect area(0, 0, 64, 48);
    for (int round = 0; round < 10; ++round) {
        new GLWindowAndDCWindows(&manager, host.handle);
        ASSERT_EQ(1, manager.InitializeWindow(0));
        manager.SetWindowRect(0, &area);
        ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, 0));
        manager.RedrawSceneInAllWindows(scene);
        manager.DeleteWindow(0);
        EXPECT_EQ(0, manager.GetWindowCount());
    }
    EXPECT_GT(scene->frames.load(), 0);
}
