// The XML elements of bodies and kinematic pairs: written, read into a
// fresh model and written again to the same text (against a golden file and
// Python's XML parser), and the older forms of stored documents.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/Body3D.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

using model_test::ExpectGolden;
using model_test::Mechanism;
using model_test::Text;

namespace {

// The bodies and pairs of a model as the model section holds them.
std::wstring WriteElements(BodyEditor& model) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"BodyEditor", depth);
    AppendXmlStartTag(out, L"Bodies", depth);
    for (int i = 0; i < model.Bodies.GetCount(); ++i) {
        AppendXmlStartTag(out, L"Body", depth);
        model.Bodies[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, L"Body", depth);
    }
    AppendXmlEndTag(out, L"Bodies", depth);
    AppendXmlStartTag(out, L"KinematicPairs", depth);
    for (int i = 0; i < model.KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = model.KinematicPairs[i];
        const wchar_t* tag = pair->GetKind() == kDamperElement         ? L"Damper3D"
                             : pair->GetKind() == kFlexibleBeamElement ? L"FlexibleBeam3D"
                                                                       : L"Joint3D";
        AppendXmlStartTag(out, tag, depth);
        pair->WriteXML(out, depth);
        AppendXmlEndTag(out, tag, depth);
    }
    AppendXmlEndTag(out, L"KinematicPairs", depth);
    AppendXmlEndTag(out, L"BodyEditor", depth);
    EXPECT_EQ(depth, 0);
    return Text(out);
}

// Reads them as the model section does: each new element is appended to
// its list first, then reads its element.
void ReadElements(BodyEditor& model, const XMLDocument& document) {
    const XMLSection* bodies = document.FindSection(L"BodyEditor.Bodies");
    ASSERT_NE(bodies, nullptr);
    const XMLSection* child = nullptr;
    for (int position = 0; (child = bodies->GetNextSectionByName(L"Body", position)) != nullptr; ++position) {
        Body3D* body = new Body3D(&model);
        model.AppendBody(body);
        EXPECT_EQ(body->ReadXML(nullptr, child), 1);
    }
    const XMLSection* pairs = document.FindSection(L"BodyEditor.KinematicPairs");
    ASSERT_NE(pairs, nullptr);
    for (int position = 0; (child = pairs->GetNextSection(position)) != nullptr; ++position) {
        KinematicPair3D* pair = nullptr;
        if (child->GetName().CompareWide(L"Joint3D") == 0) pair = new Joint3D(&model);
        else if (child->GetName().CompareWide(L"Damper3D") == 0) pair = new Damper3D(&model);
        else if (child->GetName().CompareWide(L"FlexibleBeam3D") == 0) pair = new FlexibleBeam3D(&model);
        if (!pair) continue;
        model.AppendKinematicPair(pair);
        EXPECT_EQ(pair->ReadXML(nullptr, child), 1);
    }
}

// Arm (the reference body, a free hinge point) and Base (position fixed,
// its own mass data) joined by a joint and a damper; a flexible beam with
// one end on Base and one end free.
struct StoredModel : Mechanism {
    StoredModel() {
        model.SetRenameOnRead(0);
        Body3D* arm = AddBody(L"Body1", L"Arm");
        Body3D* base = AddBody(L"Body2", L"Base");
        HingePoint3D* tip = AddHinge(arm, L"Tip");
        tip->SetGeneratePort(1);
        GLPosition position;
        position.Set(0.25, -1.5, 1e-7);
        tip->SetPosition(position);
        base->SetBodyPosFixed(1);
        InertiaData inertia;
        inertia.Mass = 2.5;
        inertia.Izz = 1.0 / 3.0;
        base->SetInertiaData(inertia);
        base->SetDescription(MyString(L"holds <all> & more"));
        model.SetReferenceBody(arm);
        arm->SetIsFixedWorld(1);
        Joint3D* joint = AddJoint(base, arm, L"KP1");
        joint->SetUserDirection(0);
        Connect(new Damper3D(&model), base, arm, L"KP2");
        FlexibleBeam3D* beam = new FlexibleBeam3D(&model);
        Connect(beam, base, arm, L"KP3");
        arm->RemoveHingePoint(beam->GetHingePointList()[1]);
    }
};

