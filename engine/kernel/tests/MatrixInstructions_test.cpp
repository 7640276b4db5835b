#include <string>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/MatrixInstructions.h"

namespace {

using Values = std::vector<double>;

struct Shape {
    int rows, columns;
    Values values;
};

const wchar_t* const kAddCreation =
    L"Error during initialization:\nMatrix sizes are not compatible in add instruction";
const wchar_t* const kAddRun =
    L"Error during simulation:\nMatrix sizes are not compatible in add instruction";

} // namespace

class MatrixInstructions : public InstructionKindTest {
protected:
    double* Make(const Shape& shape) { return Matrix(shape.rows, shape.columns, shape.values); }
    using InstructionKindTest::Make;

    // Runs an instruction made of three matrices; the next position and
    // the destination's values afterwards.
    struct Outcome {
        int creationErrors;
        std::wstring creationError;
        int next;
        Values result;
        std::wstring error;
    };
    Outcome Run(const wchar_t* name, const Shape& d, const Shape& a, const Shape* b, int runs = 1) {
        ClearReports();
        double* ds = Make(d);
        Fill(ds, 99.0);
        std::unique_ptr<Instruction> instruction = Make(name, ds, Make(a), b ? Make(*b) : nullptr);
        Outcome outcome;
        outcome.creationErrors = static_cast<int>(Errors().size());
        outcome.creationError = LastError();
        ClearReports();
        for (int run = 0; run < runs; ++run)
            outcome.next = instruction->ExecuteChecked(&sim);
        outcome.result = ValuesOf(ds);
        outcome.error = LastError();
        if (!outcome.error.empty()) {
            ExpectRunStoppedAt7();
            EXPECT_EQ(Errors().size(), static_cast<size_t>(runs)) << "one report per run";
        }
        return outcome;
    }
};

