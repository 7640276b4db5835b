// The model's views: made for a model, and found from it.

#include "views/ModelViews.h"

#include "model/Model.h"
#include "platform/dc.h"

ModelViews::ModelViews(Model& model) : model(model) {}

ModelViews::~ModelViews() = default;

ModelViews* ViewsOf(const Model& model) { return dynamic_cast<ModelViews*>(model.GetWindows()); }
