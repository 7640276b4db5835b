// The simulation lock: one recursive mutex for the whole library.
//
// A run holds it while it computes; everything else that reads or changes
// model data, engine objects or plots takes it first, with a time-out that
// says how long the caller may wait. It serialises all models: while one
// model's run holds it, operations on every model wait. The owning thread
// may take it again through another lock object and releases each
// acquisition.
#pragma once

#include "platform/export.h"
#include "platform/sync.h"

// Time-outs of the lock by kind of operation, in milliseconds.
constexpr DWORD kLockTimeoutDraw = 500;       // drawing, zooming and picking from plot windows
constexpr DWORD kLockTimeoutIdleEdit = 1000;  // edits that run only when the model is idle
constexpr DWORD kLockTimeoutRun = 5000;       // runs, replay, files, clipboard, locks the caller keeps
constexpr DWORD kLockTimeoutStop = 10000;     // stopping a run; also the wait for a model thread's end

// The library's simulation mutex (created on first use, never destroyed).
VELTRA_EXPORT CMutex& SimulationMutex();

// A lock on the simulation mutex, not held when constructed; the destructor
// releases it when still held.
class VELTRA_EXPORT SimulationLock : public CSingleLock {
public:
    SimulationLock();
    explicit SimulationLock(CMutex& mutex);

    // Waits up to `timeoutMs` for the mutex; non-zero when held. The source
    // file and line name the caller and change nothing.
    BOOL Lock(const char* sourceFile, int sourceLine, DWORD timeoutMs);
    using CSingleLock::Unlock;
};

#define SIMULATION_LOCK_SOURCE __FILE__, __LINE__
