// The registry: values of each type kept in the files and read back by another
// process, the size rules of the query calls, enumeration, names compared
// without case, deletion rules, access rights, writers in many threads and in
// two processes, and a damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "testing/ChildProcess.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

using child_test::Hex;
using child_test::Unhex;

namespace {

// Adds nothing to its base. Several tests check that a root's file does not exist or compare whole
// value lists, so they depend on starting from an empty store; nothing in this class clears one.
class Registry : public child_test::OwnHomeTest {};

// One value as the tests compare it. `data` holds the raw bytes, for text including the
// terminator, so a lost terminator or a changed type makes two values unequal. Names are compared
// exactly here, though the registry ignores case, so a value that comes back in another case is
// noticed.
struct StoredValue {
    std::wstring name;
    DWORD type;
    std::string data;
    bool operator==(const StoredValue& o) const { return name == o.name && type == o.type && data == o.data; }
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of StoredValue. The data is shown in hex because it may hold zero bytes and control characters.
std::ostream& operator<<(std::ostream& os, const StoredValue& v) {
    return os << platform::WideToUtf8(v.name) << " type " << v.type << " data " << Hex(v.data);
}

// Counts one character more than size() to take in the terminator that c_str() guarantees. L"DE"
// gives 3 * sizeof(wchar_t) bytes, which is 12 where wchar_t has four bytes, as on Linux.
std::string Bytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

// Copies the number in the byte order of the machine, which is also how the tests pass a DWORD to
// the registry calls.
std::string DwordBytes(DWORD v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// Creates the key or opens an existing one, with any missing parents on the path. It uses EXPECT
// because the ASSERT macros work only in functions that return void, so after a failure the test
// goes on with whatever handle came back. The caller owns the handle and closes it with
// RegCloseKey.
HKEY Create(HKEY parent, const std::wstring& path, DWORD* disposition = nullptr,
            REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                              &key, disposition),
              ERROR_SUCCESS);
    return key;
}

// Returns the result code unchecked, since some tests expect a refusal. The size passed is exactly
// that of `data`: no terminator is added, so text normally goes through Bytes first, and the size
// tests leave it out on purpose.
LONG Set(HKEY key, const std::wstring& name, DWORD type, const std::string& data) {
    return RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size()));
}

// The values of a key in enumeration order, read in this process.
std::vector<StoredValue> ValuesHere(HKEY key) {
    std::vector<StoredValue> values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD chars = 512, type = 0, bytes = 0;
        // The first of two calls per value: with no data pointer it yields only the type and the
        // size, from which the buffer is made. The key must not change between the two calls, so
        // the two-process test lists values only after the child has ended.
        LONG rc = RegEnumValueW(key, i, name, &chars, nullptr, &type, nullptr, &bytes);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        EXPECT_EQ(rc, ERROR_SUCCESS);
        // The loop has no upper bound, so an unexpected error has to end it, or the same failure
        // could repeat without end.
        if (rc != ERROR_SUCCESS) break;
        std::string data(bytes, '\0');
        // `chars` is the capacity on the way in and the name length on the way out. After the
        // first call for "Path" it is 4, but the name needs 5 with its terminator, so without this
        // reset the second call would fail.
        chars = 512;
        EXPECT_EQ(RegEnumValueW(key, i, name, &chars, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()),
                                &bytes),
                  ERROR_SUCCESS);
        values.push_back({std::wstring(name, chars), type, data});
    }
    return values;
}

// The values of a key as another process reads them from the files.
std::vector<StoredValue> ValuesInChild(const std::string& root, const std::wstring& path) {
    // Reading through a second process shows that the values reached the files and are not merely
    // held in this process's memory. `root` is a word the child program understands, such as
    // "user" or "classes".
    auto [rc, out] =
        child_test::Run({child_test::RegistryChildPath(), "dump", root, platform::WideToUtf8(path)});
    EXPECT_EQ(rc, 0) << "registry_child dump failed";
    std::vector<StoredValue> values;
    std::istringstream lines(out);
    std::string line;
    // "hex(name) type hex(data)"; either hex field may be empty.
    while (std::getline(lines, line)) {
        // With no space in the line `first` is npos, and npos + 1 wraps to 0, so the second search
        // is still valid and also finds nothing. For an unnamed value, " 1 4400" gives first = 0
        // and second = 2: an empty name, type 1 and data "4400". A line that ends in its second
        // space gives empty data, since substr at the very end is allowed.
        size_t first = line.find(' '), second = line.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            ADD_FAILURE() << "bad line from registry_child: " << line;
            continue;
        }
        values.push_back({platform::Utf8ToWide(Unhex(line.substr(0, first))),
                          static_cast<DWORD>(std::stoul(line.substr(first + 1, second - first - 1))),
                          Unhex(line.substr(second + 1))});
    }
    return values;
}

