// The simulation lock and the four lock operations of a model.

#include "model/SimulationLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "model/Model.h"

namespace {

// Whether another thread can take the simulation mutex within `timeoutMs`
// (it releases it again at once).
bool OtherThreadCanLock(DWORD timeoutMs) {
    // A plain bool is enough: the other thread writes it and join() comes before the read.
    bool locked = false;
    // The attempt needs a thread of its own, because the mutex is recursive and would let the
    // calling thread in again. The local lock releases it when the lambda ends.
    std::thread other([&] {
        SimulationLock lock;
        locked = lock.Lock(SIMULATION_LOCK_SOURCE, timeoutMs) != FALSE;
    });
    other.join();
    return locked;
}

// Holds the simulation mutex on a thread of its own until released.
class HoldingThread {
public:
    // Returns only once the new thread has reported the mutex as taken, so a test can rely on it
    // being held from the next line on.
    HoldingThread() {
        thread = std::thread([this] {
            SimulationLock lock;
            lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
            held.store(true);
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        while (!held.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HoldingThread() { Release(); }
    // Can be called again, as the destructor does: after the first join the thread is no longer
    // joinable. Joining also means the lock object is destroyed, and the mutex free, before this
    // returns.
    void Release() {
        release.store(true);
        if (thread.joinable()) thread.join();
    }

private:
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread thread;
};

TEST(SimulationLock, ADestroyedLockReleasesTheMutexAndLocksNestOnOneThread) {
    {
        SimulationLock outer;
        ASSERT_TRUE(outer.Lock(SIMULATION_LOCK_SOURCE, 0));
        SimulationLock inner;
        EXPECT_TRUE(inner.Lock(SIMULATION_LOCK_SOURCE, 0));  // recursive for its owner
        // Undoes one acquisition only; the thread still owns the mutex through `outer`.
        inner.Unlock();
        EXPECT_FALSE(OtherThreadCanLock(0));  // the outer acquisition still holds it
    }
    EXPECT_TRUE(OtherThreadCanLock(0));
}

class ModelLocks : public ::testing::Test {
protected:
    void SetUp() override {
        first = CreateModel(L"first");
        second = CreateModel(L"second");
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
    }
    void TearDown() override {
        ClearModel(first);
        ClearModel(second);
    }
    int first = -1;
    int second = -1;
};

TEST_F(ModelLocks, IdleLockFailsWhileAnotherThreadHoldsTheMutexAndTheRunLockWaitsForIt) {
    ModelHolder model = GetModelFromIndex(second);
    ASSERT_TRUE(model);
    {
        // This thread locks without naming a model, yet the model's own lock calls below are held
        // up: they all use the same mutex.
        HoldingThread run;
        auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE), nullptr);
        // The lower bound shows that the call waits for the mutex before it gives up, instead of
        // failing at once.
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
        SimulationLock mine;
        EXPECT_EQ(model->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, mine), 0);
        EXPECT_FALSE(mine.IsLocked());

        // Released while LockSimulation waits: it gets the mutex.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            run.Release();
        });
        SimulationLock* lock = model->LockSimulation(SIMULATION_LOCK_SOURCE);
        // Joined before the assertion below, because a failing ASSERT leaves the function and
        // destroying a joinable std::thread ends the process.
        releaser.join();
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->IsLocked());
        // Asked from another thread, so it shows that the mutex itself is held and not just that
        // the lock object says so.
        EXPECT_FALSE(OtherThreadCanLock(0));
        Model::UnlockSimulation(lock);
    }
    EXPECT_TRUE(OtherThreadCanLock(0));
    Model::UnlockSimulation(nullptr);  // ignored
}

TEST_F(ModelLocks, IdleLocksSucceedOnAnIdleModel) {
    ModelHolder model = GetModelFromIndex(first);
    ASSERT_TRUE(model);
    SimulationLock* lock = model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE);
    ASSERT_NE(lock, nullptr);
    Model::UnlockSimulation(lock);
    // Destroyed when the test body ends, so the mutex is free again before TearDown clears the
    // models.
    SimulationLock mine;
    EXPECT_EQ(model->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, mine), 1);
    EXPECT_TRUE(mine.IsLocked());
}

}  // namespace
