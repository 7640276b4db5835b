// A test-only evaluator of the equations that the profile generators write:
// it parses the subset of the model language those texts use and evaluates
// the equations for given inputs in the order their dependencies ask, as the
// language orders equations itself.
//
// The subset: statements "name = expression;" and "if test then ... else
// ... end;" (else optional), nested; the comparisons ==, <, <=, > in tests;
// + - * / ^ and mod, unary minus, parentheses; the functions sin, cos, sqrt,
// arctan, trunc, timeevent and frequencyevent (the two events evaluate to
// 0); numbers; the constants pi and twopi where the text does not assign
// them. Lines outside "equations" (ports, declarations) are the caller's to
// cut away; comments "//" run to the end of the line.
//
// Each top-level statement is one equation: it defines the names it assigns
// and reads the names its expressions and tests use. Equations run once each,
// an equation after all equations that define what it reads; a name that
// nothing defines and that is no input, or equations that read each other,
// is an error naming the line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class TarskEvaluator {
public:
    TarskEvaluator();
    ~TarskEvaluator();
    TarskEvaluator(const TarskEvaluator&) = delete;
    TarskEvaluator& operator=(const TarskEvaluator&) = delete;

    // Parses statements; false with the error (and its line) when the text
    // is not in the subset.
    bool Parse(const std::string& text, std::string* error);
    // Evaluates every equation with the inputs; the values of every name
    // assigned (and the inputs) go to values. false with the error on an
    // unknown name or a cycle.
    bool Evaluate(const std::map<std::string, double>& inputs, std::map<std::string, double>* values,
                  std::string* error) const;

    struct Node;
    struct Statement;

private:
    std::vector<std::unique_ptr<Statement>> statements_;
};

}  // namespace testing_support
