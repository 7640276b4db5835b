#include <string>
#include <typeinfo>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/MatrixAlgebraInstructions.h"
#include "foundation/MyMatrix.h"

namespace {

using Values = std::vector<double>;

// Reference values from data/matrix_reference.py (numpy).
const std::vector<double> kA33 = {2.0, -1.0, 0.5, 0.25, 3.0, -2.0, 1.0, 0.0, 4.0};
const std::vector<double> kA44 = {4.0,  1.0, -2.0, 0.5, 1.0, 5.0,  0.0, -1.0,
                                  -2.0, 0.0, 6.0,  1.5, 0.5, -1.0, 1.5, 3.0};
const std::vector<double> kA66 = {0.0, 0.0,  3.0,  -5.0, -2.0, 1.0,  4.0,  -1.0, -1.0, 2.0,  5.0,  -3.0,
                                  0.0, 3.0,  -2.0, -2.0, 1.0,  4.0,  -4.0, -1.0, 2.0,  8.0,  -3.0, 0.0,
                                  3.0, -5.0, -2.0, 1.0,  7.0,  -4.0, -1.0, 2.0,  5.0,  -3.0, 0.0,  6.0};
const std::vector<double> kA23 = {1.0, 2.0, -3.0, 0.5, -1.5, 2.5};
const std::vector<double> kB32 = {2.0, -1.0, 0.0, 3.0, 1.5, 0.5};
const std::vector<double> kV3 = {1.0, -2.0, 0.5};
const std::vector<double> kV6 = {0.5, -1.0, 2.0, 0.25, -0.75, 1.5};
const std::vector<double> kA33TimesV3 = {4.25, -6.75, 3.0};
const std::vector<double> kA33TimesA33 = {4.25, -5.0, 5.0, -0.75, 8.75, -13.875, 6.0, -1.0, 16.5};
const std::vector<double> kA44TimesA44 = {21.25,  8.5,  -19.25, -0.5, 8.5,  27.0, -3.5, -7.5,
                                          -19.25, -3.5, 42.25,  12.5, -0.5, -7.5, 12.5, 12.5};
const std::vector<double> kA66TimesV6 = {7.75, -6.75, -2.25, 7.25, -8.5, 15.75};
const std::vector<double> kA66TimesA66 = {13.0,  26.0, -7.0,  -51.0, 4.0,   26.0, 6.0,   -35.0, -6.0,
                                          10.0,  15.0, -35.0, 19.0,  -4.0,  15.0, -17.0, 26.0,  3.0,
                                          -45.0, 14.0, 7.0,   75.0,  -40.0, 19.0, 1.0,   -45.0, -14.0,
                                          6.0,   13.0, -42.0, 14.0,  28.0,  9.0,  -43.0, 26.0,  49.0};
const std::vector<double> kV6RowTimesA66 = {-8.75, 13.5, 8.0, -11.75, -10.0, 23.5};
const std::vector<double> kA23TimesB32 = {-2.5, 3.5, 4.75, -3.75};
const std::vector<double> kA23TimesV3 = {-4.5, 4.75};
const std::vector<double> kInverseA33 = {0.47058823529411764,  0.1568627450980392,  0.019607843137254895,
                                         -0.11764705882352942, 0.29411764705882354, 0.16176470588235292,
                                         -0.11764705882352941, -0.0392156862745098, 0.24509803921568626};
const std::vector<double> kInverseA44 = {
    0.39377537212449254,  -0.11772665764546685, 0.17997293640054127,  -0.19485791610284167,
    -0.11772665764546685, 0.2516914749661705,   -0.07442489851150202, 0.14073071718538568,
    0.17997293640054127,  -0.07442489851150202, 0.2746955345060893,   -0.19215155615696888,
    -0.19485791610284167, 0.14073071718538563,  -0.19215155615696886, 0.5087956698240866};
const std::vector<double> kA23DividedByA33 = {0.588235294117647,   0.8627450980392157,   -0.39215686274509803,
                                              0.11764705882352938, -0.46078431372549017, 0.3799019607843137};
const std::vector<double> kA33Cubed = {12.25, -19.25, 32.125, -13.1875, 27.0, -73.375, 28.25, -9.0, 71.0};
const std::vector<double> kA33InverseSquared = {
    0.20069204152249137,  0.11918492887351019,   0.03940792003075739,
    -0.10899653979238755, 0.06170703575547867,   0.084919261822376,
    -0.07958477508650519, -0.039600153787004995, 0.051422529796232214};
const double kDetA44 = 184.74999999999991;
const double kDetA66 = -1259.999999999998;

// Captures the matrix library's own reports.
std::vector<std::wstring>& MatrixMessages() {
    static std::vector<std::wstring> messages;
    return messages;
}

int CaptureMatrixMessage(int, int, const wchar_t* text) {
    MatrixMessages().push_back(text ? text : L"");
    return 0;
}

} // namespace

