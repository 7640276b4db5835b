// The settings of the method families in their forms: the old line-per-key
// text, the text form of the run specification, XML elements, report lines
// and scripting settings. Every form stores what it reads; only a run
// refuses settings that would never advance.

#include <cwchar>
#include <istream>
#include <ostream>
#include <string>

#include "engine/IntegrationMethodFamilies.h"
#include "engine/RunSpecText.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"
#include "platform/format.h"

namespace {

// ---- Old line-per-key form ----

// Keys followed by one value ("%255s %lg").
bool ReadValueKey(const char* line, const char* key, double& value) {
    RunSpecScanner scan(line);
    std::string word;
    if (!scan.Word(word) || word != key) return false;
    // The result of the scan is not passed on: true means that the key matched, whether or not a
    // number followed it.
    scan.Double(value);
    return true;
}

// Keys followed by a flag and a value ("%255s %d %lg"); both are stored
// only when both can be read.
bool ReadFlagValueKey(const char* line, const char* key, int32_t& flag, double& value) {
    RunSpecScanner scan(line);
    std::string word;
    if (!scan.Word(word) || word != key) return false;
    // Read into locals first, so that "#Tstinit 1" without a value changes neither setting, while
    // "#Tstinit 1 0.01" sets both. Either line counts as recognised.
    int readFlag = 0;
    double readValue = 0.0;
    if (scan.Int(readFlag) && scan.Double(readValue)) {
        flag = readFlag;
        value = readValue;
    }
    return true;
}

// A line holds one key, so the second is tried only when the first does not match. True tells the
// caller that the line has been dealt with.
bool ReadTolerances(const char* line, double& absolute, double& relative) {
    return ReadValueKey(line, "#Iabserr", absolute) || ReadValueKey(line, "#Irelerr", relative);
}

// Has the same contract as ReadTolerances, for keys that carry a flag before their value.
bool ReadStepLimits(const char* line, int32_t& useInitial, double& initial, int32_t& useMaximum,
                    double& maximum) {
    return ReadFlagValueKey(line, "#Tstinit", useInitial, initial) ||
           ReadFlagValueKey(line, "#Tstmax", useMaximum, maximum);
}

// "#Ialpabserr" sets both algebraic tolerances.
bool ReadAlgebraicTolerance(const char* line, double& absolute, double& relative) {
    if (!ReadValueKey(line, "#Ialpabserr", absolute)) return false;
    // Copied from the stored setting, so both are equal after any line with this key: "#Ialpabserr
    // 1e-6" makes each 1e-6.
    relative = absolute;
    return true;
}

// ---- Text form ----

void ReadFlag(std::istream& in, int32_t& flag) {
    // Starts from the present flag and is stored only after a successful read, so a failed read
    // keeps the setting.
    int value = flag;
    if (ReadRunSpecInt(in, value)) flag = value;
}

// ---- Report ----

void AddReportLine(MyArray<MyString*>& lines, const wchar_t* format, double value) {
    MyString* line = new MyString;
    // The format must take exactly one double, since nothing else is passed.
    line->Format(format, value);
    // The list takes over the line only when Add succeeds; after a negative answer it is deleted
    // here.
    if (lines.Add(line) < 0) delete line;
}

// Serves the two implicit families, which have algebraic tolerances; ExplicitVariableStep writes
// its two tolerance lines itself.
void ReportTolerances(MyArray<MyString*>& lines, double absolute, double relative, double algebraicAbsolute,
                      double algebraicRelative) {
    AddReportLine(lines, L"Absolute Tolerance:\t%lg", absolute);
    AddReportLine(lines, L"Relative Tolerance:\t%lg", relative);
    AddReportLine(lines, L"Algebraic Loop Absolute Tolerance:\t%lg", algebraicAbsolute);
    AddReportLine(lines, L"Algebraic Loop Relative Tolerance:\t%lg", algebraicRelative);
}

void ReportStepLimits(MyArray<MyString*>& lines, int32_t useInitial, double initial, int32_t useMaximum,
                      double maximum) {
    // Only a flag of exactly 1 counts as on, so a stored 2 leaves the line out, just as 0 does.
    if (useInitial == 1) AddReportLine(lines, L"Initial Step Size:\t%lg", initial);
    if (useMaximum == 1) AddReportLine(lines, L"Maximum Step Size:\t%lg", maximum);
}

// ---- Scripting ----

std::wstring SettingText(double value) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. A value that needs
    // more digits does not come back exactly when this text is read again.
    return platform::FormatW(L"%.15lg", value);
}

