// The co-simulation life cycle: version, initialise, load, start, stop,
// suspend, resume, terminate and status.

#include <cmath>
#include <memory>

#include "cosimulation/QuorvexMethods.h"
#include "cosimulation/LibraryShared.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "foundation/PathHelpers.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/XMLRPCBlock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "plot/PlotManagerTable.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The report of a run's end in the log: off while a co-simulation steps
// (the model then posts only messages above information).
void SetReportRunEnd(Model& model, bool report) { model.GetLog().SetCoSimulationStepValue(report ? 0 : 1); }

// The axis ranges are recalculated first, so that the plots are drawn with ranges that fit the
// run's final data.
void RedrawPlots(Model& model) {
    const int plots = model.GetPlotManagerIndex();
    PlotManagerRecalculateAxisRanges(plots);
    PlotManagerDrawNon3DPlots(plots);
}

// A path without text is treated as empty, so the caller can compare the result without a null
// check of its own.
MyString FileNamePart(const MyString& path) {
    MyString name;
    GetPathFileName(path.GetString() ? path.GetString() : L"", name);
    return name;
}

}  // namespace

// Needs no model, so it answers before anything is loaded. The three entries are written one after
// the other, and the first that cannot be written turns the answer into fault code 0.
bool QuorvexGetVersion::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    xrlStruct* result = response ? response->GetStructPtr() : nullptr;
    if (!result || !result->SetString(wxString(L"name"), L"Veltra")) return FailWithCode(response, 0);
    int version[4] = {0, 0, 0, 0};
    SimulatorModuleVersion(version);
    const std::wstring text = platform::FormatW(L"%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
    if (!result->SetString(wxString(L"version"), text.c_str())) return FailWithCode(response, 0);
    // The interface version comes from the library object that Getxrl returns, not from this
    // method's own library pointer.
    xrlLibrary* owner = Getxrl();
    if (!owner || !result->SetString(wxString(L"interfaceVersion"), owner->GetInterfaceVersion())) {
        return FailWithCode(response, 0);
    }
    return true;
}

bool QuorvexInitialize::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: model not initialized");
    // Clearing the logged values also serves as the test that the model is free: a refusal ends
    // the call before any flag changes.
    if (!model->Dialogs().ClearLogVariableValues()) {
        return FailCoSimulation(response, L"Internal error: Cannot initialize model (perhaps other model still running?)");
    }
    if (!response->SetBoolean(true)) return FailWithCode(response, 4);
    // Set only after the answer is in place, so a failed call does not open the way for
    // quorvex.step, which refuses to run without this flag. The run is not marked as prepared
    // here; quorvex.start does that.
    library->SetCoSimulating(true);
    return true;
}

