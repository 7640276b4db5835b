// The objects' persistence: a tree of every kind this library builds written
// in the current and the older XML form and compared with golden files
// (tests/data/object_tree_*.xml, checked by tests/data/check_object_xml.py),
// read back and written again; key conditions; the child factory; the
// matrix-variable export and the keyword/tab text of the older scene kind.
#include "scene/GLBasicObject.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "testing/LogCapture.h"
#include "testing/TestData.h"

#include "GoldenText.h"

namespace {

using scene_test::ExpectGolden;
using scene_test::ParsedXml;

// Both forms share one signature here: the writer gets the text and an int by reference, so it can
// append to the text and leave the int changed for whatever is written next. The lambdas below
// just pass both on to WriteXML or WriteXMLOld.
template <typename Write>
std::wstring Element(const wchar_t* name, Write write) {
    return scene_test::ElementText(name, write);
}

// A scene whose tree holds every kind this library builds, with every common
// key set on one object, a light (left out of the current form) and an
// object that is not saved (left out of both forms).
struct TreeFixture {
    // The order of creation fixes the child indices the tests walk by: arm is the root's child 0
    // and the hidden frame its child 1; hand is arm's child 0 and the light its child 1. Since the
    // light and the hidden frame come last among their siblings, leaving them out moves no other
    // index.
    TreeFixture() {
        scene.Clear();
        root = scene.GetRootFrame();
        arm = new GLFrame(&scene, root);
        // The name holds characters that XML must escape and a CR LF pair. An XML parser turns
        // that pair into a single LF, so the name read back differs from this one, yet writing it
        // again has to give the same text.
        arm->SetName(MyString(L"Arm & <Base>\r\nsecond line"));
        arm->SetID(L"A1");
        arm->SetShowReferenceFrame(1, false);
        arm->SetDrawSolo(1, false);
        arm->SetDrawHidden(1, false);
        arm->GetPosition().Set(1, 2.5, -3);
        // Y gets a value bound to a variable, with the same 2.5 that Set gave it. The variable's
        // name has to survive the round trip along with the number, and 2.5 also serves the locale
        // test, as it has a fraction.
        arm->GetPosition().SetY(new GLVariableValue(L"Model\\arm.y", 2.5));
        arm->GetOrientation().GetAngles().Set(0.1, 0.2, 0.3);
        // Setting the angles is followed by ComputeMatrix so that the orientation's matrix agrees
        // with them before anything is written.
        arm->GetOrientation().ComputeMatrix();
        arm->GetScale().Set(2, 1, 1);
        const double pos[3] = {0.5, 0, 0}, ori[3] = {0, 0, 0.125}, scaleOffset[3] = {1, 1, 1.5};
        arm->SetDuplicates(1, 3, pos, ori, scaleOffset);
        // Locks 0 and 5 are the first and last of the six (X, Y, Z, XPitch, YYaw, ZRoll), so an
        // index shifted by one at either end would show.
        arm->SetLock(0, 1);
        arm->SetLock(5, 1);
        hand = new GLFrame(&scene, arm);
        hand->SetSceneryFileName(MyString(L"scenes/robot.scn"));
        camera = new GLCamera(&scene, hand);
        camera->SetName(MyString(L"Cam"));
        camera->GetPosition().Set(0, 0, 10);
        light = new GLLight(&scene, arm);
        light->SetName(MyString(L"Lamp"));
        auto* hidden = new GLFrame(&scene, root);
        hidden->SetName(MyString(L"Not saved"));
        hidden->SetSaved(0, false);
    }
    std::wstring Current() {
        return Element(L"MainFrame", [&](MyString& t, int& d) { root->WriteXML(t, d); });
    }
    std::wstring Older() {
        return Element(L"Frame", [&](MyString& t, int& d) { root->WriteXMLOld(t, d); });
    }
    GLScene scene;
    GLBasicObject* root;
    GLFrame* arm;
    GLFrame* hand;
    GLCamera* camera;
    GLLight* light;
};

// A fresh scene whose root read the element.
struct ReadBack {
    // The text is parsed in the initialiser, before the body reads from it. The variable reader is
    // in force just for this constructor, which is enough because the whole tree is read here;
    // without it the names of bound values could not be checked afterwards. The scope is declared
    // after the reader it points to and so ends before it.
    explicit ReadBack(const std::wstring& text, bool older) : xml(text) {
        scene.Clear();
        GLVariableValueReader reader;
        GLValueReaderScope scope(&reader);
        result = older ? scene.GetRootFrame()->ReadXMLOld(nullptr, xml.Root())
                       : scene.GetRootFrame()->ReadXML(nullptr, xml.Root());
    }
    // Follows child indices down from the root: {0, 0, 0} is arm, hand, camera, and an empty path
    // gives the root itself. Once a step yields null the remaining steps keep it null, so a caller
    // can test the result instead of each level.
    GLBasicObject* Child(std::initializer_list<int> path) {
        GLBasicObject* o = scene.GetRootFrame();
        for (int i : path) o = o ? o->GetChildObject(i) : nullptr;
        return o;
    }
    ParsedXml xml;
    GLScene scene;
    int result = 0;
};

}  // namespace

