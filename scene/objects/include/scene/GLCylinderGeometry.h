// The side and caps of a cylinder, truncated cone or cone along the z axis.
//
// n segments around the axis, m stacks along it, lower radius r1, upper
// radius r2, height h; the shape runs from z0 = -h/2 (centred) or 0 to
// z0 + h. The outer normal at angle t is (cos t cos Z, sin t cos Z, sin Z)
// with the slope Z = atan((r1 - r2) / h); the inner normal is its negative.
// When both ends are closed the side mode picks the sides (0 outer, 1 inner,
// 2 both, anything else outer); an open end always builds both sides.
#pragma once

#include "scene/GLSurface.h"

// Triangles AddCylinderTriangles would add; 0 when h is not positive.
long long CylinderTriangleCount(double h, int n, int m, int lowerClosed, int upperClosed, int sideMode);

// Per segment the inner triangles of all stacks, then the outer ones; then
// the lower cap and the upper cap (discs of n segments, facing outwards for
// the outer side, inwards for the inner side, both ways for both). 0 for a
// null list or a shape past kMaxSurfaceTriangles (nothing added), else 1;
// h of 0 or less adds nothing.
int AddCylinderTriangles(double r1, double r2, int n, int m, double h, int lowerClosed, int upperClosed,
                         int sideMode, int centerInOrigin, MyArray<GLTriangle>* list);
// The same shape with immediate OpenGL calls: one quad per segment and a
// triangle fan per closed end; nothing past kMaxSurfaceTriangles. 1.
int DrawCylinderDirectly(double r1, double r2, int n, int m, double h, int lowerClosed, int upperClosed,
                         int sideMode, int centerInOrigin);
// AddCylinderTriangles with a list, DrawCylinderDirectly (and 1) without.
int CreateCylinder(double r1, double r2, int n, int m, double h, int lowerClosed, int upperClosed,
                   int sideMode, int centerInOrigin, MyArray<GLTriangle>* list);
// The side as one line loop per segment; nothing for h of 0 or less. 1.
int DrawWireCylinder(double r1, double r2, int n, double h, int centred);
