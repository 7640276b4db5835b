// The calculators of the parameters page for tables of (law, input choice,
// motion type, inputs): the result, the result texts, the derived fields and
// the first failing rule's message; the factor table against
// tests/data/make_law_factors.py (the laws' formulas, maxima to 40 digits),
// the 1-3-5-7-9 polynomial's scan and the relations' inverses.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testing/TestData.h"
#include "wendrix/LawCalculators.h"
#include "wendrix/SignalGeneratorDescription.h"

namespace {

using wendrix::CalculatorContext;
using wendrix::CSignalGeneratorDescription;
using wendrix::Result;
using R = wendrix::Result;

using Calculator = int (*)(CalculatorContext&);

// The table is indexed by the law code, so its order must be that of the ProfileType values: 0 is
// the ramp and 13 the 1-3-5-7-9 polynomial. The index is not checked, so law has to lie in 0 to
// 13.
Calculator CalculatorOf(int law) {
    static const Calculator kCalculators[] = {
        &wendrix::CalculateRamp,          &wendrix::CalculateTrapezoidal,
        &wendrix::CalculatePartialTrapezoidal, &wendrix::CalculateGenevaMechanism,
        &wendrix::CalculateSine,          &wendrix::CalculateCubic,
        &wendrix::CalculatePartialCubic,  &wendrix::CalculateCycloidal,
        &wendrix::CalculateModSine,       &wendrix::CalculateModTrapezoidal,
        &wendrix::CalculateModSineConstVelocity, &wendrix::CalculateGenModSineConstVelocity,
        &wendrix::Calculate345Polynomial, &wendrix::Calculate13579Polynomial};
    return kCalculators[law];
}

// The page's part that the calculators see, every result bound; texts start
// as "-" so that a written one shows.
struct Page {
    CSignalGeneratorDescription description;
    MyString texts[static_cast<int>(Result::Count)];
    // Holds pointers into description and texts, so a copied Page would still write to the one it
    // was copied from. The tests build each Page in place.
    CalculatorContext context;

    // The choice is stored twice because it is read in two places: the calculator gets it in the
    // context, while the factor setter of the general modified sine reads InputChoice from the
    // description. If they differed, n could be taken as given where a case expects 2 alpha.
    explicit Page(int choice) {
        context.Description = &description;
        context.ActiveChoice = choice;
        description.InputChoice = choice;
        // Relies on the Result values running from 0 to Count - 1, as each doubles as an index
        // into texts and slots.
        for (int i = 0; i < static_cast<int>(Result::Count); ++i) {
            texts[i].AssignWide(L"-");
            context.Slots.slots[i] = &texts[i];
        }
    }
    // Returns a std::wstring so that EXPECT_EQ against a wide literal compares characters and not
    // addresses.
    std::wstring Text(Result r) const { return texts[static_cast<int>(r)].Text(); }
};

// One call of one calculator. A result of 1 means computed and 0 rejected; a rejected case lists
// no texts, and Check then demands that each slot still reads "-". Since warning and fields have
// defaults, a plain successful case can end after its texts.
struct Case {
    const char* name;
    int law;
    int choice;
    int motionType;
    std::function<void(CSignalGeneratorDescription&)> inputs;
    int result;
    std::map<Result, const wchar_t*> texts;  // the texts written; every other stays "-"
    const wchar_t* warning = L"";
    std::function<void(const CSignalGeneratorDescription&)> fields = nullptr;
};

// The law and the motion type are set before inputs runs, so a case could still override them. The
// return value, the warning, all slots and, where a case asks for it, the derived fields are
// checked.
void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    Page page(c.choice);
    page.description.ProfileType = c.law;
    page.description.MotionType = c.motionType;
    if (c.inputs) c.inputs(page.description);
    // Planted so that an admitted case, which expects an empty warning, shows that the calculator
    // clears the message of an earlier call.
    page.context.Warning.AssignWide(L"old warning");
    EXPECT_EQ(CalculatorOf(c.law)(page.context), c.result);
    EXPECT_STREQ(page.context.Warning.Text(), c.warning);
    // Goes over all results and not just the expected ones, so a text written by mistake fails
    // too. That includes the given quantity: with choice 1 the maximum velocity is an input, and
    // its slot has to stay "-".
    for (int i = 0; i < static_cast<int>(Result::Count); ++i) {
        const auto found = c.texts.find(static_cast<Result>(i));
        EXPECT_EQ(page.Text(static_cast<Result>(i)), found == c.texts.end() ? L"-" : found->second) << "result " << i;
    }
    if (c.fields) c.fields(page.description);
}

// Cases that derive the stop time pass 99 or another value that does not fit, which shows that it
// is replaced.
void Times(CSignalGeneratorDescription& d, double stroke, double start, double stop) {
    d.Stroke = stroke;
    d.StartTime = start;
    d.StopTime = stop;
}

