// A model's run settings from its properties, the engine switches it
// exposes beyond warp mode, and small services of other parts: parameters
// by name, inputs by text, the multiple run's histograms.

#include "engine/IntegrationMethod.h"
#include "engine/RunSpecSections.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "model/Variable.h"

namespace {

// The program's version: methods newer than it are not offered.
constexpr double kProgramVersion = 4.6;

}  // namespace

void Model::ApplyGeneralSimulationProperties() {
    const int values[5] = {
        properties.GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints"),
        properties.GetModelSettingsInt(L"VazOviProps", L"BruteForceAlways"),
        properties.GetModelSettingsInt(L"VazOviProps", L"ClearVarsAtStart"),
        properties.GetModelSettingsInt(L"VazOviProps", L"DistrCurvesAtEnd"),
        properties.GetModelSettingsInt(L"VazOviProps", L"Loop3DReplay"),
    };
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    const bool changed = values[0] != updateAfterNPoints.load() || values[1] != bruteForceAlways.load() ||
                         values[2] != clearVarsAtStart.load() || values[3] != distributeCurvesAtEnd ||
                         values[4] != loop3DReplay.load();
    updateAfterNPoints.store(values[0]);
    bruteForceAlways.store(values[1]);
    clearVarsAtStart.store(values[2]);
    distributeCurvesAtEnd = values[3];
    loop3DReplay.store(values[4]);
    if (changed) {
        experiment.changed.store(1);
        experiment.plotSettingsChanged.store(1);
    }
    runState.store(kRunIdle);
    stopRequested.store(0);
    lock.Unlock();
    ApplyScriptingServerSettings();
}

void Model::SetLoop3DAnimation(int on) { loop3DReplay.store(on); }

int Model::CalculateDiscreteModelOnce(int discreteIndex) {
    if (simulatorIndex.load() < 0) return 0;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    return WithSimulator(
        0, [&](Simulator& simulator) { return simulator.CalculateDiscreteSystem(discreteIndex); });
}

IntegrationMethod* Model::FindIntegrationMethod(const MyString& name) {
    MyArray<IntegrationMethod*> methods;
    WithSimulator([&](Simulator& simulator) { GetSimulatorMethods(simulator, methods, kProgramVersion); });
    MyString withSuffix(name);
    withSuffix.AppendWide(L"Method");
    for (const MyString* wanted : {&name, static_cast<const MyString*>(&withSuffix)}) {
        for (int i = 0; i < methods.GetCount(); ++i) {
            const wchar_t* key = methods[i] ? methods[i]->GetKeyName() : nullptr;
            if (key && wanted->CompareWide(key) == 0) return methods[i];
        }
    }
    return nullptr;
}

// ---- Small services ----

