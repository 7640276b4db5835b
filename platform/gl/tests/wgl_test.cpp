// OpenGL contexts for windows: the pixel-format table, a frame drawn on a
// second thread that shows in the window's image, selection, a frame buffer
// object through GLEW, font lists and widths, and one display per test
// program.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/lasterror.h"
#include "platform/text.h"
#include "platform/paint.h"
#include "platform/process.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/LogCapture.h"
#include "testing/TestData.h"

#include <GL/glu.h>

namespace {

// What the 3D views ask for.
PIXELFORMATDESCRIPTOR SceneRequest() {
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = sizeof d;
    d.nVersion = 1;
    // These flags add up to 0x25, the value the first case of the format test spells out.
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = 32;
    d.cAlphaBits = 8;
    d.cAccumBits = 8;
    // More than any format of the table has; the chooser settles for the formats that miss the
    // fewest bits, those with 24.
    d.cDepthBits = 64;
    d.cStencilBits = 8;
    // ChoosePixelFormat does not read this field, and the description of the format chosen reports
    // 0.
    d.cAuxBuffers = 8;
    return d;
}

TEST(PixelFormat, ChoosesTheClosestFormat) {
    // Each case gives the fields that vary and the format expected back. The "stencil without
    // depth" case gets 24 bits of depth because the table has stencil bits only in formats with
    // 24-bit depth; format 2 then beats format 1 by having no surplus accumulation bits.
    struct Case {
        const char* name;
        DWORD flags;
        BYTE depth, stencil, accum;
        bool doubleBuffer;
        int depthGot, stencilGot, accumGot;
    } cases[] = {
        {"what the 3D views ask for", 0x25, 64, 8, 8, true, 24, 8, 64},
        {"depth 16", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 16, 0, 0, true, 16, 0, 0},
        {"depth 32 gets 24", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32, 0, 0, true, 24, 0, 0},
        {"single buffered", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 24, 0, 0, false, 24, 0, 0},
        {"stencil without depth", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 0, 1, 0, true, 24, 8, 0},
        {"no depth", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 0, 0, 0, true, 0, 0, 0},
        {"depth not cared for", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_DEPTH_DONTCARE, 64, 0, 0, true, 24, 0, 0},
        {"buffering not cared for", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER_DONTCARE, 16, 0, 0, true, 16, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PIXELFORMATDESCRIPTOR request = SceneRequest();
        request.dwFlags = c.flags;
        request.cDepthBits = c.depth;
        request.cStencilBits = c.stencil;
        request.cAccumBits = c.accum;
        // The chooser ignores the device context, so null will do and the table is tested without
        // a window.
        const int format = ChoosePixelFormat(nullptr, &request);
        ASSERT_GT(format, 0);
        PIXELFORMATDESCRIPTOR got{};
        ASSERT_GT(DescribePixelFormat(nullptr, format, sizeof got, &got), 0);
        EXPECT_EQ((got.dwFlags & PFD_DOUBLEBUFFER) != 0, c.doubleBuffer);
        EXPECT_TRUE(got.dwFlags & PFD_SUPPORT_OPENGL);
        EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
        EXPECT_EQ(got.cColorBits, 32);
        EXPECT_EQ(got.cAlphaBits, 8);
        EXPECT_EQ(got.cDepthBits, c.depthGot);
        EXPECT_EQ(got.cStencilBits, c.stencilGot);
        EXPECT_EQ(got.cAccumBits, c.accumGot);
        EXPECT_EQ(got.cAuxBuffers, 0);
    }
    EXPECT_EQ(ChoosePixelFormat(nullptr, nullptr), 0);
    PIXELFORMATDESCRIPTOR d{};
    // The count is also the highest valid format number, so the checks below use 0 and count + 1
    // as the nearest numbers out of range.
    const int count = DescribePixelFormat(nullptr, 1, sizeof d, nullptr);
    EXPECT_GT(count, 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 0, sizeof d, &d), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, count + 1, sizeof d, &d), 0);
    // A buffer one byte short is refused rather than filled in part.
    EXPECT_EQ(DescribePixelFormat(nullptr, 1, sizeof d - 1, &d), 0);
}

