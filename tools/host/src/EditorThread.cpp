// The host editor's thread.

#include "host/EditorThread.h"

#include <future>
#include <memory>

#include "platform/messages.h"
#include "platform/sync.h"

namespace host {

EditorThread::EditorThread() : jobHanded(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    thread = std::thread([this] { Loop(); });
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

void EditorThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!jobs.empty()) {
                job = std::move(jobs.front());
                jobs.pop_front();
            } else if (quit) {
                break;
            }
        }
        if (job) {
            job();
        } else {
            // A job handed over and a message sent or posted to the thread's
            // windows end the wait at once (another thread's SendMessage
            // waits for it); at the latest after 5 ms the queue is looked at.
            ::MsgWaitForMultipleObjects(jobHanded ? 1 : 0, &jobHanded, FALSE, 5, QS_ALLINPUT);
        }
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A person's keys type their characters (WM_CHAR).
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void EditorThread::RunPending() {
    if (!OnThread()) return;
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (jobs.empty()) break;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void EditorThread::Run(const std::function<void()>& job) {
    if (OnThread()) {
        job();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.emplace_back([job, done] {
            job();
            done->set_value();
        });
    }
    wake.notify_all();
    if (jobHanded) ::SetEvent(jobHanded);
    finished.wait();
}

}  // namespace host
