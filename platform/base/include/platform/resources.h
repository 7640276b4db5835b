// Module resources: data compiled into a module (string tables, custom data
// such as XML texts, version information, dialog templates, menus, bitmaps)
// and found by the module's handle, a type and a name.
//
// Types and names are either small integers (MAKEINTRESOURCE(n), n < 65536)
// or wide texts; texts are compared without regard to case.
//
// A module declares a static table of entries and registers it once:
//
//     static const platform::ResourceEntry kResources[] = {
//         {L"XML_DATA", MAKEINTRESOURCE(3003), 0, kLanguageXml, sizeof kLanguageXml - 1},
//         PLATFORM_STRING(101, L"Simulation stopped."),
//     };
//     PLATFORM_MODULE_RESOURCES(kResources);
//
// The registration belongs to the module holding the table (found from the
// table's address); it is made when the module is loaded and dropped when it
// is unloaded. A module may register several tables. veltra_embed_resources
// (cmake/Resources.cmake) generates such a table from files.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/lasterror.h"
#include "platform/modules.h"
#include "platform/types.h"

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

// Resource types with a number.
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)

// Languages: 0 is neutral (any language).
#define LANG_NEUTRAL 0

namespace platform {

struct PLATFORM_API ResourceEntry {
    LPCWSTR type;  // MAKEINTRESOURCE(n) or a type name
    LPCWSTR name;  // MAKEINTRESOURCE(n) or a resource name
    WORD language; // 0 when neutral
    const void* data;
    size_t size; // in bytes
};

// One string of a module's string table: resource type RT_STRING, the
// string's id as its name, the text's characters (without the terminator) as
// its data. `text` must be a wide string literal.
#define PLATFORM_STRING(id, text)                                                                            \
    ::platform::ResourceEntry {                                                                              \
        RT_STRING, MAKEINTRESOURCE(id), 0, (text), sizeof(text) - sizeof(wchar_t)                            \
    }

// Keeps a table registered for the lifetime of the object; use it through
// PLATFORM_MODULE_RESOURCES as a static object of the module.
class PLATFORM_API ResourceRegistration {
public:
    ResourceRegistration(const ResourceEntry* entries, size_t count);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;
};

#define PLATFORM_RESOURCES_CONCAT2(a, b) a##b
#define PLATFORM_RESOURCES_CONCAT(a, b) PLATFORM_RESOURCES_CONCAT2(a, b)
#define PLATFORM_MODULE_RESOURCES(table)                                                                     \
    static ::platform::ResourceRegistration PLATFORM_RESOURCES_CONCAT(platform_resources_, __COUNTER__)(     \
        (table), sizeof(table) / sizeof((table)[0]))

// Version information of a module: registered as the RT_VERSION resource
// with id 1 through PLATFORM_MODULE_VERSION, whose data is this record.
// The numbers are major, minor, build, revision.
struct PLATFORM_API VersionString {
    LPCWSTR key; // "CompanyName", "FileDescription", "FileVersion", "ProductName", ...
    LPCWSTR value;
};

struct PLATFORM_API VersionResource {
    WORD fileVersion[4];
    WORD productVersion[4];
    WORD language; // e.g. 0x0409
    WORD codePage; // e.g. 1200 (0x04B0)
    const VersionString* strings;
    size_t stringCount;
};

// Registers `info` (a static VersionResource of the module) as its version
// information.
#define PLATFORM_MODULE_VERSION(info)                                                                        \
    static const ::platform::ResourceEntry PLATFORM_RESOURCES_CONCAT(                                        \
        platform_version_table_, __LINE__)[] = {{RT_VERSION, MAKEINTRESOURCE(1), 0, &(info), sizeof(info)}}; \
    PLATFORM_MODULE_RESOURCES(PLATFORM_RESOURCES_CONCAT(platform_version_table_, __LINE__))

// Version information as read back.
struct PLATFORM_API VersionInfo {
    DWORD fileVersion[4] = {0, 0, 0, 0};
    DWORD productVersion[4] = {0, 0, 0, 0};
    WORD language = 0;
    WORD codePage = 0;
    std::vector<std::pair<std::wstring, std::wstring>> strings; // in declared order

    // The value of a string field (key compared without regard to case);
    // empty when absent.
    std::wstring String(const std::wstring& key) const;
};

// The version information of a loaded module (NULL: the main program).
// False (last error ERROR_RESOURCE_TYPE_NOT_FOUND) when it declares none.
PLATFORM_API bool ReadVersionInfo(HMODULE module, VersionInfo* info);
// The version information of a module file. The path is mapped and searched
// as LoadLibrary does. The file is loaded (RTLD_LAZY | RTLD_LOCAL; this runs
// its start-up code, which registers its resources), read, and unloaded
// again; a module that is loaded already stays loaded. A path naming the
// running program reads the main program's information. A relative path is
// looked up first in the folder of the module that holds `loader`; the
// short form below takes the calling module.
PLATFORM_API bool ReadVersionInfoFrom(const std::wstring& path, const void* loader, VersionInfo* info);
static inline bool ReadVersionInfo(const std::wstring& path, VersionInfo* info) {
    return ReadVersionInfoFrom(path, &kThisModuleAnchor, info);
}

} // namespace platform

// Resource lookup. A NULL module means the main program. FindResource takes
// the neutral entry of that type and name, else the first one. The HRSRC
// names the entry; LoadResource gives its data (read-only, valid while the module
// stays loaded); LockResource returns that address; FreeResource does
// nothing and returns FALSE.
PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// As FindResource, for one language; LANG_NEUTRAL takes the neutral entry,
// else the first one.
PLATFORM_API HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API LPVOID LockResource(HGLOBAL data);
PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
PLATFORM_API BOOL FreeResource(HGLOBAL data);

// Copies string `id` of the module's string table into `buffer` (at most
// max - 1 characters, terminated) and returns the number of characters
// copied; 0 when the string is absent (the buffer then holds an empty text).
// With max 0 the buffer receives, instead of text, a read-only pointer to the
// string in the module's data (write it through a `const wchar_t*` whose
// address is passed as the buffer) and the result is the string's length;
// the text there is terminated when it was declared with PLATFORM_STRING.
PLATFORM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max);

inline HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    return FindResourceW(module, name, type);
}
inline HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    return FindResourceExW(module, type, name, language);
}
inline int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int max) {
    return LoadStringW(instance, id, buffer, max);
}