class MatrixAlgebraInstructions : public InstructionKindTest {
protected:
    void SetUp() override {
        InstructionKindTest::SetUp();
        MatrixMessages().clear();
        previousHook = matrixMessageHook.exchange(&CaptureMatrixMessage);
    }
    void TearDown() override {
        matrixMessageHook.store(previousHook);
        InstructionKindTest::TearDown();
    }
    MatrixMessageFunction previousHook = nullptr;
};

TEST_F(MatrixAlgebraInstructions, ProductAndTransposeKindsFollowTheShapes) {
    struct Case {
        int r, c, p, q;
        const std::type_info& kind;
    };
    const Case products[] = {
        {3, 3, 3, 1, typeid(mmul3331Instruction)}, {3, 3, 3, 3, typeid(mmul3333Instruction)},
        {3, 3, 3, 2, typeid(mmulInstruction)},     {4, 4, 4, 1, typeid(mmul4441Instruction)},
        {4, 4, 4, 4, typeid(mmul4444Instruction)}, {4, 4, 4, 2, typeid(mmulInstruction)},
        {6, 6, 6, 1, typeid(mmul6661Instruction)}, {6, 6, 6, 6, typeid(mmul6666Instruction)},
        {1, 6, 6, 1, typeid(mmul1661Instruction)}, {1, 6, 6, 6, typeid(mmul1666Instruction)},
        {1, 1, 4, 4, typeid(mmul11mnInstruction)}, {1, 1, 1, 1, typeid(mmul11mnInstruction)},
        {4, 1, 1, 1, typeid(mmulnm11Instruction)}, {2, 3, 3, 1, typeid(mmulnmm1Instruction)},
        {1, 3, 3, 1, typeid(mmulInstruction)},     {1, 3, 3, 2, typeid(mmul1mmnInstruction)},
        {3, 1, 1, 2, typeid(mmulInstruction)},
    };
    for (const Case& c : products) {
        SCOPED_TRACE(testing::Message() << c.r << "x" << c.c << " by " << c.p << "x" << c.q);
        bool scaleA = c.r == 1 && c.c == 1;
        bool scaleB = c.p == 1 && c.q == 1 && !scaleA;
        double* d = scaleA ? Matrix(c.p, c.q) : (scaleB ? Matrix(c.r, c.c) : Matrix(c.r, c.q));
        std::unique_ptr<Instruction> mmul = Make(L"mmul", d, Matrix(c.r, c.c), Matrix(c.p, c.q));
        ASSERT_NE(mmul, nullptr);
        EXPECT_EQ(typeid(*mmul), c.kind);
        EXPECT_STREQ(mmul->GetName(), L"mmul");
        EXPECT_TRUE(Errors().empty());
        for (int position = 0; position < 2; ++position)
            EXPECT_TRUE(mmul->IsIndirectOperand(position));
        EXPECT_TRUE(mmul->IsIndirectResult(0));
    }
    struct Transpose {
        int rows, columns;
        const std::type_info& kind;
    };
    const Transpose transposes[] = {
        {2, 2, typeid(mtrp22Instruction)}, {3, 3, typeid(mtrp33Instruction)},
        {4, 4, typeid(mtrp44Instruction)}, {5, 5, typeid(mtrp55Instruction)},
        {6, 6, typeid(mtrp66Instruction)}, {2, 3, typeid(mtrpInstruction)},
        {7, 7, typeid(mtrpInstruction)},   {1, 1, typeid(mtrpInstruction)},
    };
    for (const Transpose& t : transposes) {
        SCOPED_TRACE(testing::Message() << t.rows << "x" << t.columns);
        std::unique_ptr<Instruction> mtrp =
            Make(L"mtrp", Matrix(t.columns, t.rows), Matrix(t.rows, t.columns));
        EXPECT_EQ(typeid(*mtrp), t.kind);
        EXPECT_STREQ(mtrp->GetName(), L"mtrp");
    }
}