// Choice 0 starts from the stop time, 1 from the maximum velocity, 2 from the maximum acceleration
// and 3 from the maximum jerk. A maximum is the law's factor times the stroke over the first,
// second or third power of the rise time. Numbers show six significant digits, and beyond 1e250
// "Infinite". The end time is written for the two pulse motions only. An infinite factor shows
// "Infinite" even without a stroke, except for the maximum jerk, which is then 0.
TEST(LawCalculators, TheFixedLawsWorkedCases) {
    const Case cases[] = {
        {"cycloidal from the stop time", wendrix::kCycloidal, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1, 1, 2); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"2"}, {R::MaxAcceleration, L"6.28319"},
          {R::MaxJerk, L"39.4784"}, {R::InitialJerk, L"39.4784"}, {R::CrossoverJerk, L"-39.4784"}}},
        {"3-4-5 polynomial from the maximum velocity, with a return", wendrix::k345Polynomial, 1, wendrix::kPulse,
         [](auto& d) {
             // The rise time is 1.875 * 2 / 1.875 = 2, so the stop time becomes 1 + 2 = 3 and the
             // end time 5 + 2 = 7. The maximum acceleration is 5.7735 * 2 / 2^2 = 2.88675.
             Times(d, 2, 1, 99);
             d.MaxVelocity = 1.875;
             d.ReturnTime = 5;
         },
         1,
         {{R::RiseTime, L"2"}, {R::StopTime, L"3"}, {R::EndTime, L"7"}, {R::MaxPosition, L"2"},
          {R::MaxAcceleration, L"2.88675"}, {R::MaxJerk, L"15"}, {R::InitialJerk, L"15"},
          {R::CrossoverJerk, L"-7.5"}},
         L"", [](const auto& d) {
             // These numbers are exact in binary, so plain equality holds. The fields are checked
             // as well as the texts because the calculator has to store what it derives.
             EXPECT_EQ(d.StopTime, 3.0);
             EXPECT_EQ(d.EndTime, 7.0);
             EXPECT_EQ(d.MaxVelocity, 1.875) << "the given maximum is not rewritten";
         }},
        {"cubic from the maximum jerk: the cube root of 8", wendrix::kCubic, 3, wendrix::kIntermittentStep,
         [](auto& d) {
             // With the jerk factor 32 the rise time is the cube root of 32 * 4 / 16 = 8, that is
             // 2. An intermittent step derives no end time, so that slot stays "-".
             Times(d, 4, 1, 99);
             d.MaxJerk = 16;
         },
         1,
         {{R::RiseTime, L"2"}, {R::StopTime, L"3"}, {R::MaxPosition, L"4"}, {R::MaxVelocity, L"4"},
          {R::MaxAcceleration, L"8"}, {R::InitialJerk, L"16"}, {R::CrossoverJerk, L"-16"}},
         L"", [](const auto& d) { EXPECT_NEAR(d.RiseTime, 2.0, 1e-15); }},
        {"cubic from the maximum acceleration", wendrix::kCubic, 2, wendrix::kContinuousPulse,
         [](auto& d) {
             // The rise time is the square root of 8 * 4 / 8 = 4, that is 2, and the end time is 3
             // + 2 = 5. The maxima agree with the case from the jerk, since both describe the same
             // rise.
             Times(d, 4, 1, 99);
             d.MaxAcceleration = 8;
             d.ReturnTime = 3;
         },
         1,
         {{R::RiseTime, L"2"}, {R::StopTime, L"3"}, {R::EndTime, L"5"}, {R::MaxPosition, L"4"},
          {R::MaxVelocity, L"4"}, {R::MaxJerk, L"16"}, {R::InitialJerk, L"16"}, {R::CrossoverJerk, L"-16"}}},
        {"ramp: infinite acceleration and jerks", wendrix::kRamp, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1, 1, 2); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"1"}, {R::MaxAcceleration, L"Infinite"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"0"}}},
        {"ramp with no stroke: the maximum jerk alone is 0", wendrix::kRamp, 0, wendrix::kStep,
         [](auto& d) { Times(d, 0, 1, 2); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"0"}, {R::MaxVelocity, L"0"}, {R::MaxAcceleration, L"Infinite"},
          {R::MaxJerk, L"0"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"0"}}},
        {"cubic with no stroke and a zero velocity", wendrix::kCubic, 1, wendrix::kStep,
         [](auto& d) {
             // Zero stroke over zero velocity must not end as a NaN: the rise time is 0, the stop
             // time falls on the start time 1.5, and the maxima are 0 although their divisor, the
             // rise time, is 0 as well.
             Times(d, 0, 1.5, 99);
             d.MaxVelocity = 0;
         },
         1,
         {{R::RiseTime, L"0"}, {R::StopTime, L"1.5"}, {R::MaxPosition, L"0"}, {R::MaxAcceleration, L"0"},
          {R::MaxJerk, L"0"}, {R::InitialJerk, L"0"}, {R::CrossoverJerk, L"0"}}},
        {"cycloidal downwards", wendrix::kCycloidal, 1, wendrix::kStep,
         [](auto& d) {
             // Stroke and velocity are both negative, so the rise time 2 * -1 / -2 = 1 is
             // positive. The maxima take the stroke's sign, and the crossover jerk, negative for a
             // rising stroke, turns positive.
             Times(d, -1, 1, 99);
             d.MaxVelocity = -2;
         },
         1,
         {{R::RiseTime, L"1"}, {R::StopTime, L"2"}, {R::MaxPosition, L"-1"}, {R::MaxAcceleration, L"-6.28319"},
          {R::MaxJerk, L"-39.4784"}, {R::InitialJerk, L"-39.4784"}, {R::CrossoverJerk, L"39.4784"}}},
        {"geneva mechanism from the stop time", wendrix::kGenevaMechanism, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1, 0, 1); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"2.41421"}, {R::MaxAcceleration, L"8.49327"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"-118.538"}}},
        {"exactly 1e250 is a number, more is infinite", wendrix::kRamp, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1e250, 0, 1); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1e+250"}, {R::MaxVelocity, L"1e+250"},
          {R::MaxAcceleration, L"Infinite"}, {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"},
          {R::CrossoverJerk, L"0"}}},
        {"just above 1e250 shows Infinite", wendrix::kRamp, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1.0000000001e250, 0, 1); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"Infinite"}, {R::MaxVelocity, L"Infinite"},
          {R::MaxAcceleration, L"Infinite"}, {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"},
          {R::CrossoverJerk, L"0"}}},
        {"1-3-5-7-9 polynomial with BB = BM = 0", wendrix::k13579Polynomial, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1, 1, 2); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"1.64062"},
          {R::MaxAcceleration, L"7.21455"}, {R::MaxJerk, L"66.6815"}, {R::InitialJerk, L"0"},
          {R::CrossoverJerk, L"0"}}},
        {"1-3-5-7-9 polynomial as the 3-4-5 polynomial", wendrix::k13579Polynomial, 1, wendrix::kStep,
         [](auto& d) {
             // With these BB and BM the expected texts are those of the 3-4-5 polynomial's case
             // from the maximum velocity, apart from the end time, which a step does not have.
             Times(d, 2, 1, 99);
             d.BB = 60;
             d.BM = -30;
             d.MaxVelocity = 1.875;
         },
         1,
         {{R::RiseTime, L"2"}, {R::StopTime, L"3"}, {R::MaxPosition, L"2"}, {R::MaxAcceleration, L"2.88675"},
          {R::MaxJerk, L"15"}, {R::InitialJerk, L"15"}, {R::CrossoverJerk, L"-7.5"}}},
    };
    for (const Case& c : cases) Check(c);
}

