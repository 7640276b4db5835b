// What the scene's force law and force interpolation share: the adjoint of
// the inverse of a pose, which carries world twists into the pose's frame
// and (transposed) wrenches of that frame back to the world.
#pragma once

#include "foundation/MyMatrix.h"

namespace bramwick {

// f (6 x 6) = Ad(h^-1) for the pose h (4 x 4).
void AdjointOfInverse(MyMatrix& f, const MyMatrix& h);
// y = f x for the 6 x 6 matrix f.
void MultiplySix(const MyMatrix& f, const double x[6], double y[6]);
// y = f^T x for the 6 x 6 matrix f.
void MultiplySixTransposed(const MyMatrix& f, const double x[6], double y[6]);

} // namespace bramwick
