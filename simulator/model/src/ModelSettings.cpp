// A model's settings (ModelSettings.h): the application profile's, the
// model properties' and the scripting server's; and on the model the engine
// switches it exposes beyond warp mode, and small services of other parts:
// parameters by name, inputs by text, the multiple run's histograms.

#include "model/ModelSettings.h"

#include <utility>

#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorProfile.h"
#include "engine/IntegrationMethod.h"
#include "engine/RunSpecSections.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/ScriptingConfiguration.h"
#include "model/Variable.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "xmlrpc/xrlConfiguration.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Moves settings from the application profile, the scripting configuration and the model's own
// properties into the fields that runs and the scripting server use. Reading and applying are
// separate steps: a read keeps the scripting settings it replaces, and the later apply compares
// the two sets to decide whether the server has to stop before it is started. The run switches are
// stored under the simulation lock. The model's methods at the end run a discrete system once and
// find an integration method by name, both through the simulator.
const wchar_t* const kProfileSection = L"VazOviProps";

// The program's version: methods newer than it are not offered.
constexpr double kProgramVersion = 4.6;

}  // namespace

ModelSettings::ModelSettings(Model& model) : model(model) {}

ModelSettings::~ModelSettings() = default;

// The fields are overwritten one after another without a lock here. Settings missing from the
// profile become 0, except the progress interval, which becomes 250.
void ModelSettings::ReadApplicationSettings() {
    platform::AppProfile& profile = SimulatorProfile();
    // The units table's two settings: the last model to read them wins.
    SharedQuantitiesAndUnits().ReadSettings();
    catchUpInRealtime = static_cast<int>(profile.GetProfileInt(kProfileSection, L"CatchUpInRealtimeSimulation", 0));
    maximumRealtimeLag =
        static_cast<int>(profile.GetProfileInt(kProfileSection, L"MaximumLagTimeInRealtimeSimulation", 0));
    performRealtime = static_cast<int>(profile.GetProfileInt(kProfileSection, L"PerformRealtimeSimulation", 0));
    maxVarsToShow = static_cast<int>(profile.GetProfileInt(kProfileSection, L"MaxVarsToShow", 0));
    // This is the application's value. ApplyGeneralSimulationProperties later replaces it with the
    // model property of the same name.
    distributeCurvesAtEnd = static_cast<int>(profile.GetProfileInt(kProfileSection, L"DistrCurvesAtEnd", 0));
    int interval = static_cast<int>(profile.GetProfileInt(kProfileSection, L"ProgressIndicatorTimeInterval", 250));
    // A negative interval counts as 0, so -5 in the profile gives 0 and 250 stays 250.
    progressIntervalMs = interval < 0 ? 0 : interval;
    // Scripting is switched off before the configuration is opened, so the early return below
    // leaves it off instead of keeping the answer of an earlier read.
    scriptingEnabled = 0;
    // The plots take the default settings read afresh.
    if (std::shared_ptr<PlotManager> manager = model.HeldPlotManager()) {
        for (int n = 0; Plot* plot = manager->GetNthPlot(n, 0); ++n) plot->ReadDefaultSettings();
    }

    // The scripting server's settings come from the configuration, whose
    // chain starts at the program folder's file: without it nothing more is
    // read.
    std::unique_ptr<xrlConfiguration> opened = OpenScriptingConfiguration();
    if (!opened) return;
    xrlConfiguration& configuration = *opened;
    const wchar_t* const keys[3] = {L"tools.general.xmlrpcOptions.xrlServer.protocols.http.enabled",
                                    L"tools.general.xmlrpcOptions.xrlServer.protocols.tcp.enabled",
                                    L"tools.general.xmlrpcOptions.xrlServer.protocols.serial.enabled"};
    // These are the values for a protocol whose key can't be read: http and tcp then count as
    // enabled, serial does not. A configuration that sets only http to false still enables
    // scripting, through tcp.
    const bool absent[3] = {true, true, false};
    bool anyEnabled = false;
    for (int i = 0; i < 3; ++i) {
        bool enabled = absent[i];
        // The default is set again after a failed read, so the result doesn't depend on what the
        // call left in the variable.
        if (!configuration.GetBoolean(keys[i], &enabled)) enabled = absent[i];
        anyEnabled = anyEnabled || enabled;
    }
    // The old set moves aside before the new one is built. On the first read there is nothing to
    // move, and the apply step then sees no change.
    if (scriptingSettings) previousScriptingSettings = std::move(scriptingSettings);
    scriptingSettings = std::make_unique<xrlStruct>();
    configuration.GetStructWithDefaults(L"tools.general.xmlrpcOptions.xrlServer", scriptingSettings.get());
    // The profile's value is asked only when all three protocols are off.
    scriptingEnabled = anyEnabled ? 1 : static_cast<int>(profile.GetProfileInt(L"tools\\general", L"xmlrpc", 0));
}

