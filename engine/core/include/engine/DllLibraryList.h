// The simulator's list of user model libraries: how a library is found,
// loaded, shared between instructions and unloaded, and the calls of its
// optional entry points at the phases of a run (SFunctionInfo.h lists the
// entry points and their signatures).
//
// Finding a library by name N (GetLibrary):
//   1. a record of the same name (exact text) gives its handle, even a null
//      one: a library that failed to load stays failed until TerminateAll;
//   2. the path search below; a found file that another record already
//      loaded is shared, else it is loaded by its full path;
//   3. else N is handed to the platform loader unchanged;
//   4. a name without extension that is still not loaded is tried again
//      with ".dll" appended.
// Path search: when N holds a folder and names an existing file, N itself;
// else N, then its file name, in the model file's folder, the program
// folder, the installation folder (the parent of a program folder named
// "bin") and the configured library folders, in that order. A name ending
// in ".dll" finds the ".so" of the same base name. Libraries are loaded by
// full path; the working directory is never changed (a library's own
// dependencies are found through its run path).
//
// The list belongs to one simulator and is used on the thread that runs it;
// it takes no lock.
#pragma once

#include <cstdint>

#include "engine/ModelLibraryBinding.h"
#include "engine/SFunctionInfo.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/types.h"

class ContinuousStateMapper;
class Simulator;

// One library file.
struct DllLibrary {
    DllLibrary() = default;
    // Unloads the module.
    ~DllLibrary();
    DllLibrary(const DllLibrary&) = delete;
    DllLibrary& operator=(const DllLibrary&) = delete;

    MyString name;            // as an instruction asked for it
    MyString path;            // where the search found it, empty when not found
    HMODULE module = nullptr; // null when loading failed
    // Index of the continuous system's state mapper of the library's
    // S-function states, -1 when none.
    int32_t stateMapperIndex = -1;
};

class DllLibraryList : public ModelLibraryBinding {
public:
    explicit DllLibraryList(Simulator* owner);
    // Terminate of every library, then unloads them.
    ~DllLibraryList() override;
    DllLibraryList(const DllLibraryList&) = delete;
    DllLibraryList& operator=(const DllLibraryList&) = delete;

    // The module of a library name, loaded on first use; null when it
    // cannot be loaded.
    HMODULE GetLibrary(const wchar_t* name) override;
    // The library index of the first record with the handle, -1 when none.
    int IndexOfHandle(HMODULE module) const override;
    // Fills the record (zeroed; version, start, finish and current time),
    // calls the library's SFunctionInit and has the continuous system map
    // the states the library asked for. The state mapper, or null for an
    // index outside the list, a missing SFunctionInit or its result 0.
    ContinuousStateMapper* InitializeSFunction(int index, SFunctionInfo* info) override;
    int GetStateMapperIndex(int index) const override;
    // The state mapper of a library's S-function states, null when none.
    ContinuousStateMapper* GetStateMapper(int index) const;

    // Run phases.
    // The one-time initialisation of every library (RegisterResourceHandle,
    // RegisterModelPath, Initialize) while not yet done, then InitializeRun
    // of each; 1, or 0 when a library refused (reported).
    int InitializeRunAll();
    void RememberStateAll();
    void SetBackRememberedStateAll();
    // TerminateRun of each library; 1.
    int TerminateRunAll();
    // Terminate of each library, then unloads them all and empties the list;
    // the next run initialises them again. 1.
    int TerminateAll();
    // SFunctionGetInitialStates of each library that has S-function states;
    // 1, or 0 at the first library that refused.
    int GetSFunctionInitialStates();

    // The library's LastErrorMessage as "[title] error: text" (an error with
    // the line), LastWarningMessage as "[title] warning: text" (a warning);
    // nothing for a null or empty text or an index outside the list.
    void ReportLastError(int index, int line) override;
    void ReportLastWarning(int index, int line) override;

    // Folders searched after the built-in ones, in order.
    void AddLibraryFolder(const wchar_t* folder);
    void ClearLibraryFolders();

    int GetCount() const { return libraries.GetCount(); }
    const DllLibrary* GetAt(int index) const;
    int IsInitialised() const { return initialised; }
    // 1 once an entry point of a library was called.
    int EntryPointsCalled() const { return entryPointsCalled; }

private:
    // 1 with the full, normalised path of the file that the search finds.
    int FindLibraryFile(const MyString& name, MyString& path) const;
    // The entry point of library `index`, null when absent.
    void* EntryPoint(int index, const char* name) const;
    int InitializeAll();
    // Calls a void entry point of every library that has it.
    void CallEachLibrary(const char* name);
    void ReportLibraryMessage(int index, const char* entry, bool error, int line);
    void UnloadAll();

    MyArray<DllLibrary*> libraries; // owning
    Simulator* owner;
    int32_t initialised = 0;
    int32_t entryPointsCalled = 0;
    MyArray<MyString*> libraryFolders; // owning
};
