// Remembered dialog places: the values stored for a rectangle, a save and a
// restore through the application profile, and what a missing or unreadable
// entry leaves alone.
#include "multibody/DialogPosition.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app.h"
#include "platform/winapi.h"

namespace {

// Checks the conversion of a dialog rectangle into ten-thousandths of the screen on fixed numbers,
// then follows those fractions through the application profile to a real window. The fixture tests
// fill the profile by a save or by hand, restore, and read the window's place back. The left and
// top entries are enough to place a dialog, whose size stays its own. The last test stands outside
// the fixture because it needs a process with no application object.
constexpr wchar_t kSection[] = L"DialogProps";

// A rectangle over an edge is shifted whole, not cut: 1400 to 1800 on a width of 1600 becomes 1200
// to 1600, stored as 7500 and 10000. One larger than the screen fills it from 0 to 10000. Division
// drops the remainder, so 1 * 10000 / 1600 gives 6.
TEST(DialogPositionFractions, MovesTheRectangleOntoTheScreenBeforeScaling) {
    struct Case {
        const char* what;
        RECT rect;
        RECT expect; // left, top, right, bottom in ten-thousandths
    } cases[] = {
        {"inside", {200, 90, 600, 450}, {1250, 1000, 3750, 5000}},
        {"out at the left", {-50, 0, 350, 300}, {0, 0, 2500, 3333}},
        {"wider than the screen", {100, 0, 1800, 300}, {0, 0, 10000, 3333}},
        {"out at the right", {1400, 0, 1800, 300}, {7500, 0, 10000, 3333}},
        {"out at the top", {0, -30, 400, 270}, {0, 0, 2500, 3333}},
        {"out at the bottom", {0, 800, 400, 1000}, {0, 7777, 2500, 10000}},
        {"taller than the screen, out at the top", {0, -10, 400, 1000}, {0, 0, 2500, 10000}},
        {"one pixel in", {1, 1, 401, 301}, {6, 11, 2506, 3344}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT got = DialogPositionFractions(c.rect, 1600, 900);
        EXPECT_EQ(c.expect.left, got.left);
        EXPECT_EQ(c.expect.top, got.top);
        EXPECT_EQ(c.expect.right, got.right);
        EXPECT_EQ(c.expect.bottom, got.bottom);
    }
}

class DialogPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key comes before the first profile access, so that clearing and later reads and
        // writes use the same place.
        app.SetRegistryKey(L"Dialog Position Test");
        // The profile lives as long as the process: each test starts
        // without the places that earlier ones stored.
        app.WriteProfileString(kSection, nullptr, nullptr);
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"dialog", WS_POPUP, 123, 77, 300, 200, nullptr, nullptr));
        width = ::GetSystemMetrics(SM_CXSCREEN);
        height = ::GetSystemMetrics(SM_CYSCREEN);
        // With these minimums, the corners width - 300 and height - 200 expected by the overshoot
        // test stay positive.
        ASSERT_GT(width, 400);
        ASSERT_GT(height, 300);
    }
    void TearDown() override { window.DestroyWindow(); }

    RECT Rect() {
        RECT r{};
        window.GetWindowRect(&r);
        return r;
    }
    // The default lies far outside 0 to 10000, so an entry that was never written cannot pass for
    // a saved fraction.
    int Stored(const wchar_t* entry) {
        return static_cast<int>(app.GetProfileInt(kSection, (std::wstring(L"TestDialog") + entry).c_str(), -99999));
    }
    // Writes an entry directly, past the shift onto the screen, so a test can store values that a
    // save would not produce, such as -1000.
    void Store(const wchar_t* entry, int value) {
        app.WriteProfileInt(kSection, (std::wstring(L"TestDialog") + entry).c_str(), value);
    }

    // Declared before the window, so it is destroyed after it.
    CWinApp app{L"DialogPositionTest"};
    CWnd window;
    int width = 0, height = 0;
};

