// The helix tube of the spiral and the torus: ring points in parallel, then
// triangles or immediate drawing on the calling thread.
#include "scene/GLCreateSpiral.h"

#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <memory>
#include <new>

namespace {

// One point of the tube's skin. The normal is computed together with the position, and caps reuse
// these vertices with the same normals.
struct SpiralVertex {
    double position[3];
    double normal[3];
};

// The tube after the preparation rules: resolution, caps and shift.
struct SpiralPlan {
    // Segments run along the helix and points run around the tube. The counts may differ from
    // those the caller asked for, so later code takes them from here.
    int segments = 0;
    int points = 0;
    int closed = 0;
    double zOffset = 0;
    long long triangles = 0; // tube and caps
    long long gridPoints = 0; // (S + 1) P ring points
};

// The resolution rule, the caps rule, the triangle count and the ring grid;
// false when there is nothing to build (counts below 1, sizes that are not
// finite numbers, or a tube past the work bound).
bool PlanSpiral(int nrSegments, int pointsPerSegment, double nrTurns, double height, double radius,
                double tubeRadius, int centerInOrigin, int closed, SpiralPlan& plan) {
    if (!std::isfinite(nrTurns) || !std::isfinite(height) || !std::isfinite(radius) || !std::isfinite(tubeRadius))
        return false;
    plan.zOffset = centerInOrigin == 1 ? height / 2 : 0.0;
    // One turn without height is a torus: its last ring falls on its first, leaving no open end to
    // cap.
    plan.closed = height == 0 && nrTurns == 1.0 ? 0 : closed;
    long long segments = nrSegments, points = pointsPerSegment;
    // Too fine a request is replaced by a coarser tube rather than refused. Asking for 1000 by 300
    // gives 4 * 300000 = 1200000, over the limit, so 5 turns become 50 segments of 16 points. The
    // product is formed in doubles, where two large counts cannot overflow.
    if (4.0 * static_cast<double>(segments) * static_cast<double>(points) > 1000000) {
        // 10 rings per turn: a turn count past what any surface can hold is
        // refused before it is converted.
        const double perTurn = 10 * nrTurns;
        // Written as a negated comparison so that a product that has overflowed to infinity is
        // refused too.
        if (!(perTurn < static_cast<double>(kMaxSurfaceTriangles))) {
            // A count over the limit is left in the plan, which lets callers tell a tube that is
            // too large from one with nothing to build.
            plan.triangles = perTurn > 0 ? kMaxSurfaceTriangles + 1 : 0;
            return false;
        }
        // The fraction is cut off: 2.57 turns give 25 segments.
        segments = static_cast<long long>(perTurn);
        points = 16;
    }
    if (segments < 1 || points < 1) return false;
    plan.segments = static_cast<int>(segments);
    plan.points = static_cast<int>(points);
    // Each grid cell is a quad of two triangles, and a cap over P points takes P - 2. With 50
    // segments of 16 points that is 1600, plus 2 * 14 = 28 for both caps, so 1628; the grid has 51
    // * 16 = 816 points.
    plan.triangles = 2 * segments * points;
    if (plan.closed == 1 && points > 2) plan.triangles += 2 * (points - 2);
    plan.gridPoints = (segments + 1) * points;
    return plan.triangles <= kMaxShapeTriangles && plan.gridPoints <= kMaxShapePoints;
}

// The (S + 1) x P ring points, vertex (i, j) at index i P + j. The rings are
// independent: each iteration writes only its own ring.
std::unique_ptr<SpiralVertex[]> ComputeSpiralRings(const SpiralPlan& plan, double nrTurns, double radius,
                                                   double tubeRadius, double height) {
    const int S = plan.segments, P = plan.points;
    // The non-throwing form returns null when memory runs out, and both callers test for it.
    std::unique_ptr<SpiralVertex[]> grid(new (std::nothrow) SpiralVertex[static_cast<size_t>(S + 1) * P]);
    if (!grid) return grid;
    // The rise per radian of turning. Zero turns make it infinite, or not a number when the height
    // is zero as well, and the finite test below catches both.
    const double pitch = height / (2 * M_PI * nrTurns);
    // No turns: the helix is a vertical line and the tube's second axis
    // lies horizontal (the limit of a steep pitch); without height as well
    // it stays vertical.
    const bool vertical = !std::isfinite(pitch);
    const double side = height > 0 ? 1.0 : -1.0;
    const double k = std::sqrt(pitch * pitch + 1);
    SpiralVertex* rings = grid.get();
#pragma omp parallel for schedule(static)
    // Runs to S inclusive, so the end has a ring of its own even where it coincides with the
    // first. PlanSpiral guarantees S is at least 1, so the divisions by S hold.
    for (int i = 0; i <= S; ++i) {
        const double theta = 2 * M_PI * nrTurns * i / S;
        const double c[3] = {radius * std::cos(theta), radius * std::sin(theta), height * i / S};
        double u[3] = {0, 0, 0};
        const double planar = std::sqrt(c[0] * c[0] + c[1] * c[1]);
        // The tube's first axis points from the z axis to the ring's centre. A centre on the z
        // axis has no such direction and keeps the zero vector, avoiding 0 / 0.
        if (c[0] != 0 || c[1] != 0) {
            u[0] = c[0] / planar;
            u[1] = c[1] / planar;
        }
        double w[3];
        if (vertical && height != 0) {
            w[0] = side * std::sin(theta);
            w[1] = -side * std::cos(theta);
            w[2] = 0;
        } else if (vertical) {
            w[0] = 0;
            w[1] = 0;
            w[2] = 1;
        } else {
            // The second axis is perpendicular to the first, since the sine and cosine products
            // cancel. Dividing by k gives it unit length: a pitch of 1 has k = sqrt(2).
            w[0] = pitch * std::sin(theta) / k;
            w[1] = -pitch * std::cos(theta) / k;
            w[2] = 1 / k;
        }
        for (int j = 0; j < P; ++j) {
            // The eighth of a turn matters for coarse tubes: with 4 points the corners lie at 45,
            // 135, 225 and 315 degrees, so the square's sides run parallel to the two axes.
            const double phi = 2 * M_PI * j / P + M_PI / 4;
            const double cp = std::cos(phi), sp = std::sin(phi);
            SpiralVertex& v = rings[static_cast<size_t>(i) * P + j];
            for (int a = 0; a < 3; ++a) {
                // Two perpendicular unit axes combined by cosine and sine give a unit vector, so
                // no normalizing step follows.
                v.normal[a] = cp * u[a] + sp * w[a];
                v.position[a] = c[a] + tubeRadius * v.normal[a];
            }
            // Centring moves the finished point only, not the normal. A height of 2 has an offset
            // of 1, and the ring centres then run from -1 to 1.
            v.position[2] -= plan.zOffset;
        }
    }
    return grid;
}

GLTriangle SpiralTriangle(const SpiralVertex& a, const SpiralVertex& b, const SpiralVertex& c) {
    GLTriangle t = {};
    const SpiralVertex* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k)
        for (int e = 0; e < 3; ++e) {
            t.Vertices[k][e] = corners[k]->position[e];
            t.Normals[k][e] = corners[k]->normal[e];
        }
    return t;
}

