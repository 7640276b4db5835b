// The legacy 3D plot dialog's object commands and scenery files on the
// fixture scene: inserting every kind (only under a frame), its property
// sheet, copy, cut and paste through the dialog's own clipboard, rename and
// delete, and scenery files saved and loaded in both forms; damaged files
// leave the scene as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LegacyPlotDialogTest.h"
#include "foundation/Configuration.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using legacy_dialog_test::LegacyPlotDialog;
using legacy_dialog_test::NameOf;
using legacy_dialog_test::ReadFile;

// The plot's XML form.
std::wstring XmlOf(Plot* plot) {
    MyString out;
    // One depth variable goes through all three calls, so the start tag, the plot's content and
    // the end tag agree on the nesting.
    int depth = 0;
    AppendXmlStartTag(out, L"Plot", depth);
    plot->WriteXML(out, depth);
    AppendXmlEndTag(out, L"Plot", depth);
    // A string without text may give a null pointer, from which a std::wstring must not be built.
    return out.GetString() ? out.GetString() : L"";
}

// The levels of the tree as the dialog shows it.
int TreeLevels(CD3DPlotDialog& dialog) {
    // Rows count their depth from 0 at the root, so the result is one more than the deepest:
    // "World" with "Scenery" below it gives 2. The start at -1 makes an empty tree give 0.
    int deepest = -1;
    for (const auto& row : legacy_dialog_test::TreeRows(dialog.GetTree())) deepest = std::max(deepest, row.depth);
    return deepest + 1;
}

class LegacyPlotDialogCommands : public LegacyPlotDialog {
protected:
    void SetUp() override {
        LegacyPlotDialog::SetUp();
        dialog = OpenHere();
        // The handle belongs to this one dialog. A test that closes it and opens another must set
        // it again, as the rename test does.
        d = dialog->GetSafeHwnd();
    }
    void TearDown() override {
        // The dialog works on the fixture's plot, so it is closed before the base takes the
        // fixture down.
        Close(dialog);
        LegacyPlotDialog::TearDown();
    }
    // Whether the plot's XML form reads into a new plot that writes it again
    // as it was.
    void ExpectTheSceneReadsBack() {
        // Goes once round: write the plot, read that text into a new plot and write again. Its
        // assertions return only from this method, so callers that have to stop on a failure wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        const std::wstring xml = XmlOf(plot);
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(xml.c_str()));
        int position = 0;
        // The section that is read is the first one below the document's root, the "Plot" element
        // that XmlOf puts round the content.
        XMLSection* root = document.GetRoot()->GetNextSection(position);
        Plot* copy = PlotManagerGetD3DPlot(handle, PlotManagerCreateD3DPlot(handle));
        ASSERT_NE(nullptr, copy);
        ASSERT_EQ(1, copy->ReadXML(root, kPlotXmlVersion)) << TreeLevels(*dialog) << " levels";
        // Compared inside EXPECT_TRUE, so that a difference does not print two complete scenes
        // into the log.
        EXPECT_TRUE(xml == XmlOf(copy)) << "the copy writes as the plot";
    }
    // SendMessage returns only when the command has been handled, including the boxes it opens. A
    // test must therefore have its scripted answers in place before it calls this.
    void Command(UINT id) { ::SendMessageW(d, WM_COMMAND, id, 0); }
    // The objects under a tree path as the tree shows them (labels below the
    // item, in order).
    std::vector<std::wstring> ChildLabels(std::vector<std::wstring> path) {
        CD3DTreeCtrl& tree = dialog->GetTree();
        std::vector<std::wstring> labels;
        HTREEITEM item = user::FindTreeItem(d, CD3DPlotDialog::kTree, path);
        // A path that is not in the tree gives an empty list, the same as an object without
        // children, so tests compare the labels themselves or check the size first.
        for (HTREEITEM child = item ? tree.GetChildItem(item) : nullptr; child; child = tree.GetNextSiblingItem(child))
            labels.push_back(tree.GetItemText(child).GetString());
        return labels;
    }
    // The clipboard text of the object at the path: its XML form.
    std::wstring CopyOf(std::vector<std::wstring> path) {
        // Has side effects that tests must reckon with: it moves the selection to the object and
        // replaces the text on the dialog's clipboard.
        EXPECT_TRUE(Select(*dialog, path));
        Command(CD3DPlotDialog::kCmdCopy);
        return dialog->GetClipboardText().GetString() ? dialog->GetClipboardText().GetString() : L"";
    }
    bool PasteEnabled() {
        CMenu* bar = dialog->GetMenu();
        // For an unknown command GetMenuState returns -1, which has the grayed bit set too, so a
        // missing item counts as not enabled.
        return bar && !(bar->GetMenuState(CD3DPlotDialog::kCmdPaste, MF_BYCOMMAND) & MF_GRAYED);
    }
    D3DBasicObject* ObjectAt(std::vector<std::wstring> path) {
        HTREEITEM item = user::FindTreeItem(d, CD3DPlotDialog::kTree, path);
        // Null when the path is not in the tree; the tests use this to show that an object is
        // gone.
        return item ? dialog->GetTree().ObjectOf(item) : nullptr;
    }
    std::unique_ptr<CD3DPlotDialog> dialog;
    HWND d = nullptr;
};

