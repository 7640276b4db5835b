// The motion-profile generator's one record: the element's three Tarsk
// texts, every choice of the wizard (motion type, motion law, outputs, times,
// stroke, the law's shape parameters, the input choice, events, what "Go
// Down" shows) and the values derived from them.
//
// The choices travel inside the implementation text as a settings block, a
// comment of "key TAB value" lines at its start, so that opening the element
// again restores them:
//
//   /*
//   MotionType<TAB>Step
//   Stroke<TAB>1
//   ...
//   GenerateEvents<TAB>1
//   DescriptionEnd
//   */
//
// The line "n" holds n divided by alpha (the ratio the generated law uses);
// the reader multiplies it back when it read that line.
//
// The library holds one description; the wizard's pages, the calculators and
// the text generators work on it in place through plain pointers. Nothing
// here locks: every caller runs on the host's user-interface thread.
#pragma once

#include "foundation/MyString.h"
#include "masks/MotionLawTexts.h"

template <class Owner> class SettingsTable;

namespace wendrix {

// Motion types (MotionType).
enum MotionTypeCode : int {
    kStep = 0,
    kPulse = 1,
    kIntermittentStep = 2,
    kContinuousPulse = 3,
};
inline constexpr int kMotionTypeCount = 4;

// Motion laws (ProfileType): the codes of the mask libraries' laws.
using ProfileTypeCode = masks::MotionLawCode;
using enum masks::MotionLawCode;
inline constexpr int kProfileTypeCount = masks::kMotionLawTextCount;

// The keywords of the settings block by code, each list ended by a null,
// and the one of a code outside them.
extern const wchar_t* const kMotionTypeKeywords[kMotionTypeCount + 1];
extern const wchar_t* const kProfileTypeKeywords[kProfileTypeCount + 1];
extern const wchar_t* const kUnknownKeyword;
const wchar_t* MotionTypeKeyword(int motionType);
const wchar_t* ProfileTypeKeyword(int profileType);

// The lines of the settings block.
inline constexpr int kSettingsBlockLines = 22;

// An infinite quantity, in a law factor as in a result; any value above the
// limit counts as infinite.
inline constexpr double kInfinity = 1e300;
inline constexpr double kInfinityLimit = 1e250;
// The value of pi the relations and the calculators use.
inline constexpr double kPi = 3.141592653589793;

class CSignalGeneratorDescription {
public:
    // The three texts empty, every other field at its default.
    CSignalGeneratorDescription();
    ~CSignalGeneratorDescription();
    CSignalGeneratorDescription(const CSignalGeneratorDescription&) = delete;
    CSignalGeneratorDescription& operator=(const CSignalGeneratorDescription&) = delete;

    // Replace the text; a null text leaves it unchanged. The implementation
    // text's settings block is read at once.
    void SetTypeText(const wchar_t* text);
    void SetHeadingText(const wchar_t* text);
    void SetImplementationText(const wchar_t* text);

    // The generated texts: the type text and the implementation text are
    // rebuilt and their buffers returned (valid until the text changes); the
    // icon text replaces the caller's string.
    const wchar_t* GetTypeText();
    const wchar_t* GetImplementationText();
    void GetIconText(MyString& icon);
    void BuildTypeText();
    void BuildImplementationText();
    // The law's hidden variables and its constants and equations, appended
    // to ImplementationText; nothing for a law code outside the table.
    void AppendLawDeclarations();
    void AppendLawEquations();

    // The summary page's text (motion type, times, stroke, law, outputs),
    // replacing the string's contents; tabs align the values.
    void GetSummaryText(MyString& text) const;

    // HeadingText while ShowWizard is set; the empty text when it is 0.
    const wchar_t* GetHeadingText() const;