TEST_F(MatrixInstructions, SumsAndDifferencesBroadcastAOneByOneOperand) {
    struct Case {
        const char* what;
        const wchar_t* name;
        Shape d, a, b;
        Values expected; // empty: destination kept
        const wchar_t* creationError;
        const wchar_t* runError;
    };
    const Values kept(6, 99.0);
    const Case cases[] = {
        {"scalar plus matrix",
         L"madd",
         {2, 3, {}},
         {1, 1, {10}},
         {2, 3, {1, 2, 3, 4, 5, 6}},
         {11, 12, 13, 14, 15, 16},
         nullptr,
         nullptr},
        {"matrix plus scalar",
         L"madd",
         {2, 3, {}},
         {2, 3, {1, 2, 3, 4, 5, 6}},
         {1, 1, {0.5}},
         {1.5, 2.5, 3.5, 4.5, 5.5, 6.5},
         nullptr,
         nullptr},
        {"matrix plus matrix",
         L"madd",
         {3, 2, {}},
         {3, 2, {1, 2, 3, 4, 5, 6}},
         {3, 2, {6, 5, 4, 3, 2, 1}},
         {7, 7, 7, 7, 7, 7},
         nullptr,
         nullptr},
        {"scalar into wrong shape",
         L"madd",
         {3, 2, {}},
         {1, 1, {10}},
         {2, 3, {1, 2, 3, 4, 5, 6}},
         {},
         kAddCreation,
         kAddRun},
        {"two 2x2 into 2x3",
         L"madd",
         {2, 3, {}},
         {2, 2, {1, 2, 3, 4}},
         {2, 2, {1, 2, 3, 4}},
         {},
         kAddCreation,
         kAddRun},
        {"unequal operands", L"madd", {2, 3, {}}, {2, 3, {}}, {3, 2, {}}, {}, kAddCreation, kAddRun},
        {"scalar minus matrix",
         L"msub",
         {1, 3, {}},
         {1, 1, {10}},
         {1, 3, {1, 2, 3}},
         {9, 8, 7},
         nullptr,
         nullptr},
        {"matrix minus scalar",
         L"msub",
         {1, 3, {}},
         {1, 3, {1, 2, 3}},
         {1, 1, {1}},
         {0, 1, 2},
         nullptr,
         nullptr},
        {"matrix minus matrix",
         L"msub",
         {1, 2, {}},
         {1, 2, {1, 2}},
         {1, 2, {2, 2}},
         {-1, 0},
         nullptr,
         nullptr},
        {"sub mismatch",
         L"msub",
         {2, 2, {}},
         {2, 2, {}},
         {1, 2, {}},
         {},
         L"Error during initialization:\nMatrix sizes are not compatible in sub instruction",
         L"Error during simulation:\nMatrix sizes are not compatible in sub instruction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = Run(c.name, c.d, c.a, &c.b, 2);
        EXPECT_EQ(o.creationError, c.creationError ? c.creationError : L"");
        EXPECT_EQ(o.error, c.runError ? c.runError : L"");
        EXPECT_EQ(o.next, c.runError ? 0 : 2);
        Values expected = c.expected.empty() ? Values(c.d.rows * c.d.columns, 99.0) : c.expected;
        EXPECT_EQ(o.result, expected);
    }
}

// Warp mode runs the same shape checks, so a mismatched instruction stops
// the run instead of writing past a matrix.
TEST_F(MatrixInstructions, WarpModeChecksShapesToo) {
    sim.warp = 1;
    Shape d{2, 3, {}}, a{2, 2, {1, 2, 3, 4}};
    Outcome o = Run(L"madd", d, a, &a);
    EXPECT_EQ(o.creationError, kAddCreation);
    EXPECT_EQ(o.error, kAddRun);
    Shape vector{3, 1, {1, 2, 3}}, square{3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0}};
    o = Run(L"mdiag", vector, vector, nullptr);
    EXPECT_EQ(o.error, L"Error during simulation:\nDestination matrix should be square in diag instruction");
    o = Run(L"minvskew", Shape{3, 1, {}}, square, nullptr);
    EXPECT_EQ(o.error, L"Matrix is not a skew matrix in invskew instruction: Diagonal should be zero.");
}

