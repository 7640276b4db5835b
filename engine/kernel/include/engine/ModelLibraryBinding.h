// What the model-library call instructions bind to: the run's list of user
// model libraries (found and loaded by name, shared between instructions,
// reporting their own error texts).
#pragma once

#include "engine/SFunctionInfo.h"
#include "platform/types.h"

class ContinuousStateMapper;

class ModelLibraryBinding {
public:
    virtual ~ModelLibraryBinding() = default;

    // The module of a library name, loaded on first use; null when it
    // cannot be loaded.
    virtual HMODULE GetLibrary(const wchar_t* name) = 0;
    // The library index of the first record with the handle, -1 when none.
    virtual int IndexOfHandle(HMODULE module) const = 0;
    // Sets up the library's S-function (fills the record, maps its states);
    // the state mapper, or null when the library refuses.
    virtual ContinuousStateMapper* InitializeSFunction(int index, SFunctionInfo* info) = 0;
    // The index of the state mapper of a library's S-function states, -1
    // when none.
    virtual int GetStateMapperIndex(int index) const = 0;
    // The library's own error or warning text, reported with the line.
    virtual void ReportLastError(int index, int line) = 0;
    virtual void ReportLastWarning(int index, int line) = 0;
};
