// A linear subsystem's frequency data, margins and curves: the frequency
// response of its system with the phase unwrapped, the gain, phase and
// stability margins and the peak response as markers of its plots, the
// step response through the model's engine simulator, the curves written
// into the plot manager, and the conversion of stored curves to new units.
#include <cmath>
#include <numbers>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "linear/LinearSubSystem.h"
#include "linear/LinearSystemModel.h"
#include "platform/msgbox.h"
#include "plot/Axis.h"
#include "plot/BodePlot.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/NicholsPlot.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PoleZeroPlot.h"
#include "plot/Run.h"
#include "plot/StepResponsePlot.h"
#include "plot/VariableData.h"

namespace {

constexpr double kFrequencyPi = std::numbers::pi;

MyString FrequencyText(const wchar_t* key) { return MyString(SimulatorLanguage().GetMessage(key)); }

// Accepts a null axis, so the results of the two helpers below can be passed on unchecked.
void LabelAxis(Axis* axis, const MyString& text) {
    if (axis) axis->SetLabel(text.GetString());
}

// The axes of a plot's first curve; null without curve or axis.
Axis* FirstCurveXAxis(GraphPlot* plot, int force) {
    Curve* curve = plot ? plot->GetCurve(0) : nullptr;
    return curve ? plot->GetXAxisOfCurve(curve->GetId(), force) : nullptr;
}
Axis* FirstCurveYAxis(GraphPlot* plot, int force) {
    Curve* curve = plot ? plot->GetCurve(0) : nullptr;
    return curve ? plot->GetYAxisOfCurve(curve->GetId(), force) : nullptr;
}

// Every run of a curve data's variable and then the subsystem's array,
// each value replaced by f(value); the variable's ranges follow.
template <class F> void ConvertStored(CurveData* data, MyArray<double>& own, F f) {
    if (data) {
        // The runs end at the first index for which GetRun returns null.
        for (int run = 0; Run* values = data->GetRun(run); ++run) {
            for (int i = 0; i < values->GetCount(); ++i) (*values)[i] = f((*values)[i]);
        }
    }
    // The subsystem's array is separate from the stored runs, because Transfer hands over a copy.
    // Both need the conversion to stay in the same unit.
    for (int i = 0; i < own.GetCount(); ++i) own[i] = f(own[i]);
    // Comes last, since the ranges have to be taken from the converted values.
    if (data && data->GetVariableData()) data->GetVariableData()->RecalculateRanges();
}

}  // namespace

// ---- Frequency data ----

