// The test evaluator itself: what it computes, and that it refuses what it
// cannot compute rather than guess.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>

#include "NodeEvaluator.h"
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace {

using model_test::Matrix;
using model_test::MaxDifference;
using model_test::NodeEvaluator;

// Each test builds an equation tree by hand, hangs the nodes on it by passing its address, and
// asks a NodeEvaluator for variables by name. The evaluator works back from the asked variable
// through the equations that define it, so values handed in with Give must be there before Value
// is called. The first test checks numbers, the second the failure texts.
TEST(NodeEvaluator, ComputesBlocksProductsAndLibraryCalls) {
    EquationTree tree;
    VariableNode* h = new VariableNode(L"H", &tree);
    h->SetDimensions(4, 4);
    ParameterNode* angles = new ParameterNode(L"angles", &tree);
    angles->SetDimensions(3, 1);
    angles->SetValueAt(0.5, 2, 0);
    new EquationNode(h, new dllFunctionNode(new StringNode(L"Eskarot.dll", &tree),
                                            new StringNode(L"HMatrixFromEulXYZr", &tree), angles, &tree),
                     &tree, 1);
    VariableNode* x = new VariableNode(L"x", &tree);
    x->SetDimensions(3, 1);
    // x[1:2] = H[1:2, 1] * 2, x[3] = q (integrated, given).
    new EquationNode(new IndexNode(x, new RangeNode(new ZeroNode(&tree), new LiteralNode(1, &tree), &tree), &tree),
                     new MultiplyNode(new IndexNode(h, new RangeNode(new ZeroNode(&tree), new LiteralNode(1, &tree), &tree),
                                                    new ZeroNode(&tree), &tree),
                                      new LiteralNode(2, &tree), &tree),
                     &tree, 1);
    VariableNode* q = new VariableNode(L"q", &tree);
    // An integral cannot be worked out from the tree, so q's value comes from Give below, and x[3]
    // becomes 7.
    new EquationNode(q, new PlusNode(new IntNode(q, &tree), new ZeroNode(&tree), &tree), &tree, 1);
    new EquationNode(new IndexNode(x, new LiteralNode(2, &tree), &tree), q, &tree, 1);
    NodeEvaluator evaluator(tree);
    evaluator.Give(L"q", Matrix::Scalar(7));
    // With angles (0, 0, 0.5) the first column of H starts with cos 0.5 and sin 0.5, doubled here.
    // A result of another size gives infinity and fails too.
    EXPECT_LE(MaxDifference(evaluator.Value(L"x"), Matrix(3, 1, {2 * std::cos(0.5), 2 * std::sin(0.5), 7})), 1e-15);
}

TEST(NodeEvaluator, FailsOnWhatItCannotCompute) {
    EquationTree tree;
    VariableNode* f = new VariableNode(L"f", &tree);
    VariableNode* e = new VariableNode(L"e", &tree);
    new EquationNode(e, new ConstraintNode(f, &tree), &tree, 1);
    VariableNode* y = new VariableNode(L"y", &tree);
    new EquationNode(y, new PlusNode(new IntNode(f, &tree), new ZeroNode(&tree), &tree), &tree, 1);
    // A 6 x 6 right side for a 6 x 1 variable.
    VariableNode* h = new VariableNode(L"H", &tree);
    h->SetDimensions(4, 4);
    VariableNode* axes = new VariableNode(L"X", &tree);
    axes->SetDimensions(6, 1);
    new EquationNode(axes, new AdjointNode(h, &tree), &tree, 1);
    NodeEvaluator evaluator(tree);
    // H has no equation, so without this value X would fail on H before its size is compared.
    evaluator.Give(L"H", Matrix(4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // The macro wants exactly one failure holding the text, so a refusal must be reported once.
    EXPECT_NONFATAL_FAILURE(evaluator.Value(L"e"), "does not know");
    EXPECT_NONFATAL_FAILURE(evaluator.Value(L"y"), "integrated");
    EXPECT_NONFATAL_FAILURE(evaluator.Value(L"f"), "no equation");
    EXPECT_NONFATAL_FAILURE(evaluator.Value(L"X"), "6x6 value for a 6x1");
}

} // namespace
