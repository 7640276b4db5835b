// The analysis options of a linear system model as the host and the plot
// panels set them: unit changes that convert the stored curves of every
// subsystem in place and move the margin marks without a refresh, options
// that end with the full refresh, their profile keys, the plots that show
// the selected subsystem, measured data shown behind the computed curves,
// and the plot panel callback driven from a window's thread.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "LinearModelTestSupport.h"
#include "host/HostModel.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "views/LinearPlotPanelCallback.h"
#include "views/ModelViews.h"

namespace {

using linear_test::BindAllPlots;
using linear_test::LinearModelHost;
using linear_test::RunCount;
using linear_test::RunValues;

// Changes a model's options and inputs, then compares up to three records of the result: the
// subsystem's own arrays and plot bindings, the runs held by the plot manager, and the keys in the
// profile. Transfer polynomials go to the selected subsystem, a refresh fills its arrays, and the
// plot manager receives them as runs in which run 0 is the newest. The profile section outlives a
// model, so a test empties it before building one; otherwise an option left by an earlier case
// would become the starting value. Plots have to be bound before margin marks can be read, since
// the marks live in the Bode gain plot.
class LinearOptions : public ::testing::Test {
protected:
    void SetUp() override { linear_test::SelectTestLanguage(); }
};

// The default of -1 lies outside the stored 0 and 1, so a key that was never written cannot pass
// for an option switched off.
int ProfileOption(const wchar_t* key) {
    return static_cast<int>(SimulatorProfile().GetProfileInt(L"LinearSystem", key, -1));
}

// A controller-design model whose Plant is L = 4/(s + 1)^3 (the loop has
// the same gain and phase margins), every plot bound, margins on.
void MakeMarginModel(LinearModelHost& design) {
    // Binding comes first because Snapshot reads the margin marks through each subsystem's Bode
    // plot.
    BindAllPlots(design);
    design->SetCalculatePhaseGainMargin(1);
    // Selection has to precede SetTransferPolynoms, which names no subsystem itself and so reaches
    // the selected one.
    design->SetSelectedSubSystem(Plant);
    // Coefficients run from the highest power down to the constant. The phase reaches -180 degrees
    // at w = sqrt(3) = 1.732, where |L| = 4/2^3 = 0.5, a gain margin of 2 or about 6 dB. |L| = 1
    // at w = 1.233, which leaves a phase margin of about 27.1 degrees. Both margins are finite, so
    // there are marks to convert.
    const double num[] = {0, 0, 0, 4}, den[] = {1, 3, 3, 1};
    ASSERT_EQ(design->SetTransferPolynoms(num, den, 3, 0), 1);
}

// Holds copies, not references, because a unit change overwrites the subsystem's arrays in place
// and the old values would be lost. Of the margins just the first of each kind is kept; the margin
// fields stay 0 where there is no mark, so gainMargins has to be looked at before the gain fields
// are used.
struct SubSystemData {
    std::vector<double> frequencies, magnitudes, phases;
    double gainMarginFrequency = 0.0, gainMarginGain = 0.0, phaseMargin = 0.0;
    int gainMargins = 0;
};

// A std::vector can be compared with == against the vectors RunValues returns, and it keeps its
// values when the source array is later converted.
std::vector<double> Copy(const MyArray<double>& values) {
    std::vector<double> out;
    for (int i = 0; i < values.GetCount(); ++i) out.push_back(values[i]);
    return out;
}

// Needs a Bode plot bound to the subsystem: the pointer is followed without a test, so an unbound
// role must not be passed in.
SubSystemData Snapshot(LinearSubSystem& subSystem) {
    SubSystemData data;
    data.frequencies = Copy(subSystem.GetFrequencies());
    data.magnitudes = Copy(subSystem.GetMagnitudes());
    data.phases = Copy(subSystem.GetPhases());
    // The gain plot's marks hold the phase margins as well as the gain margins, so the phase plot
    // is not consulted.
    const MarginMarks& marks = subSystem.GetBodePlot()->GetGainPlot()->GetMarginMarks();
    data.gainMargins = marks.gainMargins.GetCount();
    if (data.gainMargins > 0) {
        data.gainMarginFrequency = marks.gainMargins[0]->frequency;
        data.gainMarginGain = marks.gainMargins[0]->gain;
    }
    // Read apart from the gain margins, since a system can have one kind of margin without the
    // other.
    if (marks.phaseMargins.GetCount() > 0) data.phaseMargin = marks.phaseMargins[0]->margin;
    return data;
}

// Checks that after[i] equals convert(before[i]) at every index. The tolerance is relative for
// large values and absolute below 1: an expected 1000 may differ by 1e-9, an expected 0.01 by
// 1e-12, so values near zero do not demand impossible precision. Sizes are asserted first, which
// keeps the indexing in range.
void ExpectConverted(const std::vector<double>& before, const std::vector<double>& after, double (*convert)(double),
                     const std::string& what) {
    ASSERT_EQ(before.size(), after.size()) << what;
    for (size_t i = 0; i < before.size(); ++i) {
        const double expected = convert(before[i]);
        ASSERT_NEAR(after[i], expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what << " " << i;
    }
}

// Stands in for a quantity the unit change must leave alone, so that an unwanted conversion fails
// like a missing one.
double Same(double x) { return x; }
// 2 pi rad/s becomes 1 Hz; the margin model's 1.732 rad/s becomes about 0.276 Hz.
double ToHertz(double x) { return x / (2 * std::numbers::pi); }
// 20 dB becomes 10, 0 dB becomes 1 and -20 dB becomes 0.1.
double ToAbsolute(double x) { return std::pow(10.0, x / 20.0); }
double ToRadians(double x) { return x * std::numbers::pi / 180.0; }

TEST_F(LinearOptions, UnitChangesConvertEverySubsystemInPlace) {
    // In each row one of the three converters is real and the other two are Same. The setters and
    // getters are member pointers, so one loop body serves all three options.
    const struct {
        const char* name;
        void (LinearSystemModel::*set)(int);
        int (LinearSystemModel::*get)() const;
        const wchar_t* key;
        double (*frequency)(double);
        double (*magnitude)(double);
        double (*phase)(double);
    } cases[] = {
        {"rad/s to Hz", &LinearSystemModel::SetUseRadPerSec, &LinearSystemModel::GetUseRadPerSec, L"UseRadPerSec",
         ToHertz, Same, Same},
        {"dB to absolute", &LinearSystemModel::SetUseDecibels, &LinearSystemModel::GetUseDecibels, L"UseDecibels", Same,
         ToAbsolute, Same},
        {"degrees to radians", &LinearSystemModel::SetUseDegrees, &LinearSystemModel::GetUseDegrees, L"UseDegrees", Same,
         Same, ToRadians},
    };
    // A new model per row keeps the units independent: the previous row left its option at 0, and
    // the getter is asserted to be 1 before anything is switched.
    for (const auto& c : cases) {
        linear_test::ForgetLinearSystemOptions();
        LinearModelHost design(0);
        ASSERT_TRUE(design.Valid());
        MakeMarginModel(design);
        ASSERT_EQ(((*design).*c.get)(), 1) << c.name;
        // Filled in role order, so before[role] belongs to the same subsystem in the later loop.
        std::vector<SubSystemData> before;
        for (int role = 0; role < kSubSystemRoleCount; ++role) before.push_back(Snapshot(*design->GetSubSystem(role)));
        LinearSubSystem& plant = *design->GetSubSystem(Plant);
        const MyString frequencyName = plant.VariableName(CurveVariable::Frequency);
        // An in-place conversion leaves this count alone; publishing the converted data as a new
        // run would raise it.
        const int runs = RunCount(design, frequencyName);
        // The Plant's system changes behind the model's back: a refresh would
        // show it in the data.
        {
            // The inner block releases the lock before the option setter is called.
            LinearSystemModel::OperationLock lock(*design);
            // The Plant becomes 1/(s + 10), set on the system object and not through the model. A
            // recalculation would put its low-frequency gain near 0.1 (-20 dB) in place of 4 (12
            // dB), far outside the conversion tolerance.
            const double num[] = {0, 1}, den[] = {1, 10};
            ASSERT_EQ(plant.GetSystem()->SetTransferPolynoms(num, den, 1, 0), 1);
        }

        ((*design).*c.set)(0);
        EXPECT_EQ(((*design).*c.get)(), 0) << c.name;
        EXPECT_EQ(ProfileOption(c.key), 0) << c.name;
        EXPECT_EQ(RunCount(design, frequencyName), runs) << c.name << ": the plot manager gains no run";
        for (int role = 0; role < kSubSystemRoleCount; ++role) {
            LinearSubSystem& subSystem = *design->GetSubSystem(role);
            const SubSystemData after = Snapshot(subSystem);
            const std::string what = std::string(c.name) + " role " + std::to_string(role);
            ExpectConverted(before[role].frequencies, after.frequencies, c.frequency, what + " frequencies");
            ExpectConverted(before[role].magnitudes, after.magnitudes, c.magnitude, what + " magnitudes");
            ExpectConverted(before[role].phases, after.phases, c.phase, what + " phases");
            // The plot manager's curves are the converted data.
            EXPECT_EQ(RunValues(design, subSystem.VariableName(CurveVariable::Frequency)), after.frequencies) << what;
            // Exact equality is intended: the plot manager has to hold the very doubles of the
            // subsystem, not values converted a second time with their own rounding.
            EXPECT_EQ(RunValues(design, subSystem.VariableName(CurveVariable::Magnitude)), after.magnitudes) << what;
            EXPECT_EQ(RunValues(design, subSystem.VariableName(CurveVariable::Phase)), after.phases) << what;
            // The marks moved with the units.
            ASSERT_EQ(after.gainMargins, before[role].gainMargins) << what;
            // Roles without a gain margin hold zeros in the gain fields, and those would say
            // nothing about conversion.
            if (after.gainMargins == 0) continue;
            EXPECT_NEAR(after.gainMarginFrequency, c.frequency(before[role].gainMarginFrequency),
                        1e-9 * after.gainMarginFrequency)
                << what;
            EXPECT_NEAR(after.gainMarginGain, c.magnitude(before[role].gainMarginGain), 1e-9) << what;
            // For degrees to radians the Plant's margin of about 27.1 becomes about 0.474; in the
            // other two rows it stays as it was.
            EXPECT_NEAR(after.phaseMargin, c.phase(before[role].phaseMargin), 1e-9) << what;
        }
        // Without this, a Plant that had no margins would skip the mark checks above and the test
        // would still pass.
        EXPECT_GT(before[Plant].gainMargins, 0) << "the fixture has margins";
        // The same value again changes nothing and writes no key.
        SimulatorProfile().WriteProfileInt(L"LinearSystem", c.key, 7);
        ((*design).*c.set)(0);
        // 7 is a value the setter would not write for 0, so finding it still there proves that the
        // key was not touched.
        EXPECT_EQ(ProfileOption(c.key), 7) << c.name;
        ExpectConverted(Copy(plant.GetFrequencies()), Snapshot(plant).frequencies, Same, c.name);
    }
    // Leaves no converted units in the profile for whatever builds a model next.
    linear_test::ForgetLinearSystemOptions();
}

// The Bode gain axis follows the magnitude unit and keeps it when the plot
// manager has its plots take their settings anew, as clearing runs does:
// absolute gains on a logarithmic axis, decibels on a linear one.
TEST_F(LinearOptions, BodeGainAxisKeepsItsScaleForTheMagnitudeUnit) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    linear_test::BindAllPlots(plain);
    // 4/(s^2 + 0.4s + 4) resonates at w = 2 with |G| = 4/0.8 = 5, about 14 dB, and falls off
    // above. Its decibels therefore take both signs, which a logarithmic axis could not show.
    const double num[] = {0, 0, 4}, den[] = {1, 0.4, 4};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 2, 0), 1);
    BodePlot* bode = plain->GetSubSystem(Plant)->GetBodePlot();
    ASSERT_NE(bode, nullptr);
    // The sequence crosses the setting in both directions and returns, so a scale that follows
    // just the first change is caught. GetYLinear is 1 for a linear axis and so can be compared
    // with the option itself.
    for (int decibels : {0, 1, 0}) {
        plain->SetUseDecibels(decibels);
        EXPECT_EQ(bode->GetGainPlot()->GetYLinear(), decibels) << decibels;
        PlotManagerRecalculatePlotData(plain.Plots());
        EXPECT_EQ(bode->GetGainPlot()->GetYLinear(), decibels) << decibels << " after the plot data were recalculated";
        // The phase axis is linear whichever magnitude unit is chosen.
        EXPECT_EQ(bode->GetPhasePlot()->GetYLinear(), 1) << decibels;
    }
    linear_test::ForgetLinearSystemOptions();
}

