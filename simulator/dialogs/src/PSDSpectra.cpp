// The input spectra of the analysis and the spectra they give at an output.

#include "dialogs/PSDSpectra.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "base/SimulatorLanguage.h"
#include "dialogs/PSDAnalysis.h"
#include "foundation/MyArray.h"
#include "foundation/TableFile.h"
#include "linear/LinearSystem.h"
#include "linear/LinearSystemModel.h"
#include "model/ModelServices.h"

namespace {

// Why a spectrum file gives no spectrum.
enum class FileSpectrum { kUsable, kNoFile, kUnreadable, kNoRange, kNegative };

// A data file's frequencies (first column, Hz) and PSD values (second).
// The frequencies are sampled on a logarithmic grid from the first row's to
// the last row's, so both must lie above 0 and ascend; the values are
// powers: a file with one below 0 (a spectrum in decibels, say) is no
// spectrum. `why` tells which of these failed.
bool ReadSpectrumFile(const MyString& fileName, MyArray<double>& x, MyArray<double>& y,
                      FileSpectrum* why = nullptr) {
    auto fail = [&](FileSpectrum reason) {
        if (why) *why = reason;
        return false;
    };
    if (why) *why = FileSpectrum::kUsable;
    if (fileName.IsEmpty()) return fail(FileSpectrum::kNoFile);
    TableFile file(fileName.Text());
    if (!file.ReadColumn(x, y, 1)) return fail(FileSpectrum::kUnreadable);
    const int n = x.GetCount();
    if (!(n >= 1 && y.GetCount() == n && x[0] > 0.0 && x[n - 1] > 0.0 && x[0] < x[n - 1]))
        return fail(FileSpectrum::kNoRange);
    for (int i = 0; i < n; ++i)
        if (!(y[i] >= 0.0)) return fail(FileSpectrum::kNegative);
    return true;
}

FileSpectrum FileProblem(const MyString& fileName) {
    MyArray<double> x, y;
    FileSpectrum why = FileSpectrum::kUsable;
    ReadSpectrumFile(fileName, x, y, &why);
    return why;
}

// A problem text of the language tables with the input's name for its %s.
std::wstring InputProblem(const wchar_t* id, const wchar_t* english, const MyString& input) {
    std::wstring text = SimulatorMessage(id, english);
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, input.Text());
    return text;
}

// A normal distribution's spread in decades: log10 of the variance, which
// is no spread for a variance of 1 and none at all for one not above 0.
bool NormalSpread(const PSDInput& input, double& sigma) {
    if (!(input.normalVariance > 0.0) || input.normalVariance == 1.0 || !(input.normalMean > 0.0)) return false;
    sigma = std::log10(input.normalVariance);
    return std::isfinite(sigma);
}

// The linear-system model bound to a transfer, held while it is used; null
// when none is bound or the one bound has left the model table.
std::shared_ptr<Model> BoundModel(const PSDObject& transfer, LinearSystemModel*& linear) {
    linear = nullptr;
    if (transfer.linearSystemModelIndex == -1 || !transfer.linearSystemModel) return nullptr;
    auto at = GetModelServices().modelAtIndex;
    std::shared_ptr<Model> held = at ? at(transfer.linearSystemModelIndex) : nullptr;
    if (held.get() != transfer.linearSystemModel) return nullptr;
    linear = transfer.linearSystemModel;
    return held;
}

// The input PSD at z by linear interpolation on the input grid, the cursor
// moving forward only.
double InterpolateInput(const std::vector<double>& f, const std::vector<double>& p, double z, size_t& j) {
    const size_t n = f.size();
    while (j < n && z > f[j]) ++j;
    if (n == 1) return p[0];
    auto line = [&](size_t a, size_t b) { return p[a] + (z - f[a]) * (p[b] - p[a]) / (f[b] - f[a]); };
    if (j == 0) {
        const double v = line(0, 1);
        return v < 0.0 ? p[0] : v;
    }
    if (j < n) {
        const double v = line(j - 1, j);
        return v < 0.0 ? p[j] : v;
    }
    return line(n - 2, n - 1);
}

