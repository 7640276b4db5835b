// Token files and configuration files: reading a configuration and running
// its <parse> sections, reading and writing token files. Both are XML read
// and written through the foundation's document tree.
#include "support/Zandor.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "ZandorInternal.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace zandor_internal {

// Reads and writes token files and drives configuration runs. ParseTokenConfiguration settles the
// folders, publishes them as system tokens and passes the <parse> sections one by one to
// ParseSection. That gathers a section's tokens through LoadTokensFromFile and ReadTokens before
// it hands the <files> groups to ParseFiles, so the order of these steps decides which values the
// generated files see. SaveTokens writes the document form that LoadTokensFromFile accepts.
std::wstring ElementText(const XMLSection* element) {
    if (!element) return std::wstring();
    // The first text entity found is the result and later ones are ignored. An element without
    // text gives an empty string, so a token element holding only a name still defines that token,
    // with an empty value.
    for (int i = 0; i < element->GetEntityCount(); ++i)
        if (const XMLText* text = element->GetTextEntity(i)) return ToWide(text->text);
    return std::wstring();
}

// Accepts the words in either case, or a number that fills the whole text: "2" is true, "0.0" is
// false, while "2x" and an empty text fail. On failure the value is left as the caller set it.
bool ReadBoolean(const std::wstring& text, bool& value) {
    if (platform::EqualsNoCase(text, L"true") || platform::EqualsNoCase(text, L"on")) {
        value = true;
        return true;
    }
    if (platform::EqualsNoCase(text, L"false") || platform::EqualsNoCase(text, L"off")) {
        value = false;
        return true;
    }
    const wchar_t* end = nullptr;
    double number = platform::StrToDouble(text.c_str(), &end);
    if (text.empty() || !end || end == text.c_str() || *end) return false;
    value = number != 0;
    return true;
}

} // namespace zandor_internal

using namespace zandor_internal;

namespace {

bool PathExists(const std::wstring& path) {
    // The error_code overload reports failures such as a denied folder without throwing; they
    // count as "does not exist".
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(Native(path)), ec);
}

// The document's root element; null when it has none.
const XMLSection* RootElement(const XMLDocument& document) {
    // The tree's root is a container around the document, so the root element is the first section
    // below it. SaveTokens builds the same shape.
    int position = 0;
    return document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
}

// Accepts a null parent, so a lookup can follow another that found nothing.
const XMLSection* Child(const XMLSection* parent, const wchar_t* name) {
    int position = 0;
    return parent ? parent->GetNextSectionByName(name, position) : nullptr;
}

