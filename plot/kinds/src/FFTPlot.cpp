/*
 * Computes the frequency spectra of the signals in curves and shows them in the gain and phase
 * halves. Recalculate takes run 0 of the first curve's X data as the time reference, derives the
 * frequencies from it and sends the other signals through ComputeSignalSpectrum. That method
 * windows, resamples and transforms the values and hands the results to the plot manager under
 * names built from the signal name. The curves of the halves are bound to those names, and
 * RemoveDerivedCurves relies on the same naming to find them again. Pairs of spectra can
 * afterwards be turned into transfer functions.
 */
#include "plot/FFTPlot.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/LanguageToggle.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/format.h"
#include "platform/log.h"
#include "plot/CurveData.h"
#include "plot/FFTRoutines.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "plot/VariableData.h"

namespace {

const double kTwoPi = 6.283185307179586;

const wchar_t* Suffix(int type) { return type == 1 ? L"_Spectrum" : type == 2 ? L"_PSD" : L"_Bode"; }

double FiniteOrSubstitute(double value) { return std::isfinite(value) ? value : Run::kNonFiniteSubstitute; }

MyString Joined(const MyString& a, const wchar_t* b) {
    MyString out(a);
    out.AppendWide(b);
    return out;
}

// The number of values a run must hold to be read at the positions (the
// first n values without positions).
int ValuesNeeded(int n, const MyArray<double>& positions) {
    if (positions.GetCount() == 0) return n;
    int needed = 0;
    for (int k = 0; k < positions.GetCount(); ++k) {
        double p = positions[k];
        int a = static_cast<int>(std::floor(p));
        // A position between two samples needs the next one as well for interpolation: 6.0 needs 7
        // values, 6.3 needs 8.
        needed = std::max(needed, p == a ? a + 1 : a + 2);
    }
    return needed;
}

}  // namespace

FFTPlot::FFTPlot(PlotManager* owner) : BodePlot(owner) { typeCode = kFFTPlotType; }

FFTPlot::~FFTPlot() = default;

void FFTPlot::SetFrequencyType(int value) {
    if (value >= 0 && value <= 2) frequencyType = value;
}

void FFTPlot::SetAntiAliasWindow(int value) {
    if (value >= 0 && value <= 3) antiAliasWindow = value;
}

void FFTPlot::SetFFTType(int value) {
    if (value >= 0 && value <= 2) fftType = value;
}

// Gives 512 for 1000 values, 1024 for 1024 and 0 for fewer than 2. Comparing with count / 2 keeps
// the doubling from passing count or overflowing.
int FFTPlot::NumberOfPoints(int count) {
    if (count < 2) return 0;
    int n = 1;
    while (n <= count / 2) n *= 2;
    return n;
}

// A peak must exceed both neighbours, so the end values and flat tops yield none: 1, 3, 2, 2, 5
// has its one peak at index 1. The caller owns the structs and fills in the phase, which is 0
// until then.
void FFTPlot::FindPeaks(const MyArray<double>& values, MyArray<peakResponseStruct*>& peaks) {
    int n = values.GetCount();
    for (int i = 1; i + 1 < n; ++i)
        if (values[i] > values[i - 1] && values[i] > values[i + 1]) {
            peakResponseStruct* peak = new peakResponseStruct{values[i], 0.0, i};
            if (peaks.Add(peak) < 0) delete peak;
        }
}

void FFTPlot::RecalculateData() { Recalculate(); }

