// Regions: defaults, the derived values with their unbounded and
// zero-duration rules, the region information, the settings in XML and text
// form, the accessors, the parameter checks with their messages and the
// run-time names.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "lumbrel/LumbrelApp.h"
#include "lumbrel/MotionLaws.h"

namespace {

using lumbrel::kUnbounded;
using lumbrel::Wendrix;

// The raw pointer from CreateMotionLaw is owned from here on, so each region is deleted at the end
// of its test's scope.
std::unique_ptr<Wendrix> Law(int index) { return std::unique_ptr<Wendrix>(lumbrel::CreateMotionLaw(index)); }

std::string Narrow(MyString& s) { return s.IsEmpty() ? std::string() : std::string(s.ToUtf8()); }

TEST(Wendrix, NewRegionsOfEveryLawStartAlike) {
    for (int i = 0; i < lumbrel::kMotionLawCount; ++i) {
        SCOPED_TRACE(i);
        auto law = Law(i);
        EXPECT_EQ(law->GetStartTime(), 0);
        EXPECT_EQ(law->GetStopTime(), 1);
        EXPECT_EQ(law->GetStartLevel(), 0);
        EXPECT_EQ(law->GetStopLevel(), 0);
        EXPECT_EQ(law->GetStartTimeFromPrevious(), 1);
        EXPECT_EQ(law->GetStartLevelFromPrevious(), 1);
        EXPECT_EQ(law->IsValid(0), 1);
        const double values[] = {law->GetPositionFactor(),    law->GetVelocityFactor(),     law->GetAccelerationFactor(),
                                 law->GetJerkFactor(),         law->GetInitialJerkFactor(),  law->GetCrossoverJerkFactor(),
                                 law->GetMaximumPosition(),    law->GetMaximumVelocity(),    law->GetMaximumAcceleration(),
                                 law->GetMaxJerk(),            law->GetRiseTime(),           law->GetInitialJerk(),
                                 law->GetCrossoverJerk()};
        for (double v : values) EXPECT_EQ(v, 0);
    }
}

TEST(Wendrix, DerivedValuesWithUnboundedFactorsAndZeroDurations) {
    struct Case {
        int law;
        double t0, t1, y0, y1;
        double velocity, acceleration, jerk, initial, crossover;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // Ramp without amplitude: bounded velocity 0, unbounded acceleration,
        // no jerk although its factor is unbounded; crossover factor 0.
        {1, 0, 2, 1, 1, 0, kUnbounded, 0, kUnbounded, 0},
        // Cubic over no time with an amplitude: unbounded, the jerk infinite.
        {6, 1, 1, 0, 2, kUnbounded, kUnbounded, inf, kUnbounded, kUnbounded},
        // Cubic over no time and no amplitude: all zero.
        {6, 1, 1, 3, 3, 0, 0, 0, 0, 0},
        // Cubic over 2 s and 4 m: factor * H / T^k.
        {6, 0, 2, 1, 5, 4, 8, 16, 16, -16},
        // Trapezoidal: unbounded jerk with an amplitude.
        {2, 0, 1, 0, -1, -2, -4, kUnbounded, kUnbounded, kUnbounded},
    };
    // Take the cubic over 2 s: H = 5 - 1 = 4 and T = 2, so a velocity of 4 means a factor of 2 (2
    // * 4 / 2), an acceleration of 8 a factor of 8 (8 * 4 / 4), and a jerk of 16 a factor of 32
    // (32 * 4 / 8). In the trapezoidal case H is -1, which turns the sign of velocity and
    // acceleration, while the unbounded jerks stay positive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.law);
        auto law = Law(c.law);
        law->SetRegion(c.t0, c.t1, c.y0, c.y1);
        MyString message;
        ASSERT_EQ(law->ComputeDerived(0, &message), 1);
        EXPECT_EQ(law->GetRiseTime(), c.t1 - c.t0);
        EXPECT_EQ(law->GetMaximumPosition(), c.y1 - c.y0);
        EXPECT_EQ(law->GetMaximumVelocity(), c.velocity);
        EXPECT_EQ(law->GetMaximumAcceleration(), c.acceleration);
        EXPECT_EQ(law->GetMaxJerk(), c.jerk);
        EXPECT_EQ(law->GetInitialJerk(), c.initial);
        EXPECT_EQ(law->GetCrossoverJerk(), c.crossover);
    }
}

