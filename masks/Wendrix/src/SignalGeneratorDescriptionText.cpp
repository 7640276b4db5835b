// The generated texts of the submodel: the type text (ports and parameters),
// the implementation text (settings block, declarations, the time handling
// of the motion type, its events and the law's equations) and the icon.
// Every line ends with a single line feed; values are written "%.13lg".

#include <initializer_list>

#include "masks/MotionLawTexts.h"
#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix {
namespace {

using Description = CSignalGeneratorDescription;

// Writes the model's source texts and its icon from the description's fields. GetTypeText and
// GetImplementationText rebuild their text member on each call, so the result follows the current
// fields. Both builders take the outputs from Outputs and the motion kind from the two tests here,
// which keeps ports, variables and equations in agreement. In the equations, the time handling
// turns time into a progress u between 0 and 1, the law's lines supply fu, dfu and d2fu, and the
// output lines scale these with stroke and the rise or fall time.
bool HasReturn(int motionType) { return motionType == kPulse || motionType == kContinuousPulse; }
bool HasPeriod(int motionType) { return motionType == kIntermittentStep || motionType == kContinuousPulse; }

// The outputs the model gets: the acceleration never for the ramp.
unsigned Outputs(const Description& d) {
    // One bit stands for one output. The type text and the implementation text both work from this
    // set, so a port is declared under the same condition as its equation is written.
    unsigned outputs = 0;
    if (d.DoOutputPosition) outputs |= masks::kLawPosition;
    if (d.DoOutputVelocity) outputs |= masks::kLawVelocity;
    // For the ramp the flag in the description stays as it is and is just not acted on, so
    // choosing another law later brings the acceleration back.
    if (d.DoOutputAcceleration && d.ProfileType != kRamp) outputs |= masks::kLawAcceleration;
    return outputs;
}

// Adds nothing between the pieces, so they must bring their own indentation and line feeds.
void Lines(MyString& text, std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* line : lines) text.AppendWide(line);
}

// The output equations of the rise (and, for the motions with a return, of
// the fall) at the indentation given.
void RiseOutputs(MyString& text, unsigned outputs, const wchar_t* tabs, const wchar_t* position) {
    MyString line;
    if (outputs & masks::kLawPosition) {
        // The position argument is itself an expression in the generated language. stroke
        // multiplies it directly, so a sum must come in brackets, as (modamp + fu) does.
        line.Format(L"%sx = stroke * %s;\n", tabs, position);
        text.Append(line);
    }
    if (outputs & masks::kLawVelocity) {
        // dfu and d2fu are slopes over u, and u covers 0 to 1 in rise_time, so the chain rule
        // brings one division by rise_time here and two for the acceleration. With stroke 10 and
        // rise_time 2, a dfu of 1.5 gives v = 7.5 and a d2fu of 4 gives a = 10.
        line.Format(L"%sv = dfu *  stroke / rise_time;\n", tabs);
        text.Append(line);
    }
    if (outputs & masks::kLawAcceleration) {
        line.Format(L"%sa = d2fu *  stroke / rise_time^2;\n", tabs);
        text.Append(line);
    }
}

// The u lines of a rise from start_time to stop_time over the time variable
// named.
void RiseTimeSteps(MyString& text, const wchar_t* time) {
    MyString line;
    // The name fills three places in the format, so it is passed three times. With start_time 1
    // and stop_time 3, a time of 2 gives u = 0.5; before 1 it is 0, and from 3 on it stays 1,
    // which holds the law at its end value.
    line.Format(L"\tif %s < start_time then\n\t\tu = 0;\n\telse\n\t\tif %s < stop_time then\n"
                L"\t\t\tu = ( %s - start_time ) / rise_time;\n\t\telse\n\t\t\tu = 1;\n\t\tend;\n\tend;\n",
                time, time, time);
    text.Append(line);
}

