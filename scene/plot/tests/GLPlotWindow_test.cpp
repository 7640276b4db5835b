// The GL plot on a host window: the default scenery of a scene without
// cameras, pictures rendered and ray traced into images, cameras, the 3D
// mouse, the drag keys, and the window going again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/XMLFunctions.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneXml.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "plot/PlotManager.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLMesh.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLWindowAndDC.h"

namespace {

class GLPlotWindowTest : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        host = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 96, 64, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_TRUE(host);
        plot = new GLPlot(&plots);
        plot->SetWindowHandle(host);
        plot->SetRectCoordinates(0, 0, 96, 64, 0);
        ASSERT_GE(plot->GetWindowIndex(), 0);
    }
    void TearDown() override {
        delete plot;
        if (host) DestroyWindow(host);
    }
    GLWindowAndDC* Window() { return plot->GetGLManager()->GetWindow(plot->GetWindowIndex()); }
    GLCamera* Shown() { return plot->GetGLManager()->GetActiveCameraOfWindow(plot->GetWindowIndex(), 0); }

    PlotManager plots;
    GLPlot* plot = nullptr;
    HWND host = nullptr;
};

TEST_F(GLPlotWindowTest, ASceneWithoutCamerasGetsTheDefaultSceneryWithItsWindow) {
    GLSceneWithPlotManager* scene = plot->GetScene();
    ASSERT_EQ(4, scene->GetCameras().GetCount());
    EXPECT_EQ(4, scene->GetLights().GetCount());
    EXPECT_EQ(scene->GetCameras()[0], Shown());
    EXPECT_NE(nullptr, plot->GetWindowHandle());
    EXPECT_EQ(host, plot->Plot::GetWindowHandle());

    // Next camera; while the scene holds an error the camera stays.
    EXPECT_EQ(1, plot->NextCamera());
    EXPECT_EQ(scene->GetCameras()[1], Shown());
    plot->SetSceneError(3, L"broken");
    MyString text;
    EXPECT_EQ(3, plot->GetSceneError(&text));
    EXPECT_STREQ(L"broken", text.GetString());
    EXPECT_EQ(1, plot->NextCamera());
    EXPECT_EQ(scene->GetCameras()[1], Shown());
    plot->SetSceneError(0, L"");
    plot->SetActiveCamera(scene->GetCameras()[3]);
    EXPECT_EQ(scene->GetCameras()[3], Shown());

    // The window goes: the plot has none.
    plot->SetWindowHandle(nullptr);
    EXPECT_EQ(-1, plot->GetWindowIndex());
    EXPECT_EQ(0, plot->GetGLManager()->GetWindowCount());
    EXPECT_EQ(nullptr, plot->GetWindowHandle());
    EXPECT_TRUE(plot->IsForcedRedraw());
    platform::Image image;
    EXPECT_EQ(0, plot->RenderToImage(image));
}

TEST_F(GLPlotWindowTest, ThePictureIsRenderedIntoAnImageOfTheWindowsSize) {
    platform::Image image;
    ASSERT_EQ(1, plot->RenderToImage(image));
    EXPECT_EQ(96, image.Width());
    EXPECT_EQ(64, image.Height());
}

// The ray tracer's rows run on the OpenMP run time's threads.
using GLPlotRayTraceTest = GLPlotWindowTest;

TEST_F(GLPlotRayTraceTest, TheWindowIsRayTracedIntoAnImage) {
    platform::Image traced;
    ASSERT_TRUE(traced.Create(48, 32));
    ASSERT_EQ(1, plot->RayTraceToImage(0, 2, traced, 48, 32));
    EXPECT_EQ(48, traced.Width());
    EXPECT_EQ(32, traced.Height());
    // The traced picture is not left black: the grid floor and the sky.
    int lit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            if (traced.GetPixel(x, y) != RGB(0, 0, 0)) ++lit;
    EXPECT_GT(lit, 48 * 32 / 2);
}

TEST_F(GLPlotWindowTest, AMoveAfterAMissedReleaseReleasesAtTheLastPointFirst) {
    plot->OnMouseMove3D(10, 12, 0, 0);
    MyPoint last;
    plot->GetLastMousePoint(last);
    EXPECT_EQ(10, last.x);
    EXPECT_EQ(12, last.y);
    plot->OnLeftDown3D(20, 20, 0);
    EXPECT_EQ(1, Window()->IsMouseDown());
    // The release never came: the move sends it.
    plot->OnMouseMove3D(30, 30, 0, 0);
    EXPECT_EQ(0, Window()->IsMouseDown());
    // A drag's first command presses without selecting.
    EXPECT_EQ(1, plot->OnSceneCommand3D(40, 40, 0, 0, 0));
    EXPECT_EQ(1, Window()->IsMouseDown());
    EXPECT_EQ(1, plot->GetScene()->GetSelectionEnabled());
    EXPECT_EQ(0, plot->OnSceneCommand3D(45, 42, 0, 0, 0));
    plot->OnLeftUp3D(45, 42, 0);
    EXPECT_EQ(0, Window()->IsMouseDown());
    // With an error nothing reaches the window.
    plot->SetSceneError(1, L"e");
    EXPECT_EQ(1, plot->OnSceneCommand3D(50, 50, 0, 0, 0));
    EXPECT_EQ(0, Window()->IsMouseDown());
}