int FFTPlot::Recalculate() {
    gainPlot->ClearMargins();
    phasePlot->ClearMargins();
    int xLinear = GetXLinear(), yLinear = GetYLinear(), zLinear = GetZLinear();
    auto applyGainOnly = [&] {
        if (fftType == 0) SetGainOnly(0);
        else if (fftType == 1 || fftType == 2) SetGainOnly(1);
    };
    applyGainOnly();
    if (curves.GetCount() == 0) {
        RecalculateAxisRanges();
        return 0;
    }
    CurveData* referenceData = curves[0] ? curves[0]->GetXData() : nullptr;
    Run* reference = referenceData && referenceData->GetVariableData() ? referenceData->GetRun(0) : nullptr;
    if (!reference || reference->GetCount() < 2 || !gainPlot) return 0;
    int count = reference->GetCount();
    const double* t = reference->GetData();

    MyString timeName;
    int withX = 0, withY = 0;
    for (int i = 0; i < curves.GetCount(); ++i) {
        if (!curves[i]) continue;
        if (curves[i]->GetXData()) {
            ++withX;
            curves[i]->GetXData()->GetName(timeName);
        }
        if (curves[i]->GetYData()) ++withY;
    }
    if (!withX || !withY) {
        RecalculateAxisRanges();
        return 0;
    }
    // The largest power of two not above the values held, so the first N
    // values are always there.
    int n = NumberOfPoints(count);
    // Peaks are picked from single signals, before pairs are divided, so they would not fit the
    // result. The field itself is cleared, so peaks stay off afterwards.
    if (pairWiseSubtract) showPeaks = false;
    // The setters check their range, but the XML table names the fields and not the setters, so
    // the values are limited once more.
    int window = antiAliasWindow >= 0 && antiAliasWindow <= 3 ? antiAliasWindow : 0;
    int type = fftType >= 0 && fftType <= 2 ? fftType : 0;

    auto firstCurveId = [](GraphPlot* half) {
        int index = half->GetFirstCurveIndex();
        return index >= 0 ? half->GetCurve(index)->GetId() : half->AddCurve();
    };
    // Resampling spreads the n points over the whole run, otherwise the first n values are used.
    // For 1000 values 0.01 s apart n is 512, and the span is 9.99 s with resampling and 5.11 s
    // without.
    double span = sampleType != 0 ? t[count - 1] - t[0] : t[n - 1] - t[0];
    // Times that span no time (or run backwards) have no frequencies.
    if (!(span > 0) || !std::isfinite(span)) {
        MyString referenceName;
        referenceData->GetName(referenceName);
        platform::Log(platform::LogLevel::Warning,
                      platform::FormatW(L"FFT plot: the values of \"%ls\" span no time from the first to the last; "
                                        L"there is no spectrum",
                                        referenceName.GetString()));
        return 0;
    }
    int gainCurve = firstCurveId(gainPlot);
    int phaseCurve = phasePlot ? firstCurveId(phasePlot) : -1;

    double dt = span / (n - 1);
    // With n = 512 there are bins 0 to 256, so 257 entries. Removing the mean drops bin 0, and
    // methodAccurate drops the last bin. ComputeSignalSpectrum counts its values the same way;
    // both must change together, or the gain and frequency arrays differ in length.
    int frequencyCount = n / 2 + (compensateMeanValue ? 0 : 1) - (methodAccurate ? 1 : 0);
    MyArray<double> frequencies;
    frequencies.SetGrowBy(1024);
    for (int j = 0; j < frequencyCount; ++j) {
        double f = (j + (compensateMeanValue ? 1 : 0)) / span;
        if (frequencyType == 1) f *= kTwoPi;
        frequencies.Add(f);
    }
    MyString frequencyName = Joined(timeName, L"\\frequency_fft");
    if (fftType >= 0 && fftType <= 2) frequencyName.AppendWide(Suffix(fftType));
    applyGainOnly();
    gainPlot->SetXVariable(gainCurve, frequencyName.GetString(), nullptr, 1.0);
    if (phasePlot) phasePlot->SetXVariable(phaseCurve, frequencyName.GetString(), nullptr, 1.0);
    const wchar_t* axisLabel = frequencyType == 0 ? L"Frequency [Hz]" : L"Frequency [rad/sec]";
    for (auto [half, id] : {std::pair<GraphPlot*, int>{gainPlot, gainCurve}, {phasePlot, phaseCurve}}) {
        if (!half) continue;
        if (Axis* axis = half->GetXAxisOfCurve(id, 1)) {
            axis->SetLabel(axisLabel);
            axis->SetScaling(ClipToBounds);
        }
    }
    // The copy serves the peaks later on, since the array itself is handed over to the manager.
    MyArray<double> frequencyCopy;
    frequencyCopy.AppendArray(frequencies);
    if (manager) manager->TransferDataArray(frequencyName.GetString(), frequencies);

    MyArray<double> positions;
    positions.SetGrowBy(1024);
    if (sampleType != 0) ComputeResamplePositions(n, *reference, positions);

    for (int i = 0; i < curves.GetCount(); ++i) {
        Curve* curve = curves[i];
        if (!curve || !curve->GetXData()) return 0;
        // A curve drawn over the reference time contributes its Y signal alone; a curve with an X
        // signal of its own contributes that as well.
        if (curve->GetXData()->GetRun(0) != reference) {
            int result = ComputeSignalSpectrum(GetXAxisOfCurve(curve->GetId(), 1), i, gainCurve, gainPlot, phaseCurve,
                                               phasePlot, n, curve->GetXData(), positions, frequencyCopy, dt, span,
                                               window, type);
            // 0 ends the whole calculation, 1 means that a spectrum was made and 2 that the signal
            // had too few values and was skipped.
            if (result == 0) return 0;
            if (result == 1)
                if (Curve* made = gainPlot->GetCurveById(gainCurve)) made->CopySettings(*curve);
        }
        if (!curve->GetYData()) return 0;
        if (curve->GetYData()->GetRun(0) != reference) {
            int result = ComputeSignalSpectrum(GetYAxisOfCurve(curve->GetId(), 1), i, gainCurve, gainPlot, phaseCurve,
                                               phasePlot, n, curve->GetYData(), positions, frequencyCopy, dt, span,
                                               window, type);
            if (result == 0) return 0;
            if (result == 1) {
                if (Curve* made = gainPlot->GetCurveById(gainCurve)) made->CopySettings(*curve);
                if (phasePlot && type == 0)
                    if (Curve* made = phasePlot->GetCurveById(phaseCurve)) made->CopySettings(*curve);
            }
        }
    }
    if (pairWiseSubtract) {
        ApplyPairWiseTransferFunction(gainPlot, 1);
        ApplyPairWiseTransferFunction(phasePlot, 0);
    }
    SetXLinear(xLinear);
    SetYLinear(yLinear);
    SetZLinear(zLinear);
    gainPlot->CopySettings(this);
    phasePlot->CopySettings(this);
    // This must come last: SetYLinear of the Bode plot makes the phase linear and CopySettings may
    // take over the outer scaling, and either would override logarithmicPhaseY.
    phasePlot->SetYLinear(!logarithmicPhaseY);
    RecalculateAxisRanges();
    return 1;
}

