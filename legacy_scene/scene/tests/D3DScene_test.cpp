// The scene of the older kind: the default scenery in both forms at each
// version against reference files, the settings block's rules, the
// profile defaults (also across processes) and the shortening of file names
// on real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "foundation/XMLValueProblems.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DXFile.h"
#include "platform/app.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

using legacy_test::ExpectReference;
using legacy_test::ParsedXml;

namespace {

// A version becomes part of a file name, with the dot replaced: 3.1 gives "3_1" and so
// "default_scene_3_1.txt".
std::string VersionName(double version) {
    std::string text = FormatLegacyFloat(version);
    for (char& c : text)
        if (c == '.') c = '_';
    return text;
}

// Returns whatever was written and drops the result of WriteText. The version is that of the text
// and is independent of the one set in the scene.
std::string SceneText(D3DScene& scene, double version) {
    LegacyTextWriter out;
    scene.WriteText(out, version);
    return out.GetText();
}

// WriteXML puts out several elements side by side, so they are wrapped in one element to make a
// document that can be parsed again.
std::string SceneXml(D3DScene& scene) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"D3DPlot", depth);
    scene.WriteXML(out, depth);
    AppendXmlEndTag(out, L"D3DPlot", depth);
    return platform::WideToUtf8(out.GetString() ? out.GetString() : L"");
}

int ReadSceneText(D3DScene& scene, const std::string& text, double version) {
    LegacyTextReader in(text);
    return scene.ReadText(in, version);
}

// Returns -1 when the text does not even parse, to keep that apart from the scene's own failure,
// which is 0.
int ReadSceneXml(D3DScene& scene, const std::string& text) {
    ParsedXml xml(platform::Utf8ToWide(text));
    if (!xml.Loaded()) return -1;
    return scene.ReadXML(xml.Root());
}

// A root frame without children that reads successfully. Its name differs from the "World" of the
// default scenery, so a test can tell which tree the scene holds.
const char kSmallRoot[] = "D3DFrame\nFrameEnd\nObjectName\t\"W\"\nNumberOfChilds\t0\nBasicObjectEnd\n";

// Makes the folders on the way and a file with one character; the tests with paths need it to
// exist and do not look at its content.
void Touch(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
}

}  // namespace

// At each version the scene is written, compared with the reference, read into a fresh scene and
// written again. Equal texts show that the round trip loses nothing the form holds.
TEST(D3DScene, DefaultSceneryInBothFormsAtEachVersion) {
    for (double version : {3.1, 3.2, 3.5}) {
        D3DScene scene;
        // Must come before the scenery is made, because the version decides what it contains: five
        // cameras from 3.2 on, four before.
        scene.SetVersion(version);
        ASSERT_EQ(1, scene.CreateDefaultScenery());
        ASSERT_NE(nullptr, scene.GetRoot());
        EXPECT_STREQ(L"World", scene.GetRoot()->GetName().GetString());
        EXPECT_EQ(version >= 3.2 ? 5 : 4, scene.GetCameraCount()) << version;

        std::string text = SceneText(scene, version);
        ExpectReference(__FILE__, "default_scene_" + VersionName(version) + ".txt", text);
        D3DScene fromText;
        fromText.SetVersion(version);
        ASSERT_EQ(1, ReadSceneText(fromText, text, version)) << version;
        EXPECT_EQ(text, SceneText(fromText, version)) << version;
        // The camera list is kept beside the tree and does not show in the text, so its count is
        // compared separately.
        EXPECT_EQ(scene.GetCameraCount(), fromText.GetCameraCount()) << version;

        std::string xml = SceneXml(scene);
        ExpectReference(__FILE__, "default_scene_" + VersionName(version) + ".xml", xml);
        D3DScene fromXml;
        fromXml.SetVersion(version);
        ASSERT_EQ(1, ReadSceneXml(fromXml, xml)) << version;
        EXPECT_EQ(xml, SceneXml(fromXml)) << version;
        EXPECT_EQ(scene.GetCameraCount(), fromXml.GetCameraCount()) << version;
    }
}