// A shown window of the size given and its device context.
struct TestWindow {
    HWND window;
    HDC dc;
    TestWindow(int width, int height) {
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
        // dc stays null when the window could not be made, and the destructor allows for either
        // being null.
        dc = window ? GetDC(window) : nullptr;
    }
    ~TestWindow() {
        // The device context goes back while its window still exists. A test that replaces dc must
        // release the old one itself, as only the last one is released here.
        if (dc) ReleaseDC(window, dc);
        if (window) DestroyWindow(window);
    }
};

// The name matters beyond this program's source order: the child program below is started with a
// filter that spells out "Wgl.OwnsItsDisplay".
class Wgl : public testing_support::GlDisplayTest {};

// Clears, draws a lit triangle and a line of bitmap text.
void DrawScene(GLuint fontBase) {
    // The size is fixed at that of the test's window and of its frame buffer object, so both get
    // the same picture.
    glViewport(0, 0, 320, 240);
    glClearColor(0.1f, 0.2f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with the origin at the bottom left.
    glOrtho(0, 320, 0, 240, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The last component is 0, so this is a direction and not a place. GL transforms it by the
    // modelview matrix of the moment, which is why the identity is loaded first.
    const GLfloat direction[] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    // Makes glColor set the material, which lighting would otherwise take from its defaults.
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.9f, 0.4f, 0.1f);
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    glVertex3f(60, 60, 0);
    glVertex3f(260, 60, 0);
    glVertex3f(160, 200, 0);
    glEnd();
    // The raster position takes its colour when it is set, so lighting must be off and the text
    // colour chosen before glRasterPos3f; a later change would not reach the bitmaps.
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 0.2f);
    glRasterPos3f(20, 20, 1);
    // glCallLists adds this base to each byte of the text: "V" is 86, so it calls list fontBase +
    // 86.
    glListBase(fontBase);
    const char text[] = "Veltra 3D";
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

// A bitmap font of the height and face into the device context, lists from
// a new base; 0 on failure.
GLuint BitmapFont(HDC dc, CFont& font, int height, const wchar_t* face) {
    font.CreateFont(height, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 4, 0, 1, 0, face);
    // The font stays selected after the return, so the caller owns it and later width queries on
    // the device context measure it.
    CDC::FromHandle(dc)->SelectObject(&font);
    const GLuint base = glGenLists(256);
    // The lists cover characters 0 to 255 in order, so the list of a character is base plus its
    // code. They are made in the context current on the calling thread, which must have one.
    return base && wglUseFontBitmapsW(dc, 0, 256, base) ? base : 0;
}

// The main thread makes the window and the context, and a second thread draws. Two promises order
// them: the renderer takes the context and waits, the main thread tries to take and delete it and
// fails, then the renderer goes on. The picture is checked after the join, once in the window's
// image and once in the pixels read from the frame buffer object.
TEST_F(Wgl, DrawsOnASecondThreadIntoTheWindowsImage) {
    TestWindow w(320, 240);
    ASSERT_TRUE(w.dc);
    const PIXELFORMATDESCRIPTOR request = SceneRequest();
    const int format = ChoosePixelFormat(w.dc, &request);
    ASSERT_TRUE(SetPixelFormat(w.dc, format, &request));
    EXPECT_EQ(GetPixelFormat(w.dc), format);
    // The number is picked to differ from the one already set, whichever that is.
    EXPECT_FALSE(SetPixelFormat(w.dc, format == 1 ? 2 : 1, &request));  // once per window

    HGLRC context = wglCreateContext(w.dc);
    ASSERT_TRUE(context);
    std::promise<void> current, triedElsewhere;
    std::vector<unsigned char> offscreen;
    std::string version;
    // No count of hits yet: a renderer that stops early leaves -1, which the check after the join
    // rejects.
    GLint hits = -1;
    std::thread renderer([&] {
        ASSERT_TRUE(wglMakeCurrent(w.dc, context));
        EXPECT_EQ(wglGetCurrentContext(), context);
        EXPECT_EQ(wglGetCurrentDC(), w.dc);
        current.set_value();
        // Holds the context current, with no drawing under way, until the main thread has made its
        // attempts.
        triedElsewhere.get_future().wait();

        // Copied into a string here, because glGetString needs a current context and the main
        // thread has none when it checks the text.
        version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        CFont font;
        const GLuint base = BitmapFont(w.dc, font, 15, L"Arial");
        ASSERT_NE(base, 0u);
        DrawScene(base);
        EXPECT_TRUE(SwapBuffers(w.dc));

        // Selection: the triangle's middle is hit.
        GLuint names[64];
        // GL needs the buffer before it enters selection mode.
        glSelectBuffer(64, names);
        glRenderMode(GL_SELECT);
        glInitNames();
        // Selection records the name stack at a hit, so a name has to be on it before the triangle
        // is drawn.
        glPushName(7);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const GLint viewport[] = {0, 0, 320, 240};
        // The pick region has to multiply the projection before glOrtho does. It is 3 by 3 pixels
        // around (160, 110), inside the triangle, whose base lies at y = 60 and whose tip is at
        // (160, 200).
        gluPickMatrix(160, 110, 3, 3, const_cast<GLint*>(viewport));
        glOrtho(0, 320, 0, 240, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glBegin(GL_TRIANGLES);
        glVertex3f(60, 60, 0);
        glVertex3f(260, 60, 0);
        glVertex3f(160, 200, 0);
        glEnd();
        // Leaving selection mode is what returns the number of hit records.
        hits = glRenderMode(GL_RENDER);
        if (hits == 1) {
            // A record holds the number of names, the least and greatest depth, then the names, so
            // the first name is at index 3. Without a hit the array is not filled, hence the
            // condition.
            EXPECT_EQ(names[3], 7u);
        }

        // The same frame into a frame buffer object through GLEW.
        ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
        ASSERT_TRUE(GLEW_EXT_framebuffer_object);
        GLuint fbo = 0, colour = 0, depth = 0;
        glGenFramebuffersEXT(1, &fbo);
        glGenRenderbuffersEXT(1, &colour);
        glGenRenderbuffersEXT(1, &depth);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, 320, 240);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, 320, 240);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
        EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
        // The projection still holds the pick region; DrawScene loads its own matrices, so the
        // frame is the same as the one in the window.
        DrawScene(base);
        offscreen.resize(320 * 240 * 4);
        // Rows follow each other without padding, as the index arithmetic of the comparison
        // expects.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, offscreen.data());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &fbo);
        glDeleteRenderbuffersEXT(1, &colour);
        glDeleteRenderbuffersEXT(1, &depth);
        glDeleteLists(base, 256);
        // The context has to be let go on the thread that holds it, or the main thread's
        // wglDeleteContext after the join would be refused as the earlier one was.
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
    });
    current.get_future().wait();
    // Current on the renderer: this thread cannot take it.
    EXPECT_FALSE(wglMakeCurrent(w.dc, context));
    EXPECT_FALSE(wglDeleteContext(context));
    triedElsewhere.set_value();
    // After the join the main thread may read version, hits and offscreen, which the renderer
    // wrote without a lock.
    renderer.join();
    EXPECT_TRUE(wglDeleteContext(context));

    EXPECT_NE(version.find("Compatibility Profile"), std::string::npos) << version;
    EXPECT_EQ(hits, 1);

    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(w.window, &image));
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "scene.png"), 40));
    // The frame buffer object holds the same picture (its rows bottom-up).
    ASSERT_EQ(offscreen.size(), 320u * 240u * 4u);
    int differing = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // GL's first row is the bottom one and the image's is the top one, so image row 0 is
            // read from row 239 of the pixels.
            const unsigned char* p = &offscreen[(static_cast<size_t>(239 - y) * 320 + static_cast<size_t>(x)) * 4];
            const COLORREF c = image.GetPixel(x, y);
            // Each colour channel may differ by up to 8; alpha is not compared.
            if (std::abs(p[0] - GetRValue(c)) > 8 || std::abs(p[1] - GetGValue(c)) > 8 ||
                std::abs(p[2] - GetBValue(c)) > 8)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(Wgl, FontListsAndWidthsGrowWithTheHeight) {
    TestWindow w(64, 64);
    const PIXELFORMATDESCRIPTOR request = SceneRequest();
    ASSERT_TRUE(SetPixelFormat(w.dc, ChoosePixelFormat(w.dc, &request), &request));
    HGLRC context = wglCreateContext(w.dc);
    ASSERT_TRUE(wglMakeCurrent(w.dc, context));

    // Outline lists: metrics in ems, the same for every height.
    GLYPHMETRICSFLOAT small[256], large[256];
    // The pairs hold pointers to the arrays, so each pass fills small or large itself.
    for (auto [height, metrics] : {std::pair{20, small}, std::pair{40, large}}) {
        CFont font;
        LOGFONTW lf{};
        // A negative height asks for the character height, the em, rather than the height of the
        // whole cell.
        lf.lfHeight = -height;
        lf.lfWeight = 400;
        std::wcscpy(lf.lfFaceName, L"Times New Roman");
        font.CreateFontIndirect(&lf);
        CDC::FromHandle(w.dc)->SelectObject(&font);
        const GLuint base = glGenLists(256);
        EXPECT_TRUE(wglUseFontOutlinesW(w.dc, 0, 256, base, 0.0f, 0.0f, WGL_FONT_POLYGONS, metrics));
        // The glyphs also draw in selection mode (picking): "O" hits.
        glMatrixMode(GL_PROJECTION);
        // Both matrices are saved and put back, so the second pass and the bitmap part below start
        // from the ones the context had.
        glPushMatrix();
        glLoadIdentity();
        // The view reaches two units each way; with glyphs measured in ems, an "O" of less than
        // one unit lies well inside.
        glOrtho(-2, 2, -2, 2, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        GLuint hits[64];
        glSelectBuffer(64, hits);
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(7);
        glCallList(base + 'O');
        EXPECT_EQ(1, glRenderMode(GL_RENDER));
        EXPECT_EQ(7u, hits[3]);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glDeleteLists(base, 256);
    }
    // Metrics in pixels would differ by a factor of two between heights 20 and 40; in ems they
    // agree closely.
    EXPECT_NEAR(large['W'].gmfCellIncX, small['W'].gmfCellIncX, 0.03);
    EXPECT_GT(small['W'].gmfCellIncX, 0.5);
    EXPECT_LT(small['W'].gmfCellIncX, 1.2);
    EXPECT_GT(large['A'].gmfBlackBoxY, large['a'].gmfBlackBoxY);
    EXPECT_LT(large['A'].gmfBlackBoxY, 1.0);
    // The glyph origin is the top of the black box, so taking away its height gives the bottom
    // edge. For "g" that lies below the baseline, by less than half an em.
    EXPECT_GT(large['g'].gmfptGlyphOrigin.y - large['g'].gmfBlackBoxY, -0.5);
    EXPECT_LT(large['g'].gmfptGlyphOrigin.y - large['g'].gmfBlackBoxY, 0);  // below the baseline
    // A space has nothing to draw but still advances.
    EXPECT_EQ(large[' '].gmfBlackBoxX, 0);
    EXPECT_GT(large[' '].gmfCellIncX, 0);
    EXPECT_FALSE(wglUseFontOutlinesW(w.dc, 0, 1, 1, 0.0f, 1.0f, WGL_FONT_POLYGONS, nullptr));  // extrusion

    // Bitmap lists move the raster position by the widths.
    INT narrow[256], wide[256];
    CFont font15, font30;
    const GLuint base = BitmapFont(w.dc, font15, 15, L"Arial");
    ASSERT_NE(base, 0u);
    // Asked while the 15-high font is selected, so the widths belong to the font the lists were
    // made from.
    ASSERT_TRUE(GetCharWidth32W(w.dc, 0, 255, narrow));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);
    // Starting at x = 0 makes the final raster position equal to the sum of the two advances. The
    // projection gives one unit to each pixel of the 64 by 64 window.
    glRasterPos2i(0, 10);
    glCallList(base + 'W');
    glCallList(base + 'i');
    GLint position[4];
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_EQ(position[0], narrow['W'] + narrow['i']);
    glDeleteLists(base, 256);
    CDC::FromHandle(w.dc)->SelectObject(&font30);
    font30.CreateFont(30, 0, 0, 0, 700, FALSE, FALSE, FALSE, 0, 4, 0, 1, 0, L"Arial");
    CDC::FromHandle(w.dc)->SelectObject(&font30);
    // The offset puts the width of "A" at wide['A']. Only the capitals are filled in, so no other
    // entry may be read.
    ASSERT_TRUE(GetCharWidth32W(w.dc, 'A', 'Z', wide + 'A'));
    EXPECT_GT(wide['W'], narrow['W'] * 3 / 2);

    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_FALSE(wglUseFontBitmapsW(w.dc, 0, 1, 1));  // no current context
}

