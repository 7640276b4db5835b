// The application profile: where entries live in the registry, integers and
// texts with their defaults, and deletion of entries and sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/ChildProcess.h"
#include "platform/profile.h"
#include "platform/registry.h"

using platform::AppProfile;

namespace {

class Profile : public child_test::OwnHomeTest {};

// A DWORD read straight from the registry of the current user; -1 when absent.
long long RawDword(const std::wstring& path, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
    DWORD type = 0, value = 0, bytes = sizeof value;
    LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD ? static_cast<long long>(value) : -1;
}

bool KeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The application object as the system's libraries set it up.
struct VersionedApp : AppProfile {
    VersionedApp() : AppProfile(L"Dravik") {
        SetRegistryKey(L"Veltra");
        SetProfileName(L"version 4.6");
    }
};

TEST_F(Profile, EntriesLiveBelowRegistryKeyAndProfileName) {
    VersionedApp app;
    EXPECT_EQ(app.ProfileKeyPath(), L"Software\\Veltra\\version 4.6");
    ASSERT_TRUE(app.WriteProfileInt(L"tools\\general", L"StartupInfo", 3));
    EXPECT_EQ(RawDword(L"Software\\Veltra\\version 4.6\\tools\\general", L"StartupInfo"), 3);
    ASSERT_TRUE(app.WriteProfileString(L"tools\\general", L"language", L"DE"));

    // Another object with the same settings (another library of the process)
    // reads the same entries.
    VersionedApp other;
    EXPECT_EQ(other.GetProfileInt(L"TOOLS\\General", L"startupinfo", 0), 3u);
    EXPECT_EQ(other.GetProfileString(L"tools\\general", L"language", L"EN"), L"DE");

    // SetRegistryKey makes the application name the profile name again.
    AppProfile plain(L"Gyrant");
    EXPECT_EQ(plain.ProfileKeyPath(), L"Software\\Gyrant");
    plain.SetProfileName(L"elsewhere");
    plain.SetRegistryKey(L"Veltra");
    EXPECT_EQ(plain.ProfileName(), L"Gyrant");
    EXPECT_EQ(plain.ProfileKeyPath(), L"Software\\Veltra\\Gyrant");
    ASSERT_TRUE(plain.WriteProfileInt(L"s", L"e", 1));
    EXPECT_EQ(RawDword(L"Software\\Veltra\\Gyrant\\s", L"e"), 1);

    // Without a profile name there is no profile key.
    AppProfile nameless;
    EXPECT_EQ(nameless.GetAppRegistryKey(), nullptr);
    EXPECT_EQ(nameless.GetProfileInt(L"s", L"e", 9), 9u);
    EXPECT_FALSE(nameless.WriteProfileInt(L"s", L"e", 1));
}

TEST_F(Profile, IntegersAndTextsWithDefaults) {
    VersionedApp app;
    struct IntCase {
        int value;
    } ints[] = {{0}, {1}, {-1}, {2147483647}, {-2147483647 - 1}};
    for (const IntCase& c : ints) {
        ASSERT_TRUE(app.WriteProfileInt(L"numbers", L"n", c.value));
        EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"numbers", L"n", 12345)), c.value);
    }
    const std::wstring texts[] = {L"", L"plain", L"with = and \\ and\nline", L"\u00E9\u65E5\U0001F600"};
    for (const std::wstring& t : texts) {
        ASSERT_TRUE(app.WriteProfileString(L"texts", L"t", t.c_str()));
        EXPECT_EQ(app.GetProfileString(L"texts", L"t", L"default"), t);
    }

    // Missing entries, entries of another type and null names give the default.
    EXPECT_EQ(app.GetProfileInt(L"numbers", L"missing", 77), 77u);
    EXPECT_EQ(app.GetProfileString(L"texts", L"missing", L"fallback"), L"fallback");
    EXPECT_EQ(app.GetProfileString(L"texts", L"missing"), L"");
    EXPECT_EQ(app.GetProfileInt(L"texts", L"t", 5), 5u);
    EXPECT_EQ(app.GetProfileString(L"numbers", L"n", L"d"), L"d");
    EXPECT_EQ(app.GetProfileInt(nullptr, L"n", 6), 6u);
    EXPECT_EQ(app.GetProfileString(L"numbers", nullptr, L"d"), L"d");

    // Reading a missing entry leaves its section key created.
    EXPECT_FALSE(KeyExists(L"Software\\Veltra\\version 4.6\\fresh section"));
    EXPECT_EQ(app.GetProfileInt(L"fresh section", L"x", 1), 1u);
    EXPECT_TRUE(KeyExists(L"Software\\Veltra\\version 4.6\\fresh section"));
}

TEST_F(Profile, NullValueDeletesEntryAndNullEntryDeletesSection) {
    VersionedApp app;
    ASSERT_TRUE(app.WriteProfileString(L"section", L"a", L"1"));
    ASSERT_TRUE(app.WriteProfileString(L"section", L"b", L"2"));
    ASSERT_TRUE(app.WriteProfileInt(L"section\\nested", L"c", 3));
    ASSERT_TRUE(app.WriteProfileInt(L"kept", L"d", 4));

    EXPECT_TRUE(app.WriteProfileString(L"section", L"a", nullptr));
    EXPECT_EQ(app.GetProfileString(L"section", L"a", L"gone"), L"gone");
    EXPECT_EQ(app.GetProfileString(L"section", L"b", L""), L"2");
    EXPECT_FALSE(app.WriteProfileString(L"section", L"a", nullptr)) << "nothing left to delete";

    EXPECT_TRUE(app.WriteProfileString(L"section", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(L"Software\\Veltra\\version 4.6\\section"));
    EXPECT_EQ(app.GetProfileInt(L"section\\nested", L"c", -1), static_cast<UINT>(-1));
    EXPECT_EQ(app.GetProfileInt(L"kept", L"d", 0), 4u);
    EXPECT_FALSE(app.WriteProfileString(L"never there", nullptr, nullptr));
}

} // namespace
