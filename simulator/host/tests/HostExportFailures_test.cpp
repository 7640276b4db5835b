// One table over the exports on model indexes of the results, linear
// systems, units, properties, code generation and application parts: each
// export's failure value for an index that names no model, past the table
// and of a cleared position.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ApplicationExports.h"
#include "host/CodeGenerationExports.h"
#include "host/LinearModelCreationExports.h"
#include "host/ModelTable.h"
#include "host/MultipleRunExports.h"
#include "host/PropertiesExports.h"
#include "host/UnitAndConstantExports.h"
#include "model/Model.h"

namespace {

// Checks that a long list of host exports answers with a fixed failure value when the model index
// names no model. Each row of the table wraps one export in a call from an index to a double, so
// that exports returning numbers, pointers or nothing can share one loop. The first test runs the
// whole table for a negative index, one past the table and one whose model was removed. The second
// covers a few exports outside this scheme, such as those that take no model index.
struct FailureCase {
    // Printed when a row fails; together with the traced index it identifies the failing call,
    // since the lambdas themselves carry no name.
    const char* name;
    // Takes the model index and fixes the export's other arguments. Integer results convert to
    // double, pointers go through Given, and exports without a result are followed by a comma and
    // 0.0.
    std::function<double(int)> call;
    // Compared exactly, which works because the values used, 0 and -1, have exact double forms.
    // For a row with a pointer, 0 means null.
    double failure;
};

// A pointer result as 1 (not null) or 0.
template <class T> double Given(const T* pointer) { return pointer ? 1.0 : 0.0; }

// Builds a new vector on each call. To add an export, append a row with its name, a lambda taking
// the index and the value expected on failure.
std::vector<FailureCase> FailureCases() {
    // Static, so that the lambdas below can use the arrays without capturing them and the arrays
    // still exist when the calls are made, after this function has returned. The linearisation
    // rows share them as arguments.
    static double a[16], b[16], c[16], d[16], e[16], f[16], g[16], h[16], i[16], j[16], k[16];
    // Targets for the window rectangle row, static for the same reason as the arrays.
    static double left = 7.0, top = 7.0, right = 7.0, bottom = 7.0;
    // In the rows ending in ", 0.0" the export returns nothing, so the comparison with 0 holds by
    // construction; what such a row checks is that the call comes back for a bad index. The rows
    // that ask for the nth item pass position 0, so that the model index is the argument under
    // test, and CopyModelPropertySettings gets the same bad index for both of its models.
    return {
        // Multiple-run results, model state, plots.
        {"GetMulrunType", [](int x) { return GetMulrunType(x); }, -1},
        {"GetMulrunResultVariable", [](int x) { return Given(GetMulrunResultVariable(x)); }, 0},
        {"GetNthMulrunParameter", [](int x) { return Given(GetNthMulrunParameter(x, 0)); }, 0},
        {"GetMulrunMinResultVariableValue", [](int x) { return GetMulrunMinResultVariableValue(x); }, 0},
        {"GetMulrunMaxResultVariableValue", [](int x) { return GetMulrunMaxResultVariableValue(x); }, 0},
        {"GetNthMulrunMinResultParameterValue", [](int x) { return GetNthMulrunMinResultParameterValue(x, 0); }, 0},
        {"GetNthMulrunMaxResultParameterValue", [](int x) { return GetNthMulrunMaxResultParameterValue(x, 0); }, 0},
        {"GetMulrunOptimumResultVariableValue", [](int x) { return GetMulrunOptimumResultVariableValue(x); }, 0},
        {"GetNthMulrunOptimumResultParameterValue",
         [](int x) { return GetNthMulrunOptimumResultParameterValue(x, 0); }, 0},
        {"GetMulrunMeanResultVariableValue", [](int x) { return GetMulrunMeanResultVariableValue(x); }, 0},
        {"GetNthMulrunMeanResultParameterValue", [](int x) { return GetNthMulrunMeanResultParameterValue(x, 0); }, 0},
        {"GetMulrunDeviationResultVariableValue", [](int x) { return GetMulrunDeviationResultVariableValue(x); }, 0},
        {"GetNthMulrunDeviationResultParameterValue",
         [](int x) { return GetNthMulrunDeviationResultParameterValue(x, 0); }, 0},
        {"ModelSimulationIsBusy", [](int x) { return ModelSimulationIsBusy(x); }, 0},
        {"GetPlotDataPresent", [](int x) { return GetPlotDataPresent(x); }, 0},
        {"GetMemorySpace", [](int x) { return Given(GetMemorySpace(x, L"time")); }, 0},
        {"GetNthPlotPanelId", [](int x) { return GetNthPlotPanelId(x, 0); }, -1},
        {"GetWindowRectangleForPlotPanel",
         [](int x) { return GetWindowRectangleForPlotPanel(x, 1, &left, &top, &right, &bottom); }, 0},
        {"GetNthPlotId", [](int x) { return GetNthPlotId(x, 0); }, -1},
        {"GetNthD3DPlotId", [](int x) { return GetNthD3DPlotId(x); }, -1},
        {"GetLoop3DAnimation", [](int x) { return GetLoop3DAnimation(x); }, 0},
        {"ShowMulrunResultsDialog", [](int x) { return ShowMulrunResultsDialog(x), 0.0; }, 0},
        {"Update3DPlotWithXMLScenery", [](int x) { return Update3DPlotWithXMLScenery(x, 0, 0), 0.0; }, 0},
        {"UpdateGLPlotFromNewScenery", [](int x) { return UpdateGLPlotFromNewScenery(x, L"s.xml"), 0.0; }, 0},
        {"CreateMovieFrom3DPlot", [](int x) { return CreateMovieFrom3DPlot(x, 1), 0.0; }, 0},
        {"SetLoop3DAnimation", [](int x) { return SetLoop3DAnimation(x, 1), 0.0; }, 0},
        // Linearisation.
        {"DetermineABCD", [](int x) { return DetermineABCD(x, 1, a, b, c, d, e, f, g, h, i, j, k, 0.0, 1e-6); }, 0},
        {"DetermineDiscreteABCD",
         [](int x) { return DetermineDiscreteABCD(x, 1, a, b, c, d, e, f, g, h, i, j, k, 0.0, 1e-6, 0); }, 0},
        {"DetermineS", [](int x) { return DetermineS(x, 1, a, 0.0, b); }, 0},
        {"AfterCalculationOfABCD", [](int x) { return AfterCalculationOfABCD(x, 0.0, 0, 0, 0), 0.0; }, 0},
        // Domains, quantities, units, constants.
        {"GetNthDomain", [](int x) { return Given(GetNthDomain(x, 0)); }, 0},
        {"GetNthQuantity", [](int x) { return Given(GetNthQuantity(x, 0)); }, 0},
        {"GetNthUnit", [](int x) { return Given(GetNthUnit(x, 0)); }, 0},
        {"GetNthConst", [](int x) { return Given(GetNthConst(x, 0)); }, 0},
        // Code generation, generic and fixed forms.
        {"ShowCodeDialog", [](int x) { return ShowCodeDialog(x, 0); }, 0},
        {"AddCodeKeyword", [](int x) { return AddCodeKeyword(x, L"K", L"v", 0), 0.0; }, 0},
        {"GetCodeKeyword", [](int x) { return Given(GetCodeKeyword(x, L"K", 0)); }, 0},
        {"GetCodeSubmodelName", [](int x) { return Given(GetCodeSubmodelName(x, 0)); }, 0},
        {"GetCodeNewLineCharacter", [](int x) { return GetCodeNewLineCharacter(x, 0); }, -1},
        {"GenerateCode", [](int x) { return GenerateCode(x, 0); }, 0},
        {"UpdateFavoritesCodeFor", [](int x) { return UpdateFavoritesCodeFor(x, 0); }, 0},
        {"GetNthCodeOutputVar", [](int x) { return Given(GetNthCodeOutputVar(x, 0, 0, nullptr, nullptr)); }, 0},
        {"GetNthCodeInputPar", [](int x) { return Given(GetNthCodeInputPar(x, 0, 0, nullptr, nullptr)); }, 0},
        {"ShowCCodeDialog", [](int x) { return ShowCCodeDialog(x); }, 0},
        {"AddCCodeKeyword", [](int x) { return AddCCodeKeyword(x, L"K", L"v"), 0.0; }, 0},
        {"GetCCodeSubmodelName", [](int x) { return Given(GetCCodeSubmodelName(x)); }, 0},
        {"GetCCodeNewLineCharacter", [](int x) { return GetCCodeNewLineCharacter(x); }, -1},
        {"GenerateCCode", [](int x) { return GenerateCCode(x); }, 0},
        {"UpdateFavoritesCCodeFor", [](int x) { return UpdateFavoritesCCodeFor(x); }, 0},
        {"GetNthCCodeOutputVar", [](int x) { return Given(GetNthCCodeOutputVar(x, 0, nullptr, nullptr)); }, 0},
        {"GetNthCCodeInputPar", [](int x) { return Given(GetNthCCodeInputPar(x, 0, nullptr, nullptr)); }, 0},
        {"ShowMatlabCodeDialog", [](int x) { return ShowMatlabCodeDialog(x); }, 0},
        {"AddMatlabCodeKeyword", [](int x) { return AddMatlabCodeKeyword(x, L"K", L"v"), 0.0; }, 0},
        {"GetMatlabCodeSubmodelName", [](int x) { return Given(GetMatlabCodeSubmodelName(x)); }, 0},
        {"GetMatlabCodeNewLineCharacter", [](int x) { return GetMatlabCodeNewLineCharacter(x); }, -1},
        {"GenerateMatlabCode", [](int x) { return GenerateMatlabCode(x); }, 0},
        {"UpdateFavoritesMatlabCodeFor", [](int x) { return UpdateFavoritesMatlabCodeFor(x); }, 0},
        {"GetNthMatlabCodeOutputVar", [](int x) { return Given(GetNthMatlabCodeOutputVar(x, 0, nullptr, nullptr)); }, 0},
        {"GetNthMatlabCodeInputPar", [](int x) { return Given(GetNthMatlabCodeInputPar(x, 0, nullptr, nullptr)); }, 0},
        {"ShowDocumentationDialog", [](int x) { return ShowDocumentationDialog(x); }, 0},
        {"AddDocumentationKeyword", [](int x) { return AddDocumentationKeyword(x, L"K", L"v"), 0.0; }, 0},
        {"GetDocumentationSubmodelName", [](int x) { return Given(GetDocumentationSubmodelName(x)); }, 0},
        {"GenerateXMLCode", [](int x) { return GenerateXMLCode(x); }, 0},
        // Properties by section and entry (the index last), analysis dialogs.
        {"GetModelSettingsInt", [](int x) { return GetModelSettingsInt(L"processing", L"showresult", x); }, -1},
        {"SetModelSettingsInt", [](int x) { return SetModelSettingsInt(L"processing", L"showresult", 1, x), 0.0; }, 0},
        {"GetModelSettingsString", [](int x) { return Given(GetModelSettingsString(L"a", L"b", x)); }, 0},
        {"SetModelSettingsString", [](int x) { return SetModelSettingsString(L"a", L"b", L"c", x), 0.0; }, 0},
        {"CopyModelPropertySettings", [](int x) { return CopyModelPropertySettings(x, x), 0.0; }, 0},
        {"FrequencyResponsePlotDialog", [](int x) { return FrequencyResponsePlotDialog(x); }, 0},
        {"PowerSpectralDensityPlotDialog", [](int x) { return PowerSpectralDensityPlotDialog(x); }, 0},
        // Application.
        {"ModelStartMatlab", [](int x) { return ModelStartMatlab(x), 0.0; }, 0},
        {"ChooseParsInits", [](int x) { return ChooseParsInits(x); }, 0},
        {"ShowParsInitsOnName", [](int x) { return ShowParsInitsOnName(x, L"p"); }, 0},
        {"ChooseParsInitsOnName", [](int x) { return Given(ChooseParsInitsOnName(x, L"p")); }, 0},
    };
}

// An index of a cleared position: a model appended, then removed.
int ClearedIndex() {
    // The initialiser runs once, at the first call; later calls return the same index instead of
    // appending and removing another model.
    static int cleared = [] {
        auto model = std::make_shared<Model>();
        // The local shared pointer keeps the model alive until the removal below, which needs its
        // address as well as its index.
        const int index = AppendModel(model);
        RemoveModel(index, model.get());
        return index;
    }();
    return cleared;
}

TEST(HostExportFailures, EachExportGivesItsFailureValueForAnIndexThatNamesNoModel) {
    // The entries are evaluated from left to right, so the count is read before ClearedIndex
    // appends its model on first use. The margin of 5 covers that: with 3 positions the second
    // index is 8, which is still past the end after one more position is added.
    const int indexes[] = {-1, GetModelTableCount() + 5, ClearedIndex()};
    for (int index : indexes) {
        // Adds the index to each failure message of this round, since the row's name alone does
        // not tell which of the three failed.
        SCOPED_TRACE(index);
        // EXPECT_EQ lets the loop go on after a wrong answer, so one run reports all the rows that
        // differ. The vector is a temporary, kept alive by the range-for until the loop ends.
        for (const FailureCase& c : FailureCases()) EXPECT_EQ(c.call(index), c.failure) << c.name;
    }
}

TEST(HostExportFailures, TheExportsWithoutModelIndexAnswerAsTheyMust) {
    // A null window handle gives 1, the same answer as the made-up handle on the next line.
    EXPECT_EQ(ActivateWindow(nullptr), 1);
    // The number is widened to intptr_t first, so that the cast to a handle starts from an integer
    // of pointer size.
    EXPECT_EQ(ActivateWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(12345))), 1) << "no window";
    // Called twice in a row to check that a repeated call returns as well. Neither this export nor
    // PrintTraceFlag has a result to compare, so getting past them is the check.
    AboutToDie();
    AboutToDie();
    PrintTraceFlag();
    // Starts with a known text, so that the last check can tell a string left alone from one
    // emptied or overwritten.
    MyString name(L"x");
    // The index names no model, so the answer is 0 even with null for the four pointer arguments.
    EXPECT_EQ(ChooseVariableOfModel(-1, name, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(name.Text(), L"x");
}

}  // namespace
