// The evaluator's parser (recursive descent over tokens) and its
// dependency-ordered evaluation.

#include "testing/TarskEvaluator.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

namespace testing_support {

struct TarskEvaluator::Node {
    enum class Kind { Number, Name, Unary, Binary, Call };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;  // a name, an operator or a function
    std::vector<std::unique_ptr<Node>> operands;
};

struct TarskEvaluator::Statement {
    int line = 0;
    // An assignment: target = value; an if: condition, then, otherwise.
    std::string target;
    std::unique_ptr<Node> value;
    std::unique_ptr<Node> condition;
    std::vector<std::unique_ptr<Statement>> then, otherwise;
};

namespace {

using Node = TarskEvaluator::Node;
using Statement = TarskEvaluator::Statement;

struct Token {
    enum class Kind { Number, Name, Symbol, End };
    Kind kind;
    std::string text;
    double number = 0;
    int line = 0;
};

bool Tokenize(const std::string& text, std::vector<Token>* tokens, std::string* error) {
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str() + i, &end);
            const size_t used = static_cast<size_t>(end - (text.c_str() + i));
            tokens->push_back({Token::Kind::Number, text.substr(i, used), value, line});
            i += used;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            tokens->push_back({Token::Kind::Name, text.substr(i, j - i), 0, line});
            i = j;
        } else {
            static const char* const kSymbols[] = {"==", "<=", ">=", "<", ">", "=", "+", "-", "*", "/", "^", "(", ")", ",", ";"};
            bool found = false;
            for (const char* symbol : kSymbols) {
                const size_t n = std::char_traits<char>::length(symbol);
                if (text.compare(i, n, symbol) == 0) {
                    tokens->push_back({Token::Kind::Symbol, symbol, 0, line});
                    i += n;
                    found = true;
                    break;
                }
            }
            if (!found) {
                *error = "line " + std::to_string(line) + ": unexpected character '" + std::string(1, c) + "'";
                return false;
            }
        }
    }
    tokens->push_back({Token::Kind::End, "", 0, line});
    return true;
}

class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::string* error) : tokens_(tokens), error_(error) {}

    bool Statements(std::vector<std::unique_ptr<Statement>>* out, bool nested) {
        while (true) {
            const Token& t = Peek();
            if (t.kind == Token::Kind::End) return !nested || Fail("missing end;");
            if (nested && t.kind == Token::Kind::Name && (t.text == "else" || t.text == "end")) return true;
            auto statement = std::make_unique<Statement>();
            if (!OneStatement(statement.get())) return false;
            out->push_back(std::move(statement));
        }
    }

