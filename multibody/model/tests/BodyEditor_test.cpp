// The model object: defaults, settings, lookups, constraint parameters,
// angle-unit texts and the generator's building blocks.
#include "multibody/BodyEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ModelTestScene.h"
#include "multibody/Body3D.h"
#include "multibody/EquationTree.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/VariableNodes.h"

using model_test::Text;

namespace {

// Checks a model object in isolation, from its defaults through guarded setters and lookups to the
// pieces it adds to an equation tree. Generated results are compared as text: the tests build
// nodes in an EquationTree, let the model combine them, then print the ordinary equations or a
// single expression. The model keeps per-run state (parameter nodes, Jacobian, twist and
// force-term lists) until ClearGenerationData is called, so the order of calls within a generation
// test matters. The tree's equations accumulate, which is why later expectations repeat the
// earlier lines.
std::wstring OrdinaryEquations(EquationTree& tree) {
    MyString initial, ordinary, final;
    tree.WriteEquations(initial, ordinary, final);
    return Text(ordinary);
}

// Prints one expression without an equation around it. The text shows operands and operators but
// not the grouping of a sum, so tests that care about tree shape must also inspect the operands.
std::wstring PrintedNode(ExpressionNode* node) {
    MyString text;
    node->WriteText(text);
    return Text(text);
}

TEST(BodyEditorDefaults, ANewModelHoldsTheDefaults) {
    BodyEditor model;
    EXPECT_EQ(model.Bodies.GetCount() + model.KinematicPairs.GetCount() + model.Ports.GetCount(), 0);
    double x, y, z;
    model.GetGravity(x, y, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, -9.81);
    EXPECT_EQ(model.GetAngleType(), 1);
    EXPECT_EQ(model.GetInputGravityType(), 1);
    // The comparison is exact, so the default must be the same double as this literal, not merely
    // close to it.
    EXPECT_EQ(model.GetConstraintSolverAccuracy(), 0.00001);
    double rs, rd, ts, td;
    model.GetConstraintSpringDamperValues(rs, rd, ts, td);
    EXPECT_EQ(rs, 10000);
    EXPECT_EQ(rd, 100);
    EXPECT_EQ(ts, 100000);
    EXPECT_EQ(td, 100);
    EXPECT_EQ(model.GetGenerateSpringDampersForConstraintJoints(), 1);
    // The flags share one assertion, so a failure reports the value but not which flag held it.
    for (int flag : {model.GenerateVeltraModel, model.GenerateVeltraScenery, model.GenerateVeltraIcon,
                     model.GenerateVeltraRaytracedIcon, model.RenameOnRead})
        EXPECT_EQ(flag, 1);
    for (int flag : {model.OutputPVector, model.OutputPDotVector, model.OutputThetaDotVector, model.OutputJMatrix,
                     model.OutputCenterOfMass, model.NoJointSceneryObjectGeneration, model.CurrentConfigAsInitial,
                     model.PowerPortType, model.HierarchyForGeneration, model.CoordinateCount})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(model.GetReferenceBody(), nullptr);
    EXPECT_EQ(model.GetScene(), nullptr);
    EXPECT_TRUE(model.GetErrorText().IsEmpty());
}

TEST(BodyEditorSettings, AccuracyTakesOnlyPositiveValues) {
    BodyEditor model;
    // NaN is in the list because each ordered comparison with it is false: a guard written as
    // "reject if value <= 0" would let it through. After each rejected value the default must
    // still be in place.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        model.SetConstraintSolverAccuracy(bad);
        EXPECT_EQ(model.GetConstraintSolverAccuracy(), 0.00001) << bad;
    }
    model.SetConstraintSolverAccuracy(1e-3);
    EXPECT_EQ(model.GetConstraintSolverAccuracy(), 1e-3);
    // An unaccepted type is ignored rather than clamped: after 3 the value is still 1, and 2 is
    // then taken.
    model.SetInputGravityType(3);
    EXPECT_EQ(model.GetInputGravityType(), 1);
    model.SetInputGravityType(2);
    EXPECT_EQ(model.GetInputGravityType(), 2);
}