// Works like ValuesHere but needs one call per index, as there is no data to size. The buffer
// takes the longest permitted key name, 255 characters, and its terminator.
std::vector<std::wstring> SubkeysHere(HKEY key) {
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD chars = 256;
        LONG rc = RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        EXPECT_EQ(rc, ERROR_SUCCESS);
        if (rc != ERROR_SUCCESS) break;
        names.emplace_back(name, chars);
    }
    return names;
}

TEST_F(Registry, ValuesOfEachTypeAreReadBackByAnotherProcess) {
    const std::wstring path = L"Software\\Veltra\\version 4.6\\tools\\general";
    HKEY key = Create(HKEY_CURRENT_USER, path);
    // The order counts: both lists below are compared with this one element by element, and
    // enumeration follows the order of setting. Blob needs its explicit length of 6 because the
    // literal begins with a zero byte and would otherwise become an empty string. The last entry
    // has a type number without a name here, and its eight bytes must come back unchanged.
    const std::vector<StoredValue> expected = {
        {L"language", REG_SZ, Bytes(L"DE")},
        {L"", REG_SZ, Bytes(L"the default value")},
        {L"Path", REG_EXPAND_SZ, Bytes(L"%HOME%/models")},
        {L"StartupInfo", REG_DWORD, DwordBytes(0xFFFFFFFEu)},
        {L"Zero", REG_DWORD, DwordBytes(0)},
        {L"Blob", REG_BINARY, std::string("\x00\xFF\x10\n=\\", 6)},
        {L"EmptyBlob", REG_BINARY, std::string()},
        {L"EmptyText", REG_SZ, Bytes(L"")},
        {L"Wide", 11, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
    };
    for (const StoredValue& v : expected)
        ASSERT_EQ(Set(key, v.name, v.type, v.data), ERROR_SUCCESS) << v;
    EXPECT_EQ(ValuesHere(key), expected);
    EXPECT_EQ(ValuesInChild("user", path), expected);
    // Only the current user's file holds them.
    EXPECT_TRUE(std::filesystem::exists(platform::RegistryStoreFile(HKEY_CURRENT_USER)));
    EXPECT_FALSE(std::filesystem::exists(platform::RegistryStoreFile(HKEY_LOCAL_MACHINE)));
    RegCloseKey(key);
}

TEST_F(Registry, NamesAndTextsWithSpecialCharactersRoundTrip) {
    // Each text serves as a value name and as that value's data, and as a key name too where it
    // has no backslash. They hold characters that mean something in the file or could be trimmed:
    // if the percent sign were not escaped when written, "%41" would be read back as "A".
    const std::vector<std::wstring> texts = {
        L"line\nbreak",
        L"carriage\r\nreturn",
        L"a=b=c",
        L"back\\slash\\",
        L"[bracketed]",
        L"100% sure %41",
        L"tab\there",
        L" padded ",
        L"colon:semi;",
        L"#hash",
        L"\u00E4\u00F6\u00FC \u20AC \u65E5\u672C \U0001D11E",
        L"\x7F\x01 controls",
    };
    const std::wstring path = L"Software\\Special";
    HKEY key = Create(HKEY_CURRENT_USER, path);
    std::vector<StoredValue> expected;
    for (const std::wstring& text : texts) {
        ASSERT_EQ(Set(key, text, REG_SZ, Bytes(text)), ERROR_SUCCESS);
        expected.push_back({text, REG_SZ, Bytes(text)});
    }
    // Key names (which cannot hold '\\') with the same characters.
    std::vector<std::wstring> keyNames;
    for (const std::wstring& text : texts) {
        // A backslash separates the levels of a path, so "back\slash\" would create nested keys
        // and not one key of that name.
        if (text.find(L'\\') != std::wstring::npos) continue;
        RegCloseKey(Create(key, text));
        keyNames.push_back(text);
    }
    // The sub-keys created above must not show up among the values of their parent.
    EXPECT_EQ(ValuesInChild("user", path), expected);
    for (const std::wstring& name : keyNames) {
        HKEY sub = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (path + L"\\" + name).c_str(), 0, KEY_READ, &sub),
                  ERROR_SUCCESS)
            << platform::WideToUtf8(name);
        RegCloseKey(sub);
        auto [rc, out] = child_test::Run(
            {child_test::RegistryChildPath(), "dump", "user", platform::WideToUtf8(path + L"\\" + name)});
        EXPECT_EQ(rc, 0) << "another process does not find key " << platform::WideToUtf8(name);
    }
    // The file is plain lines: no raw line break inside any name or value.
    std::string file = testing_support::ReadFileBytes(platform::RegistryStoreFile(HKEY_CURRENT_USER));
    // One of the texts contains CR LF, so a carriage return in the file would mean that it was
    // written without escaping.
    EXPECT_EQ(file.find('\r'), std::string::npos);
    EXPECT_NE(file.find("\xE2\x82\xAC"), std::string::npos) << "non-ASCII text is kept readable";
    RegCloseKey(key);
}

