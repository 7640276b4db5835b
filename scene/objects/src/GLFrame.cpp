/*
 * Groups child objects under a transform and adds a scale transformation of its own at
 * construction. Drawing bounding boxes passes the call on to the children, each under its own
 * transform, and draws nothing for the frame itself. The 2D grid covers the rectangle given to
 * SetGridRect, or a fixed one until that is called. Variable values are gathered from the base,
 * from that scale transformation and from the separate scale member.
 */
#include "scene/GLFrame.h"

#include <GL/gl.h>

#include "scene/GLObjectNesting.h"

#include "scene/GLColor.h"
#include "scene/GLDrawingRoutines.h"
#include "scene/GLTransformation.h"

GLFrame::GLFrame(GLObjectScene* scene, GLBasicObject* parent) : GLBasicObject(kFrame, scene, parent) {
    auto* transformation = new GLScaleTransformation();
    transformation->GetScale().Set(1, 1, 1);
    // A successful add hands the object over; otherwise it is still this constructor's to delete.
    if (AddTransformation(transformation))
        scaleTransformation = transformation;
    else
        delete transformation;
    showReferenceFrame = 0;
    name.AssignWide(L"Reference Frame");
}

void GLFrame::SetGridRect(const MyRect& rect) {
    gridRect = rect;
    gridRectSet = 1;
}

void GLFrame::Draw2DGrid() {
    const GLColor color(0.75, 0.75, 1.0, 1.0);
    glPushMatrix();
    ApplyTransform();
    if (gridRectSet)
        DrawLineGrid(20, gridRect.left, gridRect.right, gridRect.top, gridRect.bottom, color);
    else
        DrawLineGrid(20, 0, 2000, 0, 1500, color);
    glPopMatrix();
}

void GLFrame::DrawBoundingBox() {
    for (int i = 0; i < children.GetCount(); ++i) {
        GLdouble saved[16];
        // The matrix is read and loaded back instead of pushed, so nested frames use up no matrix
        // stack entries here. The modelview mode has to be current for glLoadMatrixd to restore
        // the right one.
        glGetDoublev(GL_MODELVIEW_MATRIX, saved);
        GLBasicObject* child = children[i];
        child->ApplyTransform();
        GLDescend([child] { child->DrawBoundingBox(); });
        glLoadMatrixd(saved);
    }
}

bool GLFrame::Render(bool applyTransformation, int mode) { return GLBasicObject::Render(applyTransformation, mode); }

bool GLFrame::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool added = GLBasicObject::CollectVariableValues(values, objects);
    // The scale transformation is asked once more by name, as long as this
    // frame still carries it (a replacement takes the transformations).
    if (scaleTransformation && transformations.Find(scaleTransformation) >= 0)
        added = scaleTransformation->CollectVariableValues(values) != 0 || added;
    // The call stands before the || so that it runs even when added is already true.
    added = scale.CollectVariableValues(values) != 0 || added;
    return added;
}
