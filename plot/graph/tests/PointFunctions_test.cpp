// Label placement and the point functions of curve drawing.
#include <gtest/gtest.h>

#include <vector>

#include "plot/PointFunctions.h"

namespace {

// SimplifyPolyline changes its array in place, so the points are copied in and out. Pairs can be
// compared and printed by the test macros.
std::vector<std::pair<int, int>> Simplified(const std::vector<std::pair<int, int>>& in) {
    MyArray<POINT> line;
    for (auto [x, y] : in) line.Add(POINT{x, y});
    SimplifyPolyline(line);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < line.GetCount(); ++i) out.emplace_back(line[i].x, line[i].y);
    return out;
}

}  // namespace

TEST(PointFunctions, SimplifyingDropsRepeatsAndCollapsesStraightRuns) {
    using L = std::vector<std::pair<int, int>>;
    EXPECT_EQ((L{{0, 0}, {2, 0}, {4, 2}}), Simplified({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {3, 1}, {4, 2}}));
    // Two points remain two even when equal; the next case keeps a leading repeat as well and
    // drops only (5, 7) on the straight run.
    EXPECT_EQ((L{{5, 5}, {5, 5}}), Simplified({{5, 5}, {5, 5}}));
    EXPECT_EQ((L{{5, 5}, {5, 5}, {5, 9}}), Simplified({{5, 5}, {5, 5}, {5, 7}, {5, 9}}));
    EXPECT_EQ((L{{1, 1}}), Simplified({{1, 1}}));
    // The line turns back at (0, 4). Dropping that point as part of a straight run would shorten
    // the drawn line.
    EXPECT_EQ((L{{0, 0}, {0, 4}, {0, 1}}), Simplified({{0, 0}, {0, 2}, {0, 4}, {0, 1}}));
}

TEST(PointFunctions, ClampingReportsWhatChanged) {
    // The fractions are cut off: the largest allowed x is 30 and the largest y is 40, for the
    // floating-point MyPoint as well.
    MyRect r(10, 20, 30.7, 40.9);
    POINT p{5, 50};
    EXPECT_EQ(1, ClampPointToRect(p, r));
    EXPECT_EQ(10, p.x);
    EXPECT_EQ(40, p.y);
    EXPECT_EQ(0, ClampPointToRect(p, r));
    POINT q{31, 0};
    EXPECT_EQ(1, ClampPointXToRect(q, r));
    EXPECT_EQ(30, q.x);
    // Clamping X alone leaves y at 0 although the rectangle starts at 20.
    EXPECT_EQ(0, q.y);
    int y = 25;
    EXPECT_EQ(0, ClampYToRect(y, r));
    MyPoint m(31.5, 19.5);
    EXPECT_EQ(1, ClampMyPointToRect(m, r));
    EXPECT_EQ(30.0, m.x);
    EXPECT_EQ(20.0, m.y);
    EXPECT_EQ(1, PointsEqual(POINT{1, 2}, POINT{1, 2}));
    EXPECT_EQ(1, PointsDiffer(POINT{1, 2}, POINT{1, 3}));
}

TEST(PointFunctions, LabelsMoveToTheFirstFreePlaceOnTheRings) {
    MyRect bounds(0, 0, 200, 200);
    MyArray<MyRect> occupied;
    // With its margin of 5 the box below reaches down to 65, past 62. Moved up by 5 it reaches 60
    // and is free.
    occupied.Add(MyRect(50, 62, 60, 70));
    MyRect free(100, 100, 110, 110);
    EXPECT_EQ(1, FindFreeLabelPosition(occupied, free, bounds, 5));
    EXPECT_EQ(MyRect(100, 100, 110, 110), free);  // free where it is

    MyRect box(50, 50, 60, 60);  // its margin touches the occupied box
    EXPECT_EQ(1, FindFreeLabelPosition(occupied, box, bounds, 5));
    EXPECT_NEAR(50, box.left, 1e-9);  // one margin straight above
    EXPECT_NEAR(45, box.top, 1e-9);

    MyRect outside(195, 10, 205, 20);  // sticks out of the bounds
    EXPECT_EQ(1, FindFreeLabelPosition(occupied, outside, bounds, 5));
    // The margin must fit within the bounds too, so the right edge may be at most 195.
    EXPECT_LE(outside.right + 5, 200);

    // A margin of 0 searches with 1 and ends; a box that fits nowhere stays.
    MyRect huge(0, 0, 190, 190);
    MyArray<MyRect> blocked;
    blocked.Add(MyRect(0, 0, 200, 200));
    EXPECT_EQ(0, FindFreeLabelPosition(blocked, huge, bounds, 0));
    EXPECT_EQ(MyRect(0, 0, 190, 190), huge);
}