// A curve already bound to the name is reused as it is; failing that, the curve at this position
// is rebound, and a new one is added when neither exists. Changing the type, which changes the
// name, thus reuses the curves.
int FFTPlot::ResultCurve(GraphPlot* half, int position, const MyString& name, const MyString& label) {
    int found = half->FindCurveByYVariable(name.GetString());
    if (found >= 0) return half->GetCurve(found)->GetId();
    Curve* curve = half->GetCurve(position);
    int id = curve ? curve->GetId() : half->AddCurve();
    half->SetYVariable(id, name.GetString(), nullptr, 1.0);
    if (Axis* axis = half->GetYAxisOfCurve(id, 1)) axis->SetLabel(label.GetString());
    return id;
}

int FFTPlot::ComputeSignalSpectrum(Axis* labelSource, int position, int& gainCurve, GraphPlot* gainHalf,
                                   int& phaseCurve, GraphPlot* phaseHalf, int n, CurveData* signal,
                                   const MyArray<double>& positions, const MyArray<double>& frequencies, double dt,
                                   double span, int window, int type) {
    // methodAccurate packs n real values into n / 2 complex ones, even samples as real and odd
    // samples as imaginary parts: for n = 8, re gets v0, v2, v4, v6 and im gets v1, v3, v5, v7.
    // CombineHalfLengthSpectrum later turns the transform of these into the spectrum of the real
    // signal.
    int length = methodAccurate ? n / 2 : n;
    double scale = methodAccurate ? 2 * dt : dt;
    Run* run = signal ? signal->GetRun(0) : nullptr;
    if (!run || length < 1) return 0;
    MyString signalName;
    signal->GetName(signalName);
    int needed = ValuesNeeded(n, positions);
    if (run->GetCount() < needed) {
        platform::Log(platform::LogLevel::Warning,
                      platform::FormatW(L"FFT plot: \"%ls\" holds %d values, %d are needed; it is left out",
                                        signalName.GetString(), run->GetCount(), needed));
        return 2;
    }
    MyArray<double> w;
    w.SetGrowBy(1024);
    if (!w.AppendArray(*run)) return 0;
    if (!ApplyAntiAliasWindow(w, window)) return 0;

    std::vector<double> v(n);
    for (int k = 0; k < n; ++k) {
        if (positions.GetCount() == 0) {
            v[k] = w[k];
        } else {
            double p = positions[k];
            int a = static_cast<int>(std::floor(p));
            // Interpolates linearly: at p = 6.3 between the values 2 and 4 the result is 2 + 2 *
            // 0.3 = 2.6. A whole position reads w[a] alone, because w[a + 1] may lie past the end.
            v[k] = p == a ? w[a] : w[a] + (w[a + 1] - w[a]) * (p - a);
        }
    }
    if (compensateMeanValue) {
        double mean = 0;
        for (double x : v) mean += x;
        mean /= n;
        for (double& x : v) x -= mean;
    }
    std::vector<double> re(length), im(length), outRe(length), outIm(length);
    for (int k = 0; k < length; ++k) {
        re[k] = methodAccurate ? v[2 * k] : v[k];
        im[k] = methodAccurate ? v[2 * k + 1] : 0.0;
    }
    if (!ComputeFFT(length, 0, re.data(), methodAccurate ? im.data() : nullptr, outRe.data(), outIm.data()))
        return 0;
    if (methodAccurate) {
        MyArray<double> r, i;
        for (int k = 0; k < length; ++k) {
            r.Add(outRe[k]);
            i.Add(outIm[k]);
        }
        CombineHalfLengthSpectrum(r, i);
        for (int k = 0; k < length; ++k) {
            outRe[k] = r[k];
            outIm[k] = i[k];
        }
    }

    int count = (methodAccurate ? length : length / 2) + (compensateMeanValue ? 0 : 1) - (methodAccurate ? 1 : 0);
    MyArray<double> gain, phase;
    gain.SetGrowBy(1024);
    phase.SetGrowBy(1024);
    double previous = 0;
    int wraps = 0;
    double area = 0;
    for (int i = 0; i < count; ++i) {
        int b = i + (compensateMeanValue ? 1 : 0);
        double R = b < length ? outRe[b] : 0, I = b < length ? outIm[b] : 0;
        double g;
        if (type == 1) {
            // Without methodAccurate, a cosine of amplitude 3 over whole periods gives a bin of 3
            // * 512 / 2 = 768 for n = 512, and 768 * 2 / 512 reads 3 again.
            g = std::sqrt(R * R + I * I) * 2 / length;
        } else if (type == 2) {
            g = R * R / length + I * I / length;
        } else {
            g = FiniteOrSubstitute(std::sqrt(R * R + I * I) * scale);
            double phi = FiniteOrSubstitute(std::atan2(I, R));
            // For pairs the phase stays wrapped, as ApplyPairWiseTransferFunction unwraps the
            // difference itself.
            if (pairWiseSubtract) {
                phase.Add(phi * kDegreesPerRadian);
            } else {
                // A jump of more than pi between neighbouring bins is taken as a wrap of atan2:
                // from 170 to -170 degrees, wraps rises by 1 and the phase continues at 190.
                if (i > 0 && std::fabs(phi - previous) > std::numbers::pi) wraps += phi > previous ? -1 : 1;
                phase.Add((wraps * kTwoPi + phi) * kDegreesPerRadian);
            }
            previous = phi;
        }
        // The zero-frequency bin and the Nyquist bin (b = n/2 of the full
        // transform) hold their frequency once, where every other bin shares
        // it with its mirror image: both are halved, so a cosine reads its
        // amplitude there as at any other bin.
        if (b == 0 || 2 * b == n) g /= 2;
        if (integrateResult) {
            // Neighbouring bins lie 1 / span apart in Hz, so the running sum approximates the area
            // under the spectrum up to this frequency.
            area += g / span;
            g = area;
        }
        gain.Add(g);
    }

    MyString gainName = Joined(signalName, L"\\fft");
    gainName.AppendWide(Suffix(type));
    MyString label;
    if (type == 0) {
        label.AppendWide(g_languageToggle.GetMessageOr(L"FFTGain", L"Gain").c_str());
        label.AppendWide(L":");
    } else {
        label.AppendWide(L"FFT:");
    }
    MyString source = gainName;
    if (labelSource) source.AssignWide(labelSource->GetLabel());
    label.Append(source);
    gainCurve = ResultCurve(gainHalf, position, gainName, label);

    MyArray<peakResponseStruct*> peaks;
    peaks.SetGrowBy(16);
    // The peaks must be found before the next line hands gain over to the manager. An integrated
    // result does not fall, as g is not negative, so it has no peaks to look for.
    if (showPeaks && !integrateResult) FindPeaks(gain, peaks);
    if (manager) manager->TransferDataArray(gainName.GetString(), gain);

    if (type == 0 && phaseHalf) {
        MyString phaseName = Joined(signalName, L"\\fft_phase");
        MyString phaseLabel(L"Phase:");
        phaseLabel.Append(labelSource ? MyString(labelSource->GetLabel()) : phaseName);
        phaseCurve = ResultCurve(phaseHalf, position, phaseName, phaseLabel);
        // phase has one entry for each gain value, so the index fits; it must be read before the
        // transfer below.
        if (showPeaks)
            for (int k = 0; k < peaks.GetCount(); ++k) peaks[k]->phase = phase[peaks[k]->index];
        if (manager) manager->TransferDataArray(phaseName.GetString(), phase);
    }
    if (showPeaks) {
        gainPlot->ClearMargins();
        for (int k = 0; k < peaks.GetCount(); ++k) {
            int index = peaks[k]->index;
            gainPlot->AddPeakResponse(peaks[k]->gain, peaks[k]->phase,
                                      index < frequencies.GetCount() ? frequencies[index] : 0.0);
            gainPlot->SetShowAllPeaks(0);
        }
    }
    for (int k = peaks.GetCount() - 1; k >= 0; --k) delete peaks[k];
    return 1;
}