void AddScriptingSetting(ToolSettings* group, const wchar_t* name, double value) {
    ToolSetting* setting = group->AddToolSetting(name, SettingText(value).c_str(), L"double");
    // The bound is text attached to the listed setting; the functions that store a value do not
    // consult it.
    if (setting) setting->AddProperty(L"lowerbound", L"0.0");
}

bool NameIs(const MyString& name, const wchar_t* text) {
    // The comparison is case-sensitive, so "StepSize" does not match "stepsize", and a name
    // without text matches nothing.
    return name.GetString() && std::wcscmp(name.GetString(), text) == 0;
}

// Gets (empty value text) or sets one double setting.
void GetOrSet(MyString& value, double& setting) {
    // The same argument carries the question and the answer: an empty text is filled with the
    // present value, so empty text can never be used to set one.
    if (value.IsEmpty()) {
        value.AssignWide(SettingText(setting).c_str());
        return;
    }
    ReadSettingText(value.GetString(), setting);
}

// A step size with its use flag: read as the step size when in use, else 0;
// a value read sets the flag exactly when it is not 0.
void GetOrSetStepLimit(MyString& value, int32_t& use, double& setting) {
    if (value.IsEmpty()) {
        // With the flag off, a stored 0.01 is shown as 0, though the field keeps it.
        value.AssignWide(SettingText(use == 1 ? setting : 0.0).c_str());
        return;
    }
    // The flag follows only a text that could be read. Setting "0.02" stores it and turns the
    // limit on; setting "0" stores 0 and turns it off, so the earlier size is lost.
    if (ReadSettingText(value.GetString(), setting)) use = setting != 0.0 ? 1 : 0;
}

// The scripting names shared by the variable-step families; true when the
// name is one of them.
bool GetOrSetVariableStep(const MyString& name, MyString& value, double& absolute, double& relative,
                          int32_t& useInitial, double& initial, int32_t& useMaximum, double& maximum) {
    // The answer tells whether the name is known, not whether the value could be read. The
    // explicit and the implicit family treat that answer differently in their GetOrSetSetting.
    if (NameIs(name, L"absolutetolerance")) {
        GetOrSet(value, absolute);
    } else if (NameIs(name, L"relativetolerance")) {
        GetOrSet(value, relative);
    } else if (NameIs(name, L"initialstepsize")) {
        GetOrSetStepLimit(value, useInitial, initial);
    } else if (NameIs(name, L"maximumstepsize")) {
        GetOrSetStepLimit(value, useMaximum, maximum);
    } else {
        return false;
    }
    return true;
}

} // namespace

// ---- ExplicitFixedStep ----

int ExplicitFixedStep::ReadRunSpecLine(const char* line) {
    // Only the step size has a key in this form; AutoStepSize stays as it is.
    return ReadValueKey(line, "#Tstep", StepSize) ? 1 : 0;
}

int ExplicitFixedStep::WriteSettings(std::ostream& out) {
    // AutoStepSize is not part of this form, so a round trip through the text carries the step
    // size alone.
    WriteRunSpecValue(out, StepSize);
    return 1;
}

int ExplicitFixedStep::ReadSettings(std::istream& in) {
    ReadRunSpecDouble(in, StepSize);
    return 1;
}

int ExplicitFixedStep::WriteProperties(MyString& text, int depth) {
    AppendXmlDoubleElement(text, L"StepSize", StepSize, depth);
    // This form does carry the flag, as an element that ReadProperties looks up by name.
    AppendXmlBoolIntElement(text, L"AutoStepSize", AutoStepSize, depth);
    return 1;
}

