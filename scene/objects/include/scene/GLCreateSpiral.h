// The tube along a helix that the spiral and the torus are made of.
//
// T turns of a helix of radius R rise over the height H (one turn of height 0
// closes into a torus); S + 1 rings of P points each follow it, and a tube of
// radius r joins consecutive rings. Ring i lies at the angle 2 pi T i / S
// around the z axis and the height H i / S; point j of a ring lies
// 2 pi j / P + pi / 4 around the tube, its normal pointing away from the
// helix (not normalised again). centerInOrigin moves every z by -H / 2.
//
// Resolution: when 4 S P passes 1,000,000 the tube is made with 10 T rings
// (truncated) of 16 points instead. S or P below 1, and a tube that would
// still pass the work bound of a shape (kMaxShapeTriangles triangles or
// kMaxShapePoints ring points, GLShapeLimits.h), give nothing: no triangle
// is added and nothing is drawn, before anything is allocated.
//
// Caps: with closed set (and P above 2) each end ring is closed by a fan of
// P - 2 triangles over its own points, which keep their tube normals; one
// turn of height 0 never gets caps.
//
// The ring points are computed in parallel (OpenMP, static partition of the
// rings): each thread writes the points of its own rings only, so the result
// does not depend on the number of threads.
#pragma once

#include "scene/GLShapeLimits.h"
#include "scene/GLSurface.h"

// The triangles CreateSpiralTriangles adds for the arguments (after the
// resolution rule); 0 for S or P below 1. Computed in 64 bits.
long long SpiralTriangleCount(int nrSegments, int pointsPerSegment, double nrTurns, double height, int closed);
// The triangles and the (S + 1) P ring points of the tube after the
// resolution rule; nothing for S or P below 1 or sizes that are not finite.
GLShapeWork SpiralShapeWork(int nrSegments, int pointsPerSegment, double nrTurns, double height, int closed);

// CreateSpiralTriangles with a surface, DrawSpiralDirectly without; the
// result of the call it makes.
int CreateSpiral(double nrTurns, double radius, double tubeRadius, double height, int nrSegments,
                 int pointsPerSegment, int centerInOrigin, int closed, GLSurface* surface);

// Appends, for ring i and point j (j' = j + 1 modulo P), the triangles
// (a, b, c) and (c, d, a) of the corners a = (i+1, j), b = (i+1, j'),
// c = (i, j'), d = (i, j), ring by ring, j inner; texture coordinates (0, 0).
// Then the caps: the end cap (L[P-1], L[P-1-m], L[P-2-m]) over the last ring,
// then the start cap (F[0], F[m], F[m+1]) over the first, m = 1 .. P - 2.
// 1 when done or when there is nothing to build; 0 for a null surface, a
// tube past the work bound or a surface that cannot grow (nothing added).
int CreateSpiralTriangles(int nrSegments, int pointsPerSegment, int centerInOrigin, double nrTurns,
                          double radius, double tubeRadius, double height, int closed, GLSurface* surface);

// The same tube with immediate OpenGL calls into the current context: one
// GL_QUADS list over the corners a, b, c, d of every quad, then, when closed,
// a GL_POLYGON over the last ring (points P - 1 down to 0) and one over the
// first (0 up to P - 1). 1; nothing is drawn past the work bound.
int DrawSpiralDirectly(int nrSegments, int pointsPerSegment, int centerInOrigin, double nrTurns, double radius,
                       double tubeRadius, double height, int closed);