TEST_F(Registry, AFileNameOfNoUtf8IsStoredWithItsBytes) {
    // A recent file in a folder named with Latin-1 bytes, as the command line
    // and the file dialogs give it: another process reads the same name, and
    // the file stays UTF-8.
    const std::wstring name = platform::FileNameToWide("/tmp/bytes-\xE9t\xE9/m\xE9.vmx");
    const std::wstring path = L"Software\\Recent File List";
    HKEY key = Create(HKEY_CURRENT_USER, path);
    // The value is set from the converted name and the child's answer is compared with that same
    // wide text, so the conversion has to survive writing to the file and reading back.
    ASSERT_EQ(Set(key, L"File1", REG_SZ, Bytes(name)), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, L"File2", REG_SZ, Bytes(L"/tmp/\u00E9t\u00E9")), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ValuesInChild("user", path),
              (std::vector<StoredValue>{{L"File1", REG_SZ, Bytes(name)},
                                        {L"File2", REG_SZ, Bytes(L"/tmp/\u00E9t\u00E9")}}));
    const std::string file = testing_support::ReadFileBytes(platform::RegistryStoreFile(HKEY_CURRENT_USER));
    EXPECT_EQ(platform::WideToUtf8(platform::Utf8ToWide(file)), file) << "the file is UTF-8";
    EXPECT_NE(file.find("/tmp/\xC3\xA9t\xC3\xA9"), std::string::npos) << "valid names are kept as they were";
}

