// The exports that fill and empty the model table.

#include <memory>
#include <stdexcept>

#include "experiments/ExperimentFile.h"
#include "foundation/PathHelpers.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/timing.h"
#include "plot/PlotManagerTable.h"
#include "scripting/XMLRPCServer.h"
#include "views/ModelViews.h"

namespace {

// Waits for a model's thread to end, still answering messages that other
// threads send to the calling thread's windows; bounded by the stop time-out.
void WaitForModelThread(Model& model) {
    HANDLE thread = model.m_hThread;
    const DWORD start = ::GetTickCount();
    for (;;) {
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= kLockTimeoutStop) break;
        DWORD result = ::MsgWaitForMultipleObjects(1, &thread, FALSE, kLockTimeoutStop - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0 || result == WAIT_FAILED) return;
        if (result == WAIT_TIMEOUT) break;
        // Input for this thread: handle sent messages, leave posted ones to
        // the caller's own loop, and look again shortly.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        if (::WaitForSingleObject(thread, 10) == WAIT_OBJECT_0) return;
    }
    if (::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0) return;
    platform::Log(platform::LogLevel::Warning, L"ClearModel: the model thread did not end within 10 s");
}

}  // namespace

std::shared_ptr<Model> StartModel(const wchar_t* name, ModelFactory factory, ModelViewsFactory views) {
    if (!factory) return nullptr;
    CWinThread* thread = AfxBeginThread(factory, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
    if (!thread) return nullptr;
    std::shared_ptr<Model> model(static_cast<Model*>(thread));
    model->SetWindows(views ? views(*model) : std::make_shared<ModelViews>(*model));
    model->KeepAliveWhileRunning(model);
    model->SetModelName(MyString(name));
    return model;
}

int CreateModel(const wchar_t* name) {
    std::shared_ptr<Model> model = StartModel(name, &Model::CreateObject);
    if (!model) return -1;
    int index = AppendModel(model);
    if (index < 0) model->KillThread();
    return index;
}

int CreateModelWithSimulator(const wchar_t* name, int simulatorIndex) {
    std::shared_ptr<Model> model = StartModel(name, &Model::CreateObject);
    if (!model) return -1;
    int plotManager = CreatePlotManager();
    int index = InsertModel(model);
    if (index < 0) {
        ClearPlotManager(plotManager);
        model->KillThread();
        return -1;
    }
    return model->SetSimulatorAndPlotManager(index, simulatorIndex, plotManager) ? index : -1;
}

int SetSimulatorAndPlotManager(int index, int simulatorIndex, int plotManagerIndex) {
    return WithModel(index, -1, [&](Model& model) {
        return model.SetSimulatorAndPlotManager(index, simulatorIndex, plotManagerIndex);
    });
}

void SetModelName(int index, const wchar_t* name) {
    WithModel(index, [&](Model& model) { model.SetModelName(MyString(name)); });
}

int LoadExperiment(int index, const wchar_t* fileName) {
    return WithModel(index, -1, [&](Model& model) {
        const MyString name(fileName ? fileName : L"");
        MyString extension;
        GetPathExtension(name.Text(), extension);
        // Data files ("csv", "n") are imported: 0, or -1 when the import
        // fails. Any other name is an experiment, which reports whether it
        // loaded: the host must not take a failed load for a loaded one.
        if (extension.CompareNoCase(L"csv") == 0 || extension.CompareNoCase(L"n") == 0)
            return ExperimentFile(model).LoadExperimentOrData(name) == 0 ? -1 : 0;
        return ExperimentFile(model).OpenExperimentFile(name, 1, 1) > 0 ? 1 : -1;
    });
}

CImageList* CreateModelImageList(int index) {
    return WithModel<CImageList*>(index, nullptr, [&](Model& model) { return model.Windows().CreateNodeImageList(); });
}

void ClearModel(int index) {
    WithModel(index, [&](Model& model) {
        try {
            model.KillThread();
        } catch (const std::exception&) {
            // The position is cleared all the same.
        }
        if (!RemoveModel(index, &model)) StopXMLRPCServer();
        if (::GetCurrentThreadId() != model.m_nThreadID) WaitForModelThread(model);
    });
}
