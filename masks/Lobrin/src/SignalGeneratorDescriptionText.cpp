// The generated texts of the cam submodel: the type text (ports,
// restrictions and parameters), the implementation text (the settings block,
// the declarations, the input angle wrapped into one revolution, the
// transmission ratio of the motion type and the law's velocity) and the
// icon. Every line ends with a single line feed; values are written
// "%.13lg".

#include <initializer_list>

#include "lobrin/SignalGeneratorDescription.h"
#include "masks/MotionLawTexts.h"

namespace lobrin {
namespace {

// Generates the model texts from the description's fields. Both builders overwrite their text, so
// a value edited in the type text survives a rebuild only if ReadBackParameters has stored it in
// its field first. The two texts must agree: the type text declares parameters that the equations
// use by name, OutputIsTranslational picks both the output port and the equation pair, and
// MotionType decides both the return parameters and the pulse equations. The helpers only append,
// so the order of calls is the order of lines in the model.
void CamLines(MyString& text, std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* line : lines) text.AppendWide(line);
}

// A declaration or parameter line with the angle unit.
void CamUnitLine(MyString& text, const wchar_t* format, const wchar_t* unit) {
    // The format needs exactly one %s, for the unit. Formatting goes into a local string, so the
    // text built so far only gets an append.
    MyString line;
    line.Format(format, unit);
    text.Append(line);
}

// The ratio and u of one rise per revolution.
void AppendCamRise(MyString& text) {
    // u is the fraction of the rise completed, 0 before start_angle and 1 from stop_angle on. With
    // a start of 30 and a stop of 120, rise_angle is 90 and an angle of 75 gives u = 45 / 90 =
    // 0.5. rise_angle is a divisor here, so its equation is written before this fragment.
    CamLines(text, {L"\t// definition u:\n", L"\ti = dfu *  stroke / rise_angle;\n", L"\n",
                    L"\tif angle < start_angle then\n", L"\t\tu = 0;\n", L"\telse\n",
                    L"\t\tif angle < stop_angle then\n", L"\t\t\tu = ( angle - start_angle ) / rise_angle;\n",
                    L"\t\telse\n", L"\t\t\tu = 1;\n", L"\t\tend;\n", L"\tend;\n", L"\n"});
}

// A rise and a mirrored return per revolution: the ratio is negated and
// scaled by the fall during the return.
void AppendCamPulse(MyString& text) {
    // The nested tests take the first limit above the angle, so they rely on start, stop, return
    // and end angle ascending. During the return u runs backwards from 1, which lets one law serve
    // both directions. With a return of 180 and an end of 300, fall_angle is 120 and an angle of
    // 240 gives u = 60 / 120 = 0.5, with the ratio -dfu * stroke / 120.
    CamLines(text, {L"\tfall_angle = (end_angle - return_angle);\n", L"\n", L"\tif angle < return_angle then\n",
                    L"\t\ti = dfu * stroke / rise_angle;\n", L"\telse\n", L"\t\ti = -dfu * stroke / fall_angle;\n",
                    L"\tend;\n", L"\n", L"\t// definition u:\n", L"\tif angle < start_angle then\n", L"\t\tu = 0;\n",
                    L"\telse\n", L"\t\tif angle < stop_angle then\n",
                    L"\t\t\tu = ( angle - start_angle ) / rise_angle;\n", L"\t\telse\n",
                    L"\t\t\tif angle < return_angle then\n", L"\t\t\t\tu = 1;\n", L"\t\t\telse\n",
                    L"\t\t\t\tif angle < end_angle then\n", L"\t\t\t\t\tu = ( end_angle - angle ) / fall_angle;\n",
                    L"\t\t\t\telse\n", L"\t\t\t\t\tu = 1;\n", L"\t\t\t\tend;\n", L"\t\t\tend;\n", L"\t\tend;\n",
                    L"\tend;\n", L"\n"});
}

// Has no terminals section, unlike the rotational icon, so it fixes no positions for p_in and
// p_out.
constexpr const wchar_t* kCamTranslatingFollowerIcon =
    L"icon bg\n"
    L"  figures\n"
    L"   rectangle 45 30 90 60 fill 13421772;\n"
    L"   line 56 45 30 45;\n"
    L"   line 79 45 105 45;\n"
    L"   spline 53.4 54.2 47.8 44.2 56.3 35.8 64.7 44.2 59.1 54.2 both;\n"
    L"   line 74.5 37 104.5 37 both open;\n"
    L" end;\n";

// The terminals sit on the outer ends of the two horizontal lines, at 165 90 and 240 90. Move a
// line and its terminal together, or the connection no longer meets the drawing.
constexpr const wchar_t* kCamRotationalIcon =
    L"icon bg bottom\n"
    L"  figures\n"
    L"   rectangle 180 75 225 105 fill 13421772;\n"
    L"   line 191 90 165 90;\n"
    L"   line 214 90 240 90;\n"
    L"   spline 188.4 99.2 182.8 89.2 191.3 80.8 199.7 89.2 194.1 99.2 both;\n"
    L"   spline 210.9 99.2 205.3 89.2 213.8 80.8 222.2 89.2 216.6 99.2 both;\n"
    L"   spline 216.6 99.2 222.2 89.2 213.7 80.8 205.3 89.2 210.9 99.2 both;\n"
    L"  terminals\n"
    L"   p_in 165 90 fixed;\n"
    L"   p_out 240 90 fixed;\n"
    L" end;\n";

// A four-slot wheel turned a quarter per revolution of the driver.
constexpr const wchar_t* kCamGenevaIcon =
    L" icon bg\n"
    L"  figures\n"
    L"   group\n"
    L"    line 128.6 333.5 127 328.6 124.2 324.2 120.5 320.6 116 318 109.8 316.2 109.4 328.4 104.8 328.4 "
    L"104.4 316.2 102.5 316.5 97.6 318.2 93.3 321 89.6 324.7 87 329.1 85.3 335.4 97.5 335.8 97.5 340.3 85.3 340.7 "
    L"85.6 342.6 87.2 347.5 90 351.9 93.7 355.5 98.2 358.1 104.4 359.9 104.8 347.7 109.4 347.7 109.8 359.9 "
    L"111.7 359.6 116.6 357.9 120.9 355.1 124.6 351.4 127.2 347 128.9 340.7 116.7 340.3 116.7 335.8 128.9 335.4 "
    L"128.6 333.5 fill 13421772;\n"
    L"    line 135.2 335.3 150.8 335.3 150.8 340.8 135.2 340.8 135.2 335.3 fill 13421772;\n"
    L"    ellipse 103 333 111.2 343.1 fill 5855577;\n"
    L"    line 98.1 375 116.1 375 107.1 360.5 98.1 375 fill 13421772;\n"
    L"    ellipse 130.7 335.3 136.2 340.8 fill 16777215;\n"
    L"    ellipse 148 335.3 153.5 340.8 fill 16777215;\n"
    L"   end;\n"
    L"   spline 81.1 352.1 76.6 338.1 81.1 324.1 90.1 314.1 101.1 310.6 both;\n"
    L"   spline 144 322.1 157 322.1 165 338.1 157 354.1 144 354.1 both;\n"
    L" end;\n";

// The crank turns in its circle and drives the slider through the rod.
constexpr const wchar_t* kCamCrankSliderIcon =
    L" icon bg bottom\n"
    L"  figures\n"
    L"   line 195 60 217.5 60;\n"
    L"   line 262.5 60 277.5 60;\n"
    L"   line 243.8 33.8 262.5 33.8 start open;\n"
    L"   ellipse 198.8 41.3 236.3 78.8;\n"
    L"   rectangle 243.8 52.5 262.5 67.5 fill 15132390;\n"
    L"   ellipse 245.6 48.8 249.4 52.5 fill 15132390;\n"
    L"   ellipse 256.9 48.8 260.6 52.5 fill 15132390;\n"
    L"   ellipse 245.6 67.5 249.4 71.3 fill 15132390;\n"
    L"   ellipse 256.9 67.5 260.6 71.3 fill 15132390;\n"
    L"   group\n"
    L"    line 240 48.8 266.3 48.8;\n"
    L"    line 241.9 48.8 244.7 45;\n"
    L"    line 246.6 48.8 249.4 45;\n"
    L"    line 251.3 48.8 254.1 45;\n"
    L"    line 256 48.8 258.8 45;\n"
    L"    line 260.6 48.8 263.4 45;\n"
    L"   end;\n"
    L"   group\n"
    L"    line 240 71.3 266.3 71.3;\n"
    L"    line 241.9 75 244.7 71.3;\n"
    L"    line 246.6 75 249.4 71.3;\n"
    L"    line 251.3 75 254.1 71.3;\n"
    L"    line 256 75 258.8 71.3;\n"
    L"    line 260.6 75 263.4 71.3;\n"
    L"   end;\n"
    L"   line 217.5 60 228.8 48.8 color 5855577 width 4;\n"
    L"   line 228.8 48.8 253.1 60 color 5855577 width 4;\n"
    L"   ellipse 215.6 58.1 219.4 61.9 fill 16777215;\n"
    L"   ellipse 226.9 46.9 230.6 50.6 fill 16777215;\n"
    L"   ellipse 251.3 58.1 255 61.9 fill 16777215;\n"
    L"   spline 206.3 75 201.6 66.6 202.5 54.4 208.1 46.9 217.5 43.1 both;\n"
    L"  terminals\n"
    L"   p_in 195 60 fixed;\n"
    L"   p_out 277.5 60 fixed;\n"
    L" end;\n";

// The crank's pin slides in the yoke, which moves between its guides.
constexpr const wchar_t* kCamScotchYokeIcon =
    L" icon bg bottom\n"
    L"  figures\n"
    L"   line 45 52.5 71.3 52.5;\n"
    L"   group\n"
    L"    ellipse 91.9 24.4 95.6 28.1 fill 15132390;\n"
    L"    ellipse 99.4 24.4 103.1 28.1 fill 15132390;\n"
    L"    line 90 24.4 106.9 24.4;\n"
    L"    line 90.9 24.4 93.8 20.6;\n"
    L"    line 93.8 24.4 96.6 20.6;\n"
    L"    line 96.6 24.4 99.4 20.6;\n"
    L"    line 99.4 24.4 102.2 20.6;\n"
    L"    line 102.2 24.4 105 20.6;\n"
    L"   end;\n"
    L"   group\n"
    L"    ellipse 91.9 76.9 95.6 80.6 fill 15132390;\n"
    L"    ellipse 99.4 76.9 103.1 80.6 fill 15132390;\n"
    L"    line 90 80.6 106.9 80.6;\n"
    L"    line 90.9 84.4 93.8 80.6;\n"
    L"    line 93.8 84.4 96.6 80.6;\n"
    L"    line 96.6 84.4 99.4 80.6;\n"
    L"    line 99.4 84.4 102.2 80.6;\n"
    L"    line 102.2 84.4 105 80.6;\n"
    L"   end;\n"
    L"   rectangle 90 28.1 105 76.9 fill 15132390;\n"
    L"   rectangle 93.8 31.9 101.3 73.1 fill 16777215;\n"
    L"   line 71.3 52.5 97.5 39.4 color 5855577 width 4;\n"
    L"   ellipse 69.4 50.6 73.1 54.4 fill 16777215;\n"
    L"   ellipse 95.6 37.5 99.4 41.3 fill 16777215;\n"
    L"   ellipse 52.5 33.5 90 71;\n"
    L"   spline 58.1 67.5 54.4 58.1 55.3 45 61.9 38.4 71.3 35.6 both;\n"
    L"   line 90 15 105 15 start open;\n"
    L"   line 105 52.5 112.5 52.5;\n"
    L"  terminals\n"
    L"   p_in 45 52.5 fixed;\n"
    L"   p_out 112.5 52.5 fixed;\n"
    L" end;\n";

}  // namespace

