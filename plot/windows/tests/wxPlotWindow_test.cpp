// The plot window: a panel of two graph plots drawn through the owner's
// callback into the window; gestures sent as window messages and the
// callback calls they end in; 3D animation plots getting the raw mouse
// input; the updating guard; Escape leaving full screen; the plot manager
// and panel ids.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"
#include "testing/plot/TestPlotKind.h"

#include "PlotWindowFixture.h"

namespace {

// A panel of two graph plots side by side; the second shows its legend.
struct TwoGraphs : PlotWindowFixture {
    TwoGraphs() {
        first = Graph({L"a", L"b"});
        first->SetTitle(MyString(L"Two curves"));
        second = Graph({L"b"});
        Show();
    }
    GraphPlot* first;
    GraphPlot* second;
};

}  // namespace

TEST(wxPlotWindow, ShowsItsPanelDrawnThroughTheCallback) {
    TwoGraphs f;
    EXPECT_EQ(f.panel->GetWindowHandle(), f.window->m_hWnd);
    EXPECT_TRUE(f.panel->IsVisible());
    // The window's size is the panel's rectangle; the plots share it.
    MyRect rect;
    f.panel->GetRect(rect);
    EXPECT_EQ(400, rect.Width());
    EXPECT_EQ(300, rect.Height());
    EXPECT_GT(f.first->GetRect().Height(), 100);
    EXPECT_GT(f.second->GetRect().Height(), 100);

    int draws = f.callback->draws;
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(f.window->m_hWnd, &image));
    EXPECT_GT(f.callback->draws, draws);  // painting asks the callback
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "two_graph_plots.png"),
                                                400 * 300 / 500));
    // A panel without owner draws nothing through the window.
    f.window->SetOwner(nullptr);
    // Taken anew, because the rendering above has raised the count and the redraw must leave it
    // exactly the same.
    draws = f.callback->draws;
    f.window->Redraw();
    EXPECT_EQ(draws, f.callback->draws);
}

namespace {

// One mouse message, placed relative to the start point so that the same kind of steps serves the
// plot's middle and the legend. The flags default to 0, which fits a release: the button is no
// longer down by then.
struct Step {
    UINT message;
    int dx, dy;  // from the gesture's start point
    WPARAM flags = 0;
};

// The expected log is a function, not a list, because the plot id, the panel id and the start
// point are known only once the case's window has been built.
struct GestureCase {
    const char* name;
    bool onLegend;  // starts on the second plot's legend, else in the first plot's middle
    std::vector<Step> steps;
    // The callback's log, given the plot id, the panel id and the start point.
    std::function<std::vector<std::string>(int plot, int panel, int x, int y)> expected;
    bool activeAfter;  // the plot is still the active plot at the end
};

// Must give the same text as the fixture callback's log: Line("PlotClick", {3, 4, 2}) is
// "PlotClick 3 4 2".
std::string Line(const char* name, std::initializer_list<int> values) {
    std::string line = name;
    for (int v : values) line += " " + std::to_string(v);
    return line;
}

}  // namespace

