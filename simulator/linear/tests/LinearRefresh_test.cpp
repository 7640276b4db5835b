// The full refresh of a linear system model as the host drives it: the
// controller-design interconnection of C = 1/s and P = 1/(s + 1) with every
// plot bound, the frequency curves and step responses of each subsystem
// against scipy (data/make_reference.py), margins and peaks in the plots'
// marks, the continuous equivalent of a Tustin image, the representation
// operations on the selected subsystem, and measured frequency data files.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "LinearModelTestSupport.h"
#include "LinearTestSupport.h"
#include "ReferenceTypes.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

#include "data/reference_values.inc"
#include "views/ModelViews.h"

using linear_test::BindAllPlots;
using linear_test::LinearModelHost;

const FrequencyCurveReference* CurveReference(const std::string& name) {
    for (const FrequencyCurveReference& ref : kFrequencyCurves) {
        if (name == ref.name) return &ref;
    }
    return nullptr;
}

const StepResponseReference* StepReference(const std::string& name) {
    for (const StepResponseReference& ref : kDesignStepResponses) {
        if (name == ref.name) return &ref;
    }
    return nullptr;
}

// A subsystem's frequency data against scipy at the reference's points.
void ExpectFrequencyData(LinearSubSystem& subSystem, const FrequencyCurveReference& ref) {
    ASSERT_EQ(subSystem.GetFrequencies().GetCount(), ref.count) << ref.name;
    for (size_t k = 0; k < ref.indices.size(); ++k) {
        const int i = ref.indices[k];
        EXPECT_NEAR(subSystem.GetFrequencies()[i], ref.frequencies[k], 1e-12 * ref.frequencies[k]) << ref.name << " " << i;
        const std::complex<double> h(subSystem.GetRealParts()[i], subSystem.GetImagParts()[i]);
        const std::complex<double> expected(ref.re[k], ref.im[k]);
        EXPECT_LE(std::abs(h - expected), 1e-9 * std::max(std::abs(expected), 1e-300)) << ref.name << " " << i;
        EXPECT_NEAR(subSystem.GetMagnitudes()[i], ref.decibels[k], 1e-9 * std::max(1.0, std::fabs(ref.decibels[k])))
            << ref.name << " " << i;
        EXPECT_NEAR(subSystem.GetPhases()[i], ref.degrees[k], 1e-7) << ref.name << " " << i;
    }
}

}  // namespace

namespace {

TEST(LinearRefresh, ControllerDesignSequence) {
    linear_test::ForgetLinearSystemOptions();
    linear_test::SelectTestLanguage();
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    BindAllPlots(design);
    const double cNum[] = {0.0, 1.0}, cDen[] = {1.0, 0.0};
    const double pNum[] = {0.0, 1.0}, pDen[] = {1.0, 1.0};
    design->SetSelectedSubSystem(Compensator);
    ASSERT_EQ(design->SetTransferPolynoms(cNum, cDen, 1, 0), 1);
    design->SetSelectedSubSystem(Plant);
    ASSERT_EQ(design->SetTransferPolynoms(pNum, pDen, 1, 0), 1);

    // The six derived functions, padded to three coefficients.
    struct Derived {
        int role;
        std::vector<double> num, den;
    };
    const Derived derived[] = {
        {LoopTransferFunction, {0, 0, 1}, {1, 1, 0}},
        {SensitivityFunction, {1, 1, 0}, {1, 1, 1}},
        {ComplSensitivityFunction, {0, 0, 1}, {1, 1, 1}},
        {CommandResponse, {0, 0, 1}, {1, 1, 1}},
        {PlantSensitivityFunction, {0, 1, 0}, {1, 1, 1}},
        {ControlSensitivityFunction, {0, 1, 1}, {1, 1, 1}},
    };
    for (const Derived& d : derived) {
        std::vector<double> num, den;
        ASSERT_EQ(design->GetSubSystem(d.role)->GetSystem()->GetTransferPolynoms(num, den), 1) << d.role;
        EXPECT_EQ(num, d.num) << d.role;
        EXPECT_EQ(den, d.den) << d.role;
    }

    // Each subsystem's frequency data and step response against scipy.
    const char* const names[kSubSystemRoleCount] = {"design_prefilter", "design_compensator", "design_plant",
                                                    "design_measurement", "design_loop", "design_sensitivity",
                                                    "design_complementary", "design_command",
                                                    "design_plant_sensitivity", "design_control_sensitivity"};
    for (int role = 0; role < kSubSystemRoleCount; ++role) {
        SCOPED_TRACE(names[role]);
        LinearSubSystem& subSystem = *design->GetSubSystem(role);
        if (const FrequencyCurveReference* ref = CurveReference(names[role])) ExpectFrequencyData(subSystem, *ref);
        const StepResponseReference* step = StepReference(names[role]);
        ASSERT_NE(step, nullptr);
        std::vector<double> times, ys;
        ASSERT_TRUE(design->Scripting().GetStoredValues(subSystem.VariableName(CurveVariable::StepResponseTime), times));
        ASSERT_TRUE(design->Scripting().GetStoredValues(subSystem.VariableName(CurveVariable::StepResponse), ys));
        ASSERT_EQ(times.size(), ys.size());
        int compared = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            if (times[i] > step->endTime) break;
            EXPECT_NEAR(ys[i], linear_test::StepReferenceAt(*step, times[i]), 1e-4) << "t = " << times[i];
            ++compared;
        }
        EXPECT_GT(compared, 10);
        // The curves reached the plot manager under the subsystem's names.
        std::vector<double> stored;
        EXPECT_TRUE(design->Scripting().GetStoredValues(subSystem.VariableName(CurveVariable::NyquistReal), stored));
        EXPECT_EQ(stored.size(), static_cast<size_t>(subSystem.GetRealParts().GetCount()));
        EXPECT_TRUE(design->Scripting().GetStoredValues(subSystem.VariableName(CurveVariable::PoleZeroReal), stored));
        EXPECT_EQ(stored.size(), static_cast<size_t>(subSystem.GetSystem()->GetNrPoles() + subSystem.GetSystem()->GetNrZeros()));
    }
}

