// What a camera and the objects it moves need of the viewport it serves: the
// viewport's aspect ratio, its rectangle in window pixels, whether it is
// switched on and the camera it shows; and the mouse's point on a coordinate
// plane, which those give. The scene's viewports implement it; tests give a
// camera a plain one.
#pragma once

#include "foundation/Geometry.h"
#include "scene/GLVectorMath.h"

class GLBasicObject;
class GLCamera;

class GLCameraViewport {
public:
    // Pixel width / pixel height (10000 for an empty viewport).
    virtual double GetAspectRatio() const = 0;
    // The viewport's rectangle in window pixels: false when the viewport has
    // no window.
    virtual bool GetPixelRect(MyRect& out) const = 0;
    // 0 while the viewport is switched off (on unless overridden).
    virtual int IsEnabled() const { return 1; }
    // The camera the viewport shows; null without one (none unless
    // overridden).
    virtual GLCamera* GetCamera() const { return nullptr; }

    // The point under the mouse on the plane where the axis (0, 1, 2) of the
    // reference's frame has the value, seen through the view camera (null:
    // the viewport's); snapped to a tenth of the grid of the viewport
    // camera's scene. 0 for a switched-off viewport and when the ray misses
    // the plane within the camera's depth range.
    int ProjectMouseToPlane(GLBasicObject* reference, GLCamera* viewCamera, const MyPoint& mouse, GLVECTOR* out,
                            int axis, double value) const;

protected:
    ~GLCameraViewport() = default;
};