TEST(Wendrix, SummaryOfASineRegion) {
    lumbrel::ProfileSine sine;
    sine.SetRegion(0, 2, 0, 1);
    MyString labels, values;
    // No ComputeDerived call is needed first. Labels and values come as two texts of twelve lines
    // each, matched by line, so a line added to one must be added to the other; the labels end
    // with a line break and the values do not.
    sine.GetSummary(0, &labels, &values);
    EXPECT_EQ(Narrow(labels),
              "Start Level:\nEind Level:\nAmplitude:\nStart Time:\nStop Time:\nRise Time:\nMaximum Position:\n"
              "Maximum Velocity:\nMaximum Acceleration:\nMaximum Jerk:\nInitial Jerk:\nCrossover Jerk:\n");
    // Over 2 s and 1 m the velocity is (pi / 2) / 2 = 0.7854, the acceleration (pi^2 / 2) / 4 =
    // 1.2337 and the crossover jerk -(pi^3 / 2) / 8 = -1.9379, each rounded to four decimals. An
    // unbounded jerk appears as 1e+300 and not as a word.
    EXPECT_EQ(Narrow(values),
              "0 {m}\n1 {m}\n1 {m}\n0 {s}\n2 {s}\n2 {s}\n1 {m}\n0.7854 {m/s}\n1.2337 {m/s2}\n1e+300 {m/s3}\n"
              "1e+300 {m/s3}\n-1.9379 {m/s3}");
}

TEST(Wendrix, SummaryOfARefusedPartialTrapezoidalShowsItsMessage) {
    lumbrel::ProfilePartialTrapezoidal law;
    MyArray<double> cv;
    // With 0 as the last argument of SetParameters the value is a percentage, so 120 is stored as
    // 1.2 although it is refused. That stored value is what the summary reports on below.
    cv.Add(120);
    MyString message;
    EXPECT_EQ(law.SetParameters(0, &cv, &message, 0), 0);
    MyString labels, values(L"kept");
    // For refused parameters the message takes the place of the labels and the values text is left
    // untouched, so earlier contents remain in it.
    law.GetSummary(0, &labels, &values);
    EXPECT_EQ(Narrow(labels), "CV should be smaller than 100%.");
    EXPECT_EQ(Narrow(values), "kept");
}

TEST(Wendrix, AccessorsFlagsAndShifts) {
    lumbrel::ProfileCubic cubic;
    // The second argument is the value to take over when the flag is set: with flag 0 the start
    // time stays 0, with 1 it becomes 5.
    cubic.SetStartTimeFromPrevious(0, 5);
    EXPECT_EQ(cubic.GetStartTimeFromPrevious(), 0);
    EXPECT_EQ(cubic.GetStartTime(), 0);
    cubic.SetStartTimeFromPrevious(1, 5);
    EXPECT_EQ(cubic.GetStartTimeFromPrevious(), 1);
    EXPECT_EQ(cubic.GetStartTime(), 5);
    cubic.SetStartLevelFromPrevious(0, 3);
    EXPECT_EQ(cubic.GetStartLevel(), 0);
    // The flag is kept as given, 2 and not 1, and still takes the level over, so it should be
    // tested for nonzero and not compared with 1.
    cubic.SetStartLevelFromPrevious(2, 3);
    EXPECT_EQ(cubic.GetStartLevelFromPrevious(), 2);
    EXPECT_EQ(cubic.GetStartLevel(), 3);
    cubic.SetStartLevel(2);
    EXPECT_EQ(cubic.GetStartLevel(), 2);
    EXPECT_EQ(cubic.GetStopLevel(), 0);  // only a flat region holds its level
    cubic.SetRegion(1, 2, 3, 4);
    // A shift moves both ends and so keeps duration and amplitude: 1 to 2 becomes 1.5 to 2.5, and
    // 3 to 4 becomes 2 to 3.
    cubic.ShiftTime(0.5);
    cubic.ShiftLevel(-1);
    EXPECT_EQ(cubic.GetStartTime(), 1.5);
    EXPECT_EQ(cubic.GetStopTime(), 2.5);
    EXPECT_EQ(cubic.GetStartLevel(), 2);
    EXPECT_EQ(cubic.GetStopLevel(), 3);

    lumbrel::ProfileFlat flat;
    flat.SetStartLevel(2);
    EXPECT_EQ(flat.GetStartLevel(), 2);
    EXPECT_EQ(flat.GetStopLevel(), 2);
    flat.SetStopLevel(-1);
    EXPECT_EQ(flat.GetStartLevel(), -1);
    EXPECT_EQ(flat.GetStopLevel(), -1);
}

