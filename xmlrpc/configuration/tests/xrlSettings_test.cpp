// Server folders: fall-backs of the libraries and web folders, names from
// the paths struct, web-directory aliases.
#include <filesystem>

#include "testing/TempDir.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/xrlSettings.h"
#include "xmlrpc/xrlStruct.h"

namespace {

wxString Folder(const std::string& path) { return xrl_test::FromUtf8(path + "/"); }

}  // namespace

TEST(Settings, FolderFallBacks) {
    testing_support::TempDir root;
    std::filesystem::create_directories(root.file("bin"));
    const wxString program = Folder(root.file("bin"));

    // Neither in the program folder nor beside it: the first choice.
    xrlSettings none(nullptr, program);
    EXPECT_EQ(none.GetLibrariesDir(), program + L"libraries/");
    EXPECT_EQ(none.GetWebDirectory(), program + L"htdocs/");
    EXPECT_EQ(none.GetStoreDir(), program + L"store/");
    EXPECT_TRUE(none.GetTempDir().EndsWith(L"/brantwell-xmlrpc/"));

    // In the parent folder.
    std::filesystem::create_directories(root.file("libraries"));
    std::filesystem::create_directories(root.file("htdocs"));
    xrlSettings parent(nullptr, program);
    EXPECT_EQ(parent.GetLibrariesDir(), program + L"../libraries/");
    EXPECT_EQ(parent.GetWebDirectory(), program + L"../htdocs/");

    // In the program folder itself.
    std::filesystem::create_directories(root.file("bin/libraries"));
    xrlSettings own(nullptr, program);
    EXPECT_EQ(own.GetLibrariesDir(), program + L"libraries/");

    // A specification in the program folder makes it the libraries folder.
    root.write("bin/x.xrl", "<x/>");
    xrlSettings beside(nullptr, program);
    EXPECT_EQ(beside.GetLibrariesDir(), program);

    // Names from the paths struct; a missing one gives the program folder.
    xrlStruct paths;
    paths.SetString(L"libraries", L"mylibs");
    paths.SetString(L"htdocs", xrl_test::FromUtf8(root.file("web")));
    std::filesystem::remove(root.file("bin/x.xrl"));
    std::filesystem::create_directories(root.file("bin/mylibs"));
    std::filesystem::create_directories(root.file("web"));
    xrlSettings named(&paths, program);
    EXPECT_EQ(named.GetLibrariesDir(), program + L"mylibs/");
    EXPECT_EQ(named.GetWebDirectory(), Folder(root.file("web")));
    EXPECT_EQ(named.GetStoreDir(), program);
}

TEST(Settings, WebDirectoriesAndLog) {
    xrl_test::LogCapture log;
    testing_support::TempDir root;
    xrlSettings settings(nullptr, Folder(root.path()));
    EXPECT_TRUE(settings.AddWebDirectory(L"docs", L"documents"));
    EXPECT_FALSE(settings.AddWebDirectory(L"docs", L"other"));
    EXPECT_FALSE(settings.AddWebDirectory(L"", L"x"));
    EXPECT_FALSE(settings.AddWebDirectory(L"y", L""));
    EXPECT_EQ(settings.GetWebDirectories()[L"docs"], Folder(root.path()) + L"documents/");
    settings.RemoveWebDirectory(L"docs");
    EXPECT_TRUE(settings.AddWebDirectory(L"docs", L"/srv/other"));
    EXPECT_EQ(settings.GetWebDirectories()[L"docs"], L"/srv/other/");
    settings.RemoveWebDirectory(L"docs");
    settings.LogSettings();
    EXPECT_TRUE(log.contains("Web directories : \n\t" + root.path() + "/htdocs/\n"));
}
