// Fixed-function drawing routines of the 3D scene: the projection, look-at and
// pick matrices, and the figures that objects draw around themselves (a wire
// cube, a box outline, axes with arrow heads, a checkerboard floor, a line
// grid and a square marker). None of them keeps state; coordinates are in the
// current model-view frame.
//
// The three matrix routines build their matrix in plain arithmetic
// (PerspectiveMatrix, LookAtMatrix, PickMatrix: the matrices of the utility
// library's perspective, look-at and pick calls, in OpenGL order) and then
// multiply it onto the current matrix.
#pragma once

#include "scene/GLColor.h"

void PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double out[16]);
// Rows s, u, -f and the translation by -eye; s stays zero (no division) when
// up is parallel to the viewing direction.
void LookAtMatrix(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX,
                  double upY, double upZ, double out[16]);
// False (no matrix) for a width or height that is not positive.
bool PickMatrix(double x, double y, double width, double height, const int viewport[4], double out[16]);

void SetPerspectiveProjection(double fovy, double aspect, double zNear, double zFar);
void SetLookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX,
               double upY, double upZ);
void SetPickMatrix(double x, double y, double width, double height, const int viewport[4]);

// The six faces of the cube [-h, h]^3 as line loops.
void DrawWireCube(double halfSize, double lineWidth);
// The twelve edges of the axis-aligned box.
void DrawBoxOutline(const double minPoint[3], const double maxPoint[3], const GLColor& color, double lineWidth);
// X red, Y green, Z blue, each with four arrow-head lines.
void DrawAxesArrows(double length, double lineWidth);
// Cells of side a from start while below end, in the plane y = height
// (plane type 0 turned -90 degrees about X, 2 about Z, 1 as it is); 0.
int DrawCheckerboard(double a, double start, double end, int planeType, double height, const GLColor& first,
                     const GLColor& second);
// Lines at z = -90 every step from the starts while below the ends; 0.
int DrawLineGrid(double step, double xStart, double xEnd, double yStart, double yEnd, const GLColor& color);
// A square of side d centred at the point across the axis (0, 1, 2); any
// other axis draws nothing.
void DrawSquareMarker(int filled, double x, double y, double z, double d, int axis);
