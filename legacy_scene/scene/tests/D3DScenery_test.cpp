// Scenery texts and files of the older scene kind: the "Scenery3D" wrapping
// written and read back (a root element or a child "Scenery3D"), the older
// keyword/tab text form, damaged texts that add nothing, cameras of a read
// subtree joining the scene, and UTF-8 files that Python's XML reader takes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DScenery.h"
#include "legacy_scene/D3DXFile.h"
#include "legacy_scene/D3DXFileChildObject.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

using legacy_test::XmlOfTree;

// A scene with a frame "Pair" holding a cube and a sphere under the root.
struct SceneryScene {
    SceneryScene() {
        scene.CreateDefaultScenery();
        root = scene.GetRoot();
        pair = CreateD3DObject(L"D3DFrame", &scene, root);
        pair->SetName(MyString(L"Pair"));
        cube = CreateD3DObject(L"D3DCube", &scene, pair);
        cube->Position.GetX()->SetValue(2.5f);
        sphere = CreateD3DObject(L"D3DSphere", &scene, pair);
    }
    D3DScene scene;
    D3DBasicObject* root = nullptr;
    D3DBasicObject* pair = nullptr;
    D3DBasicObject* cube = nullptr;
    D3DBasicObject* sphere = nullptr;
};

std::wstring SceneryOf(D3DBasicObject& object) {
    MyString text;
    EXPECT_EQ(1, WriteSceneryText(object, text));
    return text.GetString() ? text.GetString() : L"";
}

TEST(D3DScenery, ATextReadsBackAsACopyEqualInXmlForm) {
    SceneryScene s;
    const std::wstring text = SceneryOf(*s.pair);
    EXPECT_EQ(0u, text.find(L"<Scenery3D>\n <Frame>\n"));
    EXPECT_EQ(text.size() - 13, text.rfind(L"</Scenery3D>\n"));
    const std::string expected = XmlOfTree(*s.pair);
    const int before = s.root->GetChildCount();
    D3DBasicObject* copy = ReadSceneryText(*s.root, text, s.scene.GetVersion());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(before + 1, s.root->GetChildCount());
    EXPECT_EQ(copy, s.root->GetChild(before)) << "the last child";
    EXPECT_EQ(expected, XmlOfTree(*copy));
}

// The file of a frame with two children, kept as the fixture of the
// scenery file tests.
TEST(D3DScenery, TheFileOfAFrameStaysAsStored) {
    SceneryScene s;
    s.sphere->SetName(MyString(L"W\u00fcrfel"));
    MyString text;
    ASSERT_EQ(1, WriteSceneryText(*s.pair, text));
    legacy_test::ExpectReference(__FILE__, "pair.scn", SceneryFileBytes(text));
}

TEST(D3DScenery, TheSceneryElementIsTheRootOrItsChild) {
    SceneryScene s;
    const std::wstring inner = SceneryOf(*s.sphere);
    const std::wstring forms[] = {inner, L"<Scenery>\n" + inner + L"</Scenery>\n",
                                  L"<?xml version=\"1.0\"?>\n" + inner};
    for (const std::wstring& text : forms) {
        D3DBasicObject* read = ReadSceneryText(*s.root, text, s.scene.GetVersion());
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(kD3DKindSphere, read->GetKind());
        s.root->DeleteChild(read);
    }
}

TEST(D3DScenery, TheOlderTextFormReadsAtTheScenesVersion) {
    SceneryScene s;
    const std::string block = legacy_test::TextOfTree(*s.pair, 3.1);
    ASSERT_EQ(0u, block.find("D3DFrame"));
    D3DBasicObject* read = ReadSceneryBytes(*s.sphere, block, 3.1);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(2, read->GetChildCount());
    EXPECT_FLOAT_EQ(2.5f, read->GetChild(0)->Position.GetX()->GetValue());
    // The writer ends its lines with CR LF; LF alone reads the same.
    std::string lf;
    for (char c : block)
        if (c != '\r') lf += c;
    ASSERT_NE(lf, block);
    EXPECT_NE(nullptr, ReadSceneryBytes(*s.sphere, lf, 3.1));
}

