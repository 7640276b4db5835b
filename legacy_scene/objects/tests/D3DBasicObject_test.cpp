// The object tree of the older scene kind: the factory, the text form at
// each version and the XML form against reference files, the readers'
// recovery and their refusal of damaged input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacySceneTest.h"
#include "ObjectTestSupport.h"
#include "foundation/XMLValueProblems.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCube.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

using legacy_test::BindTree;
using legacy_test::ExpectReference;
using legacy_test::ParsedXml;
using legacy_test::ReadBlock;
using legacy_test::ReadXmlTree;
using legacy_test::TextOfTree;
using legacy_test::TwoRunManager;
using legacy_test::XmlOfTree;

namespace {

// World
//   Arm "left" (frame: flag off, a bound position, scale 1 0 2, duplicates)
//     Cube
//   Ambient Light
//   Camera
//   Cylinder (not stored)
std::unique_ptr<D3DFrame> BuildTree(D3DScene* scene, PlotManager& manager) {
    auto root = std::make_unique<D3DFrame>(scene, nullptr);
    root->Name.AssignWide(L"World");
    D3DFrame* arm = new D3DFrame(scene, root.get());
    arm->Name.AssignWide(L"Arm \"left\" \u00fc");
    arm->ShowReferenceFrame = 0;
    arm->Position.SetValues(1.0f, 2.5f, -3.0f);
    arm->Position.SetX(new D3DVariable(&manager, MyString(L"a\\b")));
    arm->ScaleValue().SetValues(1.0f, 0.0f, 2.0f);
    arm->Orientation.Angles.SetValues(0.1f, 0.2f, 0.3f);
    arm->Orientation.ComputeMatrix();
    arm->HasDuplicates = 1;
    arm->NrDuplicates = 3;
    arm->DuplicatePositionOffset[0] = 0.5f;
    arm->DuplicateOrientationOffset[2] = 0.25f;
    arm->DuplicateScaleOffset[1] = 2.0f;
    new D3DCube(scene, arm);
    new D3DLight(scene, root.get());
    new D3DCamera(scene, root.get());
    D3DCilinder* hidden = new D3DCilinder(scene, root.get());
    hidden->IsStored = 0;
    return root;
}

std::string VersionName(double version) {
    std::string text = FormatLegacyFloat(version);
    for (char& c : text)
        if (c == '.') c = '_';
    return text;
}

}  // namespace

TEST(D3DObjectFactory, KeywordsMakeTheirKindsExactly) {
    D3DScene scene;
    D3DFrame parent(&scene, nullptr);
    struct Case {
        const wchar_t* keyword;
        int kind;
    } cases[] = {
        {L"D3DFrame", 0},   {L"D3DXFile", 1},        {L"D3DFile", 1},   {L"D3DCube", 3},     {L"D3DCylinder", 4},
        {L"D3DCilinder", 4}, {L"D3DCone", 5},        {L"D3DSquare", 6}, {L"D3DCircle", 7},   {L"D3DSphere", 8},
        {L"D3DTorus", 9},   {L"D3DSpiral", 10},      {L"D3DBeam", 11},  {L"D3DVectorArrow", 12},
        {L"D3DLine", 13},   {L"D3DCamera", 14},      {L"D3DLight", 15},
        {L"d3dframe", -1},  {L"D3DFrame ", -1},      {L"D3DXFileChildObject", -1},
        {L"D3DFileChild", -1}, {L"", -1},
    };
    for (const Case& c : cases) {
        int before = parent.GetChildCount();
        D3DBasicObject* child = parent.CreateChild(c.keyword);
        if (c.kind < 0) {
            EXPECT_EQ(nullptr, child) << platform::WideToUtf8(c.keyword);
            EXPECT_EQ(before, parent.GetChildCount());
            continue;
        }
        ASSERT_NE(nullptr, child) << platform::WideToUtf8(c.keyword);
        EXPECT_EQ(c.kind, child->GetKind());
        EXPECT_EQ(&parent, child->GetParent());
        EXPECT_EQ(child, parent.GetChild(before));
    }
    EXPECT_EQ(nullptr, parent.CreateChild(nullptr));
}

