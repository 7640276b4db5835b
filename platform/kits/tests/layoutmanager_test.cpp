// The layout kit's rules as a table of rules and client sizes against the
// rectangles they give, and the kit attached to a window that a person
// resizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/layoutmanager.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

// The arguments of one SetConstraint call, in their order. The sides are bits that can be
// combined, and reference 0 stands for the container, which is why the controls' ids start at 1.
struct RuleSpec {
    UINT child;
    int sides;
    int type;
    int offset;
    UINT reference;
};

// Turns a rectangle into text, so that one comparison covers all four edges and a failure prints
// them.
std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A frame window with three controls: 1 at (10,10)-(60,30), 2 at
// (100,10)-(150,30), 3 at (10,50)-(60,90).
class LayoutKit : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = CreateWindowExW(0, L"Static", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(frame_, nullptr);
        const RECT places[] = {{10, 10, 60, 30}, {100, 10, 150, 30}, {10, 50, 60, 90}};
        for (int i = 0; i < 3; ++i) {
            const RECT& r = places[i];
            // For a child window the menu parameter carries the control id, here 1 to 3, by which
            // the rules and GetDlgItem name the controls.
            HWND child = CreateWindowExW(0, L"Button", L"b", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                         r.bottom - r.top, frame_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)),
                                         nullptr, nullptr);
            ASSERT_NE(child, nullptr);
        }
    }
    void TearDown() override {
        // A test may have destroyed the frame itself. Destroying the frame also destroys its
        // controls.
        if (IsWindow(frame_)) DestroyWindow(frame_);
    }
    RECT Place(UINT id) const {
        RECT r{};
        GetWindowRect(GetDlgItem(frame_, static_cast<int>(id)), &r);
        // GetWindowRect answers in screen coordinates. Mapping the RECT as two points turns it
        // into the frame's client coordinates, in which the rules' results are given.
        MapWindowPoints(nullptr, frame_, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    HWND frame_ = nullptr;
};

TEST_F(LayoutKit, RulesAndClientSizesGiveRectangles) {
    struct Case {
        const char* what;
        std::vector<RuleSpec> rules;
        // The client size handed to the layout. The frame itself isn't resized in this test, so
        // the sizes needn't match its real one.
        int cx, cy;
        UINT child;
        RECT expected;
        bool followed;  // the rules could be followed
    };
    // An edge with a rule moves, and an edge without one follows so that the size is kept. Control
    // 1, 50 wide, in a client width of 400: right is 400 - 10 = 390, left 340. Control 2 with its
    // right 10 before control 1's left: 340 - 10 = 330, left 280. Half of control 2, which spans
    // 100 to 150, is 125. Where left is 300 and right would be 400 - 300 = 100, right is raised to
    // 300. A later rule for the same side replaces the earlier one, as the stretching case shows
    // with offset 0 and then 10.
    const Case cases[] = {
        {"right edge to the container's, width kept", {{1, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0}}, 400, 300, 1,
         {340, 10, 390, 30}, true},
        {"both edges stretch", {{1, OX_LMS_LEFT | OX_LMS_RIGHT, OX_LMT_SAME, 0, 0}, {1, OX_LMS_LEFT, OX_LMT_SAME, 10, 0},
          {1, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0}}, 400, 300, 1, {10, 10, 390, 30}, true},
        {"bottom to the container's, height kept", {{3, OX_LMS_BOTTOM, OX_LMT_SAME, -10, 0}}, 400, 300, 3,
         {10, 250, 60, 290}, true},
        {"right to the left of another control",
         {{1, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0}, {2, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, 1}}, 400, 300, 2,
         {280, 10, 330, 30}, true},
        {"the same at another size",
         {{1, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0}, {2, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, 1}}, 600, 500, 2,
         {480, 10, 530, 30}, true},
        {"top below another control", {{3, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, 2}}, 400, 300, 3, {10, 35, 60, 75}, true},
        {"a share of the container", {{2, OX_LMS_LEFT, OX_LMT_POSITION, 25, 0}}, 400, 300, 2, {100, 10, 150, 30}, true},
        {"the share at another size", {{2, OX_LMS_LEFT, OX_LMT_POSITION, 25, 0}, {2, OX_LMS_RIGHT, OX_LMT_POSITION, 75, 0}},
         600, 500, 2, {150, 10, 450, 30}, true},
        {"a share of another control", {{3, OX_LMS_LEFT, OX_LMT_POSITION, 50, 2}}, 400, 300, 3, {125, 50, 175, 90}, true},
        {"a control that is not managed keeps its place", {{1, OX_LMS_LEFT, OX_LMT_SAME, 0, 3}}, 400, 300, 1,
         {10, 10, 60, 30}, true},
        {"axes apart: x follows one way, y the other",
         {{1, OX_LMS_LEFT, OX_LMT_SAME, 0, 2}, {2, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, 1}}, 400, 300, 2,
         {100, 35, 150, 55}, true},
        {"edges that cross give no negative width",
         {{1, OX_LMS_LEFT, OX_LMT_SAME, 300, 0}, {1, OX_LMS_RIGHT, OX_LMT_SAME, -300, 0}}, 400, 300, 1,
         {300, 10, 300, 30}, true},
        {"a circle stays where it was", {{1, OX_LMS_LEFT, OX_LMT_SAME, 0, 2}, {2, OX_LMS_LEFT, OX_LMT_SAME, 0, 1}}, 400,
         300, 1, {10, 10, 60, 30}, false},
        {"a missing reference stays where it was", {{3, OX_LMS_RIGHT, OX_LMT_SAME, 0, 99}}, 400, 300, 3,
         {10, 50, 60, 90}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COXLayoutManager layout;
        ASSERT_TRUE(layout.Attach(frame_));
        for (const RuleSpec& r : c.rules) ASSERT_TRUE(layout.SetConstraint(r.child, r.sides, r.type, r.offset, r.reference));
        RECT computed{};
        // GetLayoutRect works out the rectangle without moving anything, so it is asked before
        // OnSize. When the rules can't be followed it returns FALSE, yet still fills in the place
        // the control has.
        EXPECT_EQ(layout.GetLayoutRect(c.child, c.cx, c.cy, &computed) != FALSE, c.followed);
        EXPECT_EQ(Describe(computed), Describe(c.expected));
        // Laying out moves the control there (nothing else moved yet).
        EXPECT_EQ(layout.OnSize(c.cx, c.cy) != FALSE, c.followed);
        EXPECT_EQ(Describe(Place(c.child)), Describe(c.expected));
        // The manager lets go of the window before the controls are put back by hand.
        layout.Detach();
        // Back to the start for the next case.
        const RECT places[] = {{10, 10, 60, 30}, {100, 10, 150, 30}, {10, 50, 60, 90}};
        // The kept widths and heights come from where the controls stand, so each case has to
        // start from the same places. All three are 50 wide; only the heights differ.
        for (int i = 0; i < 3; ++i)
            MoveWindow(GetDlgItem(frame_, i + 1), places[i].left, places[i].top, 50, places[i].bottom - places[i].top,
                       FALSE);
    }
}

TEST_F(LayoutKit, RejectsRulesThatNameNothing) {
    COXLayoutManager layout;
    // Refused in turn are child 0, which is the container, an empty set of sides, a bit that is no
    // side, an unknown type, and a control that refers to itself.
    EXPECT_FALSE(layout.SetConstraint(0, OX_LMS_LEFT, OX_LMT_SAME, 0, 0));
    EXPECT_FALSE(layout.SetConstraint(1, 0, OX_LMT_SAME, 0, 0));
    EXPECT_FALSE(layout.SetConstraint(1, 0x10, OX_LMT_SAME, 0, 0));
    EXPECT_FALSE(layout.SetConstraint(1, OX_LMS_LEFT, 7, 0, 0));
    EXPECT_FALSE(layout.SetConstraint(1, OX_LMS_LEFT, OX_LMT_SAME, 0, 1));
    // None of the refused calls has left control 1 behind as a managed child.
    EXPECT_FALSE(layout.IsChild(1));
    EXPECT_FALSE(layout.RedrawLayout());  // not attached
    EXPECT_TRUE(layout.SetConstraint(1, OX_LMS_LEFT | OX_LMS_TOP, OX_LMT_SAME, 5, 0));
    // A control stays managed while one of its sides still has a rule, and leaves with the last
    // one. Rules can be set and removed without a window attached.
    EXPECT_TRUE(layout.RemoveConstraint(1, OX_LMS_LEFT));
    EXPECT_TRUE(layout.IsChild(1));
    EXPECT_TRUE(layout.RemoveConstraint(1, OX_LMS_TOP));
    EXPECT_FALSE(layout.IsChild(1));
}

TEST_F(LayoutKit, APersonResizingTheWindowMovesTheControlsDownToTheMinimumSize) {
    COXLayoutManager layout(CWnd::FromHandle(frame_));
    ASSERT_TRUE(layout.IsAttached());
    layout.SetConstraint(1, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -10, 0);
    // Gives three sides a first rule in one call; the next three calls replace them side by side.
    layout.SetConstraint(3, OX_LMS_LEFT | OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, 0, 0);
    layout.SetConstraint(3, OX_LMS_LEFT, OX_LMT_SAME, 10, 0);
    layout.SetConstraint(3, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0);
    layout.SetConstraint(3, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, 1);
    // The minimum applies to the whole window with its borders, not to the client area.
    layout.SetMinTrackSize(CSize(300, 200));

    struct Case {
        int width, height;  // asked for
        int keptWidth, keptHeight;
    };
    // Width and height are held to the minimum independently: 250 by 450 becomes 300 by 450.
    const Case cases[] = {{500, 400, 500, 400}, {100, 100, 300, 200}, {250, 450, 300, 450}, {700, 150, 700, 200}};
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::user::Resize(frame_, c.width, c.height));
        RECT window{}, client{};
        GetWindowRect(frame_, &window);
        GetClientRect(frame_, &client);
        EXPECT_EQ(window.right - window.left, c.keptWidth);
        EXPECT_EQ(window.bottom - window.top, c.keptHeight);
        // The client size is read back after the resize, so the expectations don't depend on how
        // thick the borders are. Control 1 is 50 by 20 and ends 10 from the right and bottom, so
        // it starts at cx - 60 and cy - 30. Control 3 ends 10 above that, at cy - 40, and its
        // height of 40 puts its top at cy - 80.
        const int cx = client.right, cy = client.bottom;
        EXPECT_EQ(Describe(Place(1)), Describe(RECT{cx - 60, cy - 30, cx - 10, cy - 10}));
        EXPECT_EQ(Describe(Place(3)), Describe(RECT{10, cy - 80, cx - 10, cy - 40}));  // 10 above control 1
    }
}

