// The description's settings block written and read back for a table of
// descriptions, the reader's rules on blocks that are cut, reordered or
// carry foreign lines, and the read-back of parameter values from a type
// text.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "wendrix/SignalGeneratorDescription.h"

namespace {

using wendrix::CSignalGeneratorDescription;

// The fields the block carries, for comparing two descriptions.
struct BlockFields {
    // The integer members hold codes and flags, which are compared exactly; the doubles are
    // compared with a tolerance. A field added here also has to be added in Of and in
    // ExpectSameBlockFields, or a difference in it goes unnoticed.
    int motionType, profileType, position, velocity, acceleration, inputChoice, events;
    double stroke, start, stop, ret, end, period, cv, ca, n, alpha, bb, bm;

    // The braces fill the members by position, so this list must keep the declaration order of the
    // struct: the seven integers first, then the twelve doubles. Two neighbours of the same type
    // could change places without an error from the compiler.
    static BlockFields Of(const CSignalGeneratorDescription& d) {
        return {d.MotionType, d.ProfileType, d.DoOutputPosition, d.DoOutputVelocity, d.DoOutputAcceleration,
                d.InputChoice, d.GenerateEvents, d.Stroke, d.StartTime, d.StopTime, d.ReturnTime, d.EndTime,
                d.Period, d.CV, d.CA, d.n, d.alpha, d.BB, d.BM};
    }
};

// Equal to the 13 significant digits the block keeps.
void ExpectSameBlockFields(const BlockFields& got, const BlockFields& want, const std::string& what) {
    // The trace puts the name of the table row into each failure message below, since the field
    // comparisons alone do not tell which description was being read.
    SCOPED_TRACE(what);
    EXPECT_EQ(got.motionType, want.motionType);
    EXPECT_EQ(got.profileType, want.profileType);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.velocity, want.velocity);
    EXPECT_EQ(got.acceleration, want.acceleration);
    EXPECT_EQ(got.inputChoice, want.inputChoice);
    EXPECT_EQ(got.events, want.events);
    // The three arrays run in parallel, and the count 12 in the loop belongs to them; a new double
    // needs an entry at the same index in all three.
    const double g[] = {got.stroke, got.start, got.stop, got.ret, got.end, got.period,
                        got.cv,     got.ca,    got.n,    got.alpha, got.bb, got.bm};
    const double w[] = {want.stroke, want.start, want.stop, want.ret, want.end, want.period,
                        want.cv,     want.ca,    want.n,    want.alpha, want.bb, want.bm};
    const char* names[] = {"Stroke", "StartTime", "StopTime", "ReturnTime", "EndTime", "Period",
                           "CV",     "CA",        "n",        "alpha",      "BB",      "BM"};
    // The tolerance is relative for values above 1 in size and absolute below. For 98765.43210987
    // it is about 1e-7, for 1e200 it is 1e188, and for 1.234567890123e-7 it stays at 1e-12. Exact
    // equality would be too strict, because n is stored as a rounded quotient and multiplied back.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(g[i], w[i], 1e-12 * std::max(1.0, std::fabs(w[i]))) << names[i];
}

// Empties the stored implementation text first, so that the result holds the block and nothing
// that was there before. The description is changed by this: its implementation text is afterwards
// the block just written, or empty if nothing was written. The returned string is a copy of its
// own.
std::wstring Block(CSignalGeneratorDescription& d) {
    d.ImplementationText.Empty();
    d.WriteSettingsBlock();
    return d.ImplementationText.Text();
}

