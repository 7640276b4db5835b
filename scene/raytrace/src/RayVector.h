// Small vector helpers of the ray primitives and the tracer, on values.
#pragma once

#include "scene/GLVectorMath.h"

namespace ray_vector {

inline GLVECTOR Add(const GLVECTOR& a, const GLVECTOR& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline GLVECTOR Sub(const GLVECTOR& a, const GLVECTOR& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline GLVECTOR Scale(const GLVECTOR& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
// a + s b
inline GLVECTOR AddScaled(const GLVECTOR& a, double s, const GLVECTOR& b) {
    return {a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
}
inline double Dot(const GLVECTOR& a, const GLVECTOR& b) { return GLDotProduct(&a, &b); }
// The order of the arguments decides the sign: swapping a and b turns the result round.
inline GLVECTOR Cross(const GLVECTOR& a, const GLVECTOR& b) {
    GLVECTOR c;
    GLCrossProduct(&c, &a, &b);
    return c;
}
// Component by component, not a dot or cross product: (1,2,3) and (2,1,1) give (2,2,3).
inline GLVECTOR Multiply(const GLVECTOR& a, const GLVECTOR& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// R^T v for the rotation part of m.
inline GLVECTOR RotateTransposed(const GLMATRIX& m, const GLVECTOR& v) {
    // Starting from a copy gives t defined values in any element the transposition does not write.
    GLMATRIX t = m;
    TransposeGLRotation(&m, &t);
    GLVECTOR w;
    RotateGLVector(&w, &t, &v);
    return w;
}
inline GLVECTOR Rotate(const GLMATRIX& m, const GLVECTOR& v) {
    GLVECTOR w;
    RotateGLVector(&w, &m, &v);
    return w;
}
// The move sits in elements 12 to 14, so a matrix ending in 5, 6, 7, 1 yields (5,6,7).
inline GLVECTOR Translation(const GLMATRIX& m) { return {m.m[12], m.m[13], m.m[14]}; }
// Clears the move in a copy, so the caller's matrix keeps its own.
inline GLMATRIX WithoutTranslation(const GLMATRIX& m) {
    GLMATRIX r = m;
    r.m[12] = r.m[13] = r.m[14] = 0.0;
    return r;
}

}  // namespace ray_vector