TEST_F(LayoutKit, AProgramSettingASizeGetsAtLeastTheMinimumSize) {
    COXLayoutManager layout(CWnd::FromHandle(frame_));
    layout.SetMinTrackSize(CSize(300, 200));
    struct Case {
        int width, height;  // set by SetWindowPos
        int keptWidth, keptHeight;
    };
    // The last entry must leave the window at 500 by 400, because the move after the loop expects
    // that size.
    const Case cases[] = {{100, 100, 300, 200}, {250, 450, 300, 450}, {700, 150, 700, 200}, {500, 400, 500, 400}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SetWindowPos(frame_, nullptr, 20, 30, c.width, c.height, SWP_NOZORDER));
        RECT window{};
        GetWindowRect(frame_, &window);
        EXPECT_EQ(Describe(window), Describe(RECT{20, 30, 20 + c.keptWidth, 30 + c.keptHeight}));
    }
    // A move alone keeps the size.
    ASSERT_TRUE(SetWindowPos(frame_, nullptr, 5, 6, 0, 0, SWP_NOZORDER | SWP_NOSIZE));
    RECT window{};
    GetWindowRect(frame_, &window);
    // The zero width and height are ignored under SWP_NOSIZE and must not be raised to the
    // minimum: 5 + 500 = 505 and 6 + 400 = 406.
    EXPECT_EQ(Describe(window), Describe(RECT{5, 6, 505, 406}));
}

