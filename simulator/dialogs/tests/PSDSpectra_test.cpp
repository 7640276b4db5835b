// The spectra of the analysis at an output, against the values that
// data/psd_reference.py computed for the same inputs and transfers, and the
// rules of the grid and the ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/PSDAnalysis.h"
#include "dialogs/PSDExports.h"
#include "dialogs/PSDSpectra.h"
#include "foundation/MyString.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/LinearModelCreationExports.h"
#include "host/ModelTable.h"
#include "linear/LinearSystem.h"
#include "linear/LinearSystemModel.h"
#include "model/Model.h"

namespace {

// One case of the reference file.
struct Reference {
    double lo = 0, hi = 0;
    int count = 0;
    std::vector<double> inputSigmas, outputSigmas;
    // Per sample index: the frequency, the three sums, then per input its
    // output PSD and CPS.
    std::map<int, std::vector<double>> samples;
};

std::map<std::string, Reference> ReadReferences() {
    std::map<std::string, Reference> cases;
    std::ifstream in(DIALOGS_TEST_DATA_DIR "/psd_reference.txt");
    std::string line, name;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "case") {
            words >> name;
            continue;
        }
        Reference& r = cases[name];
        double value = 0;
        if (key == "range") {
            words >> r.lo >> r.hi >> r.count;
        } else if (key == "input_sigmas") {
            while (words >> value) r.inputSigmas.push_back(value);
        } else if (key == "output_sigmas") {
            while (words >> value) r.outputSigmas.push_back(value);
        } else if (key == "sample") {
            int k = 0;
            words >> k;
            while (words >> value) r.samples[k].push_back(value);
        }
    }
    return cases;
}

void ExpectNear(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected) + 1e-15) << what;
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kWn = 2 * kPi * 10.0;

struct Transfer {
    std::vector<double> numerator, denominator;  // highest power first, same length
    double sampleTime = 0.0;                     // above 0: made discrete by Tustin's rule
};
const Transfer kUnit{{1.0}, {1.0}};
const Transfer kSecondOrder{{0.0, 0.0, kWn * kWn}, {1.0, 2 * 0.3 * kWn, kWn * kWn}};
// An undamped mode at 10 Hz, a grid frequency: the response leaves that
// point out.
const Transfer kUndamped{{0.0, 0.0, kWn * kWn}, {1.0, 0.0, kWn * kWn}};
// A first-order low pass at 1 / (0.01 * 2 pi) Hz, continuous and sampled at
// 100 Hz (its response ends below 50 Hz).
const Transfer kLowPass{{0.0, 1.0}, {0.01, 1.0}};
const Transfer kSampledLowPass{{0.0, 1.0}, {0.01, 1.0}, 0.01};

struct Noise {
    const wchar_t* variable;
    int source;        // 0 file, 1 distribution
    int distribution;  // 0 normal, 1 flat
    double a, b, value;  // flat: from, to, value; normal: mean, variance
    const Transfer* transfer;
    const wchar_t* file = L"psd_file_spectrum.csv";  // in the test data, for source 0
};

class PSDSpectraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        for (int i = 0; i < 3; ++i) host.Declare(kNames[i], 'V', &values[i]);
        analysis = model->GetPSDObject(1);
        ASSERT_EQ(analysis->AddOutput(MyString(L"Rig\\y")), 1);
    }
    void TearDown() override {
        for (int index : linearModels) ClearModel(index);
    }

    // The noises as inputs, each transfer bound to a linear-system model of
    // its own.
    std::vector<MyString> Set(const std::vector<Noise>& noises) {
        std::vector<MyString> rows;
        for (const Noise& noise : noises) {
            EXPECT_EQ(analysis->AddInput(MyString(noise.variable)), 1);
            PSDInput* input = analysis->GetInput(analysis->GetInputCount() - 1);
            input->SetSource(noise.source);
            input->SetDistributionKind(noise.distribution);
            if (noise.source == PSDInput::kFromFile) {
                input->SetFileName(MyString((std::wstring(DIALOGS_TEST_DATA_DIR L"/") + noise.file).c_str()));
            } else if (noise.distribution == PSDInput::kFlat) {
                input->SetFromFrequency(noise.a);
                input->SetToFrequency(noise.b);
                input->SetFlatAmplitude(noise.value);
            } else {
                input->normalMean = noise.a;
                input->normalVariance = noise.b;
            }
            rows.push_back(input->GetName());
            if (noise.transfer) Bind(analysis->GetTransferCount() - 1, *noise.transfer);
        }
        return rows;
    }

    void Bind(int n, const Transfer& transfer) {
        const int index = CreateLinearSystemModel();
        ASSERT_GE(index, 0);
        linearModels.push_back(index);
        auto* linear = dynamic_cast<LinearSystemModel*>(GetModelFromIndex(index).get());
        ASSERT_TRUE(linear);
        LinearSystem* system = linear->GetSelectedLinearSystem();
        ASSERT_TRUE(system);
        ASSERT_EQ(system->SetTransferPolynoms(transfer.numerator.data(), transfer.denominator.data(),
                                              static_cast<int>(transfer.numerator.size()) - 1),
                  1);
        if (transfer.sampleTime > 0) ASSERT_EQ(system->SetSampleTime(transfer.sampleTime, Tustin), 1);
        SetLinearSystemModelForNthPSD(host.Index(), index, n);
    }

    static constexpr const wchar_t* kNames[3] = {L"Rig\\u1", L"Rig\\u2", L"Rig\\y"};
    host::HostModel host{L"rig"};
    ModelHolder model;
    PSDAnalysis* analysis = nullptr;
    double values[3] = {};
    std::vector<int> linearModels;
};

