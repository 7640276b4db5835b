// The simulator library. Its C interface comes from the engine library,
// which is linked in whole; the simulator's own areas add their sources
// beside this file. What the lower areas ask of the upper ones is installed
// here, as the library is loaded.

#include <memory>
#include <new>

#include "AnimationServices.h"
#include "app/MaskLibraryHost.h"
#include "app/MatlabLink.h"
#include "app/MonitorRects.h"
#include "base/SimulatorApp.h"
#include "dialogs/GetNameDialog.h"
#include "dialogs/LinearizationInfoObject.h"
#include "dialogs/PSDAnalysis.h"
#include "dialogs/ResampleDialog.h"
#include "experiments/ExperimentFile.h"
#include "model/Resampling.h"
#include "engine/EngineExports.h"
#include "engine/MatlabConnection.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "host/ApplicationExports.h"
#include "host/DialogExports.h"
#include "host/ExportExperimentDialog.h"
#include "host/ModelTable.h"
#include "host/PlotExports.h"
#include "host/SharedGuiLibrary.h"
#include "host/SimulationExports.h"
#include "legacy_scene/D3DPlot.h"
#include "model/HostCalls.h"
#include "model/ModelServices.h"
#include "model/OldMultipleRunSpecs.h"
#include "model/XMLRPCBlock.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "multirun/MultipleRun.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/NumValuesWindow.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotWindowServices.h"
#include "plot/wxXmlResource.h"
#include "properties/IntegrationMethodPages.h"
#include "properties/OrderCurves.h"
#include "properties/RunPropertiesSheet.h"
#include "host/PropertiesExports.h"
#include "properties/PlotPropertiesSheet.h"
#include "scene/GLPlot.h"
#include "scripting/XMLRPCServer.h"
#include "views/ModelViews.h"

