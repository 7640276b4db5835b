// The exports on a model's multiple-run results, state and plots.

#include "host/MultipleRunExports.h"

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "multirun/MultipleRun.h"

namespace {

const wchar_t* const kNoMulrunText = nullptr;

// A query of the model's multiple run: `failure` for a bad index or a model
// without multiple run. The multiple run guards its results with a lock of
// its own, so no simulation lock is taken.
template <class Result, class Query> Result WithMultipleRun(int index, Result failure, Query query) {
    return WithModel(index, failure, [&](Model& model) -> Result {
        const CMultipleRun* run = model.GetMultipleRun();
        return run ? query(*run) : failure;
    });
}

// A number of the multiple run's results, 0.0 without one.
template <class Query> double MulrunValue(int index, Query query) { return WithMultipleRun(index, 0.0, query); }

// A text of the multiple run's results, kept in the return buffer; null
// when the query has none.
template <class Query> const wchar_t* MulrunText(int index, Query query) {
    return WithMultipleRun(index, kNoMulrunText, [&](const CMultipleRun& run) -> const wchar_t* {
        MyString text;
        return query(run, text) ? ReturnName(text) : nullptr;
    });
}

}  // namespace

// ---- Multiple-run results ----

int GetMulrunType(int index) {
    return WithMultipleRun(index, -1, [](const CMultipleRun& run) { return run.GetResultKind(); });
}

void ShowMulrunResultsDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.MultipleRunAnalysisResults(); });
}

const wchar_t* GetMulrunResultVariable(int index) {
    return MulrunText(index, [](const CMultipleRun& run, MyString& text) {
        run.GetResultVariableText(text);
        return 1;
    });
}

const wchar_t* GetNthMulrunParameter(int index, int n) {
    return MulrunText(index, [n](const CMultipleRun& run, MyString& text) { return run.GetNthParameterName(n, text); });
}

double GetMulrunMinResultVariableValue(int index) {
    return MulrunValue(index, [](const CMultipleRun& run) { return run.GetMinResult(); });
}

double GetMulrunMaxResultVariableValue(int index) {
    return MulrunValue(index, [](const CMultipleRun& run) { return run.GetMaxResult(); });
}

double GetNthMulrunMinResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](const CMultipleRun& run) { return run.GetNthMinResultParameter(n); });
}

double GetNthMulrunMaxResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](const CMultipleRun& run) { return run.GetNthMaxResultParameter(n); });
}

double GetMulrunOptimumResultVariableValue(int index) {
    return MulrunValue(index, [](const CMultipleRun& run) { return run.GetOptimumResult(); });
}

double GetNthMulrunOptimumResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](const CMultipleRun& run) { return run.GetNthOptimumResultParameter(n); });
}

double GetMulrunMeanResultVariableValue(int index) {
    return MulrunValue(index, [](const CMultipleRun& run) { return run.GetMeanResult(); });
}

double GetNthMulrunMeanResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](const CMultipleRun& run) { return run.GetNthMeanParameter(n); });
}

double GetMulrunDeviationResultVariableValue(int index) {
    return MulrunValue(index, [](const CMultipleRun& run) { return run.GetDeviationResult(); });
}

double GetNthMulrunDeviationResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](const CMultipleRun& run) { return run.GetNthDeviationParameter(n); });
}

// ---- Model state ----

int ModelSimulationIsBusy(int index) {
    return WithModel(index, 0, [](Model& model) { return model.GetRunState() == kRunRunning ? 1 : 0; });
}

int GetPlotDataPresent(int index) {
    return WithModel(index, 0, [](Model& model) { return model.Plots().GetPlotDataPresent(); });
}

double* GetMemorySpace(int index, const wchar_t* name) {
    return WithModel(index, static_cast<double*>(nullptr), [name](Model& model) {
        return model.Variables().GetMemorySpace(MyString(name ? name : L""), nullptr);
    });
}

// ---- Plots and 3D animation ----

int GetNthPlotPanelId(int index, int n) {
    return WithModel(index, -1, [n](Model& model) { return model.Plots().GetNthPlotPanelId(n, 1); });
}

int GetWindowRectangleForPlotPanel(int index, int panelId, double* left, double* top, double* right,
                                   double* bottom) {
    return WithModel(index, 0, [&](Model& model) {
        MyRect rect;
        model.Plots().GetWindowRectangleForPlotPanel(panelId, rect);
        if (left) *left = rect.left;
        if (top) *top = rect.top;
        if (right) *right = rect.right;
        if (bottom) *bottom = rect.bottom;
        return 1;
    });
}

int GetNthPlotId(int index, int n) {
    return WithModel(index, -1, [n](Model& model) { return model.Plots().GetNthPlotId(n); });
}

int GetNthD3DPlotId(int) { return -1; }

void Update3DPlotWithXMLScenery(int index, int a, int b) {
    WithModel(index, [&](Model& model) { model.Animations().Update3DPlotWithXMLScenery(a, b); });
}

void UpdateGLPlotFromNewScenery(int index, const wchar_t* fileName) {
    if (!fileName || !*fileName) return;
    WithModel(index, [&](Model& model) { model.Animations().UpdateGLPlotFromNewScenery(MyString(fileName)); });
}

void CreateMovieFrom3DPlot(int index, int plotId) {
    WithModel(index, [plotId](Model& model) { model.Animations().CreateMovieFrom3DPlot(plotId); });
}

void SetLoop3DAnimation(int index, int flag) {
    WithModel(index, [flag](Model& model) { model.Settings().SetLoop3DAnimation(flag ? 1 : 0); });
}

int GetLoop3DAnimation(int index) {
    return WithModel(index, 0, [](Model& model) { return model.Settings().GetLoop3DAnimation(); });
}