// Trapezoidal cumulative integral and its square root.
void Cumulate(const std::vector<double>& f, const std::vector<double>& p, std::vector<double>& cps,
              std::vector<double>& cas) {
    cps.assign(f.size(), 0.0);
    cas.assign(f.size(), 0.0);
    for (size_t m = 1; m < f.size(); ++m) {
        cps[m] = cps[m - 1] + (f[m] - f[m - 1]) * (p[m] + p[m - 1]) / 2.0;
        cas[m] = std::sqrt(cps[m]);
    }
}

// The output grid: the frequencies at which a linear system's response is
// asked, count points from 10^lo to 10^hi as the response routine forms them.
std::vector<double> OutputGrid(double lo, double hi, int count) {
    std::vector<double> grid(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) grid[i] = std::pow(10.0, count > 1 ? lo + i * (hi - lo) / (count - 1) : lo);
    return grid;
}

// An output PSD and its cumulative power at the response's frequencies f,
// put on the output grid, so that the inputs' spectra add up frequency by
// frequency and are drawn against one frequency variable. The response
// leaves out a grid point on a pole of its system, stops where it
// overflows, and for a discrete system lies on points of its own up to the
// Nyquist frequency: a grid point between two of the response's takes the
// straight line between them, and past the response's end the input adds no
// power (PSD 0, its cumulative power stays).
void PlaceOnGrid(const std::vector<double>& grid, const std::vector<double>& f, std::vector<double>& psd,
                 std::vector<double>& cps, std::vector<double>& cas) {
    const size_t m = f.size(), n = grid.size();
    if (m == 0 || (m == n && f == grid)) return;
    const double tolerance = 1e-9;
    std::vector<double> p(n, 0.0), c(n, 0.0);
    size_t k = 0;
    for (size_t j = 0; j < n; ++j) {
        const double g = grid[j];
        while (k < m && f[k] < g * (1.0 - tolerance)) ++k;
        if (k < m && std::fabs(f[k] - g) <= tolerance * g) {
            p[j] = psd[k];
            c[j] = cps[k];
        } else if (k == 0) {
            // Before the response's first point: nothing yet.
        } else if (k < m) {
            const double a = (g - f[k - 1]) / (f[k] - f[k - 1]);
            p[j] = psd[k - 1] + a * (psd[k] - psd[k - 1]);
            c[j] = cps[k - 1] + a * (cps[k] - cps[k - 1]);
        } else {
            c[j] = cps[m - 1];
        }
    }
    psd = std::move(p);
    cps = std::move(c);
    cas.resize(n);
    for (size_t j = 0; j < n; ++j) cas[j] = std::sqrt(cps[j]);
}

}  // namespace

// ---- Input spectra ----

int PSDInput::GetFileFrequencyRange(double& lo, double& hi) {
    MyArray<double> x, y;
    if (!ReadSpectrumFile(fileName, x, y)) return 0;
    fromFrequency = x[0];
    toFrequency = x[x.GetCount() - 1];
    rangeKnown = 1;
    lo = std::log10(fromFrequency);
    hi = std::log10(toFrequency);
    return 1;
}

int PSDInput::SampleFileSpectrum(MyArray<double>& frequencies, MyArray<double>& values, int count, double lo,
                                 double hi) {
    MyArray<double> x, y;
    if (count < 1 || !ReadSpectrumFile(fileName, x, y)) return 0;
    frequencies.SetSize(count);
    values.SetSize(count);
    const int rows = x.GetCount();
    int i = 1;
    for (int j = 0; j < count; ++j) {
        const double L = count > 1 ? lo + j * (hi - lo) / (count - 1) : lo;
        const double f = std::pow(10.0, L);
        frequencies[j] = f;
        values[j] = 0.0;
        if (f < x[0] || f > x[rows - 1]) continue;
        while (i < rows && x[i] < f) ++i;
        if (i >= rows) continue;
        if (x[i] == x[i - 1]) {
            // The first two rows share the first frequency, and f is that
            // frequency (the cursor passes a later pair): no line joins them.
            // The spectrum steps there and f takes the first row's value,
            // as at the frequency of a later pair.
            values[j] = y[i - 1];
            continue;
        }
        const double x0 = std::log10(x[i - 1]), x1 = std::log10(x[i]);
        const double a = (L - x0) / (x1 - x0);
        if (y[i - 1] > 0.0 && y[i] > 0.0) {
            const double y0 = std::log10(y[i - 1]), y1 = std::log10(y[i]);
            values[j] = std::pow(10.0, y0 + a * (y1 - y0));
        } else {
            // A row of 0 lies at minus infinity in log-log coordinates: the
            // straight line there is the power law y0^(1-a) y1^a, which is 0
            // away from the row itself (0^0 being 1).
            values[j] = std::pow(y[i - 1], 1.0 - a) * std::pow(y[i], a);
        }
    }
    return 1;
}