// A whole text that is a decimal integer: optional sign, digits, nothing
// else. Values beyond the range clamp.
bool ReadInteger(const std::wstring& text, long long& value) {
    // Index of the first digit, after an optional sign. A sign alone, or an empty text, ends at
    // the next check.
    size_t i = (!text.empty() && (text[0] == L'-' || text[0] == L'+')) ? 1 : 0;
    if (i >= text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < L'0' || text[k] > L'9') return false;
    value = std::wcstoll(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

bool Zandor::ParseTokenConfiguration(const MyString& configurationFile, const MyString& sourceFolder,
                                     const MyString& destinationFolder) {
    // The reset comes before any check, so a call that fails early still leaves no tokens and no
    // folders from a previous run. System tokens are not cleared.
    ClearTokens();
    configDir.Empty();
    sourceDir.Empty();
    destinationDir.Empty();
    const std::wstring given = ToWide(configurationFile);
    if (given.empty() || !PathExists(given)) {
        Log(kLevelMissing, L"ParseTokenConfiguration Could not find the token file : %s", given.c_str());
        return false;
    }
    const std::wstring configuration = MakeAbsolute(given);
    const std::wstring config_dir = WithTrailingSlash(FolderOf(configuration));

    std::wstring source_dir = config_dir;
    if (!sourceFolder.IsEmpty()) {
        source_dir = WithTrailingSlash(MakeAbsolute(ToWide(sourceFolder)));
        std::error_code ec;
        // The source folder has to exist already, whereas a missing destination folder is created
        // further down.
        if (!std::filesystem::is_directory(std::filesystem::path(Native(source_dir)), ec)) {
            Log(kLevelMissing, L"Source directory is specified but does not exists : %s", source_dir.c_str());
            return false;
        }
    }
    std::wstring destination_dir = source_dir;
    if (!destinationFolder.IsEmpty()) {
        destination_dir = WithTrailingSlash(MakeAbsolute(ToWide(destinationFolder)));
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(Native(destination_dir)), ec) &&
            !platform::CreateFolders(Native(destination_dir))) {
            Log(kLevelError, L"Could not create directory %s for output file", destination_dir.c_str());
            return false;
        }
    }
    // Stored only once both folders are accepted. A configuration that then fails to load leaves
    // these members set, but the system tokens are not yet updated.
    StoreWide(configDir, config_dir);
    StoreWide(sourceDir, source_dir);
    StoreWide(destinationDir, destination_dir);

    XMLDocument document;
    const XMLSection* root = document.LoadFile(configuration.c_str()) ? RootElement(document) : nullptr;
    if (!root) {
        Log(kLevelError, L"ParseTokenConfiguration : token parser configuration file (%s) is not ok.", given.c_str());
        return false;
    }
    if (!MyStringEqualsWide(root->GetName(), L"zandor")) {
        Log(kLevelError,
            L"ParseTokenConfiguration : token parser configuration file (%s) the root node is not <zandor> but <%s>.",
            given.c_str(), root->GetNameText());
        return false;
    }
    Log(kLevelDetail, L"The configuration file path is : %s", configuration.c_str());
    Log(kLevelDetail, L"The config path ZANDOR_CONFIG_DIR=%s", config_dir.c_str());
    Log(kLevelDetail, L"The source path ZANDOR_SOURCE_DIR=%s", source_dir.c_str());
    Log(kLevelDetail, L"The destination path ZANDOR_DESTINATION_DIR=%s.", destination_dir.c_str());
    // Set before the sections run, because their token file patterns may refer to these folders.
    // They live in the system table, so the ClearTokens at the start of each section does not
    // remove them, and a configuration token of the same name cannot hide them.
    SetSystemToken(L"ZANDOR_CONFIG_DIR", configDir);
    SetSystemToken(L"ZANDOR_SOURCE_DIR", sourceDir);
    SetSystemToken(L"ZANDOR_DESTINATION_DIR", destinationDir);

    int number = 1, position = 0;
    // The increment moves past the section just found; without it the search would start at the
    // same one again. The separate number counts only <parse> sections, from 1, for the message.
    for (const XMLSection* section = root->GetNextSectionByName(L"parse", position); section;
         ++position, ++number, section = root->GetNextSectionByName(L"parse", position)) {
        // The first failing section ends the run. Files written by earlier sections stay as they
        // are.
        if (!ParseSection(section)) {
            Log(kLevelError, L"ParseTokenConfiguration : error in token parser section %i", number);
            return false;
        }
    }
    return true;
}

bool Zandor::ParseSection(const XMLSection* section) {
    if (!section) return false;
    if (!MyStringEqualsWide(section->GetName(), L"parse")) {
        Log(kLevelError, L"Expected node <parse> but instead received <%s>.", section->GetNameText());
        return false;
    }
    // Sections are independent: neither tokens nor a recursion limit carry over from the one
    // before. The limit is assigned directly, so this reset produces no message.
    ClearTokens();
    recursion = kDefaultRecursion;
    MyString attribute;
    long long limit = 0;
    // Clamps before narrowing to unsigned, since a plain cast would wrap: 4294967297 would become
    // 1. Here it becomes UINT_MAX, which SetRecursion cuts to 256; "-3" becomes 0. A missing
    // attribute or one that is not an integer keeps the default of 10.
    if (section->GetAttribute(L"recursion", attribute) && ReadInteger(ToWide(attribute), limit))
        SetRecursion(limit <= 0 ? 0u : limit > (long long)UINT_MAX ? UINT_MAX : (unsigned)limit);

    const XMLSection* tokenFiles = Child(section, L"tokenFiles");
    int position = 0;
    for (const XMLSection* file = tokenFiles ? tokenFiles->GetNextSectionByName(L"tokenFile", position) : nullptr;
         file; ++position, file = tokenFiles->GetNextSectionByName(L"tokenFile", position)) {
        MyString pattern;
        // The pattern is substituted with the tokens known so far, so the path of a token file can
        // use tokens from files listed before it, but not those of the <tokens> element, which is
        // read later.
        Substitute(MyString(ElementText(file).c_str()), pattern);
        std::vector<std::wstring> found;
        // A pattern without matches is logged and skipped; it does not fail the section.
        if (!FindFiles(ToWide(pattern), found, std::wstring())) {
            Log(kLevelError, L"Could not find any token files in %s.", pattern.GetString());
            continue;
        }
        // The table is not cleared between files, so they add up, and for a repeated name the file
        // loaded last wins.
        for (const std::wstring& f : found)
            LoadTokensFromFile(MyString(f.c_str()), false);
    }
    // Read after the token files, so a token written in the configuration itself overrides one of
    // the same name from a file.
    if (const XMLSection* tokensElement = Child(section, L"tokens")) ReadTokens(tokensElement);

    const XMLSection* parseFiles = Child(section, L"parseFiles");
    if (!parseFiles) {
        Log(kLevelError, L"Configuration has no <parseFiles> section.");
        return false;
    }
    position = 0;
    for (const XMLSection* files = parseFiles->GetNextSectionByName(L"files", position); files;
         ++position, files = parseFiles->GetNextSectionByName(L"files", position)) {
        if (!ParseFiles(files)) return false;
    }
    return true;
}

