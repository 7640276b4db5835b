// A frame buffer object to render scene tests into, read back pixel by
// pixel or as a bitmap. GLEW must be initialised and the frame-buffer
// extension present (check `complete`).
#pragma once

#include <GL/glew.h>

#include <vector>

#include "platform/dc.h"
#include "platform/image.h"

namespace scene_test {

// Renders into a frame buffer object of the size and returns the picture as
// a bitmap (rows top-down).
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) : width(width), height(height) {
        glGenFramebuffersEXT(1, &fbo);
        glGenRenderbuffersEXT(2, buffers);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffers[0]);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffers[1]);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                     buffers[0]);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                     buffers[1]);
        complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
        glViewport(0, 0, width, height);
    }
    ~OffscreenTarget() {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &fbo);
        glDeleteRenderbuffersEXT(2, buffers);
    }
    // The pixel (x, y from the top) as r, g, b.
    void Pixel(int x, int y, int rgb[3]) const {
        unsigned char p[4];
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        for (int c = 0; c < 3; ++c)
            rgb[c] = p[c];
    }
    bool Picture(CBitmap& image) const {
        std::vector<unsigned char> rgba((size_t)width * height * 4), bgrx(rgba.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgba[((size_t)(height - 1 - y) * width + x) * 4];
                unsigned char* q = &bgrx[((size_t)y * width + x) * 4];
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                q[3] = 0;
            }
        return image.CreateBitmap(width, height, 1, 32, bgrx.data());
    }
    bool complete = false;

private:
    int width, height;
    GLuint fbo = 0, buffers[2] = {0, 0};
};

// A picture of the platform's images (a ray-traced one) as a bitmap of its
// size, to compare with the same references.
inline bool BitmapFromImage(const platform::Image& picture, CBitmap& image) {
    const int width = picture.Width(), height = picture.Height();
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> bgrx((size_t)width * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = picture.GetPixel(x, y);
            unsigned char* q = &bgrx[((size_t)y * width + x) * 4];
            q[0] = (unsigned char)((c >> 16) & 0xFF);
            q[1] = (unsigned char)((c >> 8) & 0xFF);
            q[2] = (unsigned char)(c & 0xFF);
            q[3] = 0;
        }
    return image.CreateBitmap(width, height, 1, 32, bgrx.data());
}

}  // namespace scene_test
