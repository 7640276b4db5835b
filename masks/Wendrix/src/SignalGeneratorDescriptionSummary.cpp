// The summary text of the wizard's last page.

#include "wendrix/SignalGeneratorDescription.h"

#include "masks/GeneratorWizardPage.h"

namespace wendrix {
namespace {

// Turns the description's fields into labelled lines of text and changes none of them. The motion
// type picks the optional lines: return and end time for the two pulse kinds, the period for the
// two repeating kinds. This table is indexed by MotionType, so its order must follow the motion
// constants.
constexpr const wchar_t* kSummaryMotionLines[kMotionTypeCount] = {L"Step\n", L"Pulse\n", L"Intermittent Step\n",
                                                                  L"Continuous Pulse\n"};

}  // namespace

void CSignalGeneratorDescription::GetSummaryText(MyString& text) const {
    text.AssignWide(L"Motion Type \t: ");
    // The range test guards the table index; the fallback carries its own line feed, as the
    // table's entries do.
    text.AppendWide(MotionType >= 0 && MotionType < kMotionTypeCount ? kSummaryMotionLines[MotionType] : L"Unknown\n");
    masks::AppendSummaryNumber(text, L"Start Time\t: ", StartTime);
    masks::AppendSummaryNumber(text, L"Stop Time\t: ", StopTime);
    masks::AppendSummaryNumber(text, L"Stroke \t\t: ", Stroke);
    if (MotionType == kPulse || MotionType == kContinuousPulse) {
        masks::AppendSummaryNumber(text, L"Return Time\t: ", ReturnTime);
        masks::AppendSummaryNumber(text, L"End Time\t: ", EndTime);
    }
    if (MotionType == kIntermittentStep || MotionType == kContinuousPulse)
        masks::AppendSummaryNumber(text, L"Period\t\t: ", Period);
    text.AppendWide(L"Profile Type\t: ");
    // A null name means the law has no summary name. The names come without a line feed, so it is
    // added below.
    const wchar_t* law = masks::LawSummaryName(ProfileType);
    text.AppendWide(law ? law : L"Unknown");
    text.AppendWide(L"\n");
    text.AppendWide(L"Outputs\t\t: ");
    const struct {
        int flag;
        const wchar_t* name;
    } outputs[] = {{DoOutputPosition, L"Position"}, {DoOutputVelocity, L"Velocity"},
                   {DoOutputAcceleration, L"Acceleration"}};
    bool any = false;
    for (const auto& output : outputs) {
        if (!output.flag) continue;
        // The separator goes before a name once another has been written: position and
        // acceleration give "Position, Acceleration".
        if (any) text.AppendWide(L", ");
        text.AppendWide(output.name);
        any = true;
    }
    if (!any) text.AppendWide(L"No Output");
    text.AppendWide(L"\n");
}

}  // namespace wendrix