// Finds the file name among the properties, keeps or replaces the model, then processes it and
// opens its simulator. The library's co-simulating and prepared flags stay as they were;
// quorvex.start sets both.
bool QuorvexLoad::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: No model reference.");
    // The block is fetched only to see that it exists; nothing below uses it.
    if (!GetXMLRPCBlock()) return FailCoSimulation(response, L"Internal error: Cannot get callback function.");
    const MyString current = model->GetExperimentFileName();
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    xrlArray* properties = parameters ? parameters->GetArrayPtr(wxString(L"properties")) : nullptr;
    if (!properties) return FailCoSimulation(response, L"Internal error: no properties array in call.");
    MyString requested;
    for (int i = 0; i < properties->GetSize(); ++i) {
        xrlStruct property;
        // An entry that is no structure is skipped, but a structure without a key fails the whole
        // call. Properties with other keys are passed over before their value is read, so they
        // need none.
        if (!properties->GetStruct(i, &property)) continue;
        const wchar_t* key = property.GetStringPtr(wxString(L"key"));
        if (!key) return FailCoSimulation(response, L"Internal error: Structure does not contain key.");
        if (std::wstring(key) != L"name") continue;
        const wchar_t* value = property.GetStringPtr(wxString(L"value"));
        if (!value) return FailCoSimulation(response, L"Internal error: Structure does not contain value.");
        // The loop does not stop at the first match, so of several "name" properties the last one
        // counts.
        requested.AssignWide(value);
    }
    // Catches both a missing "name" property and one whose value is empty.
    if (requested.IsEmpty()) return FailCoSimulation(response, L"No filename found in the properties");
    int index = model->GetModelIndex();
    // The model keeps its file when the request names that file: alike
    // without regard to case and one file on the disk (a name in other
    // letters names another file here).
    const std::wstring currentText = current.GetString() ? current.GetString() : L"";
    const bool sameFile = requested.CompareNoCase(currentText.c_str()) == 0 &&
                          platform::IsSameFile(std::wstring_view(requested.GetString()), std::wstring_view(currentText));
    if (!sameFile) {
        // HostLoad answers with the index of the loaded model, which may differ from the one
        // passed in; a negative number means failure.
        const int loaded = HostLoad(index, requested.GetString(), false);
        if (loaded < 0) return FailCoSimulation(response, L"Internal error: Error loading model.");
        auto at = GetModelServices().modelAtIndex;
        if (std::shared_ptr<Model> replacement = at ? at(loaded) : nullptr) {
            // The library must point to the new model before this call returns, since later
            // methods obtain their model through it. If the host has no model at the loaded index,
            // the old model and index stay in use and the name check further down decides.
            library->SetModel(replacement.get());
            model = replacement;
            // The loaded model is the one to process and run: the model it
            // replaced may be gone from the host under its own index.
            index = model->GetModelIndex();
        }
    }
    if (!model) return FailCoSimulation(response, L"Internal error: No model reference.", kCoSimulationNoModelAfterLoad);
    MyString processed;
    // Processing comes before opening the simulator, and either failure ends the load with the
    // library already pointing to the new model.
    if (!HostProcess(index, processed)) return FailCoSimulation(response, L"Internal error: Processing of model failed.");
    if (!HostOpenSimulator(index)) return FailCoSimulation(response, L"Internal error: Starting of simulator failed.");
    // Only the file names are compared, without regard to case, so a request for
    // "C:\plants\Tank.mdl" matches a model that now reports "tank.mdl".
    const MyString now = FileNamePart(model->GetExperimentFileName());
    if (now.CompareNoCase(FileNamePart(requested).GetString()) != 0) {
        return FailCoSimulation(response, L"Internal error: Rare case, model could not be loaded.");
    }
    if (!response->SetBoolean(true)) return FailWithCode(response, 1);
    return true;
}

// Checks the times, prepares and initialises the run and switches on script mode, but takes no
// step: the run itself begins with the first quorvex.step. The library's flags change only at the
// end, so a failure on the way leaves them as they were.
bool QuorvexStart::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailCoSimulation(response, L"Internal error: cannot obtain method call structure.");
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: model not initialized");
    if (!model->Dialogs().ClearLogVariableValues()) {
        return FailCoSimulation(response, L"Internal error: Uninitialization failed (is other model still running?).");
    }
    double start = 0.0, finish = 0.0;
    if (!parameters->GetDouble(wxString(L"startTime"), &start)) {
        return FailCoSimulation(response, L"Internal error: cannot obtain start time");
    }
    if (!parameters->GetDouble(wxString(L"finishTime"), &finish)) {
        return FailCoSimulation(response, L"Internal error: cannot obtain finish time");
    }
    // A time that is no finite number would be left in the run's settings by
    // a start that cannot begin.
    if (!std::isfinite(start)) {
        return FailCoSimulation(response, platform::FormatW(L"The start time %lg is not a finite number.", start).c_str());
    }
    if (!std::isfinite(finish)) {
        return FailCoSimulation(response, platform::FormatW(L"The finish time %lg is not a finite number.", finish).c_str());
    }
    // Equal times are refused too: 0 to 10 passes, 5 to 5 does not.
    if (start >= finish) return FailCoSimulation(response, L"finish time should be bigger than start time");
    // The times are stored only after every check on them has passed, and before the run is
    // prepared and initialised.
    WithSimulator(model->GetSimulatorIndex(), [&](Simulator& simulator) { simulator.InitializeTime(start, finish); });
    if (!model->PrepareRun()) return FailCoSimulation(response, L"Internal error: failed to (pre)initialize simulation");
    // The stored runs are dropped only once preparation has succeeded, so a failure there leaves
    // them in place.
    model->StoredRuns().ClearAllRuns();
    // A step on an idle run sets this same value and afterwards puts back the one it found, so the
    // setting made here outlasts the steps.
    model->Settings().SetClearVarsAtStart(2);
    if (!model->RequestInitializeCoSimulation()) {
        return FailCoSimulation(response, L"Internal error: failed to initialize simulation");
    }
    if (!model->Scripting().SetScriptMode(true, true)) {
        return FailCoSimulation(response, L"Internal error: failed to change simulator button state");
    }
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    library->SetCoSimulating(true);
    // Lets quorvex.getStatus answer 1 while the model still counts as idle; the step clears it
    // when it hands the run over.
    library->SetRunPrepared(true);
    SetReportRunEnd(*model, false);
    return true;
}

