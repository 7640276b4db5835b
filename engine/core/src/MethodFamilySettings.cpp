// The settings tables of the four method families. Text values and XML
// elements follow table order; the scripting list has an order of its own
// (scriptOrder). Rows that two families share are one table by family.

#include "engine/IntegrationMethodFamilies.h"
#include "engine/MethodSettings.h"

namespace {

using Kind = MethodSettingKind;
using Text = MethodSettingText;

// The rows that two families share, by family and by place in the scripting
// list.
template <class Family, int kScriptOrder>
const MethodSetting kStepSizeLimits[] = {
    {.kind = Kind::Flag, .integer = VELTRA_SETTING_INTEGER(Family, UseInitialStepSize), .text = Text::Value,
     .xmlName = L"UseInitialStepSize"},
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(Family, InitialStepSize), .text = Text::Value,
     .lineKey = "#Tstinit", .lineFlag = VELTRA_SETTING_INTEGER(Family, UseInitialStepSize),
     .xmlName = L"InitialStepSize", .reportFormat = L"Initial Step Size:\t%lg",
     .reportWhen = VELTRA_SETTING_INTEGER(Family, UseInitialStepSize), .scriptName = L"initialstepsize",
     .scriptOrder = kScriptOrder, .useFlag = VELTRA_SETTING_INTEGER(Family, UseInitialStepSize)},
    {.kind = Kind::Flag, .integer = VELTRA_SETTING_INTEGER(Family, UseMaximumStepSize), .text = Text::Value,
     .xmlName = L"UseMaximumStepSize"},
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(Family, MaximumStepSize), .text = Text::Value,
     .lineKey = "#Tstmax", .lineFlag = VELTRA_SETTING_INTEGER(Family, UseMaximumStepSize),
     .xmlName = L"MaximumStepSize", .reportFormat = L"Maximum Step Size:\t%lg",
     .reportWhen = VELTRA_SETTING_INTEGER(Family, UseMaximumStepSize), .scriptName = L"maximumstepsize",
     .scriptOrder = kScriptOrder, .useFlag = VELTRA_SETTING_INTEGER(Family, UseMaximumStepSize)},
};

// Family decides whose fields the rows reach, so each family gets a table of its own under the
// same keys and names. Both rows carry the one kScriptOrder given. Unlike the step size limits,
// the tolerances have no flag row and no useFlag.
template <class Family, int kScriptOrder>
const MethodSetting kTolerances[] = {
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(Family, AbsoluteTolerance), .text = Text::Value,
     .lineKey = "#Iabserr", .xmlName = L"AbsoluteTolerance", .reportFormat = L"Absolute Tolerance:\t%lg",
     .scriptName = L"absolutetolerance", .scriptOrder = kScriptOrder},
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(Family, RelativeTolerance), .text = Text::Value,
     .lineKey = "#Irelerr", .xmlName = L"RelativeTolerance", .reportFormat = L"Relative Tolerance:\t%lg",
     .scriptName = L"relativetolerance", .scriptOrder = kScriptOrder},
};

// The implicit families' tolerances of algebraic loops; "#Ialpabserr" sets
// both.
template <class Family>
const MethodSetting kAlgebraicTolerances[] = {
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(Family, AlgebraicAbsoluteTolerance),
     .text = Text::Value, .lineKey = "#Ialpabserr", .xmlName = L"AlgebraicAbsoluteTolerance",
     .reportFormat = L"Algebraic Loop Absolute Tolerance:\t%lg"},
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(Family, AlgebraicRelativeTolerance),
     .text = Text::Value, .lineKey = "#Ialpabserr", .xmlName = L"AlgebraicRelativeTolerance",
     .reportFormat = L"Algebraic Loop Relative Tolerance:\t%lg"},
};

// Only StepSize takes part in the text values, so text carries one value where XML carries two
// elements. A setting read from text therefore leaves AutoStepSize as it was.
const MethodSetting kExplicitFixedStep[] = {
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(ExplicitFixedStep, StepSize), .text = Text::Value,
     .lineKey = "#Tstep", .xmlName = L"StepSize", .reportFormat = L"Step Size:\t%lg",
     .scriptName = L"stepsize"},
    // Derives the step size from the run length; XML only, cleared when the
    // element is absent.
    {.kind = Kind::Flag, .integer = VELTRA_SETTING_INTEGER(ExplicitFixedStep, AutoStepSize),
     .xmlName = L"AutoStepSize", .resetWhenAbsent = true, .absentValue = 0.0},
};

// Unlike the explicit family's StepSize, this row names no line key, so the old line-per-key form
// has no key for it; text values, XML, report and scripting still reach it. It also leaves
// scriptOrder at the field's default.
const MethodSetting kImplicitFixedStep[] = {
    {.kind = Kind::Double, .number = VELTRA_SETTING_NUMBER(ImplicitFixedStep, StepSize), .text = Text::Value,
     .xmlName = L"StepSize", .reportFormat = L"Step Size:\t%lg", .scriptName = L"stepsize"},
};

} // namespace

// SettingRows calls this override on an empty list for each form that reads, writes, reports or
// lists settings, so the rows must come out the same every time. The list hands out pointers to
// rows, which stay valid because the tables have static storage.
void ExplicitFixedStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kExplicitFixedStep);
}

// Text and XML get the four limit rows first and the two tolerances after them, so
// UseInitialStepSize is the first text value and RelativeTolerance the sixth. Swapping the calls
// would change the layout of both forms.
void ExplicitVariableStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kStepSizeLimits<ExplicitVariableStep, 1>);
    // Place 0 against the limits' 1: the scripting order is the reverse of the append order.
    AppendSettingRows(rows, kTolerances<ExplicitVariableStep, 0>);
}

// Five text values result: two tolerances, two algebraic loop tolerances, then StepSize as the
// fifth.
void ImplicitFixedStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kTolerances<ImplicitFixedStep, 1>);
    // These rows have no script name, so the table needs no scripting place and takes only the
    // family.
    AppendSettingRows(rows, kAlgebraicTolerances<ImplicitFixedStep>);
    AppendSettingRows(rows, kImplicitFixedStep);
}

// Eight text values result: the same four tolerances as in the fixed-step family, then the four
// limit rows, which puts UseInitialStepSize fifth instead of first as in the explicit family.
void ImplicitVariableStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kTolerances<ImplicitVariableStep, 1>);
    AppendSettingRows(rows, kAlgebraicTolerances<ImplicitVariableStep>);
    // The places are the opposite of the explicit variable-step family's, 0 for the limits and 1
    // for the tolerances, because here the tolerances are appended first.
    AppendSettingRows(rows, kStepSizeLimits<ImplicitVariableStep, 0>);
}