// Three comparisons back each other up. The golden file catches a change in what is written, the
// second writing catches what reading loses, and the single values checked at the end show that
// the data reached the right objects and not merely the text.
TEST(GLBasicObjectXmlTest, TreeRoundTripsThroughBothFormsByteEqualToGoldenFiles) {
    struct Case {
        const char* golden;
        bool older;
    };
    for (const Case& c : {Case{"object_tree_current.xml", false}, Case{"object_tree_older.xml", true}}) {
        SCOPED_TRACE(c.golden);
        TreeFixture tree;
        const std::wstring text = c.older ? tree.Older() : tree.Current();
        ExpectGolden(c.golden, text);

        ReadBack back(text, c.older);
        ASSERT_EQ(1, back.result);
        const std::wstring again = c.older ? Element(L"Frame", [&](MyString& t, int& d) {
            back.scene.GetRootFrame()->WriteXMLOld(t, d);
        })
                                           : Element(L"MainFrame", [&](MyString& t, int& d) {
                                                 back.scene.GetRootFrame()->WriteXML(t, d);
                                             });
        // This holds although the line end inside arm's name was changed by parsing: CR LF before
        // and LF after must lead to the same characters in the text.
        EXPECT_EQ(text, again);

        GLBasicObject* arm = back.Child({0});
        ASSERT_NE(nullptr, arm);
        EXPECT_STREQ(L"Arm & <Base>\nsecond line", arm->GetNameText().GetString());
        EXPECT_STREQ(L"Model\\arm.y", arm->GetPosition().GetYValue()->GetVariableNameText());
        EXPECT_EQ(3, arm->GetNrDuplicates());
        EXPECT_EQ(1, arm->GetLock(0));
        EXPECT_EQ(1, arm->GetLock(5));
        // The light is only in the older form; the object that is not saved
        // in neither.
        EXPECT_EQ(c.older ? 2 : 1, arm->GetChildCount());
        // The root had two children when it was written; the frame with SetSaved(0, false) is the
        // one that is gone.
        EXPECT_EQ(1, back.scene.GetRootFrame()->GetChildCount());
        // The same path works for both forms because hand comes before the light among arm's
        // children.
        EXPECT_EQ(GLBasicObject::kCamera, back.Child({0, 0, 0})->GetKind());
        EXPECT_STREQ(L"scenes/robot.scn", back.Child({0, 0})->GetSceneryFileName().GetString());
    }
}

// The two forms treat defaults differently. The current one leaves out position, scale and locks
// that have their default values, while the older one writes them regardless, here a scale of 1
// and six locks that are false.
TEST(GLBasicObjectXmlTest, FreshFrameWritesOnlyTheAlwaysWrittenKeys) {
    // Neither a scene nor a parent is needed to write a frame, so nothing but the frame's own
    // defaults can show up in the text.
    GLFrame frame(nullptr, nullptr);
    EXPECT_EQ(scene_test::Squeeze(L"<Frame3D><ID></ID><Name>ReferenceFrame</Name><Orientation><OriBryant></OriBryant>"
                                  L"</Orientation><ChildObjects3D></ChildObjects3D></Frame3D>"),
              scene_test::Squeeze(
                  Element(L"Frame3D", [&](MyString& t, int& d) { frame.WriteXML(t, d); }).c_str()));
    const std::wstring older = Element(L"Frame", [&](MyString& t, int& d) { frame.WriteXMLOld(t, d); });
    const std::wstring squeezed = scene_test::Squeeze(older.c_str());
    // Position 0 means more than "found": the scale has to be the first key inside the element.
    EXPECT_EQ(0u, squeezed.find(L"<Frame><ScaleValue><X><Value>1</Value></X>"));
    EXPECT_NE(std::wstring::npos,
              squeezed.find(L"</ScaleValue><ShowReferenceFrame>false</ShowReferenceFrame><Name>ReferenceFrame</Name>"
                            L"<Position></Position><Orientation>"));
    EXPECT_NE(std::wstring::npos,
              squeezed.find(L"<LockX>false</LockX><LockY>false</LockY><LockZ>false</LockZ><LockXPitch>false"
                            L"</LockXPitch><LockYYaw>false</LockYYaw><LockZRoll>false</LockZRoll><Childs></Childs>"
                            L"</Frame>"));
    // An empty ID is the reverse case: the current form writes an empty element for it, the older
    // form writes none.
    EXPECT_EQ(std::wstring::npos, squeezed.find(L"<ID>"));
}

