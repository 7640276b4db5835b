// The plot panel's drawing: whole redraws, the newest points during a run,
// strip-chart groups drawn with aligned plot areas on one X range, plot
// areas for other output devices, and the full-screen view.
#include <functional>
#include <memory>

#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "plot/detail/PlotWindowDC.h"
#include "PlotParallel.h"

namespace {

// Accepts null, so the result of ToGraphPlot can be passed in directly.
bool IsPure(GraphPlot* graph) { return graph && graph->IsPureGraphPlot(); }

// The 3D kinds draw through their own contexts into their window, on the
// calling thread; every other kind renders into a bitmap on any thread.
bool DrawsOnCallingThread(Plot* plot) { return plot->AsGLPlot() || plot->AsD3DPlot(); }

// The plot areas of a group share the largest left and the smallest right
// edge.
void CommonEdges(const MyArray<MyRect>& areas, double& maxLeft, double& minRight) {
    // The list must not be empty; both callers return early for an empty group. Areas with left
    // edges 40, 55, 48 and right edges 600, 590, 600 give 55 and 590, the widest span that fits
    // inside all of them.
    maxLeft = areas[0].left;
    minRight = areas[0].right;
    for (int i = 1; i < areas.GetCount(); ++i) {
        if (areas[i].left > maxLeft) maxLeft = areas[i].left;
        if (areas[i].right < minRight) minRight = areas[i].right;
    }
}

// The X range of the first member with curves (of its first curve's axis);
// 0 .. 10 without one.
void ReferenceRange(const MyArray<GraphPlot*>& group, double& refMin, double& refMax) {
    refMin = 0.0;
    refMax = 10.0;
    for (int i = 0; i < group.GetCount(); ++i) {
        if (group[i]->GetNrOfCurves() == 0) continue;
        Curve* curve = group[i]->GetCurve(0);
        int id = curve ? curve->GetId() : -1;
        // The axis is asked for with 1 first and with 0 if that finds none. If both fail, the
        // search still ends at this member and the range stays 0 to 10.
        Axis* axis = group[i]->GetXAxisOfCurve(id, 1);
        if (!axis) axis = group[i]->GetXAxisOfCurve(id, 0);
        if (axis) {
            refMin = axis->GetMinimum();
            refMax = axis->GetMaximum();
        }
        return;
    }
}

// A member's plot area takes the common edges; the offset tells the plot
// how far its left edge moved.
void AlignMember(GraphPlot* member, MyRect& area, double maxLeft, double minRight) {
    if (area.left != maxLeft || area.right != minRight) {
        // A left edge at 40 moved to a common 55 gives an offset of 15; if the right edge alone
        // differs, the offset is 0.
        double offset = maxLeft - area.left;
        area.left = maxLeft;
        area.right = minRight;
        member->SetPlotAreaOffset(offset);
        member->SetPlotArea(area);
    } else {
        // An offset from an earlier alignment would otherwise stay in force.
        member->SetPlotAreaOffset(0);
    }
}

}  // namespace

void PlotPanel::Draw() {
    if (!visible) return;
    if (IsStripChartMode()) {
        DrawStripChartGroups(-1);
        return;
    }
    DrawPlots();
}

// Works in three steps: measure on this thread, render the bitmaps in parallel, then copy them to
// the window on this thread. Nothing happens without a live window or without plots.
void PlotPanel::DrawPlots() {
    if (!windowHandle || !IsWindow(windowHandle) || plots.GetCount() == 0) return;
    {
        PlotWindowDC dc(windowHandle);
        if (CDC* measure = dc.Get()) {
            for (int i = 0; i < plots.GetCount(); ++i) {
                GraphPlot* graph = plots[i] && plots[i]->IsVisible() ? ToGraphPlot(plots[i]) : nullptr;
                MyRect scratch;
                // The measuring context is used by one plot after another, which is why this step
                // comes before the parallel one. The rectangle handed back is not needed here.
                if (graph) graph->DrawGuarded([&] { graph->CalculatePlotArea(measure, nullptr, &scratch); });
            }
        }
    }
    int n = plots.GetCount();
    RECT client{};
    ::GetClientRect(windowHandle, &client);
    // One slot per plot index: each parallel task writes to its own slot, so the images need no
    // lock.
    std::unique_ptr<PlotImage[]> images(new PlotImage[n]);
    PlotParallelFor(n, [&](int i) {
        Plot* plot = plots[i];
        if (plot && plot->IsVisible() && !DrawsOnCallingThread(plot))
            plot->DrawGuarded([&] { images[i].drawn = plot->RenderToBitmap(client, images[i].bitmap, images[i].area, 0); });
    });
    // The images reach the window in list order, on this thread.
    for (int i = 0; i < n; ++i) {
        Plot* plot = plots[i];
        if (!plot || !plot->IsVisible()) continue;
        if (DrawsOnCallingThread(plot)) {
            // Plots with their own context are drawn here, between the bitmap copies, so where
            // plots overlap the list order still decides which lies on top.
            plot->DrawGuarded([&] { plot->DrawToWindow(0); });
        } else if (images[i].drawn) {
            // A plot whose rendering did not report success is skipped, and an unfinished bitmap
            // never reaches the window.
            CopyImage(images[i]);
            plot->NoteWindowPainted();
        }
    }
    EndDrawCallbacks();
}

