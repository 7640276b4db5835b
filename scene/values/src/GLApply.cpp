// The OpenGL side of positions, scales and orientations: each multiplies the
// current OpenGL matrix. Everything else of these classes works without a
// rendering context.
#include <GL/gl.h>

#include "scene/GLVector.h"

void GLPosition::Apply() { glTranslated(GetX(), GetY(), GetZ()); }

void GLScale::Apply() { glScaled(GetX(), GetY(), GetZ()); }
