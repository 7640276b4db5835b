// The model's side of the logged and monitored variables: setting them up
// by name, the names a matrix stands for, and the stored plot data that
// answers for names that are not logged.

#include <memory>

#include "model/Model.h"
#include "model/TVariable.h"
#include "model/Variable.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "plot/VariableData.h"

namespace {

// Tree variables of the names, each made with the element of an element
// name; false with the error text at the first name that is empty or no
// variable's.
bool ResolveRegistryNames(Model& model, const std::vector<MyString>& names,
                          std::vector<std::unique_ptr<TVariable>>& trees, MyString& errorText) {
    for (const MyString& name : names) {
        if (name.IsEmpty()) {
            errorText = MyString(L"Empty name in input list.");
            return false;
        }
        int row = -1, column = -1;
        Variable* variable = model.FindVariable(name, &row, &column, 0);
        if (!variable) {
            errorText.Format(L"Variable name not found \"%s\"", name.Text());
            return false;
        }
        auto tree = std::make_unique<TVariable>(name, variable, 0, 0);
        if (row >= 0) tree->SetElement(row, column < 0 ? 0 : column);
        trees.push_back(std::move(tree));
    }
    return true;
}

}  // namespace

int Model::SetLogVariables(const MyString& fileName, const std::vector<MyString>& names, int overwriteAllowed,
                           MyString& errorText) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    std::vector<std::unique_ptr<TVariable>> trees;
    if (!ResolveRegistryNames(*this, names, trees, errorText)) return 0;
    loggedVariables.Clear();
    loggedVariables.SetFile(fileName, overwriteAllowed);
    for (auto& tree : trees) {
        if (!loggedVariables.Add(tree.get())) return 0;
    }
    return 1;
}

int Model::SetMonitorVariables(const std::vector<MyString>& names, MyString& errorText) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    std::vector<std::unique_ptr<TVariable>> trees;
    if (!ResolveRegistryNames(*this, names, trees, errorText)) return 0;
    monitoredVariables.Clear();
    for (auto& tree : trees) {
        if (!monitoredVariables.Add(tree.get())) return 0;
    }
    return 1;
}

bool Model::ExpandVariableName(const MyString& name, std::vector<MyString>& elements) {
    elements.clear();
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    int row = -1, column = -1;
    Variable* variable = FindVariable(name, &row, &column, 0);
    if (!variable) return false;
    const int rows = variable->rows;
    const int columns = variable->columns;
    if (row >= 0 || rows * columns == 1) {
        elements.push_back(name);
        return true;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            MyString element(name);
            Variable::AppendElementIndex(element, r, c, columns);
            elements.push_back(element);
        }
    }
    return true;
}

bool Model::GetStoredValues(const MyString& name, std::vector<double>& values) {
    values.clear();
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    VariableData* data = manager ? manager->FindVariableData(name.Text()) : nullptr;
    const ::Run* newest = data ? data->GetRun(0) : nullptr;
    if (!newest) return false;
    for (int i = 0; i < newest->GetCount(); ++i) values.push_back((*newest)[i]);
    return true;
}

void Model::GetStoredVariableNames(std::vector<MyString>& names) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    if (!manager) return;
    for (int i = 0; i < manager->GetVariableCount(); ++i) {
        if (const VariableData* data = manager->GetVariableData(i)) names.emplace_back(data->GetName());
    }
}
