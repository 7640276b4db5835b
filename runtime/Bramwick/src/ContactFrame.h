// The contact frame that contact detection writes into a body.
#pragma once

#include "foundation/MyMatrix.h"

namespace bramwick {

// Rotation columns x, y, n and the point p (three doubles each), over the
// row (0, 0, 0, 1).
void WriteContactFrame(MyMatrix& c, const double x[3], const double y[3], const double n[3], const double p[3]);

} // namespace bramwick
