// The model-library list: finding and loading libraries, the calls of their
// entry points at the phases of a run, and their messages.

#include "engine/DllLibraryList.h"

#include <cstring>

#include "engine/ContinuousSystem.h"
#include "engine/DynamicStateMapper.h"
#include "engine/Simulator.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

using VoidEntry = void (*)();
using IntEntry = int (*)();
using TextEntry = const char* (*)();
using ResourceEntry = void (*)(void*);
using ModelPathEntry = void (*)(const char*);
using SFunctionInitEntry = int (*)(SFunctionInfo*);
using InitialStatesEntry = int (*)(double*, double*, double*, SFunctionInfo*);

// A folder that happens to be named like a library is turned down here.
bool IsFile(const wchar_t* path) {
    return FileExists(path) && !DirectoryExists(path);
}

// True when the file-name part of a path ends in ".dll" (any case).
bool HasDllExtension(const MyString& path) {
    const int n = path.GetLength();
    // A shorter name would make the comparison start before the beginning of the text.
    if (n < 4) return false;
    return platform::EqualsNoCase(std::wstring_view(path.GetString() + n - 4, 4), L".dll");
}

// True when the file-name part of a path holds a full stop.
bool HasExtension(const MyString& path) {
    // Looking only behind the last separator keeps a full stop in a folder name from counting:
    // "models.v2/pump" has no extension. Without a separator the search starts at 0.
    const int separator = FindLastPathSeparator(path.GetString());
    return path.FindCharFrom(L'.', separator + 1) >= 0;
}

// A candidate file for a library path: a ".dll" name is found as the ".so"
// of the same base name, else as it is. 1 and the absolute, normalised path.
int TryCandidate(const MyString& candidate, MyString& found) {
    // "pump.dll" is cut to "pump" and tried as "pump.so", which wins even when "pump.dll" exists
    // too. On failure the result string is left untouched.
    if (HasDllExtension(candidate)) {
        MyString shared;
        candidate.Mid(0, candidate.GetLength() - 4, shared);
        shared.AppendWide(L".so");
        if (IsFile(shared.GetString())) {
            found = shared;
            NormalizePath(found);
            return 1;
        }
    }
    if (!IsFile(candidate.GetString())) return 0;
    found = candidate;
    NormalizePath(found);
    return 1;
}

// Adds a separator only when the folder does not end in one. An empty folder gives the name alone,
// not a path from the root.
MyString JoinPath(const MyString& folder, const MyString& name) {
    MyString joined(folder);
    const int n = joined.GetLength();
    if (n > 0 && !IsPathSeparator(joined.GetAt(n - 1))) joined.AppendChar(L'/');
    joined.Append(name);
    return joined;
}

// The module that carries the simulator's code; libraries may find the
// simulator's resources through it. Found once: the search goes through the
// module's symbols and took longer than a small model's whole run.
HMODULE SimulatorModule() {
    // This function's own address serves as the probe, as it lies in the module being looked for.
    // A null result is kept as well, and InitializeAll then skips RegisterResourceHandle.
    static const HMODULE module = platform::ModuleOfAddress(reinterpret_cast<const void*>(&SimulatorModule));
    return module;
}

} // namespace

// The record owns its module handle. The handle is null when the load failed, as such attempts are
// recorded too.
DllLibrary::~DllLibrary() {
    if (module) FreeLibrary(module);
}

DllLibraryList::DllLibraryList(Simulator* owner) : owner(owner) {}

// Terminate has to run before the unloading, because the entry points live in the modules. After
// TerminateAll the list is empty, so the libraries are not terminated a second time.
DllLibraryList::~DllLibraryList() {
    CallEachLibrary("Terminate");
    UnloadAll();
    libraryFolders.DeleteAll();
}

const DllLibrary* DllLibraryList::GetAt(int index) const {
    return index >= 0 && index < libraries.GetCount() ? libraries[index] : nullptr;
}

int DllLibraryList::GetStateMapperIndex(int index) const {
    const DllLibrary* library = GetAt(index);
    return library ? library->stateMapperIndex : -1;
}

// Stores its own copy of the text. These folders are searched after the model, program and
// installation folders, in the order they were added.
void DllLibraryList::AddLibraryFolder(const wchar_t* folder) {
    if (folder && *folder) libraryFolders.Add(new MyString(folder));
}

void DllLibraryList::ClearLibraryFolders() {
    libraryFolders.DeleteAll();
}

