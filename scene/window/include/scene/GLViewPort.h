// A rectangular area of a GL window that shows a scene through one camera.
// So far: the relative rectangle with its aspect ratio, the camera and the
// hand-over of mouse movements to the camera.
#pragma once

#include "foundation/Geometry.h"
#include "scene/GLCameraViewport.h"

class GLCamera;
class GLScene;
class GLWindowAndDC;
struct GLMouseEvent;

class GLViewPort : public GLCameraViewport {
public:
    // Relative rectangle (0, 0, 1, 1).
    GLViewPort(GLWindowAndDC* window, int id);
    virtual ~GLViewPort() = default;
    GLViewPort(const GLViewPort&) = delete;
    GLViewPort& operator=(const GLViewPort&) = delete;

    // Hands the movement to the camera when the camera's scene is a 3D scene.
    virtual void HandleMouse(GLMouseEvent* event, const MyPoint& position, double dx, double dy, int ctrl,
                             int shift);

    // Stores the rectangle (fractions of the window, top-down) and computes
    // the aspect ratio from the window's rectangle: 10000 when the height is
    // 0. Always true.
    bool SetRelativeRect(const MyRect& relative);
    void GetRelativeRect(MyRect& out) const { out = relativeRect; }
    double GetAspectRatio() const override { return aspectRatio; }
    // The area in window pixels; false without a window.
    bool GetPixelRect(MyRect& out) const override;

    int GetId() const { return id; }
    GLCamera* GetCamera() const { return camera; }
    void SetCamera(GLCamera* value) { camera = value; }
    // The scene of the camera; null without one.
    GLScene* GetScene() const;
    int IsEnabled() const { return enabled; }
    void SetEnabled(int value) { enabled = value; }
    void SetWholeWindow(int value) { wholeWindow = value; }
    GLWindowAndDC* GetWindow() const { return window; }

protected:
    int id;
    int enabled = 1;
    int wholeWindow = 0;
    GLCamera* camera = nullptr;
    double clearDepth = 1.0;
    GLWindowAndDC* window;
    MyRect relativeRect{0, 0, 1, 1};
    double aspectRatio = 1.0;
};
