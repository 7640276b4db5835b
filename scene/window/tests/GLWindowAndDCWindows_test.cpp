// The GL window on screen with its render thread: commands handed to the
// thread (a test command that blocks on a latch shows the order and the
// results), collapsing redraws, time-outs, the render-thread locks, fonts,
// shutdown with a stuck thread, and many threads at once (drawing, resizing
// and adding viewports).
#include "scene/GLWindowAndDCWindows.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLCamera.h"
#include "scene/GLFont.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using GLWindowAndDCWindowsTest = scene_test::GlContextTest;

// A latch a command waits on.
class Latch {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    void Wait() {
        entered = true;
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return open; });
    }
    // Until a command waits on the latch.
    void AwaitWaiter() {
        while (!entered.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<bool> entered{false};

private:
    std::mutex mutex;  // guards open
    std::condition_variable changed;
    bool open = false;
};

// A scene that records its renders in a shared log.
class LoggingScene : public GLScene {
public:
    LoggingScene(std::vector<std::string>* log, std::mutex* logMutex, const char* name)
        : log(log), logMutex(logMutex), name(name) {}
    int Render() override {
        {
            std::lock_guard<std::mutex> lock(*logMutex);
            log->push_back(name);
        }
        return GLScene::Render();
    }
    std::vector<std::string>* log;
    std::mutex* logMutex;  // guards *log
    const char* name;
};

// A host window with a GL window in it, one viewport per scene.
struct Host {
    explicit Host(int width = 160, int height = 120) {
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
        gl = new GLWindowAndDCWindows(nullptr, window);
        MyRect r(0, 0, width, height);
        gl->SetRect(&r);
    }
    ~Host() {
        delete gl;
        DestroyWindow(window);
    }
    HWND window;
    GLWindowAndDCWindows* gl;
};

}  // namespace

