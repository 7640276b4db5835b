/*
 * Holds one region of a motion profile, a move from a start time and level to a stop time and
 * level, with the shape given by factors for a unit move. ComputeDerived lets InitCoefficients set
 * the factors and then scales them to the region's duration and amplitude; GetSummary prints the
 * result. AppendSamples scales normalized samples in the same way. One settings table serves the
 * text and XML forms. Changing the region or the factors does not refresh the derived values, so
 * ComputeDerived has to run again before they are read.
 */
#include "lumbrel/Wendrix.h"

#include <sstream>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "lumbrel/LumbrelMessages.h"

namespace lumbrel {

namespace {

// A NaN counts as non-zero in every zero test.
bool IsZero(double x) { return x == 0; }

// factor * h / power of the duration, bounded: 1e300 for an unbounded
// factor; for a zero duration 0 without amplitude and 1e300 with one.
double Bounded(double factor, double h, double t, double power) {
    // Tested before h, so an unbounded factor gives kUnbounded even for a zero amplitude.
    // Otherwise a factor of 2 with h = 3, t = 0.5 and power = 0.25 gives 24.
    if (factor > kUnboundedLimit) return kUnbounded;
    if (!IsZero(t)) return factor * h / power;
    return IsZero(h) ? 0.0 : kUnbounded;
}

}  // namespace

// Sets nothing here, so the factors stay as SetCoefficients left them.
void Wendrix::InitCoefficients(int) {}

// The factors have to be in place before the values are scaled from them. The result 1 means
// success; GetSummary stops on 0.
int Wendrix::ComputeDerived(int parameterSet, MyString*) {
    InitCoefficients(parameterSet);
    ComputeDerivedValues();
    return 1;
}

// Each factor is the value reached by a move of amplitude 1 in duration 1; ComputeDerivedValues
// does the scaling to the real region.
void Wendrix::SetCoefficients(double position, double velocity, double acceleration, double jerk, double initial,
                              double crossover) {
    positionFactor = position;
    velocityFactor = velocity;
    accelerationFactor = acceleration;
    jerkFactor = jerk;
    initialJerkFactor = initial;
    crossoverJerkFactor = crossover;
}

void Wendrix::SetCoefficients(const masks::LawFactors& f) {
    SetCoefficients(f.Position, f.Velocity, f.Acceleration, f.Jerk, f.InitialJerk, f.CrossoverJerk);
}

// Velocity scales with h / t, acceleration with h / t2 and jerk with h / t3. From time 1 to 3 and
// level 0 to 4, t = 2 and h = 4: a velocity factor of 1.5 gives 3, an acceleration factor of 6
// gives 6 and a jerk factor of 12 gives 6. A falling region has a negative h, which turns the sign
// of the results.
void Wendrix::ComputeDerivedValues() {
    const double t = StopTime - StartTime;
    const double h = StopLevel - StartLevel;
    const double t2 = t * t;
    const double t3 = t2 * t;
    riseTime = t;
    maximumPosition = positionFactor * h;
    if (!IsZero(t)) maximumVelocity = velocityFactor * h / t;
    else maximumVelocity = IsZero(h) ? 0.0 : kUnbounded;
    maximumAcceleration = Bounded(accelerationFactor, h, t, t2);
    // The largest jerk stays infinite for a zero duration with an amplitude.
    if (jerkFactor > kUnboundedLimit) maxJerk = IsZero(h) ? 0.0 : kUnbounded;
    else if (IsZero(h) && IsZero(t)) maxJerk = 0;
    else maxJerk = jerkFactor * h / t3;
    initialJerk = Bounded(initialJerkFactor, h, t, t3);
    crossoverJerk = Bounded(crossoverJerkFactor, h, t, t3);
}

// The rows drive both writers and the XML reader, so a field added here joins all of them.
// Renaming an xmlName cuts the tie to XML saved under the old name. The statics are built on the
// first call and stay, which keeps the returned reference valid.
const SettingsTable<Wendrix>& Wendrix::RegionSettings() {
    static const SettingRow kRows[] = {
        {.value = SettingField<&Wendrix::StartTime>, .text = SettingText::KeyLine, .textKey = "StartTime",
         .xmlName = L"StartTime"},
        {.value = SettingField<&Wendrix::StopTime>, .text = SettingText::KeyLine, .textKey = "StopTime",
         .xmlName = L"StopTime"},
        {.value = SettingField<&Wendrix::StartTimeFromPrevious>, .kind = SettingKind::Flag,
         .text = SettingText::KeyLine, .textKey = "StartTimeFromPrevious", .xmlName = L"StartTimeFromPrevious"},
        {.value = SettingField<&Wendrix::StartLevel>, .text = SettingText::KeyLine, .textKey = "StartLevel",
         .xmlName = L"StartLevel"},
        {.value = SettingField<&Wendrix::StopLevel>, .text = SettingText::KeyLine, .textKey = "StopLevel",
         .xmlName = L"StopLevel"},
        {.value = SettingField<&Wendrix::StartLevelFromPrevious>, .kind = SettingKind::Flag,
         .text = SettingText::KeyLine, .textKey = "StartLevelFromPrevious", .xmlName = L"StartLevelFromPrevious"},
    };
    static const SettingsTable<Wendrix> table(kRows);
    return table;
}

// Appends to the text, so whatever the caller has put there stays.
int Wendrix::WriteSettingsText(MyString* text) {
    if (!text) return 1;
    std::ostringstream lines;
    RegionSettings().WriteKeyLines(*this, lines, kEverySettingsVersion,
                                   {.precision = 15, .lineEnd = "\n", .keySeparator = ' '});
    text->AppendNarrow(lines.str().c_str());
    return 1;
}

// Takes nothing from the text and reports success; the fields are restored from XML only.
int Wendrix::ReadSettingsText(MyString*) { return 1; }

int Wendrix::WriteSettings(MyString* xml, int* depth) {
    if (!xml) return 1;
    // A null depth writes at level 0.
    RegionSettings().WriteXml(*this, *xml, depth ? *depth : 0);
    return 1;
}

// A null section counts as success and changes no field.
int Wendrix::ReadSettings(XMLDocument*, XMLSection* section) {
    if (!section) return 1;
    // A missing element, or one that does not read, leaves its field.
    RegionSettings().ReadXml(*this, section);
    return 1;
}

// Copies by writing one object to XML in memory and reading it into the other, so only settings
// that both know by the same element name carry over. The section name looked up must match the
// tag written. Derived values are not part of the XML.
void CopyCommonSettings(Wendrix* from, Wendrix* to) {
    if (!from || !to) return;
    MyString xml;
    int depth = 0;
    AppendXmlStartTag(xml, L"Settings", depth);
    from->WriteSettings(&xml, &depth);
    AppendXmlEndTag(xml, L"Settings", depth);
    XMLDocument document;
    if (document.LoadString(xml.Text())) to->ReadSettings(&document, document.FindSection(L"Settings"));
}

// With a zero flag the time is ignored and StartTime stays. With a set flag only the start moves,
// so the duration changes: a region from 1 to 3 that takes over time 2 lasts 1 instead of 2.
void Wendrix::SetStartTimeFromPrevious(int flag, double time) {
    StartTimeFromPrevious = flag;
    if (flag) StartTime = time;
}

void Wendrix::SetStartLevelFromPrevious(int flag, double level) {
    StartLevelFromPrevious = flag;
    if (flag) StartLevel = level;
}

// Moves both ends alike, so the duration and the values derived from it still hold.
void Wendrix::ShiftTime(double offset) {
    StartTime += offset;
    StopTime += offset;
}

void Wendrix::ShiftLevel(double offset) {
    StartLevel += offset;
    StopLevel += offset;
}

// Takes the four values as given, without ordering them, and leaves both FromPrevious flags alone.
void Wendrix::SetRegion(double startTime, double stopTime, double startLevel, double stopLevel) {
    StartTime = startTime;
    StopTime = stopTime;
    StartLevel = startLevel;
    StopLevel = stopLevel;
}

// Samples are scaled in local arrays because the caller's arrays may already hold those of earlier
// regions, which must not be scaled again. A null output array is skipped.
int Wendrix::AppendSamples(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                           MyArray<double>* acceleration) {
    // The local arrays take the samples without growing on each one.
    MyArray<double> u, f, df, d2f;
    u.Reserve(kSegmentSampleCount);
    f.Reserve(kSegmentSampleCount);
    if (velocity) df.Reserve(kSegmentSampleCount);
    if (acceleration) d2f.Reserve(kSegmentSampleCount);
    AppendNormalizedSamples(kSegmentSampleCount, &u, &f, velocity ? &df : nullptr, acceleration ? &d2f : nullptr);
    const double d = StopTime - StartTime;
    const double s = StopLevel - StartLevel;
    // Maps 0 to StartTime and 1 to StopTime. For times 1 to 3 and levels 10 to 14, u = 0.5 becomes
    // 2 and f = 0.5 becomes 12.
    for (int i = 0; i < u.GetCount(); ++i) u[i] = u[i] * d + StartTime;
    for (int i = 0; i < f.GetCount(); ++i) f[i] = f[i] * s + StartLevel;
    // By the chain rule each derivative to time divides once more by the duration. With s = 4 and
    // d = 2, df = 1.5 becomes 3 and d2f = 6 becomes 6. Both loops do nothing for an array that was
    // not asked for, as it is still empty.
    for (int i = 0; i < df.GetCount(); ++i) df[i] = df[i] * s / d;
    for (int i = 0; i < d2f.GetCount(); ++i) d2f[i] = d2f[i] * s / (d * d);
    if (time) time->AppendArray(u);
    if (level) level->AppendArray(f);
    if (velocity) velocity->AppendArray(df);
    if (acceleration) acceleration->AppendArray(d2f);
    return 1;
}

// Adds no samples and reports success, so AppendSamples then appends nothing either.
int Wendrix::AppendNormalizedSamples(int, MyArray<double>*, MyArray<double>*, MyArray<double>*, MyArray<double>*) {
    return 1;
}

void Wendrix::GetParameterSets(MyArray<MyString*>*) {}

void Wendrix::GetParameterRows(int, MyArray<MyString*>*, MyArray<double>*, int) {}

int Wendrix::CheckParameters(int, MyString*) { return 1; }

// There is nothing to set here, so only a null or empty list succeeds; values of any kind give 0
// and, if wanted, a message.
int Wendrix::SetParameters(int, MyArray<double>* values, MyString* message, int) {
    if (!values || values->GetCount() == 0) return 1;
    if (message) message->AssignWide(L"There are no options to set");
    return 0;
}

void Wendrix::GetSummary(int parameterSet, MyString* labels, MyString* values) {
    // Comes first because the rows below copy the derived fields. The labels string doubles as the
    // message argument, and both strings are left uncleared when this returns 0.
    if (!ComputeDerived(parameterSet, labels)) return;
    if (!labels || !values) return;
    struct Row {
        const wchar_t* key;
        const wchar_t* english;
        double value;
        const wchar_t* format;
    };
    // Labels and values are two texts read side by side, so each row must add one line to both.
    // %.5g shows 0.123456789 as 0.12346 and the bound as 1e+300.
    const Row rows[] = {
        {L"StartLevel", L"Start Level", StartLevel, L"%.5g {m}\n"},
        {L"EndLevel", L"Eind Level", StopLevel, L"%.5g {m}\n"},
        {L"Amplitude", L"Amplitude", StopLevel - StartLevel, L"%.5g {m}\n"},
        {L"StartTime", L"Start Time", StartTime, L"%.5g {s}\n"},
        {L"StopTime", L"Stop Time", StopTime, L"%.5g {s}\n"},
        {L"RiseTime", L"Rise Time", riseTime, L"%.5g {s}\n"},
        {L"MaximumPosition", L"Maximum Position", maximumPosition, L"%.5g {m}\n"},
        {L"MaximumVelocity", L"Maximum Velocity", maximumVelocity, L"%.5g {m/s}\n"},
        {L"MaximumAcceleration", L"Maximum Acceleration", maximumAcceleration, L"%.5g {m/s2}\n"},
        {L"MaxJerk", L"Maximum Jerk", maxJerk, L"%.5g {m/s3}\n"},
        {L"InitialJerk", L"Initial Jerk", initialJerk, L"%.5g {m/s3}\n"},
        {L"CrossoverJerk", L"Crossover Jerk", crossoverJerk, L"%.5g {m/s3}"},
    };
    labels->Empty();
    values->Empty();
    MyString value;
    for (const Row& row : rows) {
        labels->AppendWide(LumbrelMessage(row.key, row.english).c_str());
        labels->AppendWide(L":\n");
        value.Format(row.format, row.value);
        values->Append(value);
    }
}

void Wendrix::GetDllInputName(MyString* inputName, MyString* arraySize) {
    if (inputName) inputName->AssignWide(L"dllInput");
    if (arraySize) arraySize->Empty();
}

void Wendrix::GetDllInputExpression(MyString* expression) {
    if (expression) expression->AssignWide(L"normalizedRegionTime");
}

}  // namespace lumbrel
