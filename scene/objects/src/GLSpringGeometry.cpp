// Centre lines, frames and coil of the spring.
#include "scene/GLSpringGeometry.h"

#include <cmath>

#include "scene/RigidTwist.h"

namespace {

// Row-major homogeneous matrix from a GLMATRIX and back (a transpose).
void SpringToRowMajor(const GLMATRIX* m, double h[16]) {
    // GLMATRIX keeps each column in four consecutive elements, so row r, column c is m[c * 4 + r].
    // The translation therefore moves from m[12..14] to h[3], h[7] and h[11].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            h[r * 4 + c] = m->m[c * 4 + r];
    // The bottom row is forced to 0, 0, 0, 1, so LogTwist receives a homogeneous matrix whatever
    // the fourth element of each source column held.
    h[12] = h[13] = h[14] = 0;
    h[15] = 1;
}

void SpringFromRowMajor(const double h[16], GLMATRIX* m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m->m[c * 4 + r] = h[r * 4 + c];
}

GLVECTOR SpringColumn(const GLMATRIX* m, int c) { return {m->m[c * 4], m->m[c * 4 + 1], m->m[c * 4 + 2]}; }

// Leaves the fourth element of the column alone. The matrix must already hold 0, 0, 0, 1 there,
// which is why ComputeSpringFrames sets the identity first.
void SetSpringColumn(GLMATRIX* m, int c, const GLVECTOR& v) {
    m->m[c * 4] = v.x;
    m->m[c * 4 + 1] = v.y;
    m->m[c * 4 + 2] = v.z;
}

GLVECTOR SpringUnit(GLVECTOR v) {
    NormalizeGLVector(&v);
    return v;
}

} // namespace

void TransformationToTwist(const GLMATRIX* transformation, double twist[6]) {
    double h[16];
    SpringToRowMajor(transformation, h);
    LogTwist(h, twist);
}

void TwistToTransformation(const double twist[6], GLMATRIX* transformation) {
    double h[16];
    ExpTwist(twist, h);
    SpringFromRowMajor(h, transformation);
}

// Cubic Bezier from the origin to the end position t, with the origin as first control point. p1
// lies along t turned by the transposed end rotation, p2 is set back from t along t turned by the
// rotation itself, and both offsets are scaled by v.
void SpringBezierPath(const GLMATRIX* endInStart, int count, GLVECTOR* points) {
    const double* m = endInStart->m;
    // The trace of a rotation by angle a is 1 + 2 cos a, so c is cos a. Rounding can push it just
    // past 1 or -1, where acos gives NaN, hence the clamp.
    double c = (m[0] + m[5] + m[10] - 1) / 2;
    c = std::fmax(-1.0, std::fmin(1.0, c));
    // v grows with the end rotation: none gives 0, a quarter turn (c = 0) gives 2/3 * sin(45°),
    // about 0.47. With v = 0 the curve is the straight line to t, though unevenly spaced: s = 0.25
    // lands at 0.156 of the way.
    const double v = 2.0 / 3.0 * std::sin(std::acos(c) / 2);
    const GLVECTOR t = {m[12], m[13], m[14]};
    GLVECTOR rt, rtt;
    RotateGLVector(&rt, endInStart, &t);
    GLMATRIX transposed = *endInStart;
    TransposeGLRotation(endInStart, &transposed);
    RotateGLVector(&rtt, &transposed, &t);
    const GLVECTOR p1 = {v * rtt.x, v * rtt.y, v * rtt.z};
    const GLVECTOR p2 = {t.x - v * rt.x, t.y - v * rt.y, t.z - v * rt.z};
    for (int i = 0; i < count; ++i) {
        // A single point would divide by zero here, so it is placed at the start instead.
        const double s = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        const double b1 = 3 * s * (1 - s) * (1 - s), b2 = 3 * s * s * (1 - s), b3 = s * s * s;
        points[i] = {b1 * p1.x + b2 * p2.x + b3 * t.x, b1 * p1.y + b2 * p2.y + b3 * t.y,
                     b1 * p1.z + b2 * p2.z + b3 * t.z};
    }
}

// Writes count points from the origin of the start frame to the end position and returns 1. With
// fewer than two points or an unknown type it returns 0 and leaves points untouched.
int SpringCentreLine(int springType, const GLMATRIX* endInStart, int count, GLVECTOR* points) {
    if (count < 2) return 0;
    const GLVECTOR t = {endInStart->m[12], endInStart->m[13], endInStart->m[14]};
    switch (springType) {
    case 0:
        for (int i = 0; i < count; ++i) {
            const double s = static_cast<double>(i) / (count - 1);
            points[i] = {s * t.x, s * t.y, s * t.z};
        }
        return 1;
    case 1:
        SpringBezierPath(endInStart, count, points);
        return 1;
    case 2: {
        double xi[6];
        TransformationToTwist(endInStart, xi);
        for (int i = 0; i < count - 1; ++i) {
            const double s = static_cast<double>(i) / (count - 1);
            double part[6];
            // Scaling all six twist components by s gives the same screw motion carried out to the
            // fraction s, so the points follow one steady screw from start to end.
            for (int k = 0; k < 6; ++k)
                part[k] = s * xi[k];
            GLMATRIX m;
            TwistToTransformation(part, &m);
            points[i] = {m.m[12], m.m[13], m.m[14]};
        }
        // The last point is copied from the end frame rather than sent through logarithm and
        // exponential, so rounding cannot leave a gap at the end.
        points[count - 1] = t;
        return 1;
    }
    default:
        return 0;
    }
}