void PlotPanel::CopyImage(PlotImage& image) {
    PlotWindowDC window(windowHandle);
    if (!window.Handle()) return;
    CopyBitmapToWindow(window.Handle(), image.bitmap, image.area);
}

// Draws the panel with its kGLPlotType plots switched off for the time of the call. The indexes of
// those it hid are noted, so plots that were invisible before stay invisible afterwards.
void PlotPanel::DrawNon3DPlots() {
    if (!visible) return;
    MyArray<int> hidden;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (plots[i] && plots[i]->IsVisible() && plots[i]->GetTypeCode() == kGLPlotType) {
            plots[i]->SetVisible(0);
            hidden.Add(i);
        }
    }
    if (IsStripChartMode()) DrawStripChartGroups(-1);
    else DrawPlots();
    // The list is checked again, in case drawing has shortened it or emptied an entry.
    for (int i = 0; i < hidden.GetCount(); ++i)
        if (hidden[i] < plots.GetCount() && plots[hidden[i]]) plots[hidden[i]]->SetVisible(1);
}

void PlotPanel::DrawLastPoints(int count) {
    if (!visible) return;
    if (tiling == kTileStripChart) {
        DrawStripChartGroups(count);
        return;
    }
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (plot && plot->IsVisible()) plot->DrawGuarded([&] { plot->DrawLastPointsToWindow(count); });
    }
    EndDrawCallbacks();
}

// Splits the visible plots into runs of neighbouring pure graph plots with the same X variable. X
// variables t, t, s, t give three groups: the first two, the third and the fourth; equal variables
// further apart are not joined. The group list is reused, so a callback must not keep a reference
// to it.
void PlotPanel::WalkStripChartGroups(const std::function<void(MyArray<GraphPlot*>&)>& onGroup,
                                     const std::function<void(Plot*)>& onOther) {
    MyArray<GraphPlot*> group;
    VariableData* groupX = nullptr;
    auto flush = [&] {
        if (group.GetCount() > 0) onGroup(group);
        group.RemoveAll();
    };
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        // An invisible plot is passed over without ending the group around it.
        if (!plot || !plot->IsVisible()) continue;
        GraphPlot* graph = ToGraphPlot(plot);
        if (!IsPure(graph)) {
            // The open group is handed out before the other plot, which keeps the callbacks in
            // list order.
            flush();
            onOther(plot);
            continue;
        }
        VariableData* x = graph->GetXVariableData(0);
        if (group.GetCount() > 0 && x != groupX) flush();
        if (group.GetCount() == 0) groupX = x;
        group.Add(graph);
    }
    // The last group has no following plot to end it.
    flush();
}

// A negative count redraws whole groups; otherwise it is the number of newest points to add to
// each member.
void PlotPanel::DrawStripChartGroups(int count) {
    WalkStripChartGroups(
        [&](MyArray<GraphPlot*>& group) {
            if (count < 0) {
                DrawStripChartPlots(group);
                return;
            }
            // The newest points, until a member asks for the whole group.
            for (int k = 0; k < group.GetCount(); ++k) {
                int whole = 0;
                group[k]->DrawGuarded([&] { whole = group[k]->DrawLastPointsToWindow(count); });
                if (whole) {
                    DrawStripChartPlots(group);
                    // This leaves the callback for the current group; the walk goes on with the
                    // next one. Members that already drew their new points are drawn again as part
                    // of the group.
                    return;
                }
            }
        },
        [&](Plot* plot) { plot->DrawGuarded([&] { plot->DrawLastPointsToWindow(count); }); });
}

