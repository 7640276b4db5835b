// The document text: written, saved, read back into a fresh interface and
// written again unchanged; the version warning; texts that are not
// documents leave everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "EditorFixture.h"
#include "foundation/XMLDocument.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/KinematicPair3D.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/uidriver.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using shell_test::EditorFixture;

// The program's version, against which documents are compared.
const platform::VersionString kShellTestVersionStrings[] = {{L"FileVersion", L"4.6.3.7733"}};
const platform::VersionResource kShellTestVersion = {{4, 6, 3, 7733}, {4, 6, 0, 0}, 0x0409, 1200,
                                                     kShellTestVersionStrings, 1};
PLATFORM_MODULE_VERSION(kShellTestVersion);

std::string DocumentUtf8(const std::wstring& text) { return platform::WideToUtf8(text); }

struct MechanismCase {
    const char* name;
    std::function<void(EditorFixture&)> build;
};

class DocumentRoundTrip : public ::testing::TestWithParam<MechanismCase> {};

// Built through the interface, checked, saved, loaded into a fresh
// interface and saved again: the same bytes, CR LF line ends, and a file
// that xmllint takes.
TEST_P(DocumentRoundTrip, ReadsBackAndWritesTheSameBytes) {
    testing_support::TempDir dir;
    EditorFixture first;
    GetParam().build(first);
    ASSERT_EQ(first.editor.CheckModel(), 1) << DocumentUtf8(first.LastError());
    const std::string path = dir.file(std::string(GetParam().name) + ".gyx");
    ASSERT_EQ(first.editor.WriteDocumentFile(platform::Utf8ToWide(path).c_str()), 1);
    EXPECT_EQ(first.editor.IsModified(), 0);
    const std::string written = testing_support::ReadFileBytes(path);
    ASSERT_FALSE(written.empty());
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n') ASSERT_TRUE(i > 0 && written[i - 1] == '\r') << "a bare line feed at " << i;
    }
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);

    EditorFixture second;
    ASSERT_EQ(second.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1) << DocumentUtf8(second.LastError());
    EXPECT_EQ(second.editor.GetDocumentPath(), platform::Utf8ToWide(path));
    EXPECT_EQ(second.editor.GetUndoCount(), 1);
    EXPECT_EQ(second.editor.CanUndo(), 0);
    EXPECT_EQ(second.model->Bodies.GetCount(), first.model->Bodies.GetCount());
    EXPECT_EQ(second.model->KinematicPairs.GetCount(), first.model->KinematicPairs.GetCount());
    EXPECT_EQ(second.Document(), first.Document());
    // Each viewport finds its own camera again.
    std::wstring cameras;
    for (GLViewPort* viewPort : second.window->GetViewPorts())
        cameras += viewPort->GetCamera() ? std::wstring(viewPort->GetCamera()->GetNameText().Text()) + L" " : L"- ";
    EXPECT_EQ(cameras, L"Side Front Top Perspective ");
    const std::string again = dir.file(std::string(GetParam().name) + "-again.gyx");
    ASSERT_EQ(second.editor.WriteDocumentFile(platform::Utf8ToWide(again).c_str()), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(again), written);
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, DocumentRoundTrip,
                         ::testing::Values(MechanismCase{"pendulum", shell_test::BuildPendulum},
                                           MechanismCase{"double_pendulum", shell_test::BuildDoublePendulum},
                                           MechanismCase{"slider_crank", shell_test::BuildSliderCrank}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentText, TwoWritesWithoutChangesAreEqualAndOrdered) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    const std::wstring text = f.Document();
    EXPECT_EQ(text, f.Document());
    // Root, version, scene, model, window definition, in that order.
    EXPECT_EQ(text.rfind(L"<Scene>\n <Version>4.6.3.7733</Version>\n <Scene>\n", 0), 0u) << DocumentUtf8(text.substr(0, 80));
    const size_t model = text.find(L"\n <BodyEditor>\n");
    const size_t window = text.find(L"\n <WindowDefinition>\n  <ViewPorts>\n");
    ASSERT_NE(model, std::wstring::npos);
    ASSERT_NE(window, std::wstring::npos);
    EXPECT_LT(model, window);
    EXPECT_NE(text.find(L"<Body>"), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 9), L"</Scene>\n");
    EXPECT_EQ(text.find(L"<?xml"), std::wstring::npos);
}

