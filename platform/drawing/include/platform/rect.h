// CPoint, CSize and CRect: the integer geometry of windows and drawing.
// A rectangle's right and bottom edges are exclusive.
#pragma once

#include "platform/types.h"

// Thin value types over the platform's plain SIZE, POINT and RECT structs, adding constructors,
// arithmetic and comparison but no data of their own. Arithmetic on points and sizes yields new
// values, while the rectangle methods that move, grow or combine edit the four edges in place.
// Nothing normalises edges automatically, so a rectangle may be inverted, with a negative width,
// until NormalizeRect is called. Emptiness is judged by IsRectEmpty, on which IntersectRect and
// UnionRect rely.
class CSize : public SIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int x, int y) { cx = x, cy = y; }
    CSize(const SIZE& s) { cx = s.cx, cy = s.cy; }
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
    CSize operator+(const SIZE& s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(const SIZE& s) const { return CSize(cx - s.cx, cy - s.cy); }
};

class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int px, int py) { x = px, y = py; }
    CPoint(const POINT& p) { x = p.x, y = p.y; }
    // A point packed into an LPARAM-style value: x in the low word, y in the high one.
    explicit CPoint(LPARAM packed) {
        // The cast to SHORT restores the sign, which matters for positions left of or above the
        // origin: a packed 0x0005FFFF gives x = -1, y = 5, where the bare low word would give
        // 65535.
        x = static_cast<SHORT>(LOWORD(packed));
        y = static_cast<SHORT>(HIWORD(packed));
    }
    void Offset(int dx, int dy) { x += dx, y += dy; }
    void Offset(const POINT& p) { x += p.x, y += p.y; }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
    CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a size, whereas subtracting a size from a point gives
    // another point; the argument's type picks the overload.
    CSize operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }
    CPoint& operator+=(const SIZE& s) { x += s.cx, y += s.cy; return *this; }
    CPoint& operator-=(const SIZE& s) { x -= s.cx, y -= s.cy; return *this; }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& r) { left = r.left, top = r.top, right = r.right, bottom = r.bottom; }
    // A null pointer gives the all-zero rectangle, which lets UnionRect take null arguments as
    // empty ones.
    CRect(const RECT* r) { *this = r ? CRect(*r) : CRect(); }
    CRect(POINT topLeft, SIZE size) {
        // The comma operators run left to right, so left and top are already set when right and
        // bottom are computed from them.
        left = topLeft.x, top = topLeft.y, right = left + size.cx, bottom = top + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) {
        left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    }
    // The pointer refers to this object itself, so a function writing through it changes the
    // rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Inverted rectangles count as empty too; IsRectNull is narrower and wants all four edges
    // zero.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) { *this = CRect(*r); }
    bool EqualRect(LPCRECT r) const {
        return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // There is no clamp: taking 6 off both sides of a rectangle from 0 to 10 leaves left = 6 and
    // right = 4, which is empty.
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect() {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // The overlap of two rectangles; false (and an empty rectangle) when none.
    bool IntersectRect(LPCRECT a, LPCRECT b) {
        // Built in a local first, so a or b may point to this rectangle. Both must be non-null.
        // Spans 0 to 10 and 10 to 20 give left = right = 10: touching edges do not overlap.
        CRect r(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
        if (r.IsRectEmpty()) { SetRectEmpty(); return false; }
        *this = r;
        return true;
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    bool UnionRect(LPCRECT a, LPCRECT b) {
        // Copies are taken before anything is written, so either argument may be this rectangle.
        CRect ra(a), rb(b);
        // When both are empty, the result keeps b's edges rather than zeros, and the return is
        // false.
        if (ra.IsRectEmpty()) { *this = rb; return !rb.IsRectEmpty(); }
        if (rb.IsRectEmpty()) { *this = ra; return true; }
        SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
                ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
        return true;
    }
    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    CRect& operator=(const RECT& r) {
        left = r.left, top = r.top, right = r.right, bottom = r.bottom;
        return *this;
    }
};
