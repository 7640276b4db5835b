// Generating the double pendulum's files as a person does it: the code
// generation dialog answered by the UI driver with names under the test's
// folder, then the submodel file (current and old form), its ray-traced
// icon and the scenery file, read back by xmllint, Python's XML parser and
// PNG decoder, and the scene's scenery reader. The model text is compared
// with what GenerateModelText gives for the same model, so the comparison
// holds whatever the equations are.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "foundation/MyString.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/CodeGenerationDialog.h"
#include "multibody/Joint3D.h"
#include "multibody/NameDialog.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "testing/scene/SceneTestWindow.h"

namespace {

namespace user = platform::user;
using GenCode = CCodeGenerationDialog;

const wchar_t kGenerateDialogCaption[] = L"Veltra Code Generation";

std::wstring GenWide(const std::string& text) { return platform::Utf8ToWide(text); }
std::string GenNarrow(const std::wstring& text) { return platform::WideToUtf8(text); }

// The editor's window: ray tracing needs no GL context, only the window's
// viewports.
class GenTraceWindow : public scene_test::TestGLWindow {
public:
    explicit GenTraceWindow(GLManager* manager) : TestGLWindow(manager, 320, 240) {}
    int MakeCurrent() override { return 1; }
};

// An editing interface whose document path the test sets, as a load would.
class GenEditor : public WindowsBodyEditorInterface {
public:
    void SetDocument(const std::wstring& path) {
        documentPath.AssignWide(path.c_str());
        GetModel()->SetDocumentPathName(documentPath);
    }
};

// What the scripted user enters in the code generation dialog.
struct GenChoice {
    std::wstring modelFile;
    std::wstring sceneryFile;
    std::wstring submodel;
    int model = 1;
    int scenery = 1;
    int icon = 1;
};

struct GenResult {
    int result = -1;
    std::wstring submodelPath, sceneryPath, submodelName;
    std::vector<platform::UiEvent> events;
    std::vector<std::wstring> problems;
    // The message boxes shown (caption: text).
    std::vector<std::wstring> Boxes() const {
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : events)
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
        return boxes;
    }
};

