// A model's GL plots through the host's exports with a real GL window: ray
// traces saved at the chosen size and format and opened through the UI
// driver (a cancelled one saves nothing), a picture of the plot at the
// asked size, new scenery loaded into the plots
// (a plot made, with its panel shown, when there is none), 3D mouse
// requests and picks from another thread reaching the model's dialogs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/ProgressCancelDialog.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/MultipleRunExports.h"
#include "host/PlotWindowExports.h"
#include "host/ScriptedHostCallback.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/PlotWindowList.h"
#include "legacy_animation/ProgressDialogs.h"
#include "model/SimulationLock.h"
#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene_dialogs/GLPlotDialog.h"
#include "testing/GlDisplayTest.h"
#include "testing/MessagePump.h"
#include "testing/ModelGLPlot.h"
#include "testing/RunPython.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

using testing_support::PumpMessages;
using testing_support::WaitFor;

// A host model with one GL plot on a window of the host.
class ModelAnimationPlots : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        ASSERT_TRUE(shownPlot.Create(host.Index()));
        handle = shownPlot.handle;
        plotId = shownPlot.plotId;
        plot = shownPlot.plot;
        window = shownPlot.window;
        ASSERT_NE(nullptr, plot->GetWindowHandle());
    }
    void TearDown() override {
    }

    // The model thread has handled everything posted before this.
    void WaitForModelThread() {
        std::atomic<bool> reached{false};
        std::thread([&] {
            model->Animations().RedrawGLPlots(-1);
            reached = true;
        }).join();
        ASSERT_TRUE(reached);
    }

    host::HostModel host{L"animation"};
    testing_support::ModelGLPlot shownPlot;  // the plot and its window
    Model* model = nullptr;
    int handle = -1;
    int plotId = -1;
    Plot* plot = nullptr;
    HWND window = nullptr;
    testing_support::TempDir folder;
};

TEST_F(ModelAnimationPlots, ARayTraceIsSavedAtTheChosenSizeInTheChosenFormatAndOpened) {
    struct Case {
        const char* name;
        int filterIndex;
        const char* format;  // as Python's PIL names it
    } cases[] = {{"picture.png", 1, "PNG"}, {"picture.bmp", 2, "BMP"}, {"gif-named.png", 4, "GIF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        platform::ScriptedUiDriver driver;
        driver
            .Dialog(L"Raytracing",
                    {[](HWND d) {
                         // The plot window's size is offered first.
                         wchar_t width[16] = {}, height[16] = {};
                         ::GetDlgItemTextW(d, 1355, width, 16);
                         ::GetDlgItemTextW(d, 1360, height, 16);
                         EXPECT_STREQ(L"160", width);
                         EXPECT_STREQ(L"120", height);
                         EXPECT_TRUE(user::Click(d, 3075));
                     },
                     [](HWND d) {
                         EXPECT_TRUE(user::SetText(d, 1355, L"64"));
                         EXPECT_TRUE(user::SetText(d, 1360, L"48"));
                         EXPECT_TRUE(user::SetText(d, 1362, L"2"));
                         EXPECT_TRUE(user::Click(d, IDOK));
                     }})
            .File(Wide(path), c.filterIndex);
        platform::UiDriverScope scope(&driver);
        RaytracePlot(host.Index(), plotId);
        ASSERT_TRUE(WaitFor([&] { return model->Animations().GetLastRayTracePicture().GetString() == Wide(path); }));
        EXPECT_EQ(RunPython("import sys\nfrom PIL import Image\nm=Image.open(sys.argv[1])\nprint(m.format,m.size[0],m.size[1])",
                            path),
                  std::string(c.format) + " 64 48\n");
        bool opened = false;
        for (const platform::UiEvent& event : driver.Events())
            opened |= event.kind == platform::UiEvent::Kind::ShellOpen && event.caption == L"open" &&
                      event.text == Wide(path);
        EXPECT_TRUE(opened) << "the saved picture's open request reaches the driver";
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        // The trace reported to progress dialog 0, which is hidden again.
        ASSERT_NE(nullptr, GetProgressDialog(0));
        EXPECT_FALSE(::IsWindowVisible(GetProgressDialog(0)->GetSafeHwnd()));
    }
}

// A picture larger than an image holds (the dialog takes sizes up to ten
// million) is not traced, and one that cannot be saved (its folder is
// missing) is not kept: both are reported as the trace's error, and nothing
// is opened.
TEST_F(ModelAnimationPlots, APictureThatCannotBeMadeOrSavedIsReported) {
    struct Case {
        const char* name;
        const wchar_t* width;
        const wchar_t* height;
        bool saved;  // the save dialog is shown
    } cases[] = {{"a picture too large", L"100000", L"100000", false},
                 {"a folder that is missing", L"64", L"48", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("missing folder/picture.png");
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Raytracing", {[](HWND d) { EXPECT_TRUE(user::Click(d, 3075)); },
                                      [&](HWND d) {
                                          EXPECT_TRUE(user::SetText(d, 1355, c.width));
                                          EXPECT_TRUE(user::SetText(d, 1360, c.height));
                                          EXPECT_TRUE(user::Click(d, IDOK));
                                      }});
        if (c.saved) driver.File(Wide(path), 1);
        driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        RaytracePlot(host.Index(), plotId);
        ASSERT_TRUE(WaitFor([&] { return driver.Finished(); }));
        WaitForModelThread();
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(model->Animations().GetLastRayTracePicture().IsEmpty());
        bool reported = false;
        for (const platform::UiEvent& event : driver.Events()) {
            EXPECT_NE(event.kind, platform::UiEvent::Kind::ShellOpen);
            reported |= event.kind == platform::UiEvent::Kind::MessageBox && event.caption == L"Error" &&
                        event.text == L"Error during raytracing";
        }
        EXPECT_TRUE(reported);
    }
}