// A rejected call returns 0, leaves the slots at "-" and gives the message of one rule. Zero is
// tested before the sign, and what is tested depends on the input choice: the times for choice 0,
// the given maximum for choices 1 to 3.
TEST(LawCalculators, TheFixedLawsRejectWithTheFirstFailingRule) {
    const Case cases[] = {
        {"equal times", wendrix::kCycloidal, 0, wendrix::kStep, [](auto& d) { Times(d, 1, 2, 2); }, 0, {},
         L"Stop Time should be larger than Start Time."},
        {"a zero acceleration with a stroke", wendrix::kSine, 2, wendrix::kStep,
         [](auto& d) {
             // A stroke of 1 cannot be covered without acceleration, as the rise time would be
             // infinite.
             Times(d, 1, 1, 2);
             d.MaxAcceleration = 0;
         },
         0, {}, L"Maximum Acceleration should have a value larger than zero"},
        {"a velocity of the other sign", wendrix::kCycloidal, 1, wendrix::kStep,
         [](auto& d) {
             // A velocity against the stroke would give a negative rise time, which the sign rule
             // keeps out.
             Times(d, 1, 1, 2);
             d.MaxVelocity = -1;
         },
         0, {}, L"Amplitude and Maximum Velocity should have the same sign."},
        {"a zero jerk with a stroke", wendrix::k13579Polynomial, 3, wendrix::kStep,
         [](auto& d) {
             // The stroke is negative, yet the message is the one for zero: the zero rule comes
             // before the comparison of signs.
             Times(d, -1, 1, 2);
             d.MaxJerk = 0;
         },
         0, {}, L"Maximum Jerk should have a value larger than zero"},
        {"a jerk of the other sign", wendrix::kModSine, 3, wendrix::kStep,
         [](auto& d) {
             // The sign rule also holds the other way round, with a falling stroke and a positive
             // maximum.
             Times(d, -1, 1, 2);
             d.MaxJerk = 3;
         },
         0, {}, L"Amplitude and Maximum Jerk should have the same sign."},
        {"a given maximum does not look at the times", wendrix::kTrapezoidal, 1, wendrix::kStep,
         [](auto& d) {
             // The start time 5 lies after the stop time 2, but the stop time is derived here: the
             // rise time is 2 * 1 / 2 = 1 and the new stop time 5 + 1 = 6.
             Times(d, 1, 5, 2);
             d.MaxVelocity = 2;
         },
         1,
         {{R::RiseTime, L"1"}, {R::StopTime, L"6"}, {R::MaxPosition, L"1"}, {R::MaxAcceleration, L"4"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"Infinite"}}},
        {"a zero acceleration with no stroke passes", wendrix::kCycloidal, 2, wendrix::kStep,
         [](auto& d) {
             // The zero rule applies only where there is a stroke. With stroke 0 the rise time is
             // 0, the stop time moves from 2 to the start time 1, and the call succeeds.
             Times(d, 0, 1, 2);
             d.MaxAcceleration = 0;
         },
         1,
         {{R::RiseTime, L"0"}, {R::StopTime, L"1"}, {R::MaxPosition, L"0"}, {R::MaxVelocity, L"0"},
          {R::MaxJerk, L"0"}, {R::InitialJerk, L"0"}, {R::CrossoverJerk, L"0"}}},
    };
    for (const Case& c : cases) Check(c);
}

// These laws have further input choices that derive shape parameters from given maxima: 4 and 5
// for the general modified sine, 3 to 5 for the partial trapezoidal law and 4 for the partial
// cubic. Only there are the shape parameters written as texts, in percent. Cases that set just the
// times run with the description's defaults, 20 % for CV and CA.
TEST(LawCalculators, TheShapeParameterLawsWorkedCases) {
    const Case cases[] = {
        {"general modified sine from the stop time", wendrix::kGenModSineConstVelocity, 0, wendrix::kPulse,
         [](auto& d) {
             // alpha and n are inputs here, so their slots stay "-". As n is not 2 alpha, the case
             // runs through the general formulas.
             Times(d, 1, 1, 2);
             d.alpha = 0.1;
             d.n = 0.3;
         },
         1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"1.3749"}, {R::MaxAcceleration, L"7.19898"},
          {R::MaxJerk, L"113.081"}, {R::InitialJerk, L"113.081"}, {R::CrossoverJerk, L"0"}}},
        {"general modified sine, n = 2 alpha from the velocity", wendrix::kGenModSineConstVelocity, 4,
         wendrix::kContinuousPulse,
         [](auto& d) {
             // With n = 2 alpha the velocity factor is 1 / (1 - 2 alpha). A velocity of 1.5 with
             // stroke 1 and rise time 1 gives 1 - 2 alpha = 2/3, so alpha is 1/6, shown as
             // 16.6667%, and n is 1/3. The end time is 3 + 1 = 4.
             Times(d, 1, 1, 2);
             d.MaxVelocity = 1.5;
             d.ReturnTime = 3;
         },
         1,
         {{R::RiseTime, L"1"}, {R::Alpha, L"16.6667%"}, {R::N, L"33.3333%"}, {R::EndTime, L"4"},
          {R::MaxPosition, L"1"}, {R::MaxAcceleration, L"7.06858"}, {R::MaxJerk, L"66.6198"},
          {R::InitialJerk, L"66.6198"}, {R::CrossoverJerk, L"0"}},
         L"", [](const auto& d) {
             // The texts show six digits; the fields must hold the fractions to nearly full
             // precision.
             EXPECT_NEAR(d.alpha, 1.0 / 6, 1e-15);
             EXPECT_NEAR(d.n, 1.0 / 3, 1e-15);
         }},
        {"general modified sine, n = 2 alpha from the acceleration", wendrix::kGenModSineConstVelocity, 5,
         wendrix::kStep,
         [](auto& d) {
             // The full digits of the 7.06858 expected in the case before, so alpha and n come
             // back as 1/6 and 1/3, and the velocity as 1.5.
             Times(d, 1, 1, 2);
             d.MaxAcceleration = 7.0685834705770345;
         },
         1,
         {{R::RiseTime, L"1"}, {R::Alpha, L"16.6667%"}, {R::N, L"33.3333%"}, {R::MaxPosition, L"1"},
          {R::MaxVelocity, L"1.5"}, {R::MaxJerk, L"66.6198"}, {R::InitialJerk, L"66.6198"},
          {R::CrossoverJerk, L"0"}}},
        {"partial trapezoidal, CV from the velocity and the stop time", wendrix::kPartialTrapezoidal, 3,
         wendrix::kStep,
         [](auto& d) {
             // CV is set to 0.9 beforehand to show that this choice overwrites it.
             Times(d, 1, 1, 2);
             d.MaxVelocity = 1.5;
             d.CV = 0.9;
         },
         1,
         {{R::RiseTime, L"1"}, {R::CV, L"33.3333%"}, {R::MaxPosition, L"1"}, {R::MaxAcceleration, L"4.5"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"0"}}},
        {"partial trapezoidal from the two maxima", wendrix::kPartialTrapezoidal, 5, wendrix::kStep,
         [](auto& d) {
             // The stop time 9 is replaced: the rise time is 1 / 1.25 + 1.25 / 2.5 = 0.8 + 0.5 =
             // 1.3, and the stop time 1 + 1.3 = 2.3. Both maxima are inputs, so neither is written
             // as a text.
             Times(d, 1, 1, 9);
             d.MaxVelocity = 1.25;
             d.MaxAcceleration = 2.5;
         },
         1,
         {{R::StopTime, L"2.3"}, {R::RiseTime, L"1.3"}, {R::CV, L"23.0769%"}, {R::MaxPosition, L"1"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"0"}}},
        {"partial trapezoidal, CV from the acceleration", wendrix::kPartialTrapezoidal, 4, wendrix::kStep,
         [](auto& d) {
             // The acceleration 5 lies above the bound 4 * 1 / 1^2 = 4 that the validator sets for
             // this choice. The stop time is an input and is not written.
             Times(d, 1, 1, 2);
             d.MaxAcceleration = 5;
         },
         1,
         {{R::RiseTime, L"1"}, {R::CV, L"44.7214%"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"1.38197"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"0"}}},
        {"partial trapezoidal, CV from the acceleration of a falling stroke", wendrix::kPartialTrapezoidal, 4,
         wendrix::kStep,
         [](auto& d) {
             // The mirror image of the case before: stroke and acceleration both change sign, so
             // CV stays the same and the maximum velocity turns negative. The crossover jerk is
             // expected as "-0", a zero factor times a negative stroke, and the comparison of
             // texts tells it from "0".
             Times(d, -1, 1, 2);
             d.MaxAcceleration = -5;
         },
         1,
         {{R::RiseTime, L"1"}, {R::CV, L"44.7214%"}, {R::MaxPosition, L"-1"}, {R::MaxVelocity, L"-1.38197"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"-0"}}},
        {"partial cubic from the two maxima and the stop time", wendrix::kPartialCubic, 4, wendrix::kStep,
         [](auto& d) {
             // The velocity lies between 1 and 2, and the acceleration above 1.5^2 / (1.5 * 1 - 1)
             // = 4.5, so both rules of this choice pass.
             Times(d, 1, 1, 2);
             d.MaxVelocity = 1.5;
             d.MaxAcceleration = 8;
         },
         1,
         {{R::RiseTime, L"1"}, {R::CV, L"33.3333%"}, {R::CA, L"4.16667%"}, {R::MaxPosition, L"1"},
          {R::MaxJerk, L"54.8571"}, {R::InitialJerk, L"54.8571"}, {R::CrossoverJerk, L"0"}}},
        {"partial cubic with CV and CA of 20 %", wendrix::kPartialCubic, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1, 1, 2); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"1.66667"},
          {R::MaxAcceleration, L"5.55556"}, {R::MaxJerk, L"55.5556"}, {R::InitialJerk, L"55.5556"},
          {R::CrossoverJerk, L"0"}}},
        {"partial trapezoidal with CV 20 %", wendrix::kPartialTrapezoidal, 0, wendrix::kStep,
         [](auto& d) { Times(d, 1, 1, 2); }, 1,
         {{R::RiseTime, L"1"}, {R::MaxPosition, L"1"}, {R::MaxVelocity, L"1.66667"},
          {R::MaxAcceleration, L"4.16667"}, {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"},
          {R::CrossoverJerk, L"0"}}},
        {"partial trapezoidal from the acceleration with a return", wendrix::kPartialTrapezoidal, 2,
         wendrix::kPulse,
         [](auto& d) {
             // This is the acceleration that the default shape has for a rise time of 1, so the
             // rise time comes out as 1 again. The stop time is 0 + 1 = 1 and the end time 2 + 1 =
             // 3.
             Times(d, 1, 0, 99);
             d.MaxAcceleration = 4.166666666666667;
             d.ReturnTime = 2;
         },
         1,
         {{R::RiseTime, L"1"}, {R::StopTime, L"1"}, {R::EndTime, L"3"}, {R::MaxPosition, L"1"},
          {R::MaxVelocity, L"1.66667"}, {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"},
          {R::CrossoverJerk, L"0"}}},
        {"a derived CA outside the factor setter's range gives infinite maxima", wendrix::kPartialCubic, 4,
         wendrix::kStep,
         [](auto& d) {
             // The validator has just a lower bound for the acceleration, 4.5 here, and lets 10
             // through. The derived CA is negative, the factor setter answers with infinite
             // factors, and the call still returns 1 without a message.
             Times(d, 1, 1, 2);
             d.MaxVelocity = 1.5;
             d.MaxAcceleration = 10;
         },
         1,
         {{R::RiseTime, L"1"}, {R::CV, L"33.3333%"}, {R::CA, L"-3.33333%"}, {R::MaxPosition, L"1"},
          {R::MaxJerk, L"Infinite"}, {R::InitialJerk, L"Infinite"}, {R::CrossoverJerk, L"Infinite"}}},
    };
    for (const Case& c : cases) Check(c);
}