TEST(D3DObjectText, TreeWritesTheReferenceTextAtEachVersionAndReadsBackWhole) {
    for (double version : {3.1, 3.2, 3.3, 3.5}) {
        TwoRunManager runs;
        D3DScene scene;
        std::unique_ptr<D3DFrame> root = BuildTree(&scene, runs.manager);
        std::string text = TextOfTree(*root, version);
        ExpectReference(__FILE__, "tree_" + VersionName(version) + ".txt", text);

        int result = 0;
        std::unique_ptr<D3DBasicObject> again = ReadBlock(text, version, &scene, &result);
        ASSERT_EQ(1, result) << version;
        ASSERT_NE(nullptr, again);
        BindTree(*again, runs.manager);
        EXPECT_EQ(text, TextOfTree(*again, version)) << version;
        // The frame whose flag is off keeps it off through the text form.
        ASSERT_EQ(3, again->GetChildCount());
        D3DBasicObject* arm = again->GetChild(0);
        EXPECT_EQ(0, arm->ShowReferenceFrame);
        EXPECT_STREQ(L"Arm \"left\" \u00fc", arm->GetName().GetString());
        EXPECT_EQ(version >= 3.2 ? 1 : 0, arm->HasDuplicates);
    }
}

TEST(D3DObjectXml, TreeWritesTheReferenceElementAndReadsBackWhole) {
    TwoRunManager runs;
    D3DScene scene;
    std::unique_ptr<D3DFrame> root = BuildTree(&scene, runs.manager);
    std::string xml = XmlOfTree(*root);
    ExpectReference(__FILE__, "tree.xml", xml);

    int result = 0;
    std::unique_ptr<D3DBasicObject> again = ReadXmlTree(xml, &scene, &result);
    ASSERT_EQ(1, result);
    ASSERT_NE(nullptr, again);
    BindTree(*again, runs.manager);
    EXPECT_EQ(xml, XmlOfTree(*again));
    D3DBasicObject* arm = again->GetChild(0);
    ASSERT_NE(nullptr, arm);
    EXPECT_EQ(3, arm->NrDuplicates);
    EXPECT_FLOAT_EQ(2.0f, arm->DuplicateScaleOffset[1]);
}

