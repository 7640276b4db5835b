// The built-in variables over the simulator's run values, and the binding
// of what the model keeps by name (display units, plot data) to its current
// variables.

#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "engine/Simulator.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/Variable.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/VariableData.h"

namespace {

// Publishes four of the simulator's run values as variables of the model, and ties display units
// and plot data, which are kept by name, to the variables that exist now. The built-in variables
// point straight into the simulator, so they show its current values without copying, and they
// must be attached again when the simulator is replaced. Connecting looks names up, so it belongs
// after the variables have been declared, and it can be repeated after a reload.
Unit* SecondUnit() { return SharedQuantitiesAndUnits().FindUnitByName(MyString(L"second")); }

}  // namespace

// Built-in variables carry the index -1, which tells them from declared ones. A declared variable
// with the same name but an index of 0 or more is not taken over.
Variable* Model::AddBuiltInVariable(const MyString& name, double* storage, char letter, Unit* unit) {
    if (!storage) return nullptr;
    // Attached again: the variable follows the new simulator.
    VariableList& list = variables.List(kListVariables);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list[i]->GetIndex() == -1 && list[i]->HasName(name)) {
            // Only the address changes here; the letter and unit given at the first call remain,
            // and pointers to the variable stay valid.
            list[i]->SetValueStorage(storage);
            return list[i];
        }
    }
    auto* variable = new Variable(-1, storage, kArithmeticReal, letter, 1);
    if (unit) variable->SetUnit(unit);
    // A negative result means the list didn't take the variable, so it is still owned here and has
    // to be deleted.
    if (variables.List(kListVariables).Add(variable) < 0) {
        delete variable;
        return nullptr;
    }
    variable->AddAliasName(name);
    return variable;
}

double* Model::SimulationTime() const {
    return WithSimulator(static_cast<double*>(nullptr), [](Simulator& simulator) { return &simulator.time; });
}

int Model::AddTimeVariable() {
    // Without a simulator the address is null, AddBuiltInVariable refuses it, and the plots are
    // not given a time variable.
    double* time = SimulationTime();
    if (!AddBuiltInVariable(builtInNames[0], time, 'V', SecondUnit())) return 0;
    if (std::shared_ptr<PlotManager> manager = HeldPlotManager())
        manager->RegisterVariable(builtInNames[0].GetString(), time, 1.0);
    return 1;
}

// A model without a simulator counts as success, with nothing added.
int Model::AddSimulatorVariables() {
    if (simulatorIndex.load() < 0) return 1;
    AddTimeVariable();
    double* stepSize = nullptr;
    double* stepTime = nullptr;
    double* evaluations = nullptr;
    // The addresses are collected first and the variables added after the call has ended. An
    // address that stays null adds no variable.
    WithSimulator([&](Simulator& simulator) {
        stepSize = &simulator.lastStepSize;
        stepTime = &simulator.lastStepTime;
        evaluations = &simulator.lastStepEvaluations;
    });
    AddBuiltInVariable(builtInNames[1], stepSize, 'F', nullptr);
    AddBuiltInVariable(builtInNames[2], stepTime, 'F', SecondUnit());
    AddBuiltInVariable(builtInNames[3], evaluations, 'F', nullptr);
    return 1;
}

int Model::ConnectVariables(int reportMissing) {
    // Display units waiting for their variables; the pairs stay for later
    // reloads.
    for (const auto& [name, unitText] : variables.PendingDisplayUnits()) {
        QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
        // The text is tried as a symbol first and as a name second, the reverse of
        // ModelVariables::SetVariableUnit. A text known both ways can thus give different units in
        // the two places.
        Unit* unit = units.FindUnitBySymbol(unitText);
        if (!unit) unit = units.FindUnitByName(unitText);
        int row = 0, column = 0;
        Variable* variable = unit ? variables.FindVariable(name, &row, &column, 1) : nullptr;
        if (variable) variable->SetShowUnit(unit);
    }
    // The multiple run's variables by their names.
    if (CMultipleRun* run = multipleRun.load()) {
        if (auto bind = GetModelServices().bindMultipleRunVariables) bind(run);
    }
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    if (!manager) return 1;
    for (int i = 0; i < manager->GetVariableCount(); ++i) {
        VariableData* data = manager->GetVariableData(i);
        if (!data || !data->GetName()) continue;
        const MyString name(data->GetName());
        UnitConversion conversion;
        // Two lookups are needed: this one gives the address of the value and its conversion, the
        // next one the variable that knows the unit and the letter.
        double* value = variables.FindValuePointer(name, &conversion);
        int row = 0, column = 0;
        Variable* variable = variables.FindVariable(name, &row, &column, 1);
        int constant = 0;
        if (variable) {
            MyString unitText;
            // The unit chosen for display goes before the variable's own. With neither, the plot
            // data gets an empty text, not null.
            if (Unit* unit = variable->GetShowUnit() ? variable->GetShowUnit() : variable->GetUnit())
                unitText.Assign(unit->GetSymbol());
            data->SetUnit(unitText.GetString() ? unitText.GetString() : L"");
            const char letter = variable->GetVariableType();
            // Parameters, initial values and constants are marked as constant. Letter 'B' is not
            // among them, although it shares the list of 'I'.
            constant = letter == 'P' || letter == 'I' || letter == 'k';
        } else if (reportMissing) {
            MyString text;
            text.Format(SimulatorMessage(L"VariableNotFound", L"Variable \"%s\" not found").c_str(), name.GetString());
            GetLog().Log(text.GetString(), kModelLogWarning);
        }
        // This also runs for a name that wasn't found, so the lookup's null replaces an address
        // from before a reload.
        data->SetValuePointer(value, constant);
        data->SetConversion(conversion);
    }
    return 1;
}
