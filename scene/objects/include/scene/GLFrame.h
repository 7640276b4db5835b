// A frame of the object tree: an object without geometry that groups its
// children. The root frame of a scene also holds the scene's drawing area (in
// 2D scenes the rectangle the drawing covers).
#pragma once

#include "foundation/Geometry.h"
#include "scene/GLBasicObject.h"

class GLFrame : public GLBasicObject {
public:
    // Named "Reference Frame".
    GLFrame(GLScene* scene, GLBasicObject* parent);

    // The drawing area: left, top, right, bottom.
    void SetDrawingArea(const MyRect& area) { drawingArea = area; }
    const MyRect& GetDrawingArea() const { return drawingArea; }
    // Draws the background of the drawing area of a 2D scene: nothing yet.
    virtual void DrawArea() {}

private:
    MyRect drawingArea{0, 0, 0, 0};
};