// The comparison with the default is exact, without a tolerance: 1e-300 counts as different from
// 0. NaN equals nothing, so it is written too. A bound value is written even when its number is
// the default, because leaving it out would lose the variable's name.
TEST(GLBasicObjectXmlTest, PositionAndScaleAreWrittenOnlyWhenTheyDifferFromTheDefault) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y, z;
        bool bound;
        bool positionWritten;  // as a position; as a scale the default is 1
        bool scaleWritten;
    } cases[] = {
        {0, 0, 0, false, false, true},
        {1, 1, 1, false, true, false},
        {0, 0, 1e-300, false, true, true},
        {nan, 0, 0, false, true, true},
        {1, 1, nan, false, true, true},
        {0, 0, 0, true, true, true},
        {1, 1, 1, true, true, true},
    };
    // Each triple is used as position and as scale at once. For example 0, 0, 0 is the default
    // position and is left out, but as a scale it differs from 1, 1, 1 and is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z << (c.bound ? " bound" : ""));
        GLFrame frame(nullptr, nullptr);
        frame.GetPosition().Set(c.x, c.y, c.z);
        frame.GetScale().Set(c.x, c.y, c.z);
        if (c.bound) {
            // Position and scale each get a value object of their own, and the test deletes
            // neither.
            frame.GetPosition().SetX(new GLVariableValue(L"v", c.x));
            frame.GetScale().SetX(new GLVariableValue(L"v", c.x));
        }
        const std::wstring text = Element(L"Frame3D", [&](MyString& t, int& d) { frame.WriteXML(t, d); });
        EXPECT_EQ(c.positionWritten, text.find(L"<Position>") != std::wstring::npos);
        EXPECT_EQ(c.scaleWritten, text.find(L"<Scale>") != std::wstring::npos);
    }
}

// Whether a lock is written depends on its being nonzero, but the word written is "true" for
// exactly 1. A lock of 2 is therefore written as false and comes back as 0, so values other than 0
// and 1 do not survive a round trip.
TEST(GLBasicObjectXmlTest, LocksAreWrittenWhenSetAndTrueOnlyForOne) {
    struct Case {
        int value;
        const wchar_t* written;  // null: not written
        int readBack;
    } cases[] = {{0, nullptr, 0}, {1, L"<LockYYaw>true</LockYYaw>", 1}, {2, L"<LockYYaw>false</LockYYaw>", 0}};
    for (const Case& c : cases) {
        GLFrame frame(nullptr, nullptr);
        // Index 4, counted from 0, is LockYYaw.
        frame.SetLock(4, c.value);
        const std::wstring text = Element(L"Frame3D", [&](MyString& t, int& d) { frame.WriteXML(t, d); });
        // The search is for the bare key name, so that for 0 the key must be missing altogether,
        // whatever word it might carry.
        EXPECT_EQ(c.written != nullptr, text.find(L"LockYYaw") != std::wstring::npos) << c.value;
        if (c.written) {
            EXPECT_NE(std::wstring::npos, text.find(c.written)) << c.value;
        }
        ParsedXml xml(text);
        GLFrame copy(nullptr, nullptr);
        copy.ReadXML(nullptr, xml.Root());
        EXPECT_EQ(c.readBack, copy.GetLock(4)) << c.value;
    }
}