TEST(SettingsBlock, TheDefaultDescriptionWritesTheTwentyTwoLines) {
    CSignalGeneratorDescription d;
    // The n line shows 3 although the field holds 0.3: the block carries n divided by alpha, here
    // 0.3 / 0.1. In doubles that quotient falls just below 3, and rounding to 13 digits gives the
    // plain 3.
    EXPECT_EQ(Block(d),
              L"/*\n"
              L"MotionType\tStep\n"
              L"Stroke\t1\n"
              L"StartTime\t1\n"
              L"StopTime\t2\n"
              L"ReturnTime\t3\n"
              L"EndTime\t4\n"
              L"Period\t5\n"
              L"CV\t0.2\n"
              L"CA\t0.2\n"
              L"n\t3\n"
              L"alpha\t0.1\n"
              L"BB\t0\n"
              L"BM\t0\n"
              L"ProfileType\tCycloidal\n"
              L"DoOutputPosition\t1\n"
              L"DoOutputVelocity\t1\n"
              L"DoOutputAcceleration\t1\n"
              L"InputChoice\t0\n"
              L"GenerateEvents\t1\n"
              L"DescriptionEnd\n"
              L"*/\n");
    int lines = 0;
    // Each comparison adds 0 or 1, so the sum is the number of line ends. This ties the literal
    // text above to the constant, and both have to change together when a key is added.
    for (wchar_t c : Block(d)) lines += c == L'\n';
    EXPECT_EQ(lines, wendrix::kSettingsBlockLines);
}

TEST(SettingsBlock, CodesOutsideTheTablesAreWrittenUnknownAndNothingWithoutTheWizard) {
    CSignalGeneratorDescription d;
    // One code lies above its table and the other below zero, so both ends of the range check are
    // exercised.
    d.MotionType = 4;
    d.ProfileType = -1;
    const std::wstring block = Block(d);
    // The line ends on both sides of the searched text make it match a whole line, not a part of a
    // longer one.
    EXPECT_NE(block.find(L"\nMotionType\tUnknown\n"), std::wstring::npos);
    EXPECT_NE(block.find(L"\nProfileType\tUnknown\n"), std::wstring::npos);
    // Read back, an unknown keyword leaves the code as it was.
    CSignalGeneratorDescription back;
    // Setting the text also reads the block in it, so no separate read call is needed here. The
    // two expected codes are the defaults of a fresh description.
    back.SetImplementationText(block.c_str());
    EXPECT_EQ(back.MotionType, wendrix::kStep);
    EXPECT_EQ(back.ProfileType, wendrix::kCycloidal);

    // With the wizard off, the block is not written and the heading is hidden, not erased: the
    // same heading comes back once the flag is set again.
    d.ShowWizard = 0;
    d.HeadingText.AssignWide(L"heading");
    EXPECT_EQ(Block(d), L"");
    EXPECT_STREQ(d.GetHeadingText(), L"");
    d.ShowWizard = 1;
    EXPECT_STREQ(d.GetHeadingText(), L"heading");
}

// Descriptions that differ from the defaults in every way the block carries.
struct RoundTrip {
    // The function receives a default description and changes just the fields the row is about. It
    // is a std::function because the rows added in loops capture a value.
    const char* name;
    std::function<void(CSignalGeneratorDescription&)> set;
};

