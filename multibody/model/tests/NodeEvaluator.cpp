// The equation evaluator of the model tests.
#include "NodeEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/MyString.h"
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"
#include "testing/MatrixOps.h"
#include "platform/text.h"

namespace model_test {

namespace {

// Kept apart from MatrixError so that Evaluate's catch lets it pass unchanged; it travels up
// through the nested calls until Value turns it into a test failure.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it may stand at the end of a branch that would otherwise have to return a
// Matrix, as in the default case of EvaluateNode.
[[noreturn]] void Fail(const std::string& what) { throw Failure(what); }

// Null is read as the empty text, so a nameless node can still appear in a message.
std::string Narrow(const wchar_t* text) { return platform::WideToUtf8(text ? text : L""); }

// The node must not be null. The result is its class name followed by its written text in quotes.
std::string Describe(ExpressionNode* node) {
    MyString text;
    node->WriteText(text);
    return std::string(Narrow(node->GetClassName())) + " \"" + Narrow(text.Text()) + "\"";
}

std::string Size(const Matrix& m) { return std::to_string(m.rows) + "x" + std::to_string(m.columns); }

// Only a 1x1 matrix passes. The node serves the message alone, and callers often pass the
// surrounding operation rather than the operand that was measured.
double ScalarOf(const Matrix& m, ExpressionNode* node) {
    if (m.rows != 1 || m.columns != 1) Fail("not a scalar (" + Size(m) + "): " + Describe(node));
    return m.values[0];
}

namespace ops = testing_support::matrix_ops;

void Expect(const Matrix& m, int rows, int columns, ExpressionNode* node) {
    if (m.rows != rows || m.columns != columns)
        Fail("expected " + std::to_string(rows) + "x" + std::to_string(columns) + ", got " + Size(m) + ": " +
             Describe(node));
}

} // namespace

// The resize makes the value count fit the shape: missing values become 0 and surplus ones are
// dropped, so a 2x2 matrix from {1, 2} holds 1, 2, 0, 0.
Matrix::Matrix(int r, int c, std::vector<double> v) : rows(r), columns(c), values(std::move(v)) {
    values.resize(static_cast<size_t>(r * c), 0.0);
}

// The largest absolute difference of two elements. Different shapes give infinity, so a comparison
// with any finite tolerance fails instead of reading past the shorter list.
double MaxDifference(const Matrix& a, const Matrix& b) {
    if (a.rows != b.rows || a.columns != b.columns) return std::numeric_limits<double>::infinity();
    double most = 0;
    for (size_t i = 0; i < a.values.size(); ++i)
        most = std::max(most, std::fabs(a.values[i] - b.values[i]));
    return most;
}

// The match is exact, case included, and the first declared variable of that name wins. Null means
// that there is none.
BaseVariableNode* NodeEvaluator::Find(const std::wstring& name) const {
    for (BaseVariableNode* node : tree.GetDeclaredVariables())
        if (node->GetName() && name == node->GetName()) return node;
    return nullptr;
}

// The entry point by name. A given value comes first and needs no declared variable; otherwise the
// variable is computed from its equations.
Matrix NodeEvaluator::Value(const std::wstring& name) {
    try {
        auto at = given.find(name);
        if (at != given.end()) return at->second;
        BaseVariableNode* node = Find(name);
        if (!node) Fail("no variable " + platform::WideToUtf8(name));
        return VariableValue(node);
    } catch (const Failure& failure) {
        // The failure is recorded without ending the test, so the caller goes on with a default
        // matrix.
        ADD_FAILURE() << "evaluating " << platform::WideToUtf8(name) << ": " << failure.what();
        return Matrix();
    }
}

// Turns an index operand into zero-based positions. A range includes both ends, so 3 to 5 gives 3,
// 4, 5, and a lower end above the upper gives no positions. Fractions are cut off by the cast.
std::vector<int> NodeEvaluator::Places(ExpressionNode* index, int size) {
    std::vector<int> places;
    if (index->GetKind() == kRangeNode) {
        RangeNode* range = static_cast<RangeNode*>(index);
        if (!range->GetLower() || !range->GetUpper()) Fail("open range: " + Describe(index));
        const int lower = static_cast<int>(ScalarOf(Evaluate(range->GetLower()), index));
        const int upper = static_cast<int>(ScalarOf(Evaluate(range->GetUpper()), index));
        for (int i = lower; i <= upper; ++i)
            places.push_back(i);
    } else {
        places.push_back(static_cast<int>(ScalarOf(Evaluate(index), index)));
    }
    // Callers use the positions directly to reach elements, so each one must lie in 0 to size - 1
    // before the list is handed out.
    for (int place : places)
        if (place < 0 || place >= size) Fail("index outside the size " + std::to_string(size) + ": " + Describe(index));
    return places;
}

// Sources are tried in order: a given value, the node's own value for parameters, constants and
// literals, an earlier result, and last the equations. Given values come first so that they can
// replace even a parameter, or a variable that could not be computed.
Matrix NodeEvaluator::VariableValue(BaseVariableNode* variable) {
    const std::wstring name = variable->GetName() ? variable->GetName() : L"";
    auto at = given.find(name);
    if (at != given.end()) return at->second;
    const int kind = variable->GetKind();
    if (kind == kParameterNode || kind == kConstantNode || kind == kLiteralNode || kind == kZeroNode ||
        kind == kOneNode) {
        const MyMatrix& value = variable->Value();
        return Matrix(value.rows, value.columns,
                      std::vector<double>(value.values, value.values + value.GetElementCount()));
    }
    if (kind != kVariableNode && kind != kPortVariableNode) Fail("not a value: " + Describe(variable));
    auto done = known.find(variable);
    if (done != known.end()) return done->second;
    // A variable stays in pending while its right sides are evaluated. With a = b and b = a,
    // asking for a leads to b and back to a, which is stopped here instead of recursing without
    // end.
    if (pending.count(variable)) Fail("defined through itself: " + Narrow(name.c_str()));
    pending.insert(variable);

    // The equations that set the variable or a block of it, initial ones
    // first.
    std::vector<EquationNode*> equations;
    std::vector<TreeNode*> roots;
    tree.GetRoots(roots);
    // The order matters because the assignments are applied in sequence: where an initial equation
    // and another one set the same element, the later one stays.
    for (int pass = 0; pass < 2; ++pass) {
        for (TreeNode* root : roots) {
            if (static_cast<ExpressionNode*>(root)->GetKind() != kEquationNode) continue;
            EquationNode* equation = static_cast<EquationNode*>(root);
            if ((equation->GetSection() == kInitialSection) != (pass == 0)) continue;
            ExpressionNode* left = equation->GetOperand1();
            // The left side is compared by node, not by name. An index node counts when the
            // variable is its first operand, which covers assignments to a block.
            if (left == variable || (left && left->GetKind() == kIndexNode && left->GetOperand1() == variable))
                equations.push_back(equation);
        }
    }
    if (equations.empty()) Fail("no equation sets " + Narrow(name.c_str()));
    // Elements that no equation sets keep the zero they start with.
    Matrix value(variable->GetRows(), variable->GetColumns());
    for (EquationNode* equation : equations) {
        ExpressionNode* left = equation->GetOperand1();
        // A right side that is a sum starting with an integral has no value that can be computed
        // here, so the test has to supply the variable through the given values.
        if (equation->GetOperand2()->GetKind() == kPlusNode &&
            equation->GetOperand2()->GetOperand1()->GetKind() == kIntNode)
            Fail("integrated, give its value: " + Describe(equation));
        const Matrix right = Evaluate(equation->GetOperand2());
        if (left == variable) {
            // A single value is spread over the whole variable; anything else must have exactly
            // its shape.
            if (right.values.size() == 1)
                std::fill(value.values.begin(), value.values.end(), right.values[0]);
            else if (right.rows == value.rows && right.columns == value.columns)
                value = right;
            else
                Fail("a " + Size(right) + " value for a " + Size(value) + " variable: " + Describe(equation));
            continue;
        }
        std::vector<std::pair<int, int>> cells;
        // The variable itself is the first operand, so two operands mean one index, which is only
        // clear for a row or a column.
        if (left->GetOperandCount() == 2) {
            if (value.rows != 1 && value.columns != 1) Fail("one index into a matrix: " + Describe(equation));
            // Position 2 becomes cell (2, 0) in a 6x1 variable and cell (0, 2) in a 1x6 one.
            for (int place : Places(left->GetOperand2(), static_cast<int>(value.values.size())))
                cells.push_back(value.columns == 1 ? std::make_pair(place, 0) : std::make_pair(0, place));
        } else {
            const std::vector<int> rows = Places(left->GetOperand2(), value.rows);
            const std::vector<int> columns = Places(left->GetOperand3(), value.columns);
            // The count check further down is not enough for a block: a 2x3 value has as many
            // elements as a 3x2 block but would land in the wrong cells.
            if (right.values.size() != 1 &&
                (right.rows != static_cast<int>(rows.size()) || right.columns != static_cast<int>(columns.size())))
                Fail("a " + Size(right) + " value for a block of " + std::to_string(rows.size()) + "x" +
                     std::to_string(columns.size()) + ": " + Describe(equation));
            for (int r : rows)
                for (int c : columns)
                    cells.emplace_back(r, c);
        }
        // With one index only the count is compared, so a row of three values may fill three
        // places of a column.
        if (right.values.size() != 1 && right.values.size() != cells.size())
            Fail("a " + Size(right) + " value for " + std::to_string(cells.size()) + " elements: " +
                 Describe(equation));
        // Block cells were listed row by row, and the values are taken in that same sequence.
        for (size_t i = 0; i < cells.size(); ++i)
            value(cells[i].first, cells[i].second) = right.values.size() == 1 ? right.values[0] : right.values[i];
    }
    // The variable leaves pending only once its value is complete; from then on the stored result
    // answers further requests.
    pending.erase(variable);
    known[variable] = value;
    return value;
}

// The first two operands must be string nodes, as they are cast to read the library and function
// names; only the third is evaluated.
Matrix NodeEvaluator::DllCall(ExpressionNode* node) {
    if (node->GetOperandCount() != 3 || node->GetOperand1()->GetKind() != kStringNode ||
        node->GetOperand2()->GetKind() != kStringNode)
        Fail("a dll call is library, function and argument: " + Describe(node));
    const std::string library = Narrow(static_cast<StringNode*>(node->GetOperand1())->GetText().Text());
    const std::string function = Narrow(static_cast<StringNode*>(node->GetOperand2())->GetText().Text());
    return ops::RotationLibraryCall(library, function, Evaluate(node->GetOperand3()));
}

// Operands are evaluated through here as well, so a MatrixError is caught at the innermost node
// that raised it and the message shows that node, not the whole equation.
Matrix NodeEvaluator::Evaluate(ExpressionNode* node) {
    if (!node) Fail("a missing operand");
    try {
        return EvaluateNode(node);
    } catch (const testing_support::MatrixError& error) {
        Fail(std::string(error.what()) + ": " + Describe(node));
    }
}

Matrix NodeEvaluator::EvaluateNode(ExpressionNode* node) {
    // Counts from 0, so operand(0) is what GetOperand1 returns. The null check is repeated here
    // because only at this point is the parent known for the message.
    auto operand = [&](int i) {
        ExpressionNode* o = node->GetOperand(i);
        if (!o) Fail("a missing operand: " + Describe(node));
        return Evaluate(o);
    };
    switch (node->GetKind()) {
    case kLiteralNode:
    case kZeroNode:
    case kOneNode:
    case kConstantNode:
    case kParameterNode:
    case kVariableNode:
    case kPortVariableNode: return VariableValue(static_cast<BaseVariableNode*>(node));
    case kPlusNode: return ops::Elementwise(operand(0), operand(1), [](double a, double b) { return a + b; }, "+");
    case kMinusNode: return ops::Elementwise(operand(0), operand(1), [](double a, double b) { return a - b; }, "-");
    case kMultiplyNode: return ops::Product(operand(0), operand(1));
    // The divisor must be 1x1; dividing by a matrix is refused rather than done element by
    // element.
    case kDivideNode: {
        const double d = ScalarOf(operand(1), node);
        return ops::Elementwise(operand(0), Matrix::Scalar(d), [](double a, double b) { return a / b; }, "/");
    }
    case kPrefixMinusNode: return ops::Map(operand(0), [](double a) { return -a; });
    case kParenthesisNode:
        if (node->GetOperandCount() != 1) Fail("a list in parentheses: " + Describe(node));
        return operand(0);
    case kGreaterNode: return Matrix::Scalar(ScalarOf(operand(0), node) > ScalarOf(operand(1), node) ? 1 : 0);
    case kSmallerNode: return Matrix::Scalar(ScalarOf(operand(0), node) < ScalarOf(operand(1), node) ? 1 : 0);
    case kIfExpressionNode:
        if (node->GetOperandCount() != 3) Fail("an if without else: " + Describe(node));
        // Only the chosen branch is evaluated, so the other may hold something that would fail.
        // Any nonzero condition counts as true.
        return ScalarOf(operand(0), node) != 0 ? operand(1) : operand(2);
    case kSineNode: return ops::Map(operand(0), [](double a) { return std::sin(a); });
    case kCosineNode: return ops::Map(operand(0), [](double a) { return std::cos(a); });
    case kEyeNode: return ops::Identity<Matrix>(static_cast<int>(ScalarOf(operand(0), node)));
    case kTransposeNode: return ops::Transposed(operand(0));
    case kInverseHNode: return ops::InverseH(operand(0));
    case kMultiplyHNode: {
        Matrix a = operand(0), b = operand(1);
        // A plain product would also take other matching shapes, such as 3x3 by 3x3, so both sizes
        // are checked first.
        Expect(a, 4, 4, node);
        Expect(b, 4, 4, node);
        return ops::Product(a, b);
    }
    case kAdjointNode: {
        // One operand is a 4x4 homogeneous matrix that is split into rotation and translation;
        // otherwise the two are separate operands, the 3x3 rotation first.
        if (node->GetOperandCount() == 1) {
            Matrix h = operand(0);
            Expect(h, 4, 4, node);
            return ops::Adjoint(ops::RotationOf(h), ops::TranslationOf(h));
        }
        Matrix r = operand(0);
        Expect(r, 3, 3, node);
        return ops::Adjoint(r, operand(1));
    }
    case kadjointNode: return ops::TwistCross(operand(0));
    case kInverseNode: {
        // The inverse is the solution X of a * X = identity.
        const Matrix a = operand(0);
        return ops::Solve(a, ops::Identity<Matrix>(a.rows));
    }
    case kLinsolveNode: return ops::Solve(operand(0), operand(1));
    case kSkewNode: return ops::Skew(operand(0));
    case kHomogeneousNode: return ops::Homogeneous(operand(0), operand(1));
    case kdllFunctionNode: return DllCall(node);
    case kMatrixNode: {
        MatrixNode* literal = static_cast<MatrixNode*>(node);
        // The count must fit exactly, since the loop below writes one value per operand into a
        // matrix of the declared size.
        if (literal->GetPages() != 1 || node->GetOperandCount() != literal->GetRows() * literal->GetColumns())
            Fail("a matrix literal of another shape: " + Describe(node));
        Matrix out(literal->GetRows(), literal->GetColumns());
        // Each operand must itself be 1x1, so a literal cannot be put together from blocks.
        for (int i = 0; i < node->GetOperandCount(); ++i)
            out.values[static_cast<size_t>(i)] = ScalarOf(operand(i), node);
        return out;
    }
    case kIndexNode: {
        const Matrix m = operand(0);
        if (node->GetOperandCount() == 2) {
            if (m.rows != 1 && m.columns != 1) Fail("one index into a matrix: " + Describe(node));
            std::vector<double> picked;
            for (int place : Places(node->GetOperand2(), static_cast<int>(m.values.size())))
                picked.push_back(m.values[static_cast<size_t>(place)]);
            const int n = static_cast<int>(picked.size());
            // The result keeps the direction of its source: three places of a column give 3x1,
            // three places of a row give 1x3.
            return m.columns == 1 ? Matrix(n, 1, picked) : Matrix(1, n, picked);
        }
        const std::vector<int> rows = Places(node->GetOperand2(), m.rows);
        const std::vector<int> columns = Places(node->GetOperand3(), m.columns);
        // A single index counts as a list of one, so rows 0 to 2 with column 3 of a 4x4 matrix
        // give a 3x1 result.
        Matrix out(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < columns.size(); ++j)
                out(static_cast<int>(i), static_cast<int>(j)) = m(rows[i], columns[j]);
        return out;
    }
    // An unknown kind ends the evaluation with a message instead of yielding a made-up value; a
    // new node kind needs its own case above.
    default: Fail("a node the evaluator does not know: " + Describe(node));
    }
}

} // namespace model_test
