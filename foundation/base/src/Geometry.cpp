// Rectangles, points and complex numbers.
#include "foundation/Geometry.h"

#include <algorithm>
#include <cmath>

// The negated test also catches NaN, which fails both comparisons. The limits lie just past the
// int range, so 2147483647.9 still truncates to 2147483647, while 2147483648.0 gives INT32_MIN.
int TruncToInt32(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return (int)x;  // truncates toward zero
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. A value outside the int range
// becomes -2147483648.
void RoundToNearest(double& x) {
    x = (double)TruncToInt32(x < 0 ? x - 0.5 : x + 0.5);
}

void FlipRectVertically(const MyRect& rect, const MyRect& container, MyRect& out) {
    // Both edges are worked out before out is written, so out may be rect or container. With
    // container.bottom 100, edges 10 and 30 become top 90 and bottom 70, which ContainsPoint needs
    // normalized first.
    double top = container.bottom - rect.top;
    double bottom = container.bottom - rect.bottom;
    out.left = rect.left;
    out.right = rect.right;
    out.top = top;
    out.bottom = bottom;
}

void MyRect::SetFromPointAndSize(const MyPoint& point, const MyPoint& size) {
    left = point.x;
    top = point.y;
    right = point.x + size.x;
    bottom = point.y + size.y;
}

void MyRect::SetRect(const double& l, const double& t, const double& r, const double& b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
}

double MyRect::Width() const { return std::fabs(right - left); }

double MyRect::Height() const { return std::fabs(top - bottom); }

bool MyRect::operator==(const MyRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

// All four edges count as inside. A rectangle with swapped edges contains nothing until Normalize.
int MyRect::ContainsPoint(double x, double y) const {
    return (left <= x && x <= right && top <= y && y <= bottom) ? 1 : 0;
}

void MyRect::Normalize() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

void MyRect::RoundEdges() {
    RoundToNearest(left);
    RoundToNearest(right);
    RoundToNearest(top);
    RoundToNearest(bottom);
}

void MyRect::Offset(double dx, double dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void MyRect::Inflate(double dx, double dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
}

void MyRect::Deflate(double dx, double dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
}

void MyRect::ToRECT(RECT& out) const {
    out.left = TruncToInt32(left);
    out.top = TruncToInt32(top);
    out.right = TruncToInt32(right);
    out.bottom = TruncToInt32(bottom);
}

int MyRect::IntersectWith(const MyRect& a, const MyRect& b) {
    // Works on whole numbers and copies both inputs first, so either may be this rectangle. Spans
    // 0 to 10.9 and 10.2 to 20 truncate to a shared edge at 10, which counts as no overlap.
    RECT ra;
    RECT rb;
    a.ToRECT(ra);
    b.ToRECT(rb);
    LONG l = std::max(ra.left, rb.left);
    LONG t = std::max(ra.top, rb.top);
    LONG r = std::min(ra.right, rb.right);
    LONG btm = std::min(ra.bottom, rb.bottom);
    if (l >= r || t >= btm) {
        SetRect(0, 0, 0, 0);
        return 0;
    }
    SetRect(l, t, r, btm);
    return 1;
}
