// The simulation mutex and its lock objects.

#include "model/SimulationLock.h"

CMutex& SimulationMutex() {
    // Never destroyed: threads of models that are still open at the end of
    // the process may hold it.
    static CMutex* mutex = new CMutex(FALSE);
    return *mutex;
}

SimulationLock::SimulationLock() : CSingleLock(&SimulationMutex(), FALSE) {}

SimulationLock::SimulationLock(CMutex& mutex) : CSingleLock(&mutex, FALSE) {}

BOOL SimulationLock::Lock(const char*, int, DWORD timeoutMs) { return CSingleLock::Lock(timeoutMs); }
