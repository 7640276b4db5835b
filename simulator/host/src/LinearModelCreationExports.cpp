// The exports that make linear system models and linearise models.

#include "host/LinearModelCreationExports.h"

#include <memory>

#include "host/ModelTable.h"
#include "linear/LinearSystemModel.h"
#include "plot/PlotManagerTable.h"
#include "views/LinearSystemViews.h"

namespace {

// Kind 1: one linear system; kind 0: a controller design.
int CreateLinearModel(int plain) {
    std::shared_ptr<Model> model = StartModel(L"", &LinearSystemModel::CreateObject, &MakeLinearSystemViews);
    auto* linear = dynamic_cast<LinearSystemModel*>(model.get());
    if (!linear) {
        if (model) model->KillThread();
        return -1;
    }
    linear->CreateSubSystems(plain);
    const int plotManager = CreatePlotManager();
    const int index = AppendModel(model);
    if (index < 0) {
        ClearPlotManager(plotManager);
        model->KillThread();
        return -1;
    }
    // The model stays in the table whatever the attachment answers.
    model->SetSimulatorAndPlotManager(index, -1, plotManager);
    return index;
}

}  // namespace

int CreateLinearSystemModel(void) { return CreateLinearModel(1); }

int CreateControllerDesignModel(void) { return CreateLinearModel(0); }

int DetermineABCD(int index, int mode, double* p, double* q, double* r, double* A, double* B, double* C, double* D,
                  double* input, double* output, double* inputValue, double* outputValue, double absoluteStep,
                  double relativeStep) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Linearisation().DetermineABCD(mode, p, q, r, A, B, C, D, input, output, inputValue, outputValue, absoluteStep,
                                   relativeStep);
    });
}

int DetermineDiscreteABCD(int index, int mode, double* p, double* q, double* r, double* A, double* B, double* C,
                          double* D, double* input, double* output, double* inputValue, double* outputValue,
                          double absoluteStep, double relativeStep, int discreteSystemIndex) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Linearisation().DetermineDiscreteABCD(mode, p, q, r, A, B, C, D, input, output, inputValue, outputValue,
                                           discreteSystemIndex, absoluteStep, relativeStep);
    });
}

int DetermineS(int index, int mode, double* sensitivities, double ignored, double* output) {
    return WithModel(index, 0, [&](Model& model) { return model.Linearisation().DetermineS(mode, sensitivities, ignored, output); });
}

void AfterCalculationOfABCD(int index, double, int, int, int) {
    WithModel(index, [](Model& model) { model.Linearisation().AfterCalculationOfABCD(); });
}
