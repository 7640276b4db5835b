// veltra-host's plot windows on the test's private X server, as a person
// uses them: each is a frame with a caption that names its plot window, made
// a step beside the one before; the panel follows the frame's size; the
// window manager's close hides the plot window, and showing it again puts
// the panel back into the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/EditorThread.h"
#include "host/HostEditor.h"
#include "host/HostProgram.h"
#include "host/PlotFrame.h"
#include "host/PlotWindowExports.h"
#include "model/HostCalls.h"
#include "model/XMLRPCBlock.h"
#include "platform/commctrl.h"
#include "platform/display.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "scripting/XMLRPCServer.h"
#include "testing/ChildProcess.h"
#include "testing/DisplayTest.h"
#include "testing/TempDir.h"
#include "xmlrpc/xrlServer.h"

namespace {

using testing_support::DisplayTest;

class HostPlotFrames : public DisplayTest {
public:
    using DisplayTest::Click;
    using DisplayTest::MoveTo;
    using DisplayTest::PumpUntil;
    using DisplayTest::XViewable;
    using DisplayTest::XWindowOf;
};

// The frame of the editor's plot window with this caption; null when none.
HWND FrameNamed(const wchar_t* caption) { return FindWindowW(L"VeltraHostPlotFrame", caption); }

// Whether the frame holds the library's panel window (it draws there).
bool HoldsPanel(HWND frame) { return GetWindow(frame, GW_CHILD) != nullptr; }

// Whether the frame holds the panel's window over its whole client area.
bool PanelFillsFrame(HWND frame) {
    HWND child = GetWindow(frame, GW_CHILD);
    if (!child || !IsWindowVisible(child)) return false;
    RECT client{}, shown{};
    GetClientRect(frame, &client);
    GetWindowRect(child, &shown);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&shown), 2);
    return client.left == shown.left && client.top == shown.top && client.right == shown.right &&
           client.bottom == shown.bottom;
}

// The first window of class `name` in the frame (depth first); null when none.
HWND DescendantOfClass(HWND top, const wchar_t* name) {
    for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (platform::WindowClassName(child) == name) return child;
        if (HWND found = DescendantOfClass(child, name)) return found;
    }
    return nullptr;
}

HWND TreeIn(HWND top) { return DescendantOfClass(top, L"SysTreeView32"); }

// The frame of this caption once it is on the X server with its panel over
// its client area and its tree; null when it does not come to that.
HWND ShownFrame(const wchar_t* caption) {
    HWND frame = nullptr;
    HostPlotFrames::PumpUntil([&] {
        frame = FrameNamed(caption);
        return frame && HostPlotFrames::XWindowOf(frame) && PanelFillsFrame(frame) && TreeIn(frame);
    });
    return frame && HostPlotFrames::XWindowOf(frame) && PanelFillsFrame(frame) && TreeIn(frame) ? frame : nullptr;
}

// A person's right click on the plot at the right of the frame's panel opens
// the plot's popup menu; whether it opened.
bool OpenPlotMenu(HWND top) {
    RECT r{};
    GetWindowRect(top, &r);
    HostPlotFrames::Click(r.right - 150, (r.top + r.bottom) / 2, 3);
    return HostPlotFrames::PumpUntil([&] { return FindWindowW(L"#32768", nullptr) != nullptr; });
}

// A person's right click on the plot window's item (the tree's second row,
// near the frame's left) opens its menu, whose first command opens the
// rename dialog; whether the dialog opened.
bool OpenRenameDialog(HWND top) {
    HWND tree = TreeIn(top);
    if (!tree) return false;
    RECT t{};
    GetWindowRect(tree, &t);
    HostPlotFrames::Click(t.left + 70, t.top + 28, 3);
    HWND menu = nullptr;
    if (!HostPlotFrames::PumpUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr; })) return false;
    RECT m{};
    GetWindowRect(menu, &m);
    HostPlotFrames::MoveTo(m.left + 30, m.top + 12);
    HostPlotFrames::Click(m.left + 30, m.top + 12);
    return HostPlotFrames::PumpUntil([&] { return FindWindowW(L"#32770", nullptr) != nullptr; });
}

