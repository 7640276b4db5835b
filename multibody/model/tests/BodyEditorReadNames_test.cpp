// Names and IDs of the elements a read binds. Names given to the elements
// a read inserts into an open model: every
// name checked against the whole name space as it stands at that moment,
// among names alike, empty and invalid names, the older hinge point form
// that moves a body's hinge point to a pair, hinge points bound to another
// body or none, a port's second hinge point and a joint named twice; and a
// read of many elements collecting the name space once. IDs: hinge points
// bound to the first element of their ID as the read appends elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "platform/text.h"

using model_test::Text;

namespace {

// The model section's content read into the model, inserted.
int Insert(model_test::SceneModel& s, const std::wstring& content) {
    XMLDocument document;
    const std::wstring text = L"<BodyEditor>" + content + L"</BodyEditor>";
    EXPECT_EQ(document.LoadString(text.c_str()), 1);
    return s.model.ReadXML(&document, model_test::FirstElement(document), false);
}

// The name space in its order, and the error text.
std::wstring NameSpace(BodyEditor& model) {
    MyArray<MyString*> names;
    model.CollectNameSpace(names);
    std::wstring out;
    for (int i = 0; i < names.GetCount(); ++i) {
        out += Text(*names[i]) + L" ";
        delete names[i];
    }
    return out + L"| " + Text(model.GetErrorText());
}

constexpr const wchar_t* kBodies =
    L"<Bodies>"
    L"<Body><ID>b1</ID><Name>Arm</Name><HingePoints>"
    L"<HingePoint><ID>b1\\h</ID><Name>Pin</Name><BodyID>b1</BodyID></HingePoint>"
    L"<HingePoint><ID>b1\\g</ID><Name>Pin</Name><BodyID>b1</BodyID></HingePoint>"
    L"</HingePoints></Body>"
    L"<Body><ID>b2</ID><Name>Arm</Name></Body>"
    L"<Body><ID>b3</ID><Name></Name></Body>"
    L"<Body><ID>b4</ID><Name>1bad</Name></Body>"
    L"<Body><ID>b5</ID><Name>Arm2</Name></Body>"
    L"</Bodies>";

// The older form takes b1's hinge point into the joint, which frees its
// name on b1 for a port; a spring's hinge points named alike and empty.
constexpr const wchar_t* kPairs =
    L"<KinematicPairs>"
    L"<Joint3D><ID>k1</ID><Name>Pin</Name><HingePointConnections>"
    L"<C><BodyID>b1</BodyID><HingeID>b1\\h</HingeID></C>"
    L"<C><BodyID>b2</BodyID><HingeID>none</HingeID>"
    L"<HingePoint><ID>k1\\x</ID><Name>Pin</Name><BodyID>b2</BodyID></HingePoint></C>"
    L"</HingePointConnections></Joint3D>"
    L"<Spring3D><ID>k2</ID><Name>Arm</Name><HingePointConnections><HingePoints>"
    L"<HingePoint><ID>k2\\a</ID><Name>ConnectionPoint</Name><BodyID>b1</BodyID></HingePoint>"
    L"<HingePoint><ID>k2\\b</ID><Name></Name><BodyID>b2</BodyID></HingePoint>"
    L"</HingePoints></HingePointConnections></Spring3D>"
    L"<Joint3D><ID>k3</ID><Name></Name><HingePointConnections><HingePoints>"
    L"<HingePoint><ID>k3\\a</ID><Name>Pin</Name><BodyID>b3</BodyID></HingePoint>"
    L"</HingePoints></HingePointConnections></Joint3D>"
    L"</KinematicPairs>"
    L"<Ports><Port3D><ID>q1</ID><Name>Arm\\Pin</Name></Port3D></Ports>";

// Free hinge points bound to another body and to none; a port whose second
// hinge point replaces its first, which its body keeps as a free hinge
// point whose name a later port then cannot take.
constexpr const wchar_t* kMoved =
    L"<Bodies>"
    L"<Body><ID>c1</ID><Name>Cee</Name><HingePoints>"
    L"<HingePoint><ID>c1\\h</ID><Name>Pin</Name><BodyID>b2</BodyID></HingePoint>"
    L"<HingePoint><ID>c1\\g</ID><Name>Pin</Name><BodyID>nobody</BodyID></HingePoint>"
    L"</HingePoints></Body>"
    L"<Body><ID>c2</ID><Name>Pin</Name></Body>"
    L"</Bodies>"
    L"<Ports>"
    L"<Port3D><ID>p1</ID><Name>Arm</Name><HingePoints>"
    L"<HingePoint><ID>p1\\a</ID><Name>Bolt</Name><BodyID>b1</BodyID></HingePoint>"
    L"<HingePoint><ID>p1\\b</ID><Name>Pin</Name><BodyID>b1</BodyID></HingePoint>"
    L"</HingePoints></Port3D>"
    L"<Port3D><ID>p2</ID><Name>Port</Name></Port3D>"
    L"<Port3D><ID>p3</ID><Name>Arm\\Bolt</Name></Port3D>"
    L"</Ports>";

TEST(ReadNames, InsertedElementsTakeTheNamesTheWholeNameSpaceLeavesFree) {
    model_test::SceneModel s;
    std::vector<std::wstring> steps;
    // The same texts inserted again and again, with the IDs kept (the
    // hinge points then bind to the first body of an ID) or cleared first
    // as the editor clears them.
    for (int round = 0; round < 3; ++round) {
        if (round == 2) s.model.ClearElementIDs();
        for (const std::wstring& content : {std::wstring(kBodies) + kPairs, std::wstring(kMoved)}) {
            EXPECT_EQ(Insert(s, content), 1);
            steps.push_back(NameSpace(s.model));
        }
    }
    // The names the whole name space gave, step by step.
    const std::vector<std::wstring> expected = {
        L"Arm Arm\\ConnectionPoint2 Arm2 Body2 1bad Arm3 Pin Pin\\Pin Pin\\ConnectionPoint2 Arm4 Arm4\\ConnectionPoint Arm4\\ConnectionPoint2 KP2 KP2\\Pin Arm\\Pin | Error: Duplicate Name Found: \"Arm4\\\"",
        L"Arm Arm\\ConnectionPoint2 Arm\\Bolt Arm2 Arm2\\Pin Body2 1bad Arm3 Cee Arm2\\Pin Pin Pin2 Pin Pin\\Pin Pin\\ConnectionPoint2 Arm4 Arm4\\ConnectionPoint Arm4\\ConnectionPoint2 KP2 KP2\\Pin Arm\\Pin Arm5 Port Arm\\Bolt2 | Error: Duplicate Name Found: \"Arm\\Bolt\"",
        L"Arm Arm\\ConnectionPoint2 Arm\\Bolt Arm\\Pin Arm\\Pin Arm2 Arm2\\Pin Body2 1bad Arm3 Cee Arm2\\Pin Pin Pin2 Arm6 Arm\\Pin Arm\\Pin Arm7 Body3 1bad Arm8 Pin Pin3\\Pin Pin\\ConnectionPoint2 Arm4 Arm4\\ConnectionPoint Arm4\\ConnectionPoint2 KP2 KP2\\Pin Pin3 Pin3\\Pin Pin3\\ConnectionPoint2 Arm9 Arm9\\ConnectionPoint Arm9\\ConnectionPoint2 KP3 KP3\\Pin Arm\\Pin Arm5 Port Arm\\Bolt2 Arm\\Pin2 | Error: Duplicate Name Found: \"Arm\\Pin\"",
        L"Arm Arm\\ConnectionPoint2 Arm\\Bolt Arm\\Pin Arm\\Pin Arm\\Bolt Arm2 Arm2\\Pin Arm2\\Pin Body2 1bad Arm3 Cee Arm2\\Pin Pin Pin2 Arm6 Arm\\Pin Arm\\Pin Arm7 Body3 1bad Arm8 Cee2 Arm2\\Pin Pin Pin4 Pin Pin3\\Pin Pin\\ConnectionPoint2 Arm4 Arm4\\ConnectionPoint Arm4\\ConnectionPoint2 KP2 KP2\\Pin Pin3 Pin3\\Pin Pin3\\ConnectionPoint2 Arm9 Arm9\\ConnectionPoint Arm9\\ConnectionPoint2 KP3 KP3\\Pin Arm\\Pin Arm5 Port Arm\\Bolt2 Arm\\Pin2 Arm10 Port2 Arm\\Bolt3 | Error: Duplicate Name Found: \"Arm\\Bolt2\"",
        L"Arm Arm\\ConnectionPoint2 Arm\\Bolt Arm\\Pin Arm\\Pin Arm\\Bolt Arm2 Arm2\\Pin Arm2\\Pin Body2 1bad Arm3 Cee Arm2\\Pin Pin Pin2 Arm6 Arm\\Pin Arm\\Pin Arm7 Body3 1bad Arm8 Cee2 Arm2\\Pin Pin Pin4 Arm11 Arm11\\ConnectionPoint2 Arm12 Body4 1bad Arm13 Pin Pin3\\Pin Pin\\ConnectionPoint2 Arm4 Arm4\\ConnectionPoint Arm4\\ConnectionPoint2 KP2 KP2\\Pin Pin3 Pin3\\Pin Pin3\\ConnectionPoint2 Arm9 Arm9\\ConnectionPoint Arm9\\ConnectionPoint2 KP3 KP3\\Pin Pin5 Pin5\\Pin Pin5\\ConnectionPoint2 Arm14 Arm14\\ConnectionPoint Arm14\\ConnectionPoint2 KP4 KP4\\Pin Arm\\Pin Arm5 Port Arm\\Bolt2 Arm\\Pin2 Arm10 Port2 Arm\\Bolt3 Arm\\Pin3 | Error: Duplicate Name Found: \"Arm\\Pin2\"",
        L"Arm Arm\\ConnectionPoint2 Arm\\Bolt Arm\\Pin Arm\\Pin Arm\\Bolt Arm2 Arm2\\Pin Arm2\\Pin Body2 1bad Arm3 Cee Arm2\\Pin Pin Pin2 Arm6 Arm\\Pin Arm\\Pin Arm7 Body3 1bad Arm8 Cee2 Arm2\\Pin Pin Pin4 Arm11 Arm11\\ConnectionPoint2 Arm11\\Bolt Arm12 Arm12\\Pin Body4 1bad Arm13 Cee3 Arm12\\Pin Pin Pin6 Pin Pin3\\Pin Pin\\ConnectionPoint2 Arm4 Arm4\\ConnectionPoint Arm4\\ConnectionPoint2 KP2 KP2\\Pin Pin3 Pin3\\Pin Pin3\\ConnectionPoint2 Arm9 Arm9\\ConnectionPoint Arm9\\ConnectionPoint2 KP3 KP3\\Pin Pin5 Pin5\\Pin Pin5\\ConnectionPoint2 Arm14 Arm14\\ConnectionPoint Arm14\\ConnectionPoint2 KP4 KP4\\Pin Arm\\Pin Arm5 Port Arm\\Bolt2 Arm\\Pin2 Arm10 Port2 Arm\\Bolt3 Arm\\Pin3 Arm15 Port3 Arm\\Bolt4 | Error: Duplicate Name Found: \"Arm\\Bolt3\"",
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(platform::WideToUtf8(steps[i]), platform::WideToUtf8(expected[i])) << "step " << i;
}

// A chain of bodies joined one after the other, with a free hinge point on
// each body, inserted twice into its own model.
TEST(ReadNames, AReadOfManyElementsCollectsTheNameSpaceOnce) {
    constexpr int kBodyCount = 60;
    std::wstring content = L"<Bodies>";
    for (int i = 0; i < kBodyCount; ++i) {
        const std::wstring id = L"b" + std::to_wstring(i);
        content += L"<Body><ID>" + id + L"</ID><Name>Link</Name><HingePoints><HingePoint><ID>" + id +
                   L"\\f</ID><Name>Free</Name><BodyID>" + id + L"</BodyID></HingePoint></HingePoints></Body>";
    }
    content += L"</Bodies><KinematicPairs>";
    for (int i = 1; i < kBodyCount; ++i) {
        const std::wstring id = L"k" + std::to_wstring(i);
        content += L"<Joint3D><ID>" + id + L"</ID><Name>Hinge</Name><HingePointConnections><HingePoints>"
                   L"<HingePoint><ID>" + id + L"\\1</ID><Name>ConnectionPoint1</Name><BodyID>b" +
                   std::to_wstring(i - 1) + L"</BodyID></HingePoint><HingePoint><ID>" + id +
                   L"\\2</ID><Name>ConnectionPoint2</Name><BodyID>b" + std::to_wstring(i) +
                   L"</BodyID></HingePoint></HingePoints></HingePointConnections></Joint3D>";
    }
    content += L"</KinematicPairs>";
    model_test::SceneModel s;
    for (int round = 0; round < 2; ++round) {
        s.model.ClearElementIDs();
        const unsigned before = s.model.GetNameSpaceCollectionCount();
        ASSERT_EQ(Insert(s, content), 1);
        EXPECT_EQ(s.model.GetNameSpaceCollectionCount() - before, 1u);
    }
    ASSERT_EQ(s.model.Bodies.GetCount(), 2 * kBodyCount);
    MyString none;
    EXPECT_EQ(s.model.CheckUniqueName(none, nullptr), 1) << platform::WideToUtf8(Text(s.model.GetErrorText()));
    // The first read keeps the first Link and numbers the others from 2;
    // the second goes on from there.
    EXPECT_EQ(Text(s.model.Bodies[0]->GetName()), L"Link");
    EXPECT_EQ(Text(s.model.Bodies[1]->GetName()), L"Link2");
    EXPECT_EQ(Text(s.model.Bodies[kBodyCount]->GetName()), L"Link" + std::to_wstring(kBodyCount + 1));
    EXPECT_EQ(Text(s.model.KinematicPairs[0]->GetName()), L"Hinge");
    EXPECT_EQ(Text(s.model.KinematicPairs[kBodyCount - 1]->GetName()), L"Hinge" + std::to_wstring(kBodyCount));
}

// Hinge points find the first element of their IDs as the read appends
// them: a body read after earlier lookups, a second body and pair of an ID
// already read, a port on a body; and a second document read into the
// cleared model binds to its own elements of the same IDs.
TEST(ReadIDs, HingePointsBindToTheFirstElementOfTheirIDAsTheReadAppendsThem) {
    auto hinge = [](const wchar_t* id, const wchar_t* body) {
        return std::wstring(L"<HingePoint><ID>") + id + L"</ID><Name>H</Name><BodyID>" + body +
               L"</BodyID></HingePoint>";
    };
    auto content = [&](const std::wstring& prefix) {
        return L"<Bodies>"
               L"<Body><ID>b1</ID><Name>" + prefix + L"A</Name><HingePoints>" + hinge(L"b1\\h", L"b1") +
               L"</HingePoints></Body>"
               L"<Body><ID>b1</ID><Name>" + prefix + L"B</Name><HingePoints>" + hinge(L"b1\\g", L"b1") +
               L"</HingePoints></Body>"
               L"<Body><ID>b3</ID><Name>" + prefix + L"C</Name><HingePoints>" + hinge(L"b3\\h", L"b3") +
               L"</HingePoints></Body>"
               L"</Bodies><KinematicPairs>"
               L"<Joint3D><ID>k1</ID><Name>" + prefix + L"J</Name><HingePointConnections><HingePoints>" +
               hinge(L"k1\\1", L"b3") + hinge(L"k1\\2", L"b1") +
               L"</HingePoints></HingePointConnections></Joint3D>"
               L"<Joint3D><ID>k1</ID><Name>" + prefix + L"K</Name><HingePointConnections><HingePoints>" +
               hinge(L"k2\\1", L"nobody") +
               L"</HingePoints></HingePointConnections></Joint3D>"
               L"</KinematicPairs><Ports>"
               L"<Port3D><ID>p1</ID><Name>" + prefix + L"P</Name><HingePoints>" + hinge(L"p1\\h", L"b3") +
               L"</HingePoints></Port3D>"
               L"</Ports>";
    };
    auto bodyOf = [](HingePoint3D* h) { return h && h->GetBody() ? Text(h->GetBody()->GetName()) : L"-"; };
    model_test::SceneModel s;
    s.model.SetRenameOnRead(0);
    for (const std::wstring prefix : {L"", L"Second"}) {
        SCOPED_TRACE(platform::WideToUtf8(prefix));
        s.model.Clear(0);
        XMLDocument document;
        const std::wstring text = L"<BodyEditor>" + content(prefix) + L"</BodyEditor>";
        ASSERT_EQ(document.LoadString(text.c_str()), 1);
        ASSERT_EQ(s.model.ReadXML(&document, model_test::FirstElement(document), true), 1);
        BodyEditor& m = s.model;
        ASSERT_GE(m.Bodies.GetCount(), 3);
        ASSERT_GE(m.KinematicPairs.GetCount(), 2);
        ASSERT_EQ(m.Ports.GetCount(), 1);
        // Each body's own hinge point on the first body of its ID.
        EXPECT_EQ(bodyOf(m.Bodies[0]->GetHingePointList()[0]), prefix + L"A");
        EXPECT_EQ(bodyOf(m.Bodies[1]->GetHingePointList()[0]), prefix + L"A");
        EXPECT_EQ(bodyOf(m.Bodies[2]->GetHingePointList()[0]), prefix + L"C");
        const MyArray<HingePoint3D*>& joint = m.KinematicPairs[0]->GetHingePointList();
        ASSERT_EQ(joint.GetCount(), 2);
        EXPECT_EQ(bodyOf(joint[0]), prefix + L"C");
        EXPECT_EQ(bodyOf(joint[1]), prefix + L"A");
        EXPECT_EQ(bodyOf(m.KinematicPairs[1]->GetHingePointList()[0]), L"-");
        EXPECT_EQ(bodyOf(m.Ports[0]->GetHingePoint()), prefix + L"C");
        // Outside a read the lists are searched: the first of an ID.
        EXPECT_EQ(m.FindBodyByID(MyString(L"b1")), m.Bodies[0]);
        EXPECT_EQ(m.FindPairByID(MyString(L"k1")), m.KinematicPairs[0]);
        EXPECT_EQ(m.FindPortByID(MyString(L"p1")), m.Ports[0]);
        EXPECT_EQ(m.FindBodyByID(MyString(L"")), nullptr);
    }
}

} // namespace
