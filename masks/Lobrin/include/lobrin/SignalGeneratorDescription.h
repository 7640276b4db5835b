// The cam-profile generator's one record: the element's three Tarsk texts,
// every choice of the wizard (motion type, cam law, stroke or crank
// dimensions, the four angles, the law's shape parameters, the kind of
// output, what "Go Down" shows).
//
// The choices travel inside the implementation text as an 18-line settings
// block, a comment of "key TAB value" lines at its start:
//
//   /*
//   MotionType<TAB>IntermittentStep
//   Stroke<TAB>90
//   ...
//   OutputIsTranslational<TAB>0
//   DescriptionEnd
//   */
//
// The line "n" holds the ratio n / alpha, the field itself: nothing is
// rescaled on reading. For the law CrankRod, Stroke holds the rod length.
//
// The library holds one description; the wizard's pages and the text
// generators work on it in place. Nothing here locks: every caller runs on
// the host's user-interface thread.
#pragma once

#include "foundation/MyString.h"
#include "masks/MotionLawTexts.h"
#include "platform/object.h"

namespace lobrin {

// Motion types (MotionType).
enum MotionTypeCode : int {
    kIntermittentStep = 0,
    kContinuousPulse = 1,
};
inline constexpr int kMotionTypeCount = 2;

// Cam laws (ProfileType): the motion-profile generator's laws with CrankRod
// added as code 1, each later law one code above its own.
enum ProfileTypeCode : int {
    kRamp = masks::kRamp,
    kCrankRod = masks::kRamp + 1,
    kTrapezoidal = masks::kTrapezoidal + 1,
    kPartialTrapezoidal = masks::kPartialTrapezoidal + 1,
    kGenevaMechanism = masks::kGenevaMechanism + 1,
    kSine = masks::kSine + 1,
    kCubic = masks::kCubic + 1,
    kPartialCubic = masks::kPartialCubic + 1,
    kCycloidal = masks::kCycloidal + 1,
    kModSine = masks::kModSine + 1,
    kModTrapezoidal = masks::kModTrapezoidal + 1,
    kModSineConstVelocity = masks::kModSineConstVelocity + 1,
    kGenModSineConstVelocity = masks::kGenModSineConstVelocity + 1,
    k345Polynomial = masks::k345Polynomial + 1,
    k13579Polynomial = masks::k13579Polynomial + 1,
};
inline constexpr int kProfileTypeCount = masks::kMotionLawTextCount + 1;

// The motion-profile generator's code of a cam law; -1 for CrankRod and
// codes outside the table.
inline constexpr int SharedLawCode(int camCode) {
    if (camCode == kRamp) return masks::kRamp;
    if (camCode >= kTrapezoidal && camCode < kProfileTypeCount) return camCode - 1;
    return -1;
}

// The name of a cam law in the profile list (with the summary's wording
// where summary is true); null outside the table.
inline constexpr const wchar_t* CamLawName(int camCode, bool summary) {
    if (camCode == kCrankRod) return L"Crank-Rod";
    const int shared = SharedLawCode(camCode);
    if (shared < 0) return nullptr;
    return summary ? masks::LawSummaryName(shared) : masks::kLawListNames[shared];
}

// The keywords of the settings block by code, each list ended by a null,
// and the one of a code outside them.
extern const wchar_t* const kCamMotionTypeKeywords[kMotionTypeCount + 1];
extern const wchar_t* const kCamProfileTypeKeywords[kProfileTypeCount + 1];
extern const wchar_t* const kCamUnknownKeyword;
const wchar_t* MotionTypeKeyword(int motionType);
const wchar_t* ProfileTypeKeyword(int profileType);

inline constexpr int kSettingsBlockLines = 18;

// A degree of stroke per metre when the output changes from translational
// to rotational (and its inverse the other way).
inline constexpr double kStrokeDegreesPerMetre = 90.0;

class CSignalGeneratorDescription : public CObject {
public:
    // The three texts empty, every other field at its default.
    CSignalGeneratorDescription();
    ~CSignalGeneratorDescription() override;
    CSignalGeneratorDescription(const CSignalGeneratorDescription&) = delete;
    CSignalGeneratorDescription& operator=(const CSignalGeneratorDescription&) = delete;

    // The text decoded from UTF-8; a null text leaves it unchanged. The
    // implementation text's settings block is read at once (also after a
    // null text, from the unchanged text).
    void SetTypeText(const char* text);
    void SetHeadingText(const char* text);
    void SetImplementationText(const char* text);

    // The generated texts, rebuilt into TypeText and ImplementationText and
    // copied into the caller's string, which is returned; the icon replaces
    // the caller's string.
    MyString& GetTypeText(MyString& text);
    MyString& GetImplementationText(MyString& text);
    void GetIconText(MyString& icon);
    void BuildTypeText();
    void BuildImplementationText();
    // The law's hidden variables and its constants and velocity text,
    // appended to ImplementationText; nothing for a code outside the table.
    void AppendLawDeclarations();
    void AppendLawEquations();

    // The summary page's text (motion type, law, angles or the crank and
    // rod lengths, stroke, output kind), replacing the string's contents;
    // tabs align the values.
    void GetSummaryText(MyString& text) const;

    // HeadingText while ShowWizard is set; the empty text when it is 0.
    MyString& GetHeadingText(MyString& text) const;

    // Appends the 18-line settings block to ImplementationText when
    // ShowWizard is set; nothing when it is 0.
    void WriteSettingsBlock();
    // Restores the settings from the block at the start of
    // ImplementationText: the first line is skipped, an empty second line
    // too; the reading stops at an empty line, an unknown keyword,
    // "DescriptionEnd", a line over 2046 bytes and the end of the text.
    void ReadSettingsBlock();
    // Interprets one line of the block: 1 to go on, 0 to stop. A value that
    // does not read leaves its field and still answers 1.
    int ReadSettingsLine(const wchar_t* line);
    // Takes the values the user may have changed in the model from TypeText.
    void ReadBackParameters();
    // The settings block, then the type text's values (before the wizard).
    void PrepareForEditor();

    // Changes the kind of output; a change rescales Stroke (metres <->
    // degrees, 1 m = 90). Returns the previous flag.
    int SetOutputIsTranslational(int translational);

    // Fields in their order. Angles in the angle unit (degrees), lengths in
    // metres; the stroke in metres for a translational output, else in the
    // angle unit. Shape parameters are fractions of the rise.
    MyString TypeText;
    MyString HeadingText;
    MyString ImplementationText;
    int MotionType = kIntermittentStep;
    double CrankLength = 0.5;
    double Stroke = 90.0;  // the rod length for CrankRod
    double EndAngle = 270.0;
    double ReturnAngle = 180.0;
    double StartAngle = 0.0;
    double StopAngle = 90.0;
    int AngleInDegrees = 1;  // 1: {deg}, 0: {radian}; not in the block
    double CV = 0.2;
    double CA = 0.2;
    double n = 3.0;  // the model parameter n divided by alpha
    double alpha = 0.1;
    double BB = 0.0;
    double BM = 0.0;
    int ProfileType = kCycloidal;
    int OutputIsTranslational = 0;
    int ShowWizard = 1;  // 1: "Go Down" shows the wizard; 0: the generated code
};

}  // namespace lobrin