TEST(D3DScene, SettingsBlockRules) {
    // The numbers after the result are the settings expected once the read is over; 0xFF000032,
    // 137, 0 and 1.0 are the values of a new scene. The colour 4278190130 is 0xFF000032 in decimal
    // and needs all 32 bits, so a reader limited to a signed int would fail that case.
    struct Case {
        const char* name;
        std::string text;
        int result;
        unsigned int background;
        unsigned int quality;
        int fog;
        float frameScale;
    } cases[] = {
        {"one empty line first", "\nSceneBackgroundColor\t7\nSceneRenderQuality\t64\n" + std::string(kSmallRoot), 1, 7, 64,
         0, 1.0f},
        {"two empty lines end the settings early, the rest is still taken",
         "\n\nSceneBackgroundColor\t7\nBogus\nSceneRenderQuality\t64\n" + std::string(kSmallRoot), 1, 7, 64, 0, 1.0f},
        {"fog lines switch fog on", "FoggingColor\t4294967295\nFogParamStart\t2\nFrameScale\t3\n" + std::string(kSmallRoot),
         1, 0xFF000032u, 137, 1, 3.0f},
        {"a colour beyond 31 bits", "SceneBackgroundColor\t4278190130\n" + std::string(kSmallRoot), 1, 0xFF000032u, 137,
         0, 1.0f},
        {"no frame: the settings read stay", "SceneBackgroundColor\t9\nSceneRenderQuality\t128\n", 0, 9, 128, 0, 1.0f},
        {"frame cut short", "SceneBackgroundColor\t9\nD3DFrame\nFrameEnd\nObjectName\t\"W\"\n", 0, 9, 137, 0, 1.0f},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        scene.CreateDefaultScenery();
        // Kept for comparing addresses and not to be dereferenced after a successful read. The new
        // root is created while the old one still exists, so the two addresses must differ.
        D3DBasicObject* oldRoot = scene.GetRoot();
        EXPECT_EQ(c.result, ReadSceneText(scene, c.text, 3.5)) << c.name;
        // The settings are checked for failing reads as well, because lines read before the
        // failure keep their effect.
        EXPECT_EQ(c.background, scene.GetBackgroundColor()) << c.name;
        EXPECT_EQ(c.quality, scene.GetRenderQuality()) << c.name;
        EXPECT_EQ(c.fog, scene.GetEnableFogging()) << c.name;
        EXPECT_FLOAT_EQ(c.frameScale, scene.GetFrameScale()) << c.name;
        if (c.result) {
            EXPECT_NE(oldRoot, scene.GetRoot()) << c.name;
            EXPECT_STREQ(L"W", scene.GetRoot()->GetName().GetString()) << c.name;
            // The small root holds no cameras, so those of the replaced scenery must have left the
            // list.
            EXPECT_EQ(0, scene.GetCameraCount()) << c.name;
        } else {
            // The scene keeps its old tree and cameras.
            EXPECT_EQ(oldRoot, scene.GetRoot()) << c.name;
            // A failed read must leave the list of the default scenery, five cameras, as it was.
            EXPECT_EQ(5, scene.GetCameraCount()) << c.name;
        }
    }

    // The text form does not take a background image; fog stays as it was
    // without fog lines.
    D3DScene scene;
    // Both flags start at 1, so the checks tell a flag that was cleared by its line from one that
    // was left alone.
    scene.SetApplyBackgroundImage(1);
    scene.SetEnableFogging(1);
    EXPECT_EQ(1, ReadSceneText(scene, "SceneBackgroundImage\t\"a.bmp\"\n" + std::string(kSmallRoot), 3.2));
    EXPECT_EQ(0, scene.GetApplyBackgroundImage());
    EXPECT_EQ(1, scene.GetEnableFogging());
}

