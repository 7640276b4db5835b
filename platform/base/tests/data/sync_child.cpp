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
//                            then waits for stdin (never reading its queue)
//   serve                    registers a window that answers wParam x 2 +
//                            lParam and prints "got MSG W L" for each message
//                            (for WM_USER + 5 it first sends WM_USER + 6 with
//                            7, 8 to the window wParam names and prints
//                            "nested RESULT ERROR"); prints its handle, then
//                            runs its message loop and carries out the
//                            commands of stdin's lines until its end:
//                              send HWND MSG W L  prints "sending", sends,
//                                                 prints "sent RESULT ERROR"
//                              post HWND MSG W L  prints "posted OK ERROR"
//                              timeout MS         the other-process time-out
//                              refuse             refuses every peer
//                              destroy            unregisters the window
//                            (the last three print what they did)
//   wait-at-exit             exits while a static object whose destructor
//                            takes and releases a mutex (and a locked
//                            critical section) is still alive; that
//                            destructor prints "waited"
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "testing/ChildCommandLoop.h"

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

HWND HandleOf(const std::string& text) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text))); }

std::string Number(uint64_t value) { return std::to_string(value); }

LRESULT Serving(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    Say("got " + Number(message) + " " + Number(wParam) + " " + std::to_string(lParam));
    if (message == WM_USER + 5) {
        LRESULT nested = SendMessageW(reinterpret_cast<HWND>(wParam), WM_USER + 6, 7, 8);
        Say("nested " + std::to_string(nested) + " " + Number(nested ? 0 : GetLastError()));
    }
    return static_cast<LRESULT>(wParam * 2 + static_cast<WPARAM>(lParam));
}

// Carries out one line of stdin of "serve".
void ServeCommand(HWND& window, const std::string& line) {
    std::istringstream in(line);
    std::string command, hwnd;
    uint64_t message = 0, wParam = 0;
    int64_t lParam = 0;
    in >> command;
    if (command == "send" || command == "post") {
        in >> hwnd >> message >> wParam >> lParam;
        if (command == "send") {
            Say("sending");
            SetLastError(0);
            LRESULT result = SendMessageW(HandleOf(hwnd), static_cast<UINT>(message), wParam, lParam);
            Say("sent " + std::to_string(result) + " " + Number(result ? 0 : GetLastError()));
        } else {
            BOOL ok = PostMessageW(HandleOf(hwnd), static_cast<UINT>(message), wParam, lParam);
            Say("posted " + Number(ok) + " " + Number(ok ? 0 : GetLastError()));
        }
    } else if (command == "timeout") {
        in >> message;
        platform::SetOtherProcessTimeout(static_cast<DWORD>(message));
        Say("timeout");
    } else if (command == "refuse") {
        platform::RefuseAllPeersForTesting(true);
        Say("refused");
    } else if (command == "destroy") {
        Say(platform::UnregisterWindow(window) ? "destroyed" : "not-destroyed");
    } else {
        Say("unknown");
    }
}

int Serve() {
    HWND window = platform::RegisterWindowHandle(&Serving);
    if (!window) return 3;
    Say(std::to_string(reinterpret_cast<uintptr_t>(window)));
    child_test::RunCommandLoop([&window](const std::string& line) { ServeCommand(window, line); });
    return 0;
}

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
    if (command == "serve") return Serve();
    if (command == "window") {
        HWND window = platform::RegisterWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        if (!window) return 3;
        Say(std::to_string(reinterpret_cast<uintptr_t>(window)));
        WaitForInput();
        return 0;
    }
    return 2;
}