TEST(SettingsBlock, ATableOfDescriptionsReadsBackEqual) {
    std::vector<RoundTrip> table = {
        {"defaults", [](CSignalGeneratorDescription&) {}},
        {"pulse, partial cubic, no acceleration",
         [](CSignalGeneratorDescription& d) {
             d.MotionType = wendrix::kPulse;
             d.ProfileType = wendrix::kPartialCubic;
             d.DoOutputAcceleration = 0;
             d.CV = 0.35;
             d.CA = 0.125;
         }},
        {"intermittent step, ramp, position only, no events",
         [](CSignalGeneratorDescription& d) {
             d.MotionType = wendrix::kIntermittentStep;
             d.ProfileType = wendrix::kRamp;
             d.DoOutputVelocity = 0;
             d.DoOutputAcceleration = 0;
             d.GenerateEvents = 0;
             d.Period = 0.75;
         }},
        {"continuous pulse, general modified sine, third input choice",
         [](CSignalGeneratorDescription& d) {
             d.MotionType = wendrix::kContinuousPulse;
             d.ProfileType = wendrix::kGenModSineConstVelocity;
             // The block stores the quotient, about 2.70000002, cut to 13 digits. Multiplied by
             // alpha again it gives n closely but not necessarily to the last bit.
             d.n = 0.3333333333333;
             d.alpha = 0.1234567890123;
             d.InputChoice = 3;
         }},
        {"1-3-5-7-9 polynomial with negative shape parameters",
         [](CSignalGeneratorDescription& d) {
             d.ProfileType = wendrix::k13579Polynomial;
             d.BB = 60;
             d.BM = -30;
         }},
        {"no outputs at all, times with thirteen digits and small and large values",
         [](CSignalGeneratorDescription& d) {
             d.ProfileType = wendrix::k345Polynomial;
             d.DoOutputPosition = 0;
             d.DoOutputVelocity = 0;
             d.DoOutputAcceleration = 0;
             // These values have no more than 13 significant digits, so the written decimal text
             // loses nothing; the sign and the large and small exponents have to survive as well.
             d.Stroke = -2.718281828459;
             d.StartTime = 1.234567890123e-7;
             d.StopTime = 98765.43210987;
             d.ReturnTime = 1e200;
             d.EndTime = 2e200;
         }},
    };
    // The loop variable is captured by value because the functions run after the loop has ended; a
    // reference would dangle by then.
    for (int law = 0; law < wendrix::kProfileTypeCount; ++law)
        table.push_back({"law", [law](CSignalGeneratorDescription& d) { d.ProfileType = law; }});
    for (int type = 0; type < wendrix::kMotionTypeCount; ++type)
        table.push_back({"motion type", [type](CSignalGeneratorDescription& d) { d.MotionType = type; }});

    for (const RoundTrip& row : table) {
        CSignalGeneratorDescription written;
        row.set(written);
        const std::wstring block = Block(written);
        CSignalGeneratorDescription read;
        // Fields the block does not carry differ, so that nothing is taken
        // from the defaults by chance.
        read.MotionType = 3 - written.MotionType % 4;
        // Taking the code from 13 gives a different code within 0 to 13 each time, since no
        // integer is half of 13: 0 becomes 13 and 6 becomes 7. The motion type works the same way
        // with 3. Both fields therefore start out wrong and match only if the block was really
        // read.
        read.ProfileType = 13 - written.ProfileType % 14;
        read.SetImplementationText(block.c_str());
        ExpectSameBlockFields(BlockFields::Of(read), BlockFields::Of(written), row.name);
        // Read a second time from the same text: nothing drifts.
        read.ReadSettingsBlock();
        // On this second read, alpha already holds the block's value and n is already multiplied.
        // The result must still come from the quotient in the text, not from the product left in
        // the field.
        ExpectSameBlockFields(BlockFields::Of(read), BlockFields::Of(written), std::string(row.name) + " again");
        // This compares the text exactly, which is stricter than the field tolerance: n / alpha
        // computed from the fields read must round to the same digits. Block replaces the stored
        // text, so it comes after both reads.
        EXPECT_EQ(Block(read), block) << row.name;
    }
}

// A block text and what reading it into a default description gives.
struct ReaderCase {
    // The text is read into a fresh description, so a field the reader must not touch is expected
    // at its default: Stroke 1, StopTime 2, CV 0.2, n 0.3.
    const char* name;
    const wchar_t* text;
    std::function<void(CSignalGeneratorDescription&)> expect;
};

