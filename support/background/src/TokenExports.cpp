// The token table of the documentation pictures and the exports that fill
// it from single tokens and from model description documents.
#include <memory>
#include <string>

#include "BackgroundInternal.h"
#include "foundation/XMLDocument.h"
#include "platform/format.h"
#include "support/BackgroundImages.h"
#include "support/SupportFrame.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// The host calls these exports from its user-interface thread only. A plain
// pointer, so that it still stands when the library's release steps run at
// unload, after the static objects of this source have gone.
Zandor* g_token_parser = nullptr;

// The description section of a document: the top element named
// "Description" or its child of that name, else the "Description" inside the
// top element or child named "Information".
XMLSection* DescriptionSection(XMLDocument& document) {
    XMLSection* root = document.GetRoot();
    if (!root) return nullptr;
    int position = 0;
    XMLSection* top = root->GetNextSection(position);
    if (!top) return nullptr;
    auto named = [](XMLSection* section, const wchar_t* name) -> XMLSection* {
        if (section->GetName().GetString() && std::wstring(section->GetName().GetString()) == name) return section;
        int at = 0;
        return section->GetNextSectionByName(name, at);
    };
    if (XMLSection* description = named(top, L"Description")) return description;
    XMLSection* information = named(top, L"Information");
    if (!information) return nullptr;
    int at = 0;
    return information->GetNextSectionByName(L"Description", at);
}

std::wstring ChildText(const XMLSection* section, const wchar_t* name) {
    MyString text;
    if (!section || !section->GetChildText(name, text) || !text.GetString()) return std::wstring();
    return text.GetString();
}

// The version tokens of "ModelVersion": major, minor and patch as far as each
// level is given, and the joined version.
void AddVersionTokens(const XMLSection* description, const std::wstring& prefix) {
    int at = 0;
    const XMLSection* version = description->GetNextSectionByName(L"ModelVersion", at);
    if (!version) return;
    const std::wstring major = ChildText(version, L"MajorVersion");
    const std::wstring minor = ChildText(version, L"MinorVersion");
    const std::wstring patch = ChildText(version, L"PatchVersion");
    if (major.empty()) return;
    support_background::SetToken((prefix + L"MAJORVERSION").c_str(), major);
    std::wstring joined = major;
    if (!minor.empty()) {
        support_background::SetToken((prefix + L"MINORVERSION").c_str(), minor);
        joined = platform::FormatW(L"%s.%s", major.c_str(), minor.c_str());
        if (!patch.empty()) {
            support_background::SetToken((prefix + L"PATCHVERSION").c_str(), patch);
            joined = platform::FormatW(L"%s.%s.%s", major.c_str(), minor.c_str(), patch.c_str());
        }
    }
    support_background::SetToken((prefix + L"VERSION").c_str(), joined);
}

const wchar_t* const kPersonTokens[][2] = {
    {L"AUTHOR", L"Author"},   {L"MANAGER", L"Manager"},       {L"PROJECT", L"Project"},
    {L"COMPANY", L"Company"}, {L"DEPARTMENT", L"Department"},
};

// Runs `add` on the description section of the document at the path: 1, or
// 0 when the document cannot be read or has none.
template <class Add>
int WithDescription(const wchar_t* path, Add add) {
    support_background::TokenParser();
    XMLDocument document;
    if (!path || !document.LoadFile(path)) return 0;
    XMLSection* description = DescriptionSection(document);
    if (!description) return 0;
    add(description);
    return 1;
}

// Deletes the token table when the library terminates or is unloaded.
struct TokenParserRelease {
    TokenParserRelease() {
        RegisterSupportReleaseStep(SupportReleaseStep::TokenParser, [] { support_background::DeleteTokenParser(); });
    }
} g_token_parser_release;

}  // namespace

namespace support_background {

Zandor& TokenParser() {
    if (!g_token_parser) g_token_parser = new Zandor;
    return *g_token_parser;
}

bool HasTokenParser() { return g_token_parser != nullptr; }

void SetToken(const wchar_t* name, const std::wstring& value) {
    TokenParser().SetToken(MyString(name), MyString(value.c_str()));
}

void DeleteTokenParser() {
    delete g_token_parser;
    g_token_parser = nullptr;
}

BackgroundFiles& Files() {
    static BackgroundFiles files;
    return files;
}

}  // namespace support_background

std::wstring SupportFileTitle(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"/\\");
    std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    return name;
}

int InitializeZandor() {
    support_background::DeleteTokenParser();
    support_background::TokenParser();
    return 1;
}

int AddToken(const wchar_t* name, const wchar_t* value) {
    const std::wstring n = name ? name : L"", v = value ? value : L"";
    support_background::SetToken(n.c_str(), v);
    if (n == L"MODEL_FILENAME") {
        support_background::Files().modelFile = v;
        support_background::SetToken(L"MODELNAME", SupportFileTitle(v));
    }
    return 1;
}

int AddModelTokensFromDescriptionXML(const wchar_t* path) {
    return WithDescription(path, [](XMLSection* description) { AddVersionTokens(description, L"MODEL_"); });
}

int AddParentTokensFromDescriptionXML(const wchar_t* path) {
    return WithDescription(path, [](XMLSection* description) {
        for (const auto& token : kPersonTokens) support_background::SetToken(token[0], ChildText(description, token[1]));
        AddVersionTokens(description, L"SUBMODEL_");
    });
}

int AddTokensFromDescriptionXML(const wchar_t* path) {
    support_background::TokenParser();
    for (const wchar_t* name : {L"DESCRIPTION", L"TITLE", L"KEYWORDS"}) support_background::SetToken(name, std::wstring());
    return WithDescription(path, [](XMLSection* description) {
        support_background::SetToken(L"DESCRIPTION", ChildText(description, L"Description"));
        support_background::SetToken(L"TITLE", ChildText(description, L"Title"));
        support_background::SetToken(L"KEYWORDS", ChildText(description, L"Keywords"));
        for (const auto& token : kPersonTokens) {
            const std::wstring text = ChildText(description, token[1]);
            if (!text.empty()) support_background::SetToken(token[0], text);
        }
        AddVersionTokens(description, L"SUBMODEL_");
    });
}

int SaveTokensToFile(const wchar_t* path) {
    if (!support_background::HasTokenParser()) return 0;
    MyString file(path ? path : L"");
    support_background::Files().tokenFile = path ? path : L"";
    return support_background::TokenParser().SaveTokens(file, false, true) ? 1 : 0;
}

int RegisterScriptFileFromXML(const wchar_t* path) {
    std::wstring scriptName;
    const int found = WithDescription(path, [&](XMLSection* description) {
        int at = 0;
        XMLSection* configuration = description->GetNextSectionByName(L"Configuration", at);
        if (!configuration) return;
        MyString text;
        int lineStart = 1;
        configuration->WriteToStringEx(text, 0, lineStart, 1);
        xrlConfiguration settings;
        if (!settings.LoadFromString(wxString(text.GetString() ? text.GetString() : L""))) return;
        const wchar_t* name = settings.GetStringPtr(L"DocumentationMask.ScriptFilename");
        if (name) scriptName = name;
    });
    if (!found || scriptName.empty()) return 0;
    support_background::Files().inputScript = scriptName;
    return 1;
}
