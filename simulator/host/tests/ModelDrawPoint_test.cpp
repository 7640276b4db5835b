// The model thread's "DrawPoint" while a run holds the lock: the first
// waits its 500 ms and gives up; one that arrives meanwhile is dropped at
// once; once the lock is free the next one is handled again.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "testing/RunHoldingTheLock.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ModelDrawPoint, APositionWhileARunHoldsTheLockIsDropped) {
    host::HostModel host(L"drawpoint");
    ASSERT_TRUE(host.Valid());
    Model* model = GetModelFromIndex(host.Index()).get();
    Clock::duration waited{}, dropped{};
    {
        RunHoldingTheLock run;
        std::thread waiting([&] {
            const auto start = Clock::now();
            model->OnDrawPoint(0, 6);
            waited = Clock::now() - start;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = Clock::now();
        model->OnDrawPoint(0, 7);
        dropped = Clock::now() - start;
        waiting.join();
    }
    EXPECT_GE(waited, std::chrono::milliseconds(450)) << "the lock's 500 ms";
    EXPECT_LT(dropped, std::chrono::milliseconds(200)) << "one is being drawn";
    // Free again: a position is handled at once and does not wait.
    const auto start = Clock::now();
    model->OnDrawPoint(0, 8);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(400));
    RunHoldingTheLock again;
    const auto second = Clock::now();
    model->OnDrawPoint(0, 9);
    EXPECT_GE(Clock::now() - second, std::chrono::milliseconds(450)) << "not left busy by the dropped ones";
}

}  // namespace