TEST(Wendrix, XmlSettingsAtDepthOneAndBack) {
    lumbrel::ProfileSine fresh;
    MyString xml;
    // The depth sets the indent, here one space for depth 1, and comes back unchanged so that the
    // caller can go on writing at the same level.
    int depth = 1;
    EXPECT_EQ(fresh.WriteSettings(&xml, &depth), 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(Narrow(xml),
              " <StartTime>0</StartTime>\n <StopTime>1</StopTime>\n"
              " <StartTimeFromPrevious>true</StartTimeFromPrevious>\n <StartLevel>0</StartLevel>\n"
              " <StopLevel>0</StopLevel>\n <StartLevelFromPrevious>true</StartLevelFromPrevious>\n");

    // Another law takes the settings over; values keep all their digits.
    lumbrel::ProfileCycloidal from;
    from.SetRegion(0.1, 1.0 / 3, -2.5e-7, 12345.678901234567);
    from.SetStartLevelFromPrevious(0, 0);
    // WriteSettings appends the elements alone, with no section around them, so the root needed to
    // parse them is added by hand.
    MyString text(L"<Settings>\n");
    depth = 1;
    from.WriteSettings(&text, &depth);
    text.AppendWide(L"</Settings>\n");
    XMLDocument document;
    ASSERT_EQ(document.LoadString(text.GetString()), 1) << document.GetErrorText();
    lumbrel::ProfilePolynomial345 to;
    EXPECT_EQ(to.ReadSettings(&document, document.FindSection(L"Settings")), 1);
    EXPECT_EQ(to.GetStartTime(), 0.1);
    // The fifteen digits written, 0.333333333333333, lie about 3.3e-16 from 1/3, hence a tolerance
    // in place of equality.
    EXPECT_NEAR(to.GetStopTime(), 1.0 / 3, 1e-15);
    EXPECT_EQ(to.GetStartLevel(), -2.5e-7);
    EXPECT_NEAR(to.GetStopLevel(), 12345.678901234567, 1e-10);  // fifteen digits
    EXPECT_EQ(to.GetStartTimeFromPrevious(), 1);
    EXPECT_EQ(to.GetStartLevelFromPrevious(), 0);
}

TEST(Wendrix, XmlSettingsMissingOrUnreadableLeaveTheirFields) {
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<Settings><StartTime>abc</StartTime><StopLevel>4.5</StopLevel>"
                                  L"<StartTimeFromPrevious>TRUE</StartTimeFromPrevious>"
                                  L"<StartLevelFromPrevious>yes</StartLevelFromPrevious></Settings>"),
              1);
    lumbrel::ProfileRamp ramp;
    ramp.SetRegion(7, 8, 9, 10);
    ramp.SetStartTimeFromPrevious(0, 0);
    EXPECT_EQ(ramp.ReadSettings(&document, document.FindSection(L"Settings")), 1);
    // "abc" is no number, so 7 stays; StopTime and StartLevel are absent, so 8 and 9 stay; the
    // readable StopLevel turns 10 into 4.5.
    EXPECT_EQ(ramp.GetStartTime(), 7);
    EXPECT_EQ(ramp.GetStopTime(), 8);
    EXPECT_EQ(ramp.GetStartLevel(), 9);
    EXPECT_EQ(ramp.GetStopLevel(), 4.5);
    // The flags follow another rule: "true" is matched in capitals too, and a different word, here
    // "yes", gives 0 and does not keep the 1 the region had.
    EXPECT_EQ(ramp.GetStartTimeFromPrevious(), 1);
    EXPECT_EQ(ramp.GetStartLevelFromPrevious(), 0);
    // A null section counts as success and not as an error, so the result 1 does not tell whether
    // anything was read.
    EXPECT_EQ(ramp.ReadSettings(&document, nullptr), 1);
}