void ModelSettings::ApplyScriptingServerSettings() {
    const ModelServices& services = GetModelServices();
    // Both sets must exist to count as changed, and their contents are compared, not their
    // addresses.
    const bool changed = previousScriptingSettings && scriptingSettings && *previousScriptingSettings != *scriptingSettings;
    // Stopping comes before starting, so a server with outdated settings is ended first. Each
    // service may be absent from the table and is tested before its call.
    if ((changed || !scriptingEnabled) && services.stopScriptingServer) services.stopScriptingServer();
    if (!scriptingEnabled) return;
    StartScriptingServer();
    if (services.registerCoSimulationLibrary) services.registerCoSimulationLibrary(&model);
    if (services.registerScriptingLibrary) services.registerScriptingLibrary();
}

void ModelSettings::StartScriptingServer() {
    // The server gets a plain pointer while this object keeps ownership of the settings.
    if (auto start = GetModelServices().startScriptingServer) start(scriptingSettings.get());
}

void ModelSettings::ApplyGeneralSimulationProperties() {
    const int values[5] = {
        model.properties.GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints"),
        model.properties.GetModelSettingsInt(L"VazOviProps", L"BruteForceAlways"),
        model.properties.GetModelSettingsInt(L"VazOviProps", L"ClearVarsAtStart"),
        model.properties.GetModelSettingsInt(L"VazOviProps", L"DistrCurvesAtEnd"),
        model.properties.GetModelSettingsInt(L"VazOviProps", L"Loop3DReplay"),
    };
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    // The comparison has to come before the stores below, which would make both sides equal. The
    // experiment is marked as changed only for a real difference, so applying the same values
    // twice doesn't mark it again.
    const bool changed = values[0] != updateAfterNPoints.load() || values[1] != bruteForceAlways.load() ||
                         values[2] != clearVarsAtStart.load() || values[3] != distributeCurvesAtEnd ||
                         values[4] != loop3DReplay.load();
    updateAfterNPoints.store(values[0]);
    bruteForceAlways.store(values[1]);
    clearVarsAtStart.store(values[2]);
    distributeCurvesAtEnd = values[3];
    loop3DReplay.store(values[4]);
    if (changed) {
        model.experiment.changed.store(1);
        model.experiment.plotSettingsChanged.store(1);
    }
    model.runState.store(kRunIdle);
    model.stopRequested.store(0);
    // The lock is given up before the services are called, so stopping or starting the server
    // doesn't keep others waiting for the simulation.
    lock.Unlock();
    ApplyScriptingServerSettings();
}

// Returns 0 and keeps the old value when the idle lock isn't obtained. The number is stored as
// given, without a range check.
int ModelSettings::SetUpdateAfterNPoints(int n) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    updateAfterNPoints.store(n);
    return 1;
}


int Model::CalculateDiscreteModelOnce(int discreteIndex) {
    if (simulatorIndex.load() < 0) return 0;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    return WithSimulator(
        0, [&](Simulator& simulator) { return simulator.CalculateDiscreteSystem(discreteIndex); });
}

// All keys are compared with the name as given before any is compared with the name plus "Method".
// Asked for "Abc", a method keyed "Abc" wins over one keyed "AbcMethod", wherever the two stand in
// the list. Entries that are null or have no key are passed over, and null is returned when
// neither form matches.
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