void LinearSubSystem::CalculateFrequencyData() {
    // The arrays are emptied before any return, so a calculation that cannot run leaves no old
    // samples for the margins and curves to use. After a full run all five have the same length,
    // and one index means one frequency in each of them.
    for (MyArray<double>* array : {&frequencies, &realParts, &imagParts, &magnitudes, &phases}) array->RemoveAll();
    if (!bodePlot && !nyquistPlot && !nicholsPlot) return;
    if (!system || !model) return;
    const int radPerSec = model->GetUseRadPerSec();
    double lo = 0.0, hi = 0.0;
    const double minimum = model->GetMinimumFrequency(), maximum = model->GetMaximumFrequency();
    // A range needs two finite ends above 0 (an infinite end would give no
    // count of points); any other is chosen as the automatic one.
    auto usable = [](double end) { return end > 0.0 && std::isfinite(end); };
    if (model->GetAutomaticFrequencyRange() == 0 && usable(minimum) && usable(maximum)) {
        // Both ends are powers of ten from here on: 0.01 to 100 becomes -2 to 2.
        lo = std::log10(minimum);
        hi = std::log10(maximum);
    } else {
        system->DetermineFrequencyRange(lo, hi, radPerSec);
    }
    // A Bode plot with a fixed frequency range gets points over exactly
    // its visible range.
    if (GraphPlot* gain = bodePlot ? bodePlot->GetGainPlot() : nullptr) {
        if (Axis* axis = gain->GetXAxis(0);
            axis && axis->GetScaling() == 0 && usable(axis->GetMinimum()) && usable(axis->GetMaximum())) {
            lo = std::log10(axis->GetMinimum());
            hi = std::log10(axis->GetMaximum());
        }
    }
    // 1000 points per decade: five decades give 5001 points. A shorter range, such as four decades
    // with 4001, gets 10000 instead.
    int n = static_cast<int>((hi - lo) * 1000 + 1);
    if (n < 5000) n = 10000;
    std::vector<double> f(n + 1), re(n + 1), im(n + 1);
    const int asked = n;
    // n goes in as the number of points wanted and comes back as the number delivered; a failed
    // call counts as none.
    if (!system->GetRealImData(f.data(), re.data(), im.data(), lo, hi, n, radPerSec, 0.0)) n = 0;
    // No value that was not written is read.
    if (n < 0) n = 0;
    // The buffers were sized for the number asked, so a larger count must not drive the loop
    // below.
    if (n > asked) n = asked;

    // One large growth step avoids a reallocation for each added sample; the step goes back to 1
    // after the loop.
    for (MyArray<double>* array : {&frequencies, &realParts, &imagParts, &magnitudes, &phases}) array->SetGrowBy(n + 1);
    const int unwrap = model->GetUnwrapPhase();
    const int degrees = model->GetUseDegrees();
    const int decibels = model->GetUseDecibels();
    // The phase reference of a discrete system is that of its continuous
    // equivalent, the system that gives its response, at the frequency that
    // the response was evaluated at ((2/T) tan(w T / 2)): the system's own
    // roots lie in the z plane, where the reference of the s plane put the
    // phase of the discrete 1/(s^2 + 0.2 s + 1) at -360 degrees and that of
    // 10/(s (s + 1)) at -450 degrees at low frequencies.
    const double sampleTime = system->GetSampleTime();
    const LinearSystem* reference = system;
    if (sampleTime > 0.0 && system->GetContinuousEquivalent()) reference = system->GetContinuousEquivalent();
    int turns = 0;
    double previousRaw = 0.0, previousMagnitude = 0.0;
    for (int i = 0; i < n; ++i) {
        const double m = std::sqrt(re[i] * re[i] + im[i] * im[i]);
        const double p = std::atan2(im[i], re[i]);
        // The reference phase is looked up only at the first sample and where the raw phase jumps
        // by more than a quarter turn. In between the number of turns stays as it is, which spares
        // a root evaluation per sample.
        if (unwrap != 0 && (i == 0 || std::fabs(p - previousRaw) > kFrequencyPi / 2)) {
            // The reference phase is asked for in hertz, whichever unit the samples are in.
            double hertz = radPerSec == 1 ? f[i] / (2 * kFrequencyPi) : f[i];
            if (reference != system)
                hertz = (2.0 / sampleTime) * std::tan(2 * kFrequencyPi * hertz * sampleTime / 2) / (2 * kFrequencyPi);
            const double r = reference->GetPhaseAtFrequency(hertz);
            // A raw phase within half a turn of the reference is already on the right branch. A
            // reference that is not finite gives no guidance, and the raw phase is kept.
            if (!std::isfinite(r) || std::fabs(p - r) <= kFrequencyPi) {
                turns = 0;
            } else {
                const int s = r > p ? 1 : -1;
                // Starts from the whole turns in the difference, so at most one more is needed.
                // For p = 3.0 and r = -10 the difference is 13, which holds two turns; 3.0 - 12.57
                // = -9.57 lies within pi of r, so turns becomes -2.
                int j = std::max(1, static_cast<int>(std::floor(std::fabs(p - r) / (2 * kFrequencyPi))));
                while (std::fabs(p + s * j * 2 * kFrequencyPi - r) > kFrequencyPi) ++j;
                turns = s * j;
            }
        }
        // Keeps the raw angle, not the unwrapped one: the jump test looks for wraps of atan2.
        previousRaw = p;
        double phase = p + turns * 2 * kFrequencyPi;
        if (degrees == 1) phase = phase * 180.0 / kFrequencyPi;
        double magnitude = m;
        // A response of exactly 0 has no finite value in decibels. Four times the previous value
        // is used in its place: after -50 dB the sample gets -200 dB.
        if (decibels == 1) magnitude = m != 0.0 ? 20.0 * std::log10(m) : 4.0 * previousMagnitude;
        previousMagnitude = magnitude;
        frequencies.Add(f[i]);
        realParts.Add(re[i]);
        imagParts.Add(im[i]);
        phases.Add(phase);
        magnitudes.Add(magnitude);
    }
    for (MyArray<double>* array : {&frequencies, &realParts, &imagParts, &magnitudes, &phases}) array->SetGrowBy(1);
}