TEST_F(HostPlotFrames, APersonResizesClosesAndReopensThePlotWindows) {
    ASSERT_EQ(platform::CurrentDisplay(), platform::DisplayKind::X11);
    testing_support::TempDir output;
    host::HostEditor editor(platform::Utf8ToWide(output.path()));
    ASSERT_TRUE(editor.Ready());
    std::wstring error;
    const int model = editor.Load(platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"), error);
    ASSERT_GE(model, 0) << platform::WideToUtf8(error);

    const int first = HostNewSimulationPlotWindow(model);
    const int second = HostNewSimulationPlotWindow(model);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // The captions follow the names the plot windows get.
    SetPlotPanelTitle(model, first, L"positions");
    SetPlotPanelTitle(model, second, L"speeds");
    HWND top = nullptr, next = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        top = FrameNamed(L"positions");
        next = FrameNamed(L"speeds");
        return top && next && XWindowOf(top) && XWindowOf(next);
    }));
    const LONG style = GetWindowLongPtrW(top, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_THICKFRAME);
    RECT a{}, b{};
    ASSERT_TRUE(XGeometry(top, &a));
    ASSERT_TRUE(XGeometry(next, &b));
    EXPECT_EQ(a.right - a.left, host::PlotFrame::kWidth);
    EXPECT_EQ(b.left - a.left, 30);
    EXPECT_EQ(b.top - a.top, 30);
    ASSERT_TRUE(PumpUntil([&] { return PanelFillsFrame(top); }));

    // A resize from outside: the panel follows the client area.
    ResizeFromOutside(top, 1000, 720);
    ASSERT_TRUE(PumpUntil([&] {
        RECT r{};
        GetWindowRect(top, &r);
        return r.right - r.left == 1000 && r.bottom - r.top == 720 && PanelFillsFrame(top);
    }));

    // The window manager's close hides the plot window.
    CloseFromOutside(XWindowOf(top));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(top) && !HoldsPanel(top); }));
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(HoldsPanel(next));

    // Shown again, the frame holds the panel, which draws into it again.
    ASSERT_TRUE(HostShowPlotPanel(model, first));
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(top) && PanelFillsFrame(top); }));
    RECT c{};
    GetWindowRect(top, &c);
    EXPECT_EQ(c.right - c.left, 1000);

    // Hidden by a script and shown again alike.
    ASSERT_TRUE(HostHidePlotPanel(model, first));
    EXPECT_FALSE(HoldsPanel(top));
    ASSERT_TRUE(HostShowPlotPanel(model, first));
    ASSERT_TRUE(PumpUntil([&] { return PanelFillsFrame(top); }));

    // A deleted plot window's frame goes from the screen.
    const unsigned long gone = XWindowOf(next);
    ASSERT_TRUE(HostDeletePlotPanel(model, second));
    EXPECT_FALSE(IsWindow(next));
    EXPECT_EQ(XWindowOf(next), 0u);
    EXPECT_NE(gone, 0u);
}