TEST_F(LegacyPlotDialogCommands, EachInsertAddsItsObjectLastUnderTheFrameAndOpensItsSheet) {
    // The five lights share kind 15, so for them the kind cannot tell one command from another and
    // the default name has to.
    const struct {
        UINT command;
        const wchar_t* name;
        int kind;
    } cases[] = {
        {32778, L"Reference Frame", 0}, {32801, L"Line", 13},     {32789, L"Cube", 3},
        {32799, L"Sphere", 8},          {32790, L"Cylinder", 4},  {32791, L"Cone", 5},
        {32805, L"Torus", 9},           {32804, L"Spiral", 10},   {32820, L"Beam", 11},
        {32797, L"Square", 6},          {32798, L"Circle", 7},    {32781, L"Camera", 14},
        {32806, L"Vector", 12},         {32782, L"Ambient Light", 15}, {32785, L"Point Light", 15},
        {32783, L"Spot Light", 15},     {32784, L"Directional Light", 15},
        {32786, L"Parallel Point Light", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.name).c_str());
        // Chosen again for every case, because an insert selects the new object. After "Line" the
        // next insert would otherwise aim at a shape and be refused.
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
        platform::ScriptedUiDriver driver;
        // Cancel closes the sheet without undoing the insert, so the object is still expected in
        // the tree.
        driver.Dialog(L"Visual Object Properties", {[](HWND sheet) { user::Click(sheet, IDCANCEL); }});
        // Made after the driver and so destroyed before it, at the end of each turn; the driver is
        // never in use after its own lifetime.
        platform::UiDriverScope scope(&driver);
        Command(c.command);
        EXPECT_TRUE(driver.Finished()) << "the sheet opened";
        const std::vector<std::wstring> labels = ChildLabels({L"World", L"Scenery"});
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(c.name, labels.back()) << "last, with its default name, kept after Cancel";
        ASSERT_NE(nullptr, dialog->GetSelectedObject());
        EXPECT_EQ(c.kind, dialog->GetSelectedObject()->GetKind()) << "the new object is selected";
        EXPECT_EQ(c.name, std::wstring(dialog->GetSelectedObject()->GetName().GetString()));
    }
}

TEST_F(LegacyPlotDialogCommands, InsertingUnderAShapeIsRefused) {
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    // The whole scene is kept as text, so the comparison at the end would also notice a change far
    // from the sphere.
    const std::wstring before = SceneXml();
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    Command(32789);
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Can only insert objects in reference frames", driver.Events()[0].text);
    EXPECT_EQ(L"Veltra Warning", driver.Events()[0].caption);
    EXPECT_EQ(before, SceneXml());
}