// ---- Recalculation ----

void LinearSubSystem::Recalculate(int mode) {
    UpdateMargins();
    if (mode == 1) CalculateStepResponse();
    WriteBodeData();
    WriteNyquistData();
    WriteNicholsData();
    // -1 stands for no system and forces a rebinding in mode 1, even if the last count was -1 as
    // well.
    const int poles = system ? system->GetOrder(2) : -1;
    const int locus = model ? model->GetCalculateRootLocus() : 0;
    if (mode == 1 && poleZeroPlot && (poles == -1 || poles != lastPoleCount || locus != lastRootLocusState))
        SetPoleZeroPlot(poleZeroPlot);
    lastPoleCount = poles;
    lastRootLocusState = locus;
    // Must follow the rebinding above: each root locus branch needs its curve before its data
    // arrives.
    WritePoleZeroData();
}

// ---- Margins ----

void LinearSubSystem::UpdateMargins() {
    // Old markers go first, even without a model or with the margins switched off, so none of them
    // outlives the data it was computed from.
    if (bodePlot) bodePlot->ClearMargins();
    if (nyquistPlot) nyquistPlot->ClearMargins();
    if (nicholsPlot) nicholsPlot->ClearMargins();
    if (!model) return;
    AddGainMargins();
    AddPhaseMargins();
    const int n = realParts.GetCount();
    if (model->GetCalculateStabilityMargin() != 0 && n >= 2) {
        // The point closest to -1 (the last point is not examined).
        int b = 0;
        double smallest = 0.0;
        for (int i = 0; i < n - 1; ++i) {
            // The squared distance is enough to find the minimum; the root is taken once, for the
            // margin itself.
            const double d = (realParts[i] + 1) * (realParts[i] + 1) + imagParts[i] * imagParts[i];
            if (i == 0 || d < smallest) {
                smallest = d;
                b = i;
            }
        }
        // A response exactly at -1 would divide by zero below, so it gets no marker.
        if (smallest != 0.0) {
            // The margin is the inverse distance in decibels, whichever unit the magnitudes use.
            // With -0.5 as the closest point the distance is 0.5 and the margin 6.02 dB.
            const double margin = 20.0 * std::log10(1.0 / std::sqrt(smallest));
            if (nyquistPlot) nyquistPlot->AddStabilityMargin(margin, realParts[b], imagParts[b], frequencies[b]);
            if (nicholsPlot) nicholsPlot->AddStabilityMargin(margin, magnitudes[b], phases[b], frequencies[b]);
            if (bodePlot) {
                if (BodeGainPlot* gain = bodePlot->GetGainPlot())
                    gain->AddStabilityMargin(margin, magnitudes[b], phases[b], frequencies[b]);
                if (BodePhasePlot* phase = bodePlot->GetPhasePlot())
                    phase->AddStabilityMargin(margin, magnitudes[b], phases[b], frequencies[b]);
            }
        }
    }
    // The peak is marked in Bode plots only, in both halves, so that the phase at the peak can be
    // seen as well. Of equal magnitudes the first one wins, and the last sample is not examined.
    if (model->GetCalculatePeakResponse() != 0 && n >= 2 && bodePlot) {
        int b = 0;
        for (int i = 1; i < n - 1; ++i) {
            if (magnitudes[i] > magnitudes[b]) b = i;
        }
        if (BodeGainPlot* gain = bodePlot->GetGainPlot()) gain->AddPeakResponse(magnitudes[b], phases[b], frequencies[b]);
        if (BodePhasePlot* phase = bodePlot->GetPhasePlot())
            phase->AddPeakResponse(magnitudes[b], phases[b], frequencies[b]);
    }
}

