// The main loop of a test's child program that owns windows: it reads the
// queue of the calling thread all the time, and the lines of standard input
// reach it as thread messages, each carried out by `command` on this thread
// between other messages, until the input ends.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "platform/messages.h"
#include "platform/sync.h"

namespace child_test {

inline void RunCommandLoop(const std::function<void(const std::string&)>& command) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    const DWORD mainThread = GetCurrentThreadId();
    std::thread reader([mainThread] {
        std::string line;
        while (std::getline(std::cin, line))
            PostThreadMessageW(mainThread, WM_APP, 0, reinterpret_cast<LPARAM>(new std::string(line)));
        PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
    });
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == WM_APP) {
            std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(msg.lParam));
            command(*line);
        } else {
            DispatchMessageW(&msg);
        }
    }
    reader.join();
}

}  // namespace child_test