TEST_F(PSDSpectraTest, TheSpectraMatchTheReference) {
    struct Case {
        const char* name;
        std::vector<Noise> noises;
    };
    const Case cases[] = {
        {"flat_unit", {{L"Rig\\u1", 1, 1, 1.0, 10.0, 2.0, &kUnit}}},
        {"two_inputs", {{L"Rig\\u1", 1, 1, 1.0, 10.0, 2.0, &kUnit}, {L"Rig\\u2", 1, 1, 5.0, 50.0, 1.0, &kSecondOrder}}},
        {"file_second_order", {{L"Rig\\u1", 0, 1, 0, 0, 0, &kSecondOrder}}},
        // A band of zero rows: 0 there, not a value that is no number.
        {"file_zero_band", {{L"Rig\\u1", 0, 1, 0, 0, 0, &kSecondOrder, L"psd_file_zero_band.csv"}}},
        {"normal_second_order", {{L"Rig\\u1", 1, 0, 10.0, 3.0, 0, &kSecondOrder}}},
    };
    const std::map<std::string, Reference> references = ReadReferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* name : {L"Rig\\u1", L"Rig\\u2"}) analysis->DeleteInput(MyString(name));
        const std::vector<MyString> rows = Set(c.noises);
        const auto found = references.find(c.name);
        ASSERT_NE(found, references.end());
        const Reference& r = found->second;

        const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
        ASSERT_EQ(spectra.complete, 1);
        EXPECT_DOUBLE_EQ(spectra.lo, r.lo);
        EXPECT_DOUBLE_EQ(spectra.hi, r.hi);
        ASSERT_EQ(spectra.count, r.count);
        EXPECT_TRUE(spectra.problems.empty());
        ASSERT_EQ(spectra.inputs.size(), c.noises.size());
        ASSERT_EQ(r.outputSigmas.size(), c.noises.size() + 1);
        for (size_t i = 0; i < c.noises.size(); ++i) {
            ExpectNear(spectra.inputs[i].inputSigma, r.inputSigmas[i], "input sigma");
            ExpectNear(spectra.inputs[i].outputSigma, r.outputSigmas[i], "output sigma");
        }
        ExpectNear(spectra.totalSigma, r.outputSigmas.back(), "total sigma");
        ASSERT_EQ(static_cast<int>(spectra.outputFrequencies.size()), r.count);
        // The cumulative amplitude of all inputs is the root of their
        // cumulative power at every frequency.
        ASSERT_EQ(spectra.cumulativeCAS.size(), spectra.cumulativeCPS.size());
        for (size_t k = 0; k < spectra.cumulativeCPS.size(); ++k) {
            const double cps = spectra.cumulativeCPS[k];
            ASSERT_NEAR(spectra.cumulativeCAS[k] * spectra.cumulativeCAS[k], cps, 1e-12 * std::max(1.0, cps))
                << k;
        }
        ASSERT_FALSE(r.samples.empty());
        for (const auto& [k, v] : r.samples) {
            const std::string at = "sample " + std::to_string(k);
            ExpectNear(spectra.outputFrequencies[k], v[0], at + " frequency");
            ExpectNear(spectra.cumulativePSD[k], v[1], at + " cumulative PSD");
            ExpectNear(spectra.cumulativeCAS[k], v[2], at + " cumulative CAS");
            ExpectNear(spectra.cumulativeCPS[k], v[3], at + " cumulative CPS");
            for (size_t i = 0; i < c.noises.size(); ++i) {
                ExpectNear(spectra.inputs[i].outputPSD[k], v[4 + 2 * i], at + " output PSD");
                ExpectNear(spectra.inputs[i].outputCPS[k], v[5 + 2 * i], at + " output CPS");
            }
        }
    }
}

