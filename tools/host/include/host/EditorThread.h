// The host editor's thread: it owns the models and windows the editor makes
// (their notify and plot windows are its own) and runs the jobs other
// threads hand it, one at a time, handling its windows' messages between
// them and while a job waits (a run's end reaches the editor as a message).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/types.h"

namespace host {

class EditorThread {
public:
    EditorThread();
    // Ends the thread after the jobs handed to it.
    ~EditorThread();
    EditorThread(const EditorThread&) = delete;
    EditorThread& operator=(const EditorThread&) = delete;

    // Runs the job on the editor's thread and waits for it; on that thread
    // itself it runs at once.
    void Run(const std::function<void()>& job);
    // On the editor's thread, inside a job that waits: runs the jobs handed
    // to the thread meanwhile and handles its windows' messages.
    void RunPending();
    bool OnThread() const { return std::this_thread::get_id() == thread.get_id(); }
    // Ends the thread once its jobs are done (a job may ask for it).
    void Quit();
    // Waits until the thread has been asked to end.
    void WaitForQuit();

private:
    void Loop();

    std::mutex mutex;  // guards jobs and quit
    std::condition_variable wake;  // told of a job and of the end asked for
    HANDLE jobHanded;              // set with each job and the end, for the thread's wait
    std::deque<std::function<void()>> jobs;
    bool quit = false;
    std::thread thread;
};

}  // namespace host
