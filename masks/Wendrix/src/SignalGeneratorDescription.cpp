// The description's texts and the operations the entry points call.

#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix {

// Indexed by motion type; the closing null lets a reader walk the list without knowing its length.
const wchar_t* const kMotionTypeKeywords[kMotionTypeCount + 1] = {L"Step", L"Pulse", L"IntermittentStep",
                                                                 L"ContinuousPulse", nullptr};

// Indexed by profile type, in the same order as the parameters page's calculator table.
const wchar_t* const kProfileTypeKeywords[kProfileTypeCount + 1] = {
    L"Ramp",          L"Trapezoidal",    L"PartialTrapezoidal",   L"GenevaMechanism",         L"Sine",
    L"Cubic",         L"PartialCubic",   L"Cycloidal",            L"ModSine",                 L"ModTrapezoidal",
    L"ModSineConstVelocity", L"GenModSineConstVelocity", L"345Polynomial", L"13579Polynomial", nullptr};

const wchar_t* const kUnknownKeyword = L"Unknown";

// The count itself is excluded, so the closing null is not returned: 3 gives ContinuousPulse,
// while 4 and negative numbers give Unknown.
const wchar_t* MotionTypeKeyword(int motionType) {
    return motionType >= 0 && motionType < kMotionTypeCount ? kMotionTypeKeywords[motionType] : kUnknownKeyword;
}

const wchar_t* ProfileTypeKeyword(int profileType) {
    return profileType >= 0 && profileType < kProfileTypeCount ? kProfileTypeKeywords[profileType] : kUnknownKeyword;
}

CSignalGeneratorDescription::CSignalGeneratorDescription() = default;

CSignalGeneratorDescription::~CSignalGeneratorDescription() = default;

void CSignalGeneratorDescription::SetTypeText(const wchar_t* text) { TypeText.AssignWide(text); }

void CSignalGeneratorDescription::SetHeadingText(const wchar_t* text) { HeadingText.AssignWide(text); }

// The text must be stored before the settings block is read, so that the settings match the new
// text.
void CSignalGeneratorDescription::SetImplementationText(const wchar_t* text) {
    ImplementationText.AssignWide(text);
    ReadSettingsBlock();
}

// With the wizard off the result is an empty string, not null. Otherwise it points into
// HeadingText, so it should not be kept across SetHeadingText.
const wchar_t* CSignalGeneratorDescription::GetHeadingText() const { return ShowWizard ? HeadingText.Text() : L""; }

void CSignalGeneratorDescription::PrepareForEditor() {
    ReadSettingsBlock();
    ReadBackParameters();
}

}  // namespace wendrix