TEST(BodyEditorSettings, AngleUnitTexts) {
    // Without braces the unit is appended, so "x " becomes "x Degrees"; with braces it replaces
    // the text, so "anything" becomes "{Radians}". The types 7 and -1 both fall back to degrees.
    struct {
        int type;
        int braces;
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {7, 0, L"x ", L"x Degrees"},   {0, 1, L"anything", L"{Radians}"}, {1, 0, L"", L"Degrees"},
        {2, 1, L"", L"{Grads}"},       {-1, 1, L"", L"{Degrees}"},       {0, 0, L"a", L"aRadians"},
    };
    for (const auto& c : cases) {
        MyString text(c.before);
        AppendAngleUnitText(c.type, text, c.braces);
        EXPECT_EQ(Text(text), c.after) << c.type;
    }
    model_test::SceneModel s;
    s.model.SetAngleType(0);
    // With a scene attached, setting the model's angle type must reach the scene too, so that both
    // use the same unit.
    EXPECT_EQ(s.scene.GetAngleUnit(), 0);
    MyString text;
    s.model.AppendAngleUnit(text, 1);
    EXPECT_EQ(Text(text), L"{Radians}");
}

TEST(BodyEditorGeneration, ConstraintParametersAreMadeOncePerRun) {
    BodyEditor model;
    EquationTree tree;
    ParameterNode* first = model.GetRotSpringParameter(&tree);
    // Changed between two requests on purpose: the second request returns the existing node, still
    // holding 10000, so the field is read only when the node is made.
    model.RotSpringConstraintValue = 5.0;
    ParameterNode* second = model.GetRotSpringParameter(&tree);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetValueAt(0, 0), 10000);
    EXPECT_EQ(Text(MyString(first->GetName())), L"constraintRotSpringK");
    // Ends the run. The next request makes a new node and picks up the 5.0 set above.
    model.ClearGenerationData();
    ParameterNode* third = model.GetRotSpringParameter(&tree);
    EXPECT_NE(third, first);
    EXPECT_EQ(third->GetValueAt(0, 0), 5.0);
    // Each row pairs a getter, as a member pointer, with its expected name and default, so the
    // three remaining parameters go through the same once-per-run check.
    struct {
        ParameterNode* (BodyEditor::*get)(EquationTree*);
        const wchar_t* name;
        double value;
    } rows[] = {{&BodyEditor::GetRotDamperParameter, L"constraintRotDamperD", 100},
                {&BodyEditor::GetTransSpringParameter, L"constraintTransSpringK", 100000},
                {&BodyEditor::GetTransDamperParameter, L"constraintTransDamperD", 100}};
    for (const auto& row : rows) {
        ParameterNode* node = (model.*row.get)(&tree);
        EXPECT_EQ(node, (model.*row.get)(&tree));
        EXPECT_EQ(Text(MyString(node->GetName())), row.name);
        EXPECT_EQ(node->GetValueAt(0, 0), row.value);
    }
}

TEST(BodyEditorGeneration, SumsLeanLeftAndOneTermIsItself) {
    BodyEditor model;
    EquationTree tree;
    MyArray<ExpressionNode*> terms;
    // An empty list yields a printable zero node, not null, so callers can use the result without
    // a special case.
    EXPECT_EQ(PrintedNode(model.CreateSumOfTerms(terms, &tree)), L"0");
    VariableNode* a = new VariableNode(L"a", &tree);
    terms.Add(a);
    // Compares pointers: a single term comes back as the same node, with no sum wrapped around it.
    EXPECT_EQ(model.CreateSumOfTerms(terms, &tree), a);
    terms.Add(new VariableNode(L"b", &tree));
    terms.Add(new VariableNode(L"c", &tree));
    ExpressionNode* sum = model.CreateSumOfTerms(terms, &tree);
    EXPECT_EQ(PrintedNode(sum), L"a + b + c");
    // The printed sum would look the same for either grouping; the first operand being "a + b"
    // proves the shape (a + b) + c.
    EXPECT_EQ(PrintedNode(sum->GetOperand1()), L"a + b");
}

