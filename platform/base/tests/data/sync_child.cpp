// A second process for the cross-process tests of named objects, registered
// messages and window handles. It reads commands from its arguments, answers
// on standard output (one line each) and, where it must keep something alive,
// waits for a line (or the end) on standard input.
//
//   register NAME...         prints the registered id of each name
//   hold-mutex NAME MODE     creates NAME owned, prints "held"; after a line
//                            on stdin releases it ("released") when MODE is
//                            "release", or exits still owning it ("abandon")
//   open-mutex NAME          creates NAME not owned; prints "exists" or "new",
//                            then waits for stdin
//   set-event NAME           opens the event NAME and sets it; prints "set"
//   window                   registers a window, prints its handle value,
//                            then waits for stdin
//   wait-at-exit             exits while a static object whose destructor
//                            takes and releases a mutex (and a locked
//                            critical section) is still alive; that
//                            destructor prints "waited"
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/text.h"

namespace {

void Say(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the test reads line by line
}

void WaitForInput() {
    std::string line;
    std::getline(std::cin, line);
}

std::wstring Wide(const char* text) { return platform::Utf8ToWide(text); }

// Waits on a mutex when the exit handlers destroy it, after the thread's own
// state is gone.
struct WaitsAtExit {
    HANDLE mutex = nullptr;
    ~WaitsAtExit() {
        if (!mutex) return;
        const DWORD got = WaitForSingleObject(mutex, 1000);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
        const char* line = got == WAIT_OBJECT_0 ? "waited\n" : "failed\n";
        if (write(1, line, std::char_traits<char>::length(line)) < 0) _exit(4);
    }
};
WaitsAtExit g_waitsAtExit;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string command = argv[1];
    if (command == "wait-at-exit") {
        g_waitsAtExit.mutex = CreateMutexW(nullptr, FALSE, nullptr);
        // The thread's wait state is made before the exit, as in a program
        // that waited on something earlier.
        WaitForSingleObject(g_waitsAtExit.mutex, 0);
        ReleaseMutex(g_waitsAtExit.mutex);
        return 0;
    }
    if (command == "register") {
        for (int i = 2; i < argc; ++i) Say(std::to_string(RegisterWindowMessageW(Wide(argv[i]).c_str())));
        return 0;
    }
    if (command == "hold-mutex" && argc == 4) {
        HANDLE mutex = CreateMutexW(nullptr, TRUE, Wide(argv[2]).c_str());
        if (!mutex) return 3;
        DWORD got = WaitForSingleObject(mutex, 0);  // owned already: counts once more
        if (got != WAIT_OBJECT_0) return 4;
        ReleaseMutex(mutex);
        Say("held");
        WaitForInput();
        if (std::string(argv[3]) == "abandon") _exit(0);
        Say(ReleaseMutex(mutex) ? "released" : "not-released");
        WaitForInput();
        CloseHandle(mutex);
        return 0;
    }
    if (command == "open-mutex" && argc == 3) {
        HANDLE mutex = CreateMutexW(nullptr, FALSE, Wide(argv[2]).c_str());
        if (!mutex) return 3;
        Say(GetLastError() == ERROR_ALREADY_EXISTS ? "exists" : "new");
        WaitForInput();
        CloseHandle(mutex);
        return 0;
    }
    if (command == "set-event" && argc == 3) {
        HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, Wide(argv[2]).c_str());
        if (!event) return 3;
        Say(SetEvent(event) ? "set" : "not-set");
        CloseHandle(event);
        return 0;
    }
    if (command == "window") {
        HWND window = platform::RegisterWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        if (!window) return 3;
        Say(std::to_string(reinterpret_cast<uintptr_t>(window)));
        WaitForInput();
        return 0;
    }
    return 2;
}
