// The triangle forms of the shape builders and the choice between the
// triangle and the drawing form (the drawing forms are in
// GLShapeBuildersDraw.cpp).
#include "scene/GLShapeBuilders.h"

#include <cmath>

#include "GLShapeBuilders_impl.h"

// Each edge is split into cells parts, and each of the cells * cells fields takes two triangles.
// The factor 2LL makes the product 64 bits wide: 50000 cells give 5000000000, which a 32-bit int
// could not hold.
long long ParallelogramTriangleCount(int cells) {
    if (cells < 1) return 0;
    return 2LL * cells * cells;
}

// One side takes six faces and both sides twelve, so 4 cells with sideCode 2 give 12 * 32 = 384
// triangles. An unknown sideCode counts as 0. The count must match what BuildBox adds, because the
// room is reserved from it.
long long BoxTriangleCount(int cells, int sideCode) {
    const long long faces = sideCode == 0 || sideCode == 1 ? 6 : sideCode == 2 ? 12 : 0;
    return faces * ParallelogramTriangleCount(cells);
}

long long DiscTriangleCount(int segments, int sideCode) {
    if (segments < 1) return 0;
    const long long sides = sideCode == 0 || sideCode == 1 ? 1 : sideCode == 2 ? 2 : 0;
    return sides * segments;
}

namespace shape_builders {

// The drawing forms reserve no list, so they are held to the surface limit by this test instead.
bool ShapeWithinLimit(long long triangles) {
    return triangles <= kMaxSurfaceTriangles;
}

// Reserves nothing itself: callers first reserve room for the whole shape. The corners run from
// edgeA towards edgeB, so edgeA x edgeB should point along the normal for the winding to agree
// with it.
void AppendParallelogram(const double origin[3], const double edgeA[3], const double edgeB[3],
                         const double normal[3], int cells, MyArray<GLTriangle>* list) {
    if (cells < 1) return;
    double a[3], b[3];
    for (int c = 0; c < 3; ++c) {
        a[c] = edgeA[c] / cells;
        b[c] = edgeB[c] / cells;
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            double q[3], qa[3], qab[3], qb[3];
            for (int c = 0; c < 3; ++c) {
                // Each cell's corner is computed from the origin and not from the cell before, so
                // rounding errors do not add up along the grid. With edgeA (4, 0, 0) and 2 cells,
                // a is (2, 0, 0) and cell i = 1 starts 2 further along x.
                q[c] = origin[c] + i * a[c] + j * b[c];
                qa[c] = q[c] + a[c];
                qab[c] = q[c] + a[c] + b[c];
                qb[c] = q[c] + b[c];
            }
            list->Add(MakeFlatTriangle(q, qa, qab, normal));
            list->Add(MakeFlatTriangle(q, qab, qb, normal));
        }
    }
}

// Placement 0 centres the box on x and y and stands it on the plane z = 0, ignoring z: a height of
// 4 runs from 0 to 4. Placement 1 puts one corner at the origin and ignores x, y and z. Any other
// value centres the box on the point given.
void BoxFaces(double x, double y, double z, double sx, double sy, double sz, int placement, BoxFace out[6]) {
    const double hx = sx / 2, hy = sy / 2, hz = sz / 2;
    double cx = x, cy = y, cz = z;
    if (placement == 0) {
        cz = hz;
    } else if (placement == 1) {
        cx = hx;
        cy = hy;
        cz = hz;
    }
    const double x0 = cx - hx, x1 = cx + hx, y0 = cy - hy, y1 = cy + hy, z0 = cz - hz, z1 = cz + hz;
    // In each row edgeA x edgeB points along the outward normal for positive sizes. The first has
    // y x x = -z, for example. Changing the order of two edges would turn that face's winding
    // round.
    const BoxFace faces[6] = {
        {{x0, y0, z0}, {0, sy, 0}, {sx, 0, 0}, {0, 0, -1}},
        {{x0, y0, z1}, {sx, 0, 0}, {0, sy, 0}, {0, 0, 1}},
        {{x1, y0, z0}, {0, sy, 0}, {0, 0, sz}, {1, 0, 0}},
        {{x0, y0, z0}, {0, 0, sz}, {0, sy, 0}, {-1, 0, 0}},
        {{x0, y0, z0}, {sx, 0, 0}, {0, 0, sz}, {0, -1, 0}},
        {{x0, y1, z0}, {0, 0, sz}, {sx, 0, 0}, {0, 1, 0}},
    };
    for (int f = 0; f < 6; ++f)
        out[f] = faces[f];
}

// Swapping the edges reverses the winding over the same four corners, so it agrees with the
// negated normal.
BoxFace InnerFace(const BoxFace& outer) {
    BoxFace inner;
    for (int c = 0; c < 3; ++c) {
        inner.origin[c] = outer.origin[c];
        inner.edgeA[c] = outer.edgeB[c];
        inner.edgeB[c] = outer.edgeA[c];
        inner.normal[c] = -outer.normal[c];
    }
    return inner;
}

// Angles are in radians and i = 0 is the start of the arc. With a0 = 0, a step of a quarter turn,
// rx = 2 and ry = 1, point 1 is (cx, cy + 1, cz).
void RimPoint(double cx, double cy, double cz, double a0, double step, double rx, double ry, int i,
              double out[3]) {
    const double angle = a0 + i * step;
    out[0] = cx + rx * std::cos(angle);
    out[1] = cy + ry * std::sin(angle);
    out[2] = cz;
}

} // namespace shape_builders

