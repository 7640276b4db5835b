// The render thread of one GL window: every OpenGL call of the window runs
// on it. Callers on other threads hand it one command at a time and wait for
// the result (at most 10 s); on-screen redraws are acknowledged before they
// are drawn and collapse into one deferred render of the newest scene while
// the thread is busy.
//
// A command is a record of its own: the work (with copies of everything it
// needs), a sequence number and the result, shared by the caller and the
// thread. A caller that gives up on its command marks it cancelled (the
// thread skips it when it has not started) and the next caller waits until
// a late command has finished before it stores its own, so no caller ever
// reads another command's result.
//
// The thread object is shared by the window and the running thread; the
// window asks it to stop and waits a bounded time. A thread still stuck in
// a command after that is left to end on its own and never touches the
// window again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class GLScene;

class GLRenderThread {
public:
    // What the thread runs for its window: drawing a deferred scene.
    using RenderFunction = std::function<void(GLScene*)>;

    struct Command {
        std::function<int64_t()> work;
        uint64_t sequence = 0;
        // Set under the state lock.
        bool started = false;
        bool finished = false;
        bool cancelled = false;
        int64_t result = 0;
        // A redraw requested while this command runs is dropped.
        bool dropsDeferred = false;
    };

    static std::shared_ptr<GLRenderThread> Start(RenderFunction render);
    ~GLRenderThread();

    // Runs the work on the thread and answers its result, or the failure
    // value when the thread is stopping or the command times out. On the
    // thread itself the work runs at once. With a sign of life (a time of
    // SteadyMilliseconds that the work renews while it gets on) the time-out
    // counts from the latest renewal instead of from the post.
    int64_t Post(std::function<int64_t()> work, int64_t failure, bool dropsDeferred = false,
                 int timeoutMs = 10000, const std::atomic<int64_t>* signOfLife = nullptr);
    // The steady clock in milliseconds, for signs of life.
    static int64_t SteadyMilliseconds();
    // An on-screen redraw: only the scene to draw next is recorded, and the
    // thread draws it when it is free (after the command it runs, and not
    // while a render-thread lock is held). Never waits for the callers. 1.
    int RequestRedraw(GLScene* scene);
    // A redraw of the scene that waits is dropped (the scene is going).
    void ForgetDeferred(GLScene* scene);
    // Waits up to the bound for the thread to be idle (a deferred frame held
    // off by a render-thread lock does not count); false when it is still
    // busy.
    bool WaitUntilIdle(int milliseconds);

    bool IsRenderThread() const { return std::this_thread::get_id() == threadId.load(); }
    bool IsBusy() const { return busy.load(); }

    // The caller lock: taken around every post and by the render-thread
    // lock; re-entrant for its holder.
    void LockCallers() { callerMutex.lock(); }
    bool TryLockCallers() { return callerMutex.try_lock(); }
    void UnlockCallers() { callerMutex.unlock(); }
    // The render-thread lock's hold on drawing: while one is held the thread
    // starts no deferred frame (redraws asked for meanwhile wait until the
    // last hold is released). Hold waits until the frame being drawn is
    // done, except on the thread itself. Commands still run: only holders
    // of the caller lock can post them.
    void Hold();
    void Release();

    // Asks the thread to end and waits up to the bound; false when it did
    // not end (it is then left to end on its own).
    bool Stop(int milliseconds);

private:
    explicit GLRenderThread(RenderFunction render) : render(std::move(render)) {}
    void Run();

    RenderFunction render;
    // Serialises the callers that post commands; held across a scene edit
    // by the render-thread lock.
    std::recursive_mutex callerMutex;
    // Guards slot, nextSequence, stopping, exited and holds, and the state
    // flags of the command in the slot.
    std::mutex stateMutex;
    std::condition_variable changed;
    std::shared_ptr<Command> slot;
    uint64_t nextSequence = 1;
    bool stopping = false;
    bool exited = false;
    // How many render-thread locks hold off the deferred frames.
    int holds = 0;
    std::atomic<bool> busy{false};
    std::atomic<GLScene*> deferred{nullptr};
    std::atomic<std::thread::id> threadId{};
};