TEST(Wendrix, SettingsTextHasSixLines) {
    lumbrel::ProfileGenevaMechanism law;
    law.SetRegion(0.25, 1.0 / 3, -1, 2e-9);
    MyString text(L"head\n");
    // The settings are appended to what the text already holds, and 1/3 gets sixteen digits where
    // the XML form writes fifteen.
    EXPECT_EQ(law.WriteSettingsText(&text), 1);
    EXPECT_EQ(Narrow(text),
              "head\nStartTime 0.25\nStopTime 0.3333333333333333\nStartTimeFromPrevious 1\nStartLevel -1\n"
              "StopLevel 2e-09\nStartLevelFromPrevious 1\n");
    // The same text is read back with its "head" line still in front: a line that is no setting
    // does not make the reading fail.
    EXPECT_EQ(law.ReadSettingsText(&text), 1);
    EXPECT_EQ(law.GetStopLevel(), 2e-9);
}

// Each law's run-time function, input name, array size and expression.
TEST(Wendrix, RunTimeNames) {
    struct Case {
        int law;
        std::vector<double> raw;
        const wchar_t *function, *input, *size, *expression;
    };
    const Case cases[] = {
        {5, {}, L"ProfileSine", L"dllInput", L"", L"normalizedRegionTime"},
        {3, {0.35}, L"ProfilePartialTrapezoidal", L"dllInputPartialTrapezoidal", L"[2]",
         L"[normalizedRegionTime; 0.35]"},
        {7, {0.25, 0.1}, L"ProfilePartialCubic", L"dllInputPartialCubic", L"[3]", L"[normalizedRegionTime; 0.25; 0.1]"},
        {12, {0.1, 1.0 / 3}, L"ProfileGeneralModifiedSineWithConstantVelocity",
         L"dllInputGeneralModifiedSineWithConstantVelocity", L"[3]", L"[normalizedRegionTime; 0.1; 0.333333333333333]"},
        {14, {-12.5, 3}, L"ProfilePolynomial13579", L"dllInputPolynomial13579", L"[3]",
         L"[normalizedRegionTime; -12.5; 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.law);
        auto law = Law(c.law);
        MyArray<double> values;
        for (double v : c.raw) values.Add(v);
        MyString message;
        if (!c.raw.empty()) {
            // The final 1 marks the values as raw: 0.35 for law 3 is stored as it is, where a 0
            // would divide it by 100.
            EXPECT_EQ(law->SetParameters(0, &values, &message, 1), 1);
        }
        MyString function(L"old"), input(L"old"), size(L"old"), expression(L"old");
        law->GetDllFunctionName(&function);
        law->GetDllInputName(&input, &size);
        // The array has the normalized time first and then the parameters, so its size is their
        // number plus one: 0.1 and 1/3 give three elements, matching [3]. Size and expression come
        // from two getters that must stay in step.
        law->GetDllInputExpression(&expression);
        EXPECT_STREQ(function.Text(), c.function);
        EXPECT_STREQ(input.Text(), c.input);
        EXPECT_STREQ(size.Text(), c.size);
        EXPECT_STREQ(expression.Text(), c.expression);
    }
}

TEST(Wendrix, ParameterSetsAndRows) {
    // The fields shown and raw hold the same defaults in two scales, such as 20 percent and 0.2.
    // Law 14 takes plain numbers, which are not scaled.
    struct Case {
        int law;
        const wchar_t* set;
        std::vector<const wchar_t*> rows;
        std::vector<double> shown, raw;
    };
    const Case cases[] = {
        {0, nullptr, {}, {}, {}},
        {3, L"CV(%)", {L"CV(%)"}, {20}, {0.2}},
        {7, L"CV(%) & CA(%)", {L"CV(%)", L"CA(%)"}, {20, 20}, {0.2, 0.2}},
        {12, L"alpha(%) & n(%)", {L"alpha(%)", L"n(%)"}, {10, 30}, {0.1, 0.3}},
        {14, L"BB & BM", {L"BB", L"BM"}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.law);
        auto law = Law(c.law);
        MyDeepDeleteArray<MyString*> sets;
        law->GetParameterSets(&sets);
        ASSERT_EQ(sets.GetCount(), c.set ? 1 : 0);
        if (c.set) {
            EXPECT_STREQ(sets[0]->Text(), c.set);
        }
        for (int raw = 0; raw < 2; ++raw) {
            MyDeepDeleteArray<MyString*> rows;
            MyArray<double> values;
            law->GetParameterRows(0, &rows, &values, raw);
            ASSERT_EQ(rows.GetCount(), static_cast<int>(c.rows.size()));
            ASSERT_EQ(values.GetCount(), static_cast<int>(c.rows.size()));
            for (size_t k = 0; k < c.rows.size(); ++k) {
                EXPECT_STREQ(rows[k]->Text(), c.rows[k]);
                EXPECT_DOUBLE_EQ(values[k], raw ? c.raw[k] : c.shown[k]);
            }
        }
        MyDeepDeleteArray<MyString*> none;
        MyArray<double> noValues;
        // Set numbers start at 0 and these laws have one set at most, so number 1 is unknown and
        // gives no rows.
        law->GetParameterRows(1, &none, &noValues, 0);
        EXPECT_EQ(none.GetCount(), 0);
    }

    // Raw values read back from a submodel show in percent.
    lumbrel::ProfilePartialCubic cubic;
    MyArray<double> raw;
    raw.Add(0.25);
    raw.Add(0.1);
    MyString message;
    EXPECT_EQ(cubic.SetParameters(0, &raw, &message, 1), 1);
    MyDeepDeleteArray<MyString*> rows;
    MyArray<double> shown;
    cubic.GetParameterRows(0, &rows, &shown, 0);
    EXPECT_DOUBLE_EQ(shown[0], 25);
    EXPECT_DOUBLE_EQ(shown[1], 10);
}

// (law, values as the dialog gives them) -> (result, message, what is stored).
TEST(Wendrix, ParameterChecksAndTheirMessages) {
    struct Case {
        int law;
        std::vector<double> values;
        int result;
        const char* message;
        std::vector<double> stored;  // empty: nothing stored (defaults kept)
    };
    // Values are stored before they are checked, so a refused 120 still leaves 1.2; a wrong number
    // of values stores nothing. A value's own range is checked before the relation between the
    // two: CV 100 with CA 20 breaks both rules and gets the message about CV. For CV 20 the CA
    // limit is (100 - 20) / 2 = 40, so 45 is refused. Law 3 accepts a CV of 0 where law 7 does
    // not.
    const Case cases[] = {
        {5, {}, 1, "", {}},
        {5, {1}, 0, "There are no options to set", {}},
        {3, {0}, 1, "", {0}},
        {3, {-5}, 0, "CV should be larger than 0%.", {-0.05}},
        {3, {100}, 0, "CV should be smaller than 100%.", {1}},
        {3, {120}, 0, "CV should be smaller than 100%.", {1.2}},
        {3, {10, 20}, 0, "", {0.2}},
        {7, {20, 20}, 1, "", {0.2, 0.2}},
        {7, {0, 20}, 0, "CV should be larger than 0%.", {0, 0.2}},
        {7, {100, 20}, 0, "CV should be smaller than 100%.", {1, 0.2}},
        {7, {20, 0}, 0, "CA should be larger than 0%.", {0.2, 0}},
        {7, {20, 100}, 0, "CA should be smaller than 100%.", {0.2, 1}},
        {7, {20, 45}, 0, "CA should be smaller than 40%\nCV+2*CA < 100%.", {0.2, 0.45}},
        {7, {20}, 0, "", {0.2, 0.2}},
        {12, {10, 30}, 1, "", {0.1, 0.3}},
        {12, {0, 30}, 0, "Alpha should be larger than 0%.\n(0% < alpha < n < 50%).", {0, 0.3}},
        {12, {50, 30}, 0, "Alpha should be smaller than 50%.\n(0% < alpha < n < 50%).", {0.5, 0.3}},
        {12, {10, 0}, 0, "n should be larger than 0%.\n(0% < alpha < n < 50%).", {0.1, 0}},
        {12, {10, 50}, 0, "n should be smaller than 50%.\n(0% < alpha < n < 50%).", {0.1, 0.5}},
        {12, {30, 30}, 0, "Alpha should be smaller than n.\n(0% < alpha < n < 50%).", {0.3, 0.3}},
        {14, {1000, -20}, 1, "", {1000, -20}},
        {14, {1}, 0, "", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.law << " " << c.message);
        auto law = Law(c.law);
        MyArray<double> values;
        for (double v : c.values) values.Add(v);
        MyString message;
        EXPECT_EQ(law->SetParameters(0, &values, &message, 0), c.result);
        EXPECT_EQ(Narrow(message), c.message);
        if (c.stored.empty()) continue;
        MyDeepDeleteArray<MyString*> rows;
        MyArray<double> stored;
        law->GetParameterRows(0, &rows, &stored, 1);
        ASSERT_EQ(stored.GetCount(), static_cast<int>(c.stored.size()));
        for (size_t k = 0; k < c.stored.size(); ++k) EXPECT_DOUBLE_EQ(stored[k], c.stored[k]);
    }

    // The CA limit follows CV; a null message is allowed.
    lumbrel::ProfilePartialCubic cubic;
    MyArray<double> values;
    values.Add(30);
    values.Add(36);
    MyString message;
    EXPECT_EQ(cubic.SetParameters(0, &values, &message, 0), 0);
    // The limit in the text is worked out from CV: (100 - 30) / 2 = 35, so 36 is just too large.
    EXPECT_EQ(Narrow(message), "CA should be smaller than 35%\nCV+2*CA < 100%.");
    // The refused values are still stored, so checking them again fails in the same way.
    EXPECT_EQ(cubic.CheckParameters(0, nullptr), 0);
}

TEST(Wendrix, ParameterisedCoefficientsFromTheirParameters) {
    // Partial Trapezoidal with CV 0: the trapezoidal values.
    lumbrel::ProfilePartialTrapezoidal trapezoid;
    MyArray<double> zero;
    zero.Add(0);
    MyString message;
    ASSERT_EQ(trapezoid.SetParameters(0, &zero, &message, 0), 1);
    // No ComputeDerived call comes before this: a successful SetParameters already brings the
    // factors up to date.
    EXPECT_EQ(trapezoid.GetVelocityFactor(), 2);
    EXPECT_EQ(trapezoid.GetAccelerationFactor(), 4);
    EXPECT_EQ(trapezoid.GetCrossoverJerkFactor(), 0);

    // Partial Cubic's defaults.
    lumbrel::ProfilePartialCubic cubic;
    // A new region has factors of 0 until they are worked out, so the defaults need this call. The
    // expected figures below are rounded, to within 0.00005 and 0.0005, which the tolerances allow
    // for.
    ASSERT_EQ(cubic.ComputeDerived(0, &message), 1);
    EXPECT_NEAR(cubic.GetVelocityFactor(), 1.6667, 1e-4);
    EXPECT_NEAR(cubic.GetAccelerationFactor(), 5.5556, 1e-4);
    EXPECT_NEAR(cubic.GetJerkFactor(), 55.556, 1e-3);

    // Outside the ranges the coefficients are unbounded, not a failure.
    lumbrel::ProfileGeneralModifiedSineWithConstantVelocity general;
    MyArray<double> wide;
    wide.Add(0.1);
    wide.Add(1.5);
    // The second value, raw 1.5, is 150 percent and far beyond the 50 percent limit for n.
    // ComputeDerived still returns 1, so a caller has to look for kUnbounded, or check the
    // parameters, to learn that the factors are of no use.
    general.SetParameters(0, &wide, &message, 1);
    ASSERT_EQ(general.ComputeDerived(0, &message), 1);
    EXPECT_EQ(general.GetVelocityFactor(), kUnbounded);
    EXPECT_EQ(general.GetCrossoverJerkFactor(), kUnbounded);

    // 1-3-5-7-9 without end or middle jerk.
    lumbrel::ProfilePolynomial13579 polynomial;
    MyArray<double> none;
    none.Add(0);
    none.Add(0);
    ASSERT_EQ(polynomial.SetParameters(0, &none, &message, 0), 1);
    // 1.640625 is 105 / 64, which a double holds exactly, so it can be compared for equality.
    EXPECT_EQ(polynomial.GetVelocityFactor(), 1.640625);
    EXPECT_EQ(polynomial.GetInitialJerkFactor(), 0);
    EXPECT_EQ(polynomial.GetCrossoverJerkFactor(), 0);
    EXPECT_EQ(polynomial.SetParameters(1, &none, &message, 0), 0);
}

}  // namespace

