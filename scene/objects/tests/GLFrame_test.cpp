// Frames: their scale transformation, the 2D line grid (read back through
// OpenGL's feedback mode) and scenery files loaded and reloaded as frames.
#include "scene/GLFrame.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "platform/text.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLValueProblems.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"
#include "scene/GLTransformation.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// Two known objects with an unknown one between them. Loading it gives the children Base and Eye,
// with Wrist one level further down under Base.
const char kRobot[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Scenery3D>\n"
    " <Frame><Name>Base</Name><Position><X><Value>1</Value></X></Position>\n"
    "  <Childs><Frame><Name>Wrist</Name></Frame></Childs></Frame>\n"
    " <Unknown><Name>skipped</Name></Unknown>\n"
    " <Camera><Name>Eye</Name></Camera>\n"
    "</Scenery3D>\n";

// The temporary folder hands out narrow paths, while the scene's functions take wide ones.
std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

// Lists the direct children in their order; grandchildren are not included, so tests go down one
// level at a time.
std::vector<std::wstring> ChildNames(const GLBasicObject* object) {
    std::vector<std::wstring> names;
    for (int i = 0; i < object->GetChildCount(); ++i)
        names.push_back(object->GetChildObject(i)->GetNameText().GetString());
    return names;
}

// A scene with a camera and an object with three children.
struct SceneryFixture {
    SceneryFixture() {
        // Clear leaves the scene with a root frame, which the frame and the camera made below with
        // a null parent need.
        scene.Clear();
        holder = new GLFrame(&scene, nullptr);
        holder->SetName(MyString(L"Holder"));
        for (const wchar_t* name : {L"a", L"b", L"c"})
            (new GLFrame(&scene, holder))->SetName(MyString(name));
        // With an active camera in place, LoadScenery has no reason to add one under the object it
        // is called on. The tests count on this when they compare the holder's children.
        scene.SetActiveCamera(scene.NewCamera(nullptr));
        robot = Wide(folder.write("robot.scn", kRobot));
    }
    // Declared before the scene, so the folder and its files outlive it.
    testing_support::TempDir folder;
    GLScene scene;
    // Points into the scene's tree; the fixture does not delete it.
    GLFrame* holder;
    std::wstring robot;
};

}  // namespace

TEST(GLFrameTest, ConstructionAndScale) {
    GLFrame frame(nullptr, nullptr);
    EXPECT_STREQ(L"Reference Frame", frame.GetNameText().GetString());
    EXPECT_EQ(0, frame.GetShowReferenceFrame());
    EXPECT_EQ(MyRect(0, 0, 1, 1), frame.GetGridRect());
    EXPECT_EQ(0, frame.IsGridRectSet());
    ASSERT_EQ(1, frame.GetTransformationCount());
    // The frame's scale is held as a transformation of its own, the first in the list, so a new
    // frame already has one.
    EXPECT_EQ(frame.GetScaleTransformation(), frame.GetTransformation(0));
    EXPECT_EQ(1, frame.GetScaleTransformation()->GetScale().GetZ());
    frame.SetGridRect(MyRect(-1, -2, 3, 4));
    EXPECT_EQ(MyRect(-1, -2, 3, 4), frame.GetGridRect());
    // The flag tells a rectangle that was set from the default one, since GetGridRect returns a
    // rectangle in both states.
    EXPECT_EQ(1, frame.IsGridRectSet());

    // The collection: the frame's scale is asked as well.
    frame.GetScale().SetY(new GLVariableValue(L"s", 2));
    GLValueList values;
    GLObjectList objects;
    EXPECT_TRUE(frame.CollectVariableValues(values, objects));
    ASSERT_EQ(1, values.GetCount());
    EXPECT_STREQ(L"s", values[0]->GetVariableNameText());

    // The keyword text says scale 1 whatever the frame's scale is.
    frame.GetScale().Set(3, 3, 3);
    MyString text;
    GLObjectList none;
    frame.WriteD3DText(text, MyString(L""), 1, &none, nullptr);
    EXPECT_EQ(0u, std::wstring(text.GetString()).find(L"D3DFrame\nScaleValue\nvalue\t1.0\nvalue\t1.0\nvalue\t1.0\n"
                                                      L"FrameEnd\nObjectName\t\"Reference Frame\"\n"));
}

