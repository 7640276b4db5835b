// The scripting method library: its method table and the active-model frame.

#include "scripting/XRLveltraLibrary.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/DLLVersion.h"
#include "model/HostCalls.h"
#include "platform/modules.h"
#include "scripting/XMLRPCServer.h"
#include "xmlrpc/xrlServer.h"
#include "model/ModelServices.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMethodCall.h"

namespace {

struct MethodEntry {
    const char* name;
    const char* className;
    bool framed;  // runs the active-model frame
};

// The methods in their registration order.
const MethodEntry kMethods[] = {
    {"qorm.getVersion", "qormGetVersion", false},
    {"qorm.setScriptMode", "qormSetScriptMode", true},
    {"qorm.openModel", "qormOpenModel", false},
    {"qorm.saveModel", "qormSaveModel", true},
    {"qorm.closeModel", "qormCloseModel", true},
    {"qorm.close", "qormClose", false},
    {"qorm.getModels", "qormGetModels", false},
    {"qorm.getActiveModel", "qormGetActiveModel", false},
    {"qorm.setActiveModel", "qormSetActiveModel", false},
    {"qorm.model.process", "qormProcessModel", true},
    {"qorm.simulator.run", "qormRun", true},
    {"qorm.simulator.singleStep", "qormSingleStep", true},
    {"qorm.simulator.setLogVariables", "qormSetLogVariables", true},
    {"qorm.simulator.setMonitorVariables", "qormSetMonitorVariables", true},
    {"qorm.simulator.getLogValues", "qormGetLogValues", true},
    {"qorm.simulator.writeLogToCsv", "qormWriteLogToCSV", true},
    {"qorm.model.getVariables", "qormGetVariables", true},
    {"qorm.model.setVariables", "qormSetVariables", true},
    {"qorm.simulator.getMonitorValues", "qormGetMonitorValues", true},
    {"qorm.simulator.clearRun", "qormClearRun", true},
    {"qorm.simulator.generateCCode", "qormGenerateCCode", true},
    {"qorm.simulator.getCCodeTargets", "qormGetCCodeTargets", true},
    {"qorm.simulator.generateMatlabCode", "qormGenerateMatlabCode", true},
    {"qorm.simulator.getMatlabCodeTargets", "qormGetMatlabCodeTargets", true},
    {"qorm.simulator.generateXMLCode", "qormGenerateXMLCode", true},
    {"qorm.simulator.getDocumentationTargets", "qormGetDocumentationTargets", true},
    {"qorm.querySettings", "qormQuerySettings", true},
    {"qorm.setSettings", "qormSetSettings", true},
    {"qorm.model.linearizeModel", "qormLinearizeModel", true},
    {"qorm.model.queryImplementations", "qormQueryImplementations", true},
    {"qorm.model.setImplementations", "qormSetImplementations", true},
    {"qorm.model.changeImplementations", "qormChangeImplementations", true},
    {"qorm.model.getImplementations", "qormGetImplementations", false},
    {"qorm.util.setWindowSize", "qormSetWindowSize", false},
    {"qorm.util.getWindowSize", "qormGetWindowSize", false},
    {"qorm.util.getMemoryUsage", "qormMemoryUsage", true},
    {"qorm.plot.savePlotAsBitmap", "qormPlotSavePlotAsBitmap", true},
    {"qorm.plot.addPlotWindow", "qormPlotAddPlotWindow", true},
    {"qorm.plot.removePlotWindow", "qormPlotRemovePlotWindow", true},
    {"qorm.plot.addPlotToWindow", "qormPlotAddPlotToWindow", true},
    {"qorm.plot.removePlotFromWindow", "qormPlotRemovePlotFromWindow", true},
    {"qorm.plot.addCurveToPlot", "qormPlotAddCurveToPlot", true},
    {"qorm.plot.removeCurveFromPlot", "qormPlotRemoveCurveFromPlot", true},
    {"qorm.plot.getCurvesFromPlot", "qormPlotGetCurvesFromPlot", true},
    {"qorm.plot.hidePlotWindow", "qormPlotHidePlotWindow", true},
    {"qorm.plot.hidePlot", "qormPlotHidePlot", true},
    {"qorm.plot.hideCurve", "qormPlotHideCurve", true},
    {"qorm.plot.getPlotWindows", "qormPlotGetPlotWindows", true},
    {"qorm.plot.getPlotsFromWindow", "qormPlotGetPlotsFromWindow", true},
    {"qorm.simulator.openSimulator", "qormSimulatorOpenSimulator", true},
    {"qorm.simulator.closeSimulator", "qormSimulatorCloseSimulator", true},
    {"qorm.simulator.start", "qormSimulatorStartSimulation", true},
    {"qorm.simulator.stop", "qormSimulatorStopSimulation", true},
    {"qorm.simulator.isSimulating", "qormSimulatorIsSimulating", true},
    {"qorm.simulator.copyStatesToInitials", "qormSimulatorCopyStatesToInitials", true},
};

}  // namespace

