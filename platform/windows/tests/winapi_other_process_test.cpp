// Windows of another process: messages to a top-level window, raising it and
// making it the foreground window, carried to its owner thread. The other
// process is the window child.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "platform/dlgres.h"
#include "platform/files.h"
#include "platform/winapi.h"
#include "testing/ChildProcess.h"

namespace {

constexpr int kChildLineMs = 60000;  // generous: the machine may be loaded

// Reads the decimal handle that the child prints, the reverse of HandleText. An empty line becomes
// "0" and so a null handle, where std::stoull would throw on an empty string; text that does not
// start with a number still throws.
HWND ChildHandle(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text.empty() ? "0" : text)));
}

std::string HandleText(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

// The program's path goes first and the captions follow in order, so the handle lines that come
// back can be matched to captions by index.
std::vector<std::string> ChildArguments(const std::vector<std::string>& captions) {
    std::vector<std::string> arguments{child_test::WindowChildPath()};
    arguments.insert(arguments.end(), captions.begin(), captions.end());
    return arguments;
}

// The window child with one top-level window per caption.
struct WindowChild {
    // Reads one handle line per caption before a command is sent. Reading fewer would leave a
    // handle in the stream to be taken for the first command's answer.
    explicit WindowChild(const std::vector<std::string>& captions) : child(ChildArguments(captions)) {
        for (size_t i = 0; i < captions.size(); ++i) windows.push_back(ChildHandle(child.ReadLine(kChildLineMs)));
    }
    std::string Line() { return child.ReadLine(kChildLineMs); }
    // One line out, one line back. A "got ..." line that a test leaves unread would be returned
    // here as the answer to the next command.
    std::string Command(const std::string& line) {
        child.WriteLine(line);
        return Line();
    }
    child_test::Child child;
    std::vector<HWND> windows;
};

}  // namespace