namespace {

// Messages come from the language table when it has them: line breaks
// written as backslash-n, "%%" shown as one "%", and a translated format
// that does not take exactly one number replaced by the English one. The
// English table selected at the end has no messages, so the built-in
// English texts apply again for the tests that follow.
TEST(LumbrelMessages, LanguageTableTextsAndUnsafeFormats) {
    const wchar_t* table =
        LR"(<Languages>
 <Language name="English" code="EN"/>
 <Language name="Deutsch" code="DE">
  <Message name="CVLargerThan0">CV muss größer als 0% sein.</Message>
  <Message name="CASmallerThanFormat">CA %s kleiner als %g%%</Message>
  <Message name="AlphaSmallerThann">Alpha kleiner als n.\n(0%% &lt; alpha &lt; n &lt; 50%%).</Message>
  <Message name="EndLevel">Endniveau</Message>
 </Language>
</Languages>)";
    // The library's language service serves the whole process. It starts as
    // the library's application leaves it, the table is read anew, and the
    // library's own table is put back at the end.
    lumbrel::TheApp();
    // The destructor puts the table back even when an ASSERT leaves the test early. Without it the
    // German table would stay in the process-wide service and change the messages other tests
    // compare.
    struct PutBack {
        ~PutBack() {
            MyString own;
            if (LoadXmlDataResource(15001, own)) g_languageToggle.SetBuiltinText(own.Text());
            g_languageToggle.Load(nullptr, LanguageIdentity(L"EN", L"English"));
        }
    } putBack;
    g_languageToggle.SetBuiltinText(table);
    ASSERT_EQ(g_languageToggle.Load(nullptr, LanguageIdentity(L"DE", L"Deutsch")), 1) << g_languageToggle.GetErrorText();

