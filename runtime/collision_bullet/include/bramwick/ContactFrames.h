// The contact-frame arithmetic that the collision libraries share: writing
// a contact frame into a body's matrix, and the adjoint of the inverse of a
// frame, which carries world twists into the frame and (transposed) wrenches
// of the frame back to the world, about the world origin.
#pragma once

#include "foundation/MyMatrix.h"

namespace bramwick {

// Rotation columns x, y, n and the point p (three doubles each), over the
// row (0, 0, 0, 1).
void WriteContactFrame(MyMatrix& c, const double x[3], const double y[3], const double n[3], const double p[3]);
// f (6 x 6) = Ad(h^-1) for the homogeneous matrix h (4 x 4).
void AdjointOfInverse(MyMatrix& f, const MyMatrix& h);
// y = f x for the 6 x 6 matrix f.
void MultiplySix(const MyMatrix& f, const double x[6], double y[6]);
// y = f^T x for the 6 x 6 matrix f.
void MultiplySixTransposed(const MyMatrix& f, const double x[6], double y[6]);

} // namespace bramwick