// The analyses shown end with the full refresh (the data then show a system
// changed behind the model's back); negative Nyquist frequencies wait for
// the next refresh.
TEST_F(LinearOptions, AnalysisOptionsRefreshAndWriteTheirKeys) {
    // The key is listed beside the setter because the two can differ:
    // SetUseNegativeFrequencyNyquist writes CalculateNegativeFrequencyNyquist. The root locus
    // getter likewise carries an extra word in its name.
    const struct {
        void (LinearSystemModel::*set)(int);
        int (LinearSystemModel::*get)() const;
        const wchar_t* key;
        bool refreshes;
    } cases[] = {
        {&LinearSystemModel::SetCalculatePhaseGainMargin, &LinearSystemModel::GetCalculatePhaseGainMargin,
         L"CalculatePhaseGainMargin", true},
        {&LinearSystemModel::SetCalculateStabilityMargin, &LinearSystemModel::GetCalculateStabilityMargin,
         L"CalculateStabilityMargin", true},
        {&LinearSystemModel::SetCalculatePeakResponse, &LinearSystemModel::GetCalculatePeakResponse,
         L"CalculatePeakResponse", true},
        {&LinearSystemModel::SetCalculateRootLocus, &LinearSystemModel::GetCalculateRootLocusOption,
         L"CalculateRootLocus", true},
        {&LinearSystemModel::SetCalculateStepResponseValues, &LinearSystemModel::GetCalculateStepResponseValues,
         L"CalculateStepResponseValues", true},
        {&LinearSystemModel::SetUnwrapPhase, &LinearSystemModel::GetUnwrapPhase, L"UnwrapPhase", true},
        {&LinearSystemModel::SetUseNegativeFrequencyNyquist, &LinearSystemModel::GetUseNegativeFrequencyNyquist,
         L"CalculateNegativeFrequencyNyquist", false},
    };
    for (const auto& c : cases) {
        linear_test::ForgetLinearSystemOptions();
        LinearModelHost plain(1);
        ASSERT_TRUE(plain.Valid());
        BindAllPlots(plain);
        const double num[] = {0, 1}, den[] = {1, 1};
        ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
        LinearSubSystem& plant = *plain->GetSubSystem(Plant);
        const std::wstring key = c.key;
        {
            // The Plant goes from 1/(s + 1) to 5/(s + 1) beneath the model, so its stored curve is
            // now out of date until a refresh runs.
            LinearSystemModel::OperationLock lock(*plain);
            const double other[] = {0, 5};
            ASSERT_EQ(plant.GetSystem()->SetTransferPolynoms(other, den, 1, 0), 1);
        }
        // Still the old system's value, about 0 dB at low frequency, because changing the system
        // object does not recalculate the arrays.
        const double before = plant.GetMagnitudes()[0];
        // Taking the opposite of the current value makes the call a real change whatever the
        // option starts at; a repeated value could return early and prove nothing.
        const int value = ((*plain).*c.get)() ? 0 : 1;
        ((*plain).*c.set)(value);
        EXPECT_EQ(((*plain).*c.get)(), value);
        EXPECT_EQ(ProfileOption(c.key), value) << std::string(key.begin(), key.end());
        // |5/(1 + j w)| at the first point is about 5 times (14 dB above) what it was.
        if (c.refreshes)
            EXPECT_NEAR(plant.GetMagnitudes()[0] - before, 20 * std::log10(5.0), 1e-3) << "refreshed";
        else
            EXPECT_EQ(plant.GetMagnitudes()[0], before) << "no refresh";
    }
    linear_test::ForgetLinearSystemOptions();
}