// A document of a newer program warns once and is read all the same.
struct VersionCase {
    const wchar_t* version;
    const wchar_t* warning;  // null: none
};

class DocumentVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DocumentVersion, WarnsOnlyForANewerMajorOrMinor) {
    EditorFixture source;
    shell_test::BuildPendulum(source);
    ASSERT_EQ(source.editor.CheckModel(), 1);
    std::wstring text = source.Document();
    const size_t start = text.find(L"<Version>") + 9;
    text.replace(start, text.find(L"</Version>") - start, GetParam().version);
    testing_support::TempDir dir;
    const std::string path = dir.write("versioned.gyx", DocumentUtf8(text));

    platform::ScriptedUiDriver driver;
    if (GetParam().warning) driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EditorFixture f;
    ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
    EXPECT_EQ(f.model->Bodies.GetCount(), source.model->Bodies.GetCount());
    const auto events = driver.Events();
    if (!GetParam().warning) {
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].caption, L"Veltra Gyrant");
    EXPECT_EQ(events[0].text, GetParam().warning);
    EXPECT_TRUE(driver.Problems().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DocumentVersion,
    ::testing::Values(VersionCase{L"4.7.0.0",
                                  L"Warning: The model is created with a newer version of this tool.\n\n"
                                  L"Version in file = 4.7\nOur Version = 4.6\n\nNot all data may have been read "
                                  L"properly."},
                      VersionCase{L"5.0.0.0",
                                  L"Warning: The model is created with a newer version of this tool.\n\n"
                                  L"Version in file = 5.0\nOur Version = 4.6\n\nNot all data may have been read "
                                  L"properly."},
                      VersionCase{L"4.6.9.9999", nullptr}, VersionCase{L"  4.6.3.7733 ", nullptr},
                      VersionCase{L"4.7", nullptr}, VersionCase{L"four.seven", nullptr},
                      VersionCase{L"4.7.0.0 beta", nullptr}, VersionCase{L"", nullptr}));

// What a failed read must leave: the model's elements, the scene's
// objects, the document text and the undo history.
struct DocumentEditorState {
    int bodies;
    int pairs;
    int undoCount;
    int undoIndex;
    std::wstring document;
    bool operator==(const DocumentEditorState&) const = default;
};

DocumentEditorState DocumentStateOf(EditorFixture& f) {
    DocumentEditorState state{f.model->Bodies.GetCount(), f.model->KinematicPairs.GetCount(), f.editor.GetUndoCount(),
                      f.editor.GetUndoIndex(), L""};
    state.document = f.Document();
    return state;
}

struct BadInputCase {
    const char* name;
    std::string bytes;
    const wchar_t* error;  // the start of the last error
};

class DocumentBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(DocumentBadInput, LoadAndInsertChangeNothing) {
    testing_support::TempDir dir;
    EditorFixture f;
    shell_test::BuildDoublePendulum(f);
    const std::string good = dir.file("good.gyx");
    ASSERT_EQ(f.editor.WriteDocumentFile(platform::Utf8ToWide(good).c_str()), 1);
    ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(good).c_str()), 1);
    f.editor.ShowReferenceFrames(1);
    const DocumentEditorState before = DocumentStateOf(f);

    const std::string path = dir.write("bad.gyx", GetParam().bytes);
    const std::wstring widePath = platform::Utf8ToWide(path);
    EXPECT_EQ(f.editor.LoadDocument(widePath.c_str()), 0);
    EXPECT_EQ(f.LastError().rfind(GetParam().error, 0), 0u) << DocumentUtf8(f.LastError());
    EXPECT_EQ(f.editor.GetDocumentPath(), platform::Utf8ToWide(good));
    EXPECT_EQ(DocumentStateOf(f), before);
    EXPECT_EQ(f.editor.InsertFile(widePath.c_str(), nullptr), 0);
    EXPECT_EQ(DocumentStateOf(f), before);
    const std::wstring text = platform::Utf8ToWide(GetParam().bytes);
    EXPECT_EQ(f.editor.InsertText(text.c_str(), nullptr), 0);
    EXPECT_EQ(DocumentStateOf(f), before);
}

