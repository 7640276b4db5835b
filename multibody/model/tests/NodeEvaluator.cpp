// The equation evaluator of the model tests.
#include "NodeEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/Configuration.h"
#include "foundation/MyString.h"
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace model_test {

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) { throw Failure(what); }

std::string Narrow(const wchar_t* text) { return platform::WideToUtf8(text ? text : L""); }

std::string Describe(ExpressionNode* node) {
    MyString text;
    node->WriteText(text);
    return std::string(Narrow(node->GetClassName())) + " \"" + Narrow(text.Text()) + "\"";
}

std::string Size(const Matrix& m) { return std::to_string(m.rows) + "x" + std::to_string(m.columns); }

double ScalarOf(const Matrix& m, ExpressionNode* node) {
    if (m.rows != 1 || m.columns != 1) Fail("not a scalar (" + Size(m) + "): " + Describe(node));
    return m.values[0];
}

Matrix Map(const Matrix& a, double (*f)(double)) {
    Matrix out = a;
    for (double& v : out.values)
        v = f(v);
    return out;
}

// a op b elementwise, a scalar operand taken for every element.
template <class Op> Matrix Elementwise(const Matrix& a, const Matrix& b, Op op, ExpressionNode* node) {
    if (a.rows == 1 && a.columns == 1 && b.values.size() != 1) {
        Matrix out = b;
        for (double& v : out.values)
            v = op(a.values[0], v);
        return out;
    }
    if (b.rows == 1 && b.columns == 1) {
        Matrix out = a;
        for (double& v : out.values)
            v = op(v, b.values[0]);
        return out;
    }
    if (a.rows != b.rows || a.columns != b.columns)
        Fail("sizes " + Size(a) + " and " + Size(b) + " do not fit: " + Describe(node));
    Matrix out = a;
    for (size_t i = 0; i < out.values.size(); ++i)
        out.values[i] = op(a.values[i], b.values[i]);
    return out;
}

Matrix Product(const Matrix& a, const Matrix& b, ExpressionNode* node) {
    if (a.values.size() == 1 || b.values.size() == 1) return Elementwise(a, b, [](double x, double y) { return x * y; }, node);
    if (a.columns != b.rows) Fail("sizes " + Size(a) + " and " + Size(b) + " do not multiply: " + Describe(node));
    Matrix out(a.rows, b.columns);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < b.columns; ++j) {
            double sum = 0;
            for (int k = 0; k < a.columns; ++k)
                sum += a(i, k) * b(k, j);
            out(i, j) = sum;
        }
    return out;
}

Matrix Transposed(const Matrix& a) {
    Matrix out(a.columns, a.rows);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.columns; ++j)
            out(j, i) = a(i, j);
    return out;
}

void Expect(const Matrix& m, int rows, int columns, ExpressionNode* node) {
    if (m.rows != rows || m.columns != columns)
        Fail("expected " + std::to_string(rows) + "x" + std::to_string(columns) + ", got " + Size(m) + ": " +
             Describe(node));
}

Matrix Skew(const Matrix& v, ExpressionNode* node) {
    if (v.values.size() != 3) Fail("skew of " + Size(v) + ": " + Describe(node));
    const double x = v.values[0], y = v.values[1], z = v.values[2];
    return Matrix(3, 3, {0, -z, y, z, 0, -x, -y, x, 0});
}

Matrix Homogeneous(const Matrix& r, const Matrix& p, ExpressionNode* node) {
    Expect(r, 3, 3, node);
    if (p.values.size() != 3) Fail("translation of " + Size(p) + ": " + Describe(node));
    Matrix h(4, 4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            h(i, j) = r(i, j);
        h(i, 3) = p.values[static_cast<size_t>(i)];
    }
    h(3, 3) = 1;
    return h;
}