TEST_F(PSDSpectraTest, AFlatBandThroughAUnitGainGivesItsPowerAtTheOutput) {
    const std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 1, 1.0, 10.0, 2.0, &kUnit}});
    const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    ASSERT_EQ(spectra.complete, 1);
    const PSDInputSpectra& out = spectra.inputs[0];
    EXPECT_NEAR(out.outputCPS.back(), 18.0, 0.01);
    EXPECT_NEAR(out.outputSigma, std::sqrt(18.0), 0.001);
    // 2 inside the band, 0 away from its edges.
    for (size_t k = 0; k < out.outputPSD.size(); ++k) {
        const double f = spectra.outputFrequencies[k];
        if (f > 1.01 && f < 9.9) EXPECT_DOUBLE_EQ(out.outputPSD[k], 2.0) << f;
        if (f < 0.99 || f > 10.1) EXPECT_DOUBLE_EQ(out.outputPSD[k], 0.0) << f;
    }
}

TEST_F(PSDSpectraTest, GridAndRangeRules) {
    // 1000 points per decade, never fewer than 1000.
    EXPECT_EQ(PSDGridCount(-1.0, 4.0), 5001);
    EXPECT_EQ(PSDGridCount(0.0, 0.5), 1000);
    EXPECT_EQ(PSDGridCount(0.0, 1.0), 1001);

    // No linear system and no valid range: the default decades -1..4.
    std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 1, 10.0, 1.0, 2.0, nullptr}});
    PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    ASSERT_EQ(spectra.complete, 1);
    EXPECT_DOUBLE_EQ(spectra.lo, -1.0);
    EXPECT_DOUBLE_EQ(spectra.hi, 4.0);
    EXPECT_EQ(spectra.count, 5001);
    // Without a linear system nothing reaches the output.
    EXPECT_TRUE(spectra.inputs[0].outputPSD.empty());
    EXPECT_DOUBLE_EQ(spectra.inputs[0].outputSigma, 0.0);
    EXPECT_DOUBLE_EQ(spectra.totalSigma, 0.0);

    // A normal input at 10 Hz with variance 3 spans 3 * log10(3) decades
    // either side.
    PSDInput* input = analysis->GetInput(0);
    input->SetDistributionKind(PSDInput::kNormal);
    double lo = 0, hi = 0;
    EXPECT_EQ(analysis->GetTransfer(0)->GetInputFrequencyRange(lo, hi), 1);
    EXPECT_NEAR(lo, 1.0 - 3 * std::log10(3.0), 1e-12);
    EXPECT_NEAR(hi, 1.0 + 3 * std::log10(3.0), 1e-12);
    // A flat band that is no band.
    input->SetDistributionKind(PSDInput::kFlat);
    EXPECT_EQ(analysis->GetTransfer(0)->GetInputFrequencyRange(lo, hi), 2);
    // A file outside its own range is 0, and its range becomes known.
    input->SetSource(PSDInput::kFromFile);
    input->SetFileName(MyString(DIALOGS_TEST_DATA_DIR L"/psd_file_spectrum.csv"));
    EXPECT_EQ(analysis->GetTransfer(0)->GetInputFrequencyRange(lo, hi), 1);
    EXPECT_EQ(input->rangeKnown, 1);
    EXPECT_DOUBLE_EQ(input->fromFrequency, 0.5);
    EXPECT_DOUBLE_EQ(input->toFrequency, 200.0);
    MyArray<double> f, p;
    ASSERT_EQ(analysis->GetTransfer(0)->SampleInputSpectrum(f, p, 1001, -1.0, 3.0), 1);
    EXPECT_DOUBLE_EQ(f[0], 0.1);
    EXPECT_DOUBLE_EQ(f[1000], 1000.0);
    EXPECT_DOUBLE_EQ(p[0], 0.0);
    EXPECT_DOUBLE_EQ(p[1000], 0.0);
    EXPECT_NEAR(p[500], 0.03, 1e-12);  // 10 Hz, a row of the file
    // A file that cannot be read gives nothing.
    input->SetFileName(MyString(L"/nonexistent/psd.csv"));
    EXPECT_EQ(analysis->GetTransfer(0)->GetInputFrequencyRange(lo, hi), 0);
    EXPECT_EQ(analysis->GetTransfer(0)->SampleInputSpectrum(f, p, 10, 0.0, 1.0), 0);
}

