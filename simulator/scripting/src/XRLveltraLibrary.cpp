// The scripting method library: its method table and the active-model frame.

#include "scripting/XRLveltraLibrary.h"

#include <filesystem>
#include <system_error>

#include <vector>

#include "cosimulation/LibraryShared.h"
#include "foundation/XMLDocument.h"
#include "model/HostCalls.h"
#include "scripting/CodeGenerationMethods.h"
#include "scripting/ModelMethods.h"
#include "scripting/PlotMethods.h"
#include "scripting/RunMethods.h"
#include "scripting/SettingsMethods.h"
#include "scripting/SimulatorMethods.h"
#include "scripting/VariableMethods.h"
#include "scripting/XMLRPCServer.h"
#include "xmlrpc/xrlServer.h"
#include "model/ModelServices.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMethodCall.h"

namespace {

struct MethodEntry {
    const char* name;
    // Appears in the log message when a method cannot be added; the registration itself goes by
    // name.
    const char* className;
    bool framed;  // runs the active-model frame
    // Creates the method on the heap, bound to the library passed in.
    xrlMethod* (*make)(XRLveltraLibrary* library);
};

// Each instantiation is a plain function of the same signature, which lets the table hold
// constructors of unrelated method classes as ordinary function pointers. A new method class needs
// a constructor that takes the library.
template <class Method>
xrlMethod* Make(XRLveltraLibrary* library) {
    return new Method(library);
}

// The methods in their registration order.
const MethodEntry kMethods[] = {
    {"qorm.getVersion", "qormGetVersion", false, &Make<qormGetVersion>},
    {"qorm.setScriptMode", "qormSetScriptMode", true, &Make<qormSetScriptMode>},
    {"qorm.openModel", "qormOpenModel", false, &Make<qormOpenModel>},
    {"qorm.saveModel", "qormSaveModel", true, &Make<qormSaveModel>},
    {"qorm.closeModel", "qormCloseModel", true, &Make<qormCloseModel>},
    {"qorm.close", "qormClose", false, &Make<qormClose>},
    {"qorm.getModels", "qormGetModels", false, &Make<qormGetModels>},
    {"qorm.getActiveModel", "qormGetActiveModel", false, &Make<qormGetActiveModel>},
    {"qorm.setActiveModel", "qormSetActiveModel", false, &Make<qormSetActiveModel>},
    {"qorm.model.process", "qormProcessModel", true, &Make<qormProcessModel>},
    {"qorm.simulator.run", "qormRun", true, &Make<qormRun>},
    {"qorm.simulator.singleStep", "qormSingleStep", true, &Make<qormSingleStep>},
    {"qorm.simulator.setLogVariables", "qormSetLogVariables", true, &Make<qormSetLogVariables>},
    {"qorm.simulator.setMonitorVariables", "qormSetMonitorVariables", true, &Make<qormSetMonitorVariables>},
    {"qorm.simulator.getLogValues", "qormGetLogValues", true, &Make<qormGetLogValues>},
    {"qorm.simulator.writeLogToCsv", "qormWriteLogToCSV", true, &Make<qormWriteLogToCSV>},
    {"qorm.model.getVariables", "qormGetVariables", true, &Make<qormGetVariables>},
    {"qorm.model.setVariables", "qormSetVariables", true, &Make<qormSetVariables>},
    {"qorm.simulator.getMonitorValues", "qormGetMonitorValues", true, &Make<qormGetMonitorValues>},
    {"qorm.simulator.clearRun", "qormClearRun", true, &Make<qormClearRun>},
    {"qorm.simulator.generateCCode", "qormGenerateCCode", true, &Make<qormGenerateCCode>},
    {"qorm.simulator.getCCodeTargets", "qormGetCCodeTargets", true, &Make<qormGetCCodeTargets>},
    {"qorm.simulator.generateMatlabCode", "qormGenerateMatlabCode", true, &Make<qormGenerateMatlabCode>},
    {"qorm.simulator.getMatlabCodeTargets", "qormGetMatlabCodeTargets", true, &Make<qormGetMatlabCodeTargets>},
    {"qorm.simulator.generateXMLCode", "qormGenerateXMLCode", true, &Make<qormGenerateXMLCode>},
    {"qorm.simulator.getDocumentationTargets", "qormGetDocumentationTargets", true, &Make<qormGetDocumentationTargets>},
    {"qorm.querySettings", "qormQuerySettings", true, &Make<qormQuerySettings>},
    {"qorm.setSettings", "qormSetSettings", true, &Make<qormSetSettings>},
    {"qorm.model.linearizeModel", "qormLinearizeModel", true, &Make<qormLinearizeModel>},
    {"qorm.model.queryImplementations", "qormQueryImplementations", true, &Make<qormQueryImplementations>},
    {"qorm.model.setImplementations", "qormSetImplementations", true, &Make<qormSetImplementations>},
    {"qorm.model.changeImplementations", "qormChangeImplementations", true, &Make<qormChangeImplementations>},
    {"qorm.model.getImplementations", "qormGetImplementations", false, &Make<qormGetImplementations>},
    {"qorm.util.setWindowSize", "qormSetWindowSize", false, &Make<qormSetWindowSize>},
    {"qorm.util.getWindowSize", "qormGetWindowSize", false, &Make<qormGetWindowSize>},
    {"qorm.util.getMemoryUsage", "qormMemoryUsage", true, &Make<qormMemoryUsage>},
    {"qorm.plot.savePlotAsBitmap", "qormPlotSavePlotAsBitmap", true, &Make<qormPlotSavePlotAsBitmap>},
    {"qorm.plot.addPlotWindow", "qormPlotAddPlotWindow", true, &Make<qormPlotAddPlotWindow>},
    {"qorm.plot.removePlotWindow", "qormPlotRemovePlotWindow", true, &Make<qormPlotRemovePlotWindow>},
    {"qorm.plot.addPlotToWindow", "qormPlotAddPlotToWindow", true, &Make<qormPlotAddPlotToWindow>},
    {"qorm.plot.removePlotFromWindow", "qormPlotRemovePlotFromWindow", true, &Make<qormPlotRemovePlotFromWindow>},
    {"qorm.plot.addCurveToPlot", "qormPlotAddCurveToPlot", true, &Make<qormPlotAddCurveToPlot>},
    {"qorm.plot.removeCurveFromPlot", "qormPlotRemoveCurveFromPlot", true, &Make<qormPlotRemoveCurveFromPlot>},
    {"qorm.plot.getCurvesFromPlot", "qormPlotGetCurvesFromPlot", true, &Make<qormPlotGetCurvesFromPlot>},
    {"qorm.plot.hidePlotWindow", "qormPlotHidePlotWindow", true, &Make<qormPlotHidePlotWindow>},
    {"qorm.plot.hidePlot", "qormPlotHidePlot", true, &Make<qormPlotHidePlot>},
    {"qorm.plot.hideCurve", "qormPlotHideCurve", true, &Make<qormPlotHideCurve>},
    {"qorm.plot.getPlotWindows", "qormPlotGetPlotWindows", true, &Make<qormPlotGetPlotWindows>},
    {"qorm.plot.getPlotsFromWindow", "qormPlotGetPlotsFromWindow", true, &Make<qormPlotGetPlotsFromWindow>},
    {"qorm.simulator.openSimulator", "qormSimulatorOpenSimulator", true, &Make<qormSimulatorOpenSimulator>},
    {"qorm.simulator.closeSimulator", "qormSimulatorCloseSimulator", true, &Make<qormSimulatorCloseSimulator>},
    {"qorm.simulator.start", "qormSimulatorStartSimulation", true, &Make<qormSimulatorStartSimulation>},
    {"qorm.simulator.stop", "qormSimulatorStopSimulation", true, &Make<qormSimulatorStopSimulation>},
    {"qorm.simulator.isSimulating", "qormSimulatorIsSimulating", true, &Make<qormSimulatorIsSimulating>},
    {"qorm.simulator.copyStatesToInitials", "qormSimulatorCopyStatesToInitials", true, &Make<qormSimulatorCopyStatesToInitials>},
};

}  // namespace