void ComputeSpringFrames(const GLVECTOR* points, int count, GLMATRIX* frames) {
    if (count < 2) return;
    // g_i for i = 0..N and the normals m_i alongside, two at a time: only
    // g_i, g_(i+1) and m_i are needed for frame i.
    auto direction = [&](int i) -> GLVECTOR {
        // There is no segment before the first point or after the last, so both ends borrow their
        // neighbour. Three points give the directions d1, d1, d2, d2 for i = 0..3.
        if (i == 0) i = 1;
        if (i == count) i = count - 1;
        return SpringUnit({points[i].x - points[i - 1].x, points[i].y - points[i - 1].y,
                           points[i].z - points[i - 1].z});
    };
    GLVECTOR g = direction(0);
    GLVECTOR normal;
    const GLVECTOR down = {0, 0, -1}, up = {0, 1, 0};
    GLCrossProduct(&normal, &g, &down);
    // A line that starts along z has a zero cross product with down, which cannot be normalized.
    // The y axis then serves as reference: a start along +z gives the normal (-1, 0, 0).
    if (!NormalizeGLVector(&normal)) {
        GLCrossProduct(&normal, &g, &up);
        NormalizeGLVector(&normal);
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Transport the normal along g_i.
            const double along = GLDotProduct(&normal, &g);
            // Each normal is the previous one with its part along the current segment removed.
            // Carrying it on this way, instead of crossing with a fixed reference at each point,
            // keeps the frames from flipping where the line passes that reference.
            normal = SpringUnit({normal.x - g.x * along, normal.y - g.y * along, normal.z - g.z * along});
        }
        const GLVECTOR next = direction(i + 1);
        const GLVECTOR tangent = SpringUnit({(g.x + next.x) / 2, (g.y + next.y) / 2, (g.z + next.z) / 2});
        GLVECTOR binormal;
        GLCrossProduct(&binormal, &tangent, &normal);
        GLMATRIX& f = frames[i];
        SetGLIdentity(&f);
        SetSpringColumn(&f, 0, tangent);
        SetSpringColumn(&f, 1, normal);
        SetSpringColumn(&f, 2, binormal);
        SetSpringColumn(&f, 3, points[i]);
        g = next;
    }
}

// Measures between the frame origins in column 3. Type 0 is straight, so its two ends suffice;
// other types add up the chords.
double SpringCentreLineLength(const GLMATRIX* frames, int count, int springType) {
    if (count < 2) return 0;
    if (springType == 0) {
        const GLVECTOR a = SpringColumn(&frames[0], 3), b = SpringColumn(&frames[count - 1], 3);
        return GLPointDistance(&a, &b);
    }
    double length = 0;
    for (int i = 1; i < count; ++i) {
        const GLVECTOR a = SpringColumn(&frames[i - 1], 3), b = SpringColumn(&frames[i], 3);
        length += GLPointDistance(&a, &b);
    }
    return length;
}

double SpringCoilRadius(double length, int nrTurns, double wireRadius, double restRadius) {
    const double c = nrTurns;
    // Below two wire radii per turn and side the coil cannot close further, so it keeps its rest
    // radius. The negated test also sends a NaN length here.
    if (!(length >= 2 * c * wireRadius)) return restRadius;
    const double solid = 2 * c * (wireRadius + M_PI * restRadius);
    // Without turns a line of no length has no coil either.
    if (length > solid || nrTurns == 0) return 0.0;
    // The radius shrinks linearly as the spring is pulled out. With 10 turns, wire 0.01 and rest
    // radius 0.1, solid is about 6.483: length 0.2 gives 0.1, length 1 about 0.087, and beyond
    // 6.483 the coil is straight.
    return (solid - length) / (2 * M_PI * c);
}

void CoilSpringFrames(GLMATRIX* frames, int count, int springType, int nrTurns, double wireRadius,
                      double restRadius, double* radius, double* pitch) {
    // The length has to be taken before the loop below, which overwrites the frames and moves
    // their origins off the centre line.
    const double length = SpringCentreLineLength(frames, count, springType);
    const double r = SpringCoilRadius(length, nrTurns, wireRadius, restRadius);
    const double h = std::atan2(2 * M_PI * nrTurns * r, length);
    if (radius) *radius = r;
    if (pitch) *pitch = h;
    if (count < 1) return;
    // Dividing by count, not count - 1, stops the last frame one step short of the full turns: 5
    // turns over 100 frames step 18° and end at 1782° of 1800°.
    const double step = 2 * M_PI * nrTurns / count;
    // B: the x axis to (cos h, 0, sin h), z to (-sin h, 0, cos h).
    GLMATRIX lean;
    SetGLIdentity(&lean);
    lean.m[0] = std::cos(h);
    lean.m[2] = std::sin(h);
    lean.m[8] = -std::sin(h);
    lean.m[10] = std::cos(h);
    for (int i = 0; i < count; ++i) {
        const double phi = i * step;
        // A: turned about x by phi and moved out to the coil's radius.
        GLMATRIX turn;
        SetGLIdentity(&turn);
        turn.m[5] = std::cos(phi);
        turn.m[6] = std::sin(phi);
        turn.m[9] = -std::sin(phi);
        turn.m[10] = std::cos(phi);
        turn.m[13] = r * std::cos(phi);
        turn.m[14] = r * std::sin(phi);
        GLMATRIX turned, wound;
        MultiplyGLTransformations(&turned, &frames[i], &turn);
        MultiplyGLTransformations(&wound, &turned, &lean);
        frames[i] = wound;
    }
}
