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

// Hands the line over to the list. A negative result from Add means the list did not take it, so
// it is deleted here rather than leaked; either way the caller must not use the pointer
// afterwards.
void AddLine(MyArray<MyString*>& lines, MyString* line) {
    if (lines.Add(line) < 0) delete line;
}

} // namespace

// Gives 0 on both paths, so a CheckModel or Initialize can return this result directly as its own
// failure. Without a simulator there is nowhere to report to, and the refusal is silent.
int RefuseMethodWithoutStepping(IntegrationMethod& method, Simulator* simulator) {
    if (!simulator) return 0;
    MyString text;
    // Whatever text KeyedText yields serves as the format string, so a text kept under this key
    // needs exactly one %s, which the display name fills.
    text.Format(
        KeyedText(L"IntMethodNotAvailable",
                  L"The integration method \"%s\" is not available in this version; choose another method"),
        method.GetDisplayName());
    simulator->ReportError(text.GetString(), -1);
    return 0;
}

// ---- RungeKutta8 ----

void RungeKutta8::CollectSettings(MethodSettingRows& rows) const {
    using Kind = MethodSettingKind;
    using Text = MethodSettingText;
    // Each row ties one member to its forms as key line, XML element and report line. The two
    // names differ for stiffness detection: UseStiffnessDetection in the key lines,
    // UseStiffDetection in XML, so neither can be derived from the other. The flags have no report
    // line of their own; they are named as reportWhen by the limit that belongs to them.
    static const MethodSetting kOwn[] = {
        {.kind = Kind::Double,
         .number = VELTRA_SETTING_NUMBER(RungeKutta8, SafetyFactor),
         .text = Text::KeyLine,
         .textKey = "SafetyFactor",
         .xmlName = L"SafetyFactor",
         .reportFormat = L"Safety factor for step size prediction\t%lg"},
        {.kind = Kind::Double,
         .number = VELTRA_SETTING_NUMBER(RungeKutta8, Factor1),
         .text = Text::KeyLine,
         .textKey = "Factor1",
         .xmlName = L"Factor1",
         .reportFormat = L"\t\tFactor 1\t%lg",
         .reportHeading = L"Parameters for step size selection : fac1 <= h_new/h_ld <= fac2"},
        {.kind = Kind::Double,
         .number = VELTRA_SETTING_NUMBER(RungeKutta8, Factor2),
         .text = Text::KeyLine,
         .textKey = "Factor2",
         .xmlName = L"Factor2",
         .reportFormat = L"\t\tFactor 2\t%lg"},
        {.kind = Kind::Double,
         .number = VELTRA_SETTING_NUMBER(RungeKutta8, Beta),
         .text = Text::KeyLine,
         .textKey = "Beta",
         .xmlName = L"Beta",
         .reportFormat = L"The \"beta\" for stabilized step size control\t%lg"},
        {.kind = Kind::Flag,
         .integer = VELTRA_SETTING_INTEGER(RungeKutta8, UseMaxNrSteps),
         .text = Text::KeyLine,
         .textKey = "UseMaxNrSteps",
         .xmlName = L"UseMaxNrSteps"},
        {.kind = Kind::Int,
         .integer = VELTRA_SETTING_INTEGER(RungeKutta8, MaxNrSteps),
         .text = Text::KeyLine,
         .textKey = "MaxNrSteps",
         .xmlName = L"MaxNrSteps",
         .reportFormat = L"Maximum number of steps allowd\t%d",
         .reportWhen = VELTRA_SETTING_INTEGER(RungeKutta8, UseMaxNrSteps)},
        {.kind = Kind::Flag,
         .integer = VELTRA_SETTING_INTEGER(RungeKutta8, UseStiffnessDetection),
         .text = Text::KeyLine,
         .textKey = "UseStiffnessDetection",
         .xmlName = L"UseStiffDetection"},
        {.kind = Kind::Int,
         .integer = VELTRA_SETTING_INTEGER(RungeKutta8, MaxNrStiffnessSteps),
         .text = Text::KeyLine,
         .textKey = "MaxNrStiffnessSteps",
         .xmlName = L"MaxNrStiffnessSteps",
         .reportFormat = L"Maximum number of steps for stiffness detection allowed\t%d",
         .reportWhen = VELTRA_SETTING_INTEGER(RungeKutta8, UseStiffnessDetection)},
    };
    // The base class's rows go in first, and the eight rows of this method follow them.
    ExplicitVariableStep::CollectSettings(rows);
    AppendSettingRows(rows, kOwn);
}