TEST(D3DObjectText, ObjectPartKeysAndRecovery) {
    // A frame block "D3DFrame", "FrameEnd" and the object part's lines. What
    // does not read is named (the count of notes) and the lines after it
    // read.
    const std::string child = "D3DFrame\nFrameEnd\nObjectName\t\"c\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    struct Case {
        const char* name;
        std::string lines;
        int result;
        const wchar_t* expectedName;
        int children;
        int showFrame;
        size_t notes = 0;
    } cases[] = {
        {"quotes inside the name", "ObjectName\t\"a \"b\" c\"\nBasicObjectEnd\n", 1, L"a \"b\" c", 0, 0},
        {"one quote", "ObjectName\t\"abc\nBasicObjectEnd\n", 1, L"No Name", 0, 0},
        {"no quote", "ObjectName\tabc\nBasicObjectEnd\n", 1, L"No Name", 0, 0},
        {"count 0", "ObjectName\t\"x\"\nNumberOfChilds\t0\nBasicObjectEnd\n", 1, L"x", 0, 0},
        {"flag", "ShowReferenceFrame\t1\nObjectName\t\"x\"\nBasicObjectEnd\n", 1, L"x", 0, 1},
        {"duplication lines at any version",
         "HasDuplicates\t1\nNrDuplicates\t2\nDuplicatePositionOffset\t1\t2\t3\nObjectName\t\"x\"\nBasicObjectEnd\n", 1,
         L"x", 0, 0},
        {"short scale offset is named, the keys after it read",
         "ObjectName\t\"x\"\nDuplicateScaleOffset\t1\t2\nNumberOfChilds\t1\n" + child + "BasicObjectEnd\n", 1, L"x", 1,
         0, 1},
        {"unknown key is passed over", "Bogus\t1\nObjectName\t\"x\"\nBasicObjectEnd\n", 1, L"x", 0, 0, 1},
        {"unknown child is passed over to its own end",
         "ObjectName\t\"x\"\nNumberOfChilds\t1\nD3DTeapot\nObjectName\t\"y\"\nBasicObjectEnd\nBasicObjectEnd\n", 1, L"x",
         0, 0, 1},
        {"unknown child passed over with the children it holds",
         "NumberOfChilds\t2\nD3DTeapot\nTeapotEnd\nObjectName\t\"y\"\nNumberOfChilds\t1\n" + child +
             "BasicObjectEnd\n" + child + "ObjectName\t\"x\"\nBasicObjectEnd\n",
         1, L"x", 1, 0, 1},
        {"count beyond the blocks present",
         "ObjectName\t\"x\"\nNumberOfChilds\t2147483647\n" + child + child + "BasicObjectEnd\n", 1, L"x", 2, 0, 1},
        {"count beyond 32 bits", "NumberOfChilds\t99999999999\n" + child + "BasicObjectEnd\n", 1, L"Reference Frame", 1,
         0, 1},
        {"negative count", "NumberOfChilds\t-1\n" + child + "BasicObjectEnd\n", 1, L"Reference Frame", 1, 0, 1},
        {"count too small", "NumberOfChilds\t1\n" + child + child + "BasicObjectEnd\n", 1, L"Reference Frame", 2, 0, 1},
        {"geometry sub-object keyword passed over",
         "NumberOfChilds\t2\nD3DXFileChildObject\nD3DCube\nCubeEnd\nMeshEnd\nObjectName\t\"c\"\nNumberOfChilds\t0\nBasicObjectEnd\n"
         "ObjectName\t\"x\"\nBasicObjectEnd\n",
         1, L"x", 1, 0},
        {"repeated count adds children",
         "NumberOfChilds\t1\nD3DFrame\nFrameEnd\nBasicObjectEnd\nNumberOfChilds\t1\nD3DFrame\nFrameEnd\nBasicObjectEnd\n"
         "BasicObjectEnd\n",
         1, L"Reference Frame", 2, 0},
        {"ends without object end", "ObjectName\t\"x\"\n", 0, nullptr, 0, 0},
        {"ends before frame end", "ScaleValue\nvalue\t1\n", 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        int result = -1;
        std::string text = std::string("D3DFrame\nFrameEnd\n") + c.lines;
        if (std::string(c.name) == "ends before frame end") text = "D3DFrame\n" + c.lines;
        XmlValueProblems unread(nullptr);
        std::unique_ptr<D3DBasicObject> object = ReadBlock(text, 3.2, &scene, &result);
        EXPECT_EQ(c.result, result) << c.name;
        if (!c.result) continue;
        EXPECT_EQ(c.notes, unread.Texts().size()) << c.name << "\n" << (unread.Texts().empty() ? "" :
                                                                              platform::WideToUtf8(unread.Texts()[0]));
        ASSERT_NE(nullptr, object) << c.name;
        EXPECT_STREQ(c.expectedName, object->GetName().GetString()) << c.name;
        EXPECT_EQ(c.children, object->GetChildCount()) << c.name;
        EXPECT_EQ(c.showFrame, object->ShowReferenceFrame) << c.name;
    }
}

