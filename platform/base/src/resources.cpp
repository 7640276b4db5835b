// Registered resource tables and the lookups over them.
#include "platform/resources.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cwctype>
#include <mutex>
#include <vector>

#include "modules_impl.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

// Resources are found by walking the registered tables: each ResourceRegistration appends one on
// construction and removes it on destruction, and the search functions hand out an entry's address
// as the resource handle. The entries are not copied, so the array must outlive its registration,
// and a found pointer is good only while its module stays loaded.
struct ResourceTable {
    HMODULE module;
    const platform::ResourceEntry* entries;
    size_t count;
    const platform::ResourceRegistration* owner;
};

// g_tablesLock guards g_tables: the resource tables of the loaded modules.
std::mutex g_tablesLock;
std::vector<ResourceTable> g_tables;

// Numeric ids are stored in the pointer value itself and must not be dereferenced, so they are
// compared as pointers. Two strings match regardless of case, but a number and a string never
// match: the text "#16" is not taken as id 16.
bool SameId(LPCWSTR a, LPCWSTR b) {
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
    return platform::EqualsNoCase(a, b);
}

// The entry of `module` with that type and name: in `language` when
// `exact`, else the neutral entry, else the first one.
const platform::ResourceEntry* Find(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, bool exact) {
    // A null module means the main program, as in the Windows calls built on this.
    if (!module) module = platform::detail::MainModule();
    if (!type || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_tablesLock);
    bool anyTable = false, anyOfType = false;
    const platform::ResourceEntry* first = nullptr;
    // A module may own several tables, so the search runs on past the first one. With entries in
    // languages 0x409 and then neutral, a neutral search remembers the first and returns the
    // second; without the neutral one it falls back to 0x409, the earliest registered.
    for (const ResourceTable& table : g_tables) {
        if (table.module != module) continue;
        anyTable = true;
        for (size_t i = 0; i < table.count; ++i) {
            const platform::ResourceEntry& entry = table.entries[i];
            if (!entry.type || !entry.name || !SameId(entry.type, type)) continue;
            anyOfType = true;
            if (!SameId(entry.name, name)) continue;
            if (entry.language == language) return &entry;
            if (!exact && !first) first = &entry;
        }
    }
    if (first) return first;
    // The error tells how far the search came: no table for the module, no entry of the type, or
    // no matching name. An exact search that misses only on the language also ends as a missing
    // name.
    SetLastError(!anyTable   ? ERROR_RESOURCE_DATA_NOT_FOUND
                 : anyOfType ? ERROR_RESOURCE_NAME_NOT_FOUND
                             : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

// The entry behind a resource handle, when it belongs to a registered table.
const platform::ResourceEntry* Entry(HRSRC resource) {
    // The handle is only compared with the addresses of registered entries, so a stale or made-up
    // one gives ERROR_INVALID_HANDLE without being read through.
    auto* entry = reinterpret_cast<const platform::ResourceEntry*>(resource);
    std::lock_guard<std::mutex> lock(g_tablesLock);
    for (const ResourceTable& table : g_tables)
        for (size_t i = 0; i < table.count; ++i)
            if (&table.entries[i] == entry) return entry;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

} // namespace

namespace platform {

ResourceRegistration::ResourceRegistration(const ResourceEntry* entries, size_t count) {
    // The module is derived from where the array lies in memory, so a table belongs to the library
    // that contains it.
    HMODULE module = ModuleOfAddress(entries);
    std::lock_guard<std::mutex> lock(g_tablesLock);
    g_tables.push_back({module, entries, count, this});
}

ResourceRegistration::~ResourceRegistration() {
    std::lock_guard<std::mutex> lock(g_tablesLock);
    for (auto it = g_tables.begin(); it != g_tables.end(); ++it) {
        if (it->owner == this) {
            g_tables.erase(it);
            break;
        }
    }
}

// The first matching name wins. An empty result can mean a missing field as well as an empty one.
std::wstring VersionInfo::String(const std::wstring& key) const {
    for (const auto& [name, value] : strings)
        if (SameId(name.c_str(), key.c_str())) return value;
    return std::wstring();
}

bool ReadVersionInfo(HMODULE module, VersionInfo* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const ResourceEntry* entry = Find(module, RT_VERSION, MAKEINTRESOURCE(1), LANG_NEUTRAL, false);
    if (!entry) {
        // This replaces the finer error that Find has set.
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return false;
    }
    // The data is read as a VersionResource structure, so its size must match exactly.
    if (entry->size != sizeof(VersionResource) || !entry->data) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return false;
    }
    const auto* version = static_cast<const VersionResource*>(entry->data);
    // The result is built apart and moved out at the end, so *info is unchanged on failure.
    VersionInfo result;
    for (int i = 0; i < 4; ++i) {
        result.fileVersion[i] = version->fileVersion[i];
        result.productVersion[i] = version->productVersion[i];
    }
    result.language = version->language;
    result.codePage = version->codePage;
    for (size_t i = 0; version->strings && i < version->stringCount; ++i) {
        const VersionString& field = version->strings[i];
        if (field.key && field.value) result.strings.emplace_back(field.key, field.value);
    }
    *info = std::move(result);
    return true;
}

bool ReadVersionInfoFrom(const std::wstring& path, const void* loader, VersionInfo* info) {
    std::string name = WideToFileName(path);
    for (char& c : name)
        if (c == '\\') c = '/';
    // The running program cannot be loaded a second time; read it in place.
    if (!name.empty() && detail::SameFile(name, ModulePath(nullptr)))
        return ReadVersionInfo(detail::MainModule(), info);
    std::string error;
    DWORD errorValue = ERROR_MOD_NOT_FOUND;
    // Opening the module runs its static constructors, so a registration among them is in g_tables
    // before the version is looked up.
    void* handle = detail::OpenModule(name, loader, RTLD_LAZY | RTLD_LOCAL, &error, &errorValue);
    if (!handle) {
        detail::SetModuleError(error);
        SetLastError(errorValue);
        return false;
    }
    HMODULE module = detail::BaseOfDlHandle(handle);
    bool ok = module && ReadVersionInfo(module, info);
    // dlclose can run the module's destructors, which may change the last error, so it is saved
    // across the call.
    DWORD saved = GetLastError();
    dlclose(handle);
    SetLastError(saved);
    return ok;
}

} // namespace platform

// Name comes before type here, the reverse of Find and FindResourceExW.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const platform::ResourceEntry* entry = Find(module, type, name, LANG_NEUTRAL, false);
    return reinterpret_cast<HRSRC>(const_cast<platform::ResourceEntry*>(entry));
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    // LANG_NEUTRAL accepts any language as a fallback; another language must match exactly.
    const platform::ResourceEntry* entry = Find(module, type, name, language, language != LANG_NEUTRAL);
    return reinterpret_cast<HRSRC>(const_cast<platform::ResourceEntry*>(entry));
}

