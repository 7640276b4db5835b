// The mouse of a GL window with four viewports (400 x 300 pixels, split at
// the centre) over two boxes on the X axis, A at +2 and B at -2: tables of
// mouse sequences and the selection lists, split point and camera they leave;
// maximising and restoring viewports.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "testing/scene/ScenePickBox.h"
#include "testing/scene/SceneTestWindow.h"
#include "scene/GLCamera.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "testing/GlDisplayTest.h"

namespace {

using scene_test::PickBox;
using scene_test::TestGLWindow;
using GLWindowAndDCMouseTest = testing_support::GlDisplayTest;

// Viewport i looks from kEyes[i] at the origin: 0 (top left) sees A in
// front of B, 3 (bottom right) B in front of A.
constexpr double kEyes[4][3] = {{10, 0, 0}, {0, 10, 0.5}, {0, -10, 0.5}, {-10, 0, 0}};

void Aim(GLCamera* camera, const double eye[3]) {
    camera->GetPosition().Set(eye[0], eye[1], eye[2]);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
}

struct MouseScene {
    MouseScene() {
        scene.Clear();
        for (int i = 0; i < 4; ++i) {
            cameras[i] = new GLCamera(&scene, nullptr);
            Aim(cameras[i], kEyes[i]);
        }
        b = new PickBox(&scene, -2, 0, 0);
        a = new PickBox(&scene, 2, 0, 0);
        window = std::make_unique<TestGLWindow>(nullptr, 400, 300, true);
        for (int i = 0; i < 4; ++i)
            window->AddViewPort(MyRect(0, 0, 1, 1));
        window->ApplySplitLayout();
        window->AssignCameras(&scene.GetCameras(), nullptr);
    }
    // The names of a list's objects.
    std::string Names(int list) const {
        std::string text;
        for (int i = 0; i < scene.GetSelection(list).GetCount(); ++i)
            text += scene.GetSelection(list)[i] == a ? "A" : scene.GetSelection(list)[i] == b ? "B" : "?";
        return text;
    }
    GLScene scene;
    GLCamera* cameras[4];
    GLBasicObject* a;
    GLBasicObject* b;
    std::unique_ptr<TestGLWindow> window;
};

// One mouse message: press (with a modifier), move (with forced navigation
// and its displacement), release or double click.
struct Step {
    char kind;  // 'd' down, 'm' move, 'u' up, '2' double click
    double x, y;
    int modifier = 0;
    int force = 0;
    MyPoint displacement{};
    int result = 0;  // what a move answers
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    const char* list0;
    const char* list1;
    const char* list2;
    MyPoint split;
    // The navigation viewport 0's camera went through, as (dx, dy) steps.
    std::vector<MyPoint> navigation;
};

}  // namespace

