// A generation run from end to end: the model-wide vectors as ports, the
// release of the run's state, and the failures, each with its message and
// the output left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ModelTestScene.h"
#include "multibody/Damper3D.h"
#include "multibody/ExternalPort.h"
#include "multibody/InertiaData.h"
#include "multibody/PortNode.h"

// Named: the test sources are built as one unit.
namespace generate_submodel_test {

using model_test::Mechanism;
using model_test::Text;

// The text up to the implementation section.
std::wstring TypeSection(const std::wstring& text) { return text.substr(0, text.find(L"implementation eq\n")); }

TEST(GenerateSubmodel, VectorsArePortsInTheirOrderAndTheRunLeavesNothingBehind) {
    Mechanism s;
    Body3D* a = s.AddBody(L"A", L"A");
    Body3D* b = s.AddBody(L"B", L"B");
    s.AddJoint(a, b, L"Hinge", kPureRotationJoint);
    s.model.OutputThetaDotVector = 1;
    s.model.OutputPVector = 1;
    s.model.OutputPDotVector = 1;
    MyString output(L"// before\n");
    ASSERT_EQ(s.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 3.6), 1)
        << platform::WideToUtf8(Text(s.model.GetErrorText()));
    // World holds A by a free joint, A holds B by the rotation joint: m = 7.
    EXPECT_EQ(TypeSection(Text(output)), L"// before\nArm 0 0\ntype MechanicsModel\n  ports\n"
                                         L"    signal out v[7];\n    signal out P[7];\n    signal out PDot[7];\n"
                                         L"end;\n");
    const std::wstring text = Text(output);
    EXPECT_NE(text.find(L"\treal PDotBodies[7];\n"), std::wstring::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 20), L"implementation_end;\n");
    EXPECT_EQ(s.model.GetVelocityNode(), nullptr);
    EXPECT_EQ(s.model.GetJacobianList().GetCount(), 0);
    EXPECT_EQ(s.model.IsHierarchyForGeneration(), 0);
    // A second run writes the same text again.
    MyString again(L"// before\n");
    ASSERT_EQ(s.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), again, 3.6), 1);
    EXPECT_EQ(Text(again), text);
}

TEST(GenerateSubmodel, WithoutOutputsTheTypeSectionHasNoPorts) {
    Mechanism s;
    s.AddBody(L"A", L"A");
    MyString output;
    ASSERT_EQ(s.model.GenerateModel(MyString(), MyString(), MyString(), output, 4.6), 1);
    EXPECT_EQ(TypeSection(Text(output)), L"model 0 0\ntype MechanicsModel\nend;\n");
}

// Adds an additional input port of the size and unit to the model.
void AddAdditionalPort(Mechanism& s, const wchar_t* name, int rows, int columns, const wchar_t* unit) {
    ExternalPort port;
    port.SetName(MyString(name));
    port.SetIsInput(1);
    port.SetSize(rows, columns);
    port.SetUnit(MyString(unit));
    MyArray<ExternalPort*> ports;
    ports.Add(&port);
    s.model.AddAdditionalPorts(ports);
}

// The model of a failure case: bodies A and B joined by a rotation joint,
// then changed by the case; no bodies at all without a change.
struct FailureCase {
    const wchar_t* label;
    std::function<void(Mechanism&)> change;
    const wchar_t* message;  // a part of the error text
};