// The output equations of a pulse (rise, hold, return) under the test on the
// time variable named, and its seventeen u lines.
void PulseSteps(MyString& text, unsigned outputs, const wchar_t* time) {
    MyString line;
    // The test is on return_time and not on stop_time, so the hold belongs to the first branch: u
    // rests at 1 there and x stays at stroke * fu. From return_time on, the same law is run again
    // and mirrored by 1 - fu, so the fall needs no law of its own.
    line.Format(L"\tif %s < return_time then\n", time);
    text.Append(line);
    RiseOutputs(text, outputs, L"\t\t", L"fu");
    text.AppendWide(L"\telse\n");
    if (outputs & masks::kLawPosition) text.AppendWide(L"\t\tx = stroke * (1 - fu);\n");
    // Mirroring the rise turns the sign of both derivatives, and the fall has its own duration.
    // With stroke 10, fall_time 4 and dfu 1.5 the velocity is -3.75.
    if (outputs & masks::kLawVelocity) text.AppendWide(L"\t\tv = -dfu *  stroke / fall_time;\n");
    if (outputs & masks::kLawAcceleration) text.AppendWide(L"\t\ta = -d2fu *  stroke / fall_time^2;\n");
    text.AppendWide(L"\tend;\n");
}

void PulseTimeSteps(MyString& text, const wchar_t* time) {
    MyString line;
    // The nested tests rely on the four times being in rising order. u drops from 1 to 0 at
    // return_time, the same moment at which PulseSteps changes to its falling branch, so the two
    // must keep the same test. With times 1, 2, 3 and 5, a time of 2.5 gives 1, a time of 4 gives
    // (4 - 3) / 2 = 0.5, and a time of 6 gives 1 again, now with x at stroke * (1 - fu).
    line.Format(L"\tif %s < start_time then\n"
                L"\t\tu = 0;\n"
                L"\telse\n"
                L"\t\tif %s < stop_time then\n"
                L"\t\t\tu = ( %s - start_time ) / rise_time;\n"
                L"\t\telse\n"
                L"\t\t\tif %s < return_time then\n"
                L"\t\t\t\tu = 1;\n"
                L"\t\t\telse\n"
                L"\t\t\t\tif %s < end_time then\n"
                L"\t\t\t\t\tu = ( %s - return_time ) / fall_time;\n"
                L"\t\t\t\telse\n"
                L"\t\t\t\t\tu = 1;\n"
                L"\t\t\t\tend;\n"
                L"\t\t\tend;\n"
                L"\t\tend;\n"
                L"\tend;\n",
                time, time, time, time, time, time);
    text.Append(line);
}

// Variables assigned here must be declared by BuildImplementationText under matching conditions.
// An unknown motion type adds no lines, and no rise_time is declared for it either.
void AppendTimeHandling(MyString& text, int motionType, unsigned outputs) {
    switch (motionType) {
        case kStep:
            text.AppendWide(L"\trise_time = (stop_time - start_time);\n");
            RiseOutputs(text, outputs, L"\t", L"fu");
            RiseTimeSteps(text, L"time");
            break;
        case kPulse:
            Lines(text, {L"\trise_time = (stop_time - start_time);\n", L"\tfall_time = (end_time - return_time);\n"});
            PulseSteps(text, outputs, L"time");
            text.AppendWide(L"\n");
            PulseTimeSteps(text, L"time");
            break;
        case kIntermittentStep:
            text.AppendWide(L"\trise_time = (stop_time - start_time);\n");
            // modamp counts the finished periods and lifts the position by one stroke for each, so
            // the steps climb like a staircase. With period 5 and time 12, modamp is 2 and modtime
            // is 2, so x is stroke * (2 + fu) and u is worked out as for time 2.
            RiseOutputs(text, outputs, L"\t", L"(modamp + fu)");
            Lines(text, {L"\tmodamp = trunc(time/period);\n", L"\tmodtime = time mod period;\n"});
            RiseTimeSteps(text, L"modtime");
            break;
        case kContinuousPulse:
            Lines(text, {L"\trise_time = (stop_time - start_time);\n", L"\tfall_time = (end_time - return_time);\n",
                         L"\tmodtime = time mod period;\n"});
            // modtime takes the place of time in the output test and in the u lines alike, so the
            // pulse starts anew each period. No modamp is needed, since the fall undoes the rise.
            PulseSteps(text, outputs, L"modtime");
            PulseTimeSteps(text, L"modtime");
            break;
        default: break;
    }
}