    // Appends the 22-line settings block to ImplementationText when
    // ShowWizard is set; nothing when it is 0.
    void WriteSettingsBlock();
    // Restores the settings from the block at the start of
    // ImplementationText. The keys may come in any order and be missing; the
    // reading stops at the first empty line, at a line whose first word is
    // not a key and at "DescriptionEnd". A text without a block changes
    // nothing.
    void ReadSettingsBlock();
    // Interprets one line of the block: 1 to go on with the next line, 0 to
    // stop. A key whose value is missing or does not read leaves its field
    // and still answers 1.
    int ReadSettingsLine(const char* line);
    // Takes the values that the user may have changed in the model from
    // TypeText: for each parameter name, the first occurrence followed by
    // "=" and a number.
    void ReadBackParameters();
    // What the wizard needs before it opens: the settings block, then the
    // parameter values of the type text.
    void PrepareForEditor();

    // Kinematic relations: each derives its target field from the others
    // and the law factors, stores it and returns it (h = Stroke, T =
    // RiseTime, v, a, j the maxima). A zero divisor gives 1e300 for a
    // non-zero stroke and 0 for a zero one; an infinite factor gives 1e300.
    double CalcRiseTimeFromStopTime();  // StopTime - StartTime
    double CalcStopTime();              // StartTime + T
    double CalcEndTime();               // ReturnTime + T
    double CalcMaxPosition();
    double CalcMaxVelocity();
    double CalcMaxAcceleration();
    // An infinite jerk factor with a zero stroke gives 0.
    double CalcMaxJerk();
    double CalcInitialJerk();
    double CalcCrossoverJerk();
    double CalcRiseTimeFromMaxVelocity();
    double CalcRiseTimeFromMaxAcceleration();
    double CalcRiseTimeFromMaxJerk();
    // The shape parameters that go with given maxima and rise time; a zero
    // divisor gives the relation's fallback value. The general modified
    // sine's inverses also set n to 2 alpha.
    double CalcPartialTrapezoidalCVFromMaxVelocity();
    double CalcPartialTrapezoidalCVFromMaxAcceleration();
    double CalcPartialTrapezoidalStopTime();
    double CalcPartialTrapezoidalCVFromMaxima();
    double CalcPartialCubicCVFromMaxVelocity();
    double CalcPartialCubicCAFromMaxima();
    double CalcGenModSineAlphaFromMaxVelocity();
    double CalcGenModSineAlphaFromMaxAcceleration();

    // Fields in their order; times in seconds, the stroke and the maxima in
    // the user's unit of the moved quantity. Shape parameters are fractions
    // of the rise.
    MyString TypeText;
    MyString HeadingText;
    MyString ImplementationText;
    int MotionType = kStep;
    int ProfileType = kCycloidal;
    int DoOutputPosition = 1;
    int DoOutputVelocity = 1;
    int DoOutputAcceleration = 1;  // never for Ramp
    int ShowWizard = 1;            // 1: "Go Down" shows the wizard; 0: the generated code
    double StartTime = 1.0;
    double StopTime = 2.0;
    double ReturnTime = 3.0;
    double EndTime = 4.0;
    double Period = 5.0;
    double Stroke = 1.0;
    double MaxPosition = 1.0;
    double MaxVelocity = 1.0;
    double MaxAcceleration = 1.0;
    double MaxJerk = 1.0;
    double CV = 0.2;
    double CA = 0.2;
    // 0.3: the block of a new element holds n / alpha = 3.
    double n = 0.3;
    double alpha = 0.1;
    double BB = 0.0;
    double BM = 0.0;
    double RiseTime = 1.0;
    double InitialJerk = 1.0;
    double CrossoverJerk = 1.0;
    int InputChoice = 0;
    double PositionFactor = 1.0;
    double VelocityFactor = 1.0;
    double AccelerationFactor = 1.0;
    double JerkFactor = 1.0;
    double InitialJerkFactor = 1.0;
    double CrossoverJerkFactor = 1.0;
    int GenerateEvents = 1;

private:
    // The rows of the settings block.
    static const SettingsTable<CSignalGeneratorDescription>& SettingsBlockTable();

    // Set by ReadSettingsLine when the line "n" gave a number.
    bool nRead_ = false;
};

}  // namespace wendrix
