// The model section of the document: a model with every element kind
// written, read back as a whole document and inserted, and written again
// to the same text (checked by xmllint); the keys of older files and the
// rules for missing ones; and the animation scenery loaded back by the
// scene.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/Damper3D.h"
#include "multibody/ExternalPort.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "platform/text.h"
#include "scene/GLFrame.h"
#include "scene/GLLine.h"
#include "scene/GLScene.h"
#include "scene/GLValue.h"
#include "testing/ChildProcess.h"
#include "testing/LogCapture.h"
#include "testing/ProcessLocale.h"
#include "testing/TempDir.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

int Count(const std::wstring& text, const std::wstring& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// The document as the shell writes it: the scene's tree, then the model.
std::wstring WriteDocument(GLScene& scene, BodyEditor& model) {
    model.RenumberElementIDs();
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"Document", depth);
    AppendXmlStartTag(out, L"Scene", depth);
    scene.WriteTreeXML(out, depth);
    AppendXmlEndTag(out, L"Scene", depth);
    AppendXmlStartTag(out, L"BodyEditor", depth);
    model.WriteXML(out, depth);
    AppendXmlEndTag(out, L"BodyEditor", depth);
    AppendXmlEndTag(out, L"Document", depth);
    EXPECT_EQ(depth, 0);
    return Text(out);
}

// Reads a written document into the scene and model: the scene first,
// then the model section, as a whole document or inserted.
void ReadDocument(const std::wstring& text, GLScene& scene, BodyEditor& model, bool whole) {
    // Before an insert the open model's elements and scene objects lose
    // their IDs, so that the inserted ones bind to their own objects.
    if (whole) model.Clear(0);
    else model.ClearElementIDs();
    XMLDocument document;
    ASSERT_EQ(document.LoadString(text.c_str()), 1);
    const XMLSection* sceneSection = document.FindSection(L"Document.Scene");
    ASSERT_NE(sceneSection, nullptr);
    ASSERT_EQ(scene.ReadTreeXML(&document, sceneSection), 1);
    const XMLSection* section = document.FindSection(L"Document.BodyEditor");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(model.ReadXML(&document, section, whole), 1);
}

// Every element kind: a fixed base, an arm and a link joined by a joint,
// a spring, a damper and a flexible beam; a port on the joint's hinge point
// (shared with the pair) and one on a free hinge point of its own; an
// additional port and additional code.
struct FullModel : Mechanism {
    FullModel() {
        base = AddBody(L"B", L"Base");
        base->SetIsFixedWorld(1);
        arm = AddBody(L"A", L"Arm");
        link = AddBody(L"L", L"Link");
        arm->GetMainGLObject()->GetPosition().Set(1.0, 0.0, 0.0);
        // The drive port's hinge point on the arm, which the joint holds
        // too.
        sharedPort = new Port3D(&model);
        sharedPort->SetMainGLObject(Frame(L"P0"), 0);
        sharedPort->SetName(MyString(L"Drive"));
        model.AppendPort(sharedPort);
        GLBasicObject* sharedFrame = Frame(L"A\\Drive", arm->GetMainGLObject());
        shared = new HingePoint3D(&model, sharedPort, sharedFrame);
        shared->SetName(MyString(L"H2"));
        sharedPort->SetHingePoint(shared);
        shared->SetBody(arm);
        joint = new Joint3D(&model, MyString(L"J"), MyString(L"J"), AddHinge(base, L"H1"), shared, Frame(L"J"));
        model.AppendKinematicPair(joint);
        AddJoint(arm, link, L"J2", kPureTranslationJoint);
        spring = Connect(new Spring3D(&model), arm, link, L"S");
        Connect(new Damper3D(&model), base, link, L"D");
        Connect(new FlexibleBeam3D(&model), base, arm, L"F");
        Port3D* sensor = new Port3D(&model);
        sensor->SetMainGLObject(Frame(L"P1"), 0);
        sensor->SetName(MyString(L"Sensor"));
        sensor->SetPortType(kOutputPositionComponent);
        HingePoint3D* tip = new HingePoint3D(&model, sensor, Frame(L"L\\Tip", link->GetMainGLObject()));
        tip->SetName(MyString(L"Tip"));
        sensor->SetHingePoint(tip);
        tip->SetBody(link);
        model.AppendPort(sensor);

        ExternalPort* input = new ExternalPort();
        input->SetName(MyString(L"Torque"));
        model.GetAdditionalPorts().Add(input);
        model.AdditionalVariables.AssignWide(L"real x;");
        model.AdditionalInitialEquations.AssignWide(L"x = 1; // a ]]> inside\r\ny = \"Grüße\" < 2 & 3;");
        model.AdditionalFinalEquations.AssignWide(L"z = x;");
        model.CodeSubmodelName.AssignWide(L"Greifer <Modèle> \"Größe\"");
        model.CodeOutputFileName.AssignWide(L"../out/Modèle ]]> 1.txt");
        model.SceneryOutputFileName.AssignWide(L"scenery.xml");
        model.IconOutputFileName.AssignWide(L"icon.png");
        model.OutputJMatrix = 1;
        model.NoJointSceneryObjectGeneration = 1;
        model.SetGenerateSpringDampersForConstraintJoints(1);
        model.SetConstraintSpringDamperValues(1.5, 2.5, 3.5, 0.125);
        model.SetConstraintSolverAccuracy(1e-7);
        model.SetAngleType(0);
        model.SetGravity(0.0, -9.81, 0.0);
        arm->SetDescription(MyString(L"Unterarm, ¾ Länge"));
        EXPECT_EQ(model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(model.GetErrorText()));
    }
    Body3D* base;
    Body3D* arm;
    Body3D* link;
    Joint3D* joint;
    Spring3D* spring;
    HingePoint3D* shared;
    Port3D* sharedPort;
};

