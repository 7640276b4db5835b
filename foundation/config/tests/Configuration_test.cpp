/*
 * Checks how the program finds its folders, its configuration file paths, its libraries and its
 * built-in XML texts. Expected paths are worked out separately from /proc/self/exe by the helpers
 * and then compared with the answers of the foundation functions. The tests depend on their
 * surroundings: the program must lie in a folder named "bin", VELTRA_HOME must be set, and the
 * fixture libraries must be in FOUNDATION_FIXTURE_DIR. Many outputs start with a marker text, so a
 * test can tell a replaced text from an untouched one.
 */
#include "foundation/Configuration.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

// This program carries the foundation code, so its folder is the program
// folder.
std::wstring ExecutablePath() {
    char buffer[4096];
    // readlink writes no terminating NUL, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::wstring();
    buffer[n] = 0;
    return W(buffer);
}

// Cuts at the last '/', without the slash itself: "/a/bin/prog" gives "/a/bin". A path without a
// slash comes back whole, because rfind then gives npos.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'/')); }

std::wstring Cwd() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? W(buffer) : std::wstring();
}

std::wstring Fixture(int kind) {
    return W(FOUNDATION_FIXTURE_DIR) + L"/foundation_version_fixture" + std::to_wstring(kind) + L".so";
}

// Built-in XML texts of this program: a UTF-8 text, and one cut at a NUL.
const char kLanguageXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Languages>\xC3\xA4</Languages>";
// sizeof counts past the inner NUL, so the length in the table below includes "<ignored/>" and
// leaves out just the closing NUL.
const char kCutXml[] = "<?xml version=\"1.0\"?><a/>\0<ignored/>";
// The last test loads these entries by number. Id 3016 is deliberately not here, as that test uses
// it for an absent resource.
const platform::ResourceEntry kResources[] = {
    {L"XML_DATA", MAKEINTRESOURCE(3003), 0, kLanguageXml, sizeof kLanguageXml - 1},
    {L"XML_DATA", MAKEINTRESOURCE(3015), 0, kCutXml, sizeof kCutXml - 1},
};
PLATFORM_MODULE_RESOURCES(kResources);

}  // namespace

TEST(ConfigurationTest, ProgramAndInstallationFolders) {
    std::wstring exe = ExecutablePath();
    ASSERT_FALSE(exe.empty());
    MyString folder(L"previous");
    EXPECT_EQ(GetExecutableDirectory(folder), 1);
    EXPECT_EQ(std::wstring(folder.GetString()), FolderOf(exe));

    wxString wxFolder;
    EXPECT_EQ(GetExecutableDirectoryWx(wxFolder), 1);
    EXPECT_EQ(wxFolder.ToStdWstring(), FolderOf(exe));

    MyString name;
    EXPECT_EQ(GetExecutableFileName(name), 1);
    EXPECT_EQ(std::wstring(name.GetString()), exe.substr(exe.rfind(L'/') + 1));
    wxString wxName;
    EXPECT_EQ(GetExecutableFileName(wxName), 1);
    EXPECT_EQ(wxName.ToStdWstring(), std::wstring(name.GetString()));

    // The test program lives in the build's "bin" folder.
    MyString install(L"previous");
    // The expected folder below is two levels above the program, which holds only when the
    // program's own folder is "bin". The test stops here otherwise.
    ASSERT_EQ(FolderOf(exe).substr(FolderOf(exe).size() - 4), L"/bin");
    EXPECT_EQ(GetInstallationDirectory(install), 1);
    EXPECT_EQ(std::wstring(install.GetString()), FolderOf(FolderOf(exe)));
    wxString wxInstall;
    EXPECT_EQ(GetInstallationDirectoryWx(wxInstall), 1);
    EXPECT_EQ(wxInstall.ToStdWstring(), FolderOf(FolderOf(exe)));

    MyString windows(L"unchanged");
    // There is no Windows folder to report here: the result is 0 and the output keeps its text.
    EXPECT_EQ(GetWindowsDirectoryText(windows), 0);
    EXPECT_STREQ(windows.GetString(), L"unchanged");
}

TEST(ConfigurationTest, InstallationFolderNeedsALastFolderNamedBin) {
    struct Case {
        const wchar_t* program;
        int result;
        const wchar_t* installation;
    };
    // The last folder must be exactly "bin", in lower case, with a separator of either kind before
    // it and nothing after it. So "/opt/veltra/bin/" and the lone "bin" fail and leave the output
    // alone, while "/bin" gives the root "/" and not an empty text.
    const Case cases[] = {
        {L"/opt/veltra/bin", 1, L"/opt/veltra"},
        {L"C:\\Program Files\\Veltra\\bin", 1, L"C:\\Program Files\\Veltra"},
        {L"/opt/veltra/Bin", 0, L"previous"},
        {L"/opt/veltra/binaries", 0, L"previous"},
        {L"/opt/veltra/bin/", 0, L"previous"},
        {L"bin", 0, L"previous"},
        {L"/bin", 1, L"/"},
    };
    for (const Case& c : cases) {
        MyString out(L"previous");
        EXPECT_EQ(InstallationDirectoryOf(c.program, out), c.result) << c.program;
        EXPECT_STREQ(out.GetString(), c.installation) << c.program;
    }
}

