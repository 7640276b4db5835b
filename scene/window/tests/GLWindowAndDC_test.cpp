// The GL window base: viewport set-up and reading, camera assignment,
// frames on screen and into images (one four-viewport picture against a
// reference image), and the GL names of off-screen frames.
#include "scene/GLWindowAndDC.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneTestWindow.h"
#include "testing/scene/SceneXml.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLDrawingRoutines.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using scene_test::TestGLWindow;
using GLWindowAndDCTest = scene_test::GlContextTest;

// The floor of the test scene: a checkerboard, a line grid and the axes.
class Floor : public GLBasicObject {
public:
    explicit Floor(GLScene* scene) : GLBasicObject(kFrame, scene, nullptr) {}
    bool Render(bool applyTransformation, int mode) override {
        if (!GLBasicObject::Render(applyTransformation, mode)) return false;
        if ((mode & 3) != 1 || (mode & 4)) return true;
        glDisable(GL_LIGHTING);
        DrawCheckerboard(1.0, -2.0, 2.0, 0, 0.0, GLColor(0.9, 0.9, 0.9), GLColor(0.3, 0.3, 0.3));
        glPushMatrix();
        glTranslated(0, 0, 90.01);
        DrawLineGrid(0.5, -3, 3, -3, 3, GLColor(0.2, 0.6, 0.2, 1));
        glPopMatrix();
        DrawAxesArrows(2.5, 2.0);
        const double lo[3] = {-0.5, -0.5, 0}, hi[3] = {0.5, 0.5, 1};
        DrawBoxOutline(lo, hi, GLColor(1, 1, 0), 2);
        glEnable(GL_LIGHTING);
        return true;
    }
};

void Camera(GLCamera* camera, double x, double y, double z) {
    camera->GetPosition().Set(x, y, z);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
}

}  // namespace

TEST(GLWindowAndDCWithoutDisplayTest, CameraAssignment) {
    GLScene scene;
    scene.Clear();
    GLCamera* cameras[4];
    for (GLCamera*& c : cameras)
        c = new GLCamera(&scene, nullptr);
    GLCamera* active = new GLCamera(&scene, nullptr);
    MyArray<GLCamera*> three, four;
    for (int i = 0; i < 3; ++i)
        three.Add(cameras[i]);
    for (GLCamera* c : cameras)
        four.Add(c);

    TestGLWindow one(nullptr, 400, 300);
    EXPECT_EQ(0, one.AssignCameras(nullptr, active));
    EXPECT_EQ(0, one.AddViewPort(MyRect(0, 0, 1, 1)));
    EXPECT_EQ(1, one.AssignCameras(&three, active));
    EXPECT_EQ(active, one.GetViewPorts()[0]->GetCamera());
    EXPECT_EQ(active, one.GetCameraOfOnlyViewPort(&scene, nullptr));

    TestGLWindow quad(nullptr, 400, 300);
    for (int i = 0; i < 4; ++i)
        quad.AddViewPort(MyRect(0, 0, 1, 1));
    quad.ApplySplitLayout();
    MyRect r;
    quad.GetViewPorts()[3]->GetRelativeRect(r);
    EXPECT_EQ(MyRect(0.5, 0.5, 1, 1), r);
    EXPECT_EQ(0, quad.AssignCameras(&three, active));  // more viewports than cameras
    EXPECT_EQ(nullptr, quad.GetViewPorts()[0]->GetCamera());
    EXPECT_EQ(1, quad.AssignCameras(&four, active));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cameras[i], quad.GetViewPorts()[i]->GetCamera());
    EXPECT_EQ(active, quad.GetViewPorts()[3]->GetCamera());
    EXPECT_EQ(0, quad.SetCameraOfOnlyViewPort(&scene, active, nullptr));

    // The viewport under a point: the bottom right one at (300, 200).
    EXPECT_EQ(quad.GetViewPorts()[3], quad.GetViewPortAt(MyPoint(300, 200), 1));
    quad.GetViewPorts()[1]->SetMaximized(1);
    EXPECT_EQ(quad.GetViewPorts()[1], quad.GetViewPortAt(MyPoint(300, 200), 1));

    // Next cameras: the only viewport, every viewport, none.
    TestGLWindow empty(nullptr, 400, 300);
    EXPECT_EQ(nullptr, empty.SelectNextCamera(&scene, nullptr));
    EXPECT_EQ(0, empty.IsRedrawPending());
    EXPECT_EQ(cameras[0], one.SelectNextCamera(&scene, nullptr));
    EXPECT_EQ(1, one.IsRedrawPending());
}