// Each case sends its steps to a new window and compares the complete log, so an extra call fails
// as much as a missing one. In the legend case the reported steps are differences between motions:
// the motion to (5, 3) gives 4 and 2, one less because of the press point's own pixel, and the
// motion from there to (10, 6) gives 5 and 3.
TEST(wxPlotWindow, GesturesReachTheCallback) {
    const GestureCase cases[] = {
        {"a click without movement activates, once",
         false,
         {{WM_LBUTTONDOWN, 0, 0, MK_LBUTTON}, {WM_LBUTTONUP, 0, 0}},
         [](int p, int, int x, int y) { return std::vector<std::string>{Line("Activate", {p, x, y})}; },
         true},
        {"a motion onto the press point itself is still a click",
         false,
         {{WM_LBUTTONDOWN, 0, 0, MK_LBUTTON}, {WM_MOUSEMOVE, 0, 0, MK_LBUTTON}, {WM_LBUTTONUP, 0, 0}},
         [](int p, int, int x, int y) { return std::vector<std::string>{Line("Activate", {p, x, y})}; },
         true},
        {"a left drag zooms into the area as dragged",
         false,
         {{WM_LBUTTONDOWN, 0, 0, MK_LBUTTON},
          {WM_MOUSEMOVE, 10, 5, MK_LBUTTON},
          {WM_MOUSEMOVE, 40, 30, MK_LBUTTON},
          {WM_LBUTTONUP, 40, 30}},
         [](int p, int, int x, int y) {
             // The far edges are the last pixels inside the area: 40 x 30 pixels from x and y end
             // at x + 40 - 1 and y + 30 - 1.
             return std::vector<std::string>{Line("ZoomInArea", {p, x, y, x + 39, y + 29})};
         },
         true},
        {"a drag up and to the left keeps its inverted edges",
         false,
         {{WM_LBUTTONDOWN, 0, 0, MK_LBUTTON}, {WM_MOUSEMOVE, -20, -10, MK_LBUTTON}, {WM_LBUTTONUP, -20, -10}},
         [](int p, int, int x, int y) {
             // The same sum with a negative width: x - 20 - 1 is x - 21. Right stays below left,
             // and that order is what tells a backward drag, which zooms out, from a forward one.
             return std::vector<std::string>{Line("ZoomInArea", {p, x, y, x - 21, y - 11})};
         },
         true},
        {"a drag on the legend moves it step by step",
         true,
         {{WM_LBUTTONDOWN, 0, 0, MK_LBUTTON},
          {WM_MOUSEMOVE, 5, 3, MK_LBUTTON},
          {WM_MOUSEMOVE, 10, 6, MK_LBUTTON},
          {WM_LBUTTONUP, 10, 6}},
         [](int p, int, int, int) {
             // The first step runs from the press point's one-pixel rectangle.
             return std::vector<std::string>{Line("PlotClick", {p, 4, 2}), Line("PlotClick", {p, 5, 3})};
         },
         true},
        {"a right drag pans once per motion and shows no menu",
         false,
         {{WM_RBUTTONDOWN, 0, 0, MK_RBUTTON},
          {WM_MOUSEMOVE, 5, 3, MK_RBUTTON},
          {WM_MOUSEMOVE, 7, 3, MK_RBUTTON},
          {WM_RBUTTONUP, 7, 3}},
         [](int p, int panel, int x, int y) {
             // The position is that of the motion, followed by the step since the one before it.
             // Horizontally the step is old minus new, vertically new minus old: 0 to 5 gives -5
             // and 0 to 3 gives 3, then 5 to 7 gives -2.
             return std::vector<std::string>{Line("SetPlotRange", {panel, p, x + 5, y + 3, -5, 3}),
                                             Line("SetPlotRange", {panel, p, x + 7, y + 3, -2, 0})};
         },
         true},
        {"a still right click opens the menu, which ends the active plot",
         false,
         {{WM_RBUTTONDOWN, 0, 0, MK_RBUTTON}, {WM_RBUTTONUP, 0, 0}},
         [](int, int, int, int) { return std::vector<std::string>{}; },
         false},
        {"a double click shows the values at the point",
         false,
         {{WM_LBUTTONDBLCLK, 0, 0, MK_LBUTTON}},
         [](int p, int, int x, int y) { return std::vector<std::string>{Line("ShowValues", {p, x, y})}; },
         true},
        {"motion without a button calls nothing",
         false,
         {{WM_MOUSEMOVE, 0, 0}, {WM_MOUSEMOVE, 9, 9}},
         [](int, int, int, int) { return std::vector<std::string>{}; },
         false},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TwoGraphs f;
        GraphPlot* plot = c.onLegend ? f.second : f.first;
        POINT start = Middle(plot);
        if (c.onLegend) {
            // A missing legend ends the whole test here, before the pointer is used.
            ASSERT_NE(nullptr, plot->GetLegenda());
            MyRect legend;
            plot->GetLegenda()->GetRect(legend);
            start = POINT{static_cast<LONG>((legend.left + legend.right) / 2),
                          static_cast<LONG>((legend.top + legend.bottom) / 2)};
        }
        for (const Step& s : c.steps) f.Send(s.message, start.x + s.dx, start.y + s.dy, s.flags);
        EXPECT_EQ(c.expected(plot->GetPlotId(), f.panelId, start.x, start.y), f.callback->log);
        EXPECT_EQ(c.activeAfter ? plot : nullptr, f.window->GetActivePlot());
        // The capture is held during a drag and must be given up by the end of the gesture, or
        // other windows would get no mouse input.
        EXPECT_EQ(nullptr, CWnd::GetCapture());
    }
}

