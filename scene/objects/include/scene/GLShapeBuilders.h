// Flat building blocks of the simple shapes: a subdivided parallelogram, a box
// of six subdivided faces and an elliptic disc sector.
//
// Each builder has two forms chosen by its last argument: with a triangle list
// it appends triangles (every corner with the face normal and texture
// coordinates (0, 0); front faces counter-clockwise seen from the side the
// normal points to); with a null list it draws the same shape at once with
// OpenGL, as shapes do while the scene renders for picking. The Add* forms
// build triangles only and need the list.
//
// Results: 1 when done; 0 when nothing was added because the list is null
// (Add* forms) or the shape would put more than kMaxSurfaceTriangles
// triangles into the list, or the list cannot grow. The drawing forms also
// draw nothing for a shape past that limit.
//
// Side codes: box 0 outer faces, 1 inner faces, 2 inner then outer, other
// values nothing; disc 0 front (normal +z), 1 back (normal -z), 2 front then
// back, other values nothing. Box placement: 0 the box stands on z = 0 below
// the position's x, y; 1 one corner at the origin; other values centred on
// the position.
#pragma once

#include "scene/GLSurface.h"

// Triangles a shape would add (0 for cell or segment counts below 1 and for
// unknown side codes). Computed in 64 bits: never overflows for int counts.
long long ParallelogramTriangleCount(int cells);
long long BoxTriangleCount(int cells, int sideCode);
long long DiscTriangleCount(int segments, int sideCode);

// Cells row by row along B, each cell (Q, Q+a, Q+a+b) and (Q, Q+a+b, Q+b)
// with a = A / cells, b = B / cells; 2 cells^2 triangles.
int BuildParallelogram(const double origin[3], const double edgeA[3], const double edgeB[3],
                       const double normal[3], int cells, MyArray<GLTriangle>* list);
int AddParallelogramTriangles(const double origin[3], const double edgeA[3], const double edgeB[3],
                              const double normal[3], int cells, MyArray<GLTriangle>* list);
// One GL_QUADS list with the normal given once.
void DrawParallelogramQuads(const double origin[3], const double edgeA[3], const double edgeB[3],
                            const double normal[3], int cells);

int BuildBox(double x, double y, double z, double sx, double sy, double sz, int sideCode, int placement,
             int cells, MyArray<GLTriangle>* list);

// Rim points P(i) = (rx cos(a0 + i step), ry sin(a0 + i step), 0), step =
// (a1 - a0) / segments; front triangles (0, P(i-1), P(i)), back triangles
// (0, P(i), P(i-1)).
int BuildDisc(double a0, double a1, double rx, double ry, int segments, int sideCode,
              MyArray<GLTriangle>* list);
int AddDiscTriangles(double a0, double a1, double rx, double ry, int segments, int sideCode,
                     MyArray<GLTriangle>* list);
// The disc moved to the centre (cx, cy, cz).
int BuildDiscAt(double cx, double cy, double cz, double a0, double a1, double rx, double ry, int segments,
                int sideCode, MyArray<GLTriangle>* list);
int AddDiscTrianglesAt(double cx, double cy, double cz, double a0, double a1, double rx, double ry,
                       int segments, int sideCode, MyArray<GLTriangle>* list);