// A shape-parameter law's validator for one set of inputs.
struct Rejection {
    // The motion type is left at the description's default. For an admitted row the return value
    // and the empty warning are checked, but not the texts.
    const char* name;
    int law;
    int choice;
    std::function<void(CSignalGeneratorDescription&)> inputs;
    const wchar_t* warning;  // empty: admitted
};

// The limits themselves are rejected: with stroke and rise time 1, velocities of 1 and 2 fail and
// 1.999 passes. For a falling stroke the velocity rule of the general modified sine asks for more
// than -1 and less than -2, so -1.5 is rejected, while its acceleration rule admits -6.3 against
// the bound -6.28319.
TEST(LawCalculators, TheShapeParameterLawsRejectWithTheFirstFailingRule) {
    // Returns a function for a row's inputs. The capture has to be by value, since the arguments
    // are gone by the time the row is run.
    const auto maxima = [](double h, double start, double stop, double v, double a, double j) {
        return [=](CSignalGeneratorDescription& d) {
            Times(d, h, start, stop);
            d.MaxVelocity = v;
            d.MaxAcceleration = a;
            d.MaxJerk = j;
        };
    };
    // Keeps the stroke at 1 and the times at 1 and 2, so with choice 0 the shape rules are the
    // ones that can fail.
    const auto shape = [](double alpha, double n, double cv, double ca) {
        return [=](CSignalGeneratorDescription& d) {
            Times(d, 1, 1, 2);
            d.alpha = alpha;
            d.n = n;
            d.CV = cv;
            d.CA = ca;
        };
    };
    constexpr int G = wendrix::kGenModSineConstVelocity, C = wendrix::kPartialCubic,
                  T = wendrix::kPartialTrapezoidal;
    // The two range messages differ in punctuation and line break and are compared character by
    // character. The numbers in them are computed: 1 and 2 come from stroke 1 over rise time 1,
    // and the falling stroke's row expects -1 and -2.
    const wchar_t* kGmsRange =
        L"Maximum Velocity should be larger than 1 and smaller than 2.\n(amplitude/risetime < vMax < 2*amplitude/risetime";
    const wchar_t* kRange = L"Maximum Velocity should be larger than 1 and smaller than 2\n"
                            L"amplitude/risetime < vMax < 2 * amplitude/risetime";
    // The rows show the order of the rules: alpha 50 % with n 30 % reports alpha's own limit, not
    // that alpha exceeds n. The rule for CV + 2 CA names what is left for CA: with CV 20 % that is
    // (100 - 20) / 2 = 40 %. In choice 5 of the general modified sine, no stroke and no
    // acceleration get past the zero and sign rules and fail at the bound, which is 0 and must be
    // exceeded.
    const Rejection cases[] = {
        {"alpha 0", G, 0, shape(0, 0.3, 0.2, 0.2), L"Alpha should be larger than 0%.\n(0% < alpha < n < 50%)."},
        {"alpha 50 %", G, 1, shape(0.5, 0.3, 0.2, 0.2), L"Alpha should be smaller than 50%.\n(0% < alpha < n < 50%)."},
        {"n 0", G, 2, shape(0.1, 0, 0.2, 0.2), L"n should be larger than 0%.\n(0% < alpha < n < 50%)."},
        {"n 50 %", G, 3, shape(0.1, 0.5, 0.2, 0.2), L"n should be smaller than 50%.\n(0% < alpha < n < 50%)."},
        {"alpha equal to n", G, 0, shape(0.2, 0.2, 0.2, 0.2), L"Alpha should be smaller than n.\n(0% < alpha < n < 50%)."},
        {"gms: equal times", G, 0, [](auto& d) { Times(d, 1, 2, 2); }, L"Stop Time should be larger than Start Time."},
        {"gms: zero jerk", G, 3, maxima(1, 1, 2, 1, 1, 0), L"Maximum Jerk should have a value larger than zero"},
        {"gms 4: equal times", G, 4, maxima(1, 2, 2, 1.5, 1, 1), L"Stop Time should be larger than Start Time."},
        {"gms 4: zero velocity", G, 4, maxima(1, 1, 2, 0, 1, 1), L"Maximum Velocity should be larger than zero"},
        {"gms 4: other sign", G, 4, maxima(1, 1, 2, -1.5, 1, 1),
         L"Amplitude and Maximum Velocity should have the same sign."},
        {"gms 4: on the lower bound", G, 4, maxima(1, 1, 2, 1, 1, 1), kGmsRange},
        {"gms 4: on the upper bound", G, 4, maxima(1, 1, 2, 2, 1, 1), kGmsRange},
        {"gms 4: no velocity passes downwards", G, 4, maxima(-1, 1, 2, -1.5, 1, 1),
         L"Maximum Velocity should be larger than -1 and smaller than -2.\n"
         L"(amplitude/risetime < vMax < 2*amplitude/risetime"},
        {"gms 4: inside", G, 4, maxima(1, 1, 2, 1.999, 1, 1), L""},
        {"gms 5: zero acceleration", G, 5, maxima(1, 1, 2, 1, 0, 1),
         L"Maximum Acceleration should have a value larger than zero"},
        {"gms 5: other sign", G, 5, maxima(1, 1, 2, 1, -7, 1),
         L"Amplitude and Maximum Acceleration should have the same sign."},
        {"gms 5: on the bound 2 pi h / T^2", G, 5, maxima(1, 1, 2, 1, 6.283185307179586, 1),
         L"Maximum Acceleration should be larger than 6.28319\naMax > 2*pi*amplitude/risetime^2"},
        {"gms 5: downwards above the bound", G, 5, maxima(-1, 1, 2, 1, -6.3, 1), L""},
        {"gms 5: no stroke, no acceleration", G, 5, maxima(0, 1, 2, 1, 0, 1),
         L"Maximum Acceleration should be larger than 0\naMax > 2*pi*amplitude/risetime^2"},
        {"cubic: CV 0", C, 0, shape(0.1, 0.3, 0, 0.2), L"CV should be larger than 0%."},
        {"cubic: CV 100 %", C, 1, shape(0.1, 0.3, 1, 0.2), L"CV should be smaller than 100%."},
        {"cubic: CA 0", C, 2, shape(0.1, 0.3, 0.2, 0), L"CA should be larger than 0%."},
        {"cubic: CA 100 %", C, 3, shape(0.1, 0.3, 0.2, 1), L"CA should be smaller than 100%."},
        {"cubic: CV + 2 CA at 100 %, choice 0", C, 0, shape(0.1, 0.3, 0.2, 0.4),
         L"CA should be smaller than 40%\nCV+2*CA < 100%."},
        {"cubic: CV + 2 CA at 100 %, choice 3", C, 3, shape(0.1, 0.3, 0.2, 0.4),
         L"CA should be smaller than 40%\nCV+2*CA < 100%."},
        {"cubic: velocity of the other sign", C, 1,
         [](auto& d) {
             // The default CV and CA pass the shape rules, so the velocity's sign is the first
             // rule to fail.
             Times(d, 1, 1, 2);
             d.MaxVelocity = -1;
         },
         L"Amplitude and Maximum Velocity should have the same sign."},
        {"cubic 4: zero velocity", C, 4, maxima(1, 1, 2, 0, 8, 1),
         L"Maximum Velocity should have a value larger than zero"},
        {"cubic 4: on the upper bound", C, 4, maxima(1, 1, 2, 2, 8, 1), kRange},
        {"cubic 4: acceleration on its bound", C, 4, maxima(1, 1, 2, 1.5, 4.5, 1),
         L"Maximum Acceleration should be larger than 4.5\naMax > vMax^2/(vMax*rise_time-amplitude)"},
        {"cubic 4: no test of the acceleration's sign", C, 4, maxima(1, 1, 2, 1.5, 4.6, 1), L""},
        {"trapezoidal: CV 0", T, 0, shape(0.1, 0.3, 0, 0.2), L"CV should be larger than 0%."},
        {"trapezoidal: CV 100 %", T, 2, shape(0.1, 0.3, 1, 0.2), L"CV should be smaller than 100%."},
        {"trapezoidal 3: equal times", T, 3, maxima(1, 2, 2, 1.5, 1, 1), L"Stop Time should be larger than Start Time."},
        {"trapezoidal 3: zero velocity", T, 3, maxima(1, 1, 2, 0, 1, 1),
         L"Maximum Velocity should have a value not equal to zero"},
        {"trapezoidal 3: on the lower bound", T, 3, maxima(1, 1, 2, 1, 1, 1), kRange},
        {"trapezoidal 4: zero acceleration", T, 4, maxima(1, 1, 2, 1, 0, 1),
         L"Maximum Acceleration should have a value not equal to zero"},
        {"trapezoidal 4: other sign", T, 4, maxima(1, 1, 2, 1, -5, 1),
         L"Amplitude and Maximum Acceleration should have the same sign."},
        {"trapezoidal 4: on the bound 4 h / T^2", T, 4, maxima(1, 1, 2, 1, 4, 1),
         L"Maximum Acceleration should be larger than 4\naMax > 4*amplitude/risetime^2"},
        {"trapezoidal 5: no times are tested", T, 5, maxima(1, 2, 2, 1.25, 2.5, 1), L""},
        {"trapezoidal 5: zero velocity", T, 5, maxima(1, 1, 2, 0, 2.5, 1),
         L"Maximum Velocity should have a value larger than zero"},
        {"trapezoidal 5: acceleration of the other sign", T, 5, maxima(1, 1, 2, 1.25, -2.5, 1),
         L"Amplitude and Maximum Acceleration should have the same sign."},
        {"trapezoidal 5: acceleration on v^2/h", T, 5, maxima(1, 1, 2, 1.25, 1.5625, 1),
         L"Maximum Acceleration should be larger than 1.5625\naMax > vMax^2/amplitude"},
        {"trapezoidal 5: no stroke with a velocity", T, 5, maxima(0, 1, 2, 1, 2, 1),
         L"Maximum Acceleration should be larger than inf\naMax > vMax^2/amplitude"},
        {"trapezoidal 5: no stroke and no velocity", T, 5, maxima(0, 1, 2, 0, 2, 1),
         L"Maximum Velocity should be smaller than 0.\nvMax < sqrt(aMax*amplitude)"},
        {"beyond the list: admitted", T, 6, maxima(1, 2, 2, 0, 0, 0), L""},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        Page page(c.choice);
        page.description.ProfileType = c.law;
        c.inputs(page.description);
        // A second description with the same inputs shows how the fields stood before the call. A
        // rejected call must leave them so, which means that validation has to come before
        // anything is derived.
        CSignalGeneratorDescription before;
        c.inputs(before);
        const int result = CalculatorOf(c.law)(page.context);
        // *c.warning is the first character, which is zero for an empty text: such a row must be
        // admitted and return 1.
        EXPECT_EQ(result, *c.warning ? 0 : 1);
        EXPECT_STREQ(page.context.Warning.Text(), c.warning);
        if (*c.warning) {
            // Nothing was computed or written.
            for (int i = 0; i < static_cast<int>(Result::Count); ++i)
                EXPECT_EQ(page.Text(static_cast<Result>(i)), L"-") << "result " << i;
            // One factor, one derived time and one shape parameter stand for the kinds of fields
            // that a calculator writes.
            EXPECT_EQ(page.description.VelocityFactor, before.VelocityFactor);
            EXPECT_EQ(page.description.RiseTime, before.RiseTime);
            EXPECT_EQ(page.description.alpha, before.alpha);
        }
    }
}