TEST(D3DObjectText, DamagedInputGivesZeroAndLeavesTheTreeAsItWas) {
    std::string longLine = "ObjectName\t\"" + std::string(2000, 'x') + "\"\n";
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "D3DFrame\nFrameEnd\nNumberOfChilds\t1\n";
    std::string child = "D3DFrame\nFrameEnd\nObjectName\t\"c\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", "D3DFrame\nFrameEnd\nObjectName\t\"x\"\nNumberOfChilds\t1\n" + child.substr(0, 30)},
        {"count 2^31-1 and the end of the lines", "D3DFrame\nFrameEnd\nNumberOfChilds\t2147483647\n" + child + child},
        {"2000-character line", "D3DFrame\nFrameEnd\n" + longLine + "BasicObjectEnd\n"},
        {"10000 levels", deep},
        {"child cut short", "D3DFrame\nFrameEnd\nNumberOfChilds\t1\nD3DFrame\nFrameEnd\nObjectName\t\"c\"\n"},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        D3DFrame parent(&scene, nullptr);
        new D3DLight(&scene, &parent);
        LegacyTextReader in(c.text);
        EXPECT_EQ(nullptr, parent.ReadChildFromText(in, 3.2)) << c.name;
        EXPECT_EQ(1, parent.GetChildCount()) << c.name;

        // Read into an existing object: the children it had stay, none is
        // added.
        LegacyTextReader again(c.text);
        std::string keyword;
        again.ReadLine(keyword);
        EXPECT_EQ(0, parent.ReadText(again, 3.2)) << c.name;
        EXPECT_EQ(1, parent.GetChildCount()) << c.name;
        EXPECT_EQ(kD3DKindLight, parent.GetChild(0)->GetKind()) << c.name;
    }
}

TEST(D3DObjectText, NestingWithinTheBoundReads) {
    std::string text;
    const int levels = D3DBasicObject::kMaxReadNesting - 1;
    for (int i = 0; i < levels; ++i) text += "D3DFrame\nFrameEnd\nNumberOfChilds\t1\n";
    text += "D3DFrame\nFrameEnd\nNumberOfChilds\t0\nBasicObjectEnd\n";
    for (int i = 0; i < levels; ++i) text += "BasicObjectEnd\n";
    D3DScene scene;
    int result = 0;
    std::unique_ptr<D3DBasicObject> root = ReadBlock(text, 3.2, &scene, &result);
    EXPECT_EQ(1, result);
    int depth = 0;
    for (D3DBasicObject* o = root.get(); o && o->GetChildCount() == 1; o = o->GetChild(0)) ++depth;
    EXPECT_EQ(levels, depth);
}

TEST(D3DObjectText, ChildThatIsNotStoredIsNeitherCountedNorWritten) {
    D3DScene scene;
    D3DFrame root(&scene, nullptr);
    (new D3DCube(&scene, &root))->IsStored = 0;
    new D3DLight(&scene, &root);
    std::string text = TextOfTree(root, 3.2);
    EXPECT_NE(std::string::npos, text.find("NumberOfChilds\t1\r\nD3DLight\r\n"));
    EXPECT_EQ(std::string::npos, text.find("D3DCube"));
    std::string xml = XmlOfTree(root);
    EXPECT_EQ(std::string::npos, xml.find("<Cube>"));
    EXPECT_NE(std::string::npos, xml.find("<Light>"));
}

TEST(D3DObjectXml, ChildsAndFlags) {
    struct Case {
        const char* name;
        const char* xml;
        int result;
        int children;
        int showFrame;
    } cases[] = {
        {"empty Childs", "<Frame><Childs></Childs><Name>x</Name></Frame>", 1, 0, 0},
        {"no Childs", "<Frame><Name>x</Name></Frame>", 1, 0, 0},
        {"TRUE", "<Frame><Name>x</Name><ShowReferenceFrame>TRUE</ShowReferenceFrame></Frame>", 1, 0, 1},
        {"missing flag resets it", "<Frame><Name>x</Name></Frame>", 1, 0, 0},
        {"file children passed over",
         "<Frame><Childs><FileChild/><XML_D3DFILECHILD/><Light><Name>l</Name></Light></Childs></Frame>", 1, 1, 0},
        {"unknown child", "<Frame><Childs><Light/><Teapot/></Childs><Name>x</Name></Frame>", 0, 0, 0},
    };
    for (const Case& c : cases) {
        D3DScene scene;
        int result = -1;
        std::unique_ptr<D3DBasicObject> object = ReadXmlTree(c.xml, &scene, &result);
        ASSERT_NE(nullptr, object) << c.name;
        EXPECT_EQ(c.result, result) << c.name;
        EXPECT_EQ(c.children, object->GetChildCount()) << c.name;
        if (c.result) {
            EXPECT_STREQ(c.children ? L"Reference Frame" : L"x", object->GetName().GetString()) << c.name;
            EXPECT_EQ(c.showFrame, object->ShowReferenceFrame) << c.name;
        } else {
            // Nothing further of the object is read.
            EXPECT_STREQ(L"Reference Frame", object->GetName().GetString()) << c.name;
        }
    }
}

