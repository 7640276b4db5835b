// The library page: the 93 rows walked as a tree, every caption in English
// and German, the pictures and item data of the filled tree, the stored
// templates (the generator's output, well-formed XML, the listed element
// data, inserted into an empty model), and a leaf dragged onto the 3D view.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "FrameFixture.h"
#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorApplicationView.h"
#include "multibody/Joint3D.h"
#include "multibody/LibraryTreeView.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Port3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/clipboard.h"
#include "platform/ctrlconst.h"
#include "platform/memory.h"
#include "platform/ole.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winconst.h"
#include "scene/GLCube.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "testing/GlDisplayTest.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/scene/SceneTestWindow.h"

namespace library_tree_view_test {

// Brings wide program text to UTF-8, so that it compares with the narrow literals of the tables
// below and with the bytes of the template files, and prints readably when a comparison fails.
std::string Utf8(const std::wstring& text) { return platform::WideToUtf8(text); }

// Switches the process-wide language. "EN" goes back to the editor's own language set; any other
// code writes a small language file and selects German from it, whatever the code says. A further
// language would need a branch of its own here.
void SelectLibraryLanguage(const char* code) {
    if (std::string(code) == "EN") {
        editor_languages::UseEditorLanguages();
        return;
    }
    // The German texts are the test's own, kept in a file under the test's home, so the expected
    // captions depend on the messages written here and not on the wording of a shipped
    // translation.
    const std::string path = testing_support::TestHome() + "/library.lan";
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before SetLanguage opens it. With a named stream the text could still sit in
    // the buffer at that point.
    std::ofstream(path)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n <Language name=\"English\" code=\"EN\"/>\n"
           " <Language name=\"German-Deutsch\" code=\"DE\">\n"
           "  <Message name=\"IDS_BODIES_STRING\">K\xc3\xb6rper</Message>\n"
           "  <Message name=\"IDS_BODY_STRING\">K\xc3\xb6rper</Message>\n"
           "  <Message name=\"IDS_JOINTS_STRING\">Gelenke</Message>\n"
           "  <Message name=\"IDS_PURE_ROTATION_STRING\">Rotation</Message>\n"
           "  <Message name=\"IDS_NON_ACTUATED_STRING\">Nicht angetrieben</Message>\n"
           "  <Message name=\"IDS_ACTUATED_STRING\">Angetrieben</Message>\n"
           "  <Message name=\"IDS_ROTATION_STRING\">Drehung</Message>\n"
           "  <Message name=\"IDS_HINGE_STRING\">Scharnier</Message>\n"
           "  <Message name=\"IDS_PURE_TRANSLATION_STRING\">Translation</Message>\n"
           "  <Message name=\"IDS_TRANSLATION_STRING\">Verschiebung</Message>\n"
           "  <Message name=\"IDS_WELD_JOINT_STRING\">Feste Verbindung</Message>\n"
           "  <Message name=\"IDS_FREE_MOVING_JOINT_STRING\">Frei beweglich (6 FG)</Message>\n"
           "  <Message name=\"IDS_SENSORS_STRING\">Sensoren</Message>\n"
           "  <Message name=\"IDS_POSITION_STRING\">Position</Message>\n"
           "  <Message name=\"IDS_ORIENTATION_STRING\">Orientierung</Message>\n"
           "  <Message name=\"IDS_VELOCITY_STRING\">Geschwindigkeit</Message>\n"
           "  <Message name=\"IDS_OMEGA_STRING\">Omega</Message>\n"
           "  <Message name=\"IDS_ACCELERATION_STRING\">Beschleunigung</Message>\n"
           "  <Message name=\"IDS_ROTATIONAL_ACCELERATION_STRING\">Drehbeschleunigung</Message>\n"
           "  <Message name=\"IDS_JACOBIAN_MATRIX\">Jacobi-Matrix</Message>\n"
           "  <Message name=\"IDS_ACTUATORS_STRING\">Aktoren</Message>\n"
           "  <Message name=\"IDS_POWER_STRING\">Leistungsport</Message>\n"
           "  <Message name=\"IDS_SIGNAL_STRING\">Signal</Message>\n"
           "  <Message name=\"IDS_TORQUE_STRING\">Moment</Message>\n"
           "  <Message name=\"IDS_FORCE_STRING\">Kraft</Message>\n"
           " </Language>\n</Languages>\n";
    // A fatal assertion only returns from the function it stands in. If the language can't be set,
    // the failure is recorded and the calling test goes on, so failing German captions further
    // down may be a consequence of this line.
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"DE", L""), platform::Utf8ToWide(path).c_str()));
}

// Holds a language for one block and goes back to English when the block ends, also when a fatal
// assertion leaves the test early. The language is global state, so without the destructor a later
// test in the same process would start in German.
struct LanguageScope {
    explicit LanguageScope(const char* code) { SelectLibraryLanguage(code); }
    ~LanguageScope() { SelectLibraryLanguage("EN"); }
};

// (row -> caption in English and German, whether it is a leaf).
struct CaptionRow {
    const char* english;
    const char* german;
    // True for a row that stands for a template and can be dragged, false for a folder. It has to
    // agree with the templateId of the same row in CLibraryTreeView::Rows(), where -1 marks a
    // folder.
    bool leaf;
};

