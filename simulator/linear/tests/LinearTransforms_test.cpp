// The transforms of a linear system model as the host runs them: balancing
// and reduction, the continuous/discrete conversion through the sampling
// dialog (answered by the UI driver) and back, filter design and filter
// application, against scipy (data/make_reference.py); the sampling dialog's
// fields; zeros and poles, the selected system's sample time and the none
// values; the minimum B-spline width.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LinearModelTestSupport.h"
#include "LinearTestSupport.h"
#include "ReferenceTypes.h"
#include "linear/SampleDialog.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

#include "data/reference_values.inc"

using linear_test::ExpectVectorNear;
using linear_test::LinearModelHost;
namespace user = platform::user;

class LinearTransforms : public ::testing::Test {
protected:
    // Runs before every test, so that the language of the messages and the stored options do not
    // depend on which tests ran earlier.
    void SetUp() override {
        linear_test::SelectTestLanguage();
        linear_test::ForgetLinearSystemOptions();
    }
};

// The selected system's transfer function with a monic denominator, the
// numerator padded in front to the denominator's length.
void ExpectSelectedTransfer(LinearSystemModel& model, const std::vector<double>& num, const std::vector<double>& den,
                            double tolerance, const std::string& what) {
    std::vector<double> n, d;
    ASSERT_EQ(model.GetTransferPolynoms(n, d), 1) << what;
    // The next line reads d[0], so an empty denominator has to end the helper here.
    ASSERT_FALSE(d.empty()) << what;
    // A copy is needed because the loop over d also divides d[0]; dividing by d[0] itself would
    // leave every later coefficient divided by 1.
    const double lead = d[0];
    for (double& x : n) x /= lead;
    for (double& x : d) x /= lead;
    // Both numerators are padded in front before they are compared, since ExpectVectorNear demands
    // equal sizes: {1} over {1, 1} becomes {0, 1}.
    std::vector<double> expectedNum(num);
    while (expectedNum.size() < den.size()) expectedNum.insert(expectedNum.begin(), 0.0);
    while (n.size() < d.size()) n.insert(n.begin(), 0.0);
    ExpectVectorNear(n, expectedNum, tolerance, what + " numerator");
    ExpectVectorNear(d, den, tolerance, what + " denominator");
}

const SystemReference& SystemNamed(const char* name) {
    // Wrapping the name in a std::string compares characters and not pointers. An unknown name
    // falls through to the first entry, so the names used in the tests must match the table.
    for (const SystemReference& r : kSystems) {
        if (std::string(r.name) == name) return r;
    }
    return kSystems[0];
}

void SetSelected(LinearSystemModel& model, const std::vector<double>& num, const std::vector<double>& den) {
    // The order comes from the denominator alone, so num must have the same length, with zeros in
    // front where its degree is lower. A failed ASSERT leaves this helper but not the calling
    // test.
    ASSERT_EQ(model.SetTransferPolynoms(num.data(), den.data(), static_cast<int>(den.size()) - 1, 0), 1);
}

TEST_F(LinearTransforms, BalancingKeepsTheSystemAndReductionRemovesTheCancelledPole) {
    LinearModelHost plain(1);
    // Checked before the host is dereferenced as a model; the other tests keep the same order.
    ASSERT_TRUE(plain.Valid());
    const SystemReference& third = SystemNamed("third_order_complex_zeros");
    SetSelected(*plain, third.num, third.den);
    EXPECT_EQ(plain->BalanceABCD(), 1);
    // Balancing only rescales the states, so the matrices may change while the transfer function
    // and the order must not.
    ExpectSelectedTransfer(*plain, third.num, third.den, 1e-9, "balanced");
    EXPECT_EQ(plain->GetOrder(0), 3);

    const SystemReference& lead = SystemNamed("lead_with_cancelling_zero");
    SetSelected(*plain, lead.num, lead.den);
    // A state-space setter keeps the non-minimal realization.
    std::vector<double> a, b, c, d;
    // Reads the matrices and sets them again, which makes the state space the master, so that the
    // order below is that of the given realization.
    ASSERT_EQ(plain->GetABCD(a, b, c, d), 1);
    ASSERT_EQ(plain->SetABCD(a.data(), b.data(), c.data(), d.data(), 2, 0), 1);
    EXPECT_EQ(plain->GetOrder(0), 2);
    // One of the two states belongs to the pole that the zero cancels. Removing it leaves 1 / (s +
    // 1), which has the same transfer function with one state less.
    EXPECT_EQ(plain->ReduceSystem(1e-9), 1);
    EXPECT_EQ(plain->GetOrder(0), 1);
    ExpectSelectedTransfer(*plain, {0.0, 1.0}, {1.0, 1.0}, 1e-9, "reduced");
}