TEST_F(Registry, QueryFollowsTheSizeRules) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Sizes");
    ASSERT_EQ(Set(key, L"text", REG_SZ, Bytes(L"abc")), ERROR_SUCCESS);
    // Three letters and the terminator.
    const DWORD textBytes = 4 * sizeof(wchar_t);

    DWORD type = 0, bytes = 0;
    // Without a buffer the call succeeds and reports type and size, which is how a caller learns
    // how much to allocate.
    EXPECT_EQ(RegQueryValueExW(key, L"text", nullptr, &type, nullptr, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, textBytes);

    // The filler makes any write visible when the next call has to fail.
    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
    // One byte too few. `bytes` is the capacity on input and the needed size on output, so it is
    // set again before each call that passes a buffer. Even on failure the call has to report the
    // full size and the type, so that the caller can retry.
    bytes = textBytes - 1;
    type = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"TEXT", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes),
              ERROR_MORE_DATA);
    EXPECT_EQ(bytes, textBytes);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(buffer[0], L'x') << "nothing is written into a buffer that is too small";

    bytes = sizeof buffer;
    EXPECT_EQ(RegQueryValueExW(key, L"text", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(bytes, textBytes);
    EXPECT_EQ(std::wstring(buffer), L"abc");

    bytes = sizeof buffer;
    EXPECT_EQ(RegQueryValueExW(key, L"missing", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes),
              ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, as the call could not know how much fits.
    EXPECT_EQ(RegQueryValueExW(key, L"text", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);

    // A text given without its terminator, or with text after a NUL, is kept
    // up to the NUL and read back terminated.
    struct Case {
        // The lengths are explicit to include or leave out the terminator. "xyz" is given as 3
        // characters without it; "ab\0cd" as 6, which are five characters and the terminator.
        // "odd" gets one byte more than 3 whole characters, and that stray byte must not appear in
        // the result. The empty string comes back as a lone terminator.
        std::string given;
        std::wstring stored;
    } cases[] = {
        {std::string(reinterpret_cast<const char*>(L"xyz"), 3 * sizeof(wchar_t)), L"xyz"},
        {std::string(reinterpret_cast<const char*>(L"ab\0cd"), 6 * sizeof(wchar_t)), L"ab"},
        {std::string(reinterpret_cast<const char*>(L"odd"), 3 * sizeof(wchar_t) + 1), L"odd"},
        {std::string(), L""},
    };
    for (const Case& c : cases) {
        // The same value is overwritten in each round, so a remainder of an earlier, longer text
        // would show up in the size or the text.
        ASSERT_EQ(Set(key, L"cut", REG_SZ, c.given), ERROR_SUCCESS);
        bytes = sizeof buffer;
        ASSERT_EQ(RegQueryValueExW(key, L"cut", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &bytes),
                  ERROR_SUCCESS);
        EXPECT_EQ(bytes, (c.stored.size() + 1) * sizeof(wchar_t));
        EXPECT_EQ(std::wstring(buffer), c.stored);
    }

    // REG_DWORD takes exactly four bytes.
    EXPECT_EQ(Set(key, L"d", REG_DWORD, std::string(3, '\0')), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Set(key, L"d", REG_DWORD, std::string(8, '\0')), ERROR_INVALID_PARAMETER);
    // A null pointer is refused when the size is not zero.
    EXPECT_EQ(RegSetValueExW(key, L"d", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    // None of the refused calls may have created the value. With every output pointer null the
    // query only tests for existence.
    EXPECT_EQ(RegQueryValueExW(key, L"d", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, EnumerationOrderAndEnd) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Enum");
    for (const wchar_t* name : {L"gamma", L"Beta", L"alpha2", L"ALPHA"})
        RegCloseKey(Create(key, name));
    // The keys were created in another order and come back sorted without regard to case, a prefix
    // before the longer name. A case-sensitive sort would give ALPHA, Beta, alpha2, gamma.
    EXPECT_EQ(SubkeysHere(key), (std::vector<std::wstring>{L"ALPHA", L"alpha2", L"Beta", L"gamma"}));

    wchar_t name[16];
    DWORD chars = 5; // "alpha2" needs 7 with its terminator
    EXPECT_EQ(RegEnumKeyExW(key, 1, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    chars = 16;
    // Four sub-keys have the indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(RegEnumKeyExW(key, 4, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // Values keep the order in which they were first set; a new value of an
    // existing name keeps its place.
    for (const wchar_t* v : {L"z", L"a", L"m"})
        ASSERT_EQ(Set(key, v, REG_DWORD, DwordBytes(1)), ERROR_SUCCESS);
    // "A" matches the existing "a": type and data are replaced, while the spelling and the second
    // place stay, so the count remains three.
    ASSERT_EQ(Set(key, L"A", REG_SZ, Bytes(L"again")), ERROR_SUCCESS);
    std::vector<StoredValue> values = ValuesHere(key);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, L"z");
    EXPECT_EQ(values[1], (StoredValue{L"a", REG_SZ, Bytes(L"again")}));
    EXPECT_EQ(values[2].name, L"m");
    chars = 16;
    EXPECT_EQ(RegEnumValueW(key, 3, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    // "z" needs two characters with its terminator. Values are counted apart from sub-keys, so
    // index 0 is "z" here although the key also has four sub-keys.
    chars = 1;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    // Deleting while enumerating at index 0 visits every sub-key once.
    std::vector<std::wstring> visited;
    // Each deletion moves the next key to index 0; a rising index would skip every second one. Any
    // error ends the loop, so the count of 4 afterwards proves that it did not stop early. The
    // ASSERT on the deletion also keeps a failed delete from looping forever on the same key.
    for (;;) {
        chars = 16;
        if (RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        visited.emplace_back(name, chars);
        ASSERT_EQ(RegDeleteKeyW(key, name), ERROR_SUCCESS);
    }
    EXPECT_EQ(visited.size(), 4u);
    EXPECT_TRUE(SubkeysHere(key).empty());
    RegCloseKey(key);
}

TEST_F(Registry, PathsAndNamesIgnoreCaseAndKeepTheirCase) {
    DWORD disposition = 0;
    HKEY created = Create(HKEY_CURRENT_USER, L"Software\\MixedCase\\\u00C4rger", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(Set(created, L"ValueName", REG_DWORD, DwordBytes(7)), ERROR_SUCCESS);

    // The last part differs in the case of a letter outside ASCII as well, so matching has to fold
    // more than A to Z. The disposition proves that no second key was made.
    HKEY again = Create(HKEY_CURRENT_USER, L"SOFTWARE\\mixedcase\\\u00E4RGER", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    DWORD value = 0, bytes = sizeof value;
    EXPECT_EQ(
        RegQueryValueExW(again, L"VALUENAME", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &bytes),
        ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);

    HKEY opened = nullptr;
    // Leading, doubled and trailing backslashes are ignored, so this path names the same key as
    // "Software\MixedCase".
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"\\software\\\\MIXEDcase\\", 0, KEY_READ, &opened),
              ERROR_SUCCESS);
    EXPECT_EQ(SubkeysHere(opened), std::vector<std::wstring>{L"\u00C4rger"});
    EXPECT_EQ(ValuesHere(again)[0].name, L"ValueName");

    // Setting a value under another case replaces it and keeps the first name.
    ASSERT_EQ(Set(again, L"valuename", REG_DWORD, DwordBytes(8)), ERROR_SUCCESS);
    // The write went through `again` and is read through `created`: two handles to one key see the
    // same values. Each of the three handles still needs its own close.
    EXPECT_EQ(ValuesHere(created), (std::vector<StoredValue>{{L"ValueName", REG_DWORD, DwordBytes(8)}}));
    for (HKEY k : {created, again, opened})
        RegCloseKey(k);
}

TEST_F(Registry, DeletionRules) {
    HKEY base = Create(HKEY_CURRENT_USER, L"Software\\Del");
    RegCloseKey(Create(base, L"parent\\child\\grandchild"));
    HKEY child = nullptr;
    // Opened before the tree is deleted, to see later what a handle does once its key is gone.
    ASSERT_EQ(RegOpenKeyExW(base, L"parent\\child", 0, KEY_ALL_ACCESS, &child), ERROR_SUCCESS);

    // Only a key without sub-keys can be deleted this way.
    EXPECT_EQ(RegDeleteKeyW(base, L"parent"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(base, L"missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(base, L""), ERROR_INVALID_PARAMETER);
    // Only the last key of the path is deleted. "parent" and "child" remain, which leaves a tree
    // for the next step.
    EXPECT_EQ(RegDeleteKeyW(base, L"PARENT\\child\\GRANDCHILD"), ERROR_SUCCESS);

    // The whole tree at once; a handle into it then fails.
    EXPECT_EQ(SHDeleteKeyW(base, L"Parent"), ERROR_SUCCESS);
    // ERROR_KEY_DELETED is distinct from the not-found error, so a caller can tell a vanished key
    // from a missing value.
    EXPECT_EQ(Set(child, L"x", REG_DWORD, DwordBytes(1)), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExW(child, L"x", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(SHDeleteKeyW(base, L"Parent"), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(SubkeysHere(base).empty());

    ASSERT_EQ(Set(base, L"v", REG_DWORD, DwordBytes(1)), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(base, L"V"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(base, L"v"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(child);
    RegCloseKey(base);
}

TEST_F(Registry, HandlesAndAccessRights) {
    HKEY writable = Create(HKEY_LOCAL_MACHINE, L"Software\\Access");
    // The value must exist before the restricted handles are tried: the refusals below then come
    // from the rights of the handle and not from a missing value.
    ASSERT_EQ(Set(writable, L"v", REG_DWORD, DwordBytes(3)), ERROR_SUCCESS);

    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Access", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    EXPECT_EQ(Set(readOnly, L"v", REG_DWORD, DwordBytes(4)), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(readOnly, L"v"), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    // The rights of the parent handle decide, not those requested for the new key: asking for
    // KEY_ALL_ACCESS below a read-only handle is refused.
    EXPECT_EQ(RegCreateKeyExW(readOnly, L"new", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(sub, nullptr);

    HKEY writeOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Access", 0, KEY_WRITE, &writeOnly),
              ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(writeOnly, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    wchar_t name[16];
    DWORD chars = 16;
    EXPECT_EQ(RegEnumKeyExW(writeOnly, 0, name, &chars, nullptr, nullptr, nullptr, nullptr),
              ERROR_ACCESS_DENIED);

    // Starts as something other than null, so the check below proves that a failed open clears the
    // output.
    HKEY missing = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Nothing", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);

    EXPECT_EQ(RegCloseKey(readOnly), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(readOnly, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    // A root constant was never opened, yet closing it reports success, unlike the second close of
    // an opened handle above.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);

    // A key name is at most 255 characters.
    EXPECT_EQ(RegCreateKeyExW(writable, std::wstring(256, L'k').c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &sub, nullptr),
              ERROR_INVALID_PARAMETER);
    // Exactly at the limit, so this one must be accepted.
    RegCloseKey(Create(writable, std::wstring(255, L'k')));

    // Each root has its own file.
    EXPECT_TRUE(std::filesystem::exists(platform::RegistryStoreFile(HKEY_LOCAL_MACHINE)));
    // All writes in this test went to the machine root, so the user's file must not have come into
    // being. The last check shows that only a root has a file name: for the handle of an opened
    // key the result is empty.
    EXPECT_FALSE(std::filesystem::exists(platform::RegistryStoreFile(HKEY_CURRENT_USER)));
    EXPECT_EQ(platform::RegistryStoreFile(writable), "");
    RegCloseKey(writeOnly);
    RegCloseKey(writable);
}

TEST_F(Registry, ClassesRootRegistrationLivesInItsOwnFile) {
    const std::wstring clsid = L"CLSID\\{55627B3A-6057-4EC5-8AAE-9E319C46BDEC}";
    HKEY key = Create(HKEY_CLASSES_ROOT, clsid + L"\\InprocServer32");
    ASSERT_EQ(Set(key, L"", REG_SZ, Bytes(L"/opt/veltra/veltraExt32.so")), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, L"ThreadingModel", REG_SZ, Bytes(L"Apartment")), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ValuesInChild("classes", clsid + L"\\InprocServer32"),
              (std::vector<StoredValue>{{L"", REG_SZ, Bytes(L"/opt/veltra/veltraExt32.so")},
                                        {L"ThreadingModel", REG_SZ, Bytes(L"Apartment")}}));
    // Takes InprocServer32 along with its parent. The key "CLSID" above them, created only as part
    // of the path, must stay and be empty, as the open below shows.
    EXPECT_EQ(SHDeleteKeyW(HKEY_CLASSES_ROOT, clsid.c_str()), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, &gone), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeysHere(gone).empty());
    RegCloseKey(gone);
}

TEST_F(Registry, WritersInEightThreadsLoseNothing) {
    const std::wstring path = L"Software\\Threads";
    constexpr int kThreads = 8, kValues = 50;
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed; that holds for int but would
    // not for a std::vector<bool>, whose elements share bytes. The counts are read after the
    // joins.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop variable changes while the threads run. The other
        // captures are references, valid because all threads are joined before these variables go
        // out of scope.
        threads.emplace_back([&, t] {
            HKEY key = nullptr;
            if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr) != ERROR_SUCCESS) {
                // Without a key none of this thread's values can be written, so all 50 count as
                // failed.
                failures[t] = kValues;
                return;
            }
            for (int i = 0; i < kValues; ++i) {
                // Name and number are unique to a thread and step: thread 3 at step 7 writes t3_7
                // = 3007, so a value that is lost or mixed up with another can be recognised.
                DWORD v = static_cast<DWORD>(t * 1000 + i);
                std::wstring name = L"t" + std::to_wstring(t) + L"_" + std::to_wstring(i);
                if (RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v),
                                   sizeof v) != ERROR_SUCCESS)
                    ++failures[t];
            }
            RegCloseKey(key);
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;

    // The threads interleave freely and the order of the 400 values is not fixed, so each is
    // looked up. Together with the exact count this rules out losses and extras.
    std::vector<StoredValue> values = ValuesInChild("user", path);
    ASSERT_EQ(values.size(), static_cast<size_t>(kThreads * kValues));
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kValues; ++i) {
            StoredValue want{L"t" + std::to_wstring(t) + L"_" + std::to_wstring(i), REG_DWORD,
                             DwordBytes(static_cast<DWORD>(t * 1000 + i))};
            EXPECT_NE(std::find(values.begin(), values.end(), want), values.end()) << want;
        }
    }
}

TEST_F(Registry, WritersInTwoProcessesLoseNothing) {
    const std::wstring path = L"Software\\Processes";
    constexpr int kValues = 100;
    child_test::Child child({child_test::RegistryChildPath(), "write", platform::WideToUtf8(path), "child",
                             std::to_string(kValues)});
    ASSERT_TRUE(child.started());
    // Blocks until the child has reported, so it is known to be running before this process begins
    // to write.
    ASSERT_EQ(child.ReadLine(), "ready");
    HKEY key = Create(HKEY_CURRENT_USER, path);
    for (int i = 0; i < kValues; ++i)
        ASSERT_EQ(Set(key, L"parent" + std::to_wstring(i), REG_DWORD, DwordBytes(static_cast<DWORD>(i))),
                  ERROR_SUCCESS);
    // Has to come before the values are read; otherwise some of the child's could still be
    // unwritten.
    ASSERT_EQ(child.Wait(), 0);

    // This process sees the other's changes too.
    std::vector<StoredValue> values = ValuesHere(key);
    EXPECT_EQ(values.size(), static_cast<size_t>(2 * kValues));
    for (const char* who : {"parent", "child"}) {
        for (int i = 0; i < kValues; ++i) {
            StoredValue want{platform::Utf8ToWide(who + std::to_string(i)), REG_DWORD,
                             DwordBytes(static_cast<DWORD>(i))};
            EXPECT_NE(std::find(values.begin(), values.end(), want), values.end()) << want;
        }
    }
    RegCloseKey(key);
}

TEST_F(Registry, DamagedFileIsKeptAsideAndTheRootStartsEmpty) {
    const std::string file = platform::RegistryStoreFile(HKEY_CURRENT_USER);
    // The first line of a valid file. The cases that begin with it are well-formed up to one
    // fault, so the header cannot be the reason for their rejection.
    const std::string header = "veltra-registry 1\n";
    struct Case {
        const char* what;
        // The complete file content of the case. Examples of the single faults: 4294967296 is one
        // more than a DWORD holds, "abc" is one and a half bytes of hex, "%4" lacks its second
        // digit, and "name" and "NAME" are the same value since case is ignored.
        std::string text;
    } cases[] = {
        {"not a registry file", "just some text\n"},
        {"empty file", ""},
        {"bad escape", header + "[Software]\nname%4=sz:x\n"},
        {"unknown type", header + "[Software]\nname=qword:1\n"},
        {"value before key", header + "name=sz:x\n"},
        {"dword out of range", header + "[Software]\nname=dword:4294967296\n"},
        {"odd hex", header + "[Software]\nname=binary:abc\n"},
        {"same value twice", header + "[Software]\nname=sz:x\nNAME=sz:y\n"},
        {"unclosed key", header + "[Software\n"},
        {"empty key name", header + "[Software\\\\Veltra]\n"},
        {"not UTF-8", header + "[Software]\nname=sz:\xFF\xFE\n"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::WriteFileAtomic(file, c.text));
        // A new capture in each round, started before the file is read, so a message from an
        // earlier round cannot satisfy the checks.
        testing_support::LogCapture log;
        HKEY key = nullptr;
        // Several cases contain a valid [Software] line before the fault, yet the key is not
        // found: a damaged file is rejected whole, not read up to the bad line.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_NE(log.text().find("damaged"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(file), std::string::npos) << log.text();
        // The bad file is kept, an earlier one is not replaced.
        std::string aside = file + (round == 0 ? ".bad" : ".bad-" + std::to_string(round + 1));
        // The expected name follows the round: ".bad" first, then ".bad-2", ".bad-3" and so on.
        // The counter may only rise after this name has been formed.
        EXPECT_EQ(testing_support::ReadFileBytes(aside), c.text);
        EXPECT_FALSE(std::filesystem::exists(file));
        ++round;

        // The root works again.
        key = Create(HKEY_CURRENT_USER, L"Software\\Fresh");
        // Writing makes a new file in place of the one moved aside, which the child then reads.
        // The next round overwrites it with its own damaged text.
        EXPECT_EQ(Set(key, L"ok", REG_DWORD, DwordBytes(1)), ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(ValuesInChild("user", L"Software\\Fresh"),
                  (std::vector<StoredValue>{{L"ok", REG_DWORD, DwordBytes(1)}}));
    }
}

TEST_F(Registry, AFileWrittenByHandIsRead) {
    const std::string file = platform::RegistryStoreFile(HKEY_CURRENT_USER);
    // CR LF line ends, parents left out, an empty line, escapes.
    const std::string text = "veltra-registry 1\r\n"
                             "[Software\\Hand]\r\n"
                             "\r\n"
                             "x%3Dy=sz:line%0Anext\r\n"
                             "n=dword:42\r\n"
                             "b=binary:00ff\r\n"
                             "=expand_sz:%25TEMP%25\r\n";
    // Has to be in place before the key is opened, as the open is what reads it.
    ASSERT_TRUE(platform::WriteFileAtomic(file, text));
    HKEY key = nullptr;
    // "Software" has no line of its own in the file; it exists because a key below it does.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\hand", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Shows the decoding: %3D becomes "=" in a name, %0A a line break and %25 a percent sign. The
    // line that starts with "=" is the unnamed value. %TEMP% comes back as written, since
    // enumeration does not expand it.
    EXPECT_EQ(ValuesHere(key), (std::vector<StoredValue>{{L"x=y", REG_SZ, Bytes(L"line\nnext")},
                                                         {L"n", REG_DWORD, DwordBytes(42)},
                                                         {L"b", REG_BINARY, std::string("\x00\xff", 2)},
                                                         {L"", REG_EXPAND_SZ, Bytes(L"%TEMP%")}}));
    RegCloseKey(key);
    EXPECT_EQ(testing_support::ReadFileBytes(file), text) << "reading changes nothing in the file";
}

TEST_F(Registry, AnUnwritableFolderGivesAnErrorAndLosesNothing) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Kept");
    ASSERT_EQ(Set(key, L"v", REG_DWORD, DwordBytes(5)), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string file = platform::RegistryStoreFile(HKEY_CURRENT_USER);
    // Taken while the store still works, for the comparison at the end.
    const std::string before = testing_support::ReadFileBytes(file);

    // A configuration folder below a regular file cannot exist.
    testing_support::TempDir dir;
    std::string blocker = dir.write("blocker", "x");
    // Copied into a string because the setenv below may invalidate the pointer from getenv. The
    // variable must already be set, as a std::string cannot be built from a null pointer.
    std::string saved = std::getenv("VELTRA_HOME");
    // A path through a regular file fails for every user, whereas missing write permission would
    // not stop a test run as root.
    setenv("VELTRA_HOME", (blocker + "/home").c_str(), 1);
    {
        testing_support::LogCapture log;
        HKEY k = nullptr;
        // Inside this block only EXPECT is used: an ASSERT that failed would return from the test
        // and skip the restoring of VELTRA_HOME below.
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &k, nullptr),
                  ERROR_REGISTRY_IO_FAILED);
        EXPECT_NE(log.text().find("registry"), std::string::npos);
    }
    setenv("VELTRA_HOME", saved.c_str(), 1);
    // `file` was worked out under the original folder, so this checks the real store and not the
    // blocked one.
    EXPECT_EQ(testing_support::ReadFileBytes(file), before);
}

} // namespace
