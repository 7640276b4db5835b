// The summary text of the wizard's last page.

#include "wendrix/SignalGeneratorDescription.h"

#include "masks/GeneratorWizardPage.h"

namespace wendrix {
namespace {

constexpr const wchar_t* kSummaryMotionLines[kMotionTypeCount] = {L"Step\n", L"Pulse\n", L"Intermittent Step\n",
                                                                  L"Continuous Pulse\n"};

// Two laws are worded apart from the profile page's list.
constexpr const wchar_t* kSummaryLawLines[kProfileTypeCount] = {
    L"Ramp\n",
    L"Trapezoidal\n",
    L"Partial Trapezoidal\n",
    L"Geneva Mechanism\n",
    L"Sine\n",
    L"Cubic\n",
    L"Partial Cubic\n",
    L"Cycloidal\n",
    L"Standard Modified Sine\n",
    L"Modified Trapezoidal\n",
    L"Modified Sine Constant Velocity (MSC50)\n",
    L"General Modified Sine With Constant Velocity (MSC%)\n",
    L"3-4-5 Polynomial\n",
    L"1-3-5-7-9 Polynomial\n",
};


}  // namespace

void CSignalGeneratorDescription::GetSummaryText(MyString& text) const {
    text.AssignWide(L"Motion Type \t: ");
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
    text.AppendWide(ProfileType >= 0 && ProfileType < kProfileTypeCount ? kSummaryLawLines[ProfileType] : L"Unknown\n");
    text.AppendWide(L"Outputs\t\t: ");
    const struct {
        int flag;
        const wchar_t* name;
    } outputs[] = {{DoOutputPosition, L"Position"}, {DoOutputVelocity, L"Velocity"},
                   {DoOutputAcceleration, L"Acceleration"}};
    bool any = false;
    for (const auto& output : outputs) {
        if (!output.flag) continue;
        if (any) text.AppendWide(L", ");
        text.AppendWide(output.name);
        any = true;
    }
    if (!any) text.AppendWide(L"No Output");
    text.AppendWide(L"\n");
}

}  // namespace wendrix
