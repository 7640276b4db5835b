// The model's settings as scripting and co-simulation clients read and set
// them: the group "simulator" with the model's own settings (rows of one
// table) followed by the simulator's run settings, and one setting set or
// read by its name.
//
// The simulator's part is read and changed under the simulation lock, so
// that it never meets a run's step halfway.

#include "engine/RunSpecSections.h"
#include "engine/Simulator.h"
#include "foundation/ToolSettings.h"
#include "model/Model.h"
#include "model/SimulationLock.h"

namespace {

// The integration methods offered to clients: those of program version 4.6.
constexpr double kScriptingMethodsVersion = 4.6;

// One model setting: its name and type, how its value reads and how a value
// is taken (the result of the setting's operation).
struct ModelSettingRow {
    const wchar_t* name;
    const wchar_t* type;
    MyString (*get)(Model& model);
    int (*set)(Model& model, const MyString& value);
};

bool IsTrueText(const MyString& value) { return value.CompareNoCase(L"true") == 0 || value.CompareWide(L"1") == 0; }

const ModelSettingRow kModelSettingRows[] = {
    {L"modelname", L"string", [](Model& model) { return model.GetModelName(); },
     [](Model& model, const MyString& value) {
         model.SetModelName(value);
         return 1;
     }},
    {L"modelfilename", L"string",
     [](Model& model) {
         MyString name;
         model.GetModelFileName(name);
         return name;
     },
     [](Model& model, const MyString& value) {
         model.SetModelFileName(value);
         return 1;
     }},
    // Only the model's name of its experiment file changes: neither the plots
    // nor the simulator hear of it.
    {L"modelexperimentname", L"string", [](Model& model) { return model.GetExperimentFileName(); },
     [](Model& model, const MyString& value) {
         model.SetExperimentFileName(value);
         return 1;
     }},
    {L"fastmode", L"boolean", [](Model& model) { return MyString(model.GetFastMode() ? L"true" : L"false"); },
     [](Model& model, const MyString& value) { return model.SetFastMode(IsTrueText(value) ? 1 : 0); }},
};

}  // namespace

void Model::SetModelFileName(const MyString& name) {
    {
        std::lock_guard<std::mutex> lock(nameMutex);
        modelFileName.Assign(name);
    }
    // The simulator resolves the data files and model libraries named bare
    // in the model's folder; it reads the name while a run computes.
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    WithSimulator([&](Simulator& simulator) { simulator.SetModelFileName(name.GetString()); });
}

int Model::GetModelFileName(MyString& out) const {
    std::lock_guard<std::mutex> lock(nameMutex);
    out.Assign(modelFileName);
    return out.IsEmpty() ? 0 : 1;
}

int Model::GetExperimentFileName(MyString& out) const {
    out.Assign(GetExperimentFileName());
    return out.IsEmpty() ? 0 : 1;
}

int Model::QuerySettings(ToolSettings* parent) {
    auto* group = new ToolSettings(parent, L"simulator");
    for (const ModelSettingRow& row : kModelSettingRows)
        group->AddToolSetting(row.name, row.get(*this).Text(), row.type);
    if (simulatorIndex.load() < 0) return 1;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    return WithSimulator(0, [&](Simulator& simulator) {
        MyArray<IntegrationMethod*> methods;
        GetSimulatorMethods(simulator, methods, kScriptingMethodsVersion);
        return simulator.ListSettings(group, methods);
    });
}

int Model::SetSetting(const MyString& fullName, MyString& value) {
    const int dot = fullName.FindChar(L'.');
    if (dot < 0) return 0;
    MyString name;
    fullName.Mid(dot + 1, fullName.GetLength() - dot - 1, name);
    if (name.IsEmpty()) return 0;
    return SetModelSetting(name, value);
}

int Model::SetModelSetting(const MyString& name, MyString& value) {
    for (const ModelSettingRow& row : kModelSettingRows) {
        if (name.CompareWide(row.name) != 0) continue;
        if (value.IsEmpty()) {
            value.Assign(row.get(*this));
            return 1;
        }
        return row.set(*this, value);
    }
    if (simulatorIndex.load() < 0) return 1;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    return WithSimulator(1, [&](Simulator& simulator) {
        MyArray<IntegrationMethod*> methods;
        GetSimulatorMethods(simulator, methods, kScriptingMethodsVersion);
        return simulator.GetOrSetSetting(name, value, methods);
    });
}