TEST_F(LegacyPlotDialogCommands, AGeometryFileBelowTheInstallationsXFilesIsStoredByItsName) {
    MyString installation;
    ASSERT_TRUE(GetInstallationDirectory(installation)) << "tests run from a bin folder";
    const std::filesystem::path folder =
        std::filesystem::path(platform::WideToUtf8(installation.GetString())) / "XFiles";
    // True only when the folder was not there before. It decides whether the test may remove it,
    // so an XFiles folder that already existed keeps its content.
    const bool made = std::filesystem::create_directories(folder);
    // Only the path matters: no file of this name is written by the test, and the insert is still
    // expected to make an object.
    const std::string path = (folder / "robot.x").string();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
    platform::ScriptedUiDriver driver;
    driver.File(platform::Utf8ToWide(path))
        .Dialog(L"Visual Object Properties", {[](HWND sheet) { user::Click(sheet, IDCANCEL); }});
    platform::UiDriverScope scope(&driver);
    Command(32779);
    // Removed before the checks, since a failing ASSERT leaves the test at once and would leave
    // the folder behind.
    if (made) std::filesystem::remove_all(folder);
    ASSERT_TRUE(driver.Finished());
    const platform::UiEvent request = driver.Events()[0];
    EXPECT_EQ(L"X-Files (*.x)|*.x|DXF-Files (*.dxf)|*.dxf|STL-Files (*.stl)|*.stl|All Files (*.*)|*.*||", request.text);
    D3DBasicObject* file = dialog->GetSelectedObject();
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(kD3DKindXFile, file->GetKind());
    // Only the part below XFiles is stored, so of the whole chosen path just "robot.x" appears in
    // the scene.
    EXPECT_NE(std::wstring::npos, SceneXml().find(L"<Filename><![CDATA[robot.x]]>"));
}

TEST_F(LegacyPlotDialogCommands, CopyPasteCutAndPasteAgain) {
    // Copy a frame with two children and paste it onto a cube: the copy is
    // equal in XML form.
    EXPECT_FALSE(PasteEnabled()) << "nothing copied yet";
    const std::wstring pair = CopyOf({L"World", L"Scenery", L"Pair"});
    EXPECT_EQ(0u, pair.find(L"<Scenery3D>\n <Frame>\n"));
    EXPECT_TRUE(PasteEnabled());
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    // The target is a cube. An insert command is refused there, but a paste is allowed below a
    // shape.
    Command(CD3DPlotDialog::kCmdPaste);
    D3DBasicObject* copy = ObjectAt({L"World", L"Scenery", L"Cube", L"Pair"});
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(copy, dialog->GetSelectedObject()) << "the pasted object is selected";
    EXPECT_EQ((std::vector<std::wstring>{L"Box", L"Ball"}), ChildLabels({L"World", L"Scenery", L"Cube", L"Pair"}));
    // The text has to be equal although the copy hangs one level deeper: the clipboard form does
    // not depend on the object's place in the tree.
    EXPECT_EQ(pair, CopyOf({L"World", L"Scenery", L"Cube", L"Pair"}));
    // Paste keeps the text: the same object pastes again.
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    Command(CD3DPlotDialog::kCmdPaste);
    // Two pastes give two children of the same name; names are not made unique.
    EXPECT_EQ((std::vector<std::wstring>{L"Pair", L"Pair"}), ChildLabels({L"World", L"Scenery", L"Cube"}));
    // Cut the last object of a frame, then paste it onto the frame again:
    // the frame is as it was.
    const std::wstring scenery = CopyOf({L"World", L"Scenery"});
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot"}));
    Command(CD3DPlotDialog::kCmdCut);
    EXPECT_EQ(L"Scenery", SelectedLabel(*dialog));
    EXPECT_EQ(nullptr, ObjectAt({L"World", L"Scenery", L"Robot"}));
    // No selection is needed in between, because the cut has moved it to the frame. A paste adds
    // at the end and the robot was the last child, so even the order comes out as before.
    Command(CD3DPlotDialog::kCmdPaste);
    EXPECT_EQ(scenery, CopyOf({L"World", L"Scenery"}));
}

TEST_F(LegacyPlotDialogCommands, PasteIntoAGeometryFilesChildIsRefusedAndCopyOfOneDoesNothing) {
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot", L"Base"}));
    Command(CD3DPlotDialog::kCmdCopy);
    EXPECT_FALSE(PasteEnabled()) << "a sub-object is not copied";
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    // Fills the clipboard with something that can be pasted, so the refusal that follows can only
    // come from the target and not from an empty clipboard.
    Command(CD3DPlotDialog::kCmdCopy);
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot", L"Base"}));
    const std::wstring before = SceneXml();
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdPaste);
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Cannot paste objects in X-file childs", driver.Events()[0].text);
    EXPECT_EQ(before, SceneXml());
}

