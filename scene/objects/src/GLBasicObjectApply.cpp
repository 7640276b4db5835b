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
    if (applyTransformation) ApplyTransform();
    if (drawHidden) return true;
    bool result = true;
    for (int i = 0; i < children.GetCount(); ++i) {
        double saved[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, saved);
        if (!children[i]->Render(true, mode)) result = false;
        glLoadMatrixd(saved);
    }
    return result;
}