TEST_F(Wgl, ResizedWindowsGetADrawableOfTheirNewSize) {
    TestWindow w(40, 30);
    const PIXELFORMATDESCRIPTOR request = SceneRequest();
    ASSERT_TRUE(SetPixelFormat(w.dc, ChoosePixelFormat(w.dc, &request), &request));
    HGLRC context = wglCreateContext(w.dc);
    for (auto [width, height] : {std::pair{40, 30}, std::pair{90, 20}}) {
        MoveWindow(w.window, 0, 0, width, height, FALSE);
        // The old device context is handed back and w.dc replaced, so the destructor releases the
        // one in use.
        ReleaseDC(w.window, w.dc);
        w.dc = GetDC(w.window);
        ASSERT_TRUE(wglMakeCurrent(w.dc, context));
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(SwapBuffers(w.dc));
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(w.window, &image));
        EXPECT_EQ(image.GetSize().cx, width);
        // The far corner shows whether the drawable followed the size: in the second pass it is
        // (89, 19), outside a drawable still 40 pixels wide.
        EXPECT_EQ(image.GetPixel(width - 1, height - 1), RGB(0, 255, 0));
    }
    // A device context taken before the window moved, used before or first
    // used after, still draws for it.
    HDC early = GetDC(w.window);
    MoveWindow(w.window, 10, 5, 50, 40, FALSE);
    // Covers the context that is first used after the move; the next line covers the one used
    // before it.
    ASSERT_TRUE(wglMakeCurrent(early, context));
    ASSERT_TRUE(wglMakeCurrent(w.dc, context));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(w.dc));
    CBitmap moved;
    ASSERT_TRUE(platform::RenderWindow(w.window, &moved));
    EXPECT_EQ(moved.GetSize().cx, 50);
    EXPECT_EQ(moved.GetPixel(49, 39), RGB(255, 0, 0));

    EXPECT_TRUE(wglDeleteContext(context));  // current on this thread: released first
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // Released before the TestWindow destructor destroys the window.
    ReleaseDC(w.window, early);
}

