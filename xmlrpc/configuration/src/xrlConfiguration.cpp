// Settings files with their chain of defaults.
#include "xmlrpc/xrlConfiguration.h"

#include <filesystem>

#include "foundation/Configuration.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/files.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::xrlLog;

namespace {


bool FileExists(const wxString& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(platform::WideToFileName(path.wc_str()), error);
}

wxString Join(const wxString& folder, const wxString& name) {
    return folder.EndsWith(L"/") ? folder + name : folder + L"/" + name;
}

}  // namespace

xrlConfiguration::xrlConfiguration() { InitializeMembers(); configurationOk = true; }

xrlConfiguration::xrlConfiguration(const wxString& fileName, const wxString& folder1, const wxString& folder2,
                                   const wxString& folder3) {
    InitializeMembers();
    MyString program, installation;
    GetExecutableDirectory(program);
    wxString systemFolder;
    if (GetInstallationDirectory(installation)) systemFolder = installation.GetString();
    BuildChain(fileName, folder1, folder2, folder3, program.GetString(), systemFolder,
               wxString(platform::FileNameToWide(platform::ConfigurationFolder())));
}

xrlConfiguration::xrlConfiguration(const wxString& fileName, const wxString& folder1, const wxString& folder2,
                                   const wxString& folder3, const wxString& programFolder,
                                   const wxString& systemFolder, const wxString& userFolder) {
    InitializeMembers();
    BuildChain(fileName, folder1, folder2, folder3, programFolder, systemFolder, userFolder);
}

xrlConfiguration::xrlConfiguration(const wxString& location) {
    InitializeMembers();
    Load(location);
}

xrlConfiguration::~xrlConfiguration() = default;

void xrlConfiguration::BuildChain(const wxString& fileName, const wxString& folder1, const wxString& folder2,
                                  const wxString& folder3, const wxString& programFolder,
                                  const wxString& systemFolder, const wxString& userFolder) {
    configurationOk = false;
    if (fileName.empty()) return;
    const wxString levels = folder1 + L"/" + folder2 + L"/" + folder3 + L"/" + fileName;
    defaultFile = Join(programFolder, fileName);
    systemFile = systemFolder.empty() ? wxString() : Join(systemFolder, levels);
    userFile = userFolder.empty() ? wxString() : Join(userFolder, levels);

    auto program = std::make_unique<xrlConfiguration>(defaultFile);
    if (!program->IsOk()) {
        xrlLog(XRL_LOG_ERROR, L"The Default Configuration could not be loaded : %s", (const wchar_t*)defaultFile.wc_str());
        return;
    }
    wxString keepDefault = defaultFile, keepSystem = systemFile, keepUser = userFile;
    if (!userFile.empty() && !LoadFromFile(userFile, false)) return;
    defaultFile = keepDefault;
    systemFile = keepSystem;
    userFile = keepUser;
    if (FileExists(systemFile)) {
        auto system = std::make_unique<xrlConfiguration>(systemFile);
        if (system->IsOk()) {
            system->defaults = std::move(program);
            defaults = std::move(system);
        } else {
            xrlLog(XRL_LOG_ERROR, L"The Default Configuration could not be loaded : %s", (const wchar_t*)systemFile.wc_str());
            defaults = std::move(program);
        }
    } else {
        defaults = std::move(program);
    }
    configurationOk = true;
}

void xrlConfiguration::InitializeMembers() {
    configurationOk = false;
    SetRecursion(true);
    SetOverwrite(true);
    defaults.reset();
    defaultFile.clear();
    systemFile.clear();
    userFile.clear();
}

void xrlConfiguration::Clear() {
    configurationOk = false;
    defaults.reset();
    InitializeMembers();
}

xrlStructEntry* xrlConfiguration::GetEntryCheck(const wxString& key) {
    xrlStructEntry* own = GetEntry(key);
    if (own || !defaults) return own;
    return defaults->GetEntry(key);
}

namespace {

xrlStructEntry* OwnMember(xrlStruct& in, const wxString& name) {
    for (int i = 0; i < in.GetCount(); ++i) {
        xrlStructEntry* entry = in.GetEntry((unsigned int)i);
        if (entry && entry->Name() == name) return entry;
    }
    return nullptr;
}

// Lays the members of `over` onto `into`: a struct over a struct merges
// member by member; any other member replaces the one of its name or joins.
void Overlay(xrlStruct& into, xrlStruct& over) {
    for (int i = 0; i < over.GetCount(); ++i) {
        xrlStructEntry* entry = over.GetEntry((unsigned int)i);
        if (!entry) continue;
        xrlStructEntry* mine = OwnMember(into, entry->Name());
        if (mine && mine->GetType() == XRL_TYPE_STRUCT && entry->GetType() == XRL_TYPE_STRUCT && mine->GetStructPtr() &&
            entry->GetStructPtr()) {
            Overlay(*mine->GetStructPtr(), *entry->GetStructPtr());
        } else if (mine) {
            into.ReplaceEntry(entry->Name(), entry);
        } else if (xrlStructEntry* added = into.AddEntry(entry->Name(), entry->GetType(), entry->Description())) {
            *added = *static_cast<xrlType*>(entry);
        }
    }
}

}  // namespace

