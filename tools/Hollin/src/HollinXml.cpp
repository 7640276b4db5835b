// Reading an execute description through the foundation's XML tree.
#include "tools/Hollin.h"

#include <filesystem>
#include <system_error>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

// The next element child at or after *position whose name matches without
// regard to case; *position then points past it.
const XMLSection* NextChild(const XMLSection* parent, const wchar_t* name, int& position) {
    if (!parent) return nullptr;
    while (const XMLSection* child = parent->GetNextSection(position)) {
        ++position;
        if (platform::EqualsNoCase(child->GetNameText(), name)) return child;
    }
    return nullptr;
}

const XMLSection* FirstChild(const XMLSection* parent, const wchar_t* name) {
    int position = 0;
    return NextChild(parent, name, position);
}

// The first text or CDATA content of an element; empty when it has none.
std::wstring Content(const XMLSection* element) {
    if (!element) return std::wstring();
    for (int i = 0; i < element->GetEntityCount(); ++i)
        if (const XMLText* text = element->GetTextEntity(i)) return text->text.GetString();
    return std::wstring();
}

// An override attribute: "true"/"on" and "false"/"off" in any case, else a
// number (true when not zero); other texts keep the default, and `read` is
// false for them.
bool OverrideFlag(const XMLSection* environment, std::wstring& text, bool& read) {
    read = true;
    MyString attribute;
    if (!environment->GetAttribute(L"override", attribute)) return true;
    text = attribute.GetString();
    if (platform::EqualsNoCase(text, L"true") || platform::EqualsNoCase(text, L"on")) return true;
    if (platform::EqualsNoCase(text, L"false") || platform::EqualsNoCase(text, L"off")) return false;
    const wchar_t* end = nullptr;
    const double number = platform::StrToDouble(text.c_str(), &end);
    const bool wholeNumber = !text.empty() && end && end != text.c_str() && *end == 0;
    read = wholeNumber;
    return wholeNumber ? number != 0 : true;
}

// The folder part of a path as written, with its separator; empty for a
// bare name.
std::wstring FolderPart(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

} // namespace

bool Hollin::ReadFromXml(const std::wstring& file, std::vector<ExecuteRecord>& records) {
    records.clear();
    std::error_code ec;
    XMLDocument document;
    const XMLSection* root = nullptr;
    if (std::filesystem::is_regular_file(platform::NativePath(file), ec) && document.LoadFile(file.c_str())) {
        int position = 0;
        root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    }
    if (!root || std::wstring(root->GetNameText()) != L"hollin") {
        LogError(platform::FormatW(L"ReadFromXml : file (%s) is not ok.", file.c_str()));
        return false;
    }
    int position = 0;
    while (const XMLSection* execute = NextChild(root, L"execute", position)) {
        ExecuteRecord record;
        if (const XMLSection* folder = FirstChild(execute, L"workingDirectory"))
            record.workingFolder = Content(folder);
        else
            record.workingFolder = FolderPart(file);
        int at = 0;
        const XMLSection* environments = FirstChild(execute, L"environments");
        while (const XMLSection* environment = NextChild(environments, L"environment", at)) {
            EnvironmentEntry entry;
            std::wstring overrideText;
            bool overrideRead = true;
            entry.override = OverrideFlag(environment, overrideText, overrideRead);
            const XMLSection* variable = FirstChild(environment, L"variable");
            if (!variable) {
                LogError(platform::FormatW(L"ReadFromXml : file (%s) no <variable> node in environment.", file.c_str()));
                return false;
            }
            entry.variable = Content(variable);
            const XMLSection* value = FirstChild(environment, L"value");
            if (!value) {
                LogError(platform::FormatW(L"ReadFromXml : file (%s) no <value> node in environment.", file.c_str()));
                return false;
            }
            entry.value = Content(value);
            // A name no variable can have would set another variable ("A=B"
            // sets A) or none: the entry is left out, with a word.
            if (!platform::Environment::IsVariableName(platform::WideToUtf8(entry.variable))) {
                LogError(platform::FormatW(
                    L"ReadFromXml : file (%s) cannot set the environment variable named "
                    L"\"%s\" (a name is not empty and holds no \"=\"); the entry is left out.",
                    file.c_str(), entry.variable.c_str()));
                continue;
            }
            // A text that is no boolean keeps the default, with a word.
            if (!overrideRead)
                LogError(platform::FormatW(L"ReadFromXml : file (%s) cannot read \"%s\" as the value of override of "
                                           L"the environment variable %s; the entry overrides",
                                           file.c_str(), overrideText.c_str(), entry.variable.c_str()));
            record.environment.push_back(std::move(entry));
        }
        at = 0;
        const XMLSection* commands = FirstChild(execute, L"commands");
        while (const XMLSection* command = NextChild(commands, L"command", at))
            record.commands.push_back(Content(command));
        records.push_back(std::move(record));
    }
    return true;
}
