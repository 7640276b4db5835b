// Small value types shared by the whole system: a rectangle and a point of
// doubles, and a complex number; the factors between degrees and radians.
//
// MyRect's y axis points down (top is normally the smaller value). Nothing
// keeps a rectangle normalised; operations that need left <= right and
// top <= bottom say so. A double converted to an integer is truncated toward
// zero; a value outside the 32-bit range, or NaN, becomes -2147483648.
#pragma once

#include "platform/types.h"

inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

struct MyPoint {
    double x = 0.0;
    double y = 0.0;

    MyPoint() = default;
    MyPoint(double px, double py) : x(px), y(py) {}
    void Set(double px, double py) {
        x = px;
        y = py;
    }
};

struct MyRect {
    double left = 0.0;
    double top = 0.0;
    double right = 1.0;
    double bottom = 1.0;

    MyRect() = default;
    MyRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    // left/top at the point, right/bottom at point + size.
    MyRect(const MyPoint& point, const MyPoint& size) { SetFromPointAndSize(point, size); }
    MyRect(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}

    void SetFromPointAndSize(const MyPoint& point, const MyPoint& size);
    void SetRect(const double& l, const double& t, const double& r, const double& b);

    double Width() const;   // |right - left|
    double Height() const;  // |top - bottom|

    // All four edges equal (a NaN edge makes rectangles unequal).
    bool operator==(const MyRect& other) const;
    bool operator!=(const MyRect& other) const { return !(*this == other); }

    // Edges count as inside; the rectangle must be normalised.
    int PtInRect(const MyPoint& p) const { return ContainsPoint(p.x, p.y); }
    int ContainsPoint(double x, double y) const;
    int PtInRectInt(const POINT& p) const { return ContainsPoint(p.x, p.y); }

    // Swaps left/right and top/bottom where they are the wrong way round.
    void Normalize();
    // Rounds every edge to the nearest integer, halves away from zero.
    void RoundEdges();
    void Offset(double dx, double dy);
    void OffsetByPoint(const MyPoint& p) { Offset(p.x, p.y); }
    void Inflate(double dx, double dy);
    void Deflate(double dx, double dy);
    void ToRECT(RECT& out) const;
    // The intersection of a and b on their edges truncated to integers, stored
    // in this rectangle; nonzero when it is not empty. An empty intersection
    // stores (0, 0, 0, 0) and returns 0.
    int IntersectWith(const MyRect& a, const MyRect& b);
};

struct Complex {
    double re = 0.0;
    double im = 0.0;

    Complex() = default;
    Complex(double real, double imag) : re(real), im(imag) {}
    Complex& Assign(const Complex& other) {
        re = other.re;
        im = other.im;
        return *this;
    }
    Complex& operator-=(const Complex& other) {
        re -= other.re;
        im -= other.im;
        return *this;
    }
    // Exact equality of both parts.
    bool operator==(const Complex& other) const { return re == other.re && im == other.im; }
    bool operator!=(const Complex& other) const { return !(*this == other); }
};

// A double truncated toward zero to 32 bits; out of range or NaN gives
// -2147483648.
int TruncToInt32(double x);

// Rounds x in place to the nearest integer, halves away from zero
// (2.5 -> 3, -2.5 -> -3).
void RoundToNearest(double& x);

// Turns a rectangle measured from the top of a container into one measured
// from its bottom: out.top = container.bottom - rect.top, out.bottom =
// container.bottom - rect.bottom (not swapped, so out.top >= out.bottom).
void FlipRectVertically(const MyRect& rect, const MyRect& container, MyRect& out);
