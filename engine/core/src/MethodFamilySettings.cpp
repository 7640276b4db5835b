// The settings tables of the four method families. Text values and XML
// elements follow table order; the scripting list has an order of its own
// (scriptOrder).

#include "engine/IntegrationMethodFamilies.h"
#include "engine/MethodSettings.h"

namespace {

using Kind = MethodSettingKind;
using Text = MethodSettingText;

const MethodSetting kExplicitFixedStep[] = {
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ExplicitFixedStep, StepSize),
     .text = Text::Value,
     .lineKey = "#Tstep",
     .xmlName = L"StepSize",
     .reportFormat = L"Step Size:\t%lg",
     .scriptName = L"stepsize"},
    // Derives the step size from the run length; XML only, cleared when the
    // element is absent.
    {.kind = Kind::Flag,
     .integer = VELTRA_SETTING_INTEGER(ExplicitFixedStep, AutoStepSize),
     .xmlName = L"AutoStepSize",
     .resetWhenAbsent = true,
     .absentValue = 0.0},
};

const MethodSetting kExplicitVariableStep[] = {
    {.kind = Kind::Flag,
     .integer = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseInitialStepSize),
     .text = Text::Value,
     .xmlName = L"UseInitialStepSize"},
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ExplicitVariableStep, InitialStepSize),
     .text = Text::Value,
     .lineKey = "#Tstinit",
     .lineFlag = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseInitialStepSize),
     .xmlName = L"InitialStepSize",
     .reportFormat = L"Initial Step Size:\t%lg",
     .reportWhen = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseInitialStepSize),
     .scriptName = L"initialstepsize",
     .scriptOrder = 1,
     .useFlag = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseInitialStepSize)},
    {.kind = Kind::Flag,
     .integer = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseMaximumStepSize),
     .text = Text::Value,
     .xmlName = L"UseMaximumStepSize"},
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ExplicitVariableStep, MaximumStepSize),
     .text = Text::Value,
     .lineKey = "#Tstmax",
     .lineFlag = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseMaximumStepSize),
     .xmlName = L"MaximumStepSize",
     .reportFormat = L"Maximum Step Size:\t%lg",
     .reportWhen = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseMaximumStepSize),
     .scriptName = L"maximumstepsize",
     .scriptOrder = 1,
     .useFlag = VELTRA_SETTING_INTEGER(ExplicitVariableStep, UseMaximumStepSize)},
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ExplicitVariableStep, AbsoluteTolerance),
     .text = Text::Value,
     .lineKey = "#Iabserr",
     .xmlName = L"AbsoluteTolerance",
     .reportFormat = L"Absolute Tolerance:\t%lg",
     .scriptName = L"absolutetolerance"},
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ExplicitVariableStep, RelativeTolerance),
     .text = Text::Value,
     .lineKey = "#Irelerr",
     .xmlName = L"RelativeTolerance",
     .reportFormat = L"Relative Tolerance:\t%lg",
     .scriptName = L"relativetolerance"},
};

// The tolerances of the implicit families; "#Ialpabserr" sets both algebraic
// tolerances.
#define VELTRA_IMPLICIT_TOLERANCES(Class)                                                                    \
    {.kind = Kind::Double,                                                                                   \
     .number = VELTRA_SETTING_NUMBER(Class, AbsoluteTolerance),                                             \
     .text = Text::Value,                                                                                    \
     .lineKey = "#Iabserr",                                                                                  \
     .xmlName = L"AbsoluteTolerance",                                                                        \
     .reportFormat = L"Absolute Tolerance:\t%lg",                                                            \
     .scriptName = L"absolutetolerance",                                                                     \
     .scriptOrder = 1},                                                                                      \
        {.kind = Kind::Double,                                                                               \
         .number = VELTRA_SETTING_NUMBER(Class, RelativeTolerance),                                         \
         .text = Text::Value,                                                                                \
         .lineKey = "#Irelerr",                                                                              \
         .xmlName = L"RelativeTolerance",                                                                    \
         .reportFormat = L"Relative Tolerance:\t%lg",                                                        \
         .scriptName = L"relativetolerance",                                                                 \
         .scriptOrder = 1},                                                                                  \
        {.kind = Kind::Double,                                                                               \
         .number = VELTRA_SETTING_NUMBER(Class, AlgebraicAbsoluteTolerance),                                \
         .text = Text::Value,                                                                                \
         .lineKey = "#Ialpabserr",                                                                           \
         .xmlName = L"AlgebraicAbsoluteTolerance",                                                           \
         .reportFormat = L"Algebraic Loop Absolute Tolerance:\t%lg"},                                        \
        {.kind = Kind::Double,                                                                               \
         .number = VELTRA_SETTING_NUMBER(Class, AlgebraicRelativeTolerance),                                \
         .text = Text::Value,                                                                                \
         .lineKey = "#Ialpabserr",                                                                           \
         .xmlName = L"AlgebraicRelativeTolerance",                                                           \
         .reportFormat = L"Algebraic Loop Relative Tolerance:\t%lg"}

const MethodSetting kImplicitFixedStep[] = {
    VELTRA_IMPLICIT_TOLERANCES(ImplicitFixedStep),
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ImplicitFixedStep, StepSize),
     .text = Text::Value,
     .xmlName = L"StepSize",
     .reportFormat = L"Step Size:\t%lg",
     .scriptName = L"stepsize",
     .scriptOrder = 0},
};

const MethodSetting kImplicitVariableStep[] = {
    VELTRA_IMPLICIT_TOLERANCES(ImplicitVariableStep),
    {.kind = Kind::Flag,
     .integer = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseInitialStepSize),
     .text = Text::Value,
     .xmlName = L"UseInitialStepSize"},
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ImplicitVariableStep, InitialStepSize),
     .text = Text::Value,
     .lineKey = "#Tstinit",
     .lineFlag = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseInitialStepSize),
     .xmlName = L"InitialStepSize",
     .reportFormat = L"Initial Step Size:\t%lg",
     .reportWhen = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseInitialStepSize),
     .scriptName = L"initialstepsize",
     .scriptOrder = 0,
     .useFlag = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseInitialStepSize)},
    {.kind = Kind::Flag,
     .integer = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseMaximumStepSize),
     .text = Text::Value,
     .xmlName = L"UseMaximumStepSize"},
    {.kind = Kind::Double,
     .number = VELTRA_SETTING_NUMBER(ImplicitVariableStep, MaximumStepSize),
     .text = Text::Value,
     .lineKey = "#Tstmax",
     .lineFlag = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseMaximumStepSize),
     .xmlName = L"MaximumStepSize",
     .reportFormat = L"Maximum Step Size:\t%lg",
     .reportWhen = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseMaximumStepSize),
     .scriptName = L"maximumstepsize",
     .scriptOrder = 0,
     .useFlag = VELTRA_SETTING_INTEGER(ImplicitVariableStep, UseMaximumStepSize)},
};

} // namespace

void ExplicitFixedStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kExplicitFixedStep);
}

void ExplicitVariableStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kExplicitVariableStep);
}

void ImplicitFixedStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kImplicitFixedStep);
}

void ImplicitVariableStep::CollectSettings(MethodSettingRows& rows) const {
    AppendSettingRows(rows, kImplicitVariableStep);
}
