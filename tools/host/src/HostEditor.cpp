// The editor veltra-host plays: model files, runs, saves and the host
// methods of models and processing.

#include "host/HostEditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <vector>

#include "cosimulation/LibraryShared.h"
#include "engine/SimulatorTable.h"
#include "host/HostExports.h"
#include "host/HostReplies.h"
#include "host/LinearModelCreationExports.h"
#include "host/ModelFileExports.h"
#include "host/ModelTable.h"
#include "host/PlotFrame.h"
#include "host/PlotWindowExports.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace host {

namespace {

// A path the library sends ("\" between folders) as a file system path.
std::wstring NativePath(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

std::wstring IdentifierReply(int identifier) {
    return ParamsReply(L"<struct><member><name>id</name><value><integer>" + std::to_wstring(identifier) +
                       L"</integer></value></member></struct>");
}

// The place of a name inside a folder: a relative name without ".." parts
// that stays inside once symbolic links are followed (a link in the folder
// may lead anywhere); false for any other, with the system's reason in
// `unusable` for a name it cannot look up at all.
bool InsideFolder(const std::wstring& folder, const std::wstring& name, std::filesystem::path& place,
                  std::wstring& unusable) {
    unusable.clear();
    const std::filesystem::path relative = std::filesystem::path(platform::WideToFileName(name)).lexically_normal();
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    if (!ResolveInsideFolder(folder, platform::FileNameToWide(relative.string()), nullptr, &unusable)) return false;
    place = std::filesystem::path(platform::WideToFileName(folder)) / relative;
    return true;
}

// The strings of an array member of a call, in order (the names of
// linearizeModel's "u" and "y").
std::vector<std::wstring> StringsOf(const std::wstring& call, const std::wstring& member) {
    std::vector<std::wstring> strings;
    const size_t named = call.find(L"<name>" + member + L"</name>");
    if (named == std::wstring::npos) return strings;
    const size_t end = call.find(L"</member>", named);
    for (size_t open = call.find(L"<string>", named); open != std::wstring::npos && open < end;
         open = call.find(L"<string>", open + 8)) {
        const size_t close = call.find(L"</string>", open);
        if (close == std::wstring::npos || close > end) break;
        strings.push_back(UnescapedXml(call.substr(open + 8, close - open - 8)));
    }
    return strings;
}

double DoubleMember(const std::wstring& call, const std::wstring& member) {
    const std::string text = platform::WideToUtf8(MemberText(call, member));
    const char* stop = nullptr;
    const double value = platform::StrToDouble(text.c_str(), &stop);
    return stop == text.c_str() ? 0.0 : value;
}

std::wstring MemberOf(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}

const wchar_t* const kNeedsEditor = L" needs the graphical editor, which veltra-host does not have";
// The end of the fault of a request that would end windows while a person's
// dialog or menu, which may be one of theirs, holds the editor's thread.
const wchar_t* const kDialogOpen = L" while a dialog or menu of veltra-host is open";

}  // namespace

HostEditor::HostEditor(std::wstring outputFolder) : outputFolder(std::move(outputFolder)) {
    editor.Run([&] {
        untitled = std::make_unique<HostModel>(L"untitled");
        ready = untitled->Valid();
        closer = platform::RegisterWindowHandle(&HostEditor::CloserProc);
    });
    InstallHandlers();
    InstallPlotHandlers();
}

HostEditor::~HostEditor() {
    // The models and windows go only outside a person's popup menu, drag or
    // modal dialog, whose windows they may be: the closer ends those loops,
    // so that closing the host does not wait for the person.
    if (closer) ::PostMessageW(closer, kCloseModalLoops, 0, 0);
    auto teardown = [&] {
        platform::UnregisterWindow(closer);
        closer = nullptr;
        std::vector<std::unique_ptr<LoadedModel>> gone;
        {
            std::lock_guard<std::mutex> lock(mutex);
            gone.swap(models);
            windows.clear();
        }
        gone.clear();
        untitled.reset();
    };
    editor.Run(teardown, EditorThread::Place::OutsideLoops);
}

LRESULT HostEditor::CloserProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == kCloseModalLoops) {
        // Again and again, for loops inside loops, until the window goes.
        ::SetTimer(window, 1, 100, nullptr);
    } else if (message != WM_TIMER || wParam != 1) {
        return 0;
    }
    // A menu (its loop ends on WM_CANCELMODE to any window of the thread),
    // the capture's drag or rubber band, and the active modal dialog.
    ::PostMessageW(window, WM_CANCELMODE, 0, 0);
    if (HWND capture = ::GetCapture()) ::PostMessageW(capture, WM_CANCELMODE, 0, 0);
    HWND active = ::GetActiveWindow();
    if (active && platform::WindowClassName(active) == L"#32770") ::PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