std::atomic<int>& ActiveModelId() {
    static std::atomic<int> id{-1};
    return id;
}

XRLveltraLibrary::XRLveltraLibrary() {
    // The implementation version is the file version of this module.
    wchar_t path[261] = {0};
    const HMODULE self = platform::ModuleOfAddress(reinterpret_cast<const void*>(&ActiveModelId));
    if (self && GetModuleFileNameW(self, path, 260) > 0) {
        CDLLVersion version(path);
        if (version.valid) {
            implementationVersion[0] = (int)version.major;
            implementationVersion[1] = (int)version.minor;
            implementationVersion[2] = (int)version.build;
            implementationVersion[3] = (int)version.revision;
        }
    }
    interfaceVersion[0] = 1;
    interfaceVersion[1] = 0;
    interfaceVersion[2] = 5;
    interfaceVersion[3] = 0;
    for (const MethodEntry& entry : kMethods) {
        if (!AddMethod(new qormNotImplemented(this), entry.name)) {
            XRLFunctions::xrlLog(XRL_LOG_ERROR, L"Could not add method : %s<-->%s", wxString(entry.name).wc_str(),
                                 wxString(entry.className).wc_str());
        }
    }
}

bool EnsureActiveModel() {
    std::atomic<int>& active = ActiveModelId();
    const int current = active.load();
    auto inUse = GetModelServices().modelIndexInUse;
    if (current >= 0 && inUse && inUse(current)) return true;
    std::vector<int> identifiers;
    if (!HostGetModels(identifiers, true) || identifiers.empty()) {
        active.store(-1);
        return false;
    }
    if (current != -1) {
        for (int identifier : identifiers) {
            if (identifier == current) return true;
        }
    }
    active.store(identifiers.back());
    return identifiers.back() >= 0;
}

bool EnterActiveModelFrame(xrlMethodResponse* response) {
    if (EnsureActiveModel()) return true;
    if (response) response->SetCustomFault(kScriptingFaultCode, wxString(L"No active model present"));
    return false;
}

bool ResolveInOutputFolder(const std::wstring& name, std::wstring* path, xrlMethodResponse* response) {
    namespace fs = std::filesystem;
    xrlServer* running = GetXMLRPCServer();
    const wxString store = running ? running->GetStoreDir() : wxString();
    std::error_code error;
    if (!store.empty() && !name.empty()) {
        const fs::path base = fs::weakly_canonical(fs::path(std::wstring(store.wc_str())), error);
        const fs::path given(name);
        const fs::path resolved = error ? fs::path() : fs::weakly_canonical(given.is_absolute() ? given : base / given, error);
        if (!error) {
            // Inside: every component of the folder leads the resolved name.
            auto b = base.begin(), r = resolved.begin();
            for (; b != base.end() && r != resolved.end() && *b == *r; ++b, ++r) {
            }
            if (b == base.end()) {
                if (path) *path = resolved.wstring();
                return true;
            }
        }
    }
    if (response) {
        response->SetCustomFault(kScriptingFaultCode, wxString(L"The name lies outside the scripting output folder"));
    }
    return false;
}

bool qormNotImplemented::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (response) response->SetCustomFault(kScriptingFaultCode, wxString(L"Not implemented"));
    return false;
}