TEST(GLWindowAndDCWindowsWithoutDisplayTest, NullHostHasNoGLWindow) {
    auto* window = new GLWindowAndDCWindows(nullptr, nullptr);
    EXPECT_TRUE(window->HasRenderThread());
    EXPECT_EQ(nullptr, window->GetWindowHandle(1));
    EXPECT_EQ(nullptr, window->GetWindowHandle(0));
    EXPECT_EQ(0, window->MakeCurrent());
    EXPECT_EQ(0, window->SetupDefaultPixelFormat());
    EXPECT_EQ(nullptr, window->CreateGLFont(L"Arial", 15, 400, 0, 0));
    EXPECT_EQ(-1, window->LoadTexture(MyString(L"a.png"), 0, 0, 10496, 10497));
    // Work posted from here runs on the thread; there the lock answers 2.
    EXPECT_EQ(2, window->RunOnRenderThread([window] { return int64_t{window->LockRenderThreadIfNeeded()}; }, -1));
    EXPECT_EQ(1, window->LockRenderThreadIfNeeded());
    EXPECT_EQ(1, window->UnlockRenderThread());
    EXPECT_EQ(1, window->TryLockRenderThread());
    EXPECT_EQ(1, window->UnlockRenderThread());
    const auto start = std::chrono::steady_clock::now();
    delete window;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(GLWindowAndDCWindowsWithoutDisplayTest, TimedOutCallersNeverSeeALateResult) {
    GLWindowAndDCWindows window(nullptr, nullptr);
    Latch latch;
    // The first caller gives up; its command still runs later.
    std::atomic<bool> lateRan{false};
    EXPECT_EQ(-7, window.RunOnRenderThread(
                      [&] {
                          latch.Wait();
                          lateRan = true;
                          return int64_t{99};
                      },
                      -7, false, 100));
    // The next caller waits for the late command and gets its own result.
    auto next = std::async(std::launch::async, [&] { return window.RunOnRenderThread([] { return int64_t{42}; }, -1); });
    EXPECT_EQ(std::future_status::timeout, next.wait_for(std::chrono::milliseconds(100)));
    latch.Open();
    EXPECT_EQ(42, next.get());
    EXPECT_TRUE(lateRan);

    // A caller that holds the thread waiting keeps the others out: the lock
    // waits until its command is done.
    Latch second;
    auto blocker = std::async(std::launch::async, [&] {
        return window.RunOnRenderThread([&] {
            second.Wait();
            return int64_t{1};
        }, 0);
    });
    second.AwaitWaiter();
    auto locked = std::async(std::launch::async, [&] {
        const int result = window.LockRenderThread();
        window.UnlockRenderThread();
        return result;
    });
    EXPECT_EQ(std::future_status::timeout, locked.wait_for(std::chrono::milliseconds(50)));
    second.Open();
    EXPECT_EQ(1, blocker.get());
    EXPECT_EQ(1, locked.get());
    EXPECT_EQ(8, window.RunOnRenderThread([] { return int64_t{8}; }, -1));
}

TEST(GLWindowAndDCWindowsWithoutDisplayTest, DestroyingAWindowWithAStuckThreadReturns) {
    GLWindowAndDCWindows::SetShutdownWait(200);
    auto* window = new GLWindowAndDCWindows(nullptr, nullptr);
    auto latch = std::make_shared<Latch>();
    // Owned by the command: the latch outlives the window.
    EXPECT_EQ(-1, window->RunOnRenderThread(
                      [latch] {
                          latch->Wait();
                          return int64_t{0};
                      },
                      -1, false, 20));
    const auto start = std::chrono::steady_clock::now();
    delete window;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    latch->Open();
    GLWindowAndDCWindows::SetShutdownWait(10000);
}

TEST_F(GLWindowAndDCWindowsTest, RedrawsCollapseWhileTheThreadIsBusy) {
    std::vector<std::string> log;
    std::mutex logMutex;
    LoggingScene first(&log, &logMutex, "first"), second(&log, &logMutex, "second");
    first.Clear();
    second.Clear();
    Host host;
    GLWindowAndDCWindows* window = host.gl;
    ASSERT_EQ(1, window->Initialize());
    window->AddViewPort(MyRect(0, 0, 1, 1));
    window->GetViewPorts()[0]->SetCamera(new GLCamera(&first, nullptr));
    window->GetViewPorts()[1]->SetCamera(new GLCamera(&second, nullptr));

    Latch latch;
    auto blocked = std::async(std::launch::async, [&] {
        return window->RunOnRenderThread([&] {
            latch.Wait();
            return int64_t{5};
        }, 0);
    });
    latch.AwaitWaiter();
    // Both acknowledged at once; only the newest is drawn after the command.
    EXPECT_EQ(1, window->Render(&first, nullptr));
    EXPECT_EQ(1, window->Render(&second, nullptr));
    latch.Open();
    EXPECT_EQ(5, blocked.get());
    ASSERT_TRUE(window->WaitUntilIdle(10000));
    {
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_EQ(std::vector<std::string>{"second"}, log);
        log.clear();
    }
    // A redraw pending before a viewport read is drawn before it; one asked
    // for while the read runs is dropped.
    Latch reading;
    auto read = std::async(std::launch::async, [&] {
        return window->RunOnRenderThread([&] {
            reading.Wait();
            return int64_t{1};
        }, 0, true);
    });
    reading.AwaitWaiter();
    window->Render(&first, nullptr);
    reading.Open();
    read.get();
    ASSERT_TRUE(window->WaitUntilIdle(10000));
    {
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_TRUE(log.empty());
    }
    // Into an image the caller waits for the drawing.
    platform::Image image;
    EXPECT_EQ(1, window->Render(&first, &image));
    EXPECT_EQ(160, image.Width());
    std::lock_guard<std::mutex> lock(logMutex);
    EXPECT_EQ(std::vector<std::string>{"first"}, log);
}

TEST_F(GLWindowAndDCWindowsTest, FontsAndTheHostWindowsPicture) {
    GLScene scene;
    scene.Clear();
    scene.SetBackgroundColor(0.2, 0.4, 0.6, 1.0);
    scene.SetShowGrid(0);  // the background alone
    Host host(160, 120);
    GLWindowAndDCWindows* window = host.gl;
    EXPECT_NE(nullptr, window->GetWindowHandle(1));
    EXPECT_EQ(host.window, window->GetWindowHandle(0));
    ASSERT_EQ(1, window->Initialize());
    EXPECT_EQ(1, window->CreateContext());  // made already: no posting needed
    window->GetViewPorts()[0]->SetCamera(new GLCamera(&scene, nullptr));

    GLFont* small = window->CreateDefaultFont(false);
    GLFont* tall = window->CreateGLFont(L"Arial", 30, 400, 0, 0);
    GLFont* outline = window->CreateFont(true);
    ASSERT_NE(nullptr, small);
    ASSERT_NE(nullptr, tall);
    ASSERT_NE(nullptr, outline);
    EXPECT_EQ(15, small->lineHeight);
    EXPECT_GT(small->advances[int('W')], 0);
    EXPECT_GT(tall->advances[int('W')], small->advances[int('W')]);
    EXPECT_GT(outline->advances[int('W')], tall->advances[int('W')]);
    const unsigned int base = small->listBase;
    EXPECT_EQ(1, window->RunOnRenderThread([base] { return int64_t{glIsList(base + 255) ? 1 : 0}; }, -1));
    window->DeleteFont(small);
    window->DeleteFont(nullptr);
    EXPECT_EQ(0, window->RunOnRenderThread([base] { return int64_t{glIsList(base + 255) ? 1 : 0}; }, -1));
    window->DeleteFont(tall);
    window->DeleteFont(outline);

    // The frame drawn on the thread shows in the host window's picture.
    EXPECT_EQ(1, window->RunOnRenderThread([&] { return int64_t{window->Render(&scene, nullptr)}; }, 0));
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(host.window, &picture));
    EXPECT_TRUE(image_compare::MatchesReference(picture, testing_support::TestDataFile(__FILE__, "host_window.png"),
                                                40));
}

