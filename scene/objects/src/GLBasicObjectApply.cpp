// The OpenGL calls of the transformation chain.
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
