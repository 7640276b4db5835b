// The co-simulation step: the master's inputs go into the model, the run
// goes on on the model's thread until it halts (at the output time, at an
// event, at its end), and the answer gives the time, how the step ended,
// the outputs and the events that fired.
//
// The step holds the simulation lock while it reads and changes the model
// and hands the run over with the lock still held, so that the request is
// taken (the request's own lock is the same recursive lock) and the model's
// thread begins only once the step waits. It waits with the lock released
// for the run's completion function, which sets the step-pending flag back
// and signals; the wait also ends when the model is cleared meanwhile.

#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "cosimulation/QuorvexMethods.h"
#include "cosimulation/VariableValues.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/format.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Set by a step before it hands the run over, cleared by the run's
// completion function (on the model's thread) or by a step that gives up.
std::atomic<bool> stepPending{false};
std::mutex doneMutex;  // orders the flag's clearing with the waiter's check
std::condition_variable doneSignal;

// How often a waiting step looks whether its model is still there.
constexpr auto kModelCheckInterval = std::chrono::milliseconds(100);

void QuorvexStepDone() {
    {
        std::lock_guard<std::mutex> hold(doneMutex);
        stepPending.store(false);
    }
    doneSignal.notify_all();
}

// Waits, with the simulation lock released, until the run's completion came,
// then takes the lock again. False when the model was cleared meanwhile
// (the flag is then cleared by the step itself).
bool WaitForRun(SimulationLock& lock, const QuorvexLibrary& library, const Model& model) {
    lock.Unlock();
    bool present = true;
    {
        std::unique_lock<std::mutex> hold(doneMutex);
        while (stepPending.load()) {
            if (doneSignal.wait_for(hold, kModelCheckInterval, [] { return !stepPending.load(); })) break;
            if (model.IsBeingCleared() || !library.HoldModel()) {
                stepPending.store(false);
                present = false;
            }
        }
    }
    while (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        if (model.IsBeingCleared()) return false;
    }
    return present && !model.IsBeingCleared();
}

// The model's inputs by name, made once for a step, so that a step naming
// every input costs the inputs once each; of two inputs of one name the
// first in the list answers.
std::unordered_map<std::wstring, Variable*> ImportsByName(Model& model) {
    std::unordered_map<std::wstring, Variable*> byName;
    const VariableList& imports = model.Variables().GetVariableList(kListImportVariables);
    for (int i = 0; i < imports.GetCount(); ++i) {
        Variable* variable = imports[i];
        if (!variable) continue;
        MyString own;
        variable->GetName(own, 0);
        if (own.GetString()) byName.emplace(own.GetString(), variable);
    }
    return byName;
}

bool Fired(Variable* variable) {
    const double* values = variable ? variable->GetValueStorage() : nullptr;
    return values && !(values[0] == 0.0);
}

}  // namespace

bool QuorvexStepPending() { return stepPending.load(); }