// A plot window's item chosen in another plot window's tree (Enter or a
// double click, as "Plot Window To Front" does) brings its frame to the
// front, over the frame that covered it, with the keyboard.
TEST_F(HostPlotFrames, APlotWindowChosenInTheTreeComesToTheFront) {
    testing_support::TempDir output;
    host::HostEditor editor(platform::Utf8ToWide(output.path()));
    ASSERT_TRUE(editor.Ready());
    ASSERT_TRUE(editor.Answers(L"qorm.ToFrontPlotPanel"));
    std::wstring error;
    const int model = editor.Load(platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"), error);
    ASSERT_GE(model, 0) << platform::WideToUtf8(error);
    const int first = HostNewSimulationPlotWindow(model);
    const int second = HostNewSimulationPlotWindow(model);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    SetPlotPanelTitle(model, first, L"under");
    SetPlotPanelTitle(model, second, L"over");
    HWND top = nullptr, next = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        top = FrameNamed(L"under");
        next = FrameNamed(L"over");
        return top && next && PanelFillsFrame(top) && PanelFillsFrame(next) && TreeIn(next) && XAbove(next, top);
    }));
    ASSERT_TRUE(WaitForXFocus(next));
    Settle();
    // The first plot window's item is the second row of the tree.
    HWND tree = TreeIn(next);
    RECT t{};
    GetWindowRect(tree, &t);
    Click(t.left + 70, t.top + 28);
    ASSERT_TRUE(PumpUntil([&] {
        return SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) ==
               SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    }));
    Tap(KeycodeOf(0xff0d));  // Enter
    EXPECT_TRUE(PumpUntil([&] { return XAbove(top, next); }));
    EXPECT_TRUE(WaitForXFocus(top));
}

// What a person types into a window of the editor's thread arrives as its
// characters: the thread translates the keys (a plot window leaves full
// screen on Escape's character, the modeless dialogs' edits take digits).
TEST_F(HostPlotFrames, TheEditorsWindowsTakeTypedCharacters) {
    host::EditorThread editor;
    HWND edit = nullptr;
    editor.Run([&] {
        edit = CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 80, nullptr, nullptr,
                               nullptr, nullptr);
        SetFocus(edit);
    });
    ASSERT_TRUE(edit);
    ASSERT_TRUE(WaitForXFocus(edit));
    Type("12.5");
    std::wstring text;
    EXPECT_TRUE(PumpUntil([&] {
        editor.Run([&] {
            wchar_t buffer[32] = {0};
            GetWindowTextW(edit, buffer, 32);
            text = buffer;
        });
        return text == L"12.5";
    })) << platform::WideToUtf8(text);
    editor.Run([&] { DestroyWindow(edit); });
}

// The centre of a window on the screen.
POINT Centre(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The shown message box of this caption, once the server shows it (a click
// at its buttons then reaches them, not a box below); null when none.
HWND ShownBox(const wchar_t* caption) {
    HWND box = nullptr;
    const bool shown = HostPlotFrames::PumpUntil([&] {
        box = FindWindowW(L"#32770", caption);
        return box && IsWindowVisible(box) && HostPlotFrames::XViewable(box);
    });
    return shown ? box : nullptr;
}

// The jobs handed to the editor's thread run while a person's message box,
// opened by a command of one of its windows, holds the thread in its loop.
// A job that opens a box of its own runs to its end before the jobs handed
// meanwhile start, and those start in the order they were handed.
TEST_F(HostPlotFrames, EditorJobsRunInAPersonsMessageBoxInTurnAndNeverInsideAnotherJob) {
    host::EditorThread editor;
    std::mutex mutex;  // guards ran
    std::vector<std::string> ran;
    auto note = [&](const char* step) {
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back(step);
    };
    auto noted = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return ran;
    };
    std::atomic<int> answer{0};
    HWND command = nullptr;
    editor.Run([&] {
        command = platform::RegisterWindowHandle([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message == WM_APP) answer = MessageBox(nullptr, L"Keep the results?", L"Person", MB_OKCANCEL);
            return 0;
        });
    });
    ASSERT_TRUE(command);
    PostMessageW(command, WM_APP, 0, 0);  // the person's command, outside any job
    HWND person = ShownBox(L"Person");
    ASSERT_TRUE(person);
    // The job's answer comes while the box stays up; without it the person's
    // OK frees the thread, so that the test ends.
    auto handed = [&](std::function<void()> job) {
        return std::async(std::launch::async, [&editor, job] { editor.Run(job); });
    };
    auto inside = handed([&] { note("inside the box"); });
    const bool served = inside.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(served) << "the job did not run while the person's box was open";
    EXPECT_TRUE(IsWindow(person));
    if (served) {
        auto own = handed([&] {
            note("opens its own box");
            MessageBox(nullptr, L"The job asks.", L"Job", MB_OK);
            note("its box closed");
        });
        HWND box = ShownBox(L"Job");
        EXPECT_TRUE(box);
        // The jobs handed while the job's box is up wait for the job's end.
        auto second = handed([&] { note("second"); });
        const bool secondWaits = PumpUntil([&] { return editor.Waiting() == 1; });
        auto third = handed([&] { note("third"); });
        EXPECT_TRUE(secondWaits && PumpUntil([&] { return editor.Waiting() == 2; }));
        Settle();
        EXPECT_EQ(noted(), (std::vector<std::string>{"inside the box", "opens its own box"}));
        if (box) {
            const POINT ok = Centre(GetDlgItem(box, IDOK));
            Click(ok.x, ok.y);
        }
        for (auto* job : {&own, &second, &third}) EXPECT_EQ(job->wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(noted(), (std::vector<std::string>{"inside the box", "opens its own box", "its box closed", "second", "third"}));
        EXPECT_TRUE(IsWindow(person)) << "the person's box stays up";
    }
    // The person answers the box as usual, once the server has taken the
    // job's box away (the click would go to it).
    Settle();
    const POINT ok = Centre(GetDlgItem(person, IDOK));
    Click(ok.x, ok.y);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(person); }));
    inside.wait();
    EXPECT_EQ(answer.load(), IDOK);
    editor.Run([&] { platform::UnregisterWindow(command); });
}

