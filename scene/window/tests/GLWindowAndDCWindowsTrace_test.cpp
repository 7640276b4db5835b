// A window's ray trace for a caller on another thread: the caller waits while
// the trace reports progress and gives up once the command time-out passes
// without a report, which stops the trace; image draws wait for an idle
// thread no longer than the command time-out.
#include "scene/GLWindowAndDCWindows.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneHostWindow.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "scene/RayTracer.h"
#include "testing/LogCapture.h"

namespace {

using GLWindowTraceTimeoutTest = scene_test::GlContextTest;

// A gate the progress callback waits at until the test opens it.
struct TraceGate {
    std::mutex mutex;  // guards open
    std::condition_variable changed;
    bool open = false;
    std::atomic<int> calls{0};
    std::atomic<int> sleepMs{0};

    void Reset(int sleep) {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
        calls = 0;
        sleepMs = sleep;
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};
TraceGate g_traceGate;

// Waits for the test thread: the caller of the trace.
int WaitForTheCaller(int, double) {
    ++g_traceGate.calls;
    std::unique_lock<std::mutex> lock(g_traceGate.mutex);
    g_traceGate.changed.wait(lock, [] { return g_traceGate.open; });
    return 1;
}

// Slow but getting on.
int SlowProgress(int, double) {
    ++g_traceGate.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(g_traceGate.sleepMs.load()));
    return 1;
}

// A lit sphere in front of a camera, shown by the window's viewport.
struct TracedSphere {
    GLScene scene;
    GLCamera* camera;
    TracedSphere() {
        auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        scene.SetBackgroundColor(0.1, 0.2, 0.3, 1);
        auto* light = new GLLight(&scene, root);
        light->GetPosition().Set(3, 4, 6);
        new GLSphere(&scene, root);
        camera = new GLCamera(&scene, root);
        camera->GetPosition().Set(0, 0, 5);
    }
};

struct TraceWindow {
    scene_test::HostWindow host{40, 30};
    GLWindowAndDCWindows window{nullptr, host.handle};
    explicit TraceWindow(GLCamera* camera) {
        MyRect r(0, 0, 40, 30);
        window.SetRect(&r);
        EXPECT_EQ(1, window.Initialize());
        window.GetViewPorts()[0]->SetCamera(camera);
        // One thread per pass: the render thread traces and reports every
        // row, so the reports come at the pace the test sets.
        window.RunOnRenderThread([] {
            omp_set_num_threads(1);
            return int64_t{0};
        }, 0);
    }
};

int Elapsed(std::chrono::steady_clock::time_point start) {
    return (int)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

// The short command time-outs are set once the window and its GL context
// are made: their set-up runs on the render thread too and may take longer
// on a busy machine.
TEST_F(GLWindowTraceTimeoutTest, TheCallerGivesUpWithoutProgressAndTheTraceStops) {
    TracedSphere sphere;
    {
        TraceWindow traced(sphere.camera);
        GLWindowAndDCWindows::SetCommandTimeout(250);
        // A callback that waits for the caller: the trace stands still.
        g_traceGate.Reset(0);
        SetRayTraceProgressCallback(3, WaitForTheCaller);
        platform::Image image;
        {
            testing_support::LogCapture log;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(0, traced.window.RayTrace(&sphere.scene, 0, 1, &image, 0, 0));
            // The callback never returns by itself: the caller gave up.
            EXPECT_LT(Elapsed(start), 60000);
            EXPECT_NE(std::string::npos, log.text().find("gave no progress for 250 ms")) << log.text();
        }
        EXPECT_EQ(0, image.Width());
        // Waiting in its first report (or, on a slow machine, not begun when
        // the caller gave up).
        const int calls = g_traceGate.calls.load();
        EXPECT_LE(calls, 1);
        // Released, the callback returns and the trace stops at once: the
        // callback is not called again.
        g_traceGate.Open();
        EXPECT_TRUE(traced.window.WaitUntilIdle(5000));
        EXPECT_EQ(calls, g_traceGate.calls.load());

        // A trace that keeps reporting may take longer than the time-out:
        // 10 rows of 150 ms each against 1 s.
        GLWindowAndDCWindows::SetCommandTimeout(1000);
        g_traceGate.Reset(150);
        SetRayTraceProgressCallback(4, SlowProgress);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(1, traced.window.RayTrace(&sphere.scene, 0, 1, &image, 40, 10));
        EXPECT_GT(Elapsed(start), 1000);
        EXPECT_GE(g_traceGate.calls.load(), 10);
        EXPECT_EQ(40, image.Width());
        EXPECT_EQ(10, image.Height());
        SetRayTraceProgressCallback(-1, nullptr);
    }
    GLWindowAndDCWindows::SetCommandTimeout(10000);
}

TEST_F(GLWindowTraceTimeoutTest, AnImageDrawWaitsForABusyThreadTheCommandTimeOut) {
    TracedSphere sphere;
    {
        TraceWindow traced(sphere.camera);
        GLWindowAndDCWindows::SetCommandTimeout(200);
        // A command of another caller keeps the thread busy until the gate
        // opens; it says when it has begun.
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> opened = gate->get_future().share();
        auto begun = std::make_shared<std::promise<void>>();
        std::future<void> running = begun->get_future();
        auto busy = std::async(std::launch::async, [&traced, opened, begun] {
            return traced.window.RunOnRenderThread(
                [opened, begun] {
                    begun->set_value();
                    opened.wait();
                    return int64_t{5};
                },
                0, false, 120000);
        });
        running.wait();
        platform::Image image;
        ASSERT_TRUE(image.Create(8, 8, RGB(1, 2, 3)));
        const COLORREF before = image.GetPixel(0, 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(1, traced.window.Render(&sphere.scene, &image));
        // The busy command goes on until the gate opens: the draw gave up.
        EXPECT_LT(Elapsed(start), 60000);
        EXPECT_EQ(8, image.Width());
        EXPECT_EQ(before, image.GetPixel(0, 0));
        gate->set_value();
        EXPECT_EQ(5, busy.get());
    }
    GLWindowAndDCWindows::SetCommandTimeout(10000);
}
