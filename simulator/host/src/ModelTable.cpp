// The model table.

#include "host/ModelTable.h"

#include <mutex>
#include <new>
#include <vector>

#include "model/LogRing.h"
#include "model/Model.h"

namespace {

struct Table {
    std::mutex mutex;  // guards positions
    std::vector<std::shared_ptr<Model>> positions;
};

// Lives until the process ends: models still open then are not deleted.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

ModelHolder GetModelFromIndex(int index) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (index < 0 || static_cast<size_t>(index) >= table.positions.size()) return ModelHolder();
    return ModelHolder(table.positions[static_cast<size_t>(index)]);
}

int GetModelIndex(const Model* model) {
    if (!model) return -1;
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (size_t i = 0; i < table.positions.size(); ++i) {
        if (table.positions[i].get() == model) return static_cast<int>(i);
    }
    return -1;
}

int GetModelIndexOfSimulator(int simulatorIndex) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (size_t i = 0; i < table.positions.size(); ++i) {
        if (table.positions[i] && table.positions[i]->GetSimulatorIndex() == simulatorIndex)
            return static_cast<int>(i);
    }
    return -1;
}

int GetModelTableCount() {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return static_cast<int>(table.positions.size());
}

int AppendModel(std::shared_ptr<Model> model) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    try {
        table.positions.push_back(std::move(model));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(table.positions.size() - 1);
}

int InsertModel(std::shared_ptr<Model> model) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (size_t i = 0; i < table.positions.size(); ++i) {
        if (!table.positions[i]) {
            table.positions[i] = std::move(model);
            return static_cast<int>(i);
        }
    }
    try {
        table.positions.push_back(std::move(model));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(table.positions.size() - 1);
}

bool RemoveModel(int index, const Model* model) {
    std::shared_ptr<Model> removed;  // let go after the table's lock
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (index >= 0 && static_cast<size_t>(index) < table.positions.size() &&
        table.positions[static_cast<size_t>(index)].get() == model)
        removed = std::move(table.positions[static_cast<size_t>(index)]);
    for (const auto& position : table.positions) {
        if (position) return true;
    }
    return false;
}

int ModelMessageCallback(int modelIndex, int kind, const wchar_t* text) {
    if (modelIndex == -1) return ShowUnboundMessage(kind, text);
    ModelHolder model = GetModelFromIndex(modelIndex);
    if (!model) return 0;
    return model->Log(text, kind);
}
