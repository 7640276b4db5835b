// Drawing support shared by the graph kinds: placing annotation boxes where
// they overlap nothing placed before, clamping points into a rectangle and
// thinning polylines. Coordinates are device pixels.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "platform/rect.h"

// Moves box to the first place on rings of growing radius around its
// top-left corner (first straight above, then clockwise) where, widened by
// margin, it overlaps no occupied box and lies inside bounds with margin to
// spare. 1 when the box is free where it is or was moved; 0 (box unchanged)
// when no place was found. A margin below 1 searches with 1.
int FindFreeLabelPosition(const MyArray<MyRect>& occupied, MyRect& box, const MyRect& bounds, int margin);

// Clamp into the rectangle (edges truncated to int); 1 when a coordinate
// was replaced.
int ClampPointToRect(POINT& p, const MyRect& r);
int ClampMyPointToRect(MyPoint& p, const MyRect& r);
int ClampPointXToRect(POINT& p, const MyRect& r);
int ClampYToRect(int& y, const MyRect& r);

int PointsDiffer(const POINT& a, const POINT& b);
int PointsEqual(const POINT& a, const POINT& b);

// Drops repeated points and collapses straight runs (same direction in
// thousandths of a radian) to their ends; the first two points stay.
void SimplifyPolyline(MyArray<POINT>& line);
