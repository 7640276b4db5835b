// The flat figures of a drawing: placing the corner handles, resizing by a
// handle, and drawing rectangles, ellipses and handles at z = 0.
#include "scene/Figure.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double kFigureTwoPi = 6.283185307179586;

void FigureColor(const GLColor& c) { glColor4d(c.red, c.green, c.blue, c.alpha); }

}  // namespace

// ---- Figure ----

Figure::Figure(GLObjectScene* drawing, GLBasicObject* parent)
    : GLBasicObject(kFigure, drawing, parent), drawing(drawing) {
    // CreateHandles adds four handles one at a time, so the array has no use for spare room. It
    // holds plain pointers: the handles belong to the child list, where their base constructor
    // puts them.
    handles.SetGrowBy(1);
}

Figure::~Figure() {
    // The handles are children, deleted after this by the base; they only
    // must not come back to this figure.
    for (int i = 0; i < handles.GetCount(); ++i)
        handles[i]->figure = nullptr;
    handles.RemoveAll();
}

FigureHandle* Figure::GetHandle(int index) const {
    return index >= 0 && index < handles.GetCount() ? handles[index] : nullptr;
}

// Before CreateHandles has run there are no handles to place, and only the rectangle changes.
void Figure::SetRect(const MyRect& value) {
    rect = value;
    PlaceHandles();
}

// The order of creation fixes the corner of each handle, and MoveHandle relies on it: 0 red at
// left/top, 1 green at right/top, 2 blue at right/bottom, 3 black at left/bottom.
void Figure::CreateHandles() {
    static const double kFigureHandleColours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    for (const auto& colour : kFigureHandleColours) {
        auto* handle = new FigureHandle(this);
        handles.Add(handle);
        handle->SetFillColor(GLColor(colour[0], colour[1], colour[2], 1.0));
    }
    PlaceHandles();
}

// Positions are relative to the left/top corner, because BeginFigure moves the origin there before
// the children are drawn. With fewer than four handles nothing is moved.
void Figure::PlaceHandles() {
    if (handles.GetCount() < 4) return;
    const double w = Width(), h = Height();
    handles[0]->GetPosition().Set(0.0, 0.0, 0.0);
    handles[1]->GetPosition().Set(w, 0.0, 0.0);
    handles[2]->GetPosition().Set(w, h, 0.0);
    handles[3]->GetPosition().Set(0.0, h, 0.0);
}

// The corner opposite the handle stays where it is. The handle's own position still holds the old
// width or height, so the far edges are rebuilt from it: with left 10 and handle 1 at x 40, a dx
// of 5 gives right = 10 + 40 + 5 = 55. A handle that is not in the array is ignored.
void Figure::MoveHandle(FigureHandle* handle, double dx, double dy) {
    const int index = handles.Find(handle);
    if (index < 0 || index > 3) return;
    GLPosition& at = handle->GetPosition();
    const double x = at.GetX(), y = at.GetY();
    switch (index) {
        case 0:
            rect.left += dx;
            rect.top += dy;
            break;
        case 1:
            rect.top += dy;
            rect.right = rect.left + x + dx;
            break;
        case 2:
            rect.right = rect.left + x + dx;
            rect.bottom = rect.top + y + dy;
            break;
        default:
            rect.left += dx;
            rect.bottom = rect.top + y + dy;
            break;
    }
    // A moved edge shifts the other corners too, so all four handles are placed again from the new
    // rectangle.
    PlaceHandles();
}

double Figure::OutlineWidth() {
    const bool selected = GetSelectionState(0) || GetSelectionState(1) || GetSelectionState(2);
    return selected ? 2.0 * lineWidth : lineWidth;
}