// Deleting a record unloads its module, so libraries go in the reverse order of their entry in the
// list. RemoveAll then drops the pointers that no longer lead anywhere.
void DllLibraryList::UnloadAll() {
    for (int i = libraries.GetCount() - 1; i >= 0; --i)
        delete libraries[i];
    libraries.RemoveAll();
}

// ---- Finding and loading ----

int DllLibraryList::FindLibraryFile(const MyString& name, MyString& path) const {
    // For "libs/pump.dll" and a model folder "/m" the order is "libs/pump.dll",
    // "/m/libs/pump.dll", "/m/pump.dll", then the same two forms in each further folder. The first
    // hit wins, so the order of the folders decides which of several copies is loaded.
    MyString fileName;
    // A bare name is not tried as it stands, so this search does not pick it up from the current
    // directory.
    const bool hasFolder = FindLastPathSeparator(name.GetString()) >= 0;
    if (hasFolder) {
        if (TryCandidate(name, path)) return 1;
        GetPathFileName(name.GetString(), fileName);
    }
    // An absolute name cannot be joined to a folder; only its file name is looked for there.
    const bool absolute = IsAbsolutePath(name.GetString()) != 0;

    // Holds borrowed pointers to the three local strings and to the list's own folders. Nothing
    // may be deleted through it, and the strings must live until the search loop ends.
    MyArray<MyString*> folders;
    MyString modelFolder, programFolder, installationFolder;
    if (owner && !owner->GetModelFileName().IsEmpty() &&
        GetPathDirectory(owner->GetModelFileName().GetString(), modelFolder, 1))
        folders.Add(&modelFolder);
    if (GetExecutableDirectory(programFolder)) {
        folders.Add(&programFolder);
        if (InstallationDirectoryOf(programFolder.GetString(), installationFolder))
            folders.Add(&installationFolder);
    }
    for (int i = 0; i < libraryFolders.GetCount(); ++i)
        folders.Add(libraryFolders[i]);

    for (int i = 0; i < folders.GetCount(); ++i) {
        if (!absolute && TryCandidate(JoinPath(*folders[i], name), path)) return 1;
        if (!fileName.IsEmpty() && TryCandidate(JoinPath(*folders[i], fileName), path)) return 1;
    }
    return 0;
}

HMODULE DllLibraryList::GetLibrary(const wchar_t* name) {
    // A library is looked up by name, then by the file found for it, and only then loaded. Null
    // means an empty name, a failed load or a record that could not be stored.
    if (!name || !*name) return nullptr;
    for (int i = 0; i < libraries.GetCount(); ++i) {
        // A record with a null module matches too, so a name whose load failed and was recorded is
        // not tried again until UnloadAll clears the list.
        if (libraries[i]->name.CompareWide(name) == 0) return libraries[i]->module;
    }
    const MyString requested(name);
    MyString path;
    HMODULE module = nullptr;
    if (FindLibraryFile(requested, path)) {
        // Two spellings that lead to the same file share one record; otherwise its entry points
        // would be called twice in each phase. Records without a path are skipped, since two empty
        // paths say nothing about the files.
        for (int i = 0; i < libraries.GetCount(); ++i) {
            if (!libraries[i]->path.IsEmpty() && libraries[i]->path.Compare(path) == 0)
                return libraries[i]->module;
        }
        module = LoadLibraryInItsDirectory(path.GetString());
    } else {
        path.Empty();
    }
    // Reached when no file was found and also when the found file would not load. The name goes to
    // the platform's loader as it was given.
    if (!module) module = LoadLibraryW(name);
    // "pump" is tried again as "pump.dll", which has an extension, so the call nests only once.
    // The record then carries the longer name.
    if (!module && !HasExtension(requested)) {
        MyString withExtension(requested);
        withExtension.AppendWide(L".dll");
        return GetLibrary(withExtension.GetString());
    }
    // A failed load is recorded as well. EntryPoint gives null for such a record, so the phase
    // calls pass over it.
    DllLibrary* library = new DllLibrary;
    library->name = requested;
    library->path = path;
    library->module = module;
    if (libraries.Add(library) < 0) {
        // The module stays loaded only while a record holds it.
        delete library;
        return nullptr;
    }
    return module;
}

// Gives the first matching index, or -1. A null handle matches the first record whose load failed.
int DllLibraryList::IndexOfHandle(HMODULE module) const {
    for (int i = 0; i < libraries.GetCount(); ++i) {
        if (libraries[i]->module == module) return i;
    }
    return -1;
}

