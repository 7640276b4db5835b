// The library loader.
#include "xmlrpc/xrlLoader.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/Configuration.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"

using XRLFunctions::Wide;
using XRLFunctions::ToFileName;
using XRLFunctions::FromFileName;
using XRLFunctions::xrlLog;

namespace {




wxString IdText(uint64_t id) { return wxString(platform::FormatW(L"%I64u", (unsigned long long)id)); }

// Plain, visible files of the folder itself matching prefix*suffix.
std::vector<wxString> MatchingFiles(const wxString& folder, const wxString& suffix, const wxString& prefix) {
    std::vector<wxString> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ToFileName(folder), error)) {
        if (!entry.is_regular_file(error)) continue;
        wxString name = FromFileName(entry.path().filename().string());
        if (name.StartsWith(L".")) continue;
        if (name.length() < prefix.length() + suffix.length()) continue;
        if (!name.StartsWith(prefix) || !name.EndsWith(suffix)) continue;
        files.push_back(FromFileName(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool FolderExists(const wxString& folder) {
    std::error_code error;
    return std::filesystem::is_directory(ToFileName(folder), error);
}

}  // namespace

xrlLoader::xrlLoader(const wxString& folder, const wxString& suffix) { LoadLibraries(folder, suffix, wxString()); }

xrlLoader::~xrlLoader() { UnloadAll(); }

int xrlLoader::AddLibrary(xrlSpecification* specification, xrlLibrary* library, bool owned) {
    if (!specification || !library) {
        xrlLog(XRL_LOG_ERROR, L"xrlLoader::AddLibrary() found a NULL pointer");
        return -1;
    }
    if (!specification->IsOk()) {
        xrlLog(XRL_LOG_ERROR, L"xrlLoader::AddLibrary() specification is not valid");
        return -1;
    }
    const std::vector<wxString>& names = specification->GetMethodNames();
    if (names.empty()) {
        xrlLog(XRL_LOG_ERROR, L"No methods in specification : %s", Wide(specification->GetName()));
        return -1;
    }
    library->SetSpecification(specification);
    library->loader = this;
    if (!library->Initialize()) {
        xrlLog(XRL_LOG_ERROR, L"Library %s initialize failed", library->GetName());
        return -1;
    }
    if (library->InitializeMethods() < library->GetMethodCount()) {
        xrlLog(XRL_LOG_ERROR, L"Library %s initialize failed not all methods could be initialized", library->GetName());
        return -1;
    }
    int loaded = 0, notLoaded = 0;
    for (const wxString& name : names) {
        xrlMethodSpecification* method = specification->GetMethodSpecification(name);
        if (!method) continue;
        uint64_t id = method->GetMethodId();
        if (methodIndex.count(id)) {
            xrlLog(XRL_LOG_ERROR, L"methodName %s has duplicate methodId %s", Wide(method->GetMethodName()), Wide(IdText(id)));
            continue;
        }
        xrlMethod* found = library->GetMethod(id);
        if (found) {
            methodIndex[id] = found;
            specificationIndex[id] = method;
            ++loaded;
            xrlLog(300, L"Loaded methodName %s : methodId %s", Wide(name), Wide(IdText(id)));
        } else {
            xrlLog(XRL_LOG_ERROR, L"Could not find %s", Wide(name));
            ++notLoaded;
        }
    }
    libraries.push_back(library);
    specifications.push_back(specification);
    xrlLog(300, L"Successfully loaded the library %s.", library->GetName());
    xrlLog(300, L"Interface version %s, Implementation version %s", Wide(specification->GetInterfaceVersionAsString()),
           Wide(specification->GetImplementationVersionAsString()));
    xrlLog(300, L"%i method(s) loaded, %i method(s) not loaded.", loaded, notLoaded);
    if (owned) {
        library->ownedByLoader = true;
        specification->ownedByLoader = true;
    }
    return loaded;
}

bool xrlLoader::LoadSpecification(xrlSpecification* specification, bool owned) {
    if (!specification || !specification->IsOk()) return false;
    xrlSpecification* held = GetSpecification(specification->GetName());
    if (held) {
        xrlVersionInfo* mine = held->GetInterfaceVersion();
        xrlVersionInfo* offered = specification->GetInterfaceVersion();
        if (mine && offered && *mine == *offered) {
            if (owned && held != specification) delete specification;
            return true;
        }
        xrlLog(XRL_LOG_ERROR, L"Specification with name %s has already been loaded. Version loaded %s supplied %s",
               Wide(specification->GetName()), Wide(held->GetInterfaceVersionAsString()),
               Wide(specification->GetInterfaceVersionAsString()));
        return false;
    }
    const std::vector<wxString>& names = specification->GetMethodNames();
    for (const wxString& name : names) {
        uint64_t id = XRLFunctions::MethodNameToMethodId(name);
        if (specificationIndex.count(id)) {
            xrlLog(XRL_LOG_ERROR, L"methodName %s has duplicate methodId %s", Wide(name), Wide(IdText(id)));
            return false;
        }
    }
    int count = 0;
    for (const wxString& name : names) {
        xrlMethodSpecification* method = specification->GetMethodSpecification(name);
        if (!method) continue;
        specificationIndex[method->GetMethodId()] = method;
        ++count;
    }
    specification->ownedByLoader = owned;
    specifications.push_back(specification);
    xrlLog(300, L"Loaded %s, interfaceVersion %s, implementationVersion %s,  %i method(s)", Wide(specification->GetName()),
           Wide(specification->GetInterfaceVersionAsString()), Wide(specification->GetImplementationVersionAsString()), count);
    return true;
}

int xrlLoader::LoadXRLLibrary(const wxString& specificationPath) {
    auto specification = std::make_unique<xrlSpecification>(specificationPath);
    if (!specification->IsOk()) {
        xrlLog(XRL_LOG_ERROR, L"xrlLoader::LoadXRLLibrary() invalid specification : %s", Wide(specificationPath));
        return -1;
    }
    std::filesystem::path modulePath(ToFileName(specificationPath));
    modulePath.replace_extension(".so");
    wxString libraryPath = FromFileName(modulePath.string());
    std::error_code error;
    if (!std::filesystem::exists(modulePath, error)) {
        xrlLog(XRL_LOG_ERROR, L"Could not find the library : %s", Wide(libraryPath));
        return -1;
    }
    HMODULE module = LoadLibraryInItsDirectory(libraryPath.wc_str());
    if (!module) {
        xrlLog(XRL_LOG_ERROR, L"Could not Load the library : %s", Wide(libraryPath));
        return -1;
    }
    auto create = reinterpret_cast<CreateXrlLibraryFunction>(GetProcAddress(module, "CreateXrlLibrary"));
    if (!create) {
        xrlLog(XRL_LOG_ERROR, L"Library %s has no CreateXrlLibrary function!", Wide(libraryPath));
        FreeLibrary(module);
        return -1;
    }
    xrlLibrary* library = create();
    if (!library) {
        xrlLog(XRL_LOG_ERROR, L"Create XRL library instance for %s failed.", Wide(libraryPath));
        FreeLibrary(module);
        return -1;
    }
    library->SetLibraryPath(libraryPath);
    library->moduleHandle = module;
    xrlSpecification* spec = specification.release();
    int result = AddLibrary(spec, library, true);
    if (result < 0) {
        delete spec;
        delete library;
        FreeLibrary(module);
    }
    return result;
}

int xrlLoader::LoadLibraries(const wxString& folder, const wxString& suffix, const wxString& prefix) {
    if (!FolderExists(folder)) {
        xrlLog(XRL_LOG_ERROR, L"LoadLibraries --> directory : %s does not exist!", Wide(folder));
        return 0;
    }
    std::vector<wxString> files = MatchingFiles(folder, suffix, prefix);
    if (files.empty()) {
        xrlLog(XRL_LOG_ERROR, L"No Libraries found in directory : %s with suffix \"%s\" and prefix \"%s\".", Wide(folder),
               Wide(suffix), Wide(prefix));
        return 0;
    }
    const wchar_t* stars = L"*********************************************************";
    int count = 0;
    for (const wxString& file : files) {
        xrlLog(300, L"%s", stars);
        if (LoadXRLLibrary(file) >= 0) {
            ++count;
        } else {
            xrlLog(XRL_LOG_ERROR, L"Failed to load library : %s", Wide(file));
        }
    }
    xrlLog(300, L"%s", stars);
    return count;
}

int xrlLoader::LoadSpecifications(const wxString& folder, const wxString& suffix, const wxString& prefix) {
    if (!FolderExists(folder)) {
        xrlLog(XRL_LOG_ERROR, L"LoadSpecifications --> directory : %s does not exist!", Wide(folder));
        return 0;
    }
    int count = 0;
    for (const wxString& file : MatchingFiles(folder, suffix, prefix)) {
        xrlLog(XRL_LOG_INFO, L"Loading specification: %s", Wide(file));
        auto specification = std::make_unique<xrlSpecification>(file);
        if (LoadSpecification(specification.get(), true)) {
            specification.release();
            ++count;
        } else {
            xrlLog(XRL_LOG_ERROR, L"Failed to load specification : %s", Wide(file));
        }
    }
    return count;
}

bool xrlLoader::LoadSpecificationFromFile(const wxString& path) {
    std::string native = ToFileName(path);
    if (!native.empty() && native[0] == '~') {
        const char* home = getenv("HOME");
        native = std::string(home ? home : "") + native.substr(1);
    }
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(native, error), error);
    wxString fullPath = FromFileName(full.string());
    if (!std::filesystem::is_regular_file(full, error)) {
        xrlLog(XRL_LOG_ERROR, L"Specification does not exists : %s", Wide(fullPath));
        return false;
    }
    auto specification = std::make_unique<xrlSpecification>(fullPath);
    if (!LoadSpecification(specification.get(), true)) {
        xrlLog(XRL_LOG_ERROR, L"Failed to load specification : %s", Wide(fullPath));
        return false;
    }
    specification.release();
    return true;
}

void xrlLoader::Unload(xrlLibrary* library) {
    if (!library) return;
    if (library->TerminateMethods() < library->GetMethodCount()) {
        xrlLog(XRL_LOG_ERROR, L"xmlRpcLibary %s not all methods could be terminated.", library->GetLibraryPath());
    }
    if (!library->Terminate()) {
        xrlLog(XRL_LOG_ERROR, L"xmlRpcLibary %s terminate failed, still deleting.", library->GetLibraryPath());
    }
    library->loader = nullptr;
    for (xrlMethod* method : library->GetMethods()) {
        methodIndex.erase(method->GetId());
        specificationIndex.erase(method->GetId());
    }
    xrlSpecification* specification = library->GetSpecification();
    library->SetSpecification(nullptr);
    libraries.erase(std::remove(libraries.begin(), libraries.end(), library), libraries.end());
    if (library->ownedByLoader) {
        HMODULE module = library->moduleHandle;
        delete library;
        if (module) FreeLibrary(module);
    }
    Unload(specification);
}

void xrlLoader::Unload(xrlSpecification* specification) {
    if (!specification) return;
    for (xrlLibrary* library : libraries) {
        if (library->GetSpecification() == specification) return;
    }
    specifications.erase(std::remove(specifications.begin(), specifications.end(), specification), specifications.end());
    for (const wxString& name : specification->GetMethodNames()) {
        if (specification->GetMethodSpecification(name)) {
            specificationIndex.erase(XRLFunctions::MethodNameToMethodId(name));
        }
    }
    if (specification->ownedByLoader) delete specification;
}

void xrlLoader::UnloadAll() {
    while (!libraries.empty()) Unload(libraries.front());
    while (!specifications.empty()) Unload(specifications.front());
    libraries.clear();
    specifications.clear();
    methodIndex.clear();
    specificationIndex.clear();
}

void xrlLoader::InitializeMembers() { UnloadAll(); }

xrlSpecification* xrlLoader::GetSpecification(const wxString& name) const {
    for (xrlSpecification* specification : specifications) {
        if (XRLFunctions::EqualsNoCase(specification->GetName(), name)) return specification;
    }
    return nullptr;
}

wxArrayString xrlLoader::GetLibraryList() const {
    wxArrayString names;
    for (xrlLibrary* library : libraries) names.Add(library->GetName());
    return names;
}

xrlLibrary* xrlLoader::GetLibrary(const wxString& name) const {
    for (xrlLibrary* library : libraries) {
        if (XRLFunctions::EqualsNoCase(name, library->GetName())) return library;
    }
    return nullptr;
}

xrlSpecification* xrlLoader::GetLibrarySpecification(const wxString& name) const {
    xrlLibrary* library = GetLibrary(name);
    return library ? library->GetSpecification() : nullptr;
}

bool xrlLoader::MethodExists(const wxString& name) const { return MethodExists(XRLFunctions::MethodNameToMethodId(name)); }

wxArrayString xrlLoader::GetMethodList() const {
    wxArrayString names;
    for (const auto& [id, method] : specificationIndex) names.Add(method->GetMethodName());
    return names;
}

xrlMethod* xrlLoader::GetMethod(uint64_t id) const {
    auto it = methodIndex.find(id);
    return it == methodIndex.end() ? nullptr : it->second;
}

xrlMethod* xrlLoader::GetMethod(const wxString& name) const { return GetMethod(XRLFunctions::MethodNameToMethodId(name)); }

wxString xrlLoader::GetMethodDescription(uint64_t id) const {
    xrlMethod* method = GetMethod(id);
    if (!method) return L"method does not exist";
    if (!method->GetMethodSpecification()) return L"method has no specification";
    return method->GetMethodSpecification()->GetMethodDescription();
}

wxString xrlLoader::GetMethodDescription(const wxString& name) const {
    return GetMethodDescription(XRLFunctions::MethodNameToMethodId(name));
}

bool xrlLoader::MethodSpecificationExists(const wxString& name) const {
    return MethodSpecificationExists(XRLFunctions::MethodNameToMethodId(name));
}

xrlMethodSpecification* xrlLoader::GetMethodSpecification(uint64_t id) {
    auto it = specificationIndex.find(id);
    return it == specificationIndex.end() ? nullptr : it->second;
}

xrlMethodSpecification* xrlLoader::GetMethodSpecification(const wxString& name) {
    return GetMethodSpecification(XRLFunctions::MethodNameToMethodId(name));
}

xrlMethodCall* xrlLoader::GetMethodCallSpecification(uint64_t id) {
    xrlMethodSpecification* method = GetMethodSpecification(id);
    return method ? method->GetMethodCallSpecification() : nullptr;
}

xrlMethodCall* xrlLoader::GetMethodCallSpecification(const wxString& name) {
    return GetMethodCallSpecification(XRLFunctions::MethodNameToMethodId(name));
}

xrlMethodResponse* xrlLoader::GetMethodResponseSpecification(uint64_t id) {
    xrlMethodSpecification* method = GetMethodSpecification(id);
    return method ? method->GetMethodResponseSpecification() : nullptr;
}

xrlMethodResponse* xrlLoader::GetMethodResponseSpecification(const wxString& name) {
    return GetMethodResponseSpecification(XRLFunctions::MethodNameToMethodId(name));
}

void xrlLoader::TriggerAllLibraries() {
    for (xrlLibrary* library : libraries) library->Trigger();
}