// L = 4/(s + 1)^3: |L(j sqrt 3)| = 1/2 at -180 degrees, |L| = 1 at
// w = sqrt(4^(2/3) - 1).
TEST(LinearRefresh, MarginsLandInThePlotsMarks) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    plain->SetCalculatePhaseGainMargin(1);
    const double num[] = {0, 0, 0, 4}, den[] = {1, 3, 3, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 3, 0), 1);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    const double gainFrequency = std::sqrt(3.0);
    const double phaseFrequency = std::sqrt(std::pow(4.0, 2.0 / 3.0) - 1.0);
    const double phaseMargin = 180.0 - 3.0 * std::atan(phaseFrequency) * 180.0 / std::numbers::pi;
    const MarginMarks* all[] = {&plant.GetNyquistPlot()->GetMarginMarks(), &plant.GetNicholsPlot()->GetMarginMarks(),
                                &plant.GetBodePlot()->GetGainPlot()->GetMarginMarks(),
                                &plant.GetBodePlot()->GetPhasePlot()->GetMarginMarks()};
    // Interpolated between points of the grid: within 1e-6 of each value.
    auto near = [](double actual, double expected) { return std::fabs(actual - expected) <= 1e-6 * std::fabs(expected); };
    for (const MarginMarks* marks : all) {
        ASSERT_EQ(marks->gainMargins.GetCount(), 1);
        EXPECT_PRED2(near, marks->gainMargins[0]->margin, 2.0);
        EXPECT_PRED2(near, marks->gainMargins[0]->frequency, gainFrequency);
        ASSERT_EQ(marks->phaseMargins.GetCount(), 1);
        EXPECT_PRED2(near, marks->phaseMargins[0]->margin, phaseMargin);
        EXPECT_PRED2(near, marks->phaseMargins[0]->frequency, phaseFrequency);
    }
    // In the gain plot the gain margin sits at -6.02 dB.
    EXPECT_PRED2(near, plant.GetBodePlot()->GetGainPlot()->GetMarginMarks().gainMargins[0]->gain, 20 * std::log10(0.5));
}

}  // namespace

