// A discrete system's timing settings in the run specification: the text
// form, the XML form and the report.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/DiscreteSystem.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/SettingsTable.h"

namespace {

using DS = DiscreteSystem;
// Binds a pointer to a DiscreteSystem member to the table's member type, so that a row needs to
// name only the member.
template <auto M> constexpr SettingMember Field = SettingField<M, DiscreteSystem>;

// Excludes GaussianDelay: with useVariableTimeDelay 1 and uniformTimeDelay 0 this is false and
// GaussianDelay is true. With useVariableTimeDelay 0 both are false, so the report shows neither
// pair of variable delay lines, whatever the distribution flag holds.
bool UniformDelay(const DS& d) {
    return d.useVariableTimeDelay && d.uniformTimeDelay;
}

bool GaussianDelay(const DS& d) {
    return d.useVariableTimeDelay && !d.uniformTimeDelay;
}

// The useGlobalTime row hands this list over as its report texts, so the order of the two texts
// carries meaning. The null entry closes the list.
const wchar_t* const kNextSampleTexts[] = {L"Next Sample determined Previous Sample",
                                           L"Next Sample determined from global Time", nullptr};

// A discrete system's timing settings: the key lines of its text block, the
// XML elements and the report's lines (after the line of its name and
// sampling); the variable delay's bounds or spread are reported while it is
// used, under the name of its distribution.
const SettingsTable<DiscreteSystem>& DiscreteTimingSettings() {
    // A row takes part only in the forms it fills in. The time interval has no text key and no
    // report format, because WriteSettings and WriteReport put it into their own first lines. Keys
    // and XML names are what files are read by, and they can differ, as with UniformTimeDelay and
    // UniformVariableTimeDelay. A distribution's heading stands on the first row of its pair, so
    // that row must stay ahead of its partner.
    static const SettingRow kRows[] = {
        {.value = Field<&DS::timeInterval>, .xmlName = L"TimeInterval"},
        {.value = Field<&DS::initialSampleTimeDelay>, .text = SettingText::KeyLine,
         .textKey = "InitialSampleTimeDelay", .textError = L"Error reading Initial Sample Time Delay information",
         .xmlName = L"InitialSampleTimeDelay", .reportFormat = L"InitialSampleTimeDelay:\t%lg"},
        {.value = Field<&DS::fixedSampleTimeDelay>, .text = SettingText::KeyLine,
         .textKey = "FixedSampleTimeDelay", .textError = L"Error reading Fixed Sample Time Delay information",
         .xmlName = L"FixedSampleTimeDelay", .reportFormat = L"FixedSampleTimeDelay:\t%lg"},
        {.value = Field<&DS::variableTimeDelayMin>, .text = SettingText::KeyLine,
         .textKey = "VariableTimeDelayMin", .textError = L"Error reading Variable Time Delay Min information",
         .xmlName = L"VariableTimeDelayMin", .reportFormat = L"VariableTimeDelayMin:\t%lg",
         .reportHeading = L"Variable Time Delay with Uniform distribution", .reportWhen = SettingIf(UniformDelay)},
        {.value = Field<&DS::variableTimeDelayMax>, .text = SettingText::KeyLine,
         .textKey = "VariableTimeDelayMax", .textError = L"Error reading Variable Time Delay Max information",
         .xmlName = L"VariableTimeDelayMax", .reportFormat = L"VariableTimeDelayMax:\t%lg",
         .reportWhen = SettingIf(UniformDelay)},
        {.value = Field<&DS::variableTimeDelayMean>, .text = SettingText::KeyLine,
         .textKey = "VariableTimeDelayMean", .textError = L"Error reading Variable Time Delay Mean information",
         .xmlName = L"VariableTimeDelayMean", .reportFormat = L"VariableTimeDelayMean:\t%lg",
         .reportHeading = L"Variable Time Delay with Gaussian distribution", .reportWhen = SettingIf(GaussianDelay)},
        {.value = Field<&DS::variableTimeDelayDeviation>, .text = SettingText::KeyLine,
         .textKey = "VariableTimeDelayDeviation",
         .textError = L"Error reading Variable Time Delay Deviation information",
         .xmlName = L"VariableTimeDelayDeviation", .reportFormat = L"VariableTimeDelayDeviation:\t%lg",
         .reportWhen = SettingIf(GaussianDelay)},
        {.value = Field<&DS::useVariableTimeDelay>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
         .textKey = "UseVariableTimeDelay", .textError = L"Error reading Use Variable Time Delay information",
         .xmlName = L"UseVariableTimeDelay"},
        {.value = Field<&DS::uniformTimeDelay>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
         .textKey = "UniformTimeDelay", .textError = L"Error reading Use Uniform Distribution information",
         .xmlName = L"UniformVariableTimeDelay"},
        {.value = Field<&DS::useGlobalTime>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
         .textKey = "UseGlobalTime", .textError = L"Error reading Use Global Time  information",
         .xmlName = L"UseGlobalTime", .reportTexts = kNextSampleTexts},
        {.value = Field<&DS::holdTimeDelay>, .text = SettingText::KeyLine, .textKey = "HoldTimeDelay",
         .textError = L"Error reading Hold Time Delay information", .xmlName = L"HoldTimeDelay",
         .reportFormat = L"Hold Time Delay:\t%lg"},
        {.value = Field<&DS::actionOnSampleMissed>, .text = SettingText::KeyLine,
         .textKey = "ActionOnSampleMissed", .textError = L"Error reading Action Sample Missed information",
         .xmlName = L"ActionOnSampleMissed"},
    };
    // Built once, on the first call, and shared by all discrete systems. It holds no values of its
    // own: the system is passed in with each read or write.
    static const SettingsTable<DiscreteSystem> table = [] {
        SettingsTable<DiscreteSystem> rows;
        rows.Add(kRows);
        return rows;
    }();
    return table;
}

} // namespace

