// The description's settings block (writer and reader) and the read-back of
// parameter values from the type text.

#include <string>

#include "foundation/SettingsTable.h"
#include "masks/ParameterReadBack.h"
#include "masks/SettingsBlock.h"
#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix {
namespace {

using Description = CSignalGeneratorDescription;

// The longest line the block is read with; the rest of a longer line is
// dropped.
constexpr SettingLineLimits kBlockLines{2047, true, true};

using masks::SettingsBlockLine;

SettingRow BlockKeywordLine(SettingMember member, const char* key, const wchar_t* const* keywords) {
    return masks::SettingsBlockKeywordLine(member, key, keywords, kUnknownKeyword);
}

// Model parameters that the type text carries and the fields they go to,
// each under its condition on the motion type and law.
struct ReadBackName {
    const wchar_t* name;
    double Description::*field;
    bool (*applies)(const Description&);
};

bool Always(const Description&) { return true; }
bool HasReturn(const Description& d) { return d.MotionType == kPulse || d.MotionType == kContinuousPulse; }
bool HasPeriod(const Description& d) {
    return d.MotionType == kIntermittentStep || d.MotionType == kContinuousPulse;
}
bool UsesCV(const Description& d) { return d.ProfileType == kPartialTrapezoidal || d.ProfileType == kPartialCubic; }
bool UsesCA(const Description& d) { return d.ProfileType == kPartialCubic; }
bool UsesGenModSine(const Description& d) { return d.ProfileType == kGenModSineConstVelocity; }
bool Uses13579(const Description& d) { return d.ProfileType == k13579Polynomial; }

const ReadBackName kReadBackNames[] = {
    {L"stroke", &Description::Stroke, &Always},
    {L"start_time", &Description::StartTime, &Always},
    {L"stop_time", &Description::StopTime, &Always},
    {L"return_time", &Description::ReturnTime, &HasReturn},
    {L"end_time", &Description::EndTime, &HasReturn},
    {L"period", &Description::Period, &HasPeriod},
    {L"CV", &Description::CV, &UsesCV},
    {L"CA", &Description::CA, &UsesCA},
    {L"n", &Description::n, &UsesGenModSine},
    {L"alpha", &Description::alpha, &UsesGenModSine},
    {L"BB", &Description::BB, &Uses13579},
    {L"BM", &Description::BM, &Uses13579},
};

}  // namespace

const SettingsTable<Description>& CSignalGeneratorDescription::SettingsBlockTable() {
    static const SettingRow kRows[] = {
        BlockKeywordLine(SettingField<&Description::MotionType>, "MotionType", kMotionTypeKeywords),
        {.value = SettingField<&Description::Stroke>, .text = SettingText::KeyLine, .textKey = "Stroke",
         .textAlias = "Amplitude"},
        SettingsBlockLine(SettingField<&Description::StartTime>, "StartTime"),
        SettingsBlockLine(SettingField<&Description::StopTime>, "StopTime"),
        SettingsBlockLine(SettingField<&Description::ReturnTime>, "ReturnTime"),
        SettingsBlockLine(SettingField<&Description::EndTime>, "EndTime"),
        SettingsBlockLine(SettingField<&Description::Period>, "Period"),
        SettingsBlockLine(SettingField<&Description::CV>, "CV"),
        SettingsBlockLine(SettingField<&Description::CA>, "CA"),
        // The line holds n / alpha; the block's reader multiplies back once
        // alpha is read too.
        {.value = SettingField<&Description::n>,
         .text = SettingText::KeyLine,
         .textKey = "n",
         .store = SettingStore(+[](Description& d, double ratio) {
             d.n = ratio;
             d.nRead_ = true;
         }),
         .load = SettingLoad(+[](const Description& d) { return d.n / d.alpha; })},
        SettingsBlockLine(SettingField<&Description::alpha>, "alpha"),
        SettingsBlockLine(SettingField<&Description::BB>, "BB"),
        SettingsBlockLine(SettingField<&Description::BM>, "BM"),
        BlockKeywordLine(SettingField<&Description::ProfileType>, "ProfileType", kProfileTypeKeywords),
        SettingsBlockLine(SettingField<&Description::DoOutputPosition>, "DoOutputPosition"),
        SettingsBlockLine(SettingField<&Description::DoOutputVelocity>, "DoOutputVelocity"),
        SettingsBlockLine(SettingField<&Description::DoOutputAcceleration>, "DoOutputAcceleration"),
        SettingsBlockLine(SettingField<&Description::InputChoice>, "InputChoice"),
        SettingsBlockLine(SettingField<&Description::GenerateEvents>, "GenerateEvents"),
    };
    static const SettingsTable<Description> table(kRows);
    return table;
}

void CSignalGeneratorDescription::WriteSettingsBlock() {
    if (!ShowWizard) return;
    masks::WriteSettingsBlock(SettingsBlockTable(), *this, ImplementationText);
}

void CSignalGeneratorDescription::ReadSettingsBlock() {
    nRead_ = false;
    const std::string text = ImplementationText.ToUtf8();
    masks::ReadSettingsBlock(SettingsBlockTable(), *this, text.c_str(), kBlockLines);
    // The block holds n / alpha: only a value read from it is multiplied
    // back, so a text without a block leaves n as it was.
    if (nRead_) n *= alpha;
    nRead_ = false;
}

int CSignalGeneratorDescription::ReadSettingsLine(const char* text) {
    return SettingsBlockTable().ReadKeyLine(*this, text, kEverySettingsVersion, nullptr, masks::kSettingsBlockStyle) !=
                   SettingLineResult::NotMine
               ? 1
               : 0;
}

void CSignalGeneratorDescription::ReadBackParameters() {
    for (const ReadBackName& entry : kReadBackNames) {
        if (entry.applies(*this)) masks::ReadBackNumber(TypeText, entry.name, this->*entry.field);
    }
}

}  // namespace wendrix