namespace {

const FrequencyCurveReference& Resonant() {
    const FrequencyCurveReference* ref = CurveReference("resonant");
    return ref ? *ref : kFrequencyCurves[0];
}

TEST(LinearRefresh, PeakOfAResonance) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    plain->SetCalculatePeakResponse(1);
    plain->SetCalculateStabilityMargin(1);
    const double num[] = {0, 0, 4}, den[] = {1, 0.4, 4};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 2, 0), 1);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    ExpectFrequencyData(plant, Resonant());
    for (const MarginMarks* marks : {&plant.GetBodePlot()->GetGainPlot()->GetMarginMarks(),
                                     &plant.GetBodePlot()->GetPhasePlot()->GetMarginMarks()}) {
        ASSERT_EQ(marks->peakResponses.GetCount(), 1);
        EXPECT_NEAR(marks->peakResponses[0]->peak, Resonant().peak, 1e-9 * Resonant().peak);
        EXPECT_EQ(marks->stabilityMargins.GetCount(), 1);
    }
    EXPECT_TRUE(plant.GetNicholsPlot()->GetMarginMarks().peakResponses.GetCount() == 0) << "peaks are the Bode plot's";
}

// Roots on the imaginary axis: the phase of the undamped oscillator
// 1/(s^2 + 1) is 0 below its resonance and -180 degrees above it, that of
// the notch (s^2 + 1)/(s + 1)^2 is -2 atan w below the notch and
// 180 - 2 atan w above it (octave's bode gives -11.421, -83.974, 84.547
// and 11.421 degrees at 0.1, 0.9, 1.1 and 10 rad/s). The unwrapped curve
// starts from the phase of the positive gain at low frequencies, as it does
// for roots just left of the axis.
TEST(LinearRefresh, PhaseAcrossRootsOnTheImaginaryAxis) {
    linear_test::ForgetLinearSystemOptions();
    struct Case {
        const char* name;
        std::vector<double> num, den;
        double below, above;  // the phase in degrees at w below and above 1, less -2 atan w for the notch
        bool notch;
    } cases[] = {
        {"oscillator", {0, 0, 1}, {1, 0, 1}, 0.0, -180.0, false},
        {"notch", {1, 0, 1}, {1, 2, 1}, 0.0, 180.0, true},
    };
    for (const Case& c : cases) {
        LinearModelHost plain(1);
        ASSERT_TRUE(plain.Valid());
        BindAllPlots(plain);
        ASSERT_EQ(plain->GetUseDegrees(), 1);
        ASSERT_EQ(plain->GetUseRadPerSec(), 1);
        ASSERT_EQ(plain->SetTransferPolynoms(c.num.data(), c.den.data(), 2, 0), 1) << c.name;
        LinearSubSystem& plant = *plain->GetSubSystem(Plant);
        const int n = plant.GetFrequencies().GetCount();
        ASSERT_GT(n, 1000) << c.name;
        int wrong = 0, first = -1;
        for (int i = 0; i < n; ++i) {
            const double w = plant.GetFrequencies()[i];
            if (std::fabs(w - 1.0) < 1e-6) continue;
            double expected = w < 1.0 ? c.below : c.above;
            if (c.notch) expected -= 2.0 * std::atan(w) * 180.0 / std::numbers::pi;
            if (std::fabs(plant.GetPhases()[i] - expected) > 1e-6) {
                if (first < 0) first = i;
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name << ": first at w = " << (first >= 0 ? plant.GetFrequencies()[first] : 0.0)
                            << " phase " << (first >= 0 ? plant.GetPhases()[first] : 0.0);
    }
}

// A discrete system's unwrapped phase is that of its continuous equivalent
// at the prewarped frequency (2/T) tan(w T / 2), the phase of its response:
// the reference was taken from its own roots, which lie in the z plane, and
// put the phase of the Tustin images of 1/(s^2 + 0.2 s + 1) at -360 degrees
// and of 10/(s (s + 1)) at -450 degrees at low frequencies, and made that of
// 1/(s + 1)^3 jump by 360 degrees.
TEST(LinearRefresh, DiscretePhaseFollowsItsResponse) {
    linear_test::ForgetLinearSystemOptions();
    struct Case {
        const char* name;
        std::vector<double> num, den;
        double (*phase)(double w);  // degrees at w rad/s of the continuous system
    } cases[] = {
        {"1/(s^2+0.2s+1)", {0, 0, 1}, {1, 0.2, 1},
         [](double w) { return -std::atan2(0.2 * w, 1.0 - w * w) * 180.0 / std::numbers::pi; }},
        {"10/(s(s+1))", {0, 0, 10}, {1, 1, 0}, [](double w) { return -90.0 - std::atan(w) * 180.0 / std::numbers::pi; }},
        {"1/(s+1)^3", {0, 0, 0, 1}, {1, 3, 3, 1}, [](double w) { return -3.0 * std::atan(w) * 180.0 / std::numbers::pi; }},
    };
    const double T = 0.1;
    for (const Case& c : cases) {
        LinearModelHost plain(1);
        ASSERT_TRUE(plain.Valid());
        BindAllPlots(plain);
        ASSERT_EQ(plain->GetUseDegrees(), 1);
        ASSERT_EQ(plain->GetUseRadPerSec(), 1);
        ASSERT_EQ(plain->GetUnwrapPhase(), 1);
        ASSERT_EQ(plain->SetTransferPolynoms(c.num.data(), c.den.data(), (int)c.num.size() - 1, 0), 1) << c.name;
        ASSERT_EQ(plain->SetSampleTimeOfAll(T, Tustin), 1) << c.name;
        plain->RecalculateSubSystems(1);
        LinearSubSystem& plant = *plain->GetSubSystem(Plant);
        const int n = plant.GetFrequencies().GetCount();
        ASSERT_GT(n, 1000) << c.name;
        int wrong = 0, first = -1;
        for (int i = 0; i < n; ++i) {
            const double w = plant.GetFrequencies()[i];
            const double expected = c.phase((2.0 / T) * std::tan(w * T / 2));
            if (!(std::fabs(plant.GetPhases()[i] - expected) <= 1e-6)) {
                if (first < 0) first = i;
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name << ": first at w = " << (first >= 0 ? plant.GetFrequencies()[first] : 0.0)
                            << " phase " << (first >= 0 ? plant.GetPhases()[first] : 0.0);
    }
}

// The continuous equivalent of the Tustin image of 1/(s + 1) has D = 0: no
// zero far out, and the automatic range of 1/(s + 1).
TEST(LinearRefresh, TustinImageKeepsTheRangeOfItsSystem) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
    LinearSystem& system = *plain->GetSubSystem(Plant)->GetSystem();
    double lo = 0, hi = 0;
    system.DetermineFrequencyRange(lo, hi, 1);
    ASSERT_EQ(plain->SetSampleTimeOfAll(0.1, Tustin), 1);
    plain->RecalculateSubSystems(1);
    ASSERT_NE(system.GetContinuousEquivalent(), nullptr);
    EXPECT_EQ(system.GetContinuousEquivalent()->GetNrZeros(), 0);
    EXPECT_EQ(system.GetContinuousEquivalent()->GetD()->GetScalar(), 0.0);
    double discreteLo = 0, discreteHi = 0;
    system.DetermineFrequencyRange(discreteLo, discreteHi, 1);
    EXPECT_EQ(discreteLo, lo);
    EXPECT_EQ(discreteHi, hi);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    ASSERT_GT(plant.GetFrequencies().GetCount(), 0);
    EXPECT_NEAR(plant.GetFrequencies()[0], std::pow(10.0, lo), 1e-12);
}

// A frequency range that the host sets with an end that is no finite number
// (SetLinearSystemFrequencyRange with 1 to infinity) is no range: the point
// count was (int)(infinity x 1000), which C++ leaves undefined, and the
// frequencies ran to infinity. Such a range falls back to the automatic one,
// as one with an end of 0 or less does.
TEST(LinearRefresh, AFrequencyRangeWithAnEndThatIsNoFiniteNumberIsAutomatic) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    ASSERT_EQ(plain->SetFrequencyRange(1, 0.0, 0.0, 0), 1);
    plain->RecalculateSubSystems(1);
    const std::vector<double> automatic(plant.GetFrequencies().GetData(),
                                        plant.GetFrequencies().GetData() + plant.GetFrequencies().GetCount());
    ASSERT_GT(automatic.size(), 0u);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double minimum, maximum;
    } cases[] = {{1.0, inf}, {inf, 10.0}, {inf, inf}, {0.0, inf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " " + std::to_string(c.maximum));
        ASSERT_EQ(plain->SetFrequencyRange(0, c.minimum, c.maximum, 0), 1);
        plain->RecalculateSubSystems(1);
        const MyArray<double>& f = plant.GetFrequencies();
        ASSERT_EQ(f.GetCount(), static_cast<int>(automatic.size()));
        for (int i = 0; i < f.GetCount(); ++i) ASSERT_EQ(f[i], automatic[i]) << i;
    }
}

TEST(LinearRefresh, RepresentationsOfTheSelectedSubSystem) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    double buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), -7.0);
    const double a[] = {0, 1, -2, -3}, b[] = {0, 1}, c[] = {1, 0}, d[] = {0};

    // Nothing selected: the none values, nothing written.
    plain->SetSelectedSubSystem(kNoSubSystem);
    EXPECT_EQ(plain->SetABCD(a, b, c, d, 2, 0), 0);
    EXPECT_EQ(plain->GetOrder(0), -1);
    EXPECT_EQ(plain->GetDeadTime(), 0.0);
    EXPECT_EQ(plain->GetNrPoles(), 0);
    EXPECT_EQ(plain->GetTransferPolynoms(buffer, buffer + 8, 8), 0);
    EXPECT_EQ(plain->SetPolesZeros(nullptr, nullptr, 0, nullptr, nullptr, 0, 1.0, 1, 0), 0);
    EXPECT_EQ(buffer[0], -7.0);

    plain->SetSelectedSubSystem(Plant);
    plain->SetDeadTime(0.25);
    ASSERT_EQ(plain->SetABCD(a, b, c, d, 2, 0), 1);
    EXPECT_EQ(plain->GetDeadTime(), 0.25) << "a representation keeps the dead time";
    std::vector<double> ra, rb, rc, rd;
    ASSERT_EQ(plain->GetABCD(ra, rb, rc, rd), 1);
    EXPECT_EQ(ra, std::vector<double>(std::begin(a), std::end(a)));
    EXPECT_EQ(plain->GetOrder(0), 2);
    EXPECT_EQ(plain->GetNrPoles(), 2);
    // Too small a buffer: nothing written.
    EXPECT_EQ(plain->GetABCD(buffer, 3, buffer + 4, 2, buffer + 6, 2, buffer + 8, 1), 0);
    EXPECT_EQ(buffer[0], -7.0);
    EXPECT_EQ(plain->GetTransferPolynoms(buffer, buffer + 8, 2), 0);
    EXPECT_EQ(buffer[0], -7.0);
    double systemGain = -7, locusGain = -7;
    EXPECT_EQ(plain->GetZerosPoles(buffer, 0, buffer + 8, 3, &systemGain, &locusGain), 0);
    EXPECT_EQ(buffer[8], -7.0);
    EXPECT_EQ(systemGain, -7.0);
    ASSERT_EQ(plain->GetZerosPoles(buffer, 0, buffer + 8, 4, &systemGain, &locusGain), 1);
    EXPECT_DOUBLE_EQ(systemGain, 0.5);

    // Transfer function and roots round-trip.
    const double num[] = {0, 2, 4}, den[] = {1, 3, 2};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 2, 0), 1);
    std::vector<double> rnum, rden;
    ASSERT_EQ(plain->GetTransferPolynoms(rnum, rden), 1);
    EXPECT_EQ(rnum, std::vector<double>(std::begin(num), std::end(num)));
    EXPECT_EQ(rden, std::vector<double>(std::begin(den), std::end(den)));
    const double poleRe[] = {-1, -1}, poleIm[] = {1, -1}, zeroRe[] = {-2}, zeroIm[] = {0};
    ASSERT_EQ(plain->SetPolesZeros(poleRe, poleIm, 2, zeroRe, zeroIm, 1, 3.0, 0, 0), 1);
    std::vector<Complex> zeros, poles;
    ASSERT_EQ(plain->GetZerosPoles(zeros, poles, systemGain, locusGain), 1);
    ASSERT_EQ(zeros.size(), 1u);
    EXPECT_EQ(zeros[0].re, -2.0);
    ASSERT_EQ(poles.size(), 2u);
    EXPECT_EQ(locusGain, 3.0);
    EXPECT_EQ(plain->GetDeadTime(), 0.25);

    // A refused representation leaves the system as it was, and says so.
    ASSERT_EQ(plain->GetTransferPolynoms(rnum, rden), 1);
    const double unpairedIm[] = {1, 0.5};
    linear_test::MessageWatch watch;
    EXPECT_EQ(plain->SetPolesZeros(poleRe, unpairedIm, 2, zeroRe, zeroIm, 1, 3.0, 0, 0), 0);
    std::vector<double> afterNum, afterDen;
    ASSERT_EQ(plain->GetTransferPolynoms(afterNum, afterDen), 1);
    EXPECT_EQ(afterNum, rnum);
    EXPECT_EQ(afterDen, rden);

    plain->ResetSelectedSystem();
    ASSERT_EQ(plain->GetTransferPolynoms(rnum, rden), 1);
    EXPECT_EQ(rnum, std::vector<double>{1.0});
    EXPECT_EQ(rden, std::vector<double>{1.0});
    EXPECT_EQ(plain->GetDeadTime(), 0.25);
}

