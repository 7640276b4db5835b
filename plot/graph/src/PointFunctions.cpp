/*
 * Geometry helpers in pixel space: finding a free place for a label, pulling points into a
 * rectangle and thinning a polyline. The label search probes candidate boxes against the bounds
 * and the boxes already placed, and moves the caller's box only when it succeeds. The clamps
 * change their argument in place and return 1 if a coordinate moved, else 0. The polyline is
 * rebuilt in a new buffer that then replaces the array's own.
 */
#include "plot/PointFunctions.h"

#include <cmath>
#include <cstdlib>

namespace {

bool FreeAt(const MyArray<MyRect>& occupied, const MyRect& box, const MyRect& bounds, int margin) {
    if (!(bounds.left <= box.left - margin && box.right + margin <= bounds.right && bounds.top <= box.top - margin &&
          box.bottom + margin <= bounds.bottom))
        return false;
    MyRect grown = box;
    grown.Inflate(margin, margin);
    for (int i = 0; i < occupied.GetCount(); ++i) {
        MyRect overlap;
        if (overlap.IntersectWith(grown, occupied[i])) return false;
    }
    return true;
}

// Direction from a to b in whole milliradians, cut toward zero, so steps less than about a
// thousandth of a radian apart can compare equal. Two equal points give -1570, the same as
// straight up on a screen.
int Direction(const POINT& a, const POINT& b) {
    if (b.x == a.x) return b.y > a.y ? 1570 : -1570;
    return static_cast<int>(std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) * 1000.0);
}

}  // namespace

int FindFreeLabelPosition(const MyArray<MyRect>& occupied, MyRect& box, const MyRect& bounds, int margin) {
    // The rings grow by the margin, so a margin below 1 would never end.
    if (margin < 1) margin = 1;
    if (FreeAt(occupied, box, bounds, margin)) return 1;
    double cx = box.left, cy = box.top;
    MyPoint size(box.right - box.left, box.bottom - box.top);
    for (double r = margin; bounds.Width() > r || bounds.Height() > r; r += margin) {
        // Twenty places per ring, 18 degrees apart, starting at minus a quarter turn; the ring is
        // centred on the box's top left corner, not its middle.
        for (int k = 0; k < 20; ++k) {
            double theta = -1.5707963267948966 + k * 0.3141592653589793;
            MyRect candidate(MyPoint(cx + r * std::cos(theta), cy + r * std::sin(theta)), size);
            if (FreeAt(occupied, candidate, bounds, margin)) {
                box = candidate;
                return 1;
            }
        }
    }
    return 0;
}

int ClampPointToRect(POINT& p, const MyRect& r) {
    int changed = ClampPointXToRect(p, r);
    changed |= ClampYToRect(p.y, r);
    return changed;
}

int ClampMyPointToRect(MyPoint& p, const MyRect& r) {
    int changed = 0;
    if (p.x < r.left) p.x = static_cast<int>(r.left), changed = 1;
    if (p.x > r.right) p.x = static_cast<int>(r.right), changed = 1;
    if (p.y < r.top) p.y = static_cast<int>(r.top), changed = 1;
    if (p.y > r.bottom) p.y = static_cast<int>(r.bottom), changed = 1;
    return changed;
}

int ClampPointXToRect(POINT& p, const MyRect& r) {
    int changed = 0;
    if (p.x < r.left) p.x = static_cast<int>(r.left), changed = 1;
    if (p.x > r.right) p.x = static_cast<int>(r.right), changed = 1;
    return changed;
}

int ClampYToRect(int& y, const MyRect& r) {
    int changed = 0;
    if (y < r.top) y = static_cast<int>(r.top), changed = 1;
    if (y > r.bottom) y = static_cast<int>(r.bottom), changed = 1;
    return changed;
}

int PointsDiffer(const POINT& a, const POINT& b) { return a.x != b.x || a.y != b.y ? 1 : 0; }

int PointsEqual(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y ? 1 : 0; }

// Merges runs of steps in one direction: (0,0) (1,0) (2,0) (2,5) becomes (0,0) (2,0) (2,5). Here n
// is the index of the last kept point, not a count.
void SimplifyPolyline(MyArray<POINT>& line) {
    int count = line.GetCount();
    if (count < 2) return;
    POINT* kept = static_cast<POINT*>(std::malloc(sizeof(POINT) * (count + 1)));
    if (!kept) return;  // the line stays as it was
    const POINT* points = line.GetData();
    kept[0] = points[0];
    kept[1] = points[1];
    int n = 1;
    int direction = Direction(points[0], points[1]);
    for (int i = 2; i < count; ++i) {
        const POINT& p = points[i];
        if (PointsEqual(p, kept[n])) continue;
        int d = Direction(kept[n], p);
        // The direction stays that of the run's first step, so a slow bend cannot add up
        // unnoticed.
        if (d == direction) {
            kept[n] = p;
        } else {
            kept[++n] = p;
            direction = d;
        }
    }
    line.Attach(kept, n + 1, n + 1, 1);
}