// The double pendulum in the editor's own scene and window, its document in
// a folder whose name is not ASCII.
struct GenFixture {
    GenFixture() {
        window = new GenTraceWindow(editor.GetGLManager());
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
        model = editor.GetModel();
        scene = editor.GetScene();
        Body3D* base = AddBody(L"Base", 0, 0, 0);
        base->SetIsFixedWorld(1);
        Body3D* upper = AddBody(L"Upper", 0, 0, -1);
        Body3D* lower = AddBody(L"Lower", 0, 0, -2);
        model->AddJointBetween(base, upper, kPureRotationJoint);
        model->AddJointBetween(upper, lower, kPureRotationJoint);
        folder = GenWide(temp.path()) + L"/Pendel_\u00fcber";
        temp.write("Pendel_\xc3\xbc" "ber/keep", "");
        editor.SetDocument(folder + L"/pendulum.gyx");
        // Shown once, as the editor's window is before anything is
        // generated: the camera aims at its look-at point.
        editor.Redraw();
    }
    Body3D* AddBody(const wchar_t* name, double x, double y, double z) {
        auto* block = new GLCube(scene, scene->GetRootFrame());
        block->GetPosition().Set(x, y, z);
        return model->AddBody(MyString(name), MyString(name), block, 1);
    }
    // GenerateCode with the driver's script (the dialog, then message
    // boxes).
    GenResult Generate(platform::ScriptedUiDriver& driver) {
        GenResult out;
        MyString submodelPath(L"old"), sceneryPath(L"old"), submodelName(L"old");
        {
            platform::UiDriverScope scope(&driver);
            out.result = editor.GenerateCode(MyString(L"pendulum"), submodelPath, sceneryPath, submodelName);
        }
        out.submodelPath = submodelPath.Text();
        out.sceneryPath = sceneryPath.Text();
        out.submodelName = submodelName.Text();
        out.events = driver.Events();
        out.problems = driver.Problems();
        return out;
    }
    static void Answer(platform::ScriptedUiDriver& driver, const GenChoice& choice) {
        driver.Dialog(kGenerateDialogCaption, {[choice](HWND d) {
                          for (int id : {GenCode::kGenerateModel, GenCode::kGenerateScenery, GenCode::kGenerateIcon})
                              user::SetCheck(d, id, BST_CHECKED);
                          user::SetText(d, GenCode::kModelFile, choice.modelFile);
                          user::SetText(d, GenCode::kSceneryFile, choice.sceneryFile);
                          user::SetText(d, GenCode::kSubmodelName, choice.submodel);
                          user::Click(d, GenCode::kIconAutomatic);
                          user::SetCheck(d, GenCode::kGenerateModel, choice.model ? BST_CHECKED : BST_UNCHECKED);
                          user::SetCheck(d, GenCode::kGenerateScenery, choice.scenery ? BST_CHECKED : BST_UNCHECKED);
                          user::SetCheck(d, GenCode::kGenerateIcon, choice.icon ? BST_CHECKED : BST_UNCHECKED);
                          user::Click(d, IDOK);
                      }});
    }
    GenResult Generate(const GenChoice& choice) {
        platform::ScriptedUiDriver driver;
        Answer(driver, choice);
        return Generate(driver);
    }
    std::wstring In(const std::wstring& name) const { return folder + L"/" + name; }
    std::string Native(const std::wstring& name) const { return GenNarrow(In(name)); }
    // The model text GenerateModelText gives now, as the file stores it.
    std::wstring ExpectedText(const std::wstring& local, const std::wstring& description, double version) {
        MyString header(L"// Veltra Gyrant Editor\n// ");
        header.AppendWide(editor.GetDocumentPath());
        header.AppendWide(L"\n");
        MyString text;
        EXPECT_EQ(1, editor.GenerateModelText(MyString(local.c_str()), MyString(description.c_str()), header, text,
                                              version));
        return text.Text();
    }

    testing_support::TempDir temp;
    std::wstring folder;
    GenEditor editor;
    GenTraceWindow* window = nullptr;
    BodyEditor* model = nullptr;
    GLScene* scene = nullptr;
};

platform::ProcessResult GenRunPython(const std::string& script, const std::vector<std::string>& arguments) {
    platform::ProcessOptions python;
    python.arguments = {"/usr/bin/python3", "-c", script};
    python.arguments.insert(python.arguments.end(), arguments.begin(), arguments.end());
    return platform::RunProcess(python);
}

// Every line feed of the bytes stands after a carriage return, and no
// carriage return stands alone.
bool GenAllLinesEndWithCrLf(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    }
    return true;
}

std::string GenWithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The description between the apostrophes of the text's second line.
std::wstring GenDescriptionOf(const std::wstring& text) {
    const std::wstring start = L"\n    description '";
    const size_t from = text.find(start);
    if (from == std::wstring::npos) return L"";
    const size_t begin = from + start.size();
    const size_t end = text.find(L"';\n", begin);
    return end == std::wstring::npos ? L"" : text.substr(begin, end - begin);
}