// A window larger than the X server can give a drawable (a movie profile of
// 40000 x 40000 pixels) is refused with FALSE and a log line, and the
// process goes on: the same window at a size the server gives draws again.
TEST_F(Wgl, ASizeTheServerCannotGiveIsRefusedAndTheWindowDrawsAgainAfter) {
    TestWindow w(40, 30);
    const PIXELFORMATDESCRIPTOR request = SceneRequest();
    ASSERT_TRUE(SetPixelFormat(w.dc, ChoosePixelFormat(w.dc, &request), &request));
    HGLRC context = wglCreateContext(w.dc);
    // X carries drawable sizes in 16 bits. 40000 fits such a field, but 200000 cut down to it
    // would be 3392, an ordinary size, so the second pair checks that a size is not shortened and
    // accepted.
    for (auto [width, height] : {std::pair{40000, 40000}, std::pair{200000, 200000}}) {
        SCOPED_TRACE(width);
        MoveWindow(w.window, 0, 0, width, height, FALSE);
        EXPECT_FALSE(wglMakeCurrent(w.dc, context));
        // A refused call also leaves the thread without a current context.
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
    }
    MoveWindow(w.window, 0, 0, 40, 30, FALSE);
    // The same context and device context work again; the refusals spoiled neither.
    ASSERT_TRUE(wglMakeCurrent(w.dc, context));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(w.dc));
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(w.window, &image));
    EXPECT_EQ(image.GetPixel(39, 29), RGB(0, 0, 255));
    EXPECT_TRUE(wglDeleteContext(context));
}

