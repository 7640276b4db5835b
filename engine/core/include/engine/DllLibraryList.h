// The simulator's list of user model libraries.
//
// This is the first form of the class: the list, its owner and its flags,
// created and deleted with the simulator. Loading, binding and the calls of
// the libraries' entry points join it later.
#pragma once

#include <cstdint>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/types.h"

class ContinuousStateMapper;
class Simulator;

// One loaded library file.
struct DllLibrary {
    MyString name; // as an instruction asked for it
    MyString path; // where it was found, empty when not found
    HMODULE module = nullptr;
    ContinuousStateMapper* stateMapping = nullptr;
};

class DllLibraryList {
public:
    explicit DllLibraryList(Simulator* owner);
    ~DllLibraryList();
    DllLibraryList(const DllLibraryList&) = delete;
    DllLibraryList& operator=(const DllLibraryList&) = delete;

    // Initial states of the S-function libraries; 1, 0 when one refused.
    int GetSFunctionInitialStates();
    // Deletes the records and clears the initialised flag; 1.
    int TerminateAll();

    int GetCount() const { return libraries.GetCount(); }
    // 1 once an entry point of a library was called.
    int EntryPointsCalled() const { return entryPointsCalled; }

private:
    MyArray<DllLibrary*> libraries; // owning
    Simulator* owner;
    int32_t initialised = 0;
    int32_t entryPointsCalled = 0;
};
