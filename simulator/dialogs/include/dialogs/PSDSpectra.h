// The spectra of a power-spectral-density analysis at one output: each
// input noise's spectrum on a logarithmic grid, what it gives at the output
// through its transfer's linear system (PSD |H|^2), the cumulative power
// (CPS, trapezoidal) and amplitude (CAS = sqrt(CPS)) spectra, and the sigma
// values per input and for all inputs together.
//
// Frequencies are in Hz, ranges decade exponents. The output spectra are
// kept at the frequencies of the linear systems' responses.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "platform/export.h"

class PSDAnalysis;

struct PSDInputSpectra {
    // The input's spectrum, its CAS and CPS on the input grid.
    std::vector<double> inputFrequencies, inputPSD, inputCAS, inputCPS;
    // The linear system's frequencies and amplitudes |H|, and the output
    // spectra there; all empty without a linear system or a spectrum.
    std::vector<double> systemFrequencies, systemAmplitudes;
    std::vector<double> outputPSD, outputCAS, outputCPS;
    double inputSigma = 0.0;
    double outputSigma = 0.0;
    int selected = 0;  // the transfer of the selected input row
};

struct PSDSpectra {
    // 0 when some input row has no transfer to the output: nothing else is
    // filled then.
    int complete = 0;
    double lo = -1.0;
    double hi = 4.0;
    int count = 0;  // points of the grid
    std::vector<PSDInputSpectra> inputs;  // one per input row
    // The sums over the inputs at the output grid, and their frequencies.
    std::vector<double> outputFrequencies, cumulativePSD, cumulativeCAS, cumulativeCPS;
    double totalSigma = 0.0;
    // Inputs whose spectrum cannot be formed, as texts for the user.
    std::vector<std::wstring> problems;
};

// The grid size of a range: 1000 points per decade, at least 1000.
VELTRA_EXPORT int PSDGridCount(double lo, double hi);

// The spectra at the output of that name for the inputs of the rows (their
// names, in the list's order); the selected input row's transfer is marked.
VELTRA_EXPORT PSDSpectra ComputePSDSpectra(PSDAnalysis& analysis, const std::vector<MyString>& inputRows,
                                           const MyString& selectedInput, const MyString& output);