class GLFrameGridTest : public scene_test::GlContextTest {
protected:
    // The lines Draw2DGrid sends, in object units (the viewport maps them
    // one to one, shifted by 200).
    struct Lines {
        int count = 0;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    };
    // Feedback mode returns the transformed vertices instead of drawing pixels, so the grid can be
    // checked by numbers. The limits in Lines start inverted, so the first vertex replaces them.
    Lines Draw(GLFrame& frame) {
        glViewport(0, 0, 2600, 2000);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 2600 units across 2600 pixels and 2000 across 2000 keep one unit to one pixel. The
        // origin lands on pixel 200, which leaves room for grids that reach below zero.
        glOrtho(-200, 2400, -200, 1800, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // A line takes five floats, so there is room for 1638 lines; the default grid's 175 need
        // 875 floats.
        std::vector<GLfloat> buffer(8192);
        // The buffer has to be named before feedback mode is entered; OpenGL reports an error
        // otherwise.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        frame.Draw2DGrid();
        // Leaving feedback mode returns the number of floats written, or a negative number when
        // the buffer was too small. In that case the loop does not run and the count of 0 fails
        // the test.
        const GLint used = glRenderMode(GL_RENDER);
        Lines lines;
        // A record is a token and two vertices of two floats. The condition i + 4 < used lets only
        // whole records in.
        for (GLint i = 0; i + 4 < used;) {
            const GLfloat token = buffer[i];
            // OpenGL marks a line with the reset token when the stipple pattern starts anew, so
            // both tokens stand for one line.
            if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) {
                ADD_FAILURE() << "unexpected token " << token;
                // The length of another kind of record is not known here, so reading cannot go on
                // behind it.
                break;
            }
            ++lines.count;
            for (int v = 0; v < 2; ++v) {
                // Vertex 0 is at i + 1 and i + 2, vertex 1 at i + 3 and i + 4. Subtracting 200
                // takes the window's shift out again.
                const double x = buffer[i + 1 + 2 * v] - 200, y = buffer[i + 2 + 2 * v] - 200;
                lines.minX = std::min(lines.minX, x);
                lines.maxX = std::max(lines.maxX, x);
                lines.minY = std::min(lines.minY, y);
                lines.maxY = std::max(lines.maxY, y);
            }
            i += 5;
        }
        return lines;
    }
};

TEST_F(GLFrameGridTest, DefaultGridAndTheRectangleUnderTheFramesTransformation) {
    GLFrame frame(nullptr, nullptr);
    Lines lines = Draw(frame);
    // Lines are 20 units apart: 2000 / 20 = 100 in one direction and 1500 / 20 = 75 in the other.
    EXPECT_EQ(100 + 75, lines.count);
    EXPECT_NEAR(0, lines.minX, 1e-3);
    EXPECT_NEAR(2000, lines.maxX, 1e-3);
    EXPECT_NEAR(0, lines.minY, 1e-3);
    EXPECT_NEAR(1500, lines.maxY, 1e-3);

    frame.SetGridRect(MyRect(-100, -100, 1000, 500));
    frame.GetPosition().Set(5, 0, 0);
    lines = Draw(frame);
    // The rectangle is 1100 by 600, which gives 55 and 30 lines. The frame's position moves them
    // by 5 in X, so -100 becomes -95 and 1000 becomes 1005, while Y stays.
    EXPECT_EQ(55 + 30, lines.count);
    EXPECT_NEAR(-95, lines.minX, 1e-3);
    EXPECT_NEAR(1005, lines.maxX, 1e-3);
    EXPECT_NEAR(-100, lines.minY, 1e-3);
    // The matrix is left as it was.
    double m[16];
    ModelView(m);
    // Element 12 is the translation in X. It would be 5 if Draw2DGrid had left the frame's
    // transformation on the stack.
    EXPECT_EQ(0, m[12]);
}

