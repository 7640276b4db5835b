// Loadable modules (shared libraries) and their handles.
//
// A module handle (HMODULE/HINSTANCE) is the address at which the module is
// mapped (its load base), so code finds the handle of its own module from the
// address of any of its symbols (platform::ModuleOfAddress). GetModuleHandle
// of NULL is the main program.
//
// Names given to LoadLibrary:
//   - '\\' and '/' both separate folders; a name with a separator is a path;
//   - a last part ending in ".dll" (any case) or without an extension is
//     loaded as ".so" ("Dravik.dll", "Dravik" -> "Dravik.so"); other
//     extensions are kept;
//   - an absolute path is loaded as it is;
//   - a relative name is looked up first in the folder of the module that
//     calls LoadLibrary, then by the dynamic loader's usual search (a bare
//     name) or relative to the working directory (a relative path).
// The working directory is never changed. Each successful LoadLibrary counts
// one reference that one FreeLibrary releases; the module is unloaded when
// the last reference goes.
//
// Failures return NULL/FALSE, set the thread's last error value
// (ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT for a file that exists but does
// not load, ERROR_PROC_NOT_FOUND, ERROR_INVALID_HANDLE) and keep the loader's
// text for platform::LastModuleError(). A file that is cut short (a loadable
// segment past its end) or is no regular file (a pipe) is refused so, with a
// text of ours, before the dynamic loader would crash on it or wait on it.
#pragma once

#include <string>

#include "platform/lasterror.h"
#include "platform/types.h"

// An exported function or variable as GetProcAddress returns it; callers
// cast it to the real type (a cast from this type draws no warning).
typedef void (*FARPROC)();

namespace platform {

// Loads as LoadLibrary does, with relative names looked up first in the
// folder of the module that holds `loader` (any address of that module).
PLATFORM_API HMODULE LoadLibraryFrom(LPCWSTR name, const void* loader);
// The same with a UTF-8 name.
PLATFORM_API HMODULE LoadLibraryFrom(LPCSTR name, const void* loader);

namespace {
// An address inside the module that includes this header: each source file
// has its own copy, so it always lies in the module it is compiled into.
[[maybe_unused]] const char kThisModuleAnchor = 0;
} // namespace

} // namespace platform

// These wrappers are compiled into each calling source file, so the folder
// searched first is always that of the module making the call.
static inline HMODULE LoadLibraryW(LPCWSTR name) {
    return platform::LoadLibraryFrom(name, &platform::kThisModuleAnchor);
}
// The same with a UTF-8 name.
static inline HMODULE LoadLibraryA(LPCSTR name) {
    return platform::LoadLibraryFrom(name, &platform::kThisModuleAnchor);
}
static inline HMODULE LoadLibrary(LPCWSTR name) {
    return LoadLibraryW(name);
}

PLATFORM_API BOOL FreeLibrary(HMODULE module);
// The function or variable exported by the module itself under `name`
// (symbols that the module only imports are not found). NULL for a missing
// name; names given as small integers (ordinals) are not supported.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The handle of an already loaded module by name (mapped as for LoadLibrary,
// matched on the file name, or on the whole path when a path is given),
// without adding a reference. NULL gives the main program.
PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR name);
// Writes the module's full path (NULL: the main program) and returns its
// length. A buffer that is too small receives the path cut to size - 1
// characters, terminated; the result is then `size` with
// ERROR_INSUFFICIENT_BUFFER. 0 on failure.
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

inline HMODULE GetModuleHandle(LPCWSTR name) {
    return GetModuleHandleW(name);
}
inline DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size) {
    return GetModuleFileNameW(module, buffer, size);
}

namespace platform {

// The handle of the module that holds `address` (code or data), or NULL when
// no module maps it (heap or stack addresses).
PLATFORM_API HMODULE ModuleOfAddress(const void* address);
// The module's full path; NULL gives the main program. Empty for an address
// that is not a module's handle.
PLATFORM_API std::string ModulePath(HMODULE module);
// The loader's text of the calling thread's last failed module call.
PLATFORM_API std::string LastModuleError();

} // namespace platform
