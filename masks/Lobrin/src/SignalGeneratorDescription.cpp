// The cam description's keywords and the operations the entry points call.

#include "lobrin/SignalGeneratorDescription.h"

namespace lobrin {

// Indexed by MotionTypeCode, so the order must follow that enumeration.
const wchar_t* const kCamMotionTypeKeywords[kMotionTypeCount + 1] = {L"IntermittentStep", L"ContinuousPulse",
                                                                    nullptr};

// Indexed by ProfileTypeCode, with CrankRod second; a law added to the enumeration needs its
// keyword at the same position. The spelling is part of the settings block kept in the model's
// text.
const wchar_t* const kCamProfileTypeKeywords[kProfileTypeCount + 1] = {
    L"Ramp",          L"CrankRod",       L"Trapezoidal",          L"PartialTrapezoidal",      L"GenevaMechanism",
    L"Sine",          L"Cubic",          L"PartialCubic",         L"Cycloidal",               L"ModSine",
    L"ModTrapezoidal", L"ModSineConstVelocity", L"GenModSineConstVelocity", L"345Polynomial", L"13579Polynomial",
    nullptr};

const wchar_t* const kCamUnknownKeyword = L"Unknown";

// Codes below 0 or from the count on give "Unknown", so the list's closing null is never handed
// out.
const wchar_t* MotionTypeKeyword(int motionType) {
    return motionType >= 0 && motionType < kMotionTypeCount ? kCamMotionTypeKeywords[motionType]
                                                             : kCamUnknownKeyword;
}

const wchar_t* ProfileTypeKeyword(int profileType) {
    return profileType >= 0 && profileType < kProfileTypeCount ? kCamProfileTypeKeywords[profileType]
                                                               : kCamUnknownKeyword;
}

CSignalGeneratorDescription::CSignalGeneratorDescription() = default;

CSignalGeneratorDescription::~CSignalGeneratorDescription() = default;

// Only stores the text; the values in it are taken over later, by ReadBackParameters in
// PrepareForEditor.
void CSignalGeneratorDescription::SetTypeText(const char* text) { TypeText.AssignNarrow(text); }

void CSignalGeneratorDescription::SetHeadingText(const char* text) { HeadingText.AssignNarrow(text); }

void CSignalGeneratorDescription::SetImplementationText(const char* text) {
    ImplementationText.AssignNarrow(text);
    // Has to follow the assignment, because it reads ImplementationText. The fields then match the
    // host's text before a Get rebuilds that text from them.
    ReadSettingsBlock();
}

MyString& CSignalGeneratorDescription::GetHeadingText(MyString& text) const {
    // Any value but 0 gives the heading, unlike the summary page, which tests for 1.
    text.AssignWide(ShowWizard ? HeadingText.Text() : L"");
    return text;
}

MyString& CSignalGeneratorDescription::GetTypeText(MyString& text) {
    // The build writes over the text the host handed in, so the caller gets the text made from the
    // present fields.
    BuildTypeText();
    text.Assign(TypeText);
    return text;
}

MyString& CSignalGeneratorDescription::GetImplementationText(MyString& text) {
    BuildImplementationText();
    text.Assign(ImplementationText);
    return text;
}

void CSignalGeneratorDescription::PrepareForEditor() {
    ReadSettingsBlock();
    // Second on purpose: a value the user changed in the model's type text must win over the one
    // in the settings block, which was written earlier.
    ReadBackParameters();
}

}  // namespace lobrin
