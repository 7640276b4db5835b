// The host's exports of the power-spectral-density transfers.

#include "dialogs/PSDExports.h"

#include <memory>

#include "dialogs/PSDAnalysis.h"
#include "linear/LinearSystemModel.h"
#include "model/Model.h"
#include "model/ModelServices.h"

namespace {

std::shared_ptr<Model> ModelAt(int index) {
    auto at = GetModelServices().modelAtIndex;
    return at ? at(index) : nullptr;
}

}  // namespace

PSDObject* GetNthPSDStruct(int modelIndex, int n) {
    std::shared_ptr<Model> model = ModelAt(modelIndex);
    PSDAnalysis* analysis = model ? model->GetPSDObject(1) : nullptr;
    return analysis ? analysis->GetTransfer(n) : nullptr;
}

void SetLinearSystemModelForNthPSD(int modelIndex, int linearSystemModelIndex, int n) {
    std::shared_ptr<Model> model = ModelAt(modelIndex);
    PSDAnalysis* analysis = model ? model->GetPSDObject(1) : nullptr;
    if (!analysis) return;
    std::shared_ptr<Model> bound = ModelAt(linearSystemModelIndex);
    auto* linear = dynamic_cast<LinearSystemModel*>(bound.get());
    PSDObject* transfer = analysis->GetTransfer(n);
    if (!linear || !transfer) return;
    if (transfer->linearSystemModelIndex != -1 && transfer->linearSystemModel) transfer->ReleaseBodePlot();
    transfer->linearSystemModelIndex = linearSystemModelIndex;
    transfer->linearSystemModel = linear;
}
