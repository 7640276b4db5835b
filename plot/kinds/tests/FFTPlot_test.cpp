// The FFT plot on generated signals: the amplitude of a sine on an exact
// bin in the Bode form, the spectrum and the power spectral density, a
// table of the plot's options, pair-wise transfer functions, short runs,
// times that span no time, removing a signal's results, and the options' XML form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "platform/dc.h"
#include "plot/FFTPlot.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/LogCapture.h"
#include "testing/TestData.h"

namespace {

constexpr double kAmplitude = 1.5;
constexpr double kOffset = 0.7;
constexpr double kStep = 0.01;
constexpr int kBin = 5;

// Signals logged at times 0, dt, ...: "s" a sine of amplitude A on bin 5
// of 64 plus an offset, further signals as asked.
struct Fixture {
    PlotManager manager;
    FFTPlot* plot;

    explicit Fixture(int count = 64) {
        Log(L"time", count, [](int k) { return k * kStep; });
        Log(L"s", count, [](int k) { return kOffset + kAmplitude * std::sin(2 * M_PI * kBin * k / 64.0); });
        plot = new FFTPlot(&manager);
        manager.AddPlot(plot, nullptr);
        AddSignal(L"s");
    }
    template <typename F>
    void Log(const wchar_t* name, int count, F value) {
        VariableData* data = manager.RegisterVariable(name, nullptr, 1.0);
        data->StartNewRun();
        for (int k = 0; k < count; ++k) data->AddValue(value(k));
    }
    void AddSignal(const wchar_t* name) {
        int id = plot->AddCurve();
        plot->SetYVariable(id, name, nullptr, 1.0);
        plot->SetXVariable(id, L"time", nullptr, 1.0);
    }
    std::vector<double> Values(const std::wstring& name) const {
        VariableData* data = manager.FindVariableData(name.c_str());
        Run* run = data ? data->GetRun(0) : nullptr;
        if (!run) return {};
        return std::vector<double>(run->GetData(), run->GetData() + run->GetCount());
    }
};

}  // namespace

TEST(FFTPlot, NumberOfPointsIsTheLargestPowerOfTwoHeld) {
    struct Case {
        int count, n;
    } cases[] = {{2, 2}, {3, 2}, {4, 4}, {5, 4}, {7, 4}, {64, 64}, {100, 64}, {1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.n, FFTPlot::NumberOfPoints(c.count)) << c.count;
    }
}

TEST(FFTPlot, OptionsOnASineOnAnExactBin) {
    const double n = 64, span = 63 * kStep;
    struct Case {
        const char* what;
        int type, compensate, accurate, integrate, frequencyType;
        const wchar_t* suffix;
        int count, index;
        double value;
    } cases[] = {
        {"Bode form", 0, 1, 0, 0, 0, L"_Bode", 32, kBin - 1, kAmplitude * n * kStep / 2},
        {"spectrum", 1, 1, 0, 0, 0, L"_Spectrum", 32, kBin - 1, kAmplitude},
        {"PSD", 2, 1, 0, 0, 0, L"_PSD", 32, kBin - 1, kAmplitude * kAmplitude * n / 4},
        {"no mean removal", 1, 0, 0, 0, 0, L"_Spectrum", 33, kBin, kAmplitude},
        {"half-length method", 1, 1, 1, 0, 0, L"_Spectrum", 31, kBin - 1, kAmplitude},
        {"half-length PSD", 2, 1, 1, 0, 1, L"_PSD", 31, kBin - 1, kAmplitude * kAmplitude * n / 8},
        {"rad/s", 1, 1, 0, 0, 1, L"_Spectrum", 32, kBin - 1, kAmplitude},
        {"Hz under the rad/s label", 1, 1, 0, 0, 2, L"_Spectrum", 32, kBin - 1, kAmplitude},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.plot->SetFFTType(c.type);
        f.plot->SetCompensateMeanValue(c.compensate);
        f.plot->SetMethodAccurate(c.accurate);
        f.plot->SetIntegrateResult(c.integrate);
        f.plot->SetFrequencyType(c.frequencyType);
        f.plot->SetShowPeaks(1);
        ASSERT_EQ(1, f.plot->Recalculate()) << c.what;
        EXPECT_EQ(c.type != 0, f.plot->GetGainOnly()) << c.what;
        std::vector<double> gain = f.Values(std::wstring(L"s\\fft") + c.suffix);
        std::vector<double> frequency = f.Values(std::wstring(L"time\\frequency_fft") + c.suffix);
        ASSERT_EQ(static_cast<size_t>(c.count), gain.size()) << c.what;
        ASSERT_EQ(gain.size(), frequency.size()) << c.what;
        EXPECT_NEAR(c.value, gain[c.index], 1e-12 * c.value) << c.what;
        // Frequencies step by 1 / T, in rad/s when asked.
        double unit = c.frequencyType == 1 ? 2 * M_PI : 1.0;
        EXPECT_NEAR((c.index + (c.compensate ? 1 : 0)) * unit / span, frequency[c.index], 1e-9) << c.what;
        EXPECT_STREQ(c.frequencyType == 0 ? L"Frequency [Hz]" : L"Frequency [rad/sec]",
                     f.plot->GetGainPlot()->GetXAxis(0)->GetLabel())
            << c.what;
        if (!c.compensate) {  // the halved zero-frequency bin
            EXPECT_NEAR(kOffset, gain[0], 1e-12) << c.what;
        }
        // The largest peak is the sine's.
        const MarginMarks& marks = f.plot->GetGainPlot()->GetMarginMarks();
        ASSERT_GT(marks.peakResponses.GetCount(), 0) << c.what;
        EXPECT_EQ(0, f.plot->GetGainPlot()->GetShowAllPeaks());
        bool found = false;
        for (int k = 0; k < marks.peakResponses.GetCount(); ++k)
            found |= std::fabs(marks.peakResponses[k]->frequency - frequency[c.index]) < 1e-12;
        EXPECT_TRUE(found) << c.what;
    }
    // Integration: the running sum of the values over T.
    Fixture plain, integrated;
    plain.plot->SetFFTType(1);
    integrated.plot->SetFFTType(1);
    integrated.plot->SetIntegrateResult(1);
    ASSERT_EQ(1, plain.plot->Recalculate());
    ASSERT_EQ(1, integrated.plot->Recalculate());
    std::vector<double> g = plain.Values(L"s\\fft_Spectrum"), a = integrated.Values(L"s\\fft_Spectrum");
    double sum = 0;
    for (size_t k = 0; k < g.size(); ++k) {
        sum += g[k] / span;
        EXPECT_NEAR(sum, a[k], 1e-12) << k;
    }
    // The Bode form's phase of a sine is -90 degrees at its bin (the
    // unwrapping may have added turns on the way there).
    Fixture bode;
    ASSERT_EQ(1, bode.plot->Recalculate());
    EXPECT_NEAR(0, std::remainder(bode.Values(L"s\\fft_phase")[kBin - 1] + 90, 360), 1e-9);
}

