// The scene's textures reached through a GL window: loads run on the render
// thread and share records, releases from other threads have their GL names
// deleted on the render thread, and the background image holds one count of
// its texture; a texture remade by another window belongs to that window.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "testing/scene/SceneGlContext.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLSTLFile.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDCWindows.h"
#include "scene/TextureData.h"
#include "testing/TestData.h"

namespace {

constexpr int kRepeat = 10497;
constexpr int kClamp = 10496;

MyString Fixture(const char* name) {
    return MyString(platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, name)).c_str());
}

// A host window with a GL window showing the scene in its one viewport.
// The window leaves the manager (when it has one) before it goes.
struct ShownScene {
    ShownScene(GLScene* scene, GLManager* manager) {
        host = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                               nullptr);
        window = new GLWindowAndDCWindows(manager, host);
        MyRect r(0, 0, 64, 48);
        window->SetRect(&r);
        ok = window->Initialize() == 1;
        if (ok) window->GetViewPorts()[0]->SetCamera(new GLCamera(scene, nullptr));
    }
    ~ShownScene() {
        window->Destroy();
        DestroyWindow(host);
    }
    // Whether the GL name is a texture of the window's context, asked on the
    // render thread.
    bool IsTexture(unsigned name) {
        return window->RunOnRenderThread([name] { return int64_t{glIsTexture(name) == GL_TRUE ? 1 : 0}; }, -1) == 1;
    }
    HWND host = nullptr;
    GLWindowAndDCWindows* window = nullptr;
    bool ok = false;
};

using SceneTexturesTest = scene_test::GlContextTest;

}  // namespace

TEST_F(SceneTexturesTest, WindowLoadsThroughTheSceneAndSharesRecords) {
    GLScene scene;
    scene.Clear();
    ShownScene shown(&scene, nullptr);
    ASSERT_TRUE(shown.ok);
    GLWindowAndDCWindows* window = shown.window;
    const MyString file = Fixture("tex_rgb.png");

    EXPECT_EQ(-1, window->LoadTexture(MyString(L""), 0, 0, kRepeat, kRepeat));
    const int index = window->LoadTexture(file, 0, 0, kRepeat, kRepeat);
    ASSERT_GE(index, 0);
    TextureData* record = scene.GetTextureList().Get(index);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(1, record->IsLoaded());
    const unsigned name = record->GetGLName();
    ASSERT_NE(TextureData::kNoGLName, name);
    EXPECT_TRUE(shown.IsTexture(name));

    // Another wrap mode shares the record; a key colour makes its own. The
    // key word is 0x00BBGGRR.
    EXPECT_EQ(index, window->LoadTexture(file, 0, 0, kClamp, kClamp));
    EXPECT_EQ(2, scene.GetTextureList().GetRefCount(index));
    const int keyed = window->LoadTexture(file, 1, 0x0000FFu, kRepeat, kRepeat);
    ASSERT_GE(keyed, 0);
    EXPECT_NE(index, keyed);
    const GLColor& key = scene.GetTextureList().Get(keyed)->GetTransparentColour();
    EXPECT_EQ(1.0, key.red);
    EXPECT_EQ(0.0, key.green);
    EXPECT_EQ(0.0, key.blue);
    EXPECT_EQ(1, scene.GetTextureList().Get(keyed)->HasAlpha());

    // A name next to the scene file, in another letter case, is found there.
    scene.SetFilePath(Fixture("scene.xml"));
    const int relative = window->LoadTexture(MyString(L"TEX_RGB.PNG"), 0, 0, kRepeat, kRepeat);
    EXPECT_EQ(index, relative);
    EXPECT_EQ(3, scene.GetTextureList().GetRefCount(index));

    // Releases on the render thread delete the name with the last holder.
    for (int i = 0; i < 2; ++i)
        window->ReleaseTexture(index, 0);
    EXPECT_EQ(1, scene.GetTextureList().GetRefCount(index));
    EXPECT_TRUE(shown.IsTexture(name));
    window->ReleaseTexture(index, 0);
    EXPECT_EQ(nullptr, scene.GetTextureList().Get(index));
    EXPECT_FALSE(shown.IsTexture(name));
}

