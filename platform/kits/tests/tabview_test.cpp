// The tab view container: pages inserted with titles, found by window,
// retitled, one shown at a time, and switched by clicks on the tabs along the
// lower edge through the overridable SetActivePageIndex.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/tabview.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

// Logs each index before forwarding it to the base, so a request for the page already shown, or
// one the base refuses, is logged too.
class CountingContainer : public COXTabViewContainer {
public:
    BOOL SetActivePageIndex(int index) override {
        asked.push_back(index);
        return COXTabViewContainer::SetActivePageIndex(index);
    }
    std::vector<int> asked;
};

// Each test gets a fresh frame with an empty container. The three pages start as children of the
// frame, not of the container, so a test can see InsertPage change their parent.
class TabView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"tabs", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                   nullptr));
        // The container is 300 wide and 200 high, the numbers the size checks below rest on.
        ASSERT_TRUE(container.Create(&frame, RECT{10, 10, 310, 210}, WS_VISIBLE, 50));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(pages[i].CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, &frame,
                                          100 + i));
    }
    // Destroying the frame also destroys its child windows, while the CWnd members that wrap them
    // still exist.
    void TearDown() override { frame.DestroyWindow(); }
    CWnd frame;
    CountingContainer container;
    CWnd pages[3];
};

TEST_F(TabView, PagesAreInsertedFoundRetitledAndShownOneAtATime) {
    // An index may be at most the current page count: with no pages yet, 0 is accepted and 1 is
    // refused.
    EXPECT_FALSE(container.InsertPage(1, &pages[0], L"A")) << "beyond the pages";
    ASSERT_TRUE(container.InsertPage(0, &pages[0], L"Grid"));
    ASSERT_TRUE(container.InsertPage(1, &pages[2], L"Search"));
    // Inserting at 1 moves "Search" from 1 to 2, so in the end pages[i] sits at index i, which the
    // loop below relies on.
    ASSERT_TRUE(container.InsertPage(1, &pages[1], L"Plot"));
    EXPECT_EQ(container.GetPageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(container.FindPage(&pages[i]), i);
        EXPECT_EQ(GetParent(pages[i].GetSafeHwnd()), container.GetSafeHwnd()) << "the container is the parent";
    }
    EXPECT_EQ(container.FindPage(&frame), -1);
    EXPECT_EQ(container.GetActivePageIndex(), 0) << "the first page inserted is shown";
    EXPECT_TRUE(pages[0].IsWindowVisible());
    EXPECT_FALSE(pages[1].IsWindowVisible());
    const RECT area = container.GetPageRect();
    EXPECT_EQ(area.bottom, 200 - COXTabViewContainer::kTabHeight);
    RECT r{};
    pages[0].GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 300);
    // The page is as high as the area's bottom coordinate, so the page area starts at the
    // container's top and the tabs lie below it.
    EXPECT_EQ(r.bottom - r.top, area.bottom);

    EXPECT_TRUE(container.SetPageTitle(&pages[1], L"Grafiek"));
    EXPECT_EQ(container.GetPageTitle(1), L"Grafiek");
    EXPECT_FALSE(container.SetPageTitle(&frame, L"x"));

    // Clicks on the tabs, the shown one included; outside every tab nothing.
    struct Case {
        int tab;
        int shown;
    } cases[] = {{2, 2}, {2, 2}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        const RECT tab = container.GetTabRect(c.tab);
        // Two pixels inside the tab's top left corner, so the click lands on this tab and not on a
        // neighbour.
        ASSERT_TRUE(platform::user::ClickWindowPoint(container.GetSafeHwnd(), POINT{tab.left + 2, tab.top + 2}));
        EXPECT_EQ(container.GetActivePageIndex(), c.shown);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i].IsWindowVisible() != FALSE, i == c.shown);
    }
    // The second 2 shows that a click on the shown tab still asks. No 0 comes first, so the first
    // insertion showed its page without going through the override.
    EXPECT_EQ(container.asked, (std::vector<int>{2, 2, 0, 1}));
    const RECT last = container.GetTabRect(2);
    // Level with the tabs but 20 past the end of the last one.
    platform::user::ClickWindowPoint(container.GetSafeHwnd(), POINT{last.right + 20, last.top + 2});
    EXPECT_EQ(container.asked.size(), 4u);
    // The last page is 2, so 3 is refused. This comes after the count check because the override
    // would log it as a fifth request.
    EXPECT_FALSE(container.SetActivePageIndex(3));

    // The shown page follows the container's size.
    container.MoveWindow(10, 10, 200, 150);
    // Page 1 is measured because the last click left it shown.
    pages[1].GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 150 - COXTabViewContainer::kTabHeight);
}

}  // namespace