TEST(FFTPlot, ZeroFrequencyAndNyquistBinsReadAsEveryOtherBin) {
    // c = 0.7 + 1.5 cos(2 pi 5 k / 64) + 0.4 cos(pi k): a constant, a cosine
    // on bin 5 and one on the Nyquist bin 32. numpy's one-sided amplitude
    // spectrum, |rfft| * 2 / 64 with the first and the last bin not doubled,
    // reads 0.7, 1.5 and 0.4; the Bode form is that amplitude times
    // N dt / 2 and the power spectral density N / 2 times the power.
    const double n = 64, half = n * kStep / 2;
    struct Case {
        const char* what;
        int type, compensate;
        const wchar_t* suffix;
        double dc, bin, nyquist;
    } cases[] = {
        {"spectrum", 1, 0, L"_Spectrum", 0.7, 1.5, 0.4},
        {"spectrum without the mean", 1, 1, L"_Spectrum", -1, 1.5, 0.4},
        {"Bode form", 0, 0, L"_Bode", 0.7 * half, 1.5 * half, 0.4 * half},
        {"PSD", 2, 0, L"_PSD", n / 2 * 0.49, n / 2 * 1.125, n / 2 * 0.16},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Log(L"c", 64, [](int k) {
            return 0.7 + 1.5 * std::cos(2 * M_PI * kBin * k / 64.0) + 0.4 * std::cos(M_PI * k);
        });
        f.AddSignal(L"c");
        f.plot->SetFFTType(c.type);
        f.plot->SetCompensateMeanValue(c.compensate);
        ASSERT_EQ(1, f.plot->Recalculate()) << c.what;
        std::vector<double> gain = f.Values(std::wstring(L"c\\fft") + c.suffix);
        int first = c.compensate ? 1 : 0;  // the bin of the first value
        ASSERT_EQ(static_cast<size_t>(33 - first), gain.size()) << c.what;
        if (!c.compensate) {
            EXPECT_NEAR(c.dc, gain[0], 1e-12 * c.bin) << c.what;
        }
        EXPECT_NEAR(c.bin, gain[kBin - first], 1e-12 * c.bin) << c.what;
        EXPECT_NEAR(c.nyquist, gain[32 - first], 1e-12 * c.bin) << c.what;
    }
}

