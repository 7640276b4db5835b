// The decade stepping of a spin button beside a number field.
#pragma once

#include "platform/export.h"

class CSpinButtonCtrl;

// Steps a value for a spin position: above 10 up, below 10 down, 10 at rest
// (nothing, 0). The step is one unit of the leading digit when the value is
// a one-digit multiple of a power of ten (0.1, 3, 500), else one unit of its
// second significant digit (0.15 steps by 0.01); 1 for 0. A smallest or
// largest step that is not 0 limits the step. The value is clamped to lower
// .. upper, the position set back to 10 and the spin control (when given)
// told so. 1 when it stepped.
VELTRA_EXPORT int SpinStepValue(double& value, int& position, CSpinButtonCtrl* spin, double lower, double upper,
                                double smallestStep, double largestStep);