// The conversion of every subsystem through the dialog, with each method
// the dialog offers, and back.
TEST_F(LinearTransforms, ContinuousToDiscreteThroughTheSamplingDialogAndBack) {
    const DiscreteReference& r = kDiscrete[0];
    const struct {
        int radio;
        int method;  // index of the reference's methods
        c2dTransformMethod c2d;
    } cases[] = {
        {CSampleDialog::kMethodRadio1, 2, Tustin},
        {CSampleDialog::kMethodRadio2, 0, ForwardEuler},
        {CSampleDialog::kMethodRadio3, 1, BackwardDifference},
    };
    // The radio buttons and the reference's methods are numbered differently, which is why each
    // case names both along with the enumerator expected afterwards. A new host for each case
    // starts the conversion from a continuous model.
    for (const auto& c : cases) {
        const std::string what = std::string(r.name) + " method " + std::to_string(c.method);
        LinearModelHost design(0);
        ASSERT_TRUE(design.Valid());
        // Setters and getters act on the selected subsystem, so the selection has to change before
        // each load. The measurement is given no system here and is checked later for the sample
        // time alone.
        design->SetSelectedSubSystem(Plant);
        SetSelected(*design, r.num, r.den);
        design->SetSelectedSubSystem(Compensator);
        SetSelected(*design, r.num, r.den);
        std::wstring shownSampleTime;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Sample/Frequency", {[&](HWND dialog) {
                                                // The proposed value has to be read before the
                                                // script types over it.
                                                shownSampleTime = user::Text(dialog, CSampleDialog::kSampleTimeEdit);
                                                user::Focus(dialog, CSampleDialog::kSampleTimeEdit);
                                                // std::to_wstring writes six decimals, so the
                                                // reference's sample time must be exact at that
                                                // length for the equality checks further down to
                                                // hold.
                                                user::SetText(dialog, CSampleDialog::kSampleTimeEdit,
                                                              std::to_wstring(r.sampleTime));
                                                // Moving the focus to another field makes the dialog
                                                // take over the typed sample time before the method
                                                // is chosen.
                                                user::Focus(dialog, CSampleDialog::kFrequencyEdit);
                                                user::Click(dialog, c.radio);
                                            },
                                            [&](HWND dialog) { user::Click(dialog, IDOK); }});
        {
            // The scope ends right after the conversion, so the scripted driver answers only this
            // one dialog, while the driver object lives on for the checks.
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(design->Continuous2Discrete(), 1) << what;
        }
        EXPECT_TRUE(driver.Problems().empty()) << what;
        EXPECT_EQ(shownSampleTime, L"0.1") << "the proposed sample time";
        EXPECT_EQ(design->IsModelDiscrete(), 1) << what;
        // The conversion is a command on the whole model, so both loaded subsystems must have
        // changed, not only the one that was selected when it ran.
        for (int role : {Plant, Compensator}) {
            design->SetSelectedSubSystem(role);
            EXPECT_EQ(design->GetSampleTime(), r.sampleTime) << what;
            EXPECT_EQ(design->GetTransformMethod(), c.c2d) << what;
            ExpectSelectedTransfer(*design, r.methods[c.method].num, r.methods[c.method].den, 1e-9,
                                   what + " role " + std::to_string(role));
        }
        EXPECT_EQ(design->GetSubSystem(Measurement)->GetSampleTime(), r.sampleTime) << "every subsystem";

        // The way back opens no dialog: it takes the method and the sample time stored with each
        // subsystem.
        EXPECT_EQ(design->Discrete2Continuous(), 1) << what;
        EXPECT_EQ(design->IsModelDiscrete(), 0);
        // After the return to continuous time the former sample time is no longer in force but
        // becomes the next proposal.
        EXPECT_EQ(design->GetProposedSampleTime(), r.sampleTime) << "kept for the next conversion";
        for (int role : {Plant, Compensator}) {
            design->SetSelectedSubSystem(role);
            EXPECT_EQ(design->IsDiscrete(), 0) << what;
            // Each of the three substitutions can be inverted exactly, so the original
            // coefficients must return apart from rounding.
            ExpectSelectedTransfer(*design, r.num, r.den, 1e-9, what + " back");
        }
    }
}