// A child window's device context is the child's, its parent's the parent's,
// even where the child covers the parent's whole client area.
TEST_F(Wgl, DeviceContextsKnowTheirWindow) {
    TestWindow parent(40, 30);
    HWND child = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, parent.window, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(child);
    HDC childDc = GetDC(child);
    const PIXELFORMATDESCRIPTOR request = SceneRequest();
    const int format = ChoosePixelFormat(childDc, &request);
    ASSERT_TRUE(SetPixelFormat(childDc, format, &request));
    EXPECT_EQ(GetPixelFormat(childDc), format);
    // 0 says that no format is set: the child's choice did not reach the parent, though both cover
    // the same area.
    EXPECT_EQ(GetPixelFormat(parent.dc), 0);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(SetPixelFormat(memory.m_hDC, format, &request));  // no window
    ReleaseDC(child, childDc);
    DestroyWindow(child);
}

// Two windows whose contexts share: a texture and display lists made in one
// are there in the other; a context that has been current is not made to
// share, nor one that others share with.
TEST_F(Wgl, SharedContextsShareTexturesAndLists) {
    TestWindow a(32, 32), b(32, 32), c(32, 32);
    const PIXELFORMATDESCRIPTOR request = SceneRequest();
    for (const TestWindow* w : {&a, &b, &c})
        ASSERT_TRUE(SetPixelFormat(w->dc, ChoosePixelFormat(w->dc, &request), &request));
    HGLRC first = wglCreateContext(a.dc), second = wglCreateContext(b.dc), third = wglCreateContext(c.dc);
    ASSERT_TRUE(first && second && third);
    // Every context starts in a group of its own, and sharing makes the two numbers equal.
    EXPECT_NE(platform::GlShareGroup(first), platform::GlShareGroup(second));
    EXPECT_FALSE(wglShareLists(first, nullptr));
    // Done before either context has been current, since one that has been can no longer join
    // another, as the third shows below.
    ASSERT_TRUE(wglShareLists(first, second));
    EXPECT_TRUE(wglShareLists(first, second));  // already
    EXPECT_EQ(platform::GlShareGroup(first), platform::GlShareGroup(second));

    ASSERT_TRUE(wglMakeCurrent(a.dc, first));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char red[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    const GLuint list = glGenLists(1);
    // GL_COMPILE records the clear colour without setting it, so blue can appear only where the
    // list is called.
    glNewList(list, GL_COMPILE);
    glClearColor(0, 0, 1, 1);
    glEndList();
    // Completes the creation of the texture and the list before another context uses them.
    glFinish();
    // The second window clears with the list and draws the texture.
    ASSERT_TRUE(wglMakeCurrent(b.dc, second));
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsList(list));
    // The list is shared but the clear colour belongs to each context, so the second has to call
    // the list before it clears.
    glCallList(list);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter expects mipmaps, and this texture has only its base level; without this
    // line it would be incomplete and the quad would not come out red.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glViewport(0, 0, 32, 32);
    glBegin(GL_QUADS);
    glTexCoord2f(0.5f, 0.5f);
    // With the matrices still at identity, the quad from -1 to 0 covers the lower left quarter:
    // columns 0 to 15 and image rows 16 to 31. Pixel (4, 28) is inside it and (28, 4) is outside.
    glVertex2f(-1, -1);
    glVertex2f(0, -1);
    glVertex2f(0, 0);
    glVertex2f(-1, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    ASSERT_TRUE(SwapBuffers(b.dc));
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(b.window, &picture));
    EXPECT_EQ(picture.GetPixel(4, 28), RGB(255, 0, 0));  // the quad, bottom left
    EXPECT_EQ(picture.GetPixel(28, 4), RGB(0, 0, 255));  // the list's clear colour

    // The third has been current: it keeps its own objects.
    ASSERT_TRUE(wglMakeCurrent(c.dc, third));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(wglShareLists(first, third));
    EXPECT_EQ(GetLastError(), 170u);  // busy
    EXPECT_NE(platform::GlShareGroup(first), platform::GlShareGroup(third));
    // The second is shared with already: it cannot join the third.
    EXPECT_FALSE(wglShareLists(third, second));
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    // The objects live while a context of the group does.
    EXPECT_TRUE(wglDeleteContext(first));
    // A deleted context belongs to no group, which reads as 0.
    EXPECT_EQ(platform::GlShareGroup(first), 0u);
    ASSERT_TRUE(wglMakeCurrent(b.dc, second));
    // The texture was made in the first context and outlives it through the second.
    EXPECT_TRUE(glIsTexture(texture));
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(wglDeleteContext(second));
    EXPECT_TRUE(wglDeleteContext(third));
}