// The host names plots by id while a subsystem holds pointers, so the checks look each id up again
// and cast it to its kind before comparing.
TEST_F(LinearOptions, PlotSelectionBindsTheSelectedSubsystem) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    const int handle = design.Plots();
    const int bode = PlotManagerCreateBodePlot(handle);
    const int nyquist = PlotManagerCreateNyquistPlot(handle);
    const int nichols = PlotManagerCreateNicholsPlot(handle);
    const int poleZero = PlotManagerCreatePoleZeroPlot(handle);
    const int step = PlotManagerCreateStepResponsePlot(handle);
    // Must come before the plot setters, which take no role and bind to whichever subsystem is
    // selected at the time.
    design->SetSelectedSubSystem(Compensator);
    LinearSubSystem& compensator = *design->GetSubSystem(Compensator);
    design->SetBodePlot(bode);
    design->SetNyquistPlot(nyquist);
    design->SetNicholsPlot(nichols);
    design->SetPoleZeroPlot(poleZero);
    design->SetStepResponsePlot(step);
    EXPECT_EQ(compensator.GetBodePlot(), PlotManagerGetGraphPlot(handle, bode)->AsBodePlot());
    EXPECT_EQ(compensator.GetNyquistPlot(), PlotManagerGetGraphPlot(handle, nyquist)->AsNyquistPlot());
    EXPECT_EQ(compensator.GetNicholsPlot(), PlotManagerGetGraphPlot(handle, nichols)->AsNicholsPlot());
    EXPECT_EQ(compensator.GetPoleZeroPlot(), PlotManagerGetGraphPlot(handle, poleZero)->AsPoleZeroPlot());
    EXPECT_EQ(compensator.GetStepResponsePlot(), PlotManagerGetGraphPlot(handle, step)->AsStepResponsePlot());
    // No polynomials were set in this test, so the frequencies can only come from a refresh
    // started by the selections.
    EXPECT_GT(compensator.GetFrequencies().GetCount(), 0) << "the full refresh ran";
    // Binding the Compensator must not spill over to another role.
    EXPECT_EQ(design->GetSubSystem(Plant)->GetBodePlot(), nullptr);

    // A plot of another kind, or an unknown id, unbinds; the plot stays.
    design->SetBodePlot(nyquist);
    // The id is valid but belongs to a Nyquist plot, so the cast to a Bode plot yields nothing and
    // the earlier binding is dropped.
    EXPECT_EQ(compensator.GetBodePlot(), nullptr);
    EXPECT_NE(PlotManagerGetGraphPlot(handle, bode), nullptr);
    design->SetNyquistPlot(12345);
    EXPECT_EQ(compensator.GetNyquistPlot(), nullptr);
    // An unknown pole-zero plot changes nothing.
    design->SetPoleZeroPlot(12345);
    design->SetPoleZeroPlot(bode);
    // Unlike the Bode and Nyquist setters, this one keeps the old binding both for an unknown id
    // and for a plot of the wrong kind.
    EXPECT_NE(compensator.GetPoleZeroPlot(), nullptr);
    // The power spectral density's own Bode plot, bound and taken back.
    auto* own = static_cast<BodePlot*>(PlotManagerGetGraphPlot(handle, bode)->AsBodePlot());
    // This setter takes the plot itself instead of an id, and null is its way to unbind.
    design->SetBodePlotObject(own);
    EXPECT_EQ(compensator.GetBodePlot(), own);
    design->SetBodePlotObject(nullptr);
    EXPECT_EQ(compensator.GetBodePlot(), nullptr);
    // Nothing selected: every selection is ignored.
    design->SetSelectedSubSystem(kNoSubSystem);
    design->SetBodePlot(bode);
    // The Compensator's Bode plot was unbound just before, so a binding made without a selection
    // would show up in one of the roles.
    for (int role = 0; role < kSubSystemRoleCount; ++role) EXPECT_EQ(design->GetSubSystem(role)->GetBodePlot(), nullptr);
}

