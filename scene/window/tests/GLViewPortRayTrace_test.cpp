// Ray tracing a viewport: the rectangle traced, the picture and the preview
// drawn over the window, and what the trace leaves in the viewport.
#include <GL/glew.h>

#include "scene/GLViewPort.h"

#include <gtest/gtest.h>

#include <vector>

#include "RayTraceTestScene.h"
#include "SceneTestWindow.h"
#include "platform/image.h"
#include "testing/TestData.h"

namespace {

using GLViewPortRayTraceTest = scene_test::GlContextTest;

struct RectCase {
    const char* what;
    MyRect relative;
    int wholeWindow;
    int width, height;
    double left, top, right, bottom;
};

}  // namespace

TEST(GLViewPortRayTraceRect, PictureSizeOrTheViewportsArea) {
    scene_test::TestGLWindow window(nullptr, 400, 300);
    RectCase cases[] = {
        {"no size given", MyRect(0.5, 0.5, 1, 1), 0, 0, 0, 200, 150, 400, 300},
        {"the window's own size", MyRect(0.5, 0.5, 1, 1), 0, 400, 300, 200, 150, 400, 300},
        {"the whole window", MyRect(0.5, 0.5, 1, 1), 1, 400, 300, 0, 0, 400, 300},
        {"another size", MyRect(0.5, 0.5, 1, 1), 0, 64, 48, 0, 0, 64, 48},
        {"only a width", MyRect(0, 0, 0.5, 1), 0, 64, 0, 0, 0, 200, 300},
    };
    for (const RectCase& c : cases) {
        GLViewPort viewport(&window, 0);
        viewport.SetRelativeRect(c.relative);
        viewport.SetWholeWindow(c.wholeWindow);
        RayTraceRect r = viewport.GetRayTraceRect(c.width, c.height);
        EXPECT_EQ(c.left, r.left) << c.what;
        EXPECT_EQ(c.top, r.top) << c.what;
        EXPECT_EQ(c.right, r.right) << c.what;
        EXPECT_EQ(c.bottom, r.bottom) << c.what;
    }
}

TEST_F(GLViewPortRayTraceTest, PictureAndPreview) {
    raytrace_test::TestScene t;
    ASSERT_TRUE(raytrace_test::ReadScene(
        testing_support::TestDataFile(__FILE__, "../../../raytrace/tests/data/analytic.scene"), &t));
    const int w = t.width, h = t.height;
    // The same trace without a viewport, for comparison.
    RayTraceScene reference = t.scene;
    reference.traceDepth = 3;
    int rw = 0, rh = 0;
    RayTraceRows rows = RayTracePicture(reference, {0, 0, double(w), double(h)}, 1, &rw, &rh);

    // A frame buffer of the window's size to draw the preview into.
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    GLuint fbo = 0, colour = 0;
    glGenFramebuffersEXT(1, &fbo);
    glGenRenderbuffersEXT(1, &colour);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, w, h);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
    ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    glViewport(0, 0, w, h);

    scene_test::TestGLWindow window(nullptr, w, h);
    // The preview lands on the window's pixels whichever projection the
    // viewport's pixel set-up makes.
    for (int wholeWindow : {0, 1}) {
        GLViewPort viewport(&window, 0);
        viewport.SetWholeWindow(wholeWindow);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        platform::Image image;
        ASSERT_EQ(1, viewport.RayTraceInput(t.scene, 1, 3, &image, 0, 0));
        EXPECT_EQ(3, viewport.GetTraceDepth());
        EXPECT_EQ(0.2, viewport.GetRayTraceAmbient().red);
        ASSERT_EQ(w, image.Width());
        ASSERT_EQ(h, image.Height());
        std::vector<unsigned char> rgb(3 * w * h);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int pictureDiffers = 0, previewDiffers = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const unsigned char* p = &rows[j][3 * i];
                pictureDiffers += image.GetPixel(i, j) != RGB(p[0], p[1], p[2]);
                // The window's rows run bottom-up: picture row j is window row h - 1 - j.
                const unsigned char* q = &rgb[3 * ((h - 1 - j) * w + i)];
                previewDiffers += q[0] != p[0] || q[1] != p[1] || q[2] != p[2];
            }
        EXPECT_EQ(0, pictureDiffers) << wholeWindow;
        EXPECT_EQ(0, previewDiffers) << wholeWindow;
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &fbo);
    glDeleteRenderbuffersEXT(1, &colour);
}