void SpiralGLVertex(const SpiralVertex& v) {
    glNormal3d(v.normal[0], v.normal[1], v.normal[2]);
    glVertex3d(v.position[0], v.position[1], v.position[2]);
}

} // namespace

long long SpiralTriangleCount(int nrSegments, int pointsPerSegment, double nrTurns, double height, int closed) {
    // Goes through the same plan as the builders, so the count includes the coarser resolution and
    // the caps.
    return SpiralShapeWork(nrSegments, pointsPerSegment, nrTurns, height, closed).triangles;
}

GLShapeWork SpiralShapeWork(int nrSegments, int pointsPerSegment, double nrTurns, double height, int closed) {
    SpiralPlan plan;
    // The radii and the centring do not influence the counts, so zeros stand in for them. A plan
    // refused for its size still reports its large counts; one with nothing to build reports an
    // empty result.
    if (!PlanSpiral(nrSegments, pointsPerSegment, nrTurns, height, 0, 0, 0, closed, plan) &&
        plan.triangles <= kMaxShapeTriangles && plan.gridPoints <= kMaxShapePoints)
        return {};
    return {plan.triangles, plan.gridPoints};
}

// The surface decides the route: with one the triangles are stored, without one the tube is drawn
// at once.
int CreateSpiral(double nrTurns, double radius, double tubeRadius, double height, int nrSegments,
                 int pointsPerSegment, int centerInOrigin, int closed, GLSurface* surface) {
    if (surface)
        return CreateSpiralTriangles(nrSegments, pointsPerSegment, centerInOrigin, nrTurns, radius, tubeRadius,
                                     height, closed, surface);
    return DrawSpiralDirectly(nrSegments, pointsPerSegment, centerInOrigin, nrTurns, radius, tubeRadius, height,
                              closed);
}

