// Loadable modules over the dynamic loader. A module's handle is its load
// base; the table below maps it to the dlopen handle and counts the
// references that LoadLibrary gave out.
#include "platform/modules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "modules_impl.h"
#include "platform/text.h"

namespace {

struct LoadedModule {
    void* handle = nullptr; // from dlopen; closed when refs reaches 0
    long refs = 0;
};

// g_modulesLock guards g_modules: load base -> module loaded by LoadLibrary.
// It is never held while the loader runs a module's constructors or
// destructors, so those may load and free modules themselves.
std::mutex g_modulesLock;
std::map<HMODULE, LoadedModule> g_modules;

thread_local std::string t_moduleError;

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    return text.size() >= n && strncasecmp(text.c_str() + text.size() - n, suffix, n) == 0;
}

// Folder separators become '/'; ".dll" or no extension becomes ".so".
std::string MapModuleName(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    size_t slash = name.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < start)
        name += ".so";
    else if (EndsWithNoCase(name, ".dll"))
        name.replace(name.size() - 4, 4, ".so");
    return name;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string MakeAbsolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char* cwd = getcwd(nullptr, 0);
    if (!cwd) return path;
    std::string result = std::string(cwd) + "/" + path;
    free(cwd);
    return result;
}

void Fail(DWORD errorValue, const std::string& text) {
    t_moduleError = text;
    SetLastError(errorValue);
}

HMODULE LoadModule(const std::string& name, const void* loader) {
    std::string error;
    DWORD errorValue = ERROR_MOD_NOT_FOUND;
    void* handle = platform::detail::OpenModule(name, loader, RTLD_NOW | RTLD_LOCAL, &error, &errorValue);
    if (!handle) {
        Fail(errorValue, error);
        return nullptr;
    }
    HMODULE base = platform::detail::BaseOfDlHandle(handle);
    if (!base) {
        dlclose(handle);
        Fail(ERROR_BAD_EXE_FORMAT, name + ": the loaded module's base address is unknown");
        return nullptr;
    }
    bool extra = false;
    {
        std::lock_guard<std::mutex> lock(g_modulesLock);
        LoadedModule& entry = g_modules[base];
        if (entry.refs == 0)
            entry.handle = handle;
        else
            extra = true; // the loader counted this load too; one handle is kept
        ++entry.refs;
    }
    if (extra) dlclose(handle);
    return base;
}

// Calls `visit(base, path)` for every loaded object with a file name until it
// returns true; the main program comes with its executable path.
template <typename Visit> void ForEachLoadedObject(Visit visit) {
    struct Item {
        const void* firstSegment;
        std::string path;
    };
    std::vector<Item> items;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* list = static_cast<std::vector<Item>*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
                list->push_back({reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr),
                                 info->dlpi_name ? info->dlpi_name : ""});
                break;
            }
            return 0;
        },
        &items);
    // The loader is asked for the bases once it has finished the walk.
    HMODULE main = platform::detail::MainModule();
    for (Item& item : items) {
        HMODULE base = platform::ModuleOfAddress(item.firstSegment);
        if (!base) continue;
        std::string path = base == main ? ExecutablePath() : MakeAbsolute(item.path);
        if (!path.empty() && visit(base, path)) return;
    }
}

} // namespace

