// The model's side of the logged and monitored variables: setting them up
// by name, the names a matrix stands for, and the stored plot data that
// answers for names that are not logged.

#include <limits>
#include <memory>

#include "model/Model.h"
#include "model/ModelScripting.h"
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
        // A row that stays -1 means that the name stands for the whole variable and not for one
        // element.
        int row = -1, column = -1;
        Variable* variable = model.Variables().FindVariable(name, &row, &column, 0);
        if (!variable) {
            errorText.Format(L"Variable name not found \"%s\"", name.Text());
            return false;
        }
        // An element name with a row but no column gets column 0: row 2 and column -1 become 2 and
        // 0. For a whole variable the element flag is 0 and both indices stay as found.
        trees.push_back(std::make_unique<TVariable>(name, variable, 0, 0, row >= 0 ? 1 : 0, row,
                                                    row >= 0 && column < 0 ? 0 : column));
    }
    return true;
}

}  // namespace

int ModelScripting::SetLogVariables(const MyString& fileName, const std::vector<MyString>& names, int overwriteAllowed,
                           MyString& errorText) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    std::vector<std::unique_ptr<TVariable>> trees;
    // All names are resolved before the registry is touched, so one wrong name leaves the earlier
    // logged variables and file as they were.
    if (!ResolveRegistryNames(model, names, trees, errorText)) return 0;
    loggedVariables.Clear();
    loggedVariables.SetFile(fileName, overwriteAllowed);
    for (auto& tree : trees) {
        // When an Add fails, the new file and the variables added before it stay in the registry.
        if (!loggedVariables.Add(tree.get())) return 0;
    }
    return 1;
}

int ModelScripting::SetMonitorVariables(const std::vector<MyString>& names, int keep, MyString& errorText) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    std::vector<std::unique_ptr<TVariable>> trees;
    if (!ResolveRegistryNames(model, names, trees, errorText)) return 0;
    // With keep set, the new variables join those already monitored; otherwise they replace them.
    // As with logging, this waits until every name has been resolved.
    if (!keep) monitoredVariables.Clear();
    for (auto& tree : trees) {
        if (!monitoredVariables.Add(tree.get())) return 0;
    }
    return 1;
}

int ModelScripting::WriteLogToCSV(const MyString& fileName, const std::vector<MyString>& names, int overwriteAllowed,
                         MyString& errorText) {
    return loggedVariables.WriteFile(fileName, names, errorText, overwriteAllowed, L',');
}

// Writes to the file and with the overwrite permission that were given to SetLogVariables. Having
// nothing to write counts as success.
int ModelScripting::WriteLogForCoSimulationStop(MyString& errorText) {
    // Without logged variables there is nothing to write.
    if (loggedVariables.GetCount() == 0) return 1;
    return loggedVariables.WriteFile(loggedVariables.GetFileName(), {}, errorText,
                                     loggedVariables.GetOverwriteAllowed(), L',');
}

int ModelScripting::GetLogValues(const std::vector<MyString>& names, std::vector<MyString>& outNames,
                        std::vector<std::vector<double>>& outValues, MyString& errorText) {
    return loggedVariables.GetValues(names, outNames, outValues, errorText);
}

// Gives one value for each resulting name, in the order asked, with a matrix name spread over its
// elements. Without names it answers for everything monitored. A name is looked for first in the
// monitored snapshot, then in the stored plot data, then in the model itself.
int ModelScripting::GetMonitorValues(const std::vector<MyString>& names, std::vector<MyString>& outNames,
                            std::vector<std::vector<double>>& outValues, MyString& errorText) {
    outNames.clear();
    outValues.clear();
    // The monitored elements answer from the newest snapshot, without the
    // simulation lock; other names are looked up in the model.
    std::vector<MyString> monitored;
    std::vector<double> newest;
    // Names and values come from a single call, so newest[i] belongs to monitored[i].
    monitoredVariables.GetValues(monitored, newest);
    const RegisteredNames positions = RegisteredNames::Of(monitored);
    auto monitoredIndex = [&](const MyString& name) { return static_cast<int>(positions.Find(name)); };
    std::vector<MyString> wanted;
    if (names.empty()) {
        wanted = monitored;
    } else {
        for (const MyString& name : names) {
            // A monitored name is taken as it stands, which spares the lookup in the model and its
            // lock.
            if (monitoredIndex(name) >= 0) {
                wanted.push_back(name);
                continue;
            }
            std::vector<MyString> elements;
            if (!ExpandVariableName(name, elements)) {
                errorText.Format(L"Variable not found : \"%s\"", name.Text());
                return 0;
            }
            wanted.insert(wanted.end(), elements.begin(), elements.end());
        }
    }
    // Reached, for one, when no names were given and nothing is monitored.
    if (wanted.empty()) {
        errorText = MyString(L"No variables found");
        return 0;
    }
    for (const MyString& name : wanted) {
        const int at = monitoredIndex(name);
        // NaN is what the caller gets when no source answers, including when the lock is not had
        // in time; the name still appears in the result.
        double value = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> stored;
        if (at >= 0) {
            value = newest[static_cast<size_t>(at)];
        } else if (GetStoredValues(name, stored) && !stored.empty()) {
            // The last point of the newest stored run.
            value = stored.back();
        } else {
            // Nothing stored of it: the value as it stands between the
            // run's steps.
            SimulationLock lock;
            if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
                if (const double* address = model.variables.FindValuePointer(name, nullptr)) value = *address;
            }
        }
        outNames.push_back(name);
        outValues.push_back({value});
    }
    return 1;
}

