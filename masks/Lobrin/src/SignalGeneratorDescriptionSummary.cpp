// The summary text of the cam wizard's last page.

#include "lobrin/SignalGeneratorDescription.h"

#include "masks/GeneratorWizardPage.h"

namespace lobrin {

// Renders the description's fields as label and value lines for display, replacing whatever the
// caller's string held. The law decides which fields are meaningful: a crank and rod lists its two
// lengths, the other laws list angles and stroke, and return and end angle appear just for a
// continuous pulse. A code without a name prints as Unknown.
void CSignalGeneratorDescription::GetSummaryText(MyString& text) const {
    text.AssignWide(L"Motion Type \t: ");
    text.AppendWide(MotionType == kIntermittentStep   ? L"Intermittent Step\n"
                    : MotionType == kContinuousPulse ? L"Continuous Pulse\n"
                                                     : L"Unknown\n");
    text.AppendWide(L"Profile Type\t: ");
    const wchar_t* law = CamLawName(ProfileType, true);
    text.AppendWide(law ? law : L"Unknown");
    text.AppendWide(L"\n");
    if (ProfileType == kCrankRod) {
        masks::AppendSummaryNumber(text, L"Crank Length\t: ", CrankLength);
        masks::AppendSummaryNumber(text, L"Rod Length\t: ", Stroke);
        // For this law the Stroke field holds the rod length, so the travel is computed: a crank
        // of 0.05 gives 0.1.
        masks::AppendSummaryNumber(text, L"Stroke\t\t: ", 2.0 * CrankLength);
    } else {
        masks::AppendSummaryNumber(text, L"Start Angle\t: ", StartAngle);
        masks::AppendSummaryNumber(text, L"Stop Angle\t: ", StopAngle);
        masks::AppendSummaryNumber(text, L"Stroke \t\t: ", Stroke);
        if (MotionType == kContinuousPulse) {
            masks::AppendSummaryNumber(text, L"Return Angle\t: ", ReturnAngle);
            masks::AppendSummaryNumber(text, L"End Angle\t: ", EndAngle);
        }
    }
    text.AppendWide(L"Output\t\t: ");
    text.AppendWide(OutputIsTranslational ? L"Translational Velocity" : L"Rotational Velocity");
    text.AppendWide(L"\n");
}

}  // namespace lobrin