TEST_F(MatrixAlgebraInstructions, ProductsMatchReferenceValues) {
    const Values v6Squares = {0.25 + 1 + 4 + 0.0625 + 0.5625 + 2.25};
    Values scaled(16);
    for (int k = 0; k < 16; ++k)
        scaled[k] = 2 * kA44[k];
    struct Case {
        const char* what;
        int r, c, p, q;
        Values a, b, expected;
    };
    const Case cases[] = {
        {"3331", 3, 3, 3, 1, kA33, kV3, kA33TimesV3},
        {"3333", 3, 3, 3, 3, kA33, kA33, kA33TimesA33},
        {"4441", 4, 4, 4, 1, kA44, {1, 2, 3, 4}, {2, 7, 22, 15}},
        {"4444", 4, 4, 4, 4, kA44, kA44, kA44TimesA44},
        {"6661", 6, 6, 6, 1, kA66, kV6, kA66TimesV6},
        {"6666", 6, 6, 6, 6, kA66, kA66, kA66TimesA66},
        {"1661", 1, 6, 6, 1, kV6, kV6, v6Squares},
        {"1666", 1, 6, 6, 6, kV6, kA66, kV6RowTimesA66},
        {"nmm1", 2, 3, 3, 1, kA23, kV3, kA23TimesV3},
        {"1mmn", 1, 3, 3, 3, kV3, kA33, {2, -7, 6.5}},
        {"11mn", 1, 1, 4, 4, {2}, kA44, scaled},
        {"nm11", 3, 1, 1, 1, kV3, {-2}, {-2, 4, -1}},
        {"general", 2, 3, 3, 2, kA23, kB32, kA23TimesB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool scaleA = c.r == 1 && c.c == 1;
        bool scaleB = c.p == 1 && c.q == 1;
        double* d = scaleA ? Matrix(c.p, c.q) : (scaleB ? Matrix(c.r, c.c) : Matrix(c.r, c.q));
        std::unique_ptr<Instruction> mmul = Make(L"mmul", d, Matrix(c.r, c.c, c.a), Matrix(c.p, c.q, c.b));
        EXPECT_EQ(mmul->ExecuteChecked(&sim), 2);
        EXPECT_TRUE(AllNear(ValuesOf(d), c.expected));
    }
}

TEST_F(MatrixAlgebraInstructions, ProductIntoOneOfItsFactors) {
    double* v = Matrix(3, 1, kV3);
    std::unique_ptr<Instruction> rotate = Make(L"mmul", v, Matrix(3, 3, kA33), v);
    EXPECT_EQ(rotate->Execute(), 2);
    EXPECT_TRUE(AllNear(ValuesOf(v), kA33TimesV3));
    double* m = Matrix(2, 2, {1, 2, 3, 4});
    std::unique_ptr<Instruction> swap = Make(L"mmul", m, m, Matrix(2, 2, {0, 1, 1, 0}));
    EXPECT_EQ(typeid(*swap), typeid(mmulInstruction));
    EXPECT_EQ(swap->Execute(), 2);
    EXPECT_EQ(ValuesOf(m), (Values{2, 1, 4, 3}));
}

TEST_F(MatrixAlgebraInstructions, ProductShapeMismatchReportedWhenMadeAndAtEveryRun) {
    struct Case {
        const char* what;
        int dr, dc, r, c, p, q;
        const wchar_t* creationError;
    };
    const Case cases[] = {
        {"destination", 3, 3, 2, 3, 3, 2,
         L"Error during initialization:\nMatrix size of destination is not compatible in mul instruction"},
        {"fixed 3333 into a vector", 3, 1, 3, 3, 3, 3,
         L"Error during initialization:\nMatrix size of destination is not compatible in mul instruction"},
        {"inner dimensions", 2, 2, 2, 3, 2, 2,
         L"Error during initialization:\nInner matrix dimensions are not compatible in mul instruction"},
        {"matrix by scalar", 3, 2, 2, 3, 1, 1,
         L"Error during initialization:\nIncompatible matrix sizes in mul instruction"},
        {"scalar by matrix", 2, 2, 1, 1, 3, 3,
         L"Error during initialization:\nMatrix size of source 2 does not match destination\nin mul "
         L"instruction"},
    };
    for (int warp = 0; warp <= 1; ++warp) {
        sim.warp = warp;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " warp " << warp);
            ClearReports();
            double* d = Matrix(c.dr, c.dc);
            Fill(d, 99);
            std::unique_ptr<Instruction> mmul = Make(L"mmul", d, Matrix(c.r, c.c), Matrix(c.p, c.q));
            EXPECT_EQ(Errors(), std::vector<std::wstring>{c.creationError});
            EXPECT_EQ(sim.GetErrorLine(), -1) << "creation reports record no line";
            ClearReports();
            EXPECT_EQ(mmul->ExecuteChecked(&sim), 0);
            EXPECT_EQ(mmul->ExecuteChecked(&sim), 0);
            EXPECT_EQ(Errors(),
                      std::vector<std::wstring>(
                          2, L"Error during simulation:\nMatrices not good in multiply instruction"));
            ExpectRunStoppedAt7();
            EXPECT_EQ(ValuesOf(d), Values(c.dr * c.dc, 99.0));
        }
    }
}

