// Critical sections, mutexes (recursive, abandoned, named across processes),
// events, semaphores, waits on several objects, the lock classes and the
// interlocked operations.
#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/sync.h"
#include "testing/ChildProcess.h"

namespace {

// A handle closed at the end of the scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        // A failed creation leaves null here, and there is then nothing to close.
        if (h_) CloseHandle(h_);
    }
    // Not copyable, because two owners would close the same handle twice. Threads are therefore
    // given the raw HANDLE, and the owner has to outlive them.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    // Lets the wrapper be passed straight to the calls under test and be listed in a HANDLE array.
    operator HANDLE() const { return h_; }

private:
    HANDLE h_;
};

// Runs `f` on another thread and returns its result (bounded: a hang fails).
template <class F>
auto OnOtherThread(F f) {
    auto future = std::async(std::launch::async, f);
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the other thread did not finish";
        // Returning is no way out: the destructor of a future from std::async waits for its
        // thread, so a hung thread would hang the test too. Aborting ends the whole program.
        std::abort();
    }
    return future.get();
}

// The process id keeps names apart between test programs running at once, and the counter keeps
// them apart within one. In process 42 the first call with "mutex" ends in "mutex-42-0", the next
// call in "-1".
std::wstring UniqueName(const char* stem) {
    static std::atomic<int> counter{0};
    return L"veltra-test-" + std::wstring(stem, stem + strlen(stem)) + L"-" + std::to_wstring(getpid()) + L"-" +
           std::to_wstring(counter++);
}

// Cuts each wide character to one byte, which is right only for ASCII. The names passed here come
// from UniqueName with ASCII stems, so the child gets the same name.
std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