TEST(GLFrameScenery, LoadingMakesAFrameNamedAfterTheFile) {
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        // A new fixture for each value, because loading with 0 removes the holder's children.
        SceneryFixture f;
        GLBasicObject* frame = f.holder->LoadScenery(f.robot.c_str(), keep);
        ASSERT_NE(nullptr, frame);
        EXPECT_STREQ(L"robot", frame->GetNameText().GetString());
        EXPECT_EQ(f.robot, frame->GetSceneryFileName().GetString());
        // The unknown element between the two is passed over without stopping the load.
        EXPECT_EQ((std::vector<std::wstring>{L"Base", L"Eye"}), ChildNames(frame));
        EXPECT_EQ(1, frame->GetChildObject(0)->GetPosition().GetX());
        EXPECT_EQ(1, frame->GetChildObject(0)->GetChildCount());
        // With keep the new frame goes behind the children already there; without it, it replaces
        // them.
        if (keep)
            EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"robot"}), ChildNames(f.holder));
        else
            EXPECT_EQ((std::vector<std::wstring>{L"robot"}), ChildNames(f.holder));
    }
}

TEST(GLFrameScenery, ASceneWithoutCameraGetsOneUnderTheObject) {
    testing_support::TempDir folder;
    const std::wstring path = Wide(folder.write("room.scn", "<Scenery3D><Frame/></Scenery3D>"));
    GLScene scene;
    scene.Clear();
    GLFrame* holder = new GLFrame(&scene, nullptr);
    ASSERT_NE(nullptr, holder->LoadScenery(path.c_str(), 1));
    ASSERT_EQ(1, scene.GetCameras().GetCount());
    // The camera is added under the object the load was called on, beside the new frame and not
    // inside it.
    EXPECT_EQ(holder, scene.GetCameras()[0]->GetParent());
    EXPECT_EQ(scene.GetCameras()[0], scene.GetActiveCamera());
    // A file with a camera in a scene without an active one: the first
    // camera becomes active.
    scene.SetActiveCamera(nullptr);
    // Here Scenery3D is not the outermost element, so the reader has to find it below the root as
    // well.
    const std::wstring eye = Wide(folder.write("eye.scn", "<R><Scenery3D><Camera/></Scenery3D></R>"));
    ASSERT_NE(nullptr, holder->LoadScenery(eye.c_str(), 1));
    // The file brings its own camera, so none is added: one from the first load and one from this
    // file. The active one is the first in the scene's list.
    EXPECT_EQ(2, scene.GetCameras().GetCount());
    EXPECT_EQ(scene.GetCameras()[0], scene.GetActiveCamera());
}

TEST(GLFrameScenery, FilesThatGiveNoObjectChangeNothing) {
    SceneryFixture f;
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", f.folder.file("absent.scn")},
        {"not XML", f.folder.write("bad.scn", "<Scenery3D><Frame>")},
        {"no Scenery3D", f.folder.write("other.scn", "<Scene><Frame/></Scene>")},
        {"empty Scenery3D", f.folder.write("empty.scn", "<Scenery3D>text</Scenery3D>")},
        {"only unknown objects",
         f.folder.write("unknown.scn", "<Scenery3D><Teapot/><Gizmo><Name>g</Name></Gizmo></Scenery3D>")},
    };
    for (const Case& c : cases) {
        // Loading with 0 would remove the holder's children. All three remaining shows that they
        // go only once the file has given an object.
        EXPECT_EQ(nullptr, f.holder->LoadScenery(Wide(c.path).c_str(), 0)) << c.what;
        EXPECT_EQ(3, f.holder->GetChildCount()) << c.what;
    }
    EXPECT_EQ(nullptr, f.holder->LoadScenery(nullptr, 0));
}