TEST(D3DScene, XmlSettingsRules) {
    // Expected values after reading. A transition of 1.5 is that of a new scene, seen where the
    // element is missing, and children counts the objects directly in the root frame.
    struct Case {
        const char* name;
        const char* xml;
        float transition;
        int fog;
        int apply;
        int children;
    } cases[] = {
        {"transition 12", "<P><CameraTransitionTime>12</CameraTransitionTime></P>", 10.0f, 0, 0, 0},
        {"transition -1", "<P><CameraTransitionTime>-1</CameraTransitionTime></P>", 0.0f, 0, 0, 0},
        {"fogging", "<P><Fogging><Start>2</Start></Fogging><SceneBackgroundImage>b.bmp</SceneBackgroundImage></P>", 1.5f,
         1, 1, 0},
        {"frame directly in the section", "<P><Frame><Childs><Light/></Childs></Frame></P>", 1.5f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        // Both flags are switched on before the read, so an expected 0 proves that a missing
        // element clears them.
        scene.SetEnableFogging(1);
        scene.SetApplyBackgroundImage(1);
        scene.CreateDefaultScenery();
        // Succeeds even for the cases without any frame: the scene then has a new "World" with no
        // children in place of the default scenery.
        EXPECT_EQ(1, ReadSceneXml(scene, c.xml)) << c.name;
        EXPECT_FLOAT_EQ(c.transition, scene.GetCameraTransitionTime()) << c.name;
        EXPECT_EQ(c.fog, scene.GetEnableFogging()) << c.name;
        EXPECT_EQ(c.apply, scene.GetApplyBackgroundImage()) << c.name;
        ASSERT_NE(nullptr, scene.GetRoot()) << c.name;
        EXPECT_STREQ(L"World", scene.GetRoot()->GetName().GetString()) << c.name;
        EXPECT_EQ(c.children, scene.GetRoot()->GetChildCount()) << c.name;
    }

    D3DScene scene;
    scene.CreateDefaultScenery();
    D3DBasicObject* oldRoot = scene.GetRoot();
    // An unknown kind directly in the root frame makes the read fail, and the scene must still
    // hold its old tree.
    EXPECT_EQ(0, ReadSceneXml(scene, "<P><MainFrame><Frame><Childs><Teapot/></Childs></Frame></MainFrame></P>"));
    EXPECT_EQ(oldRoot, scene.GetRoot());
}

// An XML scene in which a frame holds an object of a kind this system does
// not know (a newer one, or a misspelt element): the frame is read without
// its objects and settings while the scene reads, and the reader's caller
// (the experiment's log) is told so; in the root frame the scene does not
// read, which is told too.
TEST(D3DScene, AnObjectOfAnUnknownKindInXmlIsNamed) {
    D3DScene written;
    written.CreateDefaultScenery();
    const std::string xml = SceneXml(written);
    const std::string teapot = "<Teapot><Name>T</Name></Teapot>";
    // Each mark is the name element of the frame that receives the unknown object, and note is the
    // same name as it has to appear in the message.
    const struct {
        const char* name;
        std::string mark;
        int result;
        std::wstring note;
    } cases[] = {
        {"in a frame", "<Name>Default Lights and Cameras</Name>", 1, L"Default Lights and Cameras"},
        {"in the root frame", "<Name>World</Name>", 0, L"World"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = xml;
        // First among the objects of the frame named by the mark.
        const size_t at = text.find("<Childs>", text.find(c.mark));
        ASSERT_NE(std::string::npos, at);
        // The 8 is the length of "<Childs>", which puts the new element right behind the tag.
        text.insert(at + 8, teapot);
        D3DScene scene;
        std::vector<std::wstring> notes;
        {
            // Collects the messages raised while it exists, so it has to be made before the read.
            // The texts are copied out before the block ends and destroys it.
            XmlValueProblems unread(nullptr);
            EXPECT_EQ(c.result, ReadSceneXml(scene, text));
            notes = unread.Texts();
        }
        // Comparing the whole list also proves that exactly one message was raised, not one for
        // each object lost.
        EXPECT_EQ(std::vector<std::wstring>{L"The object \"" + c.note +
                                            L"\" holds an object of the unknown kind \"Teapot\": its objects and "
                                            L"settings were not read"},
                  notes);
    }
}

// A scene whose objects are nested deeper than the readers take does not
// read, in either form, and the reader's caller is told why.
TEST(D3DScene, ASceneNestedTooDeepIsNamed) {
    std::string text = "SceneRenderQuality\t137\n", xml = "<P><MainFrame>";
    // One frame more than the readers accept, the smallest depth in frames that is certain to
    // exceed the limit.
    const int levels = D3DBasicObject::kMaxReadNesting + 1;
    // This loop opens the frames in both forms, each announcing one child in the text. The loop
    // after the cube closes them again, so both documents are complete and fail by their depth
    // alone.
    for (int i = 0; i < levels; ++i) {
        text += "D3DFrame\nFrameEnd\nObjectName\t\"F\"\nNumberOfChilds\t1\n";
        xml += "<Frame><Childs>";
    }
    text += "D3DCube\nCubeEnd\nMeshEnd\nObjectName\t\"C\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    for (int i = 0; i < levels; ++i) {
        text += "BasicObjectEnd\n";
        xml += "</Childs></Frame>";
    }
    xml += "</MainFrame></P>";
    const std::vector<std::wstring> expected = {
        L"The objects are nested deeper than 256 levels, more than a scene holds: they were not read"};
    // The first pass reads the text form and the second the XML form; both must give the same
    // single message.
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form ? "XML" : "text");
        D3DScene scene;
        std::vector<std::wstring> notes;
        {
            XmlValueProblems unread(nullptr);
            EXPECT_EQ(0, form ? ReadSceneXml(scene, xml) : ReadSceneText(scene, text, 3.6));
            notes = unread.Texts();
        }
        EXPECT_EQ(expected, notes);
    }
}

