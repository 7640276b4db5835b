// Finding a scene's files from the names it stored: a table of stored names
// and folders, each with the path it must find.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text.h"
#include "scene/SceneFilePaths.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders, then writes one byte. The tests depend on the file existing
// under this exact spelling, not on its content.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

std::wstring W(const fs::path& path) { return platform::Utf8ToWide(path.string()); }

}  // namespace

TEST(SceneFilePathsTest, StoredNamesFindTheirFiles) {
    testing_support::TempDir temp;
    const fs::path root(temp.path());
    const fs::path scenes = root / "scenes";
    const fs::path install = root / "install";
    Touch(scenes / "wood.bmp");
    Touch(scenes / "sub" / "Part.STL");
    Touch(scenes / "sub" / "wheel.stl");
    // A decoy: the same file name also lies in "sub", so a lookup that dropped the stored folder
    // too early would find this one.
    Touch(scenes / "wheel.stl");
    Touch(install / "3Dfiles" / "sub" / "gear.stl");
    // The second decoy. The copy of "gear.stl" with its "sub" folder is in the installation, and
    // this bare one is beside the scene; the stored name "sub/gear.stl" must reach the first.
    Touch(scenes / "gear.stl");
    Touch(scenes / "both.png");
    Touch(install / "textures" / "both.png");
    Touch(install / "textures" / "marble.png");
    Touch(install / "3Dfiles" / "cube.stl");
    Touch(install / "Xfiles" / "Ship.x");
    Touch(root / "absolute" / "exact.tga");
    // The scene file itself is never created. Its path serves only to tell the lookup which folder
    // the scene is in.
    const std::wstring sceneFile = W(scenes / "a.scn");

    // Together the rows fix the search order. "sub/gear.stl" is tried with its folder beside the
    // scene, then with its folder under the installation's directory for that kind, and only then
    // as plain "gear.stl" beside the scene. Where the stored letter case differs, the expected
    // path has the spelling on disk, as "SUB/part.stl" gives "sub/Part.STL".
    const struct Case {
        const char* what;
        std::wstring stored;
        SceneFileKind kind;
        std::wstring found;  // empty: not found, the name stays
    } cases[] = {
        {"bare name beside the scene", L"wood.bmp", SceneFileKind::Textures, W(scenes / "wood.bmp")},
        {"moved folder with backslashes and a drive", L"D:\\old\\place\\wood.bmp", SceneFileKind::Textures,
         W(scenes / "wood.bmp")},
        {"relative with a sub-folder", L"sub\\Part.STL", SceneFileKind::ThreeDFiles, W(scenes / "sub" / "Part.STL")},
        {"its folder before a file of its last part beside the scene", L"sub\\wheel.stl", SceneFileKind::ThreeDFiles,
         W(scenes / "sub" / "wheel.stl")},
        {"its folder in the installation before its last part beside the scene", L"sub/gear.stl",
         SceneFileKind::ThreeDFiles, W(install / "3Dfiles" / "sub" / "gear.stl")},
        {"wrong letter case", L"SUB/part.stl", SceneFileKind::ThreeDFiles, W(scenes / "sub" / "Part.STL")},
        {"absolute and present", W(root / "absolute" / "exact.tga"), SceneFileKind::Textures,
         W(root / "absolute" / "exact.tga")},
        {"absolute in the wrong case", W(root / "ABSOLUTE" / "Exact.TGA"), SceneFileKind::Textures,
         W(root / "absolute" / "exact.tga")},
        {"the scene's folder before the installation", L"both.png", SceneFileKind::Textures,
         W(scenes / "both.png")},
        {"the installation's textures", L"C:\\gone\\marble.png", SceneFileKind::Textures,
         W(install / "textures" / "marble.png")},
        {"the installation's 3D files", L"cube.stl", SceneFileKind::ThreeDFiles, W(install / "3Dfiles" / "cube.stl")},
        {"the installation's X files, wrong case", L"ship.X", SceneFileKind::XFiles, W(install / "Xfiles" / "Ship.x")},
        {"another kind's folder is not searched", L"marble.png", SceneFileKind::ThreeDFiles, L""},
        {"missing", L"nothing.png", SceneFileKind::Textures, L""},
        {"a folder is not a file", L"sub", SceneFileKind::Textures, L""},
        {"empty", L"", SceneFileKind::Textures, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name goes in as stored and comes back as the found path, so each row needs its own
        // fresh copy.
        MyString name(c.stored.c_str());
        const bool found = ResolveFilePath(name, MyString(sceneFile.c_str()), c.kind, MyString(W(install).c_str()));
        EXPECT_EQ(found, !c.found.empty());
        // A failed lookup must leave the name exactly as it was stored, so the scene does not lose
        // it.
        EXPECT_EQ(std::wstring(name.GetString()), c.found.empty() ? c.stored : c.found);
    }
}

// A scene in a folder named with Latin-1 bytes (no UTF-8), with files named
// so beside it and in the installation: each is found under its own name.
TEST(SceneFilePathsTest, FilesNamedWithOtherBytesAreFound) {
    testing_support::TempDir temp;
    const fs::path root(temp.path());
    // The byte E8 opens a three-byte sequence in UTF-8, but "n" follows it, so this folder name
    // can't be decoded as UTF-8.
    const fs::path scenes = root / "sc\xE8nes";
    const fs::path install = root / "install \xE9";
    Touch(scenes / "bois-\xE9.bmp");
    // The literal is split because a hex escape takes in every hex digit after it: written in one
    // piece, the "c" and "e" would become part of the escape.
    Touch(scenes / "sub" / "Pi\xE8" "ce.STL");
    Touch(install / "textures" / "marbre-\xE9.png");
    // W() above treats the bytes as UTF-8, which these names are not. Stored names, expected
    // paths, the scene file and the installation folder all go through this one conversion
    // instead, so they compare equal when they name the same file.
    auto wide = [](const fs::path& path) { return platform::FileNameToWide(path.string()); };
    const std::wstring sceneFile = wide(scenes / "a.scn");
    const struct Case {
        const char* what;
        std::wstring stored;
        SceneFileKind kind;
        std::wstring found;
    } cases[] = {
        {"bare name beside the scene", platform::FileNameToWide("bois-\xE9.bmp"), SceneFileKind::Textures,
         wide(scenes / "bois-\xE9.bmp")},
        {"wrong letter case", platform::FileNameToWide("SUB\\pi\xE8" "ce.stl"), SceneFileKind::ThreeDFiles,
         wide(scenes / "sub" / "Pi\xE8" "ce.STL")},
        {"absolute and present", wide(scenes / "bois-\xE9.bmp"), SceneFileKind::Textures,
         wide(scenes / "bois-\xE9.bmp")},
        {"the installation's textures", platform::FileNameToWide("C:\\gone\\marbre-\xE9.png"),
         SceneFileKind::Textures, wide(install / "textures" / "marbre-\xE9.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyString name(c.stored.c_str());
        // Every row here has a file to find, so there is no not-found case to allow for.
        EXPECT_TRUE(ResolveFilePath(name, MyString(sceneFile.c_str()), c.kind, MyString(wide(install).c_str())));
        EXPECT_EQ(std::wstring(name.GetString()), c.found);
    }
}

TEST(SceneFilePathsTest, NamesAreWrittenBackRelative) {
    // The folder is removed only as a whole leading part of the name: "/data/scenesX" does not
    // count as inside "/data/scenes", and letter case must match. A closing slash on the folder
    // makes no difference, and "\\" and "/" compare as equal. A name that is the folder itself
    // stays whole instead of becoming empty, and an empty folder removes nothing.
    const struct {
        const wchar_t* name;
        const wchar_t* folder;
        const wchar_t* result;
    } cases[] = {
        {L"/data/scenes/wood.bmp", L"/data/scenes", L"wood.bmp"},
        {L"/data/scenes/sub/part.stl", L"/data/scenes/", L"sub/part.stl"},
        {L"C:\\data\\scenes\\wood.bmp", L"C:/data/scenes", L"wood.bmp"},
        {L"/data/scenesX/wood.bmp", L"/data/scenes", L"/data/scenesX/wood.bmp"},
        {L"/data/Scenes/wood.bmp", L"/data/scenes", L"/data/Scenes/wood.bmp"},
        {L"/data/scenes", L"/data/scenes", L"/data/scenes"},
        {L"wood.bmp", L"", L"wood.bmp"},
    };
    for (const auto& c : cases) {
        MyString name(c.name);
        RemoveDirectoryPrefix(name, MyString(c.folder));
        // There is no trace in this loop, so the message carries the input name, turned into UTF-8
        // for the narrow output stream.
        EXPECT_EQ(std::wstring(name.GetString()), c.result) << platform::WideToUtf8(c.name);
    }
}