TEST(GLFrameScenery, ReloadingReplacesTheFramesOfTheFile) {
    SceneryFixture f;
    // Loaded under the holder's second child, so the reload called on the holder has to search
    // below its direct children.
    GLBasicObject* old = f.holder->GetChildObject(1)->LoadScenery(f.robot.c_str(), 1);
    ASSERT_NE(nullptr, old);
    GLBasicObject* b = f.holder->GetChildObject(1);
    // The file changes; the frame under b is found by its file name ignoring
    // case, loaded again as b's last child, and the old one is gone.
    old->SetSceneryFileName(MyString(platform::UpperCase(f.robot).c_str()));
    f.folder.write("robot.scn", "<Scenery3D><Frame><Name>New</Name></Frame></Scenery3D>");
    // From here on "old" points to a frame that no longer exists; the checks go through b instead.
    EXPECT_EQ(1, f.holder->ReloadScenery(f.robot.c_str(), 0));
    ASSERT_EQ(1, b->GetChildCount());
    EXPECT_EQ((std::vector<std::wstring>{L"New"}), ChildNames(b->GetChildObject(0)));
    EXPECT_EQ(3, f.holder->GetChildCount());

    // A file no frame came from: nothing without add, a new last child with.
    const std::wstring other = Wide(f.folder.write("other.scn", "<Scenery3D><Frame/></Scenery3D>"));
    EXPECT_EQ(0, f.holder->ReloadScenery(other.c_str(), 0));
    EXPECT_EQ(3, f.holder->GetChildCount());
    EXPECT_EQ(1, f.holder->ReloadScenery(other.c_str(), 1));
    ASSERT_EQ(4, f.holder->GetChildCount());
    EXPECT_STREQ(L"other", f.holder->GetChildObject(3)->GetNameText().GetString());
    // An empty name is refused even when adding is allowed.
    EXPECT_EQ(0, f.holder->ReloadScenery(L"", 1));

    // A file that no longer loads leaves the old frame in place.
    const std::wstring gone = Wide(f.folder.file("absent.scn"));
    // The frame gets the name of a file that does not exist, so the search finds the frame and the
    // load then fails.
    f.holder->GetChildObject(3)->SetSceneryFileName(MyString(gone.c_str()));
    // The old frame is removed only after its replacement has loaded, which is why the count stays
    // at 4.
    EXPECT_EQ(0, f.holder->ReloadScenery(gone.c_str(), 0));
    EXPECT_EQ(4, f.holder->GetChildCount());
}

TEST(GLFrameScenery, StoredNamesAreFoundFromTheScenesFolder) {
    testing_support::TempDir folder;
    folder.write("robot.scn", kRobot);
    std::filesystem::create_directories(folder.file("parts"));
    folder.write("parts/arm.scn", "<Scenery3D><Frame><Name>Arm</Name></Frame></Scenery3D>");
    const std::wstring base = Wide(folder.path());
    // Stored names may come with a drive letter, backslashes or a folder that does not exist here.
    // "C:\\elsewhere\\robot.scn" is found as robot.scn beside the scene, and "parts\\arm.scn" as
    // the file in the subfolder.
    struct Case {
        std::wstring stored;
        const wchar_t* firstChild;  // null: not found
    } cases[] = {
        {base + L"/robot.scn", L"Base"},
        {L"C:" + base + L"/robot.scn", L"Base"},
        {L"C:\\elsewhere\\robot.scn", L"Base"},
        {L"parts\\arm.scn", L"Arm"},
        {L"parts/arm.scn", L"Arm"},
        {L"D:\\parts\\missing.scn", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.stored));
        GLScene scene;
        scene.Clear();
        // Only the folder part matters: model.scene itself is not written, but its path tells the
        // load where to look.
        scene.SetFilePath(MyString((base + L"/model.scene").c_str()));
        GLBasicObject* frame = scene.GetRootFrame()->LoadScenery(c.stored.c_str(), 1);
        if (!c.firstChild) {
            EXPECT_EQ(nullptr, frame);
            continue;
        }
        ASSERT_NE(nullptr, frame);
        EXPECT_STREQ(c.firstChild, frame->GetChildObject(0)->GetNameText().GetString());
        // The frame keeps the name as it was stored, so a reload finds it.
        EXPECT_EQ(c.stored, frame->GetSceneryFileName().GetString());
    }
}

