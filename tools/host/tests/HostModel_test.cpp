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