TEST_F(PSDSpectraTest, ANormalInputWithoutSpreadIsRefusedWithItsMessage) {
    for (double variance : {1.0, 0.0, -2.0}) {
        SCOPED_TRACE(variance);
        analysis->DeleteInput(MyString(L"Rig\\u1"));
        const std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 0, 10.0, variance, 0, &kSecondOrder}});
        const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
        ASSERT_EQ(spectra.complete, 1);
        // The linear system alone sets the range.
        EXPECT_DOUBLE_EQ(spectra.lo, -1.0);
        EXPECT_DOUBLE_EQ(spectra.hi, 3.0);
        ASSERT_EQ(spectra.problems.size(), 1u);
        EXPECT_EQ(spectra.problems[0],
                  L"The normal distribution of Rig\\u1 needs a variance above 0 and other than 1: it gives no "
                  L"spectrum.");
        EXPECT_TRUE(spectra.inputs[0].inputPSD.empty());
        EXPECT_DOUBLE_EQ(spectra.inputs[0].inputSigma, 0.0);
        EXPECT_DOUBLE_EQ(spectra.totalSigma, 0.0);
    }
}

TEST_F(PSDSpectraTest, ASpectrumFileBelowZeroIsRefusedWithItsMessage) {
    // A spectrum written in decibels: no power, and no value that is no
    // number in the sigmas.
    const std::vector<MyString> rows =
        Set({{L"Rig\\u1", 0, 1, 0, 0, 0, &kSecondOrder, L"psd_file_decibels.csv"}});
    double lo = 0, hi = 0;
    EXPECT_EQ(analysis->GetTransfer(0)->GetInputFrequencyRange(lo, hi), 0);
    const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    ASSERT_EQ(spectra.complete, 1);
    ASSERT_EQ(spectra.problems.size(), 1u);
    EXPECT_EQ(spectra.problems[0],
              L"The spectrum file of Rig\\u1 holds a power spectral density below 0: it gives no spectrum.");
    EXPECT_TRUE(spectra.inputs[0].inputPSD.empty());
    EXPECT_DOUBLE_EQ(spectra.inputs[0].inputSigma, 0.0);
    EXPECT_DOUBLE_EQ(spectra.inputs[0].outputSigma, 0.0);
    EXPECT_DOUBLE_EQ(spectra.totalSigma, 0.0);
}

// Spectrum files that give no spectrum say why in the problems, instead of a
// sigma of 0 shown as if the noise had no power: a file that is not there,
// one that starts at 0 Hz as scipy.signal.welch writes its estimate
// (psd_file_welch.csv: welch of 512 normal samples at fs 20, nperseg 16),
// and one whose frequencies fall.
TEST_F(PSDSpectraTest, ASpectrumFileThatGivesNoSpectrumSaysWhy) {
    const std::wstring noRange = L"needs frequencies above 0 Hz, rising from its first row to its last";
    const struct {
        const wchar_t* file;
        std::wstring problem;
    } cases[] = {
        {L"psd_file_not_there.csv", L"The spectrum file of Rig\\u1 cannot be read: it gives no spectrum."},
        {L"psd_file_welch.csv", L"The spectrum file of Rig\\u1 " + noRange + L": it gives no spectrum."},
        {L"psd_file_descending.csv", L"The spectrum file of Rig\\u1 " + noRange + L": it gives no spectrum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file, c.file + std::wcslen(c.file)));
        analysis->DeleteInput(MyString(L"Rig\\u1"));
        const std::vector<MyString> rows = Set({{L"Rig\\u1", 0, 1, 0, 0, 0, &kSecondOrder, c.file}});
        const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
        ASSERT_EQ(spectra.complete, 1);
        ASSERT_EQ(spectra.problems.size(), 1u);
        EXPECT_EQ(spectra.problems[0], c.problem);
        EXPECT_TRUE(spectra.inputs[0].inputPSD.empty());
        EXPECT_DOUBLE_EQ(spectra.totalSigma, 0.0);
    }
    // An input whose file is not chosen yet has nothing to tell.
    analysis->DeleteInput(MyString(L"Rig\\u1"));
    const std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 1, 1.0, 10.0, 2.0, &kSecondOrder}});
    analysis->GetInput(0)->SetSource(PSDInput::kFromFile);
    EXPECT_TRUE(ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y")).problems.empty());
}