// Turns curves 0 and 1, 2 and 3 and so on into one result per pair, second relative to first: the
// gain ratio for mode 1, else the phase difference in degrees. An odd curve at the end is left
// alone, and a pair with missing or unequally long runs is skipped.
int FFTPlot::ApplyPairWiseTransferFunction(GraphPlot* half, int mode) {
    if (!half) return 1;
    for (int p = 0;; p += 2) {
        Curve* first = half->GetCurve(p);
        Curve* second = half->GetCurve(p + 1);
        if (!first || !second) break;
        CurveData* a = first->GetYData();
        CurveData* b = second->GetYData();
        Run* in = a ? a->GetRun(0) : nullptr;
        Run* out = b ? b->GetRun(0) : nullptr;
        if (!in || !out || in->GetCount() != out->GetCount()) continue;
        int n = in->GetCount();
        MyArray<double> result;
        if (!result.SetSize(n)) continue;
        const double* x = in->GetData();
        const double* y = out->GetData();
        if (mode == 1) {
            for (int k = 0; k < n; ++k) result[k] = x[k] == 0 ? 0 : y[k] / x[k];
        } else if (n > 0) {
            double c = y[0] - x[0];
            result[0] = c;
            int wraps = 0;
            for (int k = 1; k < n; ++k) {
                double d = y[k] - x[k];
                if (std::fabs(d - c) > 180) wraps += d > c ? -1 : 1;
                result[k] = wraps * 360 + d;
                c = d;
            }
        }
        MyString name;
        a->GetName(name);
        // The result replaces the data of the first curve, and the second is emptied below, so
        // that one line per pair remains.
        a->GetVariableData()->TransferDataArray(name.GetString(), result);
        second->SetLineStyle(5);
        second->SetTickStyle(11);
        MyArray<double> empty;
        b->GetName(name);
        b->GetVariableData()->TransferDataArray(name.GetString(), empty);
    }
    return 1;
}