TEST_F(GLWindowAndDCMouseTest, SequencesOfMouseMessages) {
    const MyPoint centre{0.5, 0.5};
    const Sequence sequences[] = {
        {"a click selects the nearest box; the one behind goes to list 1", {{'d', 100, 75}}, "A", "B", "", centre, {}},
        {"the other side sees B first", {{'d', 300, 225}}, "B", "A", "", centre, {}},
        {"a modifier adds", {{'d', 300, 225}, {'u', 0, 0}, {'d', 100, 75, 1}}, "BA", "AB", "", centre, {}},
        {"a click on nothing empties lists 0 and 1", {{'d', 100, 75}, {'u', 0, 0}, {'d', 20, 20}}, "", "", "", centre,
         {}},
        {"hovering highlights the box under the mouse",
         {{'m', 20, 20, 0, 0, {}, 0}, {'m', 100, 75, 0, 0, {}, 0}},
         "",
         "",
         "A",
         centre,
         {}},
        {"hovering off every box clears the highlight",
         {{'m', 100, 75, 0, 0, {}, 0}, {'m', 20, 20, 0, 0, {}, 0}},
         "",
         "",
         "",
         centre,
         {}},
        {"a press 3 pixels left of the divider selects nothing",
         {{'d', 100, 75}, {'u', 0, 0}, {'d', 197, 75}},
         "A",
         "B",
         "",
         centre,
         {}},
        {"a divider drag moves the split", {{'d', 197, 75}, {'m', 250, 75, 0, 0, {}, 1}}, "", "", "", {0.625, 0.5}, {}},
        {"near the crossing both dividers move",
         {{'d', 203, 148}, {'m', 100, 60, 0, 0, {}, 1}},
         "",
         "",
         "",
         {0.25, 0.2},
         {}},
        {"beyond the window's edge the split stays at 0 and 1",
         {{'d', 200, 153}, {'m', -50, 400, 0, 0, {}, 1}},
         "",
         "",
         "",
         {0.0, 1.0},
         {}},
        {"6 pixels away is no divider: the drag navigates",
         {{'d', 194, 20}, {'m', 190, 20, 0, 0, {}, 1}},
         "",
         "",
         "",
         centre,
         {{-4, 0}}},
        {"a camera drag navigates by the pointer's movement",
         {{'d', 20, 20}, {'m', 30, 25, 0, 0, {}, 1}, {'m', 30, 15, 0, 0, {}, 1}},
         "",
         "",
         "",
         centre,
         {{10, 5}, {0, -10}}},
        {"forced navigation uses the event's displacement",
         {{'d', 20, 20}, {'m', 50, 20, 0, 1, {0, 4}, 1}},
         "",
         "",
         "",
         centre,
         {{0, 4}}},
        {"forced navigation moves the camera without a press",
         {{'m', 20, 20, 0, 0, {}, 0}, {'m', 25, 20, 0, 1, {0, 0}, 1}},
         "",
         "",
         "",
         centre,
         {{5, 0}}},
        {"a drag into another viewport stops navigating",
         {{'d', 190, 20}, {'m', 210, 20, 0, 0, {}, 1}},
         "",
         "",
         "",
         centre,
         {}},
        {"after a release a move only hovers",
         {{'d', 20, 20}, {'u', 0, 0}, {'m', 100, 75, 0, 0, {}, 0}},
         "",
         "",
         "A",
         centre,
         {}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        MouseScene m;
        ASSERT_EQ(1, m.window->Initialize());
        // The reference camera takes the same navigation directly.
        GLScene referenceScene;
        GLCamera* reference = new GLCamera(&referenceScene, nullptr);
        Aim(reference, kEyes[0]);
        ASSERT_TRUE(m.window->MakeCurrent());
        reference->SetupModelView(m.window->GetViewPorts()[0]);
        for (const Step& step : s.steps) {
            const MyPoint point(step.x, step.y);
            switch (step.kind) {
                case 'd':
                    m.window->MouseDown(point, step.modifier, 0);
                    break;
                case 'u':
                    m.window->MouseUp(0, 0, 0);
                    break;
                default: {
                    GLMouseEvent event;
                    event.point = point;
                    event.forceNavigation = step.force;
                    event.displacement = step.displacement;
                    EXPECT_EQ(step.result, m.window->MouseMove(&event, point, 0, 0, nullptr, nullptr));
                }
            }
        }
        EXPECT_EQ(s.list0, m.Names(0));
        EXPECT_EQ(s.list1, m.Names(1));
        EXPECT_EQ(s.list2, m.Names(2));
        EXPECT_EQ(s.split.x, m.window->GetSplit().x);
        EXPECT_EQ(s.split.y, m.window->GetSplit().y);
        MyRect first;
        m.window->GetViewPorts()[0]->GetRelativeRect(first);
        EXPECT_EQ(s.split.x, first.right);
        EXPECT_EQ(s.split.y, first.bottom);
        for (const MyPoint& d : s.navigation)
            reference->HandleMouse(nullptr, nullptr, MyPoint(), d.x, d.y, 0, 0);
        GLCamera* camera = m.cameras[0];
        EXPECT_NEAR(reference->GetPosition().GetX(), camera->GetPosition().GetX(), 1e-12);
        EXPECT_NEAR(reference->GetPosition().GetY(), camera->GetPosition().GetY(), 1e-12);
        EXPECT_NEAR(reference->GetPosition().GetZ(), camera->GetPosition().GetZ(), 1e-12);
        const double moved = std::fabs(camera->GetPosition().GetX() - kEyes[0][0]) +
                             std::fabs(camera->GetPosition().GetY() - kEyes[0][1]) +
                             std::fabs(camera->GetPosition().GetZ() - kEyes[0][2]);
        EXPECT_EQ(!s.navigation.empty(), moved > 1e-6);
        EXPECT_EQ(s.navigation.empty() ? 0 : 1, m.window->HasCameraMoved());
    }
}

TEST_F(GLWindowAndDCMouseTest, GestureFlags) {
    MouseScene m;
    ASSERT_EQ(1, m.window->Initialize());
    TestGLWindow& w = *m.window;
    w.MouseDown(MyPoint(203, 148), 0, 0);
    EXPECT_EQ(1, w.IsMouseDown());
    EXPECT_EQ(1, w.IsDraggingVerticalDivider());
    EXPECT_EQ(1, w.IsDraggingHorizontalDivider());
    EXPECT_EQ(1, w.MouseMove(nullptr, MyPoint(210, 150), 0, 0, nullptr, nullptr));
    EXPECT_EQ(1, w.HasDividerMoved());
    // A move of no displacement in a camera drag calls no navigation but
    // still counts as a move and asks for a redraw.
    w.MouseUp(0, 0, 0);
    EXPECT_EQ(0, w.IsMouseDown());
    EXPECT_EQ(0, w.HasDividerMoved());
    w.BeginDrag(MyPoint(20, 20));
    EXPECT_EQ(1, w.IsMouseDown());
    const double x = m.cameras[0]->GetPosition().GetX();
    w.MouseMove(nullptr, MyPoint(20, 20), 0, 0, nullptr, nullptr);
    EXPECT_EQ(x, m.cameras[0]->GetPosition().GetX());
    EXPECT_EQ(1, w.HasMouseMoved());
    EXPECT_EQ(1, w.HasCameraMoved());
    EXPECT_EQ(1, w.IsRedrawPending());
    // Outside every viewport nothing happens.
    EXPECT_EQ(0, w.MouseMove(nullptr, MyPoint(500, 20), 0, 0, nullptr, nullptr));
    // A press starts a new gesture: the flags of the last one are cleared.
    w.MouseDown(MyPoint(20, 20), 0, 0);
    EXPECT_EQ(0, w.HasCameraMoved());
    // A drag line follows the mouse, and moves over it only hover.
    w.StartDragLine(MyPoint(10, 10));
    EXPECT_EQ(0, w.MouseMove(nullptr, MyPoint(100, 75), 0, 0, nullptr, nullptr));
    EXPECT_EQ("A", m.Names(2));
    MyPoint start;
    EXPECT_EQ(1, w.GetDragLineStart(start));
}

TEST_F(GLWindowAndDCMouseTest, MaximisingAndRestoringViewports) {
    MouseScene m;
    ASSERT_EQ(1, m.window->Initialize());
    TestGLWindow& w = *m.window;
    const auto& ports = w.GetViewPorts();
    // A double click on a box answers it and changes nothing else.
    EXPECT_EQ(m.a, w.DoubleClick(MyPoint(100, 75)));
    EXPECT_EQ(m.b, w.PickObject(MyPoint(300, 225), 0));
    EXPECT_EQ(0, ports[0]->IsMaximized());
    // Elsewhere it maximises the viewport, which then fills the window.
    EXPECT_EQ(nullptr, w.DoubleClick(MyPoint(20, 20)));
    EXPECT_EQ(1, ports[0]->IsMaximized());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 0 ? 1 : 0, ports[i]->IsEnabled()) << i;
    MyRect pixels;
    ports[0]->GetPixelRect(pixels);
    EXPECT_EQ(400, pixels.Width());
    EXPECT_EQ(300, pixels.Height());
    EXPECT_EQ(ports[0], w.GetViewPortAt(MyPoint(390, 290), 1));
    // Box A now shows in the middle of the window; no divider there.
    EXPECT_EQ(m.a, w.PickObject(MyPoint(200, 150), 0));
    w.MouseDown(MyPoint(200, 150), 0, 0);
    EXPECT_EQ(0, w.IsDraggingVerticalDivider());
    EXPECT_EQ("A", m.Names(0));
    // Double-clicking its empty area shows all four again.
    EXPECT_EQ(nullptr, w.DoubleClick(MyPoint(20, 20)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(1, ports[i]->IsEnabled()) << i;
        EXPECT_EQ(0, ports[i]->IsMaximized()) << i;
    }

    // By camera type: the first viewport whose camera has it.
    m.cameras[2]->SetPerspective(0);
    const int type = m.cameras[2]->GetCameraType();
    ASSERT_NE(0, type);
    w.MaximizeViewPortOfCameraType(type);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i == 2 ? 1 : 0, ports[i]->IsMaximized()) << i;
        EXPECT_EQ(i == 2 ? 1 : 0, ports[i]->IsEnabled()) << i;
    }
    w.MaximizeViewPortOfCameraType(0);
    EXPECT_EQ(1, ports[0]->IsMaximized());
    EXPECT_EQ(0, ports[2]->IsMaximized());
    // A type no camera has shows every viewport, none maximised.
    w.MaximizeViewPortOfCameraType(type == 4 ? 1 : 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(1, ports[i]->IsEnabled()) << i;
        EXPECT_EQ(0, ports[i]->IsMaximized()) << i;
    }
    EXPECT_EQ(1, w.IsRedrawPending());
}
