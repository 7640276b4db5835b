// The drawing forms of the shape builders: immediate OpenGL calls.
#include <GL/gl.h>

#include "GLShapeBuilders_impl.h"

// Issues immediate-mode OpenGL for two flat shapes, computing vertices during the call and keeping
// no state between calls. A parallelogram is cut into cells by cells quads, each edge divided by
// the cell count, all under one normal; a count below 1 or past the triangle limit still opens and
// closes an empty glBegin pair. A disc sector becomes one triangle fan per requested side. Both
// need a current GL context and must be called outside any other glBegin.
void DrawParallelogramQuads(const double origin[3], const double edgeA[3], const double edgeB[3],
                            const double normal[3], int cells) {
    glBegin(GL_QUADS);
    glNormal3d(normal[0], normal[1], normal[2]);
    if (cells >= 1 && shape_builders::ShapeWithinLimit(ParallelogramTriangleCount(cells))) {
        double a[3], b[3];
        for (int c = 0; c < 3; ++c) {
            a[c] = edgeA[c] / cells;
            b[c] = edgeB[c] / cells;
        }
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                double q[3];
                for (int c = 0; c < 3; ++c)
                    q[c] = origin[c] + i * a[c] + j * b[c];
                glVertex3d(q[0], q[1], q[2]);
                glVertex3d(q[0] + a[0], q[1] + a[1], q[2] + a[2]);
                glVertex3d(q[0] + a[0] + b[0], q[1] + a[1] + b[1], q[2] + a[2] + b[2]);
                glVertex3d(q[0] + b[0], q[1] + b[1], q[2] + b[2]);
            }
        }
    }
    glEnd();
}

namespace shape_builders {

void DrawDiscFans(double cx, double cy, double cz, double a0, double a1, double rx, double ry, int segments,
                  int sideCode) {
    // This test must come before the step, which divides by segments.
    if (segments < 1) return;
    const double step = (a1 - a0) / segments;
    if (sideCode == 0 || sideCode == 2) {
        glBegin(GL_TRIANGLE_FAN);
        glNormal3d(0, 0, 1);
        glVertex3d(cx, cy, cz);
        for (int i = 0; i <= segments; ++i) {
            double p[3];
            RimPoint(cx, cy, cz, a0, step, rx, ry, i, p);
            glVertex3d(p[0], p[1], p[2]);
        }
        glVertex3d(cx, cy, cz);
        glEnd();
    }
    if (sideCode == 1 || sideCode == 2) {
        glBegin(GL_TRIANGLE_FAN);
        glNormal3d(0, 0, -1);
        glVertex3d(cx, cy, cz);
        // The rim runs backwards here, so the fan seen from below winds the same way as the upper
        // one does from above.
        for (int i = segments; i >= 0; --i) {
            double p[3];
            RimPoint(cx, cy, cz, a0, step, rx, ry, i, p);
            glVertex3d(p[0], p[1], p[2]);
        }
        glVertex3d(cx, cy, cz);
        glEnd();
    }
}

} // namespace shape_builders
