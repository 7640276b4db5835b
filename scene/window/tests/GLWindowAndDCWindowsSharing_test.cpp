// Two GL windows of one manager share their contexts' names: a textured
// sphere and overlay text drawn in both give the same picture, the one kept
// beside the test. A window whose context shares nothing gets a texture name
// and fonts of its own and shows the same picture.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>

#include "testing/scene/SceneHostWindow.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/text.h"
#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDCWindows.h"
#include "scene/TextureData.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using GLWindowAndDCWindowsSharingTest = testing_support::GlDisplayTest;

constexpr int kWidth = 160, kHeight = 120;

MyString TextureFixture() {
    // The textures of the file readers' tests.
    std::string path = testing_support::TestDataFile(__FILE__, "");
    path = path.substr(0, path.rfind("/window/")) + "/files/tests/data/tex_rgb.png";
    return MyString(platform::Utf8ToWide(path).c_str());
}

bool ToBitmap(const platform::Image& image, CBitmap* bitmap) { return image.ToBitmap(bitmap); }

}  // namespace

TEST_F(GLWindowAndDCWindowsSharingTest, TwoWindowsShowOneTexturedMeshAndTheOverlayText) {
    scene_test::HostWindow hostA(kWidth, kHeight), hostB(kWidth, kHeight), hostC(kWidth, kHeight);
    GLManager manager;
    auto* scene = new GLScene(&manager);
    ASSERT_EQ(0, manager.AddScene(scene));
    scene->Clear();
    scene->SetShowGrid(0);
    scene->SetBackgroundColor(0.2, 0.3, 0.4, 1.0);
    auto* camera = new GLCamera(scene, nullptr);
    camera->GetPosition().Set(2.2, 0, 0);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    auto* light = new GLLight(scene, nullptr);
    light->GetDiffuseColor().SetValues(1, 1, 1, 1);
    light->GetPosition().Set(5, 2, 3);
    auto* sphere = new GLSphere(scene, nullptr);
    sphere->Textured = 1;
    sphere->TextureFile.AssignWide(TextureFixture().GetString());

    auto* a = new GLWindowAndDCWindows(&manager, hostA.handle);
    auto* b = new GLWindowAndDCWindows(&manager, hostB.handle);
    const MyRect area(0, 0, kWidth, kHeight);
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(1, manager.InitializeWindow(w));
        manager.SetWindowRect(w, &area);
        ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, w));
    }
    ASSERT_NE(0u, a->GetShareGroup());
    EXPECT_EQ(a->GetShareGroup(), b->GetShareGroup());

    // The second window draws first: the texture's name and the fonts' lists
    // are made by its context and serve the first.
    platform::Image pictures[2];
    for (int w : {1, 0}) {
        scene->ShowMessage(MyString(L"Shared names"));
        ASSERT_EQ(1, manager.RenderWindow(w, 0, &pictures[w]));
    }
    ASSERT_GE(sphere->TextureIndex, 0);
    const TextureData* record = scene->GetTexture(sphere->TextureIndex);
    ASSERT_NE(nullptr, record);
    const unsigned name = record->GetGLName();
    ASSERT_NE(TextureData::kNoGLName, name);
    for (GLWindowAndDCWindows* window : {a, b})
        EXPECT_EQ(1, window->RunOnRenderThread([record, name] { return int64_t{record->GetGLNameHere() == name}; },
                                               -1));
    const std::string reference = testing_support::TestDataFile(__FILE__, "shared_windows.png");
    for (int w : {0, 1}) {
        SCOPED_TRACE(w);
        CBitmap bitmap;
        ASSERT_TRUE(ToBitmap(pictures[w], &bitmap));
        EXPECT_TRUE(image_compare::MatchesReference(bitmap, reference, 40));
    }
    // Both pictures show text (white on black outlines) at the bottom left,
    // where the background alone would be.
    int lightPixels = 0;
    for (int y = kHeight - 20; y < kHeight; ++y)
        for (int x = 0; x < 60; ++x)
            if (GetRValue(pictures[1].GetPixel(x, y)) > 200) ++lightPixels;
    EXPECT_GT(lightPixels, 10);

    // A window whose context shares nothing (as where the display refuses)
    // makes a texture name and fonts of its own, and shows the same picture.
    GLWindowAndDCWindows::SetContextSharing(false);
    auto* alone = new GLWindowAndDCWindows(&manager, hostC.handle);
    ASSERT_EQ(2, manager.FindWindow(alone));
    const int initialized = manager.InitializeWindow(2);  // the context is made here
    GLWindowAndDCWindows::SetContextSharing(true);
    ASSERT_EQ(1, initialized);
    manager.SetWindowRect(2, &area);
    ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, 2));
    EXPECT_NE(0u, alone->GetShareGroup());
    EXPECT_NE(a->GetShareGroup(), alone->GetShareGroup());
    platform::Image own;
    scene->ShowMessage(MyString(L"Shared names"));
    ASSERT_EQ(1, manager.RenderWindow(2, 0, &own));
    const unsigned ownName =
        static_cast<unsigned>(alone->RunOnRenderThread([record] { return int64_t{record->GetGLNameHere()}; }, -1));
    EXPECT_NE(TextureData::kNoGLName, ownName);
    EXPECT_EQ(1, alone->RunOnRenderThread([ownName] { return int64_t{glIsTexture(ownName) == GL_TRUE}; }, -1));
    {
        CBitmap bitmap;
        ASSERT_TRUE(ToBitmap(own, &bitmap));
        EXPECT_TRUE(image_compare::MatchesReference(bitmap, reference, 40));
    }
    // The first window still draws with its own names after the other's
    // fonts were made.
    scene->ShowMessage(MyString(L"Shared names"));
    platform::Image again;
    ASSERT_EQ(1, manager.RenderWindow(0, 0, &again));
    {
        CBitmap bitmap;
        ASSERT_TRUE(ToBitmap(again, &bitmap));
        EXPECT_TRUE(image_compare::MatchesReference(bitmap, reference, 40));
    }
    // Its release deletes both names, each in its own context.
    ASSERT_EQ(1, manager.LockAllRenderThreads());
    scene->ReleaseTextureObjects();
    manager.UnlockAllRenderThreads();
    EXPECT_EQ(0, alone->RunOnRenderThread([ownName] { return int64_t{glIsTexture(ownName) == GL_TRUE}; }, -1));
    // The shared name goes on the thread that made it, and so from both.
    for (GLWindowAndDCWindows* window : {b, a})
        EXPECT_EQ(0, window->RunOnRenderThread([name] { return int64_t{glIsTexture(name) == GL_TRUE}; }, -1));
    // Fonts made again (a window's start does this): each window's are made
    // anew where it draws, and the window that shares nothing can go first.
    scene->RecreateFonts();
    manager.DeleteWindow(2);
    scene->ShowMessage(MyString(L"Shared names"));
    ASSERT_EQ(1, manager.RenderWindow(1, 0, &again));
    CBitmap bitmap;
    ASSERT_TRUE(ToBitmap(again, &bitmap));
    EXPECT_TRUE(image_compare::MatchesReference(bitmap, reference, 40));
}
