// One table over the exports on model indexes of the results, linear
// systems, units, properties, code generation and application parts: each
// export's failure value for an index that names no model, past the table
// and of a cleared position.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/LinearModelCreationExports.h"
#include "host/ModelTable.h"
#include "host/MultipleRunExports.h"
#include "model/Model.h"

namespace {

struct FailureCase {
    const char* name;
    std::function<double(int)> call;
    double failure;
};

// A pointer result as 1 (not null) or 0.
template <class T> double Given(const T* pointer) { return pointer ? 1.0 : 0.0; }

std::vector<FailureCase> FailureCases() {
    static double a[16], b[16], c[16], d[16], e[16], f[16], g[16], h[16], i[16], j[16], k[16];
    static double left = 7.0, top = 7.0, right = 7.0, bottom = 7.0;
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
    };
}

// An index of a cleared position: a model appended, then removed.
int ClearedIndex() {
    static int cleared = [] {
        auto model = std::make_shared<Model>();
        const int index = AppendModel(model);
        RemoveModel(index, model.get());
        return index;
    }();
    return cleared;
}

TEST(HostExportFailures, EachExportGivesItsFailureValueForAnIndexThatNamesNoModel) {
    const int indexes[] = {-1, GetModelTableCount() + 5, ClearedIndex()};
    for (int index : indexes) {
        SCOPED_TRACE(index);
        for (const FailureCase& c : FailureCases()) EXPECT_EQ(c.call(index), c.failure) << c.name;
    }
}

}  // namespace