TEST_F(GLPlotWindowTest, AStoredSceneIsReadWhileTheWindowShowsTheOldOne) {
    platform::Image before;
    ASSERT_EQ(1, plot->RenderToImage(before));
    PlotManager& manager = plots;
    double source = 0.25;
    manager.RegisterVariable(L"x", &source, 1.0)->StartNewRun();
    scene_test::ParsedXml xml(
        L"<Plot><MainFrame><Frame><Childs><Frame><Name>Bound</Name><Position>"
        L"<X><VariableName>x</VariableName><Value>2</Value></X></Position></Frame>"
        L"<Camera><Name>Mine</Name></Camera></Childs></Frame></MainFrame></Plot>");
    ASSERT_TRUE(xml.Loaded());
    ASSERT_EQ(1, plot->ReadXML(xml.Root(), kPlotXmlVersion));
    GLSceneWithPlotManager* scene = plot->GetScene();
    ASSERT_EQ(1, scene->GetCameras().GetCount());
    ASSERT_EQ(1, scene->GetBoundValues().GetCount());
    // No sample yet: the stored number is shown.
    EXPECT_EQ(2.0, scene->GetBoundValues()[0]->GetValue());
    // The window looks through the camera read, not through none.
    EXPECT_EQ(scene->GetCameras()[0], Shown());
    plot->GetGLManager()->AssignSceneCamerasToWindow(plot->GetSceneIndex(), plot->GetWindowIndex());
    EXPECT_EQ(scene->GetCameras()[0], Shown());
    platform::Image after;
    EXPECT_EQ(1, plot->RenderToImage(after));
}

// The pixels of the window's picture.
std::vector<COLORREF> Pixels(const platform::Image& image) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) pixels.push_back(image.GetPixel(x, y));
    return pixels;
}

// A lit white box in the default scenery, stored and read back while the
// window shows it: the stored plot read into the plot, and the scenery file
// written of the root (as the plot dialog saves one) loaded in place of the
// root's objects (as an embedding program loads one). Either way the window
// shows the picture it showed before.
TEST_F(GLPlotWindowTest, AStoredSceneReadBackShowsThePictureItWasStoredFrom) {
    struct Case {
        const char* what;
        bool plotForm;
    } cases[] = {{"the stored plot", true}, {"the scenery file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLSceneWithPlotManager* scene = plot->GetScene();
        plot->SetActiveCamera(scene->GetCameras()[0]);
        GLBasicObject* box = scene->GetRootFrame()->CreateChildByOldKindName(L"Cube");
        ASSERT_NE(nullptr, box);
        box->AsMesh()->GetColorValue().SetValues(1, 1, 1, 1);
        platform::Image before;
        ASSERT_EQ(1, plot->RenderToImage(before));
        const std::vector<COLORREF> saved = Pixels(before);
        // The box is lit: its middle is a light grey, the same on every
        // channel.
        const COLORREF middle = before.GetPixel(48, 32);
        ASSERT_EQ(GetRValue(middle), GetBValue(middle));
        ASSERT_GT(GetRValue(middle), 100);

        if (c.plotForm) {
            // The scene's part of the stored plot, naming the camera shown.
            MyString text;
            int depth = 0;
            scene->SetActiveCamera(Shown());
            ASSERT_EQ(1, scene->WriteXML(text, depth));
            scene_test::ParsedXml stored(std::wstring(L"<Plot>") + text.GetString() + L"</Plot>");
            ASSERT_TRUE(stored.Loaded());
            ASSERT_EQ(1, plot->ReadXML(stored.Root(), kPlotXmlVersion));
        } else {
            MyString objects;
            int depth = 1;
            ASSERT_EQ(1, scene->GetRootFrame()->WriteOldXMLElement(objects, depth));
            MyString text;
            GetXmlHeader(text);
            depth = 0;
            AppendXmlStartTag(text, L"Scenery3D", depth);
            text.Append(objects);
            AppendXmlEndTag(text, L"Scenery3D", depth);
            testing_support::TempDir folder;
            const std::wstring file =
                platform::Utf8ToWide(folder.write("lit box.scn", platform::WideToUtf8(text.GetString())));
            plot->ClearGLPlotBindings();
            GLBasicObject* root = scene->GetRootFrame();
            ASSERT_NE(nullptr, root->LoadScenery(file.c_str(), 0));
            root->SetShowReferenceFrame(1, false);
            plot->RebindVariables();
            plot->SetActiveCamera(scene->GetActiveCamera());
        }
        platform::Image after;
        ASSERT_EQ(1, plot->RenderToImage(after));
        EXPECT_EQ(saved, Pixels(after));
    }
}

TEST(GLPlotDragKeys, TheKeyboardChoosesTheDragAxisAndMode) {
    struct Case {
        std::vector<int> keys;
        bool flag;
        int noShift, axis, control, fine;
    };
    const Case cases[] = {
        {{}, false, 1, -1, 0, 0},
        {{VK_SHIFT}, false, 0, -1, 0, 0},
        {{'Z'}, false, 1, 2, 0, 0},
        {{'Z', 'C'}, false, 1, 1, 0, 0},
        {{'Y', 'X'}, false, 1, 0, 0, 0},
        {{VK_CONTROL, 'V'}, false, 1, -1, 1, 1},
        {{}, true, 1, -1, 0, 1},
    };
    for (const Case& c : cases) {
        for (int key : c.keys) platform::SetKeyDown(key, true);
        GLMouseEvent event;
        GLPlot::FillDragKeys(event, c.flag);
        EXPECT_EQ(1, event.dragModeA);
        EXPECT_EQ(1, event.dragModeB);
        EXPECT_EQ(c.noShift, event.noShift);
        EXPECT_EQ(c.axis, event.axis);
        EXPECT_EQ(c.control, event.control);
        EXPECT_EQ(c.fine, event.forceNavigation);
        for (int key : c.keys) platform::SetKeyDown(key, false);
    }
}

}  // namespace