TEST(D3DObjectXml, DuplicationDefaultsAndNestingBound) {
    D3DScene scene;
    std::unique_ptr<D3DBasicObject> object =
        ReadXmlTree("<Frame><HasDuplicates>true</HasDuplicates><DuplScaleOffset><X><Value>3</Value></X>"
                    "</DuplScaleOffset></Frame>",
                    &scene);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(1, object->HasDuplicates);
    EXPECT_EQ(4, object->NrDuplicates);
    EXPECT_FLOAT_EQ(3.0f, object->DuplicateScaleOffset[0]);
    EXPECT_FLOAT_EQ(0.0f, object->DuplicateScaleOffset[1]);

    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<Frame><Childs>";
    for (int i = 0; i < 1000; ++i) deep += "</Childs></Frame>";
    D3DFrame parent(&scene, nullptr);
    ParsedXml xml(platform::Utf8ToWide(deep));
    ASSERT_TRUE(xml.Loaded());
    EXPECT_EQ(nullptr, parent.ReadChildFromXML(xml.Root()));
    EXPECT_EQ(0, parent.GetChildCount());
}

TEST(D3DObjectXml, KindWithoutTagWritesNothing) {
    D3DScene scene;
    D3DBasicObject odd(99, &scene, nullptr);
    MyString out;
    int depth = 0;
    EXPECT_EQ(0, odd.WriteXMLTree(out, depth));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(0, depth);
}

TEST(D3DObjectTree, CollectRenameDeleteAndTheScenesPointers) {
    TwoRunManager runs;
    D3DScene scene;
    D3DFrame root(&scene, nullptr);
    D3DFrame* arm = new D3DFrame(&scene, &root);
    arm->ScaleValue().SetY(new D3DVariable(&runs.manager, MyString(L"a\\b")));
    D3DLight* light = new D3DLight(&scene, arm);
    light->Position.SetZ(new D3DVariable(&runs.manager, MyString(L"c")));
    new D3DCube(&scene, &root);

    D3DValueList values;
    D3DObjectList objects;
    EXPECT_EQ(0, root.CollectVariables(values, objects));
    EXPECT_EQ(2, values.GetCount());
    ASSERT_EQ(2, objects.GetCount());
    EXPECT_EQ(light, objects[0]);
    EXPECT_EQ(arm, objects[1]);

    root.RenameVariables(MyString(L"a"), MyString(L"z"));
    EXPECT_STREQ(L"z\\b", static_cast<D3DVariable*>(arm->ScaleValue().GetY())->GetStoredName().GetString());

    EXPECT_EQ(0, root.IsMovable());
    EXPECT_EQ(1, arm->IsMovable());
    EXPECT_EQ(1, arm->IsScalable());

    light->SelectInScene();
    EXPECT_EQ(light, scene.GetSelectedObject());
    EXPECT_EQ(nullptr, scene.GetSelectedCamera());
    D3DCamera* camera = new D3DCamera(&scene, &root);
    camera->MakeActiveCamera();
    EXPECT_EQ(camera, scene.GetActiveCamera());
    root.DeleteChild(arm);
    EXPECT_EQ(nullptr, scene.GetSelectedObject());
    root.DeleteChild(camera);
    EXPECT_EQ(nullptr, scene.GetActiveCamera());
    D3DFrame stranger(&scene, nullptr);
    root.DeleteChild(&stranger);
    EXPECT_EQ(1, root.GetChildCount());
}
