// The cam description: its defaults and 18-line settings block, the block's
// round trip and reader cases, the read-back of the type text's values and
// the change of the output kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobrin/SignalGeneratorDescription.h"

namespace {

using lobrin::CSignalGeneratorDescription;

// The copy into a std::string keeps the result independent of later changes to the text it came
// from.
std::string Utf8(MyString& text) { return text.ToUtf8(); }

// Gives the settings block alone. The text is emptied before the write, so an empty result means
// that WriteSettingsBlock wrote nothing. The description's own ImplementationText is overwritten
// on the way, so a text that a test still needs must not be held there.
std::string Block(CSignalGeneratorDescription& d) {
    d.ImplementationText.AssignWide(L"");
    d.WriteSettingsBlock();
    return Utf8(d.ImplementationText);
}

TEST(LobrinDescription, DefaultsWriteTheEighteenLineBlockAndNoneWithoutTheWizard) {
    CSignalGeneratorDescription d;
    EXPECT_NE(dynamic_cast<CObject*>(&d), nullptr);
    EXPECT_EQ(Block(d),
              "/*\nMotionType\tIntermittentStep\nStroke\t90\nCrankLength\t0.5\nStartAngle\t0\nStopAngle\t90\n"
              "ReturnAngle\t180\nEndAngle\t270\nCV\t0.2\nCA\t0.2\nn\t3\nalpha\t0.1\nBB\t0\nBM\t0\n"
              "ProfileType\tCycloidal\nOutputIsTranslational\t0\nDescriptionEnd\n*/\n");
    // These two flags have no line in the block, so they are checked on the object itself.
    EXPECT_EQ(d.AngleInDegrees, 1);
    EXPECT_EQ(d.ShowWizard, 1);
    d.ShowWizard = 0;
    EXPECT_EQ(Block(d), "");
    d.ShowWizard = 1;
    // Both codes are the first ones past their tables: motion types are 0 and 1, laws 0 to 14. The
    // writer must still give each key a line, with the word Unknown as its value. The searches
    // below include the line feeds on both sides, so they match whole lines only.
    d.MotionType = 2;
    d.ProfileType = 15;
    const std::string unknown = Block(d);
    EXPECT_NE(unknown.find("\nMotionType\tUnknown\n"), std::string::npos);
    EXPECT_NE(unknown.find("\nProfileType\tUnknown\n"), std::string::npos);
}

// Every field of the block set, written and read into a default
// description: the same values, doubles to 13 significant digits.
TEST(LobrinDescription, ABlockReadBackGivesTheFieldsItWasWrittenFrom) {
    // The doubles stand in the order of the block's lines, Stroke to BM. The rows are filled by
    // position, so a new member needs a value at the same place in every row.
    struct Case {
        int motionType, profileType, translational;
        double stroke, crank, start, stop, ret, end, cv, ca, n, alpha, bb, bm;
    };
    // In the first row every value differs from the default, so a key that the reader skipped
    // would show up there. The second row has values that need rounding and very large and small
    // exponents; the third has zeros, a negative stroke and equal start and stop angles.
    const std::vector<Case> cases = {
        {1, 1, 1, 0.8, 0.25, 10, 100, 200, 300, 0.1, 0.3, 2.5, 0.2, 1, -1},
        {0, 14, 0, 1.0 / 3.0, 2.0 / 7.0, 0.1, 1e-7, 123456.789, 1e300, 0.05, 0.95, 0, 0, 0.123456789012345, -3e-20},
        {1, 0, 0, -45, 0, 0, 360, 359.999, 360, 0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        CSignalGeneratorDescription d;
        d.MotionType = c.motionType;
        d.ProfileType = c.profileType;
        d.OutputIsTranslational = c.translational;
        d.Stroke = c.stroke;
        d.CrankLength = c.crank;
        d.StartAngle = c.start;
        d.StopAngle = c.stop;
        d.ReturnAngle = c.ret;
        d.EndAngle = c.end;
        d.CV = c.cv;
        d.CA = c.ca;
        d.n = c.n;
        d.alpha = c.alpha;
        d.BB = c.bb;
        d.BM = c.bm;
        // Set away from its default of 1, so that the 1 found in the second description at the end
        // can't have come from this one.
        d.AngleInDegrees = 0;
        const std::string block = Block(d);
        CSignalGeneratorDescription r;
        r.SetImplementationText(block.c_str());
        SCOPED_TRACE(block);
        EXPECT_EQ(r.MotionType, c.motionType);
        EXPECT_EQ(r.ProfileType, c.profileType);
        EXPECT_EQ(r.OutputIsTranslational, c.translational);
        // The tolerance is relative, because 13 significant digits leave an error in proportion to
        // the value. 1/3 is written as 0.3333333333333, about 3.3e-14 off, with 3.3e-13 allowed.
        // For a written 0 the tolerance is 0, so zeros must come back exactly.
        const auto near13 = [](double read, double written) {
            EXPECT_NEAR(read, written, 1e-12 * std::abs(written)) << written;
        };
        near13(r.Stroke, c.stroke);
        near13(r.CrankLength, c.crank);
        near13(r.StartAngle, c.start);
        near13(r.StopAngle, c.stop);
        near13(r.ReturnAngle, c.ret);
        near13(r.EndAngle, c.end);
        near13(r.CV, c.cv);
        near13(r.CA, c.ca);
        near13(r.n, c.n);  // the ratio as it stands, not rescaled
        near13(r.alpha, c.alpha);
        near13(r.BB, c.bb);
        near13(r.BM, c.bm);
        EXPECT_EQ(r.AngleInDegrees, 1) << "not part of the block";
        EXPECT_EQ(r.ShowWizard, 1);
    }
}

TEST(LobrinDescription, TheReaderTakesKeysExactlyAndStopsWhereTheBlockEnds) {
    // This line is 2109 bytes long. Its number would be readable, yet Stroke is expected to stay
    // at 90: the line ends the reading instead of being cut short and used.
    const std::string longLine = "Stroke\t5 " + std::string(2100, 'x');
    // Unlike the overlong line, this one fits the line limit and only its value word is too long.
    // The law is kept and the reading goes on to the next line, so Stroke becomes 3.
    const std::string longWord = "ProfileType\t" + std::string(1030, 'R');
    struct Case {
        const char* name;
        std::string text;
        int profileType;
        double stroke;
        int motionType;
    };
    // An expected 8, 90, 0 means that the defaults were left alone. The Cycloidal row names Ramp
    // first, since 8 is also the default and would otherwise prove nothing; it also shows that a
    // later line for the same key wins. An unknown key ends the reading, while an unknown value
    // only leaves its own field as it was: after Unknown, Pulse and cycloidal, the row still reads
    // Stroke 6.
    const std::vector<Case> cases = {
        {"CrankRod is code 1", "/*\nProfileType\tCrankRod\n*/\n", 1, 90, 0},
        {"Cycloidal is code 8", "/*\nProfileType\tRamp\nProfileType\tCycloidal\n", 8, 90, 0},
        {"an empty second line: read from the third", "/*\n\nStroke\t4\nProfileType\tSine\n", 5, 4, 0},
        {"an empty third line stops", "/*\nStroke\t4\n\nProfileType\tSine\n", 8, 4, 0},
        {"a CR before the LF is white space", "/*\r\nStroke\t4\r\nMotionType\tContinuousPulse\r\n", 8, 4, 1},
        {"a blank line stops", "/*\nStroke\t4\n \r\nProfileType\tSine\n", 8, 4, 0},
        {"keys are case-sensitive", "/*\nstroke\t4\nStroke\t5\n", 8, 90, 0},
        {"an unknown key of the profile generator stops", "/*\nStroke\t4\nStartTime\t1\nProfileType\tSine\n", 8, 4,
         0},
        {"DescriptionEnd stops", "/*\nStroke\t4\nDescriptionEnd\nProfileType\tSine\n", 8, 4, 0},
        {"an unknown law or motion keyword keeps the field and goes on",
         "/*\nProfileType\tUnknown\nMotionType\tPulse\nProfileType\tcycloidal\nStroke\t6\n", 8, 6, 0},
        {"an unreadable number keeps the field and goes on", "/*\nStroke\tabc\nProfileType\tSine\n", 5, 90, 0},
        {"a number is read as far as it goes", "/*\nStroke\t7.5deg\n", 8, 7.5, 0},
        {"a line over 2046 bytes stops", "/*\nProfileType\tSine\n" + longLine + "\nStroke\t3\n", 5, 90, 0},
        {"a last line without its line feed is read", "/*\nProfileType\tSine\nStroke\t3", 5, 3, 0},
        {"a value word over 1023 characters matches nothing", "/*\n" + longWord + "\nStroke\t3\n", 8, 3, 0},
        {"a text without a block changes nothing", "variables\n  real x;\nequations\n", 8, 90, 0},
        {"a UTF-8 value before a key", "/*\nMotionType\t\xC3\xA4\nStroke\t2\n", 8, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new description for each case, so that fields its text doesn't reach show their
        // defaults and not the values of the case before.
        CSignalGeneratorDescription d;
        d.SetImplementationText(c.text.c_str());
        EXPECT_EQ(d.ProfileType, c.profileType);
        EXPECT_DOUBLE_EQ(d.Stroke, c.stroke);
        EXPECT_EQ(d.MotionType, c.motionType);
    }
}

TEST(LobrinDescription, ANullTextKeepsTheStoredOneAndItsBlockIsReadAgain) {
    CSignalGeneratorDescription d;
    d.SetImplementationText("/*\nStroke\t4\n");
    // Moves the field away from the stored text. The 4 after the null call can then only come from
    // reading that text's block again.
    d.Stroke = 1;
    d.SetImplementationText(nullptr);
    EXPECT_DOUBLE_EQ(d.Stroke, 4);
    d.SetTypeText("t");
    d.SetTypeText(nullptr);
    d.SetHeadingText("H\xC3\xA4");
    d.SetHeadingText(nullptr);
    EXPECT_EQ(Utf8(d.TypeText), "t");
    MyString heading;
    EXPECT_EQ(Utf8(d.GetHeadingText(heading)), "H\xC3\xA4");
    // The heading is still set at this point; without the wizard GetHeadingText answers an empty
    // text all the same.
    d.ShowWizard = 0;
    EXPECT_EQ(Utf8(d.GetHeadingText(heading)), "");
}

// The read-back after the block: by law and motion type, from the first
// occurrence of a name that an equals sign and a number follow.
TEST(LobrinDescription, TheTypeTextsValuesAreReadBackByLawAndMotionType) {
    struct Expect {
        double stroke, crank, start, stop, ret, end, cv, ca, n, alpha, bb, bm;
    };
    struct Case {
        const char* name;
        const char* block;
        const char* type;
        Expect expect;
    };
    // The defaults in the member order of Expect. Each case starts from them, so whatever a case
    // doesn't name is checked to be untouched.
    const Expect d0{90, 0.5, 0, 90, 180, 270, 0.2, 0.2, 3, 0.1, 0, 0};
    // Copies the defaults, applies the case's change to the copy and returns it, so a row states
    // just the fields that the type text may alter.
    const auto with = [&](auto change) {
        Expect e = d0;
        change(e);
        return e;
    };
    // The field n holds the model's n divided by alpha: 0.3 over 0.2 gives 1.5, and 0.5 over 0.1
    // gives 5. With alpha 0 there is no quotient and n becomes 0. Without an n in the text the
    // ratio stays 3, even when alpha changes. The CrankRod law keeps its rod length in Stroke,
    // which is why a stroke in the text doesn't count there. Names that the law or motion type
    // doesn't use are present in several rows to show that they are ignored.
    const std::vector<Case> cases = {
        {"n 0.3 and alpha 0.1 give the ratio 3", "/*\nProfileType\tGenModSineConstVelocity\n",
         " real n = 0.3;\n real alpha = 0.1;\n", with([](Expect& e) { e.n = 3; })},
        {"the model's n over the new alpha", "/*\nProfileType\tGenModSineConstVelocity\n",
         " real n = 0.3;\n real alpha = 0.2;\n", with([](Expect& e) { e.n = 1.5, e.alpha = 0.2; })},
        {"alpha 0 gives n 0", "/*\nProfileType\tGenModSineConstVelocity\n", " real n = 0.3;\n real alpha = 0;\n",
         with([](Expect& e) { e.n = 0, e.alpha = 0; })},
        {"no n keeps the ratio", "/*\nProfileType\tGenModSineConstVelocity\n", " real alpha = 0.25;\n",
         with([](Expect& e) { e.alpha = 0.25; })},
        {"the n inside rotation is skipped", "/*\nProfileType\tGenModSineConstVelocity\n",
         "  rotation psi in p_in;\n real alpha = 0.1;\n real n = 0.5;\n", with([](Expect& e) { e.n = 5; })},
        {"CrankRod: rod_length into Stroke, stroke ignored", "/*\nProfileType\tCrankRod\n",
         " real stroke = 7 {m};\n real crank_length = 0.2 {m};\n real rod_length = 0.8 {m};\n",
         with([](Expect& e) { e.stroke = 0.8, e.crank = 0.2; })},
        {"other laws: stroke, not the crank", "/*\nProfileType\tSine\n",
         " real crank_length = 0.2 {m};\n real stroke = 45 {deg};\n", with([](Expect& e) { e.stroke = 45; })},
        {"IntermittentStep ignores return and end", "/*\nMotionType\tIntermittentStep\n",
         " real start_angle = 5 {deg};\n real stop_angle = 50 {deg};\n real return_angle = 1;\n real end_angle = 2;\n",
         with([](Expect& e) { e.start = 5, e.stop = 50; })},
        {"ContinuousPulse takes return and end", "/*\nMotionType\tContinuousPulse\n",
         " real return_angle = 100 {deg};\n real end_angle = 200 {deg};\n",
         with([](Expect& e) { e.ret = 100, e.end = 200; })},
        {"PartialCubic takes CV and CA", "/*\nProfileType\tPartialCubic\n", " real CV = 0.3;\n real CA = 0.4;\n",
         with([](Expect& e) { e.cv = 0.3, e.ca = 0.4; })},
        {"PartialTrapezoidal takes CV only", "/*\nProfileType\tPartialTrapezoidal\n",
         " real CV = 0.3;\n real CA = 0.4;\n real BB = 1;\n", with([](Expect& e) { e.cv = 0.3; })},
        {"13579Polynomial takes BB and BM", "/*\nProfileType\t13579Polynomial\n",
         " real BB = 1.5;\n real BM = -2;\n real CV = 0.3;\n", with([](Expect& e) { e.bb = 1.5, e.bm = -2; })},
        {"an expression is not taken, a later number is", "/*\nProfileType\tSine\n",
         " real stroke = x*2;\n stroke = 12;\n", with([](Expect& e) { e.stroke = 12; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSignalGeneratorDescription d;
        // The block supplies the law and the motion type, which decide the names to look for; the
        // type text supplies the values. The fields are compared only after PrepareForEditor.
        d.SetImplementationText(c.block);
        d.SetTypeText(c.type);
        d.PrepareForEditor();
        const Expect& e = c.expect;
        EXPECT_DOUBLE_EQ(d.Stroke, e.stroke);
        EXPECT_DOUBLE_EQ(d.CrankLength, e.crank);
        EXPECT_DOUBLE_EQ(d.StartAngle, e.start);
        EXPECT_DOUBLE_EQ(d.StopAngle, e.stop);
        EXPECT_DOUBLE_EQ(d.ReturnAngle, e.ret);
        EXPECT_DOUBLE_EQ(d.EndAngle, e.end);
        EXPECT_DOUBLE_EQ(d.CV, e.cv);
        EXPECT_DOUBLE_EQ(d.CA, e.ca);
        // n is a quotient of two doubles, and 0.3 / 0.1 isn't exactly 3 in binary, so it gets a
        // tolerance of its own.
        EXPECT_NEAR(d.n, e.n, 1e-12);
        EXPECT_DOUBLE_EQ(d.alpha, e.alpha);
        EXPECT_DOUBLE_EQ(d.BB, e.bb);
        EXPECT_DOUBLE_EQ(d.BM, e.bm);
    }
}

// The call returns the flag as it was before, here 0, 1, 1, 0 for the arguments 1, 1, 0, 0. Only a
// real change touches the stroke: 90 becomes 1 on the way to a translational output and 90 again
// on the way back.
TEST(LobrinDescription, AChangeOfTheOutputKindRescalesTheStroke) {
    CSignalGeneratorDescription d;
    EXPECT_EQ(d.SetOutputIsTranslational(1), 0);
    EXPECT_DOUBLE_EQ(d.Stroke, 1.0);
    EXPECT_EQ(d.SetOutputIsTranslational(1), 1) << "an equal flag changes nothing";
    EXPECT_DOUBLE_EQ(d.Stroke, 1.0);
    EXPECT_EQ(d.SetOutputIsTranslational(0), 1);
    EXPECT_DOUBLE_EQ(d.Stroke, 90.0);
    EXPECT_EQ(d.SetOutputIsTranslational(0), 0);
    EXPECT_DOUBLE_EQ(d.Stroke, 90.0);
    d.Stroke = 45;
    d.SetOutputIsTranslational(1);
    // Compared bit for bit with the product of 45 and the factor 1/90, about 0.5, and not with a
    // division, which can round differently.
    EXPECT_EQ(d.Stroke, 45 * (1.0 / 90.0));
    EXPECT_EQ(d.OutputIsTranslational, 1);
}

}  // namespace