// Measured data go behind the computed curves as the older run; a file that
// cannot be read is logged and changes nothing.
TEST_F(LinearOptions, MeasuredDataAreTheRunBehindTheComputedOne) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    BindAllPlots(plain);
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    const MyString frequency = plant.VariableName(CurveVariable::Frequency);
    const MyString magnitude = plant.VariableName(CurveVariable::Magnitude);
    const std::vector<double> computed = RunValues(plain, frequency);
    const std::vector<double> computedMagnitudes = RunValues(plain, magnitude);
    // The computed curve has more than 100 points and the file has two, so the runs cannot be
    // mistaken for each other by accident.
    ASSERT_GT(computed.size(), 100u);
    ASSERT_EQ(RunCount(plain, frequency), 1);

    const std::string measured = testing_support::TestDataFile(__FILE__, "measured_real_imag_tab.txt");
    plain->LoadFreqRealImag(MyString(platform::Utf8ToWide(measured).c_str()));
    ASSERT_EQ(RunCount(plain, frequency), 2);
    // Loading puts the measured run in and the computed one in front of it again; if the order
    // were reversed, run 0 would hold the file's two points.
    EXPECT_EQ(RunValues(plain, frequency, 0), computed) << "the computed curve is the newest run again";
    EXPECT_EQ(RunValues(plain, frequency, 1), (std::vector<double>{0.1, 1.0})) << "the file's points";
    const std::vector<double> measuredMagnitudes = RunValues(plain, magnitude, 1);
    ASSERT_EQ(measuredMagnitudes.size(), 2u);
    // The file gives real and imaginary parts, which have to arrive as a gain in the current unit.
    // At w = 1 both parts have size 0.5, so the magnitude is 0.7071 or about -3.01 dB, as for 1/(1
    // + j).
    EXPECT_NEAR(measuredMagnitudes[1], 20 * std::log10(std::hypot(0.5, 0.5)), 1e-12);

    // An unreadable file: an error on the model, runs and data as they were.
    const std::vector<double> data = Copy(plant.GetFrequencies());
    host::NotifyWindow notify;
    plain->SetNotifyWindow(notify.Handle());
    // Errors are counted from here, so anything logged earlier does not matter.
    const int errors = plain->GetLog().GetErrorCount();
    testing_support::TempDir dir;
    // Two ways to be unreadable: a file that does not exist, and one that exists but has a header
    // and no points.
    for (const std::string& bad : {dir.path() + "/missing.txt", testing_support::TestDataFile(__FILE__, "measured_header_only.txt")}) {
        plain->LoadFreqGainPhase(MyString(platform::Utf8ToWide(bad).c_str()));
        EXPECT_EQ(RunCount(plain, frequency), 2) << bad;
        EXPECT_EQ(RunValues(plain, frequency, 1), (std::vector<double>{0.1, 1.0})) << bad;
        EXPECT_EQ(Copy(plant.GetFrequencies()), data) << bad;
    }
    // One error for each of the two files.
    EXPECT_EQ(plain->GetLog().GetErrorCount(), errors + 2);
    // The window is declared after the model and so is destroyed before it; taking the handle back
    // keeps the model from notifying a window that is gone.
    plain->SetNotifyWindow(nullptr);
    // The next full refresh replaces only the newest run.
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
    // Had the refresh added a run, the count would be 3 and the measured points would have moved
    // back to run 2.
    EXPECT_EQ(RunCount(plain, frequency), 2);
    EXPECT_EQ(RunValues(plain, frequency, 1), (std::vector<double>{0.1, 1.0}));
    EXPECT_EQ(RunValues(plain, magnitude, 0), computedMagnitudes);
}