TEST(GLFrameScenery, AFileThatDoesNotLoadSetsTheErrorTextAndLeavesTheTree) {
    SceneryFixture f;
    // Half of the text ends in the middle of the document with elements still open, so it is not
    // well-formed XML.
    const std::wstring truncated =
        Wide(f.folder.write("cut.scn", std::string(kRobot).substr(0, std::string(kRobot).size() / 2)));
    EXPECT_EQ(nullptr, f.holder->LoadScenery(truncated.c_str(), 0));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), ChildNames(f.holder));
    MyString error;
    // GetError fills in the text although it returns 0: the failed load is reported without making
    // the scene itself fail.
    EXPECT_EQ(0, f.scene.GetError(&error));  // the scene is still drawn
    EXPECT_NE(std::wstring::npos, std::wstring(error.GetString()).find(L"Could not load the scenery file"));
    EXPECT_NE(std::wstring::npos, std::wstring(error.GetString()).find(truncated));
}

// An object of a kind the reader does not know is passed over among known
// ones, at the top and among an object's children, and the load names each
// (the window's message, the log, an enclosing reader's notes) with the
// values that did not read; a file of such objects only does not load and
// says why, as a file without objects does.
TEST(GLFrameScenery, ObjectsOfUnknownKindsArePassedOverAndAFileOfThemOnlyIsReported) {
    SceneryFixture f;
    const std::wstring mixed = Wide(f.folder.write(
        "mixed.scn", "<Scenery3D><Teapot/><Frame><Name>Known</Name><Childs><Cuboid><Name>Lid</Name></Cuboid>"
                     "<Cube><Name>Box</Name></Cube></Childs></Frame><Sphere><Name>Ball</Name>"
                     "<Accuracy>big</Accuracy></Sphere></Scenery3D>"));
    // The messages come in the order of the file, going into children on the way. An object with a
    // name is named; one without is called "An object".
    const std::vector<std::wstring> said = {
        L"An object of the unknown kind \"Teapot\" was passed over",
        L"The object \"Lid\" of the unknown kind \"Cuboid\" was passed over",
        L"Cannot read \"big\" as the value of Sphere \"Ball\"/Accuracy",
    };
    // The capture has to exist before the load, since it collects what is logged during its
    // lifetime.
    testing_support::LogCapture log;
    std::vector<std::wstring> noted;
    GLBasicObject* frame = nullptr;
    {
        XMLDocument enclosing;
        // Stands for a reader further out that keeps notes while the scenery loads. Its texts are
        // copied before the block ends, because it goes with the block.
        XmlValueProblems outer(&enclosing);
        frame = f.holder->LoadScenery(mixed.c_str(), 1);
        noted = outer.Texts();
    }
    ASSERT_NE(nullptr, frame);
    // Ball is kept although its Accuracy could not be read: a bad value costs the value, not the
    // object.
    EXPECT_EQ((std::vector<std::wstring>{L"Known", L"Ball"}), ChildNames(frame));
    EXPECT_EQ((std::vector<std::wstring>{L"Box"}), ChildNames(frame->GetChildObject(0)));
    MyString error;
    f.scene.GetError(&error);
    // A load that passed over some objects still succeeded, so what it has to say goes into the
    // message text and the error text stays empty.
    EXPECT_TRUE(error.IsEmpty()) << platform::WideToUtf8(error.GetString());
    EXPECT_EQ(said, noted);
    std::vector<std::wstring> logged;
    for (const std::wstring& text : said) logged.push_back(L"scene: the scenery file \"" + mixed + L"\": " + text);
    EXPECT_EQ(logged, log.texts());
    // The window's message names the file once and joins the notes with "; ", whereas the log has
    // one line with the file's name for each note.
    EXPECT_EQ(L"The scenery file \"" + mixed + L"\": " + said[0] + L"; " + said[1] + L"; " + said[2],
              std::wstring(f.scene.GetMessageText().GetString()));

    const std::wstring unknown = Wide(f.folder.write("unknown.scn", "<Scenery3D><Teapot/><Gizmo/></Scenery3D>"));
    EXPECT_EQ(nullptr, f.holder->LoadScenery(unknown.c_str(), 0));
    // The holder keeps its children, the frame of the earlier load among them, although keep is 0.
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"mixed"}), ChildNames(f.holder));
    EXPECT_EQ(0, f.scene.GetError(&error));  // the scene is still drawn
    EXPECT_EQ(L"Could not load the scenery file \"" + unknown +
                  L"\": the file holds no object of a kind the reader knows",
              std::wstring(error.GetString()));
}