// The expected captions in tree order, depth first. Row r here belongs to row r of
// CLibraryTreeView::Rows(); position is the only link, because captions such as "X-Rotation" or
// "Translation" occur several times. A row added to the library must be added at the same place
// here.
const std::vector<CaptionRow>& CaptionRows() {
    // Many captions are put together from a translated word and a fixed part: "Drehung" gives
    // "X-Drehung" and also "DrehungMatrix (3x3)". Words for which the test's file has no message,
    // such as "Compliance" and "Balljoint X-Connection", are expected unchanged in German. The
    // joint folder "Rotation" stays "Rotation" while the sensor folder of that name becomes
    // "Drehung", since the file gives different texts to the two messages.
    static const std::vector<CaptionRow> rows = {
        {"Bodies", "K\xc3\xb6rper", false},
        {"Body", "K\xc3\xb6rper", true},
        {"Joints", "Gelenke", false},
        {"Rotation", "Rotation", false},
        {"Non-Actuated", "Nicht angetrieben", false},
        {"X-Rotation", "X-Drehung", true},
        {"Y-Rotation", "Y-Drehung", true},
        {"Z-Rotation", "Z-Drehung", true},
        {"Hinge X-Rotation", "Scharnier X-Drehung", true},
        {"Hinge Y-Rotation", "Scharnier Y-Drehung", true},
        {"Hinge Z-Rotation", "Scharnier Z-Drehung", true},
        {"Balljoint X-Connection", "Balljoint X-Connection", true},
        {"Balljoint Y-Connection", "Balljoint Y-Connection", true},
        {"Balljoint Z-Connection", "Balljoint Z-Connection", true},
        {"Actuated", "Angetrieben", false},
        {"X-Rotation", "X-Drehung", true},
        {"Y-Rotation", "Y-Drehung", true},
        {"Z-Rotation", "Z-Drehung", true},
        {"Hinge X-Rotation", "Scharnier X-Drehung", true},
        {"Hinge Y-Rotation", "Scharnier Y-Drehung", true},
        {"Hinge Z-Rotation", "Scharnier Z-Drehung", true},
        {"Translation", "Translation", false},
        {"Non-Actuated", "Nicht angetrieben", false},
        {"X-Translation", "X-Verschiebung", true},
        {"Y-Translation", "Y-Verschiebung", true},
        {"Z-Translation", "Z-Verschiebung", true},
        {"Actuated", "Angetrieben", false},
        {"X-Translation", "X-Verschiebung", true},
        {"Y-Translation", "Y-Verschiebung", true},
        {"Z-Translation", "Z-Verschiebung", true},
        {"Weld Joint", "Feste Verbindung", true},
        {"Free Moving (6-DOF)", "Frei beweglich (6 FG)", true},
        {"Compliance", "Compliance", true},
        {"Sensors", "Sensoren", false},
        {"Position/Orientation", "Position/Orientierung", false},
        {"Position", "Position", false},
        {"Position-X", "Position-X", true},
        {"Position-Y", "Position-Y", true},
        {"Position-Z", "Position-Z", true},
        {"Position (3x1)", "Position (3x1)", true},
        {"Orientation", "Orientierung", false},
        {"HMatrix (4x4)", "HMatrix (4x4)", true},
        {"RotationMatrix (3x3)", "DrehungMatrix (3x3)", true},
        {"Velocity", "Geschwindigkeit", false},
        {"Translation", "Verschiebung", false},
        {"Velocity-X", "Geschwindigkeit-X", true},
        {"Velocity-Y", "Geschwindigkeit-Y", true},
        {"Velocity-Z", "Geschwindigkeit-Z", true},
        {"Velocity (3x1)", "Geschwindigkeit (3x1)", true},
        {"Rotation", "Drehung", false},
        {"Omega-X", "Omega-X", true},
        {"Omega-Y", "Omega-Y", true},
        {"Omega-Z", "Omega-Z", true},
        {"Omega (3x1)", "Omega (3x1)", true},
        {"Omega & Velocity (6x1)", "Omega & Geschwindigkeit (6x1)", true},
        {"Acceleration", "Beschleunigung", false},
        {"Translation", "Verschiebung", false},
        {"Acceleration-X", "Beschleunigung-X", true},
        {"Acceleration-Y", "Beschleunigung-Y", true},
        {"Acceleration-Z", "Beschleunigung-Z", true},
        {"Acceleration (3x1)", "Beschleunigung (3x1)", true},
        {"Rotation", "Drehung", false},
        {"Rotational Acceleration-X", "Drehbeschleunigung-X", true},
        {"Rotational Acceleration-Y", "Drehbeschleunigung-Y", true},
        {"Rotational Acceleration-Z", "Drehbeschleunigung-Z", true},
        {"Rotational Acceleration (3x1)", "Drehbeschleunigung (3x1)", true},
        {"Rotational Acceleration & Acceleration (6x1)", "Drehbeschleunigung & Beschleunigung (6x1)", true},
        {"Jacobian-Matrix (6xn)", "Jacobi-Matrix (6xn)", true},
        {"Actuators", "Aktoren", false},
        {"Powerport", "Leistungsport", false},
        {"Rotation", "Drehung", false},
        {"Torque-X", "Moment-X", true},
        {"Torque-Y", "Moment-Y", true},
        {"Torque-Z", "Moment-Z", true},
        {"Torque (3x1)", "Moment (3x1)", true},
        {"Translation", "Verschiebung", false},
        {"Force-X", "Kraft-X", true},
        {"Force-Y", "Kraft-Y", true},
        {"Force-Z", "Kraft-Z", true},
        {"Force (3x1)", "Kraft (3x1)", true},
        {"Torque & Force (6x1)", "Moment & Kraft (6x1)", true},
        {"Signal", "Signal", false},
        {"Rotation", "Drehung", false},
        {"Torque-X", "Moment-X", true},
        {"Torque-Y", "Moment-Y", true},
        {"Torque-Z", "Moment-Z", true},
        {"Torque (3x1)", "Moment (3x1)", true},
        {"Translation", "Verschiebung", false},
        {"Force-X", "Kraft-X", true},
        {"Force-Y", "Kraft-Y", true},
        {"Force-Z", "Kraft-Z", true},
        {"Force (3x1)", "Kraft (3x1)", true},
        {"Torque & Force (6x1)", "Moment & Kraft (6x1)", true},
    };
    return rows;
}