TEST(D3DScene, CamerasSelectionAndCollections) {
    // Declared before the scene so that it is destroyed after it, since the scene and a variable
    // below hold pointers to its manager.
    legacy_test::TwoRunManager runs;
    D3DScene scene(&runs.manager);
    scene.CreateDefaultScenery();
    // The first child of the root is the frame with the default lights and cameras; its own first
    // child is a light.
    D3DBasicObject* lights = scene.GetRoot()->GetChild(0);
    D3DCamera* camera = scene.GetCamera(0);
    ASSERT_NE(nullptr, camera);
    camera->MakeActiveCamera();
    EXPECT_EQ(camera, scene.GetActiveCamera());
    // The active camera is part of the stored scene: its block carries the mark from which a
    // reader makes it active again.
    EXPECT_NE(std::string::npos, SceneText(scene, 3.2).find("CameraIsSelected\t1"));
    scene.SetSelectedObject(lights->GetChild(0));
    // The selected object is a light, so asking for the selected camera has to give null rather
    // than a wrongly cast pointer.
    EXPECT_EQ(nullptr, scene.GetSelectedCamera());
    scene.SetSelectedObject(camera);
    EXPECT_EQ(camera, scene.GetSelectedCamera());
    // The deleted camera is active, selected and listed at once. All three references must go, or
    // the scene would keep pointers to a destroyed object; the list falls from five to four.
    lights->DeleteChild(camera);
    EXPECT_EQ(nullptr, scene.GetActiveCamera());
    EXPECT_EQ(nullptr, scene.GetSelectedObject());
    EXPECT_EQ(4, scene.GetCameraCount());

    // Binds one coordinate to a variable, which gives the scene exactly one value to collect and
    // one object that holds it.
    static_cast<D3DLight*>(lights->GetChild(0))->Position.SetX(new D3DVariable(&runs.manager, MyString(L"c")));
    D3DValueList values;
    D3DObjectList objects;
    scene.CollectVariables(values, objects);
    EXPECT_EQ(1, values.GetCount());
    ASSERT_EQ(1, objects.GetCount());
    EXPECT_EQ(lights->GetChild(0), objects[0]);

    // Renaming is checked on the coordinate itself, so it must reach the bound variable and not
    // just a collected copy.
    scene.RenameVariables(MyString(L"c"), MyString(L"d"));
    D3DVariable* bound = static_cast<D3DVariable*>(static_cast<D3DLight*>(lights->GetChild(0))->Position.GetX());
    EXPECT_STREQ(L"d", bound->GetStoredName().GetString());

    // The parent passed to the constructor takes the object into the tree, so the pointer need not
    // be kept here.
    new D3DXFile(&scene, scene.GetRoot()->GetChild(1), MyString(L"robot.x"));
    scene.SetApplyBackgroundImage(1);
    scene.SetBackgroundImageName(MyString(L"sky.bmp"));
    D3DFileNameList names;
    // The background image comes before the files of the tree, and it is collected because its
    // flag is on.
    scene.CollectFileNames(names);
    ASSERT_EQ(2, names.GetCount());
    EXPECT_STREQ(L"sky.bmp", names[0]->GetString());
    EXPECT_STREQ(L"robot.x", names[1]->GetString());
    // The list holds pointers to strings, which are deleted here now that they have been compared.
    names.DeleteAll();

    // The corners are given in the wrong order and come back sorted: left 0 and right 10, top 5
    // and bottom 20.
    scene.SetWindowRect(MyRect(10, 20, 0, 5));
    EXPECT_EQ(MyRect(0, 5, 10, 20), scene.GetWindowRect());
    // The setter refuses a time above 10 and keeps the 1.5 it had, whereas the readers and the
    // profile pull such a value to 10.
    scene.SetCameraTransitionTime(11.0f);
    EXPECT_FLOAT_EQ(1.5f, scene.GetCameraTransitionTime());
}

// A path is cut to its bare file name when a file of that name exists in a folder where the scene
// would look for it; otherwise it stays as it is.
TEST(D3DScene, ShortenPathOnRealFiles) {
    testing_support::TempDir dir;
    const std::string root = dir.path();
    Touch(root + "/model/inmodel.bmp");
    Touch(root + "/inst/bitmaps/sky.bmp");
    Touch(root + "/inst/textures/wood.bmp");
    Touch(root + "/inst/3Dfiles/robot.x");
    Touch(root + "/inst/bin/Dravik.so");
    // The folder is spelt "Bin" here. The rule that looks beside the module's folder asks for
    // "bin" exactly, so the image next to it must not be found.
    Touch(root + "/other/Bin/Dravik.so");
    Touch(root + "/other/bitmaps/sky.bmp");
    Touch(root + "/plain/Dravik.so");
    Touch(root + "/plain/bitmaps/sky.bmp");
    std::wstring wroot = platform::Utf8ToWide(root);

    // The cases use folder 0 for textures, 1 for bitmaps and 2 for 3Dfiles; 3 is unknown and
    // leaves the path alone. For module "/inst/bin/Dravik.so", "C:\\x\\sky.bmp" with folder 1 is
    // looked up as "/inst/bitmaps/sky.bmp", exists, and becomes "sky.bmp".
    struct Case {
        const char* name;
        std::wstring module;
        std::wstring path;
        int folder;
        std::wstring expected;
    } cases[] = {
        {"in the model's folder", wroot + L"/inst/bin/Dravik.so", L"/far/away/inmodel.bmp", 1, L"inmodel.bmp"},
        {"stored with backslashes", wroot + L"/inst/bin/Dravik.so", L"C:\\pictures\\inmodel.bmp", 1, L"inmodel.bmp"},
        {"in bitmaps beside bin", wroot + L"/inst/bin/Dravik.so", L"C:\\x\\sky.bmp", 1, L"sky.bmp"},
        {"textures for kind 0", wroot + L"/inst/bin/Dravik.so", L"/a/wood.bmp", 0, L"wood.bmp"},
        {"not textures for kind 1", wroot + L"/inst/bin/Dravik.so", L"/a/wood.bmp", 1, L"/a/wood.bmp"},
        {"geometry files", wroot + L"/inst/bin/Dravik.so", L"/a/robot.x", 2, L"robot.x"},
        {"nowhere", wroot + L"/inst/bin/Dravik.so", L"/a/none.bmp", 1, L"/a/none.bmp"},
        {"Bin is no bin", wroot + L"/other/Bin/Dravik.so", L"/a/sky.bmp", 1, L"/a/sky.bmp"},
        {"module folder itself", wroot + L"/plain/Dravik.so", L"/a/sky.bmp", 1, L"sky.bmp"},
        {"bare name stays", wroot + L"/inst/bin/Dravik.so", L"sky.bmp", 1, L"sky.bmp"},
        {"unknown folder kind", wroot + L"/inst/bin/Dravik.so", L"/a/sky.bmp", 3, L"/a/sky.bmp"},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        scene.SetModelFileName(MyString((wroot + L"/model/m.vlt").c_str()));
        scene.SetModuleFileName(MyString(c.module.c_str()));
        MyString path(c.path.c_str());
        // The path is changed in place, so the argument itself is compared afterwards.
        scene.ShortenPath(path, c.folder);
        EXPECT_EQ(c.expected, std::wstring(path.GetString())) << c.name;
    }

    // The writers store the shortened names.
    D3DScene scene;
    scene.SetModuleFileName(MyString((wroot + L"/inst/bin/Dravik.so").c_str()));
    scene.SetApplyBackgroundImage(1);
    scene.SetBackgroundImageName(MyString(L"C:\\x\\sky.bmp"));
    scene.CreateDefaultScenery();
    EXPECT_NE(std::string::npos, SceneText(scene, 3.2).find("SceneBackgroundImage\t\"sky.bmp\""));
    // The scene's own name is shortened too, not just the text put out, because the writer hands
    // the member to ShortenPath.
    EXPECT_STREQ(L"sky.bmp", scene.GetBackgroundImageName().GetString());
}