TEST(LinearRefresh, DerivedSubSystemIsRecomputedByTheRefresh) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    design->SetSelectedSubSystem(LoopTransferFunction);
    const double num[] = {0, 5}, den[] = {1, 7};
    ASSERT_EQ(design->SetTransferPolynoms(num, den, 1, 0), 1);
    std::vector<double> rnum, rden;
    ASSERT_EQ(design->GetTransferPolynoms(rnum, rden), 1);
    EXPECT_EQ(rnum, std::vector<double>{1.0}) << "C P M of unit systems";
    EXPECT_EQ(rden, std::vector<double>{1.0});
    design->SetSelectedSubSystem(SensitivityFunction);
    ASSERT_EQ(design->GetTransferPolynoms(rnum, rden), 1);
    EXPECT_EQ(rnum, std::vector<double>{1.0});
    EXPECT_EQ(rden, std::vector<double>{2.0}) << "not reduced";
}

// A manual end time that needs more than 100000 steps of the fastest pole
// asks; No limits the end time to 100000 steps, Yes keeps it.
TEST(LinearRefresh, StepResponseQuestion) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        linear_test::ForgetLinearSystemOptions();
        LinearModelHost plain(1);
        ASSERT_TRUE(plain.Valid());
        StepResponsePlot* step = nullptr;
        {
            LinearSystemModel::OperationLock lock(*plain);
            step = plain.MakeStepResponsePlot();
            plain->GetSubSystem(Plant)->SetStepResponsePlot(step);
        }
        ASSERT_NE(step, nullptr);
        PlotManagerSetXAxisScaling(plain.Plots(), PlotManagerGetPlotIdOfPlot(plain.Plots(), step),
                                   step->GetCurve(0)->GetId(), 0);
        platform::ScriptedUiDriver driver;
        driver.MessageBox(answer);
        platform::UiDriverScope scope(&driver);
        const double num[] = {0, 0, 1e5}, den[] = {1, 100001, 1e5};
        ASSERT_EQ(plain->SetTransferPolynoms(num, den, 2, 0), 1);
        EXPECT_TRUE(driver.Finished());
        std::vector<double> times;
        ASSERT_TRUE(plain->Scripting().GetStoredValues(plain->GetSubSystem(Plant)->VariableName(CurveVariable::StepResponseTime),
                                           times));
        ASSERT_FALSE(times.empty());
        // h = 1 / (10 fmax) with fmax = 1e5 / (2 pi) Hz; the axis shows 0 .. 10.
        const double h = 2 * std::numbers::pi / 1e6;
        EXPECT_NEAR(times.back(), answer == IDNO ? 100000 * h : 10.0, 1e-9);
    }
}

}  // namespace