// A choice outside a law's list, above or below it, is no error: the calculator returns 1 with an
// empty warning and derives nothing.
TEST(LawCalculators, AChoiceBeyondTheListWritesNothingAndNoDescriptionGivesZero) {
    // The first choice past each law's list, by law code: 4 for the laws with choices 0 to 3, 6
    // for the partial trapezoidal law and the general modified sine, 5 for the partial cubic. A
    // law that gains a choice needs its number raised here.
    const int beyond[wendrix::kProfileTypeCount] = {4, 4, 6, 4, 4, 4, 5, 4, 4, 4, 4, 6, 4, 4};
    for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
        SCOPED_TRACE(law);
        for (int choice : {beyond[law], beyond[law] + 3, -1}) {
            Page page(choice);
            page.description.ProfileType = law;
            // A pulse has an end time, so a calculator that went on to derive the times would show
            // in EndTime.
            page.description.MotionType = wendrix::kPulse;
            EXPECT_EQ(CalculatorOf(law)(page.context), 1);
            EXPECT_STREQ(page.context.Warning.Text(), L"");
            for (int i = 0; i < static_cast<int>(Result::Count); ++i)
                EXPECT_EQ(page.Text(static_cast<Result>(i)), L"-");
            // Gives the defaults to compare with, so the test does not depend on their values.
            const CSignalGeneratorDescription fresh;
            EXPECT_EQ(page.description.RiseTime, fresh.RiseTime);
            EXPECT_EQ(page.description.MaxVelocity, fresh.MaxVelocity);
            EXPECT_EQ(page.description.EndTime, fresh.EndTime);
        }
        // A context without a description. The planted message must survive, so the calculator has
        // to return before it clears the warning.
        CalculatorContext none;
        none.Warning.AssignWide(L"kept");
        EXPECT_EQ(CalculatorOf(law)(none), 0);
        EXPECT_STREQ(none.Warning.Text(), L"kept");
    }
}