// Looks for neighbouring samples between which the response crosses the negative real axis, and
// interpolates the crossing. Each crossing gets its own marker, so a response can have several
// gain margins.
void LinearSubSystem::AddGainMargins() {
    const int n = realParts.GetCount();
    if (!model || model->GetCalculatePhaseGainMargin() == 0 || n < 2) return;
    const int decibels = model->GetUseDecibels();
    const double phase = model->GetUseDegrees() != 0 ? -180.0 : -kFrequencyPi;
    for (int i = 0; i < n - 1; ++i) {
        const double im0 = imagParts[i], im1 = imagParts[i + 1];
        // A sample exactly on the axis counts as the start of a crossing but not as its end. For
        // imaginary parts -1, 0, 1 only the second pair matches, so the crossing is reported once.
        // A response that stays on the axis gives none.
        const bool crosses = (im0 <= 0 && im1 > 0) || (im0 >= 0 && im1 < 0);
        if (!crosses || !(realParts[i] < 0)) continue;
        // Example: samples -0.6 - 0.2i and -0.4 + 0.2i give t = 0.5 and x = -0.5, hence a gain
        // margin of 2.
        double t = -im0 / (im1 - im0);
        double x = realParts[i] + (realParts[i + 1] - realParts[i]) * t;
        if (im0 == 0.0 || realParts[i + 1] == realParts[i]) {
            t = 0.0;
            x = realParts[i];
        }
        // The margin is a plain factor in every unit setting; only the marker's height below
        // follows the decibel setting. For x = -0.5 the factor is 2 and the height -6.02 dB.
        const double g = -1.0 / x;
        const double f = frequencies[i] + (frequencies[i + 1] - frequencies[i]) * t;
        if (nyquistPlot) nyquistPlot->AddGainMargin(g, f);
        const double a = decibels == 1 ? 20.0 * std::log10(std::fabs(x)) : std::fabs(x);
        if (nicholsPlot) nicholsPlot->AddGainMargin(g, a, phase, f);
        if (bodePlot) {
            if (BodeGainPlot* gain = bodePlot->GetGainPlot()) gain->AddGainMargin(g, a, phase, f);
            if (BodePhasePlot* part = bodePlot->GetPhasePlot()) part->AddGainMargin(g, a, phase, f);
        }
    }
}

// The counterpart for the unit circle: finds neighbouring samples with one inside and one outside,
// and measures the angle from the interpolated crossing to the negative real axis.
void LinearSubSystem::AddPhaseMargins() {
    const int n = realParts.GetCount();
    if (!model || model->GetCalculatePhaseGainMargin() == 0 || n < 2) return;
    const int decibels = model->GetUseDecibels();
    const int degrees = model->GetUseDegrees();
    for (int i = 1; i < n; ++i) {
        // Squares are compared, since a magnitude is 1 exactly when its square is.
        const double c = realParts[i - 1] * realParts[i - 1] + imagParts[i - 1] * imagParts[i - 1];
        const double q = realParts[i] * realParts[i] + imagParts[i] * imagParts[i];
        // A sample exactly on the circle counts as inside. The magnitudes 0.9, 1, 1.1 therefore
        // give one crossing, at the second pair.
        if (!((c <= 1 && q > 1) || (c > 1 && q <= 1))) continue;
        const double rc = std::sqrt(c), rq = std::sqrt(q);
        // Interpolates by magnitude: 1.2 and 0.8 give t = 0.5. Two different squares next to 1 can
        // still have equal roots after rounding, and the test keeps the division from a zero
        // divisor.
        const double t = rq == rc ? 0.0 : (1.0 - rc) / (rq - rc);
        const double x = realParts[i - 1] + (realParts[i] - realParts[i - 1]) * t;
        const double y = imagParts[i - 1] + (imagParts[i] - imagParts[i - 1]) * t;
        const double f = frequencies[i - 1] + (frequencies[i] - frequencies[i - 1]) * t;
        const double angle = std::atan2(y, x);
        // Measures from the negative real axis and keeps the result within half a turn: an angle
        // of -135 degrees gives a margin of 45, one of 170 degrees gives -10.
        double margin = angle > 0 ? angle - kFrequencyPi : angle + kFrequencyPi;
        if (degrees == 1) margin = margin * 180.0 / kFrequencyPi;
        if (nyquistPlot) nyquistPlot->AddPhaseMargin(margin, x, y, f);
        const double a = decibels == 1 ? 20.0 * std::log10(rq) : rq;
        if (nicholsPlot) nicholsPlot->AddPhaseMargin(margin, phases[i], a, x, y, f);
        // Markers are set in both halves or in neither.
        if (bodePlot && bodePlot->GetGainPlot() && bodePlot->GetPhasePlot()) {
            bodePlot->GetGainPlot()->AddPhaseMargin(margin, phases[i], a, x, y, f);
            bodePlot->GetPhasePlot()->AddPhaseMargin(margin, phases[i], a, x, y, f);
        }
    }
}