// Deletes the curves whose variables all derive from the given names. Derived names append a part
// after the last backslash: motor\speed\fft_Bode belongs to motor\speed. A name without such a
// prefix passes, and a curve that reports no names is deleted too.
void FFTPlot::RemoveDerivedCurves(GraphPlot* half, const MyArray<MyString*>& names) {
    if (!half) return;
    auto passes = [&](const MyString& name) {
        std::wstring text(name.GetString());
        size_t last = text.rfind(L'\\');
        if (last == std::wstring::npos || last == 0) return true;
        std::wstring prefix = text.substr(0, last);
        for (int i = 0; i < names.GetCount(); ++i)
            if (names[i] && prefix == names[i]->GetString()) return true;
        return false;
    };
    std::vector<Curve*> doomed;
    MyArray<Curve*>& list = half->GetCurves();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!list[i]) continue;
        MyDeepDeleteArray<MyString*> own;
        list[i]->CollectVariableNames(own);
        bool all = true;
        for (int k = 0; k < own.GetCount() && all; ++k) all = own[k] && passes(*own[k]);
        if (all) doomed.push_back(list[i]);
    }
    // Deletion waits until the walk is over, because removing a curve changes the list being
    // walked.
    for (Curve* curve : doomed) half->DeleteCurve(curve);
}

