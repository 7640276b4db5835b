// Tests of the expression trees: printing of every node kind, declarations
// and the model text, copies into another tree, derivatives, and the graph
// library underneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"
#include "platform/format.h"

namespace {

std::wstring Text(ExpressionNode* node) {
    MyString text;
    node->WriteText(text);
    return text.GetString();
}

// Nodes of the tree that still exist.
int LiveNodes(const EquationTree& tree) {
    std::vector<Node*> nodes;
    tree.GetNodes(nodes);
    int n = 0;
    // A deleted node leaves a null in the list and the list keeps its length, so the size alone
    // would count too many.
    for (Node* node : nodes)
        n += node != nullptr;
    return n;
}

// The tree comes first because members are constructed in order and the variables need it. They
// register with it as they are made, so each starts out declared.
struct Fixture {
    EquationTree tree;
    VariableNode* a = new VariableNode(L"a", &tree);
    VariableNode* b = new VariableNode(L"b", &tree);
    VariableNode* c = new VariableNode(L"c", &tree);
    VariableNode* x = new VariableNode(L"x", &tree);
    VariableNode* m = new VariableNode(L"m", &tree);
};

// Each case builds an expression and compares its whole printed text. The first case names show
// the grouping in the tree, the expected strings the grouping that survives printing: brackets
// vanish where the inner operator has higher precedence, as in a + b - c.
TEST(ExpressionPrinting, TableOfExpressions) {
    struct Case {
        const char* name;
        std::function<ExpressionNode*(Fixture&)> build;
        const wchar_t* expected;
    } cases[] = {
        {"a - (b + c)", [](Fixture& f) { return new MinusNode(f.a, new PlusNode(f.b, f.c, &f.tree), &f.tree); },
         L"a - (b + c)"},
        {"(a + b) - c", [](Fixture& f) { return new MinusNode(new PlusNode(f.a, f.b, &f.tree), f.c, &f.tree); },
         L"(a + b) - c"},
        {"a + (b - c)", [](Fixture& f) { return new PlusNode(f.a, new MinusNode(f.b, f.c, &f.tree), &f.tree); },
         L"a + b - c"},
        {"(a - b) - c", [](Fixture& f) { return new MinusNode(new MinusNode(f.a, f.b, &f.tree), f.c, &f.tree); },
         L"(a - b) - c"},
        {"a * (b / c)", [](Fixture& f) { return new MultiplyNode(f.a, new DivideNode(f.b, f.c, &f.tree), &f.tree); },
         L"a * b / c"},
        {"(a * b) / c", [](Fixture& f) { return new DivideNode(new MultiplyNode(f.a, f.b, &f.tree), f.c, &f.tree); },
         L"(a * b) / c"},
        {"(a / b) / c", [](Fixture& f) { return new DivideNode(new DivideNode(f.a, f.b, &f.tree), f.c, &f.tree); },
         L"(a / b) / c"},
        {"(a + b) > c", [](Fixture& f) { return new GreaterNode(new PlusNode(f.a, f.b, &f.tree), f.c, &f.tree); },
         L"(a + b) > c"},
        {"a < b", [](Fixture& f) { return new SmallerNode(f.a, f.b, &f.tree); }, L"a < b"},
        {"-(a * b)", [](Fixture& f) { return new PrefixMinusNode(new MultiplyNode(f.a, f.b, &f.tree), &f.tree); },
         L"-(a * b)"},
        {"-(-x)", [](Fixture& f) { return new PrefixMinusNode(new PrefixMinusNode(f.x, &f.tree), &f.tree); },
         L"-(-x)"},
        {"a - -1", [](Fixture& f) { return new MinusNode(f.a, new LiteralNode(-1, &f.tree), &f.tree); }, L"a - -1"},
        {"equation", [](Fixture& f) { return new EquationNode(f.a, new PlusNode(f.b, f.c, &f.tree), &f.tree, 1); },
         L"a = b + c;"},
        {"literals",
         [](Fixture& f) {
             return new ParenthesisNode(new LiteralNode(0.5, &f.tree), &f.tree);
         },
         L"(0.5)"},
        {"large literal", [](Fixture& f) { return new LiteralNode(1e6, &f.tree); }, L"1e+06"},
        {"long literal keeps its digits", [](Fixture& f) { return new LiteralNode(9.80665123, &f.tree); },
         L"9.8066512299999999"},
        {"zero and one", [](Fixture& f) { return new PlusNode(new ZeroNode(&f.tree), new OneNode(&f.tree), &f.tree); },
         L"0 + 1"},
        {"index from literals",
         [](Fixture& f) {
             // Stored indices count from 0. The tree writes them from 1 here without being told
             // to, so 0 and 2 become 1 and 3.
             return new IndexNode(f.m, new LiteralNode(0, &f.tree), new LiteralNode(2, &f.tree), &f.tree);
         },
         L"m[1, 3]"},
        {"index by a variable", [](Fixture& f) { return new IndexNode(f.m, f.x, &f.tree); }, L"m[1 + (x)]"},
        {"index by an expression",
         [](Fixture& f) { return new IndexNode(f.m, new PlusNode(f.a, f.b, &f.tree), &f.tree); }, L"m[1 + (a + b)]"},
        {"range",
         [](Fixture& f) {
             // The range is a single index whose two ends are shifted one by one. Had it been
             // treated like the sum above, the text would be m[1 + (0:2)].
             return new IndexNode(f.m, new RangeNode(new LiteralNode(0, &f.tree), new LiteralNode(2, &f.tree), &f.tree),
                                  &f.tree);
         },
         L"m[1:3]"},
        {"range, plain", [](Fixture& f) { return new RangeNode(f.a, f.b, &f.tree); }, L"a:b"},
        {"matrix",
         [](Fixture& f) {
             return new MatrixNode({f.a, f.b, new ZeroNode(&f.tree), f.c}, 2, 2, &f.tree);
         },
         L"[a, b;\n\t\t\t\t0, c]"},
        {"column", [](Fixture& f) { return new MatrixNode({f.a, f.b}, 2, &f.tree); }, L"[a;\n\t\t\t\tb]"},
        {"functions",
         [](Fixture& f) {
             return new MultiplyHNode(new SineNode(f.x, &f.tree),
                                      new LinsolveNode(new TransposeNode(f.a, &f.tree), new InverseHNode(f.b, &f.tree),
                                                       new SkewNode(f.c, &f.tree), &f.tree),
                                      &f.tree);
         },
         L"multiplyH (sin (x), linsolve (transpose (a), inverseH (b), skew (c)))"},
        {"function arguments take no parentheses",
         [](Fixture& f) { return new CosineNode(new PlusNode(f.a, f.b, &f.tree), &f.tree); }, L"cos (a + b)"},
        {"other functions",
         [](Fixture& f) {
             // The sum leans to the right, each PlusNode holding the rest as its second operand.
             // It still prints flat, since a sum inside a sum takes no brackets.
             return new PlusNode(
                 new AdjointNode(f.a, f.b, &f.tree),
                 new PlusNode(new adjointNode(f.a, &f.tree),
                              new PlusNode(new HomogeneousNode(f.a, f.b, &f.tree),
                                           new PlusNode(new EyeNode(new LiteralNode(3, &f.tree), &f.tree),
                                                        new PlusNode(new IntNode(f.x, &f.tree),
                                                                     new PlusNode(new ConstraintNode(f.x, &f.tree),
                                                                                  new InverseNode(f.m, &f.tree), &f.tree),
                                                                     &f.tree),
                                                        &f.tree),
                                           &f.tree),
                              &f.tree),
                 &f.tree);
         },
         L"Adjoint (a, b) + adjoint (a) + homogeneous (a, b) + eye (3) + int (x) + constraint (x) + inverse (m)"},
        {"no arguments", [](Fixture& f) { return new SineNode(nullptr, &f.tree); }, L"sin ()"},
        {"dll call",
         [](Fixture& f) {
             return new dllFunctionNode(new StringNode(L"Eskarot.dll", &f.tree), new StringNode(L"logH", &f.tree), f.m,
                                        &f.tree);
         },
         L"dll ('Eskarot.dll', 'logH', m)"},
        {"if then else",
         [](Fixture& f) {
             return new IfExpressionNode(new GreaterNode(f.a, f.b, &f.tree), f.a, f.b, &f.tree);
         },
         L"if (a > b) then\n\t\t\ta\n\t\telse\n\t\t\tb\n\t\tend"},
        {"if then", [](Fixture& f) { return new IfExpressionNode(f.a, f.b, nullptr, &f.tree); },
         L"if (a) then\n\t\t\tb\n\t\tend"},
        {"if alone", [](Fixture& f) { return new IfExpressionNode(f.a, nullptr, nullptr, &f.tree); }, L""},
        {"parenthesis of two", [](Fixture& f) {
             // The constructor takes one operand; AddChild appends the second, which makes
             // WriteText use its comma.
             ParenthesisNode* p = new ParenthesisNode(f.a, &f.tree);
             p->AddChild(f.b, 0);
             return p;
         },
         L"(a,b)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each case keeps the nodes and names of earlier cases out of the next.
        Fixture f;
        EXPECT_EQ(Text(c.build(f)), c.expected);
    }
}

TEST(ExpressionPrinting, ZeroBasedIndicesAndPlusOneForms) {
    Fixture f;
    // With the setting off, IndexNode calls WriteText for its indices, and the stored 0 and 2
    // appear unchanged.
    f.tree.SetOneBasedIndices(0);
    EXPECT_EQ(Text(new IndexNode(f.m, new LiteralNode(0, &f.tree), new LiteralNode(2, &f.tree), &f.tree)),
              L"m[0, 2]");
    // All three nodes append to one string, so the expected text runs together: 1 for zero plus
    // one, 's' unchanged for the string, and 1 + (a + b) for the sum, which has no number to add
    // to.
    MyString text;
    (new ZeroNode(&f.tree))->WriteTextPlusOne(text);
    (new StringNode(L"s", &f.tree))->WriteTextPlusOne(text);
    (new PlusNode(f.a, f.b, &f.tree))->WriteTextPlusOne(text);
    EXPECT_STREQ(text.GetString(), L"1's'1 + (a + b)");
}

// Builds a model with entries in six sections and compares the whole text, so the order of
// sections and of lines within them counts as well. Variables come out in order of creation,
// whatever was created between them.
TEST(ExpressionDeclarations, LinesAndModelText) {
    EquationTree tree;
    VariableNode* q = new VariableNode(L"q", &tree);
    q->SetDimensions(3, 1);
    ParameterNode* M = new ParameterNode(L"M", &tree);
    M->SetDimensions(3, 3);
    for (int i = 0; i < 3; ++i)
        M->SetValueAt(1, i, i);
    M->SetHidden(1);
    ConstantNode* g = new ConstantNode(L"g", &tree);
    g->SetValueAt(9.81, 0, 0);
    ParameterNode* p = new ParameterNode(L"p", &tree);
    p->SetDimensions(2, 1);
    p->SetValueAt(0.1, 0, 0);
    p->SetValueAt(0.2, 1, 0);
    ParameterNode* pi = new ParameterNode(L"pi", &tree);
    pi->SetValueAt(3.14159265, 0, 0);
    VariableNode* none = new VariableNode(L"none", &tree);
    // A variable of this type gets no declaration text, but its turn still yields a line break:
    // the expected text has an empty line between q and k.
    int noType = kNoType;
    none->SetDataType(&noType);
    VariableNode* k = new VariableNode(L"k", &tree);
    int integer = kIntegerType;
    k->SetDataType(&integer);
    k->SetGlobal(1);
    ConstantNode* unused = new ConstantNode(L"unused", &tree);
    // Clearing the flag also unregisters the constant, so unused is missing from the expected
    // text.
    unused->ClearUsed();

    (new EquationNode(q, new MatrixNode({new ZeroNode(&tree), new OneNode(&tree), g}, 3, &tree), &tree, 1))
        ->SetSection(kInitialSection);
    // No section is set here, and the equation lands under equations.
    new EquationNode(k, new LiteralNode(2, &tree), &tree, 1);
    (new EquationNode(g, pi, &tree, 1))->SetSection(kFinalSection);
    tree.SetExtraParameters(MyString(L"\treal extra = 1;"));
    // The trailing blank line is dropped: the expected text goes from extra = 2; straight to
    // finalequations.
    tree.SetExtraEquations(MyString(L"\textra = 2;\n \n"));

    MyString text;
    tree.WriteModelText(text);
    EXPECT_STREQ(text.GetString(), L"constants\n"
                                   L"\treal g = 9.81;\n"
                                   L"variables\n"
                                   L"\treal q[3];\n"
                                   L"\n"
                                   L"\tinteger global k;\n"
                                   L"parameters\n"
                                   L"\treal hidden M[3,3] = [\n\t\t\t1, 0, 0;\n\t\t\t0, 1, 0;\n\t\t\t0, 0, 1];\n"
                                   L"\treal p[2] = [0.1; 0.2];\n"
                                   L"\treal pi = 3.14159265;\n"
                                   L"\treal extra = 1;\n"
                                   L"initialequations\n"
                                   L"\tq = [0;\n\t\t\t\t1;\n\t\t\t\tg];\n"
                                   L"equations\n"
                                   L"\tk = 2;\n"
                                   L"\textra = 2;\n"
                                   L"finalequations\n"
                                   L"\tg = pi;\n");
}

TEST(ExpressionDeclarations, EmptyTreeAndBlankFinalEquations) {
    EquationTree tree;
    MyString text;
    tree.WriteModelText(text);
    EXPECT_STREQ(text.GetString(), L"");
    // Extra text of nothing but white space counts as empty and does not bring up the
    // finalequations heading.
    tree.SetExtraFinalEquations(MyString(L"  \n\t"));
    tree.WriteModelText(text);
    EXPECT_STREQ(text.GetString(), L"");
}

// Copies one equation twice into a tree that already has an x, and checks what is shared and what
// is made anew: variables are found by name, while each copy adds a root of its own.
TEST(ExpressionCopies, SharedVariablesWholeValuesAndSamePrint) {
    Fixture f;
    f.m->SetDimensions(2, 2);
    // The last element of the 2 x 2 value is set, so a copy that took only the first element or
    // lost the dimensions would show.
    f.m->SetValueAt(4, 1, 1);
    // The range in the sum keeps its bounds outside the operand links, so equal printing later
    // also proves that RangeNode::CopyInto brings them along.
    ExpressionNode* e = new EquationNode(
        f.a, new PlusNode(new MultiplyNode(f.x, new IndexNode(f.m, new LiteralNode(1, &f.tree), &f.tree), &f.tree),
                          new RangeNode(new LiteralNode(0, &f.tree), f.x, &f.tree), &f.tree),
        &f.tree, 1);
    EquationTree target;
    VariableNode* existing = new VariableNode(L"x", &target);
    ExpressionNode* copy = e->Copy(&target);
    ExpressionNode* again = e->Copy(&target);
    EXPECT_EQ(Text(copy), Text(e));
    EXPECT_EQ(Text(again), Text(e));
    // EquationNode::CopyInto adds its target as a root each time, so two copies give two roots.
    EXPECT_EQ(target.GetRootCount(), 2);
    // x is the node the target had; m is built once, with its whole value.
    std::vector<ExpressionNode*> operands;
    // The path goes from the equation to its right side and on to the product, whose first operand
    // is x. Comparing pointers shows sharing, which equal text could not.
    copy->GetOperand2()->GetOperand1()->GetOperands(operands);
    EXPECT_EQ(operands[0], existing);
    auto* m = dynamic_cast<BaseVariableNode*>(target.FindNode(L"m"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRows(), 2);
    EXPECT_EQ(m->GetValueAt(1, 1), 4.0);
    // Counts declarations by name: two copies of the equation must have registered m once between
    // them.
    int ms = 0;
    for (BaseVariableNode* v : target.GetDeclaredVariables())
        ms += v->HasName(L"m");
    EXPECT_EQ(ms, 1);
    // Without a target tree a variable is itself.
    EXPECT_EQ(f.x->Copy(nullptr), f.x);
    ParameterNode* p = new ParameterNode(L"p", &f.tree);
    p->SetHidden(1);
    p->SetGlobal(1);
    p->SetValueAt(2.5, 0, 0);
    // The value travels with the copy, the hidden and global flags do not.
    auto* pc = static_cast<BaseVariableNode*>(p->Copy(&target));
    EXPECT_EQ(pc->GetValueAt(0, 0), 2.5);
    EXPECT_EQ(pc->IsHidden(), 0);
    EXPECT_EQ(pc->IsGlobal(), 0);
    // The equation has two operands; asking beyond them gives null, which MatrixNode::WriteText
    // relies on for missing elements.
    EXPECT_EQ(e->GetOperand(3), nullptr);
    EXPECT_EQ(e->GetOperand4(), nullptr);
}

// Expected texts show derivatives nearly raw: factors of 1 and terms times 0 stay, while a negated
// zero becomes 0 and a double negation disappears. Where the expectation is null, the tree must
// also be left with as many living nodes as before.
TEST(ExpressionDerivatives, TableOfDerivatives) {
    struct Case {
        const char* name;
        std::function<ExpressionNode*(Fixture&)> build;
        const wchar_t* expected; // null: no derivative
    } cases[] = {
        {"x", [](Fixture& f) { return f.x; }, L"1"},
        {"y", [](Fixture& f) { return f.a; }, L"0"},
        {"literal", [](Fixture& f) { return new LiteralNode(3.5, &f.tree); }, L"0"},
        {"sin", [](Fixture& f) { return new SineNode(f.x, &f.tree); }, L"cos (x) * 1"},
        {"cos", [](Fixture& f) { return new CosineNode(f.x, &f.tree); }, L"-sin (x) * 1"},
        {"sin of cos",
         [](Fixture& f) { return new SineNode(new CosineNode(f.x, &f.tree), &f.tree); },
         L"cos (cos (x)) * -sin (x) * 1"},
        {"product", [](Fixture& f) { return new MultiplyNode(f.x, f.a, &f.tree); }, L"1 * a + x * 0"},
        {"quotient", [](Fixture& f) { return new DivideNode(f.x, f.a, &f.tree); }, L"(1 * a - x * 0) / (a * a)"},
        {"sum", [](Fixture& f) { return new PlusNode(f.x, new LiteralNode(2, &f.tree), &f.tree); }, L"1 + 0"},
        {"difference", [](Fixture& f) { return new MinusNode(f.a, f.x, &f.tree); }, L"0 - 1"},
        {"negated zero", [](Fixture& f) { return new PrefixMinusNode(new ZeroNode(&f.tree), &f.tree); }, L"0"},
        {"double negation",
         [](Fixture& f) { return new PrefixMinusNode(new PrefixMinusNode(f.x, &f.tree), &f.tree); }, L"1"},
        {"parenthesis", [](Fixture& f) { return new ParenthesisNode(f.x, &f.tree); }, L"(1)"},
        {"matrix", [](Fixture& f) { return new MatrixNode({f.x, f.a}, 2, &f.tree); }, L"[1;\n\t\t\t\t0]"},
        {"index", [](Fixture& f) { return new IndexNode(f.x, new LiteralNode(0, &f.tree), &f.tree); }, L"1[1]"},
        {"eye", [](Fixture& f) { return new EyeNode(f.x, &f.tree); }, L"0 * eye (x) * 1"},
        {"equation", [](Fixture& f) { return new EquationNode(f.a, new SineNode(f.x, &f.tree), &f.tree, 0); },
         L"cos (x) * 1"},
        {"transpose", [](Fixture& f) { return new TransposeNode(f.x, &f.tree); }, nullptr},
        {"inverse of a sum",
         [](Fixture& f) { return new InverseNode(new PlusNode(f.x, f.a, &f.tree), &f.tree); }, nullptr},
        {"if", [](Fixture& f) { return new IfExpressionNode(new GreaterNode(f.x, f.a, &f.tree), f.x, f.a, &f.tree); },
         nullptr},
        {"sum with a transpose",
         [](Fixture& f) { return new PlusNode(new SineNode(f.x, &f.tree), new TransposeNode(f.x, &f.tree), &f.tree); },
         nullptr},
        {"matrix with a transpose",
         [](Fixture& f) {
             // The sine comes first and succeeds, so its finished derivative has to be discarded
             // again once the transpose fails.
             return new MatrixNode({new SineNode(f.x, &f.tree), new TransposeNode(f.x, &f.tree)}, 2, &f.tree);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ExpressionNode* e = c.build(f);
        // Counted after the expression is built, so that the difference is what Derivative itself
        // created.
        const int before = LiveNodes(f.tree);
        ExpressionNode* d = e->Derivative(f.x, &f.tree);
        if (c.expected) {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(Text(d), c.expected);
        } else {
            EXPECT_EQ(d, nullptr);
            // A failed derivative may add places to the node list, but no living nodes.
            EXPECT_EQ(LiveNodes(f.tree), before);
        }
    }
}

// Checks the chain from a variable to its defining equation: sin (y) gives cos (y) times the
// derivative of y, which is taken from the right side x * x as 1 * x + x * 1.
TEST(ExpressionDerivatives, DefinedVariableFollowsItsDefinition) {
    Fixture f;
    VariableNode* y = new VariableNode(L"y", &f.tree);
    EquationNode* definition = new EquationNode(y, new MultiplyNode(f.x, f.x, &f.tree), &f.tree, 1);
    // Type 2 on the branch from the equation to y makes the equation the defining node of y; a
    // variable with none would have derivative 0 here.
    definition->FindChildBranch(y)->SetBranchType(2);
    ExpressionNode* d = (new SineNode(y, &f.tree))->Derivative(f.x, &f.tree);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(d), L"cos (y) * (1 * x + x * 1)");
}

// The value of a scalar expression with x given.
double Evaluate(ExpressionNode* e, VariableNode* x, double x0) {
    auto operand = [&](int i) { return Evaluate(e->GetOperand(i), x, x0); };
    switch (e->GetKind()) {
    case kVariableNode:
        // x is recognised by its pointer, so a derivative must share the node and not hold a
        // duplicate; other variables give their stored value.
        return e == x ? x0 : static_cast<BaseVariableNode*>(e)->GetValueAt(0, 0);
    case kLiteralNode:
    case kZeroNode:
    case kOneNode:
        return static_cast<BaseVariableNode*>(e)->GetValueAt(0, 0);
    case kPlusNode: return operand(0) + operand(1);
    case kMinusNode: return operand(0) - operand(1);
    case kMultiplyNode: return operand(0) * operand(1);
    case kDivideNode: return operand(0) / operand(1);
    case kPrefixMinusNode: return -operand(0);
    case kParenthesisNode: return operand(0);
    case kSineNode: return std::sin(operand(0));
    case kCosineNode: return std::cos(operand(0));
    }
    // An unknown kind fails the test without stopping it, and the NAN returned makes EXPECT_NEAR
    // fail as well.
    ADD_FAILURE() << "cannot evaluate kind " << e->GetKind();
    return NAN;
}

// Derivatives evaluated against central differences from numpy
// (tests/data/central_differences.py).
TEST(ExpressionDerivatives, AgreeWithCentralDifferences) {
    std::map<std::string, std::function<ExpressionNode*(Fixture&)>> expressions = {
        {"sin_times_cos",
         [](Fixture& f) { return new MultiplyNode(new SineNode(f.x, &f.tree), new CosineNode(f.x, &f.tree), &f.tree); }},
        {"quotient",
         [](Fixture& f) {
             return new DivideNode(f.x, new PlusNode(new OneNode(&f.tree), new MultiplyNode(f.x, f.x, &f.tree), &f.tree),
                                   &f.tree);
         }},
        {"chain_minus_square",
         [](Fixture& f) {
             return new MinusNode(new SineNode(new CosineNode(f.x, &f.tree), &f.tree),
                                  new MultiplyNode(f.x, f.x, &f.tree), &f.tree);
         }},
        {"negated_product",
         [](Fixture& f) {
             return new PrefixMinusNode(new MultiplyNode(f.x, new SineNode(f.x, &f.tree), &f.tree), &f.tree);
         }},
    };
    std::ifstream table(std::string(VELTRA_TEST_DATA_DIR) + "/central_differences.csv");
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name, x0, value;
        std::getline(fields, name, ',');
        std::getline(fields, x0, ',');
        std::getline(fields, value, ',');
        SCOPED_TRACE(line);
        // Tested before the lookup, because operator[] would insert an empty function for an
        // unknown name, and calling that throws.
        ASSERT_TRUE(expressions.count(name));
        Fixture f;
        ExpressionNode* d = expressions[name](f)->Derivative(f.x, &f.tree);
        ASSERT_NE(d, nullptr);
        // The tolerance is absolute and leaves room for the error of the difference quotients,
        // which are approximations themselves.
        EXPECT_NEAR(Evaluate(d, f.x, platform::StrToDouble(x0.c_str())), platform::StrToDouble(value.c_str()), 1e-6) << Text(d);
        ++rows;
    }
    // A table that cannot be opened gives no lines and skips the loop; without this check the test
    // would then pass.
    EXPECT_GT(rows, 0);
}

TEST(Graph, LinksAndDeletion) {
    // Types 1 and 2 reverse into each other; 5 has no counterpart and gives 0.
    EXPECT_EQ(ReverseBranchType(1), 2);
    EXPECT_EQ(ReverseBranchType(2), 1);
    EXPECT_EQ(ReverseBranchType(5), 0);
    Tree tree(L"t");
    TreeNode* root = new TreeNode(L"root", &tree);
    TreeNode* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = new TreeNode((L"k" + std::to_wstring(i)).c_str(), &tree);
        root->AddChild(kids[i], 0);
    }
    // A type of 1 towards the parent makes k1 the defining node of k0, although root was its
    // parent first.
    kids[0]->AddParent(kids[1], 1);
    EXPECT_EQ(kids[0]->GetDefiningNode(), kids[1]);
    root->PropagateLinkType();
    EXPECT_EQ(kids[2]->GetDefiningNode(), root);
    root->RemoveAllChildren();
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(kids[2]->GetParentCount(), 0);
    // k0 has lost its link to root but keeps the one to k1, which clearing root's children does
    // not concern.
    EXPECT_EQ(kids[0]->GetParentCount(), 1);
    tree.DeleteNode(kids[1]);
    EXPECT_EQ(kids[0]->GetParentCount(), 0);
    EXPECT_EQ(tree.FindNode(L"k1"), nullptr);
    EXPECT_EQ(tree.FindNode(L"k2"), kids[2]);
    std::vector<Node*> nodes;
    tree.GetNodes(nodes);
    // The list keeps its four places in order of creation, root, k0, k1 and k2, so the one at
    // index 2 is now null.
    EXPECT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[2], nullptr);
}

// Deleting a partial result costs what it holds, not what the tree holds:
// no node of it makes DetachNode look through every branch of the tree, and
// the roots, the declared variables and the links of the shared variable
// stay as they were.
TEST(Graph, DeletingAPartialResultLeavesTheRestAndSearchesNoBranches) {
    Fixture f;
    ExpressionNode* sum = nullptr;
    for (int i = 0; i < 2000; ++i) {
        VariableNode* v = new VariableNode((L"v" + std::to_wstring(i)).c_str(), &f.tree);
        ExpressionNode* term = new SineNode(new MultiplyNode(v, f.x, &f.tree), &f.tree);
        sum = sum ? new PlusNode(sum, term, &f.tree) : term;
    }
    new EquationNode(f.a, sum, &f.tree, 1);
    const int live = LiveNodes(f.tree);
    const size_t declared = f.tree.GetDeclaredVariables().size();
    const int xParents = f.x->GetParentCount();
    ExpressionNode* d = sum->Derivative(f.x, &f.tree);
    ASSERT_NE(d, nullptr);
    // Copy finds x by name in the same tree, so the derivative refers to the original x and adds
    // parents to it.
    EXPECT_GT(f.x->GetParentCount(), xParents);
    f.tree.DeleteSubtree(d);
    EXPECT_EQ(f.tree.GetBranchSearchCount(), 0u);
    EXPECT_EQ(LiveNodes(f.tree), live);
    EXPECT_EQ(f.tree.GetDeclaredVariables().size(), declared);
    EXPECT_EQ(f.tree.GetRootCount(), 1);
    EXPECT_EQ(f.x->GetParentCount(), xParents);
    MyString text;
    f.tree.WriteRoots(text);
    // rfind with start 0 tests for a prefix. The sum leans to the left and still prints without
    // brackets.
    EXPECT_EQ(std::wstring(text.GetString()).rfind(L"\ta = sin (v0 * x) + sin (v1 * x) + sin (v2 * x) + ", 0), 0u);
}

// What the fast paths must not lose: a plain branch made at a node, a branch
// end moved to another node, a root added twice, a variable declared twice.
TEST(Graph, DeletedNodesLeaveNoReferenceBehind) {
    Fixture f;
    Branch* plain = new Branch(f.a, f.b, &f.tree);
    Branch* moved = new Branch(f.c, f.c, &f.tree);
    // The branch was made with both ends at c and is moved afterwards, so x has to learn of it
    // through SetTo.
    moved->SetTo(f.x);
    f.tree.DeleteNode(f.a);
    // Deleting a clears only the end that pointed to it; the branch itself stays, still tied to b.
    EXPECT_EQ(plain->GetFrom(), nullptr);
    EXPECT_EQ(plain->GetTo(), f.b);
    f.tree.DeleteNode(f.x);
    EXPECT_EQ(moved->GetTo(), nullptr);
    EXPECT_EQ(moved->GetFrom(), f.c);
    f.tree.DeleteNode(f.c);
    EXPECT_EQ(moved->GetFrom(), nullptr);

    // The constructor already adds the equation as a root, so the next call enters it a second
    // time, and RemoveRoot takes away one entry, not both.
    TreeNode* root = new EquationNode(f.b, f.m, &f.tree, 1);
    f.tree.AddRoot(root);
    f.tree.RemoveRoot(root);
    EXPECT_TRUE(f.tree.IsRoot(root));
    // Declarations follow the same pattern: the fixture registered m once, this adds a second
    // entry, and one of them remains.
    f.tree.RegisterVariable(f.m);
    f.tree.UnregisterVariable(f.m);
    const auto& declared = f.tree.GetDeclaredVariables();
    EXPECT_EQ(std::count(declared.begin(), declared.end(), f.m), 1);
    f.tree.AddRoot(root);
    // Deletion, unlike RemoveRoot, has to clear every entry: two stand in the list at this point.
    f.tree.DeleteNode(root);
    EXPECT_EQ(f.tree.GetRootCount(), 0);
    EXPECT_FALSE(f.tree.IsRoot(root));
    f.tree.RegisterVariable(f.m);
    f.tree.DeleteNode(f.m);
    EXPECT_EQ(std::count(declared.begin(), declared.end(), f.m), 0);
    EXPECT_EQ(std::count(declared.begin(), declared.end(), f.b), 1);
}

// A node is found by its name through an index made at the first search:
// copying an expression of many variables into a tree walks its node list
// once, not once per variable. The index follows renames, deletions, new
// nodes and a cleared tree, and the first node in list order wins.
TEST(Graph, NodesAreFoundByNameThroughAnIndexThatFollowsTheList) {
    Fixture f;
    EquationTree source;
    ExpressionNode* sum = nullptr;
    for (int i = 0; i < 2000; ++i) {
        VariableNode* v = new VariableNode((L"v" + std::to_wstring(i)).c_str(), &source);
        sum = sum ? new PlusNode(sum, v, &source) : static_cast<ExpressionNode*>(v);
    }
    // The first copy creates the 2000 variables, the second finds them all by name.
    sum->Copy(&f.tree);
    sum->Copy(&f.tree);
    // One walk of the list serves the 4000 lookups of both copies.
    EXPECT_EQ(f.tree.GetNameSearchCount(), 1u);
    EXPECT_EQ(f.tree.GetDeclaredVariables().size(), 2005u);
    // v1999 is the second operand of the outermost sum, once for each copy.
    EXPECT_EQ(static_cast<TreeNode*>(f.tree.FindNode(L"v1999"))->GetParentCount(), 2);

    // The second node named a is later in the list, so f.a still wins until it is renamed.
    VariableNode* a2 = new VariableNode(L"a", &f.tree);
    EXPECT_EQ(f.tree.FindNode(L"a"), f.a);
    f.a->AssignName(L"q");
    EXPECT_EQ(f.tree.FindNode(L"a"), a2);
    EXPECT_EQ(f.tree.FindNode(L"q"), f.a);
    // Now two nodes are named q and none a; f.a stands first in the list.
    a2->AssignName(L"q");
    EXPECT_EQ(f.tree.FindNode(L"q"), f.a);
    EXPECT_EQ(f.tree.FindNode(L"a"), nullptr);
    f.tree.DeleteNode(f.a);
    EXPECT_EQ(f.tree.FindNode(L"q"), a2);
    // The position in the list decides, not the time of renaming: b was created before a2 and
    // takes over the name.
    f.b->AssignName(L"q");
    EXPECT_EQ(f.tree.FindNode(L"q"), f.b);
    EXPECT_EQ(f.tree.FindNode(nullptr), nullptr);
    // Clearing the tree empties the index too, and a node made afterwards is found again.
    f.tree.Clear();
    EXPECT_EQ(f.tree.FindNode(L"q"), nullptr);
    VariableNode* late = new VariableNode(L"q", &f.tree);
    EXPECT_EQ(f.tree.FindNode(L"q"), late);
}

} // namespace