TEST(SettingsBlock, TheReaderStopsWhereTheBlockEndsAndSkipsWhatItCannotRead) {
    const ReaderCase cases[] = {
        {"an empty second line: the keys start on line 3", L"/*\n\nStroke\t7\nProfileType\tSine\nDescriptionEnd\n*/\n",
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.Stroke, 7.0);
             EXPECT_EQ(d.ProfileType, wendrix::kSine);
         }},
        {"two empty lines end the block before any key", L"/*\n\n\nStroke\t7\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.Stroke, 1.0); }},
        {"no DescriptionEnd: read up to the closing comment", L"/*\nStroke\t7\nGenerateEvents\t0\n*/\nStopTime\t9\n",
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.Stroke, 7.0);
             EXPECT_EQ(d.GenerateEvents, 0);
             // The closing comment sign ends the reading just as DescriptionEnd does, so the 9
             // behind it must not arrive.
             EXPECT_EQ(d.StopTime, 2.0);
         }},
        {"a line that is no key between Period and CV stops the reading",
         L"/*\nMotionType\tPulse\nPeriod\t8\nComment here\nCV\t0.4\nn\t5\nalpha\t0.2\nDescriptionEnd\n*/\n",
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.MotionType, wendrix::kPulse);
             EXPECT_EQ(d.Period, 8.0);
             EXPECT_EQ(d.CV, 0.2);
             EXPECT_EQ(d.alpha, 0.1);
             // The n line lies behind the stop and was not read, so the field must not be
             // multiplied by alpha either; that would turn 0.3 into 0.03.
             EXPECT_DOUBLE_EQ(d.n, 0.3);
         }},
        {"Amplitude goes into the stroke", L"/*\nAmplitude\t2.5\nDescriptionEnd\n*/\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.Stroke, 2.5); }},
        {"an unknown law keyword is skipped and the next line read",
         L"/*\nProfileType\tParabolic\nStroke\t3\nMotionType\n*/\n",
         [](CSignalGeneratorDescription& d) {
             // A known key with a value that cannot be used does not stop the reading, whereas an
             // unknown key does. That is why Stroke is still read after the law Parabolic.
             EXPECT_EQ(d.ProfileType, wendrix::kCycloidal);
             EXPECT_EQ(d.Stroke, 3.0);
             EXPECT_EQ(d.MotionType, wendrix::kStep);
         }},
        {"a key without a number or with a malformed one keeps its field",
         L"/*\nStopTime\nStartTime\tsoon\nInputChoice\t-\nDoOutputVelocity\t+0\nPeriod\t1e-006\nEndTime\t6.5s\n*/\n",
         [](CSignalGeneratorDescription& d) {
             // A number needs at least one digit, so the lone minus sign and the word leave their
             // fields alone. A leading plus and a three-digit exponent are accepted, and text
             // behind the number, as in 6.5s, is ignored.
             EXPECT_EQ(d.StopTime, 2.0);
             EXPECT_EQ(d.StartTime, 1.0);
             EXPECT_EQ(d.InputChoice, 0);
             EXPECT_EQ(d.DoOutputVelocity, 0);
             EXPECT_EQ(d.Period, 1e-6);
             EXPECT_EQ(d.EndTime, 6.5);
         }},
        {"keys are exact and case-sensitive", L"/*\nMotionType\tpulse\nstroke\t4\nStroke\t5\n*/\n",
         [](CSignalGeneratorDescription& d) {
             // The two lines fail in different ways: pulse is an unknown word behind a known key
             // and is skipped, while stroke is no key at all and ends the reading before Stroke 5.
             EXPECT_EQ(d.MotionType, wendrix::kStep);
             EXPECT_EQ(d.Stroke, 1.0);
         }},
        {"lines ended by CR LF, keys in any order, blanks around the words",
         L"/*\r\nGenerateEvents\t0\r\n  BB   12 \r\nMotionType ContinuousPulse\r\nDescriptionEnd\r\n*/\r\n",
         [](CSignalGeneratorDescription& d) {
             // The carriage return must not become part of the last word, or ContinuousPulse would
             // not match its keyword. Spaces separate key and value as well as tabs do.
             EXPECT_EQ(d.GenerateEvents, 0);
             EXPECT_EQ(d.BB, 12.0);
             EXPECT_EQ(d.MotionType, wendrix::kContinuousPulse);
         }},
        {"integers beyond int clamp", L"/*\nInputChoice\t99999999999\nDoOutputPosition\t-99999999999\n*/\n",
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.InputChoice, 2147483647);
             // The lowest int is written as a difference because 2147483648 by itself does not fit
             // an int.
             EXPECT_EQ(d.DoOutputPosition, -2147483647 - 1);
         }},
        {"the first line is skipped whatever it holds", L"Stroke\t9\nStroke\t4\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.Stroke, 4.0); }},
        {"n is taken times alpha as read after it", L"/*\nn\t2\nalpha\t0.125\n*/\n",
         [](CSignalGeneratorDescription& d) {
             // The product is formed after the alpha line was read: 2 * 0.125 = 0.25. Multiplying
             // at the n line would use the default 0.1 and give 0.2. Both numbers are exact in
             // binary, so plain equality holds.
             EXPECT_EQ(d.n, 0.25);
             EXPECT_EQ(d.alpha, 0.125);
         }},
        {"a text without a block", L"type 'Wendrix'\n ports\n",
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(BlockFields::Of(d).n, 0.3);
             EXPECT_EQ(d.Stroke, 1.0);
         }},
        {"an empty text", L"", [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.n, 0.3); }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSignalGeneratorDescription d;
        d.SetImplementationText(c.text);
        c.expect(d);
    }
}