TEST(Events, ManualAndAutoResetStates) {
    struct Case {
        BOOL manual;
        BOOL initial;
        std::vector<DWORD> waits;  // results of successive zero-time waits
    };
    // A manual-reset event that starts set satisfies wait after wait; an auto-reset one is used up
    // by the first, so its row goes from WAIT_OBJECT_0 to WAIT_TIMEOUT.
    const Case cases[] = {
        {TRUE, TRUE, {WAIT_OBJECT_0, WAIT_OBJECT_0, WAIT_OBJECT_0}},
        {FALSE, TRUE, {WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_TIMEOUT}},
        {TRUE, FALSE, {WAIT_TIMEOUT, WAIT_TIMEOUT}},
        {FALSE, FALSE, {WAIT_TIMEOUT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manual << " initial " << c.initial);
        Handle event(CreateEventW(nullptr, c.manual, c.initial, nullptr));
        ASSERT_NE(event.get(), nullptr);
        for (DWORD expected : c.waits) EXPECT_EQ(WaitForSingleObject(event, 0), expected);
        ASSERT_TRUE(SetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        // The second wait after one SetEvent tells the two kinds apart: the manual event is still
        // set, the auto-reset one was taken by the wait before.
        EXPECT_EQ(WaitForSingleObject(event, 0), c.manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
        ASSERT_TRUE(ResetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 20), WAIT_TIMEOUT);
    }
}

TEST(Events, SetWakesAWaitingThread) {
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE h = event.get();
    auto waiter = std::async(std::launch::async, [h] { return WaitForSingleObject(h, 10000); });
    // Gives the waiter time to block, so that the set has to wake it. The result does not hang on
    // this timing, because a manual-reset event stays set for a late waiter.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(event);
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(waiter.get(), WAIT_OBJECT_0);
}

TEST(Events, AutoResetReleasesOneWaiterPerSet) {
    Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    HANDLE h = event.get();
    // Each waiter gives up after 300 ms, so the one that is not released ends by itself.
    auto wait = [h] { return WaitForSingleObject(h, 300); };
    auto a = std::async(std::launch::async, wait);
    auto b = std::async(std::launch::async, wait);
    // It does not matter whether a waiter is blocked yet: an auto-reset event stays set until one
    // wait takes it.
    SetEvent(event);
    DWORD ra = a.get(), rb = b.get();
    // Either thread may win, so the results are counted instead of tied to a or b.
    EXPECT_EQ((ra == WAIT_OBJECT_0) + (rb == WAIT_OBJECT_0), 1);
    EXPECT_EQ((ra == WAIT_TIMEOUT) + (rb == WAIT_TIMEOUT), 1);
}

TEST(Events, PulseReleasesAWaiterAndLeavesTheEventReset) {
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE h = event.get();
    std::atomic<bool> done{false};
    auto waiter = std::async(std::launch::async, [&, h] {
        DWORD r = WaitForSingleObject(h, 10000);
        // Set only after the wait has returned, which is what stops the pulsing loop.
        done = true;
        return r;
    });
    // The waiter may not be waiting yet: pulse until it has been released.
    for (int i = 0; i < 2000 && !done; ++i) {
        // A pulse releases threads that are waiting at that moment and leaves nothing for later
        // ones, so one sent too early is lost. Up to 2000 pulses 5 ms apart cover about the 10
        // seconds the waiter allows.
        PulseEvent(event);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(waiter.get(), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Semaphores, CountsAndLimits) {
    // Starts with a count of 2 and a maximum of 3. The two waits take it to 0, and the third has
    // to time out.
    Handle semaphore(CreateSemaphoreW(nullptr, 2, 3, nullptr));
    ASSERT_NE(semaphore.get(), nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 10), WAIT_TIMEOUT);
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(previous, 0);
    // The count is 2 again, and 2 + 2 would pass the maximum of 3. The release is refused as a
    // whole; the later release reports a previous count of 2, which shows that nothing was added.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(previous, 2);

    struct Bad {
        LONG initial, maximum;
    };
    // A negative start, a start above the maximum and a maximum of zero: each breaks the rule 0 <=
    // initial <= maximum with maximum > 0.
    for (Bad bad : {Bad{-1, 1}, Bad{2, 1}, Bad{0, 0}}) {
        EXPECT_EQ(CreateSemaphoreW(nullptr, bad.initial, bad.maximum, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // Semaphores have no named form here: a name is refused with its own error instead of being
    // ignored, which would leave the caller with an object no other process shares.
    EXPECT_EQ(CreateSemaphoreW(nullptr, 1, 1, L"named"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

TEST(Waits, AnyGivesTheFirstSignalledInArrayOrder) {
    Handle a(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    Handle b(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    Handle c(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE all[] = {a, b, c};
    // b and c are both set, and the lower index wins. Only b is reset by this wait, so the next
    // one finds c at index 2 and the third finds nothing.
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 20), WAIT_TIMEOUT);
}

TEST(Waits, AllTakesEveryObjectTogetherOrNone) {
    Handle a(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    Handle b(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    Handle s(CreateSemaphoreW(nullptr, 1, 1, nullptr));
    HANDLE all[] = {a, b, s};
    // b is not signalled: nothing may be taken.
    EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 20), WAIT_TIMEOUT);
    // a is still set, so the failed wait did not consume it. This check does consume it, hence the
    // SetEvent that follows; the semaphore is tested and refilled in the same way.
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
    ReleaseSemaphore(s, 1, nullptr);

    HANDLE bh = b.get();
    auto setter = std::async(std::launch::async, [bh] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetEvent(bh);
    });
    // Begins with a and s ready and b missing, and completes when the setter signals b. Success
    // for a wait on all objects is WAIT_OBJECT_0 and carries no index.
    EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 10000), WAIT_OBJECT_0);
    setter.get();
    // The successful wait reset both auto-reset events and took the semaphore's single count, so
    // nothing is left to take.
    for (HANDLE h : all) EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
}

TEST(Waits, BadArgumentsFail) {
    Handle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    HANDLE twice[] = {event, event};
    // Waiting for all refuses the same handle twice, while waiting for any accepts it and reports
    // the first index.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    // The array holds two handles, so the count has to be refused before the entries are read.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, twice, FALSE, 0), WAIT_FAILED);

    // A raw handle, because the test closes it itself; the wrapper's destructor would close it a
    // second time.
    HANDLE closed = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(CloseHandle(closed));
    EXPECT_FALSE(CloseHandle(closed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(nullptr));
}

TEST(Mutexes, AreRecursiveAndOwnedByOneThread) {
    Handle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    HANDLE h = mutex.get();
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    // The owner's second wait succeeds at once and raises the depth to 2, so two releases are
    // needed before another thread can get in.
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(OnOtherThread([h] { return WaitForSingleObject(h, 20); }), WAIT_TIMEOUT);
    // The error is read on the thread that failed, since the last error is kept per thread.
    EXPECT_EQ(OnOtherThread([h] { return ReleaseMutex(h) ? ERROR_SUCCESS : GetLastError(); }),
              static_cast<DWORD>(ERROR_NOT_OWNER));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(OnOtherThread([h] { return WaitForSingleObject(h, 20); }), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    // The depth is back to 0, so this thread no longer owns the mutex and one more release fails.
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(OnOtherThread([h] {
                  DWORD r = WaitForSingleObject(h, 1000);
                  // Released before the thread ends; otherwise the mutex would be left abandoned.
                  ReleaseMutex(h);
                  return r;
              }),
              WAIT_OBJECT_0);
}

TEST(Mutexes, AStaticObjectWaitsWhileTheExitHandlersRun) {
    // The main thread's own wait state goes before the static objects do; a
    // wait in a static object's destructor still works.
    child_test::Child child({child_test::SyncChildPath(), "wait-at-exit"});
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.ReadLine(), "waited");
    EXPECT_EQ(child.Wait(), 0);
}

TEST(Mutexes, InitialOwnerOwnsIt) {
    Handle mutex(CreateMutexW(nullptr, TRUE, nullptr));
    HANDLE h = mutex.get();
    EXPECT_EQ(OnOtherThread([h] { return WaitForSingleObject(h, 20); }), WAIT_TIMEOUT);
    // Ownership from creation counts as one acquisition: one release gives it up and a second
    // fails.
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
}

TEST(Mutexes, ThreadEndingWhileOwningAbandonsIt) {
    Handle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    HANDLE h = mutex.get();
    // The join makes sure the owner has ended before the next wait, so abandonment is certain and
    // not a race.
    std::thread([h] { EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0); }).join();
    // WAIT_ABANDONED also hands over ownership. With the recursive wait below the depth is 2,
    // which is why two releases follow.
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
    // The abandoned mutex is now owned normally.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    // The abandonment is reported once: after proper releases another thread gets a plain
    // WAIT_OBJECT_0.
    EXPECT_EQ(OnOtherThread([h] {
                  DWORD r = WaitForSingleObject(h, 1000);
                  ReleaseMutex(h);
                  return r;
              }),
              WAIT_OBJECT_0);
}

TEST(Mutexes, WaitAnyReportsTheAbandonedIndex) {
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Handle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    HANDLE m = mutex.get();
    std::thread([m] { WaitForSingleObject(m, 0); }).join();
    HANDLE both[] = {event, mutex};
    // The event is not set, so the mutex at index 1 ends the wait, and its index is added to
    // WAIT_ABANDONED_0 instead of WAIT_OBJECT_0. The caller now owns the mutex and has to release
    // it.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 1000), WAIT_ABANDONED_0 + 1);
    ReleaseMutex(mutex);
}

TEST(CriticalSections, RecursiveAndExclusive) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    // Exclusion can only be seen from another thread, as the owner would just enter again. The try
    // form returns at once, so failure shows as FALSE and not as a hang.
    EXPECT_FALSE(OnOtherThread([&] {
        BOOL got = TryEnterCriticalSection(&section);
        if (got) LeaveCriticalSection(&section);
        return got;
    }));
    // Entered twice, once by Enter and once by Try, so it takes two leaves to free it.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    EXPECT_TRUE(OnOtherThread([&] {
        BOOL got = TryEnterCriticalSection(&section);
        if (got) LeaveCriticalSection(&section);
        return got;
    }));
    DeleteCriticalSection(&section);

    CCriticalSection cs;
    ASSERT_TRUE(cs.Lock());
    // The class's Lock takes a time-out in milliseconds and returns FALSE when another thread
    // keeps the section that long.
    EXPECT_FALSE(OnOtherThread([&] { return cs.Lock(20); }));
    EXPECT_TRUE(cs.Unlock());
    EXPECT_TRUE(OnOtherThread([&] {
        BOOL got = cs.Lock(1000);
        if (got) cs.Unlock();
        return got;
    }));
}

TEST(LockClasses, SingleLockOverMutex) {
    CMutex mutex;
    {
        // Attaching to the mutex does not lock it; that takes a Lock call or TRUE as second
        // argument, as in the last check of this test.
        CSingleLock lock(&mutex);
        EXPECT_FALSE(lock.IsLocked());
        ASSERT_TRUE(lock.Lock(1000));
        // A second Lock does not take the mutex twice: one Unlock frees it.
        EXPECT_TRUE(lock.Lock(1000));
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(OnOtherThread([&] {
            CSingleLock other(&mutex);
            return other.Lock(20);
        }));
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(OnOtherThread([&] {
            CSingleLock other(&mutex);
            return other.Lock(1000);  // released by its destructor
        }));
        // Takes the mutex again so that the end of the scope has something to release.
        EXPECT_TRUE(lock.Lock(0));
    }
    // The destructor released it.
    EXPECT_TRUE(OnOtherThread([&] {
        CSingleLock other(&mutex, TRUE);
        return other.IsLocked();
    }));
}

TEST(LockClasses, EventClass) {
    // The arguments are the initial state, then manual reset: the reverse of CreateEventW, where
    // manual reset comes first. This event starts unset and is manual-reset.
    CEvent event(FALSE, TRUE);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    event.SetEvent();
    CSingleLock lock(&event);
    EXPECT_TRUE(lock.Lock(0));
    // Locking a manual-reset event leaves it set, so it has to be reset by hand before the wait
    // can time out.
    event.ResetEvent();
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Interlocked, Operations) {
    LONG volatile value = 5;
    // Increment and decrement return the new value; exchange, compare-exchange and exchange-add
    // return the old one. Adding -3 to 1 therefore returns 1 and leaves -2.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9);  // no match: unchanged
    EXPECT_EQ(value, 9);
    // The comparand, the last argument, matches the 9 stored, so 1 is written and the old 9
    // returned.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(InterlockedExchangeAdd(&value, -3), 1);
    EXPECT_EQ(value, -2);
    LONG volatile top = 0x7FFFFFFF;
    EXPECT_EQ(InterlockedIncrement(&top), static_cast<LONG>(0x80000000u));  // wraps as 32-bit

    LONG volatile counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) InterlockedIncrement(&counter);
        });
    for (auto& t : threads) t.join();
    // Four threads of 10000 increments each; an increment that was not atomic could lose updates
    // and end below 40000. The joins come first, so the count is final when it is read.
    EXPECT_EQ(counter, 40000);
}