// Must be paired with EndFigure: this pushes the matrix first and the attributes second, and
// EndFigure pops them in the reverse order. What is drawn between the two is picked under this
// figure's id.
void Figure::BeginFigure(bool applyTransformation) {
    glLoadName(GetObjectId());
    glPushMatrix();
    if (applyTransformation) ApplyTransform();
    glTranslated(rect.left, rect.top, 0.0);
    // Flat figures overlap in their drawing order, whichever way they wind;
    // the line width comes back afterwards.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

bool Figure::EndFigure(int mode) {
    // The saved state comes back before the children are drawn, so they do not inherit the
    // disabled depth test or lighting. The matrix stays until after them, since they are placed
    // from the rectangle's corner.
    glPopAttrib();
    // The transformation was already applied in BeginFigure, if it was wanted; true here would
    // apply it twice.
    const bool rendered = GLBasicObject::Render(false, mode);
    glPopMatrix();
    glLoadName(0);
    return rendered;
}

bool Figure::Render(bool applyTransformation, int mode) {
    BeginFigure(applyTransformation);
    return EndFigure(mode);
}

// ---- FigureHandle ----

FigureHandle::FigureHandle(Figure* figure) : Figure(figure ? figure->GetDrawing() : nullptr, figure), figure(figure) {
    // This rectangle gives only the size of the handle; its place is its position, which
    // PlaceHandles sets.
    rect = MyRect(0.0, 0.0, 10.0, 10.0);
}

FigureHandle::~FigureHandle() {
    // A null figure means that the figure's destructor has already let go of this handle and its
    // array must not be touched.
    if (!figure) return;
    const int index = figure->handles.Find(this);
    if (index >= 0) figure->handles.RemoveAt(index);
}

// A drag resizes the figure rather than moving the handle, which then gets its new place from
// PlaceHandles. The depth step is ignored.
bool FigureHandle::MoveBy(int, double dx, double dy, double) {
    if (figure) figure->MoveHandle(this, dx, dy);
    return true;
}

bool FigureHandle::Render(bool applyTransformation, int mode) {
    // The base leaves its transformation in the current matrix, so the square below is centred on
    // the handle's position. The parent's child loop restores the matrix afterwards.
    if (!GLBasicObject::Render(applyTransformation, mode)) return false;
    const double halfWidth = std::fabs(Width()) / 2.0, halfHeight = std::fabs(Height()) / 2.0;
    glLoadName(GetObjectId());
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    FigureColor(fillColor);
    glRectd(-halfWidth, -halfHeight, halfWidth, halfHeight);
    glPopAttrib();
    glLoadName(0);
    return true;
}

// ---- RectangleFigure ----

RectangleFigure::RectangleFigure(GLObjectScene* drawing, const MyRect& value, GLBasicObject* parent)
    : Figure(drawing, parent) {
    CreateHandles();
    SetRect(value);
}

bool RectangleFigure::Render(bool applyTransformation, int mode) {
    BeginFigure(applyTransformation);
    const double w = Width(), h = Height();
    FigureColor(fillColor);
    glRectd(0.0, 0.0, w, h);
    // A width of zero means no outline; glLineWidth does not accept zero.
    if (lineWidth > 0.0) {
        FigureColor(lineColor);
        glLineWidth(static_cast<GLfloat>(OutlineWidth()));
        glBegin(GL_LINE_LOOP);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(w, 0.0, 0.0);
        glVertex3d(w, h, 0.0);
        glVertex3d(0.0, h, 0.0);
        glEnd();
    }
    return EndFigure(mode);
}

// ---- EllipseFigure ----

EllipseFigure::EllipseFigure(GLObjectScene* drawing, const MyRect& value, GLBasicObject* parent)
    : Figure(drawing, parent) {
    CreateHandles();
    SetRect(value);
}

bool EllipseFigure::Render(bool applyTransformation, int mode) {
    const double rx = Width() / 2.0, ry = Height() / 2.0;
    // This returns before BeginFigure, so there is nothing to pop.
    if (rx == 0.0 || ry == 0.0) return true;
    const int around = static_cast<int>(std::fabs(rx) + std::fabs(ry));
    // The number of points grows with the size: radii 30 and 20 give around = 50 and a step of a
    // hundredth of a turn. Below a sum of 1 the step is one radian, which gives seven points and
    // avoids a division by zero.
    const double step = around < 1 ? 1.0 : kFigureTwoPi / (2.0 * around);
    BeginFigure(applyTransformation);
    glTranslated(rx, ry, 0.0);
    auto points = [&] {
        for (double t = 0.0; t < kFigureTwoPi; t += step)
            glVertex3d(rx * std::sin(t), ry * std::cos(t), 0.0);
    };
    FigureColor(fillColor);
    glBegin(GL_POLYGON);
    points();
    glEnd();
    if (lineWidth > 0.0) {
        FigureColor(lineColor);
        glLineWidth(static_cast<GLfloat>(OutlineWidth()));
        glBegin(GL_LINE_LOOP);
        points();
        glEnd();
    }
    // Back from the centre to the rectangle's corner, from which the handles are placed.
    glTranslated(-rx, -ry, 0.0);
    return EndFigure(mode);
}