// The element has no position, scale, lock or ID. The first three must fall back to 0, 1 and 0
// instead of keeping the 4, 2 and 1 set here, while the ID keeps its old text.
TEST(GLBasicObjectXmlTest, ReadingResetsPositionScaleAndLocksAndKeepsMissingKeys) {
    GLScene scene;
    scene.Clear();
    GLFrame frame(&scene, nullptr);
    frame.GetPosition().Set(4, 5, 6);
    frame.GetScale().Set(2, 2, 2);
    frame.SetLock(2, 1);
    frame.SetID(L"keep");
    // The keys probe odd input: an empty name, a truth word in capitals and a count that is no
    // number. The X of 7 belongs to the offset of the duplicates and must not end up in the
    // frame's position.
    ParsedXml xml(L"<Frame3D><Name/><HasDuplicates>TRUE</HasDuplicates><NrDuplicates>many</NrDuplicates>"
                  L"<DuplPosOffset><X><Value>7</Value></X></DuplPosOffset></Frame3D>");
    ASSERT_TRUE(xml.Loaded());
    ASSERT_EQ(1, frame.ReadXML(nullptr, xml.Root()));
    // An empty name element does not give an empty name but the default one.
    EXPECT_STREQ(L"Reference Frame", frame.GetNameText().GetString());
    EXPECT_STREQ(L"keep", frame.GetIDText().GetString());
    EXPECT_EQ(0, frame.GetPosition().GetX());
    EXPECT_EQ(1, frame.GetScale().GetZ());
    EXPECT_EQ(0, frame.GetLock(2));
    EXPECT_EQ(1, frame.GetHasDuplicates());
    // The test never sets a count, and the unreadable "many" has to leave 4, not 0.
    EXPECT_EQ(4, frame.GetNrDuplicates());
    // Without a section the common reader answers 0; a frame answers 1.
    EXPECT_EQ(0, frame.GLBasicObject::ReadXML(nullptr, nullptr));
    EXPECT_EQ(1, frame.ReadXML(nullptr, nullptr));
    // A second read appends a second set of children.
    ParsedXml withChild(L"<Frame3D><ChildObjects3D><Frame3D/>text<Camera3D/></ChildObjects3D></Frame3D>");
    // Each read adds a frame and a camera, and the loose text between the two elements adds
    // nothing. The children are then frame, camera, frame, camera, which is why indices 2 and 3
    // show the second set.
    frame.ReadXML(nullptr, withChild.Root());
    frame.ReadXML(nullptr, withChild.Root());
    ASSERT_EQ(4, frame.GetChildCount());
    EXPECT_EQ(GLBasicObject::kFrame, frame.GetChildObject(2)->GetKind());
    EXPECT_EQ(GLBasicObject::kCamera, frame.GetChildObject(3)->GetKind());
}

// Names are matched with their case, so "frame3d" makes nothing. The two factories do not share
// names either: "Frame" is refused here and accepted by CreateChildByOldKindName, and "Frame3D"
// the other way round.
TEST(GLBasicObjectXmlTest, ChildFactorySkipsNamesItCannotBuildWithOneLogLine) {
    // An element that makes nothing is named in one log line.
    struct Case {
        const wchar_t* element;
        bool made;
    } cases[] = {
        {L"Frame3D", true},   {L"Camera3D", true}, {L"Light3D", false},   {L"XFile3D", false},
        {L"Cone3D", false},   {L"frame3d", false}, {L"Frame", false},     {L"Unknown", false},
        {L"Cube3D", true},    {L"STLFile3D", true}, {L"Spring3D", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.element));
        GLScene scene;
        scene.Clear();
        GLBasicObject* root = scene.GetRootFrame();
        ParsedXml xml(std::wstring(L"<") + c.element + L"><Name>n</Name></" + c.element + L">");
        // The capture starts once the scene and the XML are ready, so the lines compared below
        // come from the factory call.
        testing_support::LogCapture log;
        EXPECT_EQ(c.made ? 1 : 0, root->CreateChildFromElement(nullptr, xml.Root()));
        EXPECT_EQ(c.made ? 1 : 0, root->GetChildCount());
        if (c.made) {
            EXPECT_STREQ(L"n", root->GetChildObject(0)->GetNameText().GetString());
        }
        EXPECT_EQ(c.made ? std::vector<std::wstring>{}
                         : std::vector<std::wstring>{L"scene: The object \"n\" of the unknown kind \"" +
                                                     std::wstring(c.element) + L"\" was passed over"},
                  log.texts());
    }
    GLScene scene;
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    EXPECT_EQ(nullptr, root->CreateChildByOldKindName(nullptr));
    EXPECT_EQ(nullptr, root->CreateChildByOldKindName(L"Frame3D"));
    for (const wchar_t* name : {L"Frame", L"Camera", L"Light"}) {
        GLBasicObject* child = root->CreateChildByOldKindName(name);
        ASSERT_NE(nullptr, child);
        MyString kindName;
        child->GetOldKindName(kindName);
        EXPECT_STREQ(name, kindName.GetString());
    }
    // Three children for five calls: the null name and the unknown name returned null and also
    // left nothing behind in the tree.
    EXPECT_EQ(3, root->GetChildCount());
}

