// The generator's building blocks: output vectors, product equations, the
// image format codes and the gravity wrench rows.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "multibody/EquationTree.h"
#include "multibody/GeneratorBlocks.h"
#include "multibody/OperatorNodes.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

// Named: the test sources are built as one unit.
namespace generator_blocks_test {

using model_test::Mechanism;
using model_test::Text;

// A null node gives an empty text, so a block that built nothing fails the comparison instead of
// crashing the run.
std::wstring Written(ExpressionNode* node) {
    MyString text;
    if (node) node->WriteText(text);
    return Text(text);
}

// Writes the whole tree, where Written prints one node. The tests use it to see whether a building
// block has also entered its equation in the tree.
std::wstring ModelText(EquationTree& tree) {
    MyString text;
    tree.WriteModelText(text);
    return Text(text);
}

TEST(GeneratorBlocks, OutputVariableIsAPortOnlyWhenAsked) {
    Mechanism s;
    EquationTree tree;
    BaseVariableNode* plain = s.model.CreateOutputVariable(L"PDotBodies", 0, &tree);
    EXPECT_EQ(s.model.GetPortNodes().GetCount(), 0);
    EXPECT_STREQ(plain->GetClassName(), L"VariableNode");
    EXPECT_EQ(plain->IsHidden(), 0);

    BaseVariableNode* v = s.model.CreateOutputVariable(L"v", 1, &tree);
    // The flag is 7 here and 1 above: a value other than zero asks for a port, not 1 alone. The
    // ports keep the order of the calls, so v is found at index 0 and P at index 1.
    BaseVariableNode* p = s.model.CreateOutputVariable(L"P", 7, &tree);
    ASSERT_EQ(s.model.GetPortNodes().GetCount(), 2);
    const PortNode* first = s.model.GetPortNodes()[0];
    MyString name;
    first->GetName(name);
    EXPECT_EQ(Text(name), L"v");
    EXPECT_EQ(first->GetDomain(), 0);
    EXPECT_EQ(first->GetIsInput(), 0);
    ASSERT_EQ(first->GetVariables().GetCount(), 1);
    // The port must refer to the very node that was returned, not to a second variable of the same
    // name.
    EXPECT_EQ(static_cast<BaseVariableNode*>(first->GetVariables()[0]), v);
    EXPECT_STREQ(v->GetClassName(), L"PortVariableNode");
    EXPECT_EQ(v->IsHidden(), 0);
    EXPECT_EQ(static_cast<BaseVariableNode*>(s.model.GetPortNodes()[1]->GetVariables()[0]), p);
}

TEST(GeneratorBlocks, ProductEquationKeepsOperandOrder) {
    EquationTree tree;
    VariableNode* t = new VariableNode(L"T1_00", &tree);
    VariableNode* j = new VariableNode(L"J1", &tree);
    VariableNode* v = new VariableNode(L"v", &tree);
    EquationNode* equation = CreateProductEquation(t, j, v, &tree);
    EXPECT_EQ(Written(equation), L"T1_00 = J1 * v;");
    // The test never adds the equation itself. Finding it in the tree's text shows that the call
    // has entered it there as well as returned it.
    EXPECT_NE(ModelText(tree).find(L"T1_00 = J1 * v;"), std::wstring::npos) << ModelText(tree);
}

// Three sizes take three paths: no term gives a ZeroNode, one term comes back as the same node
// with no sum around it, and a, b, c become (a + b) + c. The caller's array must still hold its
// terms afterwards.
TEST(GeneratorBlocks, SumOfTermsLeansLeft) {
    Mechanism s;
    EquationTree tree;
    MyArray<ExpressionNode*> terms;
    ExpressionNode* none = s.model.CreateSumOfTerms(terms, &tree);
    EXPECT_STREQ(none->GetClassName(), L"ZeroNode");
    ExpressionNode* a = new VariableNode(L"a", &tree);
    terms.Add(a);
    EXPECT_EQ(s.model.CreateSumOfTerms(terms, &tree), a);
    terms.Add(new VariableNode(L"b", &tree));
    terms.Add(new VariableNode(L"c", &tree));
    ExpressionNode* sum = s.model.CreateSumOfTerms(terms, &tree);
    ASSERT_STREQ(sum->GetClassName(), L"PlusNode");
    EXPECT_EQ(Written(sum), L"a + b + c");
    EXPECT_EQ(Written(sum->GetOperand1()), L"a + b");
    EXPECT_EQ(terms.GetCount(), 3);
}

TEST(GeneratorBlocks, ImageTypeFollowsTheLastExtension) {
    // Code 0 is expected wherever no known extension is found. The comparison ignores case and
    // takes the whole text after the last dot: "dir.png/pic" leaves "png/pic" and "p.pngx" leaves
    // "pngx", which both match nothing, and "DIB" has no dot at all.
    const struct {
        const wchar_t* name;
        int code;
    } cases[] = {
        {L"Icon.JPEG", 3}, {L"x.jpg", 3},  {L"a.b.png", 4}, {L"DIB", 0},     {L"p.DIB", 9},   {L"p.wbmp", 9},
        {L"p.bmp", 1},     {L"p.TIF", 6},  {L"p.tiff", 6},  {L"p.ico", 5},   {L"p.gif", 2},   {L"p.tga", 7},
        {L"p.ras", 15},    {L"p.pcx", 8},  {L"p.wmf", 10},  {L"p.jp2", 11},  {L"p.jpc", 12},  {L"p.pgx", 13},
        {L"p.pnm", 14},    {L"picture", 0}, {L"picture.", 0}, {L"dir.png/pic", 0}, {L"p.pngx", 0}, {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetImageTypeFromExtension(c.name), c.code) << platform::WideToUtf8(c.name);
    EXPECT_EQ(GetImageTypeFromExtension(nullptr), 0);
    // An extension past 63 characters is compared over its first 63.
    EXPECT_EQ(GetImageTypeFromExtension((L"a." + std::wstring(80, L'x')).c_str()), 0);
}

TEST(GeneratorBlocks, CrossComponentFoldsZeroAndUnitCoefficients) {
    // The component is a * H[1, 4] - c * H[2, 4], printed in its shortest form. For a = 2 and c =
    // -3 the minus goes into the coefficient and gives 2 * H[1, 4] + 3 * H[2, 4]. For a = 1 and c
    // = 1 both factors vanish, but the terms stay joined by a plus, hence "+ -H[2, 4]".
    const struct {
        double a, c;
        const wchar_t* text;
    } cases[] = {
        {0, 0, L"0"},
        {0, -1, L"H[2, 4]"},
        {0, 1, L"-H[2, 4]"},
        {0, 9.81, L"-9.81 * H[2, 4]"},
        {1, 0, L"H[1, 4]"},
        {-1, 0, L"-H[1, 4]"},
        {2.5, 0, L"2.5 * H[1, 4]"},
        {1, 1, L"H[1, 4] + -H[2, 4]"},
        {-1, -1, L"-H[1, 4] + H[2, 4]"},
        {2, -3, L"2 * H[1, 4] + 3 * H[2, 4]"},
    };
    for (const auto& c : cases) {
        EquationTree tree;
        // Rows are passed counting from 0 and printed counting from 1, so the rows 0 and 1 of the
        // call below appear as 1 and 2.
        tree.SetOneBasedIndices(1);
        VariableNode* H = new VariableNode(L"H", &tree);
        ExpressionNode* node = CreateCrossComponent(c.a, 0, c.c, 1, H, &tree);
        MyString text;
        node->WriteText(text);
        EXPECT_EQ(Text(text), c.text) << c.a << " " << c.c;
    }
    EquationTree tree;
    tree.SetOneBasedIndices(1);
    VariableNode* H = new VariableNode(L"H", &tree);
    // Coefficients that are nodes have no value to fold, so both products and the minus between
    // them stay. Rows 2 and 0 print as 3 and 1.
    ExpressionNode* node =
        CreateCrossComponentOfNodes(new VariableNode(L"a", &tree), 2, new VariableNode(L"c", &tree), 0, H, &tree);
    MyString text;
    node->WriteText(text);
    EXPECT_EQ(Text(text), L"a * H[3, 4] - c * H[1, 4]");
}

// A body "Arm" hanging from "Base" by a joint of the type, with its own
// equations generated; the wrench row of Arm built into the same tree.
struct WrenchCase {
    const wchar_t* name;
    double g1, g2, g3;
    // Nonzero takes gravity from a 3 x 1 parameter node; g1 to g3 then play no part in the
    // expected row.
    int fromInput = 0;
    int jointType = kPureRotationJoint;
};

// Returns the row without its leading tab and closing semicolon, or "none" if no wrench was made.
// The argument made tells the two apart without relying on the text.
std::wstring WrenchText(const WrenchCase& c, int& made) {
    Mechanism s;
    Body3D* base = s.AddBody(L"Base", L"Base");
    Body3D* arm = s.AddBody(L"Arm", L"Arm");
    s.AddJoint(base, arm, L"J", c.jointType);
    EXPECT_EQ(s.Walk(base), 1);
    EquationTree tree;
    tree.SetOneBasedIndices(1);
    // Only Base is asked. The generation goes on through the joint to Arm, whose mass and AbsH the
    // wrench row refers to.
    EXPECT_EQ(base->GenerateEquations(&tree), 1);
    s.model.SetGravity(c.g1, c.g2, c.g3);
    ParameterNode* gravity = nullptr;
    if (c.fromInput) {
        gravity = new ParameterNode(L"gravity", &tree);
        gravity->SetDimensions(3, 1);
    }
    // Taken after the gravity parameter has been added, so a difference found later can only come
    // from the wrench call.
    const std::wstring before = ModelText(tree);
    VariableNode* wrench = nullptr;
    if (gravity) {
        wrench = s.model.CreateGravityWrenchFromInput(arm, gravity, &tree, L"wrenchGrav1");
    } else {
        wrench = s.model.CreateGravityWrench(arm, &tree, L"wrenchGrav1");
    }
    made = wrench != nullptr;
    if (!wrench) {
        // A call that returns null must leave no trace: neither a changed text nor a node under
        // the wrench's name.
        EXPECT_EQ(ModelText(tree), before);
        EXPECT_EQ(tree.FindNode(L"wrenchGrav1"), nullptr);
        return L"none";
    }
    EXPECT_EQ(wrench->IsHidden(), 1);
    EXPECT_EQ(wrench->GetRows(), 1);
    EXPECT_EQ(wrench->GetColumns(), 6);
    // The row is the last equation of the tree.
    const std::wstring text = ModelText(tree);
    const size_t start = text.rfind(L"\twrenchGrav1 = ");
    // If the row is missing, the whole model text is returned, so the failed comparison shows what
    // was written instead.
    if (start == std::wstring::npos) return text;
    return text.substr(start + 1, text.find(L";\n", start) - start - 1);
}

TEST(GeneratorBlocks, GravityWrenchRowsPrintFoldedOrOverTheGravityNode) {
    // The first three entries are the cross product of Arm's position, column 4 of AbsH, with
    // gravity; the last three are gravity itself. For (0, 0, -9.81) that is -9.81 * y, 9.81 * x
    // and 0. Zero gravity makes no row, and neither does a welded Arm, even with gravity from an
    // input.
    const struct {
        WrenchCase c;
        const wchar_t* text;
    } cases[] = {
        {{L"default", 0, 0, -9.81}, L"wrenchGrav1 = Arm\\mass * [-9.81 * Arm\\AbsH[2, 4], 9.81 * Arm\\AbsH[1, 4], 0, 0, 0, -9.81]"},
        {{L"unit", 0, 0, 1}, L"wrenchGrav1 = Arm\\mass * [Arm\\AbsH[2, 4], -Arm\\AbsH[1, 4], 0, 0, 0, 1]"},
        {{L"zero", 0, 0, 0}, L"none"},
        {{L"welded", 0, 0, -9.81, 0, kWeldJoint}, L"none"},
        {{L"welded from input", 0, 0, -9.81, 1, kWeldJoint}, L"none"},
        {{L"from input", 0, 0, 0, 1},
         L"wrenchGrav1 = Arm\\mass * [gravity[3] * Arm\\AbsH[2, 4] - gravity[2] * Arm\\AbsH[3, 4], gravity[1] * "
         L"Arm\\AbsH[3, 4] - gravity[3] * Arm\\AbsH[1, 4], gravity[2] * Arm\\AbsH[1, 4] - gravity[1] * "
         L"Arm\\AbsH[2, 4], gravity[1], gravity[2], gravity[3]]"},
    };
    for (const auto& row : cases) {
        int made = 0;
        EXPECT_EQ(WrenchText(row.c, made), row.text) << platform::WideToUtf8(row.c.name);
        EXPECT_EQ(made, std::wstring(row.text) != L"none");
    }
}

// A gravity that "%g" would round is written with every digit: each
// literal of the row reads back to the very value.
TEST(GeneratorBlocks, GravityLiteralsKeepAllDigits) {
    int made = 0;
    const std::wstring text = WrenchText({L"exact digits", 0, 0, -9.80665123}, made);
    ASSERT_EQ(made, 1);
    const std::wstring head = L"wrenchGrav1 = Arm\\mass * [";
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    // The row holds its literal three times: before AbsH[2, 4], before AbsH[1, 4] with the sign
    // turned, and alone as the last entry. These positions cut the three apart.
    const size_t first = text.find(L" * Arm\\AbsH[2, 4]");
    const size_t second = text.find(L" * Arm\\AbsH[1, 4]");
    const size_t last = text.rfind(L", ");
    ASSERT_NE(first, std::wstring::npos) << text;
    ASSERT_NE(second, std::wstring::npos) << text;
    EXPECT_EQ(std::stod(text.substr(head.size(), first - head.size())), -9.80665123) << text;
    // The search runs backwards from the factor and stops at the separator in front of the second
    // entry. A forward search would stop at the comma inside "AbsH[2, 4]".
    const size_t secondStart = text.rfind(L", ", second) + 2;
    EXPECT_EQ(std::stod(text.substr(secondStart, second - secondStart)), 9.80665123) << text;
    // The 3 takes off the two characters of the separator and the closing bracket. The comparison
    // is exact on purpose, since a tolerance would let a rounded literal pass.
    EXPECT_EQ(std::stod(text.substr(last + 2, text.size() - last - 3)), -9.80665123) << text;
    EXPECT_EQ(text.find(L"9.80665]"), std::wstring::npos) << text;
}

} // namespace generator_blocks_test