namespace {

// A scene that binds the values of the files loaded into it.
class BindingScene : public GLScene {
public:
    // LoadScenery uses the reader its scene returns here. The scene owns the reader, so it lives
    // as long as the loads that use it.
    GLValueReader* GetValueReader() override { return &reader; }
    GLVariableValueReader reader;
};

}  // namespace

TEST(GLFrameScenery, TheScenesValueReaderReadsTheValues) {
    testing_support::TempDir folder;
    const std::wstring path = Wide(folder.write(
        "bound.scn", "<Scenery3D><Frame><Position><X><VariableName>arm.x</VariableName><Value>2</Value></X>"
                     "</Position></Frame></Scenery3D>"));
    BindingScene binding;
    binding.Clear();
    GLBasicObject* frame = binding.GetRootFrame()->LoadScenery(path.c_str(), 1);
    ASSERT_NE(nullptr, frame);
    GLValue* x = frame->GetChildObject(0)->GetPosition().GetXValue();
    // The name and the number are both kept: the value is bound to arm.x and holds 2 until
    // something changes it.
    EXPECT_STREQ(L"arm.x", x->GetVariableNameText());
    EXPECT_EQ(2, x->GetValue());

    GLScene plain;
    plain.Clear();
    frame = plain.GetRootFrame()->LoadScenery(path.c_str(), 1);
    ASSERT_NE(nullptr, frame);
    // The same file in a scene with the default reader gives a value without a variable name.
    EXPECT_EQ(nullptr, frame->GetChildObject(0)->GetPosition().GetXValue()->GetVariableNameText());
}

TEST(GLFrameCopyText, AnObjectsElementReadsBackAsAChild) {
    GLScene scene;
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    auto* arm = new GLFrame(&scene, root);
    arm->SetName(MyString(L"Arm"));
    arm->GetPosition().Set(1, 2, 3);
    auto* eye = new GLCamera(&scene, arm);
    eye->SetName(MyString(L"Eye"));
    MyString text;
    // The depth sets the indentation, so at 1 the element starts behind one space. The writer
    // changes it on the way down and must bring it back to 1.
    int depth = 1;
    ASSERT_EQ(1, arm->WriteOldXMLElement(text, depth));
    EXPECT_EQ(1, depth) << "the element is balanced";
    EXPECT_EQ(0, std::wstring(text.GetString()).find(L" <Frame>\n"));

    // Read back under the root: the same subtree, and its camera, new to
    // the scene, becomes the active one.
    scene.SetActiveCamera(eye);
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(text.GetString()));
    GLBasicObject* copy = root->CreateChildFromOldXML(document.FindSection(L"Frame"));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(root, copy->GetParent());
    EXPECT_STREQ(L"Arm", copy->GetNameText().GetString());
    EXPECT_EQ(2, copy->GetPosition().GetY());
    EXPECT_EQ((std::vector<std::wstring>{L"Eye"}), ChildNames(copy));
    // The cast brings both pointers to the same base type for the comparison.
    EXPECT_EQ(copy->GetChildObject(0), static_cast<GLBasicObject*>(scene.GetActiveCamera()));

    // Unknown and missing elements make nothing; an unknown one is logged.
    const int count = root->GetChildCount();
    XMLDocument other;
    ASSERT_TRUE(other.LoadString(L"<Teapot><Name>T</Name></Teapot>"));
    testing_support::LogCapture log;
    EXPECT_EQ(nullptr, root->CreateChildFromOldXML(other.FindSection(L"Teapot")));
    // A null element is accepted and makes nothing. It logs nothing either, since the log below
    // holds just the Teapot line.
    EXPECT_EQ(nullptr, root->CreateChildFromOldXML(nullptr));
    EXPECT_EQ(count, root->GetChildCount());
    EXPECT_EQ((std::vector<std::wstring>{L"scene: The object \"T\" of the unknown kind \"Teapot\" was passed over"}),
              log.texts());
}

