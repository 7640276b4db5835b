// The application profile: an application's settings, addressed by section
// and entry, kept in the registry of the current user.
//
// The profile key is "Software\<registry key>\<profile name>" under
// HKEY_CURRENT_USER once SetRegistryKey has given a registry key, else
// "Software\<profile name>". The profile name is the application name until
// SetProfileName replaces it. A section is a key below the profile key (it may
// itself be a path such as "tools\general"); an entry is a value in it:
// integers as REG_DWORD, texts as REG_SZ.
#pragma once

#include <mutex>
#include <string>

#include "platform/registry.h"

namespace platform {

class PLATFORM_API AppProfile {
public:
    explicit AppProfile(std::wstring applicationName = std::wstring());
    virtual ~AppProfile();
    AppProfile(const AppProfile&) = delete;
    AppProfile& operator=(const AppProfile&) = delete;

    // Sets the application name; the profile name becomes the same text.
    void SetApplicationName(std::wstring name);
    // Sets the registry key (a company or product name); the profile name
    // becomes the application name again.
    void SetRegistryKey(LPCWSTR registryKey);
    // Replaces the profile name.
    void SetProfileName(std::wstring name);

    std::wstring ApplicationName() const;
    std::wstring RegistryKey() const;
    std::wstring ProfileName() const;
    // The profile key's path below HKEY_CURRENT_USER; empty without a profile name.
    std::wstring ProfileKeyPath() const;

    // The profile key and a section key, opened for reading and writing and
    // created when missing; the caller closes them (RegCloseKey). Null on failure.
    HKEY GetAppRegistryKey() const;
    HKEY GetSectionKey(LPCWSTR section) const;

    // An entry's REG_DWORD value; `defaultValue` when it cannot be read (no
    // such entry, another type). Reading creates the section key when missing.
    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const;
    // An entry's REG_SZ (or REG_EXPAND_SZ, unexpanded) text; the default (an
    // empty text for null) when it cannot be read. Creates the section key.
    std::wstring GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr) const;
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    // Writes a REG_SZ entry with its terminator. A null `value` deletes the
    // entry; a null `entry` deletes the whole section with everything below
    // it. TRUE when stored or deleted.
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);

private:
    mutable std::mutex mutex_; // guards the three names below
    std::wstring applicationName_;
    std::wstring registryKey_;
    std::wstring profileName_;
};

} // namespace platform