std::string DocumentRandomBytes() {
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DocumentBadInput,
    ::testing::Values(
        BadInputCase{"no_roots", "<Model><Version>4.6.3.7733</Version><Other/></Model>",
                     L"The document holds no scene"},
        BadInputCase{"unknown_kinds_only", "<Scenery3D><Teapot><Name>T</Name></Teapot><Gizmo/></Scenery3D>",
                     L"The document holds no object of a kind the reader knows"},
        BadInputCase{"truncated", "<Scene>\n <Version>4.6.3.7733</Version>\n <Scene>\n  <ShowGrid>1</Show",
                     L"XML Parse Error"},
        BadInputCase{"random", DocumentRandomBytes(), L""}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole document keeps the names it stores, a name that two elements
// share or one that is no valid name among them; the same elements inserted
// into the open model take names of their own.
TEST(DocumentFile, ALoadKeepsTheStoredNamesAndAnInsertRenames) {
    EditorFixture source;
    shell_test::BuildPendulum(source);
    ASSERT_EQ(source.editor.CheckModel(), 1);
    std::wstring text = source.Document();
    for (const auto& [from, to] : {std::pair<std::wstring, std::wstring>{L"<Name>Arm</Name>", L"<Name>Base</Name>"},
                                   {L"<Name>ArmRotation</Name>", L"<Name>Arm Rotation</Name>"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::wstring::npos) << DocumentUtf8(from);
        text.replace(at, from.size(), to);
    }
    testing_support::TempDir dir;
    const std::string path = dir.write("names.gyx", DocumentUtf8(text));
    EditorFixture f;
    ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
    std::vector<std::wstring> names;
    for (int i = 0; i < f.model->Bodies.GetCount(); ++i) names.emplace_back(f.model->Bodies[i]->GetName().Text());
    EXPECT_EQ(std::count(names.begin(), names.end(), L"Base"), 2);
    bool jointKept = false;
    for (int i = 0; i < f.model->KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = f.model->KinematicPairs[i];
        if (std::wstring(pair->GetName().Text()) != L"Arm Rotation") continue;
        jointKept = true;
        for (int h = 0; h < pair->GetHingePointList().GetCount(); ++h)
            EXPECT_FALSE(pair->GetHingePointList()[h]->GetName().IsEmpty()) << "hinge point " << h;
    }
    EXPECT_TRUE(jointKept);
    EXPECT_EQ(f.Document(), text) << "the document reads back as it was";

    const int bodies = f.model->Bodies.GetCount();
    ASSERT_EQ(f.editor.InsertText(text.c_str(), nullptr), 1);
    ASSERT_GT(f.model->Bodies.GetCount(), bodies);
    for (int i = bodies; i < f.model->Bodies.GetCount(); ++i)
        EXPECT_NE(std::wstring(f.model->Bodies[i]->GetName().Text()), L"Base") << "inserted body " << i;
}

// A document whose scene section holds no objects, or that has none, opens
// lit as a new document is, and its saved file opens to the same document.
TEST(DocumentFile, AReplacedSceneWithoutObjectsKeepsTheDefaultLights) {
    EditorFixture fresh;
    const int defaultLights = fresh.scene->GetLights().GetCount();
    ASSERT_GT(defaultLights, 0);
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a scene section without its frame", "<Scene><Scene><ShowGrid>true</ShowGrid></Scene><BodyEditor/></Scene>"},
        {"no scene section", "<Scene><BodyEditor/></Scene>"},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("unlit.gyx", c.text);
        EditorFixture f;
        ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
        EXPECT_EQ(f.scene->GetLights().GetCount(), defaultLights);
        const std::string saved = dir.file("saved.gyx");
        ASSERT_EQ(f.editor.WriteDocumentFile(platform::Utf8ToWide(saved).c_str()), 1);
        EditorFixture again;
        ASSERT_EQ(again.editor.LoadDocument(platform::Utf8ToWide(saved).c_str()), 1);
        EXPECT_EQ(again.Document(), f.Document());
    }
}

// The scene's root frame stays the scene's: a document that gives it the
// identifier of a body (here the world body added for the hierarchy) binds
// it to no element, and the document closes without touching it after the
// scene has gone.
TEST(DocumentFile, TheRootFrameIsNoElementsObject) {
    testing_support::TempDir dir;
    const std::string path = dir.write(
        "root_bound.gyx",
        "<Scene><Scene><MainFrame><Frame><ID>Body2</ID></Frame></MainFrame></Scene><BodyEditor><Bodies><Body/>"
        "<Body><ID>Body2</ID></Body><AutoAdded><BodyID>Body2</BodyID></AutoAdded></Bodies></BodyEditor></Scene>");
    auto f = std::make_unique<EditorFixture>();
    ASSERT_EQ(f->editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
    GLBasicObject* root = f->scene->GetRootFrame();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Primitive3DObject::Of(root), nullptr);
    for (int i = 0; i < f->model->Bodies.GetCount(); ++i)
        EXPECT_NE(f->model->Bodies[i]->GetMainGLObject(), root) << "body " << i;
    f.reset();
}

TEST(DocumentFile, AFileThatCannotBeWrittenChangesNothing) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    f.editor.SetModified();
    EXPECT_EQ(f.editor.WriteDocumentFile(L"/nonexistent-folder/model.gyx"), 0);
    EXPECT_EQ(f.editor.IsModified(), 1);
    EXPECT_STREQ(f.editor.GetDocumentPath(), L"");
}

// A save that fails keeps the old file as it was and says why: a file
// marked read-only (refused whoever saves, as an open for writing refuses
// it), a folder that has gone. The document keeps its path and stays
// modified; the selection file is refused alike.
TEST(DocumentFile, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    testing_support::TempDir dir;
    const std::string kept = dir.file("kept.gyx");
    const std::string readOnly = dir.file("read-only.gyx");
    const std::string folder = dir.file("gone");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> meanwhile;  // what happens after the first save
        std::wstring error;               // the start of the last error
    };
    const Case cases[] = {
        {"a read-only file", readOnly, [&] { ::chmod(readOnly.c_str(), 0444); },
         L"The file is read-only: " + platform::Utf8ToWide(readOnly)},
        {"a folder that has gone", folder + "/model.gyx",
         [&] {
             std::remove((folder + "/model.gyx").c_str());
             ::rmdir(folder.c_str());
         },
         L"The file could not be written: cannot create a temporary file beside " + platform::Utf8ToWide(folder) +
             L"/model.gyx: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorFixture f;
        shell_test::BuildPendulum(f);
        ASSERT_EQ(f.editor.WriteDocumentFile(platform::Utf8ToWide(kept).c_str()), 1);
        const std::wstring path = platform::Utf8ToWide(c.path);
        ASSERT_EQ(f.editor.WriteDocumentFile(path.c_str()), 1);
        c.meanwhile();
        // What stands there now: the old file, or nothing.
        const std::string before = testing_support::ReadFileBytes(c.path);
        f.AddBody(L"Added");
        f.editor.SetModified();
        EXPECT_EQ(f.editor.WriteDocumentFile(path.c_str()), 0);
        EXPECT_EQ(DocumentUtf8(f.LastError()), DocumentUtf8(c.error));
        EXPECT_TRUE(testing_support::ReadFileBytes(c.path) == before) << "the old file stays whole";
        EXPECT_EQ(f.editor.IsModified(), 1);
        EXPECT_EQ(f.editor.GetDocumentPath(), path);
        f.Select({f.model->Bodies[0]->GetMainGLObject()});
        EXPECT_EQ(f.editor.WriteSelectionFile(path.c_str()), 0);
        EXPECT_EQ(DocumentUtf8(f.LastError()), DocumentUtf8(c.error));
        EXPECT_TRUE(testing_support::ReadFileBytes(c.path) == before);
    }
    const std::string readOnlyBytes = testing_support::ReadFileBytes(readOnly);
    EXPECT_NE(readOnlyBytes.find("<Name>Arm</Name>"), std::string::npos);
    EXPECT_EQ(readOnlyBytes.find("<Name>Added</Name>"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u) << "the file is still marked read-only";
}

TEST(DocumentFile, AReaderTakesLineFeedsAlone) {
    testing_support::TempDir dir;
    EditorFixture source;
    shell_test::BuildPendulum(source);
    ASSERT_EQ(source.editor.CheckModel(), 1);
    const std::wstring text = source.Document();
    const std::string path = dir.write("lf.gyx", DocumentUtf8(text));
    EditorFixture f;
    ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
    EXPECT_EQ(f.Document(), text);
}

// A document without a window definition, or with one that lists no
// viewport (as an editor without a window writes it: the demo model), gets
// the four default viewports with fresh cameras, so that its scene shows; a
// scenery document is read as a plain scene.
// A value of a document that does not read keeps what it had, the rest of
// the document is read, and the reader names each with its element and its
// text; a hinge point whose body the document does not hold is named too,
// and the hierarchy's failure names it. The demo as the editor wrote it
// names nothing.
TEST(DocumentRead, ValuesThatDoNotReadAreNamedAndTheRestIsRead) {
    testing_support::TempDir dir;
    const std::string demo = testing_support::ReadFileBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    ASSERT_FALSE(demo.empty());
    // The text with the first `from` after `mark` replaced by `to`; empty
    // when there is none.
    auto edited = [](std::string text, const std::string& mark, const std::string& from, const std::string& to) {
        const size_t start = text.find(mark);
        const size_t at = start == std::string::npos || text.empty() ? std::string::npos : text.find(from, start);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    auto massOf = [](EditorFixture& f, const wchar_t* name) {
        for (int i = 0; i < f.model->Bodies.GetCount(); ++i) {
            if (std::wstring(f.model->Bodies[i]->GetName().Text()) != name) continue;
            InertiaData inertia;
            f.model->Bodies[i]->GetInertiaData(inertia);
            return inertia.Mass;
        }
        return -1.0;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::wstring> problems;
        double upperMass;           // 1.5 in the file, 1 when not read
        const wchar_t* hierarchy;   // the error text of the hierarchy, or null
    };
    const Case cases[] = {
        {"as written", demo, {}, 1.5, nullptr},
        {"a mass that is no number", edited(demo, "<Name>Upper</Name>", "<Mass>1.5</Mass>", "<Mass>abc</Mass>"),
         {L"Cannot read \"abc\" as the value of Body \"Upper\"/Inertia/Mass"}, 1.0, nullptr},
        {"an empty mass and an empty coordinate",
         edited(edited(demo, "<Name>Upper</Name>", "<Mass>1.5</Mass>", "<Mass></Mass>"), "<KinematicPairs>",
                "<Value>-1</Value>", "<Value></Value>"),
         {L"Cannot read \"\" as the value of Body \"Upper\"/Inertia/Mass",
          L"Cannot read \"\" as the value of HingePoint \"ConnectionPoint1\"/Position/Z/Value"},
         1.0, nullptr},
        {"an object of a kind the reader does not know among the scene's",
         edited(demo, "<MainFrame>", "<Childs>", "<Childs>\n<Teapot><Name>T</Name></Teapot>"),
         {L"The object \"T\" of the unknown kind \"Teapot\" was passed over"}, 1.5, nullptr},
        {"a hinge point whose body is not in the document",
         edited(demo, "<KinematicPairs>", "<BodyID>Body1</BodyID>", "<BodyID>Body9</BodyID>"),
         {L"BodyID \"Body9\" of the hinge point \"UpperRotation\\ConnectionPoint2\" names no body"}, 1.5,
         L"Error: The hinge point \"UpperRotation\\ConnectionPoint2\" is on no body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty()) << "the edit is not in the demo";
        const std::string path = dir.write("edited.gyx", c.text);
        EditorFixture f;
        ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1) << DocumentUtf8(f.LastError());
        EXPECT_EQ(f.editor.GetReadProblems(), c.problems);
        EXPECT_EQ(massOf(f, L"Upper"), c.upperMass);
        EXPECT_EQ(massOf(f, L"Lower"), 0.8) << "the rest is read";
        EXPECT_EQ(DocumentUtf8(f.model->GetErrorText().Text()), DocumentUtf8(c.hierarchy ? c.hierarchy : L""));
    }
}

// A model setting outside the range the model settings dialog offers (a
// unit of angles, the gravity's mode, the kind of power ports, the
// constraint solver's accuracy) keeps what it had and is named, the rest of
// the document read; an angle unit of 9 read as it stood showed angles as
// radians beside the unit "deg".
TEST(DocumentRead, SettingsOutsideTheirRangesAreNamedAndKeepTheirValues) {
    testing_support::TempDir dir;
    const std::string demo = testing_support::ReadFileBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    ASSERT_FALSE(demo.empty());
    auto edited = [&](const std::vector<std::pair<std::string, std::string>>& edits) {
        std::string text = demo;
        for (const auto& [from, to] : edits) {
            const size_t at = text.find(from);
            if (at == std::string::npos) return std::string();
            text.replace(at, from.size(), to);
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::wstring> problems;
        int angleType, gravityType, powerPortType;
        double accuracy;
    };
    const Case cases[] = {
        {"as written", demo, {}, 1, 1, 0, 1e-05},
        {"each in its range",
         edited({{"<InputGravityType>1<", "<InputGravityType>2<"},
                 {"<AngleType>1<", "<AngleType>0<"},
                 {"<ConstraintSolverAccuracy>1e-05<", "<ConstraintSolverAccuracy>0.001<"},
                 {"<PowerPortType>0<", "<PowerPortType>1<"}}),
         {}, 0, 2, 1, 0.001},
        {"each outside its range",
         edited({{"<InputGravityType>1<", "<InputGravityType>9<"},
                 {"<AngleType>1<", "<AngleType>9<"},
                 {"<ConstraintSolverAccuracy>1e-05<", "<ConstraintSolverAccuracy>-1<"},
                 {"<PowerPortType>0<", "<PowerPortType>-1<"}}),
         {L"Cannot read \"9\" as the value of Scene/BodyEditor/InputGravityType",
          L"Cannot read \"9\" as the value of Scene/BodyEditor/AngleType",
          L"Cannot read \"-1\" as the value of Scene/BodyEditor/ConstraintSolverAccuracy",
          L"Cannot read \"-1\" as the value of Scene/BodyEditor/PowerPortType"},
         1, 1, 0, 1e-05},
        {"an accuracy of 0",
         edited({{"<ConstraintSolverAccuracy>1e-05<", "<ConstraintSolverAccuracy>0<"}}),
         {L"Cannot read \"0\" as the value of Scene/BodyEditor/ConstraintSolverAccuracy"}, 1, 1, 0, 1e-05},
        {"an angle unit of 3", edited({{"<AngleType>1<", "<AngleType>3<"}}),
         {L"Cannot read \"3\" as the value of Scene/BodyEditor/AngleType"}, 1, 1, 0, 1e-05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty()) << "the edit is not in the demo";
        const std::string path = dir.write("settings.gyx", c.text);
        EditorFixture f;
        ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1) << DocumentUtf8(f.LastError());
        EXPECT_EQ(f.editor.GetReadProblems(), c.problems);
        EXPECT_EQ(f.model->GetAngleType(), c.angleType);
        EXPECT_EQ(f.scene->GetAngleUnit(), c.angleType);
        EXPECT_EQ(f.model->GetInputGravityType(), c.gravityType);
        EXPECT_EQ(f.model->GetPowerPortType(), c.powerPortType);
        EXPECT_EQ(f.model->GetConstraintSolverAccuracy(), c.accuracy);
        EXPECT_EQ(f.model->Bodies.GetCount(), 4) << "the rest is read";
    }
}

// A scenery document opens with the objects of the kinds the reader knows
// and names each it passed over, at the top and among an object's children.
TEST(DocumentRead, AScenerysObjectsOfUnknownKindsAreNamedAndTheRestIsRead) {
    testing_support::TempDir dir;
    const std::string path = dir.write(
        "mixed.scn", "<Scenery3D><Teapot/><Frame><Name>Known</Name><Childs><Cuboid><Name>Lid</Name></Cuboid>"
                     "<Cube><Name>Box</Name></Cube></Childs></Frame></Scenery3D>");
    EditorFixture f;
    ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1) << DocumentUtf8(f.LastError());
    EXPECT_EQ(f.editor.GetReadProblems(),
              (std::vector<std::wstring>{L"An object of the unknown kind \"Teapot\" was passed over",
                                         L"The object \"Lid\" of the unknown kind \"Cuboid\" was passed over"}));
    GLBasicObject* root = f.scene->GetRootFrame();
    ASSERT_NE(root, nullptr);
    GLBasicObject* known = nullptr;
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (std::wstring(root->GetChildObject(i)->GetNameText().GetString()) == L"Known") known = root->GetChildObject(i);
    ASSERT_NE(known, nullptr);
    ASSERT_EQ(known->GetChildCount(), 1);
    EXPECT_STREQ(known->GetChildObject(0)->GetNameText().GetString(), L"Box");
}

TEST(DocumentRead, WithoutViewportsTheDefaultViewports) {
    for (const bool emptyDefinition : {false, true}) {
        SCOPED_TRACE(emptyDefinition ? "a definition without viewports" : "no definition");
        EditorFixture source;
        shell_test::BuildPendulum(source);
        ASSERT_EQ(source.editor.CheckModel(), 1);
        std::wstring text = source.Document();
        const size_t start = text.find(L" <WindowDefinition>");
        text.erase(start, text.find(L"</WindowDefinition>\n") + 20 - start);
        if (emptyDefinition) text.insert(start, L" <WindowDefinition>\n </WindowDefinition>\n");
        EditorFixture f;
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(text.c_str()));
        ASSERT_EQ(f.editor.ReadDocument(&document, 1, nullptr), 1);
        EXPECT_EQ(f.model->Bodies.GetCount(), source.model->Bodies.GetCount());
        EXPECT_EQ(f.window->GetViewPortCount(), 4);
        EXPECT_EQ(f.scene->GetCameras().GetCount(), 4);
        EXPECT_EQ(f.editor.GetViewType(), 0);
    }
}

// A document without viewports (the demo, as an editor without a window
// wrote it) opens with the default cameras; saved and opened again it saves
// to the same text: the cameras stand where the next opening puts them.
TEST(DocumentRead, ADocumentWithoutViewportsSavesAndOpensToTheSameText) {
    testing_support::TempDir dir;
    EditorFixture opened;
    ASSERT_EQ(opened.editor.LoadDocument(platform::Utf8ToWide(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx").c_str()),
              1);
    EXPECT_EQ(opened.scene->GetCameras().GetCount(), 4);
    const std::wstring saved = opened.Document();
    const std::string path = dir.write("saved.gyx", DocumentUtf8(saved));
    EditorFixture again;
    ASSERT_EQ(again.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
    EXPECT_TRUE(again.Document() == saved) << "the saved document opens to itself";
    EXPECT_STREQ(again.scene->GetActiveCamera()->GetNameText().Text(), L"Perspective");
}

// The scenery file the editor generates ("Version" before "Scenery3D", both
// at the top) opens as a plain scene of its objects.
TEST(DocumentRead, AGeneratedSceneryFileOpensAsAPlainScene) {
    EditorFixture source;
    shell_test::BuildPendulum(source);
    ASSERT_EQ(source.editor.CheckModel(), 1);
    MyString scenery;
    ASSERT_EQ(source.editor.GenerateSceneryText(scenery, L"Pendulum\\"), 1);
    const std::wstring text = scenery.Text();
    ASSERT_LT(text.find(L"</Version>"), text.find(L"<Scenery3D>"));
    testing_support::TempDir dir;
    const std::string path = dir.write("pendulum.scn", DocumentUtf8(scenery.Text()));
    EditorFixture f;
    ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1) << DocumentUtf8(f.LastError());
    EXPECT_EQ(f.model->Bodies.GetCount(), 0);
    std::vector<std::wstring> names;
    GLBasicObject* root = f.scene->GetRootFrame();
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const int kind = root->GetChildObject(i)->GetKind();
        if (kind == GLBasicObject::kCube) names.push_back(root->GetChildObject(i)->GetNameText().GetString());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Base", L"Arm"}));
}

TEST(DocumentRead, ASceneryDocumentIsAPlainScene) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(L"<Scenery3D><Cube><Name>Box</Name></Cube><Sphere/></Scenery3D>"));
    ASSERT_EQ(f.editor.ReadDocument(&document, 1, nullptr), 1);
    EXPECT_EQ(f.model->Bodies.GetCount(), 0);
    EXPECT_EQ(f.window->GetViewPortCount(), 4);
    EXPECT_EQ(f.scene->GetCameras().GetCount(), 4);
    EXPECT_GT(f.scene->GetLights().GetCount(), 0);
    int shapes = 0;
    GLBasicObject* root = f.scene->GetRootFrame();
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const int kind = root->GetChildObject(i)->GetKind();
        shapes += kind == GLBasicObject::kCube || kind == GLBasicObject::kSphere;
    }
    EXPECT_EQ(shapes, 2);
}

}  // namespace

