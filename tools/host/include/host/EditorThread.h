// The host editor's thread: it owns the models and windows the editor makes
// (their notify and plot windows are its own) and runs the jobs other
// threads hand it, one at a time and in the order they were handed,
// handling its windows' messages between them and while a job waits (a
// run's end reaches the editor as a message).
//
// A job reaches the thread as a message posted to a window of its own, so
// that every message loop of the thread serves it as it serves the thread's
// other windows: the thread's own loop, and the loops of a person's modal
// dialog, message box, menu or drag. A job never starts inside another job,
// unless that job waits and serves the thread (RunPending): a job that
// opens a dialog of its own runs to its end before the next one starts.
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

    // Where a job may run.
    enum class Place {
        Anywhere,      // in any message loop of the thread
        OutsideLoops,  // only once no window's message loop holds the thread (the jobs after it wait for it)
    };
    // Runs the job on the editor's thread and waits for it; on that thread
    // itself it runs at once.
    void Run(const std::function<void()>& job, Place place = Place::Anywhere);
    // On the editor's thread, inside a job that waits: runs the jobs handed
    // to the thread meanwhile and handles its windows' messages.
    void RunPending();
    bool OnThread() const { return std::this_thread::get_id() == thread.get_id(); }
    // On the editor's thread, in a job handed to it: whether the job began
    // inside the message loop of a person's modal dialog, message box, menu
    // or drag, where it must not end the windows whose handlers wait below.
    bool JobInWindowLoop() const { return jobInLoop; }
    // The jobs handed to the thread that have not begun.
    size_t Waiting();
    // Ends the thread once its jobs are done (a job may ask for it).
    void Quit();
    // Waits until the thread has been asked to end.
    void WaitForQuit();

private:
    struct Job {
        std::function<void()> work;
        Place place = Place::Anywhere;
    };
    void Loop();
    // Runs the first handed job when one may start here; false when none ran.
    bool RunNextJob();
    // Runs the handed jobs, first to last, while they may start here.
    void RunJobs();
    // Handles the messages waiting for the thread's windows.
    void DispatchWaiting();

    std::mutex mutex;  // guards jobs and quit
    std::condition_variable wake;  // told of a job and of the end asked for
    HANDLE jobHanded;              // set with each job and the end, for the thread's wait
    std::deque<Job> jobs;
    bool quit = false;
    HWND jobWindow = nullptr;  // the thread's window that each handed job is posted to
    // On the editor's thread only: the jobs running, the count of them that
    // waits and serves others (RunPending), the messages of the thread's
    // other windows being handled (a window's loop runs inside one) and
    // whether the running job began inside one.
    int running = 0;
    int servingAt = -1;
    int dispatching = 0;
    bool jobInLoop = false;
    std::thread thread;
};

}  // namespace host