TEST(GenerateSubmodel, EveryFailureKeepsTheOutputAndSaysWhy) {
    const FailureCase cases[] = {
        {L"no bodies", nullptr, L"No reference Body set"},
        {L"name starting with a digit", [](Mechanism& s) { s.model.Bodies[0]->SetName(MyString(L"1A")); },
         L"First character must be"},
        {L"name with a blank", [](Mechanism& s) { s.model.Bodies[0]->SetName(MyString(L"A ")); },
         L"White space characters are not allowed"},
        {L"empty pair name", [](Mechanism& s) { s.model.KinematicPairs[0]->SetName(MyString(L"")); },
         L"The given name is empty"},
        // Each would declare a variable twice ("B\Tip\AbsH", "Hinge\AbsH").
        {L"two connection points of a body with one name",
         [](Mechanism& s) {
             s.AddHinge(s.model.Bodies[1], L"Tip");
             s.AddHinge(s.model.Bodies[1], L"Tip");
         },
         L"Error: Duplicate Name Found: \"B\\Tip\""},
        {L"a body named as a joint", [](Mechanism& s) { s.model.Bodies[1]->SetName(MyString(L"Hinge")); },
         L"Error: Duplicate Name Found: \"Hinge\""},
        // A connection point without a name of its own would head variables
        // "B\\AbsH" and "Hinge\\AbsH", with an empty level.
        {L"a connection point of a body without a name", [](Mechanism& s) { s.AddHinge(s.model.Bodies[1], L""); },
         L"Illegal name: B\\\nA part of the name between backslashes is empty."},
        {L"a connection point of a joint without a name",
         [](Mechanism& s) { s.model.KinematicPairs[0]->GetHingePointList()[1]->SetName(MyString(L"")); },
         L"Illegal name: Hinge\\\nA part of the name between backslashes is empty."},
        {L"a body name ending in a backslash", [](Mechanism& s) { s.model.Bodies[1]->SetName(MyString(L"B\\")); },
         L"Illegal name: B\\\n"},
        {L"additional port with an apostrophe",
         [](Mechanism& s) {
             MyArray<ExternalPort*> ports;
             ExternalPort port;
             port.SetName(MyString(L"u'"));
             ports.Add(&port);
             s.model.AddAdditionalPorts(ports);
         },
         L"is not allowed"},
        // A model file can hold additional ports the dialogs never make:
        // each would be declared twice, as "[-3,-1]" or past its end.
        {L"two additional ports with one name",
         [](Mechanism& s) {
             AddAdditionalPort(s, L"u", 1, 1, L"");
             AddAdditionalPort(s, L"u", 1, 1, L"");
         },
         L"Error: Duplicate Name Found: \"u\""},
        {L"an additional port of a negative size",
         [](Mechanism& s) { AddAdditionalPort(s, L"u", -3, -1, L""); },
         L"The additional port \"u\" has -3 x -1 elements: its rows and its columns must each number 1 to 10000."},
        {L"an additional port of more columns than the dialog takes",
         [](Mechanism& s) { AddAdditionalPort(s, L"u", 1, 10001, L""); }, L"has 1 x 10001 elements"},
        {L"an additional port whose unit ends its declaration",
         [](Mechanism& s) { AddAdditionalPort(s, L"u", 1, 1, L"m};signal real in v"); },
         L"The quantity or unit of the additional port \"u\" holds the character '}', which its declaration cannot "
         L"hold."},
        // The cases generate the joint rates as the output v; an input
        // signal of gravity is the port gravity.
        {L"an additional port named as the output of the joint rates",
         [](Mechanism& s) { AddAdditionalPort(s, L"v", 1, 1, L""); }, L"Error: Duplicate Name Found: \"v\""},
        {L"an additional port named as the gravity input",
         [](Mechanism& s) {
             s.model.SetInputGravityType(2);
             AddAdditionalPort(s, L"gravity", 3, 1, L"");
         },
         L"Error: Duplicate Name Found: \"gravity\""},
        // Connection points are named in their holder, but their ports by
        // their own names alone.
        {L"connection points of one name on two bodies, each with a port",
         [](Mechanism& s) {
             s.AddHinge(s.model.Bodies[0], L"Tip")->SetGeneratePort(1);
             s.AddHinge(s.model.Bodies[1], L"Tip")->SetGeneratePort(1);
         },
         L"Error: Duplicate Name Found: \"Tip\""},
        {L"connection points of one name on two bodies, each with its H as output",
         [](Mechanism& s) {
             s.AddHinge(s.model.Bodies[0], L"Tip")->SetOutputAbsHMatrix(1);
             s.AddHinge(s.model.Bodies[1], L"Tip")->SetOutputAbsHMatrix(1);
         },
         L"Error: Duplicate Name Found: \"Tip_H\""},
        {L"an additional port whose unit holds a line break",
         [](Mechanism& s) { AddAdditionalPort(s, L"u", 1, 1, L"m\nx"); }, L"holds the character U+000A"},
        {L"zero mass",
         [](Mechanism& s) {
             InertiaData inertia;
             inertia.Mass = 0.0;
             s.model.Bodies[1]->SetInertiaData(inertia);
         },
         L"zero mass"},
        {L"no moving body",
         [](Mechanism& s) {
             s.model.Bodies[0]->SetIsFixedWorld(1);
             static_cast<Joint3D*>(s.model.KinematicPairs[0])->SetJointType(kWeldJoint);
         },
         L"Error: The model has no moving body"},
        {L"an initial value that is not a number",
         [](Mechanism& s) {
             MyArray<double> values;
             values.Add(std::nan(""));
             static_cast<Joint3D*>(s.model.KinematicPairs[0])->SetInitialValues(values);
         },
         L"Error Generating Code.\nThe value of Hinge\\phiInitial is not a finite number."},
        {L"an endless gravity",
         [](Mechanism& s) { s.model.SetGravity(0.0, 0.0, -std::numeric_limits<double>::infinity()); },
         L"Error Generating Code.\nThe value of gravity is not a finite number."},
        {L"joint type without equations",
         [](Mechanism& s) { static_cast<Joint3D*>(s.model.KinematicPairs[0])->SetJointType(kScrewJoint); },
         L"Error Generating Code.\nJoint \"Hinge\""},
        // Neither generates equations: the generation says which of them
        // stops it.
        {L"a damper",
         [](Mechanism& s) { s.Connect(new Damper3D(&s.model), s.model.Bodies[0], s.model.Bodies[1], L"Brake"); },
         L"Error Generating Code.\nDamper \"Brake\": dampers cannot be generated."},
        {L"a flexible beam",
         [](Mechanism& s) { s.Connect(new FlexibleBeam3D(&s.model), s.model.Bodies[0], s.model.Bodies[1], L"Beam"); },
         L"Error Generating Code.\nFlexible beam \"Beam\": flexible beams cannot be generated."},
        {L"more coordinates than the limit",
         [](Mechanism& s) {
             // Free bodies each hang from World by six coordinates.
             for (int i = 0; i < 170; ++i) {
                 const std::wstring name = L"Free" + std::to_wstring(i);
                 s.AddBody(name.c_str(), name.c_str());
             }
         },
         L"too large"},
        // A chain longer than the generation takes is named as too large,
        // not as a hierarchy that could not be made.
        {L"a chain of more bodies than the limit",
         [](Mechanism& s) {
             Body3D* previous = s.model.Bodies[1];
             for (int i = 0; i < 1000; ++i) {
                 const std::wstring name = L"Link" + std::to_wstring(i);
                 Body3D* body = s.AddBody(name.c_str(), name.c_str());
                 s.AddJoint(previous, body, (name + L"Hinge").c_str());
                 previous = body;
             }
         },
         L"The model is too large to generate: 1002 moving bodies and 1007 joint coordinates (at most 1000 of each)."},
    };
    for (const FailureCase& c : cases) {
        Mechanism s;
        if (c.change) {
            Body3D* a = s.AddBody(L"A", L"A");
            Body3D* b = s.AddBody(L"B", L"B");
            s.AddJoint(a, b, L"Hinge", kPureRotationJoint);
            c.change(s);
        }
        s.model.OutputThetaDotVector = 1;
        MyString output(L"kept");
        EXPECT_EQ(s.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 3.6), 0)
            << platform::WideToUtf8(c.label);
        EXPECT_EQ(Text(output), L"kept") << platform::WideToUtf8(c.label);
        const std::wstring message = Text(s.model.GetErrorText());
        EXPECT_NE(message.find(c.message), std::wstring::npos)
            << platform::WideToUtf8(c.label) << ": " << platform::WideToUtf8(message);
        EXPECT_EQ(s.model.GetVelocityNode(), nullptr) << platform::WideToUtf8(c.label);
        EXPECT_EQ(s.model.IsHierarchyForGeneration(), 0) << platform::WideToUtf8(c.label);
    }
}

} // namespace generate_submodel_test
