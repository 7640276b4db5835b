// The cam description's settings block (writer and reader), the read-back of
// parameter values from the type text and the change of the output kind.

#include <string>

#include "foundation/SettingsTable.h"
#include "lobrin/SignalGeneratorDescription.h"
#include "masks/ParameterReadBack.h"
#include "masks/SettingsBlock.h"
#include "platform/text.h"

namespace lobrin {
namespace {

using Description = CSignalGeneratorDescription;

// The longest line in bytes, without its line feed; a longer one ends the
// reading. A carriage return stays with its line.
constexpr SettingLineLimits kCamBlockLines{2046, false, false};

using masks::SettingsBlockLine;

SettingRow CamBlockKeywordLine(SettingMember member, const char* key, const wchar_t* const* keywords) {
    return masks::SettingsBlockKeywordLine(member, key, keywords, kCamUnknownKeyword);
}

// The cam block's lines, in the writer's order.
const SettingsTable<Description>& CamSettingsBlockTable() {
    static const SettingRow kRows[] = {
        CamBlockKeywordLine(SettingField<&Description::MotionType>, "MotionType", kCamMotionTypeKeywords),
        SettingsBlockLine(SettingField<&Description::Stroke>, "Stroke"),
        SettingsBlockLine(SettingField<&Description::CrankLength>, "CrankLength"),
        SettingsBlockLine(SettingField<&Description::StartAngle>, "StartAngle"),
        SettingsBlockLine(SettingField<&Description::StopAngle>, "StopAngle"),
        SettingsBlockLine(SettingField<&Description::ReturnAngle>, "ReturnAngle"),
        SettingsBlockLine(SettingField<&Description::EndAngle>, "EndAngle"),
        SettingsBlockLine(SettingField<&Description::CV>, "CV"),
        SettingsBlockLine(SettingField<&Description::CA>, "CA"),
        SettingsBlockLine(SettingField<&Description::n>, "n"),
        SettingsBlockLine(SettingField<&Description::alpha>, "alpha"),
        SettingsBlockLine(SettingField<&Description::BB>, "BB"),
        SettingsBlockLine(SettingField<&Description::BM>, "BM"),
        CamBlockKeywordLine(SettingField<&Description::ProfileType>, "ProfileType", kCamProfileTypeKeywords),
        SettingsBlockLine(SettingField<&Description::OutputIsTranslational>, "OutputIsTranslational"),
    };
    static const SettingsTable<Description> table(kRows);
    return table;
}

// Model parameters of the type text and the fields they go to, each under
// its condition; "n" is handled apart (it is divided by alpha).
struct CamReadBackName {
    const wchar_t* name;
    double Description::*field;
    bool (*applies)(const Description&);
};

bool CamIsCrankRod(const Description& d) { return d.ProfileType == kCrankRod; }
bool CamHasStroke(const Description& d) { return d.ProfileType != kCrankRod; }
bool CamAlways(const Description&) { return true; }
bool CamHasReturn(const Description& d) { return d.MotionType == kContinuousPulse; }
bool CamUsesCV(const Description& d) { return d.ProfileType == kPartialTrapezoidal || d.ProfileType == kPartialCubic; }
bool CamUsesCA(const Description& d) { return d.ProfileType == kPartialCubic; }
bool CamUses13579(const Description& d) { return d.ProfileType == k13579Polynomial; }
bool CamUsesGenModSine(const Description& d) { return d.ProfileType == kGenModSineConstVelocity; }

const CamReadBackName kCamReadBackNames[] = {
    {L"crank_length", &Description::CrankLength, &CamIsCrankRod},
    {L"rod_length", &Description::Stroke, &CamIsCrankRod},
    {L"stroke", &Description::Stroke, &CamHasStroke},
    {L"start_angle", &Description::StartAngle, &CamAlways},
    {L"stop_angle", &Description::StopAngle, &CamAlways},
    {L"return_angle", &Description::ReturnAngle, &CamHasReturn},
    {L"end_angle", &Description::EndAngle, &CamHasReturn},
    {L"CV", &Description::CV, &CamUsesCV},
    {L"CA", &Description::CA, &CamUsesCA},
    {L"BB", &Description::BB, &CamUses13579},
    {L"BM", &Description::BM, &CamUses13579},
    {L"alpha", &Description::alpha, &CamUsesGenModSine},
};

}  // namespace

void CSignalGeneratorDescription::WriteSettingsBlock() {
    if (!ShowWizard) return;
    masks::WriteSettingsBlock(CamSettingsBlockTable(), *this, ImplementationText);
}

void CSignalGeneratorDescription::ReadSettingsBlock() {
    // A copy: ToUtf8's buffer is the text's own, and the fields change while
    // it is read.
    const std::string text = ImplementationText.ToUtf8();
    masks::ReadSettingsBlock(CamSettingsBlockTable(), *this, text.c_str(), kCamBlockLines);
}

int CSignalGeneratorDescription::ReadSettingsLine(const wchar_t* text) {
    const std::string line = platform::WideToUtf8(text ? text : L"");
    return CamSettingsBlockTable().ReadKeyLine(*this, line.c_str(), kEverySettingsVersion, nullptr,
                                               masks::kSettingsBlockStyle) != SettingLineResult::NotMine
               ? 1
               : 0;
}

void CSignalGeneratorDescription::ReadBackParameters() {
    for (const CamReadBackName& entry : kCamReadBackNames) {
        if (entry.applies(*this)) masks::ReadBackNumber(TypeText, entry.name, this->*entry.field);
    }
    if (ProfileType == kGenModSineConstVelocity) {
        // The model's n is the ratio times alpha; without a value for n the
        // ratio stays as it was.
        double modelN = 0.0;
        if (masks::ReadBackNumber(TypeText, L"n", modelN)) n = alpha != 0.0 ? modelN / alpha : 0.0;
    }
}

int CSignalGeneratorDescription::SetOutputIsTranslational(int translational) {
    const int previous = OutputIsTranslational;
    const int flag = translational ? 1 : 0;
    if (flag != (previous ? 1 : 0)) Stroke *= flag ? 1.0 / kStrokeDegreesPerMetre : kStrokeDegreesPerMetre;
    OutputIsTranslational = flag;
    return previous;
}

}  // namespace lobrin