// The result points at the table's own data, not at a copy, which is why LockResource returns it
// as it is and FreeResource has nothing to release.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    const platform::ResourceEntry* entry = Entry(resource);
    return entry ? const_cast<void*>(entry->data) : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    const platform::ResourceEntry* entry = Entry(resource);
    return entry ? static_cast<DWORD>(entry->size) : 0;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max) {
    if (!buffer || max < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const platform::ResourceEntry* entry =
        id <= 0xffff ? Find(instance, RT_STRING, MAKEINTRESOURCE(id), LANG_NEUTRAL, false) : nullptr;
    if (!entry) {
        // A larger id never reaches Find, because MAKEINTRESOURCE would cut it to 16 bits and
        // 0x10001 would find string 1.
        if (id > 0xffff) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        if (max > 0) buffer[0] = L'\0';
        return 0;
    }
    const auto* text = static_cast<const wchar_t*>(entry->data);
    // The size is in bytes, and the length comes from it alone; no terminator is looked for.
    size_t length = entry->size / sizeof(wchar_t);
    if (length > 0x7fffffff) length = 0x7fffffff;
    // With max 0, buffer is really the address of a pointer, which receives the text in place. The
    // caller must use the returned length, as a terminator is not promised.
    if (max == 0) {
        *reinterpret_cast<const wchar_t**>(buffer) = text;
        return static_cast<int>(length);
    }
    // One place is kept for the terminator: 10 characters with max 5 copy 4, and 4 is returned.
    size_t copied = length < static_cast<size_t>(max - 1) ? length : static_cast<size_t>(max - 1);
    for (size_t i = 0; i < copied; ++i)
        buffer[i] = text[i];
    buffer[copied] = L'\0';
    return static_cast<int>(copied);
}
