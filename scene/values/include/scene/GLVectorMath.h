// Vector and rigid-transformation arithmetic of the 3D code on plain records.
//
// GLMATRIX holds 16 doubles in OpenGL column order: the element of row r,
// column c is at index c*4 + r; elements 0-2, 4-6 and 8-10 are the columns of
// the rotation (the images of the x, y and z axes), 12-14 the translation.
// Every matrix is treated as rigid: no function reads elements 3, 7, 11 or 15
// of an operand. Chains are built by multiplying the parent (outer)
// transformation on the left.
//
// The functions allocate nothing. An output record must not be one of the
// function's inputs: results are written while the inputs are still read.
#pragma once

#include <cmath>

struct GLVECTOR {
    double x;
    double y;
    double z;
};

struct GLMATRIX {
    double m[16];
};

// Inline, as the ray tracer normalises a direction or a normal for every
// ray and hit.
inline double GLVectorLength(const GLVECTOR* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }
double GLPointDistance(const GLVECTOR* a, const GLVECTOR* b);
// Divides by the length; a zero vector is left as it is and gives false.
inline bool NormalizeGLVector(GLVECTOR* v) {
    const double length = GLVectorLength(v);
    if (length == 0.0) return false;
    v->x /= length;
    v->y /= length;
    v->z /= length;
    return true;
}
// The same, multiplying by the reciprocal of the length.
inline bool NormalizeGLVectorByReciprocal(GLVECTOR* v) {
    const double length = GLVectorLength(v);
    if (length == 0.0) return false;
    const double r = 1.0 / length;
    v->x *= r;
    v->y *= r;
    v->z *= r;
    return true;
}
// a . b, summed x, y, z in this order. Inline: the ray tracer calls both
// for every ray and triangle.
inline double GLDotProduct(const GLVECTOR* a, const GLVECTOR* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }
// out = a x b.
inline void GLCrossProduct(GLVECTOR* out, const GLVECTOR* a, const GLVECTOR* b) {
    out->x = a->y * b->z - a->z * b->y;
    out->y = a->z * b->x - a->x * b->z;
    out->z = a->x * b->y - a->y * b->x;
}
// Columns y x z, y, z (not normalised), no translation.
void GLMatrixFromAxes(const GLVECTOR* z, const GLVECTOR* y, GLMATRIX* m);
void SetGLIdentity(GLMATRIX* m);
// n = the inverse of m for an orthonormal rotation: the transposed rotation
// and the translation -(R^T t).
void InvertGLTransformation(const GLMATRIX* m, GLMATRIX* n);
// The 6 x 6 adjoint of m, with rotation R and translation p, row by row,
// rotations first: [R 0; skew(p) R  R] (foundation's rigid_matrix::AdjointOf).
void AdjointGLTransformation(const GLMATRIX* m, double adjoint[36]);
// out = A M A^T, A the adjoint of m; M and out are 6 x 6 row by row, rotations
// first (a spatial inertia carried from the frame m places into its parent's).
void TransformSpatialInertia(const double inertia[36], const GLMATRIX* m, double out[36]);
// The rotation part of m transposed into n; n's other seven elements stay.
void TransposeGLRotation(const GLMATRIX* m, GLMATRIX* n);
// p = a * b; p's bottom row becomes (0, 0, 0, 1).
void MultiplyGLTransformations(GLMATRIX* p, const GLMATRIX* a, const GLMATRIX* b);
// q = R p + t.
void TransformGLPoint(GLVECTOR* q, const GLMATRIX* m, const GLVECTOR* p);
// w = R v.
void RotateGLVector(GLVECTOR* w, const GLMATRIX* m, const GLVECTOR* v);

// The same on bare arrays of 16 doubles, for classes that keep their matrix
// as one.
void TransposeGLRotation(const double source[16], double destination[16]);
