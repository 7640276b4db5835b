// Viewports without a display: aspect ratios, camera cycling and forgetting,
// the plane under the mouse and the camera binding in XML.
#include "scene/GLViewPort.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestWindow.h"
#include "SceneXml.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

TEST(GLViewPortTest, AspectRatiosAndPixelRectangles) {
    scene_test::TestGLWindow window(nullptr, 400, 300);
    struct Case {
        MyRect relative;
        double aspect;
        MyRect pixels;
    } cases[] = {
        {MyRect(0, 0, 1, 1), 4.0 / 3.0, MyRect(0, 0, 400, 300)},
        {MyRect(0, 0, 0.5, 1), 2.0 / 3.0, MyRect(0, 0, 200, 300)},
        {MyRect(0.5, 0.5, 1, 1), 4.0 / 3.0, MyRect(200, 150, 400, 300)},
        {MyRect(0, 0.5, 1, 0.5), 10000, MyRect(0, 150, 400, 150)},
    };
    for (const Case& c : cases) {
        GLViewPort viewport(&window, 0);
        viewport.SetRelativeRect(c.relative);
        EXPECT_DOUBLE_EQ(c.aspect, viewport.GetAspectRatio());
        MyRect p;
        ASSERT_TRUE(viewport.GetPixelRect(p));
        EXPECT_EQ(c.pixels, p);
    }
    // An empty viewport does not draw (and touches no GL).
    GLViewPort empty(&window, 1);
    empty.SetRelativeRect(MyRect(0, 0.5, 1, 0.5));
    EXPECT_EQ(0, empty.BeginDraw(1, 1));
    empty.SetRelativeRect(MyRect(0, 0, 1, 1));
    empty.SetEnabled(0);
    EXPECT_EQ(0, empty.BeginDraw(1, 1));
    GLViewPort windowless(nullptr, 2);
    MyRect p;
    EXPECT_FALSE(windowless.GetPixelRect(p));
}

TEST(GLViewPortTest, CamerasComeAndGo) {
    GLScene scene;
    scene.Clear();
    scene_test::TestGLWindow window(nullptr, 400, 300);
    GLViewPort viewport(&window, 0);
    EXPECT_EQ(nullptr, viewport.SelectCamera(nullptr));
    EXPECT_EQ(nullptr, viewport.SelectCamera(&scene));  // no camera yet
    auto* a = new GLCamera(&scene, nullptr);
    EXPECT_EQ(a, viewport.SelectCamera(&scene));
    EXPECT_EQ(a, viewport.SelectCamera(&scene));  // the only one stays
    auto* b = new GLCamera(&scene, nullptr);
    auto* c = new GLCamera(&scene, nullptr);
    EXPECT_EQ(b, viewport.SelectCamera(&scene));
    EXPECT_EQ(c, viewport.SelectCamera(&scene));
    EXPECT_EQ(a, viewport.SelectCamera(&scene));
    viewport.ForgetCamera(b);  // not its camera
    EXPECT_EQ(a, viewport.GetCamera());
    viewport.ForgetCamera(a);
    EXPECT_EQ(b, viewport.GetCamera());
    delete c;
    delete a;
    viewport.ForgetCamera(b);  // the only camera left
    EXPECT_EQ(nullptr, viewport.GetCamera());
}

TEST(GLViewPortTest, MouseRaysMeetPlanes) {
    GLScene scene;
    scene.Clear();
    scene.SetGridSize(1e-6, 0);  // snapping to 1e-7
    scene_test::TestGLWindow window(nullptr, 400, 300);
    GLViewPort viewport(&window, 0);
    auto* camera = new GLCamera(&scene, nullptr);
    viewport.SetCamera(camera);
    camera->GetPosition().Set(0, 0, 0);
    camera->GetOrientation().SetOrientationType(4);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    camera->GetOrientation().SetMatrix(identity);
    camera->Front = 0.5;
    camera->Back = 100;
    const double h = std::tan(22.5 * M_PI / 180) * 0.5, a = 4.0 / 3.0 * h;
    // The corners: rays through (a, h, Front) and (-a, -h, Front).
    struct Case {
        MyPoint mouse;
        double sx, sy;
    } cases[] = {{MyPoint(0, 0), 1, 1}, {MyPoint(400, 300), -1, -1}, {MyPoint(200, 150), 0, 0}};
    for (const Case& c : cases) {
        GLVECTOR out{};
        ASSERT_EQ(1, viewport.ProjectMouseToPlane(nullptr, nullptr, c.mouse, &out, 2, 10.0));
        EXPECT_NEAR(c.sx * a / 0.5 * 10, out.x, 1e-6);
        EXPECT_NEAR(c.sy * h / 0.5 * 10, out.y, 1e-6);
        EXPECT_NEAR(10, out.z, 1e-6);
    }
    GLVECTOR out{};
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 2, 1000.0));  // past Back
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 2, -10.0));   // behind
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 5, 1.0));
    // An orthographic camera along Z always meets the z plane.
    camera->Perspective = 0;
    camera->CameraType = 1;
    ASSERT_EQ(1, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 0, 7.0));
    EXPECT_NEAR(7, out.z, 1e-6);
    EXPECT_NEAR(10, out.x, 1e-6);
    EXPECT_NEAR(7.5, out.y, 1e-6);
    viewport.SetEnabled(0);
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 2, 7.0));
}

TEST(GLViewPortTest, CameraBindingInXml) {
    GLScene scene;
    scene.Clear();
    auto* a = new GLCamera(&scene, nullptr);
    auto* b = new GLCamera(&scene, nullptr);
    a->SetName(MyString(L"Front"));
    b->SetName(MyString(L"Side"));
    GLViewPort viewport(nullptr, 0);
    viewport.SetCamera(b);
    MyString text(L"<ViewPort>");
    int depth = 1;
    viewport.WriteXML(text, depth);
    text.AppendWide(L"</ViewPort>");
    scene_test::ParsedXml xml(text.GetString());
    ASSERT_TRUE(xml.Loaded());
    GLViewPort copy(nullptr, 1);
    EXPECT_EQ(1, copy.ReadXML(xml.Root(), &scene, 0));
    EXPECT_EQ(b, copy.GetCamera());
    scene_test::ParsedXml other(L"<ViewPort><CameraID>Front</CameraID></ViewPort>");
    copy.ReadXML(other.Root(), &scene, 0);  // keeps its camera
    EXPECT_EQ(b, copy.GetCamera());
    copy.ReadXML(other.Root(), &scene, 1);
    EXPECT_EQ(a, copy.GetCamera());
    scene_test::ParsedXml unknown(L"<ViewPort><CameraID>Top</CameraID></ViewPort>");
    copy.ReadXML(unknown.Root(), &scene, 1);
    EXPECT_EQ(nullptr, copy.GetCamera());
    GLViewPort none(nullptr, 2);
    MyString empty;
    none.WriteXML(empty, depth);
    EXPECT_EQ(0, empty.GetLength());
}
