// Texture records: conversion of the picture (rows bottom up, the colour key
// made transparent), sharing by file name and transparency, GL textures made
// once and released on the thread that made them, and the list used from
// several threads.

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "platform/text.h"
#include "scene/GLColorValue.h"
#include "scene/TextureData.h"
#include "testing/TestData.h"

namespace {

std::wstring FixtureName(const char* name) {
    return platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, name));
}

MyString Fixture(const char* name) { return MyString(FixtureName(name).c_str()); }

// The bytes of the pixel at (x, y), y counted from the top.
std::vector<int> PixelBytes(const TextureData& t, int x, int y) {
    const int n = t.HasAlpha() ? 4 : 3;
    const unsigned char* p = t.GetPixels().data() + (size_t(y) * size_t(t.GetWidth()) + size_t(x)) * size_t(n);
    return std::vector<int>(p, p + n);
}

class TextureDataTest : public scene_test::GlContextTest {};

}  // namespace

// The picture is white over blue: the top rows come first (texture
// coordinate 0 is the picture's top edge).
TEST_F(TextureDataTest, PixelsAreConvertedWithTheColourKey) {
    const struct Case {
        const char* what;
        const char* file;
        int useKey;
        GLColor key;
        int alpha;
        std::vector<int> bottomLeft, topLeft, topRight;
    } cases[] = {
        {"no alpha, no key", "tex_rgb.png", 0, GLColor(1, 1, 1), 0, {0, 0, 255}, {255, 255, 255}, {255, 255, 255}},
        {"white keyed out", "tex_rgb.png", 1, GLColor(1, 1, 1), 1, {0, 0, 255, 255}, {255, 255, 255, 0},
         {255, 255, 255, 0}},
        {"a key no pixel has", "tex_rgb.png", 1, GLColor(1, 0, 0), 1, {0, 0, 255, 255}, {255, 255, 255, 255},
         {255, 255, 255, 255}},
        {"the picture's alpha", "tex_rgba.png", 0, GLColor(), 1, {0, 0, 255, 255}, {255, 255, 255, 255},
         {255, 255, 255, 128}},
        {"key over the picture's alpha", "tex_rgba.png", 1, GLColor(0, 0, 1), 1, {0, 0, 255, 0},
         {255, 255, 255, 255}, {255, 255, 255, 128}},
        {"a Targa with alpha", "tex_rle32.tga", 0, GLColor(), 1, {0, 0, 255, 255}, {255, 255, 255, 255},
         {255, 255, 255, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureData texture(Fixture(c.file), c.useKey, c.key, TextureData::kRepeat, TextureData::kRepeat);
        EXPECT_EQ(texture.IsLoaded(), 0);
        EXPECT_EQ(texture.CreateGLTexture(), 1);
        ASSERT_EQ(texture.IsLoaded(), 1) << texture.GetLoadError();
        EXPECT_EQ(texture.GetWidth(), 16);
        EXPECT_EQ(texture.GetHeight(), 16);
        EXPECT_EQ(texture.HasAlpha(), c.alpha);
        EXPECT_EQ(texture.GetPixels().size(), size_t(16 * 16 * (c.alpha ? 4 : 3) + 10));
        EXPECT_EQ(PixelBytes(texture, 0, 15), c.bottomLeft);
        EXPECT_EQ(PixelBytes(texture, 0, 0), c.topLeft);
        EXPECT_EQ(PixelBytes(texture, 15, 0), c.topRight);
        EXPECT_NE(texture.GetGLName(), TextureData::kNoGLName);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// The GL texture holds the converted pixels; a second CreateGLTexture makes
// no other name; a release keeps the pixels for the next upload.
TEST_F(TextureDataTest, OneGLNameUntilReleased) {
    TextureData texture(Fixture("tex_rgb.png"), 1, GLColor(1, 1, 1), TextureData::kRepeat, TextureData::kRepeat);
    texture.CreateGLTexture();
    const unsigned name = texture.GetGLName();
    ASSERT_NE(name, TextureData::kNoGLName);
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    EXPECT_EQ(texture.NeedsCreation(), 0);
    texture.CreateGLTexture();
    EXPECT_EQ(texture.GetGLName(), name);

    std::vector<unsigned char> level0(16 * 16 * 4);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level0.data());
    EXPECT_EQ(std::vector<int>(level0.begin(), level0.begin() + 4), (std::vector<int>{255, 255, 255, 0}));
    EXPECT_EQ(std::vector<int>(level0.end() - 4, level0.end()), (std::vector<int>{0, 0, 255, 255}));
    GLint levels = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 4, GL_TEXTURE_WIDTH, &levels);
    EXPECT_EQ(levels, 1);  // mipmaps were generated down to 1 x 1
    GLfloat wrap = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, TextureData::kRepeat);

    texture.ReleaseGLTexture();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    EXPECT_EQ(texture.GetGLName(), TextureData::kNoGLName);
    EXPECT_EQ(texture.NeedsCreation(), 1);
    EXPECT_EQ(texture.IsLoaded(), 1);
    texture.CreateGLTexture();
    EXPECT_NE(texture.GetGLName(), TextureData::kNoGLName);
}

// A texture whose rows are no whole number of 4-byte words (2 x 2 without
// alpha: six bytes a row) is uploaded as its rows lie, whatever row
// alignment the context is left with: read in 4-byte rows, the second row
// came out in the wrong colours.
TEST_F(TextureDataTest, RowsOfAnyLengthUploadAsTheyLie) {
    for (const GLint alignment : {4, 8, 1}) {
        SCOPED_TRACE(testing::Message() << "unpack alignment " << alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        TextureData texture(Fixture("tex_2x2.png"), 0, GLColor(), TextureData::kRepeat, TextureData::kRepeat);
        texture.CreateGLTexture();
        ASSERT_EQ(texture.IsLoaded(), 1) << texture.GetLoadError();
        ASSERT_EQ(texture.GetWidth(), 2);
        ASSERT_EQ(texture.HasAlpha(), 0);
        // Rows top down: red, green, then blue, white.
        EXPECT_EQ(PixelBytes(texture, 0, 0), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(PixelBytes(texture, 1, 1), (std::vector<int>{255, 255, 255}));
        std::vector<unsigned char> level0(2 * 2 * 3, 7);
        glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
        EXPECT_EQ(std::vector<unsigned char>(level0.begin(), level0.end()),
                  std::vector<unsigned char>(texture.GetPixels().begin(), texture.GetPixels().begin() + 12));
        GLint left = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &left);
        EXPECT_EQ(alignment, left) << "the context's alignment is given back";
        texture.ReleaseGLTexture();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

// A release on another thread does not delete the name in a context that is
// not current there: without a poster the name is forgotten, with one the
// deletion runs where the poster sends it.
TEST_F(TextureDataTest, ReleaseOnAnotherThreadGoesToTheOwner) {
    for (bool poster : {false, true}) {
        SCOPED_TRACE(poster ? "with a poster" : "without a poster");
        std::vector<std::function<void()>> posted;
        TextureData texture(Fixture("tex_rgb.png"), 0, GLColor(), TextureData::kRepeat, TextureData::kRepeat);
        if (poster) texture.SetOwnerPoster([&posted](std::function<void()> task) { posted.push_back(task); });
        texture.CreateGLTexture();
        const unsigned name = texture.GetGLName();
        std::thread([&] { texture.ReleaseGLTexture(); }).join();
        EXPECT_EQ(texture.GetGLName(), TextureData::kNoGLName);
        EXPECT_EQ(texture.NeedsCreation(), 1);
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
        ASSERT_EQ(posted.size(), poster ? 1u : 0u);
        for (auto& task : posted)
            task();  // the owner's thread runs it
        EXPECT_EQ(glIsTexture(name), poster ? GL_FALSE : GL_TRUE);
        if (!poster) glDeleteTextures(1, &name);
    }
}

// A textured square over a green background: where the key made the texture
// transparent the background shows, elsewhere the texture's blue.
TEST_F(TextureDataTest, KeyedTextureDrawsWithItsTransparency) {
    TextureData texture(Fixture("tex_rgb.png"), 1, GLColor(1, 1, 1), TextureData::kRepeat, TextureData::kRepeat);
    glViewport(0, 0, 32, 32);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    texture.CreateGLTexture();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    // The picture upright: its top edge (texture coordinate 0) at the top.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glEnd();
    glFinish();
    unsigned char top[4] = {}, bottom[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(16, 28, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top);
    glReadPixels(16, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom);
    EXPECT_EQ(std::vector<int>(top, top + 3), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(std::vector<int>(bottom, bottom + 3), (std::vector<int>{0, 0, 255}));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// Loads of one file share a record while transparency and key agree; the
// wrap modes do not count; the last release deletes it and leaves a gap.
TEST_F(TextureDataTest, ListSharesRecordsByNameAndTransparency) {
    GLTextureList list;
    const MyString scene(L"");
    const std::wstring file = FixtureName("tex_rgb.png");
    GLColorValue red, nearlyRed;
    red.SetValues(1, 0, 0, 1);
    nearlyRed.SetValues(0.999, 0, 0, 1);

    const int plain = list.LoadTexture(file.c_str(), scene, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
    ASSERT_GE(plain, 0);
    EXPECT_EQ(list.LoadTexture(file.c_str(), scene, 0, nullptr, 33071.0f, 33071.0f), plain);
    EXPECT_EQ(list.GetRefCount(plain), 2);
    EXPECT_EQ(list.Get(plain)->GetWrapS(), TextureData::kRepeat);

    const int keyed = list.LoadTexture(file.c_str(), scene, 1, &red, TextureData::kRepeat, TextureData::kRepeat);
    const int nearly = list.LoadTexture(file.c_str(), scene, 1, &nearlyRed, TextureData::kRepeat, TextureData::kRepeat);
    EXPECT_NE(keyed, plain);
    EXPECT_NE(nearly, keyed);
    EXPECT_EQ(list.LoadTexture(file.c_str(), scene, 1, &red, TextureData::kRepeat, TextureData::kRepeat), keyed);

    int w = 0, h = 0, alpha = -1;
    EXPECT_EQ(list.FindOrAddTexture(MyString(file.c_str()), w, h, alpha, 1, &red, 0, 0), keyed);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(list.GetRefCount(keyed), 3);

    list.ReleaseTexture(plain, false);
    EXPECT_EQ(list.GetRefCount(plain), 1);
    list.ReleaseTexture(plain, false);
    EXPECT_EQ(list.Get(plain), nullptr);
    const int count = list.GetCount();
    EXPECT_GE(count, 3);
    // The gap stays; the next record goes to the end.
    const int again = list.LoadTexture(file.c_str(), scene, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
    EXPECT_EQ(again, count);

    // A release of the GL name only keeps the record and its pixels.
    const unsigned name = list.Get(keyed)->GetGLName();
    list.ReleaseTexture(keyed, true);
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    EXPECT_EQ(list.GetRefCount(keyed), 3);
    EXPECT_EQ(list.Get(keyed)->IsLoaded(), 1);
    list.ReleaseTexture(-1, false);
    list.ReleaseTexture(1000, false);
}

// A file that cannot be read gives a record without pixels, which no later
// load shares; an empty name gives -1.
TEST_F(TextureDataTest, UnreadableFilesGiveUntexturedRecords) {
    GLTextureList list;
    const MyString scene(L"");
    EXPECT_EQ(list.LoadTexture(L"", scene, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat), -1);
    EXPECT_EQ(list.LoadTexture(nullptr, scene, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat), -1);
    for (const char* file : {"tex.pcx", "missing.png"}) {
        SCOPED_TRACE(file);
        const std::wstring name = FixtureName(file);
        const int first = list.LoadTexture(name.c_str(), scene, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
        ASSERT_GE(first, 0);
        TextureData* record = list.Get(first);
        EXPECT_EQ(record->IsLoaded(), 0);
        EXPECT_EQ(record->GetGLName(), TextureData::kNoGLName);
        const int second =
            list.LoadTexture(name.c_str(), scene, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
        EXPECT_NE(second, first);
    }
    EXPECT_EQ(list.Get(list.GetCount() - 3)->GetLoadError(), "unsupported image format");
}

// Threads that share and release records of one list: every count taken is
// given back; records that were never loaded are not shared, and each ends
// deleted by its one holder.
TEST(TextureListThreadsTest, SharingAndReleasingFromManyThreads) {
    GLTextureList list;
    const MyString loaded = Fixture("tex_rgb.png");
    const MyString missing(L"/nonexistent/a.png");
    int w = 0, h = 0, a = 0;
    const int shared = list.FindOrAddTexture(loaded, w, h, a, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
    ASSERT_EQ(shared, 0);
    ASSERT_TRUE(list.Get(shared)->LoadPixels());  // read on this thread, no GL
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                int w2 = 0, h2 = 0, a2 = 0;
                if (list.FindOrAddTexture(loaded, w2, h2, a2, 0, nullptr, 0, 0) != shared || w2 != 16) ++failures;
                const int mine = list.FindOrAddTexture(missing, w2, h2, a2, 0, nullptr, 0, 0);
                if (mine <= shared || list.GetRefCount(mine) != 1) ++failures;
                list.ReleaseTexture(mine, false);
                list.ReleaseTexture(shared, false);
                if (list.Get(mine) != nullptr) ++failures;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(list.GetCount(), 1 + 8 * 300);
    EXPECT_EQ(list.GetRefCount(shared), 1);
}