namespace {

// The plot kinds are entered into the plot library's kinds table when this
// library is loaded, before any plot manager of the process can create a
// plot: the graph plot and its kinds, the older 3D plot (type code 1) and the
// 3D animation plot (type code 2, the kind the type word "D3DPlot" creates).
// The table guards itself and is built on first use, so this may run during
// the library's static initialisation.
const bool g_plotKindsRegistered = (RegisterGraphPlotKinds(), RegisterD3DPlotKind(), RegisterGLPlotKind(), true);

// The integration methods' containers make their settings pages through the
// factories registered here by the methods' key names.
const bool g_methodPagesRegistered = (RegisterIntegrationMethodPages(), true);

// What the run properties sheet opens of the areas above it: the model of an
// index, its breakpoints dialog and its properties sheet.
const bool g_runPropertiesServicesInstalled = [] {
    RunPropertiesServices services;
    services.withModel = [](int index, void (*fn)(Model&, void*), void* context) {
        ModelHolder model = GetModelFromIndex(index);
        if (!model) return false;
        fn(*model.get(), context);
        return true;
    };
    services.breakPointsDialog = &BreakPointsDialog;
    services.modelPropertiesDialog = &ModelPropertiesDialog;
    SetRunPropertiesServices(services);
    return true;
}();

// The plot windows' built-in images come from this library's resources (the
// document is read at the first image asked for).
const bool g_plotImagesFound = (InitXmlResource(), true);

// What the application object's start and stop do in the areas above its own.
const bool g_appStepsInstalled = [] {
    SimulatorAppSteps steps;
    steps.deleteMaskEntries = &DllMaskDeleteAllEntries;
    steps.loadWindowResources = &InitXmlResource;
    steps.handAboutBoxLogo = &HandAboutBoxLogoToSharedGui;
    steps.closeNumericalValuesWindow = &CloseNumericalValuesWindow;
    steps.releaseGlobalTables = &LibraryExitCleanup;
    steps.stopUpdateCheck = &StopSharedGuiUpdateCheck;
    SetSimulatorAppSteps(steps);
    return true;
}();

// The MATLAB link reports to simulator 0, and the bridge's year is
// remembered in the library's profile.
void LogToFirstSimulator(const wchar_t* text) {
    if (SimulatorHold simulator = HoldSimulator(0)) simulator->LogMessage(text);
}
void ReportToFirstSimulator(const wchar_t* text) {
    if (SimulatorHold simulator = HoldSimulator(0)) simulator->ReportError(text, -1);
}
int ReadMatlabVersion() {
    return static_cast<int>(SimulatorProfile().GetProfileInt(L"VazOviProps", L"MatlabVersion", 0));
}
void WriteMatlabVersion(int year) { SimulatorProfile().WriteProfileInt(L"VazOviProps", L"MatlabVersion", year); }
const bool g_matlabLinkInstalled = [] {
    SetMatlabLinkReporters(&LogToFirstSimulator, &ReportToFirstSimulator);
    MatlabConnection::SetVersionSetting(&ReadMatlabVersion, &WriteMatlabVersion);
    return true;
}();

// The "Export Experiment" dialog with the nine section flags in and out.
int ExportExperimentDialog(int sections[ExperimentFile::kExperimentSectionCount]) {
    CExportExperimentDialog dialog;
    int* const fields[ExperimentFile::kExperimentSectionCount] = {
        &dialog.parameters,        &dialog.initialValues,     &dialog.constants,
        &dialog.plotSpecifications, &dialog.runSpecifications, &dialog.frequencyAnalysis,
        &dialog.multipleRunSpecifications, &dialog.exportDataSpecifications, &dialog.breakPoints};
    for (int i = 0; i < ExperimentFile::kExperimentSectionCount; ++i) *fields[i] = sections[i];
    if (dialog.DoModal() != IDOK) return 0;
    for (int i = 0; i < ExperimentFile::kExperimentSectionCount; ++i) sections[i] = *fields[i];
    return 1;
}

// The model's multiple run, through the services of the model.
CMultipleRun* CreateMultipleRun(Model* model) { return new (std::nothrow) CMultipleRun(model); }
void DeleteMultipleRun(CMultipleRun* run) { delete run; }
void RunMultipleRun(CMultipleRun* run) { run->Run(); }
void StopMultipleRun(CMultipleRun* run) { run->Stop(); }
void BindMultipleRunVariables(CMultipleRun* run) { run->BindVariables(); }
void RenameMultipleRunSubmodel(CMultipleRun* run, const MyString& oldPath, const MyString& newPath) {
    run->RenameSubmodel(oldPath, newPath);
}
void AccumulateMultipleRunCriterion(CMultipleRun* run) { run->AccumulateCriterion(); }
void ClearMultipleRunHistogram(CMultipleRun* run, int which, int plotId) { run->ClearHistogram(which, plotId); }
void MultipleRunReport(Model* model, MyArray<MyString*>& lines) {
    if (CMultipleRun* run = model ? model->GetMultipleRun() : nullptr) run->WriteSettingsReport(lines);
}
void WriteMultipleRunXML(CMultipleRun* run, MyString& out, int& depth) { run->WriteXML(out, &depth); }
int ReadMultipleRunXML(CMultipleRun* run, const XMLSection* section) { return run->ReadXML(section); }
void MultipleRunStepFlags(CMultipleRun* run, int* storePoints, int* evaluate) {
    const MulrunSettings* settings = run->GetSettings();
    if (!settings) return;
    *storePoints = settings->DrawDuringSimulation;
    *evaluate = settings->ResultVarUsage >= 1 && settings->ResultVarUsage <= 4 ? 1 : 0;
}

// The plot-order dialog of a panel, modally.
// The numerical-values cross finds the plot's window itself.
void DrawCross(int modelIndex, HWND, int plotId, int x, int y) { DrawNumericalValuesCross(modelIndex, 0, plotId, x, y); }

void ActivateCross(HWND, int x, int y, int plotId, int modelIndex) {
    ActivateFromClickedPoint(0, x, y, plotId, modelIndex);
}

// The experiment text form's multiple-run sections and frequency-response
// settings.
int WriteMultipleRunText(CMultipleRun* run, std::ostream& out, double version) {
    return run->WriteText(out, version);
}
int ReadMultipleRunText(CMultipleRun* run, std::istream& in) { return run->ReadText(in); }
void ApplyOldMultipleRunSpecs(CMultipleRun* run, const OldMultipleRunSpecs& specs) {
    MulrunSettings* settings = run->GetSettings();
    if (!settings) return;
    settings->Minimize = 1;
    if (!specs.present) return;
    settings->Steps = specs.steps;
    settings->CopyFromStates = specs.copyFromStates;
    settings->RunType = 0;
    settings->ClearVariables();
    for (const OldMultipleRunSpecs::Parameter& parameter : specs.parameters) {
        auto* varied = new (std::nothrow) MulrunVar(parameter.variable, parameter.name, 0, 0);
        if (!varied) continue;
        varied->SetRange(parameter.minimum, parameter.maximum);
        varied->SweepMethod = parameter.linear ? 1 : 0;
        settings->AddVariable(varied);
    }
    if (!specs.optimization) return;
    settings->SetResultVariableName(specs.optimizationVariable);
    settings->Tolerance = specs.tolerance;
    settings->RunType = specs.runType;
    settings->OptimizationMethod = specs.method;
}
LinearizationInfoObject* CreateRegisteredLinearizationInfo(int modelIndex) {
    return CreateLinearizationInfo(modelIndex);
}
// A registered record leaves its slot; one the table could not take is the
// model's alone.
void DeleteModelLinearizationInfo(LinearizationInfoObject* info) {
    if (!info) return;
    if (info->tableIndex >= 0 && FindLinearizationInfo(info->tableIndex) == info)
        DeleteLinearizationInfo(info->tableIndex);
    else
        delete info;
}
void RenameLinearizationInfo(LinearizationInfoObject* info, const MyString& oldPath, const MyString& newPath) {
    info->RenameVariables(oldPath, newPath);
}
void AppendLinearizationInfoReport(LinearizationInfoObject* info, MyArray<MyString*>& lines) {
    info->AppendReport(lines);
}
int WriteLinearizationInfoText(LinearizationInfoObject* info, std::ostream& out, double version) {
    return info->WriteText(out, version);
}
int ReadLinearizationInfoText(LinearizationInfoObject* info, std::istream& in) { return info->ReadText(in); }
void WriteLinearizationInfoXML(LinearizationInfoObject* info, MyString& out, int& depth) { info->WriteXML(out, depth); }
int ReadLinearizationInfoXML(LinearizationInfoObject* info, const XMLSection* section) { return info->ReadXML(section); }

// The resample dialog over the model's choices.
int ResampleDialog(ResampleChoices& choices) {
    CResampleDialog dialog;
    dialog.lowestStart = choices.lowestStart;
    dialog.highestFinish = choices.highestFinish;
    dialog.startTime = choices.start;
    dialog.finishTime = choices.finish;
    dialog.sampleTime = choices.sampleTime;
    dialog.resample = choices.resample;
    dialog.dataOutput = choices.dataOutput;
    if (dialog.DoModal() != IDOK) return 0;
    choices.start = dialog.startTime;
    choices.finish = dialog.finishTime;
    choices.sampleTime = dialog.sampleTime;
    choices.resample = dialog.resample;
    choices.dataOutput = dialog.dataOutput;
    return 1;
}

// The plot properties sheet over a plot its caller owns, modally.
int ModalPlotPropertiesSheet(Plot* plot, CWnd* parent, const wchar_t* caption) {
    if (!plot) return 0;
    CPlotPropertiesSheet sheet(caption ? caption : L"", parent, 0);
    sheet.SetPlot(plot, -1);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

ModelServices MakeModelServices() {
    ModelServices services;
    // The 3D animation plots and the movie recorder (AnimationServices.cpp).
    AddAnimationServices(services);
    services.startScriptingServer = &StartXMLRPCServer;
    services.stopScriptingServer = &StopXMLRPCServer;
    services.registerScriptingLibrary = &RegisterScriptingLibrary;
    services.registerCoSimulationLibrary = &RegisterCoSimulationLibrary;
    services.detachModelFromCoSimulation = &DetachModelFromCoSimulation;
    services.modelIndexInUse = [](int index) { return GetModelFromIndex(index) ? 1 : 0; };
    services.modelAtIndex = [](int index) { return GetModelFromIndex(index).shared(); };
    services.simulatorMessage = &ModelMessageCallback;
    services.modalPlotPropertiesSheet = &ModalPlotPropertiesSheet;
    services.exportExperimentDialog = &ExportExperimentDialog;
    services.resampleDialog = &ResampleDialog;
    services.multipleRunReport = &MultipleRunReport;
    services.createMultipleRun = &CreateMultipleRun;
    services.deleteMultipleRun = &DeleteMultipleRun;
    services.runMultipleRun = &RunMultipleRun;
    services.stopMultipleRun = &StopMultipleRun;
    services.bindMultipleRunVariables = &BindMultipleRunVariables;
    services.renameMultipleRunSubmodel = &RenameMultipleRunSubmodel;
    services.accumulateMultipleRunCriterion = &AccumulateMultipleRunCriterion;
    services.multipleRunStepFlags = &MultipleRunStepFlags;
    services.clearMultipleRunHistogram = &ClearMultipleRunHistogram;
    services.writeMultipleRunXML = &WriteMultipleRunXML;
    services.readMultipleRunXML = &ReadMultipleRunXML;
    services.askName = &AskNameInDialog;
    services.primaryMonitorRect = &GetPrimaryMonitorRect;
    services.drawNumericalValuesCross = &DrawCross;
    services.activateFromClickedPoint = &ActivateCross;
    services.writeMultipleRunText = &WriteMultipleRunText;
    services.readMultipleRunText = &ReadMultipleRunText;
    services.applyOldMultipleRunSpecs = &ApplyOldMultipleRunSpecs;
    services.createLinearizationInfo = &CreateRegisteredLinearizationInfo;
    services.deleteLinearizationInfo = &DeleteModelLinearizationInfo;
    services.renameLinearizationInfo = &RenameLinearizationInfo;
    services.appendLinearizationInfoReport = &AppendLinearizationInfoReport;
    services.writeLinearizationInfoText = &WriteLinearizationInfoText;
    services.readLinearizationInfoText = &ReadLinearizationInfoText;
    services.writeLinearizationInfoXML = &WriteLinearizationInfoXML;
    services.readLinearizationInfoXML = &ReadLinearizationInfoXML;
    services.createPSDAnalysis = &CreatePSDAnalysis;
    services.deletePSDAnalysis = &DeletePSDAnalysis;
    services.forgetPSDVariables = &ForgetPSDVariables;
    services.writePowerSpectralDensitiesXML = &WritePowerSpectralDensitiesXML;
    services.readPowerSpectralDensitiesXML = &ReadPowerSpectralDensitiesXML;
    services.collectPowerSpectralDensityFiles = &CollectPowerSpectralDensityFiles;
    return services;
}

// The models' services, in place before any model is made.
const bool g_modelServicesInstalled = (InstallModelServices(MakeModelServices()), true);

// What the plot panel windows ask of a model by its index: the replay
// exports, the loop flag, the host's callback and plot-window calls, full
// screen and the plot-order dialog.
ReplayClockState ReplayClockStateOf(int modelIndex) {
    return WithModel(modelIndex, ReplayClockState::kNoModel, [](Model& model) {
        ReplayControlsState state;
        if (!model.Replay().GetControlsState(state)) return ReplayClockState::kNoClock;
        return state.active ? ReplayClockState::kActive : ReplayClockState::kIdle;
    });
}

PlotWindowServices MakePlotWindowServices() {
    PlotWindowServices services;
    services.GetXMLRPCBlock = [] { return static_cast<PlotWindowHostCallback>(GetXMLRPCBlock()); };
    services.HostShowPlotPanel = [](int modelIndex, int panelId) { return HostShowPlotPanel(modelIndex, panelId) ? 1 : 0; };
    services.HostHidePlotPanel = [](int modelIndex, int panelId) { return HostHidePlotPanel(modelIndex, panelId) ? 1 : 0; };
    services.HostDeletePlotPanel = [](int modelIndex, int panelId) {
        return HostDeletePlotPanel(modelIndex, panelId) ? 1 : 0;
    };
    services.HostNewSimulationPlotWindow = [](int modelIndex) { return HostNewSimulationPlotWindow(modelIndex); };
    services.HostNew3DPlotWindow = [](int modelIndex) { return HostNew3DPlotWindow(modelIndex) ? 1 : 0; };
    services.ReplayRealtimeLeftButton = &ReplayRealtimeLeftButton;
    services.ReplayRealtimeStepBackwardButton = &ReplayRealtimeStepBackwardButton;
    services.ReplayRealtimePlayButton = &ReplayRealtimePlayButton;
    services.ReplayRealtimeStopButton = &ReplayRealtimeStopButton;
    services.ReplayRealtimeStepForwardButton = &ReplayRealtimeStepForwardButton;
    services.ReplayRealtimeRightButton = &ReplayRealtimeRightButton;
    services.GetLoop3DAnimation = [](int modelIndex) {
        return WithModel(modelIndex, 0, [](Model& model) { return model.Settings().GetLoop3DAnimation(); });
    };
    services.SetLoop3DAnimation = [](int modelIndex, int loop) {
        WithModel(modelIndex, [&](Model& model) { model.Settings().SetLoop3DAnimation(loop); });
    };
    services.GetReplayClockState = &ReplayClockStateOf;
    services.SetPlotPanelFullScreen = [](int modelIndex, int panelId, int mode) {
        return WithModel(modelIndex, 0, [&](Model& model) {
            model.Dialogs().SetPlotPanelFullScreen(panelId, mode);
            return 1;
        });
    };
    services.ReorderPlotsDialog = [](int modelIndex, int panelId) {
        return WithModel(modelIndex, 0, [&](Model& model) {
            if (ModelViews* views = ViewsOf(model)) views->ReorderPlotsDialog(panelId);
            return 1;
        });
    };
    services.LockSimulationWhenIdle = [](int modelIndex) -> void* {
        return WithModel<SimulationLock*>(modelIndex, nullptr, [](Model& model) {
            return model.LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE);
        });
    };
    services.UnlockSimulation = [](void* token) { Model::UnlockSimulation(static_cast<SimulationLock*>(token)); };
    services.WritePlotPointsToFile = [](int modelIndex, int id, int scope) {
        return WithModel(modelIndex, 0, [&](Model& model) { return model.Plots().WritePlotPointsToFile(MyString(), id, scope, 1); });
    };
    services.ResampleData = [](int modelIndex) {
        return WithModel(modelIndex, 0, [](Model& model) {
            model.ResampleData();
            return 1;
        });
    };
    services.MovePlotUp = [](int modelIndex, int plotId) {
        WithModel(modelIndex, [&](Model& model) { model.Plots().MovePlotUp(plotId, -1); });
    };
    services.MovePlotDown = [](int modelIndex, int plotId) {
        WithModel(modelIndex, [&](Model& model) { model.Plots().MovePlotDown(plotId, -1); });
    };
    services.MoveCurveUp = [](int modelIndex, int plotId, int position) {
        WithModel(modelIndex, [&](Model& model) { model.Plots().MoveCurveUp(plotId, position); });
    };
    services.MoveCurveDown = [](int modelIndex, int plotId, int position) {
        WithModel(modelIndex, [&](Model& model) { model.Plots().MoveCurveDown(plotId, position); });
    };
    services.DoFastFourierAnalysis = [](int modelIndex, int plotId) {
        return WithModel(modelIndex, 0, [&](Model& model) { return model.DoFastFourierAnalysis(plotId); });
    };
    services.ZoomInArea = [](int modelIndex, int plotId) {
        WithViews(modelIndex, [&](ModelViews& views) { views.ZoomInArea(plotId, -1, -1, -1, -1); });
    };
    services.ZoomOut = [](int modelIndex, int plotId) {
        WithViews(modelIndex, [&](ModelViews& views) { views.ZoomOut(plotId); });
    };
    services.ZoomNormal = [](int modelIndex, int plotId) {
        WithViews(modelIndex, [&](ModelViews& views) { views.ZoomNormal(plotId); });
    };
    services.OpenPlotDialog = [](int modelIndex, int plotId, int curveIndex, int mode) {
        WithModel(modelIndex, [&](Model& model) { model.Plots().OpenPlotDialog(plotId, curveIndex, mode); });
    };
    services.DrawNumericalValuesCross = [](int modelIndex, int plotId) {
        DrawNumericalValuesCross(modelIndex, 0, plotId, -1, -1);
    };
    services.ReOrderCurves = [](int modelIndex, int plotId) { ReOrderCurves(plotId, modelIndex); };
    return services;
}

const bool g_plotWindowServicesInstalled = [] {
    const PlotWindowServices services = MakePlotWindowServices();
    SetPlotWindowServices(&services);
    return true;
}();

// The host's plot queries and readers of a simulator's run times take the
// simulation lock, under which a model's run changes both and which it
// gives up between its steps: the plot queries wait for it as drawing does,
// the time readers as long as a run request.
bool AcquirePlotDataLock() { return SimulationMutex().Lock(kLockTimeoutDraw) != 0; }
bool AcquireRunTimesLock() { return SimulationMutex().Lock(kLockTimeoutRun) != 0; }
void ReleaseSimulationMutex() { SimulationMutex().Unlock(); }
const bool g_readLocksInstalled = (SetPlotDataLock(&AcquirePlotDataLock, &ReleaseSimulationMutex),
                                   SetSimulatorReadLock(&AcquireRunTimesLock, &ReleaseSimulationMutex), true);

}  // namespace
