// The host editor's thread.

#include "host/EditorThread.h"

#include <chrono>
#include <future>
#include <memory>

#include "platform/messages.h"

namespace host {

EditorThread::EditorThread() { thread = std::thread([this] { Loop(); }); }

EditorThread::~EditorThread() {
    Quit();
    if (thread.joinable()) thread.join();
}

void EditorThread::Quit() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
}

void EditorThread::WaitForQuit() {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [&] { return quit; });
}

void EditorThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Messages posted to the thread's windows do not wake the wait;
            // a short wait lets them be handled.
            wake.wait_for(lock, std::chrono::milliseconds(5), [&] { return quit || !jobs.empty(); });
            if (!jobs.empty()) {
                job = std::move(jobs.front());
                jobs.pop_front();
            } else if (quit) {
                break;
            }
        }
        if (job) job();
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
    finished.wait();
}

}  // namespace host
