// Internals of module loading shared by modules.cpp and resources.cpp.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform::detail {

// Opens a module by a LoadLibrary-style name (UTF-8, mapped and searched as
// LoadLibrary does, relative names first in the folder of the module holding
// `loader`) with the given dlopen flags. Returns the dlopen handle, or NULL
// with *error (the loader's text) and *errorValue (a last-error value) set.
void* OpenModule(const std::string& name, const void* loader, int flags, std::string* error,
                 DWORD* errorValue);

// The load base (module handle) of a dlopen handle; NULL when unknown.
HMODULE BaseOfDlHandle(void* handle);

// The main program's handle.
HMODULE MainModule();

// Whether two paths name the same file (same device and inode).
bool SameFile(const std::string& a, const std::string& b);

// Records the calling thread's module error text (see LastModuleError).
void SetModuleError(const std::string& text);

} // namespace platform::detail
