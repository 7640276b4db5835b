// The GL plot as a model's plot manager makes it and a run drives it, through
// the host stand-in and the plot manager's exports: the damped oscillator
// logs its position, GL plots made by type code 2, the plot's window on a
// host window, a stored scene whose sphere is bound to the position and the
// time, the sphere following the logged samples during the run, interpolated
// replay positions after it, and the host window's picture.
//
// The plots live in the simulator library; the test reaches them through the
// exports and the plot's virtual operations only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/HostSimulator.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLManager.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLVariable.h"
#include "testing/scene/SceneXml.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using GLPlotHostTest = testing_support::GlDisplayTest;

// x' = v; v' = -(k x + c v), x(0) = 1, v(0) = 0, declared through the model
// (the builder keeps the numbers the instructions use).
double* DeclareOscillator(host::ModelBuilder& build) {
    double* x = build.DeclareState(L"mass\\x");
    build.DeclareState(L"mass\\v");
    build.DeclareRate(L"mass\\dx");
    build.DeclareRate(L"mass\\dv");
    double* k = build.DeclareParameter(L"spring\\k", 4.0);
    double* c = build.DeclareParameter(L"damper\\c", 0.4);
    double* kx = build.Temporary();
    double* cv = build.Temporary();
    double* sum = build.Temporary();
    build.Dynamic(L"mov", build.Rate(0), build.State(1));
    build.Dynamic(L"mul", kx, k, build.State(0));
    build.Dynamic(L"mul", cv, c, build.State(1));
    build.Dynamic(L"add", sum, kx, cv);
    build.Dynamic(L"inv", build.Rate(1), sum);
    build.SetInitial(0, 1.0);
    build.SetInitial(1, 0.0);
    return x;
}

double ExactPosition(double t) {
    const double k = 4.0, c = 0.4, wd = std::sqrt(k - c * c / 4.0);
    return std::exp(-c * t / 2.0) * (std::cos(wd * t) + c / 2.0 / wd * std::sin(wd * t));
}

// The stored plot: a sphere whose x follows the position and whose y follows
// the time, in the plot form of a scene.
const wchar_t* const kStoredPlot =
    L"<Plot><ShowGrid>true</ShowGrid><MainFrame><Frame><Name>Reference Frame</Name><Childs>"
    L"<Sphere><Name>Mass</Name><Position>"
    L"<X><VariableName>mass\\x</VariableName><Value>0</Value></X>"
    L"<Y><VariableName>time</VariableName><Value>0</Value></Y>"
    L"</Position></Sphere></Childs></Frame></MainFrame></Plot>";

// The sphere's (x, y) as the render thread shows them, read while no frame is
// drawn: the position and the time of one sample.
struct Shown {
    double x;
    double t;
};
Shown ShownValues(GLPlot& plot) {
    GLManager* manager = plot.GetGLManager();
    const int locked = manager->LockAllRenderThreads();
    const GLValueList& bound = plot.GetScene()->GetBoundValues();
    Shown shown{0, 0};
    for (int i = 0; i < bound.GetCount(); ++i) {
        const wchar_t* name = bound[i]->GetVariableNameText();
        if (name && std::wstring(name) == L"mass\\x") shown.x = bound[i]->GetValue();
        if (name && std::wstring(name) == L"time") shown.t = bound[i]->GetValue();
    }
    if (locked) manager->UnlockAllRenderThreads();
    return shown;
}

