// Joints solved as constraints: exact constraints and stiff spring-dampers
// per constrained direction (golden), the direction queries and the cases
// that write nothing.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "multibody/EquationTree.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

// Named: the test sources are built as one unit.
namespace joint_constraints_test {

using model_test::Mechanism;
using model_test::Text;

// Bodies A and B joined in the tree by the PureRotation joint "T", and the
// constraint joints given (hinge points "H0" on A and "H1" on B).
struct LoopModel : Mechanism {
    LoopModel() {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        // This joint alone links the two bodies in the tree, so a joint added by Constraint closes
        // a loop between A and B.
        AddJoint(a, b, L"T", kPureRotationJoint);
        model.SetHierarchyForGeneration(1);
    }
    // Adds a joint between A and B with hinge points of its own and registers it with the model.
    // The hinge names repeat from joint to joint; the joint's name in front keeps the generated
    // names apart, as in J\H0 and K\H0. Both move axes get the same axis.
    Joint3D* Constraint(const wchar_t* name, int type, int axis) {
        Joint3D* joint = new Joint3D(&model, MyString(name), MyString(name), AddHinge(a, L"H0"), AddHinge(b, L"H1"),
                                     Frame(name));
        joint->SetJointType(type);
        joint->SetMoveAxes(axis, axis, 0.0);
        joint->MakeConstraintJoint(1);
        model.AppendKinematicPair(joint);
        return joint;
    }
    // The walk, the tree's equations, then the constraint equations of the
    // joints in the mode; the text with the generalised-force terms and
    // the ports.
    std::wstring Generate(const std::vector<Joint3D*>& joints, int springDampers) {
        // The walk has to come before the equations, and what an earlier generation left behind is
        // cleared before the nodes below are added to the model's lists.
        EXPECT_EQ(Walk(a), 1);
        model.ClearGenerationData();
        model.ClearPortNodes();
        // The constraint equations refer to the Jacobian and the twist of the moving body. They
        // are supplied by hand here, one of each: six rows, and one column for the single degree
        // of freedom of the tree joint T.
        VariableNode* jacobian = new VariableNode(L"J1", &tree);
        jacobian->SetDimensions(6, 1);
        VariableNode* twist = new VariableNode(L"T1", &tree);
        twist->SetDimensions(6, 1);
        model.GetJacobianList().Add(jacobian);
        model.GetTwistList().Add(twist);
        // The return values lead the text, the tree's first and then one for each joint in the
        // order given. Calling in this order also puts the tree's equations ahead of the
        // constraint equations in the printed model.
        std::wstring text = L"result " + std::to_wstring(a->GenerateEquations(&tree));
        for (Joint3D* joint : joints)
            text += L", " + std::to_wstring(joint->GenerateConstraintEquations(&tree, springDampers));
        text += L"\n";
        for (Joint3D* joint : joints) {
            MyString effort, flow;
            // Either node may be null; its part of the line then stays empty, which the golden
            // text records too.
            if (joint->GetJointEffortNode()) joint->GetJointEffortNode()->WriteText(effort);
            if (joint->GetJointFlowNode()) joint->GetJointFlowNode()->WriteText(flow);
            text += Text(joint->GetName()) + L": effort " + Text(effort) + L", flow " + Text(flow) + L"\n";
        }
        const MyArray<ExpressionNode*>& terms = model.GetGeneralisedForceTerms();
        for (int i = 0; i < terms.GetCount(); ++i) {
            MyString term;
            terms[i]->WriteText(term);
            text += L"force term: " + Text(term) + L"\n";
        }
        text += L"ports:";
        for (int i = 0; i < model.GetPortNodes().GetCount(); ++i) {
            MyString name;
            model.GetPortNodes()[i]->GetName(name);
            text += L" " + Text(name);
        }
        MyString body;
        tree.WriteModelText(body);
        return text + L"\n" + Text(body);
    }
    Body3D* a;
    Body3D* b;
    // As a member of the derived struct the tree is destroyed before the Mechanism base and the
    // model in it.
    EquationTree tree;
};

// The setup function runs after the type and the axes have been set and before generation. It is a
// plain function pointer, so a lambda used for it must not capture anything.
struct Case {
    const wchar_t* name;
    int type;
    int axis;
    int springDampers;
    void (*setup)(Joint3D*);
};

void Nothing(Joint3D*) {}
void PortAndComponents(Joint3D* j) {
    j->SetGeneratePort(1);
    j->GetAdditionalComponents().HasSpring = 1;
    j->GetAdditionalComponents().HasMaximum = 1;
}
void OutputForces(Joint3D* j) { j->SetOutputConstraintForces(1); }
void OwnParameters(Joint3D* j) {
    j->SetOverrideConstraintParameter(1);
    j->GetConstraintSpringValues()[3] = 5e5;
}

TEST(Joint3DConstraints, ExactAndSpringDamperFormsPrintAsGolden) {
    const Case cases[] = {
        {L"PureRotation about z, exact", kPureRotationJoint, 2, 0, Nothing},
        {L"PureRotation about z, spring-dampers", kPureRotationJoint, 2, 1, Nothing},
        {L"PureRotation about x, spring-dampers, own parameters", kPureRotationJoint, 0, 1, OwnParameters},
        {L"PureRotation about y, exact, port, spring and upper end stop", kPureRotationJoint, 1, 0, PortAndComponents},
        {L"PureTranslation along x, spring-dampers, port, spring and upper end stop", kPureTranslationJoint, 0, 1,
         PortAndComponents},
        {L"Weld, exact, constraint forces out", kWeldJoint, 2, 0, OutputForces},
        {L"FreeMoving, exact", kFreeMovingJoint, 2, 0, Nothing},
        {L"FreeRotation, spring-dampers", kFreeRotationJoint, 2, 1, Nothing},
        {L"Screw about z, exact, port", kScrewJoint, 2, 0, [](Joint3D* j) { j->SetGeneratePort(1); }},
    };
    std::wstring all;
    for (const Case& c : cases) {
        // Each case gets a fresh model and tree, so neither names nor shared parameters carry over
        // from the case before.
        LoopModel s;
        Joint3D* joint = s.Constraint(L"J", c.type, c.axis);
        c.setup(joint);
        all += L"=== " + std::wstring(c.name) + L"\n" + s.Generate({joint}, c.springDampers);
    }
    model_test::ExpectGolden("constraint_equations.txt", all);
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The search resumes one character after the last hit, so overlapping occurrences count as well:
// "aa" is found twice in "aaa".
size_t Count(const std::wstring& text, const std::wstring& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Joint3DConstraints, TheWorkedExampleInExactMode) {
    LoopModel s;
    Joint3D* joint = s.Constraint(L"J", kPureRotationJoint, 2);
    const std::wstring text = s.Generate({joint}, 0);
    // Rotation about z is the free direction, the third of six, so J_e3 is zero while the other
    // five efforts are each found by a constraint on the matching flow.
    const wchar_t* const lines[] = {
        L"\tJ_relH = multiplyH (inverseH (J\\H0\\AbsH), J\\H1\\AbsH);\n",
        L"\tJ_relT = Adjoint (J_relH) * J\\H1_flow - J\\H0_flow;\n",
        L"\t[J_f1;\n\t\t\t\tJ_f2;\n\t\t\t\tJ_f3;\n\t\t\t\tJ_f4;\n\t\t\t\tJ_f5;\n\t\t\t\tJ_f6] = J_relT;\n",
        L"\tJ_e1 = constraint (J_f1);\n\tJ_e2 = constraint (J_f2);\n\tJ_e3 = 0;\n\tJ_e4 = constraint (J_f4);\n"
        L"\tJ_e5 = constraint (J_f5);\n\tJ_e6 = constraint (J_f6);\n",
        L"\tJ_relW = [J_e1, J_e2, J_e3, J_e4, J_e5, J_e6];\n\tJ\\H0_effort = -J_relW;\n"
        L"\tJ\\H1_effort = J_relW * Adjoint (J_relH);\n",
    };
    size_t at = 0;
    for (const wchar_t* line : lines) {
        // Each search starts where the last line was found, which checks the order of the
        // equations as well as their presence. A line that is missing leaves the position as it
        // was, so the lines after it are still checked.
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::wstring::npos) << platform::WideToUtf8(line) << "\nin\n" << platform::WideToUtf8(text);
        if (found != std::wstring::npos) at = found;
    }
    // The first hinge point is on the reference body.
    EXPECT_TRUE(Contains(text, L"\tJ\\H0_flow = 0;\n"));
    EXPECT_TRUE(Contains(text, L"\tJ\\H1_flow = J\\H1\\invAdjointH * T1;\n"));
    EXPECT_TRUE(Contains(text, L"force term: J\\H1_effort * J\\H1\\invAdjointH * J1\n"));
    // The flow at H0 is zero because its body does not move, so the effort there adds nothing to
    // the generalised forces.
    EXPECT_FALSE(Contains(text, L"force term: J\\H0_effort"));
}

TEST(Joint3DConstraints, SpringDampersNameTheirEulerSequenceAndShareTheModelsParameters) {
    LoopModel s;
    Joint3D* aboutZ = s.Constraint(L"J", kPureRotationJoint, 2);
    Joint3D* aboutX = s.Constraint(L"K", kPureRotationJoint, 0);
    // Two joints go through one generation so that their shared parameters can be counted at the
    // end.
    const std::wstring text = s.Generate({aboutZ, aboutX}, 1);
    // The free axis comes last in the sequence: z in XYZ, x in YZX. The first two angles are then
    // the constrained ones. For K the first angle turns about y, which is why K_e2 below takes
    // entry 1 of its sequence.
    EXPECT_TRUE(Contains(text, L"\tJ_EulerXYZ = dll ('Eskarot.dll', 'EulXYZrFromHMatrix', J_relH);\n")) << text;
    EXPECT_TRUE(Contains(text, L"\tK_EulerYZX = dll ('Eskarot.dll', 'EulYZXrFromHMatrix', K_relH);\n"));
    // A constraint joint runs against the tree here, so the stiffness
    // takes the minus.
    EXPECT_EQ(aboutZ->GetReversed(), 1);
    EXPECT_TRUE(Contains(text, L"\tJ_e1 = -constraintRotSpringK * J_EulerXYZ[1] - constraintRotDamperD * J_f1;\n"));
    EXPECT_TRUE(Contains(text, L"\tJ_e2 = -constraintRotSpringK * J_EulerXYZ[2] - constraintRotDamperD * J_f2;\n"));
    EXPECT_TRUE(Contains(text, L"\tK_e2 = -constraintRotSpringK * K_EulerYZX[1]"));
    // The constrained offset along x is read from row 1, column 4 of the relative transformation,
    // with indices counted from one in the generated text.
    EXPECT_TRUE(Contains(text, L"\tJ_e4 = -constraintTransSpringK * J_relH[1, 4] - constraintTransDamperD * J_f4;\n"));
    // Both joints use these four parameters, yet each may be declared just once in the text.
    for (const wchar_t* name : {L"constraintRotSpringK", L"constraintRotDamperD", L"constraintTransSpringK",
                                L"constraintTransDamperD"})
        EXPECT_EQ(Count(text, std::wstring(L"\treal ") + name + L" = "), 1u) << platform::WideToUtf8(name);
}

// The six flags stand for the rotations about x, y and z and then the translations, with 1 for
// constrained. A translation along y frees the fifth, giving 111101; a screw about x frees both
// the first and the fourth, giving 011011.
TEST(Joint3DConstraints, ConstrainedDirectionsByType) {
    BodyEditor model;
    // The directions follow from type and axis alone, so a joint without hinge points or bodies is
    // enough here, and one object can be switched from case to case.
    Joint3D joint(&model);
    const struct {
        int type;
        int axis;
        const char* flags;
    } cases[] = {
        {kPureRotationJoint, 2, "110111"}, {kPureTranslationJoint, 1, "111101"}, {kScrewJoint, 0, "011011"},
        {kFreeRotationJoint, 0, "000111"}, {kFreeTranslationJoint, 0, "111000"}, {kFreeMovingJoint, 0, "000000"},
        {kWeldJoint, 0, "111111"},
    };
    for (const auto& c : cases) {
        joint.SetJointType(c.type);
        joint.SetMoveAxes(c.axis, c.axis, 0.0);
        int flags[6];
        joint.GetConstrainedDirections(flags);
        std::string text;
        for (int f : flags)
            text += f ? '1' : '0';
        EXPECT_EQ(text, c.flags) << c.type;
    }
}

TEST(Joint3DConstraints, AJointWithoutTwoConnectedHingePointsWritesNothing) {
    Mechanism s;
    Body3D* a = s.AddBody(L"A", L"A");
    // The second hinge point is null, so the joint is connected on one side only.
    Joint3D* joint = new Joint3D(&s.model, MyString(L"J"), MyString(L"J"), s.AddHinge(a, L"H0"), nullptr, s.Frame(L"J"));
    s.model.AppendKinematicPair(joint);
    EquationTree tree;
    EXPECT_EQ(joint->GenerateConstraintEquations(&tree, 0), 0);
    std::vector<TreeNode*> roots;
    // Roots and declared variables are checked separately, since a variable could be declared
    // without any equation having been written.
    tree.GetRoots(roots);
    EXPECT_TRUE(roots.empty());
    EXPECT_TRUE(tree.GetDeclaredVariables().empty());
}

} // namespace joint_constraints_test