TEST_F(DialogPositionTest, SavedPlaceComesBackWithTheDialogsOwnSize) {
    const RECT saved{200, 150, 500, 350};
    SaveDialogPosition(kSection, L"TestDialog", saved);
    // The expected entries come from the conversion itself, because the real screen size varies;
    // its arithmetic is checked by the table test above.
    const RECT fractions = DialogPositionFractions(saved, width, height);
    EXPECT_EQ(fractions.left, Stored(L"XLeft"));
    EXPECT_EQ(fractions.right, Stored(L"XRight"));
    EXPECT_EQ(fractions.top, Stored(L"YTop"));
    EXPECT_EQ(fractions.bottom, Stored(L"YBottom"));

    // The dialog opens elsewhere and at another size; it moves to the stored
    // corner and keeps the size it has now.
    window.SetWindowPos(nullptr, 10, 20, 260, 180, SWP_NOZORDER);
    RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
    const RECT placed = Rect();
    EXPECT_EQ(width * fractions.left / 10000, placed.left);
    EXPECT_EQ(height * fractions.top / 10000, placed.top);
    // Both conversions round down, so the corner may come back slightly short: on a width of 1920,
    // 200 is stored as 1041 and returns as 199.
    EXPECT_NEAR(200, placed.left, width / 10000 + 1);
    EXPECT_NEAR(150, placed.top, height / 10000 + 1);
    EXPECT_EQ(260, placed.right - placed.left);
    EXPECT_EQ(180, placed.bottom - placed.top);
}

TEST_F(DialogPositionTest, PlaceOffTheScreenComesBackOnIt) {
    // Left and above the screen: saved at the top-left corner.
    SaveDialogPosition(kSection, L"TestDialog", RECT{-50, -40, 250, 160});
    EXPECT_EQ(0, Stored(L"XLeft"));
    EXPECT_EQ(0, Stored(L"YTop"));
    RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
    EXPECT_EQ(0, Rect().left);
    EXPECT_EQ(0, Rect().top);

    // Past the right and bottom edges: saved moved back by the overshoot.
    SaveDialogPosition(kSection, L"TestDialog", RECT{width - 100, height - 50, width + 200, height + 150});
    window.SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
    EXPECT_NEAR(width - 300, Rect().left, 1);
    EXPECT_NEAR(height - 200, Rect().top, 1);
    EXPECT_LE(Rect().right, width);
    EXPECT_LE(Rect().bottom, height);
}

TEST_F(DialogPositionTest, StoredFractionsFollowTheScreenAndHandValuesStandAsWritten) {
    struct Case {
        // Restoring does not pull hand-written values onto the screen: at 1600 by 900, -1000 and
        // -500 give -160 and -45, and 12000 gives 1920. The pair 6 and 11 both round down to 0.
        int xLeft, yTop;
    } cases[] = {{5000, 5000}, {6, 11}, {-1000, -500}, {12000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xLeft);
        Store(L"XLeft", c.xLeft);
        Store(L"YTop", c.yTop);
        // Each case starts from the same place and size, so the position left by the case before
        // cannot satisfy the checks.
        window.SetWindowPos(nullptr, 123, 77, 300, 200, SWP_NOZORDER);
        RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
        EXPECT_EQ(width * c.xLeft / 10000, Rect().left);
        EXPECT_EQ(height * c.yTop / 10000, Rect().top);
        EXPECT_EQ(300, Rect().right - Rect().left);
    }
}

TEST_F(DialogPositionTest, MissingOrUnreadableEntriesLeaveTheDialogWhereItIs) {
    // Never saved.
    RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
    EXPECT_EQ(123, Rect().left);
    EXPECT_EQ(77, Rect().top);
    EXPECT_EQ(300, Rect().right - Rect().left);

    // Entries of another type.
    app.WriteProfileString(kSection, L"TestDialogXLeft", L"left");
    app.WriteProfileString(kSection, L"TestDialogYTop", L"");
    RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
    EXPECT_EQ(123, Rect().left);
    EXPECT_EQ(77, Rect().top);

    // One readable side moves, the other stays.
    Store(L"YTop", 5000);
    // The left entry still holds text from the step above, which shows that each side is read on
    // its own.
    RestoreDialogPosition(&window, kSection, L"TestDialog", Rect());
    EXPECT_EQ(123, Rect().left);
    EXPECT_EQ(height * 5000 / 10000, Rect().top);
}

TEST(DialogPosition, WithoutAnApplicationObjectNothingIsStoredOrMoved) {
    ASSERT_EQ(nullptr, AfxGetApp());
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"dialog", WS_POPUP, 40, 30, 300, 200, nullptr, nullptr));
    SaveDialogPosition(kSection, L"Lonely", RECT{500, 400, 800, 600});
    RestoreDialogPosition(&window, kSection, L"Lonely", RECT{40, 30, 340, 230});
    RECT r{};
    window.GetWindowRect(&r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(30, r.top);
    window.DestroyWindow();
    // Created only after the save and restore, with the fixture's key, to look for what they might
    // have stored. The default 7 coming back shows that no left entry exists.
    CWinApp app(L"DialogPositionTest");
    app.SetRegistryKey(L"Dialog Position Test");
    EXPECT_EQ(7u, app.GetProfileInt(kSection, L"LonelyXLeft", 7));
}

} // namespace
