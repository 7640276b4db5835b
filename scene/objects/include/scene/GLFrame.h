// A frame of the object tree: an object without geometry that groups its
// children. Every scene's root is a frame, and every scenery file is loaded
// as one (GLBasicObject::LoadScenery). A frame carries a scale
// transformation of its own and, as the root of a 2D scene, the rectangle of
// the line grid drawn behind the drawing.
#pragma once

#include "foundation/Geometry.h"
#include "scene/GLBasicObject.h"

class GLScaleTransformation;

class GLFrame : public GLBasicObject {
public:
    // Named "Reference Frame", without reference frame shown; grid rectangle
    // (0, 0, 1, 1), not set; a scale transformation of (1, 1, 1) appended to
    // the transformations (deleted with them).
    GLFrame(GLObjectScene* scene, GLBasicObject* parent);

    // The grid's rectangle: left, top, right, bottom; marks it set.
    void SetGridRect(const MyRect& rect);
    const MyRect& GetGridRect() const { return gridRect; }
    int IsGridRectSet() const { return gridRectSet; }
    // The 2D line grid behind the drawing, under the frame's own
    // transformation: lines every 20 units at z = -90 over the grid's
    // rectangle, or over 0..2000 by 0..1500 while none is set.
    virtual void Draw2DGrid();

    // Each child's bounding box under the child's transformation.
    void DrawBoundingBox() override;
    // A frame has no geometry of its own: the object's drawing.
    bool Render(bool applyTransformation, int mode) override;
    // The base collection, then the scale transformation's and the scale's.
    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    GLScaleTransformation* GetScaleTransformation() const { return scaleTransformation; }

    // The current form is the common one; reading answers 1 in every case.
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // The older form leads with "ScaleValue", the frame's scale, and reads it
    // after the common keys.
    int WriteXMLOld(MyString& out, int& depth) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    // "D3DFrame", a scale of 1 (the frame's own scale is not written),
    // "FrameEnd", then the common block.
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

private:
    MyRect gridRect{0, 0, 1, 1};
    int gridRectSet = 0;
    // Owned through the transformations.
    GLScaleTransformation* scaleTransformation = nullptr;
};
