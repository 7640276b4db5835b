/*
 * Checks how version numbers are read from a module, by path, by bare name and through the
 * constructor, and how the running program's own version is turned into text. Numbered fixture
 * libraries each stand for one way a module can state its version. The bare name test changes the
 * working folder of the whole process, so it has to put the old one back before it ends.
 */
#include "foundation/DLLVersion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::wstring Fixture(int kind) {
    return platform::Utf8ToWide(FOUNDATION_FIXTURE_DIR) + L"/foundation_version_fixture" + std::to_wstring(kind) +
           L".so";
}

}  // namespace

TEST(DLLVersionTest, VersionTextsAndVersionFunction) {
    struct Case {
        const char* what;
        int kind;
        int result;
        DWORD major, minor, build, revision;  // revision starts as 99
        const wchar_t* text;
    };
    // Three numbers are enough and leave the revision alone; two are too few, so the result is 0,
    // yet the text "4.6" is still kept. Kind 5 gets its numbers from the version function, and its
    // text stays empty.
    const Case cases[] = {
        {"four numbers with points", 1, 1, 4, 6, 1234, 5, L"4.6.1234.5"},
        {"three numbers with commas and blanks", 2, 1, 4, 6, 12, 99, L"4, 6, 12"},
        {"two numbers", 3, 0, 0, 0, 0, 99, L"4.6"},
        {"failing version function falls back", 4, 1, 1, 2, 3, 4, L"1.2.3.4"},
        {"version function", 5, 1, 7, 8, 9, 99, L""},
    };
    for (const Case& c : cases) {
        CDLLVersion version;
        // The 99 shows whether the call wrote a revision: "4, 6, 12" leaves it at 99, while
        // "4.6.1234.5" sets it to 5.
        DWORD major = 0, minor = 0, build = 0, revision = 99;
        std::wstring path = Fixture(c.kind);
        EXPECT_EQ(version.GetDLLVersion(path.c_str(), major, minor, build, revision), c.result) << c.what;
        // After a failure only the revision and the text are checked; the other three numbers are
        // not part of the expectation.
        if (c.result) {
            EXPECT_EQ(major, c.major) << c.what;
            EXPECT_EQ(minor, c.minor) << c.what;
            EXPECT_EQ(build, c.build) << c.what;
        }
        EXPECT_EQ(revision, c.revision) << c.what;
        EXPECT_STREQ(version.versionText.GetString(), c.text) << c.what;
    }

    // The constructor does the reading itself and leaves the outcome in the object's fields, with
    // valid telling success.
    CDLLVersion fromConstructor(Fixture(1).c_str());
    EXPECT_EQ(fromConstructor.valid, 1);
    EXPECT_EQ(fromConstructor.major, 4u);
    EXPECT_EQ(fromConstructor.revision, 5u);

    CDLLVersion missing(L"/no/such/module.so");
    EXPECT_EQ(missing.valid, 0);
    EXPECT_EQ(missing.major, 0u);
}

TEST(DLLVersionTest, BareNameIsLookedForInTheWorkingFolder) {
    testing_support::TempDir dir;
    // The new name exists just in this temporary folder, so a bare name can be found only by way
    // of the working folder.
    std::filesystem::copy_file(platform::WideToUtf8(Fixture(1)), dir.file("renamed_version_module.so"));
    std::string before = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    CDLLVersion version;
    MyString name(L"renamed_version_module.so");
    DWORD major = 0, minor = 0, build = 0, revision = 0;
    // The third argument selects the way of looking. Ways 0 to 2 fail for this module and way 3
    // finds it, replacing name with the full path. It therefore runs last, while name is still
    // bare for the others.
    EXPECT_EQ(version.GetFileVersionInfoNumbers(name, 0, major, minor, build, revision), 0);
    EXPECT_EQ(version.GetFileVersionInfoNumbers(name, 1, major, minor, build, revision), 0);
    EXPECT_EQ(version.GetFileVersionInfoNumbers(name, 2, major, minor, build, revision), 0);
    EXPECT_EQ(version.GetFileVersionInfoNumbers(name, 3, major, minor, build, revision), 1);
    // Compared with the current path and not with dir.path(), which may differ when the temporary
    // folder is reached through a symbolic link.
    EXPECT_EQ(std::wstring(name.GetString()),
              platform::Utf8ToWide(std::filesystem::current_path().string()) + L"/renamed_version_module.so");
    EXPECT_EQ(build, 1234u);

    CDLLVersion byName(L"renamed_version_module.so");
    EXPECT_EQ(byName.valid, 1);
    EXPECT_EQ(byName.revision, 5u);

    // Goes back before dir is destroyed, so the process does not stay in a temporary folder.
    ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST(DLLVersionTest, ProgramVersionTextOfAProgramWithoutVersionInformation) {
    // The test program declares no version: zeros, and 0.
    wchar_t text[50];
    EXPECT_EQ(GetProgramVersionText(text, 50), 0);
    EXPECT_STREQ(text, L"0.0.0.0");
    // A short buffer holds what fits, terminated.
    wchar_t shortText[4];
    GetProgramVersionText(shortText, 4);
    EXPECT_STREQ(shortText, L"0.0");
    EXPECT_EQ(GetProgramVersionText(nullptr, 10), 0);
}