// The background image a dialog sets is found by the rule of every file a
// scene names; the apply flag finds a stored name again.
TEST(D3DScene, BackgroundImageFileIsResolvedAsTheScenesFiles) {
    testing_support::TempDir dir;
    const std::string root = dir.path();
    Touch(root + "/model/Sky.png");
    Touch(root + "/inst/bin/Dravik.so");
    Touch(root + "/inst/textures/wood.png");
    Touch(root + "/inst/bitmaps/clouds.bmp");
    Touch(root + "/other/first.png");
    Touch(root + "/other/beside.png");
    const std::wstring wroot = platform::Utf8ToWide(root);
    // The field previous is the name stored before the call; its folder is one of the places
    // searched. A name found is stored with its full path as spelt on disk, so "sky.png" gives
    // "Sky.png", and one found nowhere is stored as given.
    struct Case {
        const char* what;
        std::wstring previous;
        std::wstring name;
        std::wstring expected;
    } cases[] = {
        {"as given", L"", wroot + L"/other/first.png", wroot + L"/other/first.png"},
        {"in the model's folder, another case and separators", L"", L"C:\\pictures\\sky.png",
         wroot + L"/model/Sky.png"},
        {"in the installation's textures", L"", L"wood.png", wroot + L"/inst/textures/wood.png"},
        {"beside the previous image", wroot + L"/other/first.png", L"beside.png", wroot + L"/other/beside.png"},
        {"in the installation's bitmaps", L"", L"clouds.bmp", wroot + L"/inst/bitmaps/clouds.bmp"},
        {"nowhere", wroot + L"/other/first.png", L"D:\\gone\\none.png", L"D:\\gone\\none.png"},
        {"empty", L"", L"", L""},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        scene.SetModelFileName(MyString((wroot + L"/model/m.vlt").c_str()));
        scene.SetModuleFileName(MyString((wroot + L"/inst/bin/Dravik.so").c_str()));
        // This setter stores the name without searching, which makes it fit to set up the previous
        // image.
        scene.SetBackgroundImageName(MyString(c.previous.c_str()));
        // The result is 1 in each case, also for a name that is found nowhere or is empty.
        EXPECT_EQ(1, scene.SetBackgroundImageFile(MyString(c.name.c_str())));
        EXPECT_EQ(c.expected, std::wstring(scene.GetBackgroundImageName().GetString() ? scene.GetBackgroundImageName().GetString() : L"")) << c.what;
    }
    D3DScene scene;
    scene.SetModelFileName(MyString((wroot + L"/model/m.vlt").c_str()));
    scene.SetBackgroundImageName(MyString(L"sky.png"));
    // Switching the image off must leave the name as it is; the search belongs to switching it on.
    scene.SetApplyBackgroundImage(0);
    EXPECT_STREQ(L"sky.png", scene.GetBackgroundImageName().GetString());
    scene.SetApplyBackgroundImage(1);
    EXPECT_EQ(wroot + L"/model/Sky.png", std::wstring(scene.GetBackgroundImageName().GetString()));
}

