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

    // The older form leads with "ScaleValue", the frame's scale; the current
    // form and the reading of it are the common ones.
    int WriteXMLOld(MyString& out, int& depth) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    // "D3DFrame", a scale of 1 (the frame's own scale is not written),
    // "FrameEnd", then the common block.
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

private:
    MyRect drawingArea{0, 0, 0, 0};
};
