// The spectra of a power-spectral-density analysis at one output: each
// input noise's spectrum on a logarithmic grid, what it gives at the output
// through its transfer's linear system (PSD |H|^2), the cumulative power
// (CPS, trapezoidal) and amplitude (CAS = sqrt(CPS)) spectra, and the sigma
// values per input and for all inputs together.
//
// Frequencies are in Hz, ranges decade exponents. The output spectra lie on
// one output grid, the frequencies at which the linear systems' responses
// are asked.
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

// The data names under which the dialog's plots show the spectra; per input
// i a name is formed as "<base>_i" (Indexed), the sums over the inputs as
// "Cumulative <base>".
namespace psd_names {
inline constexpr wchar_t kSystemFrequency[] = L"linSysFrequency";
inline constexpr wchar_t kSystemData[] = L"LinearSystemData";
inline constexpr wchar_t kInputPSD[] = L"Input PSD";
inline constexpr wchar_t kInputCAS[] = L"Input CAS";
inline constexpr wchar_t kInputCPS[] = L"Input CPS";
inline constexpr wchar_t kInputFrequency[] = L"Input Noise Frequency";
inline constexpr wchar_t kOutputPSD[] = L"Output PSD";
inline constexpr wchar_t kOutputCAS[] = L"Output CAS";
inline constexpr wchar_t kOutputCPS[] = L"Output CPS";
inline constexpr wchar_t kOutputFrequency[] = L"Output Noise Frequency";
inline std::wstring Indexed(const wchar_t* base, int i) { return std::wstring(base) + L"_" + std::to_wstring(i); }
inline std::wstring Cumulative(const wchar_t* base) { return std::wstring(L"Cumulative ") + base; }
}  // namespace psd_names

// One array the plots show, under its data name.
struct PSDPlotArray {
    std::wstring name;
    const std::vector<double>* values;
};

// The arrays of the spectra that go to the dialog's plot manager, in the
// order they are handed over (a later array of a name replaces an earlier
// one): the selected transfer's linear system, then the input and output
// spectra of the selected input (of every input with all outputs shown),
// then the sums. The arrays belong to the spectra.
VELTRA_EXPORT std::vector<PSDPlotArray> PSDPlotArrays(const PSDSpectra& spectra, int showAllOutputs);

// The grid size of a range: 1000 points per decade, at least 1000.
VELTRA_EXPORT int PSDGridCount(double lo, double hi);

// The spectra at the output of that name for the inputs of the rows (their
// names, in the list's order); the selected input row's transfer is marked.
VELTRA_EXPORT PSDSpectra ComputePSDSpectra(PSDAnalysis& analysis, const std::vector<MyString>& inputRows,
                                           const MyString& selectedInput, const MyString& output);