// Returns 1 both for a finished tube and for one with nothing to build, which leaves the surface
// as it was. It returns 0 for a missing surface, a tube over the limits, or failed memory.
int CreateSpiralTriangles(int nrSegments, int pointsPerSegment, int centerInOrigin, double nrTurns,
                          double radius, double tubeRadius, double height, int closed, GLSurface* surface) {
    if (!surface) return 0;
    SpiralPlan plan;
    if (!PlanSpiral(nrSegments, pointsPerSegment, nrTurns, height, radius, tubeRadius, centerInOrigin, closed, plan))
        return plan.triangles > kMaxShapeTriangles || plan.gridPoints > kMaxShapePoints ? 0 : 1;
    // Reserving first means a refusal costs no ring computation. The planned count equals the
    // number of triangles added below.
    if (!ReserveTriangles(surface, plan.triangles)) return 0;
    const std::unique_ptr<SpiralVertex[]> grid = ComputeSpiralRings(plan, nrTurns, radius, tubeRadius, height);
    if (!grid) return 0;
    const int S = plan.segments, P = plan.points;
    auto vertex = [&](long long i, int j) -> const SpiralVertex& { return grid[i * P + j]; };
    for (int i = 0; i < S; ++i)
        for (int j = 0; j < P; ++j) {
            // The last point of a ring connects back to the first: with 16 points, 15 is followed
            // by 0.
            const int next = (j + 1) % P;
            const SpiralVertex &a = vertex(i + 1, j), &b = vertex(i + 1, next), &c = vertex(i, next),
                               &d = vertex(i, j);
            // The quad a, b, c, d is split along the diagonal from a to c, and both halves keep
            // its winding.
            surface->Add(SpiralTriangle(a, b, c));
            surface->Add(SpiralTriangle(c, d, a));
        }
    // Each cap is a fan from one corner, wound in opposite directions so that the two face away
    // from each other. For P = 4 the end cap is (3, 2, 1), (3, 1, 0) and the start cap (0, 1, 2),
    // (0, 2, 3).
    if (plan.closed == 1 && P > 2) {
        for (int m = 1; m <= P - 2; ++m)
            surface->Add(SpiralTriangle(vertex(S, P - 1), vertex(S, P - 1 - m), vertex(S, P - 2 - m)));
        for (int m = 1; m <= P - 2; ++m)
            surface->Add(SpiralTriangle(vertex(0, 0), vertex(0, m), vertex(0, m + 1)));
    }
    return 1;
}

// Needs a current OpenGL context. The result is 1 even when the plan is refused or memory fails;
// nothing is drawn then.
int DrawSpiralDirectly(int nrSegments, int pointsPerSegment, int centerInOrigin, double nrTurns, double radius,
                       double tubeRadius, double height, int closed) {
    SpiralPlan plan;
    if (!PlanSpiral(nrSegments, pointsPerSegment, nrTurns, height, radius, tubeRadius, centerInOrigin, closed, plan)) return 1;
    const std::unique_ptr<SpiralVertex[]> grid = ComputeSpiralRings(plan, nrTurns, radius, tubeRadius, height);
    if (!grid) return 1;
    const int S = plan.segments, P = plan.points;
    auto vertex = [&](long long i, int j) -> const SpiralVertex& { return grid[i * P + j]; };
    glBegin(GL_QUADS);
    for (int i = 0; i < S; ++i)
        for (int j = 0; j < P; ++j) {
            const int next = (j + 1) % P;
            SpiralGLVertex(vertex(i + 1, j));
            SpiralGLVertex(vertex(i + 1, next));
            SpiralGLVertex(vertex(i, next));
            SpiralGLVertex(vertex(i, j));
        }
    glEnd();
    // No point count test is needed here, as OpenGL ignores a polygon of fewer than three
    // vertices.
    if (plan.closed == 1) {
        glBegin(GL_POLYGON);
        for (int j = P - 1; j >= 0; --j)
            SpiralGLVertex(vertex(S, j));
        glEnd();
        glBegin(GL_POLYGON);
        for (int j = 0; j < P; ++j)
            SpiralGLVertex(vertex(0, j));
        glEnd();
    }
    return 1;
}
