// A discrete system's timing settings in the run specification: the text
// form, the XML form and the report.

#include <istream>
#include <ostream>
#include <string>

#include "engine/DiscreteSystem.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/XMLFunctions.h"

namespace {

// One key line of the text form: the key, its member and the error text
// reported when its value cannot be read.
struct SettingLine {
    const char* key;
    double DiscreteSystem::*doubleMember;
    int32_t DiscreteSystem::*intMember;
    const wchar_t* error;
};

const SettingLine kSettingLines[] = {
    {"InitialSampleTimeDelay", &DiscreteSystem::initialSampleTimeDelay, nullptr,
     L"Error reading Initial Sample Time Delay information"},
    {"FixedSampleTimeDelay", &DiscreteSystem::fixedSampleTimeDelay, nullptr,
     L"Error reading Fixed Sample Time Delay information"},
    {"VariableTimeDelayMin", &DiscreteSystem::variableTimeDelayMin, nullptr,
     L"Error reading Variable Time Delay Min information"},
    {"VariableTimeDelayMax", &DiscreteSystem::variableTimeDelayMax, nullptr,
     L"Error reading Variable Time Delay Max information"},
    {"VariableTimeDelayMean", &DiscreteSystem::variableTimeDelayMean, nullptr,
     L"Error reading Variable Time Delay Mean information"},
    {"VariableTimeDelayDeviation", &DiscreteSystem::variableTimeDelayDeviation, nullptr,
     L"Error reading Variable Time Delay Deviation information"},
    {"UseVariableTimeDelay", nullptr, &DiscreteSystem::useVariableTimeDelay,
     L"Error reading Use Variable Time Delay information"},
    {"UniformTimeDelay", nullptr, &DiscreteSystem::uniformTimeDelay,
     L"Error reading Use Uniform Distribution information"},
    {"UseGlobalTime", nullptr, &DiscreteSystem::useGlobalTime, L"Error reading Use Global Time  information"},
    {"HoldTimeDelay", &DiscreteSystem::holdTimeDelay, nullptr, L"Error reading Hold Time Delay information"},
    {"ActionOnSampleMissed", nullptr, &DiscreteSystem::actionOnSampleMissed,
     L"Error reading Action Sample Missed information"},
};

void AddLine(MyArray<MyString*>& lines, MyString* line) {
    if (lines.Add(line) < 0) delete line;
}

void AddDoubleLine(MyArray<MyString*>& lines, const wchar_t* format, double value) {
    auto* line = new MyString;
    line->Format(format, value);
    AddLine(lines, line);
}

void AddTextLine(MyArray<MyString*>& lines, const wchar_t* text) {
    AddLine(lines, new MyString(text));
}

} // namespace

// ---- Text form ----

int DiscreteSystem::WriteSettings(std::ostream& out, double version) {
    out << "DiscreteSystem";
    WriteRunSpecValue(out, timeInterval);
    MyString quoted;
    quoted.AppendWide(L"\t\"");
    quoted.AppendWide(name.GetString());
    quoted.AppendWide(L"\"");
    const char* narrow = quoted.ToUtf8();
    if (narrow) out << narrow;
    if (version > 3.1) WriteRunSpecValue(out, version);
    out << kRunSpecLineEnd;
    if (version < 3.2) return 1;
    for (const SettingLine& setting : kSettingLines) {
        out << setting.key;
        if (setting.doubleMember)
            WriteRunSpecValue(out, this->*setting.doubleMember);
        else
            WriteRunSpecValue(out, static_cast<int>(this->*setting.intMember));
        out << kRunSpecLineEnd;
    }
    out << "DiscreteSystemEnd" << kRunSpecLineEnd;
    return 1;
}

void DiscreteSystem::ReadSettings(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > 1023) line.resize(1023);
        if (!ReadSettingLine(line.c_str())) break;
    }
}

int DiscreteSystem::ReadSettingLine(const char* line) {
    RunSpecScanner scanner(line);
    std::string key;
    if (!scanner.Word(key)) return 0;
    for (const SettingLine& setting : kSettingLines) {
        if (key != setting.key) continue;
        bool read;
        if (setting.doubleMember) {
            read = scanner.Double(this->*setting.doubleMember);
        } else {
            int value = this->*setting.intMember;
            read = scanner.Int(value);
            if (read) this->*setting.intMember = value;
        }
        if (!read && owner) owner->ReportError(setting.error, -1);
        return 1;
    }
    return 0;
}

// ---- XML form ----