TEST_F(LayoutKit, TheFittingSizeKeepsTheControlsApartAndInside) {
    COXLayoutManager layout(CWnd::FromHandle(frame_));
    RECT client{};
    GetClientRect(frame_, &client);
    const int cx = client.right, cy = client.bottom;
    // What the borders and caption add to the client area. GetFittingSize answers with a window
    // size, while the table holds client sizes.
    const SIZE frame{640 - cx, 480 - cy};
    struct Case {
        const char* what;
        std::vector<RuleSpec> rules;
        SIZE fitting;  // client size; controls without rules stay, so it may shrink to them
    };
    // The offsets are chosen so that each rule leaves its control in place at the present size:
    // 150 - cx puts control 2's right edge at 150. Every pixel the client loses then moves the
    // control one pixel. Control 2 starts at 100 and control 1 ends at 60, so 40 can go; control 3
    // starts at 50 and the others end at 30, so 20 can go. The direction without a rule shrinks to
    // the controls' extent, 150 or 90.
    const Case cases[] = {
        {"no rules: down to the controls' extent", {}, {150, 90}},
        // Control 2 follows the right edge until it meets control 1 (40 pixels).
        {"a control nears one that stays", {{2, OX_LMS_RIGHT, OX_LMT_SAME, 150 - cx, 0}}, {cx - 40, 90}},
        // Control 3 follows the bottom edge until it meets controls 1 and 2
        // above it (20 pixels).
        {"a control moves up to others", {{3, OX_LMS_BOTTOM, OX_LMT_SAME, 90 - cy, 0}}, {150, cy - 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One manager serves all cases, so the rules of the case before have to go first.
        layout.RemoveAllChildren();
        for (const RuleSpec& r : c.rules) ASSERT_TRUE(layout.SetConstraint(r.child, r.sides, r.type, r.offset, r.reference));
        const CSize fitting = layout.GetFittingSize();
        EXPECT_EQ(fitting.cx, c.fitting.cx + frame.cx);
        EXPECT_EQ(fitting.cy, c.fitting.cy + frame.cy);
    }
    layout.Detach();
    EXPECT_EQ(layout.GetFittingSize().cx, 0);
}

TEST_F(LayoutKit, DetachingPutsTheWindowBackAndAWindowThatGoesDetaches) {
    // Attaching replaces the window procedure, so this value tells whether the window is back in
    // its first state.
    const LONG_PTR procedure = GetWindowLongPtrW(frame_, GWLP_WNDPROC);
    {
        // The inner block ends the manager's life before the procedure is compared again: its
        // destructor has to detach.
        COXLayoutManager layout(CWnd::FromHandle(frame_));
        EXPECT_NE(GetWindowLongPtrW(frame_, GWLP_WNDPROC), procedure);
        COXLayoutManager second;
        EXPECT_FALSE(second.Attach(frame_));  // one manager per window
    }
    EXPECT_EQ(GetWindowLongPtrW(frame_, GWLP_WNDPROC), procedure);

    COXLayoutManager layout;
    ASSERT_TRUE(layout.Attach(frame_));
    layout.SetConstraint(1, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0);
    // The manager outlives its window here and must notice the destruction by itself, as nobody
    // calls Detach.
    DestroyWindow(frame_);
    EXPECT_FALSE(layout.IsAttached());
    EXPECT_TRUE(layout.IsChild(1));  // the rules stay for another window
}

}  // namespace
