// The drawing forms of the cylinder geometry: immediate OpenGL calls.
#include <GL/gl.h>

#include <cmath>

#include "GLCylinderGeometry_impl.h"

using namespace cylinder_geometry;

namespace {

// A cap as a triangle fan: +z runs the rim at angles 0, s, .. 2 pi; -z runs
// it at 0, -s, .. -2 pi, so both are counter-clockwise seen from outside.
void DrawCapFan(double radius, double z, int n, bool facingUp) {
    const double s = 2 * M_PI / n;
    glPushMatrix();
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, facingUp ? 1 : -1);
    glVertex3d(0, 0, z);
    for (int k = 0; k <= n; ++k) {
        // Only the sign of the angle differs: with n = 4 the rim runs 0, 90, 180, 270, 360 degrees
        // for +z and 0, -90 down to -360 for -z. k goes up to n so that the last rim point closes
        // the fan.
        const double t = facingUp ? k * s : -k * s;
        glVertex3d(radius * std::cos(t), radius * std::sin(t), z);
    }
    glVertex3d(0, 0, z);
    glEnd();
    glPopMatrix();
}

// The normal goes first, since glVertex3d takes the normal that is current at that moment.
void Corner(const double normal[3], double radius, double t, double z) {
    glNormal3d(normal[0], normal[1], normal[2]);
    glVertex3d(radius * std::cos(t), radius * std::sin(t), z);
}

} // namespace

int DrawCylinderDirectly(double r1, double r2, int n, int m, double h, int lowerClosed, int upperClosed,
                         int sideMode, int centerInOrigin) {
    (void)m;
    // One quad per segment and side, and the caps: nothing past the work
    // bound of a shape.
    if (!(h > 0) || n < 1 || CylinderTriangleCount(h, n, 1, lowerClosed, upperClosed, sideMode) > kMaxSurfaceTriangles)
        return 1;
    const Sides sides = ChooseSides(lowerClosed, upperClosed, sideMode);
    const double z0 = centerInOrigin ? -h / 2 : 0.0;
    const double z1 = z0 + h;
    const double slope = std::atan((r1 - r2) / h);
    const double s = 2 * M_PI / n;
    // The side is straight between the two ends, so one quad per segment covers the full height
    // and m is not needed.
    glBegin(GL_QUADS);
    for (int k = 1; k <= n; ++k) {
        const double a = (k - 1) * s, b = k * s;
        double na[3], nb[3];
        OuterNormal(a, slope, na);
        OuterNormal(b, slope, nb);
        if (sides.inner) {
            const double ia[3] = {-na[0], -na[1], -na[2]};
            const double ib[3] = {-nb[0], -nb[1], -nb[2]};
            // The inner quad starts at the same corner as the outer one but goes round the other
            // way, with its normal turned inwards.
            Corner(ia, r1, a, z0);
            Corner(ia, r2, a, z1);
            Corner(ib, r2, b, z1);
            Corner(ib, r1, b, z0);
        }
        if (sides.outer) {
            Corner(na, r1, a, z0);
            Corner(nb, r1, b, z0);
            Corner(nb, r2, b, z1);
            Corner(na, r2, a, z1);
        }
    }
    glEnd();
    // The +z face of the lower cap looks into the body, that of the upper cap out of it, which is
    // why the tests below are swapped between the two.
    const bool both = sides.inner && sides.outer;
    if (lowerClosed) {
        if (both || sides.inner) DrawCapFan(r1, z0, n, true);
        if (both || !sides.inner) DrawCapFan(r1, z0, n, false);
    }
    if (upperClosed) {
        if (both || !sides.inner) DrawCapFan(r2, z1, n, true);
        if (both || sides.inner) DrawCapFan(r2, z1, n, false);
    }
    return 1;
}

int DrawWireCylinder(double r1, double r2, int n, double h, int centred) {
    // A count below 1 or past the limit draws nothing, and the result is 1 all the same.
    if (!(h > 0) || n < 1 || n > kMaxSurfaceTriangles) return 1;
    const double z0 = centred ? -h / 2 : 0.0;
    const double z1 = centred ? h / 2 : h;
    const double s = 2 * M_PI / n;
    for (int k = 1; k <= n; ++k) {
        const double a = (k - 1) * s, b = k * s;
        // Each segment is a closed loop of its own, so the line between two neighbours is drawn
        // twice.
        glBegin(GL_LINE_LOOP);
        glVertex3d(r1 * std::cos(a), r1 * std::sin(a), z0);
        glVertex3d(r1 * std::cos(b), r1 * std::sin(b), z0);
        glVertex3d(r2 * std::cos(b), r2 * std::sin(b), z1);
        glVertex3d(r2 * std::cos(a), r2 * std::sin(a), z1);
        glEnd();
    }
    return 1;
}
