// The OpenGL calls of the transformation chain and of drawing the tree.
#include <GL/gl.h>

#include "scene/GLBasicObject.h"

void GLBasicObject::ApplyTransform() {
    position.Apply();
    orientation.Apply();
    scale.Apply();
}

void GLBasicObject::ApplyWorldTransform() {
    if (parent) parent->ApplyWorldTransform();
    ApplyTransform();
}

bool GLBasicObject::Render(bool applyTransformation, int mode) {
    auto renderChildren = [this](int childMode, bool any) {
        bool result = !any;
        for (int i = 0; i < children.GetCount(); ++i) {
            double saved[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, saved);
            const bool drawn = children[i]->Render(true, childMode);
            glLoadMatrixd(saved);
            if (any && drawn) result = true;
            if (!any && !drawn) result = false;
        }
        return result;
    };
    // The solo pass goes through objects that are not solo to find the ones
    // that are, drawing nothing of their own.
    if ((mode & 4) && !drawSolo) {
        if (applyTransformation) ApplyTransform();
        return renderChildren(mode, true);
    }
    if (drawHidden) return true;
    // Below a solo object the whole subtree draws normally.
    const int childMode = drawSolo ? (mode & ~4) : mode;
    if (applyTransformation) ApplyTransform();
    return renderChildren(childMode, false);
}
