// Multiple runs steered by a user's multiple-run library: the library is
// told the varied parameters and the criterion variable and asks for one
// simulation at a time through a callback; its setup dialog keeps its
// settings text.
//
// One library run at a time in the whole process: the run that holds
// activeLibraryRun serves the callback, which has no argument.

#include <atomic>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "MulrunUtf8.h"
#include "foundation/Configuration.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

std::atomic<CMultipleRun*> activeLibraryRun{nullptr};

// The library's entry points (LoadMultipleRunLibrary: 1 loaded, 0 not
// loaded, -1 "Initialize" failed and the library was freed).
using InitializeFunction = int (*)();
using VoidFunction = void (*)();
using SetCallbackFunction = void (*)(int (*)());
using ReadExperimentDataFunction = void (*)(const char*);
using AddParameterFunction = void (*)(const char*, double*, double, double);
using SetCriteriumVariableFunction = void (*)(const char*, double*);
using WriteExperimentDataFunction = const char* (*)();

template <typename F>
F EntryPoint(HMODULE library, const char* name) {
    return reinterpret_cast<F>(GetProcAddressUnderscored(library, name));
}

void LogText(Model* model, const wchar_t* text, int kind) {
    if (model) model->GetLog().Log(text, kind);
}

// A regular file at the path, with ".dll" or no extension meaning ".so".
bool LibraryFileAt(std::filesystem::path path, std::filesystem::path& found) {
    const std::string extension = platform::FoldCaseUtf8(path.extension().string());
    if (extension.empty() || extension == ".dll") path.replace_extension(".so");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    found = std::filesystem::absolute(path, error).lexically_normal();
    return !error;
}

}  // namespace

MyString CMultipleRun::ResolveLibraryPath(const MyString& name) const {
    // Paths in their file names' own bytes: a folder named in another code
    // page (a byte that is no UTF-8) holds its library.
    std::string text = platform::WideToFileName(name.Text());
    for (char& c : text)
        if (c == '\\') c = '/';
    MyString resolved;
    if (text.empty()) return resolved;
    const std::filesystem::path given(text);
    std::filesystem::path found;
    bool ok = false;
    if (given.is_absolute()) {
        ok = LibraryFileAt(given, found);
    } else {
        if (model) {
            std::string experiment = platform::WideToFileName(model->GetExperimentFileName().Text());
            for (char& c : experiment)
                if (c == '\\') c = '/';
            if (!experiment.empty())
                ok = LibraryFileAt(std::filesystem::path(experiment).parent_path() / given, found);
        }
        if (!ok) {
            const std::string self = platform::ModulePath(platform::ModuleOfAddress(&platform::kThisModuleAnchor));
            if (!self.empty()) ok = LibraryFileAt(std::filesystem::path(self).parent_path() / given, found);
        }
    }
    if (ok) resolved.AssignWide(platform::FileNameToWide(found.string()).c_str());
    return resolved;
}

int CMultipleRun::LoadMultipleRunLibrary() {
    if (!settings || settings->DllName.IsEmpty()) return 0;
    if (library) return 1;
    const MyString path = ResolveLibraryPath(settings->DllName);
    if (path.IsEmpty()) return 0;
    library = LoadLibraryInItsDirectory(path.Text());
    if (!library) return 0;
    MyString text;
    text.Format(L"Multiple run library loaded: %s", path.Text());
    LogText(model, text.Text(), kModelLogInformation);
    if (auto initialize = EntryPoint<InitializeFunction>(library, "Initialize")) {
        if (initialize() == 0) {
            LogText(model, L"Initialization of Dll for multiple run failed", kModelLogError);
            FreeLibrary(library);
            library = nullptr;
            return -1;
        }
    }
    return 1;
}

void CMultipleRun::UnloadLibrary() {
    if (!library) return;
    if (auto terminate = EntryPoint<VoidFunction>(library, "Terminate")) terminate();
    FreeLibrary(library);
    library = nullptr;
}

