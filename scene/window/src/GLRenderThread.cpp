#include "scene/GLRenderThread.h"

#include <chrono>

std::shared_ptr<GLRenderThread> GLRenderThread::Start(RenderFunction render) {
    std::shared_ptr<GLRenderThread> thread(new GLRenderThread(std::move(render)));
    std::shared_ptr<GLRenderThread> keep = thread;
    std::thread worker([keep] { keep->Run(); });
    thread->threadId.store(worker.get_id());
    // The thread keeps its own object alive; Stop waits for it with a bound.
    worker.detach();
    return thread;
}

GLRenderThread::~GLRenderThread() = default;

void GLRenderThread::Run() {
    // The id is stored by Start; wait until it is there so that work posted
    // right away sees itself on this thread.
    while (threadId.load() != std::this_thread::get_id())
        std::this_thread::yield();
    std::unique_lock<std::mutex> lock(stateMutex);
    for (;;) {
        changed.wait_for(lock, std::chrono::milliseconds(500), [this] {
            return stopping || (slot && !slot->started && !slot->finished) ||
                   (deferred.load() != nullptr && holds == 0);
        });
        if (stopping) break;
        std::shared_ptr<Command> command = slot;
        if (command && !command->started && !command->finished) {
            if (command->cancelled) {
                // Its caller gave up before it started: skipped.
                command->finished = true;
                slot.reset();
                changed.notify_all();
                continue;
            }
            command->started = true;
            busy.store(true);
            lock.unlock();
            const int64_t result = command->work();
            lock.lock();
            command->result = result;
            command->finished = true;
            if (command->dropsDeferred) deferred.store(nullptr);
            slot.reset();
            changed.notify_all();
        } else if (!deferred.load() || holds > 0) {
            continue;
        }
        busy.store(true);
        // The redraw asked for meanwhile: only the newest scene, none while
        // a render-thread lock is held, and a command that waits goes first
        // (redraws asked for faster than frames are drawn never keep a
        // command out).
        while (holds == 0 && !(slot && !slot->started && !slot->finished)) {
            GLScene* scene = deferred.exchange(nullptr);
            if (!scene || stopping) break;
            lock.unlock();
            render(scene);
            lock.lock();
        }
        busy.store(false);
        changed.notify_all();
    }
    exited = true;
    changed.notify_all();
}

int64_t GLRenderThread::SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t GLRenderThread::Post(std::function<int64_t()> work, int64_t failure, bool dropsDeferred, int timeoutMs,
                             const std::atomic<int64_t>* signOfLife) {
    if (IsRenderThread()) return work();
    std::lock_guard<std::recursive_mutex> callers(callerMutex);
    auto command = std::make_shared<Command>();
    command->work = std::move(work);
    command->dropsDeferred = dropsDeferred;
    std::unique_lock<std::mutex> lock(stateMutex);
    // A late command of a caller that gave up finishes before this one is
    // stored; a frame being drawn only finishes before it runs.
    changed.wait(lock, [this] { return stopping || !slot; });
    if (stopping) return failure;
    command->sequence = nextSequence++;
    slot = command;
    changed.notify_all();
    int64_t deadline = SteadyMilliseconds() + timeoutMs;
    for (;;) {
        const auto wait = std::chrono::milliseconds(deadline - SteadyMilliseconds());
        if (changed.wait_for(lock, wait, [&] { return command->finished; })) return command->result;
        // Renewed since: the wait goes on from the renewal.
        const int64_t renewed = signOfLife ? signOfLife->load() + timeoutMs : deadline;
        if (renewed <= deadline || renewed <= SteadyMilliseconds()) break;
        deadline = renewed;
    }
    command->cancelled = true;
    return failure;
}

int GLRenderThread::RequestRedraw(GLScene* scene) {
    // Only the state lock: a render thread asking another window for a
    // redraw never waits for that window's callers (they may be waiting for
    // it). A frame asked for while a render-thread lock is held waits for
    // its release; one asked for during a command that drops redraws is
    // dropped with it.
    std::lock_guard<std::mutex> lock(stateMutex);
    if (stopping) return 1;
    deferred.store(scene);
    changed.notify_all();
    return 1;
}

bool GLRenderThread::WaitUntilIdle(int milliseconds) {
    std::unique_lock<std::mutex> lock(stateMutex);
    return changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [this] { return !busy.load() && !slot && (deferred.load() == nullptr || holds > 0); });
}

bool GLRenderThread::Stop(int milliseconds) {
    std::unique_lock<std::mutex> lock(stateMutex);
    stopping = true;
    changed.notify_all();
    return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return exited; });
}

void GLRenderThread::Hold() {
    std::unique_lock<std::mutex> lock(stateMutex);
    ++holds;
    // The thread itself is busy with the command that asks.
    if (IsRenderThread()) return;
    changed.wait(lock, [this] { return !busy.load() || exited; });
}

void GLRenderThread::Release() {
    std::lock_guard<std::mutex> lock(stateMutex);
    if (holds > 0) --holds;
    changed.notify_all();
}

void GLRenderThread::ForgetDeferred(GLScene* scene) {
    GLScene* expected = scene;
    deferred.compare_exchange_strong(expected, nullptr);
}
