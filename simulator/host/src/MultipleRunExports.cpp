// The exports on a model's multiple-run results, state and plots.

#include "host/MultipleRunExports.h"

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"

namespace {

const wchar_t* const kNoMulrunText = nullptr;

// The model's result getter of a name, 0.0 for a bad index.
template <class Getter> double MulrunValue(int index, Getter getter) {
    return WithModel(index, 0.0, [&](Model& model) { return getter(model); });
}

}  // namespace

// ---- Multiple-run results ----

int GetMulrunType(int index) {
    return WithModel(index, -1, [](Model& model) { return model.GetMulrunType(); });
}

void ShowMulrunResultsDialog(int index) {
    WithModel(index, [](Model& model) { model.ShowMulrunResultsDialog(); });
}

const wchar_t* GetMulrunResultVariable(int index) {
    return WithModel(index, kNoMulrunText, [](Model& model) -> const wchar_t* {
        MyString text;
        return model.GetMulrunResultVariable(text) ? ReturnName(text) : nullptr;
    });
}

const wchar_t* GetNthMulrunParameter(int index, int n) {
    return WithModel(index, kNoMulrunText, [n](Model& model) -> const wchar_t* {
        MyString text;
        return model.GetNthMulrunParameter(n, text) ? ReturnName(text) : nullptr;
    });
}

double GetMulrunMinResultVariableValue(int index) {
    return MulrunValue(index, [](Model& m) { return m.GetMulrunMinResultVariableValue(); });
}

double GetMulrunMaxResultVariableValue(int index) {
    return MulrunValue(index, [](Model& m) { return m.GetMulrunMaxResultVariableValue(); });
}

double GetNthMulrunMinResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](Model& m) { return m.GetNthMulrunMinResultParameterValue(n); });
}

double GetNthMulrunMaxResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](Model& m) { return m.GetNthMulrunMaxResultParameterValue(n); });
}

double GetMulrunOptimumResultVariableValue(int index) {
    return MulrunValue(index, [](Model& m) { return m.GetMulrunOptimumResultVariableValue(); });
}

double GetNthMulrunOptimumResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](Model& m) { return m.GetNthMulrunOptimumResultParameterValue(n); });
}

double GetMulrunMeanResultVariableValue(int index) {
    return MulrunValue(index, [](Model& m) { return m.GetMulrunMeanResultVariableValue(); });
}

double GetNthMulrunMeanResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](Model& m) { return m.GetNthMulrunMeanResultParameterValue(n); });
}

double GetMulrunDeviationResultVariableValue(int index) {
    return MulrunValue(index, [](Model& m) { return m.GetMulrunDeviationResultVariableValue(); });
}

double GetNthMulrunDeviationResultParameterValue(int index, int n) {
    return MulrunValue(index, [n](Model& m) { return m.GetNthMulrunDeviationResultParameterValue(n); });
}

// ---- Model state ----

int ModelSimulationIsBusy(int index) {
    return WithModel(index, 0, [](Model& model) { return model.GetRunState() == kRunRunning ? 1 : 0; });
}

int GetPlotDataPresent(int index) {
    return WithModel(index, 0, [](Model& model) { return model.GetPlotDataPresent(); });
}

double* GetMemorySpace(int index, const wchar_t* name) {
    return WithModel(index, static_cast<double*>(nullptr), [name](Model& model) {
        return model.GetMemorySpace(MyString(name ? name : L""), nullptr);
    });
}

// ---- Plots and 3D animation ----

int GetNthPlotPanelId(int index, int n) {
    return WithModel(index, -1, [n](Model& model) { return model.GetNthPlotPanelId(n, 1); });
}

int GetWindowRectangleForPlotPanel(int index, int panelId, double* left, double* top, double* right,
                                   double* bottom) {
    return WithModel(index, 0, [&](Model& model) {
        MyRect rect;
        model.GetWindowRectangleForPlotPanel(panelId, rect);
        if (left) *left = rect.left;
        if (top) *top = rect.top;
        if (right) *right = rect.right;
        if (bottom) *bottom = rect.bottom;
        return 1;
    });
}

int GetNthPlotId(int index, int n) {
    return WithModel(index, -1, [n](Model& model) { return model.GetNthPlotId(n); });
}

int GetNthD3DPlotId(int) { return -1; }

void Update3DPlotWithXMLScenery(int index, int a, int b) {
    WithModel(index, [&](Model& model) { model.Update3DPlotWithXMLScenery(a, b); });
}

void UpdateGLPlotFromNewScenery(int index, const wchar_t* fileName) {
    if (!fileName || !*fileName) return;
    WithModel(index, [&](Model& model) { model.UpdateGLPlotFromNewScenery(MyString(fileName)); });
}

void CreateMovieFrom3DPlot(int index, int plotId) {
    WithModel(index, [plotId](Model& model) { model.CreateMovieFrom3DPlot(plotId); });
}

void SetLoop3DAnimation(int index, int flag) {
    WithModel(index, [flag](Model& model) { model.SetLoop3DAnimation(flag ? 1 : 0); });
}

int GetLoop3DAnimation(int index) {
    return WithModel(index, 0, [](Model& model) { return model.GetLoop3DAnimation(); });
}
