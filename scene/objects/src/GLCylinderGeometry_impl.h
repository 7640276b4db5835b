// What the triangle and drawing forms of the cylinder geometry share.
#pragma once

#include "scene/GLCylinderGeometry.h"

namespace cylinder_geometry {

struct Sides {
    bool inner;
    bool outer;
};

// Which sides are built: an open end forces both.
Sides ChooseSides(int lowerClosed, int upperClosed, int sideMode);
// The outer normal at angle t for the slope angle.
void OuterNormal(double t, double slope, double out[3]);

} // namespace cylinder_geometry
