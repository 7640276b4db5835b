// The OpenGL side of orientations: Apply multiplies the current OpenGL matrix.
// Everything else of the class works without a rendering context.
#include <GL/gl.h>

#include "scene/GLOrientation.h"
#include "foundation/Geometry.h"
#include "scene/OrientationMaths.h"

// Types 1 and 2 go straight to OpenGL and leave the matrix member alone; types 0 and 3 rebuild it
// first.
void GLOrientation::Apply() {
    switch (type) {
        case 0: {
            double d[3], u[3];
            direction.Get(d);
            up.Get(u);
            RotationFromDirectionUp(d, u, matrix);
            ReplaceNonFiniteRotation(matrix);
            // OpenGL expects column storage, which is how the matrix is kept, so no transpose is
            // needed.
            glMultMatrixd(matrix);
            break;
        }
        case 1:
            // The angles are in radians and glRotated takes degrees. Each call multiplies on the
            // right, so a vertex is turned about z first, then y, then x.
            glRotated(angles.GetX() * kDegreesPerRadian, 1.0, 0.0, 0.0);
            glRotated(angles.GetY() * kDegreesPerRadian, 0.0, 1.0, 0.0);
            glRotated(angles.GetZ() * kDegreesPerRadian, 0.0, 0.0, 1.0);
            break;
        case 2:
            glRotated(angles.GetX() * kDegreesPerRadian, 1.0, 0.0, 0.0);
            glRotated(angles.GetY() * kDegreesPerRadian, 0.0, 1.0, 0.0);
            // The third turn is about x again; this is what separates type 2 from type 1.
            glRotated(angles.GetZ() * kDegreesPerRadian, 1.0, 0.0, 0.0);
            break;
        case 3:
            ComputeMatrix();
            glMultMatrixd(matrix);
            break;
        case 4:
            glMultMatrixd(matrix);
            break;
        default:
            break;
    }
}
