// Synchronisation: critical sections, mutexes, events, semaphores, waits
// with time-outs, interlocked operations, thread and process ids, and the
// MFC-shaped lock classes over them.
//
// Kernel objects (mutexes, events, semaphores, threads) are named by HANDLE
// values that the platform hands out; CloseHandle ends a handle, the object
// goes with its last handle (a thread being waited on keeps it alive).
//
// Mutexes are recursive: the owning thread may take one again and releases it
// as often as it took it. A mutex whose owning thread (or process) ends
// without releasing it is abandoned: the next thread that gets it sees
// WAIT_ABANDONED (it owns the mutex then, as for WAIT_OBJECT_0).
//
// Named mutexes and events are shared by every process of the same user.
// Their state lives in files under the runtime folder's "sync" folder, whose
// names are derived from the object's name (sanitised, with a hash of the
// whole name), so no name reaches outside that folder. A leading "Global\"
// or "Local\" is dropped: both name the user's object. Names are
// case-sensitive; mutexes and events have separate names.
//   - A named mutex is a lock file held (flock) by the owning process, plus a
//     mark in the file that tells whether the owner released it, so a process
//     that died holding it leaves it abandoned.
//   - A named event is a state file (signalled or not, manual or auto reset)
//     changed under a short file lock.
//   - While any process has a handle to the object it holds a shared lock on
//     the object's reference file; that is how creating an object tells that
//     it already exists (ERROR_ALREADY_EXISTS).
// Waits on named objects notice changes made by other processes by looking
// again at short intervals (at most 10 ms apart); changes made in this
// process wake waiters at once. PulseEvent on a named event releases only the
// waiters of this process. Named semaphores are not supported
// (ERROR_NOT_SUPPORTED).
//
// Failures set the thread's last error value (lasterror.h).
#pragma once

#include "platform/lasterror.h"
#include "platform/types.h"

#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

// Access rights taken by the Open calls; accepted and not checked (every
// process of the user has full access).
#define SYNCHRONIZE 0x00100000u
#define MUTEX_MODIFY_STATE 0x0001u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define SEMAPHORE_MODIFY_STATE 0x0002u
#define SEMAPHORE_ALL_ACCESS 0x001F0003u

// ---------------------------------------------------------------- critical sections
// A recursive lock of this process, kept inside the structure (no handle).
struct CRITICAL_SECTION {
    alignas(8) unsigned char opaque[64];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION section);
// The spin count is accepted and not used; always TRUE.
PLATFORM_API BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION section);
PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION section);
PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION section);

// ---------------------------------------------------------------- kernel objects
// `security` (a security-attributes pointer) is accepted and not used.
// Creating a named object that exists opens it and sets ERROR_ALREADY_EXISTS
// (the creation arguments are then ignored); a new object sets ERROR_SUCCESS.
PLATFORM_API HANDLE CreateMutexW(LPVOID security, BOOL initialOwner, LPCWSTR name);
PLATFORM_API HANDLE OpenMutexW(DWORD access, BOOL inheritHandle, LPCWSTR name);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);

PLATFORM_API HANDLE CreateEventW(LPVOID security, BOOL manualReset, BOOL initialState, LPCWSTR name);
PLATFORM_API HANDLE OpenEventW(DWORD access, BOOL inheritHandle, LPCWSTR name);
PLATFORM_API BOOL SetEvent(HANDLE event);
PLATFORM_API BOOL ResetEvent(HANDLE event);
// Releases the threads waiting on the event at this moment (a manual-reset
// event all of them, an auto-reset event one) and leaves it non-signalled.
// Only waits that a single signalled object ends (WaitForSingleObject, or a
// wait for any of several objects) are released by a pulse.
PLATFORM_API BOOL PulseEvent(HANDLE event);

// Unnamed only (a name gives NULL with ERROR_NOT_SUPPORTED).
PLATFORM_API HANDLE CreateSemaphoreW(LPVOID security, LONG initialCount, LONG maximumCount, LPCWSTR name);
// FALSE with ERROR_TOO_MANY_POSTS when the count would pass the maximum.
PLATFORM_API BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);

