// A small evaluator of the generated equations for the model tests: it
// computes a variable of an equation tree from the equations that define
// it (whole or by blocks, initial equations first), given values for the
// integrated variables and any others the test chooses. Matrices are row
// by row, indices held from 0 as the tree holds them (written from 1),
// "dll" calls go to the built Eskarot.so, loaded by path; inverse and
// linsolve solve by elimination, whatever method linsolve names. A node kind it
// does not know, a size that does not fit and a variable without equation
// fail the test.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class BaseVariableNode;
class EquationTree;
class ExpressionNode;

namespace model_test {

struct Matrix {
    int rows = 0;
    int columns = 0;
    std::vector<double> values;

    Matrix() = default;
    Matrix(int r, int c, std::vector<double> v = {});
    static Matrix Scalar(double value) { return Matrix(1, 1, {value}); }
    double& operator()(int r, int c) { return values[static_cast<size_t>(r * columns + c)]; }
    double operator()(int r, int c) const { return values[static_cast<size_t>(r * columns + c)]; }
    bool Empty() const { return values.empty(); }
};

class NodeEvaluator {
public:
    explicit NodeEvaluator(EquationTree& tree) : tree(tree) {}

    // The value a variable takes (an integrated variable, an input).
    void Give(const std::wstring& name, const Matrix& value) { given[name] = value; }
    // The named variable or parameter; an empty matrix and a failed test
    // when it cannot be evaluated.
    Matrix Value(const std::wstring& name);

private:
    // A node's value; the arithmetic's errors name the node.
    Matrix Evaluate(ExpressionNode* node);
    Matrix EvaluateNode(ExpressionNode* node);
    Matrix VariableValue(BaseVariableNode* variable);
    Matrix DllCall(ExpressionNode* node);
    // The zero-based places an index operand selects.
    std::vector<int> Places(ExpressionNode* index, int size);
    BaseVariableNode* Find(const std::wstring& name) const;

    EquationTree& tree;
    std::map<std::wstring, Matrix> given;
    std::map<const BaseVariableNode*, Matrix> known;
    std::set<const BaseVariableNode*> pending;
};

// The largest absolute difference of two matrices of one size (infinity
// for sizes that differ).
double MaxDifference(const Matrix& a, const Matrix& b);

} // namespace model_test
