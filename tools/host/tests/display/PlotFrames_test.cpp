// veltra-host's plot windows on the test's private X server, as a person
// uses them: each is a frame with a caption that names its plot window, made
// a step beside the one before; the panel follows the frame's size; the
// window manager's close hides the plot window, and showing it again puts
// the panel back into the frame.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "host/EditorThread.h"
#include "host/HostEditor.h"
#include "host/PlotFrame.h"
#include "host/PlotWindowExports.h"
#include "model/HostCalls.h"
#include "platform/display.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/DisplayTest.h"
#include "testing/TempDir.h"

namespace {

using testing_support::DisplayTest;

class HostPlotFrames : public DisplayTest {};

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
        RECT r{};
        GetWindowRect(top, &r);
        if (!c.dialog) {
            // A right click on the plot at the right of the panel opens its menu.
            Click(r.right - 150, (r.top + r.bottom) / 2, 3);
            ASSERT_TRUE(PumpUntil([&] { return FindWindowW(L"#32768", nullptr) != nullptr; }));
        } else {
            // A right click on the plot window's item (the tree's second row,
            // near the frame's left) opens its menu; its first command renames.
            HWND tree = TreeIn(top);
            ASSERT_TRUE(tree);
            RECT t{};
            GetWindowRect(tree, &t);
            Click(t.left + 70, t.top + 28, 3);
            HWND menu = nullptr;
            ASSERT_TRUE(PumpUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr; }));
            RECT m{};
            GetWindowRect(menu, &m);
            MoveTo(m.left + 30, m.top + 12);
            Click(m.left + 30, m.top + 12);
            ASSERT_TRUE(PumpUntil([&] { return FindWindowW(L"#32770", nullptr) != nullptr; }));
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
    HWND top = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        top = FrameNamed(L"keys");
        return top && XWindowOf(top) && PanelFillsFrame(top) && TreeIn(top);
    }));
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
    HWND next = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        next = FrameNamed(L"other");
        return next && XWindowOf(next) && PanelFillsFrame(next) && TreeIn(next);
    }));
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

}  // namespace
