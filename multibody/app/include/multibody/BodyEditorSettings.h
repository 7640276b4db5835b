// The editor's settings in the current user's registry: one base key per
// product version, "Software\Veltra\version 4.6\Gyrant" below
// HKEY_CURRENT_USER, holding the value "Version" (the file version of the
// editor that last ended), the key "Language" with the chosen language
// ("CountryCode", "LanguageName") and the application's profile key
// "Veltra Gyrant" (recent files, the sections "Commandline" and
// "InterCommunication", the main frame's stored layout).
//
// Threads: the user-interface thread only.
#pragma once

#include <string>

class CWinApp;

namespace multibody {

// The version whose settings the editor keeps, and the application's name
// (also the name of its profile key).
inline constexpr const wchar_t* kEditorSettingsVersion = L"4.6";
inline constexpr const wchar_t* kEditorApplicationName = L"Veltra Gyrant";
// The language key's name and its two values.
inline constexpr const wchar_t* kLanguageKeyName = L"Language";
inline constexpr const wchar_t* kCountryCodeValue = L"CountryCode";
inline constexpr const wchar_t* kLanguageNameValue = L"LanguageName";
// The language used while none is stored.
inline constexpr const wchar_t* kDefaultCountryCode = L"GB";
inline constexpr const wchar_t* kDefaultLanguageName = L"English";
// The base key's value with the version of the editor that last ended.
inline constexpr const wchar_t* kVersionValue = L"Version";
// The number of the built-in language table among the program's XML data.
inline constexpr int kEditorLanguageTableResource = 267;

// The application's registry key K: "Veltra\version 4.6\Gyrant".
std::wstring EditorRegistryKey();
// The base key path: "\CurrentUser\Software\" followed by K.
const std::wstring& BaseKeyPath();
// The base key below HKEY_CURRENT_USER: "Software\" followed by K.
std::wstring BaseKeySubPath();
// The language key below HKEY_CURRENT_USER: the base key and "\Language".
std::wstring LanguageKeySubPath();
// The profile key below HKEY_CURRENT_USER: the base key and "\Veltra Gyrant".
std::wstring ProfileKeySubPath();

// The stored language: "CountryCode" and "LanguageName" of the language key
// (a value that cannot be read counts as empty). Without a code both give
// way to "GB" and "English"; a code with an empty name stays so.
struct LanguageChoice {
    std::wstring code;
    std::wstring name;
};
LanguageChoice ReadLanguageChoice();
// Stores the language's code and name under the language key; false when
// the key cannot be written.
bool WriteLanguageChoice(const wchar_t* code, const wchar_t* name);

// The running program's file version as "%d.%d.%d.%d".
std::wstring RunningVersionText();

// The start-up's set-up of the registry: the application's registry key
// (so its profile functions work on the profile key), the built-in language
// table and the stored language made current, and, when "Version" differs
// from the running version (or is absent), the base key wiped with all
// below it.
void SetUpEditorRegistry(CWinApp& app);
// The version stamp of shut-down: "Version" of the base key set to the
// running version.
void WriteVersionStamp();

// Deletes the profile key's subkeys except "Recent File List",
// "InterCommunication" and "Commandline" (compared without case): the
// stored window layout is gone. A subkey that cannot be deleted is reported
// and skipped.
void ResetWindowLayoutSettings();

// Deletes the subkey `name` of `parentPath` (below HKEY_CURRENT_USER; the
// parent is created when missing) with everything below it. On failure
// shows "failed with error %d: %s" with the error's code and text in a
// message box captioned "Error" and returns false.
bool DeleteRegistrySubkey(const wchar_t* parentPath, const wchar_t* name);

}  // namespace multibody