// The host closes (the editor goes) while a person has a plot's popup menu
// open, or the modal dialog of a tree command, on the editor's thread: the
// menu or dialog ends and the editor goes, without waiting for the person.
TEST_F(HostPlotFrames, ClosingTheHostEndsAPersonsMenuOrDialog) {
    struct Case {
        const char* name;
        bool dialog;  // the tree's Rename (a modal dialog) rather than the plot's menu
    };
    for (const Case& c : {Case{"plot menu", false}, Case{"rename dialog", true}}) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir output;
        auto editor = std::make_unique<host::HostEditor>(platform::Utf8ToWide(output.path()));
        ASSERT_TRUE(editor->Ready());
        std::wstring error;
        const int model =
            editor->Load(platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"), error);
        ASSERT_GE(model, 0) << platform::WideToUtf8(error);
        const int panel = HostNewSimulationPlotWindow(model);
        ASSERT_GE(panel, 0);
        SetPlotPanelTitle(model, panel, L"menu");
        HWND top = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            top = FrameNamed(L"menu");
            return top && XWindowOf(top) && PanelFillsFrame(top);
        }));
        Settle();
        if (!c.dialog) {
            ASSERT_TRUE(OpenPlotMenu(top));
        } else {
            ASSERT_TRUE(OpenRenameDialog(top));
        }
        auto closed = std::async(std::launch::async, [&] { editor.reset(); });
        const bool ended = closed.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!ended) Tap(KeycodeOf(0xff1b));  // Escape frees the editor, so that the test ends
        closed.wait();
        EXPECT_TRUE(ended);
        EXPECT_EQ(FindWindowW(L"#32768", nullptr), nullptr);
        EXPECT_EQ(FindWindowW(L"#32770", nullptr), nullptr);
        EXPECT_FALSE(IsWindow(top));
    }
}

