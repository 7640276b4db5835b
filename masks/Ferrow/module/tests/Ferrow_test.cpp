// The exports of Ferrow.so as the host calls them, the library loaded by
// path.

#include <gtest/gtest.h>

#include <string>

#include "testing/MaskLibrary.h"

namespace {

struct FerrowSuite {
    static constexpr const char* kModuleFile = "Ferrow.so";
};

class FerrowExports : public testing_support::MaskModuleTest<FerrowSuite> {
protected:
    static void Show() { Export<void (*)()>("ShowEditor")(); }
};

constexpr const char* kIcon =
    "icon bg bottom\n  figures\n   rectangle 128 152 176 184 fill 16777215;\n"
    "   text 'filedata' 150.4 168 color -1;\n end;";

}  // namespace

// The texts are stored until the editor reads them; the Get exports write
// from the description; a null text stores the empty text; the icon is
// fixed; each Get's text is the library's until the next.
TEST_F(FerrowExports, TheTextsGoThroughTheDescription) {
    Set("SetTarskIconText", "icon anything");
    EXPECT_EQ(Get("GetTarskIconText"), kIcon);
    const std::string type = "type Ferrow\n ports\n signal out y;\nend;\n";
    const std::string implementation =
        "parameters\n\tstring fileName = 'run.csv';\nequations\n\n\ty = data(fileName, 0);\n";
    Set("SetTarskTypeText", type.c_str());
    Set("SetTarskImplementationText", implementation.c_str());
    Set("SetModelFilename", "/nowhere/m.vmx");
    Show();
    EXPECT_EQ(Get("GetTarskTypeText"), type);
    EXPECT_EQ(Get("GetTarskImplementationText"), implementation);
    // No editor window is kept.
    EXPECT_TRUE(testing_support::WindowsCaptioned(L"Dialog").empty());
    CloseEditor();
    EXPECT_EQ(Get("GetTarskImplementationText"), implementation);

    Set("SetTarskTypeText", nullptr);
    Set("SetTarskImplementationText", nullptr);
    Show();
    EXPECT_EQ(Get("GetTarskTypeText"), "type Ferrow\nend;\n");
    // The file name stays as the last text gave it, and no data line.
    EXPECT_EQ(Get("GetTarskImplementationText"), "parameters\n\tstring fileName = 'run.csv';\nequations\n\n");
    Set("SetTarskImplementationText", "parameters\n\tstring fileName = '';\n");
    Show();
    EXPECT_EQ(Get("GetTarskImplementationText"), "parameters\n\tstring fileName = '';\nequations\n\n");
}