// Checks the static table alone, without a window: one pass from top to bottom compares each row
// with the one before it and, for a folder, with the one after it. That is enough to prove that
// the flat list of levels describes a tree.
TEST(LibraryTreeView, TheRowsFormATreeWhoseLeavesNameDistinctTemplates) {
    const auto& rows = CLibraryTreeView::Rows();
    ASSERT_EQ(rows.size(), 93u);
    EXPECT_EQ(rows.front().level, 0);
    std::set<int> templates;
    // Level of the row before. Starting at 0 would let the first row be at level 1, which is why
    // the first row's level is checked on its own above.
    int previous = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_GE(rows[r].level, 0);
        EXPECT_LE(rows[r].level, 3);
        // The parent (the last row one level up) is always set.
        EXPECT_LE(rows[r].level, previous + 1);
        // Set only after the comparison. Going deeper is allowed one level at a time, going back
        // up by any number: after a row at level 1 the next may be at 0, 1 or 2, but a 3 would
        // have no parent.
        previous = rows[r].level;
        const bool leaf = rows[r].templateId != -1;
        EXPECT_EQ(leaf, CaptionRows()[r].leaf);
        if (leaf) {
            // The insertion reports false for a number already in the set, so a template used by
            // two rows fails at the second of them.
            EXPECT_TRUE(templates.insert(rows[r].templateId).second);
        }
        // A folder is followed by its children.
        if (!leaf) {
            // Guards the read of row r + 1 in the next check. It also means that the last row of
            // the table can't be a folder, and the check after it rules out empty folders anywhere
            // else.
            ASSERT_LT(r + 1, rows.size());
            EXPECT_EQ(rows[r + 1].level, rows[r].level + 1);
        }
    }
    // 93 rows less 25 folders leave 68 leaves, each with its own number. The stored files and the
    // table of element data are held to the same count, so a new leaf changes all three places.
    EXPECT_EQ(templates.size(), 68u);
}

// A visible library page inside a plain popup window, for tests that need the filled tree but not
// the editor's frame. The page is a child window, so the parent has to be created first.
struct LibraryPage {
    LibraryPage() {
        parent.CreateEx(0, nullptr, L"Workspace", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 900), nullptr, 0);
        page.Create(CLibraryTreeView::IDD, &parent);
        page.MoveWindow(0, 0, 300, 900);
        page.ShowWindow(SW_SHOW);
    }
    ~LibraryPage() {
        // The page goes before its parent: destroying the parent window first would take the child
        // window with it, and the page would then be destroyed a second time.
        page.DestroyWindow();
        parent.DestroyWindow();
    }
    CTreeCtrl& Tree() { return page.GetTreeControl(); }
    // The items depth first, with their depth.
    void Walk(HTREEITEM first, int depth, std::vector<std::pair<HTREEITEM, int>>& out) {
        // Each item is recorded before its children, and its children before its next sibling.
        // This is the order in which the library's rows are listed, so the position in the result
        // can be used as the row number. A null first item, as under a leaf, ends the recursion.
        for (HTREEITEM item = first; item; item = Tree().GetNextSiblingItem(item)) {
            out.emplace_back(item, depth);
            Walk(Tree().GetChildItem(item), depth + 1, out);
        }
    }
    std::vector<std::pair<HTREEITEM, int>> Items() {
        std::vector<std::pair<HTREEITEM, int>> items;
        // The root item is the first item of the top level; the other top-level items are reached
        // as its siblings, so one call covers the whole tree.
        Walk(Tree().GetRootItem(), 0, items);
        return items;
    }
    CWnd parent;
    CLibraryTreeView page;
};

// One page is filled twice, first in English and then in German. The second pass therefore also
// shows that Update replaces the old items: if it added to them, the count would no longer be 93.
TEST(LibraryTreeView, EveryRowShowsItsCaptionInEnglishAndGermanWithItsPicturesAndTemplate) {
    LibraryPage f;
    // Two pictures for each of the 93 rows, one for the normal and one for the selected state.
    ASSERT_EQ(f.page.GetImageList().GetImageCount(), 186);
    for (const char* language : {"EN", "DE"}) {
        SCOPED_TRACE(language);
        LanguageScope scope(language);
        // The language must be in force before the refill, since the captions compared below are
        // those the tree got in this call. The scope lasts until the end of the loop body, after
        // the last comparison.
        f.page.Update(nullptr, 0);
        const auto items = f.Items();
        // Fatal on purpose: the loop below uses the item's position as index into both tables, and
        // more items than rows would read past their ends.
        ASSERT_EQ(items.size(), 93u);
        for (size_t r = 0; r < items.size(); ++r) {
            SCOPED_TRACE(r);
            const CaptionRow& expected = CaptionRows()[r];
            EXPECT_EQ(Utf8(static_cast<LPCWSTR>(f.Tree().GetItemText(items[r].first))),
                      std::string(language[0] == 'E' ? expected.english : expected.german));
            EXPECT_EQ(items[r].second, CLibraryTreeView::Rows()[r].level);
            int image = -1, selected = -1;
            f.Tree().GetItemImage(items[r].first, image, selected);
            // Row r uses pictures 2r and 2r + 1. Row 10 has 20 and 21, and the last row, 92, has
            // 184 and 185, which uses up the 186 pictures of the list.
            EXPECT_EQ(image, static_cast<int>(2 * r));
            EXPECT_EQ(selected, static_cast<int>(2 * r + 1));
            const auto data = static_cast<int>(f.Tree().GetItemData(items[r].first));
            // A leaf's item carries its template number. A folder's item carries 0, although the
            // row table marks folders with -1, so code that reads the item data has to test for 0.
            EXPECT_EQ(data, expected.leaf ? CLibraryTreeView::Rows()[r].templateId : 0);
            // After a change of language only the first level is expanded.
            const bool expanded = f.Tree().GetItemState(items[r].first, TVIS_EXPANDED) & TVIS_EXPANDED;
            EXPECT_EQ(expanded, items[r].second == 0);
        }
    }
}