// A child without a kind name has no element name to be written under. It costs one log line, but
// the writer still answers 1 and its siblings on both sides are written.
TEST(GLBasicObjectXmlTest, BothFormsSkipAChildWithoutNameAndStayBalanced) {
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "older" : "current");
        GLScene scene;
        scene.Clear();
        GLBasicObject* root = scene.GetRootFrame();
        new GLFrame(&scene, root);
        new GLBasicObject(16, &scene, root);  // a kind without names
        new GLCamera(&scene, root);
        testing_support::LogCapture log;
        const std::wstring text = Element(L"Frame", [&](MyString& t, int& d) {
            EXPECT_EQ(1, older ? root->WriteXMLOld(t, d) : root->WriteXML(t, d));
        });
        ParsedXml xml(text);
        // Parsing is the check for balance: an opening or closing tag left over from the skipped
        // child would make the text malformed and the load fail.
        ASSERT_TRUE(xml.Loaded()) << platform::WideToUtf8(text);
        EXPECT_EQ(1u, log.texts().size());
        GLScene copy;
        copy.Clear();
        if (older)
            copy.GetRootFrame()->ReadXMLOld(nullptr, xml.Root());
        else
            copy.GetRootFrame()->ReadXML(nullptr, xml.Root());
        // Frame and camera remain and the camera moves up from index 2 to 1.
        ASSERT_EQ(2, copy.GetRootFrame()->GetChildCount());
        EXPECT_EQ(GLBasicObject::kCamera, copy.GetRootFrame()->GetChildObject(1)->GetKind());
    }
}

TEST(GLBasicObjectXmlTest, ExportBindsTheRelativeTransformationToMatrixElements) {
    GLScene scene;
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    auto* base = new GLFrame(&scene, root);
    base->GetPosition().Set(1, 0, 0);
    auto* arm = new GLFrame(&scene, base);
    arm->SetName(MyString(L"Arm"));
    arm->GetPosition().Set(0.5, 2, 0.25);
    // A quarter turn in one angle, so the matrix elements are 0, 1 or -1 up to rounding, which
    // makes the golden file easy to check by hand.
    arm->GetOrientation().GetAngles().Set(0, 0, 1.5707963267948966);
    arm->GetOrientation().ComputeMatrix();
    arm->SetMatrixVariable(MyString(L"H"), 2);
    const MyString prefix(L"Arm.");
    std::wstring all;
    // Binding 2 has to come first: the reading at the end of this test takes the first block of
    // the collected text and expects bound position values in it.
    for (int binding : {2, 0, 1}) {
        arm->SetMatrixVariable(MyString(L"H"), binding);
        MyString out;
        EXPECT_EQ(1, arm->ExportXML(out, prefix, 1, nullptr, nullptr));
        all += out.GetString();
    }
    // Relative to itself, without a variable name: constants of the identity.
    arm->SetMatrixVariable(MyString(L""), 2);
    MyString self;
    arm->ExportXML(self, prefix, 1, nullptr, arm);
    all += self.GetString();
    // Flat: the listed object relative to the exporting one.
    GLObjectList list;
    list.Add(base);
    MyString flat;
    root->ExportXML(flat, MyString(L""), 0, &list, nullptr);
    all += flat.GetString();
    ExpectGolden("object_export.xml", all);

    // After the export the object writes its own transformation again.
    const std::wstring plain = Element(L"Frame", [&](MyString& t, int& d) { arm->WriteXMLOld(t, d); });
    EXPECT_NE(std::wstring::npos, plain.find(L"<OrientationType>Bryant</OrientationType>"));
    EXPECT_EQ(std::wstring::npos, plain.find(L"Arm.H"));
    // A flat export without list and without owner writes no "Childs".
    MyString bare;
    root->ExportXML(bare, MyString(L""), 0, nullptr, nullptr);
    EXPECT_EQ(std::wstring::npos, std::wstring(bare.GetString()).find(L"Childs"));

    // Read back through the variable reader, the bound values name the
    // matrix elements and hold the numbers.
    ParsedXml xml(all.substr(0, all.find(L"</Frame>") + 8));
    ASSERT_TRUE(xml.Loaded());
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    GLFrame copy(&scene, nullptr);
    copy.ReadXMLOld(nullptr, xml.Root());
    // The name is made of the prefix "Arm.", the variable "H" and the element's row and column
    // counted from 1. Row 2 of column 4 is the Y part of the translation.
    EXPECT_STREQ(L"Arm.H[2,4]", copy.GetPosition().GetYValue()->GetVariableNameText());
    // The base is shifted along X alone, so Y is 2 relative to the base and to the root alike;
    // this number does not tell which of them the export used.
    EXPECT_EQ(2, copy.GetPosition().GetY());
}