bool xrlConfiguration::GetStructWithDefaults(const wxString& key, xrlStruct* value) {
    if (!value) return false;
    xrlStruct merged;
    bool found = defaults && defaults->GetStructWithDefaults(key, &merged);
    xrlStructEntry* own = GetEntry(key);
    if (own && own->GetType() == XRL_TYPE_STRUCT && own->GetStructPtr()) {
        Overlay(merged, *own->GetStructPtr());
        found = true;
    }
    if (!found) return false;
    *value = merged;
    return true;
}

xrlStructEntry* xrlConfiguration::AddEntry(const wxString& key, XRL_TYPE type, const wxString& description) {
    if (defaults) {
        xrlStructEntry* fallback = defaults->GetEntry(key);
        if (fallback && fallback->GetType() != type) return nullptr;
    }
    return xrlStruct::AddEntry(key, type, description);
}

xrlStructEntry* xrlConfiguration::SetEntryCheck(const wxString& key, XRL_TYPE type) {
    if (defaults) {
        xrlStructEntry* fallback = defaults->GetEntry(key);
        if (fallback && fallback->GetType() != type) return nullptr;
    }
    return xrlStruct::SetEntryCheck(key, type);
}

namespace {

// "scheme://" with a scheme of letters, digits, "+", "-" or "." that starts
// with two letters (a drive letter is one).
bool IsUrl(const wxString& location) {
    size_t colon = location.find(L"://");
    if (colon == wxString::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        wchar_t c = location[i];
        bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        if (i < 2 ? !letter : !(letter || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.')) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool xrlConfiguration::Load(const wxString& location) {
    return IsUrl(location) ? LoadFromURL(location) : LoadFromFile(location, true);
}

bool xrlConfiguration::LoadFromURL(const wxString& url) {
    if (configurationOk) Clear();
    xrlLog(XRL_LOG_ERROR, L"xrlConfiguration::LoadFromURL() loading method libraries from a URL is not supported : %s",
           (const wchar_t*)url.wc_str());
    configurationOk = false;
    return false;
}

bool xrlConfiguration::LoadFromFile(const wxString& path, bool mustExist) {
    if (configurationOk) Clear();
    if (!FileExists(path)) {
        if (mustExist) {
            xrlLog(XRL_LOG_ERROR, L"xrlConfiguration::LoadFromFile() Could not find the specification : %s",
                   (const wchar_t*)path.wc_str());
            configurationOk = false;
        } else {
            configurationOk = true;
        }
        return configurationOk;
    }
    XMLDocument document;
    document.SetKeepTextAsWritten(1);
    document.LoadFile(path.wc_str());
    configurationOk = Parse(&document);
    return configurationOk;
}

bool xrlConfiguration::LoadFromString(const wxString& text) {
    if (configurationOk) Clear();
    XMLDocument document;
    document.SetKeepTextAsWritten(1);
    document.LoadString(text.wc_str());
    configurationOk = Parse(&document);
    return configurationOk;
}

bool xrlConfiguration::Parse(XMLDocument* document) {
    int position = 0;
    XMLSection* root = document && document->GetRoot() ? document->GetRoot()->GetNextSection(position) : nullptr;
    if (!root) {
        xrlLog(XRL_LOG_ERROR, L"xrlConfiguration::Parse() : xmlDocument is not ok.");
        return false;
    }
    if (root->GetName().CompareWide(L"struct") != 0) {
        xrlLog(XRL_LOG_ERROR, L"xrlConfiguration::Parse() : the root node of xmlDocument is not <struct> but <%s>.",
               root->GetNameText());
        return false;
    }
    if (!FromXML(root)) {
        xrlLog(XRL_LOG_ERROR, L"xrlConfiguration::Parse() : the struct node of xmlDocument could not be parsed.");
        return false;
    }
    return true;
}

bool xrlConfiguration::SaveToString(wxString* text, bool withDeclaration) {
    if (!text) return false;
    XMLSection* tree = ToXML(nullptr, true);
    if (!tree) return false;
    text->clear();
    return XRLFunctions::XmlToString(tree, *text, withDeclaration);
}

bool xrlConfiguration::Save(const wxString& path) {
    wxString text;
    if (!SaveToString(&text, true)) return false;
    std::error_code error;
    std::filesystem::path target(platform::WideToFileName(path.wc_str()));
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    if (error) return false;
    return platform::WriteFileAtomic(target.string(), ToUtf8(text));
}

bool xrlConfiguration::ResetEntry(const wxString& key) {
    if (!defaults) return false;
    if (GetEntry(key)) return DeleteEntry(key);
    return true;
}

bool xrlConfiguration::GetDefaultFileName(wxString* path) const {
    if (path) *path = defaultFile;
    return FileExists(defaultFile);
}

bool xrlConfiguration::GetSystemFileName(wxString* path) const {
    if (path) *path = systemFile;
    return FileExists(systemFile);
}

bool xrlConfiguration::GetUserFileName(wxString* path) const {
    if (path) *path = userFile;
    return FileExists(userFile);
}