// The stored template files, by resource number.
std::map<int, std::string> StoredTemplates() {
    std::map<int, std::string> files;
    // The folder is found from the place of this test's data, three steps up and then into
    // "templates", so the test doesn't depend on the directory it is started in.
    const std::filesystem::path folder =
        std::filesystem::path(testing_support::TestDataFile(__FILE__, "")).parent_path().parent_path().parent_path() /
        "templates";
    // std::stoi takes the digits at the start of the file name and stops at the first other
    // character, so "2101.xml" is filed under 2101. An .xml file whose name doesn't start with a
    // number throws here. Two files with the same number leave one entry in the map, which shows
    // as a wrong count in the test below.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".xml") files[std::stoi(entry.path().filename().string())] = entry.path();
    return files;
}

std::string ReadAll(const std::string& path) { return testing_support::ReadFileBytes(path); }

// Ties three copies of each template together: the stored file, what the generator writes now, and
// what the program loads under the number. After a change to the generator the stored files have
// to be written again, or the comparison fails.
TEST(LibraryTreeView, TheGeneratorWritesTheStoredTemplatesAndEachIsWellFormedXml) {
    const std::map<int, std::string> stored = StoredTemplates();
    ASSERT_EQ(stored.size(), 68u);
    testing_support::TempDir dir;
    // The generator is a program of its own that gets its output folder as argument. The quotes
    // keep a path with blanks together when the shell splits the command.
    const std::string command =
        std::string(VELTRA_TEST_FIXTURE_DIR "/multibody_library_templates '") + dir.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& [id, path] : stored) {
        SCOPED_TRACE(path);
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_EQ(ReadAll(dir.file(name)), ReadAll(path));
        // Needs xmllint on the path of the machine that runs the tests; with --noout it only
        // parses the file and reports through its exit status.
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
        // The program carries it under its number.
        MyString text;
        // Fatal, because the text is compared right after it. The loaded text is wide and is
        // turned back to UTF-8, so the comparison also fails if a character is lost on the way
        // into the program.
        ASSERT_EQ(LoadXmlDataResource(id, text), 1);
        EXPECT_EQ(Utf8(text.Text()), ReadAll(path));
    }
}

// An editing interface on a window without context, with a scene.
struct EmptyModel {
    // The order matters: the window is made with the editor's own manager, is then looked up in
    // that manager to be given to the editor, and only then is the scene created. The editor
    // member exists before the constructor's body runs, so its manager can be used here.
    EmptyModel() {
        window = new scene_test::TestGLWindow(editor.GetGLManager(), 400, 300, false);
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
    }
    BodyEditorInterface editor;
    scene_test::TestGLWindow* window = nullptr;
};

// One expected element. The kind decides how the other numbers are read: a body uses only id and
// name, a joint reads axisOrComponent as its axis, and a port reads it as its component selector.
struct TemplateData {
    int id;
    const wchar_t* name;
    int kind;           // 0 body, 1 joint, 5 port
    int type;           // joint or port type
    // For joints 0, 1 and 2 are X, Y and Z, and -1 means that no axis is checked. For ports that
    // carry one component of a twist, an acceleration or a wrench, 0 to 2 are the rotational parts
    // and 3 to 5 the translational ones: VelocityY1 has 4, TwistRotationY1 has 1. Ports for a
    // whole vector or matrix have 0.
    int axisOrComponent;
    int generatePort;   // joints; ports: the power-port flag
    int coordinates;    // ports: 0 body, 1 world
};