// The scripted user generates every part of the double pendulum: the
// current-form file, which xmllint and Python's parser read, its model text
// the generator's with CR LF, an additional code holding "]]>" and text that
// is not ASCII surviving the parse.
TEST(GenerateCode, TheDoublePendulumsSubmodelFile) {
    GenFixture f;
    f.model->AdditionalNormalEquations.AssignWide(L"// Gr\u00f6\u00dfe ]]> bleibt\n");
    const GenChoice choice{f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Robot\\Arm"};
    const GenResult r = f.Generate(choice);
    ASSERT_EQ(r.result, 1) << GenNarrow(f.editor.GetLastError().ToStdWstring());
    EXPECT_TRUE(r.problems.empty()) << GenNarrow(r.problems.empty() ? L"" : r.problems[0]);
    EXPECT_EQ(r.submodelPath, f.In(L"arm.vmx"));
    EXPECT_EQ(r.sceneryPath, f.In(L"arm.scn"));
    EXPECT_EQ(r.submodelName, L"Robot\\Arm");
    EXPECT_TRUE(r.Boxes().empty());
    EXPECT_EQ(f.editor.IsModified(), 1);

    platform::ProcessOptions lint;
    lint.arguments = {"/usr/bin/xmllint", "--noout", f.Native(L"arm.vmx")};
    const platform::ProcessResult linted = platform::RunProcess(lint);
    EXPECT_TRUE(linted.Succeeded()) << linted.errorOutput;

    const std::string bytes = testing_support::ReadFileBytes(f.Native(L"arm.vmx"));
    EXPECT_TRUE(GenAllLinesEndWithCrLf(bytes));
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n  <Model version=\"4.6\">\r\n"
                          "    <Tarsk>\r\n<![CDATA[Arm 0 0\r\n",
                          0),
              0u)
        << bytes.substr(0, 200);
    EXPECT_EQ(bytes.substr(bytes.size() - 44), "]]>\r\n    </Tarsk>\r\n  </Model>\r\n</Document>\r\n");

    // Python reads the model text back: UTF-8 in, written out as UTF-8.
    const platform::ProcessResult parsed =
        GenRunPython("import sys, xml.etree.ElementTree as E\n"
                  "root = E.parse(sys.argv[1]).getroot()\n"
                  "model = root.find('Model')\n"
                  "sys.stdout.buffer.write((root.tag + '|' + model.get('version') + '|' + "
                  "model.find('Tarsk').text).encode('utf-8'))\n",
                  {f.Native(L"arm.vmx")});
    ASSERT_TRUE(parsed.Succeeded()) << parsed.errorOutput;
    const std::wstring read = GenWide(parsed.output);
    ASSERT_EQ(read.rfind(L"Document|4.6|", 0), 0u) << parsed.output.substr(0, 100);
    // The element's text: the line break after <Tarsk>, the CDATA, the
    // indentation before </Tarsk>.
    const std::wstring element = read.substr(13);
    ASSERT_GE(element.size(), 6u);
    EXPECT_EQ(element.substr(0, 1), L"\n");
    EXPECT_EQ(element.substr(element.size() - 5), L"\n    ");
    const std::wstring tarsk = element.substr(1, element.size() - 6);
    EXPECT_NE(tarsk.find(L"// Gr\u00f6\u00dfe ]]> bleibt\n"), std::wstring::npos);

    // The description block: the document's path escaped, the name as
    // entered, the time of generation.
    const std::wstring description = GenDescriptionOf(tarsk);
    const std::wregex block(
        L"<Description>\n   <IsMainModel>1</IsMainModel>\n   <KeepParameterValues>True</KeepParameterValues>\n"
        L"   <Version>4.6</Version>\n   <Description>Model generated by Gyrant Toolbox\n\tOriginal Filename: "
        L"[^<]*/Pendel_\u00fcber/pendulum.gyx</Description>\n   <LibraryPath>[^<]*/arm.vmx</LibraryPath>\n"
        L"   <TimeStamp>[0-9]{4}-[0-9]{1,2}-[0-9]{1,2} [0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}</TimeStamp>\n</Description>");
    EXPECT_TRUE(std::regex_match(description, block)) << GenNarrow(description);
    // Everything else is the generator's text for the same model, with the
    // header comment naming the document; the icon section names the icon.
    EXPECT_EQ(tarsk, f.ExpectedText(L"Arm", description, 4.6));
    EXPECT_NE(tarsk.find(L"implementation eq\n// Veltra Gyrant Editor\n// " + f.In(L"pendulum.gyx") + L"\n"),
              std::wstring::npos);
    EXPECT_NE(tarsk.find(L"image '" + f.In(L"armIcon.png") + L"' 0 0 128 128;"), std::wstring::npos);
    EXPECT_EQ(std::wstring(f.model->RaytracedIconFileName.Text()), f.In(L"armIcon.png"));
}

