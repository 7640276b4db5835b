// The exports of Ferrow.so as the host calls them, the library loaded by
// path (the editor's own tests drive what it shows).

#include <gtest/gtest.h>

#include <string>

#include "testing/MaskLibrary.h"

namespace {

struct FerrowSuite {
    static constexpr const char* kModuleFile = "Ferrow.so";
};

using FerrowExports = testing_support::MaskModuleTest<FerrowSuite>;

constexpr const char* kIcon =
    "icon bg bottom\n  figures\n   rectangle 128 152 176 184 fill 16777215;\n"
    "   text 'filedata' 150.4 168 color -1;\n end;";

}  // namespace

// The texts handed in are stored until the editor reads them; the Get
// exports write from the description; a null text stores the empty text;
// the icon is fixed; the editor opens one window and CloseEditor destroys it.
TEST_F(FerrowExports, TheTextsGoThroughTheDescription) {
    Set("SetTarskIconText", "icon anything");
    EXPECT_EQ(Get("GetTarskIconText"), kIcon);
    Set("SetTarskTypeText", "type Ferrow\n ports\n signal out y;\nend;\n");
    Set("SetTarskImplementationText",
        "parameters\n\tstring fileName = 'run.csv';\nequations\n\n\ty = data(fileName, 0);\n");
    EXPECT_EQ(Get("GetTarskTypeText"), "type Ferrow\nend;\n");
    EXPECT_EQ(Get("GetTarskImplementationText"), "parameters\n\tstring fileName = '';\nequations\n\n");
    Set("SetModelFilename", nullptr);
    for (int i = 0; i < 2; ++i) {
        Export<void (*)()>("ShowEditor")();
        EXPECT_EQ(testing_support::WindowsCaptioned(L"Dialog").size(), 1u);
    }
    // The file cannot be read: no columns, the stored name.
    EXPECT_EQ(Get("GetTarskImplementationText"), "parameters\n\tstring fileName = 'run.csv';\nequations\n\n");
    CloseEditor();
    EXPECT_TRUE(testing_support::WindowsCaptioned(L"Dialog").empty());

    Set("SetTarskTypeText", nullptr);
    Set("SetTarskImplementationText", nullptr);
    Export<void (*)()>("ShowEditor")();
    EXPECT_EQ(Get("GetTarskTypeText"), "type Ferrow\nend;\n");
    // No file name in the text: the one the editor last read stays.
    EXPECT_EQ(Get("GetTarskImplementationText"), "parameters\n\tstring fileName = 'run.csv';\nequations\n\n");
}
