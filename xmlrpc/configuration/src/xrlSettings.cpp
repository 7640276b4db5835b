// Folders of the server.
#include "xmlrpc/xrlSettings.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::xrlLog;

namespace {


bool IsFolder(const wxString& path) {
    std::error_code error;
    return std::filesystem::is_directory(platform::WideToFileName(path.wc_str()), error);
}

bool HoldsSpecification(const wxString& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(platform::WideToFileName(folder.wc_str()), error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".xrl") return true;
    }
    return false;
}

wxString WithSeparator(const wxString& folder) { return folder.EndsWith(L"/") ? folder : folder + L"/"; }

// A folder name below a base, or an absolute path as it is.
wxString Below(const wxString& base, const wxString& name) {
    if (name.StartsWith(L"/")) return WithSeparator(name);
    return WithSeparator(base + name);
}

wxString RunningProgramFolder() {
    wchar_t path[4096] = {};
    GetModuleFileNameW(nullptr, path, 4095);
    std::filesystem::path folder = std::filesystem::path(platform::WideToFileName(path)).parent_path();
    return WithSeparator(wxString(platform::FileNameToWide(folder.string())));
}

}  // namespace

xrlSettings::xrlSettings(xrlStruct* paths, const wxString& programFolder) {
    wxString htdocs = L"htdocs", libraries = L"libraries", store = L"store";
    if (paths) {
        const wchar_t* value = paths->GetStringPtr(L"htdocs");
        htdocs = value ? value : L"";
        value = paths->GetStringPtr(L"libraries");
        libraries = value ? value : L"";
        value = paths->GetStringPtr(L"store");
        store = value ? value : L"";
    }
    programDir = programFolder.empty() ? RunningProgramFolder() : WithSeparator(programFolder);
    librariesDir = HoldsSpecification(programDir) ? programDir : Below(programDir, libraries);
    wxString webRoot = Below(programDir, htdocs);
    if (!IsFolder(librariesDir)) librariesDir = Below(programDir + L"../", libraries);
    if (!IsFolder(webRoot)) webRoot = Below(programDir + L"../", htdocs);
    baseDir = programDir;
    if (!IsFolder(librariesDir)) librariesDir = Below(baseDir, libraries);
    if (!IsFolder(webRoot)) webRoot = Below(baseDir, htdocs);
    webDirectories[wxString()] = webRoot;
    storeDir = Below(baseDir, store);
    tempDir = WithSeparator(wxString(platform::FileNameToWide(platform::TemporaryFolder()))) + L"brantwell-xmlrpc/";
}

void xrlSettings::LogSettings() const {
    xrlLog(XRL_LOG_INFO, L"StoreDir : %s", (const wchar_t*)storeDir.wc_str());
    xrlLog(XRL_LOG_INFO, L"TempDir : %s", (const wchar_t*)tempDir.wc_str());
    xrlLog(XRL_LOG_INFO, L"LibrariesDir : %s", (const wchar_t*)librariesDir.wc_str());
    wxString web = L"\n";
    for (const auto& [alias, folder] : GetWebDirectories()) web += L"\t" + folder + L"\n";
    xrlLog(XRL_LOG_INFO, L"Web directories : %s", (const wchar_t*)web.wc_str());
}

wxString xrlSettings::GetWebDirectory() const {
    std::lock_guard<std::mutex> hold(webLock);
    auto it = webDirectories.find(wxString());
    return it == webDirectories.end() ? wxString() : it->second;
}

std::map<wxString, wxString> xrlSettings::GetWebDirectories() const {
    std::lock_guard<std::mutex> hold(webLock);
    return webDirectories;
}

bool xrlSettings::AddWebDirectory(const wxString& alias, const wxString& folder) {
    if (alias.empty() || folder.empty()) return false;
    std::lock_guard<std::mutex> hold(webLock);
    return webDirectories.emplace(alias, Below(programDir, folder)).second;
}

void xrlSettings::RemoveWebDirectory(const wxString& alias) {
    std::lock_guard<std::mutex> hold(webLock);
    webDirectories.erase(alias);
}