int ExplicitFixedStep::ReadProperties(const XMLSection* section) {
    // Turned off before the lookup, so that a section without the element means off and does not
    // keep the flag of an earlier load.
    AutoStepSize = 0;
    GetXmlChildDouble(section, L"StepSize", StepSize);
    int flag = AutoStepSize;
    if (GetXmlChildBoolInt(section, L"AutoStepSize", flag)) AutoStepSize = flag;
    return 1;
}

void ExplicitFixedStep::WriteReport(MyArray<MyString*>& lines) {
    // For EulerMethod with AutoStepSize on, this is the derived size once CheckModel has run,
    // because the check overwrites StepSize.
    AddReportLine(lines, L"Step Size:\t%lg", StepSize);
}

int ExplicitFixedStep::ListSettings(ToolSettings* group) {
    // Nothing is listed without a group, and 0 tells the caller so.
    if (!group) return 0;
    AddScriptingSetting(group, L"stepsize", StepSize);
    return 1;
}

int ExplicitFixedStep::GetOrSetSetting(const MyString& name, MyString& value) {
    if (NameIs(name, L"stepsize")) GetOrSet(value, StepSize);
    // Answers 1 for an unknown name too, with value left untouched; the implicit families answer 0
    // there.
    return 1;
}

// ---- ExplicitVariableStep ----

int ExplicitVariableStep::ReadRunSpecLine(const char* line) {
    // The keys all differ, so the order of the attempts does not affect the result; it only ends
    // at the first match.
    return ReadTolerances(line, AbsoluteTolerance, RelativeTolerance) ||
                   ReadStepLimits(line, UseInitialStepSize, InitialStepSize, UseMaximumStepSize,
                                  MaximumStepSize)
               ? 1
               : 0;
}

int ExplicitVariableStep::WriteSettings(std::ostream& out) {
    // The values carry no names, so ReadSettings must take them in exactly this order: both
    // limits, each with its flag first, then the tolerances. The sizes are written even when their
    // flags are off, to keep the places fixed.
    WriteRunSpecValue(out, static_cast<int>(UseInitialStepSize));
    WriteRunSpecValue(out, InitialStepSize);
    WriteRunSpecValue(out, static_cast<int>(UseMaximumStepSize));
    WriteRunSpecValue(out, MaximumStepSize);
    WriteRunSpecValue(out, AbsoluteTolerance);
    WriteRunSpecValue(out, RelativeTolerance);
    return 1;
}

int ExplicitVariableStep::ReadSettings(std::istream& in) {
    // Follows WriteSettings place by place. A value added to one of the two must be added at the
    // same place in the other.
    ReadFlag(in, UseInitialStepSize);
    ReadRunSpecDouble(in, InitialStepSize);
    ReadFlag(in, UseMaximumStepSize);
    ReadRunSpecDouble(in, MaximumStepSize);
    ReadRunSpecDouble(in, AbsoluteTolerance);
    ReadRunSpecDouble(in, RelativeTolerance);
    return 1;
}

int ExplicitVariableStep::WriteProperties(MyString& text, int depth) {
    // Elements are found by name when read, so unlike the text form this one does not depend on
    // their order. Sizes are written with their flags off too and so survive a round trip.
    AppendXmlBoolIntElement(text, L"UseInitialStepSize", UseInitialStepSize, depth);
    AppendXmlDoubleElement(text, L"InitialStepSize", InitialStepSize, depth);
    AppendXmlBoolIntElement(text, L"UseMaximumStepSize", UseMaximumStepSize, depth);
    AppendXmlDoubleElement(text, L"MaximumStepSize", MaximumStepSize, depth);
    AppendXmlDoubleElement(text, L"AbsoluteTolerance", AbsoluteTolerance, depth);
    AppendXmlDoubleElement(text, L"RelativeTolerance", RelativeTolerance, depth);
    return 1;
}

