// The variable-step methods without stepping: their names, their settings
// in every form, and the refusal of a run.

#include <istream>
#include <ostream>
#include <string>

#include "CoreTexts.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"

namespace {

void AddLine(MyArray<MyString*>& lines, MyString* line) {
    if (lines.Add(line) < 0) delete line;
}

void AddKeyLine(MyArray<MyString*>& lines, const wchar_t* key) {
    AddLine(lines, new MyString(key));
}

// The key line, the family's values and a line end.
template <class Family> int WriteKeyed(Family& method, const char* key, std::ostream& out) {
    out << key << kRunSpecLineEnd;
    method.Family::WriteSettings(out);
    out << kRunSpecLineEnd;
    return 1;
}

} // namespace

int RefuseMethodWithoutStepping(IntegrationMethod& method, Simulator* simulator) {
    if (!simulator) return 0;
    MyString text;
    text.Format(
        KeyedText(L"IntMethodNotAvailable",
                  L"The integration method \"%s\" is not available in this version; choose another method"),
        method.GetDisplayName());
    simulator->ReportError(text.GetString(), -1);
    return 0;
}

// ---- RungeKutta8 ----

RungeKutta8::RungeKutta8(Simulator* simulator) : ExplicitVariableStep(simulator) {
    AppendNames(L"Runge-Kutta Dormand Prince 8", L"RungeKutta8");
}

int RungeKutta8::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    return RefuseMethodWithoutStepping(*this, simulator);
}

int RungeKutta8::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int RungeKutta8::WriteSettings(std::ostream& out) {
    out << "RungeKutta8" << kRunSpecLineEnd;
    ExplicitVariableStep::WriteSettings(out);
    out << kRunSpecLineEnd;
    out << "SafetyFactor\t" << SafetyFactor << kRunSpecLineEnd;
    out << "Factor1\t" << Factor1 << kRunSpecLineEnd;
    out << "Factor2\t" << Factor2 << kRunSpecLineEnd;
    out << "Beta\t" << Beta << kRunSpecLineEnd;
    out << "UseMaxNrSteps\t" << UseMaxNrSteps << kRunSpecLineEnd;
    out << "MaxNrSteps\t" << MaxNrSteps << kRunSpecLineEnd;
    out << "UseStiffnessDetection\t" << UseStiffnessDetection << kRunSpecLineEnd;
    out << "MaxNrStiffnessSteps\t" << MaxNrStiffnessSteps << kRunSpecLineEnd;
    out << "EndRungeKutta8" << kRunSpecLineEnd;
    return 1;
}

int RungeKutta8::ReadSettings(std::istream& in) {
    ExplicitVariableStep::ReadSettings(in);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) std::getline(in, line);
    // Key lines until the first line that is not one (normally the end key).
    for (int guard = 0; guard < 64 && in; ++guard) {
        if (line.size() > 2047) line.resize(2047);
        RunSpecScanner scan(line.c_str());
        std::string key;
        if (!scan.Word(key, 2047)) break;
        double* doubleSetting = key == "SafetyFactor" ? &SafetyFactor
                                : key == "Factor1"    ? &Factor1
                                : key == "Factor2"    ? &Factor2
                                : key == "Beta"       ? &Beta
                                                      : nullptr;
        int32_t* intSetting = key == "UseMaxNrSteps"           ? &UseMaxNrSteps
                              : key == "MaxNrSteps"            ? &MaxNrSteps
                              : key == "UseStiffnessDetection" ? &UseStiffnessDetection
                              : key == "MaxNrStiffnessSteps"   ? &MaxNrStiffnessSteps
                                                               : nullptr;
        if (doubleSetting) {
            if (!scan.Double(*doubleSetting)) break;
        } else if (intSetting) {
            int value = 0;
            if (!scan.Int(value)) break;
            *intSetting = value;
        } else {
            break;
        }
        if (!std::getline(in, line)) break;
    }
    return 1;
}

int RungeKutta8::WriteProperties(MyString& text, int depth) {
    if (!ExplicitVariableStep::WriteProperties(text, depth)) return 0;
    AppendXmlDoubleElement(text, L"SafetyFactor", SafetyFactor, depth);
    AppendXmlDoubleElement(text, L"Factor1", Factor1, depth);
    AppendXmlDoubleElement(text, L"Factor2", Factor2, depth);
    AppendXmlDoubleElement(text, L"Beta", Beta, depth);
    AppendXmlBoolIntElement(text, L"UseMaxNrSteps", UseMaxNrSteps, depth);
    AppendXmlIntElement(text, L"MaxNrSteps", MaxNrSteps, depth);
    AppendXmlBoolIntElement(text, L"UseStiffDetection", UseStiffnessDetection, depth);
    AppendXmlIntElement(text, L"MaxNrStiffnessSteps", MaxNrStiffnessSteps, depth);
    return 1;
}

