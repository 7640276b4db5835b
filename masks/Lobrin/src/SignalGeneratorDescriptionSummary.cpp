// The summary text of the cam wizard's last page.

#include "lobrin/SignalGeneratorDescription.h"

namespace lobrin {
namespace {

// Two laws are worded apart from the profile page's list.
constexpr const wchar_t* kCamSummaryLawNames[kProfileTypeCount] = {
    L"Ramp",
    L"Crank-Rod",
    L"Trapezoidal",
    L"Partial Trapezoidal",
    L"Geneva Mechanism",
    L"Sine",
    L"Cubic",
    L"Partial Cubic",
    L"Cycloidal",
    L"Standard Modified Sine",
    L"Modified Trapezoidal",
    L"Modified Sine Constant Velocity (MSC50)",
    L"General Modified Sine With Constant Velocity (MSC%)",
    L"3-4-5 Polynomial",
    L"1-3-5-7-9 Polynomial",
};

void AppendCamSummaryNumber(MyString& text, const wchar_t* label, double value) {
    MyString number;
    number.Format(L"%.13lg", value);
    text.AppendWide(label);
    text.Append(number);
    text.AppendWide(L"\n");
}

}  // namespace

void CSignalGeneratorDescription::GetSummaryText(MyString& text) const {
    text.AssignWide(L"Motion Type \t: ");
    text.AppendWide(MotionType == kIntermittentStep   ? L"Intermittent Step\n"
                    : MotionType == kContinuousPulse ? L"Continuous Pulse\n"
                                                     : L"Unknown\n");
    text.AppendWide(L"Profile Type\t: ");
    text.AppendWide(ProfileType >= 0 && ProfileType < kProfileTypeCount ? kCamSummaryLawNames[ProfileType]
                                                                        : L"Unknown");
    text.AppendWide(L"\n");
    if (ProfileType == kCrankRod) {
        AppendCamSummaryNumber(text, L"Crank Length\t: ", CrankLength);
        AppendCamSummaryNumber(text, L"Rod Length\t: ", Stroke);
        AppendCamSummaryNumber(text, L"Stroke\t\t: ", 2.0 * CrankLength);
    } else {
        AppendCamSummaryNumber(text, L"Start Angle\t: ", StartAngle);
        AppendCamSummaryNumber(text, L"Stop Angle\t: ", StopAngle);
        AppendCamSummaryNumber(text, L"Stroke \t\t: ", Stroke);
        if (MotionType == kContinuousPulse) {
            AppendCamSummaryNumber(text, L"Return Angle\t: ", ReturnAngle);
            AppendCamSummaryNumber(text, L"End Angle\t: ", EndAngle);
        }
    }
    text.AppendWide(L"Output\t\t: ");
    text.AppendWide(OutputIsTranslational ? L"Translational Velocity" : L"Rotational Velocity");
    text.AppendWide(L"\n");
}

}  // namespace lobrin