int ExplicitVariableStep::ReadProperties(const XMLSection* section) {
    int flag = UseInitialStepSize;
    if (GetXmlChildBoolInt(section, L"UseInitialStepSize", flag)) UseInitialStepSize = flag;
    GetXmlChildDouble(section, L"InitialStepSize", InitialStepSize);
    // Loaded afresh, so that the initial step's flag left in the variable cannot pass for the
    // maximum's.
    flag = UseMaximumStepSize;
    if (GetXmlChildBoolInt(section, L"UseMaximumStepSize", flag)) UseMaximumStepSize = flag;
    GetXmlChildDouble(section, L"MaximumStepSize", MaximumStepSize);
    GetXmlChildDouble(section, L"AbsoluteTolerance", AbsoluteTolerance);
    GetXmlChildDouble(section, L"RelativeTolerance", RelativeTolerance);
    return 1;
}

void ExplicitVariableStep::WriteReport(MyArray<MyString*>& lines) {
    // A limit that is off leaves no line, so the report has between two and four lines.
    ReportStepLimits(lines, UseInitialStepSize, InitialStepSize, UseMaximumStepSize, MaximumStepSize);
    AddReportLine(lines, L"Absolute Tolerance:\t%lg", AbsoluteTolerance);
    AddReportLine(lines, L"Relative Tolerance:\t%lg", RelativeTolerance);
}

int ExplicitVariableStep::ListSettings(ToolSettings* group) {
    if (!group) return 0;
    AddScriptingSetting(group, L"absolutetolerance", AbsoluteTolerance);
    AddScriptingSetting(group, L"relativetolerance", RelativeTolerance);
    // The limits are asked for through the getters, while the tolerances above come straight from
    // the fields.
    AddScriptingSetting(group, L"initialstepsize", GetInitialStepSize());
    AddScriptingSetting(group, L"maximumstepsize", GetMaximumStepSize());
    return 1;
}

int ExplicitVariableStep::GetOrSetSetting(const MyString& name, MyString& value) {
    GetOrSetVariableStep(name, value, AbsoluteTolerance, RelativeTolerance, UseInitialStepSize, InitialStepSize,
                         UseMaximumStepSize, MaximumStepSize);
    // The answer of the shared function is dropped: this family answers 1 even for a name it does
    // not know.
    return 1;
}

// ---- ImplicitFixedStep ----

int ImplicitFixedStep::ReadRunSpecLine(const char* line) {
    // The step size has no key here: "#Tstep" is matched by ExplicitFixedStep only, and such a
    // line gets 0 from this family.
    return ReadTolerances(line, AbsoluteTolerance, RelativeTolerance) ||
                   ReadAlgebraicTolerance(line, AlgebraicAbsoluteTolerance, AlgebraicRelativeTolerance)
               ? 1
               : 0;
}

int ImplicitFixedStep::WriteSettings(std::ostream& out) {
    // Written by position, with the step size last; ReadSettings has to keep the same order.
    WriteRunSpecValue(out, AbsoluteTolerance);
    WriteRunSpecValue(out, RelativeTolerance);
    WriteRunSpecValue(out, AlgebraicAbsoluteTolerance);
    WriteRunSpecValue(out, AlgebraicRelativeTolerance);
    WriteRunSpecValue(out, StepSize);
    return 1;
}

int ImplicitFixedStep::ReadSettings(std::istream& in) {
    // Takes the five values in the order in which WriteSettings puts them out.
    ReadRunSpecDouble(in, AbsoluteTolerance);
    ReadRunSpecDouble(in, RelativeTolerance);
    ReadRunSpecDouble(in, AlgebraicAbsoluteTolerance);
    ReadRunSpecDouble(in, AlgebraicRelativeTolerance);
    ReadRunSpecDouble(in, StepSize);
    return 1;
}

int ImplicitFixedStep::WriteProperties(MyString& text, int depth) {
    AppendXmlDoubleElement(text, L"AbsoluteTolerance", AbsoluteTolerance, depth);
    AppendXmlDoubleElement(text, L"RelativeTolerance", RelativeTolerance, depth);
    // The two algebraic tolerances have an element each, so they can differ here, while the old
    // line form always makes them equal.
    AppendXmlDoubleElement(text, L"AlgebraicAbsoluteTolerance", AlgebraicAbsoluteTolerance, depth);
    AppendXmlDoubleElement(text, L"AlgebraicRelativeTolerance", AlgebraicRelativeTolerance, depth);
    AppendXmlDoubleElement(text, L"StepSize", StepSize, depth);
    return 1;
}