TEST(ModelSection, AWholeModelReadsBackToTheSameTextWholeAndInserted) {
    FullModel m;
    const std::wstring written = WriteDocument(m.scene, m.model);
    // The pieces the section must hold.
    EXPECT_EQ(Count(written, L"<Joint3D>"), 3);  // two of the user's, World's Weld
    EXPECT_EQ(Count(written, L"<Spring3D>"), 1);
    EXPECT_EQ(Count(written, L"<Damper3D>"), 1);
    EXPECT_EQ(Count(written, L"<FlexibleBeam3D>"), 1);
    EXPECT_EQ(Count(written, L"<Port3D>"), 2);
    EXPECT_EQ(Count(written, L"<AdditionalPort>"), 1);
    EXPECT_NE(written.find(L"<AutoAdded>\n    <BodyID>Body3</BodyID>\n   </AutoAdded>"), std::wstring::npos);
    EXPECT_EQ(Count(written, L"<JointID>"), 1);
    // The shared hinge point, written by the joint, and the sensor's own.
    EXPECT_EQ(Count(written, L"<PortID>"), 2);
    EXPECT_EQ(Count(written, L"<PortID>Port0</PortID>"), 1);
    EXPECT_EQ(Count(written, L"<AdditionalParameters>"), 0);
    EXPECT_NE(written.find(L"]]><![CDATA[>"), std::wstring::npos);
    EXPECT_NE(written.find(L"<RotSpringConstraintValue>1.5</RotSpringConstraintValue>"), std::wstring::npos);

    // xmllint takes it, "]]>" and non-ASCII texts included.
    testing_support::TempDir dir;
    const std::string file = dir.write("model.xml", platform::WideToUtf8(written));
    auto [status, out] = child_test::Run({"/usr/bin/xmllint", "--noout", file});
    EXPECT_EQ(status, 0) << out;

    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "inserted");
        model_test::SceneModel again;
        ReadDocument(written, again.scene, again.model, whole);
        EXPECT_EQ(WriteDocument(again.scene, again.model), written);
        // The texts came back whole.
        EXPECT_EQ(Text(again.model.AdditionalInitialEquations), L"x = 1; // a ]]> inside\ny = \"Grüße\" < 2 & 3;");
        EXPECT_EQ(Text(again.model.CodeOutputFileName), L"../out/Modèle ]]> 1.txt");
        EXPECT_EQ(Text(again.model.CodeSubmodelName), L"Greifer <Modèle> \"Größe\"");
        // The hinge point of the joint is the drive port's again, held by
        // its body, its joint and its port.
        ASSERT_EQ(again.model.Ports.GetCount(), 2);
        Port3D* drive = again.model.Ports[0];
        HingePoint3D* hinge = drive->GetHingePoint();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->GetPort(), drive);
        ASSERT_NE(hinge->GetKinematicPair(), nullptr);
        EXPECT_EQ(Text(hinge->GetKinematicPair()->GetName()), L"J");
        EXPECT_NE(hinge->GetBody(), nullptr);
        EXPECT_EQ(hinge->GetReferenceCount(), 3);
        EXPECT_EQ(drive->HasAttachedHingePoint(), 1);
        EXPECT_EQ(again.model.AutoAddedBodies.GetCount(), 1);
        EXPECT_EQ(again.model.AutoAddedBodies[0]->IsActive(), 0);
        EXPECT_EQ(again.model.AutoAddedPairs.GetCount(), 1);
    }
    // The reloaded model builds its hierarchy again.
    model_test::SceneModel again;
    ReadDocument(written, again.scene, again.model, true);
    EXPECT_EQ(again.model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(again.model.GetErrorText()));
}