TEST(SettingsBlock, OnlyTheFirst2047CharactersOfALineAreSeen) {
    CSignalGeneratorDescription d;
    // A key whose number begins past the cut is read without it.
    std::wstring text = L"/*\nStroke" + std::wstring(2047 - 6, L' ') + L"5\nStopTime\t3\n*/\n";
    // The key takes 6 characters and the blanks 2041, which fills the 2047 exactly; the digit 5 is
    // character 2048 and is cut off.
    d.SetImplementationText(text.c_str());
    EXPECT_EQ(d.Stroke, 1.0);
    // Were the tail taken as a line of its own, its first word would be 5, which is no key, and
    // the reading would stop before StopTime.
    EXPECT_EQ(d.StopTime, 3.0) << "the rest of the long line is dropped, not read as a line";
    // A number that ends just before the cut is read whole.
    text = L"/*\nStroke" + std::wstring(2047 - 8, L' ') + L"55\n*/\n";
    // Here 6 characters of key, 2039 blanks and 2 digits make 2047. A cut one character earlier
    // would give 5 instead of 55.
    d.SetImplementationText(text.c_str());
    EXPECT_EQ(d.Stroke, 55.0);
    // A first word longer than a key can be stops the reading.
    text = L"/*\n" + std::wstring(1500, L'x') + L"\nStroke\t8\n*/\n";
    d.SetImplementationText(text.c_str());
    // The same description is used throughout, and reading does not reset fields to defaults, so
    // 55 from the previous text shows that the 8 was not read. The word of 1500 characters is well
    // within the line limit, so it is not the cut that stops the reading.
    EXPECT_EQ(d.Stroke, 55.0);
}

TEST(SettingsBlock, ReadingATextWithoutABlockAgainAndAgainLeavesN) {
    CSignalGeneratorDescription d;
    for (int reads = 1; reads <= 3; ++reads) {
        // Multiplying by alpha on each read, whether or not an n line was found, would shrink n to
        // 0.03, then 0.003.
        d.SetImplementationText(L"no block here\n");
        EXPECT_EQ(d.n, 0.3) << reads << " reads";
    }
    d.PrepareForEditor();
    EXPECT_EQ(d.n, 0.3);
    // A block holding n / alpha gives n back however often it is read.
    d.n = 0.45;
    d.alpha = 0.15;
    // The block holds 3 for n, from 0.45 / 0.15, so each read starts from 3 again and gives 3 *
    // 0.15.
    const std::wstring block = Block(d);
    for (int reads = 1; reads <= 3; ++reads) {
        d.SetImplementationText(block.c_str());
        EXPECT_NEAR(d.n, 0.45, 1e-15) << reads << " reads";
    }
}

