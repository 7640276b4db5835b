// The generated texts of the cam submodel: the type text (ports,
// restrictions and parameters), the implementation text (the settings block
// first) and the icon. Every line ends with a single line feed; values are
// written "%.13lg".

#include "lobrin/SignalGeneratorDescription.h"

namespace lobrin {
namespace {

using Description = CSignalGeneratorDescription;

void CamParameter(MyString& text, const wchar_t* format, double value, const wchar_t* unit = L"") {
    MyString line;
    line.Format(format, value, unit);
    text.Append(line);
}

}  // namespace

void CSignalGeneratorDescription::BuildTypeText() {
    const wchar_t* unit = AngleInDegrees ? L"{deg}" : L"{radian}";
    TypeText.AssignWide(L" type 'Cam-Wizard'\n");
    TypeText.AppendWide(L" ports\n");
    TypeText.AppendWide(L"  rotation psi in p_in;\n");
    TypeText.AppendWide(OutputIsTranslational ? L"  translation psi out p_out;\n" : L"  rotation psi out p_out;\n");
    TypeText.AppendWide(L" restrictions\n");
    TypeText.AppendWide(L"  causality fixed out p_in;\n");
    TypeText.AppendWide(L"  causality fixed in p_out;\n");
    TypeText.AppendWide(L" parameters\n");
    if (ProfileType == kCrankRod) {
        CamParameter(TypeText, L" real crank_length = %.13lg {m};\n", CrankLength);
        CamParameter(TypeText, L" real rod_length = %.13lg {m};\n", Stroke);
    } else if (OutputIsTranslational) {
        CamParameter(TypeText, L" real stroke = %.13lg {m};\n", Stroke);
    } else {
        CamParameter(TypeText, L" real stroke = %.13lg %s;\n", Stroke, unit);
    }
    CamParameter(TypeText, L" real start_angle = %.13lg %s;\n", StartAngle, unit);
    CamParameter(TypeText, L" real stop_angle = %.13lg %s;\n", StopAngle, unit);
    if (MotionType == kContinuousPulse) {
        CamParameter(TypeText, L" real return_angle = %.13lg %s;\n", ReturnAngle, unit);
        CamParameter(TypeText, L" real end_angle = %.13lg %s;\n", EndAngle, unit);
    }
    if (ProfileType == kPartialTrapezoidal || ProfileType == kPartialCubic)
        CamParameter(TypeText, L" real CV = %.13lg;\n", CV);
    if (ProfileType == kPartialCubic) CamParameter(TypeText, L" real CA = %.13lg;\n", CA);
    if (ProfileType == kGenModSineConstVelocity) {
        CamParameter(TypeText, L" real n = %.13lg;\n", n * alpha);
        CamParameter(TypeText, L" real alpha = %.13lg;\n", alpha);
    }
    if (ProfileType == k13579Polynomial) {
        CamParameter(TypeText, L" real BB = %.13lg;\n", BB);
        CamParameter(TypeText, L" real BM = %.13lg;\n", BM);
    }
    TypeText.AppendWide(L"end;\n");
}

// So far the settings block alone: the declarations, the angle handling and
// the law's velocity equations follow it once they are generated.
void CSignalGeneratorDescription::BuildImplementationText() {
    ImplementationText.AssignWide(L"");
    WriteSettingsBlock();
}

// So far no picture: the empty icon text.
void CSignalGeneratorDescription::GetIconText(MyString& icon) { icon.AssignWide(L""); }

}  // namespace lobrin