TEST_F(ModelAnimationPlots, ATraceCancelledInItsSettingsLeavesNoFile) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Raytracing", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    platform::UiDriverScope scope(&driver);
    RaytracePlot(host.Index(), plotId);
    ASSERT_TRUE(WaitFor([&] { return driver.Finished(); }));
    WaitForModelThread();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_TRUE(model->Animations().GetLastRayTracePicture().IsEmpty());
    for (const platform::UiEvent& event : driver.Events())
        EXPECT_NE(event.kind, platform::UiEvent::Kind::ShellOpen);
    // A plot id that names no GL plot does nothing at all.
    RaytracePlot(host.Index(), plotId + 100);
    WaitForModelThread();
    EXPECT_EQ(1u, driver.Events().size());
}

TEST_F(ModelAnimationPlots, MovesAndPicksFromAnotherThreadReachTheDialogs) {
    // The open GL plot dialog, a window of this thread, shows the plot.
    CGLPlotDialog open(model);
    ASSERT_EQ(1, open.CreateHidden());
    open.SetPlot(plot, model);
    ViewsOf(*model)->SetGLPlotDialog(&open);
    std::thread([&] {
        D3DPlotPick(host.Index(), 0, 5, 6);
        D3DPlotMoveScene(host.Index(), plotId, 7, 8, 1, 0);
        D3DPlotMoveScene(host.Index(), plotId, 9, 10, 0, 1);
    }).join();
    PumpMessages();
    EXPECT_EQ(1, open.GetPickCount());
    EXPECT_EQ(2, open.GetSceneMoveCount());
    EXPECT_EQ(WPARAM(2), open.GetLastSceneMoveFlags());
    EXPECT_EQ(PackScenePoint(9, 10), open.GetLastSceneMove());
    ViewsOf(*model)->SetGLPlotDialog(nullptr);

    // Without an open dialog the model's scene-move handler takes the moves;
    // a mouse move reaches it on the model thread, bound to the plot. The
    // model thread makes the handler; on this thread it is only looked up.
    EXPECT_EQ(nullptr, model->Windows().MakeSceneMoveHandler());
    model->PostThreadMessage(ModelMessageId(ModelMessage::RegisterGLWindowHandle), static_cast<WPARAM>(plotId), 0);
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetSceneMoveHandler() != nullptr; }));
    CGLPlotDialog* handler = model->Windows().GetSceneMoveHandler();
    EXPECT_EQ(handler, model->Windows().MakeSceneMoveHandler()) << "one handler per model";
    std::thread([&] {
        D3DPlotMoveScene(host.Index(), plotId, 3, 4, 1, 1);
        D3DPlotLeftMouseMove(host.Index(), plotId, 2, 1);
    }).join();
    ASSERT_TRUE(WaitFor([&] { return handler->GetSceneMoveCount() == 1; }));
    EXPECT_EQ(WPARAM(3), handler->GetLastSceneMoveFlags());
    {
        // The handler's plot is set and read under the simulation lock.
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        EXPECT_EQ(plot, handler->GetPlot());
    }
    EXPECT_EQ(0, model->Replay().StepHandshake().load()) << "the poster's wait ended";
    // A pick without an open dialog goes nowhere.
    D3DPlotPick(host.Index(), 0, 1, 1);
    PumpMessages();
    EXPECT_EQ(0, handler->GetPickCount());
}