TEST_F(MatrixInstructions, MovesNegationAndNot) {
    struct Case {
        const char* what;
        const wchar_t* name;
        Shape d, a;
        Values expected;
        const wchar_t* creationError;
        const wchar_t* runError;
    };
    const Case cases[] = {
        {"fill from 1x1", L"mmov", {3, 3, {}}, {1, 1, {2}}, Values(9, 2.0), nullptr, nullptr},
        {"copy", L"mmov", {2, 2, {}}, {2, 2, {1, -0.0, kNaN, 4}}, {1, -0.0, kNaN, 4}, nullptr, nullptr},
        {"move mismatch",
         L"mmov",
         {2, 3, {}},
         {2, 2, {}},
         Values(6, 99.0),
         L"Error during Initialization:\nMatrix sizes are not compatible in matrix move instruction",
         L"Error during simulation:\nMatrix sizes are not compatible in move instructions"},
        {"negate", L"minv", {1, 3, {}}, {1, 3, {0, -2, 3}}, {-0.0, 2, -3}, nullptr, nullptr},
        {"negate mismatch",
         L"minv",
         {1, 3, {}},
         {3, 1, {}},
         Values(3, 99.0),
         nullptr,
         L"Error during simulation:\nMatrix sizes are not compatible in inv instruction"},
        {"not", L"mnot", {1, 4, {}}, {1, 4, {0, -0.0, kNaN, 2}}, {1, 1, 0, 0}, nullptr, nullptr},
        {"not of 1x1", L"mnot", {2, 1, {}}, {1, 1, {0}}, {1, 1}, nullptr, nullptr},
        {"not mismatch",
         L"mnot",
         {1, 4, {}},
         {4, 1, {}},
         Values(4, 99.0),
         L"Error during Initialization:\nMatrix sizes are not compatible in matrix not instruction",
         L"Error during simulation:\nMatrix sizes are not compatible in not instructions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = Run(c.name, c.d, c.a, nullptr);
        EXPECT_EQ(o.creationError, c.creationError ? c.creationError : L"");
        EXPECT_EQ(o.error, c.runError ? c.runError : L"");
        ASSERT_EQ(o.result.size(), c.expected.size());
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_TRUE(SameBits(o.result[k], c.expected[k]) ||
                        (std::isnan(o.result[k]) && std::isnan(c.expected[k])))
                << "element " << k;
    }
}

TEST_F(MatrixInstructions, ElementComparisonsFixTheirSizeWhenMade) {
    Shape a{2, 2, {1, 2, kNaN, 4}}, b{2, 2, {1, 3, kNaN, 3}}, d{2, 2, {}};
    struct Case {
        const wchar_t* name;
        Values expected;
    };
    const Case cases[] = {
        {L"mteq", {1, 0, 0, 0}}, {L"mtne", {0, 1, 1, 1}}, {L"mtgt", {0, 0, 0, 1}},
        {L"mtge", {1, 0, 0, 1}}, {L"mtlt", {0, 1, 0, 0}}, {L"mtle", {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + 4));
        Outcome o = Run(c.name, d, a, &b);
        EXPECT_EQ(o.result, c.expected);
        EXPECT_EQ(o.error, L"");
    }
    sim.warp = 1;
    Outcome o = Run(L"mteq", Shape{2, 1, {}}, a, &b, 2);
    EXPECT_EQ(o.creationError, L"");
    EXPECT_EQ(o.error, L"Wrong size in matrix comparison operator");
    EXPECT_EQ(o.result, Values(2, 99.0));
}

TEST_F(MatrixInstructions, TransposeDiagonalSymmetricAndSkewParts) {
    struct Case {
        const char* what;
        const wchar_t* name;
        Shape d, a;
        Values expected; // empty: kept
        const wchar_t* runError;
    };
    const Case cases[] = {
        {"transpose 2x3", L"mtrp", {3, 2, {}}, {2, 3, {1, 2, 3, 4, 5, 6}}, {1, 4, 2, 5, 3, 6}, nullptr},
        {"transpose of a column",
         L"mtrp",
         {1, 7, {}},
         {7, 1, {1, 2, 3, 4, 5, 6, 7}},
         {1, 2, 3, 4, 5, 6, 7},
         nullptr},
        {"transpose mismatch",
         L"mtrp",
         {2, 3, {}},
         {2, 3, {}},
         {},
         L"Matrices not good in transpose instruction"},
        {"diag", L"mdiag", {3, 3, {}}, {3, 1, {1, 2, 3}}, {1, 0, 0, 0, 2, 0, 0, 0, 3}, nullptr},
        {"diag of other rows",
         L"mdiag",
         {3, 3, {}},
         {2, 1, {1, 2}},
         {},
         L"Error during simulation:\nDestination matrix had not the same size as source vector in diag "
         L"instruction"},
        {"diag of a row",
         L"mdiag",
         {3, 3, {}},
         {3, 2, {}},
         {},
         L"Error during simulation:\nSource vector should be vertical in diag instruction"},
        {"sym", L"msym", {2, 2, {}}, {2, 2, {1, 2, 4, 3}}, {1, 3, 3, 3}, nullptr},
        {"sym of non-square",
         L"msym",
         {2, 2, {}},
         {2, 3, {}},
         {},
         L"Error during simulation:\nNo square matrix in sym instruction"},
        {"sym of other order",
         L"msym",
         {2, 2, {}},
         {3, 3, {}},
         {},
         L"Error during simulation:\nMatrix sizes are not compatible in sym instruction"},
        {"asym", L"masym", {2, 2, {}}, {2, 2, {1, 2, 4, 3}}, {0, -1, 1, 0}, nullptr},
        {"asym of non-square",
         L"masym",
         {2, 3, {}},
         {2, 2, {}},
         {},
         L"Error during simulation:\nNo square matrix in asym instruction"},
        {"skew", L"mskew", {3, 3, {}}, {3, 1, {1, 2, 3}}, {0, -3, 2, 3, 0, -1, -2, 1, 0}, nullptr},
        {"skew of a row",
         L"mskew",
         {3, 3, {}},
         {1, 3, {1, 2, 3}},
         {},
         L"Error during simulation:\nUncorrect sizes in skew instruction"},
        {"invskew", L"minvskew", {3, 1, {}}, {3, 3, {0, -3, 2, 3, 0, -1, -2, 1, 0}}, {1, 2, 3}, nullptr},
        {"invskew of tiny diagonal",
         L"minvskew",
         {3, 1, {}},
         {3, 3, {1e-300, -3, 2, 3, 0, -1, -2, 1, 0}},
         {},
         L"Matrix is not a skew matrix in invskew instruction: Diagonal should be zero."},
        {"invskew of non-skew",
         L"minvskew",
         {3, 1, {}},
         {3, 3, {0, 1, 2, -1, 0, 3, -2, -3.0000001, 0}},
         {},
         L"Matrix is not a skew matrix in invskew instruction."},
        {"invskew sizes", L"minvskew", {1, 3, {}}, {3, 3, {}}, {}, L"Uncorrect sizes in invskew instruction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = Run(c.name, c.d, c.a, nullptr);
        EXPECT_EQ(o.error, c.runError ? c.runError : L"");
        Values expected = c.expected.empty() ? Values(c.d.rows * c.d.columns, 99.0) : c.expected;
        EXPECT_EQ(o.result, expected);
    }
    // The transpose reports its shapes when made, and "not good" at runs.
    Outcome o = Run(L"mtrp", Shape{2, 3, {}}, Shape{2, 3, {}}, nullptr);
    EXPECT_EQ(o.creationError,
              L"Error during Initialization:\nMatrix sizes are not compatible in transpose instruction");
    // mskew's negations of zero are -0.
    o = Run(L"mskew", Shape{3, 3, {}}, Shape{3, 1, {0, 0, 0}}, nullptr);
    EXPECT_TRUE(SameBits(o.result[1], -0.0));
}

TEST_F(MatrixInstructions, StructuralKindsInPlace) {
    double* m = Matrix(2, 2, {1, 2, 4, 3});
    std::unique_ptr<Instruction> sym = Make(L"msym", m, m);
    EXPECT_EQ(sym->Execute(), 2);
    EXPECT_EQ(ValuesOf(m), (Values{1, 3, 3, 3}));
    double* t = Matrix(2, 2, {1, 2, 3, 4});
    std::unique_ptr<Instruction> transpose = Make(L"mtrp", t, t);
    EXPECT_EQ(transpose->Execute(), 2);
    EXPECT_EQ(ValuesOf(t), (Values{1, 3, 2, 4}));
    // The diagonal matrix of a 1 x 1 vector is that vector.
    double* x = Matrix(1, 1, {5});
    std::unique_ptr<Instruction> diag = Make(L"mdiag", x, x);
    EXPECT_EQ(diag->Execute(), 2);
    EXPECT_EQ(ValuesOf(x), (Values{5}));
}

TEST_F(MatrixInstructions, IdentityCrossAndInnerProducts) {
    ClearReports();
    double* eye = Matrix(3, 3, Values(9, 5.0));
    std::unique_ptr<Instruction> meye = Make(L"meye", eye, Value(3.7));
    EXPECT_EQ(meye->ExecuteChecked(&sim), 2);
    EXPECT_EQ(ValuesOf(eye), (Values{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    *meye->operand1 = 4.0;
    EXPECT_EQ(meye->ExecuteChecked(&sim), 0);
    EXPECT_EQ(
        LastError(),
        L"Error during simulation:\nArgument of eye instruction (4) does not match destination size (3x3)");
    ClearReports();
    EXPECT_EQ(Make(L"meye", Matrix(2, 3), Value(2))->Execute(), 0);
    EXPECT_EQ(LastError(), L"Error during simulation:\nNon Square matrix destination in eye instruction");

    struct Case {
        const char* what;
        Shape d, a, b;
        Values expected;
        const wchar_t* error;
    };
    const Case crosses[] = {
        {"x cross y", {3, 1, {}}, {3, 1, {1, 0, 0}}, {3, 1, {0, 1, 0}}, {0, 0, 1}, nullptr},
        {"general", {3, 1, {}}, {3, 1, {1, 2, 3}}, {3, 1, {-2, 0.5, 4}}, {6.5, -10, 4.5}, nullptr},
        {"rows",
         {3, 1, {}},
         {1, 3, {}},
         {3, 1, {}},
         Values(3, 99.0),
         L"Error during simulation:\nNo vertical vectors in cross product instruction"},
        {"length",
         {3, 1, {}},
         {4, 1, {}},
         {3, 1, {}},
         Values(3, 99.0),
         L"Error during simulation:\nDimension of vectors are not 3 in cross product instruction"},
        {"destination",
         {1, 3, {}},
         {3, 1, {}},
         {3, 1, {}},
         Values(3, 99.0),
         L"Error during simulation:\nIncorrect dimension of destination vector in cross product instruction"},
    };
    for (const Case& c : crosses) {
        SCOPED_TRACE(c.what);
        Outcome o = Run(L"mcrs", c.d, c.a, &c.b);
        EXPECT_EQ(o.result, c.expected);
        EXPECT_EQ(o.error, c.error ? c.error : L"");
    }

    ClearReports();
    double* dot = Value(99);
    std::unique_ptr<Instruction> minr = Make(L"minr", dot, Matrix(3, 1, {1, 2, 3}), Matrix(3, 1, {4, -5, 6}));
    EXPECT_EQ(minr->ExecuteChecked(&sim), 2);
    EXPECT_EQ(*dot, 12.0);
    EXPECT_EQ(Make(L"minr", dot, Matrix(3, 2), Matrix(3, 1))->Execute(), 0);
    EXPECT_EQ(LastError(), L"Error during simulation:\nNo vertical vectors in inner product instruction");
    EXPECT_EQ(Make(L"minr", dot, Matrix(3, 1), Matrix(2, 1))->Execute(), 0);
    EXPECT_EQ(LastError(),
              L"Error during simulation:\nDimension of vectors are not equal in cross product instruction");
}

TEST_F(MatrixInstructions, ReductionsRowsAndColumns) {
    double* m = Matrix(2, 2, {3, -4, 1, 2});
    struct Case {
        const wchar_t* name;
        double expected;
    };
    const Case cases[] = {
        {L"mmin", -4}, {L"mmax", 3}, {L"msum", 2},    {L"mnrm", std::sqrt(30.0)},
        {L"mnri", 7},  {L"rows", 2}, {L"columns", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        double* d = Value(99);
        std::unique_ptr<Instruction> instruction = Make(c.name, d, m);
        EXPECT_FALSE(instruction->IsIndirectResult(0));
        EXPECT_TRUE(instruction->IsIndirectOperand(0));
        EXPECT_EQ(instruction->ExecuteChecked(&sim), 2);
        EXPECT_DOUBLE_EQ(*d, c.expected);
    }
    double* column = Matrix(4, 1);
    double* d = Value(0);
    Make(L"rows", d, column)->Execute();
    EXPECT_EQ(*d, 4.0);
    Make(L"columns", d, column)->Execute();
    EXPECT_EQ(*d, 1.0);
}

TEST_F(MatrixInstructions, IndexedElementsByOneBasedIndex) {
    struct Case {
        double index;
        int written; // element position, -1 when refused
        const wchar_t* error;
    };
    const Case cases[] = {
        {0.0, 0, nullptr},
        {1.95, 1, nullptr},
        {4.0, 3, nullptr},
        {-0.2, -1, L"Array index out of bounds. index is 0, and should be between 1 and 4"},
        {5.0, -1, L"Array index out of bounds. index is 5, and should be between 1 and 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ClearReports();
        double* m = Matrix(2, 2, {1, 2, 3, 4});
        std::unique_ptr<Instruction> mmra = Make(L"mmra", m, Value(c.index), Value(-9.0));
        EXPECT_TRUE(mmra->IsIndirectResult(0));
        EXPECT_FALSE(mmra->IsIndirectOperand(0));
        EXPECT_EQ(mmra->ExecuteChecked(&sim), c.written >= 0 ? 2 : 0);
        Values expected{1, 2, 3, 4};
        if (c.written >= 0) expected[c.written] = -9.0;
        EXPECT_EQ(ValuesOf(m), expected);
        EXPECT_EQ(LastError(), c.error ? c.error : L"");

        ClearReports();
        double* d = Value(99);
        std::unique_ptr<Instruction> mmar = Make(L"mmar", d, m, Value(c.index));
        EXPECT_EQ(mmar->ExecuteChecked(&sim), c.written >= 0 ? 2 : 0);
        EXPECT_EQ(*d, c.written >= 0 ? -9.0 : 99.0);
        EXPECT_EQ(LastError(), c.error ? c.error : L"");
    }
}

// The text reader passes matrices as records; a block of matrix kinds runs
// as one evaluation.
TEST_F(MatrixInstructions, BlockReadFromTextRunsMatrixKinds) {
    InstructionBlock block(&sim);
    OperandLists lists;
    block.ReadText(L"madd U0[2,2] U1[2,2] U2[2,2]\nmtrp U3[2,2] U0[2,2]\nmsum U4 U3[2,2]", lists);
    ASSERT_EQ(block.GetCount(), 5);
    double* a = sim.GetVariable(1, 2, 2, 0);
    double* b = sim.GetVariable(2, 2, 2, 0);
    for (int k = 0; k < 4; ++k)
        a[k] = k + 1, b[k] = 10 * (k + 1);
    block.Execute();
    EXPECT_EQ(ValuesOf(sim.GetVariable(3, 2, 2, 1)), (Values{11, 33, 22, 44}));
    EXPECT_EQ(*sim.GetVariable(4, 1, 1, 0), 110.0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MatrixInstructions, RelocationMovesTheValuesOfMatrixPositions) {
    double* d = Matrix(1, 2);
    double* a = Matrix(1, 2, {1, 2});
    double* b = Matrix(1, 2, {3, 4});
    std::unique_ptr<Instruction> madd = Make(L"madd", d, a, b);
    double moved[3] = {5, 6, 0};
    double* old = AsRecord(a)->values;
    madd->RelocateOperands(old, moved);
    EXPECT_EQ(madd->operand1, a) << "the slot keeps the record";
    EXPECT_EQ(AsRecord(a)->values, moved);
    EXPECT_EQ(madd->Execute(), 2);
    EXPECT_EQ(ValuesOf(d), (Values{8, 10}));
    AsRecord(a)->values = old;
}

TEST_F(MatrixInstructions, MissingMatrixOperandLeavesTheInstructionOut) {
    EXPECT_EQ(Make(L"madd", Matrix(2, 2), Matrix(2, 2), nullptr), nullptr);
    EXPECT_EQ(LastError(), L"Missing operand in \"madd\" instruction... ignoring instruction");
    EXPECT_EQ(Make(L"mmin", nullptr, Matrix(2, 2)), nullptr);
}