TEST(OtherProcessWindows, RaisedAndActivatedByTheirOwnerThread) {
    WindowChild other({"First", "Second"});
    ASSERT_EQ(other.windows.size(), 2u);
    const HWND first = other.windows[0], second = other.windows[1];
    ASSERT_NE(first, nullptr);
    // Makes sure the handle belongs to the other process; otherwise the checks below would run on
    // a window of the test itself.
    ASSERT_NE(platform::ProcessIdOfWindow(first), GetCurrentProcessId());

    // Its windows answer messages of this process.
    EXPECT_EQ(SendMessageW(first, WM_USER + 1, 2, 1), 5);
    // The child prints a line besides returning 5 to the sender. It has to be read here, before
    // the first Command.
    EXPECT_EQ(other.Line(), "got " + std::to_string(WM_USER + 1) + " 2 1");
    // Success means only that the message was queued. Reading the child's line afterwards waits
    // until the message has been handled.
    EXPECT_TRUE(PostMessageW(second, WM_USER + 2, 3, 0));
    EXPECT_EQ(other.Line(), "got " + std::to_string(WM_USER + 2) + " 3 0");

    EXPECT_EQ(other.Command("top"), HandleText(second));  // the newest on top
    EXPECT_TRUE(BringWindowToTop(first));
    EXPECT_EQ(other.Command("top"), HandleText(first));
    EXPECT_TRUE(SetForegroundWindow(second));
    // Activating also raises: `second` is the answer to both "foreground" and "top", although
    // `first` was raised just before.
    EXPECT_EQ(other.Command("foreground"), HandleText(second));
    EXPECT_EQ(other.Command("top"), HandleText(second));

    // A window that is gone is neither raised nor activated.
    EXPECT_EQ(other.Command("destroy " + HandleText(first)), "destroyed");
    // Cleared so that the error checked after the failing call cannot be left over from an earlier
    // one.
    SetLastError(0);
    EXPECT_FALSE(BringWindowToTop(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(SetForegroundWindow(first));
    EXPECT_EQ(other.Command("top"), HandleText(second));
    // The child ends with code 0 once its input is closed. After that no owner thread is left to
    // ask, yet raising `second` fails with the same error as for the destroyed window.
    other.child.CloseInput();
    ASSERT_EQ(other.child.Wait(kChildLineMs), 0);
    SetLastError(0);
    EXPECT_FALSE(BringWindowToTop(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

namespace {

// A top-level window of this process, destroyed with the object.
struct OwnWindow {
    explicit OwnWindow(const wchar_t* caption) {
        // The static makes the first object register the class for the whole process; registering
        // the same name again would fail for the second object.
        static const bool registered = [] {
            WNDCLASSW cls{};
            cls.lpfnWndProc = &DefWindowProcW;
            cls.lpszClassName = L"OwnTopLevelWindow";
            return RegisterClassW(&cls) != 0;
        }();
        EXPECT_TRUE(registered);
        hwnd = CreateWindowExW(0, L"OwnTopLevelWindow", caption, WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr, nullptr,
                               nullptr);
    }
    ~OwnWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};

// Captions longer than 63 characters are cut to fit the buffer. A length of 0 gives an empty
// string without reading the uninitialised buffer.
std::wstring Caption(HWND hwnd) {
    wchar_t buffer[64];
    int n = GetWindowTextW(hwnd, buffer, 64);
    return std::wstring(buffer, static_cast<size_t>(std::max(n, 0)));
}

std::string TableFile() {
    std::string bytes;
    platform::ReadWholeFile(platform::RuntimeFolder() + "/windows/top-level", &bytes);
    return bytes;
}

}  // namespace

TEST(OtherProcessWindows, FoundByClassAndCaptionWhileTheyLive) {
    WindowChild other({"Gyrant Editor - a.gyx", "Other"});
    ASSERT_EQ(other.windows.size(), 2u);
    const HWND editor = other.windows[0], plain = other.windows[1];
    EXPECT_EQ(FindWindowW(nullptr, L"Other"), plain);
    EXPECT_EQ(FindWindowW(L"veltrachildwindow", L"Gyrant Editor - a.gyx"), editor);  // class without case
    EXPECT_EQ(FindWindowW(L"VeltraChildWindow", nullptr), editor);                    // the first published
    // The caption matches but the class does not: given both, a window has to match both.
    EXPECT_EQ(FindWindowW(WC_DIALOG, L"Other"), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, L"other"), nullptr);  // captions with case
    EXPECT_EQ(Caption(editor), L"Gyrant Editor - a.gyx");
    // 13 characters for "Gyrant Editor", 3 for " - " and 5 for "a.gyx"; the terminating null is
    // not counted.
    EXPECT_EQ(GetWindowTextLengthW(editor), 21);
    wchar_t small[5];
    // Five places hold four characters and the terminating null, and the result counts the four.
    EXPECT_EQ(GetWindowTextW(editor, small, 5), 4);
    EXPECT_EQ(std::wstring(small), L"Gyra");
    {
        // This process's own window comes first; the other process finds it.
        OwnWindow own(L"Other");
        // Both processes now have a window with this caption, and each one finds its own first.
        EXPECT_EQ(FindWindowW(nullptr, L"Other"), own.hwnd);
        EXPECT_EQ(other.Command("find Other"), HandleText(plain));
        OwnWindow host(L"Host window");
        EXPECT_EQ(other.Command("find Host window"), HandleText(host.hwnd));
        EXPECT_EQ(SendMessageW(FindWindowW(nullptr, L"Other"), WM_NULL, 0, 0), 0);
    }
    // Both own windows were destroyed at the end of the block above; the child prints a null
    // handle as 0.
    EXPECT_EQ(other.Command("find Host window"), "0");

    // A new caption is found, the old one no longer.
    EXPECT_EQ(other.Command("caption " + HandleText(plain) + " Renamed"), "captioned");
    EXPECT_EQ(FindWindowW(nullptr, L"Renamed"), plain);
    EXPECT_EQ(FindWindowW(nullptr, L"Other"), nullptr);
    EXPECT_EQ(other.Command("destroy " + HandleText(plain)), "destroyed");
    EXPECT_EQ(FindWindowW(nullptr, L"Renamed"), nullptr);

    // Damaged lines are skipped, and dropped with the next change.
    const std::string path = platform::RuntimeFolder() + "/windows/top-level";
    // The valid table stays in front. The added lines have no handle, a letter inside the handle,
    // a zero handle, and a percent sign without hex digits after it.
    ASSERT_TRUE(platform::WriteFileAtomic(path, TableFile() + "garbage\n12x34 A\tB\n0 A\tB\n99 A%G\tB\n"));
    EXPECT_EQ(FindWindowW(nullptr, L"Gyrant Editor - a.gyx"), editor);

    // A process that ends takes its windows along, killed or not.
    ASSERT_EQ(kill(static_cast<pid_t>(platform::ProcessIdOfWindow(editor)), SIGKILL), 0);
    // 128 + 9 = 137, the shell's way of giving a death by signal. SIGKILL cannot be caught, so the
    // child had no chance to take its windows out of the table itself.
    ASSERT_EQ(other.child.Wait(kChildLineMs), 128 + SIGKILL);
    EXPECT_EQ(FindWindowW(nullptr, L"Gyrant Editor - a.gyx"), nullptr);
    EXPECT_EQ(Caption(editor), L"");
    // Creating this window is the change that rewrites the table, without the dead process's
    // window and the damaged lines.
    OwnWindow own(L"Changes the table");
    const std::string table = TableFile();
    EXPECT_EQ(table.find(HandleText(editor)), std::string::npos) << table;
    EXPECT_EQ(table.find("garbage"), std::string::npos) << table;
    EXPECT_NE(table.find("Changes the table"), std::string::npos) << table;
}

TEST(OtherProcessWindows, ListedInTheOrderTheyAppeared) {
    WindowChild first({"Gyrant Editor"});
    // Started after the first child's constructor has read its handle, so the order of appearance
    // is fixed.
    WindowChild second({"Gyrant Editor - b.gyx"});
    ASSERT_EQ(first.windows.size(), 1u);
    ASSERT_EQ(second.windows.size(), 1u);
    std::vector<HWND> found;
    // The prefix test keeps windows of unrelated processes out of the comparison.
    for (const platform::TopLevelWindow& w : platform::OtherProcessesTopLevelWindows())
        if (w.caption.rfind(L"Gyrant Editor", 0) == 0) found.push_back(w.window);
    EXPECT_EQ(found, (std::vector<HWND>{first.windows[0], second.windows[0]}));
}