// ---- RungeKuttaFehlberg ----

RungeKuttaFehlberg::RungeKuttaFehlberg(Simulator* simulator) : ExplicitVariableStep(simulator) {
    AppendNames(L"Runge-Kutta-Fehlberg", L"RungeKuttaFehlberg");
}

// A model that fails the explicit check ends here without the refusal being reported on top. One
// that passes it is still refused, so the result is 0 in both cases.
int RungeKuttaFehlberg::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    return RefuseMethodWithoutStepping(*this, simulator);
}

// Refuses as CheckModel does, whatever the arguments, so a caller that comes here directly cannot
// start a run either.
int RungeKuttaFehlberg::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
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

// ---- Settings of the BDF methods ----

void BDFFamilySettings::CollectTextRows(MethodSettingRows& rows) {
    using Kind = MethodSettingKind;
    using Text = MethodSettingText;
    // Both BDF methods derive from the family and these settings, so the
    // rows reach the settings through a cross cast.
    static const MethodSetting kRows[] = {
        {.kind = Kind::Flag,
         .integer = [](IntegrationMethod& m) { return &dynamic_cast<BDFFamilySettings&>(m).UseFixedStepSize; },
         .text = Text::Value},
        {.kind = Kind::Double,
         .number = [](IntegrationMethod& m) { return &dynamic_cast<BDFFamilySettings&>(m).FixedStepSize; },
         .text = Text::Value},
        {.kind = Kind::Flag,
         .integer =
             [](IntegrationMethod& m) { return &dynamic_cast<BDFFamilySettings&>(m).useCommunicationInterval; },
         .text = Text::Value},
        {.kind = Kind::Double,
         .number = [](IntegrationMethod& m) { return &dynamic_cast<BDFFamilySettings&>(m).CommunicationInterval; },
         .text = Text::Value},
    };
    // These rows carry neither a key nor an XML name, so only their order (flag, step size, flag,
    // interval) tells the values apart; moving or inserting a row changes what each value means.
    // The XML form is handled by WriteProperties and ReadProperties instead.
    AppendSettingRows(rows, kRows);
}

void BDFFamilySettings::WriteProperties(MyString& text, int depth) const {
    AppendXmlBoolIntElement(text, L"UseFixedStepSize", UseFixedStepSize, depth);
    AppendXmlDoubleElement(text, L"FixedStepSize", FixedStepSize, depth);
    // The flag has no element of its own: the presence of CommunicationInterval stands for it.
    // With the flag at 0 and an interval of 0.5 nothing is written, and the 0.5 is not stored.
    if (useCommunicationInterval)
        AppendXmlDoubleElement(text, L"CommunicationInterval", CommunicationInterval, depth);
}

// Missing elements are treated differently: UseFixedStepSize keeps its present value, while a
// missing CommunicationInterval switches its flag off.
void BDFFamilySettings::ReadProperties(const XMLSection* section) {
    int value = UseFixedStepSize;
    if (GetXmlChildBoolInt(section, L"UseFixedStepSize", value)) UseFixedStepSize = value;
    GetXmlChildDouble(section, L"FixedStepSize", FixedStepSize);
    // Read into a copy, so that the member changes only when the element was found.
    double interval = CommunicationInterval;
    useCommunicationInterval = GetXmlChildDouble(section, L"CommunicationInterval", interval) ? 1 : 0;
    if (useCommunicationInterval) CommunicationInterval = interval;
}

