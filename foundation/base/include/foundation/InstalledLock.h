// A lock that a library higher up installs for a lower one.
//
// A lower library (the engine, the plot library) has readers that other
// threads call while a model's thread changes the same data under a lock
// that only the library running the models knows (its simulation lock).
// That library installs the lock's two calls here when it is loaded; the
// lower library's readers hold it through InstalledLock::Hold. Without an
// installed lock the readers run unguarded (a program without model
// threads).
#pragma once

#include <atomic>

class InstalledLock {
public:
    // Takes the lock; answers whether it is held (it may give up after a
    // time-out of its own).
    using Acquire = bool (*)();
    using Release = void (*)();

    // Installed once, before the readers run; null calls uninstall.
    void Install(Acquire acquire, Release release) {
        releaseCall.store(release);
        acquireCall.store(acquire);
    }

    // Holds the installed lock for a scope; `held` is false when it was
    // installed and not had in time.
    class Hold {
    public:
        explicit Hold(const InstalledLock& lock) {
            Acquire acquire = lock.acquireCall.load();
            if (!acquire) return;
            release = lock.releaseCall.load();
            held = acquire();
            if (!held) release = nullptr;
        }
        ~Hold() {
            if (release) release();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        bool held = true;

    private:
        Release release = nullptr;
    };

private:
    std::atomic<Acquire> acquireCall{nullptr};
    std::atomic<Release> releaseCall{nullptr};
};