bool QuorvexStop::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: model not initialized");
    // Switched back on before the host is asked to stop, so that the end of this run is reported.
    SetReportRunEnd(*model, true);
    if (!model->Scripting().AskHostToStopSimulation()) return FailCoSimulation(response, L"Stop Simulation failed.");
    MyString errorText;
    // The log is written after the host has stopped the simulation. If writing fails, the plots
    // are not redrawn and the library stays in co-simulation.
    if (!model->Scripting().WriteLogForCoSimulationStop(errorText)) {
        return FailCoSimulation(response, errorText.IsEmpty() ? L"Error writing CSV variables." : errorText.GetString());
    }
    RedrawPlots(*model);
    library->SetCoSimulating(false);
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}

// Ends the co-simulation like quorvex.stop, but writes no variable log and also leaves the script
// mode that quorvex.start switched on.
bool QuorvexTerminate::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: No model reference.");
    SetReportRunEnd(*model, true);
    if (!model->Scripting().AskHostToStopSimulation()) return FailCoSimulation(response, L"Internal error: Cannot stop simulation.");
    // The result is ignored on purpose of going on: the simulation has already been stopped, and
    // the plots and the flag are still brought up to date.
    model->Scripting().SetScriptMode(false, true);
    RedrawPlots(*model);
    library->SetCoSimulating(false);
    if (!response->SetBoolean(true)) return FailWithCode(response, 5);
    return true;
}

bool QuorvexSuspend::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: model not initialized");
    // While the model is suspended quorvex.step answers with a fault. The library's flags are
    // untouched, so quorvex.resume is enough to let stepping go on.
    model->SuspendCoSimulation();
    SetReportRunEnd(*model, true);
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}

bool QuorvexResume::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: model not initialized");
    model->ResumeCoSimulation();
    // Steps may follow again, so the report goes off as it does after quorvex.start.
    SetReportRunEnd(*model, false);
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}

// Reduces the model's run state and the library's prepared flag to one number, and changes
// neither.
bool QuorvexGetStatus::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    xrlStruct* result = response ? response->GetStructPtr() : nullptr;
    if (!result) return FailCoSimulation(response, L"Internal error: cannot obtain response structure.");
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, L"Internal error: No model reference.");
    // A run that a start prepared and no step has begun is initialised (1),
    // though the model counts it as no run until its first step.
    int status = 0;
    switch (model->GetRunState()) {
        case kRunRunning:
        case kRunStopped: {
            const int simulator = model->GetSimulatorIndex();
            // A running or stopped run counts as under way only once its time has moved: with a
            // start time of 0, a current time of 0 gives 1 and 0.5 gives 2.
            status = GetSimulatorCurrentTime(simulator) > GetSimulatorStartTime(simulator) ? 2 : 1;
            break;
        }
        case kRunFinished:
            status = 3;
            break;
        case kRunIdle:
            status = library->IsRunPrepared() ? 1 : 0;
            break;
        default:
            status = 0;
    }
    if (!result->SetInteger(wxString(L"status"), status)) return FailWithCode(response, 0);
    return true;
}