// The one place that holds the active identifier; -1 means that no model is active. The static is
// initialised on first use, and callers get a reference to the same atomic, so a store through it
// is seen by the next load anywhere.
std::atomic<int>& ActiveModelId() {
    static std::atomic<int> id{-1};
    return id;
}

XRLveltraLibrary::XRLveltraLibrary() {
    // The implementation version is the file version of this module.
    SimulatorModuleVersion(implementationVersion);
    // Together these read 1.0.5.0. They are set by hand and do not follow the module's file
    // version.
    interfaceVersion[0] = 1;
    interfaceVersion[1] = 0;
    interfaceVersion[2] = 5;
    interfaceVersion[3] = 0;
    for (const MethodEntry& entry : kMethods) {
        xrlMethod* method = entry.make(this);
        // A method that is refused is logged and the loop goes on, so one bad entry does not keep
        // the rest of the table from being registered.
        if (!AddMethod(method, entry.name)) {
            XRLFunctions::xrlLog(XRL_LOG_ERROR, L"Could not add method : %s<-->%s", wxString(entry.name).wc_str(),
                                 wxString(entry.className).wc_str());
        }
    }
}

// The identifier is loaded once, so the test and the lookup use the same value even if another
// thread changes it in between. The result is null when the service is not set or no model is
// active, and callers must test for that.
std::shared_ptr<Model> ActiveModelObject() {
    auto at = GetModelServices().modelAtIndex;
    const int active = ActiveModelId().load();
    return at && active >= 0 ? at(active) : nullptr;
}