TEST(BodyEditorGeneration, HingePortEquations) {
    BodyEditor model;
    EquationTree tree;
    // One Jacobian and one twist entry, both at position 0, which is the index the calls below
    // pass.
    model.GetJacobianList().Add(new VariableNode(L"J1", &tree));
    model.GetTwistList().Add(new VariableNode(L"T1_00", &tree));
    VariableNode* transform = new VariableNode(L"X", &tree);
    VariableNode* wrench = new VariableNode(L"W", &tree);
    VariableNode* flow = new VariableNode(L"F", &tree);

    // Index -1 selects no entry: the flow is set to zero and no force term is added, although a
    // wrench is given.
    model.AddHingePortEquations(-1, transform, wrench, flow, &tree, 1);
    EXPECT_EQ(OrdinaryEquations(tree), L"\tF = 0;\n");
    EXPECT_EQ(model.GetGeneralisedForceTerms().GetCount(), 0);

    // A null flow suppresses the equation, so the text is unchanged, while the wrench still
    // contributes W * X * J1.
    model.AddHingePortEquations(0, transform, wrench, nullptr, &tree, 1);
    EXPECT_EQ(OrdinaryEquations(tree), L"\tF = 0;\n");
    ASSERT_EQ(model.GetGeneralisedForceTerms().GetCount(), 1);
    EXPECT_EQ(PrintedNode(model.GetGeneralisedForceTerms()[0]), L"W * X * J1");

    // With a last argument of 0 the transform drops out of both results: F = T1_00 instead of X *
    // T1_00, and W * J1 instead of W * X * J1.
    model.AddHingePortEquations(0, transform, wrench, flow, &tree, 0);
    EXPECT_EQ(OrdinaryEquations(tree), L"\tF = 0;\n\tF = T1_00;\n");
    EXPECT_EQ(PrintedNode(model.GetGeneralisedForceTerms()[1]), L"W * J1");

    // The reverse case: a null wrench adds no force term, so the count stays at 2, but the flow
    // equation is still written.
    model.AddHingePortEquations(0, transform, nullptr, flow, &tree, 1);
    EXPECT_EQ(OrdinaryEquations(tree), L"\tF = 0;\n\tF = T1_00;\n\tF = X * T1_00;\n");
    EXPECT_EQ(model.GetGeneralisedForceTerms().GetCount(), 2);
    // The entry getter reads the same list as GetJacobianList and returns null for an index past
    // the end or below zero.
    EXPECT_EQ(model.GetGenerationList1Entry(0), model.GetJacobianList()[0]);
    EXPECT_EQ(model.GetGenerationList1Entry(1), nullptr);
    EXPECT_EQ(model.GetGenerationList1Entry(-1), nullptr);

    model.ClearGenerationData();
    EXPECT_EQ(model.GetJacobianList().GetCount() + model.GetTwistList().GetCount() +
                  model.GetGeneralisedForceTerms().GetCount(),
              0);
}

// Minimal pair whose overrides generate and place nothing. Its kind is a constructor argument, so
// a test can put a spring-kind pair in the model without a real spring class.
class TestPair : public KinematicPair3D {
public:
    TestPair(BodyEditor* model, const wchar_t* id, int kind = kJointElement)
        : KinematicPair3D(kind, model, MyString(id), MyString(L""), nullptr, nullptr, nullptr) {}
    int GenerateEquations(EquationTree*) override { return 0; }
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
    int PlaceJointObject() override { return 0; }
};