// The keys a person presses in a plot window reach its panel: the plot tree
// has the keyboard when the frame opens, when it is activated again and when
// it is shown again (the panel's windows live on the editor's thread, so the
// tree's selection shows where the keys went).
TEST_F(HostPlotFrames, ThePanelTakesThePersonsKeysWhenTheFrameOpensOrIsActivatedAgain) {
    testing_support::TempDir output;
    host::HostEditor editor(platform::Utf8ToWide(output.path()));
    ASSERT_TRUE(editor.Ready());
    std::wstring error;
    const int model = editor.Load(platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"), error);
    ASSERT_GE(model, 0) << platform::WideToUtf8(error);
    const int panel = HostNewSimulationPlotWindow(model);
    ASSERT_GE(panel, 0);
    SetPlotPanelTitle(model, panel, L"keys");
    HWND top = ShownFrame(L"keys");
    ASSERT_TRUE(top);
    auto caret = [](HWND tree) { return SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0); };
    auto first = [](HWND tree) { return SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); };
    // Home or End takes the tree's selection to the end it is not at.
    auto pressed = [&](HWND tree) {
        const bool atFirst = caret(tree) == first(tree);
        Tap(KeycodeOf(atFirst ? 0xff57 : 0xff50));
        return PumpUntil([&] { return (caret(tree) == first(tree)) != atFirst && caret(tree) != 0; });
    };
    HWND tree = TreeIn(top);
    ASSERT_TRUE(WaitForXFocus(top));
    ASSERT_NE(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, first(tree)), 0) << "the tree has two rows";
    EXPECT_TRUE(pressed(tree)) << "as the frame opened";
    EXPECT_TRUE(pressed(tree));

    // A second plot window takes the keys, then the first one activated again.
    const int second = HostNewSimulationPlotWindow(model);
    ASSERT_GE(second, 0);
    SetPlotPanelTitle(model, second, L"other");
    HWND next = ShownFrame(L"other");
    ASSERT_TRUE(next);
    ASSERT_TRUE(WaitForXFocus(next));
    EXPECT_TRUE(pressed(TreeIn(next))) << "the second window";
    RECT r{};
    GetWindowRect(top, &r);
    Click(r.left + 100, r.top + 8);  // the first one's caption, left of the second one
    ASSERT_TRUE(WaitForXFocus(top));
    EXPECT_TRUE(pressed(tree)) << "activated again";

    CloseFromOutside(XWindowOf(top));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(top); }));
    ASSERT_TRUE(HostShowPlotPanel(model, panel));
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(top) && PanelFillsFrame(top) && TreeIn(top); }));
    tree = TreeIn(top);
    ASSERT_TRUE(WaitForXFocus(top));
    EXPECT_TRUE(pressed(tree)) << "shown again";
}

// veltra-host as the program runs it (its server, its editor and its plot
// windows), on a thread of the test, so that the test plays the person at
// its windows; a script (Python's xmlrpc.client) talks to it a line at a
// time. The host closes when the test ends, whatever the script did (the
// server runs one method at a time: the test's own close comes only when
// no script closed the host).
class ServedHost {
public:
    explicit ServedHost(const std::string& output) {
        options.port = 0;
        options.output = platform::Utf8ToWide(output);
        options.files = {platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx")};
        thread = std::thread([this] { exitCode = host::RunHost(options, platform::Utf8ToWide(VELTRA_HOST_BIN_DIR)); });
    }
    // A host that no script closed (the test stopped early) is closed here.
    ~ServedHost() {
        if (!thread.joinable()) return;
        wchar_t reply[kHostReplyCapacity];
        SendHostRequest(-1, L"<methodCall><methodName>qorm.close</methodName></methodCall>", reply, kHostReplyCapacity);
        thread.join();
    }

    // The listed models once the host serves; false when it does not.
    bool Serving(std::vector<int>& models) {
        return HostPlotFrames::PumpUntil([&] {
            models.clear();
            return HostGetModels(models, true, nullptr) && !models.empty() && GetXMLRPCServer();
        });
    }
    std::string Url() {
        return "http://127.0.0.1:" + std::to_string(GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP)) + "/RPC2";
    }
    // Waits for the end of the host a script closed; its exit code.
    int Ended() {
        if (thread.joinable()) thread.join();
        return exitCode;
    }

private:
    host::HostOptions options;
    int exitCode = -1;
    std::thread thread;
};