// Declares the parameters under the names that ReadBackParameters looks up. Each condition below
// has its counterpart in kCamReadBackNames or in the branch for n; a parameter written here
// without one would lose the user's edit at the next rebuild.
void CSignalGeneratorDescription::BuildTypeText() {
    // The braces belong to the unit here, while BuildImplementationText uses the bare name because
    // its formats already supply them.
    const wchar_t* unit = AngleInDegrees ? L"{deg}" : L"{radian}";
    MyString& text = TypeText;
    text.AssignWide(L" type 'Cam-Wizard'\n");
    // The domain of p_out must match the equations: a translation port goes with p_out.v and
    // p_out.F, a rotation port with p_out.omega and p_out.T.
    CamLines(text, {L" ports\n", L"  rotation psi in p_in;\n",
                    OutputIsTranslational ? L"  translation psi out p_out;\n" : L"  rotation psi out p_out;\n",
                    L" restrictions\n", L"  causality fixed out p_in;\n", L"  causality fixed in p_out;\n",
                    L" parameters\n"});
    // Tested before the output kind because this law uses Stroke as the rod length, always in
    // metres. No stroke parameter is written; the equations derive it from the crank.
    if (ProfileType == kCrankRod) {
        masks::AppendValueLine(text, L" real crank_length = %.13lg {m};\n", CrankLength);
        masks::AppendValueLine(text, L" real rod_length = %.13lg {m};\n", Stroke);
    } else if (OutputIsTranslational) {
        masks::AppendValueLine(text, L" real stroke = %.13lg {m};\n", Stroke);
    } else {
        // For a rotating output the stroke is itself an angle and takes the same unit as the cam
        // angles.
        masks::AppendValueLine(text, L" real stroke = %.13lg %s;\n", Stroke, unit);
    }
    // Written for the crank and rod too, since the equations compute rise_angle from these two for
    // every law.
    masks::AppendValueLine(text, L" real start_angle = %.13lg %s;\n", StartAngle, unit);
    masks::AppendValueLine(text, L" real stop_angle = %.13lg %s;\n", StopAngle, unit);
    if (MotionType == kContinuousPulse) {
        masks::AppendValueLine(text, L" real return_angle = %.13lg %s;\n", ReturnAngle, unit);
        masks::AppendValueLine(text, L" real end_angle = %.13lg %s;\n", EndAngle, unit);
    }
    if (ProfileType == kPartialTrapezoidal || ProfileType == kPartialCubic)
        masks::AppendValueLine(text, L" real CV = %.13lg;\n", CV);
    if (ProfileType == kPartialCubic) masks::AppendValueLine(text, L" real CA = %.13lg;\n", CA);
    if (ProfileType == kGenModSineConstVelocity) {
        // The field holds the ratio of n to alpha, but the model wants n itself. A ratio of 4 with
        // alpha 0.1 is written as n = 0.4, and the read-back divides 0.4 by 0.1 to get 4 again.
        masks::AppendValueLine(text, L" real n = %.13lg;\n", n * alpha);
        masks::AppendValueLine(text, L" real alpha = %.13lg;\n", alpha);
    }
    if (ProfileType == k13579Polynomial) {
        masks::AppendValueLine(text, L" real BB = %.13lg;\n", BB);
        masks::AppendValueLine(text, L" real BM = %.13lg;\n", BM);
    }
    text.AppendWide(L"end;\n");
}

