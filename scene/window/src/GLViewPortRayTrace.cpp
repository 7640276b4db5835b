// Ray tracing of a viewport: the pixel rectangle, the passes, the preview
// drawn over the window and the copy into the picture.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/image.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"
#include "scene/RayTracer.h"

RayTraceRect GLViewPort::GetRayTraceRect(int width, int height) const {
    const MyRect window = this->window ? this->window->GetRect() : MyRect(0, 0, 0, 0);
    if (width >= 1 && height >= 1 && (width != window.Width() || height != window.Height()))
        return {0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    MyRect area;
    if (!GetPixelRect(area)) return {};
    return {area.left, area.top, area.right, area.bottom};
}

int GLViewPort::RayTraceInput(RayTraceScene& input, int antialias, int depth, platform::Image* image, int width,
                              int height) {
    const RayTraceRect rect = GetRayTraceRect(width, height);
    SetupWindowPixels();
    traceDepth = depth;
    input.traceDepth = depth;
    int w = 0, h = 0;
    RayTraceRows rows = RayTracePicture(input, rect, antialias, &w, &h);
    rayTraceAmbient.Set(input.ambientLight.red, input.ambientLight.green, input.ambientLight.blue);

    // The preview: each row over its place in the window, top row first.
    // The rows are placed in window coordinates (GL's rows run bottom-up),
    // so that they land on whole pixels whatever the projection.
    const MyRect area = window ? window->GetRect() : MyRect(0, 0, 0, 0);
    const int left = static_cast<int>(rect.left - area.left), top = static_cast<int>(rect.top - area.top);
    const int windowHeight = static_cast<int>(area.Height());
    if (w > 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int j = 0; j < h && j < static_cast<int>(rows.size()); ++j) {
            glWindowPos2i(left, windowHeight - 1 - (top + j));
            glDrawPixels(w, 1, GL_RGB, GL_UNSIGNED_BYTE, rows[j].data());
        }
    }
    CopyRayTraceRowsToImage(rows, w, h, image);
    return 1;
}
