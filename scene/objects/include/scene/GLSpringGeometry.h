// The geometry of a spring drawn between two frames, without OpenGL.
//
// T is the end frame seen from the spring's own frame (R its rotation, t its
// translation). A centre line of N points runs from the origin to t; a frame
// is placed at each point (x axis along the line); the frames are then
// optionally wound around the line into a coil whose radius shrinks as the
// spring stretches, and a ring of points in each frame's y-z plane makes the
// tube (GLSpring draws it).
//
// Matrices are GLMATRIX records (OpenGL column order, see
// scene/GLVectorMath.h); the twist conversions go through the shared rigid
// motion exponential and logarithm (scene/RigidTwist.h).
#pragma once

#include "scene/GLVectorMath.h"

// Twist (w, u) of a rigid motion: rotation vector, then linear part.
void TransformationToTwist(const GLMATRIX* transformation, double twist[6]);
void TwistToTransformation(const double twist[6], GLMATRIX* transformation);

// The cubic curve from the origin to t that leaves along the start frame's
// direction and arrives along the end frame's: control points 0,
// v R^T t, t - v R t, t with v = (2/3) sin(angle / 2), the angle of R.
// count points at s = i / (count - 1).
void SpringBezierPath(const GLMATRIX* endInStart, int count, GLVECTOR* points);

// The centre line of a spring type: 0 straight, 1 the cubic curve, 2 the
// screw motion (the translations of exp(s log T), the last point t
// exactly). 1 when written; 0 for another type or a count below 2 (nothing
// written).
int SpringCentreLine(int springType, const GLMATRIX* endInStart, int count, GLVECTOR* points);

// Frames along the points by parallel transport: segment directions g
// (g_0 = g_1, g_N = g_(N-1), zero segments stay zero), first normal from
// g_0 x (0, 0, -1) (or g_0 x (0, 1, 0)), each next normal the previous one
// with its part along g_i removed; frame i has columns tangent (the mean of
// g_i and g_(i+1)), normal, tangent x normal and the point as translation.
// Vectors that cannot be normalised stay zero: never a number that is not
// one. count below 2: nothing.
void ComputeSpringFrames(const GLVECTOR* points, int count, GLMATRIX* frames);

// The length of the centre line through the frames' origins: from the first
// to the last for type 0, the sum of the segments otherwise.
double SpringCentreLineLength(const GLMATRIX* frames, int count, int springType);

// The coil radius for a centre line of that length: the rest radius while
// the spring is shorter than its solid length 2 turns wire; else the radius
// that keeps length + 2 pi turns radius at 2 turns (wire + pi rest), 0 once
// the line is longer.
double SpringCoilRadius(double length, int nrTurns, double wireRadius, double restRadius);

// Winds the frames into the coil: frame i turned about its x axis by
// i 2 pi turns / count, moved out by the radius and leaned by the pitch
// angle atan2(2 pi turns radius, length). The radius and pitch (radians)
// used are given back when asked for.
void CoilSpringFrames(GLMATRIX* frames, int count, int springType, int nrTurns, double wireRadius,
                      double restRadius, double* radius, double* pitch);
