// What a camera needs of the viewport it serves: the viewport's aspect ratio
// and its rectangle in window pixels. The scene's viewports implement it;
// tests give a camera a plain one.
#pragma once

#include "foundation/Geometry.h"

class GLCameraViewport {
public:
    // Pixel width / pixel height (10000 for an empty viewport).
    virtual double GetAspectRatio() const = 0;
    // The viewport's rectangle in window pixels: false when the viewport has
    // no window.
    virtual bool GetPixelRect(MyRect& out) const = 0;

protected:
    ~GLCameraViewport() = default;
};