// The event names must match the declarations in BuildImplementationText: evt1 and evt2 for the
// four motions, evt3 and evt4 for those with a return.
void AppendEvents(MyString& text, int motionType) {
    switch (motionType) {
        case kStep: Lines(text, {L"\tevt1 = timeevent(start_time);\n", L"\tevt2 = timeevent(stop_time);\n"}); break;
        case kPulse:
            Lines(text, {L"\tevt1 = timeevent(start_time);\n", L"\tevt2 = timeevent(stop_time);\n",
                         L"\tevt3 = timeevent(return_time);\n", L"\tevt4 = timeevent(end_time);\n"});
            break;
        case kIntermittentStep:
            // The repeating motions pass the period along with the moment inside it, where the
            // single motions pass the moment alone.
            Lines(text, {L"\tevt1 = frequencyevent(period, start_time);\n",
                         L"\tevt2 = frequencyevent(period, stop_time);\n"});
            break;
        case kContinuousPulse:
            Lines(text, {L"\tevt1 = frequencyevent(period, start_time);\n",
                         L"\tevt2 = frequencyevent(period, stop_time);\n",
                         L"\tevt3 = frequencyevent(period, return_time);\n",
                         L"\tevt4 = frequencyevent(period, end_time);\n"});
            break;
        default: break;
    }
}

// One part of a separate-parts law: its comment, leading line and chain.
void AppendPart(MyString& text, const masks::MotionLawText& law, unsigned output, const wchar_t* comment) {
    text.AppendWide(comment);
    // The output must be exactly one bit, because whatever is not position or velocity alone falls
    // through to the acceleration line.
    const char* leading = output == masks::kLawPosition   ? law.leading.position
                          : output == masks::kLawVelocity ? law.leading.velocity
                                                          : law.leading.acceleration;
    // A part may have no leading line; its chain is written all the same.
    if (leading) masks::AppendLawLine(text, "\t", leading);
    masks::AppendLawChain(text, law.chain, output);
    text.AppendWide(L"\n");
}

}  // namespace

const wchar_t* CSignalGeneratorDescription::GetTypeText() {
    BuildTypeText();
    // The pointer refers to the member's text, which the next call builds again, so a caller that
    // keeps the text has to copy it.
    return TypeText.Text();
}

const wchar_t* CSignalGeneratorDescription::GetImplementationText() {
    BuildImplementationText();
    return ImplementationText.Text();
}