// The numbers of the elements read back the same in a process whose locale
// has a decimal comma: the joint's constraint values, the spring's stiffness
// and every other number of the section.
TEST(ModelSection, TheModelReadsBackTheSameUnderADecimalCommaLocale) {
    FullModel m;
    m.joint->SetOverrideConstraintParameter(1);
    for (int i = 0; i < 6; ++i) {
        m.joint->GetConstraintSpringValues()[i] = 0.5 + i;
        m.joint->GetConstraintDamperValues()[i] = 0.25 + i;
    }
    m.spring->GetKValues()[1] = 2.5;
    const std::wstring written = WriteDocument(m.scene, m.model);
    ASSERT_NE(written.find(L"2.5"), std::wstring::npos);
    testing_support::ProcessLocale comma("de_DE.UTF-8");
    if (!comma.active()) GTEST_SKIP() << comma.missing();
    model_test::SceneModel again;
    ReadDocument(written, again.scene, again.model, true);
    EXPECT_EQ(WriteDocument(again.scene, again.model), written);
}

TEST(ModelSection, InsertingAppendsAndRenamesIntoTheOpenModel) {
    FullModel source;
    const std::wstring written = WriteDocument(source.scene, source.model);
    FullModel open;
    open.model.SetConstraintSpringDamperValues(7.0, 8.0, 9.0, 10.0);
    const int bodies = open.model.Bodies.GetCount();
    const int pairs = open.model.KinematicPairs.GetCount();
    open.model.ClearElementIDs();
    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    EXPECT_EQ(open.model.ReadXML(&document, document.FindSection(L"Document.BodyEditor"), false), 1);
    EXPECT_EQ(open.model.Bodies.GetCount(), 2 * bodies);
    EXPECT_EQ(open.model.KinematicPairs.GetCount(), 2 * pairs);
    EXPECT_EQ(open.model.Ports.GetCount(), 4);
    EXPECT_EQ(open.model.GetAdditionalPorts().GetCount(), 2);
    // Names stay unique.
    MyString none;
    EXPECT_EQ(open.model.CheckUniqueName(none, nullptr), 1);
    EXPECT_EQ(Text(open.model.Bodies[bodies + 1]->GetName()), L"Arm2");
    // The flag is the open model's; its values are read since it is set.
    double values[4];
    open.model.GetConstraintSpringDamperValues(values[0], values[1], values[2], values[3]);
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[3], 0.125);
}

// A section of the given content, read into a fresh model.
struct ReadCase {
    const char* label;
    const wchar_t* content;
    bool whole;
};