// Order matters: the settings block comes first, then all declarations, then the equations.
void CSignalGeneratorDescription::BuildImplementationText() {
    const wchar_t* unit = AngleInDegrees ? L"deg" : L"radian";
    MyString& text = ImplementationText;
    // The clearing must come before WriteSettingsBlock, which puts its lines into this same text.
    // When ShowWizard is off no block is written and the text begins with "variables".
    text.AssignWide(L"");
    WriteSettingsBlock();
    CamLines(text, {L"variables\n", L"  real hidden i{magnitude,none};\n", L"  real hidden u;\n",
                    L"  real hidden dfu;\n"});
    CamUnitLine(text, L"  real real_angle{angle,%s};\n", unit);
    CamUnitLine(text, L"  real angle{angle,%s};\n", unit);
    CamUnitLine(text, L"  real hidden rise_angle{angle,%s};\n", unit);
    // Under the same condition as AppendCamPulse, the only fragment here that assigns and uses
    // fall_angle.
    if (MotionType == kContinuousPulse) CamUnitLine(text, L"  real hidden fall_angle{angle,%s};\n", unit);
    AppendLawDeclarations();
    text.AppendWide(L"equations\n");
    // A braced list cannot be an operand of ?:, so the list type is spelled out. Both equations
    // use the same ratio i, so power is preserved: with i = 0.05, a speed of 10 gives v = 0.5, and
    // a force of 200 gives a torque of 10, which is 100 on either side.
    CamLines(text, OutputIsTranslational ? std::initializer_list<const wchar_t*>{L"\tp_out.v = p_in.omega*i;\n",
                                                                                  L"\tp_in.T = p_out.F*i;\n"}
                                         : std::initializer_list<const wchar_t*>{L"\tp_out.omega = p_in.omega*i;\n",
                                                                                  L"\tp_in.T = p_out.T*i;\n"});
    // The cam angles describe a single revolution, so the integrated shaft angle is wrapped before
    // it is compared with them: 7 rad becomes about 0.717. Unwrapped, it would pass stop_angle
    // once and the motion would never repeat.
    CamLines(text, {L"\n", L"\treal_angle = (int(p_in.omega));\n", L"    angle = if real_angle > 0 then\n",
                    L"            real_angle mod (twopi)\n", L"        else\n",
                    L"            twopi + real_angle mod (twopi)\n", L"        end;\n",
                    L"\trise_angle = (stop_angle - start_angle);\n"});
    // The ratio below needs a stroke and this law has no such parameter: a crank of 0.1 moves the
    // slider by 0.2.
    if (ProfileType == kCrankRod) text.AppendWide(L"    stroke = crank_length * 2.0;\n");
    if (MotionType == kContinuousPulse)
        AppendCamPulse(text);
    else
        AppendCamRise(text);
    // Comes last, after the equations for i and u; its declarations were added above, before the
    // "equations" keyword.
    AppendLawEquations();
}

// The mechanism laws are tested before the output kind, so kSine, kCrankRod and kGenevaMechanism
// keep their own picture for either output. The remaining laws differ only by
// OutputIsTranslational.
void CSignalGeneratorDescription::GetIconText(MyString& icon) {
    const wchar_t* chosen = ProfileType == kSine              ? kCamScotchYokeIcon
                            : ProfileType == kCrankRod        ? kCamCrankSliderIcon
                            : ProfileType == kGenevaMechanism ? kCamGenevaIcon
                            : OutputIsTranslational           ? kCamTranslatingFollowerIcon
                                                              : kCamRotationalIcon;
    icon.AssignWide(chosen);
}

}  // namespace lobrin