// A scenery file in the older text form that an editor saved with a byte
// order mark first, or with a carriage return alone ending each line, reads
// as the file it was.
TEST(D3DScenery, TheOlderTextFormReadsWithAnEditorsMarkAndLineEnds) {
    SceneryScene s;
    const std::string block = legacy_test::TextOfTree(*s.pair, 3.2);
    std::string cr;
    for (size_t at = 0; at < block.size(); ++at)
        if (!(block[at] == '\n' && at > 0 && block[at - 1] == '\r')) cr += block[at];
    ASSERT_EQ(std::string::npos, cr.find('\n'));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a byte order mark", "\xEF\xBB\xBF" + block},
        {"CR line ends", cr},
        {"a byte order mark and CR line ends", "\xEF\xBB\xBF" + cr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DBasicObject* read = ReadSceneryBytes(*s.root, c.bytes, 3.2);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(block, legacy_test::TextOfTree(*read, 3.2));
        s.root->DeleteChild(read);
    }
}

// The older text form of a frame with a cube, kept as the fixture of the
// scenery file tests.
TEST(D3DScenery, TheOlderTextFormOfAFrameStaysAsStored) {
    D3DScene scene;
    D3DBasicObject* frame = CreateD3DObject(L"D3DFrame", &scene, nullptr);
    frame->SetName(MyString(L"Text Frame"));
    D3DBasicObject* cube = CreateD3DObject(L"D3DCube", &scene, frame);
    cube->SetName(MyString(L"Text Cube"));
    cube->Position.GetY()->SetValue(-1.0f);
    legacy_test::ExpectReference(__FILE__, "frame_3_2.txt", legacy_test::TextOfTree(*frame, 3.2));
    delete frame;
}

TEST(D3DScenery, DamagedTextsAddNothing) {
    SceneryScene s;
    const std::wstring good = SceneryOf(*s.pair);
    const std::string goodText = legacy_test::TextOfTree(*s.pair, 3.2);
    const struct {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"empty", L""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the end tag", good.substr(0, good.size() - 14)},
        {"an empty scenery element", L"<Scenery3D>\n</Scenery3D>\n"},
        {"an unknown object", L"<Scenery3D><Teapot><Name>T</Name></Teapot></Scenery3D>"},
        {"garbled", L"\x01\x02<<Scenery3D>>&&;;\n"},
        {"another document", L"<Plot><BasePlot/></Plot>"},
        {"a text block cut short", platform::Utf8ToWide(goodText.substr(0, goodText.size() / 2))},
        {"a text block with a huge child count that ends first",
         L"D3DFrame\nFrameEnd\nObjectName\t\"F\"\nNumberOfChilds\t2000000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int children = s.root->GetChildCount();
        const std::string before = XmlOfTree(*s.root);
        EXPECT_EQ(nullptr, ReadSceneryText(*s.root, c.text, s.scene.GetVersion()));
        EXPECT_EQ(nullptr, ReadSceneryBytes(*s.root, platform::WideToUtf8(c.text), s.scene.GetVersion()));
        EXPECT_EQ(children, s.root->GetChildCount());
        EXPECT_EQ(before, XmlOfTree(*s.root));
    }
    // A huge count with the block's end: the children present (none) read.
    const int children = s.root->GetChildCount();
    D3DBasicObject* read = ReadSceneryText(
        *s.root, L"D3DFrame\nFrameEnd\nObjectName\t\"F\"\nNumberOfChilds\t2000000000\nBasicObjectEnd\n", 3.2);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0, read->GetChildCount());
    EXPECT_EQ(children + 1, s.root->GetChildCount());
}

// A chain of frames, or of geometry files that each hold a sub-object (one
// level below its file), with a cube at the bottom: `levels` levels in all.
// The deepest object is handed back.
D3DBasicObject* Chain(D3DScene& scene, D3DBasicObject* top, bool files, int levels, D3DBasicObject** deepest) {
    D3DBasicObject* object = top;
    for (int level = 2; level < levels; ++level) {
        if (files) {
            auto* file = new D3DXFile(&scene, object, MyString(L"part.x"));
            file->AddChildObject(MyString(L"Sub"));
            object = file;
        } else {
            object = CreateD3DObject(L"D3DFrame", &scene, object);
        }
    }
    *deepest = CreateD3DObject(L"D3DCube", &scene, object);
    return top;
}

