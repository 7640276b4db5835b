// What the triangle and drawing forms of the shape builders share.
#pragma once

#include "scene/GLShapeBuilders.h"

namespace shape_builders {

struct BoxFace {
    double origin[3];
    double edgeA[3];
    double edgeB[3];
    double normal[3];
};

// True when a shape of that many triangles may be built or drawn.
bool ShapeWithinLimit(long long triangles);
// The parallelogram's triangles, appended without a capacity check.
void AppendParallelogram(const double origin[3], const double edgeA[3], const double edgeB[3],
                         const double normal[3], int cells, MyArray<GLTriangle>* list);
// The six outer faces of the box in their fixed order.
void BoxFaces(double x, double y, double z, double sx, double sy, double sz, int placement, BoxFace out[6]);
// The same plane seen from inside: edges exchanged, normal negated.
BoxFace InnerFace(const BoxFace& outer);
// Rim point i of a disc sector.
void RimPoint(double cx, double cy, double cz, double a0, double step, double rx, double ry, int i,
              double out[3]);
// The drawing form of the disc: a triangle fan per side.
void DrawDiscFans(double cx, double cy, double cz, double a0, double a1, double rx, double ry, int segments,
                  int sideCode);

} // namespace shape_builders