// Appends to out without clearing it, list after list in the order given here.
int ModelScripting::GetAllVariables(std::vector<Variable*>& out, int excludeParameters) {
    static const int kClientLists[] = {
        kListVariables,         kListImportVariables,    kListExportVariables,     kListParameters,
        kListInitials,          kListIndependentStates,  kListIndependentRates,    kListDependentStates,
        kListDependentRates,    kListAlgebraicLoopInputs, kListAlgebraicLoopOutputs, kListConstraintInputs,
        kListConstraintOutputs, kListConstants,
    };
    for (int list : kClientLists) {
        if (excludeParameters && list == kListParameters) continue;
        const VariableList& variables = model.Variables().List(list);
        for (int i = 0; i < variables.GetCount(); ++i) out.push_back(variables[i]);
    }
    return 1;
}

void ModelScripting::AddCoSimulationStopCondition(Variable* variable) {
    SimulationLock lock;
    if (!variable || !lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    // The same variable is kept once, compared by address.
    for (Variable* known : coSimulationStopConditions)
        if (known == variable) return;
    coSimulationStopConditions.push_back(variable);
}

// A count of 0 can also mean that the lock was not had in time.
int ModelScripting::GetCoSimulationStopConditionCount() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    return static_cast<int>(coSimulationStopConditions.size());
}

// Returns a copy made under the lock, so the caller can walk it while the model's own list
// changes. The pointers in it still refer to the model's variables.
std::vector<Variable*> ModelScripting::GetCoSimulationStopConditions() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return {};
    return coSimulationStopConditions;
}

// One condition that is not zero is enough. Only the first element of a matrix is looked at, and a
// variable without storage is passed over. Takes no lock itself, unlike the methods that add to
// the list or copy it.
bool ModelScripting::StopConditionMet() const {
    for (const Variable* variable : coSimulationStopConditions) {
        const double* values = variable->GetValueStorage();
        // A NaN is not 0.0 either.
        if (values && !(values[0] == 0.0)) return true;
    }
    return false;
}

bool ModelScripting::ExpandVariableName(const MyString& name, std::vector<MyString>& elements) {
    elements.clear();
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    int row = -1, column = -1;
    Variable* variable = model.variables.FindVariable(name, &row, &column, 0);
    if (!variable) return false;
    const int rows = variable->rows;
    const int columns = variable->columns;
    // An element name or a 1 x 1 variable stands for itself and keeps its spelling.
    if (row >= 0 || rows * columns == 1) {
        elements.push_back(name);
        return true;
    }
    // Row by row: a 2 x 3 matrix gives six names, the three of the first row first. A variable
    // without rows or columns gives none, and the result is still true.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            MyString element(name);
            Variable::AppendElementIndex(element, r, c, columns);
            elements.push_back(element);
        }
    }
    return true;
}

bool ModelScripting::GetStoredValues(const MyString& name, std::vector<double>& values) {
    values.clear();
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    // The shared pointer keeps the plot manager alive while its run is being copied.
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    VariableData* data = manager ? manager->FindVariableData(name.Text()) : nullptr;
    const ::Run* newest = data ? data->GetRun(0) : nullptr;
    // False means that no run is stored. A run without points gives true with an empty list, which
    // is why GetMonitorValues also tests for empty.
    if (!newest) return false;
    for (int i = 0; i < newest->GetCount(); ++i) values.push_back((*newest)[i]);
    return true;
}

// Appends to names, and leaves the list as it was when the lock is not had or there is no plot
// manager.
void ModelScripting::GetStoredVariableNames(std::vector<MyString>& names) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return;
    for (int i = 0; i < manager->GetVariableCount(); ++i) {
        if (const VariableData* data = manager->GetVariableData(i)) names.emplace_back(data->GetName());
    }
}

void ModelScripting::Clear(int mode) {
    // The stop conditions are bare pointers to variables, so they are dropped in every mode; the
    // monitored variables go in every mode too.
    coSimulationStopConditions.clear();
    // The registries' addresses go with the variables; a reload binds the
    // logged names again.
    if (mode == 1) {
        loggedVariables.ForgetAddresses();
    } else {
        loggedVariables.Clear();
    }
    monitoredVariables.Clear();
}