// Opens the table to code outside this file, which cannot reach the function in the unnamed
// namespace.
const SettingsTable<DiscreteSystem>& DiscreteSystem::SettingRows() { return DiscreteTimingSettings(); }

// ---- Text form ----

int DiscreteSystem::WriteSettings(std::ostream& out, double version) {
    // The header line carries the interval, the quoted name and, for versions above 3.1, the
    // version. Version 3.1 gives the bare header, 3.15 would give a header with its version but no
    // key lines, and 3.2 gives the whole block.
    out << "DiscreteSystem";
    WriteRunSpecValue(out, timeInterval);
    MyString quoted;
    quoted.AppendWide(L"\t\"");
    quoted.AppendWide(name.GetString());
    quoted.AppendWide(L"\"");
    const char* narrow = quoted.ToUtf8();
    // If the conversion yields null, the name is left out and the rest of the header is still
    // written.
    if (narrow) out << narrow;
    if (version > 3.1) WriteRunSpecValue(out, version);
    out << kRunSpecLineEnd;
    // Before 3.2 the form is this single line, without key lines or a closing line.
    if (version < 3.2) return 1;
    DiscreteTimingSettings().WriteKeyLines(*this, out);
    out << "DiscreteSystemEnd" << kRunSpecLineEnd;
    return 1;
}

// The stream must already be past the header line, since that line matches no key and would end
// the loop at once. The first line that is not a setting ends the reading and is used up; in a
// written block that is DiscreteSystemEnd.
void DiscreteSystem::ReadSettings(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        // The whole line has already been taken from the stream, so the cut tail is dropped and
        // not read as another line.
        if (line.size() > 1023) line.resize(1023);
        if (!ReadSettingLine(line.c_str())) break;
    }
}

// Returns 1 when the line belongs to the table, even if its value is bad, so that ReadSettings
// goes on to the next setting after an error. Only a line with no matching key gives 0.
int DiscreteSystem::ReadSettingLine(const char* line) {
    std::wstring error;
    switch (DiscreteTimingSettings().ReadKeyLine(*this, line, kEverySettingsVersion, &error)) {
    case SettingLineResult::Read:
        return 1;
    case SettingLineResult::Bad:
        if (owner) owner->ReportError(error.c_str(), -1);
        return 1;
    case SettingLineResult::NotMine:
        break;
    }
    return 0;
}

// ---- XML form ----

void DiscreteSystem::WriteProperties(MyString& text, int depth) {
    DiscreteTimingSettings().WriteXml(*this, text, depth);
}

// Bad values do not make this fail: their errors are gathered, passed to the owner if there is
// one, and the result is 1 in every case.
int DiscreteSystem::ReadProperties(const XMLSection* section) {
    std::vector<std::wstring> errors;
    DiscreteTimingSettings().ReadXml(*this, section, kEverySettingsVersion, &errors);
    for (const std::wstring& error : errors)
        if (owner) owner->ReportError(error.c_str(), -1);
    // Has to follow ReadXml, which may have just changed the interval.
    if (owner) owner->SetLastSampleTime(timeInterval);
    return 1;
}

// ---- Report ----

void DiscreteSystem::WriteReport(MyArray<MyString*>& lines) {
    auto* first = new MyString;
    // A positive interval is shown as a frequency, so 0.01 is reported as 100. Zero or a negative
    // value is shown as it is, which also keeps zero out of the division.
    if (timeInterval > 0.0)
        first->Format(L"Discrete System Name:\t%s\tFrequency\t%lg", name.GetString(), 1.0 / timeInterval);
    else
        first->Format(L"Discrete System Name:\t%s\tSampleTime\t%lg", name.GetString(), timeInterval);
    AddReportLine(lines, first);
    DiscreteTimingSettings().WriteReport(*this, lines);
}