int PSDObject::GetInputFrequencyRange(double& lo, double& hi) const {
    if (!input) return 0;
    if (input->source == PSDInput::kFromFile) {
        if (!input->rangeKnown) return input->GetFileFrequencyRange(lo, hi);
        lo = std::log10(input->fromFrequency);
        hi = std::log10(input->toFrequency);
        return 1;
    }
    if (input->source != PSDInput::kFromDistribution) return 0;
    if (input->distributionKind == PSDInput::kFlat) {
        if (input->fromFrequency <= 0.0 || input->toFrequency <= 0.0 || input->fromFrequency >= input->toFrequency)
            return 2;
        lo = std::log10(input->fromFrequency);
        hi = std::log10(input->toFrequency);
        return 1;
    }
    if (input->distributionKind == PSDInput::kNormal) {
        double sigma = 0.0;
        if (!NormalSpread(*input, sigma)) return 0;
        const double mu = std::log10(input->normalMean);
        lo = mu - 3.0 * std::fabs(sigma);
        hi = mu + 3.0 * std::fabs(sigma);
        return 1;
    }
    return 0;
}

int PSDObject::SampleInputSpectrum(MyArray<double>& frequencies, MyArray<double>& values, int count, double lo,
                                   double hi) const {
    if (!input || count < 1) return 0;
    if (input->source == PSDInput::kFromFile) return input->SampleFileSpectrum(frequencies, values, count, lo, hi);
    if (input->source != PSDInput::kFromDistribution) return 0;
    double sigma = 0.0, mu = 0.0;
    if (input->distributionKind == PSDInput::kNormal) {
        if (!NormalSpread(*input, sigma)) return 0;
        mu = std::log10(input->normalMean);
    } else if (input->distributionKind != PSDInput::kFlat) {
        return 0;
    }
    frequencies.SetSize(count);
    values.SetSize(count);
    for (int i = 0; i < count; ++i) {
        const double L = lo + (hi - lo) * i / count;
        const double f = std::pow(10.0, L);
        frequencies[i] = f;
        if (input->distributionKind == PSDInput::kFlat) {
            values[i] = f >= input->fromFrequency && f <= input->toFrequency ? input->flatAmplitude : 0.0;
        } else {
            const double g = std::exp(-(L - mu) * (L - mu) / (2.0 * sigma * sigma)) /
                             std::sqrt(2.0 * std::numbers::pi * sigma * sigma);
            values[i] = g * g;
        }
    }
    return 1;
}

// ---- Output spectra ----

int PSDGridCount(double lo, double hi) {
    const double points = std::trunc((hi - lo) * 1000.0 + 1.0);
    if (!(points > 1000.0)) return 1000;
    return points > 1e7 ? 10000000 : static_cast<int>(points);
}