int HostEditor::Load(const std::wstring& path, std::wstring& error) {
    std::unique_ptr<LoadedModel> loaded;
    std::vector<PlotWindow> stored;
    editor.Run([&] {
        loaded = LoadModelFile(path, error);
        if (loaded) stored = FramesOfStoredPanels(loaded->Index());
    });
    if (!loaded) return -1;
    std::lock_guard<std::mutex> lock(mutex);
    const int identifier = loaded->Index();
    models.push_back(std::move(loaded));
    for (PlotWindow& window : stored) windows.push_back(std::move(window));
    return identifier;
}

std::vector<HostEditor::PlotWindow> HostEditor::FramesOfStoredPanels(int model) {
    std::vector<PlotWindow> made;
    auto loaded = GetModelFromIndex(model);
    if (!loaded) return made;
    // Panel ids are positive: 0 answers a model that is busy, -1 the end.
    std::vector<int> shown;
    for (int n = 0;; ++n) {
        const int panel = loaded->Plots().GetNthPlotPanelId(n, 1);
        if (panel <= 0) break;
        shown.push_back(panel);
    }
    for (int n = 0;; ++n) {
        const int panel = loaded->Plots().GetNthPlotPanelId(n, 0);
        if (panel <= 0) break;
        PlotWindow window;
        window.model = model;
        window.panel = panel;
        window.window = std::make_unique<PlotFrame>(model, panel, framesMade++);
        if (std::find(shown.begin(), shown.end(), panel) == shown.end()) window.window->Hide();
        made.push_back(std::move(window));
    }
    return made;
}

std::vector<int> HostEditor::Models() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<int> identifiers;
    for (const auto& model : models) identifiers.push_back(model->Index());
    return identifiers;
}

void HostEditor::WaitForClose() {
    std::unique_lock<std::mutex> lock(mutex);
    closing.wait(lock, [&] { return closed; });
}

LoadedModel* HostEditor::Listed(int identifier) const {
    for (const auto& model : models) {
        if (model->Index() == identifier) return model.get();
    }
    return nullptr;
}

LoadedModel* HostEditor::FindListed(int identifier) const {
    std::lock_guard<std::mutex> lock(mutex);
    return Listed(identifier);
}

void HostEditor::WaitForHandlers(HostModel& host) {
    // Another script's request may still be on its way to the model's
    // thread (qorm.StartSimulation answers once the run is asked for), or
    // the handler of a run that ended may be finishing: the model then runs
    // soon, or has nothing left in hand.
    while (host.RunState() != kRunRunning && host.RequestPending()) WaitOnEditor(host);
}

int HostEditor::RunToEnd(LoadedModel& model) {
    HostModel& host = model.Host();
    WaitForHandlers(host);
    if (host.RunState() == kRunRunning) {
        // A run started without waiting (qorm.StartSimulation) goes on: its
        // end is this run's end, once its handler is done.
        while (host.RunState() == kRunRunning || host.RequestPending()) WaitOnEditor(host);
        return host.RunEndCode(host.RunState() == kRunStopped ? 1 : 0);
    }
    const UINT end = host.NextRequestMessage();
    if (host.RunState() == kRunStopped) {
        ContinueSimulationWithHwnd(host.Index(), host.Notify().Handle(), end);
    } else {
        StartSimulationWithHwnd(host.Index(), host.Notify().Handle(), end);
    }
    return WaitForRequest(host);
}

