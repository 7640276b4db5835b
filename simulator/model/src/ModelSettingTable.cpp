// The rows of the model properties, in their fixed order.

#include "model/ModelSettingTable.h"

namespace {

// Holds one fixed, read-only table of model properties and hands it out as a span. A row gives a
// section path, a property name, a message text that is empty outside the warnings, and then
// either a text value or numbers. The section and the name together identify a row, because names
// such as "tolerance", "TargetName" and "SubmodelName" occur under more than one section. Nothing
// is computed or changed at run time, so readers need no lock and the span stays valid for the
// life of the program.
constexpr const wchar_t* kGraphEditor = L"tools\\graph editor";
// ModelSettings::ApplyGeneralSimulationProperties asks for this section by a literal of its own,
// along with five names from the rows below. A section or name changed here has to change there as
// well, since the compiler can't connect the two.
constexpr const wchar_t* kRunSettings = L"VazOviProps";
constexpr const wchar_t* kLinearization = L"tools\\linearization";
constexpr const wchar_t* kCodeGeneration = L"tools\\code generation";
// This path lies below "processing" but is a section of its own: the message levels are filed here
// and the processing switches directly under the parent path.
constexpr const wchar_t* kWarnings = L"processing\\warnings";
constexpr const wchar_t* kProcessing = L"processing";

// A row carries its value in one of two forms. A text value, even an empty one, comes with -1 in
// both number columns, as in absoluteTolerance with "1e-006", -1, -1. A numeric value has a null
// text and a first number of 0 or more, as in showGrid with nullptr, 1, -1. Null and empty text
// are therefore different things and must not be swapped. The second number is set just for the
// warning and processing rows; elsewhere it is -1. For example, variableNotSet holds 1 and 2,
// which are the levels warning and error.
constexpr ModelSettingTableRow kModelPropertyRows[] = {
    {kGraphEditor, L"autoCausality", L"", nullptr, 1, -1},
    {kGraphEditor, L"drawPseudoBondsDashed", L"", nullptr, 1, -1},
    {kRunSettings, L"UpdateAfterNPoints", L"", nullptr, 1, -1},
    {kRunSettings, L"BruteForceAlways", L"", nullptr, 0, -1},
    // 0 variables to NaN at the start of a run, 1 to zero, 2 kept.
    {kRunSettings, L"ClearVarsAtStart", L"", nullptr, 0, -1},
    {kLinearization, L"absoluteTolerance", L"", L"1e-006", -1, -1},
    {kLinearization, L"relativeTolerance", L"", L"0.001", -1, -1},
    {kLinearization, L"useStates", L"", nullptr, 1, -1},
    {kLinearization, L"useSymbolic", L"", nullptr, 1, -1},
    {kLinearization, L"useClosedLoop", L"", nullptr, 0, -1},
    {kLinearization, L"tolerance", L"", L"0.0", -1, -1},
    {kLinearization, L"inputName", L"", L"", -1, -1},
    {kLinearization, L"outputName", L"", L"", -1, -1},
    {kRunSettings, L"DistrCurvesAtEnd", L"", nullptr, 0, -1},
    {kRunSettings, L"Loop3DReplay", L"", nullptr, 0, -1},
    {kGraphEditor, L"showGrid", L"", nullptr, 1, -1},
    {kGraphEditor, L"snapToGrid", L"", nullptr, 1, -1},
    {kGraphEditor, L"debugMode", L"", nullptr, 1, -1},
    {kGraphEditor, L"showCausalityOrder", L"", nullptr, 0, -1},
    {kGraphEditor, L"showOrientation", L"", nullptr, 0, -1},
    {kGraphEditor, L"showPortNames", L"", nullptr, 0, -1},
    {kGraphEditor, L"showTerminals", L"", nullptr, 0, -1},
    {L"CCodeDialog", L"SubmodelName", L"", L"", -1, -1},
    {kCodeGeneration, L"outputDirectory", L"", L"", -1, -1},
    {L"CCodeDialog", L"TargetName", L"", L"", -1, -1},
    {L"CCodeDialog", L"TargetDirectory", L"", L"", -1, -1},
    {kCodeGeneration, L"generateCode", L"", L"standAlone", -1, -1},
    {kCodeGeneration, L"generateOutput", L"", L"none", -1, -1},
    {L"tools\\linear system editor", L"tolerance", L"", L"0.0", -1, -1},
    {L"MatlabCodeDialog", L"SubmodelName", L"", L"", -1, -1},
    {L"MatlabCodeDialog", L"TargetName", L"", L"", -1, -1},
    {L"MatlabCodeDialog", L"TargetDirectory", L"", L"", -1, -1},
    {L"DocumentationDialog", L"SubmodelName", L"", L"", -1, -1},
    {L"DocumentationDialog", L"TargetName", L"", L"", -1, -1},
    {L"DocumentationDialog", L"TargetDirectory", L"", L"", -1, -1},
    // Levels of the processing messages: 0 ignore, 1 warning, 2 error.
    {kWarnings, L"algebraicVars", L"Model Contains algebraic variables", nullptr, 0, 1},
    {kWarnings, L"algebraicLoops", L"Model Contains algebraic loops", nullptr, 0, 1},
    {kWarnings, L"optimizedAlgLoop", L"Algebraic variables solved", nullptr, 0, 1},
    {kWarnings, L"constraintVars", L"Model contains constraint variables", nullptr, 0, 1},
    {kWarnings, L"optimizedConstraint", L"Constraint variables solved", nullptr, 0, 1},
    {kWarnings, L"dependentStates", L"Model contains dependent states", nullptr, 0, 1},
    {kWarnings, L"optimizedDependentState", L"Dependent states transformed", nullptr, 0, 1},
    {kWarnings, L"outputUnused", L"Output is not used", nullptr, 0, 0},
    {kWarnings, L"inputUnused", L"Input is not used", nullptr, 2, 2},
    {kWarnings, L"portUnused", L"Port is not used", nullptr, 2, 2},
    {kWarnings, L"parameterUnused", L"Parameter is not used", nullptr, 0, 1},
    {kWarnings, L"sizeMatrixScalar", L"Matrix is assigned a scalar", nullptr, 0, 0},
    {kWarnings, L"variableUnused", L"Variable is not used", nullptr, 0, 1},
    {kWarnings, L"variableMultipleSet", L"Variable multiple set", nullptr, 2, 2},
    {kWarnings, L"variableNotSet", L"Variable is never given a value", nullptr, 1, 2},
    {kWarnings, L"variableSetUnused", L"Variable is set but not used", nullptr, 0, 0},
    {kWarnings, L"unitConversionNonSI", L"Unit conversion when SI disabled", nullptr, 2, 2},
    {kWarnings, L"unitConversionSI", L"Unit conversion when SI enabled", nullptr, 0, 1},
    {kWarnings, L"unitNonSI", L"Unit missing for variable when SI disabled", nullptr, 0, 1},
    {kWarnings, L"unitQuantitiesMismatch", L"Quantities mismatch", nullptr, 2, 2},
    {kWarnings, L"unitUnknown", L"Unit is unknown", nullptr, 0, 1},
    {kWarnings, L"sequential", L"Equations interpreted as code", nullptr, 0, 1},
    {kWarnings, L"typeConversionLoss", L"Possible loss of data at type conversion", nullptr, 1, 1},
    {kWarnings, L"typeConversion", L"Type conversion found", nullptr, 0, 1},
    {kWarnings, L"typeBoolean", L"Conversion of booleans found", nullptr, 1, 1},
    // Switches of the model processing: 0 off, 1 on.
    {kProcessing, L"optimizationsDependent", L"", nullptr, 1, 1},
    {kProcessing, L"optimizationsAlgebraic", L"", nullptr, 1, 1},
    {kProcessing, L"optimizationsMoves", L"", nullptr, 1, 1},
    {kProcessing, L"optimizationsCategories", L"", nullptr, 1, 1},
    {kProcessing, L"checkForStaticExpressions", L"", nullptr, 0, 0},
    {kProcessing, L"checkForDuplicateExpressions", L"", nullptr, 0, 0},
    {kProcessing, L"checkForUseMulForDiv", L"", nullptr, 0, 0},
    {kProcessing, L"showresult", L"", nullptr, 0, 0},
};

// The row count is pinned at compile time, so adding or dropping a row stops the build until this
// number is changed too. It catches a row lost by accident in an edit, but not two rows that
// changed places.
static_assert(std::size(kModelPropertyRows) == 68);

}  // namespace

// The span refers to the static array itself and copies nothing, so callers may keep it.
std::span<const ModelSettingTableRow> ModelSettingTable() { return kModelPropertyRows; }
