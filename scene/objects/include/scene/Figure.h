// The flat figures of a drawing (a 2D scene, Drawing.h): rectangles and
// ellipses drawn at z = 0, each with four corner handles by which the mouse
// resizes it. Figures and handles are scene objects of kind kFigure, picked
// through the names they load while they draw.
//
// A figure applies its own placement and then draws in a frame moved to the
// rectangle's (left, top), so that the rectangle spans (0, 0) to (width,
// height) there, width = right - left and height = bottom - top. Its handles
// are its children, placed at the corners in that frame: 0 (0, 0), 1
// (width, 0), 2 (width, height), 3 (0, height).
//
// Ownership: the scene's object tree owns figures and handles (a handle goes
// with its figure, as a child); the figure's handle list only points at
// them.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLBasicObject.h"
#include "scene/GLColor.h"

class FigureHandle;

class Figure : public GLBasicObject {
public:
    // Under the parent, else the drawing's root frame; no handles yet.
    Figure(GLObjectScene* drawing, GLBasicObject* parent);
    ~Figure() override;

    // The figure's fill and outline, then its handles and other children
    // (the base render); the figure's picking name while it draws. False
    // when the base render answers false.
    bool Render(bool applyTransformation, int mode) override;

    GLObjectScene* GetDrawing() const { return drawing; }
    void GetRect(MyRect& out) const { out = rect; }
    // Takes the rectangle and places the handles.
    virtual void SetRect(const MyRect& value);
    // Appends the class's name.
    virtual void GetClassName(MyString& out) const { out.AppendWide(L"Figure"); }
    void SetFillColor(const GLColor& color) { fillColor = color; }
    void GetFillColor(GLColor& out) const { out = fillColor; }
    void SetLineColor(const GLColor& color) { lineColor = color; }
    void GetLineColor(GLColor& out) const { out = lineColor; }
    // In pixels; 0 draws no outline.
    void SetLineWidth(double width) { lineWidth = width; }
    double GetLineWidth() const { return lineWidth; }
    // Resizes the figure for a handle moved by (dx, dy): handle 0 moves the
    // left and top edges, 1 the top and right, 2 the right and bottom, 3 the
    // left and bottom (a moved right or bottom edge goes to the handle's
    // place plus the move); other handles change nothing. The handles are
    // placed again.
    virtual void MoveHandle(FigureHandle* handle, double dx, double dy);

    double Width() const { return rect.right - rect.left; }
    double Height() const { return rect.bottom - rect.top; }
    int GetHandleCount() const { return handles.GetCount(); }
    // Null outside 0..count-1.
    FigureHandle* GetHandle(int index) const;

protected:
    // The four handles as children, coloured red, green, blue and black,
    // placed at the corners.
    void CreateHandles();
    // Handle i to its corner, when there are four or more.
    void PlaceHandles();
    // The placement and the move to (left, top); the picking name loaded.
    void BeginFigure(bool applyTransformation);
    // The base render of the children, the picking name cleared.
    bool EndFigure(int mode);
    // The outline's width, doubled while the figure is selected.
    double OutlineWidth();

    MyRect rect{0.0, 0.0, 1.0, 1.0};
    GLColor fillColor{1.0, 1.0, 1.0, 1.0};
    GLColor lineColor{0.0, 0.0, 0.0, 1.0};
    double lineWidth = 1.0;

private:
    friend class FigureHandle;
    MyArray<FigureHandle*> handles;
    GLObjectScene* drawing;  // not owned
};

// A corner handle of a figure, its child: a 10 x 10 square centred on its
// position, which is a corner of the figure's rectangle relative to the
// figure.
class FigureHandle : public Figure {
public:
    explicit FigureHandle(Figure* figure);
    ~FigureHandle() override;

    // Hands the move to the figure (MoveHandle); true.
    bool MoveBy(int unused, double dx, double dy, double dz) override;
    bool Render(bool applyTransformation, int mode) override;
    bool IsHandle() override { return true; }
    void GetClassName(MyString& out) const override { out.AppendWide(L"Handle"); }
    // Null once the figure has gone.
    Figure* GetFigure() const { return figure; }

private:
    friend class Figure;
    Figure* figure;  // the parent; not owned
};

class RectangleFigure : public Figure {
public:
    RectangleFigure(GLObjectScene* drawing, const MyRect& rect, GLBasicObject* parent);
    bool Render(bool applyTransformation, int mode) override;
    void GetClassName(MyString& out) const override { out.AppendWide(L"RectangleFigure"); }
};

// The ellipse inscribed in the rectangle; a rectangle without width or
// height draws nothing, not even the handles.
class EllipseFigure : public Figure {
public:
    EllipseFigure(GLObjectScene* drawing, const MyRect& rect, GLBasicObject* parent);
    bool Render(bool applyTransformation, int mode) override;
    void GetClassName(MyString& out) const override { out.AppendWide(L"EllipseFigure"); }
};
