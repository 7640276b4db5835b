// Scenes the manager makes: a 3D scene or a drawing, appended to its list;
// a drawing's default contents drawn by a window's render thread, compared
// with a reference picture.
#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/Drawing.h"
#include "scene/Figure.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"
#include "testing/scene/SceneGlContext.h"

namespace {

// CreateScene returns the new scene's position in the manager's list, so the results 0 and 1 can
// go straight back into GetScene. The test deletes neither scene, because the manager owns them
// and deletes them in its destructor.
TEST(GLManagerScenes, TheFlagChoosesASceneOrADrawing) {
    GLManager manager;
    const int first = manager.CreateScene(1);
    const int second = manager.CreateScene(0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_EQ(manager.GetSceneCount(), 2);
    EXPECT_EQ(manager.GetScene(first)->Is3D(), 1);
    // Is3D only reports a flag; the casts here and below prove which class was really built.
    EXPECT_EQ(dynamic_cast<Drawing*>(manager.GetScene(first)), nullptr);
    auto* drawing = dynamic_cast<Drawing*>(manager.GetScene(second));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Is3D(), 0);
    EXPECT_EQ(drawing->GetManager(), &manager);
    // A new drawing has no root frame until CreateDefaultContents is called, so code that walks
    // the tree must expect null.
    EXPECT_EQ(drawing->GetRootFrame(), nullptr);
    MyString name;
    drawing->GetClassName(name);
    EXPECT_EQ(name.Text(), std::wstring(L"Drawing"));
}

// The drawing stands alone here, without a manager or window, so the contents are built without
// any render thread.
TEST(DrawingContents, ThreeFiguresUnderTheRoot) {
    Drawing drawing;
    drawing.CreateDefaultContents();
    GLBasicObject* root = drawing.GetRootFrame();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 3);
    // Rows follow the child order under the root, since row i is compared with GetChildObject(i).
    const struct {
        const wchar_t* name;
        MyRect rect;
        GLColor fill;
    } expected[] = {
        {L"RectangleFigure", MyRect(150, 150, 300, 250), GLColor(1, 1, 1, 1)},
        {L"RectangleFigure", MyRect(100, 100, 200, 200), GLColor(1, 0, 0, 1)},
        {L"EllipseFigure", MyRect(30, 30, 250, 150), GLColor(1, 1, 0, 0.75)},
    };
    for (int i = 0; i < 3; ++i) {
        auto* figure = dynamic_cast<Figure*>(root->GetChildObject(i));
        ASSERT_NE(figure, nullptr) << i;
        MyString name;
        figure->GetClassName(name);
        EXPECT_EQ(name.Text(), std::wstring(expected[i].name));
        MyRect rect;
        figure->GetRect(rect);
        EXPECT_EQ(rect.right, expected[i].rect.right) << i;
        EXPECT_EQ(rect.bottom, expected[i].rect.bottom) << i;
        GLColor fill;
        figure->GetFillColor(fill);
        // Exact comparison works because 0, 0.75 and 1 have exact binary forms. Blue (1, 0, 0)
        // sets the first figure apart and alpha (1, 1, 0.75) the last.
        EXPECT_EQ(fill.red, expected[i].fill.red) << i;
        EXPECT_EQ(fill.blue, expected[i].fill.blue) << i;
        EXPECT_EQ(fill.alpha, expected[i].fill.alpha) << i;
        EXPECT_EQ(figure->GetHandleCount(), 4);
        EXPECT_EQ(figure->GetDrawing(), &drawing);
    }
    // Child 2 is the ellipse, the figure whose turn about Z is checked.
    GLOrientation& turned = root->GetChildObject(2)->GetOrientation();
    EXPECT_EQ(turned.GetOrientationType(), 1);
    EXPECT_EQ(turned.GetAngles().GetZ(), 1.0);
}

using DrawingWindow = scene_test::GlContextTest;

// The drawing shown in a window of the manager, drawn on its render thread.
TEST_F(DrawingWindow, DefaultContentsMatchTheReference) {
    const int width = 320, height = 260;
    // A popup without border or caption has a client area of the full 320 by 260, so the picture's
    // size does not depend on the desktop theme.
    HWND host = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(host);
    {
        // The inner scope destroys the manager, and with it the GL window, while the host handle
        // still exists; DestroyWindow must come after it.
        GLManager manager;
        // The constructor enters the window in the manager's list, as the lookup below shows, and
        // the manager deletes it.
        auto* window = new GLWindowAndDCWindows(&manager, host);
        const int windowIndex = manager.FindWindow(window);
        ASSERT_EQ(windowIndex, 0);
        MyRect r(0, 0, width, height);
        manager.SetWindowRect(windowIndex, &r);
        ASSERT_EQ(manager.InitializeWindow(windowIndex), 1);
        const int sceneIndex = manager.CreateScene(0);
        auto* drawing = dynamic_cast<Drawing*>(manager.GetScene(sceneIndex));
        ASSERT_NE(drawing, nullptr);
        // The locks keep a frame from being drawn while figures and camera are half built. The
        // result is kept because only locks that were taken may be released.
        const int locked = drawing->LockRenderThreads();
        drawing->CreateDefaultContents();
        // The viewport finds the drawing through a camera of it.
        auto* camera = new GLCamera(drawing, nullptr);
        camera->SetDrawHidden(1, false);
        window->GetViewPorts()[0]->SetCamera(camera);
        if (locked) drawing->UnlockRenderThreads();
        // The call hands back the lambda's result, so the frame is finished before the host window
        // is captured below.
        EXPECT_EQ(1, window->RunOnRenderThread([&] { return int64_t{window->Render(drawing, nullptr)}; }, 0));
        CBitmap picture;
        ASSERT_TRUE(platform::RenderWindow(host, &picture));
        EXPECT_TRUE(image_compare::MatchesReference(
            picture, testing_support::TestDataFile(__FILE__, "drawing_default.png"), 60));
    }
    DestroyWindow(host);
}

}  // namespace