// Waits until the object is signalled (and takes it: an auto-reset event is
// reset, a semaphore counted down, a mutex owned) or the time-out passes.
// Results: WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT, WAIT_FAILED (a bad
// handle: ERROR_INVALID_HANDLE).
PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// waitAll FALSE: the first signalled object in array order ends the wait
// (WAIT_OBJECT_0 + index, or WAIT_ABANDONED_0 + index). waitAll TRUE: the
// wait ends when all are signalled at once, and all are taken together
// (WAIT_OBJECT_0, or WAIT_ABANDONED_0 + index of an abandoned mutex). At most
// MAXIMUM_WAIT_OBJECTS handles; the same object twice in a wait for all is
// ERROR_INVALID_PARAMETER.
PLATFORM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
PLATFORM_API BOOL CloseHandle(HANDLE handle);

inline HANDLE CreateMutex(LPVOID security, BOOL initialOwner, LPCWSTR name) {
    return CreateMutexW(security, initialOwner, name);
}
inline HANDLE OpenMutex(DWORD access, BOOL inheritHandle, LPCWSTR name) {
    return OpenMutexW(access, inheritHandle, name);
}
inline HANDLE CreateEvent(LPVOID security, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    return CreateEventW(security, manualReset, initialState, name);
}
inline HANDLE OpenEvent(DWORD access, BOOL inheritHandle, LPCWSTR name) {
    return OpenEventW(access, inheritHandle, name);
}
inline HANDLE CreateSemaphore(LPVOID security, LONG initialCount, LONG maximumCount, LPCWSTR name) {
    return CreateSemaphoreW(security, initialCount, maximumCount, name);
}

// ---------------------------------------------------------------- threads, processes, time
// Sleep(0) gives up the rest of the time slice; INFINITE never returns.
PLATFORM_API void Sleep(DWORD milliseconds);
PLATFORM_API BOOL SwitchToThread();
// The system's thread id (unique among live threads of the system).
PLATFORM_API DWORD GetCurrentThreadId();
PLATFORM_API DWORD GetCurrentProcessId();

// ---------------------------------------------------------------- interlocked
// Atomic operations on a 32-bit LONG (sequentially consistent). Increment and
// Decrement return the new value, the others the value before.
PLATFORM_API LONG InterlockedIncrement(LONG volatile* target);
PLATFORM_API LONG InterlockedDecrement(LONG volatile* target);
PLATFORM_API LONG InterlockedExchange(LONG volatile* target, LONG value);
PLATFORM_API LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);
PLATFORM_API LONG InterlockedExchangeAdd(LONG volatile* target, LONG value);

// ---------------------------------------------------------------- lock classes
// A synchronisation object with a kernel handle (m_hObject).
class PLATFORM_API CSyncObject {
public:
    explicit CSyncObject(LPCWSTR name);
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    operator HANDLE() const { return m_hObject; }
    // Waits for the object; TRUE when it was had (also when abandoned).
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG count, LPLONG previousCount = nullptr);

    HANDLE m_hObject = nullptr;
};

// A recursive lock of this process. Lock honours its time-out.
class PLATFORM_API CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;
    operator CRITICAL_SECTION*() { return &m_sect; }
    BOOL Lock();
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override;
    using CSyncObject::Unlock;

    CRITICAL_SECTION m_sect;
};

class PLATFORM_API CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCWSTR name = nullptr, LPVOID security = nullptr);
    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

class PLATFORM_API CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCWSTR name = nullptr,
                    LPVOID security = nullptr);
    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL PulseEvent();
    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

// Holds one synchronisation object for a scope. The destructor releases it
// when still held. Locking a lock that is already held returns TRUE without
// taking the object a second time (one Unlock releases it).
class PLATFORM_API CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    virtual ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL Unlock(LONG count, LPLONG previousCount = nullptr);
    BOOL IsLocked() const { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    BOOL m_bAcquired = FALSE;
};
