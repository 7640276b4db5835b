// A viewport of the camera tests: a pixel rectangle from the origin, with or
// without a window, switched on or off, showing a camera or none.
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
    int IsEnabled() const override { return enabled; }
    GLCamera* GetCamera() const override { return camera; }

    MyRect rect;
    bool hasWindow;
    int enabled = 1;
    GLCamera* camera = nullptr;
};

}  // namespace scene_test
