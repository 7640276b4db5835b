// Tests of what a busy model refuses: the simulation mutex held on a thread
// of its own, as a run holds it, until the object is destroyed.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "model/SimulationLock.h"

class RunHoldingTheLock {
public:
    RunHoldingTheLock() {
        thread = std::thread([this] {
            SimulationLock lock;
            lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
            held.store(true);
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        while (!held.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunHoldingTheLock() {
        release.store(true);
        thread.join();
    }
    RunHoldingTheLock(const RunHoldingTheLock&) = delete;
    RunHoldingTheLock& operator=(const RunHoldingTheLock&) = delete;

private:
    std::atomic<bool> held{false}, release{false};
    std::thread thread;
};