// Two slots are bound and the rest left empty. The calculator must skip the empty ones instead of
// writing through them, and still store in the description what they would have shown.
TEST(LawCalculators, OnlyBoundResultsAreWritten) {
    CSignalGeneratorDescription d;
    Times(d, 1, 1, 2);
    d.MotionType = wendrix::kContinuousPulse;
    d.MaxVelocity = 1.5;
    MyString velocityText, alphaText;
    CalculatorContext page;
    page.Description = &d;
    page.ActiveChoice = d.InputChoice = 4;
    // velocityText receives the maximum acceleration: 7.06858, as in the worked case with the same
    // velocity of 1.5.
    page.Slots[R::MaxAcceleration] = &velocityText;
    page.Slots[R::Alpha] = &alphaText;
    EXPECT_EQ(wendrix::CalculateGenModSineConstVelocity(page), 1);
    EXPECT_STREQ(velocityText.Text(), L"7.06858");
    EXPECT_STREQ(alphaText.Text(), L"16.6667%");
    // The rise time is 2 - 1 = 1, hence the return time plus 1.
    EXPECT_EQ(d.EndTime, d.ReturnTime + 1) << "unbound results are still derived";
}

// The input choice reaches the setter through the description and not as an argument, so the same
// alpha and n can give different factors. A caller has to store InputChoice before the call.
TEST(LawFactors, TheSetterOfTheGeneralModifiedSineFollowsTheStoredInputChoice) {
    CSignalGeneratorDescription d;
    d.alpha = 0.1;
    d.n = 0.3;
    d.InputChoice = 0;
    wendrix::SetGenModSineConstVelocityFactors(d);
    EXPECT_NEAR(d.VelocityFactor, 1.3749, 1e-4);
    // With alpha 0.1 the factor is 1 / (1 - 0.2) = 1 / 0.8 = 1.25; the stored n of 0.3 plays no
    // part.
    d.InputChoice = 4;  // n is taken as 2 alpha
    wendrix::SetGenModSineConstVelocityFactors(d);
    EXPECT_DOUBLE_EQ(d.VelocityFactor, 1 / 0.8);
    // 1 - 2 alpha is 0 here, so the velocity factor has to be kInfinity, while the crossover jerk
    // factor stays 0.
    d.alpha = 0.5;
    wendrix::SetGenModSineConstVelocityFactors(d);
    EXPECT_EQ(d.VelocityFactor, wendrix::kInfinity);
    EXPECT_EQ(d.CrossoverJerkFactor, 0.0);
    // At the other end of the range the position factor is still 1, and it is the crossover jerk
    // factor that becomes infinite.
    d.alpha = 0;
    wendrix::SetGenModSineConstVelocityFactors(d);
    EXPECT_EQ(d.PositionFactor, 1.0);
    EXPECT_EQ(d.CrossoverJerkFactor, wendrix::kInfinity);
    // The two closed forms agree where n = 2 alpha.
    for (double alpha : {0.05, 0.1, 0.2, 0.24}) {
        // The largest alpha of the loop, 0.24, gives n = 0.48, still below the limit of 50 %. The
        // tolerance is relative, as the jerk factor grows large for a small alpha.
        CSignalGeneratorDescription general, doubled;
        general.alpha = doubled.alpha = alpha;
        general.n = doubled.n = 2 * alpha;
        general.InputChoice = 0;
        doubled.InputChoice = 5;
        wendrix::SetGenModSineConstVelocityFactors(general);
        wendrix::SetGenModSineConstVelocityFactors(doubled);
        EXPECT_NEAR(general.VelocityFactor, doubled.VelocityFactor, 1e-12 * doubled.VelocityFactor) << alpha;
        EXPECT_NEAR(general.AccelerationFactor, doubled.AccelerationFactor, 1e-12 * doubled.AccelerationFactor);
        EXPECT_NEAR(general.JerkFactor, doubled.JerkFactor, 1e-12 * doubled.JerkFactor);
    }
}

