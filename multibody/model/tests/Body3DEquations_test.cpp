// A body's generated equations: placement, centre of mass and mass
// properties (golden), and the nodes the generator reads.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "multibody/EquationTree.h"
#include "multibody/VariableNodes.h"

// Named: the test sources are built as one unit.
namespace body_equations_test {

using model_test::Mechanism;
using model_test::Text;

// One generated model. The defaults describe a body of mass 2 with its centre of mass at the
// frame, and a case lists values in field order only as far as it differs: {name, 2.0, 0.0, 1, 1}
// sets global and leaves hanging at 0.
struct BodyCase {
    const wchar_t* name;
    double mass = 2.0;
    double comZ = 0.0;
    int comInReference = 1;
    int global = 0;
    int hanging = 0;  // hangs from a joint of the body "Base"
};

// Builds the model, walks it, generates from the root and returns the result code with the model
// text. The mechanism, the arm and the tree belong to the caller, so the nodes can still be
// examined after the call.
std::wstring Generate(const BodyCase& c, Mechanism& s, Body3D*& arm, EquationTree& tree) {
    Body3D* base = c.hanging ? s.AddBody(L"Base", L"Base") : nullptr;
    arm = s.AddBody(L"Arm", L"Arm");
    // This offset along y should come out in the translation part of the body's matrix, where the
    // getter test looks for it.
    arm->GetMainGLObject()->GetPosition().Set(0.0, 0.5, 0.0);
    InertiaData inertia;
    inertia.Mass = c.mass;
    inertia.Ixx = 0.2;
    inertia.Iyy = 0.3;
    inertia.Izz = 0.4;
    inertia.position.Set(0.0, 0.0, c.comZ);
    inertia.COMInReference = c.comInReference;
    inertia.GenerateGlobalParam = c.global;
    arm->SetInertiaData(inertia);
    // Two free hinge points: each generates its AbsH, in list order.
    s.AddHinge(arm, L"Tip");
    s.AddHinge(arm, L"Side");
    if (base) s.AddJoint(base, arm, L"J", kWeldJoint);
    Body3D* root = base ? base : arm;
    // The walk has to come before the generation: it sets up the hierarchy the equations follow,
    // and it clears the nodes of an earlier generation.
    EXPECT_EQ(s.Walk(root), 1);
    const int result = root->GenerateEquations(&tree);
    MyString text;
    tree.WriteModelText(text);
    // The result code is part of the text, so a changed return value also fails the golden
    // comparison.
    return L"result " + std::to_wstring(result) + L"\n" + Text(text);
}

TEST(Body3DEquations, PlacementCentreOfMassAndMassPrintAsGolden) {
    const BodyCase cases[] = {
        {L"centre of mass at the frame"},
        {L"centre of mass at (0, 0, 0.1)", 2.0, 0.1, 0},
        {L"centre of mass at (0, 0, 0.1) with COMInReference", 2.0, 0.1, 1},
        {L"mass 0", 0.0},
        {L"global mass", 2.0, 0.0, 1, 1},
        {L"hanging from a joint", 2.0, 0.0, 1, 0, 1},
    };
    // All cases go into one text and one golden file, each under its own heading. Every case has a
    // new mechanism and tree, so nothing generated for one can appear in the next.
    std::wstring all;
    for (const BodyCase& c : cases) {
        Mechanism s;
        Body3D* arm = nullptr;
        EquationTree tree;
        all += L"=== " + std::wstring(c.name) + L"\n" + Generate(c, s, arm, tree);
    }
    model_test::ExpectGolden("body_equations.txt", all);
}

// A null node gives an empty text, so a missing node shows up as a failed comparison instead of a
// crash.
std::wstring Written(ExpressionNode* node) {
    MyString text;
    if (node) node->WriteText(text);
    return Text(text);
}

TEST(Body3DEquations, GettersAnswerTheGeneratedNodes) {
    {
        Mechanism s;
        Body3D* arm = nullptr;
        EquationTree tree;
        BodyCase c{L"at frame"};
        const std::wstring text = Generate(c, s, arm, tree);
        // With the centre of mass at the frame no extra matrix is generated, and both getters
        // answer the very same node.
        EXPECT_EQ(arm->GetCOMAbsHNode(), arm->GetAbsHNode());
        EXPECT_EQ(Written(arm->GetMassNode()), L"Arm\\mass");
        EXPECT_EQ(Written(arm->GetMassInertiaNode()), L"Arm\\mass_x_I");
        // The order matters as much as the content: the body's AbsH comes before the hinge points
        // that multiply it, and Tip comes before Side as in the body's list.
        EXPECT_NE(text.find(L"\tArm\\AbsH = Arm\\H;\n\tArm\\mass_x_I = Arm\\mass * Arm\\I;\n\tArm\\Tip\\AbsH = "
                            L"multiplyH (Arm\\AbsH, Arm\\Tip\\RelH);\n\tArm\\Side\\AbsH"),
                  std::wstring::npos)
            << text;
        // The placement of the body in the world.
        const double* h = static_cast<BaseVariableNode*>(
                              dynamic_cast<BaseVariableNode*>(tree.FindNode(L"Arm\\H")))
                              ->GetValueData();
        // Index 7 is row 1, column 3 of a 4x4 matrix stored by rows (1 * 4 + 3), the y translation
        // set in Generate.
        EXPECT_DOUBLE_EQ(h[7], 0.5);
        // A new walk forgets the nodes.
        s.Walk(arm);
        EXPECT_EQ(arm->GetMassNode(), nullptr);
        EXPECT_EQ(arm->GetMassInertiaNode(), nullptr);
    }
    {
        Mechanism s;
        Body3D* arm = nullptr;
        EquationTree tree;
        BodyCase c{L"offset", 2.0, 0.1, 0};
        const std::wstring text = Generate(c, s, arm, tree);
        EXPECT_EQ(Written(arm->GetCOMAbsHNode()), L"Arm\\AbsHCOM");
        // An offset centre of mass gets a matrix of its own, computed from AbsH and therefore
        // placed after it.
        EXPECT_NE(text.find(L"\tArm\\AbsH = Arm\\H;\n\tArm\\AbsHCOM = multiplyH (Arm\\AbsH, Arm\\RelHCOM);\n\t"
                            L"Arm\\mass_x_I"),
                  std::wstring::npos)
            << text;
    }
    {
        Mechanism s;
        Body3D* arm = nullptr;
        EquationTree tree;
        BodyCase c{L"no mass", 0.0};
        Generate(c, s, arm, tree);
        const BaseVariableNode* inertia = dynamic_cast<BaseVariableNode*>(tree.FindNode(L"Arm\\I"));
        ASSERT_NE(inertia, nullptr);
        // The moments keep their given values even though the mass is 0; the last three diagonal
        // elements are 0.
        const double expected[6] = {0.2, 0.3, 0.4, 0, 0, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(inertia->GetValueAt(i, i), expected[i]);
    }
}

} // namespace body_equations_test