int ImplicitFixedStep::ReadProperties(const XMLSection* section) {
    GetXmlChildDouble(section, L"AbsoluteTolerance", AbsoluteTolerance);
    GetXmlChildDouble(section, L"RelativeTolerance", RelativeTolerance);
    GetXmlChildDouble(section, L"AlgebraicAbsoluteTolerance", AlgebraicAbsoluteTolerance);
    GetXmlChildDouble(section, L"AlgebraicRelativeTolerance", AlgebraicRelativeTolerance);
    GetXmlChildDouble(section, L"StepSize", StepSize);
    return 1;
}

void ImplicitFixedStep::WriteReport(MyArray<MyString*>& lines) {
    // Writes four lines, so the step size is the fifth and last.
    ReportTolerances(lines, AbsoluteTolerance, RelativeTolerance, AlgebraicAbsoluteTolerance,
                     AlgebraicRelativeTolerance);
    AddReportLine(lines, L"Step Size:\t%lg", StepSize);
}

int ImplicitFixedStep::ListSettings(ToolSettings* group) {
    if (!group) return 0;
    // The algebraic tolerances are not offered to scripting, and GetOrSetSetting does not know
    // their names either.
    AddScriptingSetting(group, L"stepsize", StepSize);
    AddScriptingSetting(group, L"absolutetolerance", AbsoluteTolerance);
    AddScriptingSetting(group, L"relativetolerance", RelativeTolerance);
    return 1;
}

int ImplicitFixedStep::GetOrSetSetting(const MyString& name, MyString& value) {
    if (NameIs(name, L"stepsize")) {
        GetOrSet(value, StepSize);
    } else if (NameIs(name, L"absolutetolerance")) {
        GetOrSet(value, AbsoluteTolerance);
    } else if (NameIs(name, L"relativetolerance")) {
        GetOrSet(value, RelativeTolerance);
    } else {
        // Tells the caller that the name is not a setting of this family; value has not been
        // touched.
        return 0;
    }
    return 1;
}

// ---- ImplicitVariableStep ----

int ImplicitVariableStep::ReadRunSpecLine(const char* line) {
    // Tries all five keys of this family. The algebraic key comes last and sets two fields from
    // one number.
    return ReadStepLimits(line, UseInitialStepSize, InitialStepSize, UseMaximumStepSize, MaximumStepSize) ||
                   ReadTolerances(line, AbsoluteTolerance, RelativeTolerance) ||
                   ReadAlgebraicTolerance(line, AlgebraicAbsoluteTolerance, AlgebraicRelativeTolerance)
               ? 1
               : 0;
}

int ImplicitVariableStep::WriteSettings(std::ostream& out) {
    // Tolerances come before the limits here, the reverse of ExplicitVariableStep, so text written
    // by one family cannot be read by the other.
    WriteRunSpecValue(out, AbsoluteTolerance);
    WriteRunSpecValue(out, RelativeTolerance);
    WriteRunSpecValue(out, AlgebraicAbsoluteTolerance);
    WriteRunSpecValue(out, AlgebraicRelativeTolerance);
    WriteRunSpecValue(out, static_cast<int>(UseInitialStepSize));
    WriteRunSpecValue(out, InitialStepSize);
    WriteRunSpecValue(out, static_cast<int>(UseMaximumStepSize));
    WriteRunSpecValue(out, MaximumStepSize);
    return 1;
}

int ImplicitVariableStep::ReadSettings(std::istream& in) {
    ReadRunSpecDouble(in, AbsoluteTolerance);
    ReadRunSpecDouble(in, RelativeTolerance);
    ReadRunSpecDouble(in, AlgebraicAbsoluteTolerance);
    ReadRunSpecDouble(in, AlgebraicRelativeTolerance);
    // The fifth value in the stream: the four tolerances must have been read before it.
    ReadFlag(in, UseInitialStepSize);
    ReadRunSpecDouble(in, InitialStepSize);
    ReadFlag(in, UseMaximumStepSize);
    ReadRunSpecDouble(in, MaximumStepSize);
    return 1;
}