struct ReadModel : model_test::SceneModel {
    int Read(const wchar_t* content, bool whole) {
        const std::wstring text = std::wstring(L"<BodyEditor>") + content + L"</BodyEditor>";
        EXPECT_EQ(document.LoadString(text.c_str()), 1);
        return model.ReadXML(&document, model_test::FirstElement(document), whole);
    }
    XMLDocument document;
};

TEST(ModelSection, TheConstraintSpringDamperFlagAndItsValues) {
    // Missing: a whole document takes the defaults, an insert keeps the
    // open model's.
    {
        ReadModel r;
        r.model.SetConstraintSpringDamperValues(1, 2, 3, 4);
        r.Read(L"<RotSpringConstraintValue>5</RotSpringConstraintValue>", true);
        double v[4];
        r.model.GetConstraintSpringDamperValues(v[0], v[1], v[2], v[3]);
        EXPECT_EQ(r.model.GetGenerateSpringDampersForConstraintJoints(), 0);
        EXPECT_EQ(v[0], 10000.0);
        EXPECT_EQ(v[1], 100.0);
        EXPECT_EQ(v[2], 100000.0);
        EXPECT_EQ(v[3], 100.0);
    }
    {
        ReadModel r;
        r.model.SetGenerateSpringDampersForConstraintJoints(0);
        r.model.SetConstraintSpringDamperValues(1, 2, 3, 4);
        r.Read(L"<GenerateSpringDampersForConstraintJoints>true</GenerateSpringDampersForConstraintJoints>"
               L"<RotSpringConstraintValue>5</RotSpringConstraintValue>",
               false);
        double v[4];
        r.model.GetConstraintSpringDamperValues(v[0], v[1], v[2], v[3]);
        EXPECT_EQ(r.model.GetGenerateSpringDampersForConstraintJoints(), 0);
        EXPECT_EQ(v[0], 1.0);
    }
    const struct {
        const wchar_t* text;
        int flag;
    } flags[] = {{L"TRUE", 1}, {L"true", 1}, {L"1", 0}, {L"yes", 0}};
    for (const auto& c : flags) {
        ReadModel r;
        r.Read((std::wstring(L"<GenerateSpringDampersForConstraintJoints>") + c.text +
                L"</GenerateSpringDampersForConstraintJoints><TransDamperConstraintValue>7</TransDamperConstraintValue>")
                   .c_str(),
               true);
        EXPECT_EQ(r.model.GetGenerateSpringDampersForConstraintJoints(), c.flag) << platform::WideToUtf8(c.text);
        double v[4];
        r.model.GetConstraintSpringDamperValues(v[0], v[1], v[2], v[3]);
        EXPECT_EQ(v[3], c.flag ? 7.0 : 100.0);
    }
}

