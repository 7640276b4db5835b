// Resources of the test module testmod.so (strings, custom data embedded from
// files by the build, version information) and of this program itself.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/modules.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// This program's own resources: they are kept apart from the module's.
const char kEnglish[] = "english";
const char kGerman[] = "deutsch";
const platform::ResourceEntry kProgramResources[] = {
    PLATFORM_STRING(101, L"Program text"),
    {L"LANGDATA", MAKEINTRESOURCE(1), 0x0409, kEnglish, sizeof kEnglish - 1},
    {L"LANGDATA", MAKEINTRESOURCE(1), 0x0407, kGerman, sizeof kGerman - 1},
};
PLATFORM_MODULE_RESOURCES(kProgramResources);

const platform::VersionString kProgramStrings[] = {{L"FileVersion", L"1.2.3.4"}};
const platform::VersionResource kProgramVersion = {{1, 2, 3, 4}, {1, 2, 0, 0},    0x0409,
                                                   1200,         kProgramStrings, 1};
PLATFORM_MODULE_VERSION(kProgramVersion);

std::string ProgramFolder() {
    return fs::path(platform::ModulePath(nullptr)).parent_path().string();
}

std::string Bytes(HMODULE module, HRSRC resource) {
    HGLOBAL data = LoadResource(module, resource);
    const char* bytes = static_cast<const char*>(LockResource(data));
    return bytes ? std::string(bytes, SizeofResource(module, resource)) : std::string();
}

class ModuleResources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibrary(L"testmod.dll");
        ASSERT_NE(module_, nullptr) << platform::LastModuleError();
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(ModuleResources, StringsById) {
    struct Case {
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {101, L"Simulation stopped."},
        {102, L"Größe ändern"},
        {103, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wchar_t buffer[64];
        EXPECT_EQ(LoadString(module_, c.id, buffer, 64), static_cast<int>(std::wcslen(c.text)));
        EXPECT_EQ(std::wstring(buffer), c.text);
    }

    // Cut to the buffer, terminated.
    wchar_t small[5];
    EXPECT_EQ(LoadString(module_, 101, small, 5), 4);
    EXPECT_EQ(std::wstring(small), L"Simu");

    // With no buffer size: a read-only pointer to the text in the module.
    const wchar_t* text = nullptr;
    EXPECT_EQ(LoadString(module_, 101, reinterpret_cast<LPWSTR>(&text), 0), 19);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, 19), L"Simulation stopped.");

    // Absent: 0 and an empty text.
    wchar_t buffer[8] = L"old";
    EXPECT_EQ(LoadString(module_, 999, buffer, 8), 0);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(LoadString(module_, 0x10065, buffer, 8), 0); // not a 16-bit id (101 + 65536)

    // Each module has its own table; NULL is the program.
    EXPECT_EQ(LoadString(nullptr, 101, buffer, 8), 7);
    EXPECT_EQ(std::wstring(buffer), L"Program");
}

TEST_F(ModuleResources, CustomDataByTypeAndName) {
    const std::string dataDir = VELTRA_TEST_DATA_DIR;
    const std::string xml = testing_support::ReadFileBytes(dataDir + "/testmod_texts.xml");
    const std::string blob = testing_support::ReadFileBytes(dataDir + "/testmod_blob.bin");
    ASSERT_FALSE(xml.empty());
    ASSERT_EQ(blob.size(), 262u);

    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        std::string bytes;
    } cases[] = {
        {MAKEINTRESOURCE(3003), L"XML_DATA", xml},
        {MAKEINTRESOURCE(3003), L"xml_data", xml}, // names are compared without regard to case
        {L"BLOB", L"RC_DATA", blob},
        {L"readme", L"Notes", "notes of the test module"},
    };
    for (const Case& c : cases) {
        HRSRC resource = FindResource(module_, c.name, c.type);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(Bytes(module_, resource), c.bytes);
        EXPECT_EQ(FreeResource(LoadResource(module_, resource)), FALSE);
    }
    // An embedded file is followed by a zero byte that its size leaves out.
    HRSRC text = FindResource(module_, MAKEINTRESOURCE(3003), L"XML_DATA");
    EXPECT_EQ(static_cast<const char*>(LockResource(LoadResource(module_, text)))[xml.size()], '\0');

    struct Missing {
        LPCWSTR name;
        LPCWSTR type;
        DWORD error;
    } missing[] = {
        {MAKEINTRESOURCE(3003), RT_RCDATA,
         ERROR_RESOURCE_TYPE_NOT_FOUND}, // a numbered type is not the named one
        {MAKEINTRESOURCE(3004), L"XML_DATA", ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"3003", L"XML_DATA", ERROR_RESOURCE_NAME_NOT_FOUND}, // a name is not a number
        {L"BLOB", L"XML_DATA", ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const Missing& m : missing) {
        SetLastError(0);
        EXPECT_EQ(FindResource(module_, m.name, m.type), nullptr);
        EXPECT_EQ(GetLastError(), m.error);
    }
    // The program does not see the module's resources.
    EXPECT_EQ(FindResource(nullptr, L"BLOB", L"RC_DATA"), nullptr);

    // A handle that names no registered entry.
    int local = 0;
    EXPECT_EQ(LoadResource(module_, reinterpret_cast<HRSRC>(&local)), nullptr);
    EXPECT_EQ(SizeofResource(module_, reinterpret_cast<HRSRC>(&local)), 0u);
}

