// The GL plot on its window with three threads at once: a driving thread
// logs samples and draws limited frames (as a model's run does), the host's
// thread clears and renews the scene's bindings (as the 3D dialogs do around
// an edit), both under one lock standing for the model's simulation lock,
// and the window's render thread shows the values. Run under the thread
// sanitizer as well.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>

#include "testing/scene/SceneGlContext.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "scene/GLFrame.h"
#include "scene/GLManager.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLVariable.h"

namespace {

using GLPlotThreadsTest = testing_support::GlDisplayTest;

TEST_F(GLPlotThreadsTest, DrawingWhileTheHostRebindsShowsTheNewestSample) {
    PlotManager plots;
    // The model logs x (its value source is set, so the entry stays).
    double source = 0.0;
    VariableData* data = plots.RegisterVariable(L"x", &source, 1.0);
    data->StartNewRun();
    data->AddValue(0.0);

    HWND host = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 96, 64, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_TRUE(host);
    {
        GLPlot plot(&plots);
        plot.SetWindowHandle(host);
        plot.SetRectCoordinates(0, 0, 96, 64, 0);
        ASSERT_GE(plot.GetWindowIndex(), 0);
        GLSceneWithPlotManager* scene = plot.GetScene();
        plot.ClearGLPlotBindings();
        GLFrame* frame = nullptr;
        {
            const int locked = scene->LockRenderThreads();
            frame = new GLFrame(scene, scene->GetRootFrame());
            frame->SetShowReferenceFrame(1, false);
            frame->GetPosition().SetX(new GLVariable(scene, MyString(L"x")));
            frame->GetPosition().SetZ(new GLValuesArray(scene, MyString(L"x")));
            if (locked) scene->UnlockRenderThreads();
        }
        plot.RebindVariables();
        ASSERT_EQ(2, scene->GetBoundValues().GetCount());

        // Stands for the model's simulation lock.
        std::mutex modelLock;
        constexpr int kSamples = 400;
        std::thread driver([&] {
            for (int i = 1; i <= kSamples; ++i) {
                std::lock_guard<std::mutex> lock(modelLock);
                data->AddValue(i);
                plot.DrawLastPointsToWindow(1);
            }
        });
        for (int i = 0; i < 40; ++i) {
            std::lock_guard<std::mutex> lock(modelLock);
            plot.ClearGLPlotBindings();
            plot.RebindVariables();
        }
        driver.join();

        // An update shows a sample the driver wrote (the writer may have been
        // held back, rewriting the slot after the one shown); the next pass
        // then brings the newest one.
        plot.UpdateSceneValues(1);
        {
            const int locked = scene->LockRenderThreads();
            const double shown = frame->GetPosition().GetX();
            EXPECT_TRUE(shown >= 1 && shown <= kSamples && shown == std::floor(shown)) << shown;
            EXPECT_EQ(shown, frame->GetPosition().GetZ()) << "both values show one pass";
            if (locked) scene->UnlockRenderThreads();
        }
        plot.DrawLastPointsToWindow(1);
        plot.UpdateSceneValues(1);
        const int locked = scene->LockRenderThreads();
        EXPECT_EQ(kSamples, frame->GetPosition().GetX());
        EXPECT_EQ(kSamples, frame->GetPosition().GetZ());
        if (locked) scene->UnlockRenderThreads();
        EXPECT_EQ(3, data->GetReferenceCount()) << "the manager and the two values";
    }
    EXPECT_EQ(1, data->GetReferenceCount());
    DestroyWindow(host);
}

}  // namespace