TEST(GLWindowAndDCWithoutDisplayTest, ReadingViewPorts) {
    GLScene scene;
    scene.Clear();
    auto* a = new GLCamera(&scene, nullptr);
    auto* b = new GLCamera(&scene, nullptr);
    a->SetName(MyString(L"A"));
    b->SetName(MyString(L"B"));
    TestGLWindow window(nullptr, 400, 300);
    for (int i = 0; i < 4; ++i)
        window.AddViewPort(MyRect(0, 0, 1, 1));
    scene_test::ParsedXml two(
        L"<Window><ViewPorts><ViewPort><CameraID>B</CameraID></ViewPort><ViewPort><CameraID>A</CameraID></ViewPort>"
        L"</ViewPorts></Window>");
    EXPECT_EQ(0, window.ReadViewPorts(nullptr, two.Root(), nullptr, 1));
    EXPECT_EQ(1, window.ReadViewPorts(nullptr, two.Root(), &scene, 1));
    ASSERT_EQ(2, window.GetViewPortCount());
    EXPECT_EQ(0, window.GetViewPorts()[0]->GetId());
    EXPECT_EQ(b, window.GetViewPorts()[0]->GetCamera());
    EXPECT_EQ(a, window.GetViewPorts()[1]->GetCamera());

    // Written and read back into a window with fewer viewports.
    MyString text(L"<Window>");
    int depth = 1;
    window.WriteViewPorts(text, depth);
    text.AppendWide(L"</Window>");
    scene_test::ParsedXml written(text.GetString());
    TestGLWindow other(nullptr, 400, 300);
    EXPECT_EQ(1, other.ReadViewPorts(nullptr, written.Root(), &scene, 0));
    ASSERT_EQ(2, other.GetViewPortCount());
    EXPECT_EQ(a, other.GetViewPorts()[1]->GetCamera());
    EXPECT_EQ(2, other.GetNextViewPortId());

    scene_test::ParsedXml none(L"<Window><Other/></Window>");
    EXPECT_EQ(1, window.ReadViewPorts(nullptr, none.Root(), &scene, 1));
    EXPECT_EQ(0, window.GetViewPortCount());
}

TEST(GLWindowAndDCWithoutDisplayTest, ManagerListAndForgottenCameras) {
    GLManager manager;
    GLScene scene(&manager);
    scene.Clear();
    auto* window = new TestGLWindow(&manager, 400, 300);
    EXPECT_EQ(window, manager.GetFirstWindow());
    window->AddViewPort(MyRect(0, 0, 1, 1));
    auto* a = new GLCamera(&scene, nullptr);
    auto* b = new GLCamera(&scene, nullptr);
    window->GetViewPorts()[0]->SetCamera(a);
    delete a;  // the manager's windows forget it
    EXPECT_EQ(b, window->GetViewPorts()[0]->GetCamera());
    // Without a context nothing can be drawn or set up.
    EXPECT_EQ(0, window->Render(nullptr, nullptr));
    EXPECT_EQ(0, window->SetupViewPorts());
    EXPECT_EQ(0, window->Initialize());
    window->Destroy();
    EXPECT_EQ(nullptr, manager.GetFirstWindow());
}

TEST_F(GLWindowAndDCTest, SetUpAndFramesThatDrawNothing) {
    GLScene scene;
    scene.Clear();
    new GLCamera(&scene, nullptr);
    TestGLWindow window(nullptr, 120, 90, true);
    ASSERT_EQ(1, window.Initialize());
    ASSERT_EQ(1, window.GetViewPortCount());
    EXPECT_EQ(0, window.GetViewPorts()[0]->GetId());
    EXPECT_EQ(1, window.GetNextViewPortId());
    EXPECT_EQ(0, window.GetFirstViewPortId());

    // Invisible: nothing drawn, the pending redraw stays.
    window.SelectNextCamera(&scene, nullptr);
    ASSERT_EQ(1, window.IsRedrawPending());
    window.SetVisible(0);
    const int made = window.madeCurrent;
    EXPECT_EQ(1, window.Render(nullptr, nullptr));
    EXPECT_EQ(made, window.madeCurrent);
    EXPECT_EQ(1, window.IsRedrawPending());
    window.SetVisible(1);
    // A scene no viewport shows: nothing drawn, the redraw is done.
    GLScene other;
    EXPECT_EQ(1, window.Render(&other, nullptr));
    EXPECT_EQ(made, window.madeCurrent);
    EXPECT_EQ(0, window.IsRedrawPending());
    // On screen the frame is swapped.
    EXPECT_EQ(1, window.Render(&scene, nullptr));
    EXPECT_EQ(1, window.swaps);
}