using namespace shape_builders;

int AddParallelogramTriangles(const double origin[3], const double edgeA[3], const double edgeB[3],
                              const double normal[3], int cells, MyArray<GLTriangle>* list) {
    if (!list || !ReserveTriangles(list, ParallelogramTriangleCount(cells))) return 0;
    AppendParallelogram(origin, edgeA, edgeB, normal, cells, list);
    return 1;
}

// The list chooses the form: with one the triangles are added to it, with null the shape is drawn
// at once.
int BuildParallelogram(const double origin[3], const double edgeA[3], const double edgeB[3],
                       const double normal[3], int cells, MyArray<GLTriangle>* list) {
    if (list) return AddParallelogramTriangles(origin, edgeA, edgeB, normal, cells, list);
    if (!ShapeWithinLimit(ParallelogramTriangleCount(cells))) return 0;
    DrawParallelogramQuads(origin, edgeA, edgeB, normal, cells);
    return 1;
}

int BuildBox(double x, double y, double z, double sx, double sy, double sz, int sideCode, int placement,
             int cells, MyArray<GLTriangle>* list) {
    const long long total = BoxTriangleCount(cells, sideCode);
    // Checked once for the whole box before its first face, so a box that is too large is refused
    // entirely and not left half built.
    if (list ? !ReserveTriangles(list, total) : !ShapeWithinLimit(total)) return 0;
    // Past the count check, an unknown sideCode is no failure: nothing is built and the result is
    // 1.
    if (sideCode < 0 || sideCode > 2) return 1;
    BoxFace faces[6];
    BoxFaces(x, y, z, sx, sy, sz, placement, faces);
    const bool inner = sideCode == 1 || sideCode == 2;
    const bool outer = sideCode == 0 || sideCode == 2;
    // The first pass makes the inner faces and the second the outer ones, so with sideCode 2 the
    // inner side comes first in the list.
    for (int pass = 0; pass < 2; ++pass) {
        if ((pass == 0 && !inner) || (pass == 1 && !outer)) continue;
        for (const BoxFace& outerFace : faces) {
            const BoxFace face = pass == 0 ? InnerFace(outerFace) : outerFace;
            if (list)
                AppendParallelogram(face.origin, face.edgeA, face.edgeB, face.normal, cells, list);
            else
                DrawParallelogramQuads(face.origin, face.edgeA, face.edgeB, face.normal, cells);
        }
    }
    return 1;
}

int AddDiscTrianglesAt(double cx, double cy, double cz, double a0, double a1, double rx, double ry,
                       int segments, int sideCode, MyArray<GLTriangle>* list) {
    if (!list || !ReserveTriangles(list, DiscTriangleCount(segments, sideCode))) return 0;
    if (segments < 1) return 1;
    // The step keeps its sign. The front triangles run counterclockwise seen from +z, matching
    // their normal, when a1 is above a0 and the radii are positive.
    const double step = (a1 - a0) / segments;
    const double centre[3] = {cx, cy, cz};
    static const double front[3] = {0, 0, 1};
    static const double back[3] = {0, 0, -1};
    if (sideCode == 0 || sideCode == 2) {
        for (int i = 1; i <= segments; ++i) {
            double p0[3], p1[3];
            RimPoint(cx, cy, cz, a0, step, rx, ry, i - 1, p0);
            // The end of one segment and the start of the next come from the same index and
            // formula, so the shared rim points are exactly equal and leave no gap.
            RimPoint(cx, cy, cz, a0, step, rx, ry, i, p1);
            list->Add(MakeFlatTriangle(centre, p0, p1, front));
        }
    }
    if (sideCode == 1 || sideCode == 2) {
        for (int i = 1; i <= segments; ++i) {
            double p0[3], p1[3];
            RimPoint(cx, cy, cz, a0, step, rx, ry, i - 1, p0);
            RimPoint(cx, cy, cz, a0, step, rx, ry, i, p1);
            // The rim points are swapped against the front side, so the winding agrees with the
            // normal towards -z.
            list->Add(MakeFlatTriangle(centre, p1, p0, back));
        }
    }
    return 1;
}

int AddDiscTriangles(double a0, double a1, double rx, double ry, int segments, int sideCode,
                     MyArray<GLTriangle>* list) {
    return AddDiscTrianglesAt(0, 0, 0, a0, a1, rx, ry, segments, sideCode, list);
}

// As in BuildParallelogram, a null list means drawing, and the triangle limit is tested before
// anything is drawn.
int BuildDiscAt(double cx, double cy, double cz, double a0, double a1, double rx, double ry, int segments,
                int sideCode, MyArray<GLTriangle>* list) {
    if (list) return AddDiscTrianglesAt(cx, cy, cz, a0, a1, rx, ry, segments, sideCode, list);
    if (!ShapeWithinLimit(DiscTriangleCount(segments, sideCode))) return 0;
    DrawDiscFans(cx, cy, cz, a0, a1, rx, ry, segments, sideCode);
    return 1;
}

int BuildDisc(double a0, double a1, double rx, double ry, int segments, int sideCode,
              MyArray<GLTriangle>* list) {
    return BuildDiscAt(0, 0, 0, a0, a1, rx, ry, segments, sideCode, list);
}