// A spectrum file whose first two rows share the first frequency (a step
// there, or the first row written twice). The grid starts on that frequency,
// which takes the first row's value, as the frequency of a later pair does;
// past it the file is the one without its first row, and the sigmas stay
// numbers.
TEST_F(PSDSpectraTest, ASpectrumFileWhoseFirstTwoRowsShareTheirFrequencyStepsThere) {
    const std::vector<MyString> rows =
        Set({{L"Rig\\u1", 0, 1, 0, 0, 0, nullptr, L"psd_file_first_frequency_twice.csv"},
             {L"Rig\\u2", 0, 1, 0, 0, 0, nullptr, L"psd_file_first_frequency_once.csv"}});
    const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    ASSERT_EQ(spectra.complete, 1);
    EXPECT_DOUBLE_EQ(spectra.lo, 0.0);
    EXPECT_DOUBLE_EQ(spectra.hi, std::log10(200.0));
    ASSERT_EQ(spectra.inputs.size(), 2u);
    const PSDInputSpectra& twice = spectra.inputs[0];
    const PSDInputSpectra& once = spectra.inputs[1];
    ASSERT_EQ(twice.inputPSD.size(), static_cast<size_t>(spectra.count));
    ASSERT_EQ(once.inputPSD.size(), twice.inputPSD.size());
    EXPECT_EQ(twice.inputFrequencies[0], 1.0);
    EXPECT_EQ(twice.inputPSD[0], 0.004);
    EXPECT_DOUBLE_EQ(once.inputPSD[0], 0.002);
    for (size_t k = 1; k < twice.inputPSD.size(); ++k) ASSERT_EQ(twice.inputPSD[k], once.inputPSD[k]) << k;
    // The step adds the difference of the first trapezoid to the power.
    const double step = (twice.inputFrequencies[1] - twice.inputFrequencies[0]) * (0.004 - once.inputPSD[0]) / 2.0;
    ASSERT_TRUE(std::isfinite(twice.inputSigma));
    EXPECT_NEAR(twice.inputSigma * twice.inputSigma, once.inputSigma * once.inputSigma + step,
                1e-12 * once.inputSigma * once.inputSigma);
    EXPECT_TRUE(spectra.problems.empty());
}