bool HostEditor::StepToEnd(LoadedModel& model) {
    HostModel& host = model.Host();
    // A running model takes no step: the library refuses it and reports
    // nothing.
    WaitForHandlers(host);
    if (host.RunState() == kRunRunning) return false;
    OneSimulationStepWithHwnd(host.Index(), host.Notify().Handle(), host.NextRequestMessage());
    return WaitForRequest(host) >= 0;
}

void HostEditor::CloseFinishedRun(HostModel& host) {
    // A script's next run or step from a finished run starts afresh: the run
    // is never continued, so it ends here, with its exit block and the end
    // of its model libraries, as the host ends a run it will not continue.
    WaitForHandlers(host);
    if (host.RunState() == kRunFinished) ::ExplicitEndSimulation(host.Index());
}

int HostEditor::WaitForRequest(HostModel& host) {
    // The model's thread does the run or step after the export returned and
    // reports its end before its handler returns. A request the library
    // refused (the model busy, its lock not to be had) posted no handler
    // and is never reported: the wait ends once no handler is left.
    int code = -1;
    while ((code = host.WaitForRequestEnd(20)) < 0) {
        if (!host.RequestPending()) return host.WaitForRequestEnd(0);
        editor.RunPending();
    }
    return code;
}

void HostEditor::WaitOnEditor(HostModel& host) {
    editor.RunPending();
    host.Notify().WaitForMessages(host.Notify().Count() + 1, 20);
}

unsigned long long HostEditor::ErrorMark(int identifier) {
    auto model = GetModelFromIndex(identifier);
    return model ? model->GetLog().ErrorMark() : 0;
}

std::wstring HostEditor::FailureReason(HostModel& host, unsigned long long mark, const wchar_t* otherwise) {
    std::wstring reason;
    if (auto model = GetModelFromIndex(host.Index())) {
        const MyString logged = model->GetLog().LastErrorSince(mark);
        reason = logged.Text();
    }
    if (reason.empty()) reason = host.Simulator().LastError();
    return reason.empty() ? otherwise : reason;
}

void HostEditor::FitPlots(int identifier) {
    std::vector<int> panels;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const PlotWindow& w : windows) {
            if (w.model == identifier) panels.push_back(w.panel);
        }
    }
    // Each panel's plots zoomed to their whole data, then drawn.
    (void)panels;
    if (auto model = GetModelFromIndex(identifier)) model->StoredRuns().RedrawAllPlots();
}