// Every leaf's template and the element it holds, as the library lists them.
const std::vector<TemplateData>& LibraryTemplateData() {
    // Some rows differ in one field only, which is what tells the library entries apart. 2102 and
    // 2111 are the same X rotation without and with a generated port; 2151 to 2159 repeat as 2160
    // to 2168 with the power-port flag cleared. 2123 and 2125 are equal here except for their
    // number and are told apart by the constraint checks in the test.
    static const std::vector<TemplateData> rows = {
        {2101, L"Body1", 0, 0, 0, 0, 0},
        {2102, L"RotationJointX1", 1, kPureRotationJoint, 0, 0, 0},
        {2103, L"RotationJointY1", 1, kPureRotationJoint, 1, 0, 0},
        {2104, L"RotationJointZ1", 1, kPureRotationJoint, 2, 0, 0},
        {2105, L"RotationHingeX1", 1, kPureRotationJoint, 0, 0, 0},
        {2106, L"RotationHingeY1", 1, kPureRotationJoint, 1, 0, 0},
        {2107, L"RotationHingeZ1", 1, kPureRotationJoint, 2, 0, 0},
        {2108, L"BallJoint1", 1, kFreeRotationJoint, -1, 0, 0},
        {2109, L"BallJoint1", 1, kFreeRotationJoint, -1, 0, 0},
        {2110, L"BallJoint1", 1, kFreeRotationJoint, -1, 0, 0},
        {2111, L"RotationJointX1", 1, kPureRotationJoint, 0, 1, 0},
        {2112, L"RotationJointY1", 1, kPureRotationJoint, 1, 1, 0},
        {2113, L"RotationJointZ1", 1, kPureRotationJoint, 2, 1, 0},
        {2114, L"RotationHingeX1", 1, kPureRotationJoint, 0, 1, 0},
        {2115, L"RotationHingeY1", 1, kPureRotationJoint, 1, 1, 0},
        {2116, L"RotationHingeZ1", 1, kPureRotationJoint, 2, 1, 0},
        {2117, L"TranslationJointX1", 1, kPureTranslationJoint, 0, 0, 0},
        {2118, L"TranslationJointY1", 1, kPureTranslationJoint, 1, 0, 0},
        {2119, L"TranslationJointZ1", 1, kPureTranslationJoint, 2, 0, 0},
        {2120, L"TranslationJointX1", 1, kPureTranslationJoint, 0, 1, 0},
        {2121, L"TranslationJointY1", 1, kPureTranslationJoint, 1, 1, 0},
        {2122, L"TranslationJointZ1", 1, kPureTranslationJoint, 2, 1, 0},
        {2123, L"WeldJoint1", 1, kWeldJoint, -1, 0, 0},
        {2124, L"FreeJoint1", 1, kFreeMovingJoint, -1, 0, 0},
        {2125, L"WeldJoint1", 1, kWeldJoint, -1, 0, 0},
        {2126, L"PositionX1", 5, kOutputPositionComponent, 0, 0, 1},
        {2127, L"PositionY1", 5, kOutputPositionComponent, 1, 0, 1},
        {2128, L"PositionZ1", 5, kOutputPositionComponent, 2, 0, 1},
        {2129, L"PositionVector1", 5, kOutputPositionVector, 0, 0, 1},
        {2130, L"HMatrix1", 5, kOutputHMatrix, 0, 0, 1},
        {2131, L"RotationMatrix1", 5, kOutputRotationMatrix, 0, 0, 1},
        {2132, L"VelocityX1", 5, kOutputTwistOneComponent, 3, 0, 1},
        {2133, L"VelocityY1", 5, kOutputTwistOneComponent, 4, 0, 1},
        {2134, L"VelocityZ1", 5, kOutputTwistOneComponent, 5, 0, 1},
        {2135, L"TwistTranslation1", 5, kOutputTwistTranslation, 0, 0, 1},
        {2136, L"TwistRotationX1", 5, kOutputTwistOneComponent, 0, 0, 1},
        {2137, L"TwistRotationY1", 5, kOutputTwistOneComponent, 1, 0, 1},
        {2138, L"TwistRotationZ1", 5, kOutputTwistOneComponent, 2, 0, 1},
        {2139, L"TwistRotation1", 5, kOutputTwistRotation, 0, 0, 1},
        {2140, L"Twist1", 5, kOutputTwistFull, 0, 0, 1},
        {2141, L"AccelerationX1", 5, kOutputAccelerationOneComponent, 3, 0, 1},
        {2142, L"AccelerationY1", 5, kOutputAccelerationOneComponent, 4, 0, 1},
        {2143, L"AccelerationZ1", 5, kOutputAccelerationOneComponent, 5, 0, 1},
        {2144, L"AccelerationTranslation1", 5, kOutputAccelerationTranslation, 0, 0, 1},
        {2145, L"AccelerationRotationX1", 5, kOutputAccelerationOneComponent, 0, 0, 1},
        {2146, L"AccelerationRotationY1", 5, kOutputAccelerationOneComponent, 1, 0, 1},
        {2147, L"AccelerationRotationZ1", 5, kOutputAccelerationOneComponent, 2, 0, 1},
        {2148, L"AccelerationRotation1", 5, kOutputAccelerationRotation, 0, 0, 1},
        {2149, L"Acceleration1", 5, kOutputAccelerationFull, 0, 0, 1},
        {2150, L"JMatrix1", 5, kOutputJMatrix, 0, 0, 1},
        {2151, L"TorqueX1", 5, kInputWrenchOneComponent, 0, 1, 0},
        {2152, L"TorqueY1", 5, kInputWrenchOneComponent, 1, 1, 0},
        {2153, L"TorqueZ1", 5, kInputWrenchOneComponent, 2, 1, 0},
        {2154, L"Torque1", 5, kInputWrenchRotation, 0, 1, 0},
        {2155, L"ForceX1", 5, kInputWrenchOneComponent, 3, 1, 0},
        {2156, L"ForceY1", 5, kInputWrenchOneComponent, 4, 1, 0},
        {2157, L"ForceZ1", 5, kInputWrenchOneComponent, 5, 1, 0},
        {2158, L"Force1", 5, kInputWrenchTranslation, 0, 1, 0},
        {2159, L"Wrench1", 5, kInputWrenchFull, 0, 1, 0},
        {2160, L"TorqueX1", 5, kInputWrenchOneComponent, 0, 0, 0},
        {2161, L"TorqueY1", 5, kInputWrenchOneComponent, 1, 0, 0},
        {2162, L"TorqueZ1", 5, kInputWrenchOneComponent, 2, 0, 0},
        {2163, L"Torque1", 5, kInputWrenchRotation, 0, 0, 0},
        {2164, L"ForceX1", 5, kInputWrenchOneComponent, 3, 0, 0},
        {2165, L"ForceY1", 5, kInputWrenchOneComponent, 4, 0, 0},
        {2166, L"ForceZ1", 5, kInputWrenchOneComponent, 5, 0, 0},
        {2167, L"Force1", 5, kInputWrenchTranslation, 0, 0, 0},
        {2168, L"Wrench1", 5, kInputWrenchFull, 0, 0, 0},
    };
    return rows;
}