int CMultipleRun::RunLibrary() {
    CMultipleRun* none = nullptr;
    if (!activeLibraryRun.compare_exchange_strong(none, this)) {
        LogText(model, L"There might be a DLL multiple run simulation running, stop this first", kModelLogError);
        return 0;
    }
    // The process-wide slot is this run's until it returns, however it ends.
    struct ActiveGuard {
        CMultipleRun* run;
        ~ActiveGuard() {
            run->libraryStarted.store(false);
            activeLibraryRun.store(nullptr);
        }
    } activeGuard{this};
    if (LoadMultipleRunLibrary() != 1) return 0;
    auto setCallback = EntryPoint<SetCallbackFunction>(library, "SetDoSimulationRunCallback");
    if (!setCallback) return 0;
    setCallback(&CMultipleRun::DoSimulationRun);
    if (auto clear = EntryPoint<VoidFunction>(library, "ClearSettings"))
        clear();
    else
        LogText(model, L"Warning : Cannot find the \"ClearSettings\" function in the DLL", kModelLogInformation);
    if (!settings) return 0;
    if (auto read = EntryPoint<ReadExperimentDataFunction>(library, "ReadExperimentData"))
        read(MulrunUtf8(settings->DllSettings).c_str());
    if (settings->GetVariableCount() > 0) {
        if (auto add = EntryPoint<AddParameterFunction>(library, "AddParameter")) {
            for (int i = 0; i < settings->GetVariableCount(); ++i) {
                MulrunVar* varied = settings->GetVariable(i);
                // The varied element itself, which each run clamps and uses.
                double* element = varied->ElementPointer();
                if (!element) continue;
                add(MulrunUtf8(varied->Name).c_str(), element, varied->Minimum, varied->Maximum);
            }
        } else {
            LogText(model, L"Warning : Cannot find the \"AddParameter\" function in the DLL", kModelLogInformation);
        }
    }
    if (settings->resultVariable) {
        if (auto criterion = EntryPoint<SetCriteriumVariableFunction>(library, "SetCriteriumVariable"))
            criterion(MulrunUtf8(settings->OptimizationVariable).c_str(), settings->resultVariable->GetValueStorage());
        else
            LogText(model, L"Warning : Cannot find the \"SetCriteriumVariable\" function in the DLL",
                    kModelLogInformation);
    }
    if (auto start = EntryPoint<VoidFunction>(library, "StartMultipleRun")) {
        libraryStarted.store(true);
        start();
        libraryStarted.store(false);
    } else {
        LogText(model, L"Cannot find the \"StartMultipleRun\" function in the DLL", kModelLogError);
    }
    UnloadLibrary();
    // A stopped multiple run makes no further run.
    if (IsStopRequested()) return 0;
    // One more run with the values the library left in the model.
    SimulateRun(0);
    return 1;
}

int CMultipleRun::DoSimulationRun() {
    CMultipleRun* run = activeLibraryRun.load();
    if (!run || !run->libraryStarted.load()) return 0;
    return run->DoLibrarySimulationRun();
}

int CMultipleRun::DoLibrarySimulationRun() {
    // Without a result variable there is nothing to record, so the values
    // and the results stay in step.
    if (!settings || !settings->resultVariable) return 0;
    // Once the multiple run is asked to stop, the library's further requests
    // are refused: the library decides by itself when to end, and one that
    // does not look at the answers would run on to its end.
    if (IsStopRequested()) return 0;
    for (int i = 0; i < settings->GetVariableCount(); ++i) {
        MulrunVar* varied = settings->GetVariable(i);
        if (varied->variable) varied->SetClampedValue(varied->GetCurrentValue());
    }
    runCounter.fetch_add(1);
    if (!SimulateRun(0)) {
        // A run that failed has no result: no number, which the best-result
        // queries pass over. As 0 it was the smallest result of runs whose
        // results are positive, and its values the smallest run's.
        if (settings->resultVariable->GetValueStorage()) AppendResult(std::numeric_limits<double>::quiet_NaN());
        return 0;
    }
    // A run's plot data goes at most once.
    if (settings->ClearAfterRun == 1 && !LastRunRemoved() && model)
        settings->RedrawAfterRun != 0 ? model->StoredRuns().DiscardLastRunAndDraw() : model->StoredRuns().DiscardLastRun();
    const Variable* result = settings->resultVariable;
    AppendResult(result->GetValueStorage() ? result->ToDisplay(result->GetValueStorage()[0]) : 0.0);
    return 1;
}

int CMultipleRun::ShowLibrarySetupDialog(const MyString& name, MyString& libraryText) {
    UnloadLibrary();
    if (!settings) return 0;
    settings->DllName.Assign(name);
    if (settings->DllName.IsEmpty()) return 1;
    // A library that does not initialise was freed with its error logged.
    const int loaded = LoadMultipleRunLibrary();
    if (loaded != 1) return loaded == 0 ? 0 : 1;
    if (auto read = EntryPoint<ReadExperimentDataFunction>(library, "ReadExperimentData"))
        read(MulrunUtf8(libraryText).c_str());
    if (auto show = EntryPoint<VoidFunction>(library, "ShowSetupDialog")) {
        show();
        if (auto write = EntryPoint<WriteExperimentDataFunction>(library, "WriteExperimentData")) {
            const char* text = write();
            libraryText = MyString(text ? text : "", 1);
        }
    }
    UnloadLibrary();
    return 1;
}