TEST(ElementXml, BodiesAndPairsRoundTrip) {
    StoredModel stored;
    const std::wstring written = WriteElements(stored.model);
    ExpectGolden("body_pair_elements.xml", written);

    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    Mechanism fresh;
    fresh.model.SetRenameOnRead(0);
    ReadElements(fresh.model, document);
    EXPECT_EQ(WriteElements(fresh.model), written);

    ASSERT_EQ(fresh.model.Bodies.GetCount(), 2);
    ASSERT_EQ(fresh.model.KinematicPairs.GetCount(), 3);
    Body3D* arm = fresh.model.Bodies[0];
    Body3D* base = fresh.model.Bodies[1];
    EXPECT_EQ(fresh.model.GetReferenceBody(), arm);
    EXPECT_EQ(arm->GetIsFixedWorld(), 1);
    EXPECT_EQ(base->GetBodyPosFixed(), 1);
    EXPECT_EQ(base->GetMass(), 2.5);
    EXPECT_EQ(Text(base->GetDescription()), L"holds <all> & more");
    // The pairs' hinge points are back on their bodies.
    Joint3D* joint = dynamic_cast<Joint3D*>(fresh.model.KinematicPairs[0]);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetUserDirection(), 0);
    ASSERT_NE(joint->GetFirstHingePoint(), nullptr);
    EXPECT_EQ(joint->GetFirstHingePoint()->GetBody(), base);
    EXPECT_EQ(joint->GetSecondHingePoint()->GetBody(), arm);
    EXPECT_EQ(joint->GetSecondHingePoint()->GetReferenceCount(), 2);
    EXPECT_EQ(arm->GetHingePointList().GetCount(), 3);
    EXPECT_EQ(base->GetHingePointList().GetCount(), 3);
    KinematicPair3D* beam = fresh.model.KinematicPairs[2];
    EXPECT_EQ(beam->GetKind(), kFlexibleBeamElement);
    EXPECT_EQ(beam->GetHingePointList().GetCount(), 2);
    EXPECT_EQ(beam->GetHingePointList()[1]->GetBody(), nullptr);

    // Python's parser takes the text and finds the same elements.
    testing_support::TempDir dir;
    const std::string file = dir.write("elements.xml", platform::WideToUtf8(written));
    const char* script =
        "import sys, xml.etree.ElementTree as E\n"
        "r = E.parse(sys.argv[1]).getroot()\n"
        "for b in r.find('Bodies'):\n"
        "    print('Body', b.findtext('Name'), len(b.findall('HingePoints/HingePoint')),"
        " b.findtext('IsReferenceBody'), b.findtext('IsFixedWorld'), b.findtext('BodyPosFixed'))\n"
        "for p in r.find('KinematicPairs'):\n"
        "    print(p.tag, p.findtext('Name'),"
        " [h.findtext('BodyID') for h in p.findall('HingePointConnections/HingePoints/HingePoint')],"
        " p.findtext('UserDirection'))\n";
    auto [status, out] = child_test::Run({"/usr/bin/python3", "-c", script, file});
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out,
              "Body Arm 1 true true false\n"
              "Body Base 0 None false true\n"
              "Joint3D KP1 ['Body2', 'Body1'] false\n"
              "Damper3D KP2 ['Body2', 'Body1'] true\n"
              "FlexibleBeam3D KP3 ['Body2', None] true\n");
}