// Two inputs whose responses do not lie on the same frequencies: one
// leaves out the grid point of its undamped mode, one is discrete and ends
// below its Nyquist frequency. Every output spectrum is given on the one
// output grid (so it is drawn against the output's frequencies), the sums
// add the inputs frequency by frequency, and the total sigma holds the
// power of both. The sampled low pass at 10 and 10^1.5 Hz is scipy's:
// signal.bilinear([1], [0.01, 1], fs=100) through signal.freqz, |H|^2.
TEST_F(PSDSpectraTest, TheInputsSpectraAddUpOnOneGridOfFrequencies) {
    struct Expected {
        double frequency, psd;  // of the second input's output
    };
    const struct {
        const char* what;
        const Transfer* first;
        const Transfer* second;
        std::vector<Expected> second_output;
    } cases[] = {
        {"a mode on a grid frequency", &kUndamped, &kUnit, {{10.0, 1.0}, {100.0, 1.0}}},
        {"a discrete transfer",
         &kLowPass,
         &kSampledLowPass,
         {{10.0, 0.7030908822950541}, {31.622776601683793, 0.09589859763873738}, {100.0, 0.0}, {316.22776601683796, 0.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const wchar_t* name : {L"Rig\\u1", L"Rig\\u2"}) analysis->DeleteInput(MyString(name));
        const std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 1, 1.0, 1000.0, 1.0, c.first},
                                                {L"Rig\\u2", 1, 1, 1.0, 1000.0, 1.0, c.second}});
        const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
        ASSERT_EQ(spectra.complete, 1);
        ASSERT_EQ(spectra.inputs.size(), 2u);
        const std::vector<double>& f = spectra.outputFrequencies;
        ASSERT_EQ(f.size(), static_cast<size_t>(spectra.count));
        for (size_t k = 0; k < f.size(); ++k)
            ASSERT_NEAR(f[k], std::pow(10.0, spectra.lo + k * (spectra.hi - spectra.lo) / (f.size() - 1)), 1e-9 * f[k]);
        double power = 0;
        for (const PSDInputSpectra& input : spectra.inputs) {
            ASSERT_EQ(input.outputPSD.size(), f.size());
            ASSERT_EQ(input.outputCPS.size(), f.size());
            ASSERT_EQ(input.outputCAS.size(), f.size());
            power += input.outputSigma * input.outputSigma;
        }
        ASSERT_EQ(spectra.cumulativeCPS.size(), f.size());
        for (size_t k = 0; k < f.size(); ++k) {
            const double sum = spectra.inputs[0].outputCPS[k] + spectra.inputs[1].outputCPS[k];
            ASSERT_NEAR(spectra.cumulativeCPS[k], sum, 1e-12 * std::max(1.0, sum)) << k;
        }
        EXPECT_NEAR(spectra.totalSigma * spectra.totalSigma, power, 1e-9 * power);
        for (const Expected& e : c.second_output) {
            const size_t k = static_cast<size_t>(
                std::lower_bound(f.begin(), f.end(), e.frequency * (1 - 1e-9)) - f.begin());
            ASSERT_LT(k, f.size());
            ASSERT_NEAR(f[k], e.frequency, 1e-9 * e.frequency);
            // A discrete response lies on grid points of its own, up to its
            // Nyquist frequency: the output grid takes the line between them.
            EXPECT_NEAR(spectra.inputs[1].outputPSD[k], e.psd, 1e-5 * e.psd + 1e-12) << e.frequency;
        }
    }
}

// The arrays the dialog's plots show: every input curve holds as many points
// as the frequency variable it is drawn against, also beside an input whose
// spectrum cannot be formed (its file not chosen yet), whether that input
// comes before or after the other.
TEST_F(PSDSpectraTest, EveryShownCurveHoldsAsManyPointsAsItsFrequencies) {
    using namespace psd_names;
    for (int withoutSpectrum : {0, 1}) {
        SCOPED_TRACE(withoutSpectrum);
        for (const wchar_t* name : {L"Rig\\u1", L"Rig\\u2"}) analysis->DeleteInput(MyString(name));
        const std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 1, 1.0, 10.0, 2.0, &kUnit},
                                                {L"Rig\\u2", 1, 1, 1.0, 10.0, 2.0, &kUnit}});
        analysis->GetInput(withoutSpectrum)->SetSource(PSDInput::kFromFile);
        const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
        ASSERT_EQ(spectra.complete, 1);
        for (int showAll : {1, 0}) {
            std::map<std::wstring, size_t> shown;  // the last array of each name
            for (const PSDPlotArray& array : PSDPlotArrays(spectra, showAll)) shown[array.name] = array.values->size();
            const int good = 1 - withoutSpectrum;
            if (showAll || good == 0) EXPECT_GT(shown[Indexed(kInputPSD, good)], 0u) << showAll;
            for (int i = 0; i < 2; ++i) {
                for (const wchar_t* base : {kInputPSD, kInputCAS, kInputCPS}) {
                    const auto found = shown.find(Indexed(base, i));
                    if (found != shown.end() && found->second > 0)
                        EXPECT_EQ(found->second, shown[kInputFrequency]) << showAll << " " << i;
                }
                for (const wchar_t* base : {kOutputPSD, kOutputCAS, kOutputCPS}) {
                    const auto found = shown.find(Indexed(base, i));
                    if (found != shown.end() && found->second > 0)
                        EXPECT_EQ(found->second, shown[kOutputFrequency]) << showAll << " " << i;
                }
            }
            EXPECT_EQ(shown[Cumulative(kOutputCPS)], shown[kOutputFrequency]);
        }
    }
}

TEST_F(PSDSpectraTest, AnInputRowWithoutATransferStopsTheComputation) {
    std::vector<MyString> rows = Set({{L"Rig\\u1", 1, 1, 1.0, 10.0, 2.0, &kUnit}});
    rows.push_back(MyString(L"Rig\\elsewhere"));
    const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    EXPECT_EQ(spectra.complete, 0);
    EXPECT_TRUE(spectra.inputs.empty());
}

}  // namespace