TEST(ModelSection, OlderAndUnknownKeys) {
    const struct {
        const wchar_t* content;
        int scenery;
    } scenery[] = {
        {L"<GenereateVeltraScenery>false</GenereateVeltraScenery><GenerateVeltraScenery>true</GenerateVeltraScenery>", 1},
        {L"<GenerateVeltraScenery>true</GenerateVeltraScenery><GenereateVeltraScenery>false</GenereateVeltraScenery>", 1},
        {L"<GenereateVeltraScenery>false</GenereateVeltraScenery>", 0},
        {L"<GenerateVeltraScenery>no</GenerateVeltraScenery>", 0},
        {L"", 1},
    };
    for (const auto& c : scenery) {
        ReadModel r;
        r.Read(c.content, true);
        EXPECT_EQ(r.model.GenerateVeltraScenery, c.scenery) << platform::WideToUtf8(c.content);
    }

    // A pair element of another name is skipped, a port of any name read;
    // JointInteractions changes nothing; an AutoAdded ID of a spring, or of
    // nothing, adds nothing.
    ReadModel r;
    r.Read(L"<Bodies><Body><ID>B1</ID><Name>Arm</Name></Body><Joint3D><ID>X</ID></Joint3D>"
           L"<AutoAdded><BodyID>B1</BodyID><BodyID>None</BodyID></AutoAdded></Bodies>"
           L"<KinematicPairs><Joint><ID>K0</ID></Joint><Spring3D><ID>K1</ID><Name>S</Name></Spring3D>"
           L"<Joint3D><ID>K2</ID><Name>J</Name></Joint3D>"
           L"<AutoAdded><JointID>K1</JointID><JointID></JointID><JointID>K2</JointID></AutoAdded></KinematicPairs>"
           L"<Ports><Sensor><Name>P</Name></Sensor><Port3D><Name>Q</Name></Port3D></Ports>"
           L"<JointInteractions><JointInteraction><ID>I</ID></JointInteraction></JointInteractions>"
           L"<AngleType>2</AngleType><InputGravityType>x</InputGravityType>",
           false);
    EXPECT_EQ(r.model.Bodies.GetCount(), 1);
    ASSERT_EQ(r.model.KinematicPairs.GetCount(), 2);
    EXPECT_EQ(r.model.KinematicPairs[0]->GetKind(), kSpringElement);
    EXPECT_EQ(r.model.Ports.GetCount(), 2);
    EXPECT_EQ(r.model.AutoAddedBodies.GetCount(), 1);
    EXPECT_EQ(r.model.Bodies[0]->IsActive(), 0);
    ASSERT_EQ(r.model.AutoAddedPairs.GetCount(), 1);
    EXPECT_EQ(r.model.AutoAddedPairs[0], r.model.KinematicPairs[1]);
    EXPECT_EQ(r.model.KinematicPairs[0]->IsActive(), 1);
    // No joint keeps a joint interaction of the file.
    ASSERT_EQ(r.model.KinematicPairs[1]->GetKind(), kJointElement);
    EXPECT_EQ(static_cast<Joint3D*>(r.model.KinematicPairs[1])->GetInteractions().GetCount(), 0);
    EXPECT_EQ(r.model.GetAngleType(), 2);
    // A malformed value leaves the field.
    EXPECT_EQ(r.model.GetInputGravityType(), 1);
}

// An automatic element listed twice is one automatic element: building the
// hierarchy of the whole model read deletes the old automatic elements
// once each.
TEST(ModelSection, AnAutomaticElementListedTwiceIsListedOnce) {
    ReadModel r;
    EXPECT_EQ(r.Read(L"<Bodies><Body><ID>B0</ID><Name>Arm</Name><IsFixedWorld>true</IsFixedWorld></Body>"
                     L"<Body><ID>B1</ID><Name>Hand</Name></Body>"
                     L"<AutoAdded><BodyID>B1</BodyID><BodyID>B1</BodyID></AutoAdded></Bodies>"
                     L"<KinematicPairs><Joint3D><ID>K0</ID><Name>J</Name></Joint3D>"
                     L"<AutoAdded><JointID>K0</JointID><JointID>K0</JointID></AutoAdded></KinematicPairs>",
                     false),
              1);
    EXPECT_EQ(r.model.AutoAddedBodies.GetCount(), 1);
    EXPECT_EQ(r.model.AutoAddedPairs.GetCount(), 1);

    ReadModel whole;
    EXPECT_EQ(whole.Read(L"<Bodies><Body><ID>B0</ID><Name>Arm</Name><IsFixedWorld>true</IsFixedWorld></Body>"
                         L"<Body><ID>B1</ID><Name>Hand</Name></Body></Bodies>"
                         L"<KinematicPairs><Joint3D><ID>K0</ID><Name>J</Name></Joint3D>"
                         L"<AutoAdded><JointID>K0</JointID><JointID>K0</JointID></AutoAdded></KinematicPairs>",
                         true),
              1);
    for (int i = 0; i < whole.model.AutoAddedPairs.GetCount(); ++i)
        EXPECT_GE(whole.model.KinematicPairs.Find(whole.model.AutoAddedPairs[i]), 0);
}