TEST(ConfigurationTest, ConfigurationFileNames) {
    const char* home = std::getenv("VELTRA_HOME");
    // Has to come before the conversion below, since a std::string cannot be built from a null
    // pointer.
    ASSERT_NE(home, nullptr);
    std::wstring base = W(home);
    std::wstring programFolder = FolderOf(ExecutablePath());

    struct Case {
        const wchar_t* maker;
        const wchar_t* product;
        const wchar_t* version;
        std::wstring user;
    };
    // An empty maker selects the default maker, product and version together, even when the other
    // two are given, as the second case shows. With a maker, empty parts are kept as they are, so
    // "Maker" alone gives "/Maker///config.xml".
    const Case cases[] = {
        {L"", L"", L"", base + L"/Brantwell Products B.V./Veltra/4.6/config.xml"},
        {L"", L"Other", L"9", base + L"/Brantwell Products B.V./Veltra/4.6/config.xml"},
        {L"Maker", L"", L"", base + L"/Maker///config.xml"},
        {L"Maker", L"Tool", L"1.0", base + L"/Maker/Tool/1.0/config.xml"},
    };
    for (const Case& c : cases) {
        MyString user, system;
        EXPECT_EQ(GetConfigFileNames(user, system, MyString(c.maker), MyString(c.product), MyString(c.version)), 1);
        EXPECT_EQ(std::wstring(user.GetString()), c.user) << c.maker;
        // The system file lies beside the program, whatever maker, product or version is asked
        // for.
        EXPECT_EQ(std::wstring(system.GetString()), programFolder + L"/config.xml") << c.maker;
    }
}

TEST(ConfigurationTest, LibrariesLoadWithoutChangingTheWorkingFolder) {
    // Taken before the load, so that a load that moves to the library's folder and does not come
    // back is noticed.
    std::wstring before = Cwd();
    HMODULE module = LoadLibraryInItsDirectory(Fixture(5).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Cwd(), before);

    void* plain = GetProcAddressUnderscored(module, "DllGetVersion");
    EXPECT_NE(plain, nullptr);
    void* underscored = GetProcAddressUnderscored(module, "OnlyUnderscored");
    ASSERT_NE(underscored, nullptr);
    // Calling the function shows that the address belongs to the right one, not merely that it is
    // not null.
    EXPECT_EQ(reinterpret_cast<int (*)()>(underscored)(), 42);
    EXPECT_EQ(GetProcAddressUnderscored(module, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetProcAddressUnderscored(module, nullptr), nullptr);
    // A name of 400 characters has to end in null like any other unknown name.
    std::string longName(400, 'x');
    EXPECT_EQ(GetProcAddressUnderscored(module, longName.c_str()), nullptr);
    // The addresses fetched above are not to be used after this.
    FreeLibrary(module);

    std::wstring missing = W(FOUNDATION_FIXTURE_DIR) + L"/no_such_library.so";
    EXPECT_EQ(LoadLibraryInItsDirectory(missing.c_str()), nullptr);
    MyString error(L"");
    // Asked for straight after the failed load, before another call can replace the last error.
    EXPECT_EQ(GetLastErrorText(error), 1);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(LoadLibraryInItsDirectory(nullptr), nullptr);
}

TEST(ConfigurationTest, BuiltInXmlTexts) {
    MyString text;
    EXPECT_EQ(LoadXmlDataResource(3003, text), 1);
    // The bytes C3 A4 are decoded as UTF-8 into the single character U+00E4.
    EXPECT_STREQ(text.GetString(), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Languages>\u00E4</Languages>");

    MyString ansi("", 0);  // the output's own encoding decodes the bytes
    EXPECT_EQ(LoadXmlDataResource(3003, ansi), 1);
    // Here the same two bytes turn into two characters, U+00C3 and U+00A4; Find gives -1 only when
    // they are absent.
    EXPECT_NE(ansi.Find(L"\u00C3\u00A4"), -1);

    MyString cut;
    EXPECT_EQ(LoadXmlDataResource(3015, cut), 1);
    // The text ends at the first NUL, although the resource's length reaches beyond it.
    EXPECT_STREQ(cut.GetString(), L"<?xml version=\"1.0\"?><a/>");

    MyString absent(L"unchanged");
    EXPECT_EQ(LoadXmlDataResource(3016, absent), 0);
    EXPECT_STREQ(absent.GetString(), L"unchanged");
}