TEST(FFTPlot, WindowedSpectraEqualNumpys) {
    // Made by data/make_fft_references.py: the window over the whole run,
    // then the mean removed, then the transform.
    testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "fft_references.txt"));
    ASSERT_EQ(4u, rows["windowed_spectrum"].size());
    for (const std::vector<double>& row : rows["windowed_spectrum"]) {
        int kind = static_cast<int>(row[0]);
        std::vector<double> expected(row.begin() + 1, row.end());
        Fixture f;
        f.plot->SetFFTType(1);
        f.plot->SetAntiAliasWindow(kind);
        ASSERT_EQ(1, f.plot->Recalculate()) << kind;
        std::vector<double> spectrum = f.Values(L"s\\fft_Spectrum");
        ASSERT_EQ(expected.size(), spectrum.size()) << kind;
        double largest = *std::max_element(expected.begin(), expected.end());
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(expected[k], spectrum[k], 1e-12 * largest) << kind;
        }
    }
}

TEST(FFTPlot, PairWiseTransferFunctionOfASignalWithItselfIsOne) {
    Fixture f;
    f.Log(L"u", 64, [](int k) { return kOffset + kAmplitude * std::sin(2 * M_PI * kBin * k / 64.0); });
    f.AddSignal(L"u");  // the pair (s, u): input s, output u
    f.plot->SetShowPeaks(1);
    f.plot->SetPairWiseSubtract(1);
    ASSERT_EQ(1, f.plot->Recalculate());
    EXPECT_EQ(0, f.plot->GetShowPeaks());
    std::vector<double> gain = f.Values(L"s\\fft_Bode"), phase = f.Values(L"s\\fft_phase");
    ASSERT_EQ(32u, gain.size());
    for (size_t k = 0; k < gain.size(); ++k) {
        EXPECT_EQ(1, gain[k]) << k;
        EXPECT_EQ(0, phase[k]) << k;
    }
    // The output's results are emptied and its curve hidden.
    EXPECT_TRUE(f.Values(L"u\\fft_Bode").empty());
    Curve* output = f.plot->GetGainPlot()->GetCurve(1);
    ASSERT_NE(nullptr, output);
    EXPECT_EQ(5, output->GetLineStyle());
    EXPECT_EQ(11, output->GetTickStyle());
}

TEST(FFTPlot, ShortRunsAreNeverReadPastTheirEnd) {
    // Three values: two are transformed.
    Fixture three(3);
    three.plot->SetFFTType(1);
    ASSERT_EQ(1, three.plot->Recalculate());
    EXPECT_EQ(1u, three.Values(L"s\\fft_Spectrum").size());
    // A signal shorter than the reference is left out, with a log entry.
    Fixture f;
    f.Log(L"short", 20, [](int k) { return k; });
    f.AddSignal(L"short");
    testing_support::LogCapture log;
    ASSERT_EQ(1, f.plot->Recalculate());
    EXPECT_EQ(32u, f.Values(L"s\\fft_Bode").size());
    EXPECT_TRUE(f.Values(L"short\\fft_Bode").empty());
    ASSERT_EQ(1u, log.texts().size());
    EXPECT_NE(std::wstring::npos, log.texts()[0].find(L"short"));
    // With resampling the positions reach the last value and no further.
    Fixture resampled(100);
    ASSERT_EQ(1, resampled.plot->GetSampleType());
    ASSERT_EQ(1, resampled.plot->Recalculate());
    EXPECT_EQ(32u, resampled.Values(L"s\\fft_Bode").size());
}

TEST(FFTPlot, TimesThatSpanNoTimeGiveNoSpectrum) {
    struct Case {
        const char* what;
        double first, step;
    } cases[] = {{"all at one time", 2.0, 0.0}, {"running backwards", 1.0, -kStep}};
    for (const Case& c : cases) {
        PlotManager manager;
        VariableData* time = manager.RegisterVariable(L"x", nullptr, 1.0);
        VariableData* signal = manager.RegisterVariable(L"s", nullptr, 1.0);
        time->StartNewRun();
        signal->StartNewRun();
        for (int k = 0; k < 64; ++k) {
            time->AddValue(c.first + k * c.step);
            signal->AddValue(std::sin(0.4 * k));
        }
        FFTPlot* plot = new FFTPlot(&manager);
        manager.AddPlot(plot, nullptr);
        int id = plot->AddCurve();
        plot->SetYVariable(id, L"s", nullptr, 1.0);
        plot->SetXVariable(id, L"x", nullptr, 1.0);
        testing_support::LogCapture log;
        EXPECT_EQ(0, plot->Recalculate()) << c.what;
        EXPECT_EQ(nullptr, manager.FindVariableData(L"x\\frequency_fft_Bode")) << c.what;
        EXPECT_EQ(nullptr, manager.FindVariableData(L"s\\fft_Bode")) << c.what;
        ASSERT_EQ(1u, log.texts().size()) << c.what;
        EXPECT_NE(std::wstring::npos, log.texts()[0].find(L"\"x\" span no time")) << c.what;
    }
}