TEST(BodyEditorElements, LookupsByIdentifierAndIndex) {
    BodyEditor model;
    Body3D* world = new Body3D(&model, MyString(L"World"), MyString(L"World"), nullptr);
    Body3D* arm = new Body3D(&model, MyString(L"Body1"), MyString(L"Arm"), nullptr);
    // Shares its identifier with the previous body on purpose, to settle which one a lookup
    // returns.
    Body3D* twin = new Body3D(&model, MyString(L"Body1"), MyString(L"Twin"), nullptr);
    model.AppendBody(world);
    model.AppendBody(arm);
    model.AppendBody(twin);
    Joint3D* joint = new Joint3D(&model, MyString(L"KP1"), MyString(L""), nullptr, nullptr, nullptr);
    model.AppendKinematicPair(joint);
    model.AppendKinematicPair(new TestPair(&model, L"S1", kSpringElement));
    Port3D* port = new Port3D(&model);
    port->SetID(MyString(L"Port1"), 0);
    model.AppendPort(port);

    // With duplicate identifiers the body appended first wins. The match is case-sensitive, and an
    // empty identifier finds nothing.
    EXPECT_EQ(model.FindBodyByID(MyString(L"Body1")), arm);
    EXPECT_EQ(model.FindBodyByID(MyString(L"")), nullptr);
    EXPECT_EQ(model.FindBodyByID(MyString(L"body1")), nullptr);
    EXPECT_EQ(model.FindPairByID(MyString(L"S1")), model.KinematicPairs[1]);
    EXPECT_EQ(model.FindPortByID(MyString(L"Port1")), port);
    // KP1 exists, but as a pair; each lookup searches only its own kind of element.
    EXPECT_EQ(model.FindPortByID(MyString(L"KP1")), nullptr);

    world->SetBodyIndex(0);
    arm->SetBodyIndex(1);
    // A duplicate index behaves like a duplicate identifier: index 1 gives the earlier body.
    twin->SetBodyIndex(1);
    EXPECT_EQ(model.GetBodyByIndex(0), world);
    EXPECT_EQ(model.GetBodyByIndex(1), arm);
    EXPECT_EQ(model.GetBodyByIndex(2), nullptr);
    EXPECT_EQ(model.GetBodyByIndex(-1), nullptr);

    MyArray<Body3D*> bodies;
    // Four stale entries, one more than the model has bodies, show that the output array is
    // replaced rather than appended to or partly overwritten.
    bodies.Add(nullptr);
    bodies.Add(nullptr);
    bodies.Add(nullptr);
    bodies.Add(nullptr);
    // The returned 1 is not the number of bodies; that is read from the array, which holds 3.
    EXPECT_EQ(model.GetBodies(bodies), 1);
    ASSERT_EQ(bodies.GetCount(), 3);
    EXPECT_EQ(bodies[2], twin);
    MyArray<Joint3D*> joints;
    MyArray<KinematicPair3D*> springs;
    // Sorting goes by kind: the spring-kind pair must be absent from the joints, and the joint
    // absent from the springs.
    model.CollectJoints(joints);
    model.CollectSprings(springs);
    ASSERT_EQ(joints.GetCount(), 1);
    EXPECT_EQ(joints[0], joint);
    ASSERT_EQ(springs.GetCount(), 1);
    EXPECT_EQ(springs[0]->GetPairKind(), 1);

    model.Clear(0);
    EXPECT_EQ(model.Bodies.GetCount() + model.KinematicPairs.GetCount() + model.Ports.GetCount(), 0);
}

TEST(BodyEditorElements, ClearingWithTheSceneResetsItsContents) {
    model_test::SceneModel s;
    s.Frame(L"mine");
    // Clearing with 0 leaves the scene's objects alone, so the frame is still found. Clearing with
    // 1 removes it, yet the scene must still have a root frame afterwards.
    s.model.Clear(0);
    EXPECT_NE(s.model.FindSceneObject(MyString(L"mine")), nullptr);
    s.model.Clear(1);
    EXPECT_EQ(s.model.FindSceneObject(MyString(L"mine")), nullptr);
    EXPECT_NE(s.scene.GetRootFrame(), nullptr);
}

} // namespace
