// The host editor stand-in of the scripting tests.

#include "host/ScriptedEditor.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/HostReplies.h"
#include "host/ModelTable.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/VariableStructure.h"
#include "platform/messages.h"

namespace host {

namespace {

// The file's name in a host path (backslashes or slashes).
std::wstring FileNameOf(const std::wstring& path) {
    // The later of the two separators counts, so mixed paths work: "a/b\c.txt" gives "c.txt". A
    // path without a separator comes back whole, one that ends in a separator gives an empty name.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

ScriptedEditor::ScriptedEditor(std::vector<EditorFile> files) {
    editor.Run([&] {
        untitled = std::make_unique<HostModel>(L"untitled");
        // One failure makes ready false in the end, but the remaining instances are still built,
        // so instances holds an entry for each requested one.
        bool all = untitled->Valid();
        for (const EditorFile& file : files) {
            for (int i = 0; i < file.instances; ++i) {
                std::unique_ptr<Instance> instance = Make(file);
                // Make reports failure by a null matrix; the instance pointer itself is never
                // null.
                all = all && instance->matrix != nullptr;
                instances.push_back(std::move(instance));
            }
        }
        ready = all;
    });
    InstallHandlers();
}

ScriptedEditor::~ScriptedEditor() {
    editor.Run([&] {
        // Only the models are destroyed here, inside editor.Run as they were made. The Instance
        // objects stay in the vector with a null model, which LoadedInstance checks for.
        for (auto& instance : instances) instance->model.reset();
        untitled.reset();
    });
}

// Builds one model with an output y that copies x and a 2 by 2 matrix variable K. The matrix
// pointer is set as the last step, so an early return at a failed step leaves it null.
std::unique_ptr<ScriptedEditor::Instance> ScriptedEditor::Make(const EditorFile& file) {
    auto instance = std::make_unique<Instance>();
    instance->file = file;
    instance->model = std::make_unique<DecayModel>(file.a, file.finish, file.name.c_str(), file.step);
    DecayModel& decay = *instance->model;
    if (!decay.ok) return instance;
    double* y = decay.builder->DeclareVariable(L"y");
    if (!y) return instance;
    decay.builder->Output(L"mov", y, decay.x);
    // The matrix's values lie one after the other, row by row; a run sets
    // them all.
    double* matrix = decay.builder->Temporary();
    // The record below describes the matrix by its first address alone, so the four temporaries
    // must be consecutive doubles. A gap ends the build.
    for (int i = 1; i < 4; ++i) {
        if (decay.builder->Temporary() != matrix + i) return instance;
    }
    decay.builder->Output(L"mov", matrix, decay.x);
    // Element i gets the constant i + 1, and the first one follows x: row by row, K is x, 2 and
    // then 3, 4.
    for (int i = 1; i < 4; ++i) decay.builder->Output(L"mov", matrix + i, decay.builder->Constant(i + 1.0));
    VariableStructure record{};
    record.name = L"K";
    record.letter = 'V';
    record.rows = 2;
    record.columns = 2;
    record.values = matrix;
    decay.host.Declare(record);
    instance->matrix = matrix;
    return instance;
}

std::vector<int> ScriptedEditor::Loaded() const {
    // Handlers change the list under this mutex while a test may ask for it, so the identifiers
    // are collected under the lock and returned as a separate vector, in the order of loaded.
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<int> identifiers;
    for (const Instance* instance : loaded) identifiers.push_back(instance->model->host.Index());
    return identifiers;
}

std::vector<std::wstring> ScriptedEditor::Saved() const {
    std::lock_guard<std::mutex> lock(mutex);
    return saved;
}

// The caller must hold the mutex. It is not recursive, so a handler that already holds it calls
// this method and not FindLoaded, which locks by itself.
ScriptedEditor::Instance* ScriptedEditor::LoadedInstance(int identifier) {
    for (Instance* instance : loaded) {
        if (instance->model && instance->model->host.Index() == identifier) return instance;
    }
    return nullptr;
}

ScriptedEditor::Instance* ScriptedEditor::FindLoaded(int identifier) {
    // The lock covers the search only. The returned pointer stays usable after an unload, because
    // instances owns the object until the editor is destroyed.
    std::lock_guard<std::mutex> lock(mutex);
    return LoadedInstance(identifier);
}

bool ScriptedEditor::StartRun(int identifier) {
    Instance* instance = FindLoaded(identifier);
    HostModel* model = instance ? &instance->model->host : nullptr;
    if (!model) return false;
    // Only the start goes through editor.Run; the polling happens on the calling thread. True
    // means that the running state was seen, false that the model is not loaded or 30 seconds
    // passed without it.
    editor.Run([&] { model->Start(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (model->RunState() != kRunRunning) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int ScriptedEditor::StopRun(int identifier) {
    Instance* instance = FindLoaded(identifier);
    HostModel* model = instance ? &instance->model->host : nullptr;
    if (!model) return -1;
    int code = -1;
    // The stop request and the wait for the end share one editor.Run call, so no other work passed
    // to the editor comes between them. The result stays -1 for a model that is not loaded.
    editor.Run([&] {
        ::StopSimulation(model->Index());
        code = model->WaitForRunEnd(30000);
    });
    return code;
}

void ScriptedEditor::InstallHandlers() {
    using Request = ScriptedHostCallback::Request;
    callback.Handle(L"qorm.GetModels", [this](const Request& request, std::wstring& reply) {
        // Identifiers count from 1 unless the request asks for zero-based ones: index 3 is listed
        // as 4, or as 3 with zerobased true. The Load reply, by contrast, gives the plain index.
        const int base = MemberTrue(request.text, L"zerobased") ? 0 : 1;
        std::wstring list = L"<array><data>";
        std::lock_guard<std::mutex> lock(mutex);
        for (const Instance* instance : loaded) {
            list += L"<value><struct><member><name>identifier</name><value><int>" +
                    std::to_wstring(instance->model->host.Index() + base) +
                    L"</int></value></member><member><name>name</name><value><string>" + EscapedXml(instance->file.name) +
                    L"</string></value></member></struct></value>";
        }
        reply = ParamsReply(list + L"</data></array>");
        return 1;
    });
    callback.Handle(L"qorm.Load", [this](const Request& request, std::wstring& reply) {
        const std::wstring path = MemberText(request.text, L"name");
        const bool newInstance = MemberTrue(request.text, L"newinstance");
        Instance* taken = nullptr;
        Instance* replaced = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& instance : instances) {
                // Each instance can be taken once, and used is never reset, not even by Unload. A
                // file with instances = 2 can be loaded twice; the third request gets the fault
                // reply.
                if (!instance->used && instance->file.name == FileNameOf(path)) {
                    taken = instance.get();
                    break;
                }
            }
            if (!taken) {
                reply = FaultReply(L"Cannot open " + path);
                // The result is 1 for failures too: the call itself was answered, and the fault
                // stands in the reply.
                return 1;
            }
            taken->used = true;
            // Without newinstance, the new model takes the place of the requesting one, in the
            // same position of the list. If the requesting model is not loaded, the new one is
            // appended as if a new instance had been asked for.
            replaced = newInstance ? nullptr : LoadedInstance(request.modelIndex);
            if (replaced) {
                *std::find(loaded.begin(), loaded.end(), replaced) = taken;
            } else {
                loaded.push_back(taken);
            }
        }
        // The editor keeps the file's name as the system writes it.
        std::wstring native = path;
        std::replace(native.begin(), native.end(), L'\\', L'/');
        taken->model->model().SetModelFileName(MyString(native.c_str()));
        // Runs after the mutex is released: work in the editor that needs the mutex would
        // otherwise wait for this handler while the handler waits for it.
        if (replaced) editor.Run([&] { replaced->model->host.ClearModel(); });
        reply = ParamsReply(L"<struct><member><name>id</name><value><integer>" + std::to_wstring(taken->model->host.Index()) +
                       L"</integer></value></member></struct>");
        return 1;
    });
    callback.Handle(L"qorm.Save", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!LoadedInstance(request.modelIndex)) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        // Only the requested name is recorded, for Saved to return; no file is written.
        saved.push_back(MemberText(request.text, L"name"));
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.Unload", [this](const Request& request, std::wstring& reply) {
        Instance* instance = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            instance = LoadedInstance(request.modelIndex);
            // The instance leaves the list under the lock before its model is cleared, so from
            // here on lookups by identifier no longer find it.
            if (instance) loaded.erase(std::find(loaded.begin(), loaded.end(), instance));
        }
        if (!instance) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        editor.Run([&] { instance->model->host.ClearModel(); });
        reply = TrueReply();
        return 1;
    });
    callback.Handle(L"qorm.Process", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        const Instance* instance = LoadedInstance(request.modelIndex);
        if (!instance) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        // The scripted warnings and errors travel inside a normal reply. A file with processErrors
        // therefore still gets a success reply here; the fault is kept for a model that is not
        // loaded.
        reply = ParamsReply(L"<struct><member><name>results</name><value><array><data><value><struct><member><name>key"
                       L"</name><value><string>Processed</string></value></member><member><name>value</name><value>"
                       L"<string>" + EscapedXml(instance->file.name) +
                       L"</string></value></member></struct></value></data></array></value></member><member><name>"
                       L"warnings</name><value>" + StringArrayValue(instance->file.processWarnings) +
                       L"</value></member><member><name>errors</name><value>" +
                       StringArrayValue(instance->file.processErrors) + L"</value></member></struct>");
        return 1;
    });
    callback.Handle(L"qorm.GetModelName", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        const Instance* instance = LoadedInstance(request.modelIndex);
        reply = instance ? ParamsReply(L"<struct><member><name>name</name><value><string>" + EscapedXml(instance->file.name) +
                                  L"</string></value></member></struct>")
                         : FaultReply(L"No such model");
        return 1;
    });
    callback.Handle(L"qorm.OpenSimulator", [this](const Request& request, std::wstring& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = LoadedInstance(request.modelIndex) ? TrueReply() : FaultReply(L"No such model");
        return 1;
    });
    callback.Handle(L"qorm.Simulate", [this](const Request& request, std::wstring& reply) {
        // FindLoaded gives the mutex back at once. The run below may take up to a minute, and
        // holding the lock that long would block the other handlers as well as Loaded and Saved.
        Instance* instance = FindLoaded(request.modelIndex);
        if (!instance) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        int code = -1;
        editor.Run([&] {
            HostModel& host = instance->model->host;
            Model& model = instance->model->model();
            // The scripted warnings are logged before each Simulate request, also before one that
            // continues a stopped run.
            for (const std::wstring& warning : instance->file.runWarnings) {
                ModelMessageCallback(host.Index(), kModelLogWarning, warning.c_str());
            }
            if (model.GetRunState() == kRunStopped) {
                // A run that stopped before its end goes on to its end.
                model.SetCoSimulationTargetTime(0.0);
                host.Continue();
            } else {
                // The scripted stop happens once per instance. With stopAt = 5 the first request
                // starts with target time 5 and marks the instance as stopped; a second request
                // continues the run if the model is in the stopped state, and any later start uses
                // target 0.
                const bool stop = instance->file.stopAt > 0.0 && !instance->stopped;
                instance->stopped = instance->stopped || stop;
                model.SetCoSimulationTargetTime(stop ? instance->file.stopAt : 0.0);
                host.Start();
            }
            code = host.WaitForRunEnd(60000);
        });
        // Any code from 0 up counts as an end of the run; only a negative one becomes the fault.
        reply = code >= 0 ? TrueReply() : FaultReply(L"The run did not end");
        return 1;
    });
    callback.Handle(L"qorm.StepSimulation", [this](const Request& request, std::wstring& reply) {
        Instance* instance = FindLoaded(request.modelIndex);
        if (!instance) {
            reply = FaultReply(L"No such model");
            return 1;
        }
        editor.Run([&] {
            HostModel& host = instance->model->host;
            // The step reports its end as a message to the notify window, which the wait below
            // listens for. The wait's result is ignored, so a step without such a message costs up
            // to a second and still gets the true reply.
            OneSimulationStepWithHwnd(host.Index(), host.Notify().Handle(), HostModel::kRunEndMessage);
            // The step's end, when the model reports one.
            host.WaitForRunEnd(1000);
        });
        reply = TrueReply();
        return 1;
    });
}

}  // namespace host
