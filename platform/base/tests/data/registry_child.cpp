// Child program of the registry and command-line tests: a second process that
// reads and writes the same registry files as the test (it inherits the
// test's configuration folder). Output is hex so that any text survives.
//
//   registry_child write <key path> <name prefix> <count>
//       prints "ready", then sets REG_DWORD values <prefix>0 .. <prefix>N-1
//       (value i) in HKEY_CURRENT_USER\<key path>; exit 0 when all were set.
//   registry_child dump <user|machine|classes> <key path>
//       prints one line per value: hex(name UTF-8) type hex(data); exit 2 when
//       the key cannot be opened.
//   registry_child cmdline [arguments...]
//       prints hex(GetCommandLineW() UTF-8), then one line per argument of
//       CommandLineArguments().
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// One line on standard output, flushed at once.
void Print(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int Write(const std::string& path, const std::string& prefix, int count) {
    HKEY key = nullptr;
    std::wstring widePath = platform::Utf8ToWide(path);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    Print("ready");
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::wstring name = platform::Utf8ToWide(prefix + std::to_string(i));
        DWORD value = static_cast<DWORD>(i);
        if (RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value) != ERROR_SUCCESS)
            ++failures;
    }
    RegCloseKey(key);
    return failures ? 1 : 0;
}

int Dump(const std::string& rootName, const std::string& path) {
    HKEY root = rootName == "machine"   ? HKEY_LOCAL_MACHINE
                : rootName == "classes" ? HKEY_CLASSES_ROOT
                                        : HKEY_CURRENT_USER;
    HKEY key = nullptr;
    std::wstring widePath = platform::Utf8ToWide(path);
    if (RegOpenKeyExW(root, widePath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 2;
    for (DWORD index = 0;; ++index) {
        std::vector<wchar_t> name(16384);
        DWORD nameChars = static_cast<DWORD>(name.size());
        DWORD type = 0, bytes = 0;
        LONG rc = RegEnumValueW(key, index, name.data(), &nameChars, nullptr, &type, nullptr, &bytes);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) return 3;
        std::string data(bytes, '\0');
        nameChars = static_cast<DWORD>(name.size());
        rc = RegEnumValueW(key, index, name.data(), &nameChars, nullptr, &type,
                           reinterpret_cast<LPBYTE>(data.data()), &bytes);
        if (rc != ERROR_SUCCESS) return 3;
        Print(Hex(platform::WideToUtf8(std::wstring(name.data(), nameChars))) + " " + std::to_string(type) +
              " " + Hex(data));
    }
    RegCloseKey(key);
    return 0;
}

int CommandLine() {
    Print(Hex(platform::WideToUtf8(GetCommandLineW())));
    for (const std::wstring& arg : platform::CommandLineArguments())
        Print(Hex(platform::WideToUtf8(arg)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && argc == 5) return Write(argv[2], argv[3], std::atoi(argv[4]));
    if (command == "dump" && argc == 4) return Dump(argv[2], argv[3]);
    if (command == "cmdline") return CommandLine();
    std::fputs("usage: registry_child write|dump|cmdline ...\n", stderr);
    return 64;
}