namespace platform::detail {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

HMODULE MainModule() {
    static const HMODULE main = [] {
        Dl_info info;
        const void* phdr = reinterpret_cast<const void*>(getauxval(AT_PHDR));
        if (phdr && dladdr(phdr, &info)) return static_cast<HMODULE>(info.dli_fbase);
        return HMODULE(nullptr);
    }();
    return main;
}

HMODULE BaseOfDlHandle(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld) return nullptr;
    Dl_info info;
    if (!dladdr(map->l_ld, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

void SetModuleError(const std::string& text) {
    t_moduleError = text;
}

// Why a file cannot be handed to the dynamic loader safely, or empty. The
// loader maps a library's segments as its headers place them: a segment that
// lies past the end of a cut-short file is mapped all the same, and the first
// touch of its missing pages ends the process (SIGBUS). A file that is no ELF
// file of this machine's class and byte order is left to the loader, which
// refuses it with its own text; one that is no regular file (a pipe) would
// hold the loader's read.
std::string UnloadableFile(const std::string& path) {
    struct stat file;
    if (stat(path.c_str(), &file) != 0) return std::string();
    if (!S_ISREG(file.st_mode)) return path + ": is no regular file";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string();
    const uint64_t size = static_cast<uint64_t>(file.st_size);
    uint64_t needed = 0;
    ElfW(Ehdr) header;
    constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    constexpr unsigned char kOrder = __BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    const bool native = pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
                        std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                        header.e_ident[EI_CLASS] == kClass && header.e_ident[EI_DATA] == kOrder &&
                        header.e_phentsize == sizeof(ElfW(Phdr));
    if (native) {
        needed = static_cast<uint64_t>(header.e_phoff) + uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
        for (uint64_t i = 0; needed <= size && i < header.e_phnum; ++i) {
            ElfW(Phdr) segment;
            const off_t at = static_cast<off_t>(header.e_phoff + i * sizeof segment);
            if (pread(fd, &segment, sizeof segment, at) != static_cast<ssize_t>(sizeof segment)) break;
            if (segment.p_type != PT_LOAD) continue;
            const uint64_t end = static_cast<uint64_t>(segment.p_offset) + segment.p_filesz;
            if (end < segment.p_offset) needed = UINT64_MAX;
            else if (end > needed) needed = end;
        }
    }
    close(fd);
    if (needed <= size) return std::string();
    return path + ": the file is cut short: " + std::to_string(size) + " bytes, where its segments need " +
           (needed == UINT64_MAX ? std::string("more") : std::to_string(needed));
}

void* OpenModule(const std::string& name, const void* loader, int flags, std::string* error,
                 DWORD* errorValue) {
    if (name.empty()) {
        *error = "empty module name";
        *errorValue = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    std::string mapped = MapModuleName(name);
    std::vector<std::string> candidates;
    if (mapped[0] == '/') {
        candidates.push_back(mapped);
    } else {
        std::string folder = FolderOf(platform::ModulePath(platform::ModuleOfAddress(loader)));
        if (!folder.empty()) candidates.push_back(folder + "/" + mapped);
        candidates.push_back(mapped); // the loader's search, or relative to the working directory
    }
    std::string existingError; // the loader's text for a file that exists but did not load
    std::string lastError;
    for (const std::string& candidate : candidates) {
        if (candidate.find('/') != std::string::npos) {
            const std::string unloadable = UnloadableFile(candidate);
            if (!unloadable.empty()) {
                if (existingError.empty()) existingError = unloadable;
                continue;
            }
        }
        void* handle = dlopen(candidate.c_str(), flags);
        if (handle) return handle;
        const char* text = dlerror();
        lastError = text ? text : candidate + ": cannot be loaded";
        if (existingError.empty() && candidate.find('/') != std::string::npos &&
            access(candidate.c_str(), F_OK) == 0)
            existingError = lastError;
    }
    if (!existingError.empty()) {
        *error = existingError;
        *errorValue = ERROR_BAD_EXE_FORMAT;
    } else {
        *error = lastError;
        *errorValue = ERROR_MOD_NOT_FOUND;
    }
    return nullptr;
}

} // namespace platform::detail

namespace platform {

HMODULE ModuleOfAddress(const void* address) {
    Dl_info info;
    if (!address || !dladdr(address, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

std::string ModulePath(HMODULE module) {
    HMODULE main = detail::MainModule();
    if (!module || module == main) return ExecutablePath();
    Dl_info info;
    if (!dladdr(module, &info) || info.dli_fbase != module || !info.dli_fname) return std::string();
    return MakeAbsolute(info.dli_fname);
}

std::string LastModuleError() {
    return t_moduleError;
}

} // namespace platform

namespace platform {

HMODULE LoadLibraryFrom(LPCWSTR name, const void* loader) {
    if (!name) {
        Fail(ERROR_INVALID_PARAMETER, "no module name");
        return nullptr;
    }
    return LoadModule(WideToFileName(name), loader);
}

HMODULE LoadLibraryFrom(LPCSTR name, const void* loader) {
    if (!name) {
        Fail(ERROR_INVALID_PARAMETER, "no module name");
        return nullptr;
    }
    return LoadModule(name, loader);
}

} // namespace platform

BOOL FreeLibrary(HMODULE module) {
    void* handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_modulesLock);
        auto it = g_modules.find(module);
        if (it == g_modules.end()) {
            Fail(ERROR_INVALID_HANDLE,
                 "FreeLibrary: the handle was not given by LoadLibrary or is already freed");
            return FALSE;
        }
        if (--it->second.refs == 0) {
            handle = it->second.handle;
            g_modules.erase(it);
        }
    }
    // Unloading runs the module's destructors, which may use this table.
    if (handle && dlclose(handle) != 0) {
        const char* text = dlerror();
        Fail(ERROR_INVALID_HANDLE, text ? text : "FreeLibrary: the module could not be unloaded");
        return FALSE;
    }
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (reinterpret_cast<uintptr_t>(name) <= 0xffff) {
        Fail(ERROR_PROC_NOT_FOUND, "GetProcAddress: exports are looked up by name only");
        return nullptr;
    }
    HMODULE main = platform::detail::MainModule();
    if (!module) module = main;
    void* handle = nullptr;
    bool temporary = false;
    {
        std::lock_guard<std::mutex> lock(g_modulesLock);
        auto it = g_modules.find(module);
        if (it != g_modules.end()) handle = it->second.handle;
    }
    if (!handle) {
        // A module that is loaded but not through LoadLibrary: borrow a handle.
        if (module == main) {
            handle = dlopen(nullptr, RTLD_LAZY);
        } else {
            std::string path = platform::ModulePath(module);
            if (!path.empty()) handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        }
        if (!handle) {
            Fail(ERROR_INVALID_HANDLE, "GetProcAddress: not a module handle");
            return nullptr;
        }
        temporary = true;
    }
    dlerror();
    void* symbol = dlsym(handle, name);
    std::string text;
    if (!symbol) {
        const char* error = dlerror();
        text = error ? error : std::string(name) + ": undefined symbol";
    }
    if (temporary) dlclose(handle);
    if (!symbol) {
        Fail(ERROR_PROC_NOT_FOUND, text);
        return nullptr;
    }
    // The loader also finds what the module's dependencies export; those are
    // not the module's exports. (An address in the main program is the
    // module's symbol as the program refers to it: a copy or a call stub.)
    HMODULE owner = platform::ModuleOfAddress(symbol);
    if (owner != module && owner != main) {
        Fail(ERROR_PROC_NOT_FOUND, std::string(name) + ": not exported by " + platform::ModulePath(module));
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandleW(LPCWSTR name) {
    if (!name) return platform::detail::MainModule();
    std::string given = platform::WideToFileName(name);
    for (char& c : given)
        if (c == '\\') c = '/';
    std::string mapped = MapModuleName(given);
    HMODULE found = nullptr;
    if (mapped.find('/') != std::string::npos) {
        std::string wanted = MakeAbsolute(mapped);
        ForEachLoadedObject([&](HMODULE base, const std::string& path) {
            if (path == wanted || platform::detail::SameFile(path, wanted)) found = base;
            return found != nullptr;
        });
    } else {
        // The file name as mapped or as given; exact case first, then any case.
        for (bool anyCase : {false, true}) {
            ForEachLoadedObject([&](HMODULE base, const std::string& path) {
                std::string file = BaseNameOf(path);
                for (const std::string* want : {&mapped, &given}) {
                    bool same = anyCase ? platform::EqualsNoCase(platform::FileNameToWide(file), platform::FileNameToWide(*want)) : file == *want;
                    if (same) found = base;
                }
                return found != nullptr;
            });
            if (found) break;
        }
    }
    if (!found) Fail(ERROR_MOD_NOT_FOUND, given + ": no loaded module of that name");
    return found;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    std::string path = platform::ModulePath(module);
    if (path.empty()) {
        Fail(ERROR_INVALID_HANDLE, "GetModuleFileName: not a module handle");
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wstring wide = platform::FileNameToWide(path);
    if (wide.size() >= size) {
        wmemcpy(buffer, wide.data(), size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    wmemcpy(buffer, wide.data(), wide.size());
    buffer[wide.size()] = L'\0';
    return static_cast<DWORD>(wide.size());
}
