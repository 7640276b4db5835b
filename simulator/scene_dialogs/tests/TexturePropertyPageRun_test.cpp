// The texture page of a GL mesh against a model that runs and a GL window
// that renders all the while: while the run is busy the page writes nothing,
// and once it is over its writes hold off the render thread. Meant for the
// ThreadSanitizer build, where a write beside a rendering frame is reported.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "host/DecayModel.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "platform/ctrlconst.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLBasicObject.h"
#include "scene/GLMesh.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/D3DTexturePropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "testing/GlDisplayTest.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace user = platform::user;
using Page = CD3DTexturePropertyPage;
using Step = platform::ScriptedUiDriver::Step;

// Edits a mesh through its texture page while a simulation runs and a second thread keeps
// requesting frames, then repeats the edits after the run has ended. The fixture builds the model,
// the plot, its window and a textured cube; StartDrawing and StopDrawing control the requesting
// thread, and Edits supplies one round of page actions. The test puts everything into a single
// dialog script, with the end of the run as a step in its middle. What the first rounds left is
// read in that step, under the render lock, and what the later rounds left is read after the
// dialog has closed.
constexpr int kGLTextureTab = 3;

class TexturePageRun : public testing_support::GlDisplayTest {
protected:
    // The order matters: the plot comes from the running host's model, the window is attached to
    // the plot, and only then is the scenery loaded and the mesh looked up in the plot's scene.
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(decay.ok);
        Model& model = decay.model();
        const int plotId = CreateGLPlot(decay.host.Index());
        ASSERT_GE(plotId, 0);
        plot = static_cast<GLPlot*>(PlotManagerGetGLPlot(model.GetPlotManagerIndex(), plotId));
        ASSERT_NE(nullptr, plot);
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(window);
        PlotRegisterGLWindowHandle(model.GetPlotManagerIndex(), plotId, window);
        PlotGLPlotSetBounds(model.GetPlotManagerIndex(), plotId, 0, 0, 160, 120);
        // The file name wood.bmp is the mark of an untouched mesh that the test looks for after
        // the busy rounds.
        const std::string scenery = folder.write(
            "block.scn", "<Scenery3D><Cube><Name>Block</Name><Texture><Filename>wood.bmp</Filename></Texture>"
                         "</Cube></Scenery3D>");
        ASSERT_EQ(1, model.Animations().UpdateGLPlotFromNewScenery(MyString(platform::Utf8ToWide(scenery).c_str())));
        GLSceneWithPlotManager* scene = plot->GetScene();
        ASSERT_NE(nullptr, scene);
        // The window is already attached, so the scene is searched and changed under the lock. The
        // result is kept because only a lock that was really obtained may be released.
        const int locked = scene->LockRenderThreads();
        GLBasicObject* found = object_sheet_test::FindGL(scene->GetRootFrame(), L"Block");
        // No ASSERT stands between lock and unlock, since it would return with the lock held. The
        // null cases are carried along and checked after the release.
        block = found ? found->AsMesh() : nullptr;
        if (block) block->Textured = 1;
        if (locked) scene->UnlockRenderThreads();
        ASSERT_NE(nullptr, block);
        draw = GetSceneDialogModelCalls().drawPlotObject;
        ASSERT_TRUE(draw);
    }
    // The requesting thread goes first, as it uses the model and the plot; the window goes last.
    // GoogleTest calls this even after a fatal failure in SetUp, so the window may be null and the
    // thread may never have started.
    void TearDown() override {
        StopDrawing();
        decay.model().StopSimulation();
        decay.model().CloseDialogs();
        if (window) ::DestroyWindow(window);
    }

    // Another thread keeps asking the window for frames, which its render
    // thread draws while this thread goes on.
    void StartDrawing() {
        // Set before the thread starts, which would otherwise find false and leave its loop at
        // once.
        drawing = true;
        drawer = std::thread([this] {
            while (drawing.load()) {
                draw(&decay.model(), plot);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // May be called twice, as happens when the test stops the drawing itself and TearDown follows:
    // a joined thread is no longer joinable.
    void StopDrawing() {
        drawing = false;
        if (drawer.joinable()) drawer.join();
    }

    // The page's edits: the file name, the texture flag, the style, a wrap
    // number and the scale, each written as the focus moves on.
    static std::vector<Step> Edits(const std::wstring& file, const wchar_t* number) {
        // Captured by value, because the step runs long after Edits has returned. The number is a
        // bare pointer and must outlive the script, which the string literals passed in do.
        return {[file, number](HWND s) {
            EXPECT_TRUE(user::SetText(s, Page::kFileName, file));
            EXPECT_TRUE(user::Focus(s, Page::kYWrapX));
            EXPECT_TRUE(user::Click(s, Page::kCylinderRadio));
            EXPECT_TRUE(user::SetText(s, Page::kYWrapX, number));
            EXPECT_TRUE(user::SetText(s, Page::kTextureScale, number));
            EXPECT_TRUE(user::Focus(s, Page::kZWrapX));
            // Two clicks switch the texture flag off and on again, so a round ends with the value
            // it began with, 1.
            EXPECT_TRUE(user::Click(s, Page::kApplyTexture));
            EXPECT_TRUE(user::Click(s, Page::kApplyTexture));
            // Undoes the cylinder style chosen above, so a complete round leaves WrapStyle at 0.
            EXPECT_TRUE(user::Click(s, Page::kFlatRadio));
        }};
    }

    host::DecayModel decay{0.5, 1.0e7, L"texturerun"};
    testing_support::TempDir folder;
    GLPlot* plot = nullptr;
    HWND window = nullptr;
    GLMesh* block = nullptr;
    void (*draw)(Model*, Plot*) = nullptr;
    // Atomic because the test's thread writes it while the drawing thread reads it.
    std::atomic<bool> drawing{false};
    // Must be joined before the fixture is destroyed: the destructor of a thread that is still
    // joinable ends the program.
    std::thread drawer;
};

TEST_F(TexturePageRun, WritesWaitForTheRunAndHoldOffTheRenderThread) {
    CD3DObjectPropertySheet sheet(L"Visual Object Properties", nullptr, kGLTextureTab);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, plot, &decay.model()));
    StartDrawing();
    decay.host.Start();
    // The dialog may open only once the run is really going; otherwise the first edits would be
    // written and the check for wood.bmp would fail.
    ASSERT_TRUE(decay.WaitForState(kRunRunning));

    // Five busy rounds, the step that ends the run, five idle rounds and OK, all in one list, so
    // the same open page lives through the change.
    std::vector<Step> steps;
    for (int i = 0; i < 5; ++i)
        for (Step& step : Edits(L"busy" + std::to_wstring(i) + L".bmp", L"0.5"))
            steps.push_back(std::move(step));
    std::wstring fileWhileBusy;
    steps.push_back([&](HWND) {
        // Read while the run goes on: the page wrote nothing.
        const int locked = plot->GetScene()->LockRenderThreads();
        // Copied out under the lock, as frames are still being drawn, and compared after the
        // dialog has closed.
        fileWhileBusy = block->TextureFile.Text();
        if (locked) plot->GetScene()->UnlockRenderThreads();
        decay.model().StopSimulation();
        // Waits for the end and not just for the request to stop, so that the next round finds no
        // run in progress.
        EXPECT_GE(decay.host.WaitForRunEnd(), 0);
    });
    for (int i = 0; i < 5; ++i)
        for (Step& step : Edits(L"idle" + std::to_wstring(i) + L".bmp", L"0.25"))
            steps.push_back(std::move(step));
    steps.push_back([](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); });

    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Visual Object Properties", std::move(steps));
    {
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
    }
    // No further frames are requested from here on, before the mesh is read without the lock.
    StopDrawing();
    EXPECT_TRUE(driver.Finished());
    for (const std::wstring& problem : driver.Problems())
        ADD_FAILURE() << platform::WideToUtf8(problem);
    EXPECT_EQ(L"wood.bmp", fileWhileBusy) << "nothing is written while the run is busy";
    // The last of the five idle rounds, i = 4, decides the name.
    EXPECT_EQ(L"idle4.bmp", std::wstring(block->TextureFile.Text()));
    EXPECT_EQ(0, block->WrapStyle);
    EXPECT_EQ(1, block->Textured);
    // The wrap number and the scale were both typed as 0.25 in the idle rounds; 0.5 would come
    // from a busy one.
    EXPECT_DOUBLE_EQ(0.25, block->GetYWrap().GetX());
    EXPECT_DOUBLE_EQ(0.25, block->GetTextureScale()->GetValue());
}

} // namespace