// A read binds each element to the scene objects of its ID (and of its
// ID's "_Sub" numbers): the scene's tree is walked once for the whole read,
// not once a lookup, and the object bound is the one a walk finds first.
TEST(ModelSection, AReadWalksTheSceneOnceWhateverItBinds) {
    constexpr int kBodies = 40;
    Mechanism m;
    Body3D* previous = m.AddBody(L"B0", L"Base");
    previous->SetIsFixedWorld(1);
    for (int i = 1; i < kBodies; ++i) {
        const std::wstring id = L"B" + std::to_wstring(i);
        Body3D* body = m.AddBody(id.c_str(), id.c_str());
        m.AddJoint(previous, body, (L"J" + std::to_wstring(i)).c_str());
        previous = body;
    }
    ASSERT_EQ(m.model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(m.model.GetErrorText()));
    const std::wstring written = WriteDocument(m.scene, m.model);
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "inserted");
        model_test::SceneModel again;
        const unsigned before = again.model.GetSceneWalkCount();
        ReadDocument(written, again.scene, again.model, whole);
        EXPECT_EQ(again.model.GetSceneWalkCount() - before, 1u);
        EXPECT_EQ(WriteDocument(again.scene, again.model), written);
        ASSERT_EQ(again.model.Bodies.GetCount(), m.model.Bodies.GetCount());
        for (int i = 0; i < again.model.Bodies.GetCount(); ++i) {
            GLBasicObject* object = again.model.Bodies[i]->GetMainGLObject();
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(Text(object->GetIDText()), Text(again.model.Bodies[i]->GetIDText()));
        }
    }

    // Two objects of one ID: the first in a depth-first walk from the root's
    // children binds, below an earlier child before a later child itself.
    ReadModel r;
    GLBasicObject* first = r.Frame(L"D", r.Frame(L"A"));
    r.Frame(L"D");
    GLBasicObject* sub = r.Frame(L"D_Sub0", r.Frame(L"C"));
    ASSERT_EQ(r.Read(L"<Bodies><Body><ID>D</ID><Name>Dee</Name></Body></Bodies>", false), 1);
    ASSERT_EQ(r.model.Bodies.GetCount(), 1);
    EXPECT_EQ(r.model.Bodies[0]->GetMainGLObject(), first);
    ASSERT_EQ(r.model.Bodies[0]->GetGLObjects().GetCount(), 1);
    EXPECT_EQ(r.model.Bodies[0]->GetGLObjects()[0], sub);
    // Outside a read every lookup walks the tree.
    const unsigned before = r.model.GetSceneWalkCount();
    EXPECT_EQ(r.model.FindSceneObject(MyString(L"D")), first);
    EXPECT_EQ(r.model.FindSceneObject(MyString(L"none")), nullptr);
    EXPECT_EQ(r.model.GetSceneWalkCount() - before, 2u);
}