// The names must be collected while the curve still exists, so the base class removes it last. An
// unknown id leaves the halves untouched.
void FFTPlot::RemoveCurve(int id) {
    if (Curve* curve = GetCurveById(id)) {
        MyDeepDeleteArray<MyString*> names;
        curve->CollectVariableNames(names);
        RemoveDerivedCurves(gainPlot, names);
        gainPlot->ClearMargins();
        RemoveDerivedCurves(phasePlot, names);
        phasePlot->ClearMargins();
    }
    GraphPlot::RemoveCurve(id);
}

void FFTPlot::RemoveAllCurves() {
    GraphPlot::RemoveAllCurves();
    for (GraphPlot* half : {static_cast<GraphPlot*>(gainPlot), static_cast<GraphPlot*>(phasePlot)}) {
        half->RemoveAllCurves();
    }
    gainPlot->ClearMargins();
    phasePlot->ClearMargins();
}

// One table serves both writing and reading, so the names agree in both directions; after renaming
// an entry, XML written before no longer supplies that setting.
const SettingsTable<FFTPlot>& FFTPlot::XmlSettings() {
    static const SettingRow rows[] = {
        {.value = SettingField<&FFTPlot::sampleType>, .xmlName = L"SampleType"},
        {.value = SettingField<&FFTPlot::logarithmicPhaseY>, .xmlName = L"LogarithmicPhaseY"},
        {.value = SettingField<&FFTPlot::compensateMeanValue>, .xmlName = L"CompensateMeanValue"},
        {.value = SettingField<&FFTPlot::integrateResult>, .xmlName = L"IntegrateResult"},
        {.value = SettingField<&FFTPlot::frequencyType>, .xmlName = L"FrequencyType"},
        {.value = SettingField<&FFTPlot::antiAliasWindow>, .xmlName = L"AntiAliasWindow"},
        {.value = SettingField<&FFTPlot::fftType>, .xmlName = L"FFTType"},
        {.value = SettingField<&FFTPlot::methodAccurate>, .xmlName = L"MethodAccurate"},
        {.value = SettingField<&FFTPlot::showPeaks>, .xmlName = L"ShowPeaks"},
        {.value = SettingField<&FFTPlot::pairWiseSubtract>, .xmlName = L"PairWiseSubtract"},
    };
    static const SettingsTable<FFTPlot> table(rows);
    return table;
}

int FFTPlot::WriteXML(MyString& out, int& depth) {
    if (!BodePlot::WriteXML(out, depth)) return 0;
    XmlSettings().WriteXml(*this, out, depth);
    return 1;
}

int FFTPlot::ReadXML(XMLSection* section, double version) {
    if (!BodePlot::ReadXML(section, version)) return 0;
    if (section) {
        // The settings must be in place before the calculation below, which reads them. A
        // calculation that finds no spectrum does not make the reading fail.
        XmlSettings().ReadXml(*this, section);
    }
    // Without signals there is nothing to compute, and the halves stay as
    // they were written.
    if (curves.GetCount() > 0) Recalculate();
    return 1;
}