// Keeps the current model if it still exists and otherwise moves to another one, so a call may
// change ActiveModelId as a side effect. With 3 active and the host listing 0 and 2, model 2
// becomes active; with an empty list the identifier becomes -1 and the result is false.
bool EnsureActiveModel() {
    std::atomic<int>& active = ActiveModelId();
    const int current = active.load();
    auto inUse = GetModelServices().modelIndexInUse;
    // The quick way out: when the service confirms the index, the host is not asked for its list.
    if (current >= 0 && inUse && inUse(current)) return true;
    std::vector<int> identifiers;
    if (!HostGetModels(identifiers, true) || identifiers.empty()) {
        active.store(-1);
        return false;
    }
    // The service may be unset or may not confirm the index; the host's list then decides, and a
    // current model found in it stays active.
    if (current != -1) {
        for (int identifier : identifiers) {
            if (identifier == current) return true;
        }
    }
    // The last model listed takes over. The return below repeats the sign test because a negative
    // identifier would not count as an active model in ActiveModelObject either.
    active.store(identifiers.back());
    return identifiers.back() >= 0;
}

// Scripting methods that need a model call this before anything else and return false at once when
// it fails, as the fault is already set. The response may be null; the result is then the only
// sign.
bool EnterActiveModelFrame(xrlMethodResponse* response) {
    if (EnsureActiveModel()) return true;
    if (response) response->SetCustomFault(kScriptingFaultCode, wxString(L"No active model present"));
    return false;
}

// Turns a name given by a script into a path inside the server's store folder. On false the fault
// is already set if there is a response, and the caller should not use the path.
bool ResolveInOutputFolder(const std::wstring& name, std::wstring* path, xrlMethodResponse* response) {
    xrlServer* running = GetXMLRPCServer();
    // GetXMLRPCServer gives null once StopXMLRPCServer has taken the server, even while a method
    // is still running. The folder is then empty and the name is refused below.
    const wxString store = running ? running->GetStoreDir() : wxString();
    const std::wstring folder(store.wc_str());
    std::error_code missing;
    // The overload with an error code reports a folder that cannot be examined as false instead of
    // throwing out of the method.
    if (folder.empty() || !std::filesystem::is_directory(std::filesystem::path(platform::WideToFileName(folder)), missing)) {
        // Nothing can be written without the folder, whatever the name.
        if (response) {
            response->SetCustomFault(kScriptingFaultCode,
                                     wxString(L"The scripting output folder \"" + folder + L"\" does not exist"));
        }
        return false;
    }
    std::wstring unusable;
    // ResolveInsideFolder fills path on success. On failure, unusable tells the two cases apart:
    // left empty, the name lies outside the folder; otherwise it goes into the text that explains
    // why the name cannot be used.
    if (ResolveInsideFolder(folder, name, path, &unusable)) return true;
    if (response) {
        response->SetCustomFault(kScriptingFaultCode,
                                 wxString(unusable.empty() ? std::wstring(L"The name lies outside the scripting output folder")
                                                           : UnusableNameText(name, unusable)));
    }
    return false;
}

// The result is false in each case, so a method can set its fault and leave in one statement:
// return FailMethod(response, text).
bool FailMethod(xrlMethodResponse* response, const wchar_t* text) {
    if (response) response->SetCustomFault(kScriptingFaultCode, wxString(text));
    return false;
}

// The host's text is read into the response by ReadHostReply. Only a reply without a root and one
// the response refuses become faults here; any other outcome counts as success.
bool AnswerWithHostReply(const std::wstring& reply, xrlMethodResponse* response) {
    switch (ReadHostReply(reply, response)) {
        case HostReply::NoRoot:
            return FailMethod(response, L"Could not process XML return string from host");
        case HostReply::Refused:
            return FailMethod(response, L"Could not set return string from host");
        default:
            return true;
    }
}