private:
    const Token& Peek() const { return tokens_[position_]; }
    const Token& Take() { return tokens_[position_ < tokens_.size() - 1 ? position_++ : position_]; }
    bool IsSymbol(const char* s) const { return Peek().kind == Token::Kind::Symbol && Peek().text == s; }
    bool IsWord(const char* s) const { return Peek().kind == Token::Kind::Name && Peek().text == s; }
    bool Fail(const std::string& what) {
        *error_ = "line " + std::to_string(Peek().line) + ": " + what + " at '" + Peek().text + "'";
        return false;
    }
    bool Expect(const char* s) {
        if ((Peek().kind == Token::Kind::Symbol || Peek().kind == Token::Kind::Name) && Peek().text == s) {
            Take();
            return true;
        }
        return Fail(std::string("expected '") + s + "'");
    }

    bool OneStatement(Statement* s) {
        s->line = Peek().line;
        if (IsWord("if")) {
            Take();
            if (!(s->condition = Expression())) return false;
            if (!Expect("then") || !Statements(&s->then, true)) return false;
            if (IsWord("else")) {
                Take();
                if (!Statements(&s->otherwise, true)) return false;
            }
            return Expect("end") && Expect(";");
        }
        if (Peek().kind != Token::Kind::Name) return Fail("expected a statement");
        s->target = Take().text;
        if (!Expect("=")) return false;
        if (!(s->value = Expression())) return false;
        return Expect(";");
    }

    std::unique_ptr<Node> Binary(std::string op, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
        if (!right) return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Binary;
        node->text = std::move(op);
        node->operands.push_back(std::move(left));
        node->operands.push_back(std::move(right));
        return node;
    }

    // comparison < additive < multiplicative (* / mod) < unary minus < power < primary
    std::unique_ptr<Node> Expression() {
        auto left = Additive();
        if (!left) return nullptr;
        for (const char* op : {"==", "<=", ">=", "<", ">"}) {
            if (IsSymbol(op)) {
                Take();
                return Binary(op, std::move(left), Additive());
            }
        }
        return left;
    }
    std::unique_ptr<Node> Additive() {
        auto left = Multiplicative();
        while (left && (IsSymbol("+") || IsSymbol("-"))) {
            std::string op = Take().text;
            left = Binary(op, std::move(left), Multiplicative());
        }
        return left;
    }
    std::unique_ptr<Node> Multiplicative() {
        auto left = Unary();
        while (left && (IsSymbol("*") || IsSymbol("/") || IsWord("mod"))) {
            std::string op = Take().text;
            left = Binary(op, std::move(left), Unary());
        }
        return left;
    }
    std::unique_ptr<Node> Unary() {
        if (IsSymbol("-") || IsSymbol("+")) {
            const std::string op = Take().text;
            auto operand = Unary();
            if (!operand) return nullptr;
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Unary;
            node->text = op;
            node->operands.push_back(std::move(operand));
            return node;
        }
        return Power();
    }
    std::unique_ptr<Node> Power() {
        auto base = Primary();
        if (base && IsSymbol("^")) {
            Take();
            return Binary("^", std::move(base), Unary());  // right-associative
        }
        return base;
    }
    std::unique_ptr<Node> Primary() {
        const Token& t = Peek();
        auto node = std::make_unique<Node>();
        if (t.kind == Token::Kind::Number) {
            node->number = Take().number;
            return node;
        }
        if (IsSymbol("(")) {
            Take();
            auto inner = Expression();
            if (!inner || !Expect(")")) return nullptr;
            return inner;
        }
        if (t.kind == Token::Kind::Name) {
            node->text = Take().text;
            if (IsSymbol("(")) {
                Take();
                node->kind = Node::Kind::Call;
                while (true) {
                    auto argument = Expression();
                    if (!argument) return nullptr;
                    node->operands.push_back(std::move(argument));
                    if (IsSymbol(",")) {
                        Take();
                        continue;
                    }
                    if (!Expect(")")) return nullptr;
                    break;
                }
            } else {
                node->kind = Node::Kind::Name;
            }
            return node;
        }
        Fail("expected an expression");
        return nullptr;
    }

    const std::vector<Token>& tokens_;
    std::string* error_;
    size_t position_ = 0;
};

void Reads(const Node& node, std::set<std::string>* names) {
    if (node.kind == Node::Kind::Name) names->insert(node.text);
    for (const auto& operand : node.operands) Reads(*operand, names);
}

void Uses(const Statement& s, std::set<std::string>* reads, std::set<std::string>* defines) {
    if (s.value) {
        defines->insert(s.target);
        Reads(*s.value, reads);
    }
    if (s.condition) Reads(*s.condition, reads);
    for (const auto& t : s.then) Uses(*t, reads, defines);
    for (const auto& t : s.otherwise) Uses(*t, reads, defines);
}

const std::map<std::string, double>& Constants() {
    static const std::map<std::string, double> constants = {{"pi", 3.14159265358979323846},
                                                            {"twopi", 2 * 3.14159265358979323846}};
    return constants;
}

struct Evaluation {
    std::map<std::string, double>* values;
    std::string* error;
    int line = 0;