TEST_F(LegacyPlotDialogCommands, RenameTakesTheEditedTextAndTheLabelShowsTheName) {
    const struct {
        const char* name;
        const wchar_t* typed;
        bool commit;
        const wchar_t* expected;
    } cases[] = {
        {"renamed", L"Box 2", true, L"Box 2"},
        {"cancelled", L"Ignored", false, L"Cube"},
        {"an empty name", L"", true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case has changed the name, and each one needs a cube called "Cube" to start
        // from. The fixture is loaded again and the dialog reopened on it, with the window handle
        // renewed.
        LoadFixture();
        Close(dialog);
        dialog = OpenHere();
        d = dialog->GetSafeHwnd();
        HTREEITEM item = user::FindTreeItem(d, CD3DPlotDialog::kTree, {L"World", L"Scenery", L"Cube"});
        ASSERT_TRUE(item);
        ASSERT_TRUE(user::SelectTreeItem(d, CD3DPlotDialog::kTree, item));
        // The object is taken before the edit, so its name can be compared with the label in the
        // tree: both must agree, also after a cancelled edit.
        D3DBasicObject* cube = dialog->GetSelectedObject();
        user::EditTreeLabel(d, CD3DPlotDialog::kTree, item, c.typed, c.commit);
        // An emptied name may come back as a null pointer; it is turned into an empty string
        // before the comparison.
        EXPECT_EQ(c.expected, std::wstring(cube->GetName().GetString() ? cube->GetName().GetString() : L""));
        EXPECT_EQ(c.expected, std::wstring(dialog->GetTree().GetItemText(item).GetString()));
    }
}

TEST_F(LegacyPlotDialogCommands, DeleteRemovesTheObjectAndSelectsItsFrame) {
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Torus"}));
    Command(CD3DPlotDialog::kCmdDelete);
    EXPECT_EQ(L"Scenery", SelectedLabel(*dialog));
    EXPECT_EQ(nullptr, ObjectAt({L"World", L"Scenery", L"Torus"}));
    // Searches the complete scene, so it relies on the fixture holding a single torus.
    EXPECT_EQ(std::wstring::npos, SceneXml().find(L"<Torus>"));
}

TEST_F(LegacyPlotDialogCommands, TheWholeSceneSavedAndLoadedUnderTheRootGivesASecondFrame) {
    testing_support::TempDir folder;
    const std::wstring path = platform::Utf8ToWide(folder.file("whole.scn"));
    const std::wstring world = CopyOf({L"World"});
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    platform::ScriptedUiDriver driver;
    // Yes asks for the whole scene although a cube is selected; the tests that answer No get the
    // selected object alone. The first file answers the save, the second the load.
    driver.MessageBox(IDYES).File(path).File(path);
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    ASSERT_TRUE(Select(*dialog, {L"World"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    EXPECT_TRUE(driver.Finished());
    const std::vector<std::wstring> labels = ChildLabels({L"World"});
    // The root has two children of its own, so the loaded frame must be the third and last.
    ASSERT_EQ(3u, labels.size());
    EXPECT_EQ(L"World", labels[2]);
    EXPECT_EQ(L"World", SelectedLabel(*dialog)) << "the loaded frame";
    EXPECT_EQ(L"Veltra Question", driver.Events()[0].caption);
    EXPECT_EQ(L"veltra Scenery Files (*.scn)|*.scn|All Files (*.*)|*.*||", driver.Events()[1].text);
    // The snapshot was taken before the load. The text of the second "World" must equal it, which
    // shows that nothing was lost on the way through the file.
    EXPECT_EQ(world, CopyOf({L"World", L"World"})) << "a copy of the whole scene";
}

// A scenery file chosen in a folder named with Latin-1 bytes (no UTF-8) is
// saved and loaded under its own name.
TEST_F(LegacyPlotDialogCommands, ASceneryFileNamedWithOtherBytesIsSavedAndLoadedThere) {
    testing_support::TempDir folder;
    // A hex escape takes in every hex digit that follows; here it ends because t is none, and so
    // does the one before the r in the file name below.
    ASSERT_TRUE(std::filesystem::create_directory(folder.file("bytes-\xE9t\xE9")));
    const std::string file = folder.file("bytes-\xE9t\xE9/sph\xE8re.scn");
    // These bytes are not valid UTF-8, so the name goes through the file name conversion and not
    // through Utf8ToWide as in the other tests.
    const std::wstring path = platform::FileNameToWide(file);
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO).File(path).File(path);
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    // Asks for the file under its original bytes, which proves that the wide name was turned back
    // into the same ones.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    const size_t before = ChildLabels({L"World"}).size();
    ASSERT_TRUE(Select(*dialog, {L"World"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(ChildLabels({L"World"}).size(), before + 1) << "the sphere loaded under the root";
}

TEST_F(LegacyPlotDialogCommands, AFileThatCannotBeWrittenIsLoggedAndLeavesNothing) {
    testing_support::TempDir folder;
    // The folder in the middle of the path is never made, so the file cannot be opened for
    // writing.
    const std::string path = folder.file("no such folder/sphere.scn");
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO).File(platform::Utf8ToWide(path));
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(std::filesystem::exists(path));
    bool logged = false;
    // The line may reach the log only after the command has returned, so messages are pumped until
    // it shows up. A hundred turns of 10 ms limit the wait to about a second.
    for (int i = 0; i < 100 && !logged; ++i) {
        host.Notify().Pump();
        for (const std::wstring& line : host.LogLines()) logged |= line.find(L"Error writing file") != std::wstring::npos;
        if (!logged) ::Sleep(10);
    }
    EXPECT_TRUE(logged);
}

TEST_F(LegacyPlotDialogCommands, ASphereSavedAloneLoadsUnderACubeAndUnderAGeometryFilesChild) {
    testing_support::TempDir folder;
    const std::wstring path = platform::Utf8ToWide(folder.file("sphere.scn"));
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    platform::ScriptedUiDriver driver;
    // No saves only the selected sphere. The first path answers that save, the other two the loads
    // below.
    driver.MessageBox(IDNO).File(path).File(path).File(path);
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    EXPECT_EQ((std::vector<std::wstring>{L"Sphere"}), ChildLabels({L"World", L"Scenery", L"Cube"}));
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot", L"Arm"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    // Loading a file below a part of the geometry file is accepted, whereas a paste into such a
    // part is refused.
    EXPECT_EQ((std::vector<std::wstring>{L"Sphere"}), ChildLabels({L"World", L"Scenery", L"Robot", L"Arm"}));
    EXPECT_TRUE(driver.Finished());
}

// A geometry file's sub-object lives only in its file: no scenery file can
// bring it back alone, so Save Scene writes none for it and says so, as for
// a file that cannot be written.
TEST_F(LegacyPlotDialogCommands, ASubObjectOfAGeometryFileIsNotSavedAlone) {
    testing_support::TempDir folder;
    const std::string path = folder.file("base.scn");
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot", L"Base"}));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO).File(platform::Utf8ToWide(path));
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    EXPECT_TRUE(driver.Finished());
    // Prints the content of the file if one was written after all, to show what was put into it.
    EXPECT_FALSE(std::filesystem::exists(path)) << ReadFile(path);
    bool logged = false;
    for (int i = 0; i < 100 && !logged; ++i) {
        host.Notify().Pump();
        for (const std::wstring& line : host.LogLines()) logged |= line.find(L"Error writing file") != std::wstring::npos;
        if (!logged) ::Sleep(10);
    }
    EXPECT_TRUE(logged);
}

TEST_F(LegacyPlotDialogCommands, AnOlderTextFormFileAndBothSceneryElementsLoad) {
    testing_support::TempDir folder;
    const std::string child = folder.file("child.scn");
    // Here the scenery element lies one level down, inside an "Export" element, and must be found
    // there as well.
    ASSERT_TRUE(platform::WriteFileAtomic(
        child, "<?xml version=\"1.0\"?>\n<Export>\n<Scenery3D>\n <Torus>\n  <Name>Ring</Name>\n </Torus>\n"
               "</Scenery3D>\n</Export>\n"));
    const std::vector<std::wstring> files = {
        platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "frame_3_2.txt")), platform::Utf8ToWide(child)};
    platform::ScriptedUiDriver driver;
    // The answers are used up in this order, so the text form is loaded first and the "Ring"
    // second.
    for (const std::wstring& file : files) driver.File(file);
    platform::UiDriverScope scope(&driver);
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    // Needed again because a load selects what it has brought in; without it the torus would go
    // below "Text Frame".
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    const std::vector<std::wstring> labels = ChildLabels({L"World", L"Scenery"});
    // Stops here when there are too few labels, since size() - 2 on an unsigned number would wrap
    // round to a huge index.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(L"Text Frame", labels[labels.size() - 2]);
    EXPECT_EQ(L"Ring", labels.back());
    EXPECT_EQ((std::vector<std::wstring>{L"Text Cube"}), ChildLabels({L"World", L"Scenery", L"Text Frame"}));
}

TEST_F(LegacyPlotDialogCommands, DamagedFilesLeaveTheSceneUnchangedWithAMessage) {
    testing_support::TempDir folder;
    const std::string good = ReadFile(testing_support::TestDataFile(__FILE__, "frame_3_2.txt"));
    // The garbled text is written as two literals because E is a hex digit: in one piece it would
    // be read as part of the escape before it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated XML", "<?xml version=\"1.0\"?>\n<Scenery3D>\n <Frame>\n  <Name>F</Name>\n  <Childs>\n"},
        {"truncated text", good.substr(0, good.size() / 2)},
        {"garbled", "\x7f" "ELF\x01\x02\x03<<<>>>&&&\n\x00\x00"},
        {"an empty scenery element", "<Scenery3D></Scenery3D>"},
        {"an unknown object", "<Scenery3D><Teapot/></Scenery3D>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(std::string(c.name) + ".scn");
        ASSERT_TRUE(platform::WriteFileAtomic(path, c.bytes));
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
        // Taken per case, so a damaged file that changes the scene is reported under its own name
        // and does not make the following cases fail too.
        const std::wstring before = SceneXml();
        platform::ScriptedUiDriver driver;
        // The order of the answers is part of the test: first the file is chosen, then the message
        // about it appears.
        driver.File(platform::Utf8ToWide(path)).MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        Command(CD3DPlotDialog::kCmdLoadScene);
        EXPECT_TRUE(driver.Finished()) << "the message was shown";
        EXPECT_EQ(before, SceneXml());
    }
}

TEST_F(LegacyPlotDialogCommands, ASavedNameOutsideAsciiIsUtf8) {
    testing_support::TempDir folder;
    const std::string path = folder.file("wuerfel.scn");
    // The umlaut is only in the object's name, while the file name stays ASCII, so the test
    // depends on the encoding of the content alone.
    HTREEITEM item = user::FindTreeItem(d, CD3DPlotDialog::kTree, {L"World", L"Scenery", L"Cube"});
    ASSERT_TRUE(user::SelectTreeItem(d, CD3DPlotDialog::kTree, item));
    user::EditTreeLabel(d, CD3DPlotDialog::kTree, item, L"W\u00fcrfel", true);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO).File(platform::Utf8ToWide(path));
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    const std::string bytes = ReadFile(path);
    // A position of 0 means that the file starts with this declaration; it would not hold with a
    // byte order mark in front or with a bare line feed.
    EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // The name's letters as UTF-8 (Python's reader takes such a file: the
    // scenery tests of legacy_scene).
    EXPECT_NE(std::string::npos, bytes.find("<Name>W\xc3\xbc" "rfel</Name>"));
}

TEST_F(LegacyPlotDialogCommands, BoundValuesOfAPastedOrLoadedSubtreeFollowThePlaybackIndex) {
    ASSERT_NO_FATAL_FAILURE(LogRunOfP());
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    // These steps on the dialog's own controls bind the cube's X position to p. It has to be done
    // before the copy and the save, so that both carry the name and not a number.
    ASSERT_TRUE(user::Click(d, 1197));
    ASSERT_TRUE(user::SetText(d, 1199, L"p"));
    ASSERT_TRUE(user::Focus(d, 1210));
    Command(CD3DPlotDialog::kCmdCopy);
    testing_support::TempDir folder;
    const std::wstring path = platform::Utf8ToWide(folder.file("bound.scn"));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO).File(path).File(path);
    platform::UiDriverScope scope(&driver);
    Command(CD3DPlotDialog::kCmdSaveScene);
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Pair"}));
    Command(CD3DPlotDialog::kCmdPaste);
    D3DBasicObject* pasted = dialog->GetSelectedObject();
    // The paste has selected the new cube, so the frame is chosen again; the two copies then stand
    // side by side below "Pair".
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Pair"}));
    Command(CD3DPlotDialog::kCmdLoadScene);
    D3DBasicObject* loaded = dialog->GetSelectedObject();
    // Two different objects are needed, otherwise the checks below would look at one copy twice.
    ASSERT_TRUE(pasted && loaded && pasted != loaded);
    for (D3DBasicObject* object : {pasted, loaded}) EXPECT_EQ(L"p", NameOf(object->Position.GetX()));
    // Only the position is moved, with nothing loaded or pasted again. Both copies must follow
    // from the second sample (10) to the third (20), which shows that they are bound to the plot's
    // playback like objects that were there from the start.
    plot->SetPlaybackPosition(0, 1);
    EXPECT_FLOAT_EQ(10.0f, pasted->Position.GetX()->GetValue());
    EXPECT_FLOAT_EQ(10.0f, loaded->Position.GetX()->GetValue());
    plot->SetPlaybackPosition(0, 2);
    EXPECT_FLOAT_EQ(20.0f, pasted->Position.GetX()->GetValue());
    EXPECT_FLOAT_EQ(20.0f, loaded->Position.GetX()->GetValue());
    // TearDown calls Close on the same pointer once more, so Close has to accept a dialog that is
    // already closed.
    Close(dialog);
}

// The message of an object that would nest the scene deeper than it reads.
const std::wstring kTooDeep = L"The object cannot be added here: the scene would be nested deeper than " +
                              std::to_wstring(D3DBasicObject::kMaxReadNesting) + L" levels and could not be read again.";

// Pasting a chain into its own deepest frame, again and again, doubles its
// depth: the paste that would nest the scene deeper than it reads is
// refused with a message, and the scene is saved as it then stands.
TEST_F(LegacyPlotDialogCommands, RepeatedPastesStopWithAMessageBeforeTheSceneCannotBeRead) {
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    std::vector<std::wstring> deepest = {L"World", L"Scenery", L"Pair"};
    std::wstring before;
    // Ends at the first message box, the refusal. The twelve turns are only an upper limit: with
    // 256 levels the eighth paste is already the one refused.
    for (int paste = 0; paste < 12 && driver.Events().empty(); ++paste) {
        // Checked before every paste, so each state that an accepted paste has left must still
        // read back, not just the last one.
        ASSERT_NO_FATAL_FAILURE(ExpectTheSceneReadsBack());
        CopyOf({L"World", L"Scenery", L"Pair"});
        ASSERT_TRUE(Select(*dialog, deepest));
        before = SceneXml();
        Command(CD3DPlotDialog::kCmdPaste);
        // The path holds "World", "Scenery" and n - 2 times "Pair"; a paste doubles the pairs,
        // giving 2 * (n - 2) + 2 = 2n - 2. From 3 it grows to 4, 6, 10, 18, 34, 66 and 130. The
        // next step would be 258, beyond the limit, so the path stays as it is after a refusal.
        if (driver.Events().empty()) deepest.resize(deepest.size() * 2 - 2, L"Pair");
    }
    ASSERT_EQ(1u, driver.Events().size()) << "no paste was refused";
    EXPECT_EQ(kTooDeep, driver.Events()[0].text);
    EXPECT_EQ(L"Veltra Warning", driver.Events()[0].caption);
    EXPECT_TRUE(before == SceneXml()) << "the refused paste added nothing";
    EXPECT_EQ(deepest.back(), SelectedLabel(*dialog));
    const int levels = TreeLevels(*dialog);
    // Since a paste about doubles the depth, the refusal may come only when more than half of the
    // allowed levels are in use. A smaller depth would mean that it came too early.
    EXPECT_GT(levels, D3DBasicObject::kMaxReadNesting / 2);
    EXPECT_LE(levels, D3DBasicObject::kMaxReadNesting);
    ExpectTheSceneReadsBack();
}

// Below a frame on the deepest level that reads, each way of adding an
// object is refused with the message; one level up an object is added.
TEST_F(LegacyPlotDialogCommands, NothingIsAddedBelowTheDeepestLevelThatReads) {
    testing_support::TempDir folder;
    const std::wstring sphereFile = platform::Utf8ToWide(folder.file("sphere.scn"));
    {
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
        platform::ScriptedUiDriver save;
        save.MessageBox(IDNO).File(sphereFile);
        platform::UiDriverScope scope(&save);
        Command(CD3DPlotDialog::kCmdSaveScene);
        ASSERT_TRUE(save.Finished());
    }
    // A scenery file of frames "F3" to "F256", loaded under "Scenery"
    // (level 2).
    std::vector<std::wstring> path = {L"World", L"Scenery"};
    std::string chain = "<?xml version=\"1.0\"?>\n<Scenery3D>\n", ends;
    // The loop nests each frame in the "Childs" of the one before and collects the closing tags
    // separately. Levels 3 to 256 make 254 frames, so the last one stands exactly on the deepest
    // level that reads.
    for (int level = 3; level <= D3DBasicObject::kMaxReadNesting; ++level) {
        path.push_back(L"F" + std::to_wstring(level));
        chain += "<Frame><Name>F" + std::to_string(level) + "</Name><Childs>";
        ends += "</Childs></Frame>";
    }
    const std::string chainFile = folder.file("chain.scn");
    ASSERT_TRUE(platform::WriteFileAtomic(chainFile, chain + ends + "\n</Scenery3D>\n"));
    {
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
        platform::ScriptedUiDriver load;
        load.File(platform::Utf8ToWide(chainFile));
        platform::UiDriverScope scope(&load);
        Command(CD3DPlotDialog::kCmdLoadScene);
        ASSERT_TRUE(load.Finished());
        // The file reaches the limit without passing it, so it must load without any box; the
        // refusals below then start one level further down.
        ASSERT_TRUE(load.Problems().empty());
    }
    ASSERT_EQ(D3DBasicObject::kMaxReadNesting, TreeLevels(*dialog));
    // Gives the paste case something to paste, so that its message can only be about the depth.
    CopyOf({L"World", L"Scenery", L"Sphere"});

    const struct {
        const char* name;
        UINT command;
        std::wstring file;
    } cases[] = {
        {"insert a frame", 32778, L""},
        {"insert a cube", 32789, L""},
        {"insert a geometry file", 32779, platform::Utf8ToWide(folder.file("robot.x"))},
        {"paste", CD3DPlotDialog::kCmdPaste, L""},
        {"load a scenery file", CD3DPlotDialog::kCmdLoadScene, sphereFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Select(*dialog, path));
        const std::wstring before = SceneXml();
        platform::ScriptedUiDriver driver;
        // The two cases with a file first answer the file dialog; the refusal comes after that,
        // which is why the last event is compared and not the first.
        if (!c.file.empty()) driver.File(c.file);
        driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        Command(c.command);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty()) << "no sheet opened";
        ASSERT_FALSE(driver.Events().empty());
        EXPECT_EQ(kTooDeep, driver.Events().back().text);
        EXPECT_TRUE(before == SceneXml()) << "nothing added";
        EXPECT_EQ(path.back(), SelectedLabel(*dialog));
    }

    // Now "F255" is selected. A cube below it lands on level 256 beside "F256", the last level
    // allowed, so the sheet opens as usual.
    path.pop_back();
    ASSERT_TRUE(Select(*dialog, path));
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Visual Object Properties", {[](HWND sheet) { user::Click(sheet, IDCANCEL); }});
    platform::UiDriverScope scope(&driver);
    Command(32789);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ((std::vector<std::wstring>{L"F256", L"Cube"}), ChildLabels(path));
    EXPECT_EQ(L"Cube", SelectedLabel(*dialog));
    // The scene is now at its full depth with the new cube in it, and must still survive being
    // written and read.
    ExpectTheSceneReadsBack();
}

}  // namespace