void BDFFamilySettings::WriteReport(MyArray<MyString*>& lines) const {
    MyString* line = new MyString;
    // Only the value 1 is shown as TRUE.
    line->Format(L"Use Fixed Step Size:\t%s", UseFixedStepSize == 1 ? L"TRUE" : L"FALSE");
    AddLine(lines, line);
}

// ---- BDFMethod ----

BDFMethod::BDFMethod(Simulator* simulator) : ImplicitVariableStep(simulator) {
    AppendNames(L"Backward Differentiation Formula (BDF)", L"BDFMethod");
}

// Unlike the explicit methods, this one refuses at once, with no check of the model before it.
int BDFMethod::CheckModel() {
    return RefuseMethodWithoutStepping(*this, simulator);
}

int BDFMethod::Initialize(int, int) {
    return RefuseMethodWithoutStepping(*this, simulator);
}

void BDFMethod::CollectSettings(MethodSettingRows& rows) const {
    ImplicitVariableStep::CollectSettings(rows);
    CollectTextRows(rows);
}

int BDFMethod::WriteProperties(MyString& text, int depth) {
    if (!ImplicitVariableStep::WriteProperties(text, depth)) return 0;
    // The class name is needed here: an unqualified call would find this override itself and
    // recurse without end.
    BDFFamilySettings::WriteProperties(text, depth);
    return 1;
}

int BDFMethod::ReadProperties(const XMLSection* section) {
    // When the base class fails to read, the BDF settings stay as they were.
    if (!ImplicitVariableStep::ReadProperties(section)) return 0;
    BDFFamilySettings::ReadProperties(section);
    return 1;
}

void BDFMethod::WriteReport(MyArray<MyString*>& lines) {
    ImplicitVariableStep::WriteReport(lines);
    BDFFamilySettings::WriteReport(lines);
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

void MeBDFiMethod::CollectSettings(MethodSettingRows& rows) const {
    ImplicitVariableStep::CollectSettings(rows);
    CollectTextRows(rows);
}

// Writes the family's elements itself instead of calling BDFFamilySettings::WriteProperties,
// because SmartConstraintSolving stands between FixedStepSize and CommunicationInterval. An
// element added to the family's writer must therefore be added here too.
int MeBDFiMethod::WriteProperties(MyString& text, int depth) {
    if (!ImplicitVariableStep::WriteProperties(text, depth)) return 0;
    AppendXmlBoolIntElement(text, L"UseFixedStepSize", UseFixedStepSize, depth);
    AppendXmlDoubleElement(text, L"FixedStepSize", FixedStepSize, depth);
    // Written only when switched off; a missing element means on, which ReadProperties relies on.
    // A value of 0 gives an element holding 0, a value of 1 gives none.
    if (!SmartConstraintSolving) AppendXmlBoolIntElement(text, L"SmartConstraintSolving", 0, depth);
    if (useCommunicationInterval)
        AppendXmlDoubleElement(text, L"CommunicationInterval", CommunicationInterval, depth);
    return 1;
}

int MeBDFiMethod::ReadProperties(const XMLSection* section) {
    if (!ImplicitVariableStep::ReadProperties(section)) return 0;
    // The family's reader can be shared although the writer is not, since it looks elements up by
    // name and the extra one does not disturb it.
    BDFFamilySettings::ReadProperties(section);
    // Starts from 1 and not from the current value, so a section without the element switches the
    // setting on even if it was off before.
    int smart = 1;
    GetXmlChildBoolInt(section, L"SmartConstraintSolving", smart);
    SmartConstraintSolving = smart;
    return 1;
}

// The report gets the base lines and then the fixed step line; SmartConstraintSolving adds none
// here.
void MeBDFiMethod::WriteReport(MyArray<MyString*>& lines) {
    ImplicitVariableStep::WriteReport(lines);
    BDFFamilySettings::WriteReport(lines);
}
