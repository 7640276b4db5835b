// The variable-step methods' settings in every form.

#include <istream>
#include <ostream>
#include <string>

#include "CoreTexts.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"

// ---- RungeKutta8 ----

void RungeKutta8::CollectSettings(MethodSettingRows& rows) const {
    using Kind = MethodSettingKind;
    using Text = MethodSettingText;
    static const MethodSetting kOwn[] = {
        {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(RungeKutta8, SafetyFactor),
         .text = Text::KeyLine, .textKey = "SafetyFactor", .xmlName = L"SafetyFactor",
         .reportFormat = L"Safety factor for step size prediction\t%lg"},
        {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(RungeKutta8, Factor1), .text = Text::KeyLine,
         .textKey = "Factor1", .xmlName = L"Factor1", .reportFormat = L"\t\tFactor 1\t%lg",
         .reportHeading = L"Parameters for step size selection : fac1 <= h_new/h_ld <= fac2"},
        {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(RungeKutta8, Factor2), .text = Text::KeyLine,
         .textKey = "Factor2", .xmlName = L"Factor2", .reportFormat = L"\t\tFactor 2\t%lg"},
        {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(RungeKutta8, Beta), .text = Text::KeyLine,
         .textKey = "Beta", .xmlName = L"Beta",
         .reportFormat = L"The \"beta\" for stabilized step size control\t%lg"},
        {.kind = Kind::Flag, .integer = VELTRA_SETTING_INTEGER(RungeKutta8, UseMaxNrSteps),
         .text = Text::KeyLine, .textKey = "UseMaxNrSteps", .xmlName = L"UseMaxNrSteps"},
        {.kind = Kind::Int, .integer = VELTRA_SETTING_INTEGER(RungeKutta8, MaxNrSteps), .text = Text::KeyLine,
         .textKey = "MaxNrSteps", .xmlName = L"MaxNrSteps",
         .reportFormat = L"Maximum number of steps allowd\t%d",
         .reportWhen = VELTRA_SETTING_INTEGER(RungeKutta8, UseMaxNrSteps)},
        {.kind = Kind::Flag, .integer = VELTRA_SETTING_INTEGER(RungeKutta8, UseStiffnessDetection),
         .text = Text::KeyLine, .textKey = "UseStiffnessDetection", .xmlName = L"UseStiffDetection"},
        {.kind = Kind::Int, .integer = VELTRA_SETTING_INTEGER(RungeKutta8, MaxNrStiffnessSteps),
         .text = Text::KeyLine, .textKey = "MaxNrStiffnessSteps", .xmlName = L"MaxNrStiffnessSteps",
         .reportFormat = L"Maximum number of steps for stiffness detection allowed\t%d",
         .reportWhen = VELTRA_SETTING_INTEGER(RungeKutta8, UseStiffnessDetection)},
    };
    ExplicitVariableStep::CollectSettings(rows);
    AppendSettingRows(rows, kOwn);
}

// ---- VodeAdams ----

// The two choices live in the XML form only; a section without them reads
// as BDF with Newton iteration.
void VodeAdams::CollectSettings(MethodSettingRows& rows) const {
    static const MethodSetting kOwn[] = {
        {.kind = MethodSettingKind::Int, .integer = VELTRA_SETTING_INTEGER(VodeAdams, VodeUseBDF),
         .xmlName = L"VodeUseBDF", .resetWhenAbsent = true, .absentValue = 1.0},
        {.kind = MethodSettingKind::Int, .integer = VELTRA_SETTING_INTEGER(VodeAdams, VodeUseNewton),
         .xmlName = L"VodeUseNewton", .resetWhenAbsent = true, .absentValue = 1.0},
    };
    ExplicitVariableStep::CollectSettings(rows);
    AppendSettingRows(rows, kOwn);
}

// ---- BDF family ----

namespace {

// The BDF family's rows: the fixed step, then the communication interval.
const MethodSetting kBDFFixedStep[] = {
    {.kind = MethodSettingKind::Flag, .integer = VELTRA_SETTING_INTEGER(BDFFamily, UseFixedStepSize),
     .text = MethodSettingText::Value, .xmlName = L"UseFixedStepSize",
     .reportFormat = L"Use Fixed Step Size:\t%s"},
    {.kind = MethodSettingKind::Double, .number = VELTRA_SETTING_NUMBER(BDFFamily, FixedStepSize),
     .text = MethodSettingText::Value, .xmlName = L"FixedStepSize"},
};

const MethodSetting kBDFInterval[] = {
    {.kind = MethodSettingKind::Flag, .integer = VELTRA_SETTING_INTEGER(BDFFamily, useCommunicationInterval),
     .text = MethodSettingText::Value},
    {.kind = MethodSettingKind::Double, .number = VELTRA_SETTING_NUMBER(BDFFamily, CommunicationInterval),
     .text = MethodSettingText::Value, .xmlName = L"CommunicationInterval",
     .xmlPresence = VELTRA_SETTING_INTEGER(BDFFamily, useCommunicationInterval)},
};

const MethodSetting kMeBDFiOwn[] = {
    {.kind = MethodSettingKind::Flag, .integer = VELTRA_SETTING_INTEGER(MeBDFiMethod, SmartConstraintSolving),
     .xmlName = L"SmartConstraintSolving", .resetWhenAbsent = true, .absentValue = 1.0,
     .xmlOmitAbsent = true},
};

} // namespace

void BDFFamily::AppendFixedStepRows(MethodSettingRows& rows) {
    AppendSettingRows(rows, kBDFFixedStep);
}

void BDFFamily::AppendIntervalRows(MethodSettingRows& rows) {
    AppendSettingRows(rows, kBDFInterval);
}

void BDFFamily::CollectSettings(MethodSettingRows& rows) const {
    ImplicitVariableStep::CollectSettings(rows);
    AppendFixedStepRows(rows);
    AppendIntervalRows(rows);
}

void MeBDFiMethod::CollectSettings(MethodSettingRows& rows) const {
    ImplicitVariableStep::CollectSettings(rows);
    AppendFixedStepRows(rows);
    AppendSettingRows(rows, kMeBDFiOwn);
    AppendIntervalRows(rows);
}
