// The host model's requests: each run or step the host asks for is told by
// its own end message, so an earlier request's end that comes late is not
// taken for a later one's.

#include <gtest/gtest.h>

#include "host/HostModel.h"
#include "platform/winapi.h"

TEST(HostModelRequests, AnEarlierRequestsLateEndIsNotTheNextRequestsEnd) {
    host::HostModel model(L"requests");
    ASSERT_TRUE(model.Valid());
    const HWND notify = model.Notify().Handle();
    const UINT first = model.NextRequestMessage();
    const UINT second = model.NextRequestMessage();
    ASSERT_NE(first, second);
    ASSERT_NE(second, host::HostModel::kRunEndMessage);
    // The first request's end and the end of a run started without a wait
    // arrive after the second request was made.
    ::PostMessageW(notify, first, 0, 0);
    ::PostMessageW(notify, host::HostModel::kRunEndMessage, 0, 0);
    EXPECT_EQ(-1, model.WaitForRequestEnd(0));
    ::PostMessageW(notify, second, 1, 0);
    EXPECT_EQ(1, model.WaitForRequestEnd(0)) << "the second request's own end, a stop";
    // A message of the same number from before the request is not its end.
    ::PostMessageW(notify, first + 2, 0, 0);
    model.Notify().Pump();
    const UINT third = model.NextRequestMessage();
    ASSERT_EQ(first + 2, third);
    EXPECT_EQ(-1, model.WaitForRequestEnd(0));
    ::PostMessageW(notify, third, 0, 0);
    EXPECT_EQ(0, model.WaitForRequestEnd(0));
}

// A host that serves scripts for a long time: the notify window keeps its
// newest messages only, while counts, positions and the ends of runs and
// requests go on being found.
TEST(HostModelRequests, TheNotifyWindowKeepsItsNewestMessagesAndFindsEndsAfterForgetting) {
    host::HostModel model(L"long");
    ASSERT_TRUE(model.Valid());
    host::NotifyWindow& window = model.Notify();
    const HWND notify = window.Handle();
    constexpr UINT kOther = WM_APP + 0x777;
    const auto post = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            ::PostMessageW(notify, kOther, i, 0);
            if (i % 1000 == 999) window.Pump();
        }
        window.Pump();
    };
    const size_t before = window.Count();
    ::PostMessageW(notify, host::HostModel::kRunEndMessage, 1, 0);
    EXPECT_EQ(1, model.WaitForRunEnd(0));
    post(2 * host::NotifyWindow::kKept);
    EXPECT_EQ(window.Count(), before + 1 + 2 * host::NotifyWindow::kKept);
    EXPECT_EQ(window.Messages().size(), host::NotifyWindow::kKept);
    // The first run's end has been forgotten; the next one is found.
    EXPECT_EQ(-1, model.WaitForRunEnd(0));
    ::PostMessageW(notify, host::HostModel::kRunEndMessage, 0, 0);
    EXPECT_EQ(0, model.WaitForRunEnd(0));
    // A request made now finds its own end, not one from before it.
    const UINT request = model.NextRequestMessage();
    post(host::NotifyWindow::kKept / 2);
    EXPECT_EQ(-1, model.WaitForRequestEnd(0));
    ::PostMessageW(notify, request, 1, 0);
    EXPECT_EQ(1, model.WaitForRequestEnd(0));
    EXPECT_EQ(window.Messages().size(), host::NotifyWindow::kKept);
}
