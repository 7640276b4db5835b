/*
 * Fixes the exact behaviour of the rectangle, point and complex number types, above all at the
 * edges: flipped rectangles, borders, halves, NaN and values too large for an int. The tests share
 * no changing state. Rectangles are mostly checked through ExpectRect, and kNaN serves where a
 * comparison has to fail.
 */
#include "foundation/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

// Compares without tolerance, so the expected edges must be exactly what the arithmetic gives. The
// text in what tells which case failed.
void ExpectRect(const MyRect& r, double l, double t, double rt, double b, const char* what) {
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rt) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

// NaN compares unequal to everything, itself included.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(GeometryTest, RectangleSizesAreAbsolute) {
    // A default rectangle is one unit wide and high, not empty.
    MyRect unit;
    EXPECT_EQ(unit.Width(), 1.0);
    EXPECT_EQ(unit.Height(), 1.0);
    // Right minus left is 1 - 3 = -2, reported as 2.
    MyRect flipped(3, 5, 1, 2);
    EXPECT_EQ(flipped.Width(), 2.0);
    EXPECT_EQ(flipped.Height(), 3.0);

    // The second point is a size, not a corner: right is 1 + 3 = 4 and bottom 2 + 4 = 6.
    MyRect fromPoint(MyPoint(1, 2), MyPoint(3, 4));
    ExpectRect(fromPoint, 1, 2, 4, 6, "point and size");
    RECT r = {-1, 2, 30, 40};
    ExpectRect(MyRect(r), -1, 2, 30, 40, "from RECT");
}

TEST(GeometryTest, PointsOnTheEdgesAreInside) {
    MyRect r(0, 0, 10, 5);
    struct Case {
        double x, y;
        int inside;
    };
    // The right and bottom edges count as inside, unlike in the Windows function PtInRect. NaN
    // lies nowhere.
    const Case cases[] = {{10, 5, 1}, {0, 0, 1}, {5, 2, 1}, {10.0001, 5, 0}, {5, -0.1, 0}, {kNaN, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(r.PtInRect(MyPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
    POINT p = {10, 5};
    EXPECT_EQ(r.PtInRectInt(p), 1);
}

TEST(GeometryTest, EqualityNormalizeAndRounding) {
    EXPECT_TRUE(MyRect(1, 2, 3, 4) == MyRect(1, 2, 3, 4));
    EXPECT_FALSE(MyRect(kNaN, 2, 3, 4) == MyRect(kNaN, 2, 3, 4));

    MyRect n(10, 8, 2, 4);
    n.Normalize();
    ExpectRect(n, 2, 4, 10, 8, "normalize");

    // Halves move away from zero: 0.5 goes to 1, -0.5 to -1 and 2.5 to 3, while 1.49 goes down to
    // 1.
    MyRect r(0.5, -0.5, 1.49, 2.5);
    r.RoundEdges();
    ExpectRect(r, 1, -1, 1, 3, "round edges");

    double x = -2.5;
    RoundToNearest(x);
    EXPECT_EQ(x, -3.0);
}

TEST(GeometryTest, MovingAndResizing) {
    MyRect r(0, 0, 10, 10);
    r.Offset(1, 2);
    ExpectRect(r, 1, 2, 11, 12, "offset");
    r.OffsetByPoint(MyPoint(-1, -2));
    // The rectangle is back at 0, 0, 10, 10 here. Inflating moves each edge outwards, so the width
    // grows by 2 and the height by 4.
    r.Inflate(1, 2);
    ExpectRect(r, -1, -2, 11, 12, "inflate");
    r.Deflate(1, 2);
    ExpectRect(r, 0, 0, 10, 10, "deflate");
    r.SetRect(1, 2, 3, 4);
    ExpectRect(r, 1, 2, 3, 4, "set");
}

TEST(GeometryTest, IntegerConversionTruncatesTowardZero) {
    RECT out;
    // 3e9 is above the largest int, 2147483647, and NaN has no integer value; both must come out
    // as INT_MIN.
    MyRect(-0.9, 1.9, 3e9, kNaN).ToRECT(out);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 1);
    EXPECT_EQ(out.right, INT_MIN);
    EXPECT_EQ(out.bottom, INT_MIN);
}

TEST(GeometryTest, IntersectionWorksOnIntegerEdges) {
    struct Case {
        const char* what;
        MyRect a, b;
        MyRect expected;
        int nonEmpty;
    };
    // Edges are cut to integers before they are intersected: 5.7 and 5.2 both become 5. In the
    // case below one unit, 1.9 and 1.1 both become 1, so nothing is left although the doubles
    // overlap by 0.8.
    const Case cases[] = {
        {"overlap", MyRect(0.9, 0, 10, 10), MyRect(5.7, 5.2, 20, 20), MyRect(5, 5, 10, 10), 1},
        {"touching", MyRect(0, 0, 5, 5), MyRect(5, 0, 10, 5), MyRect(0, 0, 0, 0), 0},
        {"apart", MyRect(0, 0, 1, 1), MyRect(3, 3, 4, 4), MyRect(0, 0, 0, 0), 0},
        {"negative edges truncate toward zero", MyRect(-0.9, -5.5, 3, 3), MyRect(-10, -10, 10, 10),
         MyRect(0, -5, 3, 3), 1},
        {"overlap smaller than one unit", MyRect(0, 0, 1.9, 1.9), MyRect(1.1, 1.1, 5, 5), MyRect(0, 0, 0, 0), 0},
        {"contained", MyRect(0, 0, 100, 100), MyRect(10, 20, 30, 40), MyRect(10, 20, 30, 40), 1},
    };
    for (const Case& c : cases) {
        // Starting from sevens shows that an empty intersection really writes zeros.
        MyRect result(7, 7, 7, 7);
        int r = result.IntersectWith(c.a, c.b);
        // Any nonzero result counts as an intersection.
        EXPECT_EQ(r != 0 ? 1 : 0, c.nonEmpty) << c.what;
        ExpectRect(result, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom, c.what);
    }
}

TEST(GeometryTest, FlipVerticallyMeasuresFromTheBottom) {
    MyRect out;
    // Top becomes 300 - 20 = 280 and bottom 300 - 70 = 230. Top is then the larger one, and Height
    // still gives 50.
    FlipRectVertically(MyRect(10, 20, 110, 70), MyRect(0, 0, 400, 300), out);
    ExpectRect(out, 10, 280, 110, 230, "flip");
    EXPECT_EQ(out.Height(), 50.0);
    MyRect self(10, 20, 110, 70);
    // The source may also be the output.
    FlipRectVertically(self, MyRect(0, 0, 400, 300), self);
    ExpectRect(self, 10, 280, 110, 230, "flip in place");
}

TEST(GeometryTest, PointsAndComplexNumbers) {
    MyPoint p;
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    p.Set(1.5, -2);
    EXPECT_EQ(p.y, -2.0);

    Complex a(3, 4);
    Complex b(1, 1);
    a -= b;
    EXPECT_TRUE(a == Complex(2, 3));
    Complex c(0, 0);
    // Assign also gives back the new value.
    EXPECT_TRUE(c.Assign(a) == Complex(2, 3));
    EXPECT_FALSE(Complex(kNaN, 0) == Complex(kNaN, 0));
}