TEST_F(LinearTransforms, ACancelledSamplingDialogChangesNothing) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    SetSelected(*plain, {0.0, 1.0}, {1.0, 1.0});
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Sample/Frequency", {[&](HWND dialog) {
                      // A valid new value is typed before the cancel, so the test shows that input
                      // is dropped and not merely that nothing was entered.
                      user::SetText(dialog, CSampleDialog::kSampleTimeEdit, L"0.5");
                      user::Click(dialog, IDCANCEL);
                  }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(plain->Continuous2Discrete(), 0);
    }
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(plain->IsDiscrete(), 0);
    EXPECT_EQ(plain->IsModelDiscrete(), 0);
    // A tolerance of 0 turns the comparison into exact equality: a conversion there and back would
    // leave rounding and fail.
    ExpectSelectedTransfer(*plain, {0.0, 1.0}, {1.0, 1.0}, 0.0, "unchanged");
}

// The Butterworth design on the selected system, then a second prototype
// applied in series or in parallel.
TEST_F(LinearTransforms, FilterDesignAndApplicationMatchScipy) {
    for (const FilterReference& f : kFilters) {
        // The table also holds entries for other designs; only those of kind 0 and band 1 up to
        // order 6 are compared with this call.
        if (f.kind != 0 || f.band != 1 || f.order > 6) continue;
        LinearModelHost plain(1);
        ASSERT_TRUE(plain.Valid());
        EXPECT_EQ(plain->ButterworthFilter(f.order, 1.0, 1, 0.0), 1);
        ExpectSelectedTransfer(*plain, f.num, f.den, 1e-9, "Butterworth " + std::to_string(f.order));
    }
    for (const FilterCascadeReference& c : kFilterCascades) {
        const std::string what = std::to_string(c.first) + " with " + std::to_string(c.second);
        for (bool serial : {true, false}) {
            // Applying a filter replaces the selected system, so the serial and the parallel run
            // each need a newly designed first filter.
            LinearModelHost plain(1);
            ASSERT_TRUE(plain.Valid());
            ASSERT_EQ(plain->ButterworthFilter(c.first, 1.0, 1, 0.0), 1) << what;
            const int result = serial ? plain->ApplyFilterSerial(c.filterNum.data(), c.filterDen.data(), c.second)
                                      : plain->ApplyFilterParallel(c.filterNum.data(), c.filterDen.data(), c.second);
            EXPECT_EQ(result, 1) << what;
            // Both results have the product of the two denominators, so one reference den serves
            // them; only the numerators differ. Two filters 1 / (s + 1) give 1 over s^2 + 2s + 1
            // in series and 2s + 2 over it in parallel.
            ExpectSelectedTransfer(*plain, serial ? c.serialNum : c.parallelNum, c.den, 1e-9,
                                   what + (serial ? " in series" : " in parallel"));
        }
    }
    // Nothing selected: nothing designed.
    LinearModelHost none(1);
    ASSERT_TRUE(none.Valid());
    none->SetSelectedSubSystem(kNoSubSystem);
    EXPECT_EQ(none->ButterworthFilter(2, 1.0, 1, 0.0), 0);
    // Selecting the plant again shows that the refused design did not end up there: its order is
    // still 0.
    none->SetSelectedSubSystem(Plant);
    EXPECT_EQ(none->GetOrder(0), 0);
}