    struct Case {
        int law;
        std::vector<double> values;
        const char* message;
    };
    // The second case falls back to English because the translated format has %s besides %g; its
    // 40 is (100 - 20) / 2. In the third, the table's backslash-n, doubled percent signs and
    // escaped less-than signs come out as a line break, single percent signs and plain less-than
    // signs.
    const Case cases[] = {
        {3, {-1}, "CV muss größer als 0% sein."},
        {7, {20, 45}, "CA should be smaller than 40%\nCV+2*CA < 100%."},
        {12, {30, 30}, "Alpha kleiner als n.\n(0% < alpha < n < 50%)."},
    };
    for (const Case& c : cases) {
        auto law = Law(c.law);
        MyArray<double> values;
        for (double v : c.values) values.Add(v);
        MyString message;
        EXPECT_EQ(law->SetParameters(0, &values, &message, 0), 0);
        EXPECT_EQ(Narrow(message), c.message);
    }
    lumbrel::ProfileRamp ramp;
    MyString labels, values;
    ramp.GetSummary(0, &labels, &values);
    // The first two lines are 13 and 11 characters long, 24 together. Start Level has no entry in
    // the table and keeps its built-in text; the colon is not part of the table's text but is
    // added to it.
    EXPECT_EQ(Narrow(labels).substr(0, 24), "Start Level:\nEndniveau:\n");

    ASSERT_EQ(g_languageToggle.SetLanguage(LanguageIdentity(L"EN", L"English")), 1);
    ramp.GetSummary(0, &labels, &values);
    EXPECT_EQ(Narrow(labels).substr(0, 25), "Start Level:\nEind Level:\n");
}

}  // namespace