// Entry points are optional: null covers a bad index, a library that is not loaded and a name it
// lacks. The caller casts the result, so the function types at the top must agree with what the
// libraries export.
void* DllLibraryList::EntryPoint(int index, const char* name) const {
    if (index < 0 || index >= libraries.GetCount() || !libraries[index]->module) return nullptr;
    return GetProcAddressUnderscored(libraries[index]->module, name);
}

// ---- S-functions ----

ContinuousStateMapper* DllLibraryList::InitializeSFunction(int index, SFunctionInfo* info) {
    // The library gets the run's times and answers with its state counts, from which a state
    // mapper is made. The mapper has no storage at this point; GetSFunctionInitialStates checks
    // for that later.
    if (index < 0 || index >= libraries.GetCount() || !info || !owner) return nullptr;
    // Counts that the library does not fill in stay zero.
    std::memset(info, 0, sizeof *info);
    info->version = SFUNCTION_INTERFACE_VERSION;
    info->startTime = owner->startTime;
    info->finishTime = owner->finishTime;
    info->currentTime = owner->time;
    auto init = reinterpret_cast<SFunctionInitEntry>(EntryPoint(index, "SFunctionInit"));
    if (!init) return nullptr;
    entryPointsCalled = 1;
    // Zero means failure here, unlike Initialize and InitializeRun, where 1 is the error.
    if (init(info) == 0) return nullptr;
    ContinuousSystem* system = owner->GetContinuousSystem();
    const int mapperIndex =
        system->AddStateMapper(info->stateCount, info->dependentStateCount, info->algebraicLoopCount, 0);
    if (mapperIndex < 0) return nullptr;
    // GetStateMapper finds the mapper again through this index.
    libraries[index]->stateMapperIndex = mapperIndex;
    return system->GetContinuousStateMapper(mapperIndex);
}

ContinuousStateMapper* DllLibraryList::GetStateMapper(int index) const {
    if (index < 0 || index >= libraries.GetCount() || !owner) return nullptr;
    const int mapperIndex = libraries[index]->stateMapperIndex;
    return mapperIndex < 0 ? nullptr : owner->GetContinuousSystem()->GetContinuousStateMapper(mapperIndex);
}

int DllLibraryList::GetSFunctionInitialStates() {
    // Each library is handed the mapped slices themselves and writes its initial values straight
    // into them. The first one to return 0 ends the loop, and later libraries are not asked.
    for (int i = 0; i < libraries.GetCount(); ++i) {
        auto entry = reinterpret_cast<InitialStatesEntry>(EntryPoint(i, "SFunctionGetInitialStates"));
        ContinuousStateMapper* mapper = GetStateMapper(i);
        if (!entry || !mapper) continue;
        // The slices exist once the continuous system has mapped its states.
        if ((mapper->count > 0 && !mapper->states) ||
            (mapper->dependentCount > 0 && !mapper->dependentRates) ||
            (mapper->algebraicLoopCount > 0 && !mapper->algebraicLoopInputs))
            continue;
        // Only the version and the counts are filled in; the times stay zero, unlike in
        // InitializeSFunction.
        SFunctionInfo info;
        std::memset(&info, 0, sizeof info);
        info.version = SFUNCTION_INTERFACE_VERSION;
        info.stateCount = mapper->count;
        info.dependentStateCount = mapper->dependentCount;
        info.algebraicLoopCount = mapper->algebraicLoopCount;
        entryPointsCalled = 1;
        if (entry(mapper->states, mapper->dependentRates, mapper->algebraicLoopInputs, &info) == 0) return 0;
    }
    return 1;
}

// ---- Run phases ----

void DllLibraryList::CallEachLibrary(const char* name) {
    // Calls run in list order, and libraries without the entry point are passed over. No result is
    // taken, so this suits only entry points that cannot report failure.
    for (int i = 0; i < libraries.GetCount(); ++i) {
        if (auto entry = reinterpret_cast<VoidEntry>(EntryPoint(i, name))) {
            entryPointsCalled = 1;
            entry();
        }
    }
}