// Either object form passes over a child element of a kind it does not
// know, reads the rest and names what it passed over: to the reader's notes
// when it keeps them, else in the log.
TEST(GLFrameCopyText, ChildrenOfUnknownKindsAreNamedByBothForms) {
    // Each text mixes what the reader knows with what it does not. In the last case the light is
    // the only child, so the frame must end up without children and still read successfully.
    const struct {
        const char* form;
        const wchar_t* text;
        bool older;
        std::vector<std::wstring> children;
        std::wstring said;
    } cases[] = {
        {"older", L"<Frame><Childs><Cube><Name>A</Name></Cube><Cuboid><Name>B</Name></Cuboid></Childs></Frame>",
         true, {L"A"}, L"The object \"B\" of the unknown kind \"Cuboid\" was passed over"},
        {"current", L"<Frame3D><ChildObjects3D><Cuboid3D/><Cube3D><Name>A</Name></Cube3D></ChildObjects3D></Frame3D>",
         false, {L"A"}, L"An object of the unknown kind \"Cuboid3D\" was passed over"},
        {"current, a light", L"<Frame3D><ChildObjects3D><Light3D><Name>L</Name></Light3D></ChildObjects3D></Frame3D>",
         false, {}, L"The object \"L\" of the unknown kind \"Light3D\" was passed over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        for (const bool noted : {false, true}) {
            SCOPED_TRACE(noted ? "with notes" : "logged");
            XMLDocument document;
            ASSERT_TRUE(document.LoadString(c.text));
            int top = 0;
            // GetNextSection takes the position by reference, hence the variable. Starting at 0 it
            // gives the document's first element, the frame itself.
            const XMLSection* element = document.GetRoot()->GetNextSection(top);
            ASSERT_NE(nullptr, element);
            GLScene scene;
            scene.Clear();
            auto* frame = new GLFrame(&scene, nullptr);
            testing_support::LogCapture log;
            std::vector<std::wstring> notes;
            {
                // The notes exist only in the passes that ask for them. The optional lets both
                // passes run the same reading code inside the same block.
                std::optional<XmlValueProblems> scope;
                if (noted) scope.emplace(&document);
                // The reader is given a document other than the one the notes were opened for, and
                // the notes must still reach them.
                XMLDocument context;
                EXPECT_EQ(1, c.older ? frame->ReadXMLOld(&context, element) : frame->ReadXML(&context, element));
                // Copied while the scope is still open, since it ends with the block.
                if (scope) notes = scope->Texts();
            }
            EXPECT_EQ(c.children, ChildNames(frame));
            // Each message goes to exactly one place, so the other list has to be empty; otherwise
            // it would be reported twice.
            EXPECT_EQ(noted ? std::vector<std::wstring>{c.said} : std::vector<std::wstring>{}, notes);
            EXPECT_EQ(noted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"scene: " + c.said},
                      log.texts());
        }
    }
}