TEST(ProgramResources, LanguagesOfOneResource) {
    HRSRC english = FindResourceEx(nullptr, L"LANGDATA", MAKEINTRESOURCE(1), 0x0409);
    HRSRC german = FindResourceEx(nullptr, L"LANGDATA", MAKEINTRESOURCE(1), 0x0407);
    EXPECT_EQ(Bytes(nullptr, english), "english");
    EXPECT_EQ(Bytes(nullptr, german), "deutsch");
    EXPECT_EQ(FindResourceEx(nullptr, L"LANGDATA", MAKEINTRESOURCE(1), 0x040c), nullptr);
    // Without a language the first entry is taken.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(1), L"LANGDATA"), english);
}

void ExpectTestModVersion(const platform::VersionInfo& info) {
    const DWORD file[4] = {4, 6, 2, 17};
    const DWORD product[4] = {4, 6, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.fileVersion[i], file[i]);
        EXPECT_EQ(info.productVersion[i], product[i]);
    }
    EXPECT_EQ(info.language, 0x0409);
    EXPECT_EQ(info.codePage, 1200);
    EXPECT_EQ(info.String(L"CompanyName"), L"Test Works");
    EXPECT_EQ(info.String(L"FileDescription"), L"Module for the platform tests");
    EXPECT_EQ(info.String(L"fileversion"), L"4.6.2.17");
    EXPECT_EQ(info.String(L"ProductName"), L"Test Product");
    EXPECT_EQ(info.String(L"ProductVersion"), L"4.6");
    EXPECT_EQ(info.String(L"LegalCopyright"), L"(c) Test Works");
    EXPECT_EQ(info.String(L"Comments"), L"");
    EXPECT_EQ(info.strings.size(), 6u);
}

TEST_F(ModuleResources, VersionOfTheLoadedModule) {
    platform::VersionInfo info;
    ASSERT_TRUE(platform::ReadVersionInfo(module_, &info));
    ExpectTestModVersion(info);
    HRSRC raw = FindResource(module_, MAKEINTRESOURCE(1), RT_VERSION);
    EXPECT_EQ(SizeofResource(module_, raw), sizeof(platform::VersionResource));
}

TEST(ModuleVersion, ReadFromTheFileByPath) {
    const std::string folder = ProgramFolder();
    const std::string plugin = folder + "/plugins/testmod.so";
    ASSERT_EQ(GetModuleHandle(platform::Utf8ToWide(plugin).c_str()), nullptr);
    for (const std::string& path :
         {plugin, folder + "/plugins/testmod.dll", std::string("plugins\\testmod")}) {
        SCOPED_TRACE(path);
        platform::VersionInfo info;
        ASSERT_TRUE(platform::ReadVersionInfo(platform::Utf8ToWide(path), &info))
            << platform::LastModuleError();
        ExpectTestModVersion(info);
        // The file was loaded only to be read.
        EXPECT_EQ(GetModuleHandle(platform::Utf8ToWide(plugin).c_str()), nullptr);
    }

    // The running program is read in place.
    platform::VersionInfo program;
    ASSERT_TRUE(platform::ReadVersionInfo(platform::Utf8ToWide(platform::ModulePath(nullptr)), &program));
    EXPECT_EQ(program.fileVersion[3], 4u);
    EXPECT_EQ(program.String(L"FileVersion"), L"1.2.3.4");

    // Neither a module without version information nor a missing file.
    testing_support::TempDir temp;
    platform::VersionInfo none;
    EXPECT_FALSE(platform::ReadVersionInfo(GetModuleHandle(L"libc.so.6"), &none));
    EXPECT_FALSE(platform::ReadVersionInfo(platform::Utf8ToWide(temp.file("absent.dll")), &none));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// The version of a module in a folder named with Latin-1 bytes (no UTF-8) is
// read by the wide name the file-name conversion gives.
TEST(ModuleVersion, ReadFromAFolderNamedWithOtherBytes) {
    testing_support::TempDir temp;
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string path = folder + "/testmod.so";
    fs::copy_file(ProgramFolder() + "/testmod.so", path);
    platform::VersionInfo info;
    ASSERT_TRUE(platform::ReadVersionInfo(platform::FileNameToWide(path), &info)) << platform::LastModuleError();
    ExpectTestModVersion(info);
}

TEST(ModuleResourcesLifetime, DroppedWhenTheModuleIsUnloaded) {
    HMODULE module = LoadLibrary(L"plugins/testmod.dll");
    ASSERT_NE(module, nullptr) << platform::LastModuleError();
    ASSERT_NE(FindResource(module, L"BLOB", L"RC_DATA"), nullptr);
    ASSERT_TRUE(FreeLibrary(module));
    ASSERT_EQ(GetModuleHandle(L"testmod.dll"), nullptr);
    SetLastError(0);
    EXPECT_EQ(FindResource(module, L"BLOB", L"RC_DATA"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    wchar_t buffer[8];
    EXPECT_EQ(LoadString(module, 101, buffer, 8), 0);
}

} // namespace