TEST_F(GLWindowAndDCWindowsTest, ManyThreadsAtOnce) {
    GLScene scene;
    scene.Clear();
    Host a(64, 48), b(64, 48);
    for (GLWindowAndDCWindows* window : {a.gl, b.gl}) {
        ASSERT_EQ(1, window->Initialize());
        window->GetViewPorts()[0]->SetCamera(new GLCamera(&scene, nullptr));
    }
    std::atomic<bool> stop{false};
    std::atomic<int> renders{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            GLWindowAndDCWindows* window = t % 2 ? a.gl : b.gl;
            while (!stop.load()) {
                switch (t % 4) {
                    case 0:
                        renders += window->Render(&scene, nullptr);
                        window->UpdateViewPorts();
                        break;
                    case 1: {
                        renders += window->Render(&scene, nullptr);
                        // Viewports added here (a few) while the thread
                        // draws the list; the rectangle read here too. One
                        // thread adds them, so that the count stops at 6.
                        if (t == 1 && window->GetViewPortCount() < 6) window->AddViewPort(MyRect(0, 0, 0.5, 0.5));
                        MyRect area;
                        window->GetClientRect(&area);
                        window->GetViewPortAt(MyPoint(10, 10), 1);
                        break;
                    }
                    case 2: {
                        platform::Image image;
                        image.Create(16, 12);
                        renders += window->Render(&scene, &image);
                        window->LoadTexture(MyString(L"missing.png"), 0, 0, 10496, 10497);
                        break;
                    }
                    default:
                        // Both windows draw the scene: a change waits for
                        // both render threads (always in the same order).
                        if (a.gl->LockRenderThread()) {
                            if (b.gl->LockRenderThread()) {
                                scene.SetGridNrSquares(8);
                                b.gl->UnlockRenderThread();
                            }
                            a.gl->UnlockRenderThread();
                        }
                        break;
                }
            }
        });
    }
    // The windows' owner resizes them meanwhile (moving a window sends it
    // messages that its owner's thread handles).
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(2); ++round) {
        const MyRect area(0, 0, round % 2 ? 48 : 64, round % 2 ? 36 : 48);
        (round % 4 < 2 ? a.gl : b.gl)->SetRect(&area);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    // The threads drew meanwhile; how often depends on the machine's load.
    EXPECT_GT(renders.load(), 2);
    // One thread adds to the first window, up to six.
    EXPECT_EQ(6, a.gl->GetViewPortCount());
}
