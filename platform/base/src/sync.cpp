// Mutexes, events, semaphores, critical sections, interlocked operations and
// the MFC-shaped lock classes.
#include "platform/sync.h"

#include <cerrno>
#include <new>
#include <sched.h>
#include <sys/file.h>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "sync_impl.h"
#include "named_objects.h"

namespace platform::detail {

namespace {

// A signal that interrupts flock gives EINTR, which says nothing about the lock, so the call is
// repeated. Other failures go back to the caller; with LOCK_NB that includes a lock held
// elsewhere.
int FlockRetry(int fd, int operation) {
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Marks in a named mutex's data file: '1' while a thread of some process owns
// it, '0' once released. A '1' found by the next owner means the previous
// owner ended without releasing it.
constexpr char kOwned = '1';
constexpr char kReleased = '0';

// A named event's data file: byte 0 the state ('1' signalled, '0' not),
// byte 1 the kind ('M' manual reset, 'A' auto reset).
constexpr char kSignalled = '1';
constexpr char kNotSignalled = '0';

class MutexObject;

// Every mutex of the process, for abandoning those of a thread that ends.
// Guarded by KernelLock().
std::unordered_set<MutexObject*>& AllMutexes() {
    // The set is allocated once and not deleted, so threads still running while the process tears
    // down its statics can go on using it.
    static auto* all = new std::unordered_set<MutexObject*>;
    return *all;
}

class MutexObject : public KernelObject {
public:
    // The constructor and destructor take KernelLock() themselves, and it is not recursive. A
    // mutex object must therefore not be built, nor its last reference dropped, by a thread that
    // already holds that lock.
    explicit MutexObject(std::unique_ptr<NamedObjectFiles> files) : KernelObject(Kind::Mutex), files_(std::move(files)) {
        std::lock_guard<std::mutex> lock(KernelLock());
        AllMutexes().insert(this);
    }
    ~MutexObject() override {
        std::lock_guard<std::mutex> lock(KernelLock());
        AllMutexes().erase(this);
        // A named mutex still owned here stays marked as owned: closing the
        // file lets another process have it, as abandoned.
    }

    // File locks belong to the open file, so they do not keep apart threads that share this
    // object's descriptor. The owner check does that; the file lock keeps other processes out.
    bool Ready(DWORD tid) const override { return owner == 0 || owner == tid; }
    // Once a thread here owns the mutex, the file lock is already held. A repeated take by that
    // thread needs no step outside the process.
    bool External(DWORD) const override { return files_ && owner == 0; }
    bool TryExternal() override { return FlockRetry(files_->dataFd(), LOCK_EX | LOCK_NB) == 0; }
    void UndoExternal() override { FlockRetry(files_->dataFd(), LOCK_UN); }
    std::string ExternalKey() const override { return files_ ? files_->key() : std::string(); }

    // Takes the mutex for a thread for which Ready held; a named one must already have its file
    // lock unless this is a repeated take. The result says whether the previous owner ended
    // without releasing it. The file lock is kept here and given up in Release or Abandon.
    bool Commit(DWORD tid) override {
        // A repeated take just raises the count, and cannot be an abandoned one because the owner
        // is still alive.
        if (owner == tid) {
            ++count;
            return false;
        }
        bool wasAbandoned = abandoned;
        abandoned = false;
        // The old mark has to be read before the new one is written. If the file holds '1' when
        // this owner arrives, the last owner left without Release, so the take reports
        // abandonment; a '0' or a failed read reports nothing new.
        if (files_) {
            char mark = kReleased;
            if (ReadByteAt(files_->dataFd(), 0, &mark) && mark == kOwned) wasAbandoned = true;
            WriteByteAt(files_->dataFd(), 0, kOwned);
        }
        owner = tid;
        count = 1;
        return wasAbandoned;
    }

    // Undoes one take. With a count of 2 the first call leaves 1 and the thread still owns the
    // mutex; the second reaches 0 and frees it. A thread that is not the owner gets false and
    // changes nothing.
    bool Release(DWORD tid) {
        if (owner != tid || count <= 0) return false;
        if (--count == 0) {
            owner = 0;
            if (files_) {
                // The released mark goes in while the file lock is still held. In the other order
                // another process could lock the file first, read '1' and take a normal release
                // for an abandonment, and this write could then wipe out its own mark.
                WriteByteAt(files_->dataFd(), 0, kReleased);
                FlockRetry(files_->dataFd(), LOCK_UN);
            }
            NotifyWaiters();
        }
        return true;
    }

    // The owning thread ended without releasing the mutex.
    void Abandon() {
        owner = 0;
        count = 0;
        if (files_)
            FlockRetry(files_->dataFd(), LOCK_UN);  // the file keeps the owned mark
        else
            abandoned = true;
        NotifyWaiters();
    }

    // Guarded by KernelLock():
    DWORD owner = 0;     // owning thread id, 0 when free
    LONG count = 0;      // times the owner has taken it
    // Used for unnamed mutexes; a named one carries this in its file, where other processes can
    // see it. The next Commit by a new owner clears it, so abandonment is reported once.
    bool abandoned = false;

private:
    std::unique_ptr<NamedObjectFiles> files_;
};

class EventObject : public KernelObject {
public:
    EventObject(bool manual, bool signalled, std::unique_ptr<NamedObjectFiles> files)
        : KernelObject(Kind::Event), manual_(manual), signalled_(signalled), files_(std::move(files)) {}

    // A named event's state lives in its file, where another process may change it, so this answer
    // settles nothing for it: TryExternal reads the real state under the file lock.
    bool Ready(DWORD) const override { return files_ ? true : signalled_; }
    bool External(DWORD) const override { return files_ != nullptr; }
    // Success leaves the file locked, and either Commit or UndoExternal must follow to unlock it.
    // Holding the lock from the reading to the reset keeps two waiters from both taking one signal
    // of an auto reset event.
    bool TryExternal() override {
        int fd = files_->dataFd();
        if (FlockRetry(fd, LOCK_EX) != 0) return false;
        char state = kNotSignalled;
        if (ReadByteAt(fd, 0, &state) && state == kSignalled) return true;  // keeps the file lock until Commit
        FlockRetry(fd, LOCK_UN);
        return false;
    }
    void UndoExternal() override { FlockRetry(files_->dataFd(), LOCK_UN); }
    std::string ExternalKey() const override { return files_ ? files_->key() : std::string(); }

    bool Commit(DWORD) override {
        if (files_) {
            // An auto reset event is consumed by the wait it satisfies, and the reset must reach
            // the file before the unlock. A manual reset event keeps its '1' and lets further
            // waiters through.
            if (!manual_) WriteByteAt(files_->dataFd(), 0, kNotSignalled);
            FlockRetry(files_->dataFd(), LOCK_UN);
        } else if (!manual_) {
            signalled_ = false;
        }
        return false;
    }

    // Can fail just for a named event, when its file cannot be locked or written. Waiters are
    // woken when the event becomes signalled; a reset gives them nothing to wake for.
    bool SetState(bool signalled) {
        if (files_) {
            int fd = files_->dataFd();
            if (FlockRetry(fd, LOCK_EX) != 0) return false;
            bool ok = WriteByteAt(fd, 0, signalled ? kSignalled : kNotSignalled);
            FlockRetry(fd, LOCK_UN);
            if (!ok) return false;
        } else {
            signalled_ = signalled;
        }
        if (signalled) NotifyWaiters();
        return true;
    }

    // Hands the pulse straight to threads waiting now, by noting in each waiter which of its
    // objects fired. The event ends not signalled, so the waiter could not learn of the pulse from
    // its state.
    void Pulse() {
        for (Waiter* w : waiters) {
            // Passed over are waits for all objects, waiters without an object list, and those
            // that already hold a pulse, so that a second pulse does not replace the first.
            if (w->waitAll || !w->objects || w->pulsedIndex >= 0) continue;
            for (size_t i = 0; i < w->objects->size(); ++i) {
                if ((*w->objects)[i] == this) {
                    // The index is the event's place in the waiter's own list: for a wait on A,
                    // this event and B it is 1. If the event is listed twice, the first place
                    // counts.
                    w->pulsedIndex = static_cast<int>(i);
                    break;
                }
            }
            w->cv.notify_one();
            // An auto reset event releases a single waiter, a manual reset event every eligible
            // one.
            if (!manual_) break;
        }
        SetState(false);
    }

private:
    bool manual_;
    bool signalled_;  // guarded by KernelLock() (unnamed events)
    std::unique_ptr<NamedObjectFiles> files_;
};

class SemaphoreObject : public KernelObject {
public:
    SemaphoreObject(LONG initial, LONG maximum) : KernelObject(Kind::Semaphore), count(initial), maximum(maximum) {}
    bool Ready(DWORD) const override { return count > 0; }
    // Takes one unit. Ready must have held under the same hold of KernelLock(), or the count could
    // drop below zero.
    bool Commit(DWORD) override {
        --count;
        return false;
    }
    LONG count;    // guarded by KernelLock()
    LONG maximum;
};

// Named objects of this process: key -> object. Guarded by NamedLock(), which
// also orders opening named objects in this process; taken before the
// kernel lock, never while holding it.
std::mutex& NamedLock() {
    // Like the table below, this is allocated once and not deleted, so it outlasts the destruction
    // of statics at exit.
    static auto* lock = new std::mutex;
    return *lock;
}
std::unordered_map<std::string, std::weak_ptr<KernelObject>>& NamedTable() {
    static auto* table = new std::unordered_map<std::string, std::weak_ptr<KernelObject>>;
    return *table;
}

bool IsNamed(LPCWSTR name) { return name && *name; }

// The handle of an object of this process named `key`, or NULL.
HANDLE HandleOfNamedLocked(const std::string& key) {
    // The table holds weak references, so a name does not keep its object alive. An entry whose
    // object is gone counts as not found, and OpenNamed later overwrites it.
    auto it = NamedTable().find(key);
    if (it == NamedTable().end()) return nullptr;
    std::shared_ptr<KernelObject> object = it->second.lock();
    return object ? AddHandle(std::move(object)) : nullptr;
}

template <class T>
std::shared_ptr<T> ObjectAs(HANDLE handle, KernelObject::Kind kind) {
    // The kind is checked first because static_pointer_cast checks nothing at run time; callers
    // must pass the kind that belongs to T. An unknown handle and one of another kind fail alike.
    auto object = ObjectOfHandle(handle);
    if (!object || object->kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

// Opens or creates a named mutex or event. `make` builds the object from its
// files; `initialize` sets up a new object's data file.
HANDLE OpenNamed(const char* kind, LPCWSTR name, bool create,
                 const std::function<void(int, bool)>& initialize,
                 const std::function<std::shared_ptr<KernelObject>(std::unique_ptr<NamedObjectFiles>, bool)>& make) {
    std::lock_guard<std::mutex> named(NamedLock());
    std::string key = NamedObjectFiles::Key(kind, name);
    // An object already open in this process is shared, not opened again. Two handles to one named
    // mutex thus see the same owner and count, and a thread can take it through one and again
    // through the other.
    if (HANDLE handle = HandleOfNamedLocked(key)) {
        SetLastError(create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return handle;
    }
    bool created = false;
    DWORD error = ERROR_SUCCESS;
    auto files = NamedObjectFiles::Open(kind, name, create, initialize, &created, &error);
    if (!files) {
        SetLastError(error);
        return nullptr;
    }
    // The object is built under NamedLock(), and a mutex then takes KernelLock() inside, which
    // follows the lock order stated above. Callers must not come here holding the kernel lock.
    std::shared_ptr<KernelObject> object = make(std::move(files), created);
    NamedTable()[key] = object;
    HANDLE handle = AddHandle(std::move(object));
    // The error is set last, so that nothing done in between can replace it. A caller that asked
    // to create learns from ERROR_ALREADY_EXISTS that it got an existing object, even one made by
    // another process.
    SetLastError(create && !created ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE MakeMutex(BOOL initialOwner, LPCWSTR name, bool create) {
    DWORD tid = CurrentThreadState().tid;  // the thread's state notes owned mutexes at its end
    if (!IsNamed(name)) {
        auto mutex = std::make_shared<MutexObject>(nullptr);
        if (initialOwner) {
            // The constructor has already put the mutex in the shared set, where a thread that is
            // ending may read its owner, so the fields are set under the lock.
            std::lock_guard<std::mutex> lock(KernelLock());
            mutex->owner = tid;
            mutex->count = 1;
        }
        SetLastError(ERROR_SUCCESS);
        return AddHandle(std::move(mutex));
    }
    bool ownedAtCreation = false;
    auto initialize = [&](int fd, bool created) {
        // Opening an existing mutex gives no ownership, even when the caller asked for it; it must
        // wait for the mutex like anyone else.
        if (!created) return;
        // A new object: forget whatever an earlier one of that name left.
        if (ftruncate(fd, 0) != 0) {}
        WriteByteAt(fd, 0, kReleased);
        // The file lock is what makes the ownership real for other processes. If it cannot be had
        // at once, the mark stays '0' and the mutex starts without an owner here.
        if (initialOwner && FlockRetry(fd, LOCK_EX | LOCK_NB) == 0) {
            WriteByteAt(fd, 0, kOwned);
            ownedAtCreation = true;
        }
    };
    auto make = [&](std::unique_ptr<NamedObjectFiles> files, bool) -> std::shared_ptr<KernelObject> {
        auto mutex = std::make_shared<MutexObject>(std::move(files));
        if (ownedAtCreation) {
            std::lock_guard<std::mutex> lock(KernelLock());
            mutex->owner = tid;
            mutex->count = 1;
        }
        return mutex;
    };
    return OpenNamed("mutex", name, create, initialize, make);
}

HANDLE MakeEvent(BOOL manualReset, BOOL initialState, LPCWSTR name, bool create) {
    if (!IsNamed(name)) {
        SetLastError(ERROR_SUCCESS);
        return AddHandle(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE, nullptr));
    }
    bool manual = manualReset != FALSE;
    auto initialize = [&](int fd, bool created) {
        if (created) {
            if (ftruncate(fd, 0) != 0) {}
            WriteByteAt(fd, 0, initialState ? kSignalled : kNotSignalled);
            WriteByteAt(fd, 1, manual ? 'M' : 'A');
        } else {
            // The existing object's kind holds; a file without one reads as
            // auto reset.
            char kind = 'A';
            ReadByteAt(fd, 1, &kind);
            // This changes the captured variable that make reads afterwards, so the object follows
            // the file and not the caller's argument. If the file says 'M', a request for an auto
            // reset event still yields a manual reset one.
            manual = kind == 'M';
        }
    };
    auto make = [&](std::unique_ptr<NamedObjectFiles> files, bool) -> std::shared_ptr<KernelObject> {
        // The false is not the event's state: with files present, the state is read from and
        // written to the data file, and this member goes unused.
        return std::make_shared<EventObject>(manual, false, std::move(files));
    };
    return OpenNamed("event", name, create, initialize, make);
}

}  // namespace

// The caller holds KernelLock(), which guards both the set and the owners. Each mutex of the
// thread is freed whatever its count, so one taken three times becomes free in one step.
void AbandonMutexesLocked(DWORD tid) {
    for (MutexObject* mutex : AllMutexes()) {
        if (mutex->owner == tid) mutex->Abandon();
    }
}

}  // namespace platform::detail

using namespace platform::detail;

// ---------------------------------------------------------------- critical sections

namespace {
using SectionLock = std::recursive_timed_mutex;
// The lock is built inside the caller's structure, so it has to fit there in size and alignment; a
// library with a larger mutex stops the build here.
static_assert(sizeof(SectionLock) <= sizeof(CRITICAL_SECTION::opaque), "critical section storage too small");
static_assert(alignof(SectionLock) <= 8, "critical section storage misaligned");

// Valid just between InitializeCriticalSection and DeleteCriticalSection, while a lock object
// lives in these bytes. The structure must not be copied or moved in that time.
SectionLock* LockOf(LPCRITICAL_SECTION section) {
    return std::launder(reinterpret_cast<SectionLock*>(section->opaque));
}
}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) { new (section->opaque) SectionLock(); }

// The spin count is ignored; waiting threads block as the standard mutex does.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD) {
    InitializeCriticalSection(section);
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { LockOf(section)->lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return LockOf(section)->try_lock() ? TRUE : FALSE; }

// Must be called by the thread that entered, once for each entry, since the lock is recursive.
void LeaveCriticalSection(LPCRITICAL_SECTION section) { LockOf(section)->unlock(); }

// Ends the lock's life without freeing the structure, which belongs to the caller. No thread may
// hold the section or wait on it at this point.
void DeleteCriticalSection(LPCRITICAL_SECTION section) { LockOf(section)->~SectionLock(); }

// ---------------------------------------------------------------- mutexes, events, semaphores

HANDLE CreateMutexW(LPVOID, BOOL initialOwner, LPCWSTR name) { return MakeMutex(initialOwner, name, true); }

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name) {
    // Without this check, MakeMutex would take a missing name as a request for a new unnamed
    // mutex.
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return MakeMutex(FALSE, name, false);
}

BOOL ReleaseMutex(HANDLE handle) {
    auto mutex = ObjectAs<MutexObject>(handle, KernelObject::Kind::Mutex);
    if (!mutex) return FALSE;
    // Declared after the shared pointer, this lock is released before it. If the pointer turns out
    // to be the last reference, the destructor can then take KernelLock() itself without blocking
    // forever.
    std::lock_guard<std::mutex> lock(KernelLock());
    if (!mutex->Release(GetCurrentThreadId())) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

HANDLE CreateEventW(LPVOID, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    return MakeEvent(manualReset, initialState, name, true);
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Both flags are placeholders: an existing event keeps the kind and state it already has.
    return MakeEvent(FALSE, FALSE, name, false);
}

namespace {
// The change is 0 to reset, 1 to set and 2 to pulse.
BOOL ChangeEvent(HANDLE handle, int change) {
    auto event = ObjectAs<EventObject>(handle, KernelObject::Kind::Event);
    if (!event) return FALSE;
    std::lock_guard<std::mutex> lock(KernelLock());
    if (change == 2) {
        event->Pulse();
        return TRUE;
    }
    if (!event->SetState(change == 1)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return ChangeEvent(event, 1); }
BOOL ResetEvent(HANDLE event) { return ChangeEvent(event, 0); }
BOOL PulseEvent(HANDLE event) { return ChangeEvent(event, 2); }

HANDLE CreateSemaphoreW(LPVOID, LONG initialCount, LONG maximumCount, LPCWSTR name) {
    // A name is refused outright; a semaphore private to the process would look shared to the
    // caller and not be.
    if (IsNamed(name)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::make_shared<SemaphoreObject>(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LPLONG previousCount) {
    auto semaphore = ObjectAs<SemaphoreObject>(handle, KernelObject::Kind::Semaphore);
    if (!semaphore) return FALSE;
    if (releaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(KernelLock());
    // Comparing with the room left avoids the overflow that adding first could cause. With a
    // maximum of 5 and a count of 3, a release of 3 exceeds the 2 left and fails as a whole,
    // leaving the count at 3.
    if (releaseCount > semaphore->maximum - semaphore->count) {
        SetLastError(ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (previousCount) *previousCount = semaphore->count;
    semaphore->count += releaseCount;
    semaphore->NotifyWaiters();
    return TRUE;
}

// ---------------------------------------------------------------- threads and time

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    if (milliseconds == INFINITE) {
        // INFINITE is not a length of time here: the thread sleeps in day-long pieces and does not
        // return.
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

BOOL SwitchToThread() {
    sched_yield();
    return TRUE;
}

// ---------------------------------------------------------------- interlocked

LONG InterlockedIncrement(LONG volatile* target) { return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedDecrement(LONG volatile* target) { return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedExchange(LONG volatile* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

// The builtin stores the value it found in comparand when the comparison fails; on success the two
// are equal anyway. With 7 in the target, comparand 7 and exchange 9 return 7 and leave 9;
// comparand 4 returns 7 and leaves 7.
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;  // the value found, whether or not it was exchanged
}

// Returns the value before the addition, unlike the increment and decrement above: adding 3 to 5
// returns 5 and leaves 8.
LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) {
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}

// ---------------------------------------------------------------- lock classes

CSyncObject::CSyncObject(LPCWSTR) {}

CSyncObject::~CSyncObject() {
    if (m_hObject) CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout) {
    DWORD result = WaitForSingleObject(m_hObject, timeout);
    // An abandoned mutex counts as locked, because the wait did give it to this thread, which must
    // now release it. The caller is not told that the data it guards may be half changed.
    return (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ? TRUE : FALSE;
}

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) { InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
    EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD timeout) {
    // An endless wait takes the plain lock; as a number of milliseconds INFINITE would run out in
    // the end.
    if (timeout == INFINITE) return Lock();
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer's run time does not see pthread_mutex_clocklock,
    // through which a wait on the steady clock takes the lock (it then reports
    // the later unlock as one of an unlocked mutex); its build waits on the
    // system clock, whose timed lock it sees.
    return LockOf(&m_sect)->try_lock_until(std::chrono::system_clock::now() + std::chrono::milliseconds(timeout))
               ? TRUE
               : FALSE;
#else
    return LockOf(&m_sect)->try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
#endif
}

BOOL CCriticalSection::Unlock() {
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

CMutex::CMutex(BOOL initiallyOwn, LPCWSTR name, LPVOID security) : CSyncObject(name) {
    m_hObject = CreateMutexW(security, initiallyOwn, name);
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCWSTR name, LPVOID security) : CSyncObject(name) {
    // The arguments change places here: initiallyOwn becomes the event's initial state, so TRUE
    // creates it signalled.
    m_hObject = CreateEventW(security, manualReset, initiallyOwn, name);
}

// The leading colons reach the global functions; inside the class these names mean the members,
// which take no argument.
BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }
// A wait on an event leaves nothing to give back, so this succeeds without touching the event's
// state.
BOOL CEvent::Unlock() { return TRUE; }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock)
    : m_pObject(object), m_hObject(object ? object->m_hObject : nullptr) {
    if (initialLock) Lock();
}

// The synchronization object must outlive this lock, since an acquired one is released through the
// stored pointer.
CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout) {
    // A second Lock does not take the object again, so a single Unlock is enough however often
    // Lock was called.
    if (m_bAcquired) return TRUE;
    if (!m_pObject) return FALSE;
    m_bAcquired = m_pObject->Lock(timeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
    // If the object refuses, as a mutex does when another thread owns it, the lock still counts as
    // acquired and FALSE is returned. With nothing acquired the result is TRUE.
    if (m_bAcquired && m_pObject) m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG count, LPLONG previousCount) {
    if (m_bAcquired && m_pObject) m_bAcquired = !m_pObject->Unlock(count, previousCount);
    return !m_bAcquired;
}