int RungeKutta8::ReadProperties(const XMLSection* section) {
    if (!ExplicitVariableStep::ReadProperties(section)) return 0;
    GetXmlChildDouble(section, L"SafetyFactor", SafetyFactor);
    GetXmlChildDouble(section, L"Factor1", Factor1);
    GetXmlChildDouble(section, L"Factor2", Factor2);
    GetXmlChildDouble(section, L"Beta", Beta);
    int value = UseMaxNrSteps;
    if (GetXmlChildBoolInt(section, L"UseMaxNrSteps", value)) UseMaxNrSteps = value;
    value = MaxNrSteps;
    if (GetXmlChildInt(section, L"MaxNrSteps", value)) MaxNrSteps = value;
    value = UseStiffnessDetection;
    if (GetXmlChildBoolInt(section, L"UseStiffDetection", value)) UseStiffnessDetection = value;
    value = MaxNrStiffnessSteps;
    if (GetXmlChildInt(section, L"MaxNrStiffnessSteps", value)) MaxNrStiffnessSteps = value;
    return 1;
}

void RungeKutta8::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"RungeKutta8");
    ExplicitVariableStep::WriteReport(lines);
    MyString* line = new MyString;
    line->Format(L"Safety factor for step size prediction\t%lg", SafetyFactor);
    AddLine(lines, line);
    AddLine(lines, new MyString(L"Parameters for step size selection : fac1 <= h_new/h_ld <= fac2"));
    line = new MyString;
    line->Format(L"\t\tFactor 1\t%lg", Factor1);
    AddLine(lines, line);
    line = new MyString;
    line->Format(L"\t\tFactor 2\t%lg", Factor2);
    AddLine(lines, line);
    line = new MyString;
    line->Format(L"The \"beta\" for stabilized step size control\t%lg", Beta);
    AddLine(lines, line);
    if (UseMaxNrSteps) {
        line = new MyString;
        line->Format(L"Maximum number of steps allowd\t%d", static_cast<int>(MaxNrSteps));
        AddLine(lines, line);
    }
    if (UseStiffnessDetection) {
        line = new MyString;
        line->Format(L"Maximum number of steps for stiffness detection allowed\t%d",
                     static_cast<int>(MaxNrStiffnessSteps));
        AddLine(lines, line);
    }
}

int RungeKutta8::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitVariableStep::ListSettings(own) ? 1 : 0;
}

// ---- RungeKuttaFehlberg ----

RungeKuttaFehlberg::RungeKuttaFehlberg(Simulator* simulator) : ExplicitVariableStep(simulator) {
    AppendNames(L"Runge-Kutta-Fehlberg", L"RungeKuttaFehlberg");
}

int RungeKuttaFehlberg::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    return RefuseMethodWithoutStepping(*this, simulator);
}

int RungeKuttaFehlberg::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int RungeKuttaFehlberg::WriteSettings(std::ostream& out) {
    return WriteKeyed<ExplicitVariableStep>(*this, "RungeKuttaFehlberg", out);
}

void RungeKuttaFehlberg::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"RungeKuttaFehlberg");
    ExplicitVariableStep::WriteReport(lines);
}

int RungeKuttaFehlberg::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitVariableStep::ListSettings(own) ? 1 : 0;
}

// ---- VodeAdams ----

VodeAdams::VodeAdams(Simulator* simulator) : ExplicitVariableStep(simulator) {
    AppendNames(L"Vode Adams", L"VodeAdams");
}

int VodeAdams::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    return RefuseMethodWithoutStepping(*this, simulator);
}

int VodeAdams::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int VodeAdams::WriteSettings(std::ostream& out) {
    return WriteKeyed<ExplicitVariableStep>(*this, "VodeAdams", out);
}

void VodeAdams::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"VodeAdams");
    ExplicitVariableStep::WriteReport(lines);
}

int VodeAdams::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitVariableStep::ListSettings(own) ? 1 : 0;
}

// ---- Settings of the BDF methods ----

void BDFFamilySettings::Write(std::ostream& out) const {
    WriteRunSpecValue(out, static_cast<int>(UseFixedStepSize));
    WriteRunSpecValue(out, FixedStepSize);
    WriteRunSpecValue(out, static_cast<int>(useCommunicationInterval));
    WriteRunSpecValue(out, CommunicationInterval);
}

void BDFFamilySettings::Read(std::istream& in) {
    int value = UseFixedStepSize;
    if (ReadRunSpecInt(in, value)) UseFixedStepSize = value;
    ReadRunSpecDouble(in, FixedStepSize);
    value = useCommunicationInterval;
    if (ReadRunSpecInt(in, value)) useCommunicationInterval = value;
    ReadRunSpecDouble(in, CommunicationInterval);
}