int ImplicitVariableStep::WriteProperties(MyString& text, int depth) {
    AppendXmlDoubleElement(text, L"AbsoluteTolerance", AbsoluteTolerance, depth);
    AppendXmlDoubleElement(text, L"RelativeTolerance", RelativeTolerance, depth);
    AppendXmlDoubleElement(text, L"AlgebraicAbsoluteTolerance", AlgebraicAbsoluteTolerance, depth);
    AppendXmlDoubleElement(text, L"AlgebraicRelativeTolerance", AlgebraicRelativeTolerance, depth);
    // The flag and the size are separate elements, so a size that is switched off is still kept in
    // the file.
    AppendXmlBoolIntElement(text, L"UseInitialStepSize", UseInitialStepSize, depth);
    AppendXmlDoubleElement(text, L"InitialStepSize", InitialStepSize, depth);
    AppendXmlBoolIntElement(text, L"UseMaximumStepSize", UseMaximumStepSize, depth);
    AppendXmlDoubleElement(text, L"MaximumStepSize", MaximumStepSize, depth);
    return 1;
}

int ImplicitVariableStep::ReadProperties(const XMLSection* section) {
    GetXmlChildDouble(section, L"AbsoluteTolerance", AbsoluteTolerance);
    GetXmlChildDouble(section, L"RelativeTolerance", RelativeTolerance);
    GetXmlChildDouble(section, L"AlgebraicAbsoluteTolerance", AlgebraicAbsoluteTolerance);
    GetXmlChildDouble(section, L"AlgebraicRelativeTolerance", AlgebraicRelativeTolerance);
    // The flags pass through a local int, which the lookup fills, and reach the field only when
    // the lookup succeeds.
    int flag = UseInitialStepSize;
    if (GetXmlChildBoolInt(section, L"UseInitialStepSize", flag)) UseInitialStepSize = flag;
    GetXmlChildDouble(section, L"InitialStepSize", InitialStepSize);
    // Needs its own starting value, as the variable still holds the initial step's flag.
    flag = UseMaximumStepSize;
    if (GetXmlChildBoolInt(section, L"UseMaximumStepSize", flag)) UseMaximumStepSize = flag;
    GetXmlChildDouble(section, L"MaximumStepSize", MaximumStepSize);
    return 1;
}

void ImplicitVariableStep::WriteReport(MyArray<MyString*>& lines) {
    ReportTolerances(lines, AbsoluteTolerance, RelativeTolerance, AlgebraicAbsoluteTolerance,
                     AlgebraicRelativeTolerance);
    // Limits come after the tolerances in this family, and only those in use get a line.
    ReportStepLimits(lines, UseInitialStepSize, InitialStepSize, UseMaximumStepSize, MaximumStepSize);
}

int ImplicitVariableStep::ListSettings(ToolSettings* group) {
    if (!group) return 0;
    // The limits are listed before the tolerances, the other way round from ExplicitVariableStep.
    AddScriptingSetting(group, L"initialstepsize", GetInitialStepSize());
    AddScriptingSetting(group, L"maximumstepsize", GetMaximumStepSize());
    AddScriptingSetting(group, L"absolutetolerance", AbsoluteTolerance);
    AddScriptingSetting(group, L"relativetolerance", RelativeTolerance);
    return 1;
}

int ImplicitVariableStep::GetOrSetSetting(const MyString& name, MyString& value) {
    // Passes on whether the name was known: "stepsize" or the name of an algebraic tolerance gets
    // 0, whereas ExplicitVariableStep answers 1 to any name.
    return GetOrSetVariableStep(name, value, AbsoluteTolerance, RelativeTolerance, UseInitialStepSize,
                                InitialStepSize, UseMaximumStepSize, MaximumStepSize)
               ? 1
               : 0;
}