// With VELTRA_GL_HOLD_DISPLAY set, says which display the program has and
// keeps it until its input ends; the test below runs two such programs at
// once.
TEST_F(Wgl, OwnsItsDisplay) {
    ASSERT_FALSE(DisplayName().empty());
    // An ordinary run ends here; going on would block on the standard input of the test program.
    if (!std::getenv("VELTRA_GL_HOLD_DISPLAY")) return;
    std::printf("display %s\n", DisplayName().c_str());
    // Output to a pipe is buffered, so without the flush the parent would wait for the line while
    // this program waits for its input to end.
    std::fflush(stdout);
    char line[16];
    // The input is read only to notice its end, which comes when the parent closes the pipe.
    while (std::fgets(line, sizeof line, stdin)) {
    }
}

// Starts this test program twice, reads the display name from each and compares them while both
// still run, so that neither display can be given up and used again in between.
TEST_F(Wgl, ParallelProgramsHaveTheirOwnDisplays) {
    std::vector<std::unique_ptr<platform::Process>> programs;
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        platform::ProcessOptions options;
        options.arguments = {"/proc/self/exe", "--gtest_filter=Wgl.OwnsItsDisplay"};
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("VELTRA_GL_HOLD_DISPLAY", "1");
        // An inherited name would send both programs to the same display; without it each starts a
        // private server.
        options.environment->Remove("VELTRA_GL_DISPLAY");
        options.input = platform::ChildStream::Pipe;
        std::string error;
        programs.push_back(platform::Process::Start(options, &error));
        ASSERT_TRUE(programs.back()) << error;
    }
    for (auto& program : programs) {
        std::string out;
        // The test framework prints lines of its own and output may arrive in pieces, so this
        // reads until "display " and a line end after it are both there.
        while (out.find("display ") == std::string::npos || out.find('\n', out.find("display ")) == std::string::npos) {
            // Anything but data, such as 30 seconds of silence, ends the loop, and the check below
            // then reports the output so far.
            if (program->Pump(30000) != platform::Process::PumpResult::Data) break;
            out += program->TakeOutput();
        }
        const size_t at = out.find("display ");
        ASSERT_NE(at, std::string::npos) << out;
        // 8 is the length of "display ". For "display :99" with the line end at 11 and at = 0, the
        // length is 11 - 0 - 8 = 3, which gives ":99".
        names.push_back(out.substr(at + 8, out.find('\n', at) - at - 8));
    }
    EXPECT_NE(names[0], names[1]);
    for (auto& program : programs) {
        // Ends the child's reading loop, so it can finish by itself with exit code 0.
        program->CloseInput();
        ASSERT_TRUE(program->Wait(30000));
        EXPECT_EQ(program->Exit().code, 0);
    }
}