TEST_F(ModelAnimationPlots, NewSceneryGoesIntoTheGLPlotsOrAPlotMadeForIt) {
    const std::string scenery =
        folder.write("robot.scn", "<Scenery3D><Frame><Name>Base</Name></Frame><Camera><Name>Eye</Name></Camera></Scenery3D>");
    host::ScriptedHostCallback callback;
    // The GL plot there takes it; a file that does not load changes nothing.
    EXPECT_EQ(1, model->Animations().UpdateGLPlotFromNewScenery(MyString(Wide(scenery).c_str())));
    EXPECT_EQ(0, model->Animations().UpdateGLPlotFromNewScenery(MyString(Wide(folder.file("absent.scn")).c_str())));
    EXPECT_TRUE(callback.Requests().empty());

    // A pending scenery is loaded when the host registers a GL window, and
    // is then no longer pending; without one the handshake is still cleared.
    model->Animations().SetPendingScenery(MyString(Wide(scenery).c_str()));
    model->OnRegisterGLWindowHandle(static_cast<WPARAM>(plotId), 0);
    EXPECT_TRUE(model->Animations().GetPendingScenery().IsEmpty());
    model->Replay().StepHandshake().store(1);
    model->OnRegisterGLWindowHandle(static_cast<WPARAM>(plotId), 0);
    EXPECT_EQ(0, model->Replay().StepHandshake().load());

    // Without GL plots one is made, takes the file and its panel is shown.
    model->Animations().CloseGLPlot(plotId, 0);
    ASSERT_TRUE(WaitFor([&] { return PlotManagerGetNthGLPlotId(handle, 0) < 0; }));
    EXPECT_EQ(1, model->Animations().UpdateGLPlotFromNewScenery(MyString(Wide(scenery).c_str())));
    const int made = PlotManagerGetNthGLPlotId(handle, 0);
    ASSERT_GE(made, 0);
    Plot* madePlot = PlotManagerGetGLPlot(handle, made);
    ASSERT_NE(nullptr, madePlot);
    ASSERT_NE(nullptr, madePlot->GetPlotPanel());
    bool shown = false;
    for (const host::ScriptedHostCallback::Request& request : callback.Requests())
        shown |= request.methodName == L"qorm.ShowPlotPanel" && request.modelIndex == host.Index();
    EXPECT_TRUE(shown);

    // The host's request without GL plots: one is made and takes the
    // pending scenery.
    model->Animations().CloseGLPlot(made, 0);
    ASSERT_TRUE(WaitFor([&] { return PlotManagerGetNthGLPlotId(handle, 0) < 0; }));
    model->Animations().SetPendingScenery(MyString(Wide(scenery).c_str()));
    Update3DPlotWithXMLScenery(host.Index(), 0, 0);
    EXPECT_GE(PlotManagerGetNthGLPlotId(handle, 0), 0);
    EXPECT_TRUE(model->Animations().GetPendingScenery().IsEmpty());
}

