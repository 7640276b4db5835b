// The host editor's thread.

#include "host/EditorThread.h"

#include <future>
#include <memory>

#include "platform/messages.h"
#include "platform/sync.h"

namespace host {

namespace {
// Posted to the job window with each job handed over.
constexpr UINT kJobHanded = WM_APP + 0x41;
}  // namespace

EditorThread::EditorThread() : jobHanded(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    std::promise<void> made;
    std::future<void> window = made.get_future();
    thread = std::thread([this, &made] {
        jobWindow = platform::RegisterWindowHandle([this](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message == kJobHanded) RunJobs();
            return 0;
        });
        made.set_value();
        Loop();
        if (jobWindow) platform::UnregisterWindow(jobWindow);
    });
    window.wait();
}

EditorThread::~EditorThread() {
    Quit();
    if (thread.joinable()) thread.join();
    if (jobHanded) ::CloseHandle(jobHanded);
}

void EditorThread::Quit() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    if (jobHanded) ::SetEvent(jobHanded);
}

void EditorThread::WaitForQuit() {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [&] { return quit; });
}

size_t EditorThread::Waiting() {
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.size();
}

bool EditorThread::RunNextJob() {
    // A job starts only outside jobs, or inside one that serves the others
    // while it waits.
    if (running != 0 && servingAt != running) return false;
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (jobs.empty()) return false;
        // A job that must not run inside a window's message loop waits for
        // its end, and the jobs handed after it wait with it.
        if (jobs.front().place == Place::OutsideLoops && dispatching > 0) return false;
        job = std::move(jobs.front());
        jobs.pop_front();
    }
    const bool outer = jobInLoop;
    jobInLoop = dispatching > 0;
    ++running;
    job.work();
    --running;
    jobInLoop = outer;
    return true;
}

void EditorThread::RunJobs() {
    while (RunNextJob()) {
    }
}

void EditorThread::DispatchWaiting() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == jobWindow) {
            ::DispatchMessageW(&msg);
            continue;
        }
        // A person's keys type their characters (WM_CHAR).
        ::TranslateMessage(&msg);
        ++dispatching;
        ::DispatchMessageW(&msg);
        --dispatching;
    }
}

void EditorThread::Loop() {
    for (;;) {
        if (!RunNextJob()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (quit && jobs.empty()) break;
            }
            // A job handed over and a message sent or posted to the thread's
            // windows end the wait at once (another thread's SendMessage
            // waits for it); at the latest after 5 ms the queue is looked at.
            ::MsgWaitForMultipleObjects(jobHanded ? 1 : 0, &jobHanded, FALSE, 5, QS_ALLINPUT);
        }
        DispatchWaiting();
    }
}

void EditorThread::RunPending() {
    if (!OnThread()) return;
    const int served = servingAt;
    servingAt = running;
    RunJobs();
    DispatchWaiting();
    servingAt = served;
}

void EditorThread::Run(const std::function<void()>& job, Place place) {
    if (OnThread()) {
        job();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(Job{[job, done] {
                               job();
                               done->set_value();
                           },
                           place});
    }
    wake.notify_all();
    if (jobHanded) ::SetEvent(jobHanded);
    // Every message loop of the thread hands the message to the job window.
    if (jobWindow) ::PostMessageW(jobWindow, kJobHanded, 0, 0);
    finished.wait();
}

}  // namespace host