// Takes each template through the path a user's element takes: load the text, insert it into a
// model, read the element back, give it bodies, generate. The failures of one template are marked
// with its name and number by the trace.
TEST(LibraryTreeView, EveryTemplateHoldsItsElementInsertsIntoAnEmptyModelAndGenerates) {
    ASSERT_EQ(LibraryTemplateData().size(), 68u);
    for (const TemplateData& t : LibraryTemplateData()) {
        SCOPED_TRACE(Utf8(t.name) + " " + std::to_string(t.id));
        MyString text;
        ASSERT_EQ(LoadXmlDataResource(t.id, text), 1);
        // A new editor for each template. The counts below expect exactly the inserted element,
        // and the stored IDs start at 0 in each template, so nothing may be left over from the one
        // before.
        EmptyModel m;
        ASSERT_EQ(m.editor.InsertText(text.Text(), nullptr), 1);
        BodyEditor* model = m.editor.GetModel();
        MyArray<Body3D*> bodies;
        model->GetBodies(bodies);
        MyArray<Joint3D*> joints;
        model->CollectJoints(joints);
        MyArray<Port3D*> ports;
        model->GetPorts(ports);
        // Exactly one element of the row's kind and none of the other two, so a template that
        // brings an extra body or port along fails too.
        EXPECT_EQ(bodies.GetCount(), t.kind == 0 ? 1 : 0);
        EXPECT_EQ(joints.GetCount(), t.kind == 1 ? 1 : 0);
        EXPECT_EQ(ports.GetCount(), t.kind == 5 ? 1 : 0);
        // The count is asked again because the check above isn't fatal: with no body in the list,
        // bodies[0] would be read out of range. The joint and port blocks do the same.
        if (t.kind == 0 && bodies.GetCount() == 1) {
            Body3D* body = bodies[0];
            EXPECT_EQ(Utf8(body->GetName().Text()), Utf8(t.name));
            EXPECT_EQ(body->GetDescription().GetLength(), 0);
            InertiaData inertia;
            body->GetInertiaData(inertia);
            EXPECT_EQ(inertia.Ixx, 0.1);
            EXPECT_EQ(inertia.Iyy, 0.1);
            EXPECT_EQ(inertia.Izz, 0.1);
            EXPECT_EQ(body->GetMass(), 1.0);
            EXPECT_NE(dynamic_cast<GLCube*>(body->GetMainGLObject()), nullptr);
        }
        if (t.kind == 1 && joints.GetCount() == 1) {
            Joint3D* joint = joints[0];
            EXPECT_EQ(Utf8(joint->GetName().Text()), Utf8(t.name));
            EXPECT_EQ(joint->GetJointType(), t.type);
            // Start values that are no valid axis, so an axis that GetMoveAxes leaves unset can't
            // pass for X, which is 0.
            int axis = -1, second = -1;
            double screw = 0;
            joint->GetMoveAxes(axis, second, screw);
            if (t.axisOrComponent >= 0) {
                EXPECT_EQ(axis, t.axisOrComponent);
            }
            EXPECT_EQ(joint->GetGeneratePort(), t.generatePort);
            EXPECT_EQ(joint->GetInitValLocked(), 0);
            // Fatal before the two entries are read. A joint always comes with both of its
            // connection points, in this order.
            ASSERT_EQ(joint->GetHingePointList().GetCount(), 2);
            EXPECT_EQ(Utf8(joint->GetHingePointList()[0]->GetName().Text()), "ConnectionPoint1");
            EXPECT_EQ(Utf8(joint->GetHingePointList()[1]->GetName().Text()), "ConnectionPoint2");
            const MyArray<double>& initial = joint->GetInitialValueList();
            // One free direction, so one start value. The free moving joint further down has 12,
            // and for the ball and weld joints the list isn't looked at.
            if (t.type == kPureRotationJoint || t.type == kPureTranslationJoint) {
                ASSERT_EQ(initial.GetCount(), 1);
                EXPECT_EQ(initial[0], 0.0);
            }
            if (t.type == kFreeRotationJoint) {
                EXPECT_EQ(joint->GetUserConstraint(), 0);
            }
            if (t.type == kWeldJoint || t.type == kFreeMovingJoint) {
                EXPECT_EQ(joint->GetUserDirection(), 1);
            }
            // Weld Joint and Compliance are both weld joints and even share the name WeldJoint1.
            // Only the template number says which one this is, and the constraint flag must be set
            // for Compliance alone.
            const bool compliance = t.id == 2125;
            if (t.type == kWeldJoint) {
                EXPECT_EQ(joint->GetConstraintJoint(), compliance ? 1 : 0);
            }
            if (compliance) {
                EXPECT_EQ(joint->GetUserConstraint(), 1);
                EXPECT_EQ(joint->GetOverrideConstraintParameter(), 1);
                EXPECT_EQ(joint->GetOutputGlobalConstraintParameters(), 0);
                // The six values fall into two groups of three, the second ten times the first. In
                // both groups the damper is a fiftieth of the spring: 200 to 10000 and 2000 to
                // 100000.
                const double springs[6] = {10000, 10000, 10000, 100000, 100000, 100000};
                const double dampers[6] = {200, 200, 200, 2000, 2000, 2000};
                for (int i = 0; i < 6; ++i) {
                    EXPECT_EQ(joint->GetConstraintSpringValues()[i], springs[i]) << i;
                    EXPECT_EQ(joint->GetConstraintDamperValues()[i], dampers[i]) << i;
                }
            }
            if (t.type == kFreeMovingJoint) {
                // An identity rotation and a zero translation: three ones
                // on the rotation's diagonal, the rest zeros.
                ASSERT_EQ(initial.GetCount(), 12);
                // The two results work together: with exactly three ones, a sum of absolute values
                // of 3 leaves nothing for the other nine entries, so they must be 0. Taking
                // absolute values keeps a pair such as 0.5 and -0.5 from cancelling out.
                double sum = 0;
                int ones = 0;
                for (int i = 0; i < 12; ++i) {
                    sum += std::abs(initial[i]);
                    ones += initial[i] == 1.0;
                }
                EXPECT_EQ(ones, 3);
                EXPECT_EQ(sum, 3.0);
            }
        }
        if (t.kind == 5 && ports.GetCount() == 1) {
            Port3D* port = ports[0];
            EXPECT_EQ(Utf8(port->GetName().Text()), Utf8(t.name));
            EXPECT_EQ(port->GetPortType(), t.type);
            EXPECT_EQ(port->GetPortComponentSelector(), t.axisOrComponent);
            EXPECT_EQ(port->GetPowerPort(), t.generatePort);
            EXPECT_EQ(port->GetCoordinateType(), t.coordinates);
            // A port has a single connection point, and it must exist before its name is read here
            // and before a body is attached to it below.
            ASSERT_NE(port->GetHingePoint(), nullptr);
            EXPECT_EQ(Utf8(port->GetHingePoint()->GetName().Text()), "ConnectionPoint1");
        }
        // The IDs inside are the renumbered ones.
        const std::string stored = Utf8(text.Text());
        // The closing "<" in each pattern marks the end of the ID, so "<ID>KP0<" is found neither
        // in "KP01" nor in "KP0\Hinge0". Vectors are used because the three lists differ in length
        // but must have one type in the conditional expression.
        for (const char* id : t.kind == 0   ? std::vector<const char*>{"<ID>Body0<"}
                              : t.kind == 1 ? std::vector<const char*>{"<ID>KP0<", "<ID>KP0\\Hinge0<", "<ID>KP0\\Hinge1<"}
                                            : std::vector<const char*>{"<ID>Port0<", "<ID>Port0\\Hinge0<"})
            EXPECT_NE(stored.find(id), std::string::npos) << id;
        // With bodies to hold its connection points (the library's body
        // inserted once per point) the element generates; the first body of
        // a joint is fixed to the world, but for a weld, and a port's body is
        // free: a model without a moving body does not generate.
        MyArray<HingePoint3D*> points;
        // Gathers the points that need a body: two for a joint, one for a port, none for a body
        // template. In the last case the loop that inserts bodies doesn't run and the body is
        // generated as it is.
        for (int i = 0; i < joints.GetCount(); ++i)
            for (int h = 0; h < joints[i]->GetHingePointList().GetCount(); ++h)
                points.Add(joints[i]->GetHingePointList()[h]);
        for (int i = 0; i < ports.GetCount(); ++i) points.Add(ports[i]->GetHingePoint());
        MyString bodyText;
        ASSERT_EQ(LoadXmlDataResource(2101, bodyText), 1);
        // Body h is for point h. A model with points had no body of its own, so after this
        // insertion there must be h + 1 bodies, and the new one is taken from the end of the list.
        // The two ends of a joint thus get different bodies.
        for (int h = 0; h < points.GetCount(); ++h) {
            ASSERT_EQ(m.editor.InsertText(bodyText.Text(), nullptr), 1);
            MyArray<Body3D*> held;
            model->GetBodies(held);
            ASSERT_EQ(held.GetCount(), h + 1);
            // Done only for the first point of a joint, so that its second body can move against a
            // fixed one. A weld leaves no movement between its bodies; with one of them fixed
            // nothing in the model would move.
            if (h == 0 && t.kind == 1 && t.type != kWeldJoint) held[0]->SetIsFixedWorld(1);
            points[h]->SetBody(held[h]);
        }
        MyString generated;
        EXPECT_EQ(m.editor.GenerateModelText(MyString(L"Library"), MyString(L""), MyString(L""), generated, 4.6), 1)
            << Utf8(m.editor.GetLastError().ToStdWstring());
        // A successful return alone could come with a text that leaves the element out; the name
        // must appear in the generated model.
        EXPECT_NE(Utf8(generated.Text()).find(Utf8(t.name)), std::string::npos);
    }
}