TEST(SettingsBlock, ReadSettingsLineAnswersWhetherToGoOn) {
    // The answer is 1 to go on and 0 to stop. An empty line, a line of blanks, an end mark and a
    // null pointer all stop; a key without its number does not.
    CSignalGeneratorDescription d;
    EXPECT_EQ(d.ReadSettingsLine(""), 0);
    EXPECT_EQ(d.ReadSettingsLine(" \t "), 0);
    EXPECT_EQ(d.ReadSettingsLine("DescriptionEnd"), 0);
    EXPECT_EQ(d.ReadSettingsLine("*/"), 0);
    EXPECT_EQ(d.ReadSettingsLine("CV"), 1);
    EXPECT_EQ(d.ReadSettingsLine("CV\t0.7"), 1);
    EXPECT_EQ(d.CV, 0.7);
    // The multiplication by alpha belongs to the reading of the whole block, since alpha may come
    // on a later line. A caller of this method alone is left with the quotient in n.
    EXPECT_EQ(d.ReadSettingsLine("n\t4"), 1);
    EXPECT_EQ(d.n, 4.0) << "a single line stores the block's ratio as it stands";
    EXPECT_EQ(d.ReadSettingsLine(nullptr), 0);
}

// A type text, the law and motion type it is read under, and the fields
// that must follow.
struct ReadBackCase {
    const char* name;
    // The motion type decides which times are read back and the law decides which shape parameters
    // are, so both are part of the input of a case.
    int motionType;
    int profileType;
    const wchar_t* typeText;
    std::function<void(CSignalGeneratorDescription&)> expect;
};