TEST(ElementXml, OlderFormsReadAsStored) {
    XMLDocument document;
    ASSERT_EQ(document.LoadFile(platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "older_elements.xml"))
                                    .c_str()),
              1);
    Mechanism m;
    m.model.SetRenameOnRead(0);
    ReadElements(m.model, document);
    ASSERT_EQ(m.model.Bodies.GetCount(), 3);
    Body3D* first = m.model.Bodies[0];
    Body3D* second = m.model.Bodies[1];
    Body3D* third = m.model.Bodies[2];

    // 36 numbers: mass and the first three diagonal elements; only the
    // children named HingePoint are hinge points; TRUE is "true".
    InertiaData inertia;
    first->GetInertiaData(inertia);
    EXPECT_EQ(inertia.Mass, 2.5);
    EXPECT_EQ(inertia.Ixx, 1.0);
    EXPECT_EQ(inertia.Iyy, 8.0);
    EXPECT_EQ(inertia.Izz, 15.0);
    EXPECT_EQ(first->GetHingePointList().GetCount(), 1);
    EXPECT_EQ(first->GetIsFixedWorld(), 1);
    // 35 and 37 numbers leave the moments; a mass that is no number the
    // mass; "1" is not "true".
    second->GetInertiaData(inertia);
    EXPECT_EQ(inertia.Mass, 1.0);
    EXPECT_EQ(inertia.Ixx, 0.1);
    EXPECT_EQ(inertia.Izz, 0.1);
    EXPECT_EQ(second->GetIsFixedWorld(), 0);
    EXPECT_EQ(second->GetHingePointList().GetCount(), 0);
    third->GetInertiaData(inertia);
    EXPECT_EQ(inertia.Iyy, 0.1);
    // A stored IsFixedWorld overrides the reference body's 1.
    EXPECT_EQ(third->GetIsFixedWorld(), 0);
    EXPECT_EQ(third->GetBodyPosFixed(), 1);
    EXPECT_EQ(m.model.GetReferenceBody(), third);

    ASSERT_EQ(m.model.KinematicPairs.GetCount(), 2);
    // BodyID and HingeID name the first body's hinge point, which the pair
    // now holds as well; a BodyID that names nothing makes a fresh hinge
    // point, which reads the entry's own HingePoint element.
    KinematicPair3D* joint = m.model.KinematicPairs[0];
    ASSERT_EQ(joint->GetHingePointList().GetCount(), 3);
    HingePoint3D* named = joint->GetHingePointList()[0];
    EXPECT_EQ(named, first->GetHingePointList()[0]);
    EXPECT_EQ(named->GetKinematicPair(), joint);
    EXPECT_EQ(named->GetReferenceCount(), 2);
    HingePoint3D* fresh = joint->GetHingePointList()[1];
    EXPECT_EQ(fresh->GetBody(), nullptr);
    EXPECT_EQ(Text(fresh->GetName()), L"Fresh");
    EXPECT_EQ(fresh->GetKinematicPair(), joint);
    EXPECT_EQ(joint->GetHingePointList()[2]->GetBody(), nullptr);
    EXPECT_EQ(joint->GetUserDirection(), 0);
    // No HingePointConnections: no hinge points, the direction still read.
    KinematicPair3D* damper = m.model.KinematicPairs[1];
    EXPECT_EQ(damper->GetHingePointList().GetCount(), 0);
    EXPECT_EQ(damper->GetUserDirection(), 0);
}

TEST(ElementXml, MissingKeysKeepTheFieldsAndANullSectionFails) {
    Mechanism m;
    Body3D* body = m.AddBody(L"Body1", L"Arm");
    HingePoint3D* kept = m.AddHinge(body, L"Kept");
    body->SetBodyPosFixed(1);
    EXPECT_EQ(body->ReadXML(nullptr, nullptr), 0);
    EXPECT_EQ(body->GetBodyPosFixed(), 1);

    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<Body><Name>Arm</Name></Body>"), 1);
    EXPECT_EQ(body->ReadXML(nullptr, document.FindSection(L"Body")), 1);
    // No HingePoints element: the list stays; the flags start from 0.
    ASSERT_EQ(body->GetHingePointList().GetCount(), 1);
    EXPECT_EQ(body->GetHingePointList()[0], kept);
    EXPECT_EQ(body->GetBodyPosFixed(), 0);
    EXPECT_EQ(body->GetMass(), 1.0);

    Damper3D damper(&m.model);
    damper.SetUserDirection(0);
    EXPECT_EQ(damper.ReadXML(nullptr, nullptr), 0);
    ASSERT_EQ(document.LoadString(L"<Damper3D><Name>D</Name></Damper3D>"), 1);
    EXPECT_EQ(damper.ReadXML(nullptr, document.FindSection(L"Damper3D")), 1);
    EXPECT_EQ(damper.GetUserDirection(), 0);
    EXPECT_EQ(Text(damper.GetName()), L"D");
}

} // namespace