TEST_F(SceneTexturesTest, ReleasesFromAnotherThreadDeleteTheNameOnTheRenderThread) {
    GLScene scene;
    scene.Clear();
    ShownScene shown(&scene, nullptr);
    ASSERT_TRUE(shown.ok);
    GLWindowAndDCWindows* window = shown.window;
    const int kept = window->LoadTexture(Fixture("tex_rgb.png"), 0, 0, kRepeat, kRepeat);
    const int dropped = window->LoadTexture(Fixture("tex_rgba.png"), 0, 0, kRepeat, kRepeat);
    ASSERT_GE(kept, 0);
    ASSERT_GE(dropped, 0);
    TextureData* record = scene.GetTextureList().Get(kept);
    const unsigned keptName = record->GetGLName();
    const unsigned droppedName = scene.GetTextureList().Get(dropped)->GetGLName();
    ASSERT_TRUE(shown.IsTexture(keptName));
    ASSERT_TRUE(shown.IsTexture(droppedName));

    // Only the GL name of one; the other record with its last holder.
    std::thread other([&] {
        scene.ReleaseTexture(kept, true);
        scene.ReleaseTexture(dropped, false);
    });
    other.join();
    EXPECT_EQ(TextureData::kNoGLName, record->GetGLName());
    EXPECT_EQ(1, record->NeedsCreation());
    EXPECT_EQ(nullptr, scene.GetTextureList().Get(dropped));
    EXPECT_FALSE(shown.IsTexture(keptName));
    EXPECT_FALSE(shown.IsTexture(droppedName));

    // The kept record is made again from its pixels at its next use there.
    const int64_t again = window->RunOnRenderThread(
        [&] {
            TextureData* texture = scene.GetTexture(kept);
            return int64_t{texture && glIsTexture(texture->GetGLName()) == GL_TRUE ? 1 : 0};
        },
        -1);
    EXPECT_EQ(1, again);

    // The scene's own release of every name, from here.
    const unsigned remade = record->GetGLName();
    scene.ReleaseTextureObjects();
    EXPECT_FALSE(shown.IsTexture(remade));
    EXPECT_EQ(1, scene.GetTextureList().GetRefCount(kept));
}

// A texture made again by a second window drawing the scene belongs to that
// window: its later release deletes the name on that window's render thread,
// in the context that holds it.
TEST_F(SceneTexturesTest, ATextureRemadeByAnotherWindowIsDeletedThere) {
    GLScene scene;
    scene.Clear();
    auto* object = new GLSTLFile(&scene, nullptr);
    object->SetFileName(Fixture("stl_text.stl"));
    object->Textured = 1;
    object->TextureFile = Fixture("tex_rgb.png");
    ShownScene a(&scene, nullptr), b(&scene, nullptr);
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);

    platform::Image image;
    ASSERT_EQ(1, a.window->Render(&scene, &image));
    const int index = object->TextureIndex;
    ASSERT_GE(index, 0);
    TextureData* record = scene.GetTextureList().Get(index);
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(a.IsTexture(record->GetGLName()));
    scene.ReleaseTexture(index, true);

    ASSERT_EQ(1, b.window->Render(&scene, &image));
    const unsigned remade = record->GetGLName();
    ASSERT_NE(TextureData::kNoGLName, remade);
    EXPECT_TRUE(b.IsTexture(remade));
    scene.ReleaseTexture(index, true);
    EXPECT_FALSE(b.IsTexture(remade));
}