// The plot panel's context menu on its window's thread: getter, setter with
// the other value, then the plot change with the plot's id.
TEST_F(LinearOptions, PlotPanelCallbackFromTheWindowThread) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    BindAllPlots(design);
    design->SetSelectedSubSystem(Plant);
    const double num[] = {0, 0, 0, 4}, den[] = {1, 3, 3, 1};
    ASSERT_EQ(design->SetTransferPolynoms(num, den, 3, 0), 1);
    // The caller owns this callback and deletes it at the end of the test.
    SimulatorPlotPanelCallback* callback = ViewsOf(*design)->CreatePlotPanelCallback();
    // Makes sure of the concrete class, on which the static_cast before Detach relies.
    ASSERT_NE(dynamic_cast<SimulatorPlotPanelCallbackLinearSystemModel*>(callback), nullptr);
    BodePlot* bode = design->GetSubSystem(Plant)->GetBodePlot();
    // PlotWindowChanged takes ids, so the bound plot is turned back into its id.
    const int bodeId = PlotManagerGetPlotIdOfPlot(design.Plots(), bode);

    // The panel works with bool where the model and its profile keys use 0 and 1, so this also
    // covers the translation between them.
    struct Toggle {
        bool (SimulatorPlotPanelCallback::*get)();
        void (SimulatorPlotPanelCallback::*set)(bool);
        const wchar_t* key;
    };
    const Toggle toggles[] = {
        {&SimulatorPlotPanelCallback::GetUseRadPerSec, &SimulatorPlotPanelCallback::SetUseRadPerSec, L"UseRadPerSec"},
        {&SimulatorPlotPanelCallback::GetUseDecibels, &SimulatorPlotPanelCallback::SetUseDecibels, L"UseDecibels"},
        {&SimulatorPlotPanelCallback::GetUseDegrees, &SimulatorPlotPanelCallback::SetUseDegrees, L"UseDegrees"},
        {&SimulatorPlotPanelCallback::GetCalculateNegativeFrequencyNyquist,
         &SimulatorPlotPanelCallback::SetCalculateNegativeFrequencyNyquist, L"CalculateNegativeFrequencyNyquist"},
        {&SimulatorPlotPanelCallback::GetCalculatePhaseGainMargin,
         &SimulatorPlotPanelCallback::SetCalculatePhaseGainMargin, L"CalculatePhaseGainMargin"},
        {&SimulatorPlotPanelCallback::GetCalculateStabilityMargin,
         &SimulatorPlotPanelCallback::SetCalculateStabilityMargin, L"CalculateStabilityMargin"},
        {&SimulatorPlotPanelCallback::GetCalculatePeakResponse, &SimulatorPlotPanelCallback::SetCalculatePeakResponse,
         L"CalculatePeakResponse"},
        {&SimulatorPlotPanelCallback::GetCalculateRootLocus, &SimulatorPlotPanelCallback::SetCalculateRootLocus,
         L"CalculateRootLocus"},
        {&SimulatorPlotPanelCallback::GetCalculateStepResponseValues,
         &SimulatorPlotPanelCallback::SetCalculateStepResponseValues, L"CalculateStepResponseValues"},
        {&SimulatorPlotPanelCallback::GetUnwrapPhase, &SimulatorPlotPanelCallback::SetUnwrapPhase, L"UnwrapPhase"},
    };
    // The window thread fills these and the main thread reads them after the join, so they need no
    // lock of their own. The checks on them also wait until then.
    std::vector<int> expected;
    std::vector<bool> available;
    // Neither the tolerance set below nor the 0.0 of a detached callback, so a getter that never
    // ran is noticed.
    double tolerance = -1;
    // Captures by reference, so the join has to come before any of the captured locals goes out of
    // scope.
    std::thread window([&] {
        MyArray<int> ids;
        ids.Add(bodeId);
        for (const Toggle& t : toggles) {
            // The getter's answer decides the value to set: an option found on is switched off and
            // must leave 0 in its key.
            const bool on = (callback->*t.get)();
            (callback->*t.set)(!on);
            callback->PlotWindowChanged(nullptr, &ids);
            expected.push_back(on ? 0 : 1);
        }
        callback->SetSelectedSystemTolerance(1e-7);
        tolerance = callback->GetSelectedSystemTolerance();
        for (int action = 0; action < 20; ++action) available.push_back(callback->IsActionAvailable(action));
        // A missing id list has to be accepted as well.
        callback->PlotWindowChanged(nullptr, nullptr);
    });
    // The host goes on with the model meanwhile.
    for (int i = 0; i < 5; ++i) design->SetTransferPolynoms(num, den, 3, 0);
    // The main thread kept setting the same polynomials, so the final Plant does not depend on how
    // the two threads interleaved. Results are read from here on.
    window.join();
    for (size_t i = 0; i < std::size(toggles); ++i) {
        const std::wstring key = toggles[i].key;
        EXPECT_EQ(ProfileOption(toggles[i].key), expected[i]) << std::string(key.begin(), key.end());
    }
    EXPECT_EQ(design->GetUseRadPerSec(), 0);
    EXPECT_EQ(design->GetTolerance(), 1e-7);
    EXPECT_EQ(tolerance, 1e-7);
    for (bool a : available) EXPECT_FALSE(a);
    // The Bode plot's refresh left the curves and the data consistent.
    LinearSubSystem& plant = *design->GetSubSystem(Plant);
    // Two threads refreshed the same subsystem; if their work had mixed, the plot manager's newest
    // run and the subsystem's array could come from different units or refreshes.
    EXPECT_EQ(RunValues(design, plant.VariableName(CurveVariable::Frequency)), Copy(plant.GetFrequencies()));

    // A detached callback answers its defaults.
    auto* linear = static_cast<SimulatorPlotPanelCallbackLinearSystemModel*>(callback);
    // Cuts the callback from the model, as a panel may outlive it. The getters then answer fixed
    // values: unwrap on, decibels off, tolerance 0.
    linear->Detach();
    EXPECT_EQ(linear->GetLinearModel(), nullptr);
    EXPECT_TRUE(callback->GetUnwrapPhase());
    EXPECT_FALSE(callback->GetUseDecibels());
    EXPECT_EQ(callback->GetSelectedSystemTolerance(), 0.0);
    callback->SetUseDecibels(true);
    // The toggles left decibels at 0, so a setter that still reached the model would show here as
    // 1.
    EXPECT_EQ(design->GetUseDecibels(), 0);
    delete callback;
    linear_test::ForgetLinearSystemOptions();
}

}  // namespace