TEST_F(LinearTransforms, SelectedSampleTimeZerosAndPolesAndTheNoneValues) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    SetSelected(*plain, {0.0, 1.0}, {1.0, 1.0});
    // Setting a sample time marks the selected system as discrete without asking through the
    // dialog, and with it the model. No method was chosen, so Tustin is reported.
    EXPECT_EQ(plain->SetSampleTime(0.5), 1);
    EXPECT_EQ(plain->IsDiscrete(), 1);
    EXPECT_EQ(plain->IsModelDiscrete(), 1);
    EXPECT_EQ(plain->GetSampleTime(), 0.5);
    EXPECT_EQ(plain->GetTransformMethod(), Tustin);
    // A sample time of 0 means continuous. The 0.5 is not lost but remains as the proposal for the
    // next conversion.
    EXPECT_EQ(plain->SetSampleTime(0.0), 1);
    EXPECT_EQ(plain->IsDiscrete(), 0);
    EXPECT_EQ(plain->IsModelDiscrete(), 0);
    EXPECT_EQ(plain->GetProposedSampleTime(), 0.5);

    // Complex roots must come with their conjugates: refused, unchanged.
    {
        std::vector<double> num, den, numAfter, denAfter;
        // Read before the refused call, so the comparison below is with the exact earlier
        // coefficients and needs no tolerance.
        ASSERT_EQ(plain->GetTransferPolynoms(num, den), 1);
        MyDeepDeleteArray<Complex*> zeros, poles;
        poles.Add(new Complex(-1.0, 2.0));
        // The complex pole is followed by a real one, not by its conjugate, which breaks the
        // pairing rule.
        poles.Add(new Complex(-3.0, 0.0));
        linear_test::MessageWatch watch;
        EXPECT_EQ(plain->SetZerosPoles(zeros, poles, 2.0, 1, 0), 0);
        ASSERT_EQ(plain->GetTransferPolynoms(numAfter, denAfter), 1);
        EXPECT_EQ(numAfter, num) << "refused roots";
        EXPECT_EQ(denAfter, den) << "refused roots";
        ASSERT_EQ(watch.Boxes().size(), 1u);
        EXPECT_NE(watch.Boxes()[0].find(L"Complex zeros and poles must be followed by their conjugates"), std::wstring::npos);
    }
    {
        MyDeepDeleteArray<Complex*> zeros, poles;
        poles.Add(new Complex(-1.0, 2.0));
        poles.Add(new Complex(-1.0, -2.0));
        zeros.Add(new Complex(-4.0, 0.0));
        EXPECT_EQ(plain->SetZerosPoles(zeros, poles, 2.0, 1, 0), 1);
        EXPECT_NEAR(plain->GetSystemGain(), 2.0, 1e-12);
        // The zero at -4 contributes 4 at s = 0 and the poles -1 + 2i and -1 - 2i contribute 1 + 4
        // = 5, so a system gain of 2 needs the factor 2 * 5 / 4 = 2.5. The numerator is then 2.5(s
        // + 4) = 2.5s + 10, and 10 / 5 gives 2 again.
        EXPECT_NEAR(plain->GetRootLocusGain(), 2.0 * 5.0 / 4.0, 1e-12);
        ExpectSelectedTransfer(*plain, {0.0, 2.5, 10.0}, {1.0, 2.0, 5.0}, 1e-12, "roots");
    }
    plain->SetTolerance(1e-6);
    EXPECT_EQ(plain->GetTolerance(), 1e-6);

    // The analysis range takes the unit field without the unit change.
    linear_test::ForgetLinearSystemOptions();
    EXPECT_EQ(plain->SetFrequencyRange(0, 1.0, 1000.0, 1), 1);
    EXPECT_EQ(plain->GetUseRadPerSec(), 0);
    EXPECT_EQ(plain->GetAutomaticFrequencyRange(), 0);
    // The default -1 comes back only when the key is absent. The options were cleared just before,
    // so this shows that setting the range did not store the unit.
    EXPECT_EQ(SimulatorProfile().GetProfileInt(L"LinearSystem", L"UseRadPerSec", -1), -1) << "no key written";

    // With no subsystem selected, commands return 0 and getters give neutral values: 0 for
    // numbers, Tustin for the method. None of them may reach the plant that was selected before.
    plain->SetSelectedSubSystem(kNoSubSystem);
    EXPECT_EQ(plain->BalanceABCD(), 0);
    EXPECT_EQ(plain->ReduceSystem(1e-9), 0);
    EXPECT_EQ(plain->SetSampleTime(0.5), 0);
    EXPECT_EQ(plain->IsDiscrete(), 0);
    MyDeepDeleteArray<Complex*> none;
    EXPECT_EQ(plain->SetZerosPoles(none, none, 1.0, 1, 0), 0);
    EXPECT_EQ(plain->GetTolerance(), 0.0);
    EXPECT_EQ(plain->GetSampleTime(), 0.0);
    EXPECT_EQ(plain->GetSystemGain(), 0.0);
    EXPECT_EQ(plain->GetRootLocusGain(), 0.0);
    EXPECT_EQ(plain->GetTransformMethod(), Tustin);
    // This call must have no effect, which can be seen only after the plant is selected again and
    // still shows 1e-6.
    plain->SetTolerance(1.0);
    plain->SetSelectedSubSystem(Plant);
    EXPECT_EQ(plain->GetTolerance(), 1e-6);
}

