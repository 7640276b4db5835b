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
    using Kind = SettingKind;
    using Text = SettingText;
    // The two flag rows have no report line of their own; they decide through `reportWhen` whether
    // the count that belongs to them is reported. The stiffness flag is named
    // UseStiffnessDetection in the text form but UseStiffDetection in XML, so the two names cannot
    // be merged without changing one of the forms. Each report format has to match its field's
    // type: %lg for the factors, %d for the counts.
    static const SettingRow kOwn[] = {
        {.value = MethodField<&RungeKutta8::SafetyFactor>,
         .text = Text::KeyLine, .textKey = "SafetyFactor", .xmlName = L"SafetyFactor",
         .reportFormat = L"Safety factor for step size prediction\t%lg"},
        {.value = MethodField<&RungeKutta8::Factor1>, .text = Text::KeyLine,
         .textKey = "Factor1", .xmlName = L"Factor1", .reportFormat = L"\t\tFactor 1\t%lg",
         .reportHeading = L"Parameters for step size selection : fac1 <= h_new/h_ld <= fac2"},
        {.value = MethodField<&RungeKutta8::Factor2>, .text = Text::KeyLine,
         .textKey = "Factor2", .xmlName = L"Factor2", .reportFormat = L"\t\tFactor 2\t%lg"},
        {.value = MethodField<&RungeKutta8::Beta>, .text = Text::KeyLine,
         .textKey = "Beta", .xmlName = L"Beta",
         .reportFormat = L"The \"beta\" for stabilized step size control\t%lg"},
        {.value = MethodField<&RungeKutta8::UseMaxNrSteps>, .kind = Kind::Flag,
         .text = Text::KeyLine, .textKey = "UseMaxNrSteps", .xmlName = L"UseMaxNrSteps"},
        {.value = MethodField<&RungeKutta8::MaxNrSteps>, .text = Text::KeyLine,
         .textKey = "MaxNrSteps", .xmlName = L"MaxNrSteps",
         .reportFormat = L"Maximum number of steps allowd\t%d",
         .reportWhen = MethodFlagIsOn<&RungeKutta8::UseMaxNrSteps>},
        {.value = MethodField<&RungeKutta8::UseStiffnessDetection>, .kind = Kind::Flag,
         .text = Text::KeyLine, .textKey = "UseStiffnessDetection", .xmlName = L"UseStiffDetection"},
        {.value = MethodField<&RungeKutta8::MaxNrStiffnessSteps>,
         .text = Text::KeyLine, .textKey = "MaxNrStiffnessSteps", .xmlName = L"MaxNrStiffnessSteps",
         .reportFormat = L"Maximum number of steps for stiffness detection allowed\t%d",
         .reportWhen = MethodFlagIsOn<&RungeKutta8::UseStiffnessDetection>},
    };
    ExplicitVariableStep::CollectSettings(rows);
    AppendSettingRows(rows, kOwn);
}

// ---- VodeAdams ----

// The two choices live in the XML form only; a section without them reads
// as BDF with Newton iteration. So does the dense Jacobian, written only
// while it is set.
void VodeAdams::CollectSettings(MethodSettingRows& rows) const {
    // StartSolver compares the first two choices with those of the existing solver instance and
    // builds a new one when they differ. DenseJacobian is read in CheckModel, when the Jacobian's
    // form for the run is chosen. Unlike it, the first two rows do not set `xmlOmitAbsent`.
    static const SettingRow kOwn[] = {
        {.value = MethodField<&VodeAdams::VodeUseBDF>,
         .xmlName = L"VodeUseBDF", .resetWhenAbsent = true, .absentValue = 1.0},
        {.value = MethodField<&VodeAdams::VodeUseNewton>,
         .xmlName = L"VodeUseNewton", .resetWhenAbsent = true, .absentValue = 1.0},
        {.value = MethodField<&VodeAdams::DenseJacobian>, .kind = SettingKind::Flag,
         .xmlName = L"DenseJacobian", .resetWhenAbsent = true, .absentValue = 0.0, .xmlOmitAbsent = true},
    };
    ExplicitVariableStep::CollectSettings(rows);
    AppendSettingRows(rows, kOwn);
}

