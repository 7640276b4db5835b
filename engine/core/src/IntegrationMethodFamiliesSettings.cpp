// The settings tables of the four method families. Text values and XML
// elements follow table order; the scripting list has an order of its own
// (scriptOrder). Rows that two families share are one table by family.

#include "engine/IntegrationMethodFamilies.h"
#include "engine/MethodSettings.h"

namespace {

using Kind = SettingKind;
using Text = SettingText;

// The names of a step-size limit in every form.
struct StepLimitNames {
    const char* lineKey;
    const wchar_t* useXmlName;
    const wchar_t* xmlName;
    const wchar_t* reportFormat;
    const wchar_t* scriptName;
};

constexpr StepLimitNames kInitialStep{"#Tstinit", L"UseInitialStepSize", L"InitialStepSize",
                                      L"Initial Step Size:\t%lg", L"initialstepsize"};
constexpr StepLimitNames kMaximumStep{"#Tstmax", L"UseMaximumStepSize", L"MaximumStepSize",
                                      L"Maximum Step Size:\t%lg", L"maximumstepsize"};

// A step-size limit with its use flag: the flag's row, then the value's
// (reported and listed for scripting only while the flag is on).
template <class Family, int32_t Family::*kUse, double Family::*kValue, const StepLimitNames& kNames,
          int kScriptOrder>
const SettingRow kStepLimit[] = {
    {.value = MethodField<kUse>, .kind = Kind::Flag, .text = Text::Value,
     .xmlName = kNames.useXmlName},
    {.value = MethodField<kValue>, .text = Text::Value,
     .lineKey = kNames.lineKey, .lineFlag = MethodField<kUse>, .xmlName = kNames.xmlName,
     .reportFormat = kNames.reportFormat, .reportWhen = MethodFlagIsOn<kUse>,
     .scriptName = kNames.scriptName, .scriptOrder = kScriptOrder,
     .useFlag = MethodField<kUse>},
};

// The initial and the maximum step size of a variable-step family.
template <class Base, int kScriptOrder> void AppendStepSizeLimits(MethodSettingRows& rows) {
    AppendSettingRows(rows, kStepLimit<Base, &Base::UseInitialStepSize, &Base::InitialStepSize, kInitialStep,
                                       kScriptOrder>);
    AppendSettingRows(rows, kStepLimit<Base, &Base::UseMaximumStepSize, &Base::MaximumStepSize, kMaximumStep,
                                       kScriptOrder>);
}

// The tolerances that two families share, by family and by place in the
// scripting list.
template <class Family, int kScriptOrder>
const SettingRow kTolerances[] = {
    {.value = MethodField<&Family::AbsoluteTolerance>, .text = Text::Value,
     .lineKey = "#Iabserr", .xmlName = L"AbsoluteTolerance", .reportFormat = L"Absolute Tolerance:\t%lg",
     .scriptName = L"absolutetolerance", .scriptOrder = kScriptOrder},
    {.value = MethodField<&Family::RelativeTolerance>, .text = Text::Value,
     .lineKey = "#Irelerr", .xmlName = L"RelativeTolerance", .reportFormat = L"Relative Tolerance:\t%lg",
     .scriptName = L"relativetolerance", .scriptOrder = kScriptOrder},
};

// The implicit families' tolerances of algebraic loops; "#Ialpabserr" sets
// both.
template <class Family>
const SettingRow kAlgebraicTolerances[] = {
    {.value = MethodField<&Family::AlgebraicAbsoluteTolerance>,
     .text = Text::Value, .lineKey = "#Ialpabserr", .xmlName = L"AlgebraicAbsoluteTolerance",
     .reportFormat = L"Algebraic Loop Absolute Tolerance:\t%lg"},
    {.value = MethodField<&Family::AlgebraicRelativeTolerance>,
     .text = Text::Value, .lineKey = "#Ialpabserr", .xmlName = L"AlgebraicRelativeTolerance",
     .reportFormat = L"Algebraic Loop Relative Tolerance:\t%lg"},
};

const SettingRow kExplicitFixedStep[] = {
    {.value = MethodField<&ExplicitFixedStep::StepSize>, .text = Text::Value,
     .lineKey = "#Tstep", .xmlName = L"StepSize", .reportFormat = L"Step Size:\t%lg",
     .scriptName = L"stepsize"},
    // Derives the step size from the run length; XML only, cleared when the
    // element is absent.
    {.value = MethodField<&ExplicitFixedStep::AutoStepSize>, .kind = Kind::Flag,
     .xmlName = L"AutoStepSize", .resetWhenAbsent = true, .absentValue = 0.0},
};

const SettingRow kImplicitFixedStep[] = {
    {.value = MethodField<&ImplicitFixedStep::StepSize>, .text = Text::Value,
     .xmlName = L"StepSize", .reportFormat = L"Step Size:\t%lg", .scriptName = L"stepsize"},
};

} // namespace

void ExplicitFixedStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kExplicitFixedStep);
}

void ExplicitVariableStep::CollectSettings(MethodSettingRows& rows) const {
    AppendStepSizeLimits<VariableStepFamily<ExplicitMethod>, 1>(rows);
    AppendSettingRows(rows, kTolerances<ExplicitVariableStep, 0>);
}

void ImplicitFixedStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kTolerances<ImplicitFixedStep, 1>);
    AppendSettingRows(rows, kAlgebraicTolerances<ImplicitFixedStep>);
    AppendSettingRows(rows, kImplicitFixedStep);
}

void ImplicitVariableStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kTolerances<ImplicitVariableStep, 1>);
    AppendSettingRows(rows, kAlgebraicTolerances<ImplicitVariableStep>);
    AppendStepSizeLimits<VariableStepFamily<ImplicitMethod>, 0>(rows);
}