// Draws one group with common left and right edges and one X range. Returns 1 if an axis had to be
// moved to that range, and 0 if none was moved or there was nothing to draw on.
int PlotPanel::DrawStripChartPlots(MyArray<GraphPlot*>& group) {
    if (!windowHandle || !IsWindow(windowHandle) || group.GetCount() == 0) return 0;
    int n = group.GetCount();
    // One X range for the group: the first member with an X axis gives it.
    Axis* first = nullptr;
    for (int i = 0; i < n; ++i) {
        Axis* axis = group[i]->GetXAxisOfCurve(-1, 0);
        if (!axis) continue;
        if (!first) {
            first = axis;
            continue;
        }
        // The scaling mode is copied along with the limits, so that the members also scale in the
        // same way later.
        axis->SetMinimum(first->GetMinimum());
        axis->SetMaximum(first->GetMaximum());
        axis->SetScalingMode(first->GetScalingMode());
    }
    MyArray<MyRect> areas;
    {
        PlotWindowDC dc(windowHandle);
        CDC* measure = dc.Get();
        for (int i = 0; i < n; ++i) {
            MyRect area = group[i]->GetPlotArea();
            // Measuring runs over the whole group before any member is aligned, because the common
            // edges depend on all the areas. Without a context the member's present plot area is
            // used.
            if (measure) group[i]->DrawGuarded([&] { group[i]->CalculatePlotArea(measure, nullptr, &area); });
            areas.Add(area);
        }
    }
    double maxLeft, minRight, refMin, refMax;
    CommonEdges(areas, maxLeft, minRight);
    ReferenceRange(group, refMin, refMax);
    RECT client{};
    ::GetClientRect(windowHandle, &client);
    std::unique_ptr<PlotImage[]> images(new PlotImage[n]);
    int changed = 0;
    PlotParallelFor(n, [&](int i) {
        GraphPlot* member = group[i];
        AlignMember(member, areas[i], maxLeft, minRight);
        bool moved = false;
        if (Axis* axis = member->GetXAxis(0)) {
            // A minimal span is adjusted just where the axis already has one; zero or less is left
            // alone.
            if (axis->GetMinimalSpan() > 0.0) axis->SetMinimalSpan(refMax - refMin);
            if (axis->GetMinimum() != refMin) {
                moved = true;
                axis->SetMinimum(refMin);
            }
            if (axis->GetMaximum() != refMax) {
                moved = true;
                axis->SetMaximum(refMax);
            }
        }
        bool drawNow = false;
        // The flag changed is shared by the parallel tasks, so it is written and read inside the
        // critical section. Once one member has moved, members that come later skip rendering, as
        // the second pass draws them anyway. With a reference of 0 to 50, a member at 0 to 40 sets
        // the flag.
        PlotCritical([&] {
            if (moved) changed = 1;
            drawNow = changed == 0 || drawingAgain == 1;
        });
        if (drawNow)
            member->DrawGuarded([&] { images[i].drawn = member->RenderToBitmap(client, images[i].bitmap, images[i].area, 0); });
    });
    for (int i = 0; i < n; ++i) {
        if (!images[i].drawn) continue;
        CopyImage(images[i]);
        group[i]->NoteWindowPainted();
    }
    if (changed && !drawingAgain) {
        // The ranges settled: every member draws once with them.
        drawingAgain = 1;
        DrawStripChartPlots(group);
        drawingAgain = 0;
    }
    EndDrawCallbacks();
    return changed;
}

// Measures the visible graph plots for the given device context without drawing them. Strip charts
// need their groups aligned as well, so they take their own path.
void PlotPanel::CalculatePlotAreas(CDC* dc, CDC* attribDC) {
    if (!visible) return;
    if (IsStripChartMode()) {
        PrepareStripChartForDC(dc, attribDC);
        return;
    }
    for (int i = 0; i < plots.GetCount(); ++i) {
        GraphPlot* graph = plots[i] && plots[i]->IsVisible() ? ToGraphPlot(plots[i]) : nullptr;
        MyRect scratch;
        if (graph) graph->CalculatePlotArea(dc, attribDC, &scratch);
    }
}

