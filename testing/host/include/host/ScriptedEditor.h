// The host editor as the scripting tests need it: a window thread of its
// own that makes, owns and runs fixture models, and the handlers of a
// scripted host callback that act on them ("qorm.Load", "qorm.Save",
// "qorm.Unload", "qorm.Process", "qorm.GetModels", "qorm.GetModelName",
// "qorm.OpenSimulator", "qorm.Simulate", "qorm.StepSimulation"). A simulate
// request runs the model to its end (or to its stop time) through the run
// exports; a step request asks for one step.
//
// Making a model stops a scripting server that the model's settings do not
// name, so the editor makes all its models at once, before the test starts
// the server: for each model file the instances the test will load, and one
// untitled model of its own that is never listed (the library keeps a model
// whatever the scripts close). Loading a file takes the file's next unused
// instance. The editor's identifiers are the library's model indexes.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/DecayModel.h"
#include "host/EditorThread.h"
#include "host/ScriptedHostCallback.h"

namespace host {

// A model file the editor can load: x' = -a x from x(0) = 1 (DecayModel.h),
// with a run variable y that follows x and a 2 x 2 matrix K whose element
// [1,1] follows x (the others are 2, 3 and 4).
struct EditorFile {
    std::wstring name;       // the file's name; a load is matched by it
    double a = 0.5;
    double finish = 1.0;
    double step = 0.01;
    double stopAt = 0.0;     // above 0: the first run stops there and can go on
    int instances = 1;       // models made for loads of the file
    std::vector<std::wstring> runWarnings;    // logged into the model at each simulate request
    std::vector<std::wstring> processWarnings;  // the process reply's
    std::vector<std::wstring> processErrors;
};

class ScriptedEditor {
public:
    explicit ScriptedEditor(std::vector<EditorFile> files);
    // Clears the models on the editor's thread, then ends it.
    ~ScriptedEditor();
    ScriptedEditor(const ScriptedEditor&) = delete;
    ScriptedEditor& operator=(const ScriptedEditor&) = delete;

    // Every model was made.
    bool Ready() const { return ready; }
    ScriptedHostCallback& Callback() { return callback; }
    // The loaded models' identifiers, in the editor's order.
    std::vector<int> Loaded() const;
    // The names the models were saved under, in order.
    std::vector<std::wstring> Saved() const;

    // A run the editor's user starts: true once the model runs.
    bool StartRun(int identifier);
    // Stops a run and waits for its end: the end code (0 finished, 1
    // stopped), -1 when none came.
    int StopRun(int identifier);

private:
    struct Instance {
        EditorFile file;
        std::unique_ptr<DecayModel> model;
        double* matrix = nullptr;
        bool used = false;      // loaded once; never loaded again
        bool stopped = false;   // its stop time was applied
    };

    void InstallHandlers();
    Instance* LoadedInstance(int identifier);  // with `mutex` held
    Instance* FindLoaded(int identifier);      // takes `mutex`
    std::unique_ptr<Instance> Make(const EditorFile& file);

    ScriptedHostCallback callback;
    mutable std::mutex mutex;  // guards instances, loaded and saved
    std::vector<std::unique_ptr<Instance>> instances;
    std::unique_ptr<HostModel> untitled;
    std::vector<Instance*> loaded;
    std::vector<std::wstring> saved;
    bool ready = false;
    // Last: it ends (its jobs done) before the models above go.
    EditorThread editor;
};

}  // namespace host
