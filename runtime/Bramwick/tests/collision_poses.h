// Poses for the collision tests.
#pragma once

#include "foundation/MyMatrix.h"

// The pure translation by (x, y, z).
inline MyMatrix Translation(double x, double y, double z) {
    MyMatrix h(4, 4);
    h.SetIdentity();
    h.SetAt(x, 0, 3);
    h.SetAt(y, 1, 3);
    h.SetAt(z, 2, 3);
    return h;
}
