// A spring's generated equations in both laws and both modes (golden), and
// the wrench both laws transmit for a small displacement against numpy
// (tests/data/spring_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "NodeEvaluator.h"
#include "multibody/EquationTree.h"
#include "multibody/Spring3D.h"
#include "multibody/VariableNodes.h"

// Named: the test sources are built as one unit.
namespace spring_equations_test {

using model_test::Matrix;
using model_test::Mechanism;
using model_test::NodeEvaluator;
using model_test::Text;

// Bodies A and B with the spring "S" between them; in force mode a
// PureRotation joint "J" closes the tree between them and the spring is
// solved as a constraint.
struct SpringModel : Mechanism {
    // Type 0 is the twist law and type 1 the dual quaternion law, matching the headings of the
    // golden text. The mode is a plain flag: a nonzero value adds the joint and turns the spring
    // into a constraint.
    SpringModel(int type, int forceMode) {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        if (forceMode) AddJoint(a, b, L"J", kPureRotationJoint);
        spring = Connect(new Spring3D(&model), a, b, L"S");
        spring->SetSpringType(type);
        if (forceMode) {
            spring->MakeConstraintJoint(1);
            model.SetHierarchyForGeneration(1);
        }
    }
    Body3D* a;
    Body3D* b;
    Spring3D* spring;
};

// Runs one whole generation and returns its outcome as a single string: the return codes, the
// force terms in list order, then the text of the equation tree. The caller passes an empty tree
// and can go on using it afterwards, as the numeric tests do when they evaluate nodes by name.
std::wstring Generate(SpringModel& s, int forceMode, EquationTree& tree) {
    EXPECT_EQ(s.Walk(s.a), 1);
    s.model.ClearGenerationData();
    // One column of six rows, so a force term comes out as a scalar: a 1x6 effort times a 6x6
    // adjoint times this 6x1 column. It is added after ClearGenerationData and before the
    // equations are generated, so the list holds it when the terms are built.
    VariableNode* jacobian = new VariableNode(L"J1", &tree);
    jacobian->SetDimensions(6, 1);
    s.model.GetJacobianList().Add(jacobian);
    std::wstring text = L"result " + std::to_wstring(s.a->GenerateEquations(&tree));
    // In tree mode the spring's equations come out of the body's own GenerateEquations call. In
    // force mode this second call writes the constraint's part, and it has to follow the body's
    // equations.
    if (forceMode) text += L", constraint " + std::to_wstring(s.spring->GenerateConstraintEquations(&tree, 1));
    text += L"\n";
    const MyArray<ExpressionNode*>& terms = s.model.GetGeneralisedForceTerms();
    for (int i = 0; i < terms.GetCount(); ++i) {
        MyString term;
        terms[i]->WriteText(term);
        text += L"force term: " + Text(term) + L"\n";
    }
    MyString model;
    tree.WriteModelText(model);
    return text + Text(model);
}

// The four combinations go into one golden text, type in the outer loop and mode in the inner one,
// so changing the loop order changes the file. A new model and tree for each combination keeps the
// equations of one out of the text of the next.
TEST(Spring3DEquations, BothLawsInBothModesPrintAsGolden) {
    std::wstring all;
    for (int type : {0, 1}) {
        for (int forceMode : {0, 1}) {
            SpringModel s(type, forceMode);
            EquationTree tree;
            all += std::wstring(L"=== ") + (type ? L"DualQuaternion" : L"Twist") + (forceMode ? L", force mode" : L", tree mode") +
                   L"\n" + Generate(s, forceMode, tree);
        }
    }
    model_test::ExpectGolden("spring_equations.txt", all);
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Checks single lines of two of the four combinations, the twist law in tree mode and the dual
// quaternion law in force mode, so that a regenerated golden file cannot silently change these
// forms.
TEST(Spring3DEquations, TextsHoldTheDocumentedForms) {
    SpringModel twist(0, 0);
    EquationTree tree1;
    const std::wstring tree = Generate(twist, 0, tree1);
    EXPECT_TRUE(Contains(tree, L"\tS\\F = -(S\\K * (S\\h - S\\h0));\n")) << tree;
    EXPECT_TRUE(Contains(tree, L"\tS\\W = transpose (S\\F) * S\\JhTh * Adjoint (inverseH (S\\H1\\AbsH));\n"));
    EXPECT_TRUE(Contains(tree, L"\tS\\h0 = dll ('Eskarot.dll', 'logH', S);\n"));
    EXPECT_TRUE(Contains(tree, L"\treal S[4,4] = ["));
    EXPECT_TRUE(Contains(tree, L"\tS\\h = int (S\\dhdt) + S\\hinitial;\n"));
    EXPECT_TRUE(Contains(tree, L"\tS\\AbsH = multiplyH (S\\H1\\AbsH, S\\H);\n"));
    // The scaled stiffness belongs to the dual quaternion law, so its name must be absent from the
    // twist law's text.
    EXPECT_FALSE(Contains(tree, L"KUse"));

    SpringModel dual(1, 1);
    EquationTree tree2;
    const std::wstring force = Generate(dual, 1, tree2);
    EXPECT_TRUE(Contains(force, L"\tS\\F = S\\KUse * (S\\LPart - S\\L0Part);\n")) << force;
    EXPECT_TRUE(Contains(force, L"\tS\\effort1 = transpose (transpose (S\\JLTLPart) * S\\F);\n"));
    EXPECT_TRUE(Contains(force, L"\tS\\effort2 = -(S\\effort1 * Adjoint (S\\RelH));\n"));
    // A unit dual quaternion carries half the rotation and half the translation, so the stiffness
    // is scaled by 2 * 2 to keep the same energy. For a shift of 0.02 the component is 0.01, and 4
    // * K * 0.01^2 equals K * 0.02^2.
    EXPECT_TRUE(Contains(force, L"\tS\\KUse = 4 * S\\K;\n"));
    EXPECT_TRUE(Contains(force, L"\tS\\JLTLPart[4:6, 1:6] = S\\JLTL[6:8, 1:6];\n"));
    EXPECT_TRUE(Contains(force, L"\treal hidden S\\KUse[6,6];\n"));
    // The first body is the reference body: one term, the second body's.
    EXPECT_TRUE(Contains(force, L"force term: S\\effort2 * S\\H2\\invAdjointH * J1\n"));
    EXPECT_FALSE(Contains(force, L"force term: S\\effort1"));
}

// Calls the two generation steps itself instead of using Generate, because the hinge point has to
// be detached between them: the body's equations still see a complete spring, the constraint step
// does not.
TEST(Spring3DEquations, ForceModeWithoutTwoConnectedHingePointsKeepsOnlyTheCommonPart) {
    SpringModel s(0, 1);
    EXPECT_EQ(s.Walk(s.a), 1);
    EquationTree tree;
    EXPECT_EQ(s.a->GenerateEquations(&tree), 1);
    // The second hinge point leaves its body: the spring connects nothing.
    s.spring->GetHingePointList()[1]->DetachFromBody();
    // The result is 0, yet the tree is not left untouched: the rest state and the JhTh equation
    // are already written at that point. What must be missing is the force law and its generalised
    // force term.
    EXPECT_EQ(s.spring->GenerateConstraintEquations(&tree, 1), 0);
    MyString text;
    tree.WriteModelText(text);
    const std::wstring written = Text(text);
    EXPECT_TRUE(Contains(written, L"\tS\\h0 = dll ('Eskarot.dll', 'logH', S);\n")) << written;
    EXPECT_TRUE(Contains(written, L"\tS\\JhTh = dll ('Eskarot.dll', 'JhT', S\\h);\n"));
    EXPECT_FALSE(Contains(written, L"S\\F ="));
    EXPECT_EQ(s.model.GetGeneralisedForceTerms().GetCount(), 0);
}

// Reads the reference rows. The first field of a line is dropped, and the remaining ones must be
// numeric because std::stod throws on text. A missing file gives no lines and fails the check for
// emptiness below.
std::vector<std::vector<double>> Reference() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "spring_reference.csv"));
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream stream(line);
        std::string field;
        std::getline(stream, field, ',');
        std::vector<double> values;
        while (std::getline(stream, field, ','))
            values.push_back(std::stod(field));
        // A row holds 62 numbers: six that the tests here do not use, the stiffness at 6 to 41,
        // the twist at 42 to 47, the dual quaternion at 48 to 55 and the wrench at 56 to 61. Rows
        // of another length, blank lines included, are skipped without a message.
        if (values.size() == 6 + 36 + 6 + 8 + 6) rows.push_back(values);
    }
    EXPECT_FALSE(rows.empty());
    return rows;
}