PSDSpectra ComputePSDSpectra(PSDAnalysis& analysis, const std::vector<MyString>& inputRows,
                             const MyString& selectedInput, const MyString& output) {
    PSDSpectra result;
    if (inputRows.empty()) return result;
    const PSDObject* selected = analysis.FindTransfer(selectedInput, output);

    std::vector<PSDObject*> transfers;
    bool found = false;
    for (const MyString& row : inputRows) {
        PSDObject* transfer = analysis.FindTransfer(row, output);
        if (!transfer) return result;
        transfers.push_back(transfer);
        auto widen = [&](double lo, double hi) {
            if (!found) {
                result.lo = lo;
                result.hi = hi;
                found = true;
            } else {
                result.lo = std::min(result.lo, lo);
                result.hi = std::max(result.hi, hi);
            }
        };
        LinearSystemModel* linear = nullptr;
        std::shared_ptr<Model> held = BoundModel(*transfer, linear);
        if (linear) {
            linear->SetUseRadPerSec(0);
            if (const LinearSystem* system = linear->GetSelectedLinearSystem()) {
                double lo = 0.0, hi = 0.0;
                system->DetermineFrequencyRange(lo, hi, 0);
                widen(lo, hi);
            }
        }
        double lo = 0.0, hi = 0.0;
        if (transfer->GetInputFrequencyRange(lo, hi) == 1) widen(lo, hi);
    }
    result.complete = 1;
    const int n = PSDGridCount(result.lo, result.hi);
    result.count = n;
    std::vector<double> sumPSD(static_cast<size_t>(n), 0.0), sumCPS(sumPSD);
    const std::vector<double> grid = OutputGrid(result.lo, result.hi, n);
    int outputPoints = 0;

    for (size_t i = 0; i < transfers.size(); ++i) {
        const PSDObject& transfer = *transfers[i];
        PSDInputSpectra spectra;
        spectra.selected = &transfer == selected ? 1 : 0;
        LinearSystemModel* linear = nullptr;
        std::shared_ptr<Model> held = BoundModel(transfer, linear);

        MyArray<double> f, p;
        if (transfer.SampleInputSpectrum(f, p, n, result.lo, result.hi)) {
            spectra.inputFrequencies.assign(f.GetData(), f.GetData() + f.GetCount());
            spectra.inputPSD.assign(p.GetData(), p.GetData() + p.GetCount());
        } else if (transfer.input && transfer.input->source == PSDInput::kFromDistribution &&
                   transfer.input->distributionKind == PSDInput::kNormal) {
            result.problems.push_back(InputProblem(
                L"IDS_PSD_NORMAL_VARIANCE_INVALID",
                L"The normal distribution of %s needs a variance above 0 and other than 1: it gives no spectrum.",
                inputRows[i]));
        } else if (transfer.input && transfer.input->source == PSDInput::kFromFile) {
            // A file that gives nothing says why, rather than showing a
            // sigma of 0 as if the noise had no power.
            switch (FileProblem(transfer.input->fileName)) {
                case FileSpectrum::kUnreadable:
                    result.problems.push_back(InputProblem(L"IDS_PSD_FILE_UNREADABLE",
                                                           L"The spectrum file of %s cannot be read: it gives no "
                                                           L"spectrum.",
                                                           inputRows[i]));
                    break;
                case FileSpectrum::kNoRange:
                    result.problems.push_back(InputProblem(
                        L"IDS_PSD_FILE_NO_FREQUENCY_RANGE",
                        L"The spectrum file of %s needs frequencies above 0 Hz, rising from its first row to its "
                        L"last: it gives no spectrum.",
                        inputRows[i]));
                    break;
                case FileSpectrum::kNegative:
                    result.problems.push_back(InputProblem(
                        L"IDS_PSD_FILE_NEGATIVE_POWER",
                        L"The spectrum file of %s holds a power spectral density below 0: it gives no spectrum.",
                        inputRows[i]));
                    break;
                case FileSpectrum::kUsable:
                case FileSpectrum::kNoFile: break;  // none chosen yet
            }
        }

        const LinearSystem* system = linear ? linear->GetSelectedLinearSystem() : nullptr;
        if (system && !spectra.inputFrequencies.empty()) {
            std::vector<double> fs(static_cast<size_t>(n)), amplitude(static_cast<size_t>(n)), phase(static_cast<size_t>(n));
            int m = n;
            if (!system->GetAmplPhaseData(fs.data(), amplitude.data(), phase.data(), result.lo, result.hi, m, 0, 0, 1))
                m = 0;
            m = std::clamp(m, 0, n);
            fs.resize(static_cast<size_t>(m));
            amplitude.resize(static_cast<size_t>(m));
            size_t j = 0;
            spectra.outputPSD.resize(static_cast<size_t>(m));
            for (int k = 0; k < m; ++k) {
                const double psd = InterpolateInput(spectra.inputFrequencies, spectra.inputPSD, fs[k], j);
                spectra.outputPSD[k] = psd * amplitude[k] * amplitude[k];
            }
            Cumulate(fs, spectra.outputPSD, spectra.outputCPS, spectra.outputCAS);
            if (m > 0) {
                PlaceOnGrid(grid, fs, spectra.outputPSD, spectra.outputCPS, spectra.outputCAS);
                for (int k = 0; k < n; ++k) {
                    sumPSD[k] += spectra.outputPSD[k];
                    sumCPS[k] += spectra.outputCPS[k];
                }
                outputPoints = n;
            }
            spectra.systemFrequencies = std::move(fs);
            spectra.systemAmplitudes = std::move(amplitude);
        }
        if (!spectra.inputFrequencies.empty())
            Cumulate(spectra.inputFrequencies, spectra.inputPSD, spectra.inputCPS, spectra.inputCAS);
        if (!spectra.inputCPS.empty()) spectra.inputSigma = std::sqrt(spectra.inputCPS.back());
        if (!spectra.outputCPS.empty()) spectra.outputSigma = std::sqrt(spectra.outputCPS.back());
        result.inputs.push_back(std::move(spectra));
    }
    // The sums cover the output grid when some input reached the output.
    for (std::vector<double>* sum : {&sumPSD, &sumCPS})
        sum->resize(static_cast<size_t>(outputPoints));
    if (outputPoints > 0) result.outputFrequencies = grid;
    result.cumulativePSD = std::move(sumPSD);
    result.cumulativeCPS = std::move(sumCPS);
    // The inputs' powers add up; their amplitudes do not: the cumulative
    // amplitude is the root of the cumulative power.
    result.cumulativeCAS.resize(result.cumulativeCPS.size());
    for (size_t k = 0; k < result.cumulativeCPS.size(); ++k)
        result.cumulativeCAS[k] = std::sqrt(result.cumulativeCPS[k]);
    if (!result.cumulativeCPS.empty()) result.totalSigma = std::sqrt(result.cumulativeCPS.back());
    return result;
}