// The parameter names and their conditions must stay in step with kReadBackNames, by which
// ReadBackParameters finds the values in this text. A parameter renamed in one place alone would
// no longer be read back.
void CSignalGeneratorDescription::BuildTypeText() {
    const unsigned outputs = Outputs(*this);
    MyString& text = TypeText;
    text.AssignWide(L"type 'Wendrix'\n");
    text.AppendWide(L" ports\n");
    if (outputs & masks::kLawPosition) text.AppendWide(L"  signal out x;\n");
    if (outputs & masks::kLawVelocity) text.AppendWide(L"  signal out v;\n");
    if (outputs & masks::kLawAcceleration) text.AppendWide(L"  signal out a;\n");
    text.AppendWide(L" parameters\n");
    // Thirteen significant digits are written: one third becomes 0.3333333333333, so a value read
    // back can differ from the field in its last digits.
    masks::AppendValueLine(text, L" real stroke = %.13lg;\n", Stroke);
    masks::AppendValueLine(text, L" real start_time = %.13lg;\n", StartTime);
    masks::AppendValueLine(text, L" real stop_time = %.13lg;\n", StopTime);
    if (HasReturn(MotionType)) {
        masks::AppendValueLine(text, L" real return_time = %.13lg;\n", ReturnTime);
        masks::AppendValueLine(text, L" real end_time = %.13lg;\n", EndTime);
    }
    if (HasPeriod(MotionType)) masks::AppendValueLine(text, L" real period = %.13lg;\n", Period);
    if (ProfileType == kPartialTrapezoidal || ProfileType == kPartialCubic)
        masks::AppendValueLine(text, L" real CV = %.13lg;\n", CV);
    if (ProfileType == kPartialCubic) masks::AppendValueLine(text, L" real CA = %.13lg;\n", CA);
    if (ProfileType == kGenModSineConstVelocity) {
        // This is n itself, while the settings block holds n / alpha, so the two texts need
        // different reading.
        masks::AppendValueLine(text, L" real n = %.13lg;\n", n);
        masks::AppendValueLine(text, L" real alpha = %.13lg;\n", alpha);
    }
    if (ProfileType == k13579Polynomial) {
        masks::AppendValueLine(text, L" real BB = %.13lg;\n", BB);
        masks::AppendValueLine(text, L" real BM = %.13lg;\n", BM);
    }
    text.AppendWide(L"end;\n");
}

void CSignalGeneratorDescription::BuildImplementationText() {
    const unsigned outputs = Outputs(*this);
    const bool known = MotionType >= 0 && MotionType < kMotionTypeCount;
    MyString& text = ImplementationText;
    // The member is emptied before the settings block goes in, because the block and all later
    // sections share this one text. With ShowWizard at zero no block is written and the text
    // begins with the variables.
    text.Empty();
    WriteSettingsBlock();
    text.AppendWide(L" variables\n");
    text.AppendWide(L"  real hidden u;\n");
    if (outputs & masks::kLawPosition) text.AppendWide(L"  real hidden fu;\n");
    if (outputs & masks::kLawVelocity) text.AppendWide(L"  real hidden dfu;\n");
    if (outputs & masks::kLawAcceleration) text.AppendWide(L"  real hidden d2fu;\n");
    if (known) text.AppendWide(L"  real hidden rise_time;\n");
    if (HasReturn(MotionType)) text.AppendWide(L"  real hidden fall_time;\n");
    if (HasPeriod(MotionType)) text.AppendWide(L"  real hidden modtime;\n");
    if (MotionType == kIntermittentStep) text.AppendWide(L"  real hidden modamp;\n");
    if (GenerateEvents) text.AppendWide(L"  boolean hidden evt1, evt2;\n");
    if (GenerateEvents && HasReturn(MotionType)) text.AppendWide(L"  boolean hidden evt3, evt4;\n");
    AppendLawDeclarations();
    text.AppendWide(L" equations\n");
    AppendTimeHandling(text, MotionType, outputs);
    if (GenerateEvents) AppendEvents(text, MotionType);
    AppendLawEquations();
}

void CSignalGeneratorDescription::AppendLawDeclarations() {
    // A law without a text entry adds neither declarations here nor equations in
    // AppendLawEquations.
    const masks::MotionLawText* law = masks::MotionLawTextOf(ProfileType);
    if (!law) return;
    for (const char* line : law->declarations) masks::AppendLawLine(ImplementationText, "  ", line);
}

