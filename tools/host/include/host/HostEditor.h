// The editor that veltra-host plays for the simulator library: it loads
// model files, owns the models and their plot windows on its thread and
// answers the library's host methods (docs/host-protocol.md) through the
// host callback.
//
// One untitled model of its own stays while the editor lives, never listed:
// clearing the library's last model stops its scripting server. The
// editor's identifiers are the library's model indexes. A host-driven run
// goes to its end without a step or time limit; the editor's thread serves
// its other jobs while it waits. Requests are served in a person's menu or
// dialog too; those that would end models or plot windows are refused then.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/EditorThread.h"
#include "host/HostCallback.h"
#include "host/HostModel.h"
#include "host/ModelFile.h"
#include "host/PlotFrame.h"

namespace host {

class HostEditor {
public:
    // Files are saved inside the output folder.
    explicit HostEditor(std::wstring outputFolder);
    // Clears the models and windows on the editor's thread.
    ~HostEditor();
    HostEditor(const HostEditor&) = delete;
    HostEditor& operator=(const HostEditor&) = delete;

    // The untitled model was made.
    bool Ready() const { return ready; }
    // Loads a model file and lists it last; its identifier, or -1 and the
    // reason.
    int Load(const std::wstring& path, std::wstring& error);
    // The listed models' identifiers, in order.
    std::vector<int> Models() const;
    // Whether the editor answers a host method.
    bool Answers(const std::wstring& method) const { return callback.Handles(method); }
    // Waits until a script closed the host (qorm.close).
    void WaitForClose();

private:
    struct PlotWindow {
        int model = -1;
        int panel = -1;
        std::unique_ptr<PlotFrame> window;
    };
    void InstallHandlers();
    void InstallPlotHandlers();
    // The plot windows a model file brings with its experiment get frames as
    // a script's new ones do, those stored hidden staying hidden; on the
    // editor's thread, right after the model is loaded.
    std::vector<PlotWindow> FramesOfStoredPanels(int model);
    // The closer's window procedure: on kCloseModalLoops, and then every
    // 100 ms, the editor thread's menus, drags and modal dialogs are ended.
    static constexpr UINT kCloseModalLoops = WM_APP + 0x40;
    static LRESULT CloserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The listed model of an identifier, null when none (with `mutex` held).
    LoadedModel* Listed(int identifier) const;
    // The same, taking `mutex`.
    LoadedModel* FindListed(int identifier) const;
    // Runs the model to the end of its run on the editor's thread, serving
    // the thread's jobs meanwhile; the end code (0 finished, 1 stopped,
    // HostModel::kRunFailed).
    int RunToEnd(LoadedModel& model);
    // One step of the model on the editor's thread, waiting for the model to
    // report it; false when the model took none (it runs, or the library
    // refused the step).
    bool StepToEnd(LoadedModel& model);
    // Ends the model's run when it finished (the exit block, the end of its
    // model libraries): a script never continues a finished run.
    void CloseFinishedRun(HostModel& host);
    // Waits for the end of the model's last request, serving the editor's
    // jobs meanwhile; its end code, -1 when the request was refused.
    int WaitForRequest(HostModel& host);
    // Serves the editor's jobs and waits a little for a message.
    void WaitOnEditor(HostModel& host);
    // Waits until the model runs or its thread has no run request in hand.
    void WaitForHandlers(HostModel& host);
    // The model's plots fitted to their data and drawn.
    void FitPlots(int identifier);
    // The count of errors the model has logged, taken before a request.
    static unsigned long long ErrorMark(int identifier);
    // Why a run, step or start that failed did: the newest error the model
    // logged since the mark (what the run's log says), else the simulator's
    // errors with a model line, else `otherwise`.
    static std::wstring FailureReason(HostModel& host, unsigned long long mark, const wchar_t* otherwise);

    std::wstring outputFolder;
    HostCallback callback;
    mutable std::mutex mutex;  // guards models, windows, scriptMode, windowRect and closed
    std::vector<std::unique_ptr<LoadedModel>> models;
    std::vector<PlotWindow> windows;
    bool scriptMode = false;
    int windowRect[4] = {0, 0, 800, 600};
    bool closed = false;
    std::condition_variable closing;
    std::unique_ptr<HostModel> untitled;
    bool ready = false;
    int framesMade = 0;  // on the editor's thread
    HWND closer = nullptr;  // a window of the editor's thread that ends its modal loops when closing
    // Last: it ends (its jobs done) before the models above go.
    EditorThread editor;
};

}  // namespace host