// Goes from a scene without an application object to an empty profile, stored values out of range,
// a full save and load, and at last a second process.
TEST(D3DSceneProfile, DefaultsSaveLoadAndReachAnotherProcess) {
    {
        D3DScene before;  // no application object: the built-in defaults
        EXPECT_EQ(137u, before.GetRenderQuality());
        EXPECT_EQ(0xFF000032u, before.GetBackgroundColor());
        EXPECT_FLOAT_EQ(1.5f, before.GetCameraTransitionTime());
        EXPECT_EQ(D3DScene::kMoveRelativeToCamera, before.GetObjectMovement());
    }
    // From here on AfxGetApp finds an application object, so new scenes take their defaults from
    // the profile instead of the built-in values.
    CWinApp app(L"LegacySceneTests");
    // The profile outlives the test: it starts without stored defaults.
    app.WriteProfileString(L"D3DPlot", nullptr, nullptr);
    {
        D3DScene fresh;
        // An empty profile gives the defaults 1000 and 100000 in thousandths, read as 1.0 and
        // 100.0.
        float start = 0.0f, end = 0.0f;
        fresh.GetFogParams(start, end);
        EXPECT_FLOAT_EQ(1.0f, start);
        EXPECT_FLOAT_EQ(100.0f, end);
    }
    // Written straight to the profile, because the scene's setter would refuse 12 seconds. The
    // next new scene has to read it as 10, and the -1000 below as 0.
    app.WriteProfileInt(L"D3DPlot", L"CameraTransitionTime", 12000);
    EXPECT_FLOAT_EQ(10.0f, D3DScene().GetCameraTransitionTime());
    app.WriteProfileInt(L"D3DPlot", L"CameraTransitionTime", -1000);
    EXPECT_FLOAT_EQ(0.0f, D3DScene().GetCameraTransitionTime());

    // Except for the fog colour, each value differs from its default, so a key that is not saved
    // or not loaded shows up in the check.
    D3DScene scene;
    scene.SetRenderQuality(64);
    scene.SetBackgroundColor(0xFF102030u);
    scene.SetTextureQuality(0);
    scene.SetApplyBackgroundImage(1);
    scene.SetBackgroundImageName(MyString(L"sky \u00e4.bmp"));
    scene.SetEnableFogging(1);
    // All 32 bits are set: the colour passes through a signed int as -1 and must come back
    // unchanged.
    scene.SetFoggingColor(0xFFFFFFFFu);
    // These fractions are whole in thousandths, 2500 and 250000, so truncation loses nothing and
    // they can be expected back as they were.
    scene.SetFogParams(2.5f, 250.0f);
    scene.SetFrameScale(0.25f);
    scene.SetCameraTransitionTime(3.0f);
    scene.SetObjectMovement(D3DScene::kMoveRelativeToParent);
    scene.SaveDefaults();

    // Takes a finished scene, since the defaults are already loaded while it is constructed.
    auto check = [](const D3DScene& loaded) {
        EXPECT_EQ(64u, loaded.GetRenderQuality());
        EXPECT_EQ(0xFF102030u, loaded.GetBackgroundColor());
        EXPECT_EQ(0, loaded.GetTextureQuality());
        EXPECT_EQ(1, loaded.GetApplyBackgroundImage());
        EXPECT_STREQ(L"sky \u00e4.bmp", loaded.GetBackgroundImageName().GetString());
        EXPECT_EQ(1, loaded.GetEnableFogging());
        EXPECT_EQ(0xFFFFFFFFu, loaded.GetFoggingColor());
        float start = 0.0f, end = 0.0f;
        loaded.GetFogParams(start, end);
        EXPECT_FLOAT_EQ(2.5f, start);
        EXPECT_FLOAT_EQ(250.0f, end);
        EXPECT_FLOAT_EQ(0.25f, loaded.GetFrameScale());
        EXPECT_FLOAT_EQ(3.0f, loaded.GetCameraTransitionTime());
        EXPECT_EQ(D3DScene::kMoveRelativeToParent, loaded.GetObjectMovement());
    };
    check(D3DScene());

    // A second process with the same configuration folder reads them too.
    child_test::Child child({child_test::ProgramFolder() + "/legacy_scene_tests",
                             "--gtest_filter=D3DSceneProfile.SecondProcessReadsTheDefaults"},
                            {"LEGACY_SCENE_PROFILE_CHILD=1"});
    ASSERT_TRUE(child.started());
    child.CloseInput();
    // The output is read to its end before waiting; a child with a full pipe would otherwise block
    // and never exit.
    std::string output = child.ReadAll();
    EXPECT_EQ(0, child.Wait()) << output;
    // The exit code alone is not enough, since a skipped test also ends with 0. The line with one
    // passed test proves that the checks ran.
    EXPECT_NE(std::string::npos, output.find("[  PASSED  ] 1 test")) << output;
}

// A fog range or frame scale past what the stored thousandths hold keeps
// its sign as a default: it is held at the largest stored number.
TEST(D3DSceneProfile, DefaultsPastTheStoredRangeKeepTheirSign) {
    CWinApp app(L"LegacySceneTests");
    app.WriteProfileString(L"D3DPlot", nullptr, nullptr);
    D3DScene scene;
    // -3e6 in thousandths is -3e9, below the int's range, and is stored as -2147483648; loading
    // gives -2147483.648. The end and the frame scale are held at 2147483647 in the same way.
    scene.SetFogParams(-3.0e6f, 3.0e6f);
    scene.SetFrameScale(1.0e9f);
    scene.SaveDefaults();
    D3DScene loaded;
    float start = 0.0f, end = 0.0f;
    loaded.GetFogParams(start, end);
    EXPECT_FLOAT_EQ(-2147483.648f, start);
    EXPECT_FLOAT_EQ(2147483.647f, end);
    EXPECT_FLOAT_EQ(2147483.647f, loaded.GetFrameScale());
    // The profile outlives the process, so the extreme values are removed for whoever reads it
    // next.
    app.WriteProfileString(L"D3DPlot", nullptr, nullptr);
}