void BDFFamilySettings::WriteProperties(MyString& text, int depth) const {
    AppendXmlBoolIntElement(text, L"UseFixedStepSize", UseFixedStepSize, depth);
    AppendXmlDoubleElement(text, L"FixedStepSize", FixedStepSize, depth);
    if (useCommunicationInterval)
        AppendXmlDoubleElement(text, L"CommunicationInterval", CommunicationInterval, depth);
}

void BDFFamilySettings::ReadProperties(const XMLSection* section) {
    int value = UseFixedStepSize;
    if (GetXmlChildBoolInt(section, L"UseFixedStepSize", value)) UseFixedStepSize = value;
    GetXmlChildDouble(section, L"FixedStepSize", FixedStepSize);
    double interval = CommunicationInterval;
    useCommunicationInterval = GetXmlChildDouble(section, L"CommunicationInterval", interval) ? 1 : 0;
    if (useCommunicationInterval) CommunicationInterval = interval;
}

void BDFFamilySettings::WriteReport(MyArray<MyString*>& lines) const {
    MyString* line = new MyString;
    line->Format(L"Use Fixed Step Size:\t%s", UseFixedStepSize == 1 ? L"TRUE" : L"FALSE");
    AddLine(lines, line);
}

// ---- BDFMethod ----

BDFMethod::BDFMethod(Simulator* simulator) : ImplicitVariableStep(simulator) {
    AppendNames(L"Backward Differentiation Formula (BDF)", L"BDFMethod");
}

int BDFMethod::CheckModel() {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int BDFMethod::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int BDFMethod::WriteSettings(std::ostream& out) {
    out << "BDFMethod" << kRunSpecLineEnd;
    ImplicitVariableStep::WriteSettings(out);
    BDFFamilySettings::Write(out);
    out << kRunSpecLineEnd;
    return 1;
}

int BDFMethod::ReadSettings(std::istream& in) {
    ImplicitVariableStep::ReadSettings(in);
    BDFFamilySettings::Read(in);
    return 1;
}

int BDFMethod::WriteProperties(MyString& text, int depth) {
    if (!ImplicitVariableStep::WriteProperties(text, depth)) return 0;
    BDFFamilySettings::WriteProperties(text, depth);
    return 1;
}

int BDFMethod::ReadProperties(const XMLSection* section) {
    if (!ImplicitVariableStep::ReadProperties(section)) return 0;
    BDFFamilySettings::ReadProperties(section);
    return 1;
}

void BDFMethod::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"BDFMethod");
    ImplicitVariableStep::WriteReport(lines);
    BDFFamilySettings::WriteReport(lines);
}

int BDFMethod::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ImplicitVariableStep::ListSettings(own) ? 1 : 0;
}

// ---- MeBDFiMethod ----

MeBDFiMethod::MeBDFiMethod(Simulator* simulator) : ImplicitVariableStep(simulator) {
    AppendNames(L"Modified Backward Differentiation Formula (MeBDF)", L"MeBDFiMethod");
}

int MeBDFiMethod::CheckModel() {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int MeBDFiMethod::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int MeBDFiMethod::WriteSettings(std::ostream& out) {
    out << "MeBDFiMethod" << kRunSpecLineEnd;
    ImplicitVariableStep::WriteSettings(out);
    BDFFamilySettings::Write(out);
    out << kRunSpecLineEnd;
    return 1;
}

int MeBDFiMethod::ReadSettings(std::istream& in) {
    ImplicitVariableStep::ReadSettings(in);
    BDFFamilySettings::Read(in);
    return 1;
}

int MeBDFiMethod::WriteProperties(MyString& text, int depth) {
    if (!ImplicitVariableStep::WriteProperties(text, depth)) return 0;
    AppendXmlBoolIntElement(text, L"UseFixedStepSize", UseFixedStepSize, depth);
    AppendXmlDoubleElement(text, L"FixedStepSize", FixedStepSize, depth);
    if (!SmartConstraintSolving) AppendXmlBoolIntElement(text, L"SmartConstraintSolving", 0, depth);
    if (useCommunicationInterval)
        AppendXmlDoubleElement(text, L"CommunicationInterval", CommunicationInterval, depth);
    return 1;
}

int MeBDFiMethod::ReadProperties(const XMLSection* section) {
    if (!ImplicitVariableStep::ReadProperties(section)) return 0;
    BDFFamilySettings::ReadProperties(section);
    int smart = 1;
    GetXmlChildBoolInt(section, L"SmartConstraintSolving", smart);
    SmartConstraintSolving = smart;
    return 1;
}

void MeBDFiMethod::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"MeBDFiMethod");
    ImplicitVariableStep::WriteReport(lines);
    BDFFamilySettings::WriteReport(lines);
}

int MeBDFiMethod::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ImplicitVariableStep::ListSettings(own) ? 1 : 0;
}