namespace {

// Measured frequency data files (in the data folder): a header line of
// titles, comma and tab separators, CR LF line ends, a zero frequency
// skipped, a bad line that ends the reading, a phase that wraps past -pi.
TEST(LinearRefresh, MeasuredFrequencyData) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    plain->RecalculateSubSystems(1);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    const int computed = plant.GetFrequencies().GetCount();
    ASSERT_GT(computed, 0);
    const double pi = std::numbers::pi;
    struct Case {
        const char* file;
        int realImaginary;
        int result;
        std::vector<double> frequencies, re, im, decibels, degrees;
    };
    const Case cases[] = {
        {"measured_gain_phase_header.csv", 0, 1, {0.1, 1.0, 10.0},
         {std::cos(-0.1), 0.5 * std::cos(-pi / 4), 0.1 * std::cos(-1.5)},
         {std::sin(-0.1), 0.5 * std::sin(-pi / 4), 0.1 * std::sin(-1.5)},
         {0.0, 20 * std::log10(0.5), -20.0}, {-0.1 * 180 / pi, -45.0, -1.5 * 180 / pi}},
        {"measured_real_imag_tab.txt", 1, 1, {0.1, 1.0}, {0.99, 0.5}, {-0.099, -0.5},
         {20 * std::log10(std::hypot(0.99, 0.099)), 20 * std::log10(std::hypot(0.5, 0.5))},
         {std::atan2(-0.099, 0.99) * 180 / pi, -45.0}},
        // From just below +pi to just above -pi: the phase goes on below -180.
        {"measured_real_imag_wrap.txt", 1, 1, {1, 2, 3}, {-1, -1, -0.5}, {0.001, -0.001, -0.5},
         {20 * std::log10(std::hypot(1, 0.001)), 20 * std::log10(std::hypot(1, 0.001)),
          20 * std::log10(std::hypot(0.5, 0.5))},
         {std::atan2(0.001, -1) * 180 / pi, (std::atan2(-0.001, -1) + 2 * pi) * 180 / pi,
          (std::atan2(-0.5, -0.5) + 2 * pi) * 180 / pi}},
        {"measured_header_only.txt", 0, 0, {}, {}, {}, {}, {}},
        {"no_such_file.txt", 1, 0, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        plain->RecalculateSubSystems(1);
        const std::string path = testing_support::TestDataFile(__FILE__, c.file);
        LinearSystemModel::OperationLock lock(*plain);
        const MyString name(platform::Utf8ToWide(path).c_str());
        const int result = c.realImaginary ? plant.LoadFreqRealImag(name) : plant.LoadFreqGainPhase(name);
        EXPECT_EQ(result, c.result);
        if (!c.result) {
            EXPECT_EQ(plant.GetFrequencies().GetCount(), computed) << "the data stay as they were";
            continue;
        }
        auto values = [](MyArray<double>& array) {
            return std::vector<double>(array.GetData(), array.GetData() + array.GetCount());
        };
        linear_test::ExpectVectorNear(values(plant.GetFrequencies()), c.frequencies, 1e-15, "frequencies");
        linear_test::ExpectVectorNear(values(plant.GetRealParts()), c.re, 1e-12, "re");
        linear_test::ExpectVectorNear(values(plant.GetImagParts()), c.im, 1e-12, "im");
        linear_test::ExpectVectorNear(values(plant.GetMagnitudes()), c.decibels, 1e-12, "dB");
        linear_test::ExpectVectorNear(values(plant.GetPhases()), c.degrees, 1e-12, "degrees");
        EXPECT_EQ(plant.GetMagnitudes().GetCount(), static_cast<int>(c.frequencies.size()));
    }
}

}  // namespace