TEST(ModelSection, WhatIsLeftOutWhenWriting) {
    model_test::SceneModel s;
    s.model.SetGenerateSpringDampersForConstraintJoints(0);
    MyString out;
    int depth = 0;
    s.model.WriteXML(out, depth);
    EXPECT_EQ(depth, 0);
    const std::wstring text = Text(out);
    EXPECT_EQ(text.find(L"ConstraintValue"), std::wstring::npos);
    EXPECT_EQ(text.find(L"AdditionalVariables"), std::wstring::npos);
    EXPECT_EQ(text.find(L"AutoAdded"), std::wstring::npos);
    EXPECT_NE(text.find(L"<AdditionalCode>\n</AdditionalCode>\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"<CodeOutputFileName></CodeOutputFileName>\n"), std::wstring::npos);
    // The texts of the additional code start their own line.
    s.model.AdditionalParameters.AssignWide(L"real k = 2;");
    out.AssignWide(L"");
    s.model.WriteXML(out, depth);
    EXPECT_NE(Text(out).find(L" <AdditionalParameters>\n<![CDATA[real k = 2;]]>\n </AdditionalParameters>\n"),
              std::wstring::npos);
}

TEST(ModelSection, APortIDThatCannotBeResolvedIsLoggedAndIgnored) {
    // The port named by the pair's hinge point holds a hinge point of its
    // own already.
    ReadModel r;
    testing_support::LogCapture log;
    r.Read(L"<Bodies><Body><ID>B1</ID><Name>Arm</Name></Body><Body><ID>B2</ID><Name>Hand</Name></Body></Bodies>"
           L"<KinematicPairs><Joint3D><ID>K</ID><Name>J</Name><HingePointConnections><HingePoints>"
           L"<HingePoint><ID>K\\Hinge0</ID><Name>H1</Name><BodyID>B1</BodyID><KPID>K</KPID>"
           L"<PortID>P</PortID></HingePoint>"
           L"<HingePoint><ID>K\\Hinge1</ID><Name>H2</Name><BodyID>B2</BodyID><KPID>K</KPID>"
           L"<PortID>Missing</PortID></HingePoint>"
           L"</HingePoints></HingePointConnections></Joint3D></KinematicPairs>"
           L"<Ports><Port3D><ID>P</ID><Name>P</Name><HingePoints><HingePoint><ID>P\\Hinge0</ID><Name>Own</Name>"
           L"<BodyID>B2</BodyID></HingePoint></HingePoints></Port3D></Ports>",
           false);
    ASSERT_EQ(r.model.Ports.GetCount(), 1);
    const MyArray<HingePoint3D*>& hinges = r.model.KinematicPairs[0]->GetHingePointList();
    ASSERT_EQ(hinges.GetCount(), 2);
    EXPECT_EQ(hinges[0]->GetPort(), nullptr);
    EXPECT_EQ(hinges[1]->GetPort(), nullptr);
    EXPECT_EQ(Text(r.model.Ports[0]->GetHingePoint()->GetName()), L"Own");
    EXPECT_EQ(Text(hinges[0]->GetPortIDToResolve()), L"");
    EXPECT_EQ(Count(platform::Utf8ToWide(log.text()), L"PortID"), 2) << log.text();
}

TEST(ModelSection, OutputFileNamesResolveAgainstTheDocumentsFolder) {
    const struct {
        const wchar_t* document;
        const wchar_t* stored;
        int result;
        const wchar_t* path;
    } cases[] = {
        {L"/home/u/models/robot.gyx", L"robot.mo", 1, L"/home/u/models/robot.mo"},
        {L"/home/u/models/robot.gyx", L"out\\robot.mo", 1, L"/home/u/models/out\\robot.mo"},
        {L"/home/u/models/robot.gyx", L"/tmp/robot.mo", 1, L"/tmp/robot.mo"},
        {L"/home/u/models/robot.gyx", L"C:\\Models\\robot.mo", 1, L"C:\\Models\\robot.mo"},
        {L"", L"robot.mo", 1, L"robot.mo"},
        {L"/home/u/models/robot.gyx", L"", 0, L"unchanged"},
    };
    for (const auto& c : cases) {
        BodyEditor model;
        model.SetDocumentPathName(MyString(c.document));
        MyString path(L"unchanged");
        EXPECT_EQ(model.GetOutputFilePath(MyString(c.stored), path), c.result) << platform::WideToUtf8(c.stored);
        EXPECT_EQ(Text(path), c.path) << platform::WideToUtf8(c.stored);
    }
}

// Two bodies joined by a joint and by a spring drawn as a line below the
// arm's hinge point.
struct SceneryModel : Mechanism {
    SceneryModel() {
        arm = AddBody(L"A", L"Arm");
        hand = AddBody(L"H", L"Hand");
        hand->GetMainGLObject()->GetPosition().Set(2.0, 0.0, 0.0);
        AddJoint(arm, hand, L"J");
        spring = Connect(new Spring3D(&model), arm, hand, L"S");
        line = HangPairObject(spring);
        // A damper's line is no spring object.
        damperLine = HangPairObject(Connect(new Damper3D(&model), arm, hand, L"D"));
        model.RenumberElementIDs();
    }
    // The pair's object becomes a line below its first hinge point's, as
    // the hierarchy walk hangs it.
    GLLine* HangPairObject(KinematicPair3D* pair) {
        GLLine* drawn = new GLLine(&scene, nullptr);
        pair->SetMainGLObject(drawn, 0);
        drawn->MoveToParent(pair->GetHingePointList()[0]->GetMainGLObject());
        return drawn;
    }
    Body3D* arm;
    Body3D* hand;
    Spring3D* spring;
    GLLine* line;
    GLLine* damperLine;
};

std::vector<std::wstring> VariableNames(GLBasicObject* object) {
    MyArray<MyString*> names;
    object->CollectVariableNames(names);
    std::vector<std::wstring> out;
    for (int i = 0; i < names.GetCount(); ++i) {
        out.push_back(Text(*names[i]));
        delete names[i];
    }
    return out;
}

bool Has(const std::vector<std::wstring>& names, const std::wstring& name) {
    for (const std::wstring& n : names)
        if (n == name) return true;
    return false;
}

TEST(Scenery, BodiesAndSpringsAreBoundAndTheSceneLoadsThem) {
    SceneryModel m;
    MyString out;
    EXPECT_EQ(m.model.WriteScenery(out, L"Robot\\"), 1);
    const std::wstring text = Text(out);
    EXPECT_EQ(text.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version>", 0), 0u) << platform::WideToUtf8(text);
    // The spring's line once, before the bodies; the damper's not on its own.
    EXPECT_EQ(Count(text, L"<Line>"), 1) << platform::WideToUtf8(text);
    EXPECT_LT(text.find(L"<Line>"), text.find(L"<Name>Arm</Name>"));
    EXPECT_EQ(m.line->GetSaved(), 1);
    EXPECT_EQ(Text(m.arm->GetMainGLObject()->GetMatrixVariableName()), L"Arm\\AbsH");

    testing_support::TempDir dir;
    const std::string file = dir.write("scenery.xml", platform::WideToUtf8(text));
    model_test::SceneModel loaded;
    // The simulator reads the scenery with a reader that keeps variables.
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    GLBasicObject* frame = loaded.Root()->LoadScenery(platform::Utf8ToWide(file).c_str(), 1);
    ASSERT_NE(frame, nullptr);
    const std::vector<std::wstring> names = VariableNames(frame);
    std::wstring all;
    for (const std::wstring& n : names)
        all += n + L" ";
    for (const wchar_t* name : {L"Robot\\Arm\\AbsH[1,4]", L"Robot\\Arm\\AbsH[3,3]", L"Robot\\Hand\\AbsH[2,4]",
                                L"Robot\\Hand\\AbsH[2,2]", L"Robot\\S\\H1\\AbsH[1,4]", L"Robot\\S\\H2\\AbsH[3,4]"})
        EXPECT_TRUE(Has(names, name)) << platform::WideToUtf8(name) << " in " << platform::WideToUtf8(all);
    // Each body's frame with the frames of its three pairs' hinge points;
    // without joint objects the bodies' frames alone.
    EXPECT_EQ(Count(text, L"<Frame>"), 2 + 6);
    m.model.NoJointSceneryObjectGeneration = 1;
    out.AssignWide(L"");
    m.model.WriteScenery(out, L"");
    EXPECT_EQ(Count(Text(out), L"<Frame>"), 2);
    EXPECT_EQ(Count(Text(out), L"<Line>"), 1);
}

TEST(Scenery, ABodyWithoutObjectAndASpringWithAThirdHingePoint) {
    SceneryModel m;
    m.spring->AppendHingePoint(m.AddHinge(m.hand, L"H3"));
    MyString out;
    EXPECT_EQ(m.arm->WriteSceneryXML(out, MyString()), 1);
    EXPECT_EQ(Count(Text(out), L"<Line>"), 0);
    Body3D* bare = new Body3D(&m.model, MyString(L"X"), MyString(L"Bare"), nullptr);
    m.model.AppendBody(bare);
    out.AssignWide(L"");
    EXPECT_EQ(bare->WriteSceneryXML(out, MyString()), 1);
    EXPECT_EQ(Text(out), L"");
}

} // namespace