namespace inserted_window_definition_test {

// A document written without a window (a library template) holds an empty
// window definition; inserting it keeps the window's viewports.
TEST(BodyEditorDocument, AnInsertedTextWithoutViewportsKeepsTheWindowsViewports) {
    GLScene scene;
    GLManager manager;
    BodyEditorInterface windowless(&manager, &scene, 0);
    scene.SetRootFrame(new GLFrame(&scene, nullptr));
    windowless.GetModel()->AddBody(MyString(L"Body1"), MyString(L"Body1"), new GLCube(&scene, scene.GetRootFrame()), 1);
    MyString text;
    ASSERT_EQ(windowless.WriteDocumentText(text), 1);
    ASSERT_NE(std::wstring(text.Text()).find(L"<WindowDefinition>"), std::wstring::npos);

    shell_test::EditorFixture f;
    const size_t viewPorts = f.window->GetViewPorts().size();
    ASSERT_GT(viewPorts, 0u);
    ASSERT_EQ(f.editor.InsertText(text.Text(), nullptr), 1);
    EXPECT_EQ(f.window->GetViewPorts().size(), viewPorts);
    // A second insertion adds its body again, the viewports still kept.
    ASSERT_EQ(f.editor.InsertText(text.Text(), nullptr), 1);
    EXPECT_EQ(f.model->Bodies.GetCount(), 2);
    EXPECT_EQ(f.window->GetViewPorts().size(), viewPorts);
}

}  // namespace inserted_window_definition_test