// The first of the three templates, 2108, serves as the reference for 2109 and 2110. The text is
// split at "<BodyEditor>": what follows must be equal, what stands before must differ.
TEST(LibraryTreeView, TheThreeBallJointsDifferOnlyInTheirPicture) {
    MyString texts[3];
    for (int i = 0; i < 3; ++i) ASSERT_EQ(LoadXmlDataResource(2108 + i, texts[i]), 1);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string a = Utf8(texts[0].Text());
        const std::string b = Utf8(texts[i].Text());
        // The BodyEditor sections are the same; the scenes are not.
        const size_t sectionA = a.find("<BodyEditor>");
        const size_t sectionB = b.find("<BodyEditor>");
        // Fatal, because substr throws for a start position of npos, which would end the test with
        // an exception instead of a clear message.
        ASSERT_NE(sectionA, std::string::npos);
        ASSERT_NE(sectionB, std::string::npos);
        EXPECT_EQ(a.substr(sectionA), b.substr(sectionB));
        EXPECT_NE(a.substr(0, sectionA), b.substr(0, sectionB));
        // The colour of the first shape.
        auto colour = [](const std::string& text) {
            // Gives the first colour entry from its opening tag up to its closing tag, or an empty
            // string if there is none. The search for the closing tag starts at the opening one,
            // so the two belong together.
            const size_t from = text.find("<MeshColor>");
            return from == std::string::npos ? std::string() : text.substr(from, text.find("</MeshColor>", from) - from);
        };
        // Makes sure that the reference has a colour at all, so that the inequality below compares
        // with a real value.
        EXPECT_FALSE(colour(a).empty());
        EXPECT_NE(colour(a), colour(b));
    }
}

// What a drag carried: the block under "CFBodyEditor".
class DragRecorder : public platform::ScriptedUiDriver {
public:
    // Looks into the drag before it is played out: counts it, copies the block, and then hands the
    // request to the scripted driver, which carries out the drop. Without the last call the view
    // would never get the element.
    DWORD OnDragDrop(const platform::DragRequest& request) override {
        ++drags;
        // Registering a name that is already registered returns the same number, so this finds the
        // format under which the library page offers its data, provided the name is spelled alike.
        const UINT format = RegisterClipboardFormat(L"CFBodyEditor");
        // Both a drag without data and one that lacks this format leave the block null; the drag
        // is still counted, and carried keeps its former content.
        if (HGLOBAL block = request.data ? request.data->CopyBlock(static_cast<CLIPFORMAT>(format)) : nullptr) {
            // The size of the whole memory block and not the length of the text, which is why the
            // test has to deal with the zeros after the text.
            const SIZE_T size = GlobalSize(block);
            const auto* bytes = static_cast<const char*>(GlobalLock(block));
            // Copied as bytes with an explicit length, since UTF-16 text is full of zero bytes
            // that would end a C string. The block may be unlocked and freed only after this copy.
            carried.assign(bytes, bytes + size);
            GlobalUnlock(block);
            GlobalFree(block);
        }
        return platform::ScriptedUiDriver::OnDragDrop(request);
    }
    int drags = 0;
    std::string carried;
};