TEST_F(MatrixAlgebraInstructions, InverseByOrder) {
    struct Case {
        const char* what;
        int n;
        Values a, expected; // expected empty: calculation error, destination kept
    };
    const Case cases[] = {
        {"order 1", 1, {4}, {0.25}},
        {"order 1 zero", 1, {0}, {}},
        {"order 2", 2, {4, 7, 2, 6}, {0.6, -0.7, -0.2, 0.4}},
        {"order 2 singular", 2, {1, 2, 2, 4}, {}},
        {"order 3", 3, kA33, kInverseA33},
        {"order 4", 4, kA44, kInverseA44},
        {"order 3 singular", 3, {1, 2, 3, 2, 4, 6, 0, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearReports();
        double* d = Matrix(c.n, c.n);
        Fill(d, 99);
        std::unique_ptr<Instruction> inverse = Make(L"minverse", d, Matrix(c.n, c.n, c.a));
        EXPECT_TRUE(Errors().empty());
        int next = inverse->ExecuteChecked(&sim);
        if (c.expected.empty()) {
            EXPECT_EQ(next, 0);
            EXPECT_EQ(LastError(), L"Matrix calculation error in inverse instruction");
            EXPECT_EQ(ValuesOf(d), Values(c.n * c.n, 99.0));
            ExpectRunStoppedAt7();
        } else {
            EXPECT_EQ(next, 2);
            EXPECT_TRUE(AllNear(ValuesOf(d), c.expected));
        }
    }
    // Shapes: both creation checks report, then every run refuses.
    ClearReports();
    std::unique_ptr<Instruction> bad = Make(L"minverse", Matrix(2, 3), Matrix(3, 3));
    EXPECT_EQ(Errors(),
              (std::vector<std::wstring>{
                  L"Error during simulation:\nNo square matrix in inverse instruction",
                  L"Error during simulation:\nMatrix sizes are not compatible in inverse instruction"}));
    ClearReports();
    EXPECT_EQ(bad->Execute(), 0);
    EXPECT_EQ(LastError(), L"Matrices not good in inverse instruction");
}

TEST_F(MatrixAlgebraInstructions, DivisionByScalarAndByMatrix) {
    struct Dims {
        int dr, dc, ar, ac, br, bc;
    };
    struct Case {
        const char* what;
        Dims dims;
        Values a, b;
        Values expected; // after an error: what the destination holds (empty: its old values)
        const wchar_t* error;
    };
    Values twiceInverse(9);
    for (int k = 0; k < 9; ++k)
        twiceInverse[k] = 2 * kInverseA33[k];
    const Case cases[] = {
        {"by 1x1", {2, 2, 2, 2, 1, 1}, {2, 4, 6, -8}, {2}, {1, 2, 3, -4}, nullptr},
        {"by zero",
         {2, 2, 2, 2, 1, 1},
         {2, 4, 6, -8},
         {0},
         {},
         L"Division by zero in matrix division instruction"},
        {"by a single row", {1, 2, 1, 2, 1, 3}, {2, 4}, {4, 1, 1}, {0.5, 1}, nullptr},
        {"by a matrix", {2, 3, 2, 3, 3, 3}, kA23, kA33, kA23DividedByA33, nullptr},
        {"scalar by a matrix", {3, 3, 1, 1, 3, 3}, {2}, kA33, twiceInverse, nullptr},
        // The destination took B to be inverted in place.
        {"scalar by a singular matrix",
         {2, 2, 1, 1, 2, 2},
         {2},
         {1, 2, 2, 4},
         {1, 2, 2, 4},
         L"Matrix calculation error in matrix division instruction"},
        {"by a singular matrix",
         {2, 2, 2, 2, 2, 2},
         {1, 0, 0, 1},
         {1, 2, 2, 4},
         {},
         L"Matrix calculation error in div instruction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearReports();
        MatrixMessages().clear();
        const Dims& s = c.dims;
        double* d = Matrix(s.dr, s.dc);
        Fill(d, 99);
        std::unique_ptr<Instruction> mdiv =
            Make(L"mdiv", d, Matrix(s.ar, s.ac, c.a), Matrix(s.br, s.bc, c.b));
        EXPECT_TRUE(Errors().empty());
        int next = mdiv->ExecuteChecked(&sim);
        if (c.error) {
            EXPECT_EQ(next, 0);
            EXPECT_EQ(LastError(), c.error);
            EXPECT_EQ(ValuesOf(d), c.expected.empty() ? Values(s.dr * s.dc, 99.0) : c.expected);
        } else {
            EXPECT_EQ(next, 2);
            EXPECT_TRUE(AllNear(ValuesOf(d), c.expected));
        }
    }
    // Inverting into the destination tells the matrix library's own story first.
    ClearReports();
    MatrixMessages().clear();
    Make(L"mdiv", Matrix(2, 2), Matrix(1, 1, {1}), Matrix(2, 2, {1, 1, 1, 1}))->Execute();
    EXPECT_EQ(MatrixMessages(), std::vector<std::wstring>{L"zero determinant in determining inverse matrix"});

    // Shapes that do not divide are reported when made and at every run.
    const int shapes[][6] = {{2, 2, 2, 3, 1, 1}, {2, 2, 1, 1, 2, 3}, {2, 2, 2, 3, 3, 3}, {2, 3, 2, 2, 3, 3}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(testing::Message() << s[0] << s[1] << s[2] << s[3] << s[4] << s[5]);
        ClearReports();
        std::unique_ptr<Instruction> mdiv =
            Make(L"mdiv", Matrix(s[0], s[1]), Matrix(s[2], s[3]), Matrix(s[4], s[5]));
        EXPECT_EQ(LastError(),
                  L"Error during initialization:\nMatrix sizes are not compatible in div instruction");
        ClearReports();
        EXPECT_EQ(mdiv->Execute(), 0);
        EXPECT_EQ(LastError(), L"Error during simulation:\nMatrices not good in divide instruction");
    }
}

TEST_F(MatrixAlgebraInstructions, IntegerPowers) {
    const Values identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct Case {
        double exponent;
        Values expected;
    };
    const Case cases[] = {
        {2.95, kA33Cubed},          {2.85, kA33TimesA33}, {-1.0, kInverseA33},
        {-2.0, kA33InverseSquared}, {0.0, identity},      {-0.05, identity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent);
        double* d = Matrix(3, 3);
        std::unique_ptr<Instruction> mpow = Make(L"mpow", d, Matrix(3, 3, kA33), Value(c.exponent));
        EXPECT_FALSE(mpow->IsIndirectOperand(1));
        EXPECT_EQ(mpow->ExecuteChecked(&sim), 2);
        EXPECT_TRUE(AllNear(ValuesOf(d), c.expected, 1e-11));
    }
    // In place.
    double* m = Matrix(3, 3, kA33);
    EXPECT_EQ(Make(L"mpow", m, m, Value(3))->Execute(), 2);
    EXPECT_TRUE(AllNear(ValuesOf(m), kA33Cubed));

    // A singular matrix to a negative power is an error; D keeps its values.
    ClearReports();
    double* d = Matrix(2, 2, {7, 7, 7, 7});
    EXPECT_EQ(Make(L"mpow", d, Matrix(2, 2, {1, 2, 2, 4}), Value(-2))->ExecuteChecked(&sim), 0);
    EXPECT_EQ(LastError(), L"Matrix calculation error in pow instruction");
    EXPECT_EQ(ValuesOf(d), (Values{7, 7, 7, 7}));
    ExpectRunStoppedAt7();

    sim.warp = 1;
    ClearReports();
    EXPECT_EQ(Make(L"mpow", Matrix(2, 2), Matrix(2, 3), Value(2))->Execute(), 0);
    EXPECT_EQ(LastError(), L"Error during simulation:\nNo square matrix in pow instruction");
    EXPECT_EQ(Make(L"mpow", Matrix(2, 2), Matrix(3, 3), Value(2))->Execute(), 0);
    EXPECT_EQ(LastError(), L"Error during simulation:\nUnequal sizes of matrices in pow instruction");
}

TEST_F(MatrixAlgebraInstructions, Determinants) {
    struct Case {
        int n;
        Values a;
        double expected;
    };
    const Case cases[] = {
        {4, kA44, kDetA44},
        {6, kA66, kDetA66},
        {3, {1, 2, 3, 2, 4, 6, 0, 1, 1}, 0.0},
        {2, {0, 1, 1, 0}, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ClearReports();
        double* d = Value(99);
        std::unique_ptr<Instruction> mdet = Make(L"mdet", d, Matrix(c.n, c.n, c.a));
        EXPECT_FALSE(mdet->IsIndirectResult(0));
        EXPECT_EQ(mdet->ExecuteChecked(&sim), 2);
        EXPECT_TRUE(Near(*d, c.expected, 1e-12));
        EXPECT_TRUE(Errors().empty());
    }
    sim.warp = 1;
    EXPECT_EQ(Make(L"mdet", Value(0), Matrix(2, 3))->Execute(), 0);
    EXPECT_EQ(LastError(), L"Error during simulation:\nNo square matrix in det instruction");
}

TEST_F(MatrixAlgebraInstructions, FixedOrderTransposes) {
    for (int n = 2; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Values a(n * n), expected(n * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                a[i * n + j] = 10 * i + j, expected[j * n + i] = 10 * i + j;
        double* d = Matrix(n, n);
        EXPECT_EQ(Make(L"mtrp", d, Matrix(n, n, a))->Execute(), 2);
        EXPECT_EQ(ValuesOf(d), expected);
        double* self = Matrix(n, n, a);
        EXPECT_EQ(Make(L"mtrp", self, self)->Execute(), 2);
        EXPECT_EQ(ValuesOf(self), expected);
    }
    ClearReports();
    std::unique_ptr<Instruction> bad = Make(L"mtrp", Matrix(3, 2), Matrix(3, 3));
    EXPECT_EQ(typeid(*bad), typeid(mtrp33Instruction));
    EXPECT_EQ(LastError(),
              L"Error during Initialization:\nMatrix sizes are not compatible in transpose instruction");
    ClearReports();
    EXPECT_EQ(bad->Execute(), 0);
    EXPECT_EQ(LastError(), L"Matrices not good in transpose instruction");
}

TEST_F(MatrixAlgebraInstructions, FixedProductsFollowRelocatedValues) {
    double* d = Matrix(3, 1);
    double* b = Matrix(3, 1, {9, 9, 9});
    std::unique_ptr<Instruction> mmul = Make(L"mmul", d, Matrix(3, 3, kA33), b);
    double moved[4] = {kV3[0], kV3[1], kV3[2], 0};
    double* old = AsRecord(b)->values;
    mmul->RelocateOperands(old, moved);
    EXPECT_EQ(mmul->Execute(), 2);
    EXPECT_TRUE(AllNear(ValuesOf(d), kA33TimesV3));
    AsRecord(b)->values = old;
}
