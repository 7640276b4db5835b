// Numbers of vectors and orientations cut to six significant digits, with
// components negligible against the whole set to zero: what the editor's
// connection editor stores, so that a placement read off the scene does not
// carry rounding noise into the document.
#include <charconv>
#include <cmath>

#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

namespace {

// The number printed with six significant digits (as "%g" prints it) and
// read back; numbers that are not finite stay.
double SixDigits(double value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    double read = value;
    std::from_chars(text, printed.ptr, read);
    return read;
}

}  // namespace

void GLVector::LimitPrecision() {
    double v[3] = {SixDigits(GetX()), SixDigits(GetY()), SixDigits(GetZ())};
    const double squares = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    for (double& component : v) {
        // Negligible against the vector, and -0 stored as +0.
        if (std::fabs(component) * 100000000.0 < squares || component == 0.0) component = 0.0;
    }
    Set(v[0], v[1], v[2]);
}

void GLOrientation::LimitPrecision() {
    switch (type) {
    case 0:
        direction.LimitPrecision();
        up.LimitPrecision();
        break;
    case 1:
    case 2:
        angles.LimitPrecision();
        break;
    case 3:
        eulerParameters.LimitPrecision();
        if (rotationParameter) rotationParameter->SetValue(SixDigits(rotationParameter->GetValue()));
        break;
    default:
        break;
    }
}