// A test window that can drop its kept off-screen frame.
class KeptFrameWindow : public TestGLWindow {
public:
    using TestGLWindow::TestGLWindow;
    using GLWindowAndDC::ReleaseOffscreenFrame;
};

TEST_F(GLWindowAndDCTest, FourViewportsIntoAnImage) {
    GLScene scene;
    scene.Clear();
    scene.SetBackgroundColor(0.85, 0.9, 1.0, 1.0);
    scene.SetShowGrid(0);  // the test floor stands in for the grid plane
    new Floor(&scene);
    auto* light = new GLLight(&scene, nullptr);
    light->SetLightType(4);
    GLCamera* cameras[4];
    for (GLCamera*& c : cameras)
        c = new GLCamera(&scene, nullptr);
    Camera(cameras[0], 6, -6, 5);
    Camera(cameras[1], 0.01, -8, 0.5);
    Camera(cameras[2], 8, 0.01, 0.5);
    Camera(cameras[3], -5, -7, 8);
    KeptFrameWindow window(nullptr, 400, 300, true);
    for (int i = 0; i < 4; ++i)
        window.AddViewPort(MyRect(0, 0, 1, 1));
    window.ApplySplitLayout();
    ASSERT_EQ(1, window.AssignCameras(&scene.GetCameras(), nullptr));
    ASSERT_EQ(1, window.Initialize());
    // The marker: a drag line near the top left corner.
    window.StartDragLine(MyPoint(4, 4));
    window.SetDragLineEnd(MyPoint(150, 4));

    platform::Image image;  // width 0: made at the window's size
    ASSERT_EQ(1, window.Render(nullptr, &image));
    ASSERT_EQ(400, image.Width());
    ASSERT_EQ(300, image.Height());
    EXPECT_EQ(0, window.swaps);
    // Upright: the marker is in the top rows, not the bottom ones.
    auto reddish = [&](int y) {
        int count = 0;
        for (int x = 0; x < 150; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            count += GetRValue(c) > 100 && GetGValue(c) < 40 && GetBValue(c) < 40;
        }
        return count;
    };
    EXPECT_GT(reddish(4) + reddish(3) + reddish(5), 20);
    EXPECT_EQ(0, reddish(295) + reddish(296) + reddish(294));
    CBitmap bitmap;
    ASSERT_TRUE(image.ToBitmap(&bitmap));
    EXPECT_TRUE(image_compare::MatchesReference(bitmap, testing_support::TestDataFile(__FILE__, "four_viewports.png"),
                                                60));

    // Frames of one size share one kept off-screen frame: one texture, one
    // frame buffer and one depth buffer, however many frames; released, it
    // leaves no GL names behind.
    for (int i = 0; i < 100; ++i) {
        platform::Image frame;
        frame.Create(64, 48);
        ASSERT_EQ(1, window.Render(&scene, &frame));
    }
    auto live = [&](GLboolean (*is)(GLuint)) {
        GLuint after = 0;
        glGenTextures(1, &after);
        glDeleteTextures(1, &after);
        int count = 0;
        for (GLuint name = 1; name <= after + 4; ++name) count += is(name) ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(window.MakeCurrent());
    EXPECT_EQ(1, live([](GLuint n) { return glIsTexture(n); }));
    EXPECT_EQ(1, live([](GLuint n) { return glIsFramebufferEXT(n); }));
    EXPECT_EQ(1, live([](GLuint n) { return glIsRenderbufferEXT(n); }));
    window.ReleaseOffscreenFrame();
    EXPECT_EQ(0, live([](GLuint n) { return glIsTexture(n); }));
    EXPECT_EQ(0, live([](GLuint n) { return glIsFramebufferEXT(n); }));
    EXPECT_EQ(0, live([](GLuint n) { return glIsRenderbufferEXT(n); }));
}
