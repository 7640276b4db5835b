// A joint's generated equations: the text of every type with its options
// (golden), the relative transformations, initial rotations and motion
// axes evaluated against numpy/scipy (tests/data/joint_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "NodeEvaluator.h"
#include "multibody/EquationTree.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

namespace {

using model_test::Matrix;
using model_test::MaxDifference;
using model_test::Mechanism;
using model_test::NodeEvaluator;
using model_test::Text;

// Two bodies A and B joined by the joint "J" (hinge points H1 on A, H2 on
// B); the walk starts at A, or at B for a joint that runs against it.
struct OneJoint : Mechanism {
    // The order of the bodies fixes the direction of the joint, from A to B. Running against it is
    // a matter of where the walk starts, not of how the scene is built.
    explicit OneJoint(int type) {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        joint = AddJoint(a, b, L"J", type);
    }
    Body3D* a;
    Body3D* b;
    Joint3D* joint;
};

// The defaults describe the plainest case: axis z, walked from A, with no port, no outputs, no
// added components and not solved as a constraint. A test changes just the fields it is about.
struct Options {
    int axis1 = 2;
    int axis2 = 2;
    int reversed = 0;
    int port = 0;
    int outputPosition = 0;
    int outputVelocity = 0;
    int spring = 0;
    int damping = 0;
    int minimum = 0;
    int maximum = 0;
    int constraint = 0;
    int stateIndex = -1;  // the walk's when negative
    int vRows = 0;        // the degrees of freedom when 0
};

// Holds nothing but the return value and finished text, so it can outlive the scene and the tree
// it came from.
struct Generated {
    int result = 0;
    std::wstring text;
};

std::wstring NameOf(ExpressionNode* node) {
    // An absent node is printed as a word, so the golden text shows whether a joint made that node
    // at all.
    if (!node) return L"null";
    MyString text;
    node->WriteText(text);
    return Text(text);
}

// Walks, generates from the first body, then the rate equations and the
// motion axes as the generator asks for them; the tree stays with the
// caller for evaluation.
Generated Generate(OneJoint& s, const Options& o, EquationTree& tree) {
    Joint3D* joint = s.joint;
    joint->SetMoveAxes(o.axis1, o.axis2, 0.0);
    joint->SetGeneratePort(o.port);
    joint->SetOutputPosition(o.outputPosition);
    joint->SetOutputVelocity(o.outputVelocity);
    JointAdditionalComponents& c = joint->GetAdditionalComponents();
    // The values are set whether or not their flags are, so the flags alone decide what is
    // written. The numbers all differ, which makes a mix-up of two of them visible in the text.
    c.HasSpring = o.spring;
    c.SpringValue = 2.5;
    c.HasDamping = o.damping;
    c.DampingValue = 0.25;
    c.HasMinimum = o.minimum;
    c.MinimumValue = -0.5;
    c.HasMaximum = o.maximum;
    c.MaximumValue = 1.5;
    if (o.constraint) {
        joint->MakeConstraintJoint(1);
        s.model.SetHierarchyForGeneration(1);
    }
    // Starting at B makes the walk cross the joint from H2 to H1; nothing in the joint itself is
    // changed for this.
    Body3D* root = o.reversed ? s.b : s.a;
    EXPECT_EQ(s.Walk(root), 1);
    // This has to follow the walk, which gives the joint an index of its own that would replace
    // one set earlier. The index counts from zero: 6 makes the joint use entries 7 to 12 of the
    // generated vectors.
    if (o.stateIndex >= 0) {
        int counter = o.stateIndex;
        joint->AssignStateIndex(counter);
    }
    s.model.ClearGenerationData();
    s.model.ClearPortNodes();
    Generated g;
    // Starts from the body the walk started from, so the equations follow the same direction
    // through the joint.
    g.result = root->GenerateEquations(&tree);
    const int dof = Joint3D::DegreesOfFreedomOf(joint->GetJointType());
    // A larger vRows makes P and v longer than this joint needs, as when several joints share the
    // vectors, and the text must then pick out the joint's own range.
    const int n = o.vRows ? o.vRows : dof;
    // A weld has no degrees of freedom and so no rates, and after a failed generation nothing
    // further is written.
    if (g.result && n > 0) {
        VariableNode* p = new VariableNode(L"P", &tree);
        p->SetDimensions(n, 1);
        joint->GenerateFreeRateEquations(p, &tree);
        VariableNode* v = new VariableNode(L"v", &tree);
        v->SetDimensions(n, 1);
        joint->GenerateRateEquations(v, &tree);
    }
    // A joint solved as a constraint carries no body of the tree.
    if (g.result && dof > 0 && !o.constraint) {
        VariableNode* axes = new VariableNode(L"AdjX1", &tree);
        // Six rows for a twist, and one column for each direction in which the joint can move.
        axes->SetDimensions(6, dof);
        axes->SetHidden(1);
        Primitive3DObject* attached = joint->GetAttachedElement();
        EXPECT_NE(attached, nullptr);
        // EXPECT_NE reports a null but lets the function go on, so the pointer has to be tested
        // again before it is used.
        if (attached) joint->GenerateMotionAxisEquations(axes, attached->GetAbsHNode(), &tree);
    }
    g.text = L"result " + std::to_wstring(g.result) + L"\n";
    // The model's error text goes in only on failure, so a refused joint type appears in the
    // golden text with its message.
    if (!g.result) g.text += L"error: " + Text(s.model.GetErrorText()) + L"\n";
    g.text += L"wrench " + NameOf(joint->GetWrenchNode()) + L", effort " + NameOf(joint->GetJointEffortNode()) +
              L", flow " + NameOf(joint->GetJointFlowNode()) + L", rates " + NameOf(joint->GetRateVectorNode()) +
              L"\nports:";
    const MyArray<PortNode*>& ports = s.model.GetPortNodes();
    for (int i = 0; i < ports.GetCount(); ++i) {
        MyString name;
        ports[i]->GetName(name);
        // The direction and the variables of each port are printed too, so a port that turned from
        // output to input would change the text.
        g.text += L" " + Text(name) + (ports[i]->GetIsInput() ? L" in" : L" out");
        for (int k = 0; k < ports[i]->GetVariables().GetCount(); ++k)
            g.text += std::wstring(L" ") + ports[i]->GetVariables()[k]->GetName();
        g.text += L";";
    }
    g.text += L"\n";
    MyString text;
    // Written last, so that the text holds the rate and motion axis equations added above as well
    // as those from the walk.
    tree.WriteModelText(text);
    g.text += Text(text);
    return g;
}

// For tests that need just the text. The tree is declared after the scene and so is destroyed
// before it, and the result keeps no pointer into either.
Generated Generate(int type, const Options& o) {
    OneJoint s(type);
    EquationTree tree;
    return Generate(s, o, tree);
}

struct Case {
    const wchar_t* name;
    int type;
    Options options;
};

std::vector<Case> GoldenCases() {
    // Turns a small change into a complete set of options, starting from the defaults each time,
    // so no case inherits a setting from the one before it.
    auto with = [](auto change) {
        Options o;
        change(o);
        return o;
    };
    // The cases are printed in this order into one golden text, so moving, adding or renaming one
    // changes that file.
    return {
        {L"PureRotation about z", kPureRotationJoint, {}},
        {L"PureRotation about x, reversed", kPureRotationJoint, with([](Options& o) {
             o.axis1 = o.axis2 = 0;
             o.reversed = 1;
         })},
        {L"PureRotation about y, port, position and velocity outputs, state 2 of 3", kPureRotationJoint,
         with([](Options& o) {
             o.axis1 = o.axis2 = 1;
             o.port = o.outputPosition = o.outputVelocity = 1;
             // Counted from zero, so this is the third and last entry of the three-row vectors.
             o.stateIndex = 2;
             o.vRows = 3;
         })},
        {L"PureRotation about z, port, spring, damper and both end stops", kPureRotationJoint, with([](Options& o) {
             o.port = o.spring = o.damping = o.minimum = o.maximum = 1;
         })},
        {L"PureRotation about z, reversed, port, spring, damper and both end stops", kPureRotationJoint,
         with([](Options& o) { o.reversed = o.port = o.spring = o.damping = o.minimum = o.maximum = 1; })},
        {L"PureRotation about z, damper only", kPureRotationJoint, with([](Options& o) { o.damping = 1; })},
        {L"PureRotation about z, upper end stop only", kPureRotationJoint, with([](Options& o) { o.maximum = 1; })},
        {L"PureTranslation along y", kPureTranslationJoint, with([](Options& o) { o.axis1 = o.axis2 = 1; })},
        {L"PureTranslation along x, spring only", kPureTranslationJoint, with([](Options& o) {
             o.axis1 = o.axis2 = 0;
             o.spring = 1;
         })},
        {L"PureTranslation along z, velocity output only", kPureTranslationJoint,
         with([](Options& o) { o.outputVelocity = 1; })},
        {L"PureTranslation along z, reversed, port, position output, lower end stop", kPureTranslationJoint,
         with([](Options& o) { o.reversed = o.port = o.outputPosition = o.minimum = 1; })},
        {L"FreeRotation", kFreeRotationJoint, {}},
        {L"FreeRotation, reversed", kFreeRotationJoint, with([](Options& o) { o.reversed = 1; })},
        {L"FreeMoving, state 6 of 12", kFreeMovingJoint, with([](Options& o) {
             o.stateIndex = 6;
             o.vRows = 12;
         })},
        {L"FreeMoving, reversed", kFreeMovingJoint, with([](Options& o) { o.reversed = 1; })},
        {L"Weld", kWeldJoint, {}},
        {L"Screw with a port", kScrewJoint, with([](Options& o) { o.port = 1; })},
        {L"FreeTranslation", kFreeTranslationJoint, {}},
        {L"PureRotation solved as a constraint", kPureRotationJoint, with([](Options& o) { o.constraint = 1; })},
        {L"PureTranslation along x, second axis y", kPureTranslationJoint, with([](Options& o) {
             // The two axes differ here, whereas the cases above set both alike or leave both at
             // z; the cases that follow do the same for other pairs, for both types and both
             // directions.
             o.axis1 = 0;
             o.axis2 = 1;
         })},
        {L"PureTranslation along z, second axis x, reversed", kPureTranslationJoint, with([](Options& o) {
             o.axis1 = 2;
             o.axis2 = 0;
             o.reversed = 1;
         })},
        {L"PureTranslation along y, second axis z", kPureTranslationJoint, with([](Options& o) {
             o.axis1 = 1;
             o.axis2 = 2;
         })},
        {L"PureRotation about x, second axis z, reversed", kPureRotationJoint, with([](Options& o) {
             o.axis1 = 0;
             o.axis2 = 2;
             o.reversed = 1;
         })},
        {L"PureRotation about y, second axis x, port and spring", kPureRotationJoint, with([](Options& o) {
             o.axis1 = 1;
             o.axis2 = 0;
             o.port = o.spring = 1;
         })},
        {L"PureRotation about y, second axis x, reversed, port and spring", kPureRotationJoint, with([](Options& o) {
             o.axis1 = 1;
             o.axis2 = 0;
             o.reversed = o.port = o.spring = 1;
         })},
    };
}

TEST(Joint3DEquations, EveryTypeAndOptionPrintsAsGolden) {
    std::wstring all;
    for (const Case& c : GoldenCases())
        all += L"=== " + std::wstring(c.name) + L"\n" + Generate(c.type, c.options).text;
    // All texts are joined and compared once, so a change in one joint type shows up in the same
    // file as all the others.
    model_test::ExpectGolden("joint_equations.txt", all);
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The forms the texts must hold, independently of the golden file.
TEST(Joint3DEquations, TextsHoldTheDocumentedForms) {
    // The plainest joint, for comparison with the reversed one further down.
    const std::wstring plain = Generate(kPureRotationJoint, {}).text;
    EXPECT_TRUE(Contains(plain, L"\tJ\\phi = int (J\\omega) + J\\phiInitial;\n")) << plain;
    EXPECT_TRUE(Contains(plain, L"\tJ\\Rot = [J\\CosTh, -J\\sinTh, 0;\n\t\t\t\tJ\\sinTh, J\\CosTh, 0;\n\t\t\t\t0, 0, 1];"));
    EXPECT_TRUE(Contains(plain, L"\tJ\\RelH = homogeneous (J\\Rot, J\\Pos);\n"));
    EXPECT_TRUE(Contains(plain, L"\tJ\\AbsH = multiplyH (J\\H1\\AbsH, J\\RelH);\n"));
    EXPECT_TRUE(Contains(plain, L"\tJ\\omega = v;\n"));
    // The lower half of the column is p x a, where p is the hinge frame's position in column 4 and
    // a is its z axis in column 3. The fifth row is the y component of that product. For a frame
    // moved by 1 along x it gives 0 * 0 - 1 * 1 = -1.
    EXPECT_TRUE(Contains(plain, L"\tAdjX1[5] = J\\H1\\AbsH[3, 4] * J\\H1\\AbsH[1, 3] - J\\H1\\AbsH[1, 4] * J\\H1\\AbsH[3, 3];"));
    // With no port, spring, damper or end stop there is no force to pass on, so not even a zero
    // wrench is written.
    EXPECT_FALSE(Contains(plain, L"Wrench"));

    Options reversed;
    reversed.reversed = 1;
    const std::wstring back = Generate(kPureRotationJoint, reversed).text;
    // Reversing does not touch the joint's own coordinate, which is integrated as before. The
    // geometry uses the negated copies instead, and the rate is taken from v with the opposite
    // sign, because v then runs from B to A.
    EXPECT_TRUE(Contains(back, L"\tJ\\phi = int (J\\omega) + J\\phiInitial;\n"));
    EXPECT_TRUE(Contains(back, L"\tJ\\phiNegated = -J\\phi;\n\tJ\\omegaNegated = -J\\omega;\n"));
    EXPECT_TRUE(Contains(back, L"\tJ\\sinTh = sin (J\\phiNegated);\n"));
    EXPECT_TRUE(Contains(back, L"\tJ\\omega = -v;\n"));
    EXPECT_TRUE(Contains(back, L"\treal hidden J\\phiNegated;\n"));

    Options all;
    all.port = all.spring = all.damping = all.minimum = all.maximum = 1;
    const std::wstring stops = Generate(kPureRotationJoint, all).text;
    // Every contribution is summed in the third place, the torque about z, and the port's torque
    // comes last. The adjoint then carries the whole row from the frame of H2, the side the wrench
    // acts on here.
    EXPECT_TRUE(Contains(stops, L"\tJ\\Wrench = [0, 0, J\\SpringForce + J\\DampingForce + J\\EndStopMinSpringForce + "
                                L"J\\EndStopMinDampingForce + J\\EndStopMaxSpringForce + J\\EndStopMaxDampingForce + "
                                L"J\\torque, 0, 0, 0] * Adjoint (J\\H2\\AbsHinverse);\n"))
        << stops;
    // The spring pulls back towards zero: a positive angle gives a negative torque.
    EXPECT_TRUE(Contains(stops, L"\tJ\\SpringForce = -(J\\phi * J\\Spring);\n"));
    // Below the lower stop the difference is positive and pushes the joint back up. With a stop at
    // -0.5 and an angle of -0.7 it is 0.2 times the stiffness; above the stop the force is zero.
    EXPECT_TRUE(Contains(stops, L"\tJ\\EndStopMinSpringForce = if (J\\phi < J\\MinimumEndStop) then\n\t\t\t"
                                L"(J\\MinimumEndStop - J\\phi) * J\\EndStopSpring\n\t\telse\n\t\t\t0\n\t\tend;\n"));
    // The damping of an end stop acts only while the joint is beyond that stop, under the same
    // condition as its spring.
    EXPECT_TRUE(Contains(stops, L"\tJ\\EndStopMaxDampingForce = if (J\\phi > J\\MaximumEndStop) then\n\t\t\t"
                                L"-(J\\omega * J\\EndStopDamping)\n\t\telse\n\t\t\t0\n\t\tend;\n"));
    // The other options stay as set above, so the two texts differ in direction alone.
    all.reversed = 1;
    const std::wstring stopsBack = Generate(kPureRotationJoint, all).text;
    // The negated coordinate takes the place of the minus sign: phiNegated * Spring has the same
    // value as -(phi * Spring), so the spring still acts against the joint's own angle.
    EXPECT_TRUE(Contains(stopsBack, L"\tJ\\SpringForce = J\\phiNegated * J\\Spring;\n"));
    // The end stops bound the joint's own coordinate, reversed or not.
    EXPECT_TRUE(Contains(stopsBack, L"\tJ\\EndStopMinSpringForce = if (J\\phi < J\\MinimumEndStop) then\n\t\t\t"
                                    L"(J\\MinimumEndStop - J\\phi) * J\\EndStopSpring\n"));
    // The sum in the brackets is built as for the forward joint, and the change of direction is
    // made once, by negating the whole row.
    EXPECT_TRUE(Contains(stopsBack, L"\tJ\\Wrench = -([0, 0, J\\SpringForce"));

    Options spring;
    spring.axis1 = spring.axis2 = 0;
    spring.spring = 1;
    const std::wstring slider = Generate(kPureTranslationJoint, spring).text;
    // The translations follow the three rotations in the wrench, so a force along x stands in the
    // fourth place. With a spring alone the sum has a single term and no port force.
    EXPECT_TRUE(Contains(slider, L"\tJ\\Wrench = [0, 0, 0, J\\SpringForce, 0, 0] * Adjoint (J\\H2\\AbsHinverse);\n"));
    EXPECT_TRUE(Contains(slider, L"\tJ\\Pos = [J\\pos;\n\t\t\t\t0;\n\t\t\t\t0];\n"));
    EXPECT_TRUE(Contains(slider, L"\tJ\\Rot = eye (3);\n"));

    const std::wstring ball = Generate(kFreeRotationJoint, {}).text;
    // The matrix is skew-symmetric: each entry has its opposite mirrored across the diagonal. The
    // rate of change is therefore at right angles to the quaternion, and exact integration keeps
    // its length.
    EXPECT_TRUE(Contains(ball, L"\tJ\\QOmega = [0, -J\\v[3], J\\v[2], -J\\v[1];\n\t\t\t\tJ\\v[3], 0, -J\\v[1], "
                               L"-J\\v[2];\n\t\t\t\t-J\\v[2], J\\v[1], 0, -J\\v[3];\n\t\t\t\tJ\\v[1], J\\v[2], J\\v[3], 0];"))
        << ball;
    EXPECT_TRUE(Contains(ball, L"\tJ\\quatDot = 0.5 * (J\\QOmega * J\\quat);\n"));
    // The initial orientation is held as Euler angles and reaches the integrator in two steps,
    // first as a matrix and then as a quaternion.
    EXPECT_TRUE(Contains(ball, L"\tJ\\rotationInitial = dll ('Eskarot.dll', 'HMatrixFromEulXYZr', J\\EulerXYZInitial);\n"));
    EXPECT_TRUE(Contains(ball, L"\tJ\\quatInitial = dll ('Eskarot.dll', 'QuaternionFromHMatrix', J\\rotationInitial);\n"));
    EXPECT_TRUE(Contains(ball, L"\tJ\\Bk = skew (P[1:3]);\n"));
    // The transposed matrix belongs to the reversed joint only, which is checked below.
    EXPECT_FALSE(Contains(ball, L"rotationInitial_T"));
    Options ballBack;
    ballBack.reversed = 1;
    const std::wstring ballReversed = Generate(kFreeRotationJoint, ballBack).text;
    // Each sign is the opposite of the forward form, while J\v is itself the negative of v. The
    // two changes cancel: the second entry, J\v[3], equals -v[3], which is the forward entry with
    // v in place of J\v.
    EXPECT_TRUE(Contains(ballReversed, L"\tJ\\QOmega = [0, J\\v[3], -J\\v[2], J\\v[1];\n\t\t\t\t-J\\v[3], 0, J\\v[1], "
                                       L"J\\v[2];\n\t\t\t\tJ\\v[2], -J\\v[1], 0, J\\v[3];\n\t\t\t\t-J\\v[1], -J\\v[2], "
                                       L"-J\\v[3], 0];"));
    // For a rotation the transpose is the inverse, so the reversed joint starts from the inverse
    // of the given orientation.
    EXPECT_TRUE(Contains(ballReversed, L"\tJ\\rotationInitial_T = transpose (J\\rotationInitial);\n"));
    EXPECT_TRUE(Contains(ballReversed, L"'QuaternionFromHMatrix', J\\rotationInitial_T);\n"));
    EXPECT_TRUE(Contains(ballReversed, L"\tJ\\v = -v[1:3];\n"));

    Options later;
    // Index 6 counts from zero and the text from one, so the joint owns entries 7 to 12: P[7:9]
    // for the rotations and P[10:12] for the translations.
    later.stateIndex = 6;
    later.vRows = 12;
    const std::wstring free = Generate(kFreeMovingJoint, later).text;
    EXPECT_TRUE(Contains(free, L"\tJ_Rot = dll ('Eskarot.dll', 'HMatrixFromQuaternion', J\\quat);\n")) << free;
    EXPECT_TRUE(Contains(free, L"\tJ\\skewP4to6 = skew (P[10:12]);\n\tJ\\Bk[1:3, 1:3] = skew (P[7:9]);\n"));
    // The conversion of the initial angles has to open the section for initial equations, so that
    // it is worked out at the start and not at every step.
    EXPECT_TRUE(Contains(free, L"initialequations\n\tJ\\rotationInitial"));
    EXPECT_TRUE(Contains(free, L"\tJ\\RelH[4, 1:3] = 0;\n\tJ\\RelH[4, 4] = 1;\n"));
    EXPECT_TRUE(Contains(free, L"\tJ\\Bk[4:6, 4:6] = 0;\n"));
    // The rotation of the frame also moves the offset J\x, so the cross product of the angular
    // velocity with x is added to the velocity itself.
    EXPECT_TRUE(Contains(free, L"\tJ\\v = skew (J\\vgen[1:3]) * J\\x + J\\vel;\n"));
    EXPECT_TRUE(Contains(free, L"\tJ\\vgen = v[7:12];\n"));
    // All six directions are free, so the motion axes are the whole adjoint of the hinge frame,
    // written as one equation instead of column by column.
    EXPECT_TRUE(Contains(free, L"\tAdjX1 = Adjoint (J\\H1\\AbsH);\n"));

    const std::wstring weld = Generate(kWeldJoint, {}).text;
    // A weld adds no motion, so the frame of the hinge point is passed on directly and no relative
    // transformation appears.
    EXPECT_TRUE(Contains(weld, L"\tJ\\AbsH = J\\H1\\AbsH;\n"));
    EXPECT_FALSE(Contains(weld, L"J\\RelH"));
}

TEST(Joint3DEquations, ScrewAndFreeTranslationTreeJointsFailWithTheirMessage) {
    for (int type : {kScrewJoint, kFreeTranslationJoint}) {
        OneJoint s(type);
        EquationTree tree;
        // A failure makes this helper skip the rate and motion axis equations, which is why the
        // latter are asked for directly below.
        const Generated g = Generate(s, {}, tree);
        EXPECT_EQ(g.result, 0);
        const std::wstring expected = L"Joint \"J\": joint type " + std::wstring(Joint3D::TypeName(type)) +
                                      L" cannot be generated.";
        EXPECT_EQ(Text(s.model.GetErrorText()), expected);
        EXPECT_FALSE(Contains(g.text, L"J\\RelH")) << g.text;
        // Nor are motion axes written for them.
        VariableNode* axes = new VariableNode(L"X", &tree);
        // The type alone leads to the refusal, so a single node can serve as both the axes and the
        // frame.
        EXPECT_EQ(s.joint->GenerateMotionAxisEquations(axes, axes, &tree), 0);
    }
}

TEST(Joint3DEquations, ANullVelocityVectorWritesNoRateEquation) {
    OneJoint s(kPureRotationJoint);
    EquationTree tree;
    // The scene is generated normally first, so the calls below meet a joint that could write its
    // rate equations if it were given a vector.
    Generate(s, {}, tree);
    std::vector<TreeNode*> before, after;
    tree.GetRoots(before);
    s.joint->GenerateRateEquations(nullptr, &tree);
    s.joint->GenerateFreeRateEquations(nullptr, &tree);
    // The number of roots is compared and not the text; an equation written by either call would
    // add a root.
    tree.GetRoots(after);
    EXPECT_EQ(after.size(), before.size());
}

// Reference lines of a kind, split at commas (the kind dropped).
std::vector<std::vector<std::string>> Reference(const std::string& kind) {
    return model_test::ReferenceRows("joint_reference.csv", kind);
}

// Takes rows times columns numbers, row by row, beginning at the field first. The use of at makes
// a row that is too short throw instead of being read past its end.
Matrix Numbers(const std::vector<std::string>& fields, size_t first, int rows, int columns) {
    Matrix m(rows, columns);
    for (size_t i = 0; i < m.values.size(); ++i)
        m.values[i] = std::stod(fields.at(first + i));
    return m;
}

TEST(Joint3DEquations, OneAxisRelativeTransformsMatchTheReference) {
    // A row holds the type, the axis, the direction and the coordinate q, then from field 4 on the
    // sixteen numbers of the expected 4x4 matrix.
    for (const auto& row : Reference("relh")) {
        const int type = std::stoi(row[0]);
        Options o;
        o.axis1 = o.axis2 = std::stoi(row[1]);
        o.reversed = std::stoi(row[2]);
        const double q = std::stod(row[3]);
        OneJoint s(type);
        EquationTree tree;
        ASSERT_EQ(Generate(s, o, tree).result, 1);
        NodeEvaluator evaluator(tree);
        // The coordinate is normally the result of an integration over time. Giving it a value
        // directly lets the evaluator work out RelH for one position, from the same equations that
        // are printed.
        evaluator.Give(type == kPureRotationJoint ? L"J\\phi" : L"J\\pos", Matrix::Scalar(q));
        const Matrix relH = evaluator.Value(L"J\\RelH");
        EXPECT_LE(MaxDifference(relH, Numbers(row, 4, 4, 4)), 1e-12)
            << "type " << type << " axis " << o.axis1 << " reversed " << o.reversed << " q " << q;
    }
}

// The initial values of a free joint for a pose (R, p): R's columns, then p.
void SetInitialPose(Joint3D* joint, const Matrix& r, const Matrix& p) {
    // The order matters: nine numbers with R column by column, then three for the position. A free
    // rotation has no position to set, so it gets the nine alone.
    MyArray<double> values;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            values.Add(r(row, column));
    if (joint->GetJointType() == kFreeMovingJoint)
        for (int i = 0; i < 3; ++i)
            values.Add(p.values[static_cast<size_t>(i)]);
    joint->SetInitialValues(values);
}

Matrix Transposed(const Matrix& m) {
    Matrix t(m.columns, m.rows);
    for (int i = 0; i < m.rows; ++i)
        for (int j = 0; j < m.columns; ++j)
            t(j, i) = m(i, j);
    return t;
}

// Copies a part of h starting at the given row and column, both counted from zero. The caller has
// to make sure that h is large enough.
Matrix Block(const Matrix& h, int row, int column, int rows, int columns) {
    Matrix m(rows, columns);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            m(i, j) = h(row + i, column + j);
    return m;
}

TEST(Joint3DEquations, FreeJointsInitialEquationsGiveBackTheirInitialPose) {
    for (const auto& row : Reference("free")) {
        // The name of the pose is in field 0, R in fields 1 to 9 and the position in fields 10 to
        // 12.
        const Matrix r = Numbers(row, 1, 3, 3);
        const Matrix p = Numbers(row, 10, 3, 1);
        for (int type : {kFreeRotationJoint, kFreeMovingJoint}) {
            for (int reversed : {0, 1}) {
                OneJoint s(type);
                // The initial values are written into the generated equations, so they have to be
                // set before Generate is called.
                SetInitialPose(s.joint, r, p);
                Options o;
                o.reversed = reversed;
                EquationTree tree;
                ASSERT_EQ(Generate(s, o, tree).result, 1);
                NodeEvaluator evaluator(tree);
                // The integrated coordinates start at their initial values.
                evaluator.Give(L"J\\quat", evaluator.Value(L"J\\quatInitial"));
                // A free rotation has no position among its coordinates, so J\x is given for the
                // free moving type alone.
                if (type == kFreeMovingJoint) evaluator.Give(L"J\\x", evaluator.Value(L"J\\xInitial"));
                const Matrix relH = evaluator.Value(L"J\\RelH");
                // An empty matrix means that RelH could not be evaluated, and the blocks taken
                // from it below would then read entries that do not exist.
                ASSERT_FALSE(relH.Empty());
                const std::string where = row[0] + " type " + std::to_string(type) + " reversed " +
                                          std::to_string(reversed);
                // Reversed, the rotation is the inverse of the given one, and that is its
                // transpose.
                EXPECT_LE(MaxDifference(Block(relH, 0, 0, 3, 3), reversed ? Transposed(r) : r), 1e-12) << where;
                const Matrix position = Block(relH, 0, 3, 3, 1);
                // A reversed joint's translation negated, where its scene
                // places the moved side.
                Matrix translation = type == kFreeMovingJoint ? p : Matrix(3, 1);
                // The expected translation is -p and not -R^T p, which is what inverting the whole
                // pose would give. The loop changes nothing for a free rotation, whose translation
                // is zero.
                if (reversed)
                    for (double& value : translation.values) value = -value;
                EXPECT_LE(MaxDifference(position, translation), 1e-12) << where;
                // The bottom row is set by equations of its own for the free moving joint, so it
                // is checked apart from the rotation and the translation.
                EXPECT_LE(MaxDifference(Block(relH, 3, 0, 1, 4), Matrix(1, 4, {0, 0, 0, 1})), 1e-12) << where;
            }
        }
    }
}

// The motion axes of a joint of a type for the frame H.
Matrix MotionAxes(int type, int axis, const Matrix& frame) {
    // No scene is built: the axes depend on the type, the axis and the frame alone, and the frame
    // comes in as a variable H whose value the evaluator is given afterwards.
    BodyEditor model;
    Joint3D joint(&model);
    joint.SetJointType(type);
    joint.SetMoveAxes(axis, axis, 0.0);
    EquationTree tree;
    VariableNode* axes = new VariableNode(L"AdjX1", &tree);
    axes->SetDimensions(6, Joint3D::DegreesOfFreedomOf(type));
    VariableNode* h = new VariableNode(L"H", &tree);
    h->SetDimensions(4, 4);
    // A function that returns a value cannot use ASSERT, so a failure is recorded here and the
    // evaluation goes on.
    EXPECT_EQ(joint.GenerateMotionAxisEquations(axes, h, &tree), 1);
    NodeEvaluator evaluator(tree);
    evaluator.Give(L"H", frame);
    return evaluator.Value(L"AdjX1");
}

TEST(Joint3DEquations, MotionAxesAreTheUnitTwistsOfTheFreeDirections) {
    // The identity orientation moved by 1 along x. Turning about z through that point gives the
    // rotation (0, 0, 1) and the translation p x z = (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which is
    // the column expected below.
    const Matrix atX(4, 4, {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_LE(MaxDifference(MotionAxes(kPureRotationJoint, 2, atX), Matrix(6, 1, {0, 0, 1, 0, -1, 0})), 1e-12);
    for (const auto& row : Reference("axes")) {
        const int type = std::stoi(row[0]);
        const int axis = std::stoi(row[1]);
        const Matrix frame = Numbers(row, 2, 4, 4);
        // The size of the expected matrix is part of the row, in fields 18 and 19, because the
        // number of columns changes with the joint type. The sixteen numbers of the frame fill
        // fields 2 to 17, and the expected values start at 20.
        const Matrix expected = Numbers(row, 20, std::stoi(row[18]), std::stoi(row[19]));
        EXPECT_LE(MaxDifference(MotionAxes(type, axis, frame), expected), 1e-12) << "type " << type << " axis " << axis;
    }
}

} // namespace
