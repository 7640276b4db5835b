// The stepping rule of the spin buttons beside number fields.
//
// The spin position is 10 at rest; a larger position (compared as unsigned)
// asks for one step up, a smaller one for one step down (dialogs turn the
// control's change into 11 or 9). A round value (one non-zero digit times a
// power of ten) steps by one unit of its leading digit (1, 2 ... 9, 10, 20
// upward; 1, 0.9, 0.8 downward); any other value steps by one unit of its
// second significant digit; zero steps to 1 or -1. A step smaller than
// `smallestStep` or larger than `largestStep` is replaced by that step (both
// 0: no limits), and the result is kept between `lower` and `upper`.
// Afterwards the position and the spin control (when given) are at 10 again.
// 1 when the value was stepped, 0 (nothing changed) at rest.
#pragma once

#include "platform/export.h"

class CSpinButtonCtrl;

VELTRA_EXPORT int SpinStepValue(double& value, int& position, CSpinButtonCtrl* spin, double lower, double upper,
                                double smallestStep, double largestStep);
// The same in single precision.
VELTRA_EXPORT int SpinStepValueFloat(float& value, int& position, CSpinButtonCtrl* spin, float lower, float upper,
                                     float smallestStep, float largestStep);
// The same for whole numbers: a result below 1 in size becomes 1 or 0 (from
// zero or above, up or down) or 0 or -1 (from below zero); any other result
// is truncated toward zero.
VELTRA_EXPORT int SpinStepValueInt(int& value, int& position, CSpinButtonCtrl* spin, int lower, int upper,
                                   int smallestStep, int largestStep);