int Zandor::LoadTokensFromFile(const MyString& tokenFile, bool clearFirst) {
    // Clearing comes before the file is checked: with clearFirst, a load that fails leaves the
    // table empty and not with its former tokens.
    if (clearFirst) ClearTokens();
    const std::wstring file = ToWide(tokenFile);
    if (file.empty() || !PathExists(file)) {
        Log(kLevelError, L"LoadTokensFromFile Could not find the token file : %s", file.c_str());
        return 0;
    }
    XMLDocument document;
    const XMLSection* root = document.LoadFile(file.c_str()) ? RootElement(document) : nullptr;
    if (!root) {
        Log(kLevelError, L"LoadTokensFromFile : tokenfile (%s) is not ok.", file.c_str());
        return 0;
    }
    if (!MyStringEqualsWide(root->GetName(), L"tokens")) {
        Log(kLevelError, L"LoadTokensFromFile : tokenfile (%s) the root node is not <tokens> but <%s>.", file.c_str(),
            root->GetNameText());
        return 0;
    }
    Log(kLevelInfo, L"Opened token file %s", file.c_str());
    return ReadTokens(root);
}

int Zandor::ReadTokens(const XMLSection* section) {
    if (!section) return 0;
    if (!MyStringEqualsWide(section->GetName(), L"tokens")) {
        Log(kLevelError, L"The node is not <tokens> but <%s>.", section->GetNameText());
        return 0;
    }
    const int before = (int)tokens.size();
    int found = 0, position = 0;
    for (const XMLSection* token = section->GetNextSectionByName(L"token", position); token;
         ++position, token = section->GetNextSectionByName(L"token", position)) {
        MyString name;
        if (!token->GetAttribute(L"name", name)) {
            Log(kLevelError, L"Invalid token, no name attribute found skipping.");
            continue;
        }
        PutToken(ToWide(name), ElementText(token));
        ++found;
    }
    // Only new names make the table grow, and the rest of those found replaced a value. With 3
    // tokens including A, reading A, B, B finds 3 and leaves 4 in the table: 1 added, 2 replaced.
    // A name repeated within the element therefore counts as a replacement.
    const int added = (int)tokens.size() - before;
    Log(kLevelInfo, L"%i tokens found, %i tokens have been added, %i tokens replaced", found, added, found - added);
    return found;
}

bool Zandor::SaveTokens(const MyString& file, bool includeSystemTokens, bool includeTokens) {
    XMLDocument document;
    document.root = new XMLSection(L"");
    XMLSection* list = new XMLSection(L"tokens");
    document.root->AddEntity(list);
    // Names in order, so the same tables always give the same file.
    auto append = [list](const Table& table) {
        // Sorts pointers to the entries, which avoids copying names and values; they stay valid
        // because the table does not change meanwhile.
        std::vector<const Table::value_type*> entries;
        for (const auto& entry : table)
            entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            XMLSection* token = new XMLSection(L"token");
            token->AddAttribute(L"name", entry->first.c_str());
            // Each line break as one LF, which the file holds as CR LF: a
            // value's own CR LF would be written CR CR LF and read back as
            // two line breaks.
            token->AddEntity(new XMLCData(NormalizeLineBreaks(entry->second.c_str()).c_str()));
            list->AddEntity(token);
        }
    };
    // System tokens are written first. A name present in both tables appears twice in the file,
    // and on loading the later entry, the ordinary token, replaces the earlier. Loading puts them
    // all into the ordinary table.
    if (includeSystemTokens) append(systemTokens);
    if (includeTokens) append(tokens);
    return document.SaveFile(file.GetString(), 1) != 0;
}