bool QuorvexStep::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: model not initialized");
    if (model->IsCoSimulationSuspended()) return FailCoSimulation(response, L"Simulation suspended, cannot take step now.");
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        return FailCoSimulation(response, L"Internal error: Cannot obtain model lock");
    }
    if (stepPending.load()) return FailCoSimulation(response, L"Internal error: Double invoke to step function");
    if (!library->IsCoSimulating()) {
        return FailCoSimulation(response, L"Internal error: Simulation not yet initialized for Co-Simulation");
    }
    const int runState = model->GetRunState();
    const int clearMode = model->Settings().GetClearVarsAtStart();
    if (runState == kRunIdle) model->Settings().SetClearVarsAtStart(2);

    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    bool singleStep = false;
    double outputTime = 0.0;
    if (!parameters || !parameters->GetBoolean(wxString(L"singleStep"), &singleStep) ||
        !parameters->GetDouble(wxString(L"outputTime"), &outputTime)) {
        return FailWithCode(response, 0);
    }
    // The run's own time event at the output time turns a time that is no
    // finite number into an error that ends the run.
    if (!std::isfinite(outputTime)) {
        return FailCoSimulation(response,
                                platform::FormatW(L"The output time %lg is not a finite number.", outputTime).c_str());
    }
    // A run goes forward only: a target before the run's current time would
    // never be reached and the model would run to its end.
    if (outputTime != 0.0 && !singleStep && runState != kRunIdle) {
        const double now = GetSimulatorCurrentTime(model->GetSimulatorIndex());
        if (!(outputTime >= now)) {
            return FailCoSimulation(
                response, platform::FormatW(L"The output time %lg lies before the current time %lg.", outputTime, now).c_str());
        }
    }
    xrlArray* inputs = parameters->GetArrayPtr(wxString(L"inputs"));
    if (!inputs) return FailCoSimulation(response, L"Internal error: no inputs array in call.");
    const std::unordered_map<std::wstring, Variable*> imports =
        inputs->GetSize() > 0 ? ImportsByName(*model) : std::unordered_map<std::wstring, Variable*>{};
    bool inputsSet = false;
    for (int i = 0; i < inputs->GetSize(); ++i) {
        xrlStruct* input = inputs->GetStructPtr(i);
        if (!input) return FailCoSimulation(response, L"Internal error: an input is not a structure.");
        const wchar_t* given = input->GetStringPtr(wxString(L"name"));
        std::wstring name = given ? given : L"";
        for (wchar_t& c : name) {
            if (c == L'.') c = L'\\';
        }
        const auto found = imports.find(name);
        if (found == imports.end()) continue;
        Variable* variable = found->second;
        // An infinity or a NaN would end the run as an error at its first
        // use.
        xrlArray* values = input->GetArrayPtr(wxString(L"value"));
        if (ValuesHoldNoFiniteNumber(values) ||
            !SetVariableFromValues(values, input->GetArrayPtr(wxString(L"size")), variable, -1, -1)) {
            return FailCoSimulation(response, platform::FormatW(L"Cannot read variable from xml: %ls", name.c_str()).c_str());
        }
        inputsSet = true;
    }
    // The run goes on from rates it computed with the inputs before: its
    // next step calculates the model again where it starts, as after a
    // change of parameters (a step that ended at its output time does so
    // at that time's event, one that an event ended does not).
    if (inputsSet) WithSimulator(model->GetSimulatorIndex(), [](Simulator& simulator) { simulator.SetParametersChanged(); });

    const int wasActive = model->IsCoSimulationActive();
    model->SetCoSimulationActive(1);
    model->SetCoSimulationTargetTime(outputTime);
    // A request to a running model would be refused without a completion.
    const bool handOver = outputTime == 0.0 || singleStep || runState == kRunIdle || runState == kRunStopped;
    if (handOver && model->IsBusy()) {
        model->SetCoSimulationTargetTime(0.0);
        model->SetCoSimulationActive(wasActive);
        model->Settings().SetClearVarsAtStart(clearMode);
        return FailCoSimulation(response, L"Internal error: The simulation is busy running.");
    }
    // A step that fails answers the newest error its run logged.
    const unsigned long long errorMark = model->GetLog().ErrorMark();
    if (handOver) {
        // From here on the run's state is the model's.
        library->SetRunPrepared(false);
        stepPending.store(true);
        // A single step is one step whatever the run state: on a run not
        // yet begun it begins the run at its start.
        if (outputTime == 0.0) {
            model->StartSimulation(&QuorvexStepDone);
        } else if (singleStep) {
            model->OneSimulationStep(&QuorvexStepDone);
        } else if (runState == kRunIdle) {
            model->StartSimulation(&QuorvexStepDone);
        } else {
            model->ContinueSimulation(&QuorvexStepDone);
        }
        if (!WaitForRun(lock, *library, *model)) {
            return FailCoSimulation(response, L"Internal error: The model was cleared during the step.");
        }
    }
    const double time = GetSimulatorCurrentTime(model->GetSimulatorIndex());
    model->SetCoSimulationTargetTime(0.0);
    model->SetCoSimulationActive(wasActive);
    model->Settings().SetClearVarsAtStart(clearMode);

    int outcome = 0;
    switch (model->GetRunState()) {
        case kRunIdle:
            outcome = -1;
            break;
        case kRunStopped:
            if (model->GetStopRequested()) {
                lock.Unlock();
                model->Scripting().AskHostToStopSimulation();
                model->Scripting().SetScriptMode(false, true);
                lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
                outcome = 3;
            }
            break;
        case kRunFinished:
            lock.Unlock();
            model->Scripting().AskHostToStopSimulation();
            lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
            outcome = 1;
            break;
        default:
            break;
    }
    std::vector<Variable*> events = model->Scripting().GetCoSimulationStopConditions();
    std::erase_if(events, [](Variable* variable) { return !Fired(variable); });
    std::vector<Variable*> outputs;
    const VariableList& exports = model->Variables().GetVariableList(kListExportVariables);
    for (int i = 0; i < exports.GetCount(); ++i) {
        if (exports[i]) outputs.push_back(exports[i]);
    }
    xrlStruct* result = response->GetStructPtr();
    if (!result || !result->SetDouble(wxString(L"time"), time)) return FailWithCode(response, 0);
    if (outcome == 0 && !events.empty()) outcome = 2;
    if (outcome == -1) {
        const MyString reason = model->GetLog().LastErrorSince(errorMark);
        const std::wstring text =
            reason.Text()[0] ? L"Simulation exception: " + std::wstring(reason.Text()) : L"Simulation exception";
        return FailCoSimulation(response, text.c_str(), kCoSimulationStepException);
    }
    if (!result->SetInteger(wxString(L"result"), outcome)) return FailWithCode(response, 0);
    xrlArray* outputList = result->GetArrayPtr(wxString(L"outputs"));
    if (!outputList) return FailWithCode(response, 0);
    if (!WriteVariablesWithValues(outputs, outputList)) {
        return FailCoSimulation(response, L"Internal error: Failed to set export variables");
    }
    xrlArray* eventList = result->GetArrayPtr(wxString(L"events"));
    if (!eventList) return FailWithCode(response, 0);
    for (Variable* variable : events) {
        if (!eventList->AddString(wxString(DottedVariableName(*variable)))) return FailWithCode(response, 0);
    }
    return true;
}
