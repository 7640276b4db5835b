// The OpenGL side of positions and scales: each multiplies the current OpenGL
// matrix. Everything else of the vector classes works without a rendering
// context.
#include <GL/gl.h>

#include "scene/GLVector.h"

void GLPosition::Apply() { glTranslated(GetX(), GetY(), GetZ()); }

void GLScale::Apply() { glScaled(GetX(), GetY(), GetZ()); }