// Root of the sum of squares over all entries. It turns the tolerances below into relative ones:
// with an expected norm of 10, a factor of 1e-9 allows a difference of 1e-8.
double Norm(const Matrix& m) {
    double sum = 0;
    for (double v : m.values)
        sum += v * v;
    return std::sqrt(sum);
}

// The tree-mode wrench of a spring of the type with the stiffness, its
// state given.
Matrix Wrench(int type, const std::vector<double>& stiffness, const Matrix& state) {
    SpringModel s(type, 0);
    for (int i = 0; i < 36; ++i)
        s.spring->GetKValues()[i] = stiffness[static_cast<size_t>(i)];
    EquationTree tree;
    // Called for the tree it fills; the returned text is not needed here.
    Generate(s, 0, tree);
    NodeEvaluator evaluator(tree);
    // The state is otherwise an integral over time plus its initial value, so it is given directly
    // and the wrench follows from the algebraic equations alone. Its name depends on the law.
    evaluator.Give(type ? L"S\\L" : L"S\\h", state);
    return evaluator.Value(L"S\\W");
}

TEST(Spring3DEquations, BothLawsTransmitTheReferenceWrenchForASmallDisplacement) {
    for (const std::vector<double>& row : Reference()) {
        const std::vector<double> stiffness(row.begin() + 6, row.begin() + 42);
        const Matrix twist(6, 1, std::vector<double>(row.begin() + 42, row.begin() + 48));
        const Matrix dual(8, 1, std::vector<double>(row.begin() + 48, row.begin() + 56));
        const Matrix expected(1, 6, std::vector<double>(row.begin() + 56, row.end()));
        const Matrix byTwist = Wrench(0, stiffness, twist);
        const Matrix byDual = Wrench(1, stiffness, dual);
        // The twist law has to meet the reference almost to rounding. The dual quaternion law
        // agrees with it for small displacements, hence the wider factor of 1e-5 in the two checks
        // that involve it.
        EXPECT_LE(model_test::MaxDifference(byTwist, expected), 1e-9 * Norm(expected));
        EXPECT_LE(model_test::MaxDifference(byDual, expected), 1e-5 * Norm(expected));
        EXPECT_LE(model_test::MaxDifference(byDual, byTwist), 1e-5 * Norm(byTwist));
    }
}

TEST(Spring3DEquations, ASpringAtRestTransmitsNoWrench) {
    for (int type : {0, 1}) {
        SpringModel s(type, 0);
        EquationTree tree;
        Generate(s, 0, tree);
        NodeEvaluator evaluator(tree);
        const wchar_t* state = type ? L"S\\L" : L"S\\h";
        evaluator.Give(state, evaluator.Value(type ? L"S\\Linitial" : L"S\\hinitial"));
        // The bound of 0.0 asks for an exact zero, so the initial state and the rest state must
        // evaluate to identical numbers, not merely close ones.
        EXPECT_LE(model_test::MaxDifference(evaluator.Value(L"S\\W"), Matrix(1, 6)), 0.0) << type;
    }
}

} // namespace spring_equations_test