TEST_F(TabView, TabsShowTheirImageBeforeTheTitleAndPagesTakeTheExtendedStyle) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 0, 1));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(32, 16, 1, 32, nullptr));
    // The bitmap is 32 wide and the images 16, so one Add yields images 0 and 1 and returns the
    // index of the first.
    ASSERT_EQ(0, images.Add(&bitmap, static_cast<CBitmap*>(nullptr)));
    ASSERT_TRUE(container.InsertPage(0, &pages[0], L"Model", 0, WS_EX_CLIENTEDGE));
    ASSERT_TRUE(container.InsertPage(1, &pages[1], L"Library", 1));
    ASSERT_TRUE(container.InsertPage(2, &pages[2], L"Plain"));
    // Measured before the image list is set: page 0 already has image index 0, but this width is
    // the baseline for the comparison below.
    const int withoutImages = container.GetTabRect(0).right - container.GetTabRect(0).left;
    container.SetImageList(&images);
    EXPECT_EQ(&images, container.GetImageList());
    EXPECT_EQ(0, container.GetPageImage(0));
    EXPECT_EQ(1, container.GetPageImage(1));
    // Page 2 was inserted without an image argument, which reads back as -1.
    EXPECT_EQ(-1, container.GetPageImage(2));
    const RECT first = container.GetTabRect(0);
    EXPECT_GT(first.right - first.left, withoutImages + 16) << "room for the image";
    // The tabs stay edge to edge, so widening the first one pushes the next along.
    EXPECT_EQ(first.right, container.GetTabRect(1).left);
    EXPECT_NE(0u, pages[0].GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(0u, pages[1].GetExStyle() & WS_EX_CLIENTEDGE);
    // RDW_UPDATENOW makes the painting happen inside this call, before the test ends.
    container.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // paints with images
}

// The keys pressed in a page choose the pages round the container, each
// through SetActivePageIndex, and the keyboard goes to the page shown: its
// first control that Tab reaches, else the page itself; other keys pass.
TEST_F(TabView, PageKeysChooseThePagesAndTheKeyboardGoesWithThem) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(container.InsertPage(i, &pages[i], L"page"));
    CEdit field;
    // Only page 1 gets a tab stop, so it alone hands the focus to a control; pages 0 and 2 take it
    // themselves.
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 50, 20}, &pages[1], 7));
    struct Case {
        UINT key;
        bool shift;
        int shown;
    } cases[] = {{VK_TAB, false, 1}, {VK_TAB, false, 2}, {VK_TAB, false, 0}, {VK_TAB, true, 2},
                 {VK_PRIOR, false, 1}, {VK_NEXT, false, 2}, {VK_NEXT, false, 0}};
    pages[0].SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.shift ? " shift" : ""));
        // The modifiers are set before the key and released after it, so none carries over into
        // the next case or the plain key press at the end.
        platform::SetKeyDown(VK_CONTROL, true);
        platform::SetKeyDown(VK_SHIFT, c.shift);
        ASSERT_TRUE(platform::user::PressKey(frame.GetSafeHwnd(), c.key));
        platform::SetKeyDown(VK_SHIFT, false);
        platform::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(container.GetActivePageIndex(), c.shown);
        EXPECT_EQ(::GetFocus(), c.shown == 1 ? field.GetSafeHwnd() : pages[c.shown].GetSafeHwnd());
    }
    // One request per key, with the wrap already worked out: going on from page 2 asks for 0, not
    // 3.
    EXPECT_EQ(container.asked, (std::vector<int>{1, 2, 0, 2, 1, 2, 0}));
    ASSERT_TRUE(platform::user::PressKey(frame.GetSafeHwnd(), VK_NEXT));  // without Ctrl
    EXPECT_EQ(container.GetActivePageIndex(), 0);
}