TEST_F(ModelAnimationPlots, NewSceneryFromAHostThreadWhileTheModelThreadDestroysTheGLPlots) {
    // A host thread hands new scenery over and over while the model thread
    // destroys the GL plots it loads (each close is posted to the model
    // thread); a load made when none is left makes one. The plots are read,
    // loaded and made under the simulation lock, under which the model
    // thread destroys them, so every load finds whole plots.
    const MyString file(Wide(folder.write("robot.scn", "<Scenery3D><Frame><Name>Base</Name></Frame></Scenery3D>")).c_str());
    std::atomic<bool> stop{false};
    std::atomic<int> loads{0}, failures{0};
    std::thread loader([&] {
        while (!stop.load()) {
            if (model->Animations().UpdateGLPlotFromNewScenery(file) != 1) ++failures;
            ++loads;
        }
    });
    int closes = 0;
    bool turns = true;
    for (int round = 0; round < 40 && turns; ++round) {
        const int seen = loads.load();
        const int id = PlotManagerGetNthGLPlotId(handle, 0);
        if (id >= 0) {
            model->Animations().CloseGLPlot(id, 0);
            ++closes;
        }
        // The loader takes its turn between two closes.
        turns = WaitFor([&] { return loads.load() > seen + 1; });
    }
    stop = true;
    loader.join();
    EXPECT_TRUE(turns) << "the loader stopped taking its turns";
    EXPECT_GT(closes, 0);
    EXPECT_EQ(0, failures.load()) << "of " << loads.load() << " loads";
    EXPECT_EQ(1, model->Animations().UpdateGLPlotFromNewScenery(file));
}

TEST_F(ModelAnimationPlots, AGLPlotGoesOnlyOnceItsOpenDialogHasClosed) {
    // The model thread opens the dialog; closing the plot closes it first.
    ASSERT_EQ(1, model->Plots().PostGLPlotSpecsDialog(plot));
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetGLPlotDialogWindow() != nullptr; }));
    model->Animations().CloseGLPlot(plotId, 0);
    if (model->Windows().GetGLPlotDialog()) {
        EXPECT_NE(nullptr, PlotManagerGetGLPlot(handle, plotId)) << "gone while its dialog is open";
    }
    EXPECT_TRUE(WaitFor([&] { return model->Windows().GetGLPlotDialog() == nullptr; }));
    // The close waits for the dialog within bounds of its own (20 tries of
    // 10 ms, each relock 1 s) and leaves the plot when the model thread took
    // longer (a loaded machine); once the dialog has gone, a close takes it.
    EXPECT_TRUE(WaitFor([&] {
        if (PlotManagerGetGLPlot(handle, plotId) == nullptr) return true;
        if (!model->Windows().GetGLPlotDialog()) model->Animations().CloseGLPlot(plotId, 0);
        return false;
    }));
}

TEST_F(ModelAnimationPlots, APictureOfTheGLPlotHasTheAskedSize) {
    const std::string path = folder.file("gl.png");
    PendingImageRequest request;
    request.fileName = MyString(Wide(path).c_str());
    request.width = 96;
    request.height = 72;
    model->Animations().SetPendingImageRequest(request);
    model->OnCreatePNGFromGLPlot(static_cast<WPARAM>(plotId), 0);
    EXPECT_EQ(RunPython("import sys\nfrom PIL import Image\nm=Image.open(sys.argv[1])\nprint(m.format,m.size[0],m.size[1])",
                        path),
              "PNG 96 72\n");
}

}  // namespace
