// Vector and rigid-transformation arithmetic.
#include "scene/GLVectorMath.h"

#include <cmath>

#include "foundation/HomogeneousMatrix.h"

double GLPointDistance(const GLVECTOR* a, const GLVECTOR* b) {
    double dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The axes become the columns of the rotation, with x as the cross product of y and z. Both must
// be perpendicular unit vectors, which is not checked; z = (0, 0, 1) and y = (0, 1, 0) give x =
// (1, 0, 0), the identity.
void GLMatrixFromAxes(const GLVECTOR* z, const GLVECTOR* y, GLMATRIX* m) {
    GLVECTOR x;
    GLCrossProduct(&x, y, z);
    double* e = m->m;
    e[0] = x.x, e[1] = x.y, e[2] = x.z, e[3] = 0.0;
    e[4] = y->x, e[5] = y->y, e[6] = y->z, e[7] = 0.0;
    e[8] = z->x, e[9] = z->y, e[10] = z->z, e[11] = 0.0;
    e[12] = e[13] = e[14] = 0.0;
    e[15] = 1.0;
}

void SetGLIdentity(GLMATRIX* m) {
    for (int i = 0; i < 16; ++i) m->m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// The transpose stands in for the inverse of the rotation, which holds only without scaling. n
// must not be m, because elements of a are still read after the same places in b are written.
void InvertGLTransformation(const GLMATRIX* m, GLMATRIX* n) {
    const double* a = m->m;
    double* b = n->m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) b[c * 4 + r] = a[r * 4 + c];
    }
    b[12] = -(a[0] * a[12] + a[1] * a[13] + a[2] * a[14]);
    b[13] = -(a[4] * a[12] + a[5] * a[13] + a[6] * a[14]);
    b[14] = -(a[8] * a[12] + a[9] * a[13] + a[10] * a[14]);
    b[3] = b[7] = b[11] = 0.0;
    b[15] = 1.0;
}

void AdjointGLTransformation(const GLMATRIX* m, double adjoint[36]) {
    rigid_matrix::Block rotation;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation[r][c] = m->m[c * 4 + r];
    const double p[3] = {m->m[12], m->m[13], m->m[14]};
    rigid_matrix::AdjointOf(rotation, p, rotation, adjoint);
}

void TransformSpatialInertia(const double inertia[36], const GLMATRIX* m, double out[36]) {
    double a[36];
    AdjointGLTransformation(m, a);
    double am[36];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 6; ++k)
                sum += a[r * 6 + k] * inertia[k * 6 + c];
            am[r * 6 + c] = sum;
        }
    // am holds A times the inertia; this pass multiplies by the transpose of A, hence a[c * 6 +
    // k]. inertia is no longer read, so out may be the same array.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 6; ++k)
                sum += am[r * 6 + k] * a[c * 6 + k];
            out[r * 6 + c] = sum;
        }
}

// Elements 3, 7, 11 and 12 to 15 of the destination stay untouched; the two arrays must not be the
// same.
void TransposeGLRotation(const double source[16], double destination[16]) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) destination[c * 4 + r] = source[r * 4 + c];
    }
}

void TransposeGLRotation(const GLMATRIX* m, GLMATRIX* n) { TransposeGLRotation(m->m, n->m); }

// p must be neither a nor b, whose elements are still read while out is filled.
void MultiplyGLTransformations(GLMATRIX* p, const GLMATRIX* a, const GLMATRIX* b) {
    const double* x = a->m;
    const double* y = b->m;
    double* out = p->m;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            out[c * 4 + r] = x[r] * y[c * 4] + x[4 + r] * y[c * 4 + 1] + x[8 + r] * y[c * 4 + 2];
        }
    }
    // The translation of b is turned by a and then shifted: with a quarter turn about z at (10, 0,
    // 0) and b at (1, 0, 0) the result is (10, 1, 0).
    for (int r = 0; r < 3; ++r) out[12 + r] = x[r] * y[12] + x[4 + r] * y[13] + x[8 + r] * y[14] + x[12 + r];
    out[3] = out[7] = out[11] = 0.0;
    out[15] = 1.0;
}

// q must not be p, since q->x is written before p->x is read for the other two.
void TransformGLPoint(GLVECTOR* q, const GLMATRIX* m, const GLVECTOR* p) {
    const double* e = m->m;
    q->x = e[0] * p->x + e[4] * p->y + e[8] * p->z + e[12];
    q->y = e[1] * p->x + e[5] * p->y + e[9] * p->z + e[13];
    q->z = e[2] * p->x + e[6] * p->y + e[10] * p->z + e[14];
}

void RotateGLVector(GLVECTOR* w, const GLMATRIX* m, const GLVECTOR* v) {
    const double* e = m->m;
    w->x = e[0] * v->x + e[4] * v->y + e[8] * v->z;
    w->y = e[1] * v->x + e[5] * v->y + e[9] * v->z;
    w->z = e[2] * v->x + e[6] * v->y + e[10] * v->z;
}