// ---- Step response ----

void LinearSubSystem::CalculateStepResponse() {
    if (!stepResponsePlot || !model) return;
    StepResponsePlot& plot = *stepResponsePlot;
    plot.SetXLinear(1);
    plot.SetYLinear(1);
    const bool discrete = system && system->IsDiscrete();
    plot.SetCalculateStepResponseValues(discrete ? 0 : (model->GetCalculateStepResponseValues() != 0 ? 1 : 0));

    double fMin = 0.0, fMax = 0.0;
    if (system) system->GetMinMaxFrequency(fMin, fMax, 0);
    // An estimated time step, a tenth of the shortest period: 5 Hz gives 0.02 s. It serves only to
    // limit the number of steps further down.
    const double h = fMax > 0.0 ? 1.0 / (10.0 * fMax) : 0.0;
    // Four periods of the slowest frequency, so 0.1 Hz gives 40 s.
    double end = fMin > 0.0 ? 4.0 / fMin : 0.0;
    bool manual = false;
    if (Curve* first = plot.GetCurve(0)) {
        if (Axis* y = plot.GetYAxisOfCurve(first->GetId(), 0)) y->SetLabel(L"y");
        // A time axis with fixed scaling sets the end time itself and switches off the automatic
        // choice below.
        if (Axis* x = plot.GetXAxisOfCurve(first->GetId(), 0); x && x->GetScaling() == 0) {
            end = x->GetMaximum();
            manual = true;
        }
    }
    double settling = 0.0;
    // Without a settling time the end time found so far takes its place.
    if (!system || !system->GetSettlingTime(settling)) settling = end;
    if (!manual) {
        // Fits the end to the settling time: with 5 s settling, an end of 40 s becomes 15 s.
        if (settling > 0.0 && 3.0 * end > settling) end = 3.0 * settling;
        // Reached when the settling time is far longer than the first estimate: 30 s settling with
        // an end of 8 s gives 45 s.
        if (settling > end) end = 1.5 * settling;
        if (end > 10000.0 * settling) end = 2.0 * settling;
    }
    // The number of steps is limited here for continuous systems only. A discrete system gets the
    // ratio 1, so no question appears, and its own limit follows below.
    const double ratio = (!system || !discrete) && h > 0.0 ? end / h : 1.0;
    if (ratio > 100000.0) {
        if (manual) {
            // No is the default answer: a scripted refresh never runs long
            // unasked.
            MyString question;
            question.Format(SimulatorLanguage()
                                .GetMessageOr(L"ManualScalingStepResponseQuestion",
                                              L"The end time %lg s of the manual scaling needs more than 100000 "
                                              L"steps (settling time %lg s).\\nKeep the end time?",
                                              1)
                                .c_str(),
                            end, settling);
            const std::wstring caption = SimulatorLanguage().GetMessageOr(L"IDS_VELTRA_MESSAGE", L"Veltra Message");
            if (::MessageBox(nullptr, question.GetString(), caption.c_str(), MB_YESNO | MB_DEFBUTTON2) == IDNO)
                end = 100000.0 * h;
        } else {
            // Keeps the run at 100000 steps: for a step of 0.02 s that is 2000 s.
            end = 100000.0 * h;
        }
    }
    // Nothing gave an end time, as for a system without dynamics; the simulation still needs an
    // interval.
    if (end == 0.0) end = 10.0;
    if (discrete) {
        const double ts = system->GetSampleTime();
        // Between 10 and 100000 sampling periods: a sample time of 0.1 s keeps the end between 1 s
        // and 10000 s.
        end = std::min(100000.0 * ts, std::max(10.0 * ts, end));
    }

    for (int method = 0; method <= 3; ++method) {
        // A model that cannot be built ends the whole method, and the steady state is not set
        // either.
        if (!model->BuildStepResponseModel(this, method)) return;
        if (model->RunStepResponse(end)) break;
        // A failed run is removed before the next method is tried, so that it does not remain
        // beside the good one. After the last method there is no further try, and its run stays.
        if (method < 3) model->StoredRuns().ClearLastRun();
    }

    int stable = 0;
    if (system && system->GetNrPoles() > 0) {
        stable = 1;
        for (const Complex& pole : system->GetPoleList()) {
            // Discrete poles are measured against the unit circle, continuous ones against the
            // imaginary axis. A pole exactly on the boundary does not clear the flag.
            if (discrete ? pole.re * pole.re + pole.im * pole.im > 1.0 : pole.re > 0.0) stable = 0;
        }
    }
    if (system) plot.SetSteadyState(system->GetSteadyStateGain(), system->GetSteadyStateInfinity(), stable);
}