TEST(GLBasicObjectXmlTest, KeywordTextOfATreeEqualsItsGoldenFile) {
    GLScene scene;
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    auto* arm = new GLFrame(&scene, root);
    arm->SetName(MyString(L"Arm"));
    arm->SetShowReferenceFrame(1, false);
    // Seven decimals on purpose: the text keeps fewer, as the check at the end of this test shows.
    arm->GetPosition().Set(0.1234567, -2, 3);
    arm->GetOrientation().GetAngles().Set(0.25, -0.5, 1);
    arm->GetOrientation().ComputeMatrix();
    auto* hand = new GLFrame(&scene, arm);
    hand->SetName(MyString(L"Hand"));
    hand->SetShowReferenceFrame(2, false);
    hand->GetPosition().Set(0, 0, 1);
    auto* camera = new GLCamera(&scene, root);
    camera->SetName(MyString(L"Cam"));
    GLObjectList none;
    MyString text;
    EXPECT_EQ(1, root->WriteD3DText(text, MyString(L""), 0, &none, nullptr));
    // With a prefix: variable lines, no angles, type 4; the listed object
    // follows the children, relative to the writer.
    arm->SetMatrixVariable(MyString(L"H"), 2);
    GLObjectList list;
    list.Add(camera);
    // The second block is appended to the same text, so the golden file and the reader below see
    // both, one after the other.
    arm->WriteD3DText(text, MyString(L"Arm."), 1, &list, nullptr);
    ExpectGolden("object_legacy.txt", text.GetString());

    // The older scene kind reads both blocks back: names, children, numbers
    // and the matrix elements the second block binds.
    LegacyTextReader in(platform::WideToUtf8(text.GetString()));
    D3DScene legacy;
    D3DFrame holder(&legacy, nullptr);
    // The reader keeps its place between the calls, so the blocks have to be read in the order
    // they were written. AtEnd then shows that the two calls used up the whole text.
    D3DBasicObject* first = holder.ReadChildFromText(in, 3.2);
    D3DBasicObject* second = holder.ReadChildFromText(in, 3.2);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_STREQ(L"Reference Frame", first->GetName().GetString());
    ASSERT_EQ(2, first->GetChildCount());
    EXPECT_STREQ(L"Arm", first->GetChild(0)->GetName().GetString());
    EXPECT_EQ(1, first->GetChild(0)->GetChildCount());
    EXPECT_STREQ(L"Cam", first->GetChild(1)->GetName().GetString());
    EXPECT_STREQ(L"Arm", second->GetName().GetString());
    // Hand is arm's real child; the second one is the listed camera, which in the scene belongs to
    // the root.
    EXPECT_EQ(2, second->GetChildCount());
    MyString variable;
    second->Position.GetX()->GetVariableName(variable);
    EXPECT_STREQ(L"Arm.H[1,4]", variable.GetString());
    // The expected number is the one rounded to six decimals. The original 0.1234567 lies 3e-7
    // away from it, outside the tolerance, while the rounding to a float is far below 1e-7.
    EXPECT_NEAR(0.123457, first->GetChild(0)->Position.GetX()->GetValue(), 1e-7);  // kept as a float
}

TEST(GLBasicObjectXmlTest, ReaderIgnoresTheDecimalCommaLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The string setlocale returns may be overwritten by the next call, so it is copied before the
    // locale is changed.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    TreeFixture tree;
    const std::wstring text = tree.Current();
    ReadBack back(text, false);
    // The locale is put back before the first check, because a failing ASSERT leaves the function
    // at once and would let later tests run with the decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(std::wstring::npos, text.find(L"2,5"));
    ASSERT_NE(nullptr, back.Child({0}));
    // A reader that followed the locale would stop at the point in "2.5" and give 2.
    EXPECT_EQ(2.5, back.Child({0})->GetPosition().GetY());
    EXPECT_EQ(0.125, back.Child({0})->GetPosition().GetX() / 8);
}
