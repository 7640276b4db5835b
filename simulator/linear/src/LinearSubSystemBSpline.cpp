// The minimum width of B-splines that a closed loop's complementary
// sensitivity function allows.
#include <cmath>
#include <vector>

#include "linear/LinearSubSystem.h"

namespace {

constexpr double kBSplinePi = 3.141592653589793;
constexpr double kBSplineTwoPi = 6.283185307179586;

}  // namespace

// Samples the closed loop's response, takes the amplitudes A and B from it, turns their ratio into
// a phase and finds the first frequency where the response reaches that phase. On 0 the width is
// not written, though the text may already hold the first results.
int LinearSubSystem::CalculateMinimumBSplineWidth(double& width, MyString& text) const {
    if (!system) return 0;
    double fMin = 0.0, fMax = 0.0;
    system->DetermineFrequencyRange(fMin, fMax, 0);
    // The range is in powers of ten, at 1000 points per decade: -2 to 3 gives 5001 points, while
    // -2 to 2 gives 4001 and is raised to 10000.
    int n = static_cast<int>(1000.0 * (fMax - fMin) + 1.0);
    if (n < 5000) n = 10000;
    std::vector<double> frequency(n + 1), re(n + 1), im(n + 1), amplitude(n + 1), phase(n + 1);
    system->GetRealImData(frequency.data(), re.data(), im.data(), fMin, fMax, n, 0, 0.0);
    // No point delivered: there is no amplitude to report.
    if (n < 1) return 0;
    int turns = 0;
    double previous = 0.0;
    for (int i = 0; i < n; ++i) {
        amplitude[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
        const double raw = std::atan2(im[i], re[i]);
        // A jump of more than pi is a wrap of atan2: from 3.1 to -3.1 adds a turn, giving 3.18.
        if (i > 0 && std::fabs(raw - previous) > kBSplinePi) turns += raw > previous ? -1 : 1;
        phase[i] = raw + kBSplineTwoPi * turns;
        previous = raw;
    }
    int iA = 0;
    for (int i = 1; i < n; ++i) {
        if (amplitude[i] > amplitude[iA]) iA = i;
    }
    text.Format(L"A = maximum amplitude value \n    %lg at %lg [Hz]\n\n", amplitude[iA], frequency[iA]);
    int iB = -1;
    for (int i = 0; i < n; ++i) {
        const double c = std::cos(phase[i]);
        if (std::isnan(c) || c < 0.0) continue;
        if (iB < 0 || amplitude[i] < amplitude[iB]) iB = i;
    }
    if (iB < 0 || amplitude[iB] == 0.0) return 0;
    MyString line;
    line.Format(L"B = minimum amplitude value where cos(phi)<=0\n    %lg at %lg [Hz]\n", amplitude[iB], frequency[iB]);
    text.Append(line);
    // With A = 1 and B = 0.5 this is acos(-0.0294) = 1.600. When A / B exceeds about 68 the result
    // is NaN, no comparison below holds, and the method returns 0.
    const double phi = std::acos(-0.0147 * amplitude[iA] / amplitude[iB]);
    // arg(-T) and arg(T) differ by pi; 1.600 becomes -1.541.
    const double w = phi - kBSplinePi;
    double omega = 0.0;
    for (int j = 1; j < n; ++j) {
        const double a = phase[j - 1], b = phase[j];
        // Accepts a falling or a rising phase and takes the upper sample's frequency.
        if ((a >= w && w >= b) || (a <= w && w <= b)) {
            omega = kBSplineTwoPi * frequency[j];
            break;
        }
    }
    if (omega == 0.0) return 0;
    line = MyString(L"\nSmallest value of omega at which phi = arg(-T(s))\nand phi = arccos(-0.0147 * A / B)\n    ");
    text.Append(line);
    line.Format(L"omega = %lg [rad/sec]\n", omega);
    text.Append(line);
    width = kBSplineTwoPi / omega;
    line.Format(L"\nMinimum value of the width of B-Splines d = 2 * PI / omega\n    d = %lg [sec]", width);
    text.Append(line);
    return 1;
}