// ---- Curves ----

void LinearSubSystem::Transfer(CurveVariable variable, const MyArray<double>& values, int index) const {
    if (!model) return;
    // The plot manager is held for this one transfer only. If it is not available, the data is
    // dropped without a message.
    PlotManagerRef manager = LockPlotManager(model->GetPlotManagerIndex());
    if (!manager) return;
    // The manager works on a copy, so the subsystem's own samples remain for the margins and for
    // later unit changes.
    MyArray<double> copy;
    copy.SetGrowBy(values.GetCount() + 1);
    for (int i = 0; i < values.GetCount(); ++i) copy.Add(values[i]);
    manager->TransferDataArray(VariableName(variable, index).GetString(), copy);
}

void LinearSubSystem::WriteBodeData() {
    if (!bodePlot || !model) return;
    const int decibels = model->GetUseDecibels();
    const int degrees = model->GetUseDegrees();
    bodePlot->SetLinearSystemPlot(1);
    bodePlot->SetUseDecibels(decibels);
    // All three arrays are sent even if one half of the plot is missing, since the variables exist
    // independently of the curves.
    Transfer(CurveVariable::Frequency, frequencies);
    Transfer(CurveVariable::Magnitude, magnitudes);
    Transfer(CurveVariable::Phase, phases);
    const MyString frequency = FrequencyText(model->GetUseRadPerSec() == 1 ? L"FrequencyInRadSec" : L"FrequencyInHz");
    BodeGainPlot* gain = bodePlot->GetGainPlot();
    BodePhasePlot* phase = bodePlot->GetPhasePlot();
    LabelAxis(FirstCurveXAxis(gain, 0), frequency);
    LabelAxis(FirstCurveXAxis(phase, 0), frequency);
    LabelAxis(FirstCurveYAxis(gain, 0), FrequencyText(decibels == 1 ? L"MagnitudeIndB" : L"Magnitude"));
    LabelAxis(FirstCurveYAxis(phase, 0), FrequencyText(degrees == 1 ? L"PhaseInDeg" : L"PhaseInRad"));
    if (phase) {
        // The phase half must know the unit of the values just sent, because
        // CalculateFrequencyData has already converted them.
        phase->SetPhaseInDegrees(degrees == 1 ? 1 : 0);
        phase->SetYLinear(1);
    }
}

void LinearSubSystem::WriteNyquistData() {
    if (!nyquistPlot || !model) return;
    const int n = frequencies.GetCount();
    // The loops below use one index for all three arrays.
    if (realParts.GetCount() != n || imagParts.GetCount() != n) return;
    MyArray<double> f, re, im;
    for (MyArray<double>* array : {&f, &re, &im}) array->SetGrowBy(2 * n + 1);
    if (model->GetUseNegativeFrequencyNyquist() != 0) {
        // A real system's response at -f is the conjugate of that at f. Running backwards keeps
        // the frequencies ascending: samples at 1, 2, 3 are written as -3, -2, -1, 1, 2, 3.
        for (int i = n - 1; i >= 0; --i) {
            f.Add(-frequencies[i]);
            re.Add(realParts[i]);
            im.Add(-imagParts[i]);
        }
    }
    for (int i = 0; i < n; ++i) {
        f.Add(frequencies[i]);
        re.Add(realParts[i]);
        im.Add(imagParts[i]);
    }
    Transfer(CurveVariable::NyquistFrequency, f);
    Transfer(CurveVariable::NyquistReal, re);
    Transfer(CurveVariable::NyquistImaginary, im);
    nyquistPlot->SetXLinear(1);
    nyquistPlot->SetYLinear(1);
    LabelAxis(FirstCurveXAxis(nyquistPlot, 0), MyString(L"Re"));
    LabelAxis(FirstCurveYAxis(nyquistPlot, 0), MyString(L"Im"));
}