TEST(Ids, ThreadAndProcess) {
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    DWORD mine = GetCurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadId(), mine);
    // The calling thread is still alive, so its id can't have been reused for the other one.
    EXPECT_NE(OnOtherThread([] { return GetCurrentThreadId(); }), mine);
    EXPECT_TRUE(SwitchToThread());
}

// ---------------------------------------------------------------- named objects

TEST(NamedMutexes, SameNameIsOneObjectInTheProcess) {
    std::wstring name = UniqueName("mutex");
    Handle first(CreateMutexW(nullptr, TRUE, name.c_str()));
    ASSERT_NE(first.get(), nullptr);
    // A creation that makes a new object clears the last error, so the caller can tell it from
    // ERROR_ALREADY_EXISTS. Both return a valid handle, and the error has to be read before
    // another call changes it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // Asks for no ownership; the mutex stays with this thread, which got it through the first
    // handle.
    Handle second(CreateMutexW(nullptr, FALSE, name.c_str()));
    ASSERT_NE(second.get(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    Handle opened(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
    ASSERT_NE(opened.get(), nullptr);
    HANDLE h = second.get();
    EXPECT_EQ(OnOtherThread([h] { return WaitForSingleObject(h, 20); }), WAIT_TIMEOUT);
    // Ownership belongs to the thread and the object, not to a handle: what was acquired through
    // the first handle is released through the opened one, and the waiter on the second sees it
    // free.
    EXPECT_TRUE(ReleaseMutex(opened));
    EXPECT_EQ(OnOtherThread([h] {
                  DWORD r = WaitForSingleObject(h, 1000);
                  ReleaseMutex(h);
                  return r;
              }),
              WAIT_OBJECT_0);

    // Opening does not create: an unknown name fails with ERROR_FILE_NOT_FOUND, and a null name
    // fails as well.
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, UniqueName("missing").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, nullptr), nullptr);
}

TEST(NamedMutexes, NamesStayInsideTheSyncFolder) {
    // Names that would cause trouble as file names: parent folders, an absolute path, both kinds
    // of separator, "..", 400 characters, and letters outside ASCII. Each must still give a
    // working mutex.
    const std::wstring names[] = {L"../../escape", L"/etc/passwd", L"a/b\\c", L"..", std::wstring(400, L'x'),
                                  L"\x00e9t\x00e9"};
    std::vector<HANDLE> handles;
    for (const auto& name : names) {
        HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
        EXPECT_NE(h, nullptr);
        // The handles stay open until the folder has been listed, so the files of these objects
        // are still there to be checked.
        handles.push_back(h);
    }
    std::string runtime = platform::RuntimeFolder();
    // Places where the names would land if joined to the sync folder unchanged: from
    // <runtime>/sync, "../../escape" leads to the folder above <runtime>.
    for (const char* outside : {"/escape.data", "/../escape.data", "/etc"}) {
        EXPECT_NE(access((runtime + outside).c_str(), F_OK), 0) << outside;
    }
    // Every file the objects made is a plain name inside <runtime>/sync.
    DIR* dir = opendir((runtime + "/sync").c_str());
    ASSERT_NE(dir, nullptr);
    int files = 0;
    while (dirent* entry = readdir(dir)) {
        std::string n = entry->d_name;
        if (n == "." || n == "..") continue;
        EXPECT_EQ(n.find('/'), std::string::npos);
        // The 400-character name must have been shortened to pass this.
        EXPECT_LT(n.size(), 100u);
        ++files;
    }
    closedir(dir);
    // Six different names need at least six files. It is a lower bound, as the folder may hold
    // files of other objects.
    EXPECT_GE(files, 6);
    for (HANDLE h : handles) CloseHandle(h);
    // "Global\" and "Local\" name the same object as the bare name.
    std::wstring bare = UniqueName("prefixed");
    Handle a(CreateMutexW(nullptr, FALSE, (L"Global\\" + bare).c_str()));
    Handle b(CreateMutexW(nullptr, FALSE, (L"Local\\" + bare).c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST(NamedMutexes, HeldByAnotherProcessIsRefusedUntilReleased) {
    std::wstring name = UniqueName("cross");
    child_test::Child child({child_test::SyncChildPath(), "hold-mutex", Narrow(name), "release"});
    ASSERT_TRUE(child.started());
    // The child reports once it owns the mutex, so the time-out below is caused by its hold and
    // not by a slow start.
    ASSERT_EQ(child.ReadLine(), "held");
    Handle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    ASSERT_NE(mutex.get(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(mutex, 50), WAIT_TIMEOUT);
    child.WriteLine("release");
    // Read before the next wait, so the release has already happened by then.
    EXPECT_EQ(child.ReadLine(), "released");
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_OBJECT_0);
    // Now this process holds it, recursively.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Ends the child's input before waiting for it, so a child still reading finds the end of the
    // stream.
    child.CloseInput();
    EXPECT_EQ(child.Wait(), 0);
}

TEST(NamedMutexes, ProcessEndingWhileOwningAbandonsIt) {
    std::wstring name = UniqueName("abandon");
    child_test::Child child({child_test::SyncChildPath(), "hold-mutex", Narrow(name), "abandon"});
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.ReadLine(), "held");
    Handle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    // Shows that the child really holds the mutex; without this the later WAIT_ABANDONED would say
    // less.
    EXPECT_EQ(WaitForSingleObject(mutex, 20), WAIT_TIMEOUT);
    child.WriteLine("exit");
    // Waits for the process to end first, so the mutex has lost its owner before the wait that
    // must report it.
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // released properly this time
    EXPECT_TRUE(ReleaseMutex(mutex));
}

TEST(NamedMutexes, ExistenceIsSeenByOtherProcesses) {
    std::wstring name = UniqueName("instance");
    {
        Handle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
        ASSERT_NE(mutex.get(), nullptr);
        // The child runs inside the scope of the handle, so the name is in use when it opens the
        // mutex.
        child_test::Child second({child_test::SyncChildPath(), "open-mutex", Narrow(name)});
        EXPECT_EQ(second.ReadLine(), "exists");
        second.CloseInput();
        EXPECT_EQ(second.Wait(), 0);
    }
    // The last handle is closed: the next process creates it anew.
    child_test::Child third({child_test::SyncChildPath(), "open-mutex", Narrow(name)});
    // Nothing of the name outlives its last handle: a leftover from the first scope would make the
    // child answer "exists".
    EXPECT_EQ(third.ReadLine(), "new");
    // ... and while that process has it, this one sees it exist.
    Handle again(CreateMutexW(nullptr, FALSE, name.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Comes after the check above, as the third process has to hold its handle while this one
    // creates the mutex.
    third.CloseInput();
    EXPECT_EQ(third.Wait(), 0);
}

TEST(NamedEvents, SetByAnotherProcessEndsAWait) {
    std::wstring name = UniqueName("event");
    Handle event(CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
    ASSERT_NE(event.get(), nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 20), WAIT_TIMEOUT);
    child_test::Child child({child_test::SyncChildPath(), "set-event", Narrow(name)});
    EXPECT_EQ(child.ReadLine(), "set");
    // The child has ended before the wait below, so the signal must outlive the process that set
    // it.
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // auto reset

    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, UniqueName("no-event").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(NamedEvents, ManualResetAndWaitAllWithUnnamed) {
    std::wstring name = UniqueName("manual");
    Handle named(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    Handle opened(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str()));
    Handle plain(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE both[] = {named, plain};
    // named is not set, so the wait times out although plain is ready; a named and an unnamed
    // object follow the same all-or-nothing rule.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(plain, 0), WAIT_OBJECT_0);  // not taken by the failed wait
    // The check above used up plain, so it is set again. named is set through its other handle,
    // which shows that both reach one event.
    SetEvent(plain);
    SetEvent(opened);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(named, 0), WAIT_OBJECT_0);  // manual: still set
    EXPECT_EQ(WaitForSingleObject(plain, 0), WAIT_TIMEOUT);   // auto: taken
    ResetEvent(named);
    // The reset was made through the first handle and is seen through the opened one.
    EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_TIMEOUT);
}

}  // namespace
