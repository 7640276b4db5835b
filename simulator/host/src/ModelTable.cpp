// The model table.

#include "host/ModelTable.h"

#include "foundation/HandleTable.h"
#include "model/LogRing.h"
#include "model/Model.h"

// Lives until the process ends: models still open then are not deleted.
HandleTable<Model>& Models() {
    static HandleTable<Model>* table = new HandleTable<Model>;
    return *table;
}

ModelHolder GetModelFromIndex(int index) { return ModelHolder(Models().Get(index)); }

int GetModelIndex(const Model* model) {
    if (!model) return -1;
    return Models().FindIndex([model](const Model& candidate) { return &candidate == model; });
}

int GetModelIndexOfSimulator(int simulatorIndex) {
    return Models().FindIndex(
        [simulatorIndex](const Model& candidate) { return candidate.GetSimulatorIndex() == simulatorIndex; });
}

int GetModelTableCount() { return Models().Count(); }

int AppendModel(std::shared_ptr<Model> model) { return Models().Append(model); }

int InsertModel(std::shared_ptr<Model> model) { return Models().InsertLowest(model); }

bool RemoveModel(int index, const Model* model) {
    bool anyLeft = false;
    // Let go of here, after the table's lock.
    std::shared_ptr<Model> removed = Models().ClearIf(index, model, &anyLeft);
    return anyLeft;
}

int ModelMessageCallback(int modelIndex, int kind, const wchar_t* text) {
    if (modelIndex == -1) return ShowUnboundMessage(kind, text);
    return WithModel(modelIndex, 0, [&](Model& model) { return model.GetLog().Log(text, kind); });
}
