// The experiment's file and name, what the experiment's files read and
// write of the model beyond its lists (ExperimentState.h), and the model's
// data file read into the plots on its thread.

#include <mutex>
#include <string>

#include "animation/PlaybackClock.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "plot/PlotManagerTable.h"

void Model::SetExperimentFileName(const MyString& name) {
    std::lock_guard<std::mutex> lock(experimentNameMutex);
    experimentFileName.Assign(name);
}

MyString Model::GetExperimentFileName() const {
    std::lock_guard<std::mutex> lock(experimentNameMutex);
    return MyString(experimentFileName);
}

int Model::GetExperimentName(MyString& name) const {
    const MyString file = GetExperimentFileName();
    if (file.IsEmpty()) return 0;
    std::wstring text(file.GetString());
    const size_t slash = text.find_last_of(L"\\/");
    if (slash != std::wstring::npos) text.erase(0, slash + 1);
    const size_t dot = text.rfind(L'.');
    if (dot != std::wstring::npos) text.erase(dot);
    name.AssignWide(text.c_str());
    return 1;
}

void Model::SetExperimentName(const MyString& name) {
    PlotManagerModelFileRenamed(GetPlotManagerIndex(), name, GetExperimentFileName());
    SetExperimentFileName(name);
    if (exportData) exportData->SetReferenceFileName(name);
}

void Model::DeleteFrequencyResponses() {
    auto remove = GetModelServices().deleteLinearizationInfo;
    for (LinearizationInfoObject* info : experiment.frequencyResponses)
        if (remove) remove(info);
    experiment.frequencyResponses.clear();
}

namespace {

// The n-th plot id of a kind under the lock, as the model's queries give it.
int NthPlotId(Model& model, int (*query)(int, int), int n) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    return query(model.GetPlotManagerIndex(), n);
}

}  // namespace

int Model::GetNthGLPlotId(int n) { return NthPlotId(*this, &PlotManagerGetNthGLPlotId, n); }
int Model::GetNthD3DPlotId(int n) { return NthPlotId(*this, &PlotManagerGetNthD3DPlotId, n); }

// ---- The model's data file, read on its thread ----

void Model::RequestReadDataFile(CompletionFunction function, HWND window, UINT message) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (!replay.GiveWay(lock)) return;
    if (multipleRunBusy.load() != 0 || runState.load() == kRunRunning) return;
    activeRun.completion = function;
    activeRun.replyWindow = window;
    activeRun.replyMessage = message;
    if (!activeRun.PostRunMessage(ModelMessage::StartReadDataFile, 0)) activeRun.ReportEndAtOnce(lock);
}

void Model::ReadDataFile(CompletionFunction function) { RequestReadDataFile(function, nullptr, 0); }
void Model::ReadDataFileWithHwnd(HWND window, UINT message) { RequestReadDataFile(nullptr, window, message); }

void Model::OnStartReadDataFile(WPARAM, LPARAM) {
    ModelRun::HandlerScope handler(activeRun);
    SimulationLock& lock = *simulationLock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (runState.load() == kRunRunning) {
        lock.Unlock();
        return;
    }
    // A stopped run cannot be resumed once other data is in the plots.
    if (runState.load() == kRunStopped) runState.store(kRunFinished);
    if (exportData && exportData->ReadData()) {
        const int plots = PlotManagerHandle();
        PlotManagerRecalculateAxisRanges(plots);
        if (modelSettings.GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(plots);
        PlotManagerDrawAll(plots);
    }
    activeRun.ReportEndAtOnce(lock);
}