// Compensator 1/s, the other three 1: T = 1/(s + 1).
TEST_F(LinearTransforms, MinimumBSplineWidthOfTheComplementarySensitivity) {
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    design->SetSelectedSubSystem(Compensator);
    // The loop is 1 / s with every other block 1, so the closed loop is (1 / s) / (1 + 1 / s) = 1
    // / (s + 1).
    SetSelected(*design, {0.0, 1.0}, {1.0, 0.0});
    double width = -1.0;
    MyString text;
    ASSERT_EQ(design->CalculateMinimumBSplineWidth(width, text), 1);
    // The width agrees with 2 pi divided by the omega in the text: 6.283 / 0.420 is about 14.96.
    EXPECT_NEAR(width, 14.95, 0.01);
    const std::wstring shown = text.GetString();
    // The amplitude of 1 / (s + 1) is 1 / sqrt(1 + w^2). At 0.01 Hz w is 0.0628, which gives
    // 0.998032; at 10 Hz it is 62.83, which gives 0.0159135.
    EXPECT_NE(shown.find(L"A = maximum amplitude value \n    0.998032 at 0.01 [Hz]\n\n"), std::wstring::npos) << shown.c_str();
    EXPECT_NE(shown.find(L"B = minimum amplitude value where cos(phi)<=0\n    0.0159135 at 10 [Hz]\n"), std::wstring::npos);
    // Only the leading digits of omega and d are matched, so later digits may vary.
    EXPECT_NE(shown.find(L"omega = 0.420"), std::wstring::npos);
    EXPECT_NE(shown.find(L"d = 14.9"), std::wstring::npos);

    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    double untouched = 3.0;
    MyString kept(L"kept");
    // This model gives no width: the call returns 0 and must leave both output arguments as the
    // caller set them.
    EXPECT_EQ(plain->CalculateMinimumBSplineWidth(untouched, kept), 0);
    EXPECT_EQ(untouched, 3.0);
    EXPECT_STREQ(kept.GetString(), L"kept");
}

// The three fields follow each other with pi in single precision.
TEST_F(LinearTransforms, SamplingDialogFieldsFollowEachOther) {
    const struct {
        int edit;
        const wchar_t* typed;
        double sampleTime, frequency, omega;
    } cases[] = {
        {CSampleDialog::kFrequencyEdit, L"50", 0.02, 50.0, 314.1592741012573},
        {CSampleDialog::kOmegaEdit, L"0", 0.0, 0.0, 0.0},
        {CSampleDialog::kFrequencyEdit, L"-2", 0.0, -2.0, -2 * 6.2831854820251465},
        {CSampleDialog::kSampleTimeEdit, L"0.25", 0.25, 4.0, 4 * 6.2831854820251465},
    };
    // With single-precision pi the factor 2 pi is 6.2831854820251465, so 50 Hz gives
    // 314.1592741012573. A sample time of 0.25 gives 4 Hz. A frequency of 0 or below has no
    // period, so the sample time becomes 0, while a negative omega still follows its frequency.
    for (const auto& c : cases) {
        CSampleDialog dialog;
        double shownOmega = 0.0;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Sample/Frequency", {[&](HWND d) {
                                                // Read before anything is typed, so it shows the
                                                // start value: 0.1 s is 10 Hz, and 10 times the
                                                // factor 2 pi is 62.83.
                                                shownOmega = std::stod(user::Text(d, CSampleDialog::kOmegaEdit));
                                                user::Focus(d, c.edit);
                                                user::SetText(d, c.edit, c.typed);
                                                // Leaving the field is what makes the other two
                                                // follow. The dialog is then cancelled, so the
                                                // members checked below must have been updated by
                                                // the change of focus and not by OK.
                                                user::Focus(d, CSampleDialog::kMethodRadio1);
                                                user::Click(d, IDCANCEL);
                                            }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_NEAR(shownOmega, 62.831854820251465, 1e-12) << "shown with 15 digits";
        EXPECT_DOUBLE_EQ(dialog.sampleTime, c.sampleTime) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.frequency, c.frequency) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.omega, c.omega) << c.typed;
    }
    CSampleDialog fresh;
    EXPECT_EQ(fresh.omega, 62.831854820251465);
    // The method table, and the disabled fourth choice.
    const c2dTransformMethod methods[] = {ForwardEuler, BackwardDifference, Tustin, ZeroOrderHold};
    // These are positions of the radio buttons, not enumerator values: Tustin is the first choice,
    // followed by forward Euler, backward difference and zero-order hold.
    const int choices[] = {1, 2, 0, 3};
    for (int i = 0; i < 4; ++i) {
        fresh.SetTransformMethod(methods[i]);
        EXPECT_EQ(fresh.methodChoice, choices[i]);
        EXPECT_EQ(fresh.GetTransformMethod(), methods[i]);
    }
    // A value outside the enumeration is ignored, so the choice keeps the 3 that the loop set
    // last.
    fresh.SetTransformMethod(static_cast<c2dTransformMethod>(7));
    EXPECT_EQ(fresh.methodChoice, 3) << "unchanged";
    // In the other direction, a choice that matches no button falls back to Tustin.
    fresh.methodChoice = 9;
    EXPECT_EQ(fresh.GetTransformMethod(), Tustin);
}