void DiscreteSystem::WriteProperties(MyString& text, int depth) {
    AppendXmlDoubleElement(text, L"TimeInterval", timeInterval, depth);
    AppendXmlDoubleElement(text, L"InitialSampleTimeDelay", initialSampleTimeDelay, depth);
    AppendXmlDoubleElement(text, L"FixedSampleTimeDelay", fixedSampleTimeDelay, depth);
    AppendXmlDoubleElement(text, L"VariableTimeDelayMin", variableTimeDelayMin, depth);
    AppendXmlDoubleElement(text, L"VariableTimeDelayMax", variableTimeDelayMax, depth);
    AppendXmlDoubleElement(text, L"VariableTimeDelayMean", variableTimeDelayMean, depth);
    AppendXmlDoubleElement(text, L"VariableTimeDelayDeviation", variableTimeDelayDeviation, depth);
    AppendXmlBoolIntElement(text, L"UseVariableTimeDelay", useVariableTimeDelay, depth);
    AppendXmlBoolIntElement(text, L"UniformVariableTimeDelay", uniformTimeDelay, depth);
    AppendXmlBoolIntElement(text, L"UseGlobalTime", useGlobalTime, depth);
    AppendXmlDoubleElement(text, L"HoldTimeDelay", holdTimeDelay, depth);
    AppendXmlIntElement(text, L"ActionOnSampleMissed", actionOnSampleMissed, depth);
}

int DiscreteSystem::ReadProperties(const XMLSection* section) {
    GetXmlChildDouble(section, L"TimeInterval", timeInterval);
    GetXmlChildDouble(section, L"InitialSampleTimeDelay", initialSampleTimeDelay);
    GetXmlChildDouble(section, L"FixedSampleTimeDelay", fixedSampleTimeDelay);
    GetXmlChildDouble(section, L"VariableTimeDelayMin", variableTimeDelayMin);
    GetXmlChildDouble(section, L"VariableTimeDelayMax", variableTimeDelayMax);
    GetXmlChildDouble(section, L"VariableTimeDelayMean", variableTimeDelayMean);
    GetXmlChildDouble(section, L"VariableTimeDelayDeviation", variableTimeDelayDeviation);
    const struct {
        const wchar_t* name;
        int32_t* member;
    } flags[] = {{L"UseVariableTimeDelay", &useVariableTimeDelay},
                 {L"UniformVariableTimeDelay", &uniformTimeDelay},
                 {L"UseGlobalTime", &useGlobalTime}};
    for (const auto& flag : flags) {
        int value = *flag.member;
        if (GetXmlChildBoolInt(section, flag.name, value)) *flag.member = value;
    }
    GetXmlChildDouble(section, L"HoldTimeDelay", holdTimeDelay);
    int missed = actionOnSampleMissed;
    if (GetXmlChildInt(section, L"ActionOnSampleMissed", missed)) actionOnSampleMissed = missed;
    if (owner) owner->SetLastSampleTime(timeInterval);
    return 1;
}

// ---- Report ----

void DiscreteSystem::WriteReport(MyArray<MyString*>& lines) {
    auto* first = new MyString;
    if (timeInterval > 0.0)
        first->Format(L"Discrete System Name:\t%s\tFrequency\t%lg", name.GetString(), 1.0 / timeInterval);
    else
        first->Format(L"Discrete System Name:\t%s\tSampleTime\t%lg", name.GetString(), timeInterval);
    AddLine(lines, first);
    AddDoubleLine(lines, L"InitialSampleTimeDelay:\t%lg", initialSampleTimeDelay);
    AddDoubleLine(lines, L"FixedSampleTimeDelay:\t%lg", fixedSampleTimeDelay);
    if (useVariableTimeDelay) {
        if (uniformTimeDelay) {
            AddTextLine(lines, L"Variable Time Delay with Uniform distribution");
            AddDoubleLine(lines, L"VariableTimeDelayMin:\t%lg", variableTimeDelayMin);
            AddDoubleLine(lines, L"VariableTimeDelayMax:\t%lg", variableTimeDelayMax);
        } else {
            AddTextLine(lines, L"Variable Time Delay with Gaussian distribution");
            AddDoubleLine(lines, L"VariableTimeDelayMean:\t%lg", variableTimeDelayMean);
            AddDoubleLine(lines, L"VariableTimeDelayDeviation:\t%lg", variableTimeDelayDeviation);
        }
    }
    AddTextLine(lines, useGlobalTime ? L"Next Sample determined from global Time"
                                     : L"Next Sample determined Previous Sample");
    AddDoubleLine(lines, L"Hold Time Delay:\t%lg", holdTimeDelay);
}