// A script (Python's xmlrpc.client) that sends the host one call a line, as
// JSON, and answers a line per call.
class LineScript {
public:
    explicit LineScript(const std::string& url)
        : child({"/usr/bin/python3", VELTRA_HOST_TEST_DATA "/line_client.py", url}) {}
    bool Started() { return child.started(); }
    // The answer to a call; empty when none came (bounded, so that a host
    // that does not serve ends the test).
    std::string Call(const std::string& json) {
        child.WriteLine(json);
        return Answer(20000);
    }
    std::string Answer(int milliseconds) { return child.ReadLine(milliseconds); }

private:
    child_test::Child child;
};

// A script's requests while a person has a plot's popup menu or a modal
// dialog open in the host are served at once, in the loop of the menu or
// dialog, as every window's messages are: the run runs and is answered, and
// the menu or dialog stays open for the person, who then closes it as usual.
TEST_F(HostPlotFrames, AScriptIsServedWhileAPersonHasAMenuOrDialogOpen) {
    testing_support::TempDir output;
    ServedHost served(output.path());
    std::vector<int> models;
    ASSERT_TRUE(served.Serving(models));
    const int model = models[0];
    const int panel = HostNewSimulationPlotWindow(model);
    ASSERT_GE(panel, 0);
    SetPlotPanelTitle(model, panel, L"served");
    HWND top = ShownFrame(L"served");
    ASSERT_TRUE(top);
    LineScript script(served.Url());
    ASSERT_TRUE(script.Started());
    EXPECT_EQ(script.Call(R"({"method": "qorm.simulator.setLogVariables", "params": [{"variables": ["time", "mass.x"]}]})"),
              R"({"result": true})");

    struct Case {
        const char* name;
        bool dialog;  // the tree's rename dialog rather than the plot's popup menu
        const wchar_t* windowClass;
    };
    for (const Case& c : {Case{"plot menu", false, L"#32768"}, Case{"rename dialog", true, L"#32770"}}) {
        SCOPED_TRACE(c.name);
        Settle();
        ASSERT_TRUE(c.dialog ? OpenRenameDialog(top) : OpenPlotMenu(top));
        HWND open = FindWindowW(c.windowClass, nullptr);
        const std::string run = script.Call(R"({"method": "qorm.simulator.run", "params": [{"continueSimulation": false}]})");
        if (run.empty()) {
            ADD_FAILURE() << "the run was not answered while the person's window was open";
            Tap(KeycodeOf(0xff1b));  // frees the host: the run goes on and its answer comes
            script.Answer(60000);
            continue;
        }
        EXPECT_EQ(run.rfind("{\"result\": ", 0), 0u) << run;
        const std::string logged =
            script.Call(R"({"method": "qorm.simulator.getLogValues", "params": [{"variables": ["mass.x"]}]})");
        EXPECT_NE(logged.find("\"mass.x\""), std::string::npos) << logged.substr(0, 200);
        EXPECT_TRUE(IsWindow(open) && IsWindowVisible(open)) << "the person's window stays open";
        // The person closes it as usual: Escape ends the menu, the dialog's
        // Cancel button the dialog.
        if (!c.dialog) {
            Tap(KeycodeOf(0xff1b));
        } else if (HWND cancel = GetDlgItem(open, IDCANCEL)) {
            RECT b{};
            GetWindowRect(cancel, &b);
            Click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        }
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(open); }));
    }
    EXPECT_EQ(script.Call(R"({"method": "qorm.close", "params": []})"), R"({"result": true})");
    EXPECT_EQ(served.Ended(), 0);
}