TEST_F(SceneTexturesTest, TheBackgroundImageHoldsOneCountOfItsTexture) {
    GLManager manager;
    auto* scene = new GLScene(&manager);
    scene->Clear();
    {
        ShownScene shown(scene, &manager);
        ASSERT_TRUE(shown.ok);
        const MyString first = Fixture("tex_rgb.png");
        const MyString second = Fixture("tex_rgba.png");
        scene->SetBackgroundImageName(first);
        scene->SetUseBackgroundImage(1);
        ASSERT_TRUE(scene->HasBackgroundImage());
        const int background = scene->GetBackgroundTexture();
        ASSERT_GE(background, 0);
        EXPECT_EQ(background, scene->GetBackgroundTexture());
        TextureData* record = scene->GetTextureList().Get(background);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(kClamp, static_cast<int>(record->GetWrapS()));
        EXPECT_EQ(1, scene->GetTextureList().GetRefCount(background));
        // An object shares it.
        EXPECT_EQ(background, shown.window->LoadTexture(first, 0, 0, kRepeat, kRepeat));
        EXPECT_EQ(2, scene->GetTextureList().GetRefCount(background));

        // The picture is drawn over the viewport.
        platform::Image image;
        EXPECT_EQ(1, shown.window->Render(scene, &image));

        // Replacing the name gives the old texture's count back.
        scene->SetBackgroundImageName(second);
        EXPECT_EQ(1, scene->GetTextureList().GetRefCount(background));
        const int replaced = scene->GetBackgroundTexture();
        ASSERT_GE(replaced, 0);
        EXPECT_NE(background, replaced);
        const unsigned replacedName = scene->GetTextureList().Get(replaced)->GetGLName();
        EXPECT_TRUE(shown.IsTexture(replacedName));
        scene->SetBackgroundImageName(first);
        EXPECT_EQ(nullptr, scene->GetTextureList().Get(replaced));
        EXPECT_FALSE(shown.IsTexture(replacedName));
        // A name never loaded takes no count from the object's texture.
        scene->SetBackgroundImageName(second);
        EXPECT_EQ(1, scene->GetTextureList().GetRefCount(background));

        // The scene goes before its window: its records go with it.
        delete scene;
        scene = nullptr;
    }
}

// The background picture (white over blue) is shown upright: its top rows
// along the window's top, its bottom rows along the bottom (it was shown
// upside down, blue at the top).
TEST_F(SceneTexturesTest, TheBackgroundPictureIsShownUpright) {
    GLManager manager;
    auto* scene = new GLScene(&manager);
    scene->Clear();
    scene->SetShowGrid(0);
    {
        ShownScene shown(scene, &manager);
        ASSERT_TRUE(shown.ok);
        scene->SetBackgroundImageName(Fixture("tex_rgb.png"));
        scene->SetUseBackgroundImage(1);
        platform::Image image;
        ASSERT_EQ(1, shown.window->Render(scene, &image));
        ASSERT_EQ(48, image.Height());
        // Rows away from the edges, where the clamped picture meets its border.
        for (const int y : {5, 12}) EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(8, y)) << "row " << y;
        for (const int y : {36, 42}) EXPECT_EQ(RGB(0, 0, 255), image.GetPixel(8, y)) << "row " << y;
        delete scene;
    }
}

TEST(SceneTexturesWithoutDisplayTest, StoredNamesAreFoundBesideTheSceneFile) {
    GLScene scene;
    scene.SetFilePath(Fixture("robot.scene"));
    const MyString expected = Fixture("tex_rgb.png");
    for (int kind : {0, 1, 2, 3, 7}) {
        MyString name(L"C:\\old\\folder\\TEX_RGB.png");
        scene.ResolveFileName(name, kind);
        EXPECT_STREQ(kind == 7 ? L"C:\\old\\folder\\TEX_RGB.png" : expected.GetString(), name.GetString()) << kind;
    }
    // No window: no texture is loaded through one, and the background asks
    // for none.
    EXPECT_EQ(-1, scene.RequestTexture(expected, 0, 0, kRepeat, kRepeat));
    scene.SetBackgroundImageName(expected);
    EXPECT_EQ(-1, scene.GetBackgroundTexture());
    EXPECT_EQ(nullptr, scene.GetTexture(0));
}