// The reference file: "<code> v a j j0 jmid" per law, and "13579 BB BM v a j
// j0 jmid" and "gmsc alpha n v a j j0 jmid" for sets of the parameters of
// the 1-3-5-7-9 polynomial and the general modified sine; 1e300 is infinite.
const testing_support::NamedRows& References() {
    // Read once, at the first call, and then shared by the tests that use it.
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "law_factors.txt"));
    return rows;
}

// Fourteen laws less the four that depend on parameters leave ten. The count at the end catches a
// law that is missing from the file, which the loop alone would pass over.
TEST(LawFactors, TheFixedFactorsAgreeWithTheLawsFormulas) {
    int laws = 0;
    for (const auto& [name, rows] : References()) {
        if (name == "13579" || name == "gmsc") continue;
        ++laws;
        const int code = std::stoi(name);
        SCOPED_TRACE(code);
        // ASSERT and not EXPECT: with a row or a column missing, the indexing below would read
        // past the end.
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<double>& want = rows[0];
        ASSERT_EQ(want.size(), 5u);
        const wendrix::LawFactors* factors = wendrix::FixedLawFactors(code);
        ASSERT_NE(factors, nullptr);
        EXPECT_EQ(factors->Position, 1.0);
        const double got[] = {factors->Velocity, factors->Acceleration, factors->Jerk, factors->InitialJerk,
                              factors->CrossoverJerk};
        for (int i = 0; i < 5; ++i) {
            // The file's 1e300 lies above kInfinityLimit. Such a column has to equal kInfinity
            // itself, since a tolerance relative to 1e300 would mean nothing.
            if (want[i] > wendrix::kInfinityLimit) {
                EXPECT_EQ(got[i], wendrix::kInfinity) << "column " << i;
            } else {
                // The tolerance is relative for factors above 1 and absolute below, so that a
                // wanted 0 still leaves room for rounding.
                EXPECT_NEAR(got[i], want[i], 1e-12 * std::max(1.0, std::fabs(want[i]))) << "column " << i;
            }
        }
    }
    EXPECT_EQ(laws, 10);
    // The laws with shape parameters and the 1-3-5-7-9 polynomial have no row.
    for (int code : {2, 6, 11, 13, 14, -1}) EXPECT_EQ(wendrix::FixedLawFactors(code), nullptr) << code;
    // The loop above allows a deviation of 1e-12; this line pins the stored velocity factor to its
    // last digit.
    EXPECT_EQ(wendrix::FixedLawFactors(wendrix::kGenevaMechanism)->Velocity, 2.4142135623730985);
}

// The factors of the laws with parameters against their derivation, row by
// row: the 1-3-5-7-9 polynomial from BB and BM, the general modified sine
// from alpha and n (with n both above and below 2 alpha).
TEST(LawFactors, TheLawsWithParametersHaveTheirTrueMaxima) {
    // set is a plain function pointer, which works because the lambdas below capture nothing. rows
    // is the number of rows the file must hold for the family, so a shortened file fails instead
    // of testing less.
    struct Family {
        const char* name;
        void (*set)(CSignalGeneratorDescription&, double, double);
        size_t rows;
    } families[] = {
        {"13579",
         [](CSignalGeneratorDescription& d, double bb, double bm) {
             d.BB = bb;
             d.BM = bm;
             wendrix::Set13579PolynomialFactors(d);
         },
         6},
        {"gmsc",
         [](CSignalGeneratorDescription& d, double alpha, double n) {
             d.alpha = alpha;
             d.n = n;
             // Makes the setter use the row's n. With choice 4 or 5 it would take 2 alpha, and the
             // rows with another n would fail.
             d.InputChoice = 0;
             wendrix::SetGenModSineConstVelocityFactors(d);
         },
         6},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        // at() throws for a name that is not there, so its presence is asserted first.
        ASSERT_EQ(References().count(family.name), 1u);
        ASSERT_EQ(References().at(family.name).size(), family.rows);
        for (const std::vector<double>& row : References().at(family.name)) {
            ASSERT_EQ(row.size(), 7u);
            SCOPED_TRACE(row[0]);
            SCOPED_TRACE(row[1]);
            // A new description for each row, so that no factor left from the row before can pass
            // for a result.
            CSignalGeneratorDescription d;
            family.set(d, row[0], row[1]);
            EXPECT_EQ(d.PositionFactor, 1.0);
            // In the order of the file's columns. The first two of a row's seven numbers are the
            // parameters, hence row[2 + i] below.
            const double got[] = {d.VelocityFactor, d.AccelerationFactor, d.JerkFactor, d.InitialJerkFactor,
                                  d.CrossoverJerkFactor};
            for (int i = 0; i < 5; ++i)
                EXPECT_NEAR(got[i], row[2 + i], 1e-12 * std::max(1.0, std::fabs(row[2 + i]))) << "column " << i;
        }
    }
}