void HostEditor::InstallHandlers() {
    using Request = HostCallback::Request;
    callback.Handle(L"qorm.GetModels", [this](const Request& request, std::wstring& reply) {
        const int base = MemberTrue(request.text, L"zerobased") ? 0 : 1;
        std::wstring list = L"<array><data>";
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& model : models) {
            list += L"<value><struct>" + MemberOf(L"identifier", L"<int>" + std::to_wstring(model->Index() + base) + L"</int>") +
                    MemberOf(L"name", L"<string>" + EscapedXml(model->Name()) + L"</string>") + L"</struct></value>";
        }
        reply = ParamsReply(list + L"</data></array>");
        return 1;
    });
    callback.Handle(L"qorm.Load", [this](const Request& request, std::wstring& reply) {
        const std::wstring path = NativePath(MemberText(request.text, L"name"));
        const bool newInstance = MemberTrue(request.text, L"newinstance");
        std::wstring error;
        int identifier = -1;
        bool refused = false;
        editor.Run([&] {
            // Without a new instance the loaded model takes the active one's
            // place; the replaced model's plot windows go with it, as when it
            // is closed (a model loaded later may get its index). They do not
            // go while a person's dialog or menu of the editor is open.
            if (!newInstance && editor.JobInWindowLoop() && FindListed(request.modelIndex)) {
                refused = true;
                return;
            }
            identifier = Load(path, error);
            if (identifier < 0 || newInstance) return;
            std::unique_ptr<LoadedModel> replaced;
            std::vector<PlotWindow> gone;
            {
                std::lock_guard<std::mutex> lock(mutex);
                auto found = std::find_if(models.begin(), models.end(), [&](const auto& model) {
                    return model->Index() == request.modelIndex && model->Index() != identifier;
                });
                if (found != models.end()) {
                    replaced = std::move(*found);
                    models.erase(found);
                    for (auto w = windows.begin(); w != windows.end();) {
                        if (w->model == request.modelIndex) {
                            gone.push_back(std::move(*w));
                            w = windows.erase(w);
                        } else {
                            ++w;
                        }
                    }
                }
            }
            gone.clear();
            replaced.reset();
        });
        if (refused) {
            reply = FaultReply(L"The model cannot be replaced" + std::wstring(kDialogOpen));
            return 1;
        }
        if (identifier < 0) {
            reply = FaultReply(error);
            return 1;
        }
        reply = IdentifierReply(identifier);
        return 1;
    });
    callback.Handle(L"qorm.Save", [this](const Request& request, std::wstring& reply) {
        std::wstring source;
        std::wstring name = NativePath(MemberText(request.text, L"name"));
        {
            std::lock_guard<std::mutex> lock(mutex);
            LoadedModel* model = Listed(request.modelIndex);
            if (!model) {
                reply = FaultReply(L"No such model");
                return 1;
            }
            source = model->Path();
            if (name.empty()) name = model->Name();
        }
        std::filesystem::path target;
        std::wstring unusable;
        if (!InsideFolder(outputFolder, name, target, unusable)) {
            reply = FaultReply(unusable.empty() ? L"The name " + name + L" lies outside the output folder " + outputFolder
                                                : UnusableNameText(name, unusable));
            return 1;
        }
        // The loaded document with the current experiment, written to a new
        // file of its own name beside the target and renamed over it when
        // complete: a save cut short leaves the old file whole and nothing a
        // later save trips over, and the file keeps the mode of the one it
        // replaces, as every file written in place of another does.
        std::error_code code;
        std::filesystem::create_directories(target.parent_path(), code);
        const std::string targetPath = target.string();
        const std::wstring targetText = platform::FileNameToWide(targetPath);
        platform::RemovedOnExit temporary(platform::CreateTemporaryFileBeside(targetPath));
        const std::wstring temporaryText = platform::FileNameToWide(temporary.path());
        bool written = !temporary.path().empty() &&
                       std::filesystem::copy_file(platform::WideToFileName(source), temporary.path(),
                                                  std::filesystem::copy_options::overwrite_existing, code);
        editor.Run([&] {
            // The writer titles the plots after the file it is given, which
            // here is the temporary one. The plots follow the target's name
            // first (an untitled plot, or one titled after the model's file,
            // takes the target's name without its extension), and the writer
            // then finds the temporary file already named, so it keeps them.
            auto model = GetModelFromIndex(request.modelIndex);
            if (written && model) {
                model->SetExperimentName(MyString(targetText.c_str()));
                model->SetExperimentFileName(MyString(temporaryText.c_str()));
            }
            written = written && WriteExperiment(request.modelIndex, temporaryText.c_str()) == 1;
            if (model) {
                model->SetExperimentFileName(MyString(targetText.c_str()));
                // The plot trees name the plots by their titles, which may
                // have followed the new name: they are built again.
                model->Windows().RefreshPlotWindows(-1);
            }
        });
        written = written && platform::SetReplacementFileMode(temporary.path(), targetPath);
        if (written) std::filesystem::rename(temporary.path(), target, code);
        if (!written || code) {
            reply = FaultReply(L"The model cannot be saved as " + targetText);
            return 1;
        }
        temporary.Release();
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.Unload", [this](const Request& request, std::wstring& reply) {
        bool found = false;
        bool refused = false;
        editor.Run([&] {
            // The model and its plot windows go on the editor's thread that
            // owns them, not while a person's dialog or menu of the editor is
            // open.
            if (editor.JobInWindowLoop()) {
                refused = true;
                return;
            }
            std::unique_ptr<LoadedModel> gone;
            std::vector<PlotWindow> goneWindows;
            {
                std::lock_guard<std::mutex> lock(mutex);
                auto model = std::find_if(models.begin(), models.end(),
                                          [&](const auto& listed) { return listed->Index() == request.modelIndex; });
                if (model != models.end()) {
                    gone = std::move(*model);
                    models.erase(model);
                }
                for (auto w = windows.begin(); w != windows.end();) {
                    if (w->model == request.modelIndex) {
                        goneWindows.push_back(std::move(*w));
                        w = windows.erase(w);
                    } else {
                        ++w;
                    }
                }
            }
            found = gone != nullptr;
            goneWindows.clear();
            gone.reset();
        });
        reply = refused ? FaultReply(L"The model cannot be closed" + std::wstring(kDialogOpen))
                : found ? TrueReply()
                        : FaultReply(L"No such model");
        return 1;
    });
    callback.Handle(L"qorm.Process", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        const LoadedModel* model = Listed(request.modelIndex);
        if (!model) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        // The model file holds the compiled model: processing has nothing
        // left to do.
        const std::wstring result = L"<struct>" + MemberOf(L"key", L"<string>Processed</string>") +
                                    MemberOf(L"value", L"<string>" + EscapedXml(model->Name()) + L"</string>") +
                                    L"</struct>";
        reply = ParamsReply(L"<struct>" + MemberOf(L"results", L"<array><data><value>" + result + L"</value></data></array>") +
                            MemberOf(L"warnings", StringArrayValue({})) + MemberOf(L"errors", StringArrayValue({})) +
                            L"</struct>");
        return 1;
    });
    callback.Handle(L"qorm.GetModelName", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        const LoadedModel* model = Listed(request.modelIndex);
        reply = model ? ParamsReply(L"<struct>" + MemberOf(L"name", L"<string>" + EscapedXml(model->Name()) + L"</string>") +
                                    L"</struct>")
                      : FaultReply(L"No such model");
        return 1;
    });
    auto listedOnly = [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = Listed(request.modelIndex) ? TrueReply() : FaultReply(L"No such model");
        return 1;
    };
    callback.Handle(L"qorm.OpenSimulator", listedOnly);
    callback.Handle(L"qorm.CloseSimulator", listedOnly);
    callback.Handle(L"qorm.UpdateUIState", [](const Request&, std::wstring& reply) {
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.Simulate", [this](const Request& request, std::wstring& reply) {
        LoadedModel* model = FindListed(request.modelIndex);
        if (!model) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        int code = -1;
        std::wstring error;
        editor.Run([&] {
            const unsigned long long mark = ErrorMark(request.modelIndex);
            code = RunToEnd(*model);
            CloseFinishedRun(model->Host());
            // A run that ended on an error (one that could not start, a step
            // the method refused) has failed; a stop asked for has not.
            if (code == HostModel::kRunFailed) error = FailureReason(model->Host(), mark, L"the run failed");
            FitPlots(request.modelIndex);
        });
        reply = code < 0 ? FaultReply(L"The run did not end") : !error.empty() ? FaultReply(error) : TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.StepSimulation", [this](const Request& request, std::wstring& reply) {
        LoadedModel* model = FindListed(request.modelIndex);
        if (!model) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        std::wstring error;
        editor.Run([&] {
            HostModel& host = model->Host();
            const unsigned long long mark = ErrorMark(request.modelIndex);
            if (!StepToEnd(*model)) {
                error = L"the model took no step: its run goes on, or it was busy";
                return;
            }
            CloseFinishedRun(host);
            // A step that ended the run on an error (a run that could not
            // start, a step the method refused) has failed.
            if (!SimulatorRunSucceeded(host.Simulator().Index())) error = FailureReason(host, mark, L"the step failed");
            FitPlots(request.modelIndex);
        });
        reply = error.empty() ? TrueReply() : FaultReply(error);
        return 1;
    });
    // The model's own requests (a run its user starts or stops elsewhere).
    callback.Handle(L"qorm.StartSimulation", [this](const Request& request, std::wstring& reply) {
        LoadedModel* model = FindListed(request.modelIndex);
        if (!model) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        // The answer waits until the model runs, or is done with the
        // request: a stop asked next then finds the run (one asked before
        // the model's thread began it would be lost), and a run that cannot
        // start (its preparation fails, its data file is missing) has not
        // been started.
        std::wstring error;
        editor.Run([&] {
            HostModel& host = model->Host();
            const unsigned long long mark = ErrorMark(request.modelIndex);
            const UINT end = host.NextRequestMessage();
            StartSimulationWithHwnd(host.Index(), host.Notify().Handle(), end);
            WaitForHandlers(host);
            if (host.RunState() == kRunRunning) return;
            if (host.WaitForRequestEnd(0) != HostModel::kRunFailed) return;
            error = FailureReason(host, mark, L"the run could not start");
        });
        reply = error.empty() ? TrueReply() : FaultReply(error);
        return error.empty() ? 1 : 0;
    });
    callback.Handle(L"qorm.StopSimulation", [](const Request& request, std::wstring& reply) {
        ::StopSimulation(request.modelIndex);
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.IsSimulating", [](const Request& request, std::wstring& reply) {
        auto model = GetModelFromIndex(request.modelIndex);
        const bool running = model && model->GetRunState() == kRunRunning;
        reply = ParamsReply(running ? L"<boolean>1</boolean>" : L"<boolean>0</boolean>");
        return 1;
    });
    callback.Handle(L"qorm.SetScriptMode", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        scriptMode = MemberTrue(request.text, L"set");
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.GetScriptMode", [this](const Request&, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = ParamsReply(L"<struct>" +
                            MemberOf(L"inScriptMode", scriptMode ? L"<boolean>1</boolean>" : L"<boolean>0</boolean>") +
                            L"</struct>");
        return 1;
    });
    callback.Handle(L"qorm.SetWindowSize", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        const wchar_t* const names[4] = {L"left", L"top", L"right", L"bottom"};
        for (int i = 0; i < 4; ++i) {
            try {
                windowRect[i] = std::stoi(MemberText(request.text, names[i]));
            } catch (...) {
            }
        }
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.GetWindowSize", [this](const Request&, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        const wchar_t* const names[4] = {L"left", L"top", L"right", L"bottom"};
        std::wstring members;
        for (int i = 0; i < 4; ++i) members += MemberOf(names[i], L"<int>" + std::to_wstring(windowRect[i]) + L"</int>");
        reply = ParamsReply(L"<struct>" + members + L"</struct>");
        return 1;
    });
    callback.Handle(L"qorm.model.linearizeModel", [this](const Request& request, std::wstring& reply) {
        const int index = request.modelIndex;
        auto model = GetModelFromIndex(index);
        if (!model) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        auto address = [&](const std::wstring& dotted) -> double* {
            std::wstring name = dotted;
            std::replace(name.begin(), name.end(), L'.', L'\\');
            Variable* variable = model->Variables().FindVariable(MyString(name.c_str()), nullptr, nullptr, 1);
            return variable ? variable->GetValueStorage() : nullptr;
        };
        const std::vector<std::wstring> inputNames = StringsOf(request.text, L"u");
        const std::vector<std::wstring> outputNames = StringsOf(request.text, L"y");
        if (inputNames.empty() || outputNames.empty()) {
            reply = FaultReply(L"The linearisation needs an input in u and an output in y");
            return 1;
        }
        std::vector<double*> inputs, outputs;
        for (const auto& [names, addresses, kind] : {std::tuple(&inputNames, &inputs, L"input"),
                                                     std::tuple(&outputNames, &outputs, L"output")}) {
            for (const std::wstring& name : *names) {
                double* at = address(name);
                if (!at) {
                    reply = FaultReply(std::wstring(L"The ") + kind + L" " + name + L" is no variable of the model");
                    return 1;
                }
                addresses->push_back(at);
            }
        }
        auto elements = [&](int list) {
            size_t count = 0;
            const VariableList& variables = model->Variables().GetVariableList(list);
            for (int i = 0; i < variables.GetCount(); ++i) count += variables[i] ? variables[i]->GetSize() : 0;
            return count;
        };
        // A is over the independent states: the library eliminates the
        // dependent states and the algebraic loops, whose values only the
        // operating point's vectors hold.
        const size_t states = elements(kListIndependentStates);
        const size_t size = std::max<size_t>(states, 1);
        const size_t point = std::max<size_t>(
            states + elements(kListDependentStates) + elements(kListAlgebraicLoopInputs), 1);
        const size_t m = inputs.size(), p = outputs.size();
        // The library linearises one input and one output at a time: each
        // pair gives its column of B, its row of C and its element of D (A is
        // the same for all); the matrices go row by row.
        std::vector<double> A(states * states), B(states * m), C(p * states), D(p * m);
        std::vector<double> pointState(point), initials(point), pointRate(point), a(size * size), b(size), c(size),
            d(1);
        double inputValue = 0.0, outputValue = 0.0;
        // Steps that are no finite numbers count as not given.
        double absoluteStep = DoubleMember(request.text, L"absError");
        double relativeStep = DoubleMember(request.text, L"relError");
        if (!std::isfinite(absoluteStep)) absoluteStep = 0.0;
        if (!std::isfinite(relativeStep)) relativeStep = 0.0;
        if (absoluteStep <= 0.0 && relativeStep <= 0.0) absoluteStep = relativeStep = 1e-6;
        const int mode = MemberTrue(request.text, L"atCurrentTime") ? 1 : 0;
        int done = 1;
        // The errors the model logs while it is linearised say why it failed.
        model->GetLog().SetKeepRunMessages(1);
        model->GetLog().ClearRunMessages();
        editor.Run([&] {
            for (size_t j = 0; j < m && done; ++j) {
                for (size_t i = 0; i < p && done; ++i) {
                    done = DetermineABCD(index, mode, pointState.data(), initials.data(), pointRate.data(), a.data(),
                                         b.data(), c.data(), d.data(), inputs[j], outputs[i], &inputValue, &outputValue,
                                         absoluteStep, relativeStep);
                    AfterCalculationOfABCD(index, 0.0, 0, 0, 0);
                    if (!done) break;
                    if (i == 0 && j == 0) std::copy(a.begin(), a.begin() + states * states, A.begin());
                    if (i == 0) {
                        for (size_t r = 0; r < states; ++r) B[r * m + j] = b[r];
                    }
                    if (j == 0) std::copy(c.begin(), c.begin() + states, C.begin() + i * states);
                    D[i * m + j] = d[0];
                }
            }
        });
        model->GetLog().SetKeepRunMessages(0);
        if (!done) {
            std::wstring text = L"The model cannot be linearised";
            const std::vector<MyString> errors = model->GetLog().GetRunErrors();
            for (size_t i = 0; i < errors.size(); ++i) text += (i == 0 ? L": " : L"; ") + std::wstring(errors[i].Text());
            reply = FaultReply(text);
            return 1;
        }
        reply = ParamsReply(L"<struct>" + MemberOf(L"A", DoubleArrayValue(A)) + MemberOf(L"B", DoubleArrayValue(B)) +
                            MemberOf(L"C", DoubleArrayValue(C)) + MemberOf(L"D", DoubleArrayValue(D)) + L"</struct>");
        return 1;
    });
    callback.Handle(L"qorm.close", [this](const Request&, std::wstring& reply) {
        reply = TrueReply();
        {
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
        }
        closing.notify_all();
        return 1;
    });
    for (const wchar_t* method : {L"qorm.QueryImplementations", L"qorm.SetImplementation",
                                  L"quorvex.SetImplementation", L"qorm.model.getImplementations"}) {
        callback.Handle(method, [](const Request& request, std::wstring& reply) {
            reply = FaultReply(L"Choosing submodel implementations (" + request.methodName + L")" + kNeedsEditor);
            return 1;
        });
    }
    for (const wchar_t* method : {L"qorm.GenerateCCode", L"qorm.GenerateMatlabCode", L"qorm.GenerateXMLCode"}) {
        callback.Handle(method, [](const Request& request, std::wstring& reply) {
            reply = FaultReply(L"Code generation (" + request.methodName + L")" + kNeedsEditor);
            return 1;
        });
    }
}

