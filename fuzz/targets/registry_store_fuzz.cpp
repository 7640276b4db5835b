// The registry store's text: the bytes become the current user's store file,
// every key and value is listed and read, one value is set (so the tree is
// written back) and the tree is listed again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace {

// Lists a key's sub-keys and values; the number of values seen.
int Walk(HKEY key, int depth) {
    int seen = 0;
    std::vector<wchar_t> name(256);
    std::vector<BYTE> data(256);
    for (DWORD i = 0;; ++i) {
        DWORD chars = static_cast<DWORD>(name.size());
        LONG rc = RegEnumValueW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) {
            name.resize(chars + 1);
            chars = static_cast<DWORD>(name.size());
            rc = RegEnumValueW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr);
        }
        if (rc != ERROR_SUCCESS) break;
        DWORD type = 0, bytes = static_cast<DWORD>(data.size());
        rc = RegQueryValueExW(key, name.data(), nullptr, &type, data.data(), &bytes);
        if (rc == ERROR_MORE_DATA) {
            data.resize(bytes);
            rc = RegQueryValueExW(key, name.data(), nullptr, &type, data.data(), &bytes);
        }
        ++seen;
    }
    if (depth > 32) return seen;
    for (DWORD i = 0;; ++i) {
        DWORD chars = static_cast<DWORD>(name.size());
        LONG rc = RegEnumKeyExW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) {
            name.resize(chars + 1);
            chars = static_cast<DWORD>(name.size());
            rc = RegEnumKeyExW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr);
        }
        if (rc != ERROR_SUCCESS) break;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, name.data(), 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            seen += Walk(sub, depth + 1);
            RegCloseKey(sub);
        }
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        fuzz_support::PrivateHome();
        platform::SetLogSink([](platform::LogLevel, std::wstring_view) {});  // damaged files are logged
        return true;
    }();
    (void)quiet;
    std::string path = platform::RegistryStoreFile(HKEY_CURRENT_USER);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // Damaged files are set aside beside the store; start each input afresh.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int before = Walk(HKEY_CURRENT_USER, 0);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return 0;
    DWORD one = 1;
    LONG rc = RegSetValueExW(key, L"Marker", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return 0;
    // The tree written back holds everything it held, and the new value.
    int after = Walk(HKEY_CURRENT_USER, 0);
    if (after < before) {
        std::fprintf(stderr, "%d values before writing, %d after\n", before, after);
        std::abort();
    }
    return 0;
}