// A document whose file name holds line breaks is named on the one comment
// line that heads the equations, each break a blank: the rest of the name
// stood on lines of its own, as model text ("variables junk;").
TEST(GenerateCode, ADocumentNameWithLineBreaksStaysInItsComment) {
    GenFixture f;
    f.editor.SetDocument(f.folder + L"/a\nvariables junk;\r\nb.gyx");
    const GenResult r = f.Generate({f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Arm"});
    ASSERT_EQ(r.result, 1) << GenNarrow(f.editor.GetLastError().ToStdWstring());
    const platform::ProcessResult parsed =
        GenRunPython("import sys, xml.etree.ElementTree as E\n"
                     "sys.stdout.buffer.write(E.parse(sys.argv[1]).getroot().find('Model').find('Tarsk').text"
                     ".encode('utf-8'))\n",
                     {f.Native(L"arm.vmx")});
    ASSERT_TRUE(parsed.Succeeded()) << parsed.errorOutput;
    const std::wstring tarsk = GenWide(parsed.output);
    EXPECT_NE(tarsk.find(L"implementation eq\n// Veltra Gyrant Editor\n// " + f.folder + L"/a variables junk;  b.gyx\n"),
              std::wstring::npos)
        << parsed.output.substr(0, 2000);
    // The description block keeps the name whole, inside its quotes.
    const std::wstring equations = tarsk.substr(tarsk.find(L"implementation eq\n"));
    EXPECT_EQ(equations.find(L"\nvariables junk;"), std::wstring::npos);
    EXPECT_EQ(equations.find(L"\nb.gyx"), std::wstring::npos);
}

// The icon: a 128 x 128 PNG with a one-pixel black frame, read by Python's
// zlib and struct, and close to the reference picture of the pendulum.
TEST(GenerateCode, TheIconIsTheTracedSceneInABlackFrame) {
    GenFixture f;
    const GenResult r = f.Generate({f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Arm"});
    ASSERT_EQ(r.result, 1);
    platform::ProcessOptions python;
    python.arguments = {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "png_frame.py"),
                        f.Native(L"armIcon.png")};
    const platform::ProcessResult checked = platform::RunProcess(python);
    ASSERT_TRUE(checked.Succeeded()) << checked.errorOutput;
    // Width, height, a black frame, and more than one colour inside it.
    int width = 0, height = 0, colours = 0;
    char frame[8] = {};
    ASSERT_EQ(std::sscanf(checked.output.c_str(), "%d %d %7s %d", &width, &height, frame, &colours), 4)
        << checked.output;
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    EXPECT_STREQ(frame, "True");
    EXPECT_GT(colours, 1);

    platform::Image icon;
    ASSERT_TRUE(icon.Load(f.Native(L"armIcon.png")));
    CBitmap picture;
    ASSERT_TRUE(icon.ToBitmap(&picture));
    EXPECT_TRUE(image_compare::MatchesReference(
        picture, testing_support::TestDataFile(__FILE__, "double_pendulum_icon.png"), 200));
}

// The form of the file follows the extension: "vm" exactly gives the bare
// text of version 3.6, anything else the XML form; a name without folder is
// written into the document's folder and keeps its name as entered in the
// description.
TEST(GenerateCode, TheExtensionChoosesTheForm) {
    struct FormCase {
        const wchar_t* entered;
        const wchar_t* written;
        bool old;
    };
    const FormCase cases[] = {
        {L"arm.vm", L"arm.vm", true},
        {L"arm.VM", L"arm.VM", false},
        {L"arm.vmx", L"arm.vmx", false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(GenNarrow(c.entered));
        GenFixture f;
        platform::ScriptedUiDriver driver;
        GenFixture::Answer(driver, {c.entered, f.In(L"arm.scn"), L"Arm"});
        // The old form's question: No keeps the name.
        if (c.old) driver.MessageBox(IDNO);
        const GenResult r = f.Generate(driver);
        ASSERT_EQ(r.result, 1);
        EXPECT_TRUE(r.problems.empty());
        EXPECT_EQ(r.submodelPath, f.In(c.written));
        const std::string bytes = testing_support::ReadFileBytes(f.Native(c.written));
        EXPECT_TRUE(GenAllLinesEndWithCrLf(bytes));
        if (c.old) {
            EXPECT_EQ(bytes, GenWithCrLf(GenNarrow(f.ExpectedText(L"Arm", L"", 3.6))));
            EXPECT_EQ(bytes.rfind("Arm 0 0\r\ntype MechanicsModel", 0), 0u) << bytes.substr(0, 80);
        } else {
            EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
            const std::wstring text = GenWide(bytes);
            EXPECT_NE(text.find(std::wstring(L"<LibraryPath>") + c.entered + L"</LibraryPath>"), std::wstring::npos);
        }
    }
}

// The scenery file: UTF-8 with CR LF, read by the scene's scenery reader,
// and every variable it binds named under the full submodel name.
TEST(GenerateCode, TheSceneryFileNamesItsVariablesUnderTheSubmodel) {
    GenFixture f;
    const GenResult r = f.Generate({f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Robot\\Arm"});
    ASSERT_EQ(r.result, 1);
    const std::string bytes = testing_support::ReadFileBytes(f.Native(L"arm.scn"));
    EXPECT_TRUE(GenAllLinesEndWithCrLf(bytes));
    MyString text;
    ASSERT_EQ(f.editor.GenerateSceneryText(text, L"Robot\\Arm\\"), 1);
    EXPECT_EQ(bytes, GenWithCrLf(GenNarrow(text.Text())));
    // Every bound variable lies under the full submodel name: twelve
    // elements of each body's matrix.
    const std::regex variable("<VariableName>([^<]*)</VariableName>");
    int bound = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), variable); it != std::sregex_iterator(); ++it) {
        ++bound;
        EXPECT_EQ((*it)[1].str().rfind("Robot\\Arm\\", 0), 0u) << (*it)[1].str();
    }
    EXPECT_EQ(bound, 3 * 12);

    GLScene reader;
    reader.Clear();
    GLFrame* holder = new GLFrame(&reader, nullptr);
    GLBasicObject* loaded = holder->LoadScenery(f.In(L"arm.scn").c_str(), 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_GE(loaded->GetChildCount(), 3);
}

// A scenery that cannot be written gives no scenery path and an icon-less
// model (the icon goes beside the scenery); the model is still handed over.
TEST(GenerateCode, AnUnwritableSceneryFolderLeavesTheModelWithoutIcon) {
    GenFixture f;
    const GenResult r = f.Generate({f.In(L"arm.vmx"), f.In(L"missing/arm.scn"), L"Arm"});
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.submodelPath, f.In(L"arm.vmx"));
    EXPECT_EQ(r.sceneryPath, L"");
    EXPECT_EQ(r.submodelName, L"Arm");
    EXPECT_EQ(r.Boxes(), (std::vector<std::wstring>{L"Gyrant Editor: Could not open Veltra Scenery File!"}));
    EXPECT_STREQ(f.model->RaytracedIconFileName.Text(), L"");
    const std::wstring text = GenWide(testing_support::ReadFileBytes(f.Native(L"arm.vmx")));
    EXPECT_EQ(text.find(L"icon bg"), std::wstring::npos);
    EXPECT_NE(text.find(L"implementation eq"), std::wstring::npos);
}

// A generated file marked read-only is left as it is, in either form, with
// the warning of a file that cannot be opened; a scenery file marked
// read-only leaves the submodel standing without a scenery path.
TEST(GenerateCode, AReadOnlyGeneratedFileIsLeftAsItIs) {
    struct Case {
        const char* what;
        const wchar_t* marked;  // the file marked read-only
        int result;
        const wchar_t* box;
    };
    const Case cases[] = {
        {"the current form", L"arm.vmx", 0, L"Gyrant Editor: Could not open Veltra Output file Name"},
        {"the old form", L"arm.vm", 0, L"Gyrant Editor: Could not open Veltra Output file Name"},
        {"the scenery", L"arm.scn", 1, L"Gyrant Editor: Could not open Veltra Scenery File!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenFixture f;
        const std::wstring modelFile = std::wstring(c.marked) == L"arm.vm" ? L"arm.vm" : L"arm.vmx";
        const std::string marked = f.Native(c.marked);
        f.temp.write("Pendel_\xc3\xbc" "ber/" + GenNarrow(c.marked), "kept");
        ASSERT_EQ(::chmod(marked.c_str(), 0444), 0);
        platform::ScriptedUiDriver driver;
        GenFixture::Answer(driver, {f.In(modelFile), f.In(L"arm.scn"), L"Arm"});
        // The old form's question: No keeps the name.
        if (modelFile == L"arm.vm") driver.MessageBox(IDNO);
        const GenResult r = f.Generate(driver);
        EXPECT_EQ(r.result, c.result);
        ASSERT_FALSE(r.Boxes().empty());
        EXPECT_EQ(r.Boxes().back(), c.box);
        EXPECT_EQ(testing_support::ReadFileBytes(marked), "kept");
        EXPECT_EQ(r.sceneryPath, L"");
        EXPECT_EQ(r.submodelPath, c.result ? f.In(modelFile) : L"");
    }
}

// Generating again without a change writes the same files (the submodel's
// time stamp aside); after a body is renamed the submodel's variables and
// the scenery's objects carry the new name and none the old one, apart from
// the joint that keeps the name it was given.
TEST(GenerateCode, GeneratingAgainWritesTheSameFilesAndARenameReachesThem) {
    GenFixture f;
    const GenChoice choice{f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Robot\\Arm"};
    struct Files {
        std::string model, scenery, icon;
    };
    const std::regex stamp("<TimeStamp>[^<]*</TimeStamp>");
    auto generate = [&] {
        EXPECT_EQ(f.Generate(choice).result, 1);
        return Files{std::regex_replace(testing_support::ReadFileBytes(f.Native(L"arm.vmx")), stamp, ""),
                     testing_support::ReadFileBytes(f.Native(L"arm.scn")),
                     testing_support::ReadFileBytes(f.Native(L"armIcon.png"))};
    };
    const Files first = generate();
    ASSERT_NE(first.model.find("Upper\\AbsH"), std::string::npos);
    const Files second = generate();
    EXPECT_TRUE(second.model == first.model);
    EXPECT_TRUE(second.scenery == first.scenery);
    EXPECT_TRUE(second.icon == first.icon);

    for (int i = 0; i < f.model->Bodies.GetCount(); ++i)
        if (std::wstring(f.model->Bodies[i]->GetName().Text()) == L"Upper") f.model->Bodies[i]->SetName(MyString(L"Oberarm"));
    ASSERT_EQ(f.editor.CheckModel(), 1);
    const Files renamed = generate();
    const std::regex old("Upper(?!Rotation)");
    EXPECT_FALSE(std::regex_search(renamed.model, old));
    EXPECT_FALSE(std::regex_search(renamed.scenery, std::regex("<VariableName>[^<]*Upper")));
    EXPECT_NE(renamed.model.find("Oberarm"), std::string::npos);
    EXPECT_NE(renamed.scenery.find("<VariableName>Robot\\Arm\\Oberarm\\AbsH[1,4]</VariableName>"), std::string::npos);
}

// The outputs of the runs that write less than everything.
TEST(GenerateCode, PartsLeftOutGiveEmptyOutputs) {
    {
        SCOPED_TRACE("scenery only");
        GenFixture f;
        GenChoice choice{f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Arm"};
        choice.model = 0;
        const GenResult r = f.Generate(choice);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.submodelPath, L"");
        EXPECT_EQ(r.submodelName, L"");
        EXPECT_EQ(r.sceneryPath, f.In(L"arm.scn"));
        EXPECT_EQ(f.editor.IsModified(), 1);
        EXPECT_FALSE(testing_support::ReadFileBytes(f.Native(L"arm.scn")).empty());
        EXPECT_TRUE(testing_support::ReadFileBytes(f.Native(L"arm.vmx")).empty());
    }
    {
        SCOPED_TRACE("both parts off");
        GenFixture f;
        GenChoice choice{f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Arm"};
        choice.model = choice.scenery = 0;
        const GenResult r = f.Generate(choice);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.submodelPath + r.sceneryPath + r.submodelName, L"");
    }
    {
        SCOPED_TRACE("no icon");
        GenFixture f;
        GenChoice choice{f.In(L"arm.vmx"), f.In(L"arm.scn"), L"Arm"};
        choice.icon = 0;
        const GenResult r = f.Generate(choice);
        EXPECT_EQ(r.result, 1);
        EXPECT_TRUE(testing_support::ReadFileBytes(f.Native(L"armIcon.png")).empty());
    }
    {
        SCOPED_TRACE("cancelled");
        GenFixture f;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kGenerateDialogCaption, {[](HWND d) { user::Click(d, IDCANCEL); }});
        const GenResult r = f.Generate(driver);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(f.editor.GetLastError().empty());
        EXPECT_EQ(r.submodelPath + r.sceneryPath + r.submodelName, L"");
        EXPECT_EQ(f.editor.IsModified(), 0);
    }
    {
        SCOPED_TRACE("model file cannot be written");
        GenFixture f;
        const GenResult r = f.Generate({f.In(L"missing/arm.vmx"), f.In(L"arm.scn"), L"Arm"});
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.Boxes(), (std::vector<std::wstring>{L"Gyrant Editor: Could not open Veltra Output file Name"}));
        EXPECT_EQ(r.submodelPath + r.sceneryPath, L"");
        // The scenery part is skipped.
        EXPECT_TRUE(testing_support::ReadFileBytes(f.Native(L"arm.scn")).empty());
    }
}

// The scenery command: a save dialog proposes "<name>.scn", the name dialog
// the submodel name with blanks made underscores; the prefix is the name as
// confirmed.
TEST(GenerateCode, TheSceneryCommandAsksForTheFileAndThePrefix) {
    GenFixture f;
    platform::ScriptedUiDriver driver;
    std::wstring preset;
    driver.File(f.In(L"chosen.scn"))
        .Dialog(L"Get Prefix Name", {[&](HWND d) {
                    preset = user::Text(d, CNameDialog::kName);
                    user::SetText(d, CNameDialog::kName, L"my_arm2");
                    user::Click(d, IDOK);
                }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(f.editor.GenerateScenery(MyString(), MyString(L"my arm"), 1), 1);
    }
    EXPECT_TRUE(driver.Problems().empty()) << GenNarrow(driver.Problems().empty() ? L"" : driver.Problems()[0]);
    EXPECT_EQ(preset, L"my_arm");
    ASSERT_FALSE(driver.Events().empty());
    const platform::UiEvent files = driver.Events()[0];
    EXPECT_EQ(files.kind, platform::UiEvent::Kind::FileDialog);
    EXPECT_EQ(files.text, L"Veltra Scenery Files (*.scn)|*.scn|All Files (*.*)|*.*||");
    MyString text;
    ASSERT_EQ(f.editor.GenerateSceneryText(text, L"my_arm2\\"), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(f.Native(L"chosen.scn")), GenWithCrLf(GenNarrow(text.Text())));

    // Cancelling either dialog writes nothing.
    platform::ScriptedUiDriver cancelFile;
    cancelFile.CancelFile();
    platform::ScriptedUiDriver cancelName;
    cancelName.Dialog(L"Get Prefix Name", {[](HWND d) { user::Click(d, IDCANCEL); }});
    {
        platform::UiDriverScope scope(&cancelFile);
        EXPECT_EQ(f.editor.GenerateScenery(MyString(), MyString(L"arm"), 1), 0);
    }
    {
        platform::UiDriverScope scope(&cancelName);
        EXPECT_EQ(f.editor.GenerateScenery(MyString(f.In(L"named.scn").c_str()), MyString(L"arm"), 1), 0);
    }
    EXPECT_TRUE(cancelFile.Finished());
    EXPECT_TRUE(cancelName.Finished());
    EXPECT_TRUE(testing_support::ReadFileBytes(f.Native(L"named.scn")).empty());
}

}  // namespace
