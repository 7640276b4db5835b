// The records of data/reference_values.inc (written by data/make_reference.py).
#pragma once

#include <vector>

namespace {

// A system given as a transfer function, with scipy's other representations.
struct SystemReference {
    const char* name;
    int order;
    std::vector<double> num, den;
    std::vector<double> zeroRe, zeroIm, poleRe, poleIm;
    double gain;
    std::vector<double> canonA, canonB, canonC, canonD;  // controller canonical form
    std::vector<double> ssA, ssB, ssC, ssD;              // another realization
    std::vector<double> ssNum, ssDen;                    // its transfer function
    std::vector<double> zpkNum, zpkDen;                  // transfer function of the roots and gain
};

struct DiscreteTransfer {
    std::vector<double> num, den;  // monic denominator
};

// A continuous system and its discrete forms: Forward Euler, Backward
// Difference and Tustin, in that order.
struct DiscreteReference {
    const char* name;
    double sampleTime;
    std::vector<double> num, den;
    DiscreteTransfer methods[3];
};

}  // namespace

namespace {

// A system's response on its automatic range (continuous, or discrete with
// a sample time) with scipy's values.
struct FrequencyReference {
    const char* name;
    std::vector<double> num, den;
    double deadTime;
    int radPerSec;
    double sampleTime;
    int rangeLow, rangeHigh;
    std::vector<double> frequencies, re, im, decibels, phases;
};

}  // namespace

namespace {

// A filter prototype (band 1) or a transformed one (2 high pass, 3 band
// pass, 4 band stop) of one family (0 Butterworth, 1 Bessel, 2 Chebyshev I
// with 1 dB, 3 Chebyshev II with 40 dB).
struct FilterReference {
    int kind, band, order;
    std::vector<double> zeroRe, zeroIm, poleRe, poleIm;
    std::vector<double> num, den;  // monic denominator
};

}  // namespace

namespace {

// A system's unit step response: scipy's values on the grid 0, step, 2
// step, ... (continuous; the dead time not yet added to the time axis) or
// at the sample times (discrete, step the sample time).
struct StepResponseReference {
    const char* name;
    std::vector<double> num, den;
    double deadTime;
    double sampleTime;
    double endTime;
    double step;
    std::vector<double> values;
};

}  // namespace

namespace {

// A subsystem's frequency data on the model's grid (count points from
// 10^rangeLow to 10^rangeHigh rad/s) at some of its points, with scipy's
// values there; peak is the largest magnitude in dB of all but the last.
struct FrequencyCurveReference {
    const char* name;
    int rangeLow, rangeHigh;
    int count;
    double peak;
    std::vector<int> indices;
    std::vector<double> frequencies, re, im, decibels, degrees;
};

}  // namespace

namespace {

// The Butterworth prototype of order `first` combined with the prototype
// of order `second` (its coefficients, highest power first) in series and
// in parallel; both results share the monic denominator.
struct FilterCascadeReference {
    int first, second;
    std::vector<double> filterNum, filterDen;
    std::vector<double> den, serialNum, parallelNum;
};

}  // namespace