// A script's request that would end a plot window or a model while a person
// has a menu or dialog of the host open (whose window may be among them, and
// whose handler goes on with it once the person chooses) is refused with a
// fault that says why, and leaves everything as it was; once the person has
// closed the menu, the same request is carried out.
TEST_F(HostPlotFrames, AScriptDoesNotEndWindowsWhileAPersonHasAMenuOpen) {
    testing_support::TempDir output;
    ServedHost served(output.path());
    std::vector<int> models;
    ASSERT_TRUE(served.Serving(models));
    const int model = models[0];
    ASSERT_EQ(HostNewSimulationPlotWindow(model), 1);  // the first, which scripts never delete
    const int panel = HostNewSimulationPlotWindow(model);
    ASSERT_GE(panel, 2);
    SetPlotPanelTitle(model, panel, L"kept");
    HWND top = ShownFrame(L"kept");
    ASSERT_TRUE(top);
    LineScript script(served.Url());
    ASSERT_TRUE(script.Started());
    const std::string remove =
        R"({"method": "qorm.plot.removePlotWindow", "params": [{"windowID": )" + std::to_string(panel) + "}]}";
    Settle();
    ASSERT_TRUE(OpenPlotMenu(top));
    HWND menu = FindWindowW(L"#32768", nullptr);
    const std::string refused = " while a dialog or menu of veltra-host is open";
    const std::string replace = R"({"method": "qorm.openModel", "params": [{"name": ")" + std::string(VELTRA_EXAMPLES_DIR) +
                                R"(/oscillator/oscillator.vmx", "newinstance": false}]})";
    for (const std::string& request :
         {remove, std::string(R"({"method": "qorm.closeModel", "params": [{"closewindow": true}]})"), replace}) {
        const std::string answer = script.Call(request);
        EXPECT_EQ(answer.rfind("{\"fault\": ", 0), 0u) << request << " -> " << answer;
        EXPECT_NE(answer.find(refused), std::string::npos) << answer;
    }
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(IsWindow(menu));
    const std::string listed = script.Call(R"({"method": "qorm.getModels", "params": []})");
    EXPECT_EQ(listed.find("oscillator"), listed.rfind("oscillator")) << "one model, the first: " << listed;
    EXPECT_NE(listed.find("oscillator"), std::string::npos) << listed;
    Tap(KeycodeOf(0xff1b));  // the person's Escape ends the menu
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(menu); }));
    EXPECT_EQ(script.Call(remove), R"({"result": true})");
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(top); }));
    EXPECT_EQ(script.Call(R"({"method": "qorm.close", "params": []})"), R"({"result": true})");
    EXPECT_EQ(served.Ended(), 0);
}

// The texts of the tree's items below `item` and after it, depth first.
void CollectTreeTexts(HWND tree, LRESULT item, std::vector<std::wstring>& texts) {
    for (; item; item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, item)) {
        wchar_t buffer[512] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = reinterpret_cast<HTREEITEM>(item);
        tv.pszText = buffer;
        tv.cchTextMax = 512;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        texts.emplace_back(buffer);
        CollectTreeTexts(tree, SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, item), texts);
    }
}

bool TreeNames(HWND top, const std::wstring& text) {
    HWND tree = TreeIn(top);
    if (!tree) return false;
    std::vector<std::wstring> texts;
    CollectTreeTexts(tree, SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0), texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A script's save titles the untitled plot after the saved file, and the
// plot tree of its window names the plot so at once, as the plot is drawn,
// not only at the tree's next rebuild.
TEST_F(HostPlotFrames, ThePlotTreeNamesThePlotsAScriptsSaveRetitled) {
    testing_support::TempDir output;
    ServedHost served(output.path());
    std::vector<int> models;
    ASSERT_TRUE(served.Serving(models));
    const int model = models[0];
    const int panel = HostNewSimulationPlotWindow(model);
    ASSERT_GE(panel, 1);
    SetPlotPanelTitle(model, panel, L"retitled");
    HWND top = ShownFrame(L"retitled");
    ASSERT_TRUE(top);
    ASSERT_FALSE(TreeNames(top, L"tree_saved"));
    LineScript script(served.Url());
    ASSERT_TRUE(script.Started());
    EXPECT_EQ(script.Call(R"({"method": "qorm.saveModel", "params": [{"name": "tree_saved.vmx"}]})"),
              R"({"result": true})");
    EXPECT_TRUE(PumpUntil([&] { return TreeNames(top, L"tree_saved"); }));
    EXPECT_EQ(script.Call(R"({"method": "qorm.close", "params": []})"), R"({"result": true})");
    EXPECT_EQ(served.Ended(), 0);
}

}  // namespace