void LinearSubSystem::WriteNicholsData() {
    if (!nicholsPlot || !model) return;
    const int decibels = model->GetUseDecibels();
    // The same variables as in WriteBodeData, filled from the same arrays, so with both plots
    // bound the second write repeats the first one's values.
    Transfer(CurveVariable::Frequency, frequencies);
    Transfer(CurveVariable::Magnitude, magnitudes);
    Transfer(CurveVariable::Phase, phases);
    const int degrees = model->GetUseDegrees();
    LabelAxis(FirstCurveXAxis(nicholsPlot, 0), FrequencyText(degrees == 1 ? L"PhaseInDeg" : L"PhaseInRad"));
    // The flag is the reverse of the Bode phase plot's, which asks for degrees.
    nicholsPlot->SetPhaseInRadians(degrees == 1 ? 0 : 1);
    LabelAxis(FirstCurveYAxis(nicholsPlot, 0), FrequencyText(decibels == 1 ? L"MagnitudeIndB" : L"Magnitude"));
    nicholsPlot->SetXLinear(1);
    nicholsPlot->SetYLinear(decibels == 1 ? 1 : 0);
}

void LinearSubSystem::WritePoleZeroData() {
    if (!poleZeroPlot || !system || !model) return;
    // These refer to the system's own lists and are not copies, so they follow the system and must
    // not be kept beyond this call.
    MyArray<Complex*>& poles = *system->GetPoles();
    MyArray<Complex*>& zeros = *system->GetZeros();
    // Without a root locus, poles and zeros go into one curve, the poles first. It is shown by
    // ticks without a line, because the order of the points has no meaning.
    if (IsRootLocusActive() == 0) {
        MyArray<double> re, im;
        for (MyArray<double>* array : {&re, &im}) array->SetGrowBy(poles.GetCount() + zeros.GetCount() + 1);
        for (MyArray<Complex*>* roots : {&poles, &zeros}) {
            for (int i = 0; i < roots->GetCount(); ++i) {
                re.Add((*roots)[i]->re);
                im.Add((*roots)[i]->im);
            }
        }
        Transfer(CurveVariable::PoleZeroReal, re);
        Transfer(CurveVariable::PoleZeroImaginary, im);
        if (Curve* first = poleZeroPlot->GetCurve(0)) {
            LabelAxis(poleZeroPlot->GetXAxisOfCurve(first->GetId(), 1), MyString(L"Re"));
            LabelAxis(poleZeroPlot->GetYAxisOfCurve(first->GetId(), 1), MyString(L"Im"));
            first->SetLineStyle(5);
            first->SetTickStyle(11);
        }
    }
    // Handed over in both modes, so that the root locus also shows where its branches start and
    // end.
    poleZeroPlot->SetPolesAndZeros(poles, zeros);
    poleZeroPlot->SetXLinear(1);
    poleZeroPlot->SetYLinear(1);
    poleZeroPlot->SetDiscrete(model->IsPlantDiscrete());
    if (IsRootLocusActive() != 0) {
        MyArray<MyArray<Complex*>*> branches;
        MyArray<double> gains, crossings;
        // The curves are written only if the calculation succeeds; otherwise the branch variables
        // are not touched.
        if (system->CalculateRootLocus(branches, gains, crossings)) {
            poleZeroPlot->SetBreakAwayPoints(crossings);
            for (int b = 0; b < branches.GetCount(); ++b) {
                MyArray<double> re, im;
                const MyArray<Complex*>& branch = *branches[b];
                for (MyArray<double>* array : {&re, &im}) array->SetGrowBy(branch.GetCount() + 1);
                for (int i = 0; i < branch.GetCount(); ++i) {
                    re.Add(branch[i]->re);
                    im.Add(branch[i]->im);
                }
                // The index b selects the variable that SetPoleZeroPlot bound to curve b, so the
                // branches must come in the same number as the poles counted there.
                Transfer(CurveVariable::LocusReal, re, b);
                Transfer(CurveVariable::LocusImaginary, im, b);
            }
            Transfer(CurveVariable::LocusGain, gains);
        }
        // Runs after a failed calculation too, so that whatever it had already placed in the
        // arrays is released.
        LinearSystem::ClearRootLocusArray(branches, gains, crossings);
    }
}

// ---- Units ----