    bool Value(const Node& node, double* out) {
        switch (node.kind) {
            case Node::Kind::Number: *out = node.number; return true;
            case Node::Kind::Name: {
                auto found = values->find(node.text);
                if (found == values->end()) {
                    const auto constant = Constants().find(node.text);
                    if (constant == Constants().end()) {
                        *error = "line " + std::to_string(line) + ": " + node.text + " has no value";
                        return false;
                    }
                    *out = constant->second;
                    return true;
                }
                *out = found->second;
                return true;
            }
            case Node::Kind::Unary: {
                double x;
                if (!Value(*node.operands[0], &x)) return false;
                *out = node.text == "-" ? -x : x;
                return true;
            }
            case Node::Kind::Binary: {
                double a, b;
                if (!Value(*node.operands[0], &a) || !Value(*node.operands[1], &b)) return false;
                const std::string& op = node.text;
                if (op == "+") *out = a + b;
                else if (op == "-") *out = a - b;
                else if (op == "*") *out = a * b;
                else if (op == "/") *out = a / b;
                else if (op == "^") *out = std::pow(a, b);
                else if (op == "mod") *out = std::fmod(a, b);
                else if (op == "==") *out = a == b;
                else if (op == "<") *out = a < b;
                else if (op == "<=") *out = a <= b;
                else if (op == ">") *out = a > b;
                else if (op == ">=") *out = a >= b;
                return true;
            }
            case Node::Kind::Call: {
                std::vector<double> args;
                for (const auto& operand : node.operands) {
                    double x;
                    if (!Value(*operand, &x)) return false;
                    args.push_back(x);
                }
                const std::string& f = node.text;
                if (f == "timeevent" || f == "frequencyevent") {
                    *out = 0;
                    return true;
                }
                if (args.size() != 1) {
                    *error = "line " + std::to_string(line) + ": " + f + " takes one argument";
                    return false;
                }
                const double x = args[0];
                if (f == "sin") *out = std::sin(x);
                else if (f == "cos") *out = std::cos(x);
                else if (f == "sqrt") *out = std::sqrt(x);
                else if (f == "arctan") *out = std::atan(x);
                else if (f == "trunc") *out = std::trunc(x);
                else {
                    *error = "line " + std::to_string(line) + ": unknown function " + f;
                    return false;
                }
                return true;
            }
        }
        return false;
    }

    bool RunStatement(const Statement& s) {
        line = s.line;
        if (s.value) {
            double x;
            if (!Value(*s.value, &x)) return false;
            (*values)[s.target] = x;
            return true;
        }
        double test;
        if (!Value(*s.condition, &test)) return false;
        for (const auto& inner : test != 0 ? s.then : s.otherwise)
            if (!RunStatement(*inner)) return false;
        return true;
    }
};

}  // namespace

TarskEvaluator::TarskEvaluator() = default;
TarskEvaluator::~TarskEvaluator() = default;

bool TarskEvaluator::Parse(const std::string& text, std::string* error) {
    std::vector<Token> tokens;
    if (!Tokenize(text, &tokens, error)) return false;
    Parser parser(tokens, error);
    return parser.Statements(&statements_, false);
}

bool TarskEvaluator::Evaluate(const std::map<std::string, double>& inputs, std::map<std::string, double>* values,
                              std::string* error) const {
    *values = inputs;
    struct Equation {
        const Statement* statement;
        std::set<std::string> reads, defines;
    };
    std::vector<Equation> equations;
    std::set<std::string> defined;
    for (const auto& s : statements_) {
        Equation e{s.get(), {}, {}};
        Uses(*s, &e.reads, &e.defines);
        defined.insert(e.defines.begin(), e.defines.end());
        equations.push_back(std::move(e));
    }
    // A name read must be an input, a constant or defined by an equation.
    for (const Equation& e : equations) {
        for (const std::string& name : e.reads) {
            if (!inputs.count(name) && !defined.count(name) && !Constants().count(name)) {
                *error = "line " + std::to_string(e.statement->line) + ": unknown name " + name;
                return false;
            }
        }
    }
    std::set<std::string> known;
    for (const auto& [name, value] : inputs) known.insert(name);
    std::vector<bool> done(equations.size(), false);
    Evaluation evaluation{values, error};
    for (size_t finished = 0; finished < equations.size();) {
        bool progressed = false;
        for (size_t i = 0; i < equations.size(); ++i) {
            if (done[i]) continue;
            // Ready once every name it reads that another equation defines is known.
            bool ready = true;
            for (const std::string& name : equations[i].reads) {
                if (!known.count(name) && defined.count(name) && !equations[i].defines.count(name)) ready = false;
            }
            if (!ready) continue;
            if (!evaluation.RunStatement(*equations[i].statement)) return false;
            known.insert(equations[i].defines.begin(), equations[i].defines.end());
            done[i] = true;
            ++finished;
            progressed = true;
        }
        if (!progressed) {
            for (size_t i = 0; i < equations.size(); ++i) {
                if (done[i]) continue;
                *error = "line " + std::to_string(equations[i].statement->line) + ": equations read each other";
                return false;
            }
        }
    }
    return true;
}

}  // namespace testing_support
