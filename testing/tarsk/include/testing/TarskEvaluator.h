// A test-only evaluator of generated model-language text: the equations the
// profile generators write and the submodels the multibody generator writes.
// It parses the subset of the language those texts use and evaluates the
// equations for given inputs in the order their dependencies ask, as the
// language orders equations itself.
//
// The text: either bare statements, or an implementation with the sections
// "variables", "parameters", "constants" (declarations "real [hidden] name;",
// "real name[n];", "real name[r,c] = value;"), "initialequations",
// "equations" and "finalequations". Whatever precedes a line
// "implementation ..." (the model's type and ports) is skipped, and the text
// ends at "implementation_end;". Comments "//" run to the end of the line.
//
// Statements: "name = expression;", "name[i] = ...;", "name[i, j] = ...;"
// (one-based indices or ranges "a:b"), "[a; b; c] = expression;" (each name
// one element of the value) and "if test then ... else ... end;"
// (else optional), nested. Expressions: + - * / ^ and mod (* is the matrix
// product; a scalar operand applies to every element), unary minus,
// parentheses, comparisons == < <= > >=, matrix literals "[a, b; c, d]" of
// scalars, indexing "x[i]", "x[a:b, j]", if-expressions "if (c) then a else
// b end", numbers, strings '...', the constants pi and twopi where the text
// does not assign them; names may hold '\' and '.' ("Hinge1\phi", "Tip.e").
// Functions: sin, cos, sqrt, arctan, trunc, timeevent and frequencyevent
// (the two events give 0), transpose, inverse, linsolve (a, b [, method]),
// skew, Adjoint (H) or Adjoint (R, p), adjoint (twist), inverseH,
// multiplyH, homogeneous (R, p), eye (n), int (x) and dll ('Eskarot.dll',
// 'function', x), which calls the built Eskarot.so, loaded by its full path
// beside the running program. Any other construct, "constraint" included,
// is refused by Parse with its line.
//
// Each int (x) is a state: its value is the state's (zero unless given) and
// x is its rate, evaluated after all equations. A vector "[n]" is a column.
//
// Each top-level statement is one equation: it defines the name it assigns
// (or a part of it) and reads the names its expressions and tests use, the
// arguments of int excepted. Within a section an equation runs after every
// equation that defines a name it reads; declared values run first, then the
// initial, normal and final equations. A name that nothing defines and that
// is no input, or equations that read each other, is an error naming the
// line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A matrix, row by row; a scalar is 1 x 1.
struct TarskMatrix {
    int rows = 1;
    int columns = 1;
    std::vector<double> values{0.0};

    TarskMatrix() = default;
    TarskMatrix(double value) : values{value} {}  // NOLINT: a scalar converts
    TarskMatrix(int r, int c, std::vector<double> v = {});
    double& operator()(int r, int c) { return values[static_cast<size_t>(r * columns + c)]; }
    double operator()(int r, int c) const { return values[static_cast<size_t>(r * columns + c)]; }
    bool IsScalar() const { return rows == 1 && columns == 1; }
};

class TarskEvaluator {
public:
    TarskEvaluator();
    ~TarskEvaluator();
    TarskEvaluator(const TarskEvaluator&) = delete;
    TarskEvaluator& operator=(const TarskEvaluator&) = delete;

    // Parses the text; false with the error (and its line) when the text is
    // not in the subset.
    bool Parse(const std::string& text, std::string* error);

    // Evaluates every equation with scalar inputs; the scalar values of every
    // name assigned (and the inputs) go to values. false with the error on an
    // unknown name, a size that does not fit or a cycle.
    bool Evaluate(const std::map<std::string, double>& inputs, std::map<std::string, double>* values,
                  std::string* error) const;
    // The same with matrices; the states are zero.
    bool Evaluate(const std::map<std::string, TarskMatrix>& inputs, std::map<std::string, TarskMatrix>* values,
                  std::string* error) const;

    // The number of state values: the elements of every int (x), in the
    // text's order, each row by row.
    int StateCount() const;
    // Evaluates with the states' values and writes their rates (the int
    // arguments); values may be null.
    bool Rates(const std::map<std::string, TarskMatrix>& inputs, const std::vector<double>& states,
               std::vector<double>* rates, std::map<std::string, TarskMatrix>* values, std::string* error) const;

    struct Node;
    struct Statement;
    // A state: its size, the name its statement assigns, its line and its
    // rate.
    struct State {
        int rows = 1, columns = 1;
        std::string target;
        int line = 0;
        const Node* rate = nullptr;
    };
    // The states in the text's order.
    const std::vector<State>& States() const { return states_; }

private:
    struct Plan;
    // The order of the equations for the inputs' names (kept for the next
    // call with the same names; an evaluator is for one thread at a time).
    bool MakePlan(const std::map<std::string, TarskMatrix>& inputs, std::string* error) const;

    std::vector<std::unique_ptr<Statement>> statements_;
    mutable std::unique_ptr<Plan> plan_;
    std::map<std::string, std::pair<int, int>> sizes_;  // declared sizes
    // Each name's slot, the names and their declared sizes (0 x 0 for none)
    // by slot.
    std::map<std::string, int> slots_;
    std::vector<std::string> slotNames_;
    std::vector<std::pair<int, int>> slotSizes_;
    std::vector<State> states_;
};

}  // namespace testing_support