Matrix RotationOf(const Matrix& h) {
    Matrix r(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r(i, j) = h(i, j);
    return r;
}

Matrix TranslationOf(const Matrix& h) { return Matrix(3, 1, {h(0, 3), h(1, 3), h(2, 3)}); }

// [R 0; skew(p) R, R].
Matrix Adjoint(const Matrix& r, const Matrix& p, ExpressionNode* node) {
    Matrix sr = Product(Skew(p, node), r, node);
    Matrix a(6, 6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            a(i, j) = r(i, j);
            a(i + 3, j + 3) = r(i, j);
            a(i + 3, j) = sr(i, j);
        }
    return a;
}

// The 6 x 6 matrix of the twist's cross product [skew(w) 0; skew(u) skew(w)]
// for a twist (w; u), rotations first.
Matrix TwistCross(const Matrix& t, ExpressionNode* node) {
    if (t.values.size() != 6) Fail("adjoint of " + Size(t) + ": " + Describe(node));
    const Matrix w = Skew(Matrix(3, 1, {t.values[0], t.values[1], t.values[2]}), node);
    const Matrix u = Skew(Matrix(3, 1, {t.values[3], t.values[4], t.values[5]}), node);
    Matrix a(6, 6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            a(i, j) = w(i, j);
            a(i + 3, j + 3) = w(i, j);
            a(i + 3, j) = u(i, j);
        }
    return a;
}

// x with a x = b, by Gaussian elimination with partial pivoting.
Matrix Solve(Matrix a, Matrix b, ExpressionNode* node) {
    if (a.rows != a.columns || b.rows != a.rows) Fail("solve of " + Size(a) + " and " + Size(b) + ": " + Describe(node));
    const int n = a.rows;
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(a(i, k)) > std::fabs(a(pivot, k))) pivot = i;
        if (a(pivot, k) == 0.0) Fail("a singular matrix: " + Describe(node));
        for (int j = 0; j < n; ++j)
            std::swap(a(k, j), a(pivot, j));
        for (int j = 0; j < b.columns; ++j)
            std::swap(b(k, j), b(pivot, j));
        for (int i = k + 1; i < n; ++i) {
            const double f = a(i, k) / a(k, k);
            for (int j = k; j < n; ++j)
                a(i, j) -= f * a(k, j);
            for (int j = 0; j < b.columns; ++j)
                b(i, j) -= f * b(k, j);
        }
    }
    for (int k = n - 1; k >= 0; --k)
        for (int j = 0; j < b.columns; ++j) {
            double sum = b(k, j);
            for (int i = k + 1; i < n; ++i)
                sum -= a(k, i) * b(i, j);
            b(k, j) = sum / a(k, k);
        }
    return b;
}

Matrix Identity(int n) {
    Matrix out(n, n);
    for (int i = 0; i < n; ++i)
        out(i, i) = 1;
    return out;
}

Matrix InverseH(const Matrix& h, ExpressionNode* node) {
    Expect(h, 4, 4, node);
    Matrix rt = Transposed(RotationOf(h));
    Matrix p = Product(rt, TranslationOf(h), node);
    for (double& v : p.values)
        v = -v;
    return Homogeneous(rt, p, node);
}

// Output sizes of the library's functions.
struct DllFunction {
    const char* name;
    int inputs;
    int rows;
    int columns;
};

const DllFunction kDllFunctions[] = {
    {"HMatrixFromEulXYZr", 3, 4, 4}, {"EulXYZrFromHMatrix", 16, 3, 1}, {"EulYXZrFromHMatrix", 16, 3, 1},
    {"EulZXYrFromHMatrix", 16, 3, 1}, {"EulYZXrFromHMatrix", 16, 3, 1}, {"EulXZYrFromHMatrix", 16, 3, 1},
    {"QuaternionFromHMatrix", 16, 4, 1}, {"HMatrixFromQuaternion", 4, 4, 4}, {"logH", 16, 6, 1},
    {"exph", 6, 4, 4}, {"JhT", 6, 6, 6}, {"H2L", 16, 8, 1}, {"L2H", 8, 4, 4}, {"JLT", 8, 8, 6},
};

HMODULE Eskarot() {
    static HMODULE module = [] {
        MyString folder;
        GetExecutableDirectory(folder);
        return LoadLibraryW((std::wstring(folder.Text()) + L"/Eskarot.so").c_str());
    }();
    if (!module) Fail("Eskarot.so does not load: " + platform::LastModuleError());
    return module;
}

} // namespace

Matrix::Matrix(int r, int c, std::vector<double> v) : rows(r), columns(c), values(std::move(v)) {
    values.resize(static_cast<size_t>(r * c), 0.0);
}

double MaxDifference(const Matrix& a, const Matrix& b) {
    if (a.rows != b.rows || a.columns != b.columns) return std::numeric_limits<double>::infinity();
    double most = 0;
    for (size_t i = 0; i < a.values.size(); ++i)
        most = std::max(most, std::fabs(a.values[i] - b.values[i]));
    return most;
}

BaseVariableNode* NodeEvaluator::Find(const std::wstring& name) const {
    for (BaseVariableNode* node : tree.GetDeclaredVariables())
        if (node->GetName() && name == node->GetName()) return node;
    return nullptr;
}

