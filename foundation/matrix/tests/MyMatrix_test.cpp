// Tests of the dense matrix: algebra against numpy's numbers, singular
// matrices, the per-thread trash can, the layout operations and the text form.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "foundation/MyMatrix.h"

namespace {

struct SquareReference {
    const char* name;
    int n;
    std::vector<double> values;
    double determinant;
    std::vector<double> inverse;
    double frobenius, oneNorm, infinityNorm, twoNorm;
};

struct GeneralReference {
    const char* name;
    int rows, columns;
    std::vector<double> values;
    double frobenius, oneNorm, infinityNorm, twoNorm;
};

struct QuotientReference {
    const char* name;
    int rows, n;
    std::vector<double> numerator, divisor, quotient;
};

#include "data/reference_values.inc"

constexpr double kTolerance = 1e-12;

void ExpectValues(const MyMatrix& m, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ((size_t)m.GetElementCount(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(m.values[i], expected[i], kTolerance * (1 + std::fabs(expected[i])))
            << what << " [" << i << "]";
}

// Records what the matrix code reports through the hook while it lives.
class HookRecorder {
public:
    HookRecorder() {
        previous = matrixMessageHook.exchange(&Record);
        Messages().clear();
    }
    ~HookRecorder() { matrixMessageHook.store(previous); }
    static std::vector<std::wstring>& Messages() {
        static std::vector<std::wstring> messages;
        return messages;
    }

private:
    static int Record(int model, int kind, const wchar_t* text) {
        EXPECT_EQ(model, -1);
        EXPECT_EQ(kind, 1);
        Messages().push_back(text);
        return 0;
    }
    MatrixMessageFunction previous;
};

const wchar_t* const kZeroDeterminant = L"zero determinant in determining inverse matrix";

TEST(MatrixAlgebra, SquareMatricesMatchReference) {
    for (const SquareReference& ref : kSquareReferences) {
        SCOPED_TRACE(ref.name);
        MyMatrix a(ref.n, ref.n);
        a.SetValues(ref.values.data());

        EXPECT_NEAR(a.Determinant(), ref.determinant, kTolerance * (1 + std::fabs(ref.determinant)));
        ExpectValues(a, ref.values, "determinant leaves the matrix alone");
        EXPECT_NEAR(a.Norm(), ref.frobenius, kTolerance * ref.frobenius);
        EXPECT_NEAR(a.ColumnSumNorm(), ref.oneNorm, kTolerance * ref.oneNorm);
        EXPECT_NEAR(a.RowSumNorm(), ref.infinityNorm, kTolerance * ref.infinityNorm);
        EXPECT_NEAR(a.SpectralNorm(), ref.twoNorm, 1e-10 * ref.twoNorm);

        // The four inversion routes give numpy's inverse.
        MyMatrix& temporary = a.Inverse();
        EXPECT_NE(&temporary, &a);
        ExpectValues(temporary, ref.inverse, "Inverse");

        MyMatrix destination(ref.n, ref.n);
        std::vector<double> work(2 * ref.n * ref.n + 3 * ref.n);
        double det = InvertMatrix(destination, a, work.data());
        EXPECT_NEAR(det, ref.determinant, kTolerance * (1 + std::fabs(ref.determinant)));
        ExpectValues(destination, ref.inverse, "InvertMatrix");

        MyMatrix into(a, 0);
        std::vector<double> array(3 * ref.n * ref.n + 3 * ref.n);
        EXPECT_EQ(into.InverseInto(array.data()), 1);
        ExpectValues(into, ref.inverse, "InverseInto");
        EXPECT_EQ(std::vector<double>(array.begin(), array.begin() + ref.n * ref.n), ref.values);

        MyMatrix inPlace(a, 0);
        EXPECT_EQ(inPlace.InvertInPlace(), 1);
        EXPECT_EQ(inPlace.valid, 1);
        ExpectValues(inPlace, ref.inverse, "InvertInPlace");
        destination.Assign(destination); // empties the trash can
    }
    EXPECT_EQ(matrixTrashCan.GetCount(), 0);
}

TEST(MatrixAlgebra, GeneralMatrixNorms) {
    for (const GeneralReference& ref : kGeneralReferences) {
        SCOPED_TRACE(ref.name);
        MyMatrix a(ref.rows, ref.columns);
        a.SetValues(ref.values.data());
        EXPECT_NEAR(a.Norm(), ref.frobenius, kTolerance * ref.frobenius);
        EXPECT_NEAR(a.ColumnSumNorm(), ref.oneNorm, kTolerance * ref.oneNorm);
        EXPECT_NEAR(a.RowSumNorm(), ref.infinityNorm, kTolerance * ref.infinityNorm);
        EXPECT_NEAR(a.SpectralNorm(), ref.twoNorm, 1e-10 * ref.twoNorm);
        // The transpose has the same singular values.
        MyMatrix t(a, 0);
        ASSERT_EQ(t.TransposeInPlace(), 1);
        EXPECT_NEAR(t.SpectralNorm(), ref.twoNorm, 1e-10 * ref.twoNorm);
    }
    MyMatrix empty(0, 3);
    EXPECT_EQ(empty.SpectralNorm(), 0.0);
    EXPECT_EQ(empty.ColumnSumNorm(), 0.0);
    EXPECT_EQ(empty.Norm(), 0.0);
}

TEST(MatrixAlgebra, DivideMatchesReference) {
    for (const QuotientReference& ref : kQuotientReferences) {
        SCOPED_TRACE(ref.name);
        MyMatrix a(ref.rows, ref.n), b(ref.n, ref.n), result(ref.rows, ref.n);
        a.SetValues(ref.numerator.data());
        b.SetValues(ref.divisor.data());
        result.Assign(a.Divide(b));
        EXPECT_EQ(b.valid, 1);
        ExpectValues(result, ref.quotient, "Divide");
        EXPECT_EQ(matrixTrashCan.GetCount(), 0);
    }
}

TEST(MatrixAlgebra, PivotingAndDeterminantEdges) {
    struct Case {
        std::vector<double> values;
        double determinant;
        std::vector<double> permutation;
    } cases[] = {
        {{0, 1, 1, 0}, -1, {1, 0}}, // one exchange
        {{1, 2, 2, 4}, 0, {1, 0}},  // singular after the exchange
        {{2, 0, 0, 3}, 6, {0, 1}},
        {{1, 1, -1, 1}, 2, {0, 1}}, // equal magnitudes: the upper row stays the pivot
    };
    for (const Case& c : cases) {
        MyMatrix a(2, 2), perm(2, 1);
        a.SetValues(c.values.data());
        EXPECT_EQ(a.Determinant(), c.determinant);
        perm.values[0] = 0;
        perm.values[1] = 1;
        EXPECT_EQ(LUDecompose(a, perm), c.determinant);
        EXPECT_EQ(perm.values[0], c.permutation[0]);
        EXPECT_EQ(perm.values[1], c.permutation[1]);
    }
    MyMatrix none(0, 0), perm(0, 1);
    EXPECT_EQ(LUDecompose(none, perm), 1.0);
}

// Exactly singular matrices: every route reports them and changes nothing.
TEST(MatrixAlgebra, SingularMatricesAreReportedAndLeftUnchanged) {
    const std::vector<std::vector<double>> singular = {
        {1, 2, 2, 4}, {0, 0, 0, 0}, {1, 2, 3, 2, 4, 6, 1, 1, 1}, {1, 0, 5, 2, 0, 7, 3, 0, 9}, // a zero column
    };
    for (const std::vector<double>& values : singular) {
        int n = values.size() == 4 ? 2 : 3;
        SCOPED_TRACE(n);
        HookRecorder recorder;
        MyMatrix a(n, n);
        a.SetValues(values.data());
        EXPECT_EQ(a.Determinant(), 0.0);

        MyMatrix& same = a.Inverse();
        EXPECT_EQ(&same, &a);
        EXPECT_EQ(a.valid, 0);
        ExpectValues(a, values, "Inverse");

        MyMatrix inPlace(n, n);
        inPlace.SetValues(values.data());
        EXPECT_EQ(inPlace.InvertInPlace(), 0);
        EXPECT_EQ(inPlace.valid, 0);
        ExpectValues(inPlace, values, "InvertInPlace");

        MyMatrix into(n, n);
        into.SetValues(values.data());
        std::vector<double> array(3 * n * n + 3 * n);
        EXPECT_EQ(into.InverseInto(array.data()), 0);
        EXPECT_EQ(into.valid, 0);
        ExpectValues(into, values, "InverseInto");

        MyMatrix destination(n, n);
        destination.SetIdentity();
        std::vector<double> work(2 * n * n + 3 * n);
        EXPECT_EQ(InvertMatrix(destination, a, work.data()), 0.0);
        MyMatrix identity(n, n);
        identity.SetIdentity();
        ExpectValues(destination, std::vector<double>(identity.values, identity.values + n * n),
                     "InvertMatrix");

        // Inverse, InvertInPlace and InverseInto each gave the message once;
        // InvertMatrix and Determinant stay silent.
        ASSERT_EQ(HookRecorder::Messages().size(), 3u);
        for (const std::wstring& m : HookRecorder::Messages())
            EXPECT_EQ(m, kZeroDeterminant);

        // Division by a singular matrix multiplies by the divisor's own values
        // and leaves the divisor flagged.
        MyMatrix divisor(n, n), numerator(1, n), quotient(1, n);
        divisor.SetValues(values.data());
        numerator.SetIdentity();
        quotient.Assign(numerator.Divide(divisor));
        EXPECT_EQ(divisor.valid, 0);
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(quotient.values[j], values[j]);
        EXPECT_EQ(matrixTrashCan.GetCount(), 0);
    }
}

TEST(MatrixAlgebra, CopyFromAndResizeClearTheInvalidFlag) {
    HookRecorder recorder;
    MyMatrix a(2, 2);
    a.Inverse();
    EXPECT_EQ(a.valid, 0);
    MyMatrix b(2, 2);
    b.SetIdentity();
    a.CopyFrom(b);
    EXPECT_EQ(a.valid, 1);
    a.Inverse();
    a.Resize(3, 3);
    EXPECT_EQ(a.valid, 1);
    EXPECT_EQ(a.Max(), 0.0);
    a.Assign(a);
}

TEST(MatrixTrashCan, AssignOfChainedExpressionEmptiesTheCan) {
    MyMatrix a(2, 2), b(2, 2), c(2, 2), d(2, 2);
    const double av[] = {1, 2, 3, 4}, bv[] = {0, 1, 1, 0}, cv[] = {10, 20, 30, 40};
    a.SetValues(av);
    b.SetValues(bv);
    c.SetValues(cv);
    EXPECT_EQ(matrixTrashCan.GetCapacity(), 10);
    d.Assign(a.Multiply(b).Add(c));
    EXPECT_EQ(matrixTrashCan.GetCount(), 0);
    EXPECT_EQ(matrixTrashCan.GetCapacity(), 10);
    ExpectValues(d, {12, 21, 34, 43}, "a*b+c");

    // Arithmetic of every temporary-making kind, checked on one expression.
    d.Assign(MultiplyScalarMatrix(2.0, a).Subtract(a.Negate().Transpose()).DivideScalarInt(2));
    ExpectValues(d, {1.5, 3.5, 4, 6}, "(2a - (-a)') / 2");
    d.Assign(a.DivideScalar(4.0).MultiplyScalar(8.0));
    ExpectValues(d, {2, 4, 6, 8}, "a / 4 * 8");

    // More temporaries than one grow step still all go.
    for (int i = 0; i < 25; ++i)
        a.Add(b);
    EXPECT_EQ(matrixTrashCan.GetCount(), 25);
    d.Assign(a);
    EXPECT_EQ(matrixTrashCan.GetCount(), 0);
}

// Each thread has its own trash can: an Assign on one thread never frees the
// temporaries another thread is still using.
TEST(MatrixTrashCan, ThreadsDoNotFreeEachOthersTemporaries) {
    std::promise<void> made, assigned;
    std::thread other([&] {
        MyMatrix a(2, 2);
        a.SetIdentity();
        MyMatrix& t = a.MultiplyScalar(7.0);
        EXPECT_EQ(matrixTrashCan.GetCount(), 1);
        made.set_value();
        assigned.get_future().wait();
        // The main thread's Assign has run meanwhile; t is still ours.
        EXPECT_EQ(matrixTrashCan.GetCount(), 1);
        EXPECT_EQ(t.values[0], 7.0);
        EXPECT_EQ(t.values[3], 7.0);
        MyMatrix out(2, 2);
        out.Assign(t);
        EXPECT_EQ(matrixTrashCan.GetCount(), 0);
        EXPECT_EQ(out.values[3], 7.0);
    });
    made.get_future().wait();
    MyMatrix x(1, 1);
    x.Add(x);
    EXPECT_EQ(matrixTrashCan.GetCount(), 1);
    x.Assign(x);
    EXPECT_EQ(matrixTrashCan.GetCount(), 0);
    assigned.set_value();
    other.join();
}

TEST(MatrixLayout, TransposesAndColumnMajorForms) {
    const double v[] = {1, 2, 3, 4, 5, 6};
    MyMatrix self(2, 3);
    self.SetValues(v);
    ASSERT_EQ(self.TransposeSelf(), 1);
    EXPECT_EQ(self.rows, 2);
    EXPECT_EQ(self.columns, 3);
    ExpectValues(self, {1, 4, 2, 5, 3, 6}, "TransposeSelf");

    MyMatrix inPlace(2, 3);
    inPlace.SetValues(v);
    ASSERT_EQ(inPlace.TransposeInPlace(), 1);
    EXPECT_EQ(inPlace.rows, 3);
    EXPECT_EQ(inPlace.columns, 2);
    ExpectValues(inPlace, {1, 4, 2, 5, 3, 6}, "TransposeInPlace");

    // Over a caller's buffer the transposed values go back into that buffer.
    double buffer[6] = {1, 2, 3, 4, 5, 6};
    MyMatrix onBuffer(buffer, 2, 3);
    ASSERT_EQ(onBuffer.TransposeInPlace(), 1);
    EXPECT_EQ(onBuffer.values, buffer);
    EXPECT_EQ(buffer[1], 4.0);

    MyMatrix source(2, 3), columnMajor(3, 2), back(2, 3);
    source.SetValues(v);
    columnMajor.AssignColumnMajor(source);
    EXPECT_EQ(columnMajor.rows, 2);
    ExpectValues(columnMajor, {1, 4, 2, 5, 3, 6}, "AssignColumnMajor");
    back.AssignTransposed(columnMajor);
    ExpectValues(back, {1, 2, 3, 4, 5, 6}, "AssignTransposed");

    MyMatrix one(1, 1);
    one.values[0] = 9;
    EXPECT_EQ(one.TransposeSelf(), 1);
    EXPECT_EQ(one.values[0], 9.0);
}

TEST(MatrixLayout, IndexRowsIdentityTraceAndBounds) {
    MyMatrix m(3, 3);
    const double v[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    m.SetValues(v);
    MyMatrix& row = m.Index(1);
    EXPECT_EQ(row.rows, 3);
    EXPECT_EQ(row.columns, 1);
    ExpectValues(row, {4, 5, 6}, "Index of a matrix");
    MyMatrix vector(1, 4);
    vector.SetValues(v);
    MyMatrix& element = vector.Index(1);
    EXPECT_EQ(element.rows, 1);
    EXPECT_EQ(element.columns, 1);
    EXPECT_EQ(element.GetScalar(), 2.0);
    m.Assign(m);

    MyMatrix wide(2, 3);
    wide.SetValues(v);
    EXPECT_EQ(wide.Trace(), 1.0 + 5.0);
    MyMatrix tall(3, 2);
    tall.SetIdentity();
    ExpectValues(tall, {1, 0, 0, 1, 0, 0}, "SetIdentity 3x2");

    MyMatrix zeros(2, 2);
    EXPECT_EQ(zeros.AllAbsAtMost(0.0), 1);
    zeros.SetAt(-1e-9, 1, 0);
    EXPECT_EQ(zeros.AllAbsAtMost(0.0), 0);
    EXPECT_EQ(zeros.Min(), -1e-9);
    EXPECT_EQ(zeros.Max(), 0.0);

    // SetRow spreads a scalar and copies a vector.
    MyMatrix target(2, 3), scalar(1, 1), vec(3, 1);
    scalar.values[0] = 5;
    vec.SetValues(v);
    target.SetRow(scalar, 0);
    target.SetRow(vec, 1);
    ExpectValues(target, {5, 5, 5, 1, 2, 3}, "SetRow");
    target.SwapRows(0, 1);
    ExpectValues(target, {1, 2, 3, 5, 5, 5}, "SwapRows");
    double* column = target.GetColumn(2);
    EXPECT_EQ(column[0], 3.0);
    EXPECT_EQ(column[1], 5.0);
    delete[] column;

    // In-place product keeps the dimensions.
    MyMatrix square(2, 2), rotate(2, 2);
    const double s[] = {1, 2, 3, 4}, r[] = {0, -1, 1, 0};
    square.SetValues(s);
    rotate.SetValues(r);
    square.MultiplyInPlace(rotate);
    ExpectValues(square, {2, -1, 4, -3}, "MultiplyInPlace");
    square.AssignProduct(square, rotate);
    ExpectValues(square, {-1, -2, -3, -4}, "AssignProduct onto a factor");
}

TEST(MatrixText, ModelLanguageForms) {
    struct Case {
        int rows, columns, indent;
        std::vector<double> values;
        const wchar_t* text;
    } cases[] = {
        {1, 1, 0, {0.1}, L"0.1"},
        {3, 1, 0, {1, 2.5, -3}, L"[1; 2.5; -3]"},
        {1, 3, 2, {1, 2, 3}, L"[1, 2, 3]"},
        {2, 2, 0, {1, 2, 3, 4}, L"[1, 2;\n3, 4]"},
        {2, 2, 1, {1, 2, 3, 4}, L"[\n\t1, 2;\n\t3, 4]"},
        {0, 0, 1, {}, L"[]"},
    };
    for (const Case& c : cases) {
        MyMatrix m(c.rows, c.columns);
        if (!c.values.empty()) m.SetValues(c.values.data());
        MyString text(L"old");
        m.WriteText(text, c.indent);
        EXPECT_STREQ(text.GetString(), c.text);
    }
}

TEST(MatrixConstruction, SharedBufferAndCopies) {
    double buffer[4] = {1, 2, 3, 4};
    {
        MyMatrix over(buffer, 2, 2);
        MyMatrix shared(over, MyMatrix::SharedValues);
        EXPECT_EQ(shared.values, buffer);
        EXPECT_EQ(shared.ownsValues, 0);
        MyMatrix copy(over);
        EXPECT_NE(copy.values, buffer);
        EXPECT_EQ(copy.ownsValues, 1);
        copy.SetAt(9, 0, 0);
        EXPECT_EQ(buffer[0], 1.0);
    }
    EXPECT_EQ(buffer[3], 4.0); // neither matrix freed the caller's buffer
    MyMatrix empty;
    EXPECT_EQ(empty.rows, -1);
    EXPECT_EQ(empty.GetElementCount(), 0);
    MyMatrix* temporary = new MyMatrix(2, 2, 1);
    EXPECT_EQ(matrixTrashCan.GetCount(), 1);
    EXPECT_EQ(matrixTrashCan[0], temporary);
    empty.Assign(*temporary);
    EXPECT_EQ(matrixTrashCan.GetCount(), 0);
}

} // namespace