using LibraryDragTest = testing_support::GlDisplayTest;

struct LibraryViewWindows : frame_test::Windows<> {
    LibraryViewWindows()
        : Windows(RUNTIME_CLASS(CBodyEditorApplicationDoc), RUNTIME_CLASS(CBodyEditorApplicationView)) {}
    // Opens a new document and returns its view, or null if no child window came up or its active
    // view is of another class. Callers have to check before use.
    CBodyEditorApplicationView* NewView() {
        app.OnFileNew();
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<CBodyEditorApplicationView*>(child->GetActiveView()) : nullptr;
    }
};

// Depth-first search for the item that carries a template number; null if no item has it. Folders
// carry 0, so a search for 0 would stop at the first folder.
HTREEITEM ItemWithTemplate(CTreeCtrl& tree, HTREEITEM first, int id) {
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        if (static_cast<int>(tree.GetItemData(item)) == id) return item;
        if (HTREEITEM found = ItemWithTemplate(tree, tree.GetChildItem(item), id)) return found;
    }
    return nullptr;
}

// The drag runs from the library page through the driver into the 3D view. The expected place is
// worked out first from the grid under a chosen pixel, then the leaf is dropped on that same pixel
// and the new body must stand there.
TEST_F(LibraryDragTest, ALeafDraggedOntoTheViewAddsItsElementAtTheDropPointAndAFolderDragsNothing) {
    LibraryViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    LibraryPage f;
    f.page.Update(view->GetDocument(), 0);

    // A folder starts no drag.
    {
        // This driver lives in its own block, so its scope has ended before the driver for the
        // real drop is put in place.
        DragRecorder driver;
        platform::UiDriverScope scope(&driver);
        // The root item is the folder "Bodies". The gesture itself must succeed, so the count of
        // zero means that the page refused to start a drag and not that the mouse never reached
        // the item.
        ASSERT_TRUE(platform::user::DragTreeItem(f.page.GetSafeHwnd(), CLibraryTreeView::kTreeControl,
                                                 f.Tree().GetRootItem()));
        EXPECT_EQ(driver.drags, 0);
    }

    // A point of the view where the grid plane shows.
    GLScene* scene = editor->GetScene();
    // Filled by PointOnGridPlane during the search below with the space coordinates of the tried
    // pixel, and compared with the body's position at the end.
    double expected[3] = {0, 0, 0};
    POINT drop{-1, -1};
    // Tries pixels 20 apart until one meets the grid plane. Both loop conditions test drop.x, so
    // the first hit ends the whole search and expected keeps the values of that pixel; a further
    // try could overwrite them.
    for (int y = 10; y < 420 && drop.x < 0; y += 20)
        for (int x = 10; x < 620 && drop.x < 0; x += 20)
            if (editor->GetGLManager()->PointOnGridPlane(editor->GetWindowIndex(), MyPoint(x, y), expected,
                                                         scene->GetGridTypeForCamera(nullptr), 0.0))
                drop = POINT{x, y};
    // drop.x still being -1 means that no tried pixel met the grid; there is then no place to drop
    // on.
    ASSERT_GE(drop.x, 0);
    DragRecorder driver;
    driver.Drop(view->GetSafeHwnd(), drop);
    platform::UiDriverScope scope(&driver);
    // 2101 is the library's body. The number is looked up in the item data, so the test doesn't
    // depend on the row's caption or position.
    HTREEITEM body = ItemWithTemplate(f.Tree(), f.Tree().GetRootItem(), 2101);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(platform::user::DragTreeItem(f.page.GetSafeHwnd(), CLibraryTreeView::kTreeControl, body));
    EXPECT_EQ(driver.drags, 1);

    // Two bytes per character of the template and zeros after it.
    MyString text;
    ASSERT_EQ(LoadXmlDataResource(2101, text), 1);
    const std::string units = platform::WideToUtf16LE(text.Text());
    ASSERT_GE(driver.carried.size(), units.size());
    EXPECT_EQ(driver.carried.substr(0, units.size()), units);
    // The block is filled up to whole units of 4096 bytes: a text of 5000 bytes would travel in
    // 8192. A reader has to find the end of the text by its zeros and not by the block's size.
    EXPECT_EQ(driver.carried.size() % 4096, 0u);
    // Looks only behind the text, because the text itself contains zero bytes. It also holds when
    // the text fills the block exactly and nothing follows.
    EXPECT_EQ(driver.carried.find_first_not_of('\0', units.size()), std::string::npos);

    MyArray<Body3D*> bodies;
    editor->GetModel()->GetBodies(bodies);
    ASSERT_EQ(bodies.GetCount(), 1);
    EXPECT_EQ(Utf8(bodies[0]->GetName().Text()), "Body1");
    // At the grid point under the drop point.
    GLBasicObject* object = bodies[0]->GetMainGLObject();
    ASSERT_NE(object, nullptr);
    // A small tolerance, because the position comes from a separate calculation during the drop
    // and passes through the scene object before it is read back.
    EXPECT_NEAR(object->GetPosition().GetX(), expected[0], 1e-9);
    EXPECT_NEAR(object->GetPosition().GetY(), expected[1], 1e-9);
    EXPECT_NEAR(object->GetPosition().GetZ(), expected[2], 1e-9);
}

}  // namespace library_tree_view_test
