// Measured frequency data files of a linear subsystem, read as gain-phase
// and as real-imaginary records in both kinds of units: every point read
// has a frequency other than 0 and a value in each of the five lists, and
// the result says whether there is one.
#include <cstdint>
#include <cstdlib>

#include "linear/LinearSubSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    for (int realImaginary = 0; realImaginary < 2; ++realImaginary) {
        for (int units = 0; units < 2; ++units) {
            LinearSubSystem::MeasuredData points;
            const int result = LinearSubSystem::ReadMeasuredData(text, size, realImaginary, units, units, points);
            const size_t n = points.frequencies.size();
            if (result != (n > 0 ? 1 : 0)) std::abort();
            if (points.realParts.size() != n || points.imagParts.size() != n || points.magnitudes.size() != n ||
                points.phases.size() != n)
                std::abort();
            for (double f : points.frequencies) {
                if (f == 0.0) std::abort();
            }
        }
    }
    return 0;
}
