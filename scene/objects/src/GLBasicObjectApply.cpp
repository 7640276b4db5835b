// The OpenGL calls of the transformation chain.
#include <GL/gl.h>

#include "scene/GLObjectNesting.h"
#include "scene/GLBasicObject.h"

void GLBasicObject::ApplyTransform() {
    position.Apply();
    orientation.Apply();
    scale.Apply();
}

void GLBasicObject::ApplyWorldTransform() {
    if (parent) GLDescend([this] { parent->ApplyWorldTransform(); });
    ApplyTransform();
}