Matrix NodeEvaluator::Value(const std::wstring& name) {
    try {
        auto at = given.find(name);
        if (at != given.end()) return at->second;
        BaseVariableNode* node = Find(name);
        if (!node) Fail("no variable " + platform::WideToUtf8(name));
        return VariableValue(node);
    } catch (const Failure& failure) {
        ADD_FAILURE() << "evaluating " << platform::WideToUtf8(name) << ": " << failure.what();
        return Matrix();
    }
}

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
    for (int place : places)
        if (place < 0 || place >= size) Fail("index outside the size " + std::to_string(size) + ": " + Describe(index));
    return places;
}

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
    if (pending.count(variable)) Fail("defined through itself: " + Narrow(name.c_str()));
    pending.insert(variable);

    // The equations that set the variable or a block of it, initial ones
    // first.
    std::vector<EquationNode*> equations;
    std::vector<TreeNode*> roots;
    tree.GetRoots(roots);
    for (int pass = 0; pass < 2; ++pass) {
        for (TreeNode* root : roots) {
            if (static_cast<ExpressionNode*>(root)->GetKind() != kEquationNode) continue;
            EquationNode* equation = static_cast<EquationNode*>(root);
            if ((equation->GetSection() == kInitialSection) != (pass == 0)) continue;
            ExpressionNode* left = equation->GetOperand1();
            if (left == variable || (left && left->GetKind() == kIndexNode && left->GetOperand1() == variable))
                equations.push_back(equation);
        }
    }
    if (equations.empty()) Fail("no equation sets " + Narrow(name.c_str()));
    Matrix value(variable->GetRows(), variable->GetColumns());
    for (EquationNode* equation : equations) {
        ExpressionNode* left = equation->GetOperand1();
        if (equation->GetOperand2()->GetKind() == kPlusNode &&
            equation->GetOperand2()->GetOperand1()->GetKind() == kIntNode)
            Fail("integrated, give its value: " + Describe(equation));
        const Matrix right = Evaluate(equation->GetOperand2());
        if (left == variable) {
            if (right.values.size() == 1)
                std::fill(value.values.begin(), value.values.end(), right.values[0]);
            else if (right.rows == value.rows && right.columns == value.columns)
                value = right;
            else
                Fail("a " + Size(right) + " value for a " + Size(value) + " variable: " + Describe(equation));
            continue;
        }
        std::vector<std::pair<int, int>> cells;
        if (left->GetOperandCount() == 2) {
            if (value.rows != 1 && value.columns != 1) Fail("one index into a matrix: " + Describe(equation));
            for (int place : Places(left->GetOperand2(), static_cast<int>(value.values.size())))
                cells.push_back(value.columns == 1 ? std::make_pair(place, 0) : std::make_pair(0, place));
        } else {
            const std::vector<int> rows = Places(left->GetOperand2(), value.rows);
            const std::vector<int> columns = Places(left->GetOperand3(), value.columns);
            if (right.values.size() != 1 &&
                (right.rows != static_cast<int>(rows.size()) || right.columns != static_cast<int>(columns.size())))
                Fail("a " + Size(right) + " value for a block of " + std::to_string(rows.size()) + "x" +
                     std::to_string(columns.size()) + ": " + Describe(equation));
            for (int r : rows)
                for (int c : columns)
                    cells.emplace_back(r, c);
        }
        if (right.values.size() != 1 && right.values.size() != cells.size())
            Fail("a " + Size(right) + " value for " + std::to_string(cells.size()) + " elements: " +
                 Describe(equation));
        for (size_t i = 0; i < cells.size(); ++i)
            value(cells[i].first, cells[i].second) = right.values.size() == 1 ? right.values[0] : right.values[i];
    }
    pending.erase(variable);
    known[variable] = value;
    return value;
}