namespace {

// A zoom or drag of a Bode plot that a subsystem shows fixes its ranges and
// recomputes the frequency data over the visible range; any other plot is
// left alone, without a refresh (the measured data loaded stay).
TEST(LinearRefresh, ZoomsOfBodePlotsRefresh) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    const int handle = plain.Plots();
    const std::string measured = testing_support::TestDataFile(__FILE__, "measured_real_imag_wrap.txt");
    auto load = [&] {
        LinearSystemModel::OperationLock lock(*plain);
        ASSERT_EQ(plant.LoadFreqRealImag(MyString(platform::Utf8ToWide(measured).c_str())), 1);
        ASSERT_EQ(plant.GetFrequencies().GetCount(), 3);
    };
    // Another kind of plot, and a Bode plot that no subsystem shows.
    const int nyquist = PlotManagerGetPlotIdOfPlot(handle, plant.GetNyquistPlot());
    const int lone = PlotManagerCreateBodePlot(handle);
    for (int plotId : {nyquist, lone, -1}) {
        load();
        ViewsOf(*plain)->ZoomNormal(plotId);
        ViewsOf(*plain)->ZoomOut(plotId);
        ViewsOf(*plain)->GraphPlotDrag(plotId, 1, 1);
        EXPECT_EQ(plant.GetFrequencies().GetCount(), 3) << plotId << ": no refresh";
    }
    // The plant's Bode plot: a refresh over the axis range it keeps.
    const int bode = PlotManagerGetPlotIdOfPlot(handle, plant.GetBodePlot());
    load();
    ViewsOf(*plain)->ZoomNormal(bode);
    const MyArray<double>& f = plant.GetFrequencies();
    ASSERT_GT(f.GetCount(), 3);
    const double decades = std::log10(f[f.GetCount() - 1]) - std::log10(f[0]);
    const int formula = static_cast<int>(decades * 1000 + 1);
    EXPECT_NEAR(f.GetCount(), formula < 5000 ? 10000 : formula, 1);
    EXPECT_GT(decades, 0.0);
}

}  // namespace
