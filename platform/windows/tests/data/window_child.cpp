// A second process for the tests of other processes' windows. It owns one
// top-level window of a class of its own ("VeltraChildWindow") per caption
// on its command line and prints their handles, one a line; then it runs its
// message loop and carries out the commands of stdin's lines until its end,
// each answered by one line:
//   top                the handle of the top-most top-level window
//   foreground         the handle of the foreground window
//   find CAPTION       FindWindowW(NULL, CAPTION) (the rest of the line)
//   caption H TEXT     sets the caption of window H: "captioned"
//   destroy H          destroys window H: "destroyed"
//   minimize H         minimises window H: "minimized"
//   iconic H           whether window H is minimised: "1" or "0"
//   send H MSG W L     sends, then "sent RESULT ERROR"
// (a missing window is written 0). Its windows print "got MSG W L" for each
// message from WM_USER up and answer wParam x 2 + lParam.
#include <iostream>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/ChildCommandLoop.h"

namespace {

void Say(const std::string& line) { std::cout << line << std::endl; }

std::string Text(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

HWND HandleOf(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text.empty() ? "0" : text)));
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message < WM_USER) return DefWindowProcW(hwnd, message, wParam, lParam);
    Say("got " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
    return static_cast<LRESULT>(wParam * 2 + static_cast<WPARAM>(lParam));
}

// The rest of the line after what `in` has read, without its first blank.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    return rest;
}

void Command(const std::string& line) {
    std::istringstream in(line);
    std::string command, hwnd;
    in >> command;
    if (command == "top") {
        Say(Text(GetTopWindow(nullptr)));
    } else if (command == "foreground") {
        Say(Text(GetForegroundWindow()));
    } else if (command == "find") {
        Say(Text(FindWindowW(nullptr, platform::Utf8ToWide(Rest(in)).c_str())));
    } else if (command == "caption") {
        in >> hwnd;
        Say(SetWindowTextW(HandleOf(hwnd), platform::Utf8ToWide(Rest(in)).c_str()) ? "captioned" : "not-captioned");
    } else if (command == "destroy") {
        in >> hwnd;
        Say(DestroyWindow(HandleOf(hwnd)) ? "destroyed" : "not-destroyed");
    } else if (command == "minimize") {
        in >> hwnd;
        ShowWindow(HandleOf(hwnd), SW_MINIMIZE);
        Say("minimized");
    } else if (command == "iconic") {
        in >> hwnd;
        Say(IsIconic(HandleOf(hwnd)) ? "1" : "0");
    } else if (command == "send") {
        uint64_t message = 0, wParam = 0;
        int64_t lParam = 0;
        in >> hwnd >> message >> wParam >> lParam;
        SetLastError(0);
        LRESULT result = SendMessageW(HandleOf(hwnd), static_cast<UINT>(message), wParam, lParam);
        Say("sent " + std::to_string(result) + " " + std::to_string(result ? 0 : GetLastError()));
    } else {
        Say("unknown");
    }
}

}  // namespace

int main(int argc, char** argv) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Procedure;
    cls.lpszClassName = L"VeltraChildWindow";
    if (!RegisterClassW(&cls)) return 3;
    for (int i = 1; i < argc; ++i) {
        HWND window = CreateWindowExW(0, cls.lpszClassName, platform::Utf8ToWide(argv[i]).c_str(),
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10 * i, 10 * i, 300, 200, nullptr, nullptr,
                                      nullptr, nullptr);
        if (!window) return 4;
        Say(Text(window));
    }
    child_test::RunCommandLoop(&Command);
    return 0;
}