void CSignalGeneratorDescription::AppendLawEquations() {
    const masks::MotionLawText* law = masks::MotionLawTextOf(ProfileType);
    if (!law) return;
    const unsigned outputs = Outputs(*this);
    MyString& text = ImplementationText;
    switch (law->form) {
        case masks::LawTextForm::SeparateParts:
            for (const char* line : law->constants) masks::AppendLawLine(text, "\t", line);
            if (!law->constants.empty()) text.AppendWide(L"\n");
            // Here the chain is written once for each chosen output, under its own comment; a
            // common-chain law writes it a single time with the whole output set.
            if (outputs & masks::kLawPosition) AppendPart(text, *law, masks::kLawPosition, L"\t// position part\n");
            if (outputs & masks::kLawVelocity) AppendPart(text, *law, masks::kLawVelocity, L"\t// velocity part\n");
            if (outputs & masks::kLawAcceleration)
                AppendPart(text, *law, masks::kLawAcceleration, L"\t// acceleration part\n");
            break;
        case masks::LawTextForm::CommonChain:
            for (const char* line : law->constants) masks::AppendLawLine(text, "\t", line);
            masks::AppendLawChain(text, law->chain, outputs);
            break;
        case masks::LawTextForm::Ramp:
            // The ramp form takes its position from a leading line alone and its chain for the
            // velocity alone.
            if ((outputs & masks::kLawPosition) && law->leading.position)
                masks::AppendLawLine(text, "\t", law->leading.position);
            if (outputs & masks::kLawVelocity) masks::AppendLawChain(text, law->chain, masks::kLawVelocity);
            break;
    }
}

void CSignalGeneratorDescription::GetIconText(MyString& icon) {
    icon.Empty();
    switch (MotionType) {
        case kStep:
            Lines(icon, {L" icon bg\n", L"  figures\n", L"   rectangle 0 0 30 30 fill 15132390;\n",
                         L"   line 18 11.25 24.4 11.25 color 16711680;\n", L"   line 2.7 22.5 27.3 22.5;\n",
                         L"   line 5.3 21.556 9.62 21.56 18.12 10.88 color 16711680;\n", L"   line 4.8 7.5 4.8 24.6;\n"});
            break;
        case kPulse:
        case kIntermittentStep:
        case kContinuousPulse: {
            Lines(icon, {L" icon bg\n", L"  figures\n", L"\trectangle 0 0 30 30 fill 15132390;\n",
                         L"\tline 2.7 22.5 27.3 22.5;\n", L"\tline 4.8 7.5 4.8 24.6;\n"});
            // The case labels admit three motions, so the last branch of the choice is the
            // continuous pulse.
            const wchar_t* sketch =
                MotionType == kPulse
                    ? L"\tline 5.25 22.25 8.5 22.25 13.5 9.25 18.0 9.25 23.25 22.25 27.25 22.0 color 16711680;\n"
                : MotionType == kIntermittentStep
                    ? L"\tline 4.75 22.25 8.25 22.0 10.0 17.75 13.25 17.5 15.5 13.25 19.25 13.25 21.0 8.75 25.25 9.0 "
                      L"color 16711680;\n"
                    : L"\tline 4.5 22.25 8.75 9.75 12.25 9.75 14.25 22.25 18.5 22.0 20.75 9.75 24.5 9.75 27.5 22.0 "
                      L"color 16711680;\n";
            icon.AppendWide(sketch);
            break;
        }
        default: break;
    }
    // The extra figures are drawn over the motion's sketch, so they must follow it and still come
    // before the closing end line.
    if (ShowWizard == 1) {
        Lines(icon, {L"\trectangle 0 0 30 30 color -1;\n",
                     L"\tline 20.621327066196 4.284598180332 22.592747861227 4.051245024411 color 16711680;\n",
                     L"\tline 21.791858163248 2.251101176637 23.763278958281 2.017727699187 color 16711680;\n",
                     L"\tline 24.117876465154 4.180455851675 26.08929726019 4.005425743587 color 16711680;\n",
                     L"\tline 23.735741590656 5.336985639074 26.50805197183 16.025129214939 color 5855577 width 2;\n"});
    }
    icon.AppendWide(L" end;\n");
}

}  // namespace wendrix
