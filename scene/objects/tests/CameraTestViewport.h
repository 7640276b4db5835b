// A viewport of the camera tests: a pixel rectangle from the origin, with or
// without a window.
#pragma once

#include "scene/GLCameraViewport.h"

namespace scene_test {

class CameraTestViewport : public GLCameraViewport {
public:
    CameraTestViewport(double width, double height, bool hasWindow = true)
        : rect(0, 0, width, height), hasWindow(hasWindow) {}
    double GetAspectRatio() const override { return rect.Height() == 0 ? 10000.0 : rect.Width() / rect.Height(); }
    bool GetPixelRect(MyRect& out) const override {
        out = rect;
        return hasWindow;
    }

    MyRect rect;
    bool hasWindow;
};

}  // namespace scene_test