Matrix NodeEvaluator::DllCall(ExpressionNode* node) {
    if (node->GetOperandCount() != 3 || node->GetOperand1()->GetKind() != kStringNode ||
        node->GetOperand2()->GetKind() != kStringNode)
        Fail("a dll call is library, function and argument: " + Describe(node));
    const std::string library = Narrow(static_cast<StringNode*>(node->GetOperand1())->GetText().Text());
    const std::string function = Narrow(static_cast<StringNode*>(node->GetOperand2())->GetText().Text());
    if (library != "Eskarot.dll") Fail("unknown library " + library);
    const DllFunction* entry = nullptr;
    for (const DllFunction& f : kDllFunctions)
        if (function == f.name) entry = &f;
    if (!entry) Fail("unknown function " + function);
    Matrix argument = Evaluate(node->GetOperand3());
    if (static_cast<int>(argument.values.size()) != entry->inputs)
        Fail(function + " takes " + std::to_string(entry->inputs) + " values, given " + Size(argument));
    using Function = int (*)(double*, int, double*, int, int);
    auto f = reinterpret_cast<Function>(GetProcAddress(Eskarot(), function.c_str()));
    if (!f) Fail("Eskarot.so has no " + function);
    Matrix out(entry->rows, entry->columns);
    if (f(argument.values.data(), entry->inputs, out.values.data(), static_cast<int>(out.values.size()), 1) != 0)
        Fail(function + " answered an error");
    return out;
}

Matrix NodeEvaluator::Evaluate(ExpressionNode* node) {
    if (!node) Fail("a missing operand");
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
    case kPlusNode: return Elementwise(operand(0), operand(1), [](double a, double b) { return a + b; }, node);
    case kMinusNode: return Elementwise(operand(0), operand(1), [](double a, double b) { return a - b; }, node);
    case kMultiplyNode: return Product(operand(0), operand(1), node);
    case kDivideNode: {
        const double d = ScalarOf(operand(1), node);
        return Elementwise(operand(0), Matrix::Scalar(d), [](double a, double b) { return a / b; }, node);
    }
    case kPrefixMinusNode: return Map(operand(0), [](double a) { return -a; });
    case kParenthesisNode:
        if (node->GetOperandCount() != 1) Fail("a list in parentheses: " + Describe(node));
        return operand(0);
    case kGreaterNode: return Matrix::Scalar(ScalarOf(operand(0), node) > ScalarOf(operand(1), node) ? 1 : 0);
    case kSmallerNode: return Matrix::Scalar(ScalarOf(operand(0), node) < ScalarOf(operand(1), node) ? 1 : 0);
    case kIfExpressionNode:
        if (node->GetOperandCount() != 3) Fail("an if without else: " + Describe(node));
        return ScalarOf(operand(0), node) != 0 ? operand(1) : operand(2);
    case kSineNode: return Map(operand(0), [](double a) { return std::sin(a); });
    case kCosineNode: return Map(operand(0), [](double a) { return std::cos(a); });
    case kEyeNode: {
        const int n = static_cast<int>(ScalarOf(operand(0), node));
        Matrix out(n, n);
        for (int i = 0; i < n; ++i)
            out(i, i) = 1;
        return out;
    }
    case kTransposeNode: return Transposed(operand(0));
    case kInverseHNode: return InverseH(operand(0), node);
    case kMultiplyHNode: {
        Matrix a = operand(0), b = operand(1);
        Expect(a, 4, 4, node);
        Expect(b, 4, 4, node);
        return Product(a, b, node);
    }
    case kAdjointNode: {
        if (node->GetOperandCount() == 1) {
            Matrix h = operand(0);
            Expect(h, 4, 4, node);
            return Adjoint(RotationOf(h), TranslationOf(h), node);
        }
        Matrix r = operand(0);
        Expect(r, 3, 3, node);
        return Adjoint(r, operand(1), node);
    }
    case kadjointNode: return TwistCross(operand(0), node);
    case kInverseNode: {
        const Matrix a = operand(0);
        return Solve(a, Identity(a.rows), node);
    }
    case kLinsolveNode: return Solve(operand(0), operand(1), node);
    case kSkewNode: return Skew(operand(0), node);
    case kHomogeneousNode: return Homogeneous(operand(0), operand(1), node);
    case kdllFunctionNode: return DllCall(node);
    case kMatrixNode: {
        MatrixNode* literal = static_cast<MatrixNode*>(node);
        if (literal->GetPages() != 1 || node->GetOperandCount() != literal->GetRows() * literal->GetColumns())
            Fail("a matrix literal of another shape: " + Describe(node));
        Matrix out(literal->GetRows(), literal->GetColumns());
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
            return m.columns == 1 ? Matrix(n, 1, picked) : Matrix(1, n, picked);
        }
        const std::vector<int> rows = Places(node->GetOperand2(), m.rows);
        const std::vector<int> columns = Places(node->GetOperand3(), m.columns);
        Matrix out(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < columns.size(); ++j)
                out(static_cast<int>(i), static_cast<int>(j)) = m(rows[i], columns[j]);
        return out;
    }
    default: Fail("a node the evaluator does not know: " + Describe(node));
    }
}

} // namespace model_test
