// The library's two progress dialog slots: filled once and reused, bad
// indexes and empty slots answering their defaults, the bar's position and
// the cancelled flag, and reports from another thread that never wait for
// the dialog's own thread.

#include <gtest/gtest.h>

#include <thread>

#include "app/ProgressCancelDialog.h"
#include "legacy_animation/ProgressDialogs.h"
#include "platform/ctrlconst.h"
#include "platform/messages.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MessagePump.h"

namespace {

using testing_support::PumpMessages;

int BarOf(int index) {
    CProgressCancelDialog* dialog = GetProgressDialog(index);
    return static_cast<int>(
        ::SendDlgItemMessageW(dialog->GetSafeHwnd(), CProgressCancelDialog::kProgressBar, PBM_GETPOS, 0, 0));
}

struct ProgressDialogSlots : ::testing::Test {
    void SetUp() override { DestroyProgressDialogs(); }
    void TearDown() override { DestroyProgressDialogs(); }
};

TEST_F(ProgressDialogSlots, EmptySlotsAndBadIndexesAnswerTheirDefaults) {
    for (int index : {-1, 0, 1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(1, SetProgressDialogPosition(index, 0.5));
        EXPECT_EQ(0, IsProgressDialogCancelled(index));
        ShowProgressDialog(index, 1);
        MoveProgressDialog(index, 10, 10);
        EXPECT_EQ(nullptr, GetProgressDialog(index));
    }
    FillProgressDialogs(1);
    ASSERT_NE(nullptr, GetProgressDialog(0));
    EXPECT_EQ(nullptr, GetProgressDialog(1));
    EXPECT_EQ(1, SetProgressDialogPosition(2, 0.5)) << "index 2 changes nothing";
}

TEST_F(ProgressDialogSlots, TheBarTakesTheTruncatedPercentUntilCancelled) {
    FillProgressDialogs(2);
    CProgressCancelDialog* first = GetProgressDialog(0);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->GetSafeHwnd());
    struct Case {
        double fraction;
        int bar;
    } cases[] = {{0.999, 99}, {0.0, 0}, {0.5, 50}, {1.0, 100}, {0.12345, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(1, SetProgressDialogPosition(0, c.fraction)) << c.fraction;
        PumpMessages();
        EXPECT_EQ(c.bar, BarOf(0)) << c.fraction;
    }
    // Cancel (the dialog's button) makes the next report stop the work and
    // leaves the bar; showing the dialog again clears the flag.
    ShowProgressDialog(0, 1);
    EXPECT_TRUE(::IsWindowVisible(first->GetSafeHwnd()));
    first->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(1, IsProgressDialogCancelled(0));
    EXPECT_EQ(0, IsProgressDialogCancelled(1));
    EXPECT_EQ(0, SetProgressDialogPosition(0, 0.3));
    PumpMessages();
    EXPECT_EQ(12, BarOf(0));
    EXPECT_TRUE(::IsWindowVisible(first->GetSafeHwnd())) << "Cancel leaves the window to its owner";
    ShowProgressDialog(0, 1);
    EXPECT_EQ(0, IsProgressDialogCancelled(0));
    ShowProgressDialog(0, 0);
    EXPECT_FALSE(::IsWindowVisible(first->GetSafeHwnd()));
    // The move keeps the size.
    RECT before{}, after{};
    ::GetWindowRect(first->GetSafeHwnd(), &before);
    MoveProgressDialog(0, 300, 40);
    ::GetWindowRect(first->GetSafeHwnd(), &after);
    EXPECT_EQ(300, after.left);
    EXPECT_EQ(40, after.top);
    EXPECT_EQ(before.right - before.left, after.right - after.left);
    EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);

    // A second request reuses the dialogs of the first.
    FillProgressDialogs(2);
    EXPECT_EQ(first, GetProgressDialog(0));
}

TEST_F(ProgressDialogSlots, ReportsFromAnotherThreadArriveWhenTheOwnerHandlesItsMessages) {
    FillProgressDialogs(1);
    CProgressCancelDialog* dialog = GetProgressDialog(0);
    ASSERT_NE(nullptr, dialog);
    // This thread handles no message while the other reports, shows and
    // moves: nothing waits for it.
    std::thread reporter([] {
        for (int i = 0; i <= 100; ++i) SetProgressDialogPosition(0, i / 100.0);
        ShowProgressDialog(0, 1);
        MoveProgressDialog(0, 25, 35);
    });
    reporter.join();
    EXPECT_FALSE(::IsWindowVisible(dialog->GetSafeHwnd()));
    PumpMessages();
    EXPECT_EQ(100, BarOf(0));
    EXPECT_TRUE(::IsWindowVisible(dialog->GetSafeHwnd()));
    RECT rect{};
    ::GetWindowRect(dialog->GetSafeHwnd(), &rect);
    EXPECT_EQ(25, rect.left);
    EXPECT_EQ(35, rect.top);
}

TEST_F(ProgressDialogSlots, TheStaticDialogsFillAnEmptyFirstSlotOnly) {
    UseStaticProgressDialogs();
    CProgressCancelDialog* first = GetProgressDialog(0);
    CProgressCancelDialog* second = GetProgressDialog(1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    UseStaticProgressDialogs();
    EXPECT_EQ(first, GetProgressDialog(0));
    // Destroying keeps the static objects for the next use.
    DestroyProgressDialogs();
    EXPECT_EQ(nullptr, GetProgressDialog(0));
    UseStaticProgressDialogs();
    EXPECT_EQ(first, GetProgressDialog(0));
    EXPECT_NE(nullptr, first->GetSafeHwnd());
}

}  // namespace
