// The evaluator's parser (recursive descent over tokens), its matrix
// arithmetic and its dependency-ordered evaluation by sections.

#include "testing/TarskEvaluator.h"

#include "testing/MatrixOps.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <stdexcept>


namespace testing_support {

// The value list is cut or padded with zeros to r * c entries, so a matrix built from its size
// alone is all zeros.
TarskMatrix::TarskMatrix(int r, int c, std::vector<double> v) : rows(r), columns(c), values(std::move(v)) {
    values.resize(static_cast<size_t>(r * c), 0.0);
}

// One node of the expression tree that the parser builds and Evaluation::Value walks. Which fields
// count depends on kind: Binary keeps its operator in text and its two sides in operands, If keeps
// condition, then and else in that order, and Index keeps the indexed name first and its one or
// two places after it.
struct TarskEvaluator::Node {
    enum class Kind { Number, Name, String, Unary, Binary, Call, Matrix, Index, Range, If, Int };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;  // a name, a string, an operator or a function
    int rows = 0, columns = 0;  // of a matrix literal
    // A Call uses this field too, for its function's position in kFunctions, which
    // Evaluation::Call switches on.
    int state = 0;              // of an int: its index among the states
    // Stays -1 until Parse has read the whole text and hands out the slots. Named indexes by it,
    // so evaluation needs a finished Parse.
    int slot = -1;              // of a name: where its value is kept
    std::vector<std::unique_ptr<Node>> operands;
};

// An assignment has value set and an if has condition set; Uses, Run and the naming pass in Parse
// tell the two apart by whether value is null. Nested statements are owned by their if.
struct TarskEvaluator::Statement {
    int line = 0;
    // MakePlan goes through the sections in ascending number, so the declared values stand before
    // an equation of section 2 reads them.
    int section = 2;  // 0 declared values, 1 initial, 2 normal, 3 final equations
    // An assignment: target[indices] = value; an if: condition, then, otherwise.
    std::string target;
    // When this list is filled, target stays empty and slot stays -1, which is why Assign looks
    // here first.
    std::vector<std::string> targets;  // "[a; b; c] = value;": each takes its element
    int slot = -1;                     // of target
    // Parallel to targets: slots[i] is where targets[i] is kept.
    std::vector<int> slots;            // of targets
    std::vector<std::unique_ptr<Node>> indices;
    std::unique_ptr<Node> value;
    std::unique_ptr<Node> condition;
    std::vector<std::unique_ptr<Statement>> then, otherwise;
};

// The order the equations run in for a set of input names: the declared
// values first (those the inputs do not override), then each section's
// equations after the ones that define what they read. It depends on the
// names alone, so it is made once per set of input names.
struct TarskEvaluator::Plan {
    // Sorted, because they are taken from the keys of a std::map, so comparing two of these lists
    // compares the sets of names.
    std::vector<std::string> inputNames;
    // Points to top-level statements owned by the evaluator; an if is one entry, whatever it
    // holds. The plan must not outlive them, so Parse drops it before clearing statements_.
    std::vector<const Statement*> order;
};

namespace {

using Node = TarskEvaluator::Node;
using Statement = TarskEvaluator::Statement;
using Matrix = TarskMatrix;

// A piece of the text with its line for error messages. A String's text comes without its quotes,
// and number has a meaning for the Number kind alone.
struct Token {
    enum class Kind { Number, Name, String, Symbol, End };
    Kind kind;
    std::string text;
    double number = 0;
    int line = 0;
};

// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold for characters beyond ASCII.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\\'; }

// Splits the text in one pass and stops at the first character that no branch accepts. On success
// the list ends with an End token, which the parser's Peek and Take rely on.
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
            // strtod decides how far the number reaches, so an exponent belongs to it: "1.5e3" is
            // one token of five characters with the value 1500. A sign is a symbol of its own,
            // since this branch starts at a digit or a dot.
            const double value = std::strtod(text.c_str() + i, &end);
            const size_t used = static_cast<size_t>(end - (text.c_str() + i));
            tokens->push_back({Token::Kind::Number, text.substr(i, used), value, line});
            i += used;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            // A dot joins the name when a letter follows it: "p.e" is one name, while "x.1" gives
            // the name x and the number .1.
            size_t j = i;
            // Names hold '\' between levels and '.' before a port's part.
            while (j < text.size() && (IsNameCharacter(text[j]) || (text[j] == '.' && j + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[j + 1])))))
                ++j;
            tokens->push_back({Token::Kind::Name, text.substr(i, j - i), 0, line});
            i = j;
        } else if (c == '\'') {
            const size_t close = text.find('\'', i + 1);
            // A line break before the closing quote counts as a missing quote. A string therefore
            // stays within one line, and the line count needs no change for it.
            if (close == std::string::npos || text.find('\n', i) < close) {
                *error = "line " + std::to_string(line) + ": a string without its closing quote";
                return false;
            }
            tokens->push_back({Token::Kind::String, text.substr(i + 1, close - i - 1), 0, line});
            i = close + 1;
        } else {
            // The first match is taken, so the two-character symbols must come first. With "<"
            // ahead of "<=", the text "<=" would become "<" and "=".
            static const char* const kSymbols[] = {"==", "<=", ">=", "<", ">", "=", "+", "-", "*", "/", "^",
                                                   "(", ")", ",", ";", "[", "]", ":"};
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

// The functions known, with their least and most argument counts.
struct Function {
    const char* name;
    int least, most;
};
// In the order of kFunctions.
enum FunctionId {
    // The parser stores a function's position in kFunctions as its id and Call compares that id
    // with these values, so an entry is added or moved in both lists together. linsolve, for
    // example, is number 9 in both, counted from 0.
    kSin, kCos, kSqrt, kArctan, kTrunc, kTimeEvent, kFrequencyEvent, kTranspose, kInverse, kLinsolve,
    kSkew, kAdjointH, kTwistAdjoint, kInverseH, kMultiplyH, kHomogeneous, kEye, kInt, kDll,
};
// Names are compared with their case, so "Adjoint" with one or two arguments and "adjoint" with
// one are two functions.
const Function kFunctions[] = {
    {"sin", 1, 1},       {"cos", 1, 1},      {"sqrt", 1, 1},        {"arctan", 1, 1},  {"trunc", 1, 1},
    {"timeevent", 0, 9}, {"frequencyevent", 0, 9}, {"transpose", 1, 1}, {"inverse", 1, 1}, {"linsolve", 2, 3},
    {"skew", 1, 1},      {"Adjoint", 1, 2},  {"adjoint", 1, 1},     {"inverseH", 1, 1}, {"multiplyH", 2, 2},
    {"homogeneous", 2, 2}, {"eye", 1, 1},    {"int", 1, 1},         {"dll", 3, 3},
};

// Returns a pointer into kFunctions itself, null for an unknown name. The parser subtracts the
// start of the table from it to get the id, so a pointer to a copy would not do.
const Function* FindFunction(const std::string& name) {
    for (const Function& f : kFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

// Text takes these words as section marks, and Primary refuses them as names in an expression.
bool IsSectionWord(const std::string& word) {
    return word == "variables" || word == "parameters" || word == "constants" || word == "initialequations" ||
           word == "equations" || word == "finalequations" || word == "implementation_end";
}

// Reads the tokens once, from left to right. A parsing method returns false or null when something
// does not fit, with *error already written, and its callers hand that straight up, so the first
// error ends the parse. The tokens, the error string and the sizes belong to the caller and must
// outlive the parser.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::string* error, std::map<std::string, std::pair<int, int>>* sizes)
        : tokens_(tokens), error_(error), sizes_(sizes) {}

    // The whole text: statements, or sections of declarations and statements.
    bool Text(std::vector<std::unique_ptr<Statement>>* out) {
        // A text without section words is read as plain equations of section 2.
        int section = 2;
        bool declaring = false;
        while (Peek().kind != Token::Kind::End) {
            if (Peek().kind == Token::Kind::Name && IsSectionWord(Peek().text)) {
                const std::string word = Take().text;
                // What follows "implementation_end;" is not read.
                if (word == "implementation_end") return Expect(";");
                // The three declaring words leave section at 2, which has no effect, because
                // Declaration marks its statements 0 itself.
                declaring = word == "variables" || word == "parameters" || word == "constants";
                section = word == "initialequations" ? 1 : word == "finalequations" ? 3 : 2;
                continue;
            }
            auto statement = std::make_unique<Statement>();
            if (declaring) {
                if (!Declaration(statement.get())) return false;
                // A declaration without a value leaves just its size in sizes_; there is nothing
                // to run, so the statement is dropped.
                if (statement->value) out->push_back(std::move(statement));
                continue;
            }
            statement->section = section;
            if (!OneStatement(statement.get())) return false;
            out->push_back(std::move(statement));
        }
        return true;
    }

    // Parse turns entry i into state i. An int is added once its closing parenthesis is read, so
    // in int(int(a)) the inner one comes first. The pointers stay valid while the tree is put
    // together, because nodes move by their unique_ptr and keep their address.
    std::vector<Node*> ints;  // every int, in the text's order
    // Parallel to ints: the innermost statement each int stands in, which gives the state its line
    // and can give it its size.
    std::vector<const Statement*> intStatements;

private:
    const Token& Peek() const { return tokens_[position_]; }
    // At the End token the position stays put, so Peek finds a token however often Take is called.
    const Token& Take() { return tokens_[position_ < tokens_.size() - 1 ? position_++ : position_]; }
    bool IsSymbol(const char* s) const { return Peek().kind == Token::Kind::Symbol && Peek().text == s; }
    bool IsWord(const char* s) const { return Peek().kind == Token::Kind::Name && Peek().text == s; }
    // Reports the token the parser stands at, so it is called before that token is taken. The
    // constant false lets callers write "return Fail(...)".
    bool Fail(const std::string& what) {
        *error_ = "line " + std::to_string(Peek().line) + ": " + what + " at '" + Peek().text + "'";
        return false;
    }
    bool Expect(const char* s) {
        // A String token does not match, so 'then' in quotes is not the keyword.
        if ((Peek().kind == Token::Kind::Symbol || Peek().kind == Token::Kind::Name) && Peek().text == s) {
            Take();
            return true;
        }
        return Fail(std::string("expected '") + s + "'");
    }

    // Reads the body of an if and leaves the closing "else" or "end" for OneStatement to take. The
    // statements inside get the section of their if.
    bool Statements(std::vector<std::unique_ptr<Statement>>* out, int section) {
        while (true) {
            const Token& t = Peek();
            if (t.kind == Token::Kind::End) return Fail("missing end;");
            if (t.kind == Token::Kind::Name && (t.text == "else" || t.text == "end")) return true;
            auto statement = std::make_unique<Statement>();
            statement->section = section;
            if (!OneStatement(statement.get())) return false;
            out->push_back(std::move(statement));
        }
    }

    // "real [hidden] name[[r[, c]]] [= value];": the size, and the value as
    // an equation of the declared values.
    bool Declaration(Statement* s) {
        s->line = Peek().line;
        // Replaces the default of 2, so MakePlan runs the value ahead of the other sections and
        // can drop it when an input has the same name.
        s->section = 0;
        if (!Expect("real")) return false;
        if (IsWord("hidden")) Take();
        if (Peek().kind != Token::Kind::Name) return Fail("expected a name");
        s->target = Take().text;
        // "real x" is 1x1, "real x[3]" a 3x1 column and "real x[4, 4]" a 4x4 matrix. A size must
        // be a literal number; a name or an expression is refused.
        int rows = 1, columns = 1;
        if (IsSymbol("[")) {
            Take();
            if (Peek().kind != Token::Kind::Number) return Fail("expected a size");
            rows = static_cast<int>(Take().number);
            if (IsSymbol(",")) {
                Take();
                if (Peek().kind != Token::Kind::Number) return Fail("expected a size");
                columns = static_cast<int>(Take().number);
            }
            // The upper limits keep rows * columns at 100000000 or less, which fits an int.
            if (rows < 1 || columns < 1 || rows > 10000 || columns > 10000) return Fail("a size out of range");
            if (!Expect("]")) return false;
        }
        (*sizes_)[s->target] = {rows, columns};
        if (IsSymbol("=")) {
            Take();
            if (!(s->value = Expression(s))) return false;
        }
        return Expect(";");
    }

    // Picks the form by the first token: "if", a "[" that opens a list of names, or a single name
    // with optional indices. The statement is handed to Expression so that an int inside can
    // record where it stands.
    bool OneStatement(Statement* s) {
        s->line = Peek().line;
        if (IsWord("if")) {
            Take();
            if (!(s->condition = Expression(s))) return false;
            if (!Expect("then") || !Statements(&s->then, s->section)) return false;
            if (IsWord("else")) {
                Take();
                if (!Statements(&s->otherwise, s->section)) return false;
            }
            // The statement closes with "end;", while the if expression in Primary closes with a
            // bare "end".
            return Expect("end") && Expect(";");
        }
        if (IsSymbol("[")) {
            // A column or row of names, each taking one element of the value.
            Take();
            while (true) {
                if (Peek().kind != Token::Kind::Name) return Fail("expected a name");
                s->targets.push_back(Take().text);
                // Both separators are treated alike, so "[a; b]" and "[a, b]" give the same list
                // of targets and take a row or a column equally.
                if (IsSymbol(";") || IsSymbol(",")) {
                    Take();
                    continue;
                }
                if (!Expect("]") || !Expect("=")) return false;
                if (!(s->value = Expression(s))) return false;
                return Expect(";");
            }
        }
        // A declaration outside the declaring sections is refused here, where "real" would
        // otherwise pass for a variable's name.
        if (Peek().kind != Token::Kind::Name || IsWord("real")) return Fail("expected a statement");
        s->target = Take().text;
        if (IsSymbol("[") && !Indices(s, &s->indices)) return false;
        if (!Expect("=")) return false;
        if (!(s->value = Expression(s))) return false;
        return Expect(";");
    }

    // "[i]" or "[i, j]", each an expression or a range "a:b".
    bool Indices(Statement* s, std::vector<std::unique_ptr<Node>>* out) {
        // Takes the "[" that the caller has already seen.
        Take();
        while (true) {
            auto index = Expression(s);
            if (!index) return false;
            // No expression rule uses the colon, so Expression stops in front of it and the range
            // is built here around two whole expressions: "2:n + 1" runs from 2 to n + 1.
            if (IsSymbol(":")) {
                Take();
                auto upper = Expression(s);
                if (!upper) return false;
                auto range = std::make_unique<Node>();
                range->kind = Node::Kind::Range;
                range->operands.push_back(std::move(index));
                range->operands.push_back(std::move(upper));
                index = std::move(range);
            }
            out->push_back(std::move(index));
            // Two indices are the limit. A comma after the second is left in place and fails at
            // the expected "]".
            if (IsSymbol(",") && out->size() < 2) {
                Take();
                continue;
            }
            return Expect("]");
        }
    }

    // A null right side means its parsing failed, and the null is passed on. The callers test left
    // before they get here.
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
    std::unique_ptr<Node> Expression(Statement* s) {
        auto left = Additive(s);
        if (!left) return nullptr;
        // One comparison is taken and no more: in "a < b < c" the second "<" stays unread and the
        // caller's next Expect fails on it.
        for (const char* op : {"==", "<=", ">=", "<", ">"}) {
            if (IsSymbol(op)) {
                Take();
                return Binary(op, std::move(left), Additive(s));
            }
        }
        return left;
    }
    // Each round makes what was read so far the left operand, so equal levels group from the left:
    // 8 - 3 - 2 is (8 - 3) - 2 = 3. A right side that fails turns left into null, which ends the
    // loop.
    std::unique_ptr<Node> Additive(Statement* s) {
        auto left = Multiplicative(s);
        while (left && (IsSymbol("+") || IsSymbol("-"))) {
            std::string op = Take().text;
            left = Binary(op, std::move(left), Multiplicative(s));
        }
        return left;
    }
    // "mod" arrives as a Name token, hence IsWord. It groups from the left with the others: 7 mod
    // 4 * 2 is (7 mod 4) * 2 = 6.
    std::unique_ptr<Node> Multiplicative(Statement* s) {
        auto left = Unary(s);
        while (left && (IsSymbol("*") || IsSymbol("/") || IsWord("mod"))) {
            std::string op = Take().text;
            left = Binary(op, std::move(left), Unary(s));
        }
        return left;
    }
    // The sign wraps a whole power, so -2^2 is -(2^2) = -4. It calls itself, which lets signs
    // follow one another.
    std::unique_ptr<Node> Unary(Statement* s) {
        if (IsSymbol("-") || IsSymbol("+")) {
            const std::string op = Take().text;
            auto operand = Unary(s);
            if (!operand) return nullptr;
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Unary;
            node->text = op;
            node->operands.push_back(std::move(operand));
            return node;
        }
        return Power(s);
    }
    // The exponent is read by Unary, which comes back here: 2^3^2 is 2^(3^2) = 512, and 2^-1 needs
    // no parentheses.
    std::unique_ptr<Node> Power(Statement* s) {
        auto base = Primary(s);
        if (base && IsSymbol("^")) {
            Take();
            return Binary("^", std::move(base), Unary(s));  // right-associative
        }
        return base;
    }
    // "[a, b; c, d]": rows of scalars.
    std::unique_ptr<Node> MatrixLiteral(Statement* s) {
        Take();
        // Elements are collected row by row in one flat list. For "[1, 2; 3, 4]" the ";" sets
        // columns to 2 and rows to 1, and the "]" makes rows 2. An empty "[]" fails, since an
        // element is expected first.
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Matrix;
        int inRow = 0;
        while (true) {
            auto element = Expression(s);
            if (!element) return nullptr;
            node->operands.push_back(std::move(element));
            ++inRow;
            if (IsSymbol(",")) {
                Take();
                continue;
            }
            // rows is still 0 while the first row is being read, so that row sets the width the
            // others must match.
            if (node->rows == 0) node->columns = inRow;
            if (inRow != node->columns) {
                Fail("rows of different lengths in a matrix");
                return nullptr;
            }
            ++node->rows;
            inRow = 0;
            if (IsSymbol(";")) {
                Take();
                continue;
            }
            if (!Expect("]")) return nullptr;
            return node;
        }
    }
    std::unique_ptr<Node> Primary(Statement* s) {
        const Token& t = Peek();
        // A new node is of kind Number, so the branch for numbers sets just the value; the other
        // branches set their own kind.
        auto node = std::make_unique<Node>();
        if (t.kind == Token::Kind::Number) {
            node->number = Take().number;
            return node;
        }
        if (t.kind == Token::Kind::String) {
            node->kind = Node::Kind::String;
            node->text = Take().text;
            return node;
        }
        // Parentheses leave no node behind; they show in the shape of the tree alone.
        if (IsSymbol("(")) {
            Take();
            auto inner = Expression(s);
            if (!inner || !Expect(")")) return nullptr;
            return inner;
        }
        if (IsSymbol("[")) return MatrixLiteral(s);
        if (IsWord("if")) {
            Take();
            node->kind = Node::Kind::If;
            // Each part is followed by its word, which yields the operands in the order condition,
            // then, else. The else part is required here, unlike in the if statement.
            for (const char* word : {"then", "else", "end"}) {
                auto part = Expression(s);
                if (!part || !Expect(word)) return nullptr;
                node->operands.push_back(std::move(part));
            }
            return node;
        }
        if (t.kind == Token::Kind::Name && !IsSectionWord(t.text)) {
            const int line = t.line;
            node->text = Take().text;
            if (IsSymbol("(")) {
                const Function* function = FindFunction(node->text);
                if (!function) {
                    *error_ = "line " + std::to_string(line) + ": unknown function " + node->text;
                    return nullptr;
                }
                Take();
                node->kind = Node::Kind::Call;
                // The pointer difference is the position in kFunctions and equals the FunctionId
                // of the same place.
                node->state = static_cast<int>(function - kFunctions);  // the function's id
                while (!IsSymbol(")")) {
                    auto argument = Expression(s);
                    if (!argument) return nullptr;
                    node->operands.push_back(std::move(argument));
                    if (!IsSymbol(",")) break;
                    Take();
                }
                if (!Expect(")")) return nullptr;
                const int count = static_cast<int>(node->operands.size());
                if (count < function->least || count > function->most) {
                    *error_ = "line " + std::to_string(line) + ": " + node->text + " takes " +
                              std::to_string(function->least) +
                              (function->most != function->least ? " to " + std::to_string(function->most) : "") +
                              " arguments, given " + std::to_string(count);
                    return nullptr;
                }
                // Call reads these two operands' text directly, without evaluating them, so they
                // must be literal strings.
                if (node->text == "dll" && (node->operands[0]->kind != Node::Kind::String ||
                                            node->operands[1]->kind != Node::Kind::String)) {
                    *error_ = "line " + std::to_string(line) + ": dll takes a library and a function name";
                    return nullptr;
                }
                // The id set above is replaced by the number of the state, and the changed kind
                // sends evaluation to the Int case of Value instead of Call.
                if (node->text == "int") {
                    node->kind = Node::Kind::Int;
                    node->state = static_cast<int>(ints.size());
                    ints.push_back(node.get());
                    intStatements.push_back(s);
                }
            } else if (IsSymbol("[")) {
                // The indexed name becomes a Name node of its own as the first operand, so that
                // Parse gives it a slot and Reads counts it. Just a name can be indexed: a "["
                // behind a closing parenthesis is left for the caller.
                auto index = std::make_unique<Node>();
                index->kind = Node::Kind::Index;
                auto base = std::make_unique<Node>();
                base->kind = Node::Kind::Name;
                base->text = node->text;
                index->operands.push_back(std::move(base));
                std::vector<std::unique_ptr<Node>> places;
                if (!Indices(s, &places)) return nullptr;
                for (auto& place : places) index->operands.push_back(std::move(place));
                return index;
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
    std::map<std::string, std::pair<int, int>>* sizes_;
    size_t position_ = 0;
};

// Collects the names an expression needs before it can be computed. Both branches of an if count,
// since the choice is not known until evaluation. Leaving out the rate of an int is what lets x =
// int(v) and v = -x stand together without reading each other in a circle.
void Reads(const Node& node, std::set<std::string>* names) {
    if (node.kind == Node::Kind::Int) return;  // a state: its rate comes after
    if (node.kind == Node::Kind::Name) names->insert(node.text);
    for (const auto& operand : node.operands) Reads(*operand, names);
}

// Gathers what a whole statement reads and defines. An if counts as one unit, with the names of
// its condition and of both branches, and the names inside an assignment's indices are reads as
// well.
void Uses(const Statement& s, std::set<std::string>* reads, std::set<std::string>* defines) {
    if (s.value) {
        if (s.targets.empty()) defines->insert(s.target);
        defines->insert(s.targets.begin(), s.targets.end());
        Reads(*s.value, reads);
        for (const auto& index : s.indices) Reads(*index, reads);
    }
    if (s.condition) Reads(*s.condition, reads);
    for (const auto& t : s.then) Uses(*t, reads, defines);
    for (const auto& t : s.otherwise) Uses(*t, reads, defines);
}

// Looked up after the slots, so a model that assigns its own pi gets its own value from then on.
const std::map<std::string, double>& Constants() {
    static const std::map<std::string, double> constants = {{"pi", 3.14159265358979323846},
                                                            {"twopi", 2 * 3.14159265358979323846}};
    return constants;
}

// Every error of parsing and evaluation, the matrix arithmetic's included.
using Failure = MatrixError;

using matrix_ops::Adjoint;
using matrix_ops::Elementwise;
using matrix_ops::ExpectSize;
using matrix_ops::Homogeneous;
using matrix_ops::InverseH;
using matrix_ops::Map;
using matrix_ops::Product;
using matrix_ops::RotationOf;
using matrix_ops::Skew;
using matrix_ops::Solve;
using matrix_ops::TranslationOf;
using matrix_ops::Transposed;
using matrix_ops::TwistCross;

// Gives the size as text for the error messages below.
std::string Size(const Matrix& m) { return matrix_ops::SizeText(m); }
Matrix Identity(int n) { return matrix_ops::Identity<Matrix>(n); }
Matrix DllCall(const std::string& library, const std::string& function, const Matrix& argument) {
    return matrix_ops::RotationLibraryCall(library, function, argument);
}

// The working data of one Rates call. It holds pointers to that call's local vectors and to the
// evaluator's tables, so it must not outlive the call. Value computes an expression without
// changing a slot; Run and Assign write the slots through Set.
struct Evaluation {
    std::vector<Matrix>* values;  // by slot
    std::vector<char>* has;       // whether the slot has its value
    const std::vector<std::pair<int, int>>* sizes;  // by slot, 0 x 0 undeclared
    const std::vector<TarskEvaluator::State>* states;
    // offsets[i] is where state i begins in stateValues.
    const std::vector<int>* offsets;
    const std::vector<double>* stateValues;

    // Used wherever a single number is required: conditions, indices and the elements of a matrix
    // literal.
    double Scalar(const Node& node) {
        const Matrix m = Value(node);
        if (!m.IsScalar()) throw Failure("a " + Size(m) + " value where a scalar belongs");
        return m.values[0];
    }

    // The zero-based places an index selects out of size.
    std::vector<int> Places(const Node& index, int size) {
        std::vector<int> places;
        if (index.kind == Node::Kind::Range) {
            // Indices count from 1, ranges include both ends, and fractions are cut off: 2:4 gives
            // the places 1, 2 and 3, and an index of 2.9 means 2. A range whose upper end is below
            // its lower end selects nothing.
            const int lower = static_cast<int>(Scalar(*index.operands[0]));
            const int upper = static_cast<int>(Scalar(*index.operands[1]));
            for (int i = lower; i <= upper; ++i) places.push_back(i - 1);
        } else {
            places.push_back(static_cast<int>(Scalar(index)) - 1);
        }
        // The check runs over the finished list, before a caller touches a cell with it.
        for (int place : places)
            if (place < 0 || place >= size)
                throw Failure("index " + std::to_string(place + 1) + " outside 1.." + std::to_string(size));
        return places;
    }

    const Matrix& Named(const Node& node) {
        const size_t slot = static_cast<size_t>(node.slot);
        // A slot without a value is not an error yet, because the name may be a constant. The
        // failure below is met, for example, when a name is read that a later section defines.
        if ((*has)[slot]) return (*values)[slot];
        const auto constant = Constants().find(node.text);
        if (constant == Constants().end()) throw Failure(node.text + " has no value");
        // A constant has no stored matrix, so one per thread gives the returned reference
        // something to point to. The next constant looked up on the same thread overwrites it.
        static thread_local Matrix scratch;
        scratch = Matrix(constant->second);
        return scratch;
    }

    // Computes a node from its operands by recursion. Matrix is constructed from a double without
    // a cast, which is why many cases can return a plain number as a 1x1 matrix.
    Matrix Value(const Node& node) {
        switch (node.kind) {
            case Node::Kind::Number: return Matrix(node.number);
            case Node::Kind::String: throw Failure("a string where a value belongs");
            case Node::Kind::Range: throw Failure("a range outside an index");
            case Node::Kind::Name: return Named(node);
            case Node::Kind::Unary: {
                // Value returns its own copy, so negating it in place leaves the variable alone. A
                // unary plus falls through unchanged.
                Matrix x = Value(*node.operands[0]);
                if (node.text == "-")
                    for (double& v : x.values) v = -v;
                return x;
            }
            case Node::Kind::Binary: {
                const Matrix a = Value(*node.operands[0]), b = Value(*node.operands[1]);
                const std::string& op = node.text;
                if (op == "+") return Elementwise(a, b, [](double x, double y) { return x + y; }, "+");
                if (op == "-") return Elementwise(a, b, [](double x, double y) { return x - y; }, "-");
                if (op == "*") return Product(a, b);
                if (op == "/") {
                    // The divisor must be 1x1; dividing by a larger matrix is written with inverse
                    // or linsolve.
                    if (!b.IsScalar()) throw Failure("a division by a " + Size(b) + " value");
                    return Elementwise(a, b, [](double x, double y) { return x / y; }, "/");
                }
                // The operators from here on take two 1x1 values. The comparisons answer 1 or 0,
                // which a condition tests against zero.
                if (!a.IsScalar() || !b.IsScalar()) throw Failure("'" + op + "' of " + Size(a) + " and " + Size(b));
                const double x = a.values[0], y = b.values[0];
                if (op == "^") return std::pow(x, y);
                // The result takes the sign of the left operand: -7 mod 4 is -3, not 1.
                if (op == "mod") return std::fmod(x, y);
                if (op == "==") return x == y ? 1.0 : 0.0;
                if (op == "<") return x < y ? 1.0 : 0.0;
                if (op == "<=") return x <= y ? 1.0 : 0.0;
                if (op == ">") return x > y ? 1.0 : 0.0;
                // The parser builds no other operators, so what remains is ">=".
                return x >= y ? 1.0 : 0.0;
            }
            case Node::Kind::Matrix: {
                Matrix out(node.rows, node.columns);
                // The operands lie row by row, as values does, so one running index is enough.
                // Each element must be 1x1; a literal cannot be put together from blocks.
                for (size_t i = 0; i < node.operands.size(); ++i) out.values[i] = Scalar(*node.operands[i]);
                return out;
            }
            // The branch not chosen is not evaluated, so a failure in it does not show, though
            // MakePlan waited for its names too.
            case Node::Kind::If: return Scalar(*node.operands[0]) != 0 ? Value(*node.operands[1]) : Value(*node.operands[2]);
            case Node::Kind::Int: {
                const TarskEvaluator::State& state = (*states)[static_cast<size_t>(node.state)];
                // An int stands for the current value of its state, cut from the flat state vector
                // at the state's offset. Its rate is left alone here; Rates evaluates it once the
                // equations are done.
                const size_t at = static_cast<size_t>((*offsets)[static_cast<size_t>(node.state)]);
                const size_t n = static_cast<size_t>(state.rows * state.columns);
                return Matrix(state.rows, state.columns,
                              std::vector<double>(stateValues->begin() + static_cast<std::ptrdiff_t>(at),
                                                  stateValues->begin() + static_cast<std::ptrdiff_t>(at + n)));
            }
            case Node::Kind::Index: {
                const Matrix& m = Named(*node.operands[0]);
                if (node.operands.size() == 2) {
                    // One index needs a single row or column, where the order of the elements is
                    // plain.
                    if (m.rows != 1 && m.columns != 1) throw Failure("one index into a " + Size(m) + " matrix");
                    std::vector<double> picked;
                    for (int place : Places(*node.operands[1], static_cast<int>(m.values.size())))
                        picked.push_back(m.values[static_cast<size_t>(place)]);
                    const int n = static_cast<int>(picked.size());
                    // The picked part keeps the direction of its source: elements 2:3 of a 4x1
                    // column are 2x1, those of a 1x4 row are 1x2.
                    return m.columns == 1 ? Matrix(n, 1, picked) : Matrix(1, n, picked);
                }
                const Matrix copy = m;
                // The picked rows and columns form a block: H[1:3, 4] of a 4x4 matrix uses the
                // rows 0, 1, 2 and the column 3 and gives a 3x1 column.
                const std::vector<int> rows = Places(*node.operands[1], copy.rows);
                const std::vector<int> columns = Places(*node.operands[2], copy.columns);
                Matrix out(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
                for (size_t i = 0; i < rows.size(); ++i)
                    for (size_t j = 0; j < columns.size(); ++j)
                        out(static_cast<int>(i), static_cast<int>(j)) = copy(rows[i], columns[j]);
                return out;
            }
            case Node::Kind::Call: return Call(node);
        }
        throw Failure("an unknown node");
    }

    // The parser has already checked the argument count against kFunctions, so args[0], and
    // args[1] where two are required, can be read directly. The sizes are not known until now and
    // are checked here or in the matrix functions.
    Matrix Call(const Node& node) {
        const int f = node.state;
        // This must come before the loop that evaluates the arguments, because Value throws on the
        // two string operands.
        if (f == kDll) return DllCall(node.operands[0]->text, node.operands[1]->text, Value(*node.operands[2]));
        // A third argument is accepted but not evaluated.
        if (f == kLinsolve) return Solve(Value(*node.operands[0]), Value(*node.operands[1]));  // any method
        std::vector<Matrix> args;
        args.reserve(node.operands.size());
        for (const auto& operand : node.operands) args.push_back(Value(*operand));
        switch (f) {
            // Both events answer 0 whatever they are given, yet their arguments have been
            // evaluated above, so a failing argument still fails the call.
            case kTimeEvent:
            case kFrequencyEvent: return 0.0;
            case kSin: return Map(std::move(args[0]), [](double x) { return std::sin(x); });
            case kCos: return Map(std::move(args[0]), [](double x) { return std::cos(x); });
            case kSqrt: return Map(std::move(args[0]), [](double x) { return std::sqrt(x); });
            case kArctan: return Map(std::move(args[0]), [](double x) { return std::atan(x); });
            case kTrunc: return Map(std::move(args[0]), [](double x) { return std::trunc(x); });
            case kTranspose: return Transposed(args[0]);
            // The inverse is the solution X of A * X = I, with the identity as the right side.
            case kInverse: return Solve(args[0], Identity(args[0].rows));
            case kSkew: return Skew(args[0]);
            case kTwistAdjoint: return TwistCross(args[0]);
            case kAdjointH:
                // With two arguments these are passed on as they are; with one, its rotation and
                // translation are taken out of a 4x4 matrix first.
                if (args.size() == 2) return Adjoint(args[0], args[1]);
                ExpectSize(args[0], 4, 4, "Adjoint");
                return Adjoint(RotationOf(args[0]), TranslationOf(args[0]));
            case kInverseH: return InverseH(args[0]);
            case kMultiplyH:
                ExpectSize(args[0], 4, 4, "multiplyH");
                ExpectSize(args[1], 4, 4, "multiplyH");
                return Product(args[0], args[1]);
            case kHomogeneous: return Homogeneous(args[0], args[1]);
            case kEye:
                if (!args[0].IsScalar()) throw Failure("eye of " + Size(args[0]));
                return Identity(static_cast<int>(args[0].values[0]));
            default: break;
        }
        throw Failure("unknown function " + node.text);
    }

    void Set(int slot, Matrix value) {
        (*values)[static_cast<size_t>(slot)] = std::move(value);
        (*has)[static_cast<size_t>(slot)] = 1;
    }

    // name or its indexed part takes the value; a scalar fills every place.
    void Assign(const Statement& s, const Matrix& value) {
        if (!s.targets.empty()) {
            // Just the count of elements matters, so a 3x1 column and a 1x3 row both fill three
            // names, in order.
            if (value.values.size() != s.targets.size())
                throw Failure("a " + Size(value) + " value for " + std::to_string(s.targets.size()) + " names");
            for (size_t i = 0; i < s.targets.size(); ++i) {
                // Each name receives one number, so a name declared with any size but 1x1 is
                // refused. A first of 0 means the name was not declared.
                const auto declared = (*sizes)[static_cast<size_t>(s.slots[i])];
                if (declared.first != 0 && declared != std::make_pair(1, 1))
                    throw Failure("one value for " + s.targets[i] + " of " + std::to_string(declared.first) + "x" +
                                  std::to_string(declared.second));
                Set(s.slots[i], Matrix(value.values[i]));
            }
            return;
        }
        const auto [rows, columns] = (*sizes)[static_cast<size_t>(s.slot)];
        const bool declared = rows != 0;
        if (s.indices.empty()) {
            // An undeclared name takes the size of whatever it is given; a declared one keeps its
            // size.
            if (!declared || (value.rows == rows && value.columns == columns)) {
                Set(s.slot, value);
            } else if (value.IsScalar()) {
                // With "real v[3]", the equation v = 0 stores a 3x1 column of zeros.
                Set(s.slot, Matrix(rows, columns, std::vector<double>(static_cast<size_t>(rows * columns), value.values[0])));
            } else {
                throw Failure("a " + Size(value) + " value for " + s.target + " of " + std::to_string(rows) + "x" +
                              std::to_string(columns));
            }
            return;
        }
        if (!(*has)[static_cast<size_t>(s.slot)]) {
            if (!declared) throw Failure(s.target + " is indexed but has no size");
            // The first indexed assignment creates the whole matrix with zeros, so later ones add
            // to it and the cells left out read as 0. That needs the declared size, hence the
            // failure above.
            Set(s.slot, Matrix(rows, columns));
        }
        // Taken after the Set above, which may replace the stored matrix. Evaluating the indices
        // below does not write slots, so the reference keeps its target.
        Matrix& target = (*values)[static_cast<size_t>(s.slot)];
        std::vector<size_t> cells;
        int blockRows = 0, blockColumns = 0;
        if (s.indices.size() == 1) {
            if (target.rows != 1 && target.columns != 1) throw Failure("one index into a " + Size(target) + " matrix");
            for (int place : Places(*s.indices[0], static_cast<int>(target.values.size())))
                cells.push_back(static_cast<size_t>(place));
        } else {
            const std::vector<int> rows = Places(*s.indices[0], target.rows);
            const std::vector<int> columns = Places(*s.indices[1], target.columns);
            // The cells are listed row by row, in the order of the value's own elements. For
            // H[1:3, 4] of a 4x4 matrix, r * 4 + c gives 3, 7 and 11, and the value must be 3x1.
            blockRows = static_cast<int>(rows.size());
            blockColumns = static_cast<int>(columns.size());
            for (int r : rows)
                for (int c : columns) cells.push_back(static_cast<size_t>(r * target.columns + c));
        }
        if (!value.IsScalar()) {
            // Behind one index a row or a column will do as long as the count agrees; behind two
            // indices the block's shape must match exactly.
            const bool fits = s.indices.size() == 1
                                  ? value.values.size() == cells.size() && (value.rows == 1 || value.columns == 1)
                                  : value.rows == blockRows && value.columns == blockColumns;
            if (!fits) throw Failure("a " + Size(value) + " value for " + std::to_string(cells.size()) + " places of " + s.target);
        }
        // The value was computed in full before Assign was called, so x[1:2] = x[2:3] does not
        // read cells it has already overwritten.
        for (size_t i = 0; i < cells.size(); ++i) target.values[cells[i]] = value.IsScalar() ? value.values[0] : value.values[i];
    }

    // Runs one statement and, for an if, the statements of the chosen branch in the order of the
    // text. The sorting done by MakePlan covers top-level statements and does not reach inside an
    // if.
    void Run(const Statement& s) {
        if (s.value) {
            Assign(s, Value(*s.value));
            return;
        }
        for (const auto& inner : Scalar(*s.condition) != 0 ? s.then : s.otherwise) Run(*inner);
    }
};

}  // namespace

// Both are defined here, where Node, Statement and Plan are complete: a unique_ptr needs the
// complete type to delete what it owns.
TarskEvaluator::TarskEvaluator() = default;
TarskEvaluator::~TarskEvaluator() = default;

// Builds everything evaluation needs: the statements, the declared sizes, the states and the
// slots. States and slots come after the parser has finished, so a name may be used ahead of its
// declaration.
bool TarskEvaluator::Parse(const std::string& given, std::string* error) {
    // The plan goes first, because it points to statements that are cleared below.
    plan_.reset();
    slots_.clear();
    slotNames_.clear();
    slotSizes_.clear();
    statements_.clear();
    sizes_.clear();
    states_.clear();
    // A model's heading and ports, up to the line "implementation ...", are
    // blanked, keeping the lines counted.
    std::string text = given;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        size_t first = text.find_first_not_of(" \t", at);
        // The word must be followed by white space or the line's end, so "implementation_end" does
        // not count as this line. If no line matches, the text is used whole.
        if (first < end && text.compare(first, 14, "implementation") == 0 &&
            (first + 14 == end || std::isspace(static_cast<unsigned char>(text[first + 14])))) {
            // Blanks the "implementation" line as well. Keeping the line breaks is what makes the
            // line numbers in error messages agree with the given text.
            for (size_t i = 0; i < end; ++i)
                if (text[i] != '\n') text[i] = ' ';
            break;
        }
        at = end + 1;
    }
    std::vector<Token> tokens;
    if (!Tokenize(text, &tokens, error)) return false;
    Parser parser(tokens, error, &sizes_);
    if (!parser.Text(&statements_)) return false;
    // Each state has the size of its rate's declaration, else of what it is
    // assigned to, else one value.
    for (size_t i = 0; i < parser.ints.size(); ++i) {
        const Node* rate = parser.ints[i]->operands[0].get();
        State state;
        // The rate stays owned by its statement; the state just points to it.
        state.rate = rate;
        state.line = parser.intStatements[i]->line;
        state.target = parser.intStatements[i]->target;
        // For v declared as [3], x = int(v) gets a 3x1 state from v. A rate that is an expression,
        // as in x = int(2 * v), has no declaration of its own, and the declared size of x is used.
        auto declared = rate->kind == Node::Kind::Name ? sizes_.find(rate->text) : sizes_.end();
        if (declared == sizes_.end()) declared = sizes_.find(parser.intStatements[i]->target);
        if (declared != sizes_.end()) {
            state.rows = declared->second.first;
            state.columns = declared->second.second;
        }
        states_.push_back(state);
    }
    // Every name gets the slot its value is kept in.
    auto slotOf = [&](const std::string& name) {
        // emplace leaves an existing entry as it is and then reports added as false, so a name met
        // again returns its first slot. A new name takes the next free number, which keeps slots_,
        // slotNames_ and slotSizes_ in step.
        auto [at, added] = slots_.emplace(name, static_cast<int>(slotNames_.size()));
        if (added) {
            slotNames_.push_back(name);
            const auto declared = sizes_.find(name);
            slotSizes_.push_back(declared == sizes_.end() ? std::make_pair(0, 0) : declared->second);
        }
        return at->second;
    };
    // Goes through all operands, the rates inside an int included, since Rates evaluates those by
    // slot as well.
    std::function<void(Node&)> nameNode = [&](Node& node) {
        if (node.kind == Node::Kind::Name) node.slot = slotOf(node.text);
        for (auto& operand : node.operands) nameNode(*operand);
    };
    std::function<void(Statement&)> nameStatement = [&](Statement& s) {
        if (s.value) {
            // A statement with several targets has no single target, so just one of these two
            // lines assigns slots.
            if (s.targets.empty()) s.slot = slotOf(s.target);
            for (const std::string& target : s.targets) s.slots.push_back(slotOf(target));
            nameNode(*s.value);
            for (auto& index : s.indices) nameNode(*index);
        }
        if (s.condition) nameNode(*s.condition);
        for (auto& inner : s.then) nameStatement(*inner);
        for (auto& inner : s.otherwise) nameStatement(*inner);
    };
    for (auto& s : statements_) nameStatement(*s);
    return true;
}

// Counts numbers, not states: a 3x1 and a 4x4 state together make 3 + 16 = 19, the length Rates
// demands of its state vector.
int TarskEvaluator::StateCount() const {
    int n = 0;
    for (const State& state : states_) n += state.rows * state.columns;
    return n;
}

bool TarskEvaluator::Evaluate(const std::map<std::string, double>& inputs, std::map<std::string, double>* values,
                              std::string* error) const {
    std::map<std::string, TarskMatrix> matrices, out;
    // Wraps each number as a 1x1 matrix so that the matrix version does the work.
    for (const auto& [name, value] : inputs) matrices[name] = TarskMatrix(value);
    if (!Evaluate(matrices, &out, error)) return false;
    values->clear();
    // Larger matrices are left out of the result, since this form can hold one number for each
    // name.
    for (const auto& [name, value] : out)
        if (value.IsScalar()) (*values)[name] = value.values[0];
    return true;
}

bool TarskEvaluator::Evaluate(const std::map<std::string, TarskMatrix>& inputs,
                              std::map<std::string, TarskMatrix>* values, std::string* error) const {
    std::vector<double> rates;
    // Evaluates with the states at zero and drops the rates. They are still computed, so a rate
    // that fails makes this call fail too.
    return Rates(inputs, std::vector<double>(static_cast<size_t>(StateCount()), 0.0), &rates, values, error);
}

bool TarskEvaluator::MakePlan(const std::map<std::string, TarskMatrix>& inputs, std::string* error) const {
    std::vector<std::string> names;
    for (const auto& [name, value] : inputs) names.push_back(name);
    // The values of the inputs do not matter here, so repeated calls with the same names skip the
    // sorting.
    if (plan_ && plan_->inputNames == names) return true;
    auto plan = std::make_unique<Plan>();
    plan->inputNames = names;
    struct Equation {
        const Statement* statement;
        std::set<std::string> reads, defines;
    };
    std::vector<Equation> equations;
    std::set<std::string> defined;
    for (const auto& s : statements_) {
        // This holds for declared values alone. An equation of another section that assigns an
        // input's name still runs and replaces the input's value.
        if (s->section == 0 && inputs.count(s->target)) continue;  // an input overrides a declared value
        Equation e{s.get(), {}, {}};
        Uses(*s, &e.reads, &e.defines);
        defined.insert(e.defines.begin(), e.defines.end());
        equations.push_back(std::move(e));
    }
    // A name read must be an input, a constant or defined by an equation.
    for (const Equation& e : equations) {
        for (const std::string& name : e.reads) {
            // defined covers all the sections, so a name defined anywhere passes here. Names read
            // just inside an int's rate are not in reads; a missing one shows up when Rates
            // evaluates it.
            if (!inputs.count(name) && !defined.count(name) && !Constants().count(name)) {
                *error = "line " + std::to_string(e.statement->line) + ": unknown name " + name;
                return false;
            }
        }
    }
    for (int section = 0; section <= 3; ++section) {
        // The equations of the section wait for every other equation of the
        // section that defines a name they read.
        std::vector<size_t> members;
        // A count rather than a flag, because several equations can define one name: with x[1] = a
        // and x[2] = b, x starts at 2 and a reader of x waits for both.
        std::map<std::string, int> waiting;  // definers not yet run
        for (size_t i = 0; i < equations.size(); ++i) {
            if (equations[i].statement->section != section) continue;
            members.push_back(i);
            for (const std::string& name : equations[i].defines) ++waiting[name];
        }
        std::vector<bool> done(members.size(), false);
        // Sweeps over the members until all are placed. For a = b followed by b = 1, the first
        // sweep skips a and places b, and the second places a. Equations that are ready are placed
        // in the order of the text.
        for (size_t finished = 0; finished < members.size();) {
            bool progressed = false;
            for (size_t k = 0; k < members.size(); ++k) {
                if (done[k]) continue;
                const Equation& e = equations[members[k]];
                bool ready = true;
                for (const std::string& name : e.reads) {
                    // A name the section does not define has no entry and holds nothing up: it is
                    // an input, a constant or the business of another section. A name the equation
                    // defines itself is passed over too, or x[2] = x[1] + 1 would wait for itself.
                    auto w = waiting.find(name);
                    if (w != waiting.end() && w->second > 0 && !e.defines.count(name)) ready = false;
                }
                if (!ready) continue;
                plan->order.push_back(e.statement);
                // Takes effect at once, so readers further down can follow in the same sweep.
                for (const std::string& name : e.defines) --waiting[name];
                done[k] = true;
                ++finished;
                progressed = true;
            }
            // A full sweep that places nothing means the equations left wait for one another.
            // Without this test the loop would not end. The first of them gives the line of the
            // error.
            if (!progressed) {
                for (size_t k = 0; k < members.size(); ++k) {
                    if (done[k]) continue;
                    *error = "line " + std::to_string(equations[members[k]].statement->line) + ": equations read each other";
                    return false;
                }
            }
        }
    }
    // Replaced at the very end, so a call that fails leaves the previous plan in place.
    plan_ = std::move(plan);
    return true;
}

// Runs the planned equations with the given states and then evaluates the rate of each state. The
// rates come out in the same flat layout as the states, so entry i of one belongs to entry i of
// the other.
bool TarskEvaluator::Rates(const std::map<std::string, TarskMatrix>& inputs, const std::vector<double>& states,
                           std::vector<double>* rates, std::map<std::string, TarskMatrix>* valuesOut,
                           std::string* error) const {
    if (static_cast<int>(states.size()) != StateCount()) {
        *error = "given " + std::to_string(states.size()) + " state values for " + std::to_string(StateCount());
        return false;
    }
    if (!MakePlan(inputs, error)) return false;
    std::vector<TarskMatrix> values(slotNames_.size());
    std::vector<char> has(slotNames_.size(), 0);
    for (const auto& [name, value] : inputs) {
        const auto slot = slots_.find(name);
        // An input the text does not mention has no slot and no reader; it still appears in the
        // returned values.
        if (slot == slots_.end()) continue;
        values[static_cast<size_t>(slot->second)] = value;
        has[static_cast<size_t>(slot->second)] = 1;
    }
    std::vector<int> offsets;
    // Each state starts where the one before it ends: sizes 3x1, 1x1 and 4x4 give the offsets 0, 3
    // and 4.
    for (int n = 0; const State& state : states_) {
        offsets.push_back(n);
        n += state.rows * state.columns;
    }
    Evaluation evaluation{&values, &has, &slotSizes_, &states_, &offsets, &states};
    int line = 0;
    try {
        for (const Statement* statement : plan_->order) {
            // Kept outside the try block so that the handler can name the statement being run. For
            // a failure inside an if, that is the line of the outermost if.
            line = statement->line;
            evaluation.Run(*statement);
        }
        rates->clear();
        // Comes after all the equations, final ones included, so a rate sees the finished values
        // wherever its int stands in the text.
        for (const State& state : states_) {
            line = state.line;
            const TarskMatrix rate = evaluation.Value(*state.rate);
            // A rate of another size would shift the entries of the states behind it, so even a
            // 1x1 rate is not spread over a larger state.
            if (rate.rows != state.rows || rate.columns != state.columns)
                throw Failure("a " + Size(rate) + " rate for a state of " + std::to_string(state.rows) + "x" +
                              std::to_string(state.columns));
            rates->insert(rates->end(), rate.values.begin(), rate.values.end());
        }
    } catch (const Failure& failure) {
        *error = "line " + std::to_string(line) + ": " + failure.what();
        return false;
    }
    // Starts from the inputs and lays the slots over them, so a name that an equation assigned
    // comes back with its computed value. On failure *valuesOut is left as it was.
    if (valuesOut) {
        *valuesOut = inputs;
        for (size_t i = 0; i < values.size(); ++i)
            if (has[i]) (*valuesOut)[slotNames_[i]] = values[i];
    }
    return true;
}

}  // namespace testing_support