// ---- BDF family ----

namespace {

// The BDF family's rows: the fixed step, then the communication interval.
const SettingRow kBDFFixedStep[] = {
    {.value = MethodField<&BDFFamily::UseFixedStepSize>, .kind = SettingKind::Flag,
     .text = SettingText::Value, .xmlName = L"UseFixedStepSize",
     .reportFormat = L"Use Fixed Step Size:\t%s"},
    {.value = MethodField<&BDFFamily::FixedStepSize>,
     .text = SettingText::Value, .xmlName = L"FixedStepSize"},
};

// The flag has no XML name. In XML the interval row refers to it through `xmlPresence`, so the
// presence of the CommunicationInterval element stands for the flag. In the text form both are
// plain values without a key, which makes their order part of the format.
const SettingRow kBDFInterval[] = {
    {.value = MethodField<&BDFFamily::useCommunicationInterval>, .kind = SettingKind::Flag,
     .text = SettingText::Value},
    {.value = MethodField<&BDFFamily::CommunicationInterval>,
     .text = SettingText::Value, .xmlName = L"CommunicationInterval",
     .xmlPresence = MethodField<&BDFFamily::useCommunicationInterval>},
};

// The dense Jacobian: XML only, written only while it is set.
const SettingRow kBDFDenseJacobian[] = {
    {.value = MethodField<&BDFFamily::DenseJacobian>, .kind = SettingKind::Flag,
     .xmlName = L"DenseJacobian", .resetWhenAbsent = true, .absentValue = 0.0, .xmlOmitAbsent = true},
};

// On unless the XML says otherwise: a section without the element resets it to 1, and 1 is not
// written. Set to 0, it makes MeBDFiMethod::Residual and the initial solve treat all constraints
// as solver unknowns.
const SettingRow kMeBDFiOwn[] = {
    {.value = MethodField<&MeBDFiMethod::SmartConstraintSolving>, .kind = SettingKind::Flag,
     .xmlName = L"SmartConstraintSolving", .resetWhenAbsent = true, .absentValue = 1.0,
     .xmlOmitAbsent = true},
};

} // namespace

// Kept apart from the interval rows so that a derived method can place rows of its own between the
// two groups.
void BDFFamily::AppendFixedStepRows(MethodSettingRows& rows) {
    AppendSettingRows(rows, kBDFFixedStep);
}

void BDFFamily::AppendIntervalRows(MethodSettingRows& rows) {
    AppendSettingRows(rows, kBDFInterval);
}

// The base class's rows come first, then the fixed step, the interval and the dense Jacobian. The
// rows with a text form carry no keys, so moving a group changes how text settings are laid out.
void BDFFamily::CollectSettings(MethodSettingRows& rows) const {
    ImplicitVariableStep::CollectSettings(rows);
    AppendFixedStepRows(rows);
    AppendIntervalRows(rows);
    AppendSettingRows(rows, kBDFDenseJacobian);
}

// Starts from ImplicitVariableStep rather than BDFFamily::CollectSettings, which would append the
// interval before this method's own row could go in. A row added to the family's list therefore
// has to be added here as well. The extra row has no text form, so the sequence of text values is
// the same as the family's: fixed step flag and size, then interval flag and interval.
void MeBDFiMethod::CollectSettings(MethodSettingRows& rows) const {
    ImplicitVariableStep::CollectSettings(rows);
    AppendFixedStepRows(rows);
    AppendSettingRows(rows, kMeBDFiOwn);
    AppendIntervalRows(rows);
    AppendSettingRows(rows, kBDFDenseJacobian);
}