TEST(wxPlotWindow, AClickAfterAStillBandStartsAfresh) {
    TwoGraphs f;
    POINT p = Middle(f.first);
    f.Send(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    // The motion onto the press point starts a band of no size. If its anchor were kept, the next
    // drag would be measured from p and not from its own press.
    f.Send(WM_MOUSEMOVE, p.x, p.y, MK_LBUTTON);
    f.Send(WM_LBUTTONUP, p.x, p.y);
    // The next drag zooms from its own press point.
    f.Send(WM_LBUTTONDOWN, p.x - 30, p.y - 20, MK_LBUTTON);
    f.Send(WM_MOUSEMOVE, p.x - 10, p.y - 10, MK_LBUTTON);
    f.Send(WM_LBUTTONUP, p.x - 10, p.y - 10);
    int id = f.first->GetPlotId();
    // Twenty pixels from -30 and ten from -20, each ending on the last pixel inside: -30 + 20 - 1
    // is -11, and so is -20 + 10 - 1.
    EXPECT_EQ((std::vector<std::string>{Line("Activate", {id, p.x, p.y}),
                                        Line("ZoomInArea", {id, p.x - 30, p.y - 20, p.x - 11, p.y - 11})}),
              f.callback->log);
}

TEST(wxPlotWindow, AGestureWhileTheOwnerUpdatesDoesNothing) {
    TwoGraphs f;
    POINT p = Middle(f.first);
    const UINT messages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_MOUSEMOVE};
    for (UINT message : messages) {
        // Set again for every message, because a handler that finds the flag set clears it and
        // does nothing else; the message after it would be handled as usual.
        f.owner.SetUpdating(true);
        f.Send(message, p.x, p.y, MK_LBUTTON);
        EXPECT_FALSE(f.owner.IsUpdating()) << message;
    }
    EXPECT_TRUE(f.callback->log.empty());
    EXPECT_EQ(nullptr, f.window->GetActivePlot());
    // Afterwards the handlers run again, and leave the flag clear.
    f.Send(WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
    EXPECT_EQ(1u, f.callback->log.size());
    EXPECT_FALSE(f.owner.IsUpdating());
}

TEST(wxPlotWindow, EscapeLeavesFullScreenOnly) {
    TwoGraphs f;
    // 27 is the Escape character; it is sent first outside full screen, where it must not switch
    // full screen on.
    f.window->SendMessage(WM_CHAR, 27, 0);
    EXPECT_FALSE(f.panel->IsFullScreen());
    f.panel->SetFullScreen(1);
    ASSERT_TRUE(f.panel->IsFullScreen());
    f.window->SendMessage(WM_CHAR, 'a', 0);
    EXPECT_TRUE(f.panel->IsFullScreen());
    f.window->SendMessage(WM_CHAR, 27, 0);
    EXPECT_FALSE(f.panel->IsFullScreen());
    EXPECT_EQ(f.owner.m_hWnd, ::GetParent(f.window->m_hWnd));
}

TEST(wxPlotWindow, PlotManagerAndPanelIds) {
    TwoGraphs f;
    // Setting the manager the window already has keeps the panel; a different one resets the panel
    // id to -1, since panel ids belong to a manager.
    f.window->SetPlotManager(f.handle);
    EXPECT_EQ(f.panelId, f.window->GetPlotPanelId());
    EXPECT_EQ(f.panel, f.window->GetPlotPanel());
    int other = CreatePlotManager();
    f.window->SetPlotManager(other);
    EXPECT_EQ(-1, f.window->GetPlotPanelId());
    EXPECT_EQ(nullptr, f.window->GetPlotPanel());
    // Gestures on a window without a panel reach no callback.
    POINT p = Middle(f.first);
    f.Send(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    f.Send(WM_LBUTTONUP, p.x, p.y);
    f.Send(WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
    EXPECT_TRUE(f.callback->log.empty());
    ClearPlotManager(other);

    // Another panel: the one shown before is hidden.
    f.window->SetPlotManager(f.handle);
    // The panel has to be chosen again, because the change of manager dropped it.
    f.window->SetPlotPanelId(f.panelId);
    int second = f.manager->CreatePlotPanel();
    f.window->SetPlotPanelId(second);
    EXPECT_FALSE(f.panel->IsVisible());
    EXPECT_EQ(f.window->m_hWnd, f.manager->GetPlotPanelById(second)->GetWindowHandle());
    f.window->SetPlotManager(-1);
    EXPECT_EQ(-1, f.window->GetPlotPanelId());
}

TEST(wxPlotWindow, AnAnimationPlotGetsTheRawMouseInput) {
    // Declared before the fixture and so destroyed after it: the registration lasts as long as the
    // fixture's plots.
    TestKindRegistration kinds;
    PlotWindowFixture f;
    Plot* gl = f.manager->CreateGLPlot(f.panelId);
    ASSERT_NE(nullptr, gl);
    f.Show();
    int id = gl->GetPlotId();
    POINT p = Middle(gl);
    // Motion without a button is reported here, though it calls nothing on a graph plot.
    f.Send(WM_MOUSEMOVE, p.x, p.y);
    f.Send(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(gl, f.window->GetActivePlot());
    f.Send(WM_MOUSEMOVE, p.x + 3, p.y + 4, MK_LBUTTON | MK_SHIFT);
    f.Send(WM_LBUTTONUP, p.x + 3, p.y + 4, MK_SHIFT);
    // The release ends the active plot, whereas a left click on a graph plot leaves it active.
    EXPECT_EQ(nullptr, f.window->GetActivePlot());
    // The wheel message carries screen coordinates, unlike the button and motion messages. The
    // conversion overwrites its argument, so it works on a copy, and p stays the client point that
    // the log is expected to show.
    POINT screen = p;
    ::ClientToScreen(f.window->m_hWnd, &screen);
    f.window->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(screen.x, screen.y));
    // The last two numbers are the Control and Shift keys: the press with Control ends in 1 0, the
    // motion and the release with Shift in 0 1. Press and release are both logged as Forward. The
    // wheel comes as a DownMove with Control set, although its message holds no key.
    EXPECT_EQ((std::vector<std::string>{
                  Line("Move", {id, p.x, p.y, 0, 0}),
                  Line("Forward", {id, p.x, p.y, 1, 0}),
                  Line("DownMove", {id, p.x + 3, p.y + 4, 0, 1}),
                  Line("Forward", {id, p.x + 3, p.y + 4, 0, 1}),
                  Line("DownMove", {id, p.x, p.y, 1, 0}),
              }),
              f.callback->log);
}