void HostEditor::InstallPlotHandlers() {
    using Request = HostCallback::Request;
    callback.Handle(L"qorm.NewSimulationPlotWindow", [this](const Request& request, std::wstring& reply) {
        if (!GetModelFromIndex(request.modelIndex)) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        PlotWindow made;
        made.model = request.modelIndex;
        editor.Run([&] {
            made.panel = CreatePlotPanelWithPlot(request.modelIndex, L"GraphPlot");
            if (made.panel < 0) return;
            made.window = std::make_unique<PlotFrame>(request.modelIndex, made.panel, framesMade++);
        });
        if (made.panel < 0) {
            reply = FaultReply(L"The model cannot make a plot window");
            return 1;
        }
        const int panel = made.panel;
        {
            std::lock_guard<std::mutex> lock(mutex);
            windows.push_back(std::move(made));
        }
        reply = ParamsReply(L"<integer>" + std::to_wstring(panel) + L"</integer>");
        return 1;
    });
    callback.Handle(L"qorm.New3DPlotWindow", [](const Request&, std::wstring& reply) {
        reply = FaultReply(std::wstring(L"A 3D plot window") + kNeedsEditor);
        return 1;
    });
    callback.Handle(L"qorm.DeletePlotPanel", [this](const Request& request, std::wstring& reply) {
        const int panel = FirstIntParam(request.text, -1);
        int deleted = 0;
        bool refused = false;
        editor.Run([&] {
            if (editor.JobInWindowLoop()) {
                refused = true;
                return;
            }
            PlotWindow gone;
            {
                std::lock_guard<std::mutex> lock(mutex);
                auto found = std::find_if(windows.begin(), windows.end(), [&](const PlotWindow& w) {
                    return w.model == request.modelIndex && w.panel == panel;
                });
                if (found != windows.end()) {
                    gone = std::move(*found);
                    windows.erase(found);
                }
            }
            deleted = ::DeletePlotPanel(request.modelIndex, panel);
            gone.window.reset();
        });
        reply = refused   ? FaultReply(L"The plot window cannot be deleted" + std::wstring(kDialogOpen))
                : deleted ? TrueReply()
                          : FaultReply(L"No such plot window");
        return 1;
    });
    // Shows, hides or brings to the front the frame of a plot window.
    enum class FrameAction { Show, Hide, ToFront };
    auto onFrame = [this](FrameAction action) {
        return [this, action](const Request& request, std::wstring& reply) {
            const int panel = FirstIntParam(request.text, -1);
            PlotFrame* frame = nullptr;
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (const PlotWindow& w : windows) {
                    if (w.model == request.modelIndex && w.panel == panel && w.window) frame = w.window.get();
                }
            }
            if (!frame) {
                reply = FaultReply(L"No such plot window");
                return -1;
            }
            // The frames go on the editor's thread only, so this one stays
            // until the job has run.
            editor.Run([&] {
                switch (action) {
                    case FrameAction::Show: frame->Show(); break;
                    case FrameAction::Hide: frame->Hide(); break;
                    case FrameAction::ToFront: frame->ToFront(); break;
                }
            });
            reply = TrueReply();
            return 1;
        };
    };
    callback.Handle(L"qorm.HidePlotPanel", onFrame(FrameAction::Hide));
    callback.Handle(L"qorm.ShowPlotPanel", onFrame(FrameAction::Show));
    // The plot tree's "Plot Window To Front" and the activation of a plot
    // window's item.
    callback.Handle(L"qorm.ToFrontPlotPanel", onFrame(FrameAction::ToFront));
}

}  // namespace host