// Without an X server contexts are not made, and the log says why. Run as a
// child program whose PATH holds no X server.
TEST(WglWithoutDisplay, ContextCreationFailsWithALogLine) {
    // The test plays two parts: without the variable it is the parent that starts the child and
    // judges its result, with it the child that makes the checks. The variable also keeps the
    // child from starting another.
    if (!std::getenv("VELTRA_GL_NO_SERVER")) {
        platform::ProcessOptions options;
        options.arguments = {"/proc/self/exe", "--gtest_filter=WglWithoutDisplay.*"};
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("VELTRA_GL_NO_SERVER", "1");
        options.environment->Set("PATH", "/nonexistent");
        // A named display would be opened instead of a private server, and the failure would not
        // come about.
        options.environment->Remove("VELTRA_GL_DISPLAY");
        const platform::ProcessResult r = platform::RunProcess(options, 60000);
        EXPECT_TRUE(r.Succeeded()) << r.startError << r.output << r.errorOutput;
        return;
    }
    std::vector<std::wstring> lines;
    {
        testing_support::LogCapture log;
        TestWindow w(32, 32);
        const PIXELFORMATDESCRIPTOR request = SceneRequest();
        // The window and its pixel format need no X server; only the context does.
        EXPECT_TRUE(SetPixelFormat(w.dc, ChoosePixelFormat(w.dc, &request), &request));
        EXPECT_EQ(wglCreateContext(w.dc), nullptr);
        // Asked twice, as the failure has to last: GetDisplay remembers that it tried and does not
        // start again.
        EXPECT_EQ(wglCreateContext(w.dc), nullptr);
        // Taken while the capture still exists.
        lines = log.texts();
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(L"GL: no X display for OpenGL: the X server Xvfb did not start"), std::wstring::npos)
        << platform::WideToUtf8(lines[0]);
    std::string error;
    // Asking for the name afterwards still gives the reason, though the attempt itself is over.
    EXPECT_EQ(platform::GlDisplayName(&error), "");
    EXPECT_NE(error.find("Xvfb"), std::string::npos);
}

}  // namespace