// OK refuses a sample time of 0 with the message; help goes to its topic;
// the dialog is topmost, its fourth method disabled, and renders to a PNG.
TEST_F(LinearTransforms, SamplingDialogRefusesNoSampleTimeAndRenders) {
    testing_support::TempDir dir;
    const std::string png = dir.path() + "/sample_dialog.png";
    // Each flag starts with the opposite of what is expected, so the checks fail if the script's
    // first step never runs.
    bool topmost = false, zeroOrderHoldEnabled = true, rendered = false;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Sample/Frequency", {[&](HWND d) {
                                            topmost = (GetWindowLongPtrW(d, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
                                            zeroOrderHoldEnabled = user::IsEnabled(d, CSampleDialog::kMethodRadio4);
                                            CBitmap image;
                                            rendered = platform::RenderWindow(d, &image) && image.SavePng(png);
                                            // The 0 makes OK fail with a message box, which the
                                            // driver answers. The dialog stays open, and only for
                                            // that reason can the next two steps click help and
                                            // then enter a valid time.
                                            user::SetText(d, CSampleDialog::kSampleTimeEdit, L"0");
                                            user::Click(d, IDOK);
                                        },
                                        [&](HWND d) { user::Click(d, CSampleDialog::kHelpButton); },
                                        [&](HWND d) {
                                            user::SetText(d, CSampleDialog::kSampleTimeEdit, L"0.2");
                                            user::Click(d, IDOK);
                                        }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    CSampleDialog dialog;
    // The fourth method cannot be clicked because its button is disabled, but a caller may preset
    // it, and the dialog must return it unchanged.
    dialog.SetTransformMethod(ZeroOrderHold);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(dialog.sampleTime, 0.2);
    EXPECT_EQ(dialog.GetTransformMethod(), ZeroOrderHold) << "a preset choice stays";
    EXPECT_TRUE(topmost);
    EXPECT_FALSE(zeroOrderHoldEnabled);
    EXPECT_TRUE(rendered);
    bool refused = false, help = false;
    // The driver records boxes and opened documents as events, so the refusal and the help call
    // can be checked after the dialog has closed.
    for (const platform::UiEvent& e : driver.Events()) {
        if (e.kind == platform::UiEvent::Kind::MessageBox && e.text == L"Sample time must be larger than zero") refused = true;
        if (e.kind == platform::UiEvent::Kind::ShellOpen &&
            e.text.find(L"Toolboxes_Frequency_Domain_Toolbox_Linear_System_Editor_continuousdiscrete.htm") !=
                std::wstring::npos)
            help = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(help);
    // Loading the picture again shows that the file is a readable PNG, and the width rules out an
    // empty or collapsed window.
    CBitmap image;
    ASSERT_TRUE(image.LoadPng(png));
    EXPECT_GT(image.GetSize().cx, 200);
}

}  // namespace