TEST_F(GLPlotHostTest, ASphereFollowsTheLoggedOscillatorDuringAndAfterTheRun) {
    host::HostModel host(L"oscillator");
    ASSERT_TRUE(host.Valid());
    ASSERT_GE(host.Simulator().UseMethod("RungeKutta4", 0.01), 0);
    ASSERT_TRUE(host.Allocate(2));
    host::ModelBuilder build(host);
    double* x = DeclareOscillator(build);
    ASSERT_NE(nullptr, x);
    ASSERT_TRUE(host.Simulator().Initialize(0.0, 4.0));

    ModelHolder model = GetModelFromIndex(host.Index());
    const int handle = model->GetPlotManagerIndex();
    // The host logs the position ("time" is logged by the model).
    ASSERT_NE(nullptr, PlotManagerRegisterVariable(handle, L"mass\\x", x, 1));

    // GL plots by type code 2, alone and in a panel of their own.
    const int panel = PlotManagerCreatePlotPanelWithPlot(handle, kGLPlotType);
    ASSERT_GE(panel, 0);
    const int id = PlotManagerCreateGLPlot(handle);
    ASSERT_GE(id, 0);
    EXPECT_EQ(1, PlotManagerIsGLPlot(handle, id));
    EXPECT_EQ(kGLPlotType, PlotManagerGetPlotTypeCode(handle, PlotManagerGetNthGLPlotId(handle, 0)));
    EXPECT_EQ(1, PlotManagerClearPlotPanel(handle, panel));
    Plot* created = PlotManagerGetGLPlot(handle, id);
    ASSERT_NE(nullptr, created);
    ASSERT_EQ(kGLPlotType, created->GetTypeCode());
    auto* plot = static_cast<GLPlot*>(created);

    // The stored scene binds the sphere's values to the logged variables.
    scene_test::ParsedXml stored(kStoredPlot);
    ASSERT_TRUE(stored.Loaded());
    ASSERT_EQ(1, plot->ReadXML(stored.Root(), 4.6));
    ASSERT_EQ(2, plot->GetScene()->GetBoundValues().GetCount());

    // Its window on a host window, as the host registers it: the scene gets
    // its default scenery and cameras.
    HWND hostWindow = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr,
                                      nullptr, nullptr);
    ASSERT_TRUE(hostWindow);
    PlotRegisterGLWindowHandle(handle, id, hostWindow);
    PlotGLPlotSetBounds(handle, id, 0, 0, 160, 120);
    ASSERT_GE(plot->GetWindowIndex(), 0);
    EXPECT_NE(nullptr, plot->GetWindowHandle());
    EXPECT_EQ(4, plot->GetScene()->GetCameras().GetCount());

    // During the run every drawing pass writes the newest sample into the
    // values' ring: the slots written hold the oscillator's position at the
    // time beside it, later slots later times. A frame shown meanwhile shows one
    // of those samples.
    SetUpdateAfterNPoints(host.Index(), 10);
    GLSceneWithPlotManager* scene = plot->GetScene();
    const int firstSlot = scene->GetWriteSlot();
    host.Start();
    std::vector<Shown> during;
    while (host.RunState() != 3 && during.size() < 10000) {
        during.push_back(ShownValues(*plot));
        host.Notify().Pump();
    }
    ASSERT_EQ(0, host.WaitForRunEnd(60000));
    for (const Shown& s : during) {
        if (s.x == 0.0 && s.t == 0.0) continue;  // the stored numbers, before the first frame
        ASSERT_NEAR(ExactPosition(s.t), s.x, 1e-6) << "shown at t = " << s.t;
    }
    const GLVariable* position = nullptr;
    const GLVariable* time = nullptr;
    for (int i = 0; i < scene->GetBoundValues().GetCount(); ++i) {
        GLValue* value = scene->GetBoundValues()[i];
        ASSERT_EQ(1, value->GetValueKind());
        (std::wstring(value->GetVariableNameText()) == L"time" ? time : position) = static_cast<GLVariable*>(value);
    }
    ASSERT_TRUE(position && time);
    double lastTime = -1.0;
    int passes = 0;
    for (int slot = firstSlot; slot != scene->GetWriteSlot(); slot = (slot + 1) % GLVariable::kSlots) {
        const double x = position->GetSlot(slot), t = time->GetSlot(slot);
        if (x == 0.0 && t == 0.0) continue;  // the pass of the new run, before its first sample
        EXPECT_NEAR(ExactPosition(t), x, 1e-6) << "slot " << slot << " at t = " << t;
        EXPECT_GE(t, lastTime) << "slot " << slot;
        if (t > lastTime) ++passes;
        lastTime = t;
    }
    EXPECT_GE(passes, 30) << "a pass every 10 of the 401 output points, each with a new sample";
    EXPECT_NEAR(4.0, lastTime, 1e-9) << "the last pass shows the end of the run";
    EXPECT_EQ(1, PlotManagerGetVariableDataRunCount(handle, L"mass\\x"));
    // The last frame of the run shows the last sample.
    plot->UpdateSceneValues(1);
    const Shown last = ShownValues(*plot);
    EXPECT_NEAR(4.0, last.t, 1e-9);
    EXPECT_NEAR(ExactPosition(4.0), last.x, 1e-6);

    // Replay positions: a sample, and fractions between two samples.
    struct Position {
        int index;
        double fraction;
    };
    for (const Position p : {Position{0, 0.0}, Position{10, 0.5}, Position{123, 0.25}, Position{200, 0.9}}) {
        SCOPED_TRACE(testing::Message() << p.index << " + " << p.fraction);
        ASSERT_EQ(1, plot->SetSample(0, p.index));
        plot->UpdateSceneValues(1);
        const Shown at = ShownValues(*plot);
        ASSERT_EQ(1, plot->SetSample(0, p.index + 1));
        plot->UpdateSceneValues(1);
        const Shown next = ShownValues(*plot);
        EXPECT_NEAR(ExactPosition(at.t), at.x, 1e-6);
        ASSERT_EQ(1, plot->SetSampleAndTime(0, p.index, p.fraction));
        plot->UpdateSceneValues(1);
        const Shown between = ShownValues(*plot);
        EXPECT_NEAR(at.x + (next.x - at.x) * p.fraction, between.x, 1e-12);
        EXPECT_NEAR(at.t + (next.t - at.t) * p.fraction, between.t, 1e-12);
    }

    // The host window's picture at the first sample (the sphere at (1, 0, 0)).
    // A replay frame is posted; rendering into an image waits until it is
    // drawn.
    ASSERT_EQ(1, plot->SetPlaybackPosition(0, 0));
    platform::Image image;
    ASSERT_TRUE(image.Create(160, 120));
    ASSERT_EQ(1, plot->RenderToImage(image));
    const Shown first = ShownValues(*plot);
    EXPECT_EQ(1.0, first.x);
    EXPECT_EQ(0.0, first.t);
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(hostWindow, &picture));
    EXPECT_TRUE(image_compare::MatchesReference(
        picture, testing_support::TestDataFile(__FILE__, "oscillator_sphere.png"), 40));

    // The plot goes with its window before the host window.
    PlotManagerClearGLPlot(handle, id);
    DestroyWindow(hostWindow);
}

}  // namespace