std::vector<PSDPlotArray> PSDPlotArrays(const PSDSpectra& spectra, int showAllOutputs) {
    using namespace psd_names;
    std::vector<PSDPlotArray> arrays;
    for (size_t i = 0; i < spectra.inputs.size(); ++i) {
        const PSDInputSpectra& input = spectra.inputs[i];
        const int k = static_cast<int>(i);
        if (input.selected) {
            arrays.push_back({Indexed(kSystemData, k), &input.systemAmplitudes});
            arrays.push_back({kSystemFrequency, &input.systemFrequencies});
        }
        if (!showAllOutputs && !input.selected) continue;
        // One frequency variable serves every input shown: an input without
        // a spectrum leaves it to the others' curves rather than emptying it.
        if (!input.inputFrequencies.empty()) arrays.push_back({kInputFrequency, &input.inputFrequencies});
        arrays.push_back({kOutputFrequency, &spectra.outputFrequencies});
        arrays.push_back({Indexed(kInputPSD, k), &input.inputPSD});
        arrays.push_back({Indexed(kInputCAS, k), &input.inputCAS});
        arrays.push_back({Indexed(kInputCPS, k), &input.inputCPS});
        arrays.push_back({Indexed(kOutputPSD, k), &input.outputPSD});
        arrays.push_back({Indexed(kOutputCAS, k), &input.outputCAS});
        arrays.push_back({Indexed(kOutputCPS, k), &input.outputCPS});
    }
    arrays.push_back({Cumulative(kOutputPSD), &spectra.cumulativePSD});
    arrays.push_back({Cumulative(kOutputCAS), &spectra.cumulativeCAS});
    arrays.push_back({Cumulative(kOutputCPS), &spectra.cumulativeCPS});
    return arrays;
}
