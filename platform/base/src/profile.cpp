// The application profile over the registry of the current user.
#include "platform/profile.h"

#include <cwchar>
#include <vector>

namespace platform {

namespace {

// Closes a key when leaving the scope.
struct KeyCloser {
    HKEY key;
    ~KeyCloser() {
        if (key) RegCloseKey(key);
    }
};

} // namespace

AppProfile::AppProfile(std::wstring applicationName)
    : applicationName_(applicationName), profileName_(std::move(applicationName)) {}

AppProfile::~AppProfile() = default;

void AppProfile::SetApplicationName(std::wstring name) {
    std::lock_guard<std::mutex> lock(mutex_);
    applicationName_ = name;
    profileName_ = std::move(name);
}

void AppProfile::SetRegistryKey(LPCWSTR registryKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    registryKey_ = registryKey ? registryKey : L"";
    profileName_ = applicationName_;
}

void AppProfile::SetProfileName(std::wstring name) {
    std::lock_guard<std::mutex> lock(mutex_);
    profileName_ = std::move(name);
}

std::wstring AppProfile::ApplicationName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return applicationName_;
}

std::wstring AppProfile::RegistryKey() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return registryKey_;
}

std::wstring AppProfile::ProfileName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return profileName_;
}

std::wstring AppProfile::ProfileKeyPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (profileName_.empty()) return std::wstring();
    std::wstring path = L"Software\\";
    if (!registryKey_.empty()) path += registryKey_ + L"\\";
    return path + profileName_;
}

HKEY AppProfile::GetAppRegistryKey() const {
    std::wstring path = ProfileKeyPath();
    if (path.empty()) return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY AppProfile::GetSectionKey(LPCWSTR section) const {
    if (!section) return nullptr;
    KeyCloser app{GetAppRegistryKey()};
    if (!app.key) return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExW(app.key, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

UINT AppProfile::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const {
    KeyCloser sec{GetSectionKey(section)};
    if (!sec.key || !entry) return static_cast<UINT>(defaultValue);
    DWORD type = REG_NONE, value = 0, bytes = sizeof value;
    if (RegQueryValueExW(sec.key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof value)
        return static_cast<UINT>(defaultValue);
    return value;
}

std::wstring AppProfile::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) const {
    std::wstring fallback = defaultValue ? defaultValue : L"";
    KeyCloser sec{GetSectionKey(section)};
    if (!sec.key || !entry) return fallback;
    // The value may change between the size query and the read: ask again
    // while it has grown.
    for (int attempt = 0; attempt < 8; ++attempt) {
        DWORD type = REG_NONE, bytes = 0;
        if (RegQueryValueExW(sec.key, entry, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            return fallback;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return fallback;
        std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
        LONG rc =
            RegQueryValueExW(sec.key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &bytes);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return fallback;
        return std::wstring(text.data());
    }
    return fallback;
}

BOOL AppProfile::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
    if (!entry) return FALSE;
    KeyCloser sec{GetSectionKey(section)};
    if (!sec.key) return FALSE;
    DWORD data = static_cast<DWORD>(value);
    return RegSetValueExW(sec.key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
           ERROR_SUCCESS;
}

BOOL AppProfile::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
    if (!section) return FALSE;
    if (!entry) {
        KeyCloser app{GetAppRegistryKey()};
        return app.key && SHDeleteKeyW(app.key, section) == ERROR_SUCCESS;
    }
    KeyCloser sec{GetSectionKey(section)};
    if (!sec.key) return FALSE;
    if (!value) return RegDeleteValueW(sec.key, entry) == ERROR_SUCCESS;
    DWORD bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(sec.key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) ==
           ERROR_SUCCESS;
}

} // namespace platform
