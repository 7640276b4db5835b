// The co-simulation method library. Its methods and specification come with
// the co-simulation step; so far it keeps the model it serves and holds it for
// a call.

#include "cosimulation/QuorvexLibrary.h"

#include "model/Model.h"
#include "model/ModelServices.h"

std::shared_ptr<Model> QuorvexLibrary::HoldModel() const {
    std::lock_guard<std::mutex> hold(modelMutex);
    auto at = GetModelServices().modelAtIndex;
    if (!model || !at) return nullptr;
    std::shared_ptr<Model> held = at(model->GetModelIndex());
    return held.get() == model ? held : nullptr;
}
