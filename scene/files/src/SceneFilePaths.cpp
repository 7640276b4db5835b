// The one rule by which a scene finds its files.

#include "scene/SceneFilePaths.h"

#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/PathHelpers.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

// '\\' as '/', a drive prefix ("C:") taken off.
std::wstring PortableName(const wchar_t* name) {
    std::wstring text = name ? name : L"";
    for (wchar_t& c : text)
        if (c == L'\\') c = L'/';
    if (text.size() >= 2 && text[1] == L':' && std::iswalpha(text[0])) text.erase(0, 2);
    return text;
}

bool SameLettersIgnoringCase(const std::string& a, const std::string& b) {
    return platform::EqualsNoCase(platform::FileNameToWide(a), platform::FileNameToWide(b));
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The relative path inside the folder: exactly, else with each part matched
// without regard to letter case (the first match in folder order); empty
// when there is none.
fs::path FindInFolder(const fs::path& folder, const std::wstring& relative) {
    const fs::path wanted = folder / fs::path(platform::WideToFileName(relative));
    if (IsFile(wanted)) return wanted;
    fs::path at = folder;
    const fs::path parts(platform::WideToFileName(relative));
    for (const fs::path& part : parts) {
        if (part.empty() || part == ".") continue;
        std::error_code ec;
        if (part == ".." || fs::exists(at / part, ec)) {
            at /= part;
            continue;
        }
        fs::path match;
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            if (SameLettersIgnoringCase(it->path().filename().string(), part.string())) {
                match = it->path();
                break;
            }
        }
        if (match.empty()) return {};
        at = match;
    }
    return IsFile(at) ? at : fs::path();
}

}  // namespace

const wchar_t* SceneFileFolderName(SceneFileKind kind) {
    switch (kind) {
        case SceneFileKind::Textures: return L"textures";
        case SceneFileKind::Bitmaps: return L"bitmaps";
        case SceneFileKind::ThreeDFiles: return L"3Dfiles";
        case SceneFileKind::XFiles: return L"Xfiles";
    }
    return L"";
}

bool ResolveFilePath(MyString& name, const MyString& sceneFilePath, SceneFileKind kind) {
    MyString installation;
    if (!GetInstallationDirectory(installation)) installation.AssignWide(L"");
    return ResolveFilePath(name, sceneFilePath, kind, installation);
}

bool ResolveFilePath(MyString& name, const MyString& sceneFilePath, SceneFileKind kind,
                     const MyString& installationFolder) {
    const std::wstring stored = PortableName(name.GetString());
    if (stored.empty()) return false;
    const size_t slash = stored.find_last_of(L'/');
    const std::wstring base = slash == std::wstring::npos ? stored : stored.substr(slash + 1);
    if (base.empty()) return false;
    const bool relative = stored[0] != L'/';

    struct Candidate {
        fs::path folder;
        std::wstring relative;
    };
    std::vector<Candidate> candidates;
    // As given: an absolute name from the root, a relative one from the
    // working folder.
    candidates.push_back({relative ? fs::path(".") : fs::path("/"), relative ? stored : stored.substr(1)});
    std::vector<fs::path> folders;
    const std::wstring scene = PortableName(sceneFilePath.GetString());
    const size_t sceneSlash = scene.find_last_of(L'/');
    if (sceneSlash != std::wstring::npos)
        folders.push_back(fs::path(platform::WideToFileName(scene.substr(0, sceneSlash + 1))));
    const std::wstring installation = PortableName(installationFolder.GetString());
    if (!installation.empty())
        folders.push_back(fs::path(platform::WideToFileName(installation)) /
                          platform::WideToFileName(SceneFileFolderName(kind)));
    // A relative name with its folders in every folder first, and only then
    // its last part alone: a file of that name beside the scene is another
    // file than the one in the folder the name gives.
    if (relative && stored != base)
        for (const fs::path& folder : folders)
            candidates.push_back({folder, stored});
    for (const fs::path& folder : folders)
        candidates.push_back({folder, base});
    for (const Candidate& c : candidates) {
        const fs::path found = FindInFolder(c.folder, c.relative);
        if (found.empty()) continue;
        std::string text = found.lexically_normal().string();
        if (text.rfind("./", 0) == 0) text.erase(0, 2);
        name.AssignWide(platform::FileNameToWide(text).c_str());
        return true;
    }
    return false;
}

bool RemoveDirectoryPrefix(MyString& name, const MyString& folder) {
    std::wstring text = name.GetString() ? name.GetString() : L"";
    std::wstring prefix = folder.GetString() ? folder.GetString() : L"";
    while (!prefix.empty() && IsPathSeparator(prefix.back()))
        prefix.pop_back();
    if (prefix.empty() || text.size() <= prefix.size() + 1 || !IsPathSeparator(text[prefix.size()])) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const bool separators = IsPathSeparator(text[i]) && IsPathSeparator(prefix[i]);
        if (!separators && text[i] != prefix[i]) return false;
    }
    name.AssignWide(text.substr(prefix.size() + 1).c_str());
    return true;
}