int DllLibraryList::InitializeAll() {
    // Each library receives the resource handle and the model folder before its Initialize runs,
    // so it can use both there. Without a model file the folder text is empty.
    const HMODULE resources = SimulatorModule();
    MyString folder;
    if (owner && !owner->GetModelFileName().IsEmpty())
        GetPathDirectory(owner->GetModelFileName().GetString(), folder, 1);
    const std::string folderText = platform::WideToFileName(folder.GetString());
    for (int i = 0; i < libraries.GetCount(); ++i) {
        if (!libraries[i]->module) continue;
        if (resources) {
            if (auto entry = reinterpret_cast<ResourceEntry>(EntryPoint(i, "RegisterResourceHandle"))) {
                entryPointsCalled = 1;
                entry(resources);
            }
        }
        if (auto entry = reinterpret_cast<ModelPathEntry>(EntryPoint(i, "RegisterModelPath"))) {
            entryPointsCalled = 1;
            entry(folderText.c_str());
        }
        auto initialize = reinterpret_cast<IntEntry>(EntryPoint(i, "Initialize"));
        if (!initialize) continue;
        entryPointsCalled = 1;
        const int result = initialize();
        // 1 is an error and stops at once, 2 is a warning and the loop goes on, and other values
        // count as success. After an error the initialised flag stays unset, so the next
        // InitializeRunAll starts again from the first library.
        if (result == 1) {
            owner->ReportError(platform::FormatW(L"Initialize function in \"%s\" returned error.",
                                                 libraries[i]->name.GetString())
                                   .c_str(),
                               -1);
            ReportLastError(i, -1);
            return 0;
        }
        if (result == 2) ReportLastWarning(i, -1);
    }
    initialised = 1;
    return 1;
}

int DllLibraryList::InitializeRunAll() {
    // Initialize is called on the first run only; later runs go straight to InitializeRun until
    // TerminateAll clears the flag.
    if (!initialised && !InitializeAll()) return 0;
    for (int i = 0; i < libraries.GetCount(); ++i) {
        auto entry = reinterpret_cast<IntEntry>(EntryPoint(i, "InitializeRun"));
        if (!entry) continue;
        entryPointsCalled = 1;
        const int result = entry();
        const wchar_t* name = libraries[i]->name.GetString();
        if (result == 1) {
            owner->ReportError(
                platform::FormatW(L"InitializeRun function in \"%s\" returned error.", name).c_str(), -1);
            ReportLastError(i, -1);
            return 0;
        }
        if (result == 2) {
            owner->ReportWarning(
                platform::FormatW(L"InitializeRun function in \"%s\" returned warning.", name).c_str(), -1);
            ReportLastWarning(i, -1);
        }
    }
    return 1;
}

void DllLibraryList::RememberStateAll() {
    CallEachLibrary("RememberState");
}

void DllLibraryList::SetBackRememberedStateAll() {
    CallEachLibrary("SetBackRememberedState");
}

// The libraries stay loaded and initialised, ready for another run.
int DllLibraryList::TerminateRunAll() {
    CallEachLibrary("TerminateRun");
    return 1;
}

// Afterwards the list is empty, so earlier indexes and module handles are no longer valid and
// libraries must be fetched again with GetLibrary.
int DllLibraryList::TerminateAll() {
    CallEachLibrary("Terminate");
    UnloadAll();
    initialised = 0;
    return 1;
}

// ---- Messages ----

void DllLibraryList::ReportLibraryMessage(int index, const char* entryName, bool error, int line) {
    // A library that lacks the entry point, or returns null or empty text, adds no message of its
    // own.
    auto entry = reinterpret_cast<TextEntry>(EntryPoint(index, entryName));
    if (!entry || !owner) return;
    entryPointsCalled = 1;
    const char* message = entry();
    if (!message || !*message) return;
    MyString title;
    GetPathFileTitle(libraries[index]->name.GetString(), title);
    const MyString text(message, 1);
    const std::wstring report = platform::FormatW(error ? L"[%s] error: %s" : L"[%s] warning: %s",
                                                  title.GetString(), text.GetString());
    if (error) {
        owner->ReportError(report.c_str(), line);
        // -1 stands for no source line. The initialisation phases pass it, and the owner's error
        // line is then left as it was.
        if (line != -1) owner->SetErrorLine(line);
    } else {
        owner->ReportWarning(report.c_str(), line);
    }
}

void DllLibraryList::ReportLastError(int index, int line) {
    ReportLibraryMessage(index, "LastErrorMessage", true, line);
}

void DllLibraryList::ReportLastWarning(int index, int line) {
    ReportLibraryMessage(index, "LastWarningMessage", false, line);
}