// Rise time -> maximum -> rise time for every law whose factor is finite.
TEST(Relations, TheRiseTimeComesBackThroughEveryFiniteMaximum) {
    // Both signs of the stroke are run: the maxima take its sign, and the inverses must still give
    // back a positive time.
    for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
        for (double stroke : {2.3, -0.7}) {
            SCOPED_TRACE(law);
            CSignalGeneratorDescription d;
            d.ProfileType = law;
            d.InputChoice = 0;
            // f is null for the laws with parameters, which go through their setters with the
            // default shape; the last branch is left for the partial trapezoidal law. From the
            // table three factors are enough, as the round trips use velocity, acceleration and
            // jerk.
            if (const wendrix::LawFactors* f = wendrix::FixedLawFactors(law)) {
                d.VelocityFactor = f->Velocity;
                d.AccelerationFactor = f->Acceleration;
                d.JerkFactor = f->Jerk;
            } else if (law == wendrix::k13579Polynomial) {
                wendrix::Set13579PolynomialFactors(d);
            } else if (law == wendrix::kGenModSineConstVelocity) {
                wendrix::SetGenModSineConstVelocityFactors(d);
            } else if (law == wendrix::kPartialCubic) {
                wendrix::SetPartialCubicFactors(d);
            } else {
                wendrix::SetPartialTrapezoidalFactors(d);
            }
            d.Stroke = stroke;
            d.StartTime = 0.25;
            d.StopTime = 1.95;
            // T is 1.95 - 0.25 = 1.7. The call also has to store it as RiseTime, from which
            // CalcMaxVelocity works on the next line.
            const double T = d.CalcRiseTimeFromStopTime();
            d.CalcMaxVelocity();
            EXPECT_NEAR(d.CalcRiseTimeFromMaxVelocity(), T, 1e-12);
            // An infinite factor, such as the ramp's, gives an infinite maximum from which no rise
            // time can be had. The velocity factor is finite for all laws here and needs no such
            // test.
            if (d.AccelerationFactor < wendrix::kInfinityLimit) {
                // Put back so that each round trip starts from T itself and not from a rounded
                // value that the inverse before may have left.
                d.RiseTime = T;
                d.CalcMaxAcceleration();
                EXPECT_NEAR(d.CalcRiseTimeFromMaxAcceleration(), T, 1e-12);
            }
            if (d.JerkFactor < wendrix::kInfinityLimit) {
                d.RiseTime = T;
                d.CalcMaxJerk();
                EXPECT_NEAR(d.CalcRiseTimeFromMaxJerk(), T, 1e-12);
            }
            // Start time plus rise time has to give back the stop time, whichever round trip ran
            // last.
            EXPECT_NEAR(d.CalcStopTime(), 1.95, 1e-15);
        }
    }
}

// Where a divisor is 0 the relations answer with set values: kInfinity for a stroke in no time,
// and 0 where there is no stroke.
TEST(Relations, ZeroDivisorsAndInfiniteFactors) {
    CSignalGeneratorDescription d;
    d.RiseTime = 0;
    d.Stroke = 1;
    EXPECT_EQ(d.CalcMaxVelocity(), wendrix::kInfinity);
    EXPECT_EQ(d.CalcMaxAcceleration(), wendrix::kInfinity);
    EXPECT_EQ(d.CalcMaxJerk(), wendrix::kInfinity);
    EXPECT_EQ(d.CalcInitialJerk(), wendrix::kInfinity);
    // The rise time is still 0, so this is 0 over 0, and the answer has to be 0 and not a NaN.
    d.Stroke = 0;
    EXPECT_EQ(d.CalcMaxVelocity(), 0.0);
    EXPECT_EQ(d.CalcMaxJerk(), 0.0);
    // Now the factors are infinite and the stroke is 0, with a rise time of 1. The maximum jerk
    // alone turns to 0; the maximum acceleration and the initial jerk stay infinite, as in the
    // worked case of the ramp with no stroke.
    d.JerkFactor = d.AccelerationFactor = d.InitialJerkFactor = wendrix::kInfinity;
    d.RiseTime = 1;
    EXPECT_EQ(d.CalcMaxJerk(), 0.0) << "an infinite jerk factor with no stroke";
    EXPECT_EQ(d.CalcMaxAcceleration(), wendrix::kInfinity);
    EXPECT_EQ(d.CalcInitialJerk(), wendrix::kInfinity);
    EXPECT_EQ(d.CalcRiseTimeFromMaxAcceleration(), wendrix::kInfinity);
    EXPECT_EQ(d.CalcRiseTimeFromMaxJerk(), wendrix::kInfinity);
    d.Stroke = 2;
    // A stroke of 2 at velocity 0 is never completed, so the rise time is infinite.
    d.MaxVelocity = 0;
    EXPECT_EQ(d.CalcRiseTimeFromMaxVelocity(), wendrix::kInfinity);

    // The shape-parameter inverses' fallbacks.
    CSignalGeneratorDescription s;
    // A stroke with zero maxima leaves the inverses nothing to divide by. They then return fixed
    // numbers: 1 from the CV and CA functions, the start time as the stop time, and 1/6 as alpha.
    s.Stroke = 1;
    s.MaxVelocity = 0;
    s.MaxAcceleration = 0;
    s.RiseTime = 1;
    EXPECT_EQ(s.CalcPartialTrapezoidalCVFromMaxVelocity(), 1.0);
    EXPECT_EQ(s.CalcPartialTrapezoidalCVFromMaxAcceleration(), 1.0);
    EXPECT_EQ(s.CalcPartialTrapezoidalCVFromMaxima(), 1.0);
    EXPECT_EQ(s.CalcPartialCubicCVFromMaxVelocity(), 1.0);
    EXPECT_EQ(s.CalcPartialCubicCAFromMaxima(), 1.0);
    EXPECT_EQ(s.CalcPartialTrapezoidalStopTime(), s.StartTime);
    EXPECT_EQ(s.CalcGenModSineAlphaFromMaxVelocity(), 0.16666666666666666);
    // Read after the call above because the functions for alpha also set n, to twice the alpha
    // that they return.
    EXPECT_EQ(s.n, 0.3333333333333333);
    // Without a stroke other numbers take over: 0.1 in place of 1, except in the first function,
    // and alpha 0.2 with n = 0.4.
    s.Stroke = 0;
    EXPECT_EQ(s.CalcPartialTrapezoidalCVFromMaxVelocity(), 1.0) << "always 1";
    EXPECT_EQ(s.CalcPartialTrapezoidalCVFromMaxAcceleration(), 0.1);
    EXPECT_EQ(s.CalcPartialTrapezoidalCVFromMaxima(), 0.1);
    EXPECT_EQ(s.CalcPartialCubicCVFromMaxVelocity(), 0.1);
    EXPECT_EQ(s.CalcPartialCubicCAFromMaxima(), 0.1);
    EXPECT_EQ(s.CalcGenModSineAlphaFromMaxAcceleration(), 0.2);
    EXPECT_EQ(s.n, 0.4);
}

}  // namespace
