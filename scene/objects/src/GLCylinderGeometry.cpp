// The triangle form of the cylinder geometry (the drawing forms are in
// GLCylinderGeometryDraw.cpp).
#include <cmath>

#include "GLCylinderGeometry_impl.h"
#include "scene/GLShapeBuilders.h"

namespace cylinder_geometry {

Sides ChooseSides(int lowerClosed, int upperClosed, int sideMode) {
    // The inside can be seen through an open end, so the caller's mode counts only when both ends
    // are closed: 1 gives the inner side, 2 both, another value the outer side.
    if (!lowerClosed || !upperClosed) return {true, true};
    if (sideMode == 1) return {true, false};
    if (sideMode == 2) return {true, true};
    return {false, true};
}

// The slope is atan((r1 - r2) / h), zero for a straight cylinder. With r1 = 1, r2 = 0 and h = 1 it
// is 45 degrees, so at t = 0 the normal is about (0.71, 0, 0.71), tilted towards the narrow end
// and still of length 1.
void OuterNormal(double t, double slope, double out[3]) {
    out[0] = std::cos(t) * std::cos(slope);
    out[1] = std::sin(t) * std::cos(slope);
    out[2] = std::sin(slope);
}

} // namespace cylinder_geometry

using namespace cylinder_geometry;

namespace {

// The cap's disc side code: the outer side faces away from the body (-z
// below, +z above), the inner side towards it.
int CapSideCode(const Sides& sides, bool lower) {
    // The code names a direction along z, not inside or outside, so the same side needs opposite
    // codes at the two ends.
    if (sides.inner && sides.outer) return 2;
    if (sides.outer) return lower ? 1 : 0;
    return lower ? 0 : 1;
}

GLTriangle SideTriangle(const double v0[3], const double n0[3], const double v1[3], const double n1[3],
                        const double v2[3], const double n2[3]) {
    // MakeFlatTriangle gets only n0, so the normals of the other two corners are set afterwards;
    // this gives smooth shading round the side.
    GLTriangle t = MakeFlatTriangle(v0, v1, v2, n0);
    for (int c = 0; c < 3; ++c) {
        t.Normals[1][c] = n1[c];
        t.Normals[2][c] = n2[c];
    }
    return t;
}

} // namespace

long long CylinderTriangleCount(double h, int n, int m, int lowerClosed, int upperClosed, int sideMode) {
    // Written as a negation so that a NaN height is caught along with zero and negative ones;
    // AddCylinderTriangles makes the same test and adds nothing.
    if (!(h > 0)) return 0;
    const Sides sides = ChooseSides(lowerClosed, upperClosed, sideMode);
    long long total = 0;
    // Counts past the limit on their own need no exact product.
    if (n > 0 && m > 0) {
        if (n > kMaxSurfaceTriangles || m > kMaxSurfaceTriangles) return kMaxSurfaceTriangles + 1;
        // Two triangles per segment, stack and side: 16 segments and 4 stacks with the outer side
        // alone give 128. The LL makes the product 64-bit from the start.
        total += 2LL * n * m * ((sides.inner ? 1 : 0) + (sides.outer ? 1 : 0));
    }
    if (lowerClosed) total += DiscTriangleCount(n, CapSideCode(sides, true));
    if (upperClosed) total += DiscTriangleCount(n, CapSideCode(sides, false));
    return total;
}

int AddCylinderTriangles(double r1, double r2, int n, int m, double h, int lowerClosed, int upperClosed,
                         int sideMode, int centerInOrigin, MyArray<GLTriangle>* list) {
    if (!list) return 0;
    if (!(h > 0)) return 1;
    // The whole count is reserved before the first Add, so a refused reservation returns 0 with no
    // part of the side or caps added. The count has to match the loops below.
    if (!ReserveTriangles(list, CylinderTriangleCount(h, n, m, lowerClosed, upperClosed, sideMode))) return 0;
    const Sides sides = ChooseSides(lowerClosed, upperClosed, sideMode);
    const double z0 = centerInOrigin ? -h / 2 : 0.0;
    const double z1 = z0 + h;
    const double slope = std::atan((r1 - r2) / h);
    if (n > 0 && m > 0) {
        const double s = 2 * M_PI / n;
        for (int k = 1; k <= n; ++k) {
            const double a = (k - 1) * s, b = k * s;
            double na[3], nb[3];
            OuterNormal(a, slope, na);
            OuterNormal(b, slope, nb);
            const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
            auto point = [&](double c, double sn, int i, double out[3]) {
                // Radius and height both run linearly with the stack number: r1 = 2, r2 = 1, h = 4
                // and m = 4 put ring 1 at radius 1.75, 1 above z0. The products are formed in
                // double first, so no integer division occurs.
                const double radius = r1 + (r2 - r1) * i / m;
                out[0] = radius * c;
                out[1] = radius * sn;
                out[2] = z0 + i * h / m;
            };
            for (int pass = 0; pass < 2; ++pass) {
                const bool inner = pass == 0;
                if (inner ? !sides.inner : !sides.outer) continue;
                const double sign = inner ? -1.0 : 1.0;
                const double nA[3] = {sign * na[0], sign * na[1], sign * na[2]};
                const double nB[3] = {sign * nb[0], sign * nb[1], sign * nb[2]};
                for (int i = 0; i < m; ++i) {
                    double ai[3], ai1[3], bi[3], bi1[3];
                    point(ca, sa, i, ai);
                    point(ca, sa, i + 1, ai1);
                    point(cb, sb, i, bi);
                    point(cb, sb, i + 1, bi1);
                    // Each corner with the normal of its own angle.
                    if (inner) {
                        // The inner triangles take the same corners in the opposite order to the
                        // outer ones, so the winding of each side agrees with its normal.
                        list->Add(SideTriangle(ai, nA, bi1, nB, bi, nB));
                        list->Add(SideTriangle(ai, nA, ai1, nA, bi1, nB));
                    } else {
                        list->Add(SideTriangle(ai, nA, bi, nB, bi1, nB));
                        list->Add(SideTriangle(ai, nA, bi1, nB, ai1, nA));
                    }
                }
            }
        }
    }
    // The caps do not depend on m, here as in the count.
    if (lowerClosed) BuildDiscAt(0, 0, z0, 0, 2 * M_PI, r1, r1, n, CapSideCode(sides, true), list);
    if (upperClosed) BuildDiscAt(0, 0, z1, 0, 2 * M_PI, r2, r2, n, CapSideCode(sides, false), list);
    return 1;
}

int CreateCylinder(double r1, double r2, int n, int m, double h, int lowerClosed, int upperClosed,
                   int sideMode, int centerInOrigin, MyArray<GLTriangle>* list) {
    // With a list the triangles are only collected; without one the cylinder is drawn at once,
    // which needs a current OpenGL context.
    if (list)
        return AddCylinderTriangles(r1, r2, n, m, h, lowerClosed, upperClosed, sideMode, centerInOrigin,
                                    list);
    DrawCylinderDirectly(r1, r2, n, m, h, lowerClosed, upperClosed, sideMode, centerInOrigin);
    return 1;
}
