// Ray tracing of a viewport: the pixel rectangle, the passes, the preview
// drawn over the window and the copy into the picture.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "scene/GLMesh.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"
#include "scene/RayTracer.h"

namespace {

// The meshes of one trace. Their ray data is freed (last listed first)
// whenever the trace ends, an aborted or failed one included.
struct ViewPortRayTraceMeshes {
    MyArray<GLMesh*> list;
    ViewPortRayTraceMeshes() = default;
    ViewPortRayTraceMeshes(const ViewPortRayTraceMeshes&) = delete;
    ViewPortRayTraceMeshes& operator=(const ViewPortRayTraceMeshes&) = delete;
    ~ViewPortRayTraceMeshes() { Free(); }
    void Free() {
        for (int i = list.GetCount() - 1; i >= 0; --i) list[i]->FreeRayTriangles();
    }
};

}  // namespace

int GLViewPort::RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width, int height) {
    if (!enabled || !camera || !scene) return 0;
    if (camera->GetScene() != scene) return 1;
    GLBasicObject* root = scene->GetRootFrame();
    if (!root) return 0;
    // A camera kept aimed at its look-at point is aimed when it draws; a
    // window that has not drawn since the point or the camera moved would
    // trace the old view. Aiming again gives a drawn camera the same pose.
    camera->AimAtLookAt();
    scene->UpdateWorldMatrices();

    ViewPortRayTraceMeshes meshes;
    root->CollectMeshes(meshes.list);
    meshes.Free();
    // Collection loads every object's world matrix into GL's model view.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    root->CollectRayPrimitives(&meshes.list);
    glPopMatrix();

    RayTraceScene input;
    // Objects may add meshes of their own while they collect (a line adds
    // its cylinder): the list is read afterwards.
    input.meshes.reserve(static_cast<size_t>(meshes.list.GetCount()));
    for (int i = 0; i < meshes.list.GetCount(); ++i) {
        meshes.list[i]->BuildRayTree();
        input.meshes.push_back(meshes.list[i]);
    }
    const MyArray<GLLight*>& lights = scene->GetLights();
    for (int i = 0; i < lights.GetCount(); ++i) {
        if (!lights[i]) continue;
        RayTraceLight light;
        lights[i]->GetRayTraceLight(&light);
        input.lights.push_back(light);
    }
    camera->GetRayTraceCamera(&input.camera);
    input.background = scene->GetBackgroundColor();
    return RayTraceInput(input, antialias, depth, image, width, height);
}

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
    // The picture spans the camera's view whatever the rectangle's place in
    // the window: the tracer reads a rectangle's corner as the offset of its
    // samples from the view's corner.
    const RayTraceRect view{0.0, 0.0, rect.right - rect.left, rect.bottom - rect.top};
    RayTraceRows rows = RayTracePicture(input, view, antialias, &w, &h);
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