TEST(D3DScenery, ATreeAsDeepAsTheReadersTakeReadsBackAndADeeperOneIsNotWritten) {
    const int most = D3DBasicObject::kMaxReadNesting;
    for (bool files : {false, true}) {
        SCOPED_TRACE(files ? "geometry files" : "frames");
        D3DScene scene;
        D3DFrame top(&scene, nullptr);
        D3DBasicObject* deepest = nullptr;
        Chain(scene, &top, files, most, &deepest);
        ASSERT_EQ(most, top.TreeLevels());
        EXPECT_EQ(most, deepest->DeepestLevelFromTop());
        MyString text;
        ASSERT_EQ(1, WriteSceneryText(top, text));
        D3DFrame holder(&scene, nullptr);
        D3DBasicObject* read = ReadSceneryText(holder, text.GetString(), 3.2);
        ASSERT_NE(nullptr, read) << "the XML form";
        EXPECT_EQ(most, read->TreeLevels());
        EXPECT_EQ(XmlOfTree(top), XmlOfTree(*read));
        read = ReadSceneryBytes(holder, legacy_test::TextOfTree(top, 3.2), 3.2);
        ASSERT_NE(nullptr, read) << "the text form";
        EXPECT_EQ(most, read->TreeLevels());

        // One level more: it would not read, so it is not written.
        CreateD3DObject(L"D3DFrame", &scene, deepest);
        EXPECT_EQ(most + 1, top.TreeLevels());
        MyString deeper;
        EXPECT_EQ(0, WriteSceneryText(top, deeper));
        EXPECT_TRUE(deeper.IsEmpty());
        EXPECT_EQ(nullptr, ReadSceneryBytes(holder, legacy_test::TextOfTree(top, 3.2), 3.2));
        EXPECT_EQ(2, holder.GetChildCount());
    }
}

// A geometry file's sub-object is made only by its file: its element alone
// reads back as nothing, so no scenery text is written of it.
TEST(D3DScenery, ASubObjectOfAGeometryFileIsNoSceneryAlone) {
    SceneryScene s;
    auto* file = new D3DXFile(&s.scene, s.pair, MyString(L"robot.x"));
    D3DXFileChildObject* base = file->AddChildObject(MyString(L"Base"));
    MyString text(L"kept");
    EXPECT_EQ(0, WriteSceneryText(*base, text));
    EXPECT_STREQ(L"kept", text.GetString());
    MyString element;
    int depth = 0;
    AppendXmlStartTag(element, L"Scenery3D", depth);
    ASSERT_EQ(1, base->WriteXMLTree(element, depth));
    AppendXmlEndTag(element, L"Scenery3D", depth);
    EXPECT_EQ(nullptr, ReadSceneryText(*s.sphere, element.GetString(), s.scene.GetVersion()));
    EXPECT_EQ(1, WriteSceneryText(*file, text)) << "the file with its sub-object is written";
}

TEST(D3DScenery, ACameraReadJoinsTheScenesCameras) {
    SceneryScene s;
    D3DCamera camera(&s.scene, nullptr);
    const std::wstring text = SceneryOf(camera);
    const int cameras = s.scene.GetCameraCount();
    D3DBasicObject* read = ReadSceneryText(*s.pair, text, s.scene.GetVersion());
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(cameras + 1, s.scene.GetCameraCount());
    bool listed = false;
    for (int i = 0; i < s.scene.GetCameraCount(); ++i) listed |= s.scene.GetCamera(i) == read;
    EXPECT_TRUE(listed);
}

TEST(D3DScenery, AFileIsUtf8WithTheDeclarationAndCrLfThatPythonReads) {
    SceneryScene s;
    s.cube->SetName(MyString(L"W\u00fcrfel"));
    MyString text;
    ASSERT_EQ(1, WriteSceneryText(*s.cube, text));
    const std::string bytes = SceneryFileBytes(text);
    EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Scenery3D>\r\n"));
    EXPECT_NE(std::string::npos, bytes.find("W\xc3\xbc" "rfel"));
    EXPECT_EQ(std::string::npos, bytes.find("\n\n"));
    testing_support::TempDir folder;
    const std::string path = folder.file("cube.scn");
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
    const std::string command = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
                                "r = E.parse(sys.argv[1]).getroot(); sys.stdout.buffer.write((r.tag + ' ' + "
                                "r[0].tag + ' ' + r[0].find('Name').text).encode('utf-8'))\" " +
                                path;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string out;
    char buffer[256];
    for (size_t n; (n = ::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    EXPECT_EQ("Scenery3D Cube W\xc3\xbc" "rfel", out);
    // And it reads back under a frame.
    D3DBasicObject* read = ReadSceneryBytes(*s.pair, bytes, s.scene.GetVersion());
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(std::wstring(L"W\u00fcrfel"), read->GetName().GetString());
}

}  // namespace
