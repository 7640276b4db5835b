// Viewports without a display: aspect ratios, camera cycling and forgetting
// and the camera binding in XML.
#include "scene/GLViewPort.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneTestWindow.h"
#include "testing/scene/SceneXml.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

// Drives viewports directly and checks what they report, with a 400 x 300 test window or none at
// all. Geometry is derived from a relative rectangle and the window's size. The camera tests build
// on state: each selection continues from the camera the viewport holds, so the order of the calls
// matters. Bindings pass through XML as camera names, looked up in the scene given to the reader.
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
        // The second case covers half the width: 200 / 300 gives 2/3. The last has top and bottom
        // both at 0.5, so its height is zero and the ratio is the fixed 10000 instead of a
        // quotient.
        EXPECT_DOUBLE_EQ(c.aspect, viewport.GetAspectRatio());
        MyRect p;
        ASSERT_TRUE(viewport.GetPixelRect(p));
        EXPECT_EQ(c.pixels, p);
    }
    // An empty viewport does not draw (and touches no GL).
    GLViewPort empty(&window, 1);
    empty.SetRelativeRect(MyRect(0, 0.5, 1, 0.5));
    EXPECT_EQ(0, empty.BeginDraw(1, 1));
    // A full rectangle again, so that only the disabled state can account for the next 0.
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
    // Selection goes on from the current camera a in order of creation: b, c, then round to a.
    EXPECT_EQ(b, viewport.SelectCamera(&scene));
    EXPECT_EQ(c, viewport.SelectCamera(&scene));
    EXPECT_EQ(a, viewport.SelectCamera(&scene));
    viewport.ForgetCamera(b);  // not its camera
    EXPECT_EQ(a, viewport.GetCamera());
    viewport.ForgetCamera(a);
    // Forgetting the bound camera moves on to the next one, although a is still in the scene.
    EXPECT_EQ(b, viewport.GetCamera());
    delete c;
    delete a;
    viewport.ForgetCamera(b);  // the only camera left
    EXPECT_EQ(nullptr, viewport.GetCamera());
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
    // With no camera bound yet, the name is taken even though the last argument is 0.
    EXPECT_EQ(1, copy.ReadXML(xml.Root(), &scene, 0));
    EXPECT_EQ(b, copy.GetCamera());
    scene_test::ParsedXml other(L"<ViewPort><CameraID>Front</CameraID></ViewPort>");
    copy.ReadXML(other.Root(), &scene, 0);  // keeps its camera
    EXPECT_EQ(b, copy.GetCamera());
    copy.ReadXML(other.Root(), &scene, 1);
    EXPECT_EQ(a, copy.GetCamera());
    scene_test::ParsedXml unknown(L"<ViewPort><CameraID>Top</CameraID></ViewPort>");
    // With 1 as the last argument, a name the scene lacks clears the binding rather than keeping
    // a.
    copy.ReadXML(unknown.Root(), &scene, 1);
    EXPECT_EQ(nullptr, copy.GetCamera());
    GLViewPort none(nullptr, 2);
    MyString empty;
    none.WriteXML(empty, depth);
    // Without a camera nothing is appended, not even an empty element.
    EXPECT_EQ(0, empty.GetLength());
}