TEST(ReadBackParameters, TheFirstNameFollowedByANumberWinsUnderItsCondition) {
    // Each number differs from the default of its field, so a field that was read can be told from
    // one that was left alone.
    const wchar_t* kGenerated =
        L"type 'Wendrix'\n ports\n  signal out x;\n parameters\n  real stroke = 2.5;\n  real start_time = 0.5;\n"
        L"  real stop_time = 1.5;\n  real return_time = 2.5;\n  real end_time = 3.5;\n  real period = 6;\n"
        L"  real CV = 0.3;\n  real CA = 0.4;\n  real n = 0.35;\n  real alpha = 0.15;\n  real BB = 11;\n"
        L"  real BM = -12;\nend;\n";
    const ReadBackCase cases[] = {
        {"step, cycloidal: stroke and the two times only", wendrix::kStep, wendrix::kCycloidal, kGenerated,
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.Stroke, 2.5);
             EXPECT_EQ(d.StartTime, 0.5);
             EXPECT_EQ(d.StopTime, 1.5);
             // The text does contain return_time, end_time and period, but a step does not use
             // them, so the defaults stay.
             EXPECT_EQ(d.ReturnTime, 3.0);
             EXPECT_EQ(d.EndTime, 4.0);
             EXPECT_EQ(d.Period, 5.0);
             EXPECT_EQ(d.CV, 0.2);
             EXPECT_EQ(d.n, 0.3);
             EXPECT_EQ(d.BB, 0.0);
         }},
        {"pulse, partial trapezoidal: return times and CV", wendrix::kPulse, wendrix::kPartialTrapezoidal, kGenerated,
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.ReturnTime, 2.5);
             EXPECT_EQ(d.EndTime, 3.5);
             // A pulse reads the return and end times but not the period; the intermittent step
             // below does the reverse.
             EXPECT_EQ(d.Period, 5.0);
             EXPECT_EQ(d.CV, 0.3);
             EXPECT_EQ(d.CA, 0.2);
         }},
        {"intermittent step, partial cubic: period, CV and CA", wendrix::kIntermittentStep, wendrix::kPartialCubic,
         kGenerated,
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.ReturnTime, 3.0);
             EXPECT_EQ(d.Period, 6.0);
             EXPECT_EQ(d.CV, 0.3);
             EXPECT_EQ(d.CA, 0.4);
         }},
        {"continuous pulse, general modified sine: all times, n and alpha", wendrix::kContinuousPulse,
         wendrix::kGenModSineConstVelocity, kGenerated,
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.ReturnTime, 2.5);
             EXPECT_EQ(d.Period, 6.0);
             // The type text holds n itself and not the quotient of the settings block, so it is
             // taken as it stands; multiplied by alpha it would be 0.0525.
             EXPECT_EQ(d.n, 0.35);
             EXPECT_EQ(d.alpha, 0.15);
             EXPECT_EQ(d.CV, 0.2);
         }},
        {"1-3-5-7-9 polynomial: BB and BM", wendrix::kStep, wendrix::k13579Polynomial, kGenerated,
         [](CSignalGeneratorDescription& d) {
             EXPECT_EQ(d.BB, 11.0);
             EXPECT_EQ(d.BM, -12.0);
         }},
        {"a name without a number is searched on; a later one with a number wins", wendrix::kStep,
         wendrix::kCycloidal, L"stroke = amplitude;\n real stroke=3e-006 ;\n real stroke = 9;\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.Stroke, 3e-6); }},
        {"a name inside a longer word is taken when = and a number follow", wendrix::kStep, wendrix::kCycloidal,
         L" real my_stroke = 4.25;\n real stroke = 5;\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.Stroke, 4.25); }},
        {"an expression that begins with a number is read up to where it ends", wendrix::kStep, wendrix::kCycloidal,
         L" real stop_time = 2.5*start_time;\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.StopTime, 2.5); }},
        {"names are compared with their case", wendrix::kStep, wendrix::kCycloidal, L" real Stroke = 8;\n",
         [](CSignalGeneratorDescription& d) { EXPECT_EQ(d.Stroke, 1.0); }},
        {"no value anywhere", wendrix::kStep, wendrix::kCycloidal, L"stroke", [](CSignalGeneratorDescription& d) {
             // The text ends right behind the name, so the search has to cope with finding neither
             // an equals sign nor a number.
             EXPECT_EQ(d.Stroke, 1.0);
         }},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSignalGeneratorDescription d;
        // Both codes must be set before the read-back, which consults them to choose the names it
        // looks for.
        d.MotionType = c.motionType;
        d.ProfileType = c.profileType;
        d.SetTypeText(c.typeText);
        d.ReadBackParameters();
        c.expect(d);
    }
}

TEST(ReadBackParameters, PrepareForEditorReadsTheBlockFirstSoItsLawDecides) {
    CSignalGeneratorDescription d;
    d.SetTypeText(L" real stroke = 2.5;\n real CV = 0.3;\n");
    // The text is assigned directly because SetImplementationText would read the block at once;
    // this way the reading is left to PrepareForEditor.
    d.ImplementationText.AssignWide(L"/*\nProfileType\tPartialCubic\n*/\n");
    d.PrepareForEditor();
    EXPECT_EQ(d.ProfileType, wendrix::kPartialCubic);
    EXPECT_EQ(d.Stroke, 2.5);
    // The description starts with the cycloidal law, under which CV is not read back. The 0.3
    // arrives only because the block has set PartialCubic before the type text is searched.
    EXPECT_EQ(d.CV, 0.3);
    // CV still holds 0.3 from the first pass, the same number as in the type text. Setting it to
    // 0.2 makes a wrong read-back visible.
    d.CV = 0.2;
    d.ImplementationText.AssignWide(L"/*\nProfileType\tSine\n*/\n");
    d.PrepareForEditor();
    EXPECT_EQ(d.CV, 0.2) << "CV is read back only for laws 2 and 6";
}

}  // namespace
