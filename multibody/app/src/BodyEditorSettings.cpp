// The editor's registry keys: the base key of the version, the language key
// and the profile key; the set-up of start-up, the version stamp of
// shut-down, the reset of the stored window layout and the deletion of a
// subkey with its report.
#include "multibody/BodyEditorSettings.h"

#include <array>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/DLLVersion.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/ResourceSymbolTable.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kSettingsSoftwarePrefix = L"Software\\";

// A text value of a key below HKEY_CURRENT_USER; empty when it cannot be read.
std::wstring ReadUserText(const std::wstring& keyPath, const wchar_t* valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
    DWORD type = 0;
    DWORD bytes = 0;
    std::wstring text;
    if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && bytes >= sizeof(wchar_t)) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            text.assign(buffer.data());
    }
    RegCloseKey(key);
    return text;
}

bool WriteUserText(const std::wstring& keyPath, const wchar_t* valueName, const std::wstring& text) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result =
        RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// The name of the subkey at `index` of a key below HKEY_CURRENT_USER; false
// when there is none (or the key does not open).
bool SubkeyNameAt(const std::wstring& keyPath, DWORD index, std::wstring* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
        return false;
    std::array<wchar_t, 256> buffer{};
    DWORD chars = static_cast<DWORD>(buffer.size());
    const LONG result = RegEnumKeyExW(key, index, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return false;
    name->assign(buffer.data(), chars);
    return true;
}

// Deletes the subkeys of `parent` (below HKEY_CURRENT_USER) one by one,
// skipping those `keep` names; a subkey that cannot be deleted is skipped
// too, so each is visited once.
template <typename Keep>
void DeleteSubkeysOf(const std::wstring& parent, Keep keep) {
    const std::wstring parentWithSeparator = parent + L"\\";
    DWORD index = 0;
    std::wstring name;
    while (SubkeyNameAt(parent, index, &name)) {
        if (keep(name) || !multibody::DeleteRegistrySubkey(parentWithSeparator.c_str(), name.c_str())) ++index;
    }
}

// The report of a failed registry call.
void ReportRegistryFailure(LONG error) {
    std::wstring pattern = g_languageToggle.GetMessageOr(L"IDS_FAILED_ERROR_STRING", L"failed with error %d: %s", 1);
    const std::wstring caption = g_languageToggle.GetMessageOr(L"IDS_ERROR_STRING", L"Error", 1);
    const std::wstring reason = platform::ErrorCodeText(static_cast<DWORD>(error));
    std::wstring text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L'd') {
            text += std::to_wstring(error);
            ++i;
        } else if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L's') {
            text += reason;
            ++i;
        } else if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L'%') {
            text += L'%';
            ++i;
        } else {
            text += pattern[i];
        }
    }
    ::MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

}  // namespace

namespace multibody {

std::wstring EditorRegistryKey() {
    return std::wstring(L"Veltra\\version ") + kEditorSettingsVersion + L"\\Gyrant";
}

const std::wstring& BaseKeyPath() {
    static const std::wstring path = L"\\CurrentUser\\Software\\" + EditorRegistryKey();
    return path;
}

std::wstring BaseKeySubPath() { return kSettingsSoftwarePrefix + EditorRegistryKey(); }

std::wstring LanguageKeySubPath() { return BaseKeySubPath() + L"\\" + kLanguageKeyName; }

std::wstring ProfileKeySubPath() { return BaseKeySubPath() + L"\\" + kEditorApplicationName; }

LanguageChoice ReadLanguageChoice() {
    LanguageChoice choice{ReadUserText(LanguageKeySubPath(), kCountryCodeValue),
                          ReadUserText(LanguageKeySubPath(), kLanguageNameValue)};
    if (choice.code.empty()) choice = {kDefaultCountryCode, kDefaultLanguageName};
    return choice;
}

bool WriteLanguageChoice(const wchar_t* code, const wchar_t* name) {
    return WriteUserText(LanguageKeySubPath(), kCountryCodeValue, code ? code : L"") &&
           WriteUserText(LanguageKeySubPath(), kLanguageNameValue, name ? name : L"");
}

std::wstring RunningVersionText() {
    wchar_t buffer[64] = {};
    GetProgramVersionText(buffer, sizeof buffer / sizeof buffer[0]);
    return buffer;
}

void SetUpEditorRegistry(CWinApp& app) {
    const std::wstring registryKey = EditorRegistryKey();
    app.SetRegistryKey(registryKey.c_str());

    // The editor's names of its windows and commands for the built-in table.
    InstallResourceSymbolTable();
    const LanguageChoice choice = ReadLanguageChoice();
    MyString table;
    if (LoadXmlDataResource(kEditorLanguageTableResource, table)) g_languageToggle.SetBuiltinText(table.GetString());
    g_languageToggle.SetLanguage(LanguageIdentity(choice.code.c_str(), choice.name.c_str()));

    if (ReadUserText(BaseKeySubPath(), kVersionValue) == RunningVersionText()) return;
    const std::wstring base = BaseKeySubPath();
    DeleteSubkeysOf(base, [](const std::wstring&) { return false; });
    // Fails, unreported, when a subkey survived.
    SHDeleteKeyW(HKEY_CURRENT_USER, base.c_str());
}

void WriteVersionStamp() { WriteUserText(BaseKeySubPath(), kVersionValue, RunningVersionText()); }

void ResetWindowLayoutSettings() {
    DeleteSubkeysOf(ProfileKeySubPath(), [](const std::wstring& name) {
        return platform::EqualsNoCase(name, L"Recent File List") ||
               platform::EqualsNoCase(name, L"InterCommunication") || platform::EqualsNoCase(name, L"Commandline");
    });
}

bool DeleteRegistrySubkey(const wchar_t* parentPath, const wchar_t* name) {
    // An empty name would name the parent itself.
    if (!name || !*name) {
        ReportRegistryFailure(ERROR_INVALID_PARAMETER);
        return false;
    }
    HKEY parent = nullptr;
    LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, parentPath ? parentPath : L"", 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &parent, nullptr);
    if (result == ERROR_SUCCESS) {
        result = SHDeleteKeyW(parent, name);
        RegCloseKey(parent);
    }
    if (result == ERROR_SUCCESS) return true;
    ReportRegistryFailure(result);
    return false;
}

}  // namespace multibody
