// Calls on a stack of their own: a recursion far deeper than the calling
// thread's stack, nested runs, exceptions carried back to the caller.
#include "platform/stack.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <stdexcept>

namespace {

// About 300 bytes of stack per level.
int Depth(int levels) {
    volatile char frame[256];
    frame[0] = static_cast<char>(levels);
    return levels == 0 ? frame[0] : 1 + Depth(levels - 1);
}

struct DeepCall {
    int levels;
    int reached = -1;
};

void RunDeep(void* argument) {
    auto* call = static_cast<DeepCall*>(argument);
    call->reached = Depth(call->levels);
}

// Runs the work on a thread with a stack of 256 KB.
void OnSmallStack(void* (*work)(void*), void* argument) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t(256) << 10);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, work, argument), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(RunOnNewStack, ARecursionDeeperThanTheThreadsStackRunsOnTheNewOne) {
    // 20 000 levels need about 6 MB.
    struct Work {
        DeepCall call{20000};
        bool ran = false;
    } work;
    OnSmallStack(
        [](void* argument) -> void* {
            auto* w = static_cast<Work*>(argument);
            w->ran = platform::RunOnNewStack(size_t(32) << 20, RunDeep, &w->call);
            return nullptr;
        },
        &work);
    EXPECT_TRUE(work.ran);
    EXPECT_EQ(work.call.reached, 20000);
}

struct NestedRuns {
    int left;
    int levels = 0;
};

void RunNestedAgain(void* argument) {
    auto* n = static_cast<NestedRuns*>(argument);
    ++n->levels;
    if (--n->left > 0) EXPECT_TRUE(platform::RunOnNewStack(size_t(64) << 10, RunNestedAgain, n));
}

TEST(RunOnNewStack, RunsNestInsideEachOther) {
    NestedRuns nested{50};
    ASSERT_TRUE(platform::RunOnNewStack(size_t(64) << 10, RunNestedAgain, &nested));
    EXPECT_EQ(nested.levels, 50);
}

TEST(RunOnNewStack, AnExceptionComesBackToTheCaller) {
    auto thrower = [](void*) { throw std::runtime_error("from the new stack"); };
    try {
        platform::RunOnNewStack(size_t(64) << 10, thrower, nullptr);
        FAIL() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "from the new stack");
    }
    // The thread goes on on its own stack afterwards.
    DeepCall call{100};
    ASSERT_TRUE(platform::RunOnNewStack(size_t(64) << 10, RunDeep, &call));
    EXPECT_EQ(call.reached, 100);
}

TEST(RunOnNewStack, NoStackOfNoSizeAndNothingToRun) {
    DeepCall call{1};
    EXPECT_FALSE(platform::RunOnNewStack(0, RunDeep, &call));
    EXPECT_EQ(call.reached, -1);
    EXPECT_FALSE(platform::RunOnNewStack(size_t(64) << 10, nullptr, nullptr));
}

}  // namespace