void PlotPanel::PrepareStripChartForDC(CDC* dc, CDC* attribDC) {
    MyArray<GraphPlot*> others;
    WalkStripChartGroups([&](MyArray<GraphPlot*>& group) { AlignGroupForDC(dc, attribDC, group); },
                         [&](Plot* plot) {
                             // Graph plots outside the groups are collected and measured after the
                             // walk; plots of other kinds need no plot area here.
                             if (GraphPlot* graph = ToGraphPlot(plot)) others.Add(graph);
                         });
    for (int i = 0; i < others.GetCount(); ++i) {
        MyRect scratch;
        others[i]->CalculatePlotArea(dc, attribDC, &scratch);
    }
}

// The counterpart of DrawStripChartPlots for another device: same edges and same X range, but no
// rendering. The new areas and limits stay set in the plots, so the next window draw has to
// measure again.
void PlotPanel::AlignGroupForDC(CDC* dc, CDC* attribDC, MyArray<GraphPlot*>& group) {
    int n = group.GetCount();
    if (n == 0) return;
    MyArray<MyRect> areas;
    for (int i = 0; i < n; ++i) {
        MyRect area = group[i]->GetPlotArea();
        group[i]->CalculatePlotArea(dc, attribDC, &area);
        areas.Add(area);
    }
    double maxLeft, minRight, refMin, refMax;
    CommonEdges(areas, maxLeft, minRight);
    ReferenceRange(group, refMin, refMax);
    for (int i = 0; i < n; ++i) AlignMember(group[i], areas[i], maxLeft, minRight);
    for (int i = 0; i < n; ++i) {
        if (Axis* axis = group[i]->GetXAxis(0)) {
            if (axis->GetMinimum() != refMin) axis->SetMinimum(refMin);
            if (axis->GetMaximum() != refMax) axis->SetMaximum(refMax);
        }
    }
}

// ---- full screen ---------------------------------------------------------------------

void PlotPanel::SetFullScreen(int mode) {
    // Mode 1 enters full screen, mode 2 leaves it and any other value toggles. Asking for the
    // state the panel already has does nothing.
    if (!canFullScreen) return;
    if (!windowHandle) {
        fullScreenWindow = nullptr;
        return;
    }
    if ((mode == 1 && fullScreen) || (mode == 2 && !fullScreen)) return;
    bool enter = mode == 1 || (mode != 2 && !fullScreen);
    if (!enter) {
        fullScreen = 0;
        // The window may be gone by now; the panel's own state and rectangle are still put back.
        if (IsWindow(windowHandle)) {
            ::SetParent(windowHandle, parentWindow);
            ::SetWindowPos(windowHandle, HWND_TOP, savedWindowRect.left, savedWindowRect.top,
                           savedWindowRect.right - savedWindowRect.left, savedWindowRect.bottom - savedWindowRect.top,
                           SWP_SHOWWINDOW);
        }
        fullScreenWindow = nullptr;
        rect = savedRect;
        LayoutPlots();
        return;
    }
    if (!IsWindow(windowHandle)) return;
    fullScreenWindow = windowHandle;
    // Parent and rectangles are saved before the window moves to the desktop, since leaving full
    // screen depends on them.
    parentWindow = ::GetParent(windowHandle);
    savedRect = rect;
    RECT placed{};
    ::GetWindowRect(windowHandle, &placed);
    // GetWindowRect gives screen coordinates, but a child window is placed relative to its
    // parent's client area. A window at 300, 200 on screen in a parent whose client area starts at
    // 250, 150 is saved as 50, 50. The 2 converts both corners of the rectangle.
    if (parentWindow) ::MapWindowPoints(nullptr, parentWindow, reinterpret_cast<LPPOINT>(&placed), 2);
    savedWindowRect = placed;
    // The platform has one screen: the desktop's rectangle.
    int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    ::SetParent(windowHandle, ::GetDesktopWindow());
    ::SetWindowPos(windowHandle, HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW);
    Sleep(1);
    if (parentWindow) ::SetFocus(parentWindow);
    Sleep(1);
    ::SetFocus(::GetDesktopWindow());
    // The layout works from rect, so it must hold the screen size before LayoutPlots runs.
    rect = MyRect(0, 0, width, height);
    LayoutPlots();
    fullScreen = 1;
}