// In an ordinary run nothing has stored the expected values, so the test skips itself unless its
// environment marks it as the started child.
TEST(D3DSceneProfile, SecondProcessReadsTheDefaults) {
    if (!std::getenv("VELTRA_TEST_INHERITED_HOME") || !std::getenv("LEGACY_SCENE_PROFILE_CHILD"))
        GTEST_SKIP() << "runs as the second process of DefaultsSaveLoadAndReachAnotherProcess";
    // Uses the same application name as the first process, which is what makes both read one
    // profile.
    CWinApp app(L"LegacySceneTests");
    D3DScene loaded;
    EXPECT_EQ(64u, loaded.GetRenderQuality());
    EXPECT_EQ(0xFF102030u, loaded.GetBackgroundColor());
    EXPECT_STREQ(L"sky \u00e4.bmp", loaded.GetBackgroundImageName().GetString());
    float start = 0.0f, end = 0.0f;
    loaded.GetFogParams(start, end);
    EXPECT_FLOAT_EQ(250.0f, end);
    EXPECT_EQ(D3DScene::kMoveRelativeToParent, loaded.GetObjectMovement());
}

// A text too long for one line of the text form (an object's name, a file's
// path, a beam's variable) is cut at a whole character to what the line
// holds: the scene reads back with every object, where one longer line made
// the whole scene unreadable.
TEST(D3DScene, ATextLongerThanALineIsCutAndTheSceneReadsBack) {
    using Set = std::function<void(D3DScene&, D3DBasicObject&, const MyString&)>;
    using Get = std::function<MyString(D3DScene&, D3DBasicObject&)>;
    // 1500 characters are as many bytes in UTF-8. The 700 umlauts below take two bytes each, 1400
    // in all, so a cut by bytes alone could fall inside a character.
    const std::wstring ascii(1500, L'n');
    const std::wstring umlauts(700, L'\u00fc');
    const Set name = [](D3DScene&, D3DBasicObject& o, const MyString& t) { o.SetName(t); };
    const Get nameOf = [](D3DScene&, D3DBasicObject& o) { return o.GetName(); };
    // The field set puts the long text into the object or the scene, and get fetches it from the
    // scene read back. It is null for the background image, because the text reader switches the
    // image off and takes no name.
    const struct {
        const char* name;
        const wchar_t* kind;
        std::wstring text;
        Set set;
        Get get;  // null: the text form does not read it
    } cases[] = {
        {"object name", L"D3DCube", ascii, name, nameOf},
        {"object name outside ASCII", L"D3DCube", umlauts, name, nameOf},
        {"geometry file", L"D3DXFile", L"/models/" + ascii + L".x",
         [](D3DScene&, D3DBasicObject& o, const MyString& t) { static_cast<D3DXFile&>(o).XFileName = t; },
         [](D3DScene&, D3DBasicObject& o) { return static_cast<D3DXFile&>(o).XFileName; }},
        {"texture", L"D3DCube", L"/textures/" + umlauts + L".bmp",
         [](D3DScene&, D3DBasicObject& o, const MyString& t) {
             static_cast<D3DMesh&>(o).ApplyTexture = 1;
             static_cast<D3DMesh&>(o).TextureFileName = t;
         },
         [](D3DScene&, D3DBasicObject& o) { return static_cast<D3DMesh&>(o).TextureFileName; }},
        {"beam variable", L"D3DBeam", ascii,
         [](D3DScene&, D3DBasicObject& o, const MyString& t) { static_cast<D3DBeam&>(o).SetVariable(t, 0, 0); },
         [](D3DScene&, D3DBasicObject& o) { return static_cast<D3DBeam&>(o).GetVariableName(); }},
        {"background image", L"D3DCube", L"/bitmaps/" + ascii + L".bmp",
         [](D3DScene& s, D3DBasicObject&, const MyString& t) {
             s.SetBackgroundImageName(t);
             s.SetApplyBackgroundImage(1);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DScene scene;
        scene.CreateDefaultScenery();
        // The holder gives the object a known place, and the sphere "After" behind it shows that
        // reading goes on correctly past the line that was cut.
        D3DBasicObject* holder = CreateD3DObject(L"D3DFrame", &scene, scene.GetRoot());
        holder->SetName(MyString(L"Holder"));
        D3DBasicObject* object = CreateD3DObject(c.kind, &scene, holder);
        ASSERT_NE(nullptr, object);
        CreateD3DObject(L"D3DSphere", &scene, holder)->SetName(MyString(L"After"));
        c.set(scene, *object, MyString(c.text.c_str()));
        const std::string text = SceneText(scene, 3.6);
        // Walks the text line by line: each has to end in CR LF, which the step of 2 skips, and
        // its length without that ending must be within the reader's limit.
        for (size_t at = 0, end; at < text.size(); at = end + 2) {
            end = text.find("\r\n", at);
            ASSERT_NE(std::string::npos, end);
            ASSERT_LE(end - at, LegacyTextReader::kMaxLineLength) << text.substr(at, 40);
        }
        D3DScene again;
        ASSERT_EQ(1, ReadSceneText(again, text, 3.6));
        D3DBasicObject* read = nullptr;
        // Looked up by name, because the root also has the children of the default scenery.
        for (int i = 0; i < again.GetRoot()->GetChildCount(); ++i)
            if (again.GetRoot()->GetChild(i)->GetName().CompareWide(L"Holder") == 0) read = again.GetRoot()->GetChild(i);
        ASSERT_NE(nullptr, read);
        ASSERT_EQ(2, read->GetChildCount());
        EXPECT_EQ(std::wstring(L"After"), read->GetChild(1)->GetName().GetString());
        if (!c.get) continue;
        const MyString cut = c.get(again, *read->GetChild(0));
        const std::wstring kept = cut.GetString() ? cut.GetString() : L"";
        // The lower bound rules out a text that was dropped or cut far too short, and the upper
        // one proves that it was cut at all.
        EXPECT_GT(kept.size(), 400u);
        EXPECT_LT(kept.size(), c.text.size());
        // Position 0 means that the kept text is a plain beginning of the original. Half a
        // character at the cut would not match there.
        EXPECT_EQ(0u, c.text.find(kept)) << "the start of the text, whole characters";
    }
}

// A name or path that holds a line break (the XML form keeps one) stays on
// its line in the text form, a blank in place of the break: before, the
// rest of the name made a line of its own, the object read back as
// "No Name" and the geometry file without its path.
TEST(D3DScene, ALineBreakInANameOrPathStaysOnItsLine) {
    // Either character could end a line in the text form, so both are tried, and both must give
    // the same result.
    for (const std::wstring& name : {std::wstring(L"two\nlines"), std::wstring(L"two\rlines")}) {
        D3DScene scene;
        scene.CreateDefaultScenery();
        D3DBasicObject* holder = CreateD3DObject(L"D3DFrame", &scene, scene.GetRoot());
        holder->SetName(MyString(L"Holder"));
        D3DBasicObject* frame = CreateD3DObject(L"D3DFrame", &scene, holder);
        frame->SetName(MyString(name.c_str()));
        frame->Position.GetX()->SetValue(2.0f);
        // The same break goes into a path, so the rule is checked for a name and for a file's path
        // in one tree. The frame passed as parent takes the object.
        auto* file = new D3DXFile(&scene, frame, MyString((L"/models/" + name + L".x").c_str()));
        file->SetName(MyString(L"File"));
        CreateD3DObject(L"D3DSphere", &scene, holder)->SetName(MyString(L"After"));
        // The XML form keeps the break.
        D3DScene fromXml;
        ASSERT_EQ(1, ReadSceneXml(fromXml, SceneXml(scene)));
        D3DScene again;
        // The text is written from the scene that came through XML, the way by which such a name
        // reaches the text form.
        ASSERT_EQ(1, ReadSceneText(again, SceneText(fromXml, 3.6), 3.6));
        D3DBasicObject* read = nullptr;
        for (int i = 0; i < again.GetRoot()->GetChildCount(); ++i)
            if (again.GetRoot()->GetChild(i)->GetName().CompareWide(L"Holder") == 0) read = again.GetRoot()->GetChild(i);
        ASSERT_NE(nullptr, read);
        ASSERT_EQ(2, read->GetChildCount());
        D3DBasicObject* readFrame = read->GetChild(0);
        EXPECT_EQ(std::wstring(L"two lines"), readFrame->GetName().GetString());
        // The name alone is not enough: the position and the child show that the rest of the frame
        // was still read as part of it.
        EXPECT_FLOAT_EQ(2.0f, readFrame->Position.GetX()->GetValue());
        ASSERT_EQ(1, readFrame->GetChildCount());
        EXPECT_EQ(std::wstring(L"/models/two lines.x"),
                  static_cast<D3DXFile*>(readFrame->GetChild(0))->XFileName.GetString());
        EXPECT_EQ(std::wstring(L"After"), read->GetChild(1)->GetName().GetString());
    }
}

// A geometry file's or a texture's path runs from the first double quote of
// its line to the last, so a path holding double quotes reads back whole:
// it was cut at its first inner quote ("/models/the " for
// "/models/the \"best\" arm.x").
TEST(D3DScene, APathWithDoubleQuotesReadsBackWhole) {
    // Each path holds a pair of inner quotes, so a reader that stops at the second quote of the
    // line would return only its beginning.
    const std::wstring model = L"/models/the \"best\" arm.x", texture = L"/textures/a \"b\" c.bmp";
    D3DScene scene;
    scene.CreateDefaultScenery();
    auto* file = new D3DXFile(&scene, scene.GetRoot(), MyString(model.c_str()));
    file->ApplyTexture = 1;
    file->TextureFileName = MyString(texture.c_str());
    D3DScene again;
    ASSERT_EQ(1, ReadSceneText(again, SceneText(scene, 3.6), 3.6));
    D3DBasicObject* root = again.GetRoot();
    ASSERT_GE(root->GetChildCount(), 1);
    // The file was added last, so it is the root's last child. The cast gives null if another kind
    // stands there, which the assertion below catches.
    auto* read = dynamic_cast<D3DXFile*>(root->GetChild(root->GetChildCount() - 1));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(model, read->XFileName.GetString());
    // The texture's flag is checked as well as its path, since both have to come back from the
    // text.
    EXPECT_EQ(1, read->ApplyTexture);
    EXPECT_EQ(texture, read->TextureFileName.GetString());
}
