// The owner-draw window's gesture machine on its own: what each message
// sequence reports to the subclass, the moved flag, and the mouse capture
// held during a gesture and lost without ending it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/wxOwnerDrawWindow.h"

namespace {

class Recorder : public wxOwnerDrawWindow {
public:
    void OnRectangleSelected(int x, int y, int width, int height) override {
        Note("Rectangle", {x, y, width, height});
    }
    void OnPan(int x, int y, int dx, int dy) override { Note("Pan", {x, y, dx, dy}); }
    bool OnBeginDrag(int x, int y) override {
        Note("BeginDrag", {x, y});
        return claim;
    }
    void OnDrag(int dx, int dy) override { Note("Drag", {dx, dy}); }
    void Note(const char* name, std::initializer_list<int> values) {
        std::string line = name;
        for (int v : values) line += " " + std::to_string(v);
        log.push_back(line);
    }
    bool claim = false;
    std::vector<std::string> log;
};

struct Window {
    Window() {
        parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr);
        window.CreateOwnerDrawWindow(&parent, 10, RECT{0, 0, 200, 150}, WS_VISIBLE);
    }
    ~Window() {
        window.DestroyWindow();
        parent.DestroyWindow();
    }
    void Send(UINT message, int x, int y, WPARAM flags = 0) { window.SendMessage(message, flags, MAKELPARAM(x, y)); }
    CWnd parent;
    Recorder window;
};

}  // namespace

TEST(wxOwnerDrawWindow, ABandStartsAtTheFirstMotionAndEndsAtTheRelease) {
    Window w;
    w.Send(WM_LBUTTONDOWN, 50, 40, MK_LBUTTON);
    w.Send(WM_LBUTTONUP, 50, 40);
    EXPECT_TRUE(w.window.log.empty());  // a click reports nothing
    EXPECT_FALSE(w.window.HasMoved());

    w.Send(WM_LBUTTONDOWN, 50, 40, MK_LBUTTON);
    w.Send(WM_MOUSEMOVE, 50, 40, MK_LBUTTON);  // at the anchor: a band of nothing
    EXPECT_FALSE(w.window.HasMoved());
    EXPECT_EQ(&w.window, CWnd::GetCapture());
    w.Send(WM_MOUSEMOVE, 30, 25, MK_LBUTTON);
    EXPECT_TRUE(w.window.HasMoved());
    // A lost capture ends nothing: the release still completes the band.
    ::ReleaseCapture();
    w.Send(WM_LBUTTONUP, 30, 25);
    EXPECT_EQ((std::vector<std::string>{"BeginDrag 50 40", "Rectangle 50 40 -20 -15"}), w.window.log);
    // A motion without a button clears the moved flag.
    w.Send(WM_MOUSEMOVE, 10, 10);
    EXPECT_FALSE(w.window.HasMoved());
}

TEST(wxOwnerDrawWindow, DragsAndPans) {
    Window w;
    w.window.claim = true;
    w.Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    w.Send(WM_MOUSEMOVE, 23, 21, MK_LBUTTON);
    w.Send(WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    w.Send(WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    w.Send(WM_RBUTTONDOWN, 100, 100, MK_RBUTTON);
    w.Send(WM_MOUSEMOVE, 105, 103, MK_RBUTTON);
    EXPECT_EQ(&w.window, CWnd::GetCapture());
    w.Send(WM_MOUSEMOVE, 101, 103, MK_RBUTTON);
    w.Send(WM_RBUTTONUP, 101, 103);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_EQ((std::vector<std::string>{"BeginDrag 23 21", "Drag 2 0", "Drag 7 9", "Pan 105 103 -5 3",
                                        "Pan 101 103 4 0"}),
              w.window.log);
}