void LinearSubSystem::ChangeUnits(int units) {
    if (!model) return;
    // One bit per unit: 5 means rad/s and degrees with absolute magnitudes, 2 means hertz and
    // radians with decibels.
    const int radPerSec = units & 1, decibels = (units >> 1) & 1, degrees = (units >> 2) & 1;
    if (radPerSec != model->GetUseRadPerSec() && bodePlot) {
        const MyString label = FrequencyText(radPerSec == 1 ? L"FrequencyInRadSec" : L"FrequencyInHz");
        LabelAxis(FirstCurveXAxis(bodePlot->GetGainPlot(), 1), label);
        LabelAxis(FirstCurveXAxis(bodePlot->GetPhasePlot(), 1), label);
        Curve* first = bodePlot->GetGainPlot() ? bodePlot->GetGainPlot()->GetCurve(0) : nullptr;
        if (first && first->GetXData()) {
            // 1 Hz becomes 6.283 rad/s, and the inverse factor leads back.
            const double factor = radPerSec == 1 ? 2 * kFrequencyPi : 1.0 / (2 * kFrequencyPi);
            ConvertStored(first->GetXData(), frequencies, [factor](double x) { return x * factor; });
        }
    }
    // Only a unit that really changes may be converted; a second pass would apply the formula to
    // values already in the new unit.
    if (decibels != model->GetUseDecibels()) ChangeMagnitudeUnit(decibels);
    if (degrees != model->GetUseDegrees()) ChangePhaseUnit(degrees);
}

void LinearSubSystem::ChangeMagnitudeUnit(int decibels) {
    if (!bodePlot && !nicholsPlot) return;
    const MyString label = FrequencyText(decibels != 0 ? L"MagnitudeIndB" : L"Magnitude");
    BodeGainPlot* gain = bodePlot ? bodePlot->GetGainPlot() : nullptr;
    if (gain) {
        LabelAxis(FirstCurveYAxis(gain, 0), label);
        // Through the Bode plot, whose own setting it passes on to its gain
        // half whenever it takes its settings anew (as when runs are
        // cleared): a logarithmic axis for absolute gains, linear for dB.
        bodePlot->SetUseDecibels(decibels);
        bodePlot->SetYLinear(decibels);
    }
    if (nicholsPlot) {
        LabelAxis(FirstCurveYAxis(nicholsPlot, 0), label);
        nicholsPlot->SetYLinear(decibels);
    }
    // Both plots bind their first curve to the same magnitude variable, so one of them is enough
    // to reach the stored values, and converting through both could convert them twice.
    Curve* first = nicholsPlot ? nicholsPlot->GetCurve(0) : gain ? gain->GetCurve(0) : nullptr;
    CurveData* data = first ? first->GetYData() : nullptr;
    // The two formulas are inverses: 0.1 becomes -20 dB, and -20 dB becomes 0.1 again.
    if (decibels != 0)
        ConvertStored(data, magnitudes, [](double x) { return 20.0 * std::log10(x); });
    else
        ConvertStored(data, magnitudes, [](double x) { return std::pow(10.0, x / 20.0); });
}

void LinearSubSystem::ChangePhaseUnit(int degrees) {
    if (!bodePlot && !nicholsPlot) return;
    const MyString label = FrequencyText(degrees != 0 ? L"PhaseInDeg" : L"PhaseInRad");
    BodePhasePlot* phase = bodePlot ? bodePlot->GetPhasePlot() : nullptr;
    if (phase) LabelAxis(FirstCurveYAxis(phase, 0), label);
    if (nicholsPlot) LabelAxis(FirstCurveXAxis(nicholsPlot, 0), label);
    CurveData* data = nullptr;
    // The phase lies along X in a Nichols plot and along Y in the Bode phase plot. As with the
    // magnitudes, only one of the two curves is used.
    if (nicholsPlot) {
        if (Curve* first = nicholsPlot->GetCurve(0)) data = first->GetXData();
    } else if (Curve* first = phase ? phase->GetCurve(0) : nullptr) {
        data = first->GetYData();
    }
    // A phase of -pi becomes -180 degrees. Whole turns added by the unwrapping are scaled along
    // and remain whole turns.
    const double factor = degrees != 0 ? 180.0 / kFrequencyPi : kFrequencyPi / 180.0;
    ConvertStored(data, phases, [factor](double x) { return x * factor; });
}