TEST(FFTPlot, RemovingASignalRemovesItsResultsOnly) {
    Fixture f;
    f.Log(L"other", 64, [](int k) { return std::cos(0.3 * k); });
    f.AddSignal(L"other");
    ASSERT_EQ(1, f.plot->Recalculate());
    GraphPlot* gain = f.plot->GetGainPlot();
    ASSERT_EQ(2, gain->GetNrOfCurves());
    EXPECT_EQ(0, gain->FindCurveByYVariable(L"s\\fft_Bode"));
    EXPECT_EQ(1, gain->FindCurveByYVariable(L"other\\fft_Bode"));
    // A curve whose signal is the time itself gets no result.
    f.AddSignal(L"time");
    ASSERT_EQ(1, f.plot->Recalculate());
    EXPECT_EQ(-1, gain->FindCurveByYVariable(L"time\\fft_Bode"));

    f.plot->RemoveCurve(f.plot->GetCurve(0)->GetId());
    EXPECT_EQ(-1, gain->FindCurveByYVariable(L"s\\fft_Bode"));
    EXPECT_EQ(-1, f.plot->GetPhasePlot()->FindCurveByYVariable(L"s\\fft_phase"));
    EXPECT_GE(gain->FindCurveByYVariable(L"other\\fft_Bode"), 0);
    EXPECT_GE(f.plot->GetPhasePlot()->FindCurveByYVariable(L"other\\fft_phase"), 0);
    f.plot->RemoveAllCurves();
    EXPECT_EQ(0, gain->GetNrOfCurves());
    EXPECT_EQ(0, f.plot->Recalculate());
}

TEST(FFTPlot, OptionsKeepTheirRangesAndRoundTripThroughXml) {
    Fixture f;
    f.plot->SetFFTType(2);
    f.plot->SetFFTType(3);
    f.plot->SetAntiAliasWindow(2);
    f.plot->SetAntiAliasWindow(4);
    f.plot->SetFrequencyType(-1);
    f.plot->SetMethodAccurate(7);
    f.plot->SetShowPeaks(1);
    EXPECT_EQ(2, f.plot->GetFFTType());
    EXPECT_EQ(2, f.plot->GetAntiAliasWindow());
    EXPECT_EQ(0, f.plot->GetFrequencyType());
    EXPECT_EQ(1, f.plot->GetMethodAccurate());
    MyString xml(L"<Plot>\n");
    int depth = 1;
    ASSERT_EQ(1, f.plot->WriteXML(xml, depth));
    xml.AppendWide(L"</Plot>\n");
    EXPECT_NE(std::wstring::npos, std::wstring(xml.GetString()).find(L"<FFTType>2</FFTType>"));
    EXPECT_NE(std::wstring::npos, std::wstring(xml.GetString()).find(L"<MethodAccurate>true</MethodAccurate>"));
    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(xml.GetString()));
    FFTPlot* read = static_cast<FFTPlot*>(f.manager.CreatePlotOfType(L"FFTPlot"));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(1, read->ReadXML(document.FindSection(L"Plot"), kPlotXmlVersion));
    EXPECT_EQ(kFFTPlotType, read->GetTypeCode());
    EXPECT_EQ(2, read->GetFFTType());
    EXPECT_EQ(2, read->GetAntiAliasWindow());
    EXPECT_EQ(1, read->GetMethodAccurate());
    EXPECT_EQ(1, read->GetShowPeaks());
    EXPECT_EQ(1, read->GetNrOfCurves());
    // Reading recalculated the spectrum of the signal it names.
    EXPECT_EQ(1, read->GetGainOnly());
    EXPECT_EQ(0, read->GetGainPlot()->FindCurveByYVariable(L"s\\fft_PSD"));
    // Drawn as the gain half alone over the whole rectangle.
    read->SetRectCoordinates(0, 0, 400, 300, 1);
    EXPECT_EQ(MyRect(0, 0, 400, 300), read->GetGainPlot()->GetRect());
    Canvas canvas(400, 300);
    read->Draw(&canvas.dc, nullptr, 1);
    EXPECT_EQ(1, read->DrawLastPoints(3, &canvas.dc));
    // Values stored outside the ranges are kept and treated as 0.
    XMLDocument odd;
    ASSERT_EQ(1, odd.LoadString(L"<Plot><FFTType>3</FFTType><AntiAliasWindow>4</AntiAliasWindow></Plot>"));
    ASSERT_EQ(1, read->ReadXML(odd.FindSection(L"Plot"), kPlotXmlVersion));
    EXPECT_EQ(3, read->GetFFTType());
}
